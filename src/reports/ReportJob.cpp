#include "reports/ReportJob.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <QWaitCondition>
#include <atomic>

#include "data/AppDatabase.h"
#include "platform/Log.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportDocument.h"

namespace {

using RowHook = std::function<void(qint64, const std::atomic<bool>&)>;
RowHook& rowHook()
{
    static RowHook hook;
    return hook;
}

// Thrown on the worker when the job was cancelled.
struct Cancelled { };

}  // namespace

struct ReportJob::Shared {
    std::atomic<bool> cancelled {false};
    std::atomic<bool> running {false};
    QMutex mutex;  // guards reading and done
    const Connection* reading = nullptr;  // the worker's own connection while it reads
    QWaitCondition workDone;
    bool done = false;  // the worker has left the job's work

    void interrupt()
    {
        cancelled = true;
        QMutexLocker lock(&mutex);
        if (reading) reading->interrupt();
    }
};

void ReportJob::SetRowHook(RowHook hook) { rowHook() = std::move(hook); }

ReportJob::ReportJob(ReportRequest request, QObject* parent, ConnectionPtr conn)
    : QObject(parent), request_(std::move(request)), conn_(std::move(conn)), shared_(std::make_shared<Shared>())
{
    qRegisterMetaType<std::shared_ptr<const ReportDocument>>();
}

ReportJob::~ReportJob()
{
    if (started_) {
        shared_->interrupt();
        QMutexLocker lock(&shared_->mutex);
        while (!shared_->done) shared_->workDone.wait(&shared_->mutex);
    }
}

bool ReportJob::running() const { return shared_->running; }

void ReportJob::cancel()
{
    if (shared_->running) qCInfo(lcReports).noquote() << "report cancelled:" << request_.layout;
    shared_->interrupt();
}

void ReportJob::start()
{
    if (shared_->running || started_) return;
    try {
        LoadLayout(request_.layout);  // a missing layout fails at once
    } catch (const ReportError& e) {
        emit failed(e.message(), false);
        emit finished();
        return;
    }
    shared_->running = true;
    QPointer<ReportJob> self(this);
    auto shared = shared_;
    const ReportRequest req = request_;
    // The worker's connection: the window's own report connection (used by this job alone
    // while it runs), or a fresh one to the file the program has open.
    ConnectionPtr sibling = conn_;
    if (!sibling) {
        try {
            sibling = AppConnection()->openSibling();
        } catch (const DbError& e) {
            shared_->running = false;
            emit failed(e.message(), false);
            emit finished();
            return;
        }
    }
    started_ = true;
    emit progress(-1);
    // A pooled thread: no thread to create per click, and its caches (fonts met by the
    // layout pass) stay warm for the next report.
    QThreadPool::globalInstance()->start([self, shared, req, connection = std::move(sibling)]() mutable {
        // Signals the job's destructor once the worker is done with the job, the
        // connection given back first (declared after, so released before).
        struct Done {
            Shared& s;
            ~Done()
            {
                QMutexLocker lock(&s.mutex);
                s.done = true;
                s.workDone.wakeAll();
            }
        } done {*shared};
        const ConnectionPtr sibling = std::move(connection);
        auto post = [self, shared](auto fn) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, shared, fn] {
                    if (shared->cancelled) shared->running = false;
                    if (!self || shared->cancelled) return;
                    fn(self.data());
                },
                Qt::QueuedConnection);
        };
        auto finish = [&](auto fn) {
            post([fn, shared](ReportJob* job) {
                shared->running = false;
                fn(job);
                emit job->finished();
            });
        };
        try {
            {
                QMutexLocker lock(&shared->mutex);
                shared->reading = sibling.get();
            }
            if (shared->cancelled) throw Cancelled {};
            QElapsedTimer tick;
            tick.start();
            bool empty = false;
            auto doc = BuildReportDocument(req, *sibling, &empty, [&](qint64 count) {
                if (rowHook()) rowHook()(count, shared->cancelled);
                if (shared->cancelled) throw Cancelled {};
                if (tick.elapsed() >= 50) {
                    tick.restart();
                    post([count](ReportJob* job) { emit job->progress(count); });
                }
            });
            {
                QMutexLocker lock(&shared->mutex);
                shared->reading = nullptr;
            }
            if (empty) {
                finish([](ReportJob* job) { emit job->failed(QString(), true); });
                return;
            }
            if (shared->cancelled) throw Cancelled {};
            finish([doc](ReportJob* job) { emit job->ready(doc); });
        } catch (const Cancelled&) {
            QMutexLocker lock(&shared->mutex);
            shared->reading = nullptr;
            shared->running = false;
        } catch (const DbError& e) {
            {
                QMutexLocker lock(&shared->mutex);
                shared->reading = nullptr;
            }
            if (shared->cancelled) {
                shared->running = false;
                return;
            }
            qCWarning(lcReports).noquote() << "report query failed:" << req.layout << e.message();
            const QString cause = e.message();
            finish([cause](ReportJob* job) { emit job->failed(cause, false); });
        } catch (const ReportError& e) {
            {
                QMutexLocker lock(&shared->mutex);
                shared->reading = nullptr;
            }
            qCWarning(lcReports).noquote() << "report failed:" << req.layout << e.message();
            const QString cause = e.message();
            finish([cause](ReportJob* job) { emit job->failed(cause, false); });
        }
    });
}

std::shared_ptr<const ReportDocument> BuildReportDocument(const ReportRequest& req, Connection& conn, bool* empty,
                                                          const std::function<void(qint64)>& onRow)
{
    auto layout = LoadLayout(req.layout);
    ReportData data;
    if (req.source) {
        data = req.source(conn, onRow);
    } else {
        Statement st(conn, req.sql);
        st.bind(req.params);
        const int n = st.columnCount();
        for (int i = 0; i < n; ++i) data.columns << st.columnName(i);
        while (st.step()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i) row << st.value(i);
            data.rows.push_back(std::move(row));
            if (onRow) onRow(qint64(data.rows.size()));
        }
    }
    if (empty) *empty = data.rows.empty() && req.emptyIsFailure;
    if (data.rows.empty() && req.emptyIsFailure) return nullptr;
    Report report(layout);
    report.SetData(std::move(data));
    if (!req.groupBy.isEmpty()) {
        for (const auto& s : layout->sections)
            if (s.kind == SectionKind::GroupHeader) report.Section(s.name).groupColumns = req.groupBy;
    }
    for (auto it = req.labels.cbegin(); it != req.labels.cend(); ++it)
        report.Section(QStringLiteral("Section2")).Control(it.key()).SetCaption(it.value());
    for (const QString& name : req.shown) report.Section(QStringLiteral("Section2")).Control(name).SetVisible(true);
    return report.TakeSnapshot();
}

void ShowReportDocument(std::shared_ptr<const ReportDocument> doc)
{
    if (auto viewer = CurrentReportViewer()) viewer->show(std::move(doc));
}
