#pragma once
// One till: the sale open on the sales screen, its payment and a return's link to the sale
// it returns, changed only through one call. Every input of the screen (a key in a box, a
// button, a tier, a payment kind, a box edited, a picker's choice, a message's answer) and
// every answer of the database to a store becomes one action. `perform` asks of an input
// the sale's state table (the row `Asks` names); the database's answers and the notices
// have conditions of their own instead (`allows`): a store's end only while a store is on
// its way, a save's answer while a save is on its way or while the sale is being paid, a
// hold's while a hold is, the number in any state but storing (a held sale, saved by then,
// takes the number it was held under), what is on its way for a line and the release of a
// recalled sale in any state. An action so barred is refused changing nothing; then the
// sale's rules are asked (`ruleRefusal`), and the answer says what changed, for the screen
// to show. No widgets: tests drive every action in every state without a window.
#include <QString>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/OpenSale.h"
#include "core/Payment.h"

namespace TillAct {

// A whole line into a row (1..lineCount() + 1): typed, picked, placed by a recall or a return.
struct CommitLine {
    int row = 0;
    SaleGrid::Line line;
    VatSettings vat;
};
// The line boxes put over a committed line (asks only: the line changes by its commit).
struct EditLine { };
// A line out of the sale; the row being typed (no line of the sale yet) goes from the boxes.
struct RemoveLine {
    int row = 0;
};
// The lines go, a recall or a return about to place its own.
struct ClearLines { };
// The customer as chosen or recalled; an empty one when the code names nobody.
struct ChooseCustomer {
    OpenSaleCustomer customer;
};
// A price tier for the whole sale (0: none, a line keeping its price) and the lines' new
// prices under it (rows of committed lines; a line taken back keeps its sale's price).
struct ChooseTier {
    int tier = 0;
    std::vector<std::pair<int, double>> prices;
    VatSettings vat;
};
// The item or customer picker opened for the line (asks only).
struct OpenPicker { };
// A picker's choice, taken only by the sale that opened it while it takes lines (asks only:
// the line itself comes by CommitLine).
struct TakePick {
    quint64 ticket = 0;
};
// Something still on its way for the line (a picker, a price waiting for its approval):
// the payment waits for it. A notice, never refused.
struct LineOnItsWay {
    OpenSale::OnItsWay what = OpenSale::OnItsWay::ItemPicker;
    bool onItsWay = false;
};
// The payment opens on the sale's due as the given settings make it. A return's opens with
// its lines' share of its sale's discount and voucher taken, and a refund offered as the
// amount paid, in the way its sale was paid.
struct OpenPayment {
    VatSettings vat;
};
struct LeavePayment { };
// The amount paid as typed; nullopt while the box holds no number (`onItsWay`: a text on
// its way to one, a lone "-").
struct PayAmount {
    std::optional<double> amount;
    bool onItsWay = false;
};
// Enter closed the amount.
struct CloseAmount { };
struct Discount {
    double amount = 0;
};
// `lockOn`: the voucher lock as the store's setting stands (on when it cannot be read).
struct Voucher {
    double amount = 0;
    bool lockOn = true;
};
// Cash, a card or another means.
struct ChoosePayKind {
    PaymentKind kind = PaymentKind::Cash;
};
// What names the means of paying (a card's name and number, the note, the instalments), as
// typed or picked.
struct NameMeans {
    Payment::Means means;
};
// Whether the change pays the customer's open receivables, as the cashier answered at the
// save (or the store gave it back).
struct ChangePaysReceivables {
    bool pays = false;
};
// A save (paying), a hold or a recall's claim (entering) sets off for the database. A save
// goes by the route the cashier took (`fromEnter`: Enter on the panel rather than a save
// button), with `passwordNeeded` as the store's setting for a shortfall stands; a hold
// counts its total under `vat`.
struct StartStoring {
    SaleAction what = SaleAction::Save;
    SaleSaveKind route = SaleSaveKind::Registered;
    bool passwordNeeded = false;
    bool fromEnter = false;
    VatSettings vat {};
};
// The database's answers: the store ended without saving, the sale saved, the sale held.
struct StoreEnded { };
struct Saved {
    QString number;  // the number it was stored under
    bool changePaidReceivables = false;  // the change paid the receivables as asked
};
struct Held { };
// The number the sale is shown and stored under (drawn for a new sale, a recalled one's,
// the one a held sale was held under).
struct Number {
    QString number;
};
// The sale is a return (`paidBy`: how its sale was paid; empty: a sale again), of the stored
// sale `of` with its terms, carrying `share` of its sale's discount and voucher.
struct LinkReturn {
    QString paidBy;
    QString of;
    ReturnShare share;
    std::shared_ptr<const ReturnOfSale> terms;
};
// The held sale this till recalled and shows; none once the journal released it.
struct Recalled {
    QString number;
};
// The receipt, first or again (asks only).
struct Print { };
// The customer's password approved the shortfall `shortfall` of the sale `ticket` for the
// customer `code`: taken only while that sale is paid by that customer.
struct ApproveShortfall {
    quint64 ticket = 0;
    QString code;
    double shortfall = 0;
};
// The sale leaves the till: the next one starts empty under `number`, at the same tier,
// still naming the held sale it recalled until the journal releases it.
struct NewSale {
    QString number;
};

}  // namespace TillAct

using TillAction
    = std::variant<TillAct::CommitLine, TillAct::EditLine, TillAct::RemoveLine, TillAct::ClearLines,
                   TillAct::ChooseCustomer, TillAct::ChooseTier, TillAct::OpenPicker, TillAct::TakePick,
                   TillAct::LineOnItsWay, TillAct::OpenPayment, TillAct::LeavePayment, TillAct::PayAmount,
                   TillAct::CloseAmount, TillAct::Discount, TillAct::Voucher, TillAct::ChoosePayKind,
                   TillAct::NameMeans, TillAct::ChangePaysReceivables, TillAct::StartStoring, TillAct::StoreEnded,
                   TillAct::Saved, TillAct::Held, TillAct::Number, TillAct::LinkReturn, TillAct::Recalled,
                   TillAct::Print, TillAct::NewSale, TillAct::ApproveShortfall>;

// What an action changed, for the screen to show.
enum TillChange : unsigned {
    TillNothing = 0,
    TillLines = 1u << 0,
    TillPayment = 1u << 1,  // a figure of the payment panel
    TillState = 1u << 2,
    TillCustomer = 1u << 3,
    TillReturn = 1u << 4,  // the sale's kind and its link to the sale it returns
    TillNumber = 1u << 5,
    TillTier = 1u << 6,
};

struct TillAnswer {
    bool done = false;  // false: refused, nothing changed
    unsigned changed = TillNothing;
    // Why it was refused, in the words the cashier is shown; empty when the state alone
    // refused it and the cashier is told nothing.
    QString why;
    explicit operator bool() const { return done; }
};

class Till {
public:
    const OpenSale& sale() const { return sale_; }
    const Payment& payment() const { return payment_; }

    // The one gate: the action asked of the state table, then done.
    TillAnswer perform(const TillAction& action);
    // Whether the sale's state allows the action now (what `perform` asks first).
    bool allows(const TillAction& action) const;
    // Whether the till would refuse the action now, and why (empty: the state alone, nothing
    // to tell); nullopt when `perform` would do it. What the screen asks before it acts.
    std::optional<QString> refusal(const TillAction& action) const;
    // The same for a row of the state table, whichever action will ask it.
    std::optional<QString> refusal(SaleAction asked) const;
    // Why a rule of the sale forbids the action's figures or lines, when it does (what
    // `perform` asks after the state): a line and the sale with it within the figures the
    // boxes show to the cent; a line taken back by a return stays taken back (below
    // nought); a line a return sells is sold only while the shop charges VAT as the returned
    // sale did; the discount, the voucher and the amount paid within their bounds; a
    // return's share of its sale's discount and voucher as it is; a hold with a customer and
    // a total; a save as its route and the customer's credit allow.
    std::optional<QString> ruleRefusal(const TillAction& action) const;
    static QString ReturnedLineSoldMessage();
    static QString ExchangeVatMessage(const QString& sale);
    static QString SaleNotEmptyMessage();
    static QString NothingToPayMessage();
    static QString DiscountBoundsMessage();
    static QString VoucherBoundsMessage();
    static QString VoucherOverLimitMessage();
    static QString ChangeTooLargeMessage();
    static QString ReturnShareFixedMessage();
    static QString HoldWithoutTotalMessage();
    static QString WalkInShortfallMessage();
    static QString CashNotPaidInFullMessage();
    static QString CashSaleDataMessage();
    static QString ReceivableWithoutCustomerMessage();
    static QString PasswordAgainMessage();
    static QString CreditLimitMessage();

    // The parts of a save's rules, in the order the save asks them, for the screen to ask
    // between its questions; a save is refused on the first that refuses.
    // The due and the amount paid as a save takes them.
    std::optional<QString> saveAmountsRefusal() const;
    // A save by the cash route: paid in full (`fromEnter`: Enter on the panel), and a
    // customer and a total.
    std::optional<QString> cashSaveRefusal(bool fromEnter) const;
    // A shortfall the change does not cover is kept as the customer's receivable: only a
    // named customer's, on a total.
    bool shortfallKept() const;
    std::optional<QString> receivableCustomerRefusal() const;
    // The store's setting asks the customer's password for a shortfall kept.
    bool shortfallNeedsPassword(bool passwordNeeded) const { return passwordNeeded && shortfallKept(); }
    // The customer's password was given for this sale and this customer.
    bool approvalHeld() const;
    // ... and covers the shortfall as it stands (a smaller one is saved, a larger one needs
    // the password again).
    bool approvalCovers() const;
    std::optional<QString> creditLimitRefusal() const;
    // A return's change settles first what its sale still owes on its receivable, unasked.
    bool refundSettlesReceivable() const;
    // The cashier is asked whether the change pays the customer's open receivables: only for
    // a customer who owes, a change above nought, and the store's setting on.
    bool asksChangePaysReceivables(bool settingOn) const;
    // The change may pay no more than the receivables and the due together.
    std::optional<QString> changeOverReceivablesRefusal() const;
    // The save the sale goes by: the walk-in customer's cash save, else the registered
    // customer's (the save after the customer's password is offered by the approval).
    SaleSaveKind saveRoute() const;
    // The kind a return's refund is paid back in: that of its sale when paid by a card or
    // another means; nullopt when the refund is paid as the cashier chooses (cash).
    static std::optional<PaymentKind> RefundKind(const QString& caraBayar);

    // The row of the state table an action asks; nullopt for the database's answers and
    // notices, which the moves they make check themselves.
    static std::optional<SaleAction> Asks(const TillAction& action);

    // Tests set a sale up directly.
    OpenSale& saleForTesting() { return sale_; }

private:
    OpenSale sale_;
    Payment payment_;
    // The shortfall the customer's password approved, for the sale and the customer it was
    // given for.
    struct Approval {
        quint64 ticket = 0;
        QString code;
        double shortfall = 0;
    };
    std::optional<Approval> approval_;
    // Why the state refuses the action, where the cashier is told: another sale over lines
    // being typed, the payment of a sale with no line.
    QString stateWhy(SaleAction asked) const;
    std::optional<QString> saveRefusal(const TillAct::StartStoring& save) const;
    // A return's payment as it opens: its share taken, its refund offered.
    void openReturnPayment();
};
