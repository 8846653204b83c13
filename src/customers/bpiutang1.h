#pragma once
// A customer's open receivables ("Piutang Pelanggan"), shown beside the sales screen
// without holding it. Filled by the sales screen through PaymentPeers; a second fill
// empties the list and fills it again. A click picks a row's sale number; "CETAK" prints
// the list; "KELUAR" closes and gives the focus back to the sales screen.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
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

    // Prints the listed receivables on the layout "piutang" through the shared scratch
    // table temp_report, and shows the preview "Daftar Piutang".
    void PrintReceivablesList();

    QLabel* Label1;  // "Daftar Piutang"
    QTableWidget* flexgrid;  // row 0 the headings
    QLineEdit *txtkode, *txtnama, *Text1, *Text2, *Text3;
    QLineEdit *tpiutang, *tbayar, *spiutang;
    QLineEdit* txtNomor;  // hidden: the picked row's sale number
    QProgressBar* P1;  // progress of a print
    SkinButton* cmdcetak;  // "CETAK"
    SkinButton* Command4p;  // "KELUAR"

private:
    void pickRow(int row);
    ReceivableList list_;  // the rows as filled, for the print
};

// Makes this window the sales screen's receivables window (PaymentPeers).
void InstallReceivablesWindow();
