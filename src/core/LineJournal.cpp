#include "core/LineJournal.h"

#include "core/StatementHelpers.h"
#include "data/Recordset.h"
#include "data/Transaction.h"

LineJournal::CopyOutcome LineJournal::copygrid(const ConnectionPtr& conn, const QString& kasir, const QString& layar,
                                               const QString& nomor, int row, const SaleGrid::Line& line, int lineCount)
{
    if (row < 1 || row > lineCount) return CopyOutcome::NotJournalled;

    // Runs for every committed line: statements kept prepared, and one pass over the
    // sale's journal rows gives both the line's own row (the first, by ID) and the count.
    const auto found = FirstRow(conn,
                                QStringLiteral("SELECT min(CASE WHEN brs = ? THEN ID END), count(*) "
                                               "FROM dpenjualan_temp WHERE layar = ? AND nomor = ?"),
                                {row, layar, nomor});
    const QVariant id = found ? found->at(0) : QVariant();
    const int journalled = found ? found->at(1).toInt() : 0;

    // A quantity or price that is no number leaves its column (and the total) as it was.
    const std::optional<double>& qty = line.qty;
    const std::optional<double>& price = line.price;
    const QVariant qtyValue = qty ? QVariant(*qty) : QVariant();
    const QVariant priceValue = price ? QVariant(*price) : QVariant();
    const QVariant totalValue = qty && price ? QVariant(*qty * *price) : QVariant();
    if (!id.isNull()) {
        Exec(conn,
             QStringLiteral("UPDATE dpenjualan_temp SET kode = ?, nama = ?, jumlah = coalesce(?, jumlah), "
                            "harga = coalesce(?, harga), satuan = ?, total = coalesce(?, total), brs = ? WHERE ID = ?"),
             {line.kode, line.nama, qtyValue, priceValue, line.satuan, totalValue, row, id});
        return CopyOutcome::Updated;
    }
    // A new row only for the new last line of a sale journalled up to the line before.
    if (row != lineCount || journalled != lineCount - 1) return CopyOutcome::NotJournalled;
    // What is not set keeps the columns' default of 0.
    Exec(
        conn,
        QStringLiteral("INSERT INTO dpenjualan_temp (nomor, kode, nama, jumlah, harga, satuan, total, brs, kasir, "
                       "simpan, \"Update\", layar) VALUES (?, ?, ?, coalesce(?, 0), coalesce(?, 0), ?, coalesce(?, 0), "
                       "?, ?, 'b', 'b', ?)"),
        {nomor, line.kode, line.nama, qtyValue, priceValue, line.satuan, totalValue, row, kasir, layar});
    return CopyOutcome::Added;
}

bool LineJournal::LogDeletedLine(const ConnectionPtr& conn, int row, const RemovalStamp& stamp)
{
    Transaction tx(conn);
    bool logged = false;

    Recordset journal;
    journal.Open(QStringLiteral("SELECT * FROM dpenjualan_temp WHERE layar = ? AND brs = ? ORDER BY ID"), conn,
                 {stamp.layar, row});
    if (journal.RecordCount() > 0) {
        journal.MoveFirst();
        Recordset log;
        log.Open(QStringLiteral("SELECT * FROM dpenjualan_hapus WHERE 0"), conn);
        log.AddNew();
        for (const char* column : {"nomor", "kode", "nama", "jumlah", "harga", "brs", "satuan", "total", "kasir"}) {
            const QString name = QString::fromLatin1(column);
            log.SetField(name, journal.Field(name));
        }
        log.SetField(QStringLiteral("simpan"), stamp.reason);
        log.SetField(QStringLiteral("Update"), QStringLiteral("b"));
        log.SetField(QStringLiteral("jam"), stamp.jam.isValid() ? QVariant(stamp.jam) : QVariant());
        log.SetField(QStringLiteral("tanggal"), stamp.tanggal.isValid() ? QVariant(stamp.tanggal) : QVariant());
        log.Update();
        journal.Delete();
        logged = true;
    }

    Recordset rest;
    rest.Open(QStringLiteral("SELECT * FROM dpenjualan_temp WHERE layar = ? ORDER BY ID"), conn, {stamp.layar});
    int brs = 0;
    if (rest.RecordCount() > 0) {
        for (rest.MoveFirst(); !rest.Eof(); rest.MoveNext()) {
            ++brs;
            if (rest.IsNull(QStringLiteral("brs")) || rest.Number(QStringLiteral("brs")) != brs) {
                rest.SetField(QStringLiteral("brs"), brs);
                rest.Update();
            }
        }
    }
    tx.commit();
    return logged;
}

std::optional<GridRemoval> LineJournal::RemoveGridLine(int row, int lineCount)
{
    if (row < 1 || row > lineCount || lineCount > SaleGrid::kLastLine) return std::nullopt;
    GridRemoval g;
    g.lineCount = lineCount - 1;
    g.removedLastLine = row == lineCount;
    g.entryRow = g.removedLastLine ? row + 1 : row;
    return g;
}
