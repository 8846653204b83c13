#pragma once
// Keys as a keyboard or a scanner sends them: each reaches the widget that has the focus
// when it is delivered, not the one that had it when it was sent. At a scanner's pace every
// key is queued before the events run, so work a key queues (a selection after a focus
// change) runs after all of them; at a person's pace the events run after each key.
// "\r" in the text is Enter, "\x1b" Esc.
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace keypace {

inline void ClickAtFocus(QChar c)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        ADD_FAILURE() << "no widget has the focus for the key " << c.toLatin1();
        return;
    }
    if (c == u'\r')
        QTest::keyClick(focus, Qt::Key_Return);
    else if (c == u'\x1b')
        QTest::keyClick(focus, Qt::Key_Escape);
    else
        QTest::keyClick(focus, c.toLatin1());
}

// Delivers one queued key to the focus when its turn comes.
class QueuedKey : public QObject {
public:
    explicit QueuedKey(QChar c) : c_(c) { }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User) return QObject::event(e);
        ClickAtFocus(c_);
        deleteLater();
        return true;
    }

private:
    QChar c_;
};

}  // namespace keypace

inline void TypeAtFocus(const QString& keys, bool scannerPace)
{
    for (const QChar c : keys) {
        if (scannerPace) {
            QCoreApplication::postEvent(new keypace::QueuedKey(c), new QEvent(QEvent::User));
        } else {
            keypace::ClickAtFocus(c);
            QCoreApplication::processEvents();
        }
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
