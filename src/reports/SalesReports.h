#pragma once
// The sales reports of the parameter window: one row per "Tampilkan" button, as data.
// Each row builds its query with bound values only (dates ISO "YYYY-MM-DD", the payment
// kind and the cashier as values) and names its layout, its page-header labels and its
// failure style. A report over the current sales may carry the closing filter: with the
// shop's shift closing on, only sales closed by a shift closing ('s') or by a peer ('y').
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

#include "reports/ReportJob.h"

// How a report meets an empty result or a failure.
enum class ReportStyle {
    Plain,  // an empty result is shown: headers and a total of 0
    Caught  // an empty result is a failure: the message, no preview
};

struct SalesReportSpec {
    QString button;  // objectName of the window's button
    QString code;  // catalogue code
    QString layout;  // layout name
    bool history = false;  // reads the history tables
    bool closingFilter = false;  // current sales filtered by the shift closing when on
    bool perCashier = false;  // needs the chosen cashier
    QString kind;  // payment kind compared with cara_bayar ("" none)
    QString title;  // Label11, "" keeps the design caption
    QStringList groupBy;  // grouping columns of a grouped layout, else empty
    ReportStyle style = ReportStyle::Plain;
    QString dateFromLabel = QStringLiteral("Label6");
    QString dateToLabel = QStringLiteral("Label8");
};

// The parameters a click gathers from the window.
struct SalesReportParams {
    QDate from;
    QDate to;
    QString cashier;  // as the chooser shows it, untrimmed
    bool closingMode = true;
};

struct SalesReportQuery {
    QString sql;
    QVariantList params;
};

// Every sales report of the parameter window, in a fixed order.
const std::vector<SalesReportSpec>& SalesReportSpecs();
// The row of a button, or nothing.
std::optional<SalesReportSpec> FindSalesReport(const QString& button);
// The query of a report for the given parameters.
SalesReportQuery BuildSalesReportQuery(const SalesReportSpec& spec, const SalesReportParams& p);
// The whole request of a report: query, labels (company, dates in the engine's date form,
// cashier, title), grouping and failure style.
ReportRequest BuildSalesReportRequest(const SalesReportSpec& spec, const SalesReportParams& p,
                                      const QString& companyName);
