#pragma once
// The print spooler as the raw printer class uses it: the steps of one raw job on one
// queue, plus the queue and job checks the print thread makes around it. The real one
// speaks to CUPS; tests use a recording fake that fails at a chosen step.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class Spooler {
public:
    enum class QueueState { Ready, Stopped, NotAccepting, Missing };
    enum class JobState { Pending, Completed, Failed };

    virtual ~Spooler() = default;

    // The queue a new raw printer sends to: the configured one when it exists, else the
    // default; nullopt when there is none (no printer set up, or the spooler is unreachable).
    virtual std::optional<QString> defaultDevice() = 0;

    // One job: each step reports success as the spooler defines it.
    virtual int openPrinter(const QString& device) = 0;  // a handle > 0, or 0
    virtual int startDoc(const QString& docName, const QString& outputFile) = 0;  // job id > 0, or 0
    virtual bool startPage() = 0;
    virtual bool write(const QByteArray& chunk, qint64* written) = 0;
    virtual bool endPage() = 0;
    virtual bool endDoc() = 0;
    virtual void closePrinter() = 0;
    virtual bool cancelJob() = 0;  // the open document's job
    virtual bool setJobName(const QString& name) = 0;  // the open document's job
    virtual void setPriority(int priority) = 0;  // the open document's job, and later ones
    virtual int priority() = 0;
    // The spooler's own words on the last failure (may be empty).
    virtual QString lastError() const = 0;

    // Checks around a job, by queue name and job id.
    virtual QueueState queueState(const QString& device) = 0;
    virtual JobState jobState(const QString& device, int jobId, QString* reason) = 0;
    virtual bool cancel(const QString& device, int jobId) = 0;

    // The names of the queues there are (none when the spooler cannot be reached).
    virtual QStringList queues() = 0;

    // The format of the next documents (a MIME type); empty, as at the start: raw bytes.
    virtual void setFormat(const QString& mimeType) { Q_UNUSED(mimeType); }
    // The copies of the next documents (1, as at the start).
    virtual void setCopies(int copies) { Q_UNUSED(copies); }
    // The system's default queue among those the last queues() found (empty: none).
    virtual QString defaultQueue() const { return QString(); }
    // True when the last call gave up because the print server did not answer within the
    // print deadline (lastError() then says so): a server that hangs, not a missing printer.
    virtual bool serverSilent() const { return false; }
    // Whether a cancelled job's bytes already on their way to the printer are taken back.
    // False when another process holds the printer's connection (the print server's own
    // backend): what it has queued there may still come out after the cancel.
    virtual bool cancelTakesBackSentBytes() const { return true; }

    // How far a job has got, as the spooler can tell: `done` grows as the job advances
    // (its state, pages, bytes the printer took); a new highest value is progress.
    // `reachedPrinter` once bytes went on to the printer; `handedOver` once the printer
    // has acknowledged every byte of the job (nothing is left to send). A spooler that can
    // tell nothing answers the same every time, so only the job's end counts.
    struct JobProgress {
        qint64 done = 0;
        bool reachedPrinter = false;
        bool handedOver = false;
    };
    virtual JobProgress jobProgress(const QString& device, int jobId)
    {
        Q_UNUSED(device);
        Q_UNUSED(jobId);
        return {};
    }
};
