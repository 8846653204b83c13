#include "support/PrivateCups.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <cups/cups.h>
#include <signal.h>
#include <sys/stat.h>

namespace {
bool writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(text.toUtf8());
    return true;
}
}  // namespace

PrivateCups::PrivateCups()
{
    dir_.setAutoRemove(true);
    hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    oldServer_ = qgetenv("CUPS_SERVER");
}

PrivateCups::~PrivateCups()
{
    if (pid_ > 0) {
        ::kill(pid_t(pid_), SIGTERM);
        for (int i = 0; i < 50 && ::kill(pid_t(pid_), 0) == 0; ++i) QThread::msleep(100);
    }
    if (hadServer_)
        qputenv("CUPS_SERVER", oldServer_);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

QString PrivateCups::socketPath() const { return dir_.filePath(QStringLiteral("cups.sock")); }

bool PrivateCups::run(const QString& program, const QStringList& args, QString* error)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("%1 %2 failed: %3%4")
                         .arg(program, args.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAllStandardError()),
                              p.errorString());
        return false;
    }
    return true;
}

bool PrivateCups::start(QString* error)
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"});
    if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty()) {
        if (error) *error = QStringLiteral("cupsd or lpadmin is not installed");
        return false;
    }
    if (!dir_.isValid()) {
        if (error) *error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString root = dir_.path();
    // The scheduler drops to lp for backends and filters; they must reach the folders.
    ::chmod(QFile::encodeName(root).constData(), 0755);
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "conf", "conf/ppd"}) {
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
        ::chmod(QFile::encodeName(root + QLatin1Char('/') + QLatin1String(sub)).constData(), 0755);
    }
    ::chmod(QFile::encodeName(root + "/spool/tmp").constData(), 01777);
    const QString conf = root + QStringLiteral("/conf");
    writeFile(conf + "/cupsd.conf",
              QStringLiteral("LogLevel warn\n"
                             "Listen %1\n"
                             "Browsing Off\n"
                             "WebInterface No\n"
                             "DefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                             "  </Limit>\n</Policy>\n")
                  .arg(socketPath()));
    writeFile(conf + "/cups-files.conf",
              QStringLiteral("User lp\nGroup lp\nSystemGroup root\n"
                             "ServerRoot %1/conf\nRequestRoot %1/spool\n"
                             "TempDir %1/spool/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                             "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\n"
                             "FileDevice No\nSandboxing Relaxed\n")
                  .arg(root));
    // CUPS_SERVER before the first CUPS call of this process; cupsSetServer for a library
    // that has already read it.
    qputenv("CUPS_SERVER", QFile::encodeName(socketPath()));
    cupsSetServer(QFile::encodeName(socketPath()).constData());

    QProcess daemon;
    daemon.setProgram(cupsd);
    daemon.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), conf + "/cupsd.conf", QStringLiteral("-s"),
                         conf + "/cups-files.conf"});
    daemon.setStandardOutputFile(root + "/log/stdout");
    daemon.setStandardErrorFile(root + "/log/stderr");
    if (!daemon.startDetached(&pid_)) {
        if (error) *error = QStringLiteral("cupsd did not start");
        return false;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
        if (QFileInfo::exists(socketPath()) && run(QStringLiteral("lpstat"), {"-h", socketPath(), "-r"}, nullptr))
            return true;
        QThread::msleep(100);
    }
    QFile log(root + "/log/error_log"), err(root + "/log/stderr");
    log.open(QIODevice::ReadOnly);
    err.open(QIODevice::ReadOnly);
    if (error)
        *error = QStringLiteral("cupsd did not answer: %1 %2")
                     .arg(QString::fromLocal8Bit(err.readAll()), QString::fromLocal8Bit(log.readAll()));
    return false;
}

bool PrivateCups::addRawQueue(const QString& name, QString* error)
{
    listener_ = std::make_unique<QTcpServer>();
    if (!listener_->listen(QHostAddress::LocalHost, 0)) {
        if (error) *error = listener_->errorString();
        return false;
    }
    const QString uri = QStringLiteral("socket://127.0.0.1:%1").arg(listener_->serverPort());
    return run(QStringLiteral("lpadmin"), {"-h", socketPath(), "-p", name, "-E", "-v", uri}, error)
        && run(QStringLiteral("lpadmin"), {"-h", socketPath(), "-d", name}, error);
}

QByteArray PrivateCups::waitForJob(int timeoutMs)
{
    QByteArray bytes;
    if (!listener_) return bytes;
    QDeadlineTimer deadline(timeoutMs);
    QTcpSocket* peer = nullptr;
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!peer) {
            if (listener_->waitForNewConnection(50)) peer = listener_->nextPendingConnection();
            continue;
        }
        peer->waitForReadyRead(100);
        bytes += peer->readAll();
        if (peer->state() != QAbstractSocket::ConnectedState) {
            bytes += peer->readAll();
            break;
        }
    }
    return bytes;
}
