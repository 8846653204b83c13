#include "core/VoucherCard.h"

#include "data/Recordset.h"
#include "platform/NumberFormat.h"

QVector<VoucherMovement> VoucherCard::Rows(const ConnectionPtr& conn, const QString& kode, const QDate& from,
                                           const QDate& to, Order order)
{
    const QString sql = QStringLiteral("SELECT tanggal, nomor, ket, Mutasi, sisa FROM voucher "
                                       "WHERE kode_pelanggan = ? AND date(tanggal) BETWEEN ? AND ? ORDER BY ")
        + (order == Order::ByDate ? QStringLiteral("tanggal, id") : QStringLiteral("id, tanggal"));
    Recordset rs;
    rs.Open(sql, conn, {kode, from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd"))});
    QVector<VoucherMovement> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        VoucherMovement m;
        m.tanggal = ParseDateText(rs.Text(QStringLiteral("tanggal")).left(10)).value_or(QDate());
        m.nomor = rs.Text(QStringLiteral("nomor"));
        m.ket = rs.Text(QStringLiteral("ket"));
        m.mutasi = rs.Number(QStringLiteral("Mutasi"));
        m.sisa = rs.Number(QStringLiteral("sisa"));
        out.push_back(m);
    }
    return out;
}

double VoucherCard::Opening(const QVector<VoucherMovement>& rows)
{
    return rows.isEmpty() ? 0 : rows.first().sisa - rows.first().mutasi;
}

double VoucherCard::Movement(const QVector<VoucherMovement>& rows)
{
    double sum = 0;
    for (const VoucherMovement& m : rows) sum += m.mutasi;
    return sum;
}
