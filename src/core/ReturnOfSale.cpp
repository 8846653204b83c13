#include "core/ReturnOfSale.h"

#include <algorithm>
#include <cmath>

#include "core/SaleReturns.h"
#include "core/StatementHelpers.h"
#include "platform/NumberFormat.h"

namespace {

using SaleReturns::kCurrent;
using SaleReturns::kHistory;
using SaleReturns::Tables;

constexpr double kNoQuantity = ReturnOfSale::kNoQuantity;

Money money(const QVariant& v) { return Money::FromDouble(ColumnNumber(v)); }

bool sameItem(const ReturnOfSale::Line& l, const QString& kode, const QString& satuan)
{
    return l.kode.compare(kode, Qt::CaseInsensitive) == 0 && l.satuan.compare(satuan, Qt::CaseInsensitive) == 0;
}

// A line a return took back: its place in the sale when it names one, else its item and what
// one unit was charged, and what it took of each figure (positive).
struct TakenLine {
    int place = 0;
    QString kode, satuan;
    double qty = 0;
    double price = 0;
    ReturnOfSale::Figures figures;
};

std::vector<TakenLine> takenBack(const ConnectionPtr& conn, const QString& number)
{
    std::vector<TakenLine> out;
    // A return's lines are in its own header's pair of tables; one found in both is the
    // current one.
    const QString columns
        = QStringLiteral("kode, satuan, jumlah_barang, HARGA_BARANG, discount, ppn, hpp, retur_baris");
    for (const QString& sql :
         {QStringLiteral("SELECT %1 FROM TDL_DETAILTRANSAKSI WHERE jumlah_barang < 0 AND KD_TRANSAKSI IN "
                         "(SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI WHERE retur_dari = ?1) ORDER BY ID"),
          QStringLiteral("SELECT %1 FROM TDL_DETAILTRANSAKSIHIS WHERE jumlah_barang < 0 AND KD_TRANSAKSI IN "
                         "(SELECT KD_TRANSAKSI FROM TBL_TRANSAKSIHIS WHERE retur_dari = ?1 AND KD_TRANSAKSI "
                         "NOT IN (SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI)) ORDER BY ID")}) {
        Statement st(*conn, sql.arg(columns), Statement::Reuse);
        st.bind({number});
        while (st.step()) {
            TakenLine t;
            t.kode = st.value(0).toString();
            t.satuan = st.value(1).toString();
            t.qty = -ColumnNumber(st.value(2));
            t.price = ColumnNumber(st.value(3));
            const double discount = -ColumnNumber(st.value(4));
            t.figures.gross = Money::FromDouble(t.qty * t.price);
            t.figures.discount = Money::FromDouble(discount);
            t.figures.vat = -money(st.value(5));
            t.figures.cost = -money(st.value(6));
            t.place = st.value(7).isNull() ? 0 : int(ColumnNumber(st.value(7)));
            out.push_back(std::move(t));
        }
    }
    return out;
}

// What one unit of a line was charged, to compare a return that names no line by.
Money unitValue(double qty, Money value) { return qty > 0 ? Money::Share(value, 1, qty) : Money(); }

}  // namespace

QString SaleVatText(SaleVat vat)
{
    switch (vat) {
    case SaleVat::Off:
        return QStringLiteral("tanpa");
    case SaleVat::Included:
        return QStringLiteral("termasuk");
    case SaleVat::OnTop:
        break;
    }
    return QStringLiteral("ditambah");
}

std::optional<SaleVat> SaleVatFromText(const QString& text)
{
    for (SaleVat v : {SaleVat::Off, SaleVat::Included, SaleVat::OnTop})
        if (text.trimmed().compare(SaleVatText(v), Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

SaleVat SaleVatUnder(const VatSettings& settings)
{
    if (!settings.VatEnabled) return SaleVat::Off;
    return settings.PricesIncludeVat ? SaleVat::Included : SaleVat::OnTop;
}

bool ReturnOfSale::paidByMeans() const
{
    for (const char* kind : {"Debit", "Kredit", "Lain-lain"})
        if (caraBayar.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0) return true;
    return false;
}

double ReturnOfSale::Line::discountPercent() const
{
    const double gross = sold * price;
    return gross == 0 ? 0 : discountAsStored / gross * 100;
}

ReturnOfSale::Figures ReturnOfSale::Line::partFor(double qty) const
{
    Figures f;
    if (sold <= 0 || qty <= 0) return f;
    const double before = std::clamp(sold - left, 0.0, sold);
    if (qty > left + kNoQuantity) {
        // More than is left: its plain part of the line.
        f.gross = Money::Share(charged.gross, qty, sold);
        f.discount = Money::Share(charged.discount, qty, sold);
        f.vat = Money::Share(charged.vat, qty, sold);
        f.cost = Money::Share(charged.cost, qty, sold);
        return f;
    }
    const double take = qty >= left - kNoQuantity ? sold - before : qty;
    f.gross = Money::NextShare(charged.gross, taken.gross, before, take, sold);
    f.discount = Money::NextShare(charged.discount, taken.discount, before, take, sold);
    f.vat = Money::NextShare(charged.vat, taken.vat, before, take, sold);
    f.cost = Money::NextShare(charged.cost, taken.cost, before, take, sold);
    return f;
}

std::optional<ReturnOfSale> ReturnOfSale::Read(const ConnectionPtr& conn, const QString& number)
{
    ReturnOfSale s;
    Tables tables = kCurrent;  // a copy: the loop's list of the two ends with the loop
    std::optional<QVariantList> head;
    for (const Tables& t : {kCurrent, kHistory}) {
        head = FirstRow(conn,
                        QStringLiteral("SELECT KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan, total, ppn, "
                                       "kembalidisc, voucher, pembayaran, dibayar, cara_ppn, retur_dari, keterangan, "
                                       "keterangan2 FROM %1 "
                                       "WHERE KD_TRANSAKSI = ? ORDER BY rowid LIMIT 1")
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
    const Money vat = money(head->at(5));
    s.share.discount = money(head->at(6));
    s.share.voucher = money(head->at(7));
    // A sale stored without what it took at the till (written by another program) took
    // what was paid: the store writes nothing taken only for a sale paid nothing.
    const Money tookAtTill = money(head->at(8));
    const Money pembayaran = !tookAtTill.isZero() ? tookAtTill : money(head->at(9));
    s.returnOf = head->at(11).toString().trimmed();
    s.keterangan = head->at(12).toString();
    s.keterangan2 = head->at(13).toString();

    Statement st(*conn,
                 QStringLiteral("SELECT kode, nama, satuan, jumlah_barang, HARGA_BARANG, discount, ppn, hpp "
                                "FROM %1 WHERE KD_TRANSAKSI = ? ORDER BY ID")
                     .arg(QLatin1String(tables.lines)));
    st.bind({s.number});
    Money value;
    while (st.step()) {
        Line l;
        l.place = int(s.lines.size()) + 1;
        l.kode = st.value(0).toString();
        l.nama = st.value(1).toString();
        l.satuan = st.value(2).toString();
        l.sold = ColumnNumber(st.value(3));
        l.price = ColumnNumber(st.value(4));
        l.left = l.sold;
        // The line as the totals charged it: quantity x price less its discount taken to whole
        // rupiah, to the cent; the discount is what that took off the gross.
        const double gross = l.sold * l.price;
        l.discountAsStored = ColumnNumber(st.value(5));
        l.charged.gross = Money::FromDouble(gross);
        l.charged.discount
            = l.charged.gross - Money::FromDouble(gross - SaleTotals::ChargedDiscount(l.discountAsStored));
        l.charged.vat = money(st.value(6));
        l.charged.cost = money(st.value(7));
        value += l.charged.value();
        s.lines.push_back(std::move(l));
    }
    s.share.amount = value;
    // A sale stored without its total charged its lines less its reductions.
    s.due = total.isNull() ? value - s.share.discount - s.share.voucher : money(total);
    // How the sale charged its VAT, as stored with it; a sale stored before that was kept
    // tells by its figures, exactly: on top, its due is its lines' value and the VAT less the
    // reductions; included, the lines' value less them.
    if (const auto stored = SaleVatFromText(head->at(10).toString()))
        s.vat = *stored;
    else if (vat.isZero())
        s.vat = SaleVat::Off;
    else
        s.vat = s.due == value + vat - s.share.discount - s.share.voucher ? SaleVat::OnTop : SaleVat::Included;

    // What the stored returns took back, line by line: a line that names its sold line is
    // that line's; one stored before lines named theirs is matched by item and unit, first
    // to the lines it was charged alike, then to the others, in line order.
    std::vector<TakenLine> unnamed;
    for (TakenLine& t : takenBack(conn, s.number)) {
        Line* l = t.place >= 1 && t.place <= int(s.lines.size()) ? &s.lines[size_t(t.place - 1)] : nullptr;
        if (l && l->sold > 0 && sameItem(*l, t.kode, t.satuan)) {
            l->left -= t.qty;
            l->taken.discount += t.figures.discount;
            l->taken.vat += t.figures.vat;
            l->taken.cost += t.figures.cost;
        } else {
            unnamed.push_back(std::move(t));
        }
    }
    // The gross of the units taken back is their share of the line's: the shares of its
    // returns telescope to it, where each return's quantity x price to the cent may not.
    for (Line& l : s.lines)
        if (l.sold > 0 && l.left < l.sold)
            l.taken.gross
                = l.left <= kNoQuantity ? l.charged.gross : Money::Share(l.charged.gross, l.sold - l.left, l.sold);
    for (const TakenLine& t : unnamed) {
        double rest = t.qty;
        const Money perUnit = unitValue(t.qty, t.figures.value());
        for (bool alike : {true, false}) {
            for (Line& l : s.lines) {
                if (rest <= kNoQuantity) break;
                if (l.sold <= 0 || l.left <= kNoQuantity || !sameItem(l, t.kode, t.satuan)) continue;
                if (alike && unitValue(l.sold, l.charged.value()) != perUnit) continue;
                const double take = std::min(rest, l.left);
                // What the rule gives those units: the earlier returns' rounding is not theirs.
                const Figures part = l.partFor(take);
                l.taken.gross += part.gross;
                l.taken.discount += part.discount;
                l.taken.vat += part.vat;
                l.taken.cost += part.cost;
                l.left -= take;
                rest -= take;
            }
        }
    }
    for (Line& l : s.lines) {
        if (l.sold > 0 && l.left <= kNoQuantity) l.left = 0;
        if (l.sold > 0) s.share.valueTaken += l.taken.value();
    }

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
        s.share.discountTaken -= money(rs.value(1));
        s.share.voucherTaken -= money(rs.value(2));
        s.dueReturned -= money(rs.value(3));
        s.refundedBefore += std::max(Money(), -money(rs.value(4)));
    }

    // The sale's own receivable: what it still owes, what was paid on it since, and what
    // its returns settled of it.
    const auto receivable = FirstRow(conn,
                                     QStringLiteral("SELECT IFNULL(SUM(debet), 0), IFNULL(SUM(sisa), 0) FROM piutang "
                                                    "WHERE no_ref = ? AND debet > 0"),
                                     {s.number});
    const Money owed = receivable ? money(receivable->at(0)) : Money();
    const Money open = receivable ? money(receivable->at(1)) : Money();
    Money settled;
    for (const QVariant& n : returnNumbers)
        settled -= money(Scalar(
            conn, QStringLiteral("SELECT IFNULL(SUM(debet), 0) FROM piutang WHERE no_ref = ? AND debet < 0"), {n}));
    s.receivableLeft = std::max(Money(), open - settled);
    s.moneyTaken = std::clamp(pembayaran, Money(), std::max(Money(), s.due)) + std::max(Money(), owed - open);
    return s;
}

const ReturnOfSale::Line* ReturnOfSale::line(int place) const
{
    return place >= 1 && place <= int(lines.size()) ? &lines[size_t(place - 1)] : nullptr;
}

const ReturnOfSale::Line* ReturnOfSale::lineFor(const QString& kode, const QString& satuan, double price) const
{
    const Line* atPrice = nullptr;
    const Line* withRest = nullptr;
    const Money asked = Money::FromDouble(price);
    for (const Line& l : lines) {
        if (l.sold <= 0 || !sameItem(l, kode, satuan)) continue;
        const bool samePrice = Money::FromDouble(l.price) == asked;
        if (samePrice && l.left > 0) return &l;
        if (samePrice && !atPrice) atPrice = &l;
        if (l.left > 0 && !withRest) withRest = &l;
    }
    return withRest ? withRest : atPrice;
}

bool ReturnOfSale::sells(const QString& kode, const QString& satuan) const
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.sold > 0 && sameItem(l, kode, satuan); });
}

LineAmounts ReturnOfSale::amountsFor(const Line& sold, double qty, double* lineTotal) const
{
    return amountsOf(sold.partFor(-qty), !sold.charged.vat.isZero(), lineTotal);
}

LineAmounts ReturnOfSale::amountsOf(const Figures& part, bool lineCarriedVat, double* lineTotal) const
{
    LineAmounts a;
    const Money value = -part.value();
    // 0 less, so a line that carried none shows 0.00, not -0.00.
    a.vat = 0.0 - part.vat.toDouble();
    a.total = (vatOnTop() ? value : value + part.vat).toDouble();
    a.discount = 0.0 - part.discount.toDouble();
    a.cost = 0.0 - part.cost.toDouble();
    // A line that carried no VAT counts among the lines without it, as the totals count it.
    if (!lineCarriedVat) {
        a.noVatLine = true;
        a.noVat = value.toDouble();
    }
    if (lineTotal) *lineTotal = value.toDouble();
    return a;
}

Money ReturnOfSale::moneyLeft() const { return std::max(Money(), moneyTaken - refundedBefore); }

ReturnOfSale::Refund ReturnOfSale::refundOf(Money refund) const
{
    Refund r;
    if (refund <= Money()) return r;
    r.settles = std::min(refund, receivableLeft);
    r.paysOut = std::min(refund - r.settles, moneyLeft());
    return r;
}

Money ReturnOfSale::dueLeft() const { return std::max(Money(), due - dueReturned); }

const ReturnOfSale::Line* ReturnOfSale::Walk::line(int place, const QString& kode, const QString& satuan) const
{
    if (place < 1 || place > int(lines_.size())) return nullptr;
    const Line& l = lines_[size_t(place - 1)];
    return l.sold > 0 && sameItem(l, kode, satuan) ? &l : nullptr;
}

std::optional<ReturnOfSale::Figures> ReturnOfSale::Walk::take(int place, const QString& kode, const QString& satuan,
                                                              double qty)
{
    if (!line(place, kode, satuan)) return std::nullopt;
    Line& l = lines_[size_t(place - 1)];
    const Figures part = l.partFor(qty);
    l.left -= qty;
    l.taken.gross += part.gross;
    l.taken.discount += part.discount;
    l.taken.vat += part.vat;
    l.taken.cost += part.cost;
    return part;
}

std::vector<std::optional<ReturnOfSale::Figures>>
ReturnOfSale::partsFor(const std::vector<SaleDraft::Line>& drafted) const
{
    Walk walk(*this);
    std::vector<std::optional<Figures>> out;
    out.reserve(drafted.size());
    for (const SaleDraft::Line& l : drafted)
        out.push_back(l.qty < 0 ? walk.take(l.soldLine, l.kode, l.satuan, -l.qty) : std::nullopt);
    return out;
}
