#pragma once
// The store's last gate: the lines of a sale, a return or a held sale checked against the
// item master as it stands at the moment of the store's own transaction, whatever window
// or path built them. A line is whole when:
//  - its code names an item (the first barang row with that code);
//  - its name is not empty (a name the cashier changed is kept as it is);
//  - its unit is one of the item's two, compared exactly (case and blanks count);
//  - it moves stock in the item's units: the line's conversion, when it carries one, is
//    the item's for its unit (1 for the small unit), and a big-unit line's item converts
//    to a positive number of small units;
//  - its quantity is a finite number other than zero, of either sign: a sale may take a
//    line back and a return may sell one more;
//  - its price is a finite number;
//  - its discount amount, as the totals compute it, is no larger than the line's
//    quantity x price to the whole rupiah, either way (a negative percent raises the line).
// Then the sale's total before VAT is what its lines give as the totals compute them
// (SaleTotals, with the VAT settings read now), to the cent; and its VAT is either the sum
// of the lines' VAT or the VAT worked out of that total by the VAT key.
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
        EmptyName,
        UnknownUnit,  // the unit names neither of the item's units
        WrongConversion,  // the line's conversion, or the item's for a big unit, moves other stock
        ZeroQuantity,
        NotANumber,  // the quantity, price or discount percent is no finite number
        DiscountOverLine,  // the discount amount exceeds quantity x price
        TotalMismatch,  // the sale's total or VAT is not what its lines give
    };
    Kind kind;
    int line = 0;  // 1-based position in the sale; 0 for the sale's total or VAT
    QString kode, nama;  // the line's own code and name
    QString text;  // the message, naming the line and what is wrong with it
};

class SaleLineCheck {
public:
    // The first fault of the sale's lines, in line order, then of its total and VAT (the
    // figures the store is about to write); nothing when the sale is whole. Reads barang
    // and the VAT settings on conn: run it inside the store's transaction.
    static std::optional<SaleLineFault> Check(const ConnectionPtr& conn, const std::vector<SaleDraft::Line>& lines,
                                              double saleTotal, double vat);

    // "Maaf, baris 2 (A1 - SABUN) tidak dapat disimpan: <why>"
    static QString LineMessage(int line, const QString& kode, const QString& nama, const QString& why);
};
