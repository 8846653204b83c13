#pragma once
// Real key events through the X server (xdotool, XTEST), for the tests that drive the program
// as a keyboard does on a display of their own.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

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
    QStringList out;
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case '\r':
            out << QStringLiteral("Return");
            break;
        case 0x1b:
            out << QStringLiteral("Escape");
            break;
        case '^':
            out << QStringLiteral("Up");
            break;
        case '_':
            out << QStringLiteral("Down");
            break;
        case '>':
            out << QStringLiteral("Right");
            break;
        case '<':
            out << QStringLiteral("shift+Tab");
            break;
        case '+':
            out << QStringLiteral("plus");
            break;
        case '-':
            out << QStringLiteral("minus");
            break;
        case '/':
            out << QStringLiteral("slash");
            break;
        case '.':
            out << QStringLiteral("period");
            break;
        case ' ':
            out << QStringLiteral("space");
            break;
        default:
            out << QString(c);
            break;
        }
    }
    return out;
}
