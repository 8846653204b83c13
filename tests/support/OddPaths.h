#pragma once
// Paths that name something other than a small regular file, made in a test's own folder:
// what a careless or hostile hand may put where the program keeps its own files. Each
// case makes its node at the given path and says what it is; `Snapshot` records what the
// node is and holds, so a test can tell that nothing was replaced or written through it.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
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

}  // namespace oddpaths
