#pragma once
// Text put into a box as a user puts it there: pasted from the clipboard over what is
// selected, or typed key by key; the events then run, so the box's own checks (and any
// message they post) have happened when this returns.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

inline void EnterIntoBox(QLineEdit* box, const QString& text, bool paste)
{
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        box->paste();
    } else {
        QTest::keyClicks(box, text);
    }
    QCoreApplication::processEvents();
}
