#include "reports/engine/Report.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <map>

#include "data/AppDatabase.h"
#include "data/Recordset.h"
#include "reports/engine/ReportDocument.h"

namespace {
QMutex viewerMutex;
std::shared_ptr<ReportViewer>& viewerSlot()
{
    static std::shared_ptr<ReportViewer> viewer;
    return viewer;
}

// Runs f on the application's thread: at once when already there, queued otherwise.
template <typename F> void onAppThread(F f)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        f();
    else
        QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}
}  // namespace

int ReportData::column(const QString& name) const { return byName_.value(name.toLower(), -1); }

void ReportData::index()
{
    byName_.clear();
    for (int i = 0; i < columns.size(); ++i)
        if (!byName_.contains(columns[i].toLower())) byName_.insert(columns[i].toLower(), i);
}

void SetReportViewer(std::shared_ptr<ReportViewer> viewer)
{
    QMutexLocker lock(&viewerMutex);
    viewerSlot() = std::move(viewer);
}

std::shared_ptr<ReportViewer> CurrentReportViewer()
{
    QMutexLocker lock(&viewerMutex);
    return viewerSlot();
}

Report::Report(std::shared_ptr<const ReportLayout> layout) : design_(std::move(layout)), state_(*design_) { }

Report& Report::Take(const QString& layoutName)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<Report>> instances;
    auto layout = LoadLayout(layoutName);
    QMutexLocker lock(&mutex);
    auto& slot = instances[layout->name.toLower()];
    if (!slot) slot = std::make_unique<Report>(layout);
    slot->ResetToDesign();
    return *slot;
}

void Report::ResetToDesign()
{
    state_ = *design_;
    data_ = ReportData {};
}

void Report::SetDataSource(Recordset& rs)
{
    ReportData d;
    d.columns = rs.ColumnNames();
    const int keep = rs.AbsolutePosition();
    const bool atEof = rs.Eof();
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        while (!rs.Eof()) {
            QVariantList row;
            row.reserve(d.columns.size());
            for (const QString& c : d.columns) row << rs.Field(c);
            d.rows.push_back(std::move(row));
            rs.MoveNext();
        }
        if (!atEof && keep > 0) {
            rs.MoveFirst();
            for (int i = 1; i < keep; ++i) rs.MoveNext();
        }
    }
    SetData(std::move(d));
}

void Report::SetDataSource(const QString& sql, const QVariantList& params, ConnectionPtr conn)
{
    Recordset rs;
    rs.Open(sql, conn ? conn : AppConnection(), params);
    SetDataSource(rs);
}

void Report::SetData(ReportData data)
{
    data_ = std::move(data);
    data_.index();
}

ReportSection& Report::Section(int position)
{
    if (position < 1 || position > int(state_.sections.size()))
        throw ReportError(QStringLiteral("Report %1 has no section %2").arg(state_.name).arg(position));
    return state_.sections[position - 1];
}

ReportSection& Report::Section(const QString& name)
{
    const int i = state_.sectionIndex(name);
    if (i < 0) throw ReportError(QStringLiteral("Report %1 has no section named \"%2\"").arg(state_.name, name));
    return state_.sections[i];
}

ReportControl& Report::Control(const QString& name)
{
    for (auto& s : state_.sections)
        if (ReportControl* c = s.findControl(name)) return *c;
    throw ReportError(QStringLiteral("Report %1 has no control named \"%2\"").arg(state_.name, name));
}

void Report::checkBindings() const
{
    if (!data_.rows.empty()) {
        for (const auto& s : state_.sections) {
            for (const QString& g : s.groupColumns)
                if (data_.column(g) < 0)
                    throw ReportError(
                        QStringLiteral("Report %1 groups by the column %2, which its data lack").arg(state_.name, g));
            for (const auto& c : s.controls)
                if ((c.kind == ControlKind::Field || c.kind == ControlKind::Function || c.kind == ControlKind::Barcode)
                    && data_.column(c.column) < 0)
                    throw ReportError(QStringLiteral("Report %1: %2 is bound to the column %3, which its data lack")
                                          .arg(state_.name, c.name, c.column));
        }
    }
}

namespace {

// A document of many rows takes the window's thread a long while to free (a preview
// replaced or closed, a finished job's copy dropped): its last owner on that thread hands
// it to a worker instead. Small ones are freed at once, cheaper than the hand-over.
constexpr size_t kFreeOnWorkerRows = 5000;

std::shared_ptr<const ReportDocument> Shared(ReportDocument* doc)
{
    return std::shared_ptr<const ReportDocument>(doc, [](const ReportDocument* d) {
        const QCoreApplication* app = QCoreApplication::instance();
        if (d->data().rows.size() >= kFreeOnWorkerRows && app && QThread::currentThread() == app->thread())
            QThreadPool::globalInstance()->start([d] {
                delete d;
#ifdef __GLIBC__
                // Its many small blocks would otherwise wait, set aside, for the next larger
                // allocation of whichever report runs next to merge them (tens of
                // milliseconds); merged here, and the memory given back to the system.
                malloc_trim(0);
#endif
            });
        else
            delete d;
    });
}

}  // namespace

std::shared_ptr<const ReportDocument> Report::Snapshot() const
{
    checkBindings();
    return Shared(new ReportDocument(state_, data_));
}

std::shared_ptr<const ReportDocument> Report::TakeSnapshot()
{
    checkBindings();
    auto doc = Shared(new ReportDocument(state_, std::move(data_)));
    data_ = ReportData {};
    return doc;
}

void Report::Hide()
{
    if (auto viewer = CurrentReportViewer()) onAppThread([viewer, name = state_.name] { viewer->hide(name); });
}

void Report::Refresh() { Snapshot(); }

void Report::Show()
{
    auto doc = Snapshot();
    auto viewer = CurrentReportViewer();
    if (!viewer) throw ReportError(QStringLiteral("No report preview is installed to show %1").arg(state_.name));
    onAppThread([viewer, doc] { viewer->show(doc); });
}
