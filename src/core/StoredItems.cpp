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
        if (k.byBarcode != byBarcode || k.key.compare(key, Qt::CaseInsensitive) != 0) continue;
        if (k.row) k.row->MoveFirst();
        return k.row;
    }
    auto rs = std::make_shared<Recordset>();
    rs->Open(byBarcode ? QStringLiteral("SELECT * FROM barang WHERE barcode = ? ORDER BY rowid LIMIT 1")
                       : QStringLiteral("SELECT * FROM barang WHERE kode = ? ORDER BY rowid LIMIT 1"),
             conn, {key});
    std::shared_ptr<Recordset> row = rs->RecordCount() > 0 ? rs : nullptr;
    if (kept_.size() >= kKeptItems) kept_.erase(kept_.begin());
    kept_.push_back({byBarcode, key, row});
    return row;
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
