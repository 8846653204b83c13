#include "core/Payment.h"

#include <cmath>

#include "core/SettingRows.h"
#include "platform/NumberFormat.h"

void Payment::Open(double dueBeforeReductions, double receivables, double voucherBalance, double lineDiscounts,
                   bool isReturn)
{
    isReturn_ = isReturn;
    gross_ = dueBeforeReductions;
    receivables_ = receivables;
    voucherBalance_ = voucherBalance;
    lineDiscounts_ = lineDiscounts;
    discount_ = 0;
    voucher_ = 0;
    paid_ = 0.0;
    reduced_ = false;
}

QString Payment::DueText() const
{
    if (reduced_) return FormatStandard(Due());
    const QString text = FormatNumber(Due(), QStringLiteral("###,###,###,###.##"));
    // The pattern leaves the point alone for a due of 0.
    if (text.isEmpty() || text == QLatin1String(",") || text == QLatin1String(".")) return QStringLiteral("0");
    return text;
}

bool Payment::ReductionFits(double amount, double base)
{
    // In whole cents, so a reduction of exactly the due fits whatever the sums' last bits.
    const double a = std::round(amount * 100);
    const double b = std::round(base * 100);
    return b >= 0 ? a >= 0 && a <= b : a <= 0 && a >= b;
}

std::optional<double> Payment::PercentDiscount(double percent) const
{
    if (!(percent > 0 && percent < 100)) return std::nullopt;
    return DiscountBase() * percent / 100;
}

SaleDraft::Payment Payment::Draft(PaymentKind kind, const QString& cardName, const QString& cardNumber,
                                  const QString& note, double instalments, double saleTotal, double vat) const
{
    SaleDraft::Payment p;
    p.kind = kind;
    p.paid = paid_.value_or(0);
    p.change = Change();
    p.due = Due();
    p.saleTotal = saleTotal;
    p.vat = vat;
    p.totalDiscount = TotDis();
    p.globalDiscount = discount_;
    p.voucher = voucher_;
    p.voucherBalanceAfter = Text22();
    p.cardName = cardName;
    p.cardNumber = cardNumber;
    p.note = note;
    // As the box holds it: the store refuses a count that is no whole number of 1 or more.
    p.instalments = instalments;
    return p;
}

QString Payment::PoleLine(const QString& label, int field, const QString& number)
{
    const int blanks = field - int(number.size());
    return label + QString(blanks > 0 ? blanks : 0, QLatin1Char(' ')) + number;
}

bool Payment::VoucherLimitLock(const ConnectionPtr& conn)
{
    const std::optional<QString> v
        = SettingRows::Fresh(conn).Flag(QStringLiteral("lockvoucher"), SettingRows::Null::AsMissing);
    if (!v || v->trimmed().isEmpty()) return true;
    return v->trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}
