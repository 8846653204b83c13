#pragma once
// The windows' one typeface: Liberation Sans, metric-compatible with the Arial the
// layouts were drawn for.
#include <QFont>
#include <QString>

inline QFont SansFont(double points, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}
