#include "core/SaleJournalStore.h"

#include <optional>

#include "core/StatementHelpers.h"
#include "data/Recordset.h"
#include "data/Transaction.h"
#include "platform/NumberFormat.h"

int SaleJournalStore::DeleteScreenJournal(const ConnectionPtr& conn, const QString& layar)
{
    return conn->exec(QStringLiteral("DELETE FROM dpenjualan_temp WHERE layar = ?"), {layar});
}

void SaleJournalStore::LogRemovedLines(const ConnectionPtr& conn, const std::vector<SaleGrid::Line>& lines,
                                       const RemovalStamp& stamp)
{
    if (lines.empty()) return;
    Transaction tx(conn);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM dpenjualan_hapus WHERE 0"), conn);
    int row = 0;
    for (const SaleGrid::Line& line : lines) {
        ++row;
        const std::optional<double>& qty = line.qty;
        const std::optional<double>& price = line.price;
        rs.AddNew();
        rs.SetField(QStringLiteral("nomor"), stamp.nomor);
        rs.SetField(QStringLiteral("kode"), line.kode);
        rs.SetField(QStringLiteral("nama"), line.nama);
        rs.SetField(QStringLiteral("jumlah"), qty ? QVariant(*qty) : QVariant());
        rs.SetField(QStringLiteral("harga"), price ? QVariant(*price) : QVariant());
        rs.SetField(QStringLiteral("brs"), row);
        rs.SetField(QStringLiteral("satuan"), line.satuan);
        rs.SetField(QStringLiteral("total"), qty && price ? *qty * *price : 0.0);
        rs.SetField(QStringLiteral("kasir"), stamp.kasir);
        rs.SetField(QStringLiteral("simpan"), stamp.reason);
        rs.SetField(QStringLiteral("Update"), QStringLiteral("b"));
        rs.SetField(QStringLiteral("jam"), stamp.jam.isValid() ? QVariant(stamp.jam) : QVariant());
        rs.SetField(QStringLiteral("tanggal"), stamp.tanggal.isValid() ? QVariant(stamp.tanggal) : QVariant());
        rs.Update();
    }
    tx.commit();
}

void SaleJournalStore::JournalPlacedLines(const ConnectionPtr& conn, const QString& kasir, const QString& layar,
                                          const QString& nomor, const std::vector<SaleDraft::Line>& lines)
{
    Transaction tx(conn);
    // The journal holds only the sale on the screen, which these lines now are.
    DeleteScreenJournal(conn, layar);
    int row = 0;
    for (const SaleDraft::Line& l : lines)
        Exec(conn,
             QStringLiteral("INSERT INTO dpenjualan_temp (nomor, brs, kode, nama, jumlah, satuan, harga, total, kasir, "
                            "simpan, \"Update\", layar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'b', 'b', ?)"),
             {nomor, ++row, l.kode, l.nama, l.qty, l.satuan, l.price, l.qty * l.price, kasir, layar});
    tx.commit();
}
