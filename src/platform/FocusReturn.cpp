#include "platform/FocusReturn.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/KeysAhead.h"
#include "platform/WindowChrome.h"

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

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A window that takes the keyboard when shown: not the splash or a window that refuses it.
bool takesKeyboard(const QWidget* w)
{
    return !w->testAttribute(Qt::WA_ShowWithoutActivating) && !w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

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
        case QEvent::Move:
        case QEvent::Resize:
            if (watched->isWidgetType()) keepOnScreen(static_cast<QWidget*>(watched));
            break;
        case QEvent::Hide:
            if (watched->isWidgetType()) hidden(static_cast<QWidget*>(watched));
            break;
        case QEvent::WindowActivate:
            if (watched == opening_) opening_ = nullptr;
            if (watched->isWidgetType()) stack(static_cast<QWidget*>(watched));
            if (pending_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
                && watched != pending_->window())
                // A window manager chose another window after the close: the focus goes
                // back where it belongs, once the activation is over.
                QTimer::singleShot(0, this, [this] { apply(); });
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (redirected(watched, static_cast<QKeyEvent*>(event))) return true;
            if (event->type() == QEvent::KeyPress) {
                userActs(watched);
                if (escapeCloses(watched, static_cast<QKeyEvent*>(event))) return true;
            }
            break;
        case QEvent::MouseButtonPress:
            userActs(watched);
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
    // The program's windows that take the keyboard, in the order they were shown or last
    // activated: the last one still shown is the program's topmost window.
    QList<QPointer<QWidget>> order_;
    QSet<int> pressedAway_;  // keys whose press went to a window just opened
    QPointer<QWidget> pending_;
    QPointer<QWidget> opening_;  // the window shown last, until it is active
    QHash<const QWidget*, QRect> fittedAt_;  // the frame each window was last kept on screen at
    quint64 shows_ = 0;

    // Every window of the program stays whole on its screen, with or without a window
    // manager's frame: asked once for each place its frame takes, so a window manager that
    // will not give it is not asked again and again.
    void keepOnScreen(QWidget* w)
    {
        if (!isOwnWindow(w) || !w->isVisible()) return;
        // From the smallest screen the windows are made for up (1024 x 768): a smaller one
        // (an offscreen test's) cannot hold them, and a window there keeps its own size.
        const QScreen* screen = w->screen();
        if (!screen || screen->geometry().width() < 1024 || screen->geometry().height() < 768) return;
        const QRect frame = w->frameGeometry();
        auto it = fittedAt_.find(w);
        if (it != fittedAt_.end() && *it == frame) return;
        if (it == fittedAt_.end()) connect(w, &QObject::destroyed, this, [this, w] { fittedAt_.remove(w); });
        fittedAt_.insert(w, frame);
        if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            // A maximized window is the screen's area, whatever a window manager made of it;
            // one whose layout asks for more than the area is left to that layout.
            const QRect area = screen->availableGeometry();
            if (area.contains(frame) || w->minimumWidth() > area.width() || w->minimumHeight() > area.height()) return;
            MaximizeOnScreen(w);
            return;
        }
        FitFrameOnScreen(w);
    }

    // Esc that reached a window itself (no control of it took the key) closes the window as
    // its close button does: the button pressed, so whatever it does on closing is done.
    static bool escapeCloses(QObject* watched, const QKeyEvent* key)
    {
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        if (!watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !isOwnWindow(window) || qobject_cast<QDialog*>(window)) return false;
        if (window->property(kOwnEscapeProperty).toBool()) return false;
        if (QAbstractButton* close = CloseButtonOf(window)) {
            close->click();
            return true;
        }
        return false;
    }

    // The user acts: whatever has the focus now is where the user wants it. A key typed in
    // the window just opened does not end its opening: the keys after it are its own too.
    void userActs(QObject* watched)
    {
        pending_ = nullptr;
        if (!watched->isWidgetType()) return;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window != opening_) opening_ = nullptr;
        displaced_.remove(window);
    }

    // A key typed while a window opens is that window's, though the window system still
    // sends it to the window the user opened it from: it goes to the control focused in the
    // new window. Taken as the window system hands it to the old window, before any of its
    // controls saw it; a release goes where its press went.
    bool redirected(QObject* watched, QKeyEvent* key)
    {
        if (key->type() == QEvent::ShortcutOverride) {
            if (!watched->isWidgetType() || !keysFor(static_cast<QWidget*>(watched)->window())) return false;
            key->accept();  // no shortcut of the window it was addressed to
            return true;
        }
        auto* from = qobject_cast<QWindow*>(watched);
        if (!from) return false;
        QWidget* fromWidget = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == from) fromWidget = w;
        QWidget* to = fromWidget ? keysFor(fromWidget) : nullptr;
        if (key->type() == QEvent::KeyRelease && !pressedAway_.remove(key->key())) return false;
        if (!to) return false;
        if (key->type() == QEvent::KeyPress) pressedAway_.insert(key->key());
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                       key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(to, &copy);
        return true;
    }

    // The control a key addressed to the window from belongs to instead: the window just
    // opened, until the window system hands it the keyboard.
    QWidget* keysFor(QWidget* from) const
    {
        if (!opening_ || !opening_->isVisible() || !onX11()) return nullptr;
        if (from == opening_ || !isOwnWindow(from) || QApplication::activeWindow() == opening_) return nullptr;
        if (QApplication::activePopupWidget()) return nullptr;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != opening_) return nullptr;
        QWidget* to = opening_->focusWidget();
        if (!canFocus(to)) {
            to = FirstEntryControl(opening_);
            if (to) to->setFocus(Qt::OtherFocusReason);
        }
        return to ? to : opening_.data();
    }

    void stack(QWidget* w)
    {
        if (!isOwnWindow(w) || !takesKeyboard(w)) return;
        order_.removeAll(w);
        order_.removeAll(nullptr);
        order_.append(w);
    }

    // The program's topmost shown window but except.
    QWidget* topmost(const QWidget* except) const
    {
        for (auto it = order_.crbegin(); it != order_.crend(); ++it)
            if (*it && *it != except && (*it)->isVisible()) return *it;
        return nullptr;
    }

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
        // The focus still in a window just hidden (the window system has not told yet who
        // has the keyboard now): the window opens from the program's topmost window.
        if (focus && (focus->window() == w || !focus->window()->isVisible())) focus = nullptr;
        if (!focus)
            if (QWidget* top = topmost(w)) focus = canFocus(top->focusWidget()) ? top->focusWidget() : top;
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
        // A window that has no place of its own (none given before it is first shown, nor
        // by a dialog over its parent) opens over the window it was opened from, centred
        // on it and on the screen, never where the window system would drop it unmanaged
        // (the screen's top-left corner). Its own showing code may still place it.
        if (!w->testAttribute(Qt::WA_Moved) && !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            CentreOver(w, focus && focus->window() != w ? focus->window() : nullptr);
        if (takesKeyboard(w)) opening_ = w;
        stack(w);
        keepOnScreen(w);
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
        if (!takesKeyboard(window)) return;
        // A window shown behind a box that waits for its answer leaves the keyboard there.
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal != window && !modal->isAncestorOf(window))
            return;
        window->activateWindow();
    }

    void hidden(QWidget* w)
    {
        if (!isOwnWindow(w)) return;
        order_.removeAll(w);
        QPointer<QWidget> opener = openers_.take(w);
        const QPointer<QWidget> passedOver = passedOver_.take(w);
        // The windows it opened go back, once closed, to the window that opened it.
        for (auto it = openers_.begin(); it != openers_.end(); ++it)
            if (*it && (*it)->window() == w) *it = opener;
        if (opening_ == w) opening_ = nullptr;
        // A window shown just before this one closed (a question handing over to the window
        // its answer opens) keeps the keyboard and stays above the window under it.
        if (opening_ && opening_->isVisible()) {
            QPointer<QWidget> window = opening_;
            QTimer::singleShot(0, this, [window] {
                if (!window || !window->isVisible()) return;
                window->raise();
                takeKeyboard(window);
            });
            return;
        }
        // A window closed behind the one the user works in leaves the focus alone.
        QWidget* active = QApplication::activeWindow();
        if (active && active != w && active->isVisible()
            && (!opener || (active != opener->window() && active != passedOver)))
            return;
        const quint64 shows = shows_;
        QTimer::singleShot(0, this, [this, opener, shows] {
            // A window opened meanwhile keeps the focus it took.
            if (shows != shows_) return;
            // The keyboard is never left with no window: the window that opened this one,
            // or, when that one is gone too, the program's topmost window.
            QWidget* from = opener;
            QWidget* window = from ? from->window() : nullptr;
            if (!window || !window->isVisible()) {
                // A control of a shown window that has the focus already keeps it: only a
                // keyboard left with no window is given one.
                if (const QWidget* f = QApplication::focusWidget(); f && f->isVisible() && f->window()->isVisible())
                    return;
                window = topmost(nullptr);
                from = nullptr;
            }
            if (!window) return;
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) return;
            QWidget* target = window->focusWidget();
            if (!canFocus(target)) target = from;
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

QAbstractButton* CloseButtonOf(QWidget* window)
{
    QAbstractButton* captioned = nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window || !b->isVisibleTo(window) || !b->isEnabled()) continue;
        if (b->property(kClosesWindowProperty).toBool()) return b;
        const QString caption = b->text().remove(u'&').trimmed().toLower();
        if (!captioned
            && (caption == QLatin1String("keluar") || caption == QLatin1String("keluar (x)")
                || caption == QLatin1String("tutup")))
            captioned = b;
    }
    return captioned;
}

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
    InstallKeysAhead();
}
