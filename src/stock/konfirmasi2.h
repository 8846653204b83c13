#pragma once
// "Pesan": the window shown when a below-cost price finds the price-approval slot taken
// by a request (of this or another station). Kept above every other window, not modal.
// "Mencoba Konfirmasi" tries to claim the slot again; Space reveals "Hapus Data yang
// Tersisa", which empties the slot of leftover requests; closing it while the sales
// screen's Check2 is ticked puts the first-tier price back into the price box.
#include <QLabel>
#include <QWidget>

class SkinButton;
class SaleScreenOps;

class konfirmasi2 : public QWidget {
    Q_OBJECT
public:
    konfirmasi2();

    // Ticks the screen's Check2 and shows the window with the focus on "Mencoba Konfirmasi".
    static konfirmasi2* ShowBlocked(SaleScreenOps* screen);

    // "Mencoba Konfirmasi": re-opens the database and claims the slot for the line on
    // the sales screen's editors (item, unit, cost, price). Still occupied: the window
    // comes to the front. Claimed: konfirmasi opens without its message line, Check2 is
    // unticked and this window closes, leaving the price box as it is.
    void RequestPriceConfirmation();
    // "Hapus Data yang Tersisa": deletes every row of the slot, then hides the button.
    void PurgeSlot();

    QLabel* lblKonfirmasi;  // "Konfirmasi"
    QLabel* Label1;  // the message
    SkinButton* Command1;  // "Mencoba Konfirmasi"
    SkinButton* Command2;  // "Hapus Data yang Tersisa"
    SkinButton* Command3;  // "Batal"

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
