#pragma once
// The database side of the sales screen's journals: the per-cashier journal of the lines
// being entered (dpenjualan_temp) and the log of lines taken out of a sale
// (dpenjualan_hapus).
#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

#include "core/SaleDraft.h"
#include "core/SaleGrid.h"
#include "data/Connection.h"

// A removal's circumstances, common to every line it logs.
struct RemovalStamp {
    QString nomor;  // the sale number shown
    QString kasir;  // the cashier's name
    QString reason;  // "Hapus", "Minus" or "Cancel"
    QTime jam;  // the screen's clock
    QDate tanggal;  // the screen's date
};

class SaleJournalStore {
public:
    // Deletes every journal row of the cashier, whatever its sale number or state.
    // Returns how many rows went.
    static int DeleteCashierJournal(const ConnectionPtr& conn, const QString& kasir);

    // Makes the lines placed on the screen from outside line entry (a recalled held sale,
    // a return) the cashier's whole journal: rows brs 1..n for sale number `nomor`, in
    // one transaction (nested in the caller's, if any), total = quantity x price.
    static void JournalPlacedLines(const ConnectionPtr& conn, const QString& kasir, const QString& nomor,
                                   const std::vector<SaleDraft::Line>& lines);

    // Logs lines 1..n of a sale (lines[i] is grid row i + 1: code, name, quantity, unit,
    // price) in one transaction. A quantity or price that is nothing (no number in its
    // cell) is stored empty and the line's total as 0.
    static void LogRemovedLines(const ConnectionPtr& conn, const std::vector<SaleGrid::Line>& lines,
                                const RemovalStamp& stamp);
};
