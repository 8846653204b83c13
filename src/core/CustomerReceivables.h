#pragma once
// A customer's open receivables (piutang rows with status "b"), as the receivables
// window lists them: by date, then by the receivable's own number.
#include <QDate>
#include <QString>
#include <vector>

#include "data/Connection.h"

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
