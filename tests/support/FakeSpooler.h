#pragma once
// A spooler that records every step it is asked for and fails at a chosen one.
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <mutex>
#include <vector>

#include "receipt/Spooler.h"

class FakeSpooler : public Spooler {
public:
    // The step names as recorded: "open", "startDoc", "startPage", "write", "endPage",
    // "endDoc", "close", "cancelJob", "setJobName", "setPriority", "cancel".
    QString failAt;  // this step reports failure (every time)
    int failAtCall = 1;  // ... from its n-th call on
    qint64 shortBy = 0;  // a write reports this many bytes fewer than given
    std::optional<QString> device = QStringLiteral("struk");
    QueueState queue = QueueState::Ready;
    // The states jobState answers, front first; the last one repeats.
    std::vector<JobState> jobStates {JobState::Completed};
    QString failReason = QStringLiteral("printer on fire");
    // What jobProgress answers, one entry per call, front first; the last one repeats.
    std::vector<JobProgress> progress;
    // A slow server: how long each look at the job (its state, its progress) takes.
    int lookMs = 0;

    std::optional<QString> defaultDevice() override;
    int openPrinter(const QString& device) override;
    int startDoc(const QString& docName, const QString& outputFile) override;
    bool startPage() override;
    bool write(const QByteArray& chunk, qint64* written) override;
    bool endPage() override;
    bool endDoc() override;
    void closePrinter() override;
    bool cancelJob() override;
    bool setJobName(const QString& name) override;
    void setPriority(int priority) override;
    int priority() override;
    QString lastError() const override;
    QueueState queueState(const QString& device) override;
    JobState jobState(const QString& device, int jobId, QString* reason) override;
    bool cancel(const QString& device, int jobId) override;
    QStringList queues() override;
    JobProgress jobProgress(const QString& device, int jobId) override;
    QStringList queueNames {QStringLiteral("struk")};  // what queues() answers

    // What was recorded, e.g. "open struk", "startDoc Nota Kelvorant|", "write 8192".
    QStringList calls() const;
    std::vector<qint64> writes() const;  // chunk sizes
    QByteArray received() const;  // every byte written, all jobs
    int cancels() const;

private:
    bool step(const QString& name, const QString& call);

    mutable std::mutex mutex_;
    QStringList calls_;
    std::vector<qint64> writes_;
    QByteArray received_;
    QHash<QString, int> counts_;
    int nextJob_ = 40;
    int priority_ = 50;
    int cancels_ = 0;
    size_t jobStateIndex_ = 0;
    size_t progressIndex_ = 0;
};

// A spooler that forwards to one the test keeps, for factories that hand out ownership.
class BorrowedSpooler : public Spooler {
public:
    explicit BorrowedSpooler(Spooler& s) : s_(s) { }
    std::optional<QString> defaultDevice() override { return s_.defaultDevice(); }
    int openPrinter(const QString& device) override { return s_.openPrinter(device); }
    int startDoc(const QString& d, const QString& f) override { return s_.startDoc(d, f); }
    bool startPage() override { return s_.startPage(); }
    bool write(const QByteArray& chunk, qint64* written) override { return s_.write(chunk, written); }
    bool endPage() override { return s_.endPage(); }
    bool endDoc() override { return s_.endDoc(); }
    void closePrinter() override { s_.closePrinter(); }
    bool cancelJob() override { return s_.cancelJob(); }
    bool setJobName(const QString& name) override { return s_.setJobName(name); }
    void setPriority(int p) override { s_.setPriority(p); }
    int priority() override { return s_.priority(); }
    QString lastError() const override { return s_.lastError(); }
    QueueState queueState(const QString& device) override { return s_.queueState(device); }
    JobState jobState(const QString& device, int jobId, QString* reason) override
    {
        return s_.jobState(device, jobId, reason);
    }
    bool cancel(const QString& device, int jobId) override { return s_.cancel(device, jobId); }
    QStringList queues() override { return s_.queues(); }
    JobProgress jobProgress(const QString& device, int jobId) override { return s_.jobProgress(device, jobId); }
    void setFormat(const QString& mimeType) override { s_.setFormat(mimeType); }
    void setCopies(int copies) override { s_.setCopies(copies); }
    QString defaultQueue() const override { return s_.defaultQueue(); }
    bool serverSilent() const override { return s_.serverSilent(); }
    bool cancelTakesBackSentBytes() const override { return s_.cancelTakesBackSentBytes(); }

private:
    Spooler& s_;
};
