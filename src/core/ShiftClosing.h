#pragma once
// The cashier's shift closing: the totals of one cashier's open sales ("b") of one day by
// payment kind, and the closing itself, which stores the shift row and marks exactly the
// counted sales closed ("s") in one transaction.
#include <QDate>
#include <QString>
#include <vector>

#include "data/Connection.h"

// The ten figures of a closing, as doubles.
struct ShiftTotals {
    int jmlStruk = 0;  // number of open sales
    double totPenj = 0;  // sum of total minus sum of ppn
    double ppn = 0;
    double voucher = 0;
    double discount = 0;  // sum of nilaidiscglobal
    double jualKas = 0;  // pembayaran of the "Kas" sales
    double jualKredit = 0;  // total minus pembayaran over every sale
    double debit = 0;  // pembayaran of the "Debit" sales
    double credit = 0;  // of the "Kredit" sales
    double lain = 0;  // of the "Lain-lain" sales
};

// One row of table shift, in its column order.
struct ShiftClosingRecord {
    QDate tgl;
    QString kasir;
    double saldo_awal = 0;
    int jml_struk = 0;
    double jual = 0;  // totPenj + discount + voucher
    double ppn = 0;
    double tot_jual = 0;  // totPenj + ppn + discount + voucher
    double fisik = 0;  // the cash counted
    double tunai = 0;  // the cash sales
    double disc = 0;
    double hutang = 0;
    double Debit = 0;
    double credit = 0;
    double voucher = 0;
    double lain = 0;
    double variance = 0;  // fisik minus tunai; the opening balance takes no part
};

struct ShiftClosingResult {
    bool closed = false;  // false: no open sale, nothing written
    ShiftTotals totals;  // as counted inside the transaction
    ShiftClosingRecord record;
    std::vector<qint64> marked;  // NUM of every sale marked "s"
};

class ShiftClosing {
public:
    // The figures of the cashier's open sales of that day, in one query; missing amounts
    // count as 0. Throws DbError.
    static ShiftTotals Totals(const ConnectionPtr& conn, const QString& kasir, const QDate& date);

    // The shift row of these totals. Amounts are taken as two-decimal figures (as the
    // window shows them) before they are added up.
    static ShiftClosingRecord MakeRecord(const ShiftTotals& totals, const QDate& date, const QString& kasir,
                                         double saldoAwal, double fisik);

    // One BEGIN IMMEDIATE transaction: counts the open sales again, stores the shift row
    // and marks exactly those sales "s" by their row number. With no open sale nothing is
    // written. Throws DbError, everything rolled back.
    static ShiftClosingResult Close(const ConnectionPtr& conn, const QString& kasir, const QDate& date,
                                    double saldoAwal, double fisik);
};
