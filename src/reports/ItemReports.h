#pragma once
// The item, receivables and shelf-label reports as requests: the list's own reports
// (price list, shelf stock by account, receivables in total and in detail, shelf labels
// of the active items) and the item-option window's five (stock by option, stock check
// sheet, zero-stock list, shelf labels by option). Every value is bound; the option's
// column comes from a fixed map of its key, never from a text.
#include <QDateTime>
#include <QString>
#include <optional>

#include "reports/ReportJob.h"

// The list routines by the dispatcher's names: "itemList", "shelfStock",
// "receivablesTotal", "receivablesDetail", "shelfLabelsThreePrices", "shelfLabelsOnePrice".
// Nothing for another name. now: the labels' date and the receivables' "today".
std::optional<ReportRequest> BuildListReportRequest(const QString& routine, const QString& companyName,
                                                    const QDateTime& now);

enum class OptionReport {
    Stock,  // pbarangr3
    StockCheck,  // pbarangr4: answer Yes lists zero stock too
    ZeroStock,  // pbarangr5: answer Yes lists negative stock too
    TierLabels,  // ctkgondola1
    SingleLabels  // ctkgondolanormal1
};

// The chosen option: the key of its settings row ("k1", "k2", anything else the third
// field), its caption and the value.
struct OptionChoice {
    QString key;
    QString caption;
    QString value;
};

// The item column of an option key: keterangan1, keterangan2 or keterangan3.
QString OptionColumn(const QString& key);
// An empty result fails as empty.
ReportRequest BuildOptionReportRequest(OptionReport report, const OptionChoice& choice, bool answer,
                                       const QString& companyName, const QDateTime& now);
