#pragma once
// A CUPS scheduler of the test's own: cupsd with its own configuration folder, listening
// only on a Unix socket, with raw queues that send to socket://127.0.0.1:<port> where a
// RawListener plays the network receipt printer. CUPS_SERVER names the socket for the
// life of the object (set before the first CUPS call of any thread that prints).
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The print server CUPS_SERVER names when the object is made comes back when it goes;
// meanwhile use() points this process's CUPS calls at another (each thread at its next call).
class ScopedCupsServer {
public:
    ScopedCupsServer();
    explicit ScopedCupsServer(const QByteArray& server);
    ~ScopedCupsServer();
    ScopedCupsServer(const ScopedCupsServer&) = delete;
    ScopedCupsServer& operator=(const ScopedCupsServer&) = delete;
    void use(const QByteArray& server);

private:
    QByteArray old_;
    bool had_ = false;
};

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    // False with the reason when cupsd could not start on this machine.
    bool ok() const { return ok_; }
    QString whyNot() const { return whyNot_; }
    QString socketPath() const;

    // A raw queue to 127.0.0.1:port, enabled and accepting. False with the tool's output.
    bool addRawQueue(const QString& name, int port, QString* error = nullptr);
    // A queue with a driver (a PPD of a printer that takes PDF as it is) to 127.0.0.1:port:
    // not raw, so a report may print on it, and the listener still gets the PDF itself.
    bool addPdfQueue(const QString& name, int port, QString* error = nullptr);
    bool setDefault(const QString& name);
    bool removeQueue(const QString& name);  // lpadmin -x
    bool stop(const QString& name);  // cupsdisable
    // The scheduler frozen (SIGSTOP) and thawed (SIGCONT): a server that hangs, with its
    // socket still taking connections.
    bool freeze();
    void thaw();
    // The number of jobs of the queue that are not finished.
    int activeJobs(const QString& name);
    QString errorLog() const;

private:
    bool tool(const QString& program, QStringList args, QString* output = nullptr);

    QTemporaryDir dir_;
    QProcess cupsd_;
    ScopedCupsServer server_;
    bool ok_ = false;
    QString whyNot_;
};

// A stand-in print server: a Unix socket of its own that CUPS_SERVER names for the life of
// the object, and a thread that accepts every connection on it.
class StandInScheduler {
public:
    bool listening() const { return fd_ >= 0; }
    int connections() const { return connections_; }

protected:
    // Listens on socketName in a folder of its own; once it does, this process's CUPS calls
    // go there.
    explicit StandInScheduler(const QString& socketName);
    ~StandInScheduler();
    // Accepts on a thread of its own until stopped, handing each connection to accepted.
    void acceptEach(std::function<void(int)> accepted);
    // No more connections: the accepting thread has ended when this returns.
    void stopAccepting();
    std::atomic<bool> stop_ {false};

private:
    QTemporaryDir dir_;
    int fd_ = -1;
    std::atomic<int> connections_ {0};
    ScopedCupsServer server_;
    std::thread thread_;
};

// A print server that accepts every connection on a Unix socket and never answers (a hung
// scheduler). CUPS_SERVER names it for the life of the object.
class SilentScheduler : public StandInScheduler {
public:
    SilentScheduler();
    ~SilentScheduler();

private:
    std::vector<int> held_;  // held, never read from or written to
};

// A slow print server: a proxy on a Unix socket of its own in front of a scheduler's,
// handing each answer on `delayMs` after the scheduler gave it (once per request, not per
// piece of it). With `pieces` above 1, every block of an answer as the scheduler wrote it
// goes on in that many pieces instead, each `delayMs` late (the first as well): a server
// whose every answer trickles. CUPS_SERVER names it for the life of the object.
class SlowScheduler : public StandInScheduler {
public:
    // As many pieces as bytes: every answer trickles one byte at a time, except its first,
    // which the client has at once, as soon as it asks.
    static constexpr int kByteByByte = 1 << 20;
    SlowScheduler(const QString& upstreamSocket, int delayMs, int pieces = 1);
    ~SlowScheduler();
    // A descriptor of this process below the client's is closed as each of the first
    // requests comes, as a program's other threads close theirs: a socket the client opens
    // afresh (CUPS asking again after its connection was cut) then takes that lower number
    // instead of its old one.
    void freeDescriptorsAsRequestsCome();
    // How many pieces of answer, each as the scheduler wrote it, reached a client whole
    // through the trickle (none was cut off before its last byte); a go-ahead ("100
    // Continue") is no answer.
    int wholeAnswers() const { return whole_; }

private:
    void pump(int client);
    void freeOne();
    std::vector<int> spares_;  // descriptors opened before the client's, closed one a request
    std::atomic<int> whole_ {0};
    QString upstream_;
    int delayMs_ = 0;
    int pieces_ = 1;
    std::mutex mutex_;
    std::vector<std::thread> pumps_;
};

// A TCP listener on 127.0.0.1 that keeps every byte its clients send, like a raw network
// printer (port 9100 style). Each connection is read to its end, then closed.
class RawListener {
public:
    // A printer slower than the network: `bytes` at a time with `pauseMs` between reads
    // through a small receive buffer, so the sender sees it take them; after `stopAfter`
    // bytes (when not negative) it takes nothing more and keeps the connection open.
    struct Pace {
        int bytes = 0;  // 0: as fast as they come
        int pauseMs = 0;
        qsizetype stopAfter = -1;
        // With the system's receive buffer instead of the small one: the printer takes a
        // whole receipt at once and prints it at its pace.
        bool holdsEverything = false;
    };
    // Listens on the given port (0: any free port).
    explicit RawListener(int port = 0);
    RawListener(int port, Pace pace);
    ~RawListener();
    bool listening() const { return fd_ >= 0; }
    int port() const { return port_; }
    QByteArray received() const;
    int connections() const { return connections_; }
    // Waits until at least n bytes arrived and every connection closed, or ms passed.
    bool waitFor(qsizetype n, int ms) const;

    // A port that nothing listens on now (bound once, then released).
    static int freePort();

private:
    void run();
    int fd_ = -1;
    int port_ = 0;
    Pace pace_;
    std::atomic<bool> stop_ {false};
    std::atomic<int> connections_ {0};
    std::atomic<int> open_ {0};
    mutable std::mutex mutex_;
    QByteArray received_;
    std::thread thread_;
};
