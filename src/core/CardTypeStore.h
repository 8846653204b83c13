#pragma once
// The card types of the card payments (table debitcard): "DC" debit, "CC" credit. Types
// are added, never changed or deleted; codes may repeat and are stored as typed.
#include <QString>
#include <QVector>

#include "data/Connection.h"

struct CardType {
    QString kode, nama;
};

class CardTypeStore {
public:
    // The types of one kind ("DC" or "CC") in the table's order.
    static QVector<CardType> List(const ConnectionPtr& conn, const QString& jenis);
    // Adds a type; false (nothing stored) when the code or the name is empty.
    static bool Add(const ConnectionPtr& conn, const QString& jenis, const QString& kode, const QString& nama);
};
