#pragma once
// "Daftar Transaksi": saved sales to pick one by its number. For the reprint window
// ("PILIH", a double-click or a character key writes the number into its number box), or,
// opened by the sales screen's return button, for a return ("Pilih", a double-click or
// Enter loads the sale onto the sales screen). Not modal; closing it unloads it.
#include "data/Recordset.h"
#include "ui/PickerBase.h"

class CetakUlangList : public PickerBase {
    Q_OBJECT
public:
    // Loads the window: ListTodayTransactions, then SetUpPickerGrid.
    CetakUlangList();

    // Opens (or raises) the picker; returnMode shows "Pilih" over "PILIH". An open picker
    // keeps its list.
    static CetakUlangList* Open(bool returnMode);

    // Every current sale and today's history sales, a duplicate once, oldest first.
    void ListTodayTransactions();
    // Headings, alignments and widths.
    void SetUpPickerGrid();
    // The search by the trimmed text of Text2 in both tables, newest first.
    void cari1();
    // The number of the current row into CetakUlang.txtnomor; closes.
    void PickTransaction();
    // The current row's sale onto the sales screen as a return; closes when it loaded.
    void LoadSaleForReturn();

    bool returnMode() const;

    // Label1 "Daftar Transaksi" (lblDaftarTransaksi), Label2 "Pencarian Data :".
    QLineEdit* Text2;  // search text
    SkinButton* Command1;  // "PILIH"
    SkinButton* cmdPilihRetur;  // "Pilih", shown in return mode

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showList(Recordset& rows);
    QString currentNumber() const;
    bool returnMode_ = false;
};
