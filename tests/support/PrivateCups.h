#pragma once
// A private CUPS scheduler for printing tests: its own configuration, spool and Unix
// socket under a temporary folder, pointed to by CUPS_SERVER (and cupsSetServer) before
// the test's first CUPS call. A raw queue sends jobs to socket://127.0.0.1:<port>, where
// the test listens like a network printer. Backends run as lp, never root.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QTcpServer;

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // False with a reason when cupsd or lpadmin is missing or the scheduler does not start.
    bool start(QString* error);
    // Adds a raw queue (made the default) whose device is the listener.
    bool addRawQueue(const QString& name, QString* error);
    QString socketPath() const;

    // Waits (spinning the event loop) until a job's bytes arrive and the connection ends.
    QByteArray waitForJob(int timeoutMs);

private:
    bool run(const QString& program, const QStringList& args, QString* error);
    QTemporaryDir dir_;
    qint64 pid_ = 0;
    std::unique_ptr<QTcpServer> listener_;
    QByteArray oldServer_;
    bool hadServer_ = false;
};
