#include "platform/OwnFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString OwnFileWriteRefusal(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? QString() : FileErrorText(errno);
    if (S_ISREG(st.st_mode)) return QString();
    return NotRegularFileText(st.st_mode);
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
