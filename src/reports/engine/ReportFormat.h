#pragma once
// How a report shows a value. The general format: numbers plain (no grouping, decimals
// only for a fraction), stored dates ("YYYY-MM-DD") as dd/MM/yyyy like the sales
// screen's date label, times as stored, null as nothing. Named formats: the number
// patterns of the format module ("#,##0", "#,##0.00", "0", ...) and the date and time
// patterns "HH:mm", "dd-MM-yy", "d/MM/yy", "dd/MM/yy", "dd/MM/yyyy", "m/d".
#include <QString>
#include <QVariant>

QString FormatGeneral(const QVariant& value);
QString FormatReportValue(const QVariant& value, const QString& format);
