#pragma once
// What the item master says of a sale line: its unit cost, its cost, its VAT flag, its
// consignment flag and its supplier, for the line's item, unit and quantity. This is the
// one rule for them: the line filled on the screen (SaleLineFill), the store's last gate
// (SaleLineCheck), a stored sale loaded back as a return and a held sale recalled all take
// these facts from here, so a line filled from the master is one the store accepts.
// No widgets.
#include <QString>
#include <optional>

#include "core/ItemUnits.h"
#include "core/SaleDraft.h"
#include "core/SaleTotals.h"
#include "data/Connection.h"

// The columns of an item's barang row the facts come from, as the row holds them.
struct ItemMasterRow : ItemUnits {
    QString ppn;  // VAT flag: "y" carries VAT
    QString konsinyasi;  // "y": a consignment item
    QString kdPemasok;  // supplier code

    // The item by code as it stands in the file: the first barang row with the code (the
    // row the shelf decrement finds); nothing when there is none.
    static std::optional<ItemMasterRow> Read(const ConnectionPtr& conn, const QString& kode);
};

struct LineMasterFacts {
    double unitCost = 0;  // the cost of one small unit (hpp)
    double cost = 0;  // quantity x that cost, x konversi in the big unit; not rounded
    // The item's flags and supplier as its row holds them.
    QString vatFlag;
    QString consignment;
    QString supplier;

    // The flags read as the store reads them: "y", whatever the case and the blanks around.
    bool taxable() const;
    bool consigned() const;
    QString supplierCode() const { return supplier.trimmed(); }

    // The facts of a line of `quantity` in `unit` of the item; a unit that names neither of
    // the item's units (nothing) costs as the small one.
    static LineMasterFacts Of(const ItemUnits& item, std::optional<SaleUnit> unit, double quantity, const QString& ppn,
                              const QString& konsinyasi, const QString& kdPemasok);
    static LineMasterFacts Of(const ItemMasterRow& item, std::optional<SaleUnit> unit, double quantity)
    {
        return Of(item, unit, quantity, item.ppn, item.konsinyasi, item.kdPemasok);
    }

    // A line brought to the item master as it stands (a held sale recalled, a line made up
    // of item, unit, quantity and price): its cost, unit cost, VAT flag, consignment and
    // supplier become the master's for its unit and quantity, and its total and VAT are
    // worked out again from its quantity, price and discount with `vat`. What was agreed
    // with the customer (name, unit, quantity, price, discount) stays. Gives the line's
    // amounts as the totals sum them; nothing, and the line unchanged, when its unit names
    // neither of the item's units.
    static std::optional<LineAmounts> Refresh(SaleDraft::Line& line, const ItemMasterRow& item, const VatSettings& vat);
};
