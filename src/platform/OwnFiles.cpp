#include "platform/OwnFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ControlCharacters.h"
#include "platform/FileErrors.h"
#include "platform/LooseThreads.h"

namespace {

OwnFile refused(const QString& why)
{
    OwnFile out;
    out.status = OwnFile::Status::Refused;
    out.refusal = why;
    return out;
}

}  // namespace

OwnFile ReadOwnFile(const QString& path, qint64 maxBytes)
{
    if (path.isEmpty()) return {};
    const QByteArray name = QFile::encodeName(path);
    // Judged before it is opened: opening a device or a FIFO can have effects of its own
    // or wait for a writer.
    struct stat st { };
    if (::stat(name.constData(), &st) != 0) {
        if (errno == ENOENT) return {};
        return refused(FileErrorText(errno));
    }
    if (!S_ISREG(st.st_mode)) return refused(NotRegularFileText(st.st_mode));
    if (st.st_size > maxBytes) return refused(FileTooLargeText(st.st_size, maxBytes));
    // Opening and closing it would drop the locks the database engine holds on it here.
    if (HeldByDatabaseEngine(path, quint64(st.st_dev), quint64(st.st_ino))) return refused(HeldByDatabaseEngineText());
    // Without blocking and judged again once open, in case the name was swapped between.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return refused(FileErrorText(errno));
    }
    OwnFile out;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno;
        ::close(fd);
        return refused(S_ISREG(st.st_mode) ? FileErrorText(err) : NotRegularFileText(st.st_mode));
    }
    // One byte past the bound tells a file that grew since.
    out.bytes.resize(maxBytes + 1);
    qint64 got = 0;
    while (got <= maxBytes) {
        const ssize_t n = ::read(fd, out.bytes.data() + got, size_t(maxBytes + 1 - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return refused(FileErrorText(err));
        }
        if (n == 0) break;
        got += n;
    }
    ::close(fd);
    if (got > maxBytes) return refused(FileTooLargeText(got, maxBytes));
    out.bytes.resize(got);
    out.status = OwnFile::Status::Read;
    return out;
}

namespace {

struct EngineFile {
    QString path;
    quint64 device = 0, inode = 0;
};

struct EngineFiles {
    QMutex mutex;
    QHash<int, EngineFile> byToken;
    int next = 0;
};

// Never freed: a connection held by a static object closes after any static of this file
// would be gone.
EngineFiles& engineFiles()
{
    static auto* files = new EngineFiles;
    return *files;
}

}  // namespace

int NoteEngineFileOpened(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    EngineFiles& files = engineFiles();
    const QMutexLocker hold(&files.mutex);
    const int token = ++files.next;
    files.byToken.insert(token, {path, quint64(st.st_dev), quint64(st.st_ino)});
    return token;
}

void NoteEngineFileClosed(int token)
{
    if (token == 0) return;
    EngineFiles& files = engineFiles();
    const QMutexLocker hold(&files.mutex);
    files.byToken.remove(token);
}

bool HeldByDatabaseEngine(const QString& path, quint64 device, quint64 inode)
{
    QList<EngineFile> held;
    {
        EngineFiles& files = engineFiles();
        const QMutexLocker hold(&files.mutex);
        held = files.byToken.values();
    }
    for (const EngineFile& f : held) {
        if (f.device == device && f.inode == inode) return true;
        // The companions take their names from the database's.
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            if (path == f.path + QLatin1String(suffix)) return true;
    }
    // A companion named otherwise (another spelling of its folder) is known by its
    // database's file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!path.endsWith(QLatin1String(suffix))) continue;
        struct stat base { };
        const QString database = path.chopped(int(std::strlen(suffix)));
        if (::stat(QFile::encodeName(database).constData(), &base) != 0) continue;
        for (const EngineFile& f : held)
            if (f.device == quint64(base.st_dev) && f.inode == quint64(base.st_ino)) return true;
    }
    return false;
}

bool HeldByDatabaseEngine(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return HeldByDatabaseEngine(path, quint64(st.st_dev), quint64(st.st_ino));
}

QString HeldByDatabaseEngineText()
{
    return QStringLiteral("Berkas ini sedang dipakai sebagai database oleh program ini");
}

QString OwnFileWriteRefusal(const QString& path)
{
    if (path.isEmpty()) return FileErrorText(ENOENT);
    // A line break in a name splits it for every tool and list that shows it.
    if (const QString refusal = ControlCharacterFileRefusal(path); !refusal.isEmpty()) return refusal;
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? QString() : FileErrorText(errno);
    if (S_ISREG(st.st_mode)) return QString();
    return NotRegularFileText(st.st_mode);
}

bool OwnFileSave::refused()
{
    why_ = OwnFileWriteRefusal(path_);
    return !why_.isEmpty();
}

bool OwnFileSave::open(QIODevice::OpenMode mode)
{
    if (refused()) return false;
    if (!file_.open(mode)) {
        why_ = FileErrorText(file_);
        return false;
    }
    // The save file follows a link it finds at the name as it opens: one put there since
    // the rule was asked would take the content to wherever it leads.
    if (refused()) {
        file_.cancelWriting();
        return false;
    }
    return true;
}

bool OwnFileSave::commit()
{
    // The new file takes the name by a rename, which replaces whatever is there then.
    if (refused()) {
        file_.cancelWriting();
        return false;
    }
    if (!file_.commit()) {
        why_ = FileErrorText(file_);
        return false;
    }
    return true;
}

namespace {

// Picture loads started and not yet handed over.
std::atomic<int>& pendingPictures()
{
    static std::atomic<int> pending {0};
    return pending;
}

}  // namespace

void LoadPictureFile(const QString& path, QObject* context,
                     std::function<void(const QImage& picture, const QString& refusal)> done)
{
    // The guard is read on the window's thread only, where the context lives and dies.
    QPointer<QObject> guard(context);
    ++pendingPictures();
    RunLoose([path, guard, done = std::move(done)] {
        // May wait as long as the file system does.
        const OwnFile file = ReadOwnFile(path, kPictureMaxBytes);
        const HandOver handOver;
        if (!handOver.open()) return;
        QImage picture;
        QString refusal;
        if (file.status == OwnFile::Status::Refused)
            refusal = file.refusal;
        else if (file.status == OwnFile::Status::Read && !picture.loadFromData(file.bytes))
            refusal = NotAPictureText();
        if (!refusal.isEmpty()) picture = QImage();
        handOver.toWindow([guard, done, picture, refusal] {
            if (guard) done(picture, refusal);
            --pendingPictures();
        });
    });
}

bool WaitForPictureLoads(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (pendingPictures().load() > 0) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}
