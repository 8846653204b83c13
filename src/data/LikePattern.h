#pragma once
// LIKE patterns from typed text: "%" and "_" (and the escape character itself) are taken
// literally. Use with "... LIKE ? ESCAPE '\'".
#include <QString>

inline QString LikeContains(const QString& text)
{
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'%', QStringLiteral("\\%"));
    t.replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}
