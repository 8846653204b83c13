#pragma once
// The below-cost price confirmation ("Pesan"): a small window kept above every other
// window, not modal, through which the cashier waits for the approver's answer to the
// station's own request in the price-approval slot. "Konfirmasi" looks at the answer
// and carries it out on the sales screen; closing the window in any way withdraws the
// request (its own row only), putting the first-tier price back while it still waited.
#include <QLabel>
#include <QWidget>

#include "core/PriceApproval.h"

class SkinButton;
class SaleScreenOps;

class konfirmasi : public QWidget {
    Q_OBJECT
public:
    konfirmasi();
    ~konfirmasi() override;

    // Shows the window for request `requestId` with the focus on "Batal". hideMessage
    // leaves only the title and the buttons (a request raised again from konfirmasi2).
    static konfirmasi* ShowFor(qint64 requestId, bool hideMessage = false);

    qint64 requestId() const { return requestId_; }

    // "Konfirmasi": re-opens the database and reads the answer.
    //  - waiting: the window comes to the front again;
    //  - approved (and still the editors' item, unit and price): the request is deleted,
    //    the window closes, the price box is formatted "standard", the line's total is
    //    quantity x price, htotal and posisi run, the line is journalled, and the focus
    //    goes to the item code box; the price is remembered as approved for that row;
    //  - refused, or approved for another line: the request is deleted, the window
    //    closes and the price box gets the item's price of the selected tier for the
    //    line's unit (no tier selected: it keeps its text) and the focus;
    //  - the request is gone (withdrawn elsewhere): the window closes and the price box
    //    gets the first-tier price;
    //  - any other status: nothing.
    void AwaitPriceConfirmation();

    // Puts the item's list price of `tier` (1..3) for the line's unit (the small unit
    // when the unit box names neither) into the sales screen's price box, "standard",
    // and focuses it; with no tier (0) only focuses it.
    static void PutListPriceBack(SaleScreenOps* screen, int tier);
    // The selected price tier of the sales screen (1..3), 0 for none.
    static int SelectedTier(const SaleScreenOps* screen);
    // The line editors' item code, unit and price.
    static PriceRequestKey EditorsKey(const SaleScreenOps* screen);

    QLabel* Label2;  // "Konfrimasi Harga "
    QLabel* Label1;  // the message
    SkinButton* Command3;  // "Konfirmasi"
    SkinButton* Command2;  // "Batal"

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void WithdrawRequest();
    qint64 requestId_ = 0;
};

// The sales screen's way to raise a request for the line on its editors (item code,
// unit, price, quantity and customer boxes): claims the slot and shows konfirmasi with
// the focus on "Batal", or, when the slot is occupied, ticks Check2 and shows
// konfirmasi2 with the focus on "Mencoba Konfirmasi". The line is neither refreshed nor
// committed. Returns what the claim found (NoItem: nothing shown). A database failure is
// shown and counts as Occupied without a window.
PriceApproval::Claim RaiseBelowCostRequest(SaleScreenOps* screen);

// Makes RaiseBelowCostRequest the sales screen's way to raise a request (SalesScreenPeers).
void InstallPriceConfirmation();
