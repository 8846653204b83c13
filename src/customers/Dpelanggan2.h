#pragma once
// The customer picker of the sales screen ("Pilih Pelanggan"): lists the active
// customers, searches them by code or name, and hands the highlighted one to the sales
// screen. Not modal; the next opening loads the list afresh (a closed picker is kept, put
// back as newly built, and loaded again when next opened). Keys typed before it has the
// keyboard (sent to the sales screen while it was on its way) are its own, and keys that
// reach it after it closed are the sales screen's: what a scanner sends right after the
// customer's Enter arrives whole and in order.
#include "core/CustomerLookup.h"
#include "data/Recordset.h"
#include "ui/PickerBase.h"

class Dpelanggan2 : public PickerBase {
    Q_OBJECT
public:
    // Loads the window: re-opens the database and lists the active customers.
    Dpelanggan2();

    // The sales screen's way in: makes the choose button visible (loading the picker when
    // it is not open), shows the picker and puts the focus in the search box. A picker
    // that is already open keeps its list, search text and selection.
    static Dpelanggan2* PickCustomer();

    // Every active customer, ordered by code; the first row is selected.
    void isi_data();
    // Headings and column widths.
    void tampil2();
    // The search by the text of Text3.
    void cari1();
    // The hand-over of the highlighted customer (the click of cmdpilih).
    void Pilih();

    // Label1 "Daftar Pelanggan"; flexgrid: batas_kredit (hidden), kode, nama, voucher (hidden).
    QLineEdit* Text3;  // search text
    SkinButton* cmdpilih;  // "PILIH", hidden until the opener shows it
    QLineEdit* Text1;  // code of the selected customer (hidden)
    QLineEdit* Text2;  // name of the selected customer (hidden)

protected:
    // Keys reaching the closed picker go to the sales screen's focused control.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Lists the active customers.
    void load() override;
    void resetAsNew() override;

private:
    void showList(CellBlock rows);
    void selectRow(int row);
};

// Makes the picker the sales screen's customer picker (SalesScreenPeers).
void InstallCustomerPicker();
