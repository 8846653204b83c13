#pragma once
// A stored sale read back for a return: its header (payment kind, customer), the
// customer's credit state and its lines as typed values. The current sales tables are
// read first and the history tables only when the current ones lack the number; the
// lines are those of the same pair of tables, in ID order, less what the sale's stored
// returns took back (SaleReturns): a line wholly returned is not offered, one partly
// returned comes with what is left, and a sale with nothing left loads nothing; each at the
// price, discount, VAT and cost the sale charged for that much (ReturnOfSale). Writes
// nothing: the sales screen places the lines, negated, and journals them.
#include <QString>
#include <optional>
#include <vector>

#include "core/HeldSaleStore.h"
#include "core/ReturnOfSale.h"
#include "core/ReturnShare.h"
#include "core/SaleGrid.h"
#include "core/SaleLineCheck.h"
#include "data/Connection.h"

struct ReturnLine {
    // The place (1, 2, ...) of the sold line it takes back; 0 for a line of no positive
    // quantity, which sold nothing.
    int place = 0;
    QString kode, nama, satuan;
    double qty = 0;  // as sold, less what earlier returns took back (the screen negates it)
    double price = 0;  // unit price in the line's unit
    // The discount amount, cost (HPP) and VAT amount (PPN) as the sale stored them, for
    // the quantity offered.
    double discount = 0;
    double cost = 0;
    double vat = 0;
    // What the item master says of the line now (SaleLineCheck::ItemFacts): its unit cost,
    // consignment and supplier; nothing when the item or its unit is gone.
    std::optional<LineItemFacts> item;
    // discount / (qty x price) x 100; nothing when qty x price is 0.
    std::optional<double> discountPercent;

    // The line as the return places it in the sale: quantity and cost negated, price,
    // discount, cost and VAT as sold, the rest the item's now (empty when the item is gone,
    // which the store refuses). Its total and VAT are the sale's (ReturnOfSale).
    SaleGrid::Line returned() const;
};

struct ReturnSale {
    QString number;
    QString caraBayar;  // "Kas", "Hutang", "Debit", "Kredit" or "Lain-lain"
    QString customerCode, customerName;
    // Credit limit and voucher of the customer's row; openReceivables the sum of sisa
    // of all the customer's receivables, whatever their status.
    CustomerFigures customer;
    std::vector<ReturnLine> lines;
    // The sale's global discount (kembalidisc), the voucher it was paid with in part
    // (voucher) and the value of all its lines as sold: what the return's lines carry a part
    // of (ReturnShare).
    ReturnShare share;
    // The part the lines loaded carry: a whole return carries them whole, so its cash refund
    // is what was paid in cash and the voucher part goes back to the customer's voucher
    // balance.
    Money globalDiscount;
    Money voucher;
    // The sale as its return is decided from: the screen keeps it while the return is on it.
    ReturnOfSale terms;
};

enum class ReturnFailure {
    None,
    NotFound,  // neither the current nor the history tables hold the number
    MissingCustomer,  // the sale's customer has no row
    TooManyLines,  // more lines than the sale grid's 199 rows
    WhollyReturned,  // the sale's stored returns took back every line it sold
    IsAReturn,  // the number is a return's: a return is not returned again
    Database,
};

struct ReturnLoadResult {
    ReturnFailure failure = ReturnFailure::None;
    SaleSaveMessage message;  // empty on success
    ReturnSale sale;
    bool ok() const { return failure == ReturnFailure::None; }
};

class ReturnLoader {
public:
    static ReturnLoadResult Load(const ConnectionPtr& conn, const QString& number);
};
