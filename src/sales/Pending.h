#pragma once
// The held-sales window ("Pending"): the signed-in cashier's held sales, one row each,
// and the way back into the sales screen. Not modal; opened by the sales screen's
// recall (Tpenjualan::RecallHeldSale), which raises it when it is open already. Closing
// it unloads it, so the next opening lists afresh.
#include <QLineEdit>

#include "sales/Tpenjualan.h"
#include "ui/PickerBase.h"

class Pending : public PickerBase {
    Q_OBJECT
public:
    // Loads the window: lists the cashier's held sales.
    Pending();

    // Fills the list with the held sales of the sales screen's cashier, by number; the
    // first row is current and its number in Text1.
    void ListHeldSales();
    // Takes the held sale of Text1 back into the sales screen; the window closes when the
    // sale was taken (or all its lines were over stock), and stays with a fresh list when
    // it was gone, or as it is after a database error; while the database keeps the claim
    // waiting it stays as it is, and ends as above once the claim ends.
    void RestoreHeldSale();

    QLabel* lblTransaksiPending;  // the heading
    SkinButton* Command1;  // "Pilih"
    SkinButton* cmdKeluar;  // "Keluar"
    QLineEdit* Text1;  // never shown: the number of the held sale to recall

private:
    // The window after a recall: closed once the sale is on the screen, listed afresh when
    // it was gone, as it is when refused or still on its way.
    void RecallEnded(Tpenjualan::RecallOutcome outcome);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
