#pragma once
// The shelf data editor ("Edit Barang untuk Etalase"): an existing item's name, barcode,
// group and department, discount, the six tier prices, the shelf and warehouse quantities
// and three notes. Opened and filled by the item list's EDIT (OpenShelfEditor); "Update"
// saves under the save lock, with a stock-ledger row for each quantity changed by hand.
// In integrated mode the quantities cannot be edited.
#include <QWidget>

#include "core/ItemEdits.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class SkinButton;

class Isibarang2 : public QWidget {
    Q_OBJECT
public:
    Isibarang2();

    // Fills the editor for the item and shows it; a missing item, group or department
    // gives a "Pesan" box naming it, and the editor is not shown.
    void OpenShelfEditor(const QString& kode);
    // The click of "Update".
    void UpdateItemShelfData();

    QLabel* lblLabel3;
    QGroupBox* Frame1;
    QLineEdit *txtkode, *txtnama, *txtbarcode;
    QComboBox *namagrup, *namadept;
    QLineEdit *txtdiskon, *txtjumlah, *txtjumlahg;
    QLabel *Label9, *Label10;
    QLineEdit *txtjual, *txtjual1, *txtjual2, *txtjualb, *txtjualb1, *txtjualb2;
    QLabel *Label11, *Label4, *Label5, *Label12, *Label13, *Label14;
    QLineEdit *ket1, *ket2, *ket3;
    QLabel *keter1, *keter2, *keter3;
    SkinButton *Command1, *Command2, *cmdsimpan;
    // Hidden.
    QLineEdit *txtgrup, *txtdept, *Text1, *Text2, *Text3, *Text4;
    QLabel* Label1;
    QTimer* Timer1;

private:
    void fillGroups(bool tell);
    // A group chosen (by the user when `tell`): its departments; a group without any is
    // told only to the user.
    void chooseGroup(int index, bool tell);
    void chooseDept(int index);
    void tick();

    std::optional<ItemRecord> loaded_;
    bool filling_ = false;
};
