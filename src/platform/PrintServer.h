#pragma once
// The print server (the CUPS scheduler) under a deadline. A scheduler that accepts a
// connection and never answers would hold a CUPS call for minutes: every call of ours
// goes over a connection of our own whose requests give up once the scheduler has been
// silent for the deadline, and only ever off the window's thread.
#include <QDeadlineTimer>
#include <QString>

typedef struct _http_s http_t;
typedef struct cups_dest_s cups_dest_t;

namespace PrintServer {

// The deadline of every call to the scheduler, in ms (the receipt print deadline).
void setDeadline(int ms);
int deadline();

// A connection to the scheduler CUPS_SERVER (or the client configuration) names. A request
// on it gives up once the scheduler has been silent for the deadline, counted from the
// connection, the last arm() or the connection's last traffic.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* get() const { return http_; }
    explicit operator bool() const { return http_ != nullptr; }
    // The deadline counts afresh from now, for the next request.
    void arm();
    // True once a request gave up at the deadline.
    bool expired() const { return until_.hasExpired(); }
    // Drops the connection at once: what it still holds for the scheduler (the rest of a
    // document) is discarded, never delivered later.
    void abort();
    // The named queue (the default one for an empty name) with its options, asked over
    // this connection only, or null; free it with cupsFreeDests(1, dest). (cupsGetNamedDest
    // would go on looking over the thread's own connection, which has no deadline.)
    cups_dest_t* dest(const QString& name) const;

private:
    static int stillWaiting(http_t* http, void* self);
    http_t* http_ = nullptr;
    QDeadlineTimer until_;
    long long activity_ = 0;  // the connection's last traffic as last seen (seconds)
};

// The cashier's words for a scheduler that did not answer within the deadline.
QString NotAnsweringText();

}  // namespace PrintServer
