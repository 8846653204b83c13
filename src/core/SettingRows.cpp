#include "core/SettingRows.h"

#include "data/Recordset.h"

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
    QStringList marks;
    QVariantList params;
    for (const QString& key : keys) {
        marks << QStringLiteral("?");
        params << key;
    }
    Statement rows(*conn,
                   QStringLiteral("SELECT aplikasi, Status FROM tambahan WHERE aplikasi IN (%1) ORDER BY rowid")
                       .arg(marks.join(QStringLiteral(", "))),
                   Statement::Reuse);
    rows.bind(params);
    while (rows.step()) s.rows_.push_back({rows.value(0), rows.value(1)});
    return s;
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
