#pragma once
// The two tests a sale line passes when it is committed:
//  - the stock allowance (when SellBeyondStock is "n"): the line's quantity, in small
//    units, may not exceed the item's shelf stock less what the screen's other lines
//    of the same item in this sale already hold (their journal rows in dpenjualan_temp).
//    The line's own journal row does not count, so changing a committed line is judged
//    on its new quantity alone. Big-unit quantities count konversi small units each.
//  - the below-cost test (when BelowCostApproval is on): a price below the cost of the
//    line's unit needs an approval, unless that very price was approved for the line and
//    no fewer pieces than it now holds.
// No widgets: the sales screen passes the item's row and the line's texts and shows the
// messages below itself.
#include <QString>
#include <optional>

#include "core/ItemUnits.h"
#include "data/Connection.h"
#include "data/Recordset.h"

// "Data ada yang kosong, silahkan lengkapi dahulu": the item has no shelf stock value.
inline const QString kStockMissingMessage = QStringLiteral("Data ada yang kosong, silahkan lengkapi dahulu");
// "Maaf, jumlah penjualan melebihi stok yang ada!" (title "Pesan"): over stock.
inline const QString kOverStockMessage = QStringLiteral("Maaf, jumlah penjualan melebihi stok yang ada!");

// The columns of an item's barang row that the two tests read.
struct StockItem : ItemUnits {
    std::optional<double> jumlah_etalase;  // shelf stock in small units; nothing when NULL

    // The current row of a result set over barang.
    static StockItem FromRecordset(const Recordset& items);
    // Finds the item by code from the first row; the result set is left on it (at EOF
    // when there is none).
    static std::optional<StockItem> Find(Recordset& items, const QString& kode);
    // The item by code as it stands in the file (the first row with it, as the shelf
    // decrement finds it); nothing when it is gone.
    static std::optional<StockItem> Read(const ConnectionPtr& conn, const QString& kode);
};

struct StockAllowance {
    bool shelfStockMissing = false;  // show kStockMissingMessage, then treat as within stock
    bool overStock = false;  // show kOverStockMessage and take the line out ("Minus")
    double lineQty = 0;  // the line's quantity in small units
    double otherLinesQty = 0;  // the screen's other journalled lines of the item, small units
    double allowance = 0;  // shelf stock - otherLinesQty (0 when the shelf stock is missing)
};

class StockCheck {
public:
    // A quantity in small units: times konversi when the unit text is the item's big
    // unit (and not also its small unit), as it is otherwise.
    static double SmallUnits(const StockItem& item, double qty, const QString& unitText);

    // What the journal holds of the item for the screen `layar` and the sale number
    // (txtnomor) in rows other than brs = row, in small units.
    static double JournalledElsewhere(const ConnectionPtr& conn, const StockItem& item, const QString& layar,
                                      const QString& nomor, int row);

    // The stock allowance of grid row `row` holding qtyText of unitText. A quantity that
    // is no number counts as 0. Compared as numbers: qty > shelf - others is over stock.
    static StockAllowance Check(const ConnectionPtr& conn, const StockItem& item, const QString& layar,
                                const QString& nomor, int row, const QString& qtyText, const QString& unitText);

    // The price is below the cost of the line's unit (hpp, or hpp times konversi in the
    // big unit); a price equal to the cost passes, a unit naming neither unit passes, a
    // price that is no number (an emptied box) counts as 0.
    static bool BelowCost(const StockItem& item, const QString& unitText, const QString& priceText);

    // BelowCost, unless this price of this item and unit was approved for grid row `row`
    // during the sale for as many as qtyText or more (PriceApproval::WasApproved). The
    // caller tests BelowCostApproval first and raises the request (RaiseBelowCostRequest)
    // when this is true.
    static bool NeedsPriceApproval(const StockItem& item, int row, const QString& qtyText, const QString& unitText,
                                   const QString& priceText);
};
