#pragma once
// The line journal of the sale being entered (dpenjualan_temp: one row per committed
// line of a running screen, brs = the line's grid row, kasir the cashier's name) and the
// removal of a line from the sale: the grid closing its gap, and the journal row moving
// to the log of removed lines (dpenjualan_hapus) with its reason.
//
// The journal holds, for a screen, only lines of the sale on it (every new sale empties
// it, SaleJournalStore::DeleteScreenJournal), journalled from line 1 on
// without gaps: every way a line is committed journals it (line entry, fast-key, scale
// label and picker lines, a price confirmation), so brs always equals the row of the line
// a journal row belongs to; a line that failed to journal stops the journalling of the
// lines after it. A recalled held sale and a return journal their lines as they place
// them (SaleJournalStore::JournalPlacedLines).
#include <QString>
#include <optional>

#include "core/SaleGrid.h"
#include "core/SaleJournalStore.h"
#include "data/Connection.h"

// What the grid looks like after a line was taken out.
struct GridRemoval {
    int lineCount = 0;  // the new LineCount
    bool removedLastLine = false;  // the line was the last one: disable the delete button
    // The row whose cells the line editors (tkode, tnama, txtjumlah, Text1, jual, TDis)
    // take once the lines below moved up: the same row, or the first free row when the
    // last line went. Beyond row 199 the editors are emptied.
    int entryRow = 0;
};

class LineJournal {
public:
    enum class CopyOutcome { Added, Updated, NotJournalled };

    // copygrid: journals grid row `row` (CurrentRow - 1 right after a commit), which
    // holds `line`, for the screen `layar`, the cashier (Menu.Text2) and the sale number
    // (txtnomor).
    //  - the heading row (row < 1) and a row beyond lineCount are never journalled;
    //  - the line's own row (same screen, sale number and brs) is updated: code, name,
    //    quantity, price, unit and total from the line;
    //  - otherwise a row is added (simpan and Update "b") only when the line is the new
    //    last line (row = lineCount) and the journal holds every line before it;
    //  - otherwise nothing is written.
    // A quantity or price that is nothing (no number in its cell) is not stored (the
    // column keeps what it had) and the total then stays too; total = quantity * price,
    // the discount not deducted.
    static CopyOutcome copygrid(const ConnectionPtr& conn, const QString& kasir, const QString& layar,
                                const QString& nomor, int row, const SaleGrid::Line& line, int lineCount);

    // The database side of deleting grid row `row`, in one transaction: the screen's
    // (stamp.layar) journal row with that brs (the first, should there be several) is copied into
    // dpenjualan_hapus with simpan = stamp.reason ("Hapus" or "Minus"), Update "b", jam
    // and tanggal from the stamp, and deleted; then the screen's remaining rows are
    // numbered brs 1, 2, ... in the order they were added. The row's own cashier and
    // number are logged (stamp.kasir and stamp.nomor are not used).
    // Returns whether a row was logged. Throws DbError with nothing changed on failure.
    static bool LogDeletedLine(const ConnectionPtr& conn, int row, const RemovalStamp& stamp);

    // The grid side of deleting row `row` (1..lineCount): the lines below move up one
    // row (columns 1..13; column 0, the row number, stays), the row they leave (lineCount)
    // is emptied in columns 1..13, and LineCount drops by one; the window moves its cells
    // so. Nothing is returned for a row outside 1..lineCount or a lineCount beyond the
    // grid's 199 line rows.
    static std::optional<GridRemoval> RemoveGridLine(int row, int lineCount);
};
