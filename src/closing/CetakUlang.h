#pragma once
// "Cetak Ulang": shows the receipt of an earlier sale again, found by its number, in the
// receipt preview (never printed directly), so a receipt that did not come out can be
// printed once more. Opened from the main menu's "Cetak Ulang Nota"; not modal.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

class SkinButton;

class CetakUlang : public QWidget {
    Q_OBJECT
public:
    CetakUlang();

    // "CETAK ULANG" or Enter in the number box.
    void ReprintReceipt();

    QLabel* lblCetakUlang;  // "Cetak Ulang Nota Penjualan"
    QLabel* Label2;  // explanation
    QLabel* Label1;  // prompt
    QLineEdit* txtnomor;  // the sale number; the transaction picker writes it
    SkinButton* ComPilih;  // "Pilih Nota"
    SkinButton* Command1;  // "CETAK ULANG"
    SkinButton* Command2;  // "KELUAR"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
