#include "core/CustomerReceivables.h"

#include "data/Recordset.h"
#include "platform/NumberFormat.h"

ReceivableList CustomerReceivables::Load(const ConnectionPtr& conn, const QString& kode)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT tanggal, nomor, keterangan, debet, kredit, sisa, no_ref FROM piutang "
                           "WHERE kode_pelanggan = ? AND status = 'b' ORDER BY tanggal, nomor"),
            conn, {kode});
    ReceivableList list;
    for (; !rs.Eof(); rs.MoveNext()) {
        ReceivableRow r;
        r.tanggal = ParseDateText(rs.Text(QStringLiteral("tanggal"))).value_or(QDate());
        r.no_ref = rs.Text(QStringLiteral("no_ref"));
        r.keterangan = rs.Text(QStringLiteral("keterangan"));
        r.debet = rs.Number(QStringLiteral("debet"));
        r.kredit = rs.Number(QStringLiteral("kredit"));
        r.sisa = rs.Number(QStringLiteral("sisa"));
        r.nomor = rs.Text(QStringLiteral("nomor"));
        list.debet += r.debet;
        list.kredit += r.kredit;
        list.sisa += r.sisa;
        list.rows.push_back(std::move(r));
    }
    return list;
}
