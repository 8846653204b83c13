#include "core/Payment.h"

#include <algorithm>
#include <cmath>

#include "core/SaleTotals.h"
#include "core/SettingRows.h"
#include "platform/NumberFormat.h"

void Payment::Open(double dueBeforeReductions, double receivables, double voucherBalance, double lineDiscounts,
                   bool isReturn)
{
    isReturn_ = isReturn;
    gross_ = Money::FromDouble(dueBeforeReductions);
    receivables_ = Money::FromDouble(receivables);
    voucherBalance_ = Money::FromDouble(voucherBalance);
    lineDiscounts_ = Money::FromDouble(lineDiscounts);
    discount_ = Money();
    voucher_ = Money();
    paid_ = Money();
    reduced_ = false;
    changeShown_ = change();
    changeStandard_ = false;
    amountOnItsWay_ = false;
    amountClosed_ = false;
    changePaysReceivables_ = false;
    returnOwed_ = Money();
}

void Payment::setPaid(std::optional<double> amount, bool onItsWay)
{
    amountClosed_ = false;
    amountOnItsWay_ = onItsWay;
    if (onItsWay) {
        paid_ = std::nullopt;
        return;
    }
    changeStandard_ = false;
    paid_ = amount ? std::optional(Money::FromDouble(*amount)) : std::nullopt;
    changeShown_ = change();
}

void Payment::reduce(Money& reduction, double amount)
{
    reduction = Money::FromDouble(amount);
    reduced_ = true;
    paid_ = Money();
    amountOnItsWay_ = false;
    amountClosed_ = false;
    changeStandard_ = true;
    changeShown_ = change();
}

Money Payment::changeSettles() const
{
    if (!isReturn_ || due() >= Money() || returnOwed_ <= Money()) return Money();
    // Of the refund, what the receivable still owes is settled first.
    const Money settles = std::min(-due(), returnOwed_);
    return std::clamp(change(), Money(), settles);
}

Payment::View Payment::view() const
{
    View v;
    v.due = Due();
    v.txtsisa = DueText();
    const Money settles = changeSettles(), handedOut = change() - settles;
    v.settles = settles.toDouble();
    const bool settlement = settles > Money() && handedOut <= Money();
    v.changeCaption = settlement ? QStringLiteral("Bayar Hutang") : QStringLiteral("Kembalian");
    if (changeStandard_) {
        v.tkembali = changeShown_.standard();
    } else {
        // The pattern leaves the point alone for a change of 0: shown as 0.00.
        const QString change = FormatNumber(changeShown_.toDouble(), kUpTo2);
        v.tkembali = change.isEmpty() || change == QLatin1String(".") ? FormatStandard(0) : change;
    }
    v.owes = Owes();
    v.Text4 = FormatStandard(Text4());
    v.TotDis = SaleTotals::GeneralNumber(TotDis());
    v.Text11 = SaleTotals::GeneralNumber(discount());
    v.Text10 = FormatStandard(DiscountBase());
    v.Text20 = FormatStandard(VoucherBase());
    v.Text21 = FormatStandard(Due());
    v.Text22 = FormatStandard(Text22());

    const QString paidWhole = paid_ ? FormatNumber(paid_->toDouble(), kWhole) : QString();
    if (amountClosed_ && v.settles > 0) {
        // The big figure shows the change handed out; the pole says what settles the receivable.
        v.lblInfoHarga = FormatNumber(std::max(Money(), handedOut).toDouble(), kWhole);
        v.txtpole = PoleLine(QStringLiteral("Bayar Hutang :"), 6, FormatNumber(v.settles, kWhole));
    } else if (amountClosed_) {
        v.lblInfoHarga = FormatNumber(Change(), kWhole);
        v.txtpole = PoleLine(QStringLiteral("Kembalian :"), 12, v.lblInfoHarga);
    } else {
        v.lblInfoHarga = paidWhole;
        const bool nothingPaid = !amountOnItsWay_ && paid_.value_or(Money()).isZero();
        v.txtpole = nothingPaid ? PoleLine(QStringLiteral("Total :"), 13, v.txtsisa)
                                : PoleLine(QStringLiteral("Bayar :"), 13, paidWhole);
    }

    v.kind = kind_;
    v.paid = paid_.value_or(Money()).toDouble();
    switch (kind_) {
    case PaymentKind::Cash:
        v.paidInCash = v.paid;
        break;
    case PaymentKind::Debit:
    case PaymentKind::Credit:
        v.paidByCard = v.paid;
        break;
    case PaymentKind::Other:
        v.paidOther = v.paid;
        break;
    }
    v.change = Change();
    v.shortfall = Shortfall();
    v.receivablesAfter = (receivables_ + (change() < Money() ? -change() : Money())).toDouble();
    return v;
}

QString Payment::OpeningPoleLine() const
{
    return PoleLine(QStringLiteral("Total :"), 16, FormatNumber(gross_.toDouble(), kWhole));
}

QString Payment::DueText() const
{
    if (reduced_) return FormatStandard(Due());
    const QString text = FormatNumber(Due(), kUpTo2);
    // The pattern leaves the point alone for a due of 0.
    if (text.isEmpty() || text == QLatin1String(",") || text == QLatin1String(".")) return QStringLiteral("0");
    return text;
}

bool Payment::ReductionFits(Money amount, Money base)
{
    const Money none;
    return base >= none ? amount >= none && amount <= base : amount <= none && amount >= base;
}

std::optional<double> Payment::PercentDiscount(double percent) const
{
    if (!(percent > 0 && percent < 100)) return std::nullopt;
    return DiscountBase() * percent / 100;
}

QString MaskedCardNumber(const QString& number)
{
    QString out = number;
    int keep = 4;
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        if (!out.at(i).isDigit()) continue;
        if (keep > 0)
            --keep;
        else
            out[i] = QLatin1Char('*');
    }
    return out;
}

SaleDraft::Payment Payment::Draft(PaymentKind kind, const QString& cardName, const QString& cardNumber,
                                  const QString& note, double instalments, double saleTotal, double vat) const
{
    SaleDraft::Payment p;
    p.kind = kind;
    p.paid = paid_.value_or(Money()).toDouble();
    p.change = Change();
    p.due = Due();
    p.saleTotal = saleTotal;
    p.vat = vat;
    p.totalDiscount = TotDis();
    p.globalDiscount = discount();
    p.voucher = voucher();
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
