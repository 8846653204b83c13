#pragma once
// The store's last gate: a sale, a return or a held sale worked out again from its lines,
// against the item master as it stands at the moment of the store's own transaction,
// whatever window or path built it. A line is whole when:
//  - its code names an item (the first barang row with that code);
//  - its name holds a visible character (a letter, digit, mark of punctuation or symbol:
//    blanks, zero-width and other format characters alone are no name; a name the cashier
//    changed is kept as it is);
//  - its unit is one of the item's two, compared exactly (case and blanks count);
//  - it moves stock in the item's units: the line's conversion, when it carries one, is
//    the item's for its unit (1 for the small unit), and a big-unit line's item converts
//    to a positive number of small units;
//  - its quantity is a finite number other than zero, of either sign: a sale may take a
//    line back and a return may sell one more;
//  - its price is a finite number;
//  - its discount is 0 to 100 % of quantity x price, so the discount amount has the sign
//    of the line (negative on a line taken back) and never raises the line;
//  - its total and VAT are what the totals compute from quantity, price and discount;
//  - its unit cost is the item's cost of one small unit, its cost quantity x that cost (x
//    the conversion of a big unit), and its VAT flag, consignment flag and supplier are the
//    item's;
//  - its total lies within kMaxSaleFigure (either sign).
// Then the sale's total before VAT is what its lines give as the totals compute them
// (SaleTotals, with the VAT settings read now), and its VAT is either the sum of the lines'
// VAT or the VAT worked out of that total by the VAT key, and total + VAT lies within
// kMaxSaleFigure. A sale about to be stored also
// has its payment worked out again: the discount and the voucher each bring the due
// towards zero and never past it, the due is total + VAT - discount - voucher, the change
// is paid - due (what goes to the receivables follows from it) and the total discount is
// the line discounts plus the discount; the due lies within kMaxSaleFigure, and a sale that
// is no refund (Payment::ChangeTooLarge) gives no change above Payment::MaxChange. Amounts
// agree to the cent. A return of a stored sale (returnOf) takes back, line by line, no
// more of an item and unit than the sale sold less what its stored returns took back, and
// no more money for them than the sale charged for as many of them, its dearest first
// (SaleReturns), nor more than the sale charged less what its stored returns gave back. A
// return of a stored sale is a document of it (ReturnOfSale): its customer is the sale's,
// each line it takes back carries the price, the discount for its quantity, the VAT and the
// cost the sale charged (not the item master's VAT flag and cost nor today's VAT settings),
// and it gives back exactly its lines' part of the sale's discount and voucher over all the
// sale's returns (ReturnShare), a cent either way. A return that names no stored sale is
// refused whole.
//
// No widgets and no writes: the store calls it inside its transaction, before it writes,
// and refuses the whole sale with the one message of the first fault.
#include <QString>
#include <optional>
#include <vector>

#include "core/SaleDraft.h"
#include "data/Connection.h"

struct SaleLineFault {
    enum class Kind {
        UnknownItem,  // no item has the line's code
        EmptyName,  // no visible character in the name
        UnknownUnit,  // the unit names neither of the item's units
        WrongConversion,  // the line's conversion, or the item's for a big unit, moves other stock
        ZeroQuantity,
        NotANumber,  // the quantity, price or discount percent is no finite number
        DiscountOutsideLine,  // the discount is not 0 to 100 % of quantity x price
        LineFigureMismatch,  // the line's total or VAT is not what its numbers give
        NotTheItems,  // cost, unit cost, VAT flag, consignment or supplier not the item's
        TotalMismatch,  // a figure of the sale (total, VAT, due, change, ...) does not follow
        BeyondLimit,  // a line total or the due beyond kMaxSaleFigure, or a change above Payment::MaxChange
        ReturnOverSale,  // a return line takes back more than its sale has left, or the sale is gone
        NotTheSale,  // a return's customer, a line's price, discount, VAT or cost, or its share not the sale's
    };
    Kind kind;
    int line = 0;  // 1-based position in the sale; 0 for a figure of the sale
    QString kode, nama;  // the line's own code and name
    QString text;  // the message, naming the line and what is wrong with it
};

// What the item master says of a line: the figures the store holds a line to.
struct LineItemFacts {
    double unitCost = 0;  // the cost of one small unit
    double cost = 0;  // quantity x that cost (x the conversion of a big unit)
    bool vatFlag = false;
    bool consignment = false;
    QString supplier;
};

class SaleLineCheck {
public:
    // The first fault of the sale's lines, in line order, then of its total and VAT (the
    // figures the store is about to write); nothing when the sale is whole. Reads barang
    // and the VAT settings on conn: run it inside the store's transaction.
    // `returnOf`: the stored sale a return takes its lines back from, whose price, discount,
    // VAT and cost those lines keep.
    static std::optional<SaleLineFault> Check(const ConnectionPtr& conn, const std::vector<SaleDraft::Line>& lines,
                                              double saleTotal, double vat, const QString& returnOf = QString());
    // The first fault of the lines alone, in line order (not of the sale's figures): what a
    // recalled sale's lines are asked as they come back.
    static std::optional<SaleLineFault> CheckLines(const ConnectionPtr& conn,
                                                   const std::vector<SaleDraft::Line>& lines);
    // Check, then the payment the sale is about to be stored with, then what a return takes
    // back of its sale.
    static std::optional<SaleLineFault> CheckSale(const ConnectionPtr& conn, const SaleDraft& sale);
    // A sale or a return being held, as the store would take it but for its payment: Check,
    // and for a return (`isReturn`) the sale it names, its customer, what it takes back and
    // its share (`discount`, `voucher`, negated as the payment carries them) of that sale's.
    static std::optional<SaleLineFault> CheckHeldReturn(const ConnectionPtr& conn, const SaleDraft& sale, double total,
                                                        double vat, double discount, double voucher);

    // The item master's facts for a line of `qty` in `satuan` of the item `kode`, by the one
    // rule of LineMasterFacts, its flags and supplier read as the check reads them; nothing
    // when no item has the code or the unit is neither of its units.
    static std::optional<LineItemFacts> ItemFacts(const ConnectionPtr& conn, const QString& kode, const QString& satuan,
                                                  double qty);

    // The text shows something: a letter, digit, punctuation or symbol, not only blanks,
    // line or paragraph separators, zero-width or other format or control characters.
    static bool HasVisibleCharacter(const QString& text);

    // "Maaf, baris 2 (A1 - SABUN) tidak dapat disimpan: <why>"
    static QString LineMessage(int line, const QString& kode, const QString& nama, const QString& why);
};
