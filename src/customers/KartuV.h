#pragma once
// The voucher card ("Kartu Voucher"): one customer's voucher ledger for a date range, with
// the opening balance, the movements and the closing balance; printed on "kartuvoucher".
// Opened by the customer list; fills the screen; only reads.
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

#include "ui/SkinButton.h"

class KartuV : public QWidget {
    Q_OBJECT
public:
    KartuV();

    // Headings and widths of the grid.
    void tampil();
    // Tampilkan: the rows of the range in date order and the balances.
    void ShowVoucherCard();
    // Cetak: the same rows in the order they were written, in the report preview.
    void PrintVoucherCard();

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5;
    QDateEdit *DTPicker1, *DTPicker2;
    QTableWidget* flexgrid;
    SkinButton *Tampilkan, *cmd_cetak, *cmdExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
