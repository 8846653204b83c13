#pragma once
// The sale being typed on the sales screen, as one typed object: its committed lines, its
// kind (a sale, a return, a recalled held sale), its customer, and the money rules that
// read them. The grid shows its lines and the line boxes edit a draft of one line; a line
// reaches this object only whole, through the screen's one commit gate, and the totals,
// the payment panel, the pole display, the line journal, a hold and the save read it,
// never a box's text. No widgets: tests reach every rule here directly.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "core/Money.h"
#include "core/ReturnOfSale.h"
#include "core/ReturnShare.h"
#include "core/SaleGrid.h"
#include "core/SaleTotals.h"

// The customer of the sale as the screen showed it when it was chosen (or recalled).
struct OpenSaleCustomer {
    QString code;
    QString name;
    double creditLimit = 0;
    double receivables = 0;  // open receivables when chosen
    double voucherBalance = 0;
    // What the credit limit leaves after the open receivables, to the cent (below nought
    // when they pass it).
    double creditLeft() const { return Money::FromDouble(creditLimit - receivables).toDouble(); }
};

// Where the sale stands. It is entered (lines committed, changed, removed), then paid (the
// payment panel open over it), then saved (stored, on the screen only for its receipt).
// While its save or hold is on its way to the database (which may wait on a share that
// stopped answering) it is storing: nothing may change, save or hold it until the store
// ends. A held sale leaves the screen; a recalled one comes back entering and keeps its
// claim through them.
enum class SaleState { Entering, Paying, Storing, Saved };

// What the screen may do to the sale: every key, button and route of the screen asks the
// sale first, whichever control it came from.
enum class SaleAction {
    CommitLine,  // a line into the sale: typed, picked, placed by a recall or a return
    EditLine,  // the line boxes put over a line
    RemoveLine,  // a line out of the sale (the delete button, ".", the stock check)
    ChooseCustomer,
    OpenPayment,
    LeavePayment,  // Esc from the payment panel: back to entering
    ChangePayment,  // the amount paid, the kind, the discount, the voucher
    Save,
    Hold,
    Recall,
    StartReturn,
    Print,  // the receipt, first or again
    NewSale,  // the sale leaves the screen, asked first while it is open
    ChooseTier,  // a price tier for the whole sale: its lines are priced again
    OpenPicker,  // the item picker (or the customer picker) for the line being entered
    ChoosePayKind,  // cash, a card, "Lain-lain" and the card pickers of the payment panel
};

// The line the boxes are editing, as it stands in them: a committed line being changed
// (row <= lineCount()) or a new one (row == lineCount() + 1).
struct OpenSaleDraft {
    int row = 0;
    SaleGrid::Line line;
};

class OpenSale {
public:
    // --- lines: rows 1..lineCount(), as the grid numbers them
    int lineCount() const { return int(lines_.size()); }
    const SaleGrid::Line& line(int row) const { return lines_[size_t(row - 1)].line; }
    bool hasLine(int row) const { return row >= 1 && row <= lineCount(); }
    // A whole line into row `row` (1..lineCount() + 1: replaced, or added after the last).
    // Its total and VAT are worked out here, as the totals count them.
    void commitLine(int row, SaleGrid::Line line, const VatSettings& vat);
    // A new price for a committed line (a price tier chosen for the whole sale).
    void setPrice(int row, double price, const VatSettings& vat);
    // The line leaves the sale; the lines after it move up one row.
    void removeLine(int row);
    void clearLines() { lines_.clear(); }
    // The line with its total and VAT as the given settings make them (the settings of
    // another station may have changed since it was committed).
    const SaleGrid::Line& computedLine(int row, const VatSettings& vat) const;

    // The VAT settings the kept lines were last worked out with.
    const VatSettings& keptVat() const { return amountsVat_; }
    // The totals of the committed lines, with `draft` standing in its row when given (the
    // boxes' line counts while it is being typed; a new one after the last line).
    // `downPayment` and `paid` are the down-payment boxes' amounts.
    SaleTotalsResult totals(const VatSettings& vat, double downPayment = 0, double paid = 0,
                            const std::optional<OpenSaleDraft>& draft = std::nullopt) const;

    // --- kind
    // A stored sale loaded back as a return carries how that sale was paid ("Kas", ...);
    // empty for a sale. A held return keeps it.
    QString returnPaidBy;
    bool isReturn() const { return !returnPaidBy.isEmpty(); }
    // A line a return takes back (a negative quantity) keeps the price its sale charged: a
    // price tier reprices only what is sold.
    bool takesBack(int row) const { return isReturn() && hasLine(row) && line(row).qty.value_or(0) < 0; }
    // The number of the sale a return takes back from; empty for a sale.
    QString returnOf;
    // A return of a stored sale is a document of that sale: its customer is the sale's, not
    // chosen, and its discount and voucher are its lines' share, not the cashier's to change.
    bool ofStoredSale() const { return isReturn() && !returnOf.isEmpty(); }
    bool customerFixed() const { return ofStoredSale(); }
    // A return's refund is paid out in cash only when its sale was paid in cash.
    bool refundInCash() const { return returnPaidBy == QLatin1String("Kas"); }
    // What a return carries of its sale's global discount and voucher, and the value of the
    // lines they were given on; nothing for a sale. A return of a stored sale takes them
    // from `returnTerms`.
    ReturnShare returnShare;
    // The stored sale a return is decided from (ReturnOfSale); nothing for a sale and for a
    // return held before returns named their sale. A line it takes back (a negative quantity
    // of an item the sale sold) keeps the price, the discount for its quantity, the VAT and
    // the cost the sale charged, whatever price it was committed with and whatever the VAT
    // settings say now.
    std::shared_ptr<const ReturnOfSale> returnTerms;
    const ReturnShare& share() const { return returnTerms ? returnTerms->share : returnShare; }
    // A refund of the return's due: what settles its sale's receivable and what is paid out
    // (all of it paid out for a return of no stored sale).
    ReturnOfSale::Refund refundOf(double due) const;
    // The value the return's lines give back as they stand (quantity x price less the line
    // discount, as sold); 0 for a sale.
    Money returnedValue() const;
    // The same with `draft` standing in its row as it is being typed.
    Money returnedValue(const std::optional<OpenSaleDraft>& draft) const;
    // The return's part of its sale's discount and voucher for its lines as they stand,
    // negated as the payment takes them; 0 for a sale.
    double returnDiscount() const { return isReturn() ? (-share().discountFor(returnedValue())).toDouble() : 0; }
    double returnVoucher() const { return isReturn() ? (-share().voucherFor(returnedValue())).toDouble() : 0; }
    // The total with VAT the sale shows, and pays before any reduction the cashier gives: a
    // return's is what it pays, its lines less their share of its sale's discount and voucher
    // (`t` the totals with `draft` in its row, as `totals` gives them).
    double shownTotal(const SaleTotalsResult& t, const std::optional<OpenSaleDraft>& draft = std::nullopt) const;
    // A line as the sale takes it into row `row` (1..lineCount() + 1), with its total, VAT and
    // cost: a line a return takes back with the price, discount and VAT flag its sale charged
    // and its part of its sold line after the lines before it; any other as the settings make it.
    SaleGrid::Line asCommitted(int row, SaleGrid::Line line, const VatSettings& vat) const;
    // The line going into row `row` is one a return takes back from its sale.
    bool takesBack(int row, SaleGrid::Line line) const
    {
        nameSoldLine(row, line);
        return soldLine(line) != nullptr;
    }
    // The held sale this screen recalled and still shows; empty otherwise. A recalled
    // sale is saved under its held number; any other draws a new one.
    QString recalled;
    // The number the sale is shown, journalled, held and saved under: drawn for a new sale,
    // the held one's for a recalled sale, the stored one's once saved.
    QString number;
    bool keepsHeldNumber() const { return !recalled.isEmpty(); }

    // The price tier the sale's lines are priced at (1..3; 0 for none, a line keeping its
    // price). It carries over to the next sale, as the option shown does.
    int tier = 1;
    // The down payment and what was paid of it, as the totals take them.
    double downPayment = 0;
    double downPaymentPaid = 0;
    // A line removed by the delete button is journalled with this reason, after the
    // question when `askBeforeRemoval`.
    QString removalReason = QStringLiteral("Hapus");
    bool askBeforeRemoval = true;

    // --- customer
    OpenSaleCustomer customer;
    // A walk-in customer ("CASH" or "0000") pays in full and is saved by the cash route.
    bool walkIn() const
    {
        const QString code = customer.code.trimmed().toUpper();
        return code == QLatin1String("CASH") || code == QLatin1String("0000");
    }
    // The receivables after this sale (its shortfall, a negative change, added) would pass
    // the customer's credit limit.
    bool OverCreditLimit(double change) const { return customer.creditLimit < customer.receivables - change; }

    // The due before any reduction, as the payment panel opens on it: the total after the
    // down payments, with the sale's VAT.
    static double DueBeforeReductions(const SaleTotalsResult& t) { return t.txtsisa + t.txtppn; }

    // The VAT key: the VAT worked out afresh on top of the taxable total (the lines whose
    // flag is not "n"), whether prices include VAT or not; off, none.
    struct VatKeyResult {
        double vat = 0;
        double totalWithVat = 0;
    };
    static VatKeyResult VatKey(const SaleTotalsResult& t, const VatSettings& vat);

    // --- state
    SaleState state() const { return state_; }
    // Whether the sale's state allows `action` now. The payment opens only from entering,
    // with a line to pay and nothing on its way for a line; a recall and a return start only
    // from entering with no line.
    bool allows(SaleAction action) const;
    // What may be on its way for a line: the line it fills or prices is not yet the
    // sale's, so the payment waits for it.
    enum class OnItsWay {
        ItemPicker,  // an item picker (or a lookup like it) open for the line
        PriceApproval,  // the line's price waits for the approver (or for the request's slot)
    };
    void setOnItsWay(OnItsWay what, bool onItsWay)
    {
        const unsigned bit = 1u << unsigned(what);
        onItsWay_ = onItsWay ? onItsWay_ | bit : onItsWay_ & ~bit;
    }
    bool lineOnItsWay() const { return onItsWay_ != 0; }
    // The payment shows (the panel, the pole's payment line): the sale is being paid, its
    // save is on its way, or it is saved.
    bool paymentShown() const
    {
        return state_ == SaleState::Paying || state_ == SaleState::Saved
            || (state_ == SaleState::Storing && storing_ == SaleAction::Save);
    }
    // The moves between the states; each answers false, changing nothing, when the state
    // does not allow it.
    bool startPayment();
    bool leavePayment();
    // A save (from paying), a hold or a recall's claim (from entering) on its way to the
    // database: storing.
    bool startStoring(SaleAction action);
    // What the store on its way is (a save, a hold or a recall), while storing.
    SaleAction storing() const { return storing_; }
    // The store ended without saving the sale (refused, failed, or a hold that takes the
    // sale off the screen): back to the state it left.
    bool storingEnded();
    // Stored: from paying, or from storing a save.
    bool markSaved();
    // A hold stored: the sale has left the screen for the held list, and goes with the
    // next sale unasked, as a saved one does. Only from storing a hold.
    bool markHeld();

    // A picker opened for the sale keeps its ticket: its choice is taken only by the same
    // sale (not the next one after a hold, a save or a new sale) and only while it takes
    // lines.
    quint64 ticket() const { return ticket_; }
    bool takesPickFor(quint64 ticket) const { return ticket == ticket_ && allows(SaleAction::CommitLine); }

    // Everything goes: the next sale starts empty, with a ticket of its own.
    void reset() { *this = OpenSale(); }

private:
    static quint64 NextTicket();
    quint64 ticket_ = NextTicket();
    SaleState state_ = SaleState::Entering;
    unsigned onItsWay_ = 0;  // a bit for each OnItsWay
    SaleState storedFrom_ = SaleState::Entering;  // the state a store on its way left
    SaleAction storing_ = SaleAction::Save;  // what that store is
    struct Kept {
        SaleGrid::Line line;
        LineAmounts amounts;
    };
    // Each line with its amounts, worked out once when it is committed: a line's total
    // and VAT are only ever worked out again when the VAT settings change.
    mutable std::vector<Kept> lines_;
    mutable VatSettings amountsVat_;  // the settings every kept line's amounts were worked out with
    void refresh(const VatSettings& vat) const;
    // The sold line a line taken back names; nothing for any other line.
    const ReturnOfSale::Line* soldLine(const SaleGrid::Line& line) const;
    // A return's line going into row `row` names the sold line it takes back: the one of the
    // line it replaces there, else the first of its item with something left; and it takes that
    // line's price, discount and VAT flag, whatever it was typed with.
    void nameSoldLine(int row, SaleGrid::Line& line) const;
    // The line's total and VAT as the totals count them: a line taken back as its sale
    // charged it, any other by the settings.
    LineAmounts amountsOf(SaleGrid::Line& line, const VatSettings& vat) const;
    // The same for a line of a return whose lines are taken back in order through `walk`.
    LineAmounts takenAmounts(SaleGrid::Line& line, ReturnOfSale::Walk& walk, const VatSettings& vat) const;
    // A return's lines worked out again in order, each taking what those before it left.
    void apportion(const VatSettings& vat) const;
};
