#pragma once
// Writes a sale in one BEGIN IMMEDIATE transaction, the save lock its first write and
// "y" again its last before COMMIT. Either the whole sale is stored (header, lines in
// state "b", shelf decrements, consignment payables, the receivable, the voucher movement,
// the customer mark, the counters and the cashier's journal marks) or nothing is: a
// refusal or a failure at any step leaves every table, counter and the lock as they were.
//
// Checked before the lock: the draft itself (every number finite, a customer code, an
// item code per line, a paid-in-full cash sale, a whole instalment count >= 1 for a
// shortfall, no negative due and no negative amount paid unless the sale is a return). Re-read under the lock: the
// customer row (its name is the one stored, whatever name the draft carries; and, for the registered and password
// saves, the credit test on its fresh receivables, and a change that pays receivables no larger than they are now), the
// voucher balance (with VoucherLimitLock on, a voucher above it is refused), each item
// (relative decrements). Before any write, under the lock, the whole document is worked out
// again from its lines against the item master as it is then (SaleLineCheck::CheckSale):
// a line whose code names no item is MissingItem, any other line or figure that does not
// follow LineNotWhole, its message naming the line or the figure; a return line taking
// back more of its sale than the sale's stored returns left ReturnOverSale, one that is not
// its sale's document (another customer, a line or share not as the sale charged it,
// ReturnOfSale) ReturnNotTheSale. A refund first settles what the returned sale still owes on
// its own receivable, booked as a change that pays receivables without asking, and pays out
// only the rest, never more than the sale took less what its earlier returns paid out
// (RefundOverSale). The cash save books no voucher: a voucher part there is refused. A return stores
// the number of the sale it returns (retur_dari), so a second till's return of the same
// sale, waiting on the lock, sees this one.
//
// No widgets and no message boxes: the window shows what comes back.
#include <QString>
#include <optional>
#include <vector>

#include "core/Payment.h"
#include "core/SaleDraft.h"
#include "data/Connection.h"

// Why a save did not store the sale.
enum class SaleSaveFailure {
    None,
    Invalid,  // the draft holds something no column can take; nothing was tried
    NotPaidInFull,  // cash sale with a negative change
    LockTaken,  // a committed "n", or another station kept the file past the timeout
    CreditLimit,  // the fresh receivables minus the change exceed the credit limit
    ChangeOverReceivables,  // the change that pays receivables exceeds the fresh receivables
    NegativeDue,  // a sale that is no return with a due below zero
    NegativePaid,  // a sale that is no return with an amount paid below zero
    VoucherOverLimit,  // VoucherLimitLock on and the voucher exceeds the fresh balance
    MissingCustomer,  // no customer row with the code
    MissingItem,  // no item row with a line's code
    LineNotWhole,  // a line or a figure of the sale does not follow from its lines (SaleLineCheck)
    ReturnOverSale,  // a return line takes back more than its sale has left to return (SaleLineCheck)
    ReturnNotTheSale,  // a return's customer, line or share is not its sale's (SaleLineCheck)
    RefundOverSale,  // a refund pays out more than its sale took, or before settling what the sale owes
    NumberInUse,  // the kept (held) number is already a saved sale's
    ClaimLost,  // the recalled held sale is no longer this screen's (taken back meanwhile)
    Database,  // a write failed (the engine's message)
};

// What the window shows for a failure: one box.
struct SaleSaveMessage {
    QString text;
    QString title;  // empty: the application's title
    bool warning = false;  // the warning icon
};

struct SaleSaveResult {
    SaleSaveFailure failure = SaleSaveFailure::None;
    SaleSaveMessage message;  // empty on success

    // On success, what was written:
    QString number;  // the sale number stored
    int lines = 0;
    std::vector<QString> payableNumbers;  // one per consignment line, in line order
    QString receivableNumber;  // empty when no receivable was booked
    double receivable = 0;  // its debet: the shortfall, or minus the change paid to receivables
    bool changePaidReceivables = false;  // the debt-payment slip is due
    double openReceivablesBefore = 0;  // the customer's open receivables read under the lock
    std::optional<double> voucherBalance;  // the customer's voucher balance after, when moved
    double pembayaran = 0;

    // The customer's open receivables after this sale, from those read under the lock:
    // what the receipt and the debt-payment slip print.
    double receivablesAfter() const { return openReceivablesBefore + receivable; }

    bool ok() const { return failure == SaleSaveFailure::None; }
};

class SaleStore {
public:
    // Saves the draft as the given save does. Numbers drawn here (sale, payables,
    // receivable) carry the month of the application clock's today: they are drawn now.
    static SaleSaveResult Save(const ConnectionPtr& conn, const SaleDraft& draft, SaleSaveKind kind);

    // The title of the failure box of every save.
    static QString FailureTitle();

    // Only a return may have a due below zero: a sale's due is never paid out. The screen
    // asks this before its questions; the store refuses such a draft too.
    static bool NegativeDueRefused(const SaleDraft& d) { return !d.isReturn && d.payment.due < 0; }
    static QString NegativeDueMessage();
    // Nor is an amount paid below zero anything but a refund: only a return whose due is
    // below zero pays out, and never more than that due.
    static bool NegativePaidRefused(const SaleDraft& d)
    {
        return Payment::PaidRefused(d.payment.paid, d.payment.due, d.isReturn);
    }
    static QString NegativePaidMessage();
    // The refusal of that amount: a refund above the due has its own text.
    static QString PaidRefusalMessage(double paid, double due);
    static QString RefundOverDueMessage();
    // The cash save books no voucher.
    static QString VoucherWithoutCustomerMessage();
    // A refund paid out before the returned sale's own receivable is settled.
    static QString RefundBeforeReceivableMessage(const QString& sale, double receivable);
    // A refund above what the sale took less what its earlier returns paid out.
    static QString RefundOverSaleMessage(double refund, const QString& sale, double left);
    // The screen's own refusal of a change larger than the receivables it would pay.
    static QString ChangeOverReceivablesMessage();
};
