#include "reports/engine/ReportFormat.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

#include "platform/NumberFormat.h"

namespace {

std::optional<QDateTime> storedDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), v.toTime());
    const QString s = v.toString().trimmed();
    static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    static const QRegularExpression dateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}(:\\d{2})?$"));
    static const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?$"));
    if (date.match(s).hasMatch()) {
        QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
    } else if (dateTime.match(s).hasMatch()) {
        QDateTime dt = QDateTime::fromString(QString(s).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
        if (dt.isValid()) return dt;
    } else if (time.match(s).hasMatch()) {
        QTime t
            = QTime::fromString(s, s.count(QLatin1Char(':')) == 2 ? QStringLiteral("H:mm:ss") : QStringLiteral("H:mm"));
        if (t.isValid()) return QDateTime(QDate(1899, 12, 30), t);
    }
    return std::nullopt;
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The date and time patterns, in Qt's terms.
const QHash<QString, QString>& datePatterns()
{
    static const QHash<QString, QString> p = {
        {QStringLiteral("hh:mm"), QStringLiteral("HH:mm")},
        {QStringLiteral("dd-mm-yy"), QStringLiteral("dd-MM-yy")},
        {QStringLiteral("d/mm/yy"), QStringLiteral("d/MM/yy")},
        {QStringLiteral("dd/mm/yy"), QStringLiteral("dd/MM/yy")},
        {QStringLiteral("dd/mm/yyyy"), QStringLiteral("dd/MM/yyyy")},
        {QStringLiteral("m/d"), QStringLiteral("M/d")},
    };
    return p;
}

}  // namespace

QString FormatGeneral(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return {};
    if (isNumber(value)) return GeneralNumberText(value.toDouble());
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = *storedDateTime(value);
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    const QString s = value.toString();
    static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (date.match(s).hasMatch()) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid()) return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return s;
}

QString FormatReportValue(const QVariant& value, const QString& format)
{
    if (format.isEmpty() || format.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return FormatGeneral(value);
    if (!value.isValid() || value.isNull()) return {};
    const auto pattern = datePatterns().constFind(format.toLower());
    if (pattern != datePatterns().constEnd()) {
        if (auto dt = storedDateTime(value)) return dt->toString(*pattern);
        return value.toString();
    }
    double number = 0;
    if (isNumber(value)) {
        number = value.toDouble();
    } else if (auto parsed = ParseNumber(value.toString())) {
        number = *parsed;
    } else {
        return value.toString();  // a text under a number format shows as it is
    }
    if (!std::isfinite(number)) return {};
    return FormatNumber(number, format);
}
