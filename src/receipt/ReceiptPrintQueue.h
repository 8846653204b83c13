#pragma once
// The one print thread of the till. Receipts are queued in order and handed to the raw
// printer one at a time, never interleaved; the window's thread only queues them and
// gets each one's outcome back as a message box of its own, naming its sale. Each
// hand-over checks the queue (stopped or not accepting: refused), sends the bytes, then
// watches the job until it completes, stops or fails, or makes no progress for the
// deadline: a slow printer that keeps taking bytes is waited for, one that stops is not.
// At the deadline the job is cancelled, so no receipt and no drawer kick come out
// unattended later; when the printer had already got part of it, the cashier reads that
// the receipt may be incomplete and which sale to reprint.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "receipt/Spooler.h"

struct PrintOutcome {
    // Incomplete: the job failed or was cancelled after the printer got part of it.
    // Refused: a document of pages for a queue that cannot print it; nothing was sent.
    enum Kind { Printed, NoPrinter, Failed, Incomplete, Refused };
    Kind kind = Printed;
    QString cause;  // for Failed, Incomplete and Refused: what went wrong, in words the cashier can pass on
    QString saleNumber;  // the sale whose receipt it was
    // A report's pages (its title), not a receipt.
    QString report;
    // Bytes of it may still reach the printer after the cancel (the cancel found no server
    // to take it, or the server's backend already queued them on its printer connection).
    bool mayStillComeOut = false;
};

class ReceiptPrintQueue : public QObject {
    Q_OBJECT
public:
    using SpoolerFactory = std::function<std::unique_ptr<Spooler>()>;
    static constexpr int DefaultDeadlineMs = 15000;

    // The application's queue, created on first use on the window's thread. Its outcomes
    // are shown through Messages. The program's end never waits for it: a print still
    // running then is logged (inFlight) and left with the process.
    static ReceiptPrintQueue& instance();
    // The application's queue when it has been created, else null.
    static ReceiptPrintQueue* existing();

    explicit ReceiptPrintQueue(QObject* parent = nullptr);
    ~ReceiptPrintQueue() override;

    // Where jobs go (default: CUPS on the station's ReceiptQueue); tests give a fake.
    void setSpoolerFactory(SpoolerFactory factory);
    // Jobs go to CUPS on the station's ReceiptQueue again, as they do from the start.
    void useDefaultSpooler();
    void setDeadline(int ms);
    int deadline() const;

    // Queues the receipt's bytes for sale saleNumber. Returns at once.
    void submit(const QByteArray& bytes, const QString& saleNumber = QString());
    // A document of another format (a receipt's preview pages as PDF) for the named queue,
    // rendered on the print thread, then handed over and watched as a receipt is. A render
    // that fails (false with the reason) is reported as a failed print; a queue that takes
    // no pages (ReportPreview::PagesRefusal) refuses it before anything is rendered or sent.
    struct Document {
        std::function<bool(QByteArray* bytes, QString* error)> render;
        QString format;  // MIME type
        QString device;  // the queue chosen; empty: the receipt queue
        QString name;  // the job's name
        QString saleNumber;
        QString report;  // a report's title: its outcome names the report, not a sale
        int copies = 1;
    };
    void submitDocument(Document document);
    // Asks the spooler for its queue names on the print thread, in turn with the receipts;
    // done runs on context's thread with them, and not at all once context is gone.
    void listQueues(QObject* context, std::function<void(const QStringList&)> done);
    // The same, with the system's default queue and, when the spooler could not be asked
    // (no answer within the deadline), the cause.
    using PrinterListDone
        = std::function<void(const QStringList& names, const QString& defaultName, const QString& error)>;
    void listPrinters(QObject* context, PrinterListDone done);
    // The prints not yet ended, the running one first, each as its sale (or report) and
    // queue: what the program's end logs instead of waiting for them.
    QStringList inFlight() const;
    // Waits until every queued receipt has been handed over (or ms passed); true when idle.
    bool waitForIdle(int ms);
    bool idle() const;

    // The message box for an outcome (none for Printed).
    static void show(const PrintOutcome& outcome);

signals:
    void finished(const PrintOutcome& outcome);

private:
    struct Job;
    struct State;
    // The print thread's loop: it holds the state, not the queue, so that a thread still
    // waiting on the spooler at exit is left behind without touching a queue that is gone.
    static void run(std::shared_ptr<State> state);
    static PrintOutcome handOver(State& state, const QByteArray& bytes, const QString& saleNumber, int deadlineMs,
                                 const Document* document = nullptr);
    static PrintOutcome watchJob(Spooler& spooler, const QString& device, int job, const QString& saleNumber,
                                 int deadlineMs);
    static void runTask(State& state, const std::function<void(Spooler&)>& task);
    static QString describe(const Job& job);
    void push(Job job);

    std::shared_ptr<State> state_;
};

Q_DECLARE_METATYPE(PrintOutcome)
