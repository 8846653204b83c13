#include "core/StockLedger.h"

#include <QLoggingCategory>

#include "core/StatementHelpers.h"
#include "data/Transaction.h"

#include "platform/Log.h"

namespace {

// The item a code names: the first row with that code.
const QString kItemRow = QStringLiteral("(SELECT rowid FROM barang WHERE kode = ? ORDER BY rowid LIMIT 1)");

}  // namespace

QStringList PostingReport::notices() const
{
    QStringList out;
    if (unusableUnits > 0)
        out << QStringLiteral("%1 baris penjualan memakai satuan yang tidak dikenal (atau konversi 0) dan belum "
                              "di-Update. Periksa satuan barangnya.")
                   .arg(unusableUnits);
    if (missingHeaders > 0)
        out << QStringLiteral("%1 baris penjualan tidak memiliki data transaksi dan belum di-Update.")
                   .arg(missingHeaders);
    return out;
}

std::optional<ShelfStock> StockLedger::TakeFromShelf(const ConnectionPtr& conn, const QString& kode,
                                                     const QString& satuan, double qty)
{
    const auto item = FirstRow(
        conn, QStringLiteral("SELECT rowid, nunit, bunit, konversi FROM barang WHERE rowid = %1").arg(kItemRow),
        {kode});
    if (!item) return std::nullopt;
    const qlonglong rowid = item->at(0).toLongLong();
    double smallUnits = 0;
    if (satuan == item->at(1).toString())
        smallUnits = qty;
    else if (satuan == item->at(2).toString())
        smallUnits = qty * ColumnNumber(item->at(3));
    if (smallUnits != 0)
        Exec(conn, QStringLiteral("UPDATE barang SET jumlah_etalase = COALESCE(jumlah_etalase, 0) - ? WHERE rowid = ?"),
             {smallUnits, rowid});
    const auto after = FirstRow(
        conn,
        QStringLiteral("SELECT COALESCE(jumlah_etalase, 0), COALESCE(jumlah_akhir, 0) + COALESCE(jumlah_etalase, 0) "
                       "FROM barang WHERE rowid = ?"),
        {rowid});
    return ShelfStock {ColumnNumber(after->at(0)), ColumnNumber(after->at(1))};
}

QString StockLedger::MissingItemMessage(const QString& kode, const QString& nama)
{
    return QStringLiteral("Barang dengan kode : ") + kode.toUpper() + QStringLiteral(", nama : ") + nama.toUpper()
        + QStringLiteral(" sudah dihapus!");
}

PostingReport
StockLedger::PostSoldLinesToStock(const ConnectionPtr& conn,
                                  const std::function<void(const QString&, const QString&)>& onMissingItem,
                                  const std::function<void(int, int)>& progress)
{
    PostingReport report;
    const std::vector<QVariant> ids
        = FirstColumn(conn, QStringLiteral("SELECT ID FROM TDL_DETAILTRANSAKSI WHERE Status = 'b' ORDER BY ID"));
    report.unposted = int(ids.size());
    if (progress && report.unposted > 0) progress(0, report.unposted);
    int done = 0;
    for (const QVariant& id : ids) {
        Transaction tx(conn);
        // The claim: of two stations posting at once, only one changes the line.
        const int claimed = Exec(
            conn, QStringLiteral("UPDATE TDL_DETAILTRANSAKSI SET Status = 's' WHERE ID = ? AND Status = 'b'"), {id});
        bool missingItem = false;
        QString kode, nama;
        if (claimed == 0) {
            ++report.claimedElsewhere;
            tx.rollback();
        } else {
            const auto line = FirstRow(conn,
                                       QStringLiteral("SELECT KD_TRANSAKSI, kode, nama, satuan, waktu, jumlah_barang, "
                                                      "HARGA_BARANG, sisa FROM TDL_DETAILTRANSAKSI WHERE ID = ?"),
                                       {id});
            const QString number = line->at(0).toString();
            kode = line->at(1).toString();
            nama = line->at(2).toString();
            const QString satuan = line->at(3).toString();
            const auto item = FirstRow(
                conn, QStringLiteral("SELECT rowid, nunit, bunit, konversi FROM barang WHERE rowid = %1").arg(kItemRow),
                {kode});
            const auto header = FirstRow(conn,
                                         QStringLiteral("SELECT TGL_TRANSAKSI, pelanggan FROM TBL_TRANSAKSI "
                                                        "WHERE KD_TRANSAKSI = ? ORDER BY NUM LIMIT 1"),
                                         {number});
            if (!item) {
                Exec(conn, QStringLiteral("UPDATE TDL_DETAILTRANSAKSI SET Status = 'x' WHERE ID = ?"), {id});
                tx.commit();
                ++report.missingItems;
                missingItem = true;
            } else if (!header) {
                tx.rollback();
                ++report.missingHeaders;
            } else {
                const double qty = ColumnNumber(line->at(5));
                const double price = ColumnNumber(line->at(6));
                const double konversi = ColumnNumber(item->at(3));
                std::optional<double> keluar, harga;
                if (satuan == item->at(1).toString()) {
                    keluar = qty;
                    harga = price;
                } else if (satuan == item->at(2).toString() && konversi > 0) {
                    keluar = qty * konversi;
                    harga = price / konversi;
                }
                if (!keluar) {
                    tx.rollback();
                    ++report.unusableUnits;
                } else {
                    Exec(conn, QStringLiteral("UPDATE barang SET keluar = COALESCE(keluar, 0) + ? WHERE rowid = ?"),
                         {*keluar, item->at(0)});
                    Exec(conn,
                         QStringLiteral("INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, "
                                        "namaP, satuan, keluar, masuk, harga, sisa) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                         {kode, header->at(0), line->at(4), number, nama, header->at(1), satuan, *keluar, *harga,
                          ColumnNumber(line->at(7))});
                    tx.commit();
                    ++report.posted;
                }
            }
        }
        if (missingItem && onMissingItem) onMissingItem(kode, nama);
        ++done;
        if (progress) progress(done, report.unposted);
    }
    if (report.unusableUnits || report.missingHeaders)
        qCWarning(lcCore) << "posting left lines unposted:" << report.notices().join(QLatin1Char(' '));
    return report;
}

StockLedger::QtyEdit StockLedger::WriteQtyEditMovement(const ConnectionPtr& conn, QtyEditKind kind, const QString& kode,
                                                       const QString& nama, const QString& unit,
                                                       const QString& timeText, double oldQty, double newQty,
                                                       double price, const QString& userName, const QDate& today)
{
    if (oldQty == newQty) return QtyEdit::NoChange;
    const bool shelf = kind == QtyEditKind::Shelf;
    const QString column = shelf ? QStringLiteral("jumlah_etalase") : QStringLiteral("jumlah_akhir");
    Transaction tx(conn);
    const auto item = FirstRow(conn,
                               QStringLiteral("SELECT rowid, COALESCE(jumlah_etalase, 0) + COALESCE(jumlah_akhir, 0) "
                                              "FROM barang WHERE rowid = %1")
                                   .arg(kItemRow),
                               {kode});
    if (!item) return QtyEdit::StoredValueChanged;
    const double base = ColumnNumber(item->at(1));
    const int changed
        = Exec(conn, QStringLiteral("UPDATE barang SET %1 = ? WHERE rowid = ? AND COALESCE(%1, 0) = ?").arg(column),
               {newQty, item->at(0), oldQty});
    if (changed == 0) return QtyEdit::StoredValueChanged;
    const double keluar = oldQty >= newQty ? oldQty - newQty : 0;
    const double masuk = oldQty >= newQty ? 0 : newQty - oldQty;
    Exec(conn,
         QStringLiteral("INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, "
                        "keluar, masuk, harga, sisa) VALUES (?, ?, ?, '000000', ?, ?, ?, ?, ?, ?, ?)"),
         {kode, today, timeText, nama,
          (shelf ? QStringLiteral("Edit (Et) by: ") : QStringLiteral("Edit (Gd) by: ")) + userName, unit, keluar, masuk,
          price, base + newQty - oldQty});
    tx.commit();
    return QtyEdit::Written;
}
