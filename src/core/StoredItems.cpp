#include "core/StoredItems.h"

namespace {

// A handful of items serve one line and its neighbours; beyond that the oldest go.
constexpr size_t kKeptItems = 8;

}  // namespace

std::shared_ptr<Recordset> StoredItems::ByCode(const ConnectionPtr& conn, const QString& kode)
{
    return lookUp(conn, false, kode.trimmed());
}

std::shared_ptr<Recordset> StoredItems::ByBarcode(const ConnectionPtr& conn, const QString& barcode)
{
    return lookUp(conn, true, barcode.trimmed());
}

std::shared_ptr<Recordset> StoredItems::lookUp(const ConnectionPtr& conn, bool byBarcode, const QString& key)
{
    const Connection::ContentStamp stamp = conn->contentStamp();
    if (conn.get() != conn_ || stamp != stamp_) {
        kept_.clear();
        conn_ = conn.get();
        stamp_ = stamp;
    }
    for (const Kept& k : kept_) {
        if (k.byBarcode != byBarcode || k.key.compare(key, k.exactKey ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
            continue;
        if (k.row) k.row->MoveFirst();
        return k.row;
    }
    // Read at every line: the statements stay prepared (a prepare of the item table's
    // columns costs more than its row).
    auto rs = std::make_shared<Recordset>();
    rs->Open(byBarcode ? QStringLiteral("SELECT * FROM barang WHERE barcode = ? ORDER BY rowid LIMIT 1")
                       : QStringLiteral("SELECT * FROM barang WHERE kode = ? ORDER BY rowid LIMIT 1"),
             conn, {key}, Statement::Reuse);
    std::shared_ptr<Recordset> row = rs->RecordCount() > 0 ? rs : nullptr;
    keep({byBarcode, key, row});
    if (row && byBarcode) {
        // A scanned item's line is then checked by its code: the row found is kept for
        // its code too when it is the first row of that code, the row a lookup by code
        // would read, so the line reads the item once.
        const QString kode = row->Text(QStringLiteral("kode"));
        const QVariant first = conn->reusedScalar(QStringLiteral("SELECT min(ID) FROM barang WHERE kode = ?"), {kode});
        if (!kode.isEmpty() && kode == kode.trimmed() && !first.isNull()
            && first.toLongLong() == row->Field(QStringLiteral("ID")).toLongLong())
            keep({false, kode, row, true});
    }
    return row;
}

void StoredItems::keep(Kept kept)
{
    if (kept_.size() >= kKeptItems) kept_.erase(kept_.begin());
    kept_.push_back(std::move(kept));
}

Recordset StoredItems::ForCodes(const ConnectionPtr& conn, const QStringList& codes)
{
    QStringList marks;
    QVariantList params;
    for (const QString& c : codes) {
        marks << QStringLiteral("?");
        params << c.trimmed();
    }
    Recordset rs;
    // No code: an empty result of the same columns.
    rs.Open(codes.isEmpty() ? QStringLiteral("SELECT * FROM barang WHERE 0")
                            : QStringLiteral("SELECT * FROM barang WHERE rowid IN (SELECT MIN(rowid) FROM barang "
                                             "WHERE kode IN (%1) GROUP BY kode) ORDER BY rowid")
                                  .arg(marks.join(QLatin1Char(','))),
            conn, params);
    return rs;
}
