#pragma once
// A sale as the sales screen hands it to the store: gathered once from the grid and the
// boxes, before any question is asked, as typed values. Amounts and quantities are
// doubles, dates QDate, times QTime; the window formats, the store never reads a box.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "core/ReturnShare.h"

// The three saves of the payment panel.
enum class SaleSaveKind {
    Cash,  // walk-in cash sale: paid in full, no receivable, no voucher movement
    Registered,  // a registered customer's sale
    AfterPassword,  // the registered save completed after the customer's password
};

// The payment kind chosen on the panel.
enum class PaymentKind { Cash, Debit, Credit, Other };

// The sales screen a sale is on: the station it runs on (its StationId) and a token made
// at that start of the screen. A recalled held sale belongs to the one screen that took it.
struct SaleScreenId {
    QString station;
    QString token;
    bool isEmpty() const { return station.isEmpty() || token.isEmpty(); }
};

struct SaleDraft {
    struct Line {
        QString kode;  // item code
        QString nama;  // item name as shown
        QString satuan;  // the unit the line is sold in
        double qty = 0;  // in the line's unit; negative on a return line
        // Small units in one unit of the line (1 for the small unit), as the line was
        // priced; nothing when the builder did not say. The shelf always moves by the
        // item's own conversion; the store refuses a line whose conversion differs.
        std::optional<double> konversi;
        double price = 0;  // unit price in the line's unit
        double discountPercent = 0;
        double total = 0;  // line total
        double cost = 0;  // line cost: qty x unit cost (x konversi for a big-unit line)
        double unitCost = 0;  // cost of one small unit
        double vat = 0;  // the line's VAT amount
        bool vatFlag = false;
        bool consignment = false;
        QString supplier;  // supplier code of a consignment item
        // A line a return takes back: the place (1, 2, ...) of the line of the returned sale
        // it takes back; 0 for a line sold.
        int soldLine = 0;
    };

    struct Payment {
        PaymentKind kind = PaymentKind::Cash;
        double paid = 0;  // amount paid
        double change = 0;  // negative: a shortfall
        double due = 0;  // amount due
        double saleTotal = 0;  // sale total before VAT
        double vat = 0;  // the sale's VAT
        double totalDiscount = 0;  // line discounts and global discount
        double globalDiscount = 0;
        double voucher = 0;  // voucher amount used in this sale
        double voucherBalanceAfter = 0;  // the customer's voucher balance after this sale (re-read by the save)
        QString cardName;  // debit or credit card
        QString cardNumber;
        QString note;  // the note of another means of payment
        double instalments = 1;  // instalments of a shortfall receivable
        // The cashier agreed that a positive change pays the customer's receivables.
        bool changePaysReceivables = false;
    };

    // Header
    QString number;  // the number shown; kept as it is unless AllocateNumberOnSave
    bool AllocateNumberOnSave = true;  // off for a recalled held sale: it keeps its number
    bool isReturn = false;  // a stored sale loaded back as a return: its due may be a refund
    // The number of the sale a return takes lines back from: stored with the return, and
    // what that sale has left to return limits it. Empty for a sale; the store refuses a
    // return without it.
    QString returnOf;
    QString userId;  // the signed-in user's id: the counters row and part of every number
    QDate date;  // sale date
    QDate dueDate;  // due date of receivables and payables
    QTime time;  // the screen's clock
    QString customerCode;
    QString customerName;
    QString cashier;  // the cashier's user name
    SaleScreenId screen;  // the screen the sale is on: a held sale it recalled is finished by its save or hold
    // The held sale's number when the sale is one this screen recalled: its save or hold
    // goes through only while the claim is still this screen's. Empty otherwise.
    QString recalled;
    int tier = 1;  // price tier 1..3

    std::vector<Line> lines;
    Payment payment;

    // Sum of the line costs.
    double totalCost() const
    {
        double sum = 0;
        for (const Line& l : lines) sum += l.cost;
        return sum;
    }
};
