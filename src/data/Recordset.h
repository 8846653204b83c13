#pragma once
// A result set with the semantics every window relies on:
//  - Open takes a static snapshot of every row; later writes by others are not seen
//    until it is opened again.
//  - Fields are read and written by column name without regard to case.
//  - Find(column, value) searches forward from the current row, which is tested too,
//    and stands at EOF when nothing matches. Text compares without regard to case.
//    Repeated finds on one column use an index built on first use.
//  - AddNew/Update/Delete reach the database at once. Update and Delete are optimistic:
//    they fail with DbError when another writer changed the row since the snapshot (text
//    compared exactly, letter case included), and the pending edit stays pending.
//  - A value written to a field is converted to the column's kind first: text to a
//    number column is read as the "standard" format, text to a date column as
//    "DD/MM/YY" (years 2000+YY), "DD/MM/YYYY" or "YYYY-MM-DD"; blank text stores NULL;
//    text that is no number or date throws DbError before anything is written. Text
//    columns keep blank text as it is.
//  - A move, a Find or AddNew with an edit pending writes the edit first, as ADO does;
//    Close and CancelUpdate drop it. MoveNext at EOF and MovePrevious at BOF throw.
//
// Only a query of the form "SELECT * FROM <table> ..." gives a writable result set; any
// other query (joins, sums) is read-only. A result set opened only to add rows should
// open empty ("SELECT * FROM t WHERE 0").
#include "data/Connection.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

class Recordset {
public:
    enum StateValue { adStateClosed = 0, adStateOpen = 1 };

    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Opens on the given connection (AppConnection() when omitted). Closes first if open.
    void Open(const QString& sql, const QVariantList& params = {});
    void Open(const QString& sql, ConnectionPtr conn, const QVariantList& params = {});
    // The same, its statement kept prepared on the connection for the next Open of the same
    // text (Statement::Reuse): for a read made at nearly every key or line, whose preparing
    // would cost more than its row.
    void Open(const QString& sql, ConnectionPtr conn, const QVariantList& params, Statement::ReuseTag);
    // A second cursor on the snapshot another result set holds, as if it were opened with
    // the same query at the same moment, without reading the rows again: its own current
    // row, edits and finds. The rows are shared until either cursor writes; a write then
    // takes a private copy, so neither sees the other's writes, as with two Opens.
    void OpenCursorOn(const Recordset& other);
    void Close();
    int State() const;
    bool IsOpen() const { return State() == adStateOpen; }

    int RecordCount() const;
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    // 1-based position of the current row among the live rows, 0 at BOF/EOF.
    int AbsolutePosition() const;

    // Forward search from the current row; true when found. At EOF it stays at EOF.
    // A number column compares numerically ("5" and "5.00" find 5); a null value finds
    // NULL cells.
    bool Find(const QString& column, const QVariant& value);
    // Builds the column's find index now (it is otherwise built by the first Find), so a
    // screen that looks rows up by that column pays for it when it opens.
    void IndexColumn(const QString& column);

    QStringList ColumnNames() const;

    // Reading the current row. Throws DbError at BOF/EOF or for an unknown column.
    QVariant Field(const QString& column) const;
    QString Text(const QString& column) const;  // NULL reads as ""
    double Number(const QString& column) const;  // NULL reads as 0; text is parsed
    bool IsNull(const QString& column) const;

    // Writing the current row (or the new row after AddNew); reaches the database on Update.
    void SetField(const QString& column, const QVariant& value);
    void AddNew();
    void Update();
    void CancelUpdate();
    // Deletes the current row at once. The row stays current (reading it fails) until
    // the next move, so "Delete; MoveNext" walks on to the following row. Throws DbError,
    // deleting nothing, when another writer changed or deleted the row since the
    // snapshot. With a new row pending, drops it.
    void Delete();

private:
    struct Impl;
    Impl& impl() const;  // throws DbError on a moved-from result set
    void open(const QString& sql, ConnectionPtr conn, const QVariantList& params, bool keep);
    std::unique_ptr<Impl> d;
};

// Closes a window's result set before it is opened again, only when it is open.
void CloseRecordsetIfOpen(Recordset& rs);
void CloseRecordsetIfOpen(std::unique_ptr<Recordset>& rs);  // creates it when empty

// A query's rows read in one pass into one block, for a list that only shows what it read
// (no cursor, no snapshot kept, no writes), held compactly: each cell is 8 bytes and a kind
// byte, and every text's UTF-8 bytes lie in one buffer, so the rows are a handful of
// heap blocks however many cells they have. A block per text cell made letting a list go
// cost more than reading it (tens of thousands of frees, then the allocator merging them
// at the next larger allocation on the window's thread). Cells are turned into values or
// texts only when they are read.
class CellBlock {
public:
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool isNull(int row, int column) const;
    // As Recordset::Field reads it (a NULL as an invalid QVariant).
    QVariant value(int row, int column) const;
    // As Recordset::Text reads it (NULL as "", whole numbers without decimals).
    QString text(int row, int column) const;

private:
    friend CellBlock ReadCellBlock(const ConnectionPtr&, const QString&, const QVariantList&);
    enum Kind : quint8 { Null, Int, Real, Text, Blob };
    union Slot {
        qint64 i;
        double d;
        struct {
            quint32 offset, size;
        } bytes;
    };
    int rows_ = 0;
    int columns_ = 0;
    std::vector<Slot> slots_;  // row by row
    std::vector<Kind> kinds_;
    std::vector<char> bytes_;  // texts and blobs, one after the other
};
CellBlock ReadCellBlock(const ConnectionPtr& conn, const QString& sql, const QVariantList& params = {});
