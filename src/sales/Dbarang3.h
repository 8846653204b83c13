#pragma once
// The item picker of the sales screen ("Pilih Barang"): finds items by part of their
// name or code and fills the line being entered on the sales screen with the chosen
// one. Not modal; every opening starts afresh (a closed picker is kept, put back as newly
// built, and loaded again when next opened).
#include "data/Recordset.h"
#include "ui/PickerBase.h"

class Dbarang3 : public PickerBase {
    Q_OBJECT
public:
    // Loads the window: re-opens the database, reads SellBeyondStock, lays out the list.
    Dbarang3();

    // The sales screen's way in: shows the picker, then makes its choose button visible.
    static Dbarang3* ShowPicker();

    // Headings and column widths of the list.
    void tampil();
    // The search by the text of Text2.
    void cari1();
    // Fills the sales screen's current line with the chosen item (the click of tjual).
    void Pilih();

    // "n" limits the search to items with shelf stock; read when the window loads.
    QString SellBeyondStock() const { return sellBeyondStock_; }

    // Label1 "Daftar Barang"; flexgrid: status (hidden), Kode, Nama Barang, Qty, Harga.
    QLineEdit* Text2;  // search text
    SkinButton* tjual;  // "PILIH", hidden until the opener shows it
    QLineEdit* Text1;  // code of the chosen item (hidden)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Re-opens the database, reads SellBeyondStock, lays out the list.
    void load() override;
    void resetAsNew() override;

private:
    void chooseRow(int row);

    Recordset rsStockLimit_;
    Recordset rsSearch_;
    Recordset rsItem_;
    QString sellBeyondStock_;
};
