#pragma once
// How a value bound to a statement or held in a result set's row is stored: one reading of
// a QVariant's type for both, so a value written through a statement and one written
// through a result set reach the file alike.
#include <QString>
#include <QVariant>

enum class ValueKind {
    Null,  // invalid or null: NULL
    Bool,  // stored as the integer 1 or 0
    Integer,  // every integer and character type
    Real,  // double and float
    Blob,  // QByteArray
    Date,  // stored as 'YYYY-MM-DD'
    Time,  // stored as 'HH:MM:SS'
    DateTime,  // stored as 'YYYY-MM-DD HH:MM:SS'
    Text,  // QString and anything else that converts to text
};

ValueKind KindOfValue(const QVariant& v);

inline const QString kStoredDateFormat = QStringLiteral("yyyy-MM-dd");
inline const QString kStoredTimeFormat = QStringLiteral("HH:mm:ss");
inline const QString kStoredDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The text a date, a time or a date-time is stored as (empty when it is not valid); any other
// value's own text.
QString StoredText(const QVariant& v);
