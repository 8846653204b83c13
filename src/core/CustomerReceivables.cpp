#include "core/CustomerReceivables.h"

#include "data/Recordset.h"
#include "data/Transaction.h"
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

void ReceivablesReport::Write(const ConnectionPtr& conn, const std::vector<ReceivablesReportRow>& rows,
                              Recordset& readBack, const std::function<void(int, int)>& progress)
{
    Transaction tx(conn);
    const int old = conn->scalar(QStringLiteral("SELECT count(*) FROM temp_report")).toInt();
    // The list's heading row counts as one step, as the list's rows do.
    const int total = old + int(rows.size()) + 1;
    if (progress) progress(0, total);
    conn->exec(QStringLiteral("DELETE FROM temp_report"));
    if (progress) progress(old, total);
    int done = old;
    for (const ReceivablesReportRow& r : rows) {
        conn->exec(QStringLiteral("INSERT INTO temp_report (t1, t2, n1) VALUES (?, ?, ?)"), {r.t1, r.t2, r.n1});
        if (progress) progress(++done, total);
    }
    readBack.Open(QStringLiteral("SELECT t1, t2, n1 FROM temp_report ORDER BY rowid"), conn);
    tx.commit();
}
