#include "receipt/ReceiptPrintQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QTemporaryFile>
#include <optional>

#include "platform/Messages.h"
#include "receipt/CupsSpooler.h"
#include "receipt/RAWPrinter.h"

#include "platform/Log.h"

namespace {
constexpr int kPollMs = 100;
}

ReceiptPrintQueue& ReceiptPrintQueue::instance()
{
    static ReceiptPrintQueue* queue = [] {
        auto* q = new ReceiptPrintQueue(QCoreApplication::instance());
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, q,
                         [q] { q->waitForIdle(q->deadline() + 1000); });
        return q;
    }();
    return *queue;
}

ReceiptPrintQueue::ReceiptPrintQueue(QObject* parent)
    : QObject(parent), factory_([] { return std::make_unique<CupsSpooler>(CupsSpooler::ConfiguredQueue()); })
{
    qRegisterMetaType<PrintOutcome>();
    thread_ = std::thread([this] { run(); });
}

ReceiptPrintQueue::~ReceiptPrintQueue()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        if (!jobs_.empty()) qCWarning(lcReceipt) << jobs_.size() << "receipt(s) dropped at exit";
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void ReceiptPrintQueue::setSpoolerFactory(SpoolerFactory factory)
{
    std::lock_guard lock(mutex_);
    factory_ = std::move(factory);
}

void ReceiptPrintQueue::setDeadline(int ms)
{
    std::lock_guard lock(mutex_);
    deadlineMs_ = ms;
}

int ReceiptPrintQueue::deadline() const
{
    std::lock_guard lock(mutex_);
    return deadlineMs_;
}

void ReceiptPrintQueue::submit(const QByteArray& bytes)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({bytes, {}});
    }
    wake_.notify_all();
}

void ReceiptPrintQueue::listQueues(QObject* context, std::function<void(const QStringList&)> done)
{
    QPointer<QObject> guard(context);
    auto task = [this, guard, done = std::move(done)](Spooler& spooler) {
        const QStringList names = spooler.queues();
        QMetaObject::invokeMethod(
            this,
            [guard, done, names] {
                if (guard) done(names);
            },
            Qt::QueuedConnection);
    };
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({QByteArray(), std::move(task)});
    }
    wake_.notify_all();
}

bool ReceiptPrintQueue::idle() const
{
    std::lock_guard lock(mutex_);
    return jobs_.empty() && !busy_;
}

bool ReceiptPrintQueue::waitForIdle(int ms)
{
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return jobs_.empty() && !busy_; });
}

void ReceiptPrintQueue::run()
{
    for (;;) {
        Job job;
        int deadlineMs = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            deadlineMs = deadlineMs_;
        }
        if (job.task) {
            runTask(job.task);
            {
                std::lock_guard lock(mutex_);
                busy_ = false;
            }
            done_.notify_all();
            continue;
        }
        const PrintOutcome outcome = handOver(job.bytes, deadlineMs);
        if (outcome.kind != PrintOutcome::Printed) qCWarning(lcReceipt) << "receipt not printed:" << outcome.cause;
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        done_.notify_all();
        QMetaObject::invokeMethod(
            this,
            [this, outcome] {
                show(outcome);
                emit finished(outcome);
            },
            Qt::QueuedConnection);
    }
}

void ReceiptPrintQueue::runTask(const std::function<void(Spooler&)>& task)
{
    SpoolerFactory factory;
    {
        std::lock_guard lock(mutex_);
        factory = factory_;
    }
    try {
        const std::unique_ptr<Spooler> spooler = factory();
        task(*spooler);
    } catch (const std::exception& e) {
        LogIgnored(lcReceipt, "asking the spooler for its queues", e);
    }
}

PrintOutcome ReceiptPrintQueue::handOver(const QByteArray& bytes, int deadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    SpoolerFactory factory;
    {
        std::lock_guard lock(mutex_);
        factory = factory_;
    }
    const std::unique_ptr<Spooler> spooler = factory();
    std::optional<RAWPrinter> printer;
    try {
        printer.emplace(*spooler);
    } catch (const NoPrinterError& e) {
        return {PrintOutcome::NoPrinter, e.detail};
    }
    const QString device = printer->DeviceName();
    switch (spooler->queueState(device)) {
    case Spooler::QueueState::Missing:
        return {PrintOutcome::NoPrinter, spooler->lastError()};
    case Spooler::QueueState::Stopped:
        return {PrintOutcome::Failed, QStringLiteral("Antrian printer \"%1\" sedang berhenti.").arg(device)};
    case Spooler::QueueState::NotAccepting:
        return {PrintOutcome::Failed, QStringLiteral("Antrian printer \"%1\" tidak menerima pekerjaan.").arg(device)};
    case Spooler::QueueState::Ready:
        break;
    }

    // The job reads its own copy: the next print may rewrite the receipt file meanwhile.
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/kelvorant-nota-XXXXXX"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return {PrintOutcome::Failed, QStringLiteral("%1: %2").arg(copy.fileName(), copy.errorString())};
    copy.close();
    try {
        printer->PrintFile(copy.fileName());
        printer->EndDoc();
    } catch (const RawPrinterError& e) {
        return {PrintOutcome::Failed, e.text()};
    }

    const int job = printer->hJob();
    for (;;) {
        QString reason;
        switch (spooler->jobState(device, job, &reason)) {
        case Spooler::JobState::Completed:
            return {PrintOutcome::Printed, QString()};
        case Spooler::JobState::Failed:
            return {PrintOutcome::Failed,
                    QStringLiteral("Pekerjaan cetak gagal di printer \"%1\": %2").arg(device, reason)};
        case Spooler::JobState::Pending:
            break;
        }
        if (clock.elapsed() >= deadlineMs) {
            const QString seconds = QString::number(deadlineMs / 1000.0, 'g', 3);
            if (!spooler->cancel(device, job))
                return {PrintOutcome::Failed,
                        QStringLiteral("Printer \"%1\" tidak menjawab dalam %2 detik; pembatalan cetakan gagal: %3")
                            .arg(device, seconds, spooler->lastError())};
            return {PrintOutcome::Failed,
                    QStringLiteral("Printer \"%1\" tidak menjawab dalam %2 detik; cetakan dibatalkan.")
                        .arg(device, seconds)};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

void ReceiptPrintQueue::show(const PrintOutcome& outcome)
{
    switch (outcome.kind) {
    case PrintOutcome::Printed:
        return;
    case PrintOutcome::NoPrinter:
        Messages::plain(QStringLiteral("Maaf, Printer untuk cetak langsung belum siap !"));
        return;
    case PrintOutcome::Failed:
        Messages::warning(QStringLiteral("Nota belum tercetak, transaksi sudah tersimpan.\n") + outcome.cause);
        return;
    }
}
