#include "core/ShiftClosing.h"

#include <cmath>

#include "core/StatementHelpers.h"
#include "data/Transaction.h"

namespace {

const QString kOpenSales
    = QStringLiteral(" FROM TBL_TRANSAKSI WHERE KD_KASIR = ? AND TGL_TRANSAKSI = ? AND Closing = 'b'");

const QString kTotalsSql
    = QString::fromLatin1(
          "SELECT count(*), "
          "IFNULL(sum(IFNULL(total, 0)), 0), IFNULL(sum(IFNULL(ppn, 0)), 0), IFNULL(sum(IFNULL(voucher, 0)), 0), "
          "IFNULL(sum(IFNULL(nilaidiscglobal, 0)), 0), "
          "IFNULL(sum(CASE WHEN cara_bayar = 'Kas' THEN IFNULL(pembayaran, 0) ELSE 0 END), 0), "
          "IFNULL(sum(IFNULL(total, 0) - IFNULL(pembayaran, 0)), 0), "
          "IFNULL(sum(CASE WHEN cara_bayar = 'Debit' THEN IFNULL(pembayaran, 0) ELSE 0 END), 0), "
          "IFNULL(sum(CASE WHEN cara_bayar = 'Kredit' THEN IFNULL(pembayaran, 0) ELSE 0 END), 0), "
          "IFNULL(sum(CASE WHEN cara_bayar = 'Lain-lain' THEN IFNULL(pembayaran, 0) ELSE 0 END), 0)")
    + kOpenSales;

const QString kIdsSql = QStringLiteral("SELECT NUM") + kOpenSales + QStringLiteral(" ORDER BY NUM");

const QString kInsertShift = QStringLiteral(
    "INSERT INTO shift (tgl, kasir, saldo_awal, jml_struk, jual, ppn, tot_jual, fisik, tunai, disc, hutang, "
    "Debit, credit, voucher, lain, variance) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

const QString kMark = QStringLiteral("UPDATE TBL_TRANSAKSI SET Closing = 's' WHERE NUM = ? AND Closing = 'b'");

// A figure as the window shows it: "standard", two decimals, halves away from zero.
double shown(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

ShiftTotals ShiftClosing::Totals(const ConnectionPtr& conn, const QString& kasir, const QDate& date)
{
    ShiftTotals t;
    const auto row = FirstRow(conn, kTotalsSql, {kasir, date});
    if (!row) return t;
    const QVariantList& r = *row;
    t.jmlStruk = r.value(0).toInt();
    const double total = r.value(1).toDouble();
    t.ppn = r.value(2).toDouble();
    t.totPenj = total - t.ppn;
    t.voucher = r.value(3).toDouble();
    t.discount = r.value(4).toDouble();
    t.jualKas = r.value(5).toDouble();
    t.jualKredit = r.value(6).toDouble();
    t.debit = r.value(7).toDouble();
    t.credit = r.value(8).toDouble();
    t.lain = r.value(9).toDouble();
    return t;
}

ShiftClosingRecord ShiftClosing::MakeRecord(const ShiftTotals& t, const QDate& date, const QString& kasir,
                                            double saldoAwal, double fisik)
{
    ShiftClosingRecord r;
    r.tgl = date;
    r.kasir = kasir;
    r.saldo_awal = shown(saldoAwal);
    r.jml_struk = t.jmlStruk;
    const double totPenj = shown(t.totPenj), ppn = shown(t.ppn), disc = shown(t.discount), voucher = shown(t.voucher);
    r.jual = totPenj + disc + voucher;
    r.ppn = ppn;
    r.tot_jual = totPenj + ppn + disc + voucher;
    r.fisik = shown(fisik);
    r.tunai = shown(t.jualKas);
    r.disc = disc;
    r.hutang = shown(t.jualKredit);
    r.Debit = shown(t.debit);
    r.credit = shown(t.credit);
    r.voucher = voucher;
    r.lain = shown(t.lain);
    r.variance = r.fisik - r.tunai;
    return r;
}

ShiftClosingResult ShiftClosing::Close(const ConnectionPtr& conn, const QString& kasir, const QDate& date,
                                       double saldoAwal, double fisik)
{
    ShiftClosingResult result;
    Transaction tx(conn);
    // The write lock is held from BEGIN IMMEDIATE on: the counted set, the ids and the
    // marks are one set, and a sale saved elsewhere waits for the next closing.
    result.totals = Totals(conn, kasir, date);
    if (result.totals.jmlStruk == 0) {
        tx.rollback();
        return result;
    }
    for (const QVariant& id : FirstColumn(conn, kIdsSql, {kasir, date})) result.marked.push_back(id.toLongLong());
    if (int(result.marked.size()) != result.totals.jmlStruk)
        throw DbError(QStringLiteral("Jumlah transaksi berubah selama closing"));

    result.record = MakeRecord(result.totals, date, kasir, saldoAwal, fisik);
    const ShiftClosingRecord& r = result.record;
    Exec(conn, kInsertShift,
         {r.tgl, r.kasir, r.saldo_awal, r.jml_struk, r.jual, r.ppn, r.tot_jual, r.fisik, r.tunai, r.disc, r.hutang,
          r.Debit, r.credit, r.voucher, r.lain, r.variance});
    Statement mark(*conn, kMark, Statement::Reuse);
    for (qint64 id : result.marked) {
        mark.bind({id});
        if (mark.execute() != 1) throw DbError(QStringLiteral("Transaksi tidak bisa ditandai closing"));
    }
    tx.commit();
    result.closed = true;
    return result;
}
