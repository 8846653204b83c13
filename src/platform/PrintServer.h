#pragma once
// The print server (the CUPS scheduler) under a deadline. A scheduler that accepts a
// connection and never answers would hold a CUPS call for minutes: every call of ours
// goes over a connection of our own whose requests give up once the scheduler has been
// silent for the deadline, and only ever off the window's thread.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>
#include <memory>

typedef struct _http_s http_t;
typedef struct cups_dest_s cups_dest_t;

namespace PrintServer {

// The deadline of every call to the scheduler, in ms (the receipt print deadline).
void setDeadline(int ms);
int deadline();

// A connection to the scheduler CUPS_SERVER (or the client configuration) names. A request
// on it gives up once the scheduler has been silent for the deadline (no byte of the
// answer, or of the request's sending, for that long), and once its whole answer has not
// come within the deadline, however it trickles: an answer in pieces is no failure while
// the last piece comes within the deadline. Once one request has given up, the
// connection stays given up (its later requests give up at their first look).
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* get() const { return http_; }
    explicit operator bool() const { return http_ != nullptr; }
    // The deadline counts afresh from now, for the next request and its whole answer (the
    // connection's first request counts from the connection).
    void arm();
    // True once a request gave up at the deadline (asked after the request: a request
    // that failed after the scheduler's silence or its answer's lateness is judged so
    // here), when the connection itself took the deadline, or when it was made in an
    // errand that had already found the scheduler silent (it then holds no connection).
    // Asking ends the deadline of the request just made.
    bool expired() const;
    // Whether the request that gave up had its answer coming, only too slowly to be whole
    // within the deadline (rather than no answer at all).
    bool tooSlow() const { return slow_; }
    // Drops the connection at once: what it still holds for the scheduler (the rest of a
    // document) is discarded, never delivered later.
    void abort();
    // The named queue (the default one for an empty name) with its options, asked over
    // this connection only, or null; free it with cupsFreeDests(1, dest). (cupsGetNamedDest
    // would go on looking over the thread's own connection, which has no deadline.)
    cups_dest_t* dest(const QString& name) const;

private:
    class Watch;
    static int stillWaiting(http_t* http, void* self);
    // waitedMs: how long the request had waited for the scheduler when it was given up.
    void giveUp(bool slow, qint64 waitedMs) const;
    http_t* http_ = nullptr;
    mutable QDeadlineTimer until_;  // a deadline from the connection or the last arm()
    QElapsedTimer since_;  // from the connection or the last arm(): how long its request waited
    mutable bool gaveUp_ = false;
    mutable bool slow_ = false;
    // Cuts the answer off once the deadline has passed, however it trickles: CUPS itself
    // waits only for the next byte.
    std::unique_ptr<Watch> watch_;
};

// One print (or one list of printers) and every request it makes to the scheduler on
// this thread. A print makes many: the queue's kind, its state, the job, its document,
// the watch, the cancel; each on a connection of its own, and each sent request counts
// as traffic. Without a shared memory each would wait out the deadline afresh, and a
// scheduler that stopped answering would be named only after several deadlines. While
// an errand lives, a request of it that gives up at the deadline marks the scheduler
// silent for the rest of the errand: connections made afterwards on the thread hold no
// connection at all and give up at once, so the print ends one deadline after the
// scheduler went silent.
class Errand {
public:
    Errand();
    ~Errand();
    Errand(const Errand&) = delete;
    Errand& operator=(const Errand&) = delete;
    // The scheduler did not answer a request of the errand within the deadline: silent,
    // or answering too slowly (slow()).
    bool silent() const { return silent_; }
    bool slow() const { return slow_; }
    qint64 waitedMs() const { return waitedMs_; }
    // waitedMs: how long the request that gave up had waited for the scheduler.
    void markSilent(bool slow = false, qint64 waitedMs = 0);

private:
    friend class Connection;
    friend QString LateText();
    Errand* outer_ = nullptr;
    bool silent_ = false;
    bool slow_ = false;
    qint64 waitedMs_ = 0;  // of the first request that gave up
};

// How many times, since the start, a request has waited out the deadline and given up:
// each is one deadline of the scheduler's silence (each is logged as well).
int DeadlinesWaitedOut();

// The cashier's words for a scheduler that did not answer within the deadline, and for
// one whose answer was still coming, too slowly, when the deadline ran out. They name the
// time its request waited before it was given up: in this thread's print (its errand), the
// first request's that gave up; outside one, the deadline.
QString NotAnsweringText();
QString AnswersTooSlowlyText();
// The words for what this thread's print met (its errand): too slow an answer, else none.
QString LateText();

}  // namespace PrintServer
