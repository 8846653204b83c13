#include "platform/KeysAhead.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <xcb/xcb.h>

namespace {

// Whether the box waiting for its answer keeps keys from w, as Qt judges it: an
// application-modal box blocks every window but itself and the windows it opened; a
// window-modal one the windows it was opened from.
bool Blocked(const QWindow* w)
{
    const QWidget* modal = QApplication::activeModalWidget();
    const QWindow* box = modal ? modal->windowHandle() : nullptr;
    if (!w || !box || w == box) return false;
    for (const QWindow* p = w->transientParent(); p; p = p->transientParent())
        if (p == box) return false;
    if (modal->windowModality() == Qt::ApplicationModal) return true;
    for (const QWindow* p = box->transientParent(); p; p = p->transientParent())
        if (p == w) return true;
    return false;
}

// Every key the window system sends is taken in and given back to it one at a time: the
// next key goes only once the one before has been handled (and whatever it opened has
// shown), and only to a window that has the keyboard and no box blocks. Qt turns all the
// keys waiting on the connection into events for the window that has the keyboard at that
// moment; one at a time, each is addressed to the window the keys before it left with it.
class KeysAhead : public QObject, public QAbstractNativeEventFilter {
public:
    explicit KeysAhead(xcb_connection_t* connection) : QObject(qApp), connection_(connection)
    {
        retry_.setInterval(20);
        connect(&retry_, &QTimer::timeout, this, &KeysAhead::giveNext);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &KeysAhead::giveNext);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & ~0x80;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if ((event->response_type & 0x80) && onItsWay_) {
            // The key given back: Qt handles it now; the next goes once it has.
            onItsWay_ = false;
            QTimer::singleShot(0, this, &KeysAhead::giveNext);
            return false;
        }
        waiting_.push_back(*key);
        QTimer::singleShot(0, this, &KeysAhead::giveNext);
        return true;
    }

private:
    void giveNext()
    {
        if (waiting_.empty()) {
            retry_.stop();
            return;
        }
        // A key given back always comes again; one that could not (its window gone before
        // the server took it) is not waited for past a moment.
        if (onItsWay_ && given_.elapsed() < 2000) return;
        onItsWay_ = false;
        QWindow* to = QGuiApplication::focusWindow();
        if (!to || !to->handle() || Blocked(to)) {
            if (!retry_.isActive()) retry_.start();
            return;
        }
        retry_.stop();
        xcb_key_press_event_t key = waiting_.front();
        waiting_.pop_front();
        key.event = static_cast<xcb_window_t>(to->winId());
        key.child = XCB_WINDOW_NONE;
        xcb_send_event(connection_, false, key.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&key));
        xcb_flush(connection_);
        onItsWay_ = true;
        given_.start();
    }

    xcb_connection_t* connection_;
    std::deque<xcb_key_press_event_t> waiting_;  // keys typed, not yet given back
    bool onItsWay_ = false;  // a key given back has not come again yet
    QElapsedTimer given_;
    QTimer retry_;
};

}  // namespace

void InstallKeysAhead()
{
    static KeysAhead* filter = nullptr;
    if (filter || !qApp || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    filter = new KeysAhead(x11->connection());
    qApp->installNativeEventFilter(filter);
}
