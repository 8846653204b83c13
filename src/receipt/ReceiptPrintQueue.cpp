#include "receipt/ReceiptPrintQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QTemporaryFile>
#include <optional>
#include <thread>

#include "platform/FileErrors.h"
#include "platform/Messages.h"
#include "platform/PrintServer.h"
#include "receipt/CupsSpooler.h"
#include "receipt/RAWPrinter.h"
#include "reports/engine/ReportPreview.h"

#include "platform/Log.h"

namespace {
constexpr int kPollMs = 100;
}

// A receipt's bytes, or (with task set) other spooler work run in turn.
struct ReceiptPrintQueue::Job {
    QByteArray bytes;
    std::function<void(Spooler&)> task;
    QString saleNumber;
    std::optional<Document> document;
};

struct ReceiptPrintQueue::State {
    std::mutex mutex;
    std::condition_variable wake, done;
    std::deque<Job> jobs;
    bool busy = false;
    bool stop = false;
    int deadlineMs = DefaultDeadlineMs;
    SpoolerFactory factory;
    ReceiptPrintQueue* owner = nullptr;  // null once the queue is gone; read under mutex
    QString current, currentQueue;  // the running print and its queue as inFlight names them
    std::thread thread;  // joined at the end, or let go if it is stuck

    // Runs f on the queue's thread, unless the queue is gone.
    template <class F> void post(F f)
    {
        std::lock_guard lock(mutex);
        if (owner) QMetaObject::invokeMethod(owner, std::move(f), Qt::QueuedConnection);
    }
};

namespace {
ReceiptPrintQueue*& theQueue()
{
    static ReceiptPrintQueue* queue = nullptr;
    return queue;
}
}  // namespace

ReceiptPrintQueue& ReceiptPrintQueue::instance()
{
    // Nothing waits for it at the program's end: a print still with the spooler is the
    // end's to log and leave (see inFlight).
    if (!theQueue()) theQueue() = new ReceiptPrintQueue(QCoreApplication::instance());
    return *theQueue();
}

ReceiptPrintQueue* ReceiptPrintQueue::existing() { return theQueue(); }

ReceiptPrintQueue::ReceiptPrintQueue(QObject* parent) : QObject(parent), state_(std::make_shared<State>())
{
    qRegisterMetaType<PrintOutcome>();
    useDefaultSpooler();
    state_->owner = this;
    state_->thread = std::thread([state = state_] { run(state); });
}

ReceiptPrintQueue::~ReceiptPrintQueue()
{
    if (theQueue() == this) theQueue() = nullptr;
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.stop = true;
    if (!s.jobs.empty()) qCWarning(lcReceipt) << s.jobs.size() << "receipt(s) dropped at exit";
    s.jobs.clear();
    s.wake.notify_all();
    // A hand-over still running gets its deadline to end (every call to the scheduler has
    // it); one still waiting after that is left behind with the state, never waited for.
    const bool free = s.done.wait_for(lock, std::chrono::milliseconds(s.deadlineMs + 1000), [&s] { return !s.busy; });
    if (!free) qCWarning(lcReceipt) << "the print thread is still waiting on the spooler at exit; left behind";
    s.owner = nullptr;
    std::thread thread = std::move(s.thread);
    lock.unlock();
    // A free thread has been told to stop: it is waited for to its very end, so that it
    // never ends while the program's own end takes down what a thread leaves behind.
    if (!thread.joinable()) return;
    if (free)
        thread.join();
    else
        thread.detach();
}

void ReceiptPrintQueue::setSpoolerFactory(SpoolerFactory factory)
{
    std::lock_guard lock(state_->mutex);
    state_->factory = std::move(factory);
}

void ReceiptPrintQueue::useDefaultSpooler()
{
    setSpoolerFactory([] { return std::make_unique<CupsSpooler>(CupsSpooler::ConfiguredQueue()); });
}

void ReceiptPrintQueue::setDeadline(int ms)
{
    std::lock_guard lock(state_->mutex);
    state_->deadlineMs = ms;
    // Every call to the scheduler has the same deadline as the job.
    PrintServer::setDeadline(ms);
}

int ReceiptPrintQueue::deadline() const
{
    std::lock_guard lock(state_->mutex);
    return state_->deadlineMs;
}

void ReceiptPrintQueue::push(Job job)
{
    {
        std::lock_guard lock(state_->mutex);
        state_->jobs.push_back(std::move(job));
    }
    state_->wake.notify_all();
}

void ReceiptPrintQueue::submit(const QByteArray& bytes, const QString& saleNumber)
{
    push({bytes, {}, saleNumber, std::nullopt});
}

void ReceiptPrintQueue::submitDocument(Document document)
{
    const QString number = document.saleNumber;
    push({QByteArray(), {}, number, std::move(document)});
}

void ReceiptPrintQueue::listQueues(QObject* context, std::function<void(const QStringList&)> done)
{
    listPrinters(context,
                 [done = std::move(done)](const QStringList& names, const QString&, const QString&) { done(names); });
}

void ReceiptPrintQueue::listPrinters(QObject* context, PrinterListDone done)
{
    QPointer<QObject> guard(context);
    std::weak_ptr<State> weak = state_;
    auto task = [weak, guard, done = std::move(done)](Spooler& spooler) {
        const QStringList names = spooler.queues();
        const QString defaultName = spooler.defaultQueue();
        const QString error = spooler.serverSilent() ? PrintServer::LateText() : QString();
        if (const std::shared_ptr<State> state = weak.lock())
            state->post([guard, done, names, defaultName, error] {
                if (guard) done(names, defaultName, error);
            });
    };
    push({QByteArray(), std::move(task), QString(), std::nullopt});
}

QString ReceiptPrintQueue::describe(const Job& job)
{
    return job.document && !job.document->report.isEmpty()
        ? QStringLiteral("laporan \"%1\"").arg(job.document->report)
        : QStringLiteral("nota %1").arg(job.saleNumber.isEmpty() ? QStringLiteral("(tanpa nomor)") : job.saleNumber);
}

namespace {
QString withQueue(const QString& what, const QString& queue)
{
    // A receipt whose queue was not asked yet goes to the station's receipt queue.
    QString name = queue.isEmpty() ? CupsSpooler::ConfiguredQueue() : queue;
    if (name.isEmpty()) name = QStringLiteral("(bawaan)");
    return QStringLiteral("%1, antrian %2").arg(what, name);
}
}  // namespace

QStringList ReceiptPrintQueue::inFlight() const
{
    std::lock_guard lock(state_->mutex);
    QStringList out;
    if (state_->busy && !state_->current.isEmpty()) out << withQueue(state_->current, state_->currentQueue);
    for (const Job& job : state_->jobs)
        if (!job.task) out << withQueue(describe(job), job.document ? job.document->device : QString());
    return out;
}

bool ReceiptPrintQueue::idle() const
{
    std::lock_guard lock(state_->mutex);
    return state_->jobs.empty() && !state_->busy;
}

bool ReceiptPrintQueue::waitForIdle(int ms)
{
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    return s.done.wait_for(lock, std::chrono::milliseconds(ms), [&s] { return s.jobs.empty() && !s.busy; });
}

void ReceiptPrintQueue::run(std::shared_ptr<State> state)
{
    State& s = *state;
    for (;;) {
        Job job;
        int deadlineMs = 0;
        {
            std::unique_lock lock(s.mutex);
            s.wake.wait(lock, [&s] { return s.stop || !s.jobs.empty(); });
            if (s.stop) return;
            job = std::move(s.jobs.front());
            s.jobs.pop_front();
            s.busy = true;
            s.current = job.task ? QString() : describe(job);
            s.currentQueue = job.document ? job.document->device : QString();
            deadlineMs = s.deadlineMs;
        }
        if (job.task) {
            runTask(s, job.task);
            {
                std::lock_guard lock(s.mutex);
                s.busy = false;
            }
            s.done.notify_all();
            continue;
        }
        const PrintOutcome outcome
            = handOver(s, job.bytes, job.saleNumber, deadlineMs, job.document ? &*job.document : nullptr);
        if (outcome.kind != PrintOutcome::Printed)
            qCWarning(lcReceipt) << "print of" << (outcome.report.isEmpty() ? job.saleNumber : outcome.report)
                                 << "not printed whole:" << outcome.cause;
        {
            std::lock_guard lock(s.mutex);
            s.busy = false;
            s.current.clear();
        }
        s.done.notify_all();
        std::lock_guard lock(s.mutex);
        if (ReceiptPrintQueue* q = s.owner)
            QMetaObject::invokeMethod(
                q,
                [q, outcome] {
                    show(outcome);
                    emit q->finished(outcome);
                },
                Qt::QueuedConnection);
    }
}

void ReceiptPrintQueue::runTask(State& state, const std::function<void(Spooler&)>& task)
{
    SpoolerFactory factory;
    {
        std::lock_guard lock(state.mutex);
        factory = state.factory;
    }
    try {
        // Whatever the task asks the scheduler, a silent one costs it one deadline.
        const PrintServer::Errand errand;
        const std::unique_ptr<Spooler> spooler = factory();
        task(*spooler);
    } catch (const std::exception& e) {
        LogIgnored(lcReceipt, "asking the spooler for its queues", e);
    }
}

PrintOutcome ReceiptPrintQueue::handOver(State& state, const QByteArray& receipt, const QString& saleNumber,
                                         int deadlineMs, const Document* document)
{
    const QString report = document ? document->report : QString();
    const auto outcome = [&](PrintOutcome::Kind kind, const QString& cause) {
        return PrintOutcome {kind, cause, saleNumber, report, false};
    };
    // A server that did not answer is the cause, whatever step met it: never a printer
    // that is not there.
    const auto serverSilent = [&] { return outcome(PrintOutcome::Failed, PrintServer::LateText()); };
    SpoolerFactory factory;
    {
        std::lock_guard lock(state.mutex);
        factory = state.factory;
    }
    // Every step of the print shares what the scheduler's silence taught: once one request
    // has waited out the deadline, the later steps fail at once with that cause.
    const PrintServer::Errand errand;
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
            if (spooler->serverSilent()) return serverSilent();
            return outcome(PrintOutcome::NoPrinter, e.detail);
        }
    }
    {
        std::lock_guard lock(state.mutex);
        state.currentQueue = printer->DeviceName();
    }
    QByteArray bytes = receipt;
    if (document) {
        if (const QString refusal = ReportPreview::PagesRefusal(printer->DeviceName()); !refusal.isEmpty())
            return outcome(PrintOutcome::Refused, refusal);
        // No pages are rendered for a scheduler that could not even say what the queue is.
        if (errand.silent()) return serverSilent();
        QString error;
        if (!document->render(&bytes, &error)) return outcome(PrintOutcome::Failed, error);
        spooler->setFormat(document->format);
        spooler->setCopies(document->copies);
    }
    const QString device = printer->DeviceName();
    switch (spooler->queueState(device)) {
    case Spooler::QueueState::Missing:
        if (spooler->serverSilent()) return serverSilent();
        // A queue chosen in a dialog and gone since: that print fails, naming the queue.
        if (document && !document->device.isEmpty()) return outcome(PrintOutcome::Failed, spooler->lastError());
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
        return outcome(PrintOutcome::Failed, QStringLiteral("%1: %2").arg(copy.fileName(), FileErrorText(copy)));
    copy.close();
    try {
        if (document) printer->NewDoc(document->name, QString());
        printer->PrintFile(copy.fileName());
        printer->EndDoc();
    } catch (const RawPrinterError& e) {
        if (spooler->serverSilent() && printer->hJob() <= 0) return serverSilent();
        PrintOutcome failed = outcome(PrintOutcome::Failed, e.text());
        // A document cut off because the server stopped answering: the cancel may not
        // have reached it either.
        failed.mayStillComeOut = spooler->serverSilent() && printer->hJob() > 0;
        return failed;
    }
    PrintOutcome watched = watchJob(*spooler, device, printer->hJob(), saleNumber, deadlineMs);
    watched.report = report;
    return watched;
}

PrintOutcome ReceiptPrintQueue::watchJob(Spooler& spooler, const QString& device, int job, const QString& saleNumber,
                                         int deadlineMs)
{
    const auto outcome = [&](PrintOutcome::Kind kind, const QString& cause, bool mayStillComeOut = false) {
        return PrintOutcome {kind, cause, saleNumber, QString(), mayStillComeOut};
    };
    // The spooler has just taken every byte. The printer's silence is counted between
    // looks at the job: from the first look's answer, again from every look that finds a
    // step forward, and a look that finds nothing new counts as of when it was asked. A
    // server slow to answer each look (within its own deadline) then never uses up the
    // printer's. A server already silent at the first look has had its deadline: the
    // count goes on from the hand-over, so the print ends one deadline after it.
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    Spooler::JobProgress best = spooler.jobProgress(device, job);
    if (!spooler.serverSilent()) sinceProgress.restart();
    bool reached = best.reachedPrinter;
    const QString seconds = QString::number(deadlineMs / 1000.0, 'g', 3);
    for (;;) {
        QString reason;
        const Spooler::JobState state = spooler.jobState(device, job, &reason);
        if (state == Spooler::JobState::Completed) return outcome(PrintOutcome::Printed, QString());
        const qint64 silentWhenAsked = sinceProgress.elapsed();
        const Spooler::JobProgress now = spooler.jobProgress(device, job);
        reached = reached || now.reachedPrinter;
        // Every byte is with the printer: the receipt is done for the till, however long
        // the printer takes to print what it holds. Cancelling now would only cost a
        // reprint, a second receipt and a second drawer kick.
        if (now.handedOver && state != Spooler::JobState::Failed) return outcome(PrintOutcome::Printed, QString());
        if (state == Spooler::JobState::Failed)
            return outcome(reached ? PrintOutcome::Incomplete : PrintOutcome::Failed,
                           QStringLiteral("Pekerjaan cetak gagal di printer \"%1\": %2").arg(device, reason),
                           reached && !spooler.cancelTakesBackSentBytes());
        if (now.done > best.done) {
            best = now;
            sinceProgress.restart();
        } else if (silentWhenAsked >= deadlineMs) {
            // A server that stopped answering while the job was watched is the cause, not
            // the printer; the cancel cannot reach it either.
            const bool silent = spooler.serverSilent();
            const bool cancelled = spooler.cancel(device, job);
            // A report's pages have no sale: the printer stopped taking them.
            const QString taken
                = saleNumber.isEmpty() ? QStringLiteral("halaman") : QStringLiteral("nota ") + saleNumber;
            const QString what = silent ? PrintServer::LateText().chopped(1)
                : reached
                ? QStringLiteral("Printer \"%1\" berhenti menerima %2 selama %3 detik").arg(device, taken, seconds)
                : QStringLiteral("Printer \"%1\" tidak menjawab dalam %2 detik").arg(device, seconds);
            const QString end = cancelled ? QStringLiteral("; cetakan dibatalkan.")
                : silent                  ? QStringLiteral("; cetakan belum bisa dibatalkan.")
                                          : QStringLiteral("; pembatalan cetakan gagal: %1").arg(spooler.lastError());
            return outcome(reached ? PrintOutcome::Incomplete : PrintOutcome::Failed, what + end,
                           !cancelled || (reached && !spooler.cancelTakesBackSentBytes()));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

void ReceiptPrintQueue::show(const PrintOutcome& outcome)
{
    if (outcome.kind == PrintOutcome::Printed) return;
    // A report's pages: the box names the report (its title) and the cause.
    if (!outcome.report.isEmpty()) {
        if (outcome.kind == PrintOutcome::Refused) {
            Messages::warning(outcome.cause, outcome.report);
            return;
        }
        Messages::warning(QStringLiteral("Laporan tidak bisa dicetak: %1").arg(outcome.cause)
                              + (outcome.mayStillComeOut
                                     ? QStringLiteral("\nLaporan mungkin masih keluar dari printer: periksa printer "
                                                      "sebelum mencetak ulang.")
                                     : QString()),
                          outcome.report);
        return;
    }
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
            + outcome.cause
            + (outcome.mayStillComeOut
                   ? QStringLiteral("\nNota mungkin masih keluar dari printer nanti: periksa printer sebelum mencetak "
                                    "ulang.")
                   : QString()));
        return;
    case PrintOutcome::Incomplete:
        // Where the cancel could not take back what was already on its way, the rest may
        // still come out: a reprint before looking would give the customer two receipts.
        Messages::warning(QStringLiteral("Nota transaksi %1 mungkin tidak lengkap, transaksi sudah tersimpan.\n")
                              .arg(outcome.saleNumber)
                          + (outcome.mayStillComeOut
                                 ? QStringLiteral("Sisa nota mungkin masih keluar dari printer: periksa printer dulu, "
                                                  "lalu cetak ulang nota transaksi %1 hanya bila belum lengkap.\n")
                                 : QStringLiteral("Silakan cetak ulang nota transaksi %1.\n"))
                                .arg(outcome.saleNumber)
                          + outcome.cause);
        return;
    case PrintOutcome::Refused:
        Messages::warning(outcome.cause);
        return;
    }
}
