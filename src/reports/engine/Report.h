#pragma once
// The runtime of a banded report, as every filler uses it:
//
//   Report& r = Report::Take("DataReport2");        // the one instance, in its design state
//   r.SetDataSource(rs);                             // or SetDataSource(sql, {bound values})
//   r.Section(2).Control("Label2").SetCaption(no);   // sections by position (1-based) or name
//   r.Section("Section5").Control("label19").SetVisible(true);   // names without case
//   r.Show();                                        // snapshot + preview; never waits
//
// A section or control name the layout lacks throws ReportError; so does a field bound to
// a column the data source lacks (at Refresh or Show). The data are copied into the
// report's own rows, so the source may be closed afterwards. Grouped layouts group the
// rows in memory: equal values of the grouping columns (text without regard to case) form
// a group, groups in order of first appearance, rows in source order.
//
// Filling and the layout pass (Snapshot) touch no widget and may run on a worker thread;
// only the preview lives on the window's thread. Show hands the snapshot to the installed
// viewer (the preview window, see ReportPreview.h), queued to the application's thread.
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "data/Connection.h"
#include "reports/engine/ReportLayout.h"

class Recordset;
class ReportDocument;

// A report's rows: column names and values, copied from the data source.
struct ReportData {
    QStringList columns;
    std::vector<QVariantList> rows;
    int column(const QString& name) const;  // -1 when absent; without regard to case
    void index();

private:
    QHash<QString, int> byName_;
};

// Where Show and Hide go: the preview windows. The application (or a test) installs one.
class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    virtual void show(std::shared_ptr<const ReportDocument> doc) = 0;
    virtual void hide(const QString& layoutName) = 0;
};
void SetReportViewer(std::shared_ptr<ReportViewer> viewer);
std::shared_ptr<ReportViewer> CurrentReportViewer();

class Report {
public:
    explicit Report(std::shared_ptr<const ReportLayout> layout);

    // The one instance of the named layout, put back into its design state (captions,
    // visibility, no data). Throws ReportError for a layout that does not exist.
    static Report& Take(const QString& layoutName);

    const QString& name() const { return state_.name; }
    const QString& caption() const { return state_.caption; }
    const ReportLayout& state() const { return state_; }
    const ReportData& data() const { return data_; }

    void ResetToDesign();

    // Data sources: every row of the result set (its position is kept), or a query run
    // with bound values (on AppConnection when conn is null), or rows made by hand.
    void SetDataSource(Recordset& rs);
    void SetDataSource(const QString& sql, const QVariantList& params = {}, ConnectionPtr conn = nullptr);
    void SetData(ReportData data);

    ReportSection& Section(int position);  // 1 the first section of the layout
    ReportSection& Section(const QString& name);
    ReportControl& Control(const QString& name);  // in whichever section holds it

    // Hide: closes this layout's open preview. Refresh: checks the bindings and lays the
    // pages out again. Show: snapshots the report as it stands and opens (or renews and
    // raises) its preview; a later fill does not change what an open preview shows.
    void Hide();
    void Refresh();
    void Show();

    // The layout pass over the current state: pages known, nothing painted.
    std::shared_ptr<const ReportDocument> Snapshot() const;
    // The same, moving the rows into the document instead of copying them (a report job
    // with a hundred thousand rows); the report keeps no data afterwards.
    std::shared_ptr<const ReportDocument> TakeSnapshot();

private:
    void checkBindings() const;

    std::shared_ptr<const ReportLayout> design_;
    ReportLayout state_;
    ReportData data_;
};
