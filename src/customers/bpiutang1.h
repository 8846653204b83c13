#pragma once
// A customer's open receivables ("Piutang Pelanggan"), shown beside the sales screen
// without holding it. Filled by the sales screen through PaymentPeers; a second fill
// empties the list and fills it again.
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

#include "ui/PaymentPeers.h"

class SkinButton;

class bpiutang1 : public QWidget {
    Q_OBJECT
public:
    bpiutang1();

    // Fills the list, the boxes and the sums, and shows the window.
    void Fill(const ReceivablesView& view);

    static const QStringList& Headings();

    QLabel* Label1;  // "Daftar Piutang"
    QTableWidget* flexgrid;  // row 0 the headings
    QLineEdit *txtkode, *txtnama, *Text1, *Text2, *Text3;
    QLineEdit *tpiutang, *tbayar, *spiutang;
    SkinButton* cmdkeluar;  // "KELUAR"
};

// Makes this window the sales screen's receivables window (PaymentPeers).
void InstallReceivablesWindow();
