#pragma once
// The best-seller rankings over the stock ledger. One pass folds a date range's sale and
// return rows of the ledger (never its hand corrections) into one row per item code
// (codes compared without case): the item's first row gives code, name and unit;
// quantities in and out are summed; `total` is the value out less the value of the returns
// (value ranking) or a count of rows (best-buy rankings); `Nilai` the running value out. The shared scratch table
// `penjualan` is then emptied, written and read back in ranking order inside one
// transaction, so two stations ranking at once each get their own rows and a cancelled or
// failed run leaves the table as it was.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "data/Connection.h"

enum class RankingKind {
    Quantity,  // by quantity out
    Value,  // by value out, less the returns
    BestBuy,  // by how many sale rows took the item out
    CashierBestBuy  // the same over one cashier's sales, returns counted too
};

// One ledger row as the fold reads it; a NULL quantity or price reads 0.
struct RankingLedgerRow {
    QString code;
    QString name;
    QString unit;
    double in = 0;
    double out = 0;
    double price = 0;
};

// One scratch row.
struct RankedItem {
    QString kode;
    QString nama;
    QString satuan;
    double beli = 0;
    double jual = 0;
    double total = 0;  // value out, or a count (0 in the quantity ranking)
    double nilai = 0;  // best-buy rankings only
    QVariant etalase;  // shelf stock at run time; null when the item is gone
    QVariant barcode;
};

class SalesRanking {
public:
    explicit SalesRanking(RankingKind kind) : kind_(kind) { }

    // Folds the next ledger row (rows in written order: date, then id).
    void add(const RankingLedgerRow& row);
    qint64 ledgerRows() const { return rows_; }
    bool empty() const { return items_.empty(); }
    // Indexes into items() in ranking order: the ranking's key descending, equal keys by
    // item code.
    std::vector<int> rankOrder() const;
    int indexOf(const QString& code) const;  // -1 when the code was not met
    // The items in the order first met (tests, the scratch writer's lookups).
    std::vector<RankedItem>& items() { return items_; }

    // The ledger query of a kind: bound values from, to (ISO dates) and, per cashier, the
    // user id. Rows in written order.
    static QString LedgerSql(RankingKind kind);
    // The scratch read-back in ranking order.
    static QString ScratchSql(RankingKind kind);
    // Whether a kind's rows carry each item's shelf stock and barcode.
    static bool IsBestBuy(RankingKind kind)
    {
        return kind == RankingKind::BestBuy || kind == RankingKind::CashierBestBuy;
    }
    // Shelf stock and barcode of one item by its code (bound), from its first item row.
    static QString ItemShelfSql();

private:
    RankingKind kind_;
    qint64 rows_ = 0;
    std::vector<RankedItem> items_;
    std::vector<double> running_;  // running value out per item
    QHash<QString, int> byCode_;  // case-folded code -> index
    mutable QHash<QString, int> byExact_;  // each spelling met -> index
};

struct RankingResult {
    QStringList columns;
    std::vector<QVariantList> rows;  // the scratch rows in ranking order; none: no data
    qint64 ledgerRows = 0;
};

// Runs a ranking on conn. A per-cashier run selects the rows of the user id of the named
// user (none found: no data). No ledger row: an empty result and the scratch untouched.
// onRow is called after each ledger row read (it may throw to cancel: nothing is written
// then). Throws DbError.
RankingResult RunSalesRanking(const ConnectionPtr& conn, RankingKind kind, const QDate& from, const QDate& to,
                              const QString& cashier = {}, const std::function<void(qint64)>& onRow = {});
