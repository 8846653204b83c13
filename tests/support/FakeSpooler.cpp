#include "support/FakeSpooler.h"

#include <thread>

bool FakeSpooler::step(const QString& name, const QString& call)
{
    std::lock_guard lock(mutex_);
    calls_ << call;
    const int n = ++counts_[name];
    return !(name == failAt && n >= failAtCall);
}

std::optional<QString> FakeSpooler::defaultDevice() { return device; }

int FakeSpooler::openPrinter(const QString& d) { return step("open", "open " + d) ? 7 : 0; }

int FakeSpooler::startDoc(const QString& docName, const QString& outputFile)
{
    if (!step("startDoc", "startDoc " + docName + "|" + outputFile)) return 0;
    std::lock_guard lock(mutex_);
    return ++nextJob_;
}

bool FakeSpooler::startPage() { return step("startPage", "startPage"); }

bool FakeSpooler::write(const QByteArray& chunk, qint64* written)
{
    if (!step("write", "write " + QString::number(chunk.size()))) return false;
    std::lock_guard lock(mutex_);
    writes_.push_back(chunk.size());
    received_ += chunk;
    *written = chunk.size() - shortBy;
    return true;
}

bool FakeSpooler::endPage() { return step("endPage", "endPage"); }
bool FakeSpooler::endDoc() { return step("endDoc", "endDoc"); }
void FakeSpooler::closePrinter() { step("close", "close"); }
bool FakeSpooler::cancelJob() { return step("cancelJob", "cancelJob"); }
bool FakeSpooler::setJobName(const QString& name) { return step("setJobName", "setJobName " + name); }

void FakeSpooler::setPriority(int p)
{
    step("setPriority", "setPriority " + QString::number(p));
    std::lock_guard lock(mutex_);
    priority_ = p;
}

int FakeSpooler::priority()
{
    std::lock_guard lock(mutex_);
    return priority_;
}

QString FakeSpooler::lastError() const { return failAt.isEmpty() ? QString() : "fake failure at " + failAt; }

Spooler::QueueState FakeSpooler::queueState(const QString&) { return queue; }

Spooler::JobState FakeSpooler::jobState(const QString&, int, QString* reason)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(lookMs));
    std::lock_guard lock(mutex_);
    const JobState s
        = jobStates.empty() ? JobState::Completed : jobStates[std::min(jobStateIndex_, jobStates.size() - 1)];
    ++jobStateIndex_;
    if (s == JobState::Failed && reason) *reason = failReason;
    return s;
}

Spooler::JobProgress FakeSpooler::jobProgress(const QString&, int)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(lookMs));
    std::lock_guard lock(mutex_);
    if (progress.empty()) return {};
    return progress[std::min(progressIndex_++, progress.size() - 1)];
}

bool FakeSpooler::cancel(const QString& d, int jobId)
{
    step("cancel", "cancel " + d + " " + QString::number(jobId));
    std::lock_guard lock(mutex_);
    ++cancels_;
    return true;
}

QStringList FakeSpooler::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<qint64> FakeSpooler::writes() const
{
    std::lock_guard lock(mutex_);
    return writes_;
}

QByteArray FakeSpooler::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

int FakeSpooler::cancels() const
{
    std::lock_guard lock(mutex_);
    return cancels_;
}

QStringList FakeSpooler::queues()
{
    std::lock_guard lock(mutex_);
    return queueNames;
}
