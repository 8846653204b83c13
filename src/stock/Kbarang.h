#pragma once
// The item correction ("Koreksi Data Barang"): an existing item's name, sale price, the
// three linked ledger accounts, units and conversion, minimum stock, warehouse quantity
// and active flag. Opened and filled by the item list's KOREKSI (OpenItemCorrection);
// "Update" (CorrectItem) saves under the save lock, with a stock-ledger row for a changed
// warehouse quantity; making the item inactive is refused while it still has stock, unposted
// sale lines or sales not yet taken over by the back office.
#include <QWidget>

#include "core/ItemEdits.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class SkinButton;

class Kbarang : public QWidget {
    Q_OBJECT
public:
    Kbarang();

    void OpenItemCorrection(const QString& kode);
    // The click of "Update".
    void CorrectItem();
    // "Keluar" and Esc in the name: the item list again, nothing saved.
    void Keluar();

    QGroupBox* Frame1;
    QLabel *Label3, *Label1, *Label13;
    QLineEdit *txtkode, *txtnama, *pbarang, *pb, *ppendapatan, *pp, *phpp, *ph;
    SkinButton *Command2, *Command3, *Command4;
    QLineEdit *txtjual, *txtjumlah, *txtstok, *normal1, *big1, *konversi, *normal2, *big2;
    QCheckBox* Check1;
    QLineEdit *Text1, *Text2, *Text3;  // hidden
    SkinButton *cmdupdate, *cmdKeluar;
    QTimer* Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<ItemRecord> loaded_;
};
