#pragma once
// Paths that name something other than a small regular file, made in a test's own folder:
// what a careless or hostile hand may put where the program keeps its own files. Each
// case makes its node at the given path and says what it is; `Snapshot` records what the
// node is and holds, so a test can tell that nothing was replaced or written through it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace oddpaths {

struct Case {
    const char* name;
    // Makes the node at `path`; false when this machine does not allow it (mknod without
    // the right), and the case is then left out.
    std::function<bool(const QString& path)> make;
};

inline std::vector<Case> Cases()
{
    return {
        {"symbolic link to /dev/zero",
         [](const QString& p) { return ::symlink("/dev/zero", QFile::encodeName(p).constData()) == 0; }},
        {"FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"device node (a copy of /dev/zero made with mknod)",
         [](const QString& p) {
             return ::mknod(QFile::encodeName(p).constData(), S_IFCHR | 0600, makedev(1, 5)) == 0;
         }},
        {"directory", [](const QString& p) { return ::mkdir(QFile::encodeName(p).constData(), 0700) == 0; }},
        {"huge file (4 GiB, sparse)",
         [](const QString& p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.resize(qint64(4) << 30);
         }},
    };
}

// What the node at a path is (its kind, its device numbers, size, link target) and, for
// a link, what its target holds at the start: equal snapshots mean nothing was replaced.
inline QByteArray Snapshot(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QByteArray("missing");
    QByteArray out = QByteArray::number(st.st_mode & S_IFMT) + ' ' + QByteArray::number(qulonglong(st.st_rdev)) + ' '
        + QByteArray::number(qlonglong(S_ISDIR(st.st_mode) ? 0 : st.st_size)) + ' '
        + QByteArray::number(qlonglong(st.st_ino));
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
        out += ' ' + QByteArray(target, n > 0 ? int(n) : 0);
    }
    return out;
}

// What may stand where the user names a file to write (a PDF, the receipt file, a backup,
// a new database), made in `folder`, each under a name ending in `suffix`: links to a file
// and a folder elsewhere and to a device node, a FIFO, a device node, a socket, a folder, a
// path of 4 KB and a name with a line break. Nothing of it may be written through or
// replaced: `state()` holds every node a case names, what a link leads to and holds, and
// what the folders list, so a write that touched anything changes it.
class NamedFilePlaces {
public:
    struct Place {
        QString what;  // said in a failure
        QString path;  // where the writer is pointed
        bool node;  // something stands at the path, which a refusal names
    };

    NamedFilePlaces(const QString& folder, const QString& suffix) : folder_(folder), elsewhere_(folder + "/elsewhere")
    {
        QDir().mkpath(elsewhere_);
        QFile other(elsewhere_ + "/other" + suffix);
        if (other.open(QIODevice::WriteOnly)) other.write("the file a link leads to\n");
        other.close();
        QDir().mkpath(elsewhere_ + "/folder");
        const bool device
            = ::mknod(QFile::encodeName(elsewhere_ + "/null").constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        auto at = [&](const QString& name) { return folder_ + '/' + name + suffix; };
        auto link = [&](const char* what, const QString& name, const QString& to) {
            if (::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at(name)).constData()) == 0)
                places.push_back({QString::fromLatin1(what), at(name), true});
        };
        link("link to a file elsewhere", "link-file", elsewhere_ + "/other" + suffix);
        link("link to a folder", "link-folder", elsewhere_ + "/folder");
        link("link to nothing yet", "link-dangling", elsewhere_ + "/missing" + suffix);
        if (device)
            link("link to a device node", "link-device", elsewhere_ + "/null");
        else
            skipped << "device nodes (mknod refused)";
        if (::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600) == 0)
            places.push_back({"FIFO", at("fifo"), true});
        if (device && ::mknod(QFile::encodeName(at("device")).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
            places.push_back({"device node (mknod c 1 3)", at("device"), true});
        const QByteArray socketPath = QFile::encodeName(at("socket"));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        if (fd >= 0 && size_t(socketPath.size()) < sizeof addr.sun_path) {
            std::memcpy(addr.sun_path, socketPath.constData(), size_t(socketPath.size()));
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0)
                places.push_back({"socket", at("socket"), true});
        }
        if (fd >= 0) ::close(fd);
        if (QDir().mkdir(at("folder"))) places.push_back({"folder", at("folder"), true});
        places.push_back({"path of 4 KB", at(QString(4096, QLatin1Char('a'))), false});
        places.push_back({"name with a line break", at("baris\nbaru"), false});
    }

    // Every node of the folders, each as Snapshot sees it, and what a regular file holds.
    QByteArray state() const
    {
        QByteArray out;
        for (const QString& dir : {folder_, elsewhere_, elsewhere_ + "/folder", folder_ + "/folder"}) {
            for (const QString& name : QDir(dir).entryList(
                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
                const QString path = dir + '/' + name;
                out += QFile::encodeName(path) + ": " + Snapshot(path);
                QFile f(path);
                struct stat st { };
                if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode)
                    && f.open(QIODevice::ReadOnly))
                    out += " [" + f.readAll() + ']';
                out += '\n';
            }
        }
        return out;
    }

    std::vector<Place> places;
    QStringList skipped;  // kinds this machine does not allow making

private:
    QString folder_, elsewhere_;
};

}  // namespace oddpaths
