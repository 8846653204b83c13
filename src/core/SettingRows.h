#pragma once
// The store's setting rows in tambahan, in their two shapes:
//  - a flag row: the key in aplikasi, the value in Status ("statusppn" -> "y");
//  - a text row: the key in status, the value in aplikasi ("h1" -> "Cover").
// (status and Status are one column; the shape decides which column is the key.) The
// first row of a key counts; keys compare without regard to case, as the columns do.
//
// Each caller says how it reads: Fresh asks the database at every question (a setting
// another station may just have changed), Loaded answers from rows read once (the rows
// of the table now, or of a result set the window already holds).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "data/Connection.h"

class Recordset;

class SettingRows {
public:
    // How a row whose value is NULL reads.
    enum class Null { AsEmpty, AsMissing };

    // Every question runs its own select on conn.
    static SettingRows Fresh(ConnectionPtr conn);
    // The whole table, read now.
    static SettingRows Loaded(const ConnectionPtr& conn);
    // The rows of an open result set over tambahan (any of its rows, in their order); a
    // closed or empty one has no rows.
    static SettingRows Loaded(Recordset& rows);
    // The flag rows of these keys alone, read in one select (the file looked at once, the
    // statement kept prepared): settings asked together at nearly every line.
    static SettingRows Flags(const ConnectionPtr& conn, const QStringList& keys);
    // Opens `rows` on the flag rows of `key` (on every row when `key` is empty), in the
    // table's order: for a window that holds them as a result set and reads them through
    // Loaded.
    static void Open(Recordset& rows, const ConnectionPtr& conn, const QString& key = QString());

    // The value of a flag row; nothing when there is no row (or a NULL one, AsMissing).
    std::optional<QString> Flag(const QString& key, Null null = Null::AsEmpty) const;
    // The flag's value, or `fallback` when there is no row.
    QString Flag(const QString& key, const QString& fallback) const;
    // The flag is exactly `value` (case matters: "Y" is not "y"); a missing row is
    // `whenMissing`.
    bool FlagIs(const QString& key, const QString& value, bool whenMissing = false) const;

    // The value of a text row; nothing when there is no row (or a NULL one, AsMissing).
    std::optional<QString> Text(const QString& key, Null null = Null::AsEmpty) const;
    // The text, or `fallback` when there is no row.
    QString Text(const QString& key, const QString& fallback) const;

    // Every text row of these keys, not only the first of each (a list that offers them
    // all): by key, without regard to case, then in the table's order; the key as stored.
    struct TextRow {
        QVariant key;
        QVariant value;
    };
    std::vector<TextRow> TextRows(const QStringList& keys) const;

private:
    struct Row {
        QVariant aplikasi;
        QVariant status;
    };
    std::optional<QVariant> find(const QString& keyColumn, const QString& key) const;
    static std::optional<QString> read(const std::optional<QVariant>& v, Null null);

    ConnectionPtr conn_;  // set: fresh reads
    std::vector<Row> rows_;  // loaded rows otherwise
};
