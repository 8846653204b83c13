#include "core/CustomerReceivables.h"

#include "data/Recordset.h"
#include "data/Transaction.h"

CustomerReceivables CustomerReceivables::Open(const ConnectionPtr& conn, const QString& kode)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT tanggal, no_ref, keterangan, debet, kredit, sisa, nomor FROM piutang "
                           "WHERE kode_pelanggan = ? AND Status = 'b' ORDER BY tanggal, nomor"),
            conn, {kode});
    CustomerReceivables out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Receivable r;
        r.tanggal = rs.Text(QStringLiteral("tanggal"));
        r.no_ref = rs.Text(QStringLiteral("no_ref"));
        r.keterangan = rs.Text(QStringLiteral("keterangan"));
        r.debet = rs.Number(QStringLiteral("debet"));
        r.kredit = rs.Number(QStringLiteral("kredit"));
        r.sisa = rs.Number(QStringLiteral("sisa"));
        r.nomor = rs.Text(QStringLiteral("nomor"));
        out.debet += r.debet;
        out.kredit += r.kredit;
        out.sisa += r.sisa;
        out.rows.push_back(r);
    }
    return out;
}

void WriteReceivablesReport(const ConnectionPtr& conn, const QVector<Receivable>& rows)
{
    Transaction tx(conn);
    conn->exec(QStringLiteral("DELETE FROM temp_report"));
    for (const Receivable& r : rows)
        conn->exec(QStringLiteral("INSERT INTO temp_report (t1, t2, n1) VALUES (?, ?, ?)"),
                   {r.no_ref, r.tanggal, r.sisa});
    tx.commit();
}
