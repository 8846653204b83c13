#pragma once
// A customer's voucher ledger rows (table voucher) for a date range, both ends included.
#include <QDate>
#include <QString>
#include <QVector>

#include "data/Connection.h"

struct VoucherMovement {
    QDate tanggal;  // invalid when NULL
    QString nomor, ket;
    double mutasi = 0, sisa = 0;
};

class VoucherCard {
public:
    enum class Order { ByDate, ById };  // the screen: tanggal, id; the print: id, tanggal
    static QVector<VoucherMovement> Rows(const ConnectionPtr& conn, const QString& kode, const QDate& from,
                                         const QDate& to, Order order);
    // The first row's balance before its movement, and the sum of the movements.
    static double Opening(const QVector<VoucherMovement>& rows);
    static double Movement(const QVector<VoucherMovement>& rows);
};
