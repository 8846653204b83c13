#include "platform/LooseThreads.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QReadWriteLock>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <semaphore>
#include <sys/stat.h>
#include <thread>

#include <QFile>

namespace {

struct Mailbox {
    QReadWriteLock lock;  // loose threads read while they hand over; the end writes
    QObject* receiver = nullptr;  // on the window's thread, a child of the application
};

// Never freed: a loose thread may come back after the end.
Mailbox& mailbox()
{
    static auto* box = new Mailbox;
    return *box;
}

class Receiver : public QObject {
public:
    using QObject::QObject;
    ~Receiver() override
    {
        QWriteLocker hold(&mailbox().lock);
        mailbox().receiver = nullptr;
    }
};

std::atomic<int>& workLeft()
{
    static std::atomic<int> left {0};
    return left;
}

}  // namespace

int LooseWorkLeft() { return workLeft(); }

void CountLooseWorkLeft(int change) { workLeft() += change; }

void RunLoose(std::function<void()> work)
{
    {
        QWriteLocker hold(&mailbox().lock);
        if (!mailbox().receiver && QCoreApplication::instance())
            mailbox().receiver = new Receiver(QCoreApplication::instance());
    }
    std::thread(std::move(work)).detach();
}

HandOver::HandOver() { mailbox().lock.lockForRead(); }

HandOver::~HandOver() { mailbox().lock.unlock(); }

bool HandOver::open() const { return mailbox().receiver != nullptr; }

void HandOver::toWindow(std::function<void()> fn) const
{
    if (QObject* receiver = mailbox().receiver)
        QMetaObject::invokeMethod(receiver, std::move(fn), Qt::QueuedConnection);
}

PathAnswer AskPath(const QString& path, int waitMs)
{
    struct Asked {
        std::binary_semaphore answered {0};
        PathAnswer answer;  // written before the release, read after the acquire
    };
    auto asked = std::make_shared<Asked>();
    std::thread([asked, name = QFile::encodeName(path)] {
        struct stat st { };
        const int rc = ::stat(name.constData(), &st);
        asked->answer.answered = true;
        asked->answer.error = rc == 0 ? 0 : errno;
        asked->answer.mode = rc == 0 ? unsigned(st.st_mode) : 0u;
        asked->answered.release();
    }).detach();
    if (!asked->answered.try_acquire_for(std::chrono::milliseconds(waitMs))) return {};
    return asked->answer;
}

bool FolderAnswers(const QString& path, int waitMs)
{
    const PathAnswer a = AskPath(path, waitMs);
    return a.answered && a.error == 0 && S_ISDIR(a.mode);
}

bool RunLooseWithin(std::function<void()> work, int waitMs) { return RunLooseOrLeave(std::move(work), {}, 0, waitMs); }

bool RunLooseOrLeave(std::function<void()> work, std::function<void()> done, int blockMs, int waitMs)
{
    struct Wait {
        std::mutex mutex;
        bool ended = false;  // the work ended
        bool left = false;  // the window's thread waits no more: the work hands `done` over
        std::binary_semaphore endedSignal {0};
        QEventLoop* loop = nullptr;  // read and written on the window's thread only
    };
    auto wait = std::make_shared<Wait>();
    QElapsedTimer waited;
    waited.start();
    RunLoose([wait, work = std::move(work), done] {
        work();
        bool handOver = false;
        {
            const std::lock_guard hold(wait->mutex);
            wait->ended = true;
            handOver = wait->left;
            if (handOver) --workLeft();
        }
        wait->endedSignal.release();
        const HandOver hand;
        if (handOver) {
            if (done) hand.toWindow(done);
        } else {
            hand.toWindow([wait] {
                if (wait->loop) wait->loop->quit();
            });
        }
    });
    // Off the window's thread there is nothing to paint: the wait is a plain one.
    QCoreApplication* app = QCoreApplication::instance();
    const bool windowThread = app && QThread::currentThread() == app->thread();
    if (!windowThread) blockMs = waitMs;
    if (!wait->endedSignal.try_acquire_for(std::chrono::milliseconds(qMax(0, blockMs))) && windowThread) {
        QEventLoop loop;
        wait->loop = &loop;
        QTimer::singleShot(qMax(0, waitMs - int(waited.elapsed())), &loop, &QEventLoop::quit);
        bool ended = false;
        {
            const std::lock_guard hold(wait->mutex);
            ended = wait->ended;
        }
        if (!ended) loop.exec(QEventLoop::ExcludeUserInputEvents);
        wait->loop = nullptr;
    }
    {
        const std::lock_guard hold(wait->mutex);
        if (!wait->ended) {
            wait->left = true;
            ++workLeft();
            return false;
        }
    }
    if (done) done();
    return true;
}

QString WaitingForDatabaseText() { return QStringLiteral("Menunggu database menjawab ..."); }

QString DatabaseSilentText(const QString& path)
{
    return QStringLiteral("Database tidak menjawab (folder jaringannya tidak merespons): %1")
        .arg(QDir::toNativeSeparators(path));
}
