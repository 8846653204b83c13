#include "platform/EnterAsTab.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <memory>

namespace {

bool isEnterKey(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// A push or tool button: what Enter presses. Option and check boxes are not.
QAbstractButton* commandButton(QObject* object)
{
    if (auto* b = qobject_cast<QPushButton*>(object)) return b;
    if (auto* b = qobject_cast<QToolButton*>(object)) return b;
    return nullptr;
}

bool insideItemView(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

// Enter on a focused button. The key goes to the button first, through every filter on it
// and its own handling (a dialog's button clicks itself); only when nobody took it and it
// travels on to the button's parents is the button pressed here.
class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            pending_ = {};  // the key's way through the widgets is over
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QAbstractButton* button = isEnterKey(key) ? commandButton(watched) : nullptr;
        if (button) {
            // A key held down presses the button once, not once per repeat.
            if (key->isAutoRepeat()) return true;
            pending_ = {key, key->timestamp(), button};
            return false;
        }
        const bool travelsUp = pending_.button && key == pending_.key && key->timestamp() == pending_.timestamp
            && watched->isWidgetType() && static_cast<QWidget*>(watched)->isAncestorOf(pending_.button);
        if (!travelsUp) {
            // Another key, or this one taken on the way: nothing waits to be pressed.
            if (!watched->isWidgetType() || !pending_.button
                || !static_cast<QWidget*>(watched)->isAncestorOf(pending_.button))
                pending_ = {};
            return false;
        }
        QPointer<QAbstractButton> pressed = pending_.button;
        pending_ = {};
        press(pressed);
        return true;
    }

private:
    void press(QPointer<QAbstractButton> button)
    {
        if (!button || !button->isEnabled() || !button->isVisible()) return;
        // A click still running (its box open, its print waiting) refuses another.
        if (running_.contains(button.data())) return;
        const void* id = button.data();
        running_.insert(id);
        button->click();
        running_.remove(id);
    }

    // The Enter last given to a button, until it is taken or travels up to the button's
    // parents untaken.
    struct Pending {
        const QKeyEvent* key = nullptr;
        quint64 timestamp = 0;
        QPointer<QAbstractButton> button;
    } pending_;
    QSet<const void*> running_;
};

}  // namespace

EnterAsTab::EnterAsTab(QWidget* window) : QObject(window), window_(window) { watch(window); }

void EnterAsTab::forget(QSet<const QObject*>& set, QWidget* widget)
{
    set.insert(widget);
    connect(widget, &QObject::destroyed, this, [this](QObject* o) {
        excluded_.remove(o);
        included_.remove(o);
    });
}

void EnterAsTab::exclude(QWidget* widget)
{
    if (widget) forget(excluded_, widget);
}

void EnterAsTab::moveOnFrom(QWidget* widget)
{
    if (widget) forget(included_, widget);
}

bool EnterAsTab::isEntryBox(const QWidget* widget)
{
    if (!widget) return false;
    if (qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget)) return true;
    if (!qobject_cast<const QLineEdit*>(widget)) return false;
    // A grid's in-cell editor commits with Enter.
    return !insideItemView(widget);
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
    if (!isEnterKey(key)) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Another window opened over this one (a message box, a dialog) keeps its own Enter.
    if (!w || w == window_ || w->window() != window_ || excluded_.contains(w)) return false;
    // A key that travels up from the focused control (a button, an option box that has no
    // use for it) stays that control's: its parent box does not move on for it.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != w && w->isAncestorOf(focus)) return false;
    if (focus && excluded_.contains(focus)) return false;
    if (!included_.contains(w) && !isEntryBox(w)) return false;

    // A Tab key is sent to the window, not to the control (a date box would take it to its
    // next section, a list to its next cell): the window's Tab handling moves the focus to
    // the next control in its tab order, passing over hidden and disabled ones.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(window_, &tab);
    return true;
}

void InstallEnterPressesButtons()
{
    static EnterPressesButtons* filter = nullptr;
    if (filter || !qApp) return;
    filter = new EnterPressesButtons(qApp);
    qApp->installEventFilter(filter);
}

void SelectAllText(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

void SelectAllOnceFocused(QLineEdit* box)
{
    box->selectAll();
    auto typed = std::make_shared<bool>(false);
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = QObject::connect(box, &QLineEdit::textEdited, box, [typed] { *typed = true; });
    QPointer<QLineEdit> guarded = box;
    QMetaObject::invokeMethod(
        box,
        [guarded, typed, watch] {
            QObject::disconnect(*watch);
            if (guarded && !*typed) guarded->selectAll();
        },
        Qt::QueuedConnection);
}
