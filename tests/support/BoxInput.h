#pragma once
// Text put into a box as a user puts it there: pasted from the clipboard over what is
// selected, or typed key by key; the events then run, so the box's own checks (and any
// message they post) have happened when this returns.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Messages.h"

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

// One case of what a box keeps: with `start` in it and the cursor at its end, `input` typed
// or pasted leaves `after` in the box and `message` the only message shown (none when empty).
inline void ExpectBoxKeeps(QLineEdit* box, MessageRecorder& messages, const QString& start, const QString& input,
                           bool paste, const QString& after, const QString& message)
{
    box->setText(start);
    box->end(false);
    messages.clear();
    EnterIntoBox(box, input, paste);
    EXPECT_EQ(box->text(), after);
    EXPECT_EQ(messages.texts(), message.isEmpty() ? QStringList {} : QStringList {message});
}

// `text` typed over all the box holds, key by key, as the cashier types a figure over the
// one shown (an empty text: the figure deleted with Backspace).
inline void TypeOver(QLineEdit* box, const QString& text)
{
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}
