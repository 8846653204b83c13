#pragma once
// A customer's open receivables (piutang rows with status "b"), as the receivables
// window lists them: by date, then by the receivable's own number.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "data/Connection.h"

class Recordset;

struct ReceivableRow {
    QDate tanggal;  // null when the row holds no date
    QString no_ref;  // the sale that raised it
    QString keterangan;
    double debet = 0;  // owed
    double kredit = 0;  // paid of it
    double sisa = 0;  // remaining
    QString nomor;  // the receivable's own number
};

struct ReceivableList {
    std::vector<ReceivableRow> rows;
    double debet = 0, kredit = 0, sisa = 0;  // the sums
};

class CustomerReceivables {
public:
    // The rows of the customer whose code equals `kode` (as typed, compared without
    // regard to case like every code); a missing value reads as empty or 0. Throws
    // DbError when the database cannot be read.
    static ReceivableList Load(const ConnectionPtr& conn, const QString& kode);
};

// One printed row of the receivables list: the sale number and the date as the list shows
// them, and the remaining amount.
struct ReceivablesReportRow {
    QString t1, t2;
    double n1 = 0;
};

class ReceivablesReport {
public:
    // Empties the scratch table temp_report (whoever wrote it), writes rows into it and
    // opens readBack on them, all in one transaction, so a print that runs on another
    // station at the same moment never mixes its rows into this one. progress(done,
    // total) follows the deleted and written rows. Throws DbError, leaving the table
    // as it was.
    static void Write(const ConnectionPtr& conn, const std::vector<ReceivablesReportRow>& rows, Recordset& readBack,
                      const std::function<void(int done, int total)>& progress = {});
};
