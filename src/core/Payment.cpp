#include "core/Payment.h"

#include "core/SettingRows.h"

void Payment::Open(double dueBeforeReductions, double receivables, double voucherBalance, double lineDiscounts)
{
    gross_ = dueBeforeReductions;
    receivables_ = receivables;
    voucherBalance_ = voucherBalance;
    lineDiscounts_ = lineDiscounts;
    discount_ = 0;
    voucher_ = 0;
    paid_ = 0.0;
}

std::optional<double> Payment::PercentDiscount(double percent) const
{
    if (!(percent > 0 && percent < 100)) return std::nullopt;
    return DiscountBase() * percent / 100;
}

SaleDraft::Payment Payment::Draft(PaymentKind kind, const QString& cardName, const QString& cardNumber,
                                  const QString& note, int instalments, double saleTotal, double vat) const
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
    p.instalments = instalments < 1 ? 1 : instalments;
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
