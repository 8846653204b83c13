#include "data/StoredValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

ValueKind KindOfValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return ValueKind::Null;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return ValueKind::Bool;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return ValueKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueKind::Real;
    case QMetaType::QByteArray:
        return ValueKind::Blob;
    case QMetaType::QDate:
        return ValueKind::Date;
    case QMetaType::QTime:
        return ValueKind::Time;
    case QMetaType::QDateTime:
        return ValueKind::DateTime;
    default:
        return ValueKind::Text;
    }
}

QString StoredText(const QVariant& v)
{
    switch (KindOfValue(v)) {
    case ValueKind::Date:
        return v.toDate().toString(kStoredDateFormat);
    case ValueKind::Time:
        return v.toTime().toString(kStoredTimeFormat);
    case ValueKind::DateTime:
        return v.toDateTime().toString(kStoredDateTimeFormat);
    default:
        return v.toString();
    }
}
