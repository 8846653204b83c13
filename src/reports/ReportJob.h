#pragma once
// A report built off the window's thread. The job opens its own connection to the file
// the program has open, steps the query (one read, no transaction held beyond it), copies
// the rows, groups and lays them out (page count known), and hands the finished document
// back to the window's thread, where showing it is cheap. The window keeps the job while
// it runs; cancel() interrupts the statement and no signal follows.
//
//   ReportRequest req{"JualKas", sql, params};
//   req.labels["Label2"] = companyName;              // page-header captions by name
//   auto* job = new ReportJob(req, this);            // deleted with its owner
//   connect(job, &ReportJob::progress, bar, ...);    // -1 while the query runs, then rows
//   connect(job, &ReportJob::ready, this, [](auto doc) { ShowReportDocument(doc); });
//   connect(job, &ReportJob::failed, this, [](QString cause, bool empty) { ... });
//   job->start();
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>

#include "data/Connection.h"
#include "reports/engine/Report.h"

class ReportDocument;

struct ReportRequest {
    QString layout;  // the layout's name
    QString sql;
    QVariantList params;
    QHash<QString, QVariant> labels;  // captions of the page header's controls, by name
    QStringList groupBy;  // when set: the grouping columns of the layout's group header
    bool emptyIsFailure = false;  // an empty result fails (failed(..., true)) instead of showing
    QStringList shown;  // page-header controls made visible (hidden in the design)
    // When set, the rows come from this instead of sql: it runs on the job's connection
    // and calls onRow after each row it reads (which throws when the job is cancelled).
    std::function<ReportData(Connection& conn, const std::function<void(qint64)>& onRow)> source;
};

class ReportJob : public QObject {
    Q_OBJECT
public:
    // conn: the connection the worker uses, by this job alone while it runs (the window's
    // report connection); null: the job opens its own to AppConnection's file.
    explicit ReportJob(ReportRequest request, QObject* parent = nullptr, ConnectionPtr conn = nullptr);
    ~ReportJob() override;  // cancels a running job and waits until its worker is done with it

    void start();
    void cancel();
    bool running() const;
    const ReportRequest& request() const { return request_; }

    // Tests: called on the worker after each row read (may block to hold the job mid-rows,
    // until cancelled turns true: the window waits for its worker when it closes).
    static void SetRowHook(std::function<void(qint64 row, const std::atomic<bool>& cancelled)> hook);

signals:
    void progress(qint64 rows);  // -1 while the query runs, then rows read so far
    void ready(std::shared_ptr<const ReportDocument> doc);
    void failed(const QString& cause, bool empty);
    void finished();  // after ready or failed (never after cancel)

private:
    struct Shared;
    ReportRequest request_;
    ConnectionPtr conn_;
    std::shared_ptr<Shared> shared_;
    bool started_ = false;
};

// The job's work on the calling thread: query, rows, grouping, labels, layout pass. An
// empty result of a request with emptyIsFailure gives null and *empty true. onRow is
// called after each row. Throws DbError or ReportError.
std::shared_ptr<const ReportDocument> BuildReportDocument(const ReportRequest& request, Connection& conn,
                                                          bool* empty = nullptr,
                                                          const std::function<void(qint64)>& onRow = {});

// Shows a finished document in its layout's preview (replacing an open one).
void ShowReportDocument(std::shared_ptr<const ReportDocument> doc);
