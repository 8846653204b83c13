#pragma once
// The database side of the sales screen's journals: the journal of the lines being
// entered (dpenjualan_temp) and the log of lines taken out of a sale (dpenjualan_hapus).
// A journal row keeps the cashier's name (kasir) and belongs to the running screen that
// wrote it (layar, the token of that start of the screen): one name may be signed in on
// several tills, and each screen reads, resets and logs only its own rows.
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
    QString layar;  // the screen whose journal rows the removal reads
};

class SaleJournalStore {
public:
    // Deletes every journal row of the screen `layar`, whatever its sale number or state.
    // Returns how many rows went.
    static int DeleteScreenJournal(const ConnectionPtr& conn, const QString& layar);

    // Makes the lines placed on the screen from outside line entry (a recalled held sale,
    // a return) the screen's whole journal: rows brs 1..n for sale number `nomor` under
    // the cashier `kasir`, in one transaction (nested in the caller's, if any), total =
    // quantity x price.
    static void JournalPlacedLines(const ConnectionPtr& conn, const QString& kasir, const QString& layar,
                                   const QString& nomor, const std::vector<SaleDraft::Line>& lines);

    // Logs lines 1..n of a sale (lines[i] is grid row i + 1: code, name, quantity, unit,
    // price) in one transaction. A quantity or price that is nothing (no number in its
    // cell) is stored empty and the line's total as 0.
    static void LogRemovedLines(const ConnectionPtr& conn, const std::vector<SaleGrid::Line>& lines,
                                const RemovalStamp& stamp);
};
