#include "platform/PrintServer.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <atomic>
#include <cups/cups.h>
#include <sys/socket.h>

#include "platform/Log.h"

namespace PrintServer {

namespace {
std::atomic<int> deadlineMs {15000};
// How often a waiting request looks at its deadline.
constexpr double kLookSeconds = 0.25;
constexpr double kGivenUpLookSeconds = 0.01;
std::atomic<int> waitedOut {0};
// The errand of this thread's print, if any (the innermost).
thread_local Errand* currentErrand = nullptr;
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
    if (http_) {
        activity_ = httpGetActivity(http_);
        httpSetTimeout(http_, kLookSeconds, &Connection::stillWaiting, this);
    }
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
    // The deadline is for a server that stays silent: bytes that came or went since the
    // last look (the next request of a call that makes several, an answer in pieces)
    // count it afresh, so a server answering each request in time is never given up on.
    // Once a request has waited out the deadline the scheduler is taken as silent: a later
    // request on the connection (a call that makes several) gives up at once, its own
    // sending does not count the deadline afresh.
    auto* c = static_cast<Connection*>(self);
    if (c->gaveUp_) return 0;
    if (const time_t activity = httpGetActivity(http); activity > c->activity_) {
        c->activity_ = activity;
        c->until_.setRemainingTime(deadlineMs.load());
    }
    if (!c->until_.hasExpired()) return 1;
    c->gaveUp_ = true;
    // CUPS may send the request once more on a fresh socket after it gave up (after its
    // own fixed wait for the scheduler's go-ahead): its first look then gives up at once.
    httpSetTimeout(http, kGivenUpLookSeconds, &Connection::stillWaiting, self);
    ++waitedOut;
    if (currentErrand) currentErrand->silent_ = true;
    qCWarning(lcPlatform) << "the print server gave no answer within" << deadlineMs.load() << "ms; request given up";
    return 0;
}

QString NotAnsweringText()
{
    return QStringLiteral("Server printer (CUPS) tidak menjawab dalam %1 detik.")
        .arg(QString::number(deadlineMs / 1000.0, 'g', 3));
}

}  // namespace PrintServer
