#include "core/SaleTotals.h"

#include <charconv>
#include <cmath>

#include "core/SettingRows.h"
#include "platform/NumberFormat.h"

namespace {

// A value as the box it goes into shows it, read back: what later arithmetic on that
// box sees.
double asStandard(double v) { return RoundAsStandard(v); }

double clean(double v) { return SaleTotals::Clean(v); }

}  // namespace

VatSettings VatSettings::Load(const ConnectionPtr& conn)
{
    VatSettings s;
    const SettingRows rows = SettingRows::Flags(
        conn, {QStringLiteral("statusppn"), QStringLiteral("includeppn"), QStringLiteral("ppncashier")});
    const auto enabled = rows.Flag(QStringLiteral("statusppn"));
    s.VatEnabled = enabled && *enabled != QLatin1String("n");
    const auto include = rows.Flag(QStringLiteral("includeppn"));
    s.PricesIncludeVat = !include || *include != QLatin1String("n");
    const auto rate = rows.Flag(QStringLiteral("ppncashier"));
    s.VatRatePercent = rate ? Val(*rate) : 0.0;
    return s;
}

double SaleTotals::RoundHalfEven(double value)
{
    if (!std::isfinite(value)) return value;
    const double c = clean(value);
    const double lower = std::floor(c);
    const double diff = c - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

QString SaleTotals::GeneralNumber(double value) { return GeneralNumberText(clean(value)); }

double SaleTotals::Clean(double v)
{
    if (!std::isfinite(v) || v == 0) return v;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    double out = v;
    std::from_chars(buf, res.ptr, out);
    return out;
}

double SaleTotals::VatOf(double amount, const VatSettings& vat)
{
    const double r = vat.VatRatePercent;
    if (!vat.PricesIncludeVat) return amount * r / 100.0;
    if (100.0 + r == 0) return 0;
    return amount * r / (100.0 + r);
}

double SaleTotals::DiscountAmount(double qty, double price, double percent)
{
    if (percent == 0) return 0;
    // Multiply first and divide last: the product of the typed numbers is exact, so a
    // half (25 at 10 % = 2.5) stays a half for the rounding.
    return RoundHalfEven(qty * price * percent / 100.0);
}

SaleTotalsResult SaleTotals::htotal(std::vector<SaleGrid::Line>& lines, const VatSettings& vat, double downPayment,
                                    double tjumlah)
{
    std::vector<LineAmounts> amounts;
    amounts.reserve(lines.size());
    for (SaleGrid::Line& line : lines) amounts.push_back(ComputeLine(line, vat));
    return Sum(amounts, downPayment, tjumlah);
}

LineAmounts SaleTotals::ComputeLine(SaleGrid::Line& line, const VatSettings& vat)
{
    LineAmounts a;
    const double qty = line.qty.value_or(0);
    const double price = line.price.value_or(0);
    const double percent = line.discountPercent;
    const double gross = qty * price;
    const double discount = DiscountAmount(qty, price, percent);
    const double amount = gross - discount;
    // The total as its "standard" cell shows it: later arithmetic sees that.
    const double lineTotal = asStandard(amount);
    line.total = lineTotal;
    const QString& flag = line.vatFlag;
    if (vat.VatEnabled && flag == QLatin1String("y")) {
        // Rounded as the box shows it (two decimals), then to whole rupiah.
        const double lineVat = RoundHalfEven(asStandard(VatOf(amount, vat)));
        line.vat = lineVat;
        line.vatCharged = true;
        a.vat = lineVat;
        a.total = vat.PricesIncludeVat ? lineTotal - lineVat : lineTotal;
    } else {
        line.vat = 0;
        line.vatCharged = false;
        a.total = lineTotal;
    }
    if (flag == QLatin1String("n")) {
        a.noVatLine = true;
        a.noVat = lineTotal;
    }
    a.cost = line.cost;
    a.discount = gross - lineTotal;
    return a;
}

SaleTotalsResult SaleTotals::Sum(const std::vector<LineAmounts>& lines, double downPayment, double tjumlah)
{
    double total = 0;  // before VAT
    double totalNoVat = 0;  // lines whose VAT flag is "n"
    double discounts = 0;
    double vatSum = 0;
    double cost = 0;
    for (const LineAmounts& a : lines) {
        vatSum += a.vat;
        total += a.total;
        if (a.noVatLine) totalNoVat += a.noVat;
        cost += a.cost;
        discounts += a.discount;
    }
    SaleTotalsResult r;
    r.txttotalnoppn = asStandard(totalNoVat);
    r.txttotal = asStandard(total);
    r.txtppn = asStandard(vatSum);
    r.txttotalhpp = asStandard(cost);
    // Rounded to a millionth so binary noise (3.3 - 3.30) does not show as 4.44e-16.
    r.TotDis = std::round(discounts * 1e6) / 1e6;
    r.txttotal1 = asStandard(r.txttotal + r.txtppn);
    r.txtsisa = asStandard(r.txttotal - downPayment - tjumlah);
    return r;
}

TotalChangeResult SaleTotals::TotalChanged(double txttotal, double txttotalnoppn, const VatSettings& vat)
{
    TotalChangeResult r;
    const double total = txttotal;
    if (!vat.VatEnabled) {
        r.txtppn = 0.0;
        r.txttotal1 = asStandard(total);
    } else if (!vat.PricesIncludeVat) {
        const double noVat = txttotalnoppn;
        r.txtppn = asStandard((total - noVat) * vat.VatRatePercent / 100.0);
        r.txttotalnoppn = asStandard(noVat);
        r.txttotal1 = asStandard(total + *r.txtppn);
    }
    return r;
}

std::optional<QString> SaleTotals::FigureRefusal(const LineAmounts& line, const SaleTotalsResult& withLine)
{
    if (!WithinSaleFigureLimit(line.total) || !WithinSaleFigureLimit(line.total + line.vat))
        return kLineBeyondLimitMessage;
    if (!WithinSaleFigureLimit(withLine.txttotal) || !WithinSaleFigureLimit(withLine.txttotal1))
        return kSaleBeyondLimitMessage;
    return std::nullopt;
}
