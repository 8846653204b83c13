#include "core/SettingRows.h"

#include "data/Recordset.h"

#include <algorithm>
#include <utility>

namespace {
const QString kAplikasi = QStringLiteral("aplikasi");
const QString kStatus = QStringLiteral("Status");
}  // namespace

SettingRows SettingRows::Fresh(ConnectionPtr conn)
{
    SettingRows s;
    s.conn_ = std::move(conn);
    return s;
}

SettingRows SettingRows::Loaded(const ConnectionPtr& conn)
{
    Recordset rows;
    rows.Open(QStringLiteral("SELECT * FROM tambahan ORDER BY rowid"), conn);
    return Loaded(rows);
}

SettingRows SettingRows::Loaded(Recordset& rows)
{
    SettingRows s;
    if (!rows.IsOpen() || rows.RecordCount() == 0) return s;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        s.rows_.push_back({rows.Field(kAplikasi), rows.Field(kStatus)});
    rows.MoveFirst();
    return s;
}

SettingRows SettingRows::Flags(const ConnectionPtr& conn, const QStringList& keys)
{
    SettingRows s;
    if (keys.isEmpty()) return s;
    // The statement's text for a number of keys, made once: it is asked at nearly every line.
    thread_local std::vector<QString> texts;
    if (texts.size() <= size_t(keys.size())) texts.resize(size_t(keys.size()) + 1);
    QString& sql = texts[size_t(keys.size())];
    // No ORDER BY: sorting in the statement builds a sorter at every read; the few rows are
    // put in the table's order below.
    if (sql.isEmpty())
        sql = QStringLiteral("SELECT aplikasi, Status, rowid FROM tambahan WHERE aplikasi IN (%1)")
                  .arg(QStringList(keys.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    Statement rows(*conn, sql, Statement::Reuse);
    rows.bind(QVariantList(keys.cbegin(), keys.cend()));
    std::vector<std::pair<qint64, Row>> found;
    while (rows.step()) found.push_back({rows.value(2).toLongLong(), Row {rows.value(0), rows.value(1)}});
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    s.rows_.reserve(found.size());
    for (auto& [rowid, row] : found) s.rows_.push_back(std::move(row));
    return s;
}

void SettingRows::Open(Recordset& rows, const ConnectionPtr& conn, const QString& key)
{
    if (key.isEmpty())
        rows.Open(QStringLiteral("SELECT * FROM tambahan ORDER BY rowid"), conn);
    else
        rows.Open(QStringLiteral("SELECT * FROM tambahan WHERE aplikasi = ? ORDER BY rowid"), conn, {key});
}

std::vector<SettingRows::TextRow> SettingRows::TextRows(const QStringList& keys) const
{
    std::vector<TextRow> out;
    if (keys.isEmpty()) return out;
    if (conn_) {
        // The key column compares and sorts without regard to case.
        Statement rows(
            *conn_,
            QStringLiteral("SELECT Status, aplikasi FROM tambahan WHERE status IN (%1) ORDER BY status, rowid")
                .arg(QStringList(keys.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
        rows.bind(QVariantList(keys.cbegin(), keys.cend()));
        while (rows.step()) out.push_back({rows.value(0), rows.value(1)});
        return out;
    }
    for (const Row& r : rows_)
        if (!r.status.isNull() && keys.contains(r.status.toString(), Qt::CaseInsensitive))
            out.push_back({r.status, r.aplikasi});
    std::stable_sort(out.begin(), out.end(), [](const TextRow& a, const TextRow& b) {
        return a.key.toString().compare(b.key.toString(), Qt::CaseInsensitive) < 0;
    });
    return out;
}

std::optional<QVariant> SettingRows::find(const QString& keyColumn, const QString& key) const
{
    const bool byAplikasi = keyColumn == kAplikasi;
    if (conn_) {
        const QString valueColumn = byAplikasi ? kStatus : kAplikasi;
        // Read afresh at nearly every line of a sale (the VAT settings).
        const QVariant v = conn_->reusedScalar(
            QStringLiteral("SELECT %1 FROM tambahan WHERE %2 = ? ORDER BY rowid LIMIT 1").arg(valueColumn, keyColumn),
            {key});
        if (!v.isValid()) return std::nullopt;
        return v;
    }
    for (const Row& r : rows_) {
        const QVariant& k = byAplikasi ? r.aplikasi : r.status;
        if (!k.isNull() && k.toString().compare(key, Qt::CaseInsensitive) == 0)
            return byAplikasi ? r.status : r.aplikasi;
    }
    return std::nullopt;
}

std::optional<QString> SettingRows::read(const std::optional<QVariant>& v, Null null)
{
    if (!v) return std::nullopt;
    if (v->isNull()) {
        if (null == Null::AsMissing) return std::nullopt;
        return QString();
    }
    return v->toString();
}

std::optional<QString> SettingRows::Flag(const QString& key, Null null) const
{
    return read(find(kAplikasi, key), null);
}

QString SettingRows::Flag(const QString& key, const QString& fallback) const { return Flag(key).value_or(fallback); }

bool SettingRows::FlagIs(const QString& key, const QString& value, bool whenMissing) const
{
    const std::optional<QString> v = Flag(key);
    return v ? *v == value : whenMissing;
}

std::optional<QString> SettingRows::Text(const QString& key, Null null) const
{
    return read(find(QStringLiteral("status"), key), null);
}

QString SettingRows::Text(const QString& key, const QString& fallback) const { return Text(key).value_or(fallback); }
