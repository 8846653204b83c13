#pragma once
// A sale line as the item master makes it: the one place that fills a line for an item
// from its code, unit, price tier and quantity. Whoever chose the item (the code box, a
// barcode, the item picker, a unit chosen, a quantity entered, a commit) hands the screen
// the item's row and gets the line's price, cost, unit cost, VAT flag, consignment,
// supplier and the item's discount from here, so a committed line never carries what an
// earlier writer left behind. No widgets.
#include <QString>
#include <optional>

#include "core/SaleGrid.h"
#include "core/UnitPrices.h"
#include "data/Recordset.h"

// The columns of an item's barang row that a sale line takes.
struct LineItem : ItemPrices {
    QString nama;
    double discount = 0;  // the item's own line discount in percent
    QString discountText;  // the same as the item's row holds it, as the discount box shows it
    QString konsinyasi;
    QString kdPemasok;

    // The current row of a result set over barang.
    static LineItem FromRecordset(const Recordset& items);
};

class SaleLineFill {
public:
    // The line of `item` in the unit `unitText` (the small unit when empty) at `tier`
    // (1..3; 0 for none) for `quantity`: its code, name, unit, quantity, the tier's price
    // of the unit (without a tier, or in a unit that is neither of the item's, the line
    // keeps `keptPrice`), the item's discount, and what the master says of the line
    // (LineMasterFacts: its unit cost, its cost, a unit that is neither costing as the small
    // one, its VAT flag in lower case, consignment and supplier). Amounts are rounded as
    // their "standard" cells show them.
    static SaleGrid::Line FromItem(const LineItem& item, const QString& unitText, int tier, double quantity,
                                   std::optional<double> keptPrice = std::nullopt);

    // The same line with the cashier's own values over it: the name typed over the item's
    // (the item's when blank), the price and the discount as the boxes hold them. What
    // the cashier cannot type (cost, unit cost, VAT flag, consignment, supplier) stays the
    // item master's.
    static SaleGrid::Line Typed(const LineItem& item, const QString& unitText, double quantity,
                                const QString& typedName, std::optional<double> price, double discountPercent);
};
