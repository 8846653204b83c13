#include "platform/PrintServer.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <ctime>
#include <cups/cups.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "platform/Log.h"

namespace PrintServer {

namespace {
std::atomic<int> deadlineMs {15000};
// Once a request has given up, a later wait on the connection gives up at its first look.
constexpr double kGivenUpLookSeconds = 0.01;
std::atomic<int> waitedOut {0};
// The errand of this thread's print, if any (the innermost).
thread_local Errand* currentErrand = nullptr;

// The scheduler found silent (or its answer still coming) at the deadline: counted,
// logged, and remembered by the print it happened in.
void wentSilent(bool slow, qint64 waitedMs)
{
    ++waitedOut;
    if (currentErrand) currentErrand->markSilent(slow, waitedMs);
    if (slow)
        qCWarning(lcPlatform) << "the print server's answer was not whole within" << deadlineMs.load()
                              << "ms; request given up";
    else
        qCWarning(lcPlatform) << "the print server gave no answer within" << deadlineMs.load()
                              << "ms; request given up";
}
}  // namespace

// A thread beside the one that asks: CUPS waits for the next byte only, so an answer that
// trickles would hold its request for as long as it trickles. At the deadline the watch
// shuts the connection for reading: CUPS then finds the answer at its end and the request
// fails at once.
//
// Whether any of the answer had come by then (the scheduler answering too slowly rather
// than not at all) must not hang on which thread wakes first: CUPS reads each byte as it
// comes, so a look at the socket may find it already taken. The system therefore tells
// this thread of every arrival with a signal of its own, queued at the moment the byte
// is, and kept until read here. Only this thread blocks and reads that signal.
class Connection::Watch {
public:
    Watch() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), thread_([this] { run(); }) { }
    ~Watch()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        poke();
        thread_.join();  // the thread closes the descriptors it holds
        if (wake_ >= 0) ::close(wake_);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Watches the request about to be sent on socket until the deadline. Returns once the
    // thread has taken the socket: what arrives from then on belongs to this request.
    void start(http_t* http, const QDeadlineTimer& until)
    {
        const int socket = httpGetFd(http);
        std::unique_lock lock(mutex_);
        http_ = http;
        if (nextFd_ >= 0 && nextFd_ != fd_) ::close(nextFd_);
        // A descriptor of the watch's own: CUPS may close or reopen its socket meanwhile.
        nextFd_ = socket >= 0 ? ::fcntl(socket, F_DUPFD_CLOEXEC, 0) : -1;
        number_ = socket;
        peerLength_ = sizeof peer_;
        if (nextFd_ < 0 || ::getpeername(nextFd_, reinterpret_cast<sockaddr*>(&peer_), &peerLength_) != 0)
            peerLength_ = 0;
        until_ = until;
        armed_ = true;
        fired_ = false;
        heard_ = false;
        deaf_ = false;
        ++round_;
        served(lock);
    }
    // Ends the watch of the request; true when the deadline had cut it off first, with
    // *slow telling whether any of its answer had come (every byte that came before the
    // call is counted).
    bool settle(bool* slow)
    {
        std::unique_lock lock(mutex_);
        served(lock);
        const bool fired = fired_;
        *slow = heard_;
        armed_ = false;
        fired_ = false;
        ++round_;
        poke();
        return fired;
    }

private:
    void poke()
    {
        const quint64 one = 1;
        if (wake_ < 0) return;
        [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    }
    // Waits until the thread has gone through its loop once since now.
    void served(std::unique_lock<std::mutex>& lock)
    {
        const quint64 ask = ++asked_;
        poke();
        servedCv_.wait(lock, [&] { return done_ >= ask || ended_; });
    }
    static int arrivalSignal() { return SIGRTMIN + 4; }
    // The socket's arrivals are signalled to this thread (called on it), or no longer.
    void tell(int fd) const
    {
        if (fd < 0) return;
        const f_owner_ex owner {F_OWNER_TID, ::gettid()};
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETOWN_EX, &owner) != 0 || ::fcntl(fd, F_SETSIG, arrivalSignal()) != 0) return;
        ::fcntl(fd, F_SETFL, flags | O_ASYNC);
    }
    static void quiet(int fd)
    {
        if (fd < 0) return;
        if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0 && (flags & O_ASYNC))
            ::fcntl(fd, F_SETFL, flags & ~O_ASYNC);
    }
    // Reads the arrivals signalled so far; they count for the request being watched
    // unless they came before it (count false).
    void takeArrivals(bool count)
    {
        signalfd_siginfo info {};
        while (signals_ >= 0 && ::read(signals_, &info, sizeof info) == ssize_t(sizeof info))
            if (count && armed_ && int(info.ssi_signo) == arrivalSignal() && int(info.ssi_code) == POLL_IN
                && int(info.ssi_fd) == fd_)
                heard_ = true;
    }
    void run()
    {
        // Blocked here only: the signal is aimed at this thread, never at another. (SIGIO
        // is what the system sends when too many signals wait; it tells nothing.)
        sigset_t mask;
        sigemptyset(&mask);
        sigaddset(&mask, arrivalSignal());
        sigaddset(&mask, SIGIO);
        pthread_sigmask(SIG_BLOCK, &mask, nullptr);
        signals_ = ::signalfd(-1, &mask, SFD_NONBLOCK | SFD_CLOEXEC);
        int seenRound = -1;
        std::unique_lock lock(mutex_);
        while (!stop_) {
            // The descriptors are closed only here: never while this thread polls one.
            if (nextFd_ != fd_) {
                quiet(fd_);
                if (fd_ >= 0) ::close(fd_);
                fd_ = nextFd_;
                tell(fd_);
            }
            // What came before a request was started is the last answer's.
            takeArrivals(seenRound == round_);
            seenRound = round_;
            if (done_ != asked_) {
                done_ = asked_;
                servedCv_.notify_all();
            }
            const bool watching = armed_ && !fired_;
            qint64 left = watching ? until_.remainingTime() : -1;
            if (watching && left == 0) {
                if (fd_ >= 0) ::shutdown(fd_, SHUT_RD);
                fired_ = true;
                continue;
            }
            // Cut off, CUPS asks again on a fresh socket: that one is cut off too until the
            // request is given up.
            if (armed_ && fired_) {
                cutReconnected();
                left = kRecutMs;
            }
            const int round = round_;
            // A look at the socket as well: a byte seen there came, whatever the signals say.
            const int listenTo = watching && !heard_ && !deaf_ ? fd_ : -1;
            lock.unlock();
            pollfd p[3] = {{wake_, POLLIN, 0}, {signals_, POLLIN, 0}, {listenTo, POLLIN, 0}};
            ::poll(p, 3, left < 0 ? -1 : int(std::min<qint64>(left, 1 << 30)));
            if (p[0].revents & POLLIN) {
                quint64 count = 0;
                [[maybe_unused]] const ssize_t n = ::read(wake_, &count, sizeof count);
            }
            lock.lock();
            if (round != round_) continue;
            if (p[2].revents & POLLIN)
                heard_ = true;
            else if (p[2].revents)
                deaf_ = true;  // closed or failed: nothing more to hear, the request ends by itself
        }
        quiet(fd_);
        if (nextFd_ >= 0 && nextFd_ != fd_) ::close(nextFd_);
        if (fd_ >= 0) ::close(fd_);
        fd_ = nextFd_ = -1;
        if (signals_ >= 0) ::close(signals_);
        signals_ = -1;
        ended_ = true;
        servedCv_.notify_all();
    }

    // The socket CUPS now holds for the request, when it leads to the same server, shut for
    // reading as well. CUPS takes the lowest free number for it, which is the old one's only
    // while no other descriptor below it was freed meanwhile (by any thread of the program):
    // the number is asked of the connection itself. (CUPS sets it on the asking thread; this
    // thread only reads it, and a number read while it changes names a socket that is
    // checked for its server before it is cut, or none.)
    void cutReconnected()
    {
        if (peerLength_ == 0) return;
        const int current = http_ ? httpGetFd(http_) : -1;
        for (const int number : {current, number_}) {
            if (number < 0) continue;
            const int fd = ::fcntl(number, F_DUPFD_CLOEXEC, 0);
            if (fd < 0) continue;
            sockaddr_storage peer {};
            socklen_t length = sizeof peer;
            if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 && length == peerLength_
                && memcmp(&peer, &peer_, length) == 0)
                ::shutdown(fd, SHUT_RD);
            ::close(fd);
            if (current == number_) break;
        }
    }
    static constexpr qint64 kRecutMs = 5;

    std::mutex mutex_;
    std::condition_variable servedCv_;
    quint64 asked_ = 0, done_ = 0;
    int wake_ = -1;
    int signals_ = -1;  // this thread's signals of arrival
    http_t* http_ = nullptr;  // the connection whose request is watched
    int number_ = -1;  // its socket's number when the request was sent
    sockaddr_storage peer_ {};
    socklen_t peerLength_ = 0;
    int fd_ = -1, nextFd_ = -1;
    QDeadlineTimer until_;
    bool armed_ = false, fired_ = false, heard_ = false, deaf_ = false, stop_ = false, ended_ = false;
    int round_ = 0;
    std::thread thread_;
};

Errand::Errand() : outer_(currentErrand) { currentErrand = this; }

void Errand::markSilent(bool slow, qint64 waitedMs)
{
    if (!silent_) {
        slow_ = slow;
        waitedMs_ = waitedMs;
    }
    silent_ = true;
}

Errand::~Errand() { currentErrand = outer_; }

int DeadlinesWaitedOut() { return waitedOut; }

void setDeadline(int ms) { deadlineMs = ms > 0 ? ms : 1; }

int deadline() { return deadlineMs; }

Connection::Connection() : until_(deadlineMs.load())
{
    since_.start();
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
    if (http_) {
        watch_ = std::make_unique<Watch>();
        watch_->start(http_, until_);
    }
}

Connection::~Connection()
{
    watch_.reset();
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
    watch_.reset();
    httpClose(http_);
    http_ = nullptr;
}

void Connection::arm()
{
    if (gaveUp_) return;
    until_.setRemainingTime(deadlineMs.load());
    since_.start();
    if (watch_) watch_->start(http_, until_);
}

void Connection::giveUp(bool slow, qint64 waitedMs) const
{
    gaveUp_ = true;
    slow_ = slow;
    until_.setRemainingTime(0);
    if (http_) httpSetTimeout(http_, kGivenUpLookSeconds, &Connection::stillWaiting, const_cast<Connection*>(this));
    wentSilent(slow, waitedMs);
}

bool Connection::expired() const
{
    if (gaveUp_) return true;
    if (!http_) return until_.hasExpired();  // the connection itself took the deadline
    bool slow = false;
    if (watch_ && watch_->settle(&slow)) {
        // Cut off at the deadline.
        giveUp(slow, deadlineMs.load());
        return true;
    }
    // A wait that does not ask stillWaiting (the rest of an answer) fails the request once
    // the scheduler has been silent for the deadline: a request that failed at least a
    // deadline after it was sent, with the connection silent that long, failed for the
    // silence. (The connection's traffic is known to the second.)
    if (!until_.hasExpired() || cupsLastError() <= IPP_STATUS_OK_CONFLICTING) return false;
    const qint64 silentSeconds = qint64(time(nullptr)) - qint64(httpGetActivity(http_));
    if (silentSeconds < std::max(1, deadlineMs.load() / 1000)) return false;
    giveUp(false, since_.elapsed());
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

int Connection::stillWaiting(http_t*, void* self)
{
    // Called once a wait has seen no byte come or go for the whole deadline: the scheduler
    // is taken as silent. A later request on the connection (a call that makes several)
    // gives up at once.
    auto* c = static_cast<Connection*>(self);
    if (c->gaveUp_) return 0;
    // CUPS may send the request once more on a fresh socket after it gave up (after its
    // own fixed wait for the scheduler's go-ahead): its first look then gives up at once.
    bool slow = false;
    if (c->watch_) c->watch_->settle(&slow);
    c->giveUp(slow, c->since_.elapsed());
    return 0;
}

namespace {
// The time this thread's print waited for the scheduler, in seconds to a tenth (never more
// than waited); the deadline outside a print.
QString waitedSeconds()
{
    const qint64 ms = currentErrand && currentErrand->waitedMs() > 0 ? currentErrand->waitedMs() : deadlineMs.load();
    return QString::number(double(ms / 100) / 10.0, 'g', 6);
}
}  // namespace

QString NotAnsweringText()
{
    return QStringLiteral("Server printer (CUPS) tidak menjawab dalam %1 detik.").arg(waitedSeconds());
}

QString AnswersTooSlowlyText()
{
    return QStringLiteral("Server printer (CUPS) menjawab terlalu lambat: jawabannya belum lengkap dalam %1 detik.")
        .arg(waitedSeconds());
}

QString LateText() { return currentErrand && currentErrand->slow_ ? AnswersTooSlowlyText() : NotAnsweringText(); }

}  // namespace PrintServer
