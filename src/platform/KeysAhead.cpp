#include "platform/KeysAhead.h"

#include "platform/Log.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <xcb/xcb.h>

namespace {

int keysHeld = 0;  // how many KeysHeld live (window's thread only)

// How long an event handed back is waited for before the next goes: it always comes again
// unless its window went before the server took it.
constexpr qint64 kComesAgainMs = 2000;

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

// The window of the program the window system names `id`, if it still has one.
QWindow* OwnWindow(xcb_window_t id)
{
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && static_cast<xcb_window_t>(w->winId()) == id) return w;
    return nullptr;
}

// The pointer events of the X input extension (version 2), as they come from the
// connection: the fixed part of a button press, release or motion. Qt selects these for its
// windows; the window system then sends no core pointer events.
constexpr uint16_t kXiButtonPress = 4;
constexpr uint16_t kXiButtonRelease = 5;
constexpr uint16_t kXiMotion = 6;
struct XiPointerEvent {
    uint8_t response_type;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t event_type;
    uint16_t deviceid;
    uint32_t time;
    uint32_t detail;
    uint32_t root;
    uint32_t event;
    uint32_t child;
    uint32_t full_sequence;  // added by the connection library after the first 32 bytes
    int32_t root_x, root_y, event_x, event_y;  // 16.16 fixed point
    uint16_t buttons_len;  // the mask of buttons held, in 4-byte units, follows the fixed part
    uint16_t valuators_len;
    uint16_t sourceid;
    uint16_t pad0;
    uint32_t flags;
    uint32_t mods_base, mods_latched, mods_locked, mods_effective;
    uint8_t group_base, group_latched, group_locked, group_effective;
};
static_assert(sizeof(XiPointerEvent) == 84);

// Every key the window system sends is taken in and given back to it one at a time: the
// next key goes only once the one before has been handled (and whatever it opened has
// shown), and only to a window that has the keyboard and no box blocks. Qt turns all the
// keys waiting on the connection into events for the window that has the keyboard at that
// moment; one at a time, each is addressed to the window the keys before it left with it.
// A pointer press or release that comes while keys are still being given back is taken in
// behind them and given back in its turn, to the window it was made on, as the core event
// it stands for: a click made after keys is handled after them.
class KeysAhead : public QObject, public QAbstractNativeEventFilter {
public:
    explicit KeysAhead(xcb_connection_t* connection) : QObject(qApp), connection_(connection)
    {
        retry_.setInterval(20);
        connect(&retry_, &QTimer::timeout, this, &KeysAhead::giveNext);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &KeysAhead::giveNext);
        const char name[] = "XInputExtension";
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            connection_, xcb_query_extension(connection_, uint16_t(sizeof(name) - 1), name), nullptr);
        if (reply && reply->present) xinput_ = reply->major_opcode;
        std::free(reply);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & ~0x80;
        const bool sent = event->response_type & 0x80;
        if (kind == XCB_GE_GENERIC) return pointerTaken(event);
        const bool key = kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE;
        const bool button = kind == XCB_BUTTON_PRESS || kind == XCB_BUTTON_RELEASE || kind == XCB_MOTION_NOTIFY;
        if (!key && !button) return false;
        if (sent && onItsWay_) {
            // The event given back: Qt handles it now; the next goes once it has.
            onItsWay_ = false;
            QTimer::singleShot(0, this, &KeysAhead::giveNext);
            return false;
        }
        if (button) {
            // A core pointer event (a display without the input extension): held as the
            // extension's are.
            if (sent || !holdsPointer(kind == XCB_MOTION_NOTIFY)) return false;
            hold(*reinterpret_cast<xcb_key_press_event_t*>(event), false);
            return true;
        }
        hold(*reinterpret_cast<xcb_key_press_event_t*>(event), true);
        return true;
    }

private:
    // An event taken in, as it is given back: keys go to the window that has the keyboard
    // then, pointer events to the window they were made on. The core key, button and
    // motion events share one layout.
    struct Held {
        xcb_key_press_event_t event;
        bool key;
    };

    void hold(const xcb_key_press_event_t& event, bool key)
    {
        waiting_.push_back({event, key});
        if (!key) ++pointerWaiting_;
        QTimer::singleShot(0, this, &KeysAhead::giveNext);
    }

    // A press or release waits behind keys still being given back; motion only behind a
    // press or release that waits (a drag stays behind its press), else it passes: the
    // pointer's way to the button changes nothing.
    bool holdsPointer(bool motion) const
    {
        if (waiting_.empty() && !onItsWay_) return false;
        return !motion || pointerWaiting_ > 0;
    }

    bool pointerTaken(xcb_generic_event_t* event)
    {
        const auto* xi = reinterpret_cast<const XiPointerEvent*>(event);
        if (xinput_ == 0 || xi->extension != xinput_) return false;
        const uint16_t type = xi->event_type;
        if (type != kXiButtonPress && type != kXiButtonRelease && type != kXiMotion) return false;
        // The master pointer's events only (a device's own, when selected, are not Qt's
        // clicks), and no wheel: its turns come as scrolling too.
        if (xi->deviceid == xi->sourceid) return false;
        if (type != kXiMotion && xi->detail >= 4 && xi->detail <= 7) return false;
        if (!holdsPointer(type == kXiMotion)) return false;
        xcb_key_press_event_t core;
        std::memset(&core, 0, sizeof core);
        core.response_type = type == kXiButtonPress ? XCB_BUTTON_PRESS
            : type == kXiButtonRelease              ? XCB_BUTTON_RELEASE
                                                    : XCB_MOTION_NOTIFY;
        core.detail = type == kXiMotion ? uint8_t(XCB_MOTION_NORMAL) : uint8_t(xi->detail);
        core.time = xi->time;
        core.root = xi->root;
        core.event = xi->event;
        core.child = XCB_WINDOW_NONE;
        core.root_x = int16_t(xi->root_x >> 16);
        core.root_y = int16_t(xi->root_y >> 16);
        core.event_x = int16_t(xi->event_x >> 16);
        core.event_y = int16_t(xi->event_y >> 16);
        // The modifiers and the buttons held, as a core event says them (buttons 1 to 5).
        uint16_t state = uint16_t(xi->mods_effective & 0xff);
        if (xi->buttons_len > 0) {
            uint32_t mask = 0;
            std::memcpy(&mask, reinterpret_cast<const char*>(xi) + sizeof(XiPointerEvent), sizeof mask);
            for (int b = 1; b <= 5; ++b)
                if (mask & (1u << b)) state |= uint16_t(XCB_BUTTON_MASK_1 << (b - 1));
        }
        core.state = state;
        core.same_screen = 1;
        hold(core, false);
        return true;
    }

public:
    void giveNext()
    {
        if (waiting_.empty()) {
            retry_.stop();
            return;
        }
        if (keysHeld > 0) return;  // given once the work that holds them ended
        // An event given back always comes again; one that could not (its window gone before
        // the server took it) is not waited for past a moment.
        if (onItsWay_ && given_.elapsed() < kComesAgainMs) {
            // Asked again then, whatever else comes: the events waiting never stay for want
            // of one more to wake this.
            QTimer::singleShot(int(kComesAgainMs - given_.elapsed()) + 1, this, &KeysAhead::giveNext);
            return;
        }
        if (onItsWay_) qCWarning(lcPlatform) << "an input event handed back did not come again: the next goes";
        onItsWay_ = false;
        Held next = waiting_.front();
        if (next.key) {
            QWindow* to = QGuiApplication::focusWindow();
            if (!to || !to->handle() || Blocked(to)) {
                if (!retry_.isActive()) retry_.start();
                return;
            }
            next.event.event = static_cast<xcb_window_t>(to->winId());
            next.event.child = XCB_WINDOW_NONE;
        }
        retry_.stop();
        waiting_.pop_front();
        if (!next.key) {
            --pointerWaiting_;
            // A window gone since: the press is dropped, as the window system would.
            if (!OwnWindow(next.event.event)) {
                QTimer::singleShot(0, this, &KeysAhead::giveNext);
                return;
            }
        }
        xcb_send_event(connection_, false, next.event.event, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&next.event));
        xcb_flush(connection_);
        onItsWay_ = true;
        given_.start();
    }

private:
    xcb_connection_t* connection_;
    uint8_t xinput_ = 0;  // the input extension's major opcode; 0 without it
    std::deque<Held> waiting_;  // events taken in, not yet given back
    int pointerWaiting_ = 0;  // of them, pointer events
    bool onItsWay_ = false;  // an event given back has not come again yet
    QElapsedTimer given_;
    QTimer retry_;
};

KeysAhead* filter = nullptr;

}  // namespace

void InstallKeysAhead()
{
    if (filter || !qApp || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    filter = new KeysAhead(x11->connection());
    qApp->installNativeEventFilter(filter);
}

KeysHeld::KeysHeld() { ++keysHeld; }

KeysHeld::~KeysHeld()
{
    // The keys go once whatever released them is over (a save's end shown first).
    if (--keysHeld == 0 && filter) QTimer::singleShot(0, filter, [] { filter->giveNext(); });
}
