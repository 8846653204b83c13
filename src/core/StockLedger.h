#pragma once
// The one writer of stock movements: the items' quantities (barang) and the stock ledger
// (keluar_masuk2). Three movements reach it:
//  - a sale save lowers an item's shelf stock for each of its lines at once;
//  - the posting turns every saved line still in state "b" into a ledger row and raises
//    the item's cumulative outgoing quantity `keluar`;
//  - the item editors change a shelf or warehouse quantity by hand, with a ledger row.
// Units are compared as exact texts (case and blanks count), the small unit first.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

#include "data/Connection.h"

// What a shelf decrement left behind.
struct ShelfStock {
    double shelf = 0;  // jumlah_etalase after the decrement
    double total = 0;  // jumlah_akhir + jumlah_etalase after the decrement
};

// One run of the posting.
struct PostingReport {
    int unposted = 0;  // lines in state "b" when the run started
    int posted = 0;  // lines now "s"
    int missingItems = 0;  // lines now "x"
    int unusableUnits = 0;  // lines left "b": unit neither of the item's, or konversi <= 0
    int missingHeaders = 0;  // lines left "b": their sale header is missing
    int claimedElsewhere = 0;  // lines another station posted during the run

    bool nothingToPost() const { return unposted == 0; }
    // The notices the run gives once (empty when there is none to give).
    QStringList notices() const;
};

enum class QtyEditKind {
    Shelf,  // "Et": jumlah_etalase
    Warehouse,  // "Gd": jumlah_akhir
};

class StockLedger {
public:
    // A sold line lowers the item's shelf stock: by qty in the small unit, by qty x konversi
    // in the big unit, not at all in any other unit. A relative update, so decrements of
    // other stations are never lost. Returns the stock after it, or nothing when no item
    // has the code (nothing written then). Runs inside the caller's transaction.
    static std::optional<ShelfStock> TakeFromShelf(const ConnectionPtr& conn, const QString& kode,
                                                   const QString& satuan, double qty);

    // The box of a line whose item no longer exists.
    static QString MissingItemMessage(const QString& kode, const QString& nama);
    static QString MissingItemTitle() { return QStringLiteral("Pesan"); }

    // Posts every line in state "b", in ID order, one transaction per line. A line is
    // claimed with a conditional update "b" -> "s" (a line another station claimed first is
    // skipped), then gets its ledger row and raises the item's `keluar`. A line whose item
    // is missing becomes "x" and onMissingItem(kode, nama) runs after its commit. A line in
    // neither unit, a big-unit line with konversi <= 0 or a line without its sale header
    // stays "b" and is counted. progress(done, total) runs before the first line (done 0) and
    // after every line. Throws
    // DbError on a database failure: lines before it stay posted, the failing one "b".
    static PostingReport PostSoldLinesToStock(const ConnectionPtr& conn,
                                              const std::function<void(const QString&, const QString&)>& onMissingItem
                                              = {},
                                              const std::function<void(int, int)>& progress = {});

    // A quantity changed by hand, inside the caller's transaction: sets the item's shelf or
    // warehouse quantity to newQty only where the item still holds oldQty (the value the
    // window was filled with), and writes the ledger row ("Edit (Et) by: " or
    // "Edit (Gd) by: " + userName, reference "000000", keluar old - new or masuk new - old,
    // sisa = the stored shelf + warehouse before this change + new - old). Nothing is
    // written when the quantities are equal, or when the stored quantity is no longer oldQty
    // (another station or a sale changed it meanwhile): StoredValueChanged.
    enum class QtyEdit { NoChange, Written, StoredValueChanged };
    static QtyEdit WriteQtyEditMovement(const ConnectionPtr& conn, QtyEditKind kind, const QString& kode,
                                        const QString& nama, const QString& unit, const QString& timeText,
                                        double oldQty, double newQty, double price, const QString& userName,
                                        const QDate& today);
};
