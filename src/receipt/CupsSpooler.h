#pragma once
// Raw jobs on a CUPS queue: cupsCreateDestJob, cupsStartDestDocument with
// CUPS_FORMAT_RAW, cupsWriteRequestData per chunk and cupsFinishDestDocument. Pages have
// no CUPS counterpart. The document name and priority are the job's attributes. A
// document started with an output file is written into that file instead of the queue.
// Blocking: used only from the print thread.
#include <QFile>
#include <QHash>
#include <memory>

#include "platform/PrintServer.h"
#include "receipt/Spooler.h"

typedef struct _http_s http_t;
typedef struct cups_dest_s cups_dest_t;
typedef struct _cups_dinfo_s cups_dinfo_t;

class CupsSpooler : public Spooler {
public:
    // queue: the station's ReceiptQueue; empty means the default queue.
    explicit CupsSpooler(QString queue);
    ~CupsSpooler() override;

    std::optional<QString> defaultDevice() override;
    int openPrinter(const QString& device) override;
    int startDoc(const QString& docName, const QString& outputFile) override;
    bool startPage() override { return true; }
    bool write(const QByteArray& chunk, qint64* written) override;
    bool endPage() override { return true; }
    bool endDoc() override;
    void closePrinter() override;
    bool cancelJob() override;
    bool setJobName(const QString& name) override;
    void setPriority(int priority) override;
    int priority() override { return priority_; }
    QString lastError() const override { return error_; }

    QueueState queueState(const QString& device) override;
    JobState jobState(const QString& device, int jobId, QString* reason) override;
    bool cancel(const QString& device, int jobId) override;
    QStringList queues() override;
    // The job's state, its reasons and its completed counters, and, for a queue whose
    // device is a network printer (socket://), the bytes still waiting in the connection
    // to it: the printer taking them is the job's progress while it prints.
    JobProgress jobProgress(const QString& device, int jobId) override;
    void setFormat(const QString& mimeType) override { format_ = mimeType.toUtf8(); }
    void setCopies(int copies) override { copies_ = std::max(1, copies); }
    QString defaultQueue() const override { return default_; }
    bool serverSilent() const override { return silent_; }
    // The scheduler's backend holds the printer's connection: a cancel cannot take back
    // what it has already queued there.
    bool cancelTakesBackSentBytes() const override { return false; }

    // The queue named by the station value ReceiptQueue (empty: the default queue).
    static QString ConfiguredQueue();

private:
    bool failed(const QString& what);
    // Notes whether the connection's last request gave up at the deadline; true when not.
    bool answered(const PrintServer::Connection& c);
    bool setJobAttribute(const char* name, const QString* text, int number);
    // The parts of jobProgress: the scheduler's counters of the job, and the bytes the
    // network printer took from the connection to it.
    static void jobCounters(const PrintServer::Connection& c, int jobId, JobProgress* p);
    // The printer's address is asked over c only while the scheduler is answering.
    void readPrinterQueue(const PrintServer::Connection& c, bool answering, const QString& device, JobProgress* p);

    QString queue_;
    QString error_;
    std::unique_ptr<PrintServer::Connection> conn_;  // the open document's
    http_t* http_ = nullptr;  // conn_'s
    cups_dest_t* dest_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
    int job_ = 0;
    int handles_ = 0;
    int priority_ = 50;
    bool cancelled_ = false;
    bool writeFailed_ = false;  // the job holds only part of its document
    bool silent_ = false;  // the last call found the scheduler not answering (in time)
    bool slow_ = false;  // its answer was coming, too slowly
    int copies_ = 1;
    QString default_;  // the default queue the last queues() found
    std::unique_ptr<QFile> out_;
    QByteArray format_;  // empty: raw
    // A network printer's addresses (as the system's connection table writes them) and
    // port, by queue name; none for other devices.
    struct PrinterAddress {
        QStringList addresses;
        int port = 0;
    };
    QHash<QString, PrinterAddress> printerAddresses_;
    // The watched job's bytes the printer has taken, from the drops of its connection's queue.
    int progressJob_ = 0;
    qint64 lastQueued_ = -1;
    qint64 taken_ = 0;
};
