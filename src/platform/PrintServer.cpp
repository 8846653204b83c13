#include "platform/PrintServer.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <cups/cups.h>
#include <sys/socket.h>

#include "platform/Log.h"

namespace PrintServer {

namespace {
std::atomic<int> deadlineMs {15000};
// Once a request has given up, a later wait on the connection gives up at its first look.
constexpr double kGivenUpLookSeconds = 0.01;
std::atomic<int> waitedOut {0};
// The errand of this thread's print, if any (the innermost).
thread_local Errand* currentErrand = nullptr;

// The scheduler found silent for the deadline: counted, logged, and remembered by the
// print it happened in.
void wentSilent()
{
    ++waitedOut;
    if (currentErrand) currentErrand->markSilent();
    qCWarning(lcPlatform) << "the print server gave no answer within" << deadlineMs.load() << "ms; request given up";
}
}  // namespace

Errand::Errand() : outer_(currentErrand) { currentErrand = this; }

Errand::~Errand() { currentErrand = outer_; }

int DeadlinesWaitedOut() { return waitedOut; }

void setDeadline(int ms) { deadlineMs = ms > 0 ? ms : 1; }

int deadline() { return deadlineMs; }

Connection::Connection() : until_(deadlineMs.load())
{
    // The scheduler has already been silent for a deadline in this print: nothing is
    // asked of it again, so the print's later steps fail at once with the same cause.
    if (currentErrand && currentErrand->silent_) {
        until_.setRemainingTime(0);
        gaveUp_ = true;
        return;
    }
    // CUPS keeps the scheduler's name per thread from that thread's first call; a thread
    // that lives as long as the program reads the name afresh each time.
    cupsSetServer(nullptr);
    const int connectMs = int(std::max<qint64>(1, until_.remainingTime()));
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectMs, nullptr);
    // Every wait of CUPS on the connection is for the next byte, and lasts the deadline:
    // an answer that comes in pieces, however late each, is waited for as long as no
    // piece is a deadline late. (Some of CUPS's waits, the one for the rest of an answer
    // among them, take the time given here without asking stillWaiting; a shorter look
    // would fail such an answer at its first late piece.)
    if (http_) httpSetTimeout(http_, deadlineMs.load() / 1000.0, &Connection::stillWaiting, this);
}

Connection::~Connection()
{
    if (http_) httpClose(http_);
}

void Connection::abort()
{
    if (!http_) return;
    // A reset instead of an orderly close: the system throws away the bytes not yet sent.
    if (const int fd = httpGetFd(http_); fd >= 0) {
        const linger reset {1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    until_.setRemainingTime(0);  // nothing more is waited for on it
    httpClose(http_);
    http_ = nullptr;
}

void Connection::arm()
{
    if (!gaveUp_) until_.setRemainingTime(deadlineMs.load());
}

bool Connection::expired() const
{
    if (gaveUp_) return true;
    if (!http_) return until_.hasExpired();  // the connection itself took the deadline
    // A wait that does not ask stillWaiting (the rest of an answer) fails the request once
    // the scheduler has been silent for the deadline: a request that failed at least a
    // deadline after it was sent, with the connection silent that long, failed for the
    // silence. (The connection's traffic is known to the second.)
    if (!until_.hasExpired() || cupsLastError() <= IPP_STATUS_OK_CONFLICTING) return false;
    const qint64 silentSeconds = qint64(time(nullptr)) - qint64(httpGetActivity(http_));
    if (silentSeconds < std::max(1, deadlineMs.load() / 1000)) return false;
    gaveUp_ = true;
    httpSetTimeout(http_, kGivenUpLookSeconds, &Connection::stillWaiting, const_cast<Connection*>(this));
    wentSilent();
    return true;
}

cups_dest_t* Connection::dest(const QString& name) const
{
    if (!http_) return nullptr;
    cups_dest_t* all = nullptr;
    const int count = cupsGetDests2(http_, &all);
    const QByteArray wanted = name.toUtf8();
    cups_dest_t* found = cupsGetDest(name.isEmpty() ? nullptr : wanted.constData(), nullptr, count, all);
    cups_dest_t* copy = nullptr;
    if (found) cupsCopyDest(found, 0, &copy);
    cupsFreeDests(count, all);
    return copy;
}

int Connection::stillWaiting(http_t* http, void* self)
{
    // Called once a wait has seen no byte come or go for the whole deadline: the scheduler
    // is taken as silent. A later request on the connection (a call that makes several)
    // gives up at once.
    auto* c = static_cast<Connection*>(self);
    if (c->gaveUp_) return 0;
    c->gaveUp_ = true;
    c->until_.setRemainingTime(0);
    // CUPS may send the request once more on a fresh socket after it gave up (after its
    // own fixed wait for the scheduler's go-ahead): its first look then gives up at once.
    httpSetTimeout(http, kGivenUpLookSeconds, &Connection::stillWaiting, self);
    wentSilent();
    return 0;
}

QString NotAnsweringText()
{
    return QStringLiteral("Server printer (CUPS) tidak menjawab dalam %1 detik.")
        .arg(QString::number(deadlineMs / 1000.0, 'g', 3));
}

}  // namespace PrintServer
