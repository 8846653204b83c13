#include "platform/FocusReturn.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

// The program's own windows and boxes: not menus, tool tips, drop-down lists or splashes.
bool isOwnWindow(const QWidget* w)
{
    if (!w->isWindow()) return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return !w->testAttribute(Qt::WA_DontShowOnScreen);
    default:
        return false;
    }
}

bool insideItemView(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

bool isEntry(const QWidget* w)
{
    if (insideItemView(w)) return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w);
}

bool takesTab(const QWidget* w, const QWidget* window)
{
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window)
        && !insideItemView(w);
}

bool canFocus(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }

class FocusReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            // Tab leaves a grid (and an editor inside it) for the window's next control.
            if (auto* view = qobject_cast<QAbstractItemView*>(watched)) view->setTabKeyNavigation(false);
            break;
        case QEvent::Show:
            if (watched->isWidgetType()) shown(static_cast<QWidget*>(watched));
            break;
        case QEvent::Hide:
            if (watched->isWidgetType()) hidden(static_cast<QWidget*>(watched));
            break;
        case QEvent::WindowActivate:
            if (watched == opening_) opening_ = nullptr;
            if (pending_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
                && watched != pending_->window())
                // A window manager chose another window after the close: the focus goes
                // back where it belongs, once the activation is over.
                QTimer::singleShot(0, this, [this] { apply(); });
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            // The user acts: whatever has the focus now is where the user wants it.
            pending_ = nullptr;
            opening_ = nullptr;
            if (watched->isWidgetType()) displaced_.remove(static_cast<QWidget*>(watched)->window());
            break;
        case QEvent::FocusOut:
            // Only a control being disabled loses the focus while it is disabled.
            if (watched->isWidgetType() && !static_cast<QWidget*>(watched)->isEnabled()) {
                auto* w = static_cast<QWidget*>(watched);
                displaced_.insert(w->window(), Displaced {w, nullptr, false});
            }
            break;
        case QEvent::FocusIn:
            if (watched->isWidgetType()) focusedIn(static_cast<QWidget*>(watched));
            break;
        case QEvent::EnabledChange:
            if (watched->isWidgetType()) enabledChanged(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A control that lost the focus because it was disabled (a button busy with its
    // work), and the control the focus went to instead: once the control is enabled
    // again with the focus still there, it takes the focus back, so the next Enter
    // presses the button the user pressed, not its neighbour.
    struct Displaced {
        QPointer<QWidget> control;
        QPointer<QWidget> heir;
        bool settled = false;  // the hand-off is over: heir is where the focus went
    };
    QHash<const QWidget*, QPointer<QWidget>> openers_;
    // The window that had the focus when a box came up over a window just shown: the box
    // was opened from it, though the focus goes back to the new window.
    QHash<const QWidget*, QPointer<QWidget>> passedOver_;
    QHash<const QWidget*, Displaced> displaced_;
    QPointer<QWidget> pending_;
    QPointer<QWidget> opening_;  // the window shown last, until it is active
    quint64 shows_ = 0;

    void focusedIn(QWidget* w)
    {
        auto it = displaced_.find(w->window());
        if (it == displaced_.end()) return;
        if (!it->settled && !it->heir)
            it->heir = w;  // the hand-off itself
        else if (w != it->heir)
            displaced_.erase(it);  // the focus moved on: the program or the user chose
    }

    void enabledChanged(QWidget* w)
    {
        auto it = displaced_.find(w->window());
        if (it == displaced_.end() || it->control != w) return;
        if (!w->isEnabled()) {
            if (!it->heir) it->heir = w->window()->focusWidget();
            it->settled = true;
            return;
        }
        QWidget* heir = it->heir;
        const bool unmoved = it->settled && w->window()->focusWidget() == heir;
        displaced_.erase(it);
        if (unmoved && canFocus(w)) w->setFocus(Qt::OtherFocusReason);
    }

    void shown(QWidget* w)
    {
        if (!isOwnWindow(w)) return;
        ++shows_;
        pending_ = nullptr;
        QWidget* focus = QApplication::focusWidget();
        // A window the program has just shown is where the keys go, even while the window
        // system has not yet handed it the keyboard: a box that comes up meanwhile (a
        // report shown, then "done") gives the focus back to that window, not to the one
        // that had it before.
        if (opening_ && opening_ != w && opening_->isVisible() && (!focus || focus->window() != opening_)) {
            if (focus) passedOver_.insert(w, focus->window());
            QWidget* window = opening_;
            focus = canFocus(window->focusWidget()) ? window->focusWidget() : window;
        }
        // A window shown without activation (the splash) opens nothing: the keys never go
        // back to it.
        if (focus && focus->window() != w && !focus->window()->testAttribute(Qt::WA_ShowWithoutActivating))
            openers_.insert(w, focus);
        if (!w->testAttribute(Qt::WA_ShowWithoutActivating)) opening_ = w;
        // Once the window's own showing code has run (it may focus a box of its choice).
        QPointer<QWidget> window = w;
        QTimer::singleShot(0, this, [window] {
            if (!window || !window->isVisible()) return;
            if (!window->focusWidget())
                if (QWidget* first = FirstEntryControl(window)) first->setFocus(Qt::TabFocusReason);
            takeKeyboard(window);
        });
    }

    // A window the program shows takes the keyboard. A window manager would give it the
    // keyboard when it maps the window; on a display without one, the keyboard stays where
    // it was (a window now hidden, or the screen's root) until the program asks for it.
    // The request waits for the window to be mapped, so it holds for a window just shown.
    static void takeKeyboard(QWidget* window)
    {
        // Only a window system hands out a keyboard; an offscreen platform has none.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        if (window->testAttribute(Qt::WA_ShowWithoutActivating)
            || window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
            return;
        // A window shown behind a box that waits for its answer leaves the keyboard there.
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal != window && !modal->isAncestorOf(window))
            return;
        window->activateWindow();
    }

    void hidden(QWidget* w)
    {
        if (!isOwnWindow(w)) return;
        QPointer<QWidget> opener = openers_.take(w);
        const QPointer<QWidget> passedOver = passedOver_.take(w);
        if (!opener) return;
        // A window closed behind the one the user works in leaves the focus alone.
        QWidget* active = QApplication::activeWindow();
        if (active && active != w && active != opener->window() && active != passedOver && active->isVisible()) return;
        const quint64 shows = shows_;
        QTimer::singleShot(0, this, [this, opener, shows] {
            // A window opened meanwhile keeps the focus it took.
            if (!opener || shows != shows_) return;
            QWidget* window = opener->window();
            if (!window->isVisible()) return;
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) return;
            QWidget* target = window->focusWidget();
            if (!canFocus(target)) target = opener;
            if (!canFocus(target)) target = window;
            pending_ = target;
            apply();
        });
    }

    void apply()
    {
        if (!pending_) return;
        QWidget* window = pending_->window();
        if (!window->isVisible()) {
            pending_ = nullptr;
            return;
        }
        if (pending_ != window) pending_->setFocus(Qt::OtherFocusReason);
        // Asked even of a window Qt still counts active: the window system's keyboard went
        // to the screen's root with the window that closed, where no window manager hands
        // it on.
        if (QApplication::activeWindow() != window || QGuiApplication::platformName() == QLatin1String("xcb")) {
            window->raise();
            window->activateWindow();
        }
    }
};

}  // namespace

QWidget* FirstEntryControl(QWidget* window)
{
    QWidget* any = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!takesTab(w, window)) continue;
        if (isEntry(w)) return w;
        if (!any) any = w;
    }
    return any;
}

void InstallFocusReturn()
{
    static FocusReturn* filter = nullptr;
    if (filter || !qApp) return;
    filter = new FocusReturn(qApp);
    qApp->installEventFilter(filter);
}
