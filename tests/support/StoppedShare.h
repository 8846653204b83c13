#pragma once
// A share that stops answering, as a shop meets one: a FUSE view (bindfs) of a folder,
// stopped with SIGSTOP. It is made only inside a worker (this test binary run again) that
// runs in a mount namespace of its own, so no other program on the machine (another test
// binary among them) ever meets the stopped mount. The test that starts the worker kills
// the share's server in the end, whatever the worker did; the namespace goes with it.
// Where the machine allows no such namespace or FUSE mount, the test is skipped.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include "support/QtChecks.h"

namespace stoppedshare {

// The environment variable that names the worker's folder: the share's disk and view lie
// in it, and the share server's process id is written there.
inline const char* const kFolderEnv = "KV_STOPPED_SHARE_DIR";

inline QString pidFile(const QString& folder) { return folder + QStringLiteral("/share.pid"); }

// Why this machine cannot run a worker with a share of its own; empty when it can.
inline std::string Refusal()
{
    for (const char* tool : {"bindfs", "unshare"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return std::string(tool) + " is not installed";
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) return "this machine has no /dev/fuse";
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                 QStringLiteral("true")});
    if (!probe.waitForFinished(kHangMs) || probe.exitCode() != 0) return "this machine allows no mount namespace";
    return {};
}

// The test's side: runs the worker tests `filter` names in a namespace of their own, their
// folder `folder`; kills the share's server when it ends.
class Worker {
public:
    Worker(const QString& folder, const QString& filter, const QList<QPair<QString, QString>>& extraEnv = {})
        : folder_(folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFolderEnv), folder);
        for (const auto& [name, value] : extraEnv) env.insert(name, value);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("unshare"),
                      {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                       QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                       QStringLiteral("--gtest_filter=") + filter});
    }
    ~Worker()
    {
        if (const qint64 pid = process.processId(); pid > 0) ::kill(pid_t(pid), SIGKILL);
        process.waitForFinished(kHangMs);
        killServer();
    }
    // The share's server, killed: whatever waited on the view fails, and nothing holds the
    // namespace any more.
    void killServer()
    {
        QFile file(pidFile(folder_));
        if (!file.open(QIODevice::ReadOnly)) return;
        const qint64 pid = file.readAll().trimmed().toLongLong();
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid > 0 && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains("bindfs"))
            ::kill(pid_t(pid), SIGKILL);
    }

    QProcess process;

private:
    QString folder_;
};

// The worker's side: a view (`folder`/view) of a folder of the worker's own, answering, then
// stopped.
class Share {
public:
    // Mounts the view; false (with why()) when it does not come up.
    bool mount()
    {
        const QString folder = qEnvironmentVariable(kFolderEnv);
        disk = folder + QStringLiteral("/disk");
        view = folder + QStringLiteral("/view");
        QDir().mkpath(disk);
        QDir().mkpath(view);
        // Named as the kernel lists it, and never asked again once mounted.
        view = QDir(view).canonicalPath();
        qint64 pid = 0;
        if (!QProcess::startDetached(QStringLiteral("bindfs"), {QStringLiteral("-f"), disk, view}, QString(), &pid)) {
            why_ = "bindfs did not start";
            return false;
        }
        pid_ = pid;
        QFile file(pidFile(folder));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(pid)) <= 0) {
            why_ = "the share's process id could not be written";
            return false;
        }
        file.close();
        QElapsedTimer waited;
        waited.start();
        while (!mounted()) {
            if (waited.elapsed() > kHangMs) {
                why_ = "the share was not mounted";
                return false;
            }
            QThread::msleep(20);
        }
        return true;
    }
    // From here on nothing on the view answers. The signal only asks: a server thread
    // still running may answer one more request (an open, say, whose file's close would
    // then wait on the stopped server past any kill), so this returns once every one of
    // its threads is stopped.
    void stop() const
    {
        ::kill(pid_t(pid_), SIGSTOP);
        QElapsedTimer waited;
        waited.start();
        while (!stopped() && waited.elapsed() < kHangMs) QThread::msleep(5);
    }
    // The server answers again: what waited on the view goes on.
    void resume() const
    {
        if (pid_ > 0) ::kill(pid_t(pid_), SIGCONT);
    }
    // The server is gone, as a share whose file server died: the view answers every request
    // at once with ENOTCONN. True once it does.
    bool end() const
    {
        ::kill(pid_t(pid_), SIGKILL);
        const QByteArray name = QFile::encodeName(view);
        QElapsedTimer waited;
        waited.start();
        struct stat st { };
        while (!(::stat(name.constData(), &st) != 0 && errno == ENOTCONN)) {
            if (waited.elapsed() > kHangMs) return false;
            QThread::msleep(5);
        }
        return true;
    }
    // How many requests to the view wait on the server, as the kernel's FUSE control files
    // say (mounted in this namespace the first time); -1 when they cannot be read. A test
    // waits for one to know that what it started has reached the stopped share.
    int waitingRequests()
    {
        const char* const connections = "/sys/fs/fuse/connections";
        if (connection_.isEmpty()) connection_ = connectionName();
        if (connection_.isEmpty()) return -1;
        const QString dir = QString::fromLatin1(connections) + QLatin1Char('/') + connection_;
        if (!QFile::exists(dir)) ::mount("none", connections, "fusectl", 0, nullptr);
        QFile waiting(dir + QStringLiteral("/waiting"));
        if (!waiting.open(QIODevice::ReadOnly)) return -1;
        bool ok = false;
        const int n = waiting.readAll().trimmed().toInt(&ok);
        return ok ? n : -1;
    }
    const std::string& why() const { return why_; }

    QString disk, view;

private:
    // Read from the kernel's list, never by asking the mount itself.
    bool mounted() const
    {
        QFile info(QStringLiteral("/proc/self/mountinfo"));
        if (!info.open(QIODevice::ReadOnly)) return false;
        const QByteArray point = ' ' + QFile::encodeName(view) + ' ';
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.contains(point) && line.contains(" - fuse")) return true;
        return false;
    }

    // The view's FUSE connection is named by its device's minor number (the third field of
    // its line in the kernel's list, "major:minor").
    QString connectionName() const
    {
        QFile info(QStringLiteral("/proc/self/mountinfo"));
        if (!info.open(QIODevice::ReadOnly)) return {};
        const QByteArray point = ' ' + QFile::encodeName(view) + ' ';
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (!line.contains(point) || !line.contains(" - fuse")) continue;
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 3) return {};
            const QList<QByteArray> device = fields[2].split(':');
            return device.size() == 2 ? QString::fromLatin1(device[1]) : QString();
        }
        return {};
    }

    // Every thread of the server stopped, as the kernel says ("T" in each task's stat).
    bool stopped() const
    {
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid_);
        const QStringList ids = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (ids.isEmpty()) return false;
        for (const QString& id : ids) {
            QFile stat(tasks + QLatin1Char('/') + id + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly)) return false;
            const QByteArray line = stat.readAll();
            // The state follows the command's closing parenthesis.
            const qsizetype close = line.lastIndexOf(')');
            if (close < 0 || close + 2 >= line.size() || (line[close + 2] != 'T' && line[close + 2] != 't'))
                return false;
        }
        return true;
    }

    qint64 pid_ = 0;
    QString connection_;
    std::string why_;
};

}  // namespace stoppedshare
