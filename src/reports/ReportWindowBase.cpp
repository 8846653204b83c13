#include "reports/ReportWindowBase.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QProgressBar>

#include "core/SettingRows.h"
#include "data/AppDatabase.h"
#include "data/Recordset.h"
#include "platform/Log.h"
#include "platform/Messages.h"

ReportWindowBase::ReportWindowBase(QWidget* parent) : QWidget(parent) { }

ReportWindowBase::~ReportWindowBase()
{
    // The job's destructor interrupts and waits for its worker before the connection goes.
    delete job_.data();
    shapeConnection_.reset();
}

void ReportWindowBase::LoadReportWindow()
{
    try {
        shapeConnection_ = AppConnection()->openSibling();
    } catch (const DbError& e) {
        LogIgnored(lcReports, "report connection", e);
    }
    companyName_.clear();
    try {
        Recordset rs;
        rs.Open(QStringLiteral("select * from perusahaan"));
        if (!rs.Eof()) companyName_ = rs.Field(QStringLiteral("nama")).toString();
    } catch (const DbError& e) {
        LogIgnored(lcReports, "company row", e);
    }
    ReadClosingMode();
}

void ReportWindowBase::ReadClosingMode()
{
    // A missing row counts as on, the setting's default.
    closingMode_ = true;
    try {
        if (const std::optional<QString> closing = SettingRows::Fresh(AppConnection()).Flag(QStringLiteral("closing")))
            closingMode_ = closing->compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    } catch (const DbError& e) {
        LogIgnored(lcReports, "closing row", e);
    }
}

bool ReportWindowBase::jobRunning() const { return job_ && job_->running(); }

bool ReportWindowBase::RunReport(const ReportRequest& request, const QString& failureText, const QString& emptyText)
{
    if (jobRunning()) return false;
    if (job_) job_->deleteLater();
    auto* job = new ReportJob(request, this, shapeConnection_);
    job_ = job;
    connect(job, &ReportJob::progress, this, [this](qint64 rows) {
        if (!bar_) return;
        bar_->show();
        if (rows < 0) {
            bar_->setRange(0, 0);
        } else {
            const int n = int(qMin<qint64>(rows, 1 << 29));
            if (bar_->maximum() <= n) bar_->setRange(0, qMax(100, n * 2));
            bar_->setValue(n);
        }
    });
    connect(job, &ReportJob::ready, this, [](std::shared_ptr<const ReportDocument> doc) { ShowReportDocument(doc); });
    connect(job, &ReportJob::failed, this, [this, failureText, emptyText](const QString& cause, bool empty) {
        setBusy(false);
        if (empty && !emptyText.isEmpty())
            Messages::plain(emptyText, QString(), this);
        else
            Messages::plain(empty || cause.isEmpty() ? failureText : failureText + QLatin1Char('\n') + cause, QString(),
                            this);
    });
    connect(job, &ReportJob::finished, this, [this] { setBusy(false); });
    setBusy(true);
    job->start();
    return true;
}

void ReportWindowBase::CancelReport()
{
    if (job_) job_->cancel();
    setBusy(false);
}

void ReportWindowBase::setBusy(bool busy)
{
    if (busy) {
        disabled_.clear();
        for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
            // The window's exit stays usable: it cancels the job.
            if (b->property("kvCancels").toBool() || !b->isEnabled()) continue;
            b->setEnabled(false);
            disabled_ << b;
        }
        if (bar_) {
            bar_->setRange(0, 0);
            bar_->show();
        }
    } else {
        for (const auto& b : disabled_)
            if (b) b->setEnabled(true);
        disabled_.clear();
        if (bar_) bar_->hide();
    }
}

void ReportWindowBase::closeEvent(QCloseEvent* e)
{
    CancelReport();
    QWidget::closeEvent(e);
}
