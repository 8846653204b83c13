#pragma once
// The items a sale line is filled from and checked against, as the file holds them now:
// each lookup goes by code (or barcode) through the table's index, so the next line sees
// the till's own saves, other tills' sales and every item edit made meanwhile. A picture
// of the item table taken earlier may serve a list, never a line's facts or its checks.
//
// A lookup is kept while the file's content stamp stays the same (Connection::contentStamp:
// no commit by another connection, no write of this one, no reopened handle), so the
// several checks of one action (stock, cost, unit, price) read the item once. No widgets.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "data/Connection.h"
#include "data/Recordset.h"

class StoredItems {
public:
    // The item's barang row, the first with the code (as the shelf decrement finds it), in
    // a result set of that one row standing on it; nullptr when no item has the code. The
    // code is taken without the blanks around it.
    std::shared_ptr<Recordset> ByCode(const ConnectionPtr& conn, const QString& kode);
    // The same by barcode. The row found is kept for its code too when it is that code's
    // first row, so the checks of a scanned line by its code read it no second time.
    std::shared_ptr<Recordset> ByBarcode(const ConnectionPtr& conn, const QString& barcode);
    // The rows of every item named (each code's first row), in the file's order: for work
    // over a whole sale's lines at once.
    static Recordset ForCodes(const ConnectionPtr& conn, const QStringList& codes);
    // Forgets what was kept: the next lookup reads the file.
    void forget() { kept_.clear(); }

private:
    struct Kept {
        bool byBarcode = false;
        QString key;
        std::shared_ptr<Recordset> row;  // nullptr: no such item
        bool exactKey = false;  // found by another key: only this very text names it
    };
    std::shared_ptr<Recordset> lookUp(const ConnectionPtr& conn, bool byBarcode, const QString& key);
    void keep(Kept kept);

    const Connection* conn_ = nullptr;
    Connection::ContentStamp stamp_;
    std::vector<Kept> kept_;
};
