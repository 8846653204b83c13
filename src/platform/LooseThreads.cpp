#include "platform/LooseThreads.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QReadWriteLock>

#include <atomic>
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

bool FolderAnswers(const QString& path, int waitMs)
{
    struct Asked {
        std::binary_semaphore answered {0};
        std::atomic<bool> folder {false};
    };
    auto asked = std::make_shared<Asked>();
    std::thread([asked, name = QFile::encodeName(path)] {
        struct stat st { };
        asked->folder = ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode);
        asked->answered.release();
    }).detach();
    return asked->answered.try_acquire_for(std::chrono::milliseconds(waitMs)) && asked->folder;
}
