#include "platform/LooseThreads.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QReadWriteLock>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <memory>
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

}  // namespace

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

bool RunLooseWithin(std::function<void()> work, int waitMs)
{
    struct Wait {
        std::atomic<bool> done {false};
        QEventLoop* loop = nullptr;  // read and written on the window's thread only
    };
    auto wait = std::make_shared<Wait>();
    RunLoose([wait, work = std::move(work)] {
        work();
        wait->done = true;
        const HandOver hand;
        hand.toWindow([wait] {
            if (wait->loop) wait->loop->quit();
        });
    });
    if (wait->done) return true;
    QEventLoop loop;
    wait->loop = &loop;
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    if (!wait->done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    wait->loop = nullptr;
    return wait->done;
}
