#pragma once
// The arithmetic of the payment panel: the amount due after the global discount and the
// voucher, the change, the due plus the customer's open receivables, the sale's total
// discount, the voucher balance after the sale, the two refusals and the numbers the pole
// display shows. No widgets and no box texts. Every figure is kept in whole cents (Money):
// an amount comes in rounded to the cent once, as the "standard" box shows it, and the
// due, the change and the balances are worked out from the cents exactly, so a due paid
// as shown is paid and no sum leaves a trace below the cent. The double views are what
// the boxes and the saves write.
//
// The due is always the due before reductions less the discount and the voucher, so a
// frame shown again never takes its own reduction off twice, and a discount followed by
// a voucher lowers the due by both.
#include <QString>
#include <cmath>
#include <optional>

#include "core/Money.h"
#include "core/SaleDraft.h"
#include "data/Connection.h"

// A card number as it may be kept and printed: every digit but the last four masked with
// "*", blanks and dashes where they were typed ("4111222233334444" is "************4444"). A
// number of four digits or fewer has nothing to mask.
QString MaskedCardNumber(const QString& number);

class Payment {
public:
    // A change above this is refused: the cashier mistyped. Only the refund of a return
    // (a negative due) is paid out whatever its size.
    static constexpr double MaxChange = 10000000.0;
    static constexpr Money kMaxChange = Money::Rupiah(10000000);
    // The slack of a comparison of amounts summed in binary, for figures that come as
    // doubles (a store's draft): below it, two amounts shown alike to the cent are one.
    static constexpr double kHalfCent = 0.005;

    // The panel opens: the due with VAT before any reduction, the customer's open
    // receivables, voucher balance and the line discounts the totals found, and whether
    // the sale is a return. Discount, voucher and payment start at 0.
    void Open(double dueBeforeReductions, double receivables, double voucherBalance, double lineDiscounts,
              bool isReturn = false);

    // A discount or voucher taken clears the amount paid: the cashier pays the new due. The
    // change is then shown in the "standard" form until an amount is paid again.
    void setDiscount(double amount) { reduce(discount_, amount); }
    void setVoucher(double amount) { reduce(voucher_, amount); }
    // The amount paid; nullopt while the box is empty. A text on its way to a number (a
    // lone "-") pays nothing and leaves the change shown as it was (`onItsWay`).
    void setPaid(std::optional<double> amount, bool onItsWay = false);
    // Enter closed the amount: the pole and the info label show the change.
    void closeAmount() { amountClosed_ = true; }
    void setKind(PaymentKind kind) { kind_ = kind; }
    PaymentKind kind() const { return kind_; }
    // What names the means of paying, as typed or picked: the debit and the credit card (its
    // name and number), the note of another means, and the instalments of a shortfall
    // (nullopt while its box holds no count). The save takes those of the kind chosen.
    struct Means {
        QString debitCard, debitNumber, creditCard, creditNumber, note;
        std::optional<double> instalments = 1;
    };
    Means means;

    double dueBeforeReductions() const { return gross_.toDouble(); }
    double discount() const { return discount_.toDouble(); }
    double voucher() const { return voucher_.toDouble(); }
    std::optional<double> paid() const { return paid_ ? std::optional(paid_->toDouble()) : std::nullopt; }
    double receivables() const { return receivables_.toDouble(); }
    double voucherBalance() const { return voucherBalance_.toDouble(); }
    bool isReturn() const { return isReturn_; }

    // The figures in cents.
    Money discountAmount() const { return discount_; }
    Money voucherAmount() const { return voucher_; }
    std::optional<Money> paidAmount() const { return paid_; }
    Money due() const { return gross_ - discount_ - voucher_; }
    // Paid less due; nothing paid counts as 0. Negative: a shortfall.
    Money change() const { return paid_.value_or(Money()) - due(); }

    // The base each frame shows: the due without its own reduction.
    double DiscountBase() const { return (gross_ - voucher_).toDouble(); }
    double VoucherBase() const { return (gross_ - discount_).toDouble(); }

    double Due() const { return due().toDouble(); }
    // The due as the panel's "Total Transaksi" shows it, and the pole's "Total :" line:
    // as the panel opened on it ("###,###,###,###.##", "0" for nothing due), and in the
    // "standard" form once a discount or voucher frame has worked it out again.
    QString DueText() const;
    // Paid less due, to the cent: the due shown, paid as shown, is paid.
    double Change() const { return change().toDouble(); }
    // What is left unpaid: 0 when paid in full.
    double Shortfall() const { return change() < Money() ? (-change()).toDouble() : 0.0; }
    // Due plus open receivables (Text4).
    double Text4() const { return (due() + receivables_).toDouble(); }
    // The sale's total discount: line discounts plus the global discount (TotDis).
    double TotDis() const { return (lineDiscounts_ + discount_).toDouble(); }
    // The voucher balance after this sale (Text22).
    double Text22() const { return (voucherBalance_ - voucher_).toDouble(); }

    // The change is too large to be meant. A sale that is no return is always limited: a
    // due driven below zero is no refund, whatever its sign.
    bool ChangeTooLarge() const { return ChangeTooLarge(change(), due(), isReturn_); }
    static bool ChangeTooLarge(Money change, Money due, bool isReturn)
    {
        return change > kMaxChange && (!isReturn || due >= Money());
    }
    static bool ChangeTooLarge(double change, double due, bool isReturn)
    {
        return change > MaxChange && (!isReturn || due >= 0);
    }
    // A discount or voucher may only bring the due it reduces towards zero, never past it:
    // on a sale between 0 and that due, on a refund between the (negative) due and 0.
    // Anything else would turn the reduction into a surcharge or money paid out.
    bool DiscountFits(double amount) const { return ReductionFits(Money::FromDouble(amount), gross_ - voucher_); }
    bool VoucherFits(double amount) const { return ReductionFits(Money::FromDouble(amount), gross_ - discount_); }
    static bool ReductionFits(Money amount, Money base);
    static bool ReductionFits(double amount, double base)
    {
        return ReductionFits(Money::FromDouble(amount), Money::FromDouble(base));
    }
    // An amount paid below zero is money paid out: only a refund is (a return whose due is
    // below zero), and a refund never pays out more than that due. A return that items
    // added since turned into a due above zero pays like any sale. Half a cent of slack
    // for the due's sums.
    static bool PaidRefused(double paid, double due, bool isReturn)
    {
        return paid < 0 && (!isReturn || due >= 0 || paid < due - kHalfCent);
    }
    static bool PaidRefused(Money paid, Money due, bool isReturn)
    {
        return paid < Money() && (!isReturn || due >= Money() || paid < due);
    }
    bool PaidRefused(double paid) const { return PaidRefused(Money::FromDouble(paid), due(), isReturn_); }
    // The due plus the open receivables is shown (and the change may pay receivables)
    // only for a customer with open receivables.
    bool Owes() const { return !receivables_.isZero(); }
    // A return's refund first settles what its sale still owes on its own receivable, up to
    // `owed`: that part of the change stays with the receivable ("Bayar Hutang"), and only the
    // rest is change handed out of the drawer ("Kembalian").
    void setReturnSettles(Money owed) { returnOwed_ = owed; }
    // The part of the change that settles the returned sale's receivable.
    Money changeSettles() const;
    // The change pays the customer's open receivables (asked at the save; the store may
    // give it back as change when they were settled meanwhile). The receipt says so.
    bool changePaysReceivables() const { return changePaysReceivables_; }
    void setChangePaysReceivables(bool pays) { changePaysReceivables_ = pays; }
    // The customer's password approves the shortfall it was shown: the save goes ahead
    // with that shortfall or a smaller one; a larger one needs the password again. Half a
    // cent of slack for the due's sums.
    static bool ApprovalCovers(double approvedShortfall, double shortfall)
    {
        return shortfall <= approvedShortfall + kHalfCent;
    }
    // A walk-in customer may not leave part of the sale unpaid.
    bool WalkInShortfall() const { return change() < Money(); }
    // With the voucher lock on, a voucher above the balance is refused. A return's voucher
    // (below zero) gives value back and is never over the limit.
    bool VoucherOverLimit(double amount, bool lockOn) const
    {
        const Money voucher = Money::FromDouble(amount);
        return lockOn && voucher > Money() && voucherBalance_ - voucher < Money();
    }

    // VoucherLimitLock, read afresh (another station may just have changed it): on when
    // the 'lockvoucher' row's Status is "y", and when there is no row or no value.
    static bool VoucherLimitLock(const ConnectionPtr& conn);

    // "%" typed after a number: the discount that percentage of the discount base makes;
    // nullopt unless 0 < percent < 100 (100 or more stays an amount).
    std::optional<double> PercentDiscount(double percent) const;

    // The payment as the saves take it.
    SaleDraft::Payment Draft(PaymentKind kind, const QString& cardName, const QString& cardNumber, const QString& note,
                             double instalments, double saleTotal, double vat) const;

    // Every figure the payment panel and the pole display show, in their boxes' forms,
    // with the figures behind them. The screen writes every box of the panel from it at
    // every change; no handler works a figure out of a box.
    struct View {
        QString txtsisa;  // the due ("Total Transaksi")
        QString tkembali;  // the change
        // What the change is called: "Bayar Hutang" when it all settles the returned sale's
        // receivable, "Kembalian" otherwise.
        QString changeCaption;
        double settles = 0;  // the part of the change that settles that receivable
        QString Text4;  // the due plus the open receivables
        bool owes = false;  // Text4 and its label shown
        QString TotDis;  // line discounts plus the discount, a plain number
        QString Text11;  // the discount taken, a plain number
        QString Text10;  // the discount's base
        QString Text20;  // the voucher's base
        QString Text21;  // the due after the voucher
        QString Text22;  // the voucher balance after the sale
        QString txtpole;  // the pole display's line
        QString lblInfoHarga;  // the big info label
        double due = 0;
        PaymentKind kind = PaymentKind::Cash;
        double paid = 0;  // nothing typed counts as 0
        double paidInCash = 0, paidByCard = 0, paidOther = 0;  // the amount paid, by its kind
        double change = 0;  // paid less due; negative: a shortfall
        double shortfall = 0;  // what is left unpaid, 0 when paid in full
        double receivablesAfter = 0;  // the open receivables with the shortfall added
    };
    View view() const;
    // The pole line as the panel opens, before the amount box takes its "0".
    QString OpeningPoleLine() const;

    // A pole-display line: the label, blanks to fill `field` characters, the number text.
    // A number longer than its field gets no blanks.
    static QString PoleLine(const QString& label, int field, const QString& number);

private:
    Money gross_;
    Money discount_;
    Money voucher_;
    std::optional<Money> paid_;
    Money receivables_;
    Money voucherBalance_;
    Money lineDiscounts_;
    bool isReturn_ = false;
    bool reduced_ = false;  // a discount or voucher was taken since the panel opened
    PaymentKind kind_ = PaymentKind::Cash;
    Money changeShown_;  // the change as the last amount that was a number left it
    bool changeStandard_ = false;  // a reduction cleared the amount: the change in "standard"
    bool amountOnItsWay_ = false;  // the amount box holds no number yet
    bool amountClosed_ = false;
    bool changePaysReceivables_ = false;
    Money returnOwed_;  // what the returned sale still owes on its receivable
    void reduce(Money& reduction, double amount);
};
