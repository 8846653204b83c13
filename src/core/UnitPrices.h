#pragma once
// Pricing a sale line by its unit and the selected price tier. Every item has three
// selling prices (tiers 1..3) for each of its two units:
//
//   tier | small unit (nunit) | big unit (bunit)
//   1    | harga_jual         | harga_jualBig
//   2    | harga_jual1        | harga_jualBig2
//   3    | harga_jual2        | harga_jualBig3
//
// The unit text of a line is compared exactly with nunit first, then bunit, so an item
// whose two unit names are equal sells in the small unit. No widgets: the screen passes
// the item's row (its item result set positioned on the item) and the line's values,
// formats what comes back into its cells, then runs htotal.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/ItemUnits.h"
#include "core/SaleTotals.h"
#include "data/Connection.h"
#include "data/Recordset.h"

// The columns of an item's barang row that pricing reads.
struct ItemPrices : ItemUnits {
    QString ppn;  // VAT flag as stored ("y" taxable)
    std::array<double, 3> smallPrices {};  // harga_jual, harga_jual1, harga_jual2
    std::array<double, 3> bigPrices {};  // harga_jualBig, harga_jualBig2, harga_jualBig3

    // The current row of a result set over barang.
    static ItemPrices FromRecordset(const Recordset& items);
};

// What tunit sets on the line; the window formats the numbers into its cells.
struct UnitPricing {
    std::optional<SaleUnit> unit;  // empty when the unit text names neither unit
    std::optional<double> price;  // column 5 and the price box jual; empty when no tier
                                  // is selected or the unit is neither (the price stays)
    double lineCost = 0;  // column 8: quantity * hpp (* konversi in the big unit only)
    QString vatFlag;  // column 9: the item's ppn in lower case
    double unitCost = 0;  // column 10: hpp, the cost of one small unit
};

class UnitPrices {
public:
    // Which of the item's units a line's unit text names; nothing when neither.
    static std::optional<SaleUnit> UnitOf(const ItemPrices& item, const QString& unitText);

    // The item's price for a unit at a tier (1..3); nothing for another tier (none
    // selected).
    static std::optional<double> Price(const ItemPrices& item, SaleUnit unit, int tier);

    // Finds an item by code in the screen's result set over barang, searching from the
    // first row; the result set is left on the item (at EOF when there is none).
    static std::optional<ItemPrices> FindItem(Recordset& items, const QString& kode);

    // tunit: prices the current line for the unit it now has. unitText is the unit box
    // (Text1), tier the selected option (1..3, 0 for none), quantity the line's quantity.
    // A unit text naming neither of the item's units keeps the price but still sets the
    // cost (as the small unit), the VAT flag and the unit cost. The caller runs htotal
    // afterwards, which derives the line total and line VAT.
    static std::optional<UnitPricing> tunit(const ItemPrices& item, const QString& unitText, int tier, double quantity);

    // The same for the screen: finds the item by the code box (trimmed) first. Nothing
    // when the item is not found.
    static std::optional<UnitPricing> tunit(Recordset& items, const QString& tkode, const QString& unitText, int tier,
                                            double quantity);

    // AutoRepriceOnTierChange: the "autoubahharga" row's Status is exactly "y". A missing
    // row counts as off.
    static bool AutoRepriceOnTierChange(const ConnectionPtr& conn);

    // Re-prices grid rows 1..LineCount (`lines`) at a tier: each line whose unit names
    // its item's small or big unit takes that unit's price of the tier, to two decimals as
    // its "standard" cell shows it. A line whose item is not found or whose unit names
    // neither unit keeps its price, as every line does when no tier is selected (tier 0).
    // Quantities, discount percents, costs and VAT flags stay. Returns how many lines took
    // a new price. The caller runs htotal once afterwards.
    static int RepriceLinesForTier(Recordset& items, std::vector<SaleGrid::Line>& lines, int tier);

    // A tier option was selected (by click, arrow keys, code) or got a key press: reads
    // AutoRepriceOnTierChange afresh and, when it is on, re-prices the lines. True when
    // the lines were re-priced (the caller then writes column 5 back and runs htotal).
    static bool TierChosen(const ConnectionPtr& conn, Recordset& items, std::vector<SaleGrid::Line>& lines, int tier);
};
