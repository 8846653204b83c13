#pragma once
// Held sales: a sale parked by the cashier (TBL_TRANSAKSIPEND, one header row, and
// TDL_DETAILTRANSAKSIPEND, one row per line in grid order) and taken back later.
//
// Hold: one BEGIN IMMEDIATE transaction with the save lock as its first write, exactly as
// a sale save takes it. The customer is re-read by code and marked "p", a new sale number
// is kept at every hold, then the header and the lines are written. Stock, receivables,
// payables, vouchers and the journals are not touched. Under the lock every line and the
// held total and VAT are checked against the item master as it is then (SaleLineCheck):
// a sale that is not whole is refused with the line named. A refusal or a failure leaves
// every table, the counters and the lock as they were.
//
// Claim: one transaction too. The held sale is read by its number (its lines in ID
// order); unless SellBeyondStock is exactly "y" its lines are checked against shelf
// stock, and every held line of an item over the stock leaves the held sale. When lines
// are left, the header is marked taken by the cashier's screen (diambil the cashier,
// diambil_stasiun and diambil_token the screen: one conditional update, so of several
// stations exactly one gets it; the screen's row in layar_kasir is renewed in the same
// commit), it leaves the list, and the lines become the screen's line journal (brs 1..n,
// the held number, the cashier's name), so the screen shows exactly what was claimed.
// When none is left, the header stays listed.
//
// A taken sale belongs to the running screen that took it, not to the cashier's name nor
// to its station: one user may be signed in on two stations, two copies of the program
// may share one station file. Its held rows stay until that screen finishes the sale: the
// save that stores it and a hold of it again delete them in their own transactions
// (ReleaseClaims), as does that screen clearing the sale; each of them first checks, in
// that transaction, that the claim is still this screen's (StillClaimed) and is refused
// otherwise, writing nothing. A screen that ended otherwise (killed, power cut, its
// station file gone) leaves them taken until it is known to be no longer running (its
// row in layar_kasir not renewed within the stale limit, SaleScreens): then the next
// start of any sales screen, or the next reading of the list, puts them back in the list
// (SaleScreens::RecoverStopped). A running screen's claim is never recovered. So a
// recalled sale is always either stored or held, whole, and on one screen at most.
//
// A held return keeps its kind: the payment kind of the sale returned and the share of
// that sale's global discount and voucher the return carries come back with it.
//
// Line fields travel as the hold wrote them (the discount as a percent, the VAT flag and
// the line's VAT amount, the unit cost), except what the item master decides: a claimed
// line comes back with the master's cost, unit cost, VAT flag, consignment and supplier as
// they are at the claim, its total and VAT worked out again (LineMasterFacts::Refresh);
// its name, unit, quantity, price and discount stay as held. A line the master no longer
// takes as held (its item or its unit gone) comes back as held and is named in the result
// (the first such fault, as the store would name it), so the screen tells the cashier at
// the recall rather than at the save. No widgets, no boxes: the window shows what comes back.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/ReturnShare.h"
#include "core/SaleDraft.h"
#include "core/SaleGrid.h"
#include "core/SaleLineCheck.h"
#include "core/SaleStore.h"
#include "data/Connection.h"

// A stored sale loaded back as a return, as the screen carries it until it is saved.
struct ReturnTerms {
    std::optional<QString> kind;  // the payment kind of the sale returned; nothing: no return
    double discount = 0;  // its share of that sale's global discount, negated
    double voucher = 0;  // its share of that sale's voucher, negated
    bool isReturn() const { return kind.has_value(); }
};

// What the screen shows beside the lines at the hold, as numbers.
struct HeldFigures {
    double receivables = 0;  // TPiutang: the customer's open receivables as shown
    double creditLimit = 0;  // Bkredit
    double total = 0;  // txttotal: the sale total before VAT
    double vat = 0;  // txtppn
    int currentRow = 1;  // CurrentRow at the hold
    ReturnTerms returnTerms;  // a return on the screen keeps its kind through the hold
};

// One row of the held-sales list.
struct HeldSaleSummary {
    QString number;
    QString cashier;
    QDate date;
    double total = 0;
    QString customerName;
};

enum class HeldSaleFailure {
    None,
    Invalid,  // the draft holds something no column can take; nothing was tried
    NoCustomer,  // no customer chosen
    LockTaken,  // a committed "n", or another station kept the file past the timeout
    ClaimLost,  // the recalled sale held again is no longer this screen's; nothing was written
    MissingCustomer,  // the customer's row is gone
    Gone,  // no held sale with that number (claimed elsewhere since the list was read)
    LineNotWhole,  // a line, or the total, is not whole against the item master (SaleLineCheck)
    Database,  // a statement failed (the engine's message); everything was rolled back
};

struct HoldResult {
    HeldSaleFailure failure = HeldSaleFailure::None;
    SaleSaveMessage message;  // empty on success
    QString number;  // the held sale's number
    bool ok() const { return failure == HeldSaleFailure::None; }
};

// The customer's current row, for the boxes the screen fills after a claim.
struct CustomerFigures {
    double creditLimit = 0;
    double voucher = 0;
    double openReceivables = 0;  // sum of sisa of the open receivables
};

struct ClaimResult {
    HeldSaleFailure failure = HeldSaleFailure::None;
    SaleSaveMessage message;  // empty on success

    QString number;
    QString customerCode, customerName;
    double heldReceivables = 0;  // piutang and batas_kredit as held
    double heldCreditLimit = 0;
    ReturnTerms returnTerms;  // a held return comes back a return
    // The sale a held return takes back from (the hold keeps the draft's returnOf); empty
    // for a sale and for a return held before returns named their sale.
    QString returnOf;
    // What a held return carries of its sale's discount and voucher, given on the value of
    // the lines it was held with (those claimed): each change of its lines works its part
    // out again from this. Nothing carried for a sale.
    ReturnShare returnShare() const;
    std::optional<CustomerFigures> customer;  // nothing when the customer's row is gone
    // The lines left after the stock re-check, in grid order, with the item master's facts
    // of now (konversi is not held: nothing).
    std::vector<SaleDraft::Line> lines;
    // The items over the shelf stock, each once (the first of its lines): all their held
    // lines were dropped.
    struct Dropped {
        QString kode, nama;
    };
    std::vector<Dropped> dropped;
    // The first claimed line the item master as it stands at the claim does not take (its
    // item or its unit gone, or any other fault of the line alone), named as the store
    // would name it at the save; nothing when every line is whole.
    std::optional<SaleLineFault> unfit;

    // Line `i` as the sale takes it back: the held figures at their stored precision.
    SaleGrid::Line gridLine(size_t i) const;

    bool ok() const { return failure == HeldSaleFailure::None; }
    // The held sale left the held tables (some line was kept).
    bool claimed() const { return ok() && !lines.empty(); }
};

class HeldSaleStore {
public:
    // Holds the sale. draft.number and draft.AllocateNumberOnSave are not read: a hold
    // always keeps a fresh number. The header's date, time and cashier are the draft's.
    static HoldResult Hold(const ConnectionPtr& conn, const SaleDraft& draft, const HeldFigures& figures);

    // The held sales of the cashier (matched whole, without regard to case), by number.
    static std::vector<HeldSaleSummary> List(const ConnectionPtr& conn, const QString& cashier);

    // Claims the held sale for the sales screen `screen` of `cashier` (whose journal, in
    // that cashier's name, it fills). A sale this screen took before and did not finish goes back to the list.
    static ClaimResult Claim(const ConnectionPtr& conn, const QString& number, const QString& cashier,
                             const SaleScreenId& screen);

    // Deletes the held sale the screen took (header and lines): it was stored, held again
    // or cleared there. Nested in the caller's transaction when there is one. Returns how
    // many headers went; a screen without identity takes nothing and releases nothing.
    static int ReleaseClaims(const ConnectionPtr& conn, const SaleScreenId& screen);
    // Puts the held sale the screen took back in the list, whole. Returns how many came back.
    static int ReturnClaims(const ConnectionPtr& conn, const SaleScreenId& screen);
    // A screen that went while its recall's claim was on its way never shows the sale: in
    // one transaction its claim goes back to the list and its row goes (its journal rows
    // with the next recovery), as for a screen no longer running, at once.
    static int GiveBackUnshown(const ConnectionPtr& conn, const SaleScreenId& screen);
    // The held sale `number` is still taken by `screen`: what a save, hold or clear of a
    // recalled sale asks inside its own transaction before it writes anything.
    static bool StillClaimed(const ConnectionPtr& conn, const QString& number, const SaleScreenId& screen);

    // The messages the window shows.
    static QString NoCustomerMessage();
    static QString GoneMessage();
    // A recalled sale whose claim went to another screen meanwhile (this one was taken
    // for stopped): its save, hold or clear is refused.
    static QString ClaimLostMessage();
    static QString OverStockMessage(const QString& kode, const QString& nama);
};
