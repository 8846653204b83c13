#include "support/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <vector>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text);
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

// A connection to the Unix socket at path; -1 when nothing accepts there.
int connectUnix(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    qstrncpy(addr.sun_path, p.constData(), sizeof addr.sun_path);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True once something accepts connections on the Unix socket.
bool socketAnswers(const QString& path)
{
    const int fd = connectUnix(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// A Unix socket listening at path, for a stand-in scheduler; -1 when it cannot be made.
int listenUnix(const QByteArray& path)
{
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof addr.sun_path) return -1;
    std::copy(path.begin(), path.end(), addr.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Takes the connections of the listening socket fd one after another, on the calling
// thread, until stop: each goes to handle.
template <class Handle> void acceptUntil(int fd, const std::atomic<bool>& stop, Handle handle)
{
    while (!stop) {
        pollfd p {fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int c = ::accept(fd, nullptr, nullptr);
        if (c >= 0) handle(c);
    }
}

}  // namespace

ScopedCupsServer::ScopedCupsServer() : old_(qgetenv("CUPS_SERVER")), had_(qEnvironmentVariableIsSet("CUPS_SERVER")) { }

ScopedCupsServer::ScopedCupsServer(const QByteArray& server) : ScopedCupsServer() { use(server); }

ScopedCupsServer::~ScopedCupsServer()
{
    if (had_)
        qputenv("CUPS_SERVER", old_);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

void ScopedCupsServer::use(const QByteArray& server)
{
    qputenv("CUPS_SERVER", server);
    cupsSetServer(nullptr);  // this thread reads CUPS_SERVER again at its next CUPS call
}

PrivateCups::PrivateCups()
{
    const QString cupsd = QFileInfo::exists("/usr/sbin/cupsd") ? QStringLiteral("/usr/sbin/cupsd")
                                                               : QStandardPaths::findExecutable("cupsd");
    if (cupsd.isEmpty()) {
        whyNot_ = QStringLiteral("cupsd is not installed");
        return;
    }
    if (!dir_.isValid()) {
        whyNot_ = QStringLiteral("no temporary folder");
        return;
    }
    // Backends run as lp and must reach the spooled files below this folder.
    QFile::setPermissions(dir_.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                              | QFile::ReadOther | QFile::ExeOther);
    const QString d = dir_.path();
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "ppd", "log"}) QDir(d).mkpath(sub);

    const bool root = ::geteuid() == 0;
    const QByteArray files = "ServerRoot " + d.toUtf8()
        + "\n"
          "RequestRoot "
        + d.toUtf8()
        + "/spool\n"
          "TempDir "
        + d.toUtf8()
        + "/spool/tmp\n"
          "CacheDir "
        + d.toUtf8()
        + "/cache\n"
          "StateDir "
        + d.toUtf8()
        + "/state\n"
          "ServerBin /usr/lib/cups\n"
          "DataDir /usr/share/cups\n"
          "AccessLog "
        + d.toUtf8()
        + "/log/access_log\n"
          "ErrorLog "
        + d.toUtf8()
        + "/log/error_log\n"
          "PageLog "
        + d.toUtf8()
        + "/log/page_log\n"
          "FileDevice No\n"
        + (root ? QByteArray("User lp\nGroup lp\nSystemGroup root\n") : QByteArray());
    const QByteArray conf = "Listen " + socketPath().toUtf8()
        + "\n"
          "LogLevel debug\n"
          "Browsing No\n"
          "WebInterface No\n"
          "DefaultAuthType None\n"
          "JobRetryInterval 1\n"
          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
          "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
          "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n";
    if (!writeFile(d + "/cups-files.conf", files) || !writeFile(d + "/cupsd.conf", conf)) {
        whyNot_ = QStringLiteral("cannot write the configuration");
        return;
    }

    server_.use(QFile::encodeName(socketPath()));
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(cupsd, {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
    if (!cupsd_.waitForStarted(kHangMs)) {
        whyNot_ = QStringLiteral("cupsd did not start: ") + cupsd_.errorString();
        return;
    }
    const QDeadlineTimer deadline(kHangMs);
    while (!deadline.hasExpired()) {
        if (cupsd_.state() != QProcess::Running) {
            whyNot_ = QStringLiteral("cupsd exited: ") + QString::fromLocal8Bit(cupsd_.readAll()) + errorLog();
            return;
        }
        if (socketAnswers(socketPath())) {
            ok_ = true;
            return;
        }
        QThread::msleep(50);
    }
    whyNot_ = QStringLiteral("cupsd did not answer on its socket: ") + errorLog();
}

PrivateCups::~PrivateCups()
{
    thaw();
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(5000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(2000);
        }
    }
}

QString PrivateCups::socketPath() const { return dir_.filePath(QStringLiteral("cups.sock")); }

QString PrivateCups::errorLog() const
{
    QFile f(dir_.filePath(QStringLiteral("log/error_log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(4000)) : QString();
}

bool PrivateCups::tool(const QString& program, QStringList args, QString* output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    args.prepend(socketPath());
    args.prepend(QStringLiteral("-h"));
    p.start(program, args);
    const bool ran = p.waitForFinished(kHangMs);
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return ran && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PrivateCups::addRawQueue(const QString& name, int port, QString* error)
{
    return tool(QStringLiteral("lpadmin"), {"-p", name, "-E", "-v", QStringLiteral("socket://127.0.0.1:%1").arg(port)},
                error);
}

bool PrivateCups::addPdfQueue(const QString& name, int port, QString* error)
{
    const QString ppd = dir_.filePath(QStringLiteral("ppd/pdf-printer.ppd"));
    const QByteArray text = "*PPD-Adobe: \"4.3\"\n"
                            "*FormatVersion: \"4.3\"\n"
                            "*FileVersion: \"1.0\"\n"
                            "*LanguageVersion: English\n"
                            "*LanguageEncoding: ISOLatin1\n"
                            "*PCFileName: \"KVPDF.PPD\"\n"
                            "*Manufacturer: \"Kelvorant\"\n"
                            "*Product: \"(Test PDF Printer)\"\n"
                            "*ModelName: \"Kelvorant Test PDF Printer\"\n"
                            "*ShortNickName: \"Kelvorant Test PDF Printer\"\n"
                            "*NickName: \"Kelvorant Test PDF Printer\"\n"
                            "*PSVersion: \"(3010.000) 0\"\n"
                            "*LanguageLevel: \"3\"\n"
                            "*ColorDevice: True\n"
                            "*DefaultColorSpace: RGB\n"
                            "*FileSystem: False\n"
                            "*Throughput: \"1\"\n"
                            "*LandscapeOrientation: Plus90\n"
                            "*TTRasterizer: Type42\n"
                            "*cupsFilter: \"application/pdf 0 -\"\n"
                            "*OpenUI *PageSize/Page Size: PickOne\n"
                            "*DefaultPageSize: A4\n"
                            "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                            "*CloseUI: *PageSize\n"
                            "*OpenUI *PageRegion/Page Region: PickOne\n"
                            "*DefaultPageRegion: A4\n"
                            "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                            "*CloseUI: *PageRegion\n"
                            "*DefaultImageableArea: A4\n"
                            "*ImageableArea A4/A4: \"0 0 595 842\"\n"
                            "*DefaultPaperDimension: A4\n"
                            "*PaperDimension A4/A4: \"595 842\"\n";
    if (!writeFile(ppd, text)) {
        if (error) *error = QStringLiteral("cannot write ") + ppd;
        return false;
    }
    return tool(QStringLiteral("lpadmin"),
                {"-p", name, "-E", "-v", QStringLiteral("socket://127.0.0.1:%1").arg(port), "-P", ppd}, error);
}

bool PrivateCups::setDefault(const QString& name) { return tool(QStringLiteral("lpadmin"), {"-d", name}); }

bool PrivateCups::removeQueue(const QString& name) { return tool(QStringLiteral("lpadmin"), {"-x", name}); }

bool PrivateCups::stop(const QString& name) { return tool(QStringLiteral("cupsdisable"), {name}); }

bool PrivateCups::freeze()
{
    const qint64 pid = cupsd_.processId();
    return pid > 0 && ::kill(pid_t(pid), SIGSTOP) == 0;
}

void PrivateCups::thaw()
{
    if (const qint64 pid = cupsd_.processId(); pid > 0) ::kill(pid_t(pid), SIGCONT);
}

int PrivateCups::activeJobs(const QString& name)
{
    QString out;
    if (!tool(QStringLiteral("lpstat"), {"-o", name}, &out)) return -1;
    return static_cast<int>(out.split(u'\n', Qt::SkipEmptyParts).size());
}

StandInScheduler::StandInScheduler(const QString& socketName)
{
    const QByteArray path = QFile::encodeName(dir_.filePath(socketName));
    fd_ = listenUnix(path);
    if (fd_ >= 0) server_.use(path);
}

void StandInScheduler::acceptEach(std::function<void(int)> accepted)
{
    thread_ = std::thread([this, accepted = std::move(accepted)] {
        acceptUntil(fd_, stop_, [&](int c) {
            ++connections_;
            accepted(c);
        });
    });
}

void StandInScheduler::stopAccepting()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

StandInScheduler::~StandInScheduler()
{
    stopAccepting();
    if (fd_ >= 0) ::close(fd_);
}

SilentScheduler::SilentScheduler() : StandInScheduler(QStringLiteral("cups.sock"))
{
    if (listening()) acceptEach([this](int c) { held_.push_back(c); });
}

SilentScheduler::~SilentScheduler()
{
    stopAccepting();
    for (int c : held_) ::close(c);
}

namespace {
bool writeAll(int fd, const char* data, ssize_t n)
{
    while (n > 0) {
        // A client that shut its end must not take the whole test down with SIGPIPE.
        const ssize_t w = ::send(fd, data, size_t(n), MSG_NOSIGNAL);
        if (w <= 0) return false;
        data += w;
        n -= w;
    }
    return true;
}
}  // namespace

SlowScheduler::SlowScheduler(const QString& upstreamSocket, int delayMs, int pieces)
    : StandInScheduler(QStringLiteral("slow.sock")), upstream_(upstreamSocket), delayMs_(delayMs),
      pieces_(std::max(1, pieces))
{
    if (!listening()) return;
    acceptEach([this](int c) {
        std::lock_guard lock(mutex_);
        pumps_.emplace_back([this, c] { pump(c); });
    });
}

void SlowScheduler::freeDescriptorsAsRequestsCome()
{
    std::lock_guard lock(mutex_);
    for (int i = 0; i < 4; ++i)
        if (const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0) spares_.push_back(fd);
}

void SlowScheduler::freeOne()
{
    std::lock_guard lock(mutex_);
    if (spares_.empty()) return;
    ::close(spares_.front());
    spares_.erase(spares_.begin());
}

void SlowScheduler::pump(int client)
{
    const int server = connectUnix(upstream_);
    const bool byteByByte = pieces_ == kByteByByte;
    bool asked = false;  // the client sent something the scheduler has not answered yet
    bool ahead = false;  // the answer's first byte went to the client before the scheduler gave it
    char buf[16384];
    while (server >= 0 && !stop_) {
        pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(p, 2, 50) <= 0) continue;
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(client, buf, sizeof buf);
            if (n <= 0 || !writeAll(server, buf, n)) break;
            if (!asked) freeOne();
            asked = true;
            // Every answer of the scheduler starts as an HTTP status line does: the trickle
            // starts with it at once, however long the scheduler takes, so that an answer is
            // surely coming when the client's deadline ends.
            if (byteByByte && !ahead) {
                if (!writeAll(client, "H", 1)) break;
                ahead = true;
            }
        }
        if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const auto late = [this] {
                for (int waited = 0; waited < delayMs_ && !stop_; waited += 10)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            };
            if (asked && pieces_ == 1) late();  // the answer waits its delay once, then goes on as it comes
            asked = false;
            const ssize_t n = ::read(server, buf, sizeof buf);
            if (n <= 0) break;
            if (pieces_ == 1) {
                if (!writeAll(client, buf, n)) break;
                continue;
            }
            ssize_t from = 0;
            if (ahead) {
                if (buf[0] != 'H') break;  // not an answer's start: the stream could not go on whole
                from = 1;
                ahead = false;
            }
            bool sent = true;
            for (ssize_t i = 0; i < pieces_ && from < n && sent; ++i) {
                const ssize_t to = i + 1 == pieces_ ? n : std::max(from + 1, n * (i + 1) / pieces_);
                late();
                sent = writeAll(client, buf + from, to - from);
                from = to;
            }
            if (!sent) break;
            // "HTTP/1.1 100 Continue" is the scheduler's go-ahead, not an answer.
            if (!QByteArray::fromRawData(buf, int(n)).startsWith("HTTP/1.1 1")) ++whole_;
        }
    }
    if (server >= 0) ::close(server);
    ::close(client);
}

SlowScheduler::~SlowScheduler()
{
    stopAccepting();
    for (std::thread& t : pumps_) t.join();
    for (int fd : spares_) ::close(fd);
}

RawListener::RawListener(int port) : RawListener(port, Pace()) { }

RawListener::RawListener(int port, Pace pace) : pace_(pace)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    const int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (pace_.bytes > 0 && !pace_.holdsEverything) {
        // Accepted connections inherit it: the sender's queue then shows what is not taken.
        const int small = 2048;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0
        || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
}

RawListener::~RawListener()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

void RawListener::run()
{
    acceptUntil(fd_, stop_, [this](int c) {
        ++connections_;
        ++open_;
        char buf[4096];
        const size_t chunk = pace_.bytes > 0 ? std::min<size_t>(size_t(pace_.bytes), sizeof buf) : sizeof buf;
        while (!stop_) {
            if (pace_.stopAfter >= 0 && received().size() >= pace_.stopAfter) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));  // stuck, connection open
                continue;
            }
            pollfd q {c, POLLIN, 0};
            if (::poll(&q, 1, 50) <= 0) continue;
            const ssize_t n = ::read(c, buf, chunk);
            if (n <= 0) break;
            {
                std::lock_guard lock(mutex_);
                received_.append(buf, n);
            }
            if (pace_.pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pace_.pauseMs));
        }
        ::close(c);
        --open_;
    });
}

QByteArray RawListener::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

bool RawListener::waitFor(qsizetype n, int ms) const
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (received().size() >= n && open_ == 0) return true;
        QThread::msleep(20);
    }
    return false;
}

int RawListener::freePort()
{
    RawListener probe;
    return probe.port();
}
