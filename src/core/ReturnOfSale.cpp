#include "core/ReturnOfSale.h"

#include <algorithm>
#include <cmath>

#include "core/SaleReturns.h"
#include "core/StatementHelpers.h"
#include "platform/NumberFormat.h"

namespace {

double cents(double v) { return std::round(v * 100) / 100; }
using SaleReturns::kCurrent;
using SaleReturns::kHistory;
using SaleReturns::Tables;
constexpr auto sameCent = SaleReturns::SameCent;

}  // namespace

double ReturnOfSale::Line::discountPercent() const
{
    const double gross = sold * price;
    return gross == 0 ? 0 : discount / gross * 100;
}

double ReturnOfSale::Line::part(double whole, double qty) const
{
    if (sold <= 0 || qty <= 0) return 0;
    // The sale's part of all the units taken back so far, these among them, less what the
    // earlier returns took: the parts of a line's returns add up to exactly the line's.
    const double taken = std::clamp(sold - left, 0.0, sold);
    // More than is left (the store refuses it for that): its plain part of the line.
    if (qty > sold - taken + 1e-9) return qty >= sold ? whole : cents(whole * qty / sold);
    const double before = cents(whole * taken / sold);
    if (qty >= sold - taken - 1e-9) return cents(whole - before);
    return cents(cents(whole * (taken + qty) / sold) - before);
}

std::optional<ReturnOfSale> ReturnOfSale::Read(const ConnectionPtr& conn, const QString& number)
{
    ReturnOfSale s;
    Tables tables = kCurrent;  // a copy: the loop's list of the two ends with the loop
    std::optional<QVariantList> head;
    for (const Tables& t : {kCurrent, kHistory}) {
        head = FirstRow(conn,
                        QStringLiteral("SELECT KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan, total, ppn, "
                                       "kembalidisc, voucher, pembayaran, dibayar FROM %1 WHERE KD_TRANSAKSI = ? "
                                       "ORDER BY rowid LIMIT 1")
                            .arg(QLatin1String(t.header)),
                        {number});
        if (head) {
            tables = t;
            break;
        }
    }
    if (!head) return std::nullopt;
    s.number = head->at(0).toString();
    s.caraBayar = head->at(1).toString();
    s.customerCode = head->at(2).toString();
    s.customerName = head->at(3).toString();
    const QVariant total = head->at(4);
    const double vat = ColumnNumber(head->at(5));
    s.share.discount = ColumnNumber(head->at(6));
    s.share.voucher = ColumnNumber(head->at(7));
    // A sale stored without what it took at the till (written by another program) took
    // what was paid: the store writes nothing taken only for a sale paid nothing.
    const double tookAtTill = ColumnNumber(head->at(8));
    const double pembayaran = tookAtTill != 0 ? tookAtTill : ColumnNumber(head->at(9));

    Statement st(*conn,
                 QStringLiteral("SELECT kode, nama, satuan, jumlah_barang, HARGA_BARANG, discount, ppn, hpp "
                                "FROM %1 WHERE KD_TRANSAKSI = ? ORDER BY ID")
                     .arg(QLatin1String(tables.lines)));
    st.bind({s.number});
    double value = 0;
    while (st.step()) {
        Line l;
        l.kode = st.value(0).toString();
        l.nama = st.value(1).toString();
        l.satuan = st.value(2).toString();
        l.sold = ColumnNumber(st.value(3));
        l.price = ColumnNumber(st.value(4));
        l.discount = ColumnNumber(st.value(5));
        l.vat = ColumnNumber(st.value(6));
        l.cost = ColumnNumber(st.value(7));
        value += l.sold * l.price - l.discount;
        s.lines.push_back(std::move(l));
    }
    s.share.amount = value;
    // A sale stored without its total charged its lines less its reductions.
    s.due = total.isNull() ? value - s.share.discount - s.share.voucher : ColumnNumber(total);
    // On top, the due is the lines' value and the VAT less the reductions; included or off,
    // the lines' value less them.
    s.vatOnTop = vat != 0 && sameCent(s.due, value + vat - s.share.discount - s.share.voucher);

    // What the stored returns took back, line by line.
    std::vector<ReturnPiece> sold;
    sold.reserve(s.lines.size());
    for (const Line& l : s.lines) sold.push_back(SaleReturns::Piece(l.kode, l.satuan, l.sold, l.price, l.discount));
    const std::vector<ReturnPiece> taken = SaleReturns::TakenBack(conn, s.number);
    const std::vector<double> left = SaleReturns::Left(sold, taken);
    for (size_t i = 0; i < s.lines.size(); ++i) s.lines[i].left = left[i];
    for (const ReturnPiece& t : taken) s.share.valueTaken += t.qty * t.unitValue;

    // The stored returns' headers: one found in both pairs of tables is the current one.
    const QString returns = QStringLiteral(
        "SELECT KD_TRANSAKSI, kembalidisc, voucher, total, pembayaran FROM TBL_TRANSAKSI WHERE retur_dari = ?1 "
        "UNION ALL SELECT KD_TRANSAKSI, kembalidisc, voucher, total, pembayaran FROM TBL_TRANSAKSIHIS "
        "WHERE retur_dari = ?1 AND KD_TRANSAKSI NOT IN (SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI)");
    Statement rs(*conn, returns);
    rs.bind({s.number});
    QVariantList returnNumbers;
    while (rs.step()) {
        returnNumbers << rs.value(0);
        s.share.discountTaken -= ColumnNumber(rs.value(1));
        s.share.voucherTaken -= ColumnNumber(rs.value(2));
        s.dueReturned -= ColumnNumber(rs.value(3));
        s.refundedBefore += std::max(0.0, -ColumnNumber(rs.value(4)));
    }

    // The sale's own receivable: what it still owes, what was paid on it since, and what
    // its returns settled of it.
    const auto receivable = FirstRow(conn,
                                     QStringLiteral("SELECT IFNULL(SUM(debet), 0), IFNULL(SUM(sisa), 0) FROM piutang "
                                                    "WHERE no_ref = ? AND debet > 0"),
                                     {s.number});
    const double owed = receivable ? ColumnNumber(receivable->at(0)) : 0;
    const double open = receivable ? ColumnNumber(receivable->at(1)) : 0;
    double settled = 0;
    for (const QVariant& n : returnNumbers)
        settled -= ColumnNumber(Scalar(
            conn, QStringLiteral("SELECT IFNULL(SUM(debet), 0) FROM piutang WHERE no_ref = ? AND debet < 0"), {n}));
    s.receivableLeft = std::max(0.0, cents(open - settled));
    s.moneyTaken = std::clamp(pembayaran, 0.0, std::max(0.0, s.due)) + std::max(0.0, owed - open);
    return s;
}

const ReturnOfSale::Line* ReturnOfSale::lineFor(const QString& kode, const QString& satuan, double price) const
{
    const Line* first = nullptr;
    for (const Line& l : lines) {
        if (l.sold <= 0 || !sameCent(l.price, price)) continue;
        if (l.kode.compare(kode, Qt::CaseInsensitive) != 0 || l.satuan.compare(satuan, Qt::CaseInsensitive) != 0)
            continue;
        if (l.left > 0) return &l;
        if (!first) first = &l;
    }
    return first;
}

bool ReturnOfSale::sells(const QString& kode, const QString& satuan) const
{
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
        return l.sold > 0 && l.kode.compare(kode, Qt::CaseInsensitive) == 0
            && l.satuan.compare(satuan, Qt::CaseInsensitive) == 0;
    });
}

LineAmounts ReturnOfSale::amountsFor(const Line& sold, double qty) const
{
    LineAmounts a;
    const double back = -qty;
    // The line's total as the totals charge any line: its discount, the sale's percent of
    // it, taken off in whole rupiah.
    const double lineTotal
        = RoundAsStandard(qty * sold.price - SaleTotals::DiscountAmount(qty, sold.price, sold.discountPercent()));
    // 0 less, so a line that carried none shows 0.00, not -0.00.
    a.vat = 0.0 - sold.vatFor(back);
    a.total = vatOnTop ? lineTotal : lineTotal - a.vat;
    a.discount = qty * sold.price - lineTotal;
    a.cost = 0.0 - sold.costFor(back);
    // A line that carried no VAT counts among the lines without it, as the totals count it.
    if (sold.vat == 0) {
        a.noVatLine = true;
        a.noVat = lineTotal;
    }
    return a;
}

double ReturnOfSale::moneyLeft() const { return std::max(0.0, cents(moneyTaken - refundedBefore)); }

ReturnOfSale::Refund ReturnOfSale::refundOf(double refund) const
{
    Refund r;
    if (refund <= 0) return r;
    r.settles = std::min(cents(refund), receivableLeft);
    r.paysOut = std::min(cents(refund - r.settles), moneyLeft());
    return r;
}

double ReturnOfSale::dueLeft() const { return std::max(0.0, cents(due - dueReturned)); }
