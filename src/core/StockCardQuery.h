#pragma once
// An item's stock card: its ledger rows (keluar_masuk2) dated within a range, both days
// included, in date, time and id order, with the balance before the first row, the
// balance after the last, the totals out and in and the number of rows. Only reads.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "data/Connection.h"

struct StockCardRow {
    qint64 id = 0;
    QDate tanggal;
    QString noRef;
    QVariant keluar;  // as stored; null when the cell is empty
    QVariant masuk;
    QVariant harga;
    QString namaP;
    QVariant sisa;
    QString waktu;
};

struct StockCard {
    std::vector<StockCardRow> rows;
    double totalOut = 0;  // empty cells add 0
    double totalIn = 0;
    // sisa + keluar - masuk of the first row: the stock before the range; none without rows.
    std::optional<double> opening;
    // sisa of the last row; none without rows.
    std::optional<double> closing;
    int count() const { return int(rows.size()); }
    double movement() const { return totalIn - totalOut; }
};

// The item's side of the card.
struct StockCardItem {
    QString nama;
    QString nunit;
    double quantity = 0;  // shelf + warehouse
    QVariant jumlahAwal;  // the quantity of the last stock count
};

// A printed line: the ledger row with the item's small unit.
struct StockCardPrintRow {
    QDate tanggal;
    QString noRef;
    double masuk = 0;
    double keluar = 0;
    QString nunit;
    QString namaP;
    double sisa = 0;
    QString waktu;
};

class StockCardQuery {
public:
    static StockCard Read(const ConnectionPtr& conn, const QString& kode, const QDate& from, const QDate& to);
    // The first item with the code; none when there is no such item.
    static std::optional<StockCardItem> Item(const ConnectionPtr& conn, const QString& kode);
    // The date of the last stock count (the "op" text row), as stored; none without the row.
    static std::optional<QString> OpnameDate(const ConnectionPtr& conn);
    // The rows the card prints: only ledger rows whose item exists.
    static std::vector<StockCardPrintRow> PrintRows(const ConnectionPtr& conn, const QString& kode, const QDate& from,
                                                    const QDate& to);
    // The company name; empty without a company row.
    static QString CompanyName(const ConnectionPtr& conn);
};

// A number as the card shows an unformatted value: at most 15 significant digits.
QString PlainNumber(double v);
// Rounded to 2 decimals, a value exactly halfway going to the even neighbour.
double RoundHalfEven2(double v);
// "DD-MMM-YYYY" with English month names ("05-Jan-2026"); a text that is no date as stored.
QString OpnameDateText(const QString& stored);
