#pragma once
// Document numbers drawn from the signed-in user's counters (table hitung):
//   sale number        MMYY + user id + 4 digits of ST      (10 characters for id "01")
//   receivable number  "RN" + MMYY + user id + 4 digits of RN
//   payable number     "PN" + MMYY + user id + 4 digits of PN
// The digits are those of the counter's next value (1..9999; after 9999 comes 0001).
//
// The Make* functions only read: the sales screen shows a sale number at every reset as
// a preview, and the same number comes back until a save or hold keeps one. A caller
// that keeps a receivable or payable number advances its counter right after drawing
// it (TakeReceivableNumber, TakePayableNumber); a sale number is kept with TakeSaleNumber
// (inside the save lock). A number already stored is skipped (a sale saved or held, a
// receivable or payable or their movements), so a counter set back by hand or wrapped
// within a month cannot repeat a number of any kind.
// All throw DbError when the user has no counters row.
#include <QDate>
#include <QString>

#include "data/Connection.h"
#include "data/Counters.h"

class DocumentNumbers {
public:
    // The number for one counter value (no database access).
    static QString Compose(CounterKind kind, const QDate& date, const QString& userId, int counter);

    static QString MakeSaleNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date);
    static QString MakeReceivableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date);
    static QString MakePayableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date);

    // Keeps the sale number the preview shows: advances ST to it in one transaction.
    static QString TakeSaleNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date);

    // Keep a receivable or payable number: draws the first free one and advances its
    // counter onto it in one transaction (nested inside the caller's, if any).
    static QString TakeReceivableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date);
    static QString TakePayableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date);

    // True when a saved or held sale carries the number.
    static bool SaleNumberUsed(const ConnectionPtr& conn, const QString& number);
};
