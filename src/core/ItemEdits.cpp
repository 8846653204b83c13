#include "core/ItemEdits.h"

#include <QLoggingCategory>
#include <QSet>

#include "core/SettingRows.h"
#include "core/StatementHelpers.h"
#include "core/StockLedger.h"
#include "data/SaveLock.h"
#include "platform/Log.h"

namespace {

// The columns the editors read and may write; column names never come from elsewhere.
const QStringList kColumns = {QStringLiteral("kode"),
                              QStringLiteral("nama"),
                              QStringLiteral("barcode"),
                              QStringLiteral("nunit"),
                              QStringLiteral("bunit"),
                              QStringLiteral("konversi"),
                              QStringLiteral("KD_GROUP"),
                              QStringLiteral("KD_DEPT"),
                              QStringLiteral("harga_jual"),
                              QStringLiteral("harga_jual1"),
                              QStringLiteral("harga_jual2"),
                              QStringLiteral("harga_jualBig"),
                              QStringLiteral("harga_jualBig2"),
                              QStringLiteral("harga_jualBig3"),
                              QStringLiteral("discount"),
                              QStringLiteral("jumlah_etalase"),
                              QStringLiteral("jumlah_akhir"),
                              QStringLiteral("stok_min"),
                              QStringLiteral("keterangan1"),
                              QStringLiteral("keterangan2"),
                              QStringLiteral("keterangan3"),
                              QStringLiteral("perkiraan_barang"),
                              QStringLiteral("deskripsi_barang"),
                              QStringLiteral("perkiraan_pendapatan"),
                              QStringLiteral("deskripsi_pendapatan"),
                              QStringLiteral("perkiraan_hpp"),
                              QStringLiteral("deskripsi_hpp"),
                              QStringLiteral("Status"),
                              QStringLiteral("manual")};

const QString kSelect = QStringLiteral("SELECT rowid, ") + kColumns.join(QStringLiteral(", "))
    + QStringLiteral(" FROM barang WHERE kode = ? ORDER BY rowid LIMIT 1");

bool isNumber(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Float;
}

// Whether a stored value is still the one the window was filled with.
bool sameValue(const QVariant& stored, const QVariant& loaded)
{
    if (stored.isNull() || loaded.isNull()) return stored.isNull() && loaded.isNull();
    if (isNumber(stored) || isNumber(loaded)) {
        bool a = false, b = false;
        const double x = stored.toDouble(&a), y = loaded.toDouble(&b);
        if (a && b) return x == y;
    }
    return stored.toString() == loaded.toString();
}

ItemRecord recordOf(const QVariantList& row)
{
    ItemRecord r;
    for (int i = 0; i < kColumns.size(); ++i) r.values.insert(kColumns[i], row.at(i + 1));
    return r;
}

}  // namespace

double ItemRecord::number(const QString& column) const { return ColumnNumber(values.value(column)); }

QString ItemEdits::Outcome::message() const
{
    switch (result) {
    case Result::Saved:
    case Result::LockTaken:
        return {};
    case Result::ItemMissing:
        return QStringLiteral("Barang tersebut sudah dihapus.");
    case Result::Changed:
        return QStringLiteral("Data barang ini sudah berubah sejak jendela dibuka (%1). Tutup dan buka lagi !")
            .arg(detail);
    case Result::BarcodeTaken:
        return QStringLiteral("Barcode tersebut sudah dipakai barang %1 !").arg(detail);
    case Result::HasStock:
        return QStringLiteral("Tidak bisa dinon-aktifkan. Persediaan barang di gudang / etalase masih ada !");
    case Result::UnpostedLines:
        return QStringLiteral("Tidak bisa dinon-aktifkan. Data jumlah barang masih belum di-Update ! ");
    case Result::NotImported:
        return QStringLiteral("Tidak bisa dinon-aktifkan. Masih ada transaksi barang yang belum di-Import !");
    case Result::NameMissing:
        return NameMissingText();
    }
    return {};
}

std::optional<ItemRecord> ItemEdits::Load(const ConnectionPtr& conn, const QString& kode)
{
    const auto row = FirstRow(conn, kSelect, {kode});
    if (!row) return std::nullopt;
    return recordOf(*row);
}

ItemEdits::Outcome ItemEdits::Save(const ConnectionPtr& conn, const ItemSave& save)
{
    for (const ColumnWrite& w : save.columns)
        if (!kColumns.contains(w.column) || w.column == QLatin1String("kode")
            || w.column == QLatin1String("jumlah_etalase") || w.column == QLatin1String("jumlah_akhir"))
            throw DbError(QStringLiteral("Kolom %1 tidak boleh diubah di sini").arg(w.column));
    for (const ColumnWrite& w : save.columns)
        if (w.column == QLatin1String("nama") && w.value.toString().trimmed().isEmpty())
            return {Result::NameMissing, {}};

    SaveLockTransaction tx(conn);
    if (!tx.taken()) return {Result::LockTaken, {}};

    const auto row = FirstRow(conn, kSelect, {save.kode});
    if (!row) return {Result::ItemMissing, {}};
    const qlonglong rowid = row->at(0).toLongLong();
    const ItemRecord stored = recordOf(*row);

    // Nothing another station wrote since the window was filled is overwritten.
    for (const ColumnWrite& w : save.columns) {
        if (w.column == QLatin1String("manual")) continue;  // no window shows it
        if (!sameValue(stored.value(w.column), save.loaded.value(w.column))) return {Result::Changed, w.column};
    }
    if (save.shelf
        && stored.number(QStringLiteral("jumlah_etalase")) != save.loaded.number(QStringLiteral("jumlah_etalase")))
        return {Result::Changed, QStringLiteral("jumlah_etalase")};
    if (save.warehouse
        && stored.number(QStringLiteral("jumlah_akhir")) != save.loaded.number(QStringLiteral("jumlah_akhir")))
        return {Result::Changed, QStringLiteral("jumlah_akhir")};

    // A scan sells the first item of a barcode: two items must not share one.
    for (const ColumnWrite& w : save.columns) {
        if (w.column != QLatin1String("barcode")) continue;
        const QString barcode = w.value.toString().trimmed();
        if (barcode.isEmpty() || barcode == QLatin1String("-")) continue;
        if (sameValue(w.value, save.loaded.value(QStringLiteral("barcode")))) continue;
        const auto other = FirstRow(
            conn, QStringLiteral("SELECT kode FROM barang WHERE barcode = ? AND rowid <> ? ORDER BY rowid LIMIT 1"),
            {barcode, rowid});
        if (other) return {Result::BarcodeTaken, other->at(0).toString()};
    }

    if (save.deactivate) {
        if (stored.number(QStringLiteral("jumlah_etalase")) != 0 || stored.number(QStringLiteral("jumlah_akhir")) != 0)
            return {Result::HasStock, {}};
        if (FirstRow(conn, QStringLiteral("SELECT 1 FROM TDL_DETAILTRANSAKSI WHERE Status = 'b' AND kode = ? LIMIT 1"),
                     {save.kode}))
            return {Result::UnpostedLines, {}};
        if (FirstRow(conn,
                     QStringLiteral("SELECT 1 FROM TBL_TRANSAKSI t JOIN TDL_DETAILTRANSAKSI d "
                                    "ON t.KD_TRANSAKSI = d.KD_TRANSAKSI WHERE t.status = 'b' AND d.kode = ? LIMIT 1"),
                     {save.kode}))
            return {Result::NotImported, {}};
    }

    using E = StockLedger::QtyEdit;
    const struct {
        const std::optional<double>& qty;
        QtyEditKind kind;
        const char* column;
    } quantities[] = {{save.shelf, QtyEditKind::Shelf, "jumlah_etalase"},
                      {save.warehouse, QtyEditKind::Warehouse, "jumlah_akhir"}};
    for (const auto& q : quantities) {
        if (!q.qty) continue;
        const QString column = QString::fromLatin1(q.column);
        if (StockLedger::WriteQtyEditMovement(conn, q.kind, save.kode, save.nama, save.unit, save.timeText,
                                              save.loaded.number(column), *q.qty, save.price, save.userName, save.today)
            == E::StoredValueChanged)
            return {Result::Changed, column};
    }

    if (!save.columns.empty()) {
        QStringList sets;
        QVariantList params;
        for (const ColumnWrite& w : save.columns) {
            sets << w.column + QStringLiteral(" = ?");
            params << w.value;
        }
        params << rowid;
        Exec(conn, QStringLiteral("UPDATE barang SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))), params);
    }
    tx.commit();
    qCInfo(lcCore) << "item edited:" << save.kode;
    return {Result::Saved, {}};
}

QStringList ItemEdits::ShelfEditorCaptions(const ConnectionPtr& conn)
{
    static const std::pair<const char*, const char*> keys[]
        = {{"h1", "Harga Jual"}, {"h2", "Harga Jual 1"}, {"h3", "Harga Jual 2"},
           {"k1", "Supplier"},   {"k2", "Letak Rak"},    {"k3", "Keterangan Lain"}};
    QStringList out;
    const SettingRows settings = SettingRows::Fresh(conn);
    for (const auto& [key, fallback] : keys) {
        if (const std::optional<QString> caption = settings.Text(QString::fromLatin1(key))) {
            out << *caption;
            continue;
        }
        Exec(conn, QStringLiteral("INSERT INTO tambahan (status, aplikasi) VALUES (?, ?)"),
             {QString::fromLatin1(key), QString::fromLatin1(fallback)});
        out << QString::fromLatin1(fallback);
    }
    return out;
}
