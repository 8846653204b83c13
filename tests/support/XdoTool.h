#pragma once
// Real key events through the X server (xdotool, XTEST), for the tests that drive the program
// as a keyboard does on a display of their own.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <utility>

#include "support/QtChecks.h"

// What xdotool prints for `args`, run on the display `env` names (the test's own by default).
inline QString Xdotool(const QStringList& args,
                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(kHangMs)) return {};
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

// The key names xdotool sends for typed text: "\r" is Enter, "\x1b" Esc, "^" Up, "_" Down,
// ">" Right, "<" Shift+Tab; every other character is typed as it reads.
inline QStringList XKeyNames(const QString& keys)
{
    static const std::pair<char16_t, const char*> named[] = {
        {u'\r', "Return"}, {0x1b, "Escape"}, {u'^', "Up"},    {u'_', "Down"},   {u'>', "Right"}, {u'<', "shift+Tab"},
        {u'+', "plus"},    {u'-', "minus"},  {u'/', "slash"}, {u'.', "period"}, {u' ', "space"},
    };
    QStringList out;
    for (const QChar c : keys) {
        const auto* name
            = std::find_if(std::begin(named), std::end(named), [c](const auto& n) { return n.first == c.unicode(); });
        out << (name != std::end(named) ? QString::fromLatin1(name->second) : QString(c));
    }
    return out;
}
