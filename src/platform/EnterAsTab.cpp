#include "platform/EnterAsTab.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

EnterAsTab::EnterAsTab(QWidget* window) : QObject(window), window_(window) { watch(window); }

void EnterAsTab::exclude(QWidget* widget)
{
    if (!widget) return;
    excluded_.insert(widget);
    connect(widget, &QObject::destroyed, this, [this](QObject* o) { excluded_.remove(o); });
}

void EnterAsTab::watch(QObject* object)
{
    if (!object->isWidgetType()) return;
    object->installEventFilter(this);
    for (QObject* child : object->children()) watch(child);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        // A widget added later (a box created at run time) is watched too.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child && child->isWidgetType()) watch(child);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w == window_ || excluded_.contains(w)) return false;
    // A key propagated up from an excluded child stays that child's.
    if (QWidget* focus = QApplication::focusWidget(); focus && excluded_.contains(focus)) return false;

    // A Tab key is sent, not a focus call: the widget's own Tab handling moves the focus to
    // the next control in the window's tab order, passing over hidden and disabled ones.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tab);
    return true;
}

void SelectAllText(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}
