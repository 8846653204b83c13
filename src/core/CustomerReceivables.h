#pragma once
// A customer's open receivables (piutang rows with status "b"), typed, with their sums:
// what the receivables window lists and prints.
#include <QString>
#include <QVector>

#include "data/Connection.h"

struct Receivable {
    QString tanggal;  // the date as stored ("" for NULL)
    QString no_ref;  // the sale the receivable came from
    QString keterangan;
    double debet = 0, kredit = 0, sisa = 0;  // NULL reads as 0
    QString nomor;  // the receivable's own number
};

struct CustomerReceivables {
    QVector<Receivable> rows;  // by tanggal, then nomor
    double debet = 0, kredit = 0, sisa = 0;

    static CustomerReceivables Open(const ConnectionPtr& conn, const QString& kode);
};

// The printed list's scratch rows: temp_report emptied and filled with one row per
// receivable (sale number, date as shown, remaining amount) in one transaction.
void WriteReceivablesReport(const ConnectionPtr& conn, const QVector<Receivable>& rows);
