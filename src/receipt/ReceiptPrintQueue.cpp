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
#include "reports/engine/ReportPreview.h"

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

void ReceiptPrintQueue::submit(const QByteArray& bytes, const QString& saleNumber)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({bytes, {}, saleNumber, std::nullopt});
    }
    wake_.notify_all();
}

void ReceiptPrintQueue::submitDocument(Document document)
{
    {
        std::lock_guard lock(mutex_);
        const QString number = document.saleNumber;
        jobs_.push_back({QByteArray(), {}, number, std::move(document)});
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
        jobs_.push_back({QByteArray(), std::move(task), QString(), std::nullopt});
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
        const PrintOutcome outcome
            = handOver(job.bytes, job.saleNumber, deadlineMs, job.document ? &*job.document : nullptr);
        if (outcome.kind != PrintOutcome::Printed)
            qCWarning(lcReceipt) << "receipt of" << job.saleNumber << "not printed whole:" << outcome.cause;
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

PrintOutcome ReceiptPrintQueue::handOver(const QByteArray& receipt, const QString& saleNumber, int deadlineMs,
                                         const Document* document)
{
    const auto outcome = [&](PrintOutcome::Kind kind, const QString& cause) {
        return PrintOutcome {kind, cause, saleNumber};
    };
    SpoolerFactory factory;
    {
        std::lock_guard lock(mutex_);
        factory = factory_;
    }
    const std::unique_ptr<Spooler> spooler = factory();
    std::optional<RAWPrinter> printer;
    // A page document printed from its preview goes to the queue chosen in the dialog,
    // which needs no receipt queue nor a default one.
    if (document && !document->device.isEmpty()) {
        printer.emplace(*spooler, document->device);
    } else {
        try {
            printer.emplace(*spooler);
        } catch (const NoPrinterError& e) {
            return outcome(PrintOutcome::NoPrinter, e.detail);
        }
    }
    QByteArray bytes = receipt;
    if (document) {
        if (const QString refusal = ReportPreview::PagesRefusal(printer->DeviceName()); !refusal.isEmpty())
            return outcome(PrintOutcome::Refused, refusal);
        QString error;
        if (!document->render(&bytes, &error)) return outcome(PrintOutcome::Failed, error);
        spooler->setFormat(document->format);
    }
    const QString device = printer->DeviceName();
    switch (spooler->queueState(device)) {
    case Spooler::QueueState::Missing:
        return outcome(PrintOutcome::NoPrinter, spooler->lastError());
    case Spooler::QueueState::Stopped:
        return outcome(PrintOutcome::Failed, QStringLiteral("Antrian printer \"%1\" sedang berhenti.").arg(device));
    case Spooler::QueueState::NotAccepting:
        return outcome(PrintOutcome::Failed,
                       QStringLiteral("Antrian printer \"%1\" tidak menerima pekerjaan.").arg(device));
    case Spooler::QueueState::Ready:
        break;
    }

    // The job reads its own copy: the next print may rewrite the receipt file meanwhile.
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/kelvorant-nota-XXXXXX"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return outcome(PrintOutcome::Failed, QStringLiteral("%1: %2").arg(copy.fileName(), copy.errorString()));
    copy.close();
    try {
        if (document) printer->NewDoc(document->name, QString());
        printer->PrintFile(copy.fileName());
        printer->EndDoc();
    } catch (const RawPrinterError& e) {
        return outcome(PrintOutcome::Failed, e.text());
    }
    return watchJob(*spooler, device, printer->hJob(), saleNumber, deadlineMs);
}

PrintOutcome ReceiptPrintQueue::watchJob(Spooler& spooler, const QString& device, int job, const QString& saleNumber,
                                         int deadlineMs)
{
    const auto outcome = [&](PrintOutcome::Kind kind, const QString& cause) {
        return PrintOutcome {kind, cause, saleNumber};
    };
    // The spooler has just taken every byte: the deadline counts from there, and again
    // from every later step the job makes.
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    Spooler::JobProgress best = spooler.jobProgress(device, job);
    bool reached = best.reachedPrinter;
    const QString seconds = QString::number(deadlineMs / 1000.0, 'g', 3);
    for (;;) {
        QString reason;
        const Spooler::JobState state = spooler.jobState(device, job, &reason);
        if (state == Spooler::JobState::Completed) return outcome(PrintOutcome::Printed, QString());
        const Spooler::JobProgress now = spooler.jobProgress(device, job);
        reached = reached || now.reachedPrinter;
        if (state == Spooler::JobState::Failed)
            return outcome(reached ? PrintOutcome::Incomplete : PrintOutcome::Failed,
                           QStringLiteral("Pekerjaan cetak gagal di printer \"%1\": %2").arg(device, reason));
        if (now.done > best.done) {
            best = now;
            sinceProgress.restart();
        }
        if (sinceProgress.elapsed() >= deadlineMs) {
            const bool cancelled = spooler.cancel(device, job);
            const QString what = reached
                ? QStringLiteral("Printer \"%1\" berhenti menerima nota %2 selama %3 detik")
                      .arg(device, saleNumber, seconds)
                : QStringLiteral("Printer \"%1\" tidak menjawab dalam %2 detik").arg(device, seconds);
            const QString end = cancelled ? QStringLiteral("; cetakan dibatalkan.")
                                          : QStringLiteral("; pembatalan cetakan gagal: %1").arg(spooler.lastError());
            return outcome(reached ? PrintOutcome::Incomplete : PrintOutcome::Failed, what + end);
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
        Messages::warning(
            QStringLiteral("Nota belum tercetak, transaksi sudah tersimpan.\n")
            + (outcome.saleNumber.isEmpty() ? QString() : QStringLiteral("No. Trans. : %1\n").arg(outcome.saleNumber))
            + outcome.cause);
        return;
    case PrintOutcome::Incomplete:
        Messages::warning(QStringLiteral("Nota transaksi %1 mungkin tidak lengkap, transaksi sudah tersimpan.\n"
                                         "Silakan cetak ulang nota transaksi %1.\n")
                              .arg(outcome.saleNumber)
                          + outcome.cause);
        return;
    case PrintOutcome::Refused:
        Messages::warning(outcome.cause);
        return;
    }
}
