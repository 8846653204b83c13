#pragma once
// The open receivables of the sale's customer ("Piutang Pelanggan"): filled and shown by
// the sales screen, not modal. A click picks a receivable's sale number; "CETAK" prints
// the list; "KELUAR" closes and gives the focus back to the opener.
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "ui/ReceivablesWindow.h"

class bpiutang1 : public QWidget {
    Q_OBJECT
public:
    bpiutang1();

    // Fills the boxes, the grid and the sums and shows the window (raised). A refill of an
    // open window keeps its column widths.
    static bpiutang1* Fill(const ReceivablesBoxes& boxes, const CustomerReceivables& receivables,
                           QWidget* focusOnClose);

    // Prints the listed receivables on the layout "piutang".
    void PrintReceivablesList();

    QLineEdit *txtkode, *txtnama, *Text1, *Text2, *Text3, *tpiutang, *tbayar, *spiutang, *txtNomor;
    QTableWidget* flexgrid;
    QProgressBar* P1;
    QPushButton *cmdcetak, *Command4p;

private:
    void pickRow(int row);
    QVector<Receivable> rows_;
    QPointer<QWidget> focusOnClose_;
};

// Makes this the sales screen's receivables window (ReceivablesWindow::Install).
void InstallReceivablesWindow();
