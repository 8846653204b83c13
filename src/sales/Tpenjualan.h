#pragma once
// The sales screen: a full-screen window of its own above the application frame, where
// a cashier rings up one sale after another. The sale is one typed object (OpenSale): the
// grid flexgrid (rows 1..199, see SaleGrid.h) is a view of its lines (SaleLinesModel), and
// six in-place editors stand over the current row and edit a draft of that one line, which
// reaches the sale only whole, through the one commit gate, or is put back. Creating the
// window runs its start-up; closing it unloads it, so the next opening starts again from
// the beginning.
//
// Every named control is a public member with that objectName, so other windows and
// tests can reach it; the screen's public operations are the ones other windows call.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "core/CustomerLookup.h"
#include "core/OpenSale.h"
#include "core/Payment.h"
#include "core/PoleDisplay.h"
#include "core/SaleDraft.h"
#include "core/SaleJournalStore.h"
#include "core/SaleLineFill.h"
#include "core/SaleTotals.h"
#include "core/StockCheck.h"
#include "core/StoredItems.h"
#include "core/Till.h"
#include "data/Recordset.h"
#include "platform/KeysAhead.h"
#include "sales/SaleLinesModel.h"
#include "ui/CardTypePickers.h"
#include "ui/SaleGridCells.h"
#include "ui/SaleScreenOps.h"

class SkinButton;
struct ClaimResult;
struct HoldResult;
struct SaleSaveResult;

// Why a line is not committed: its code was typed and not looked up with Enter, names no
// item, or its unit is none of the item's.
inline const QString kCodeNotEnteredMessage
    = QStringLiteral("Kode barang belum dicari, tekan Enter pada kolom kode terlebih dahulu");
inline const QString kNoSuchItemMessage = QStringLiteral("Kode barang tidak ditemukan, silahkan dicek kembali");
inline const QString kUnknownUnitMessage
    = QStringLiteral("Satuan tidak dikenal untuk barang ini, silahkan pilih satuan dari daftar");

class Tpenjualan : public QWidget, public SaleScreenOps {
    Q_OBJECT
public:
    Tpenjualan();
    ~Tpenjualan() override;

    // How the screen gets its pole port from the port text (GlobalSettings::ComPosi);
    // nullptr means the text is refused. Tests install a factory that hands out a
    // FakePolePort; an empty function restores the real ports (MakePolePort).
    using PolePortFactory = std::function<std::unique_ptr<PolePort>(const QString& comPosi)>;
    static void setPolePortFactory(PolePortFactory factory);

    // True when the start-up stopped at a refused pole port or an unusable database;
    // the screen then closes itself and is never shown.
    bool startupRefused() const { return startupRefused_; }
    PolePort* polePort() const { return polePort_.get(); }

    // The pole display (used only while GlobalSettings::CheckPosi is ticked).
    void clear_posiflex();
    void tulis_posiflex();
    void mWritePD(const QByteArray& mdata);
    PoleScreenState poleState() const;
    // --- public: line entry
    // Recomputes every line's total and VAT and the totals of the sale.
    void htotal() override;
    // --- public: what other windows reach (SaleScreenOps)
    QWidget* widget() override { return this; }
    void ShowCustomer(const CustomerBoxes& boxes) override;
    int SelectedTier() const override;
    SaleScreenLine EditedLine() const override;
    QString CustomerCode() const override { return sale_.customer.code; }
    QString CustomerName() const override { return sale_.customer.name; }
    // The signed-in cashier the screen works for, taken when it opens and shown in Label22:
    // the one name its sales, held sales, claims and journal rows carry.
    const QString& CashierName() const { return cashier_; }
    void PriceApproved() override;
    void PutListPriceBack(int tier) override;
    void SetPriceRequestWaiting(bool waiting) override
    {
        priceRequestWaiting_ = waiting;
        Check2->setChecked(waiting);
    }
    bool PriceRequestWaiting() const override { return priceRequestWaiting_; }
    void FocusPriceTiers() override { Option1->setFocus(); }
    void PriceConfirmationShown(const QObject* window, bool shown) override;
    // The item picker was shown or went: while it shows, the line it fills is on its way.
    void ItemPickerShown(const QObject* picker, bool shown);
    // The item picker's choice: the line the editors stand on becomes the item's, in its
    // small unit, quantity 1, priced at the selected tier (without one it keeps its price),
    // its cost, VAT flag, consignment and supplier the item master's; a new line is
    // counted. False, with nothing changed, when the grid's rows are full.
    bool TakeItem(const LineItem& item);
    // The sale a picker opened now fills a line of: its choice is taken only while that sale
    // is still the one on the screen.
    quint64 SaleTicket() const { return sale_.ticket(); }
    enum class PickAnswer { Taken, GridFull, NotThisSale };
    // The item picker's choice for the sale `ticket` names: refused, changing nothing, when
    // that sale left the screen (held, saved, cleared) or takes no line now; else taken as a
    // typed code's item is (TakeItem, then FinishTakenItem).
    PickAnswer TakePickedItem(quint64 ticket, const LineItem& item, bool limitedToStock, SaleScreenOps& ops);
    // After an item is taken into the line: the totals, then in fast-key mode the line
    // committed at once with quantity 1 (through the stock check when sales are limited to
    // the stock), else the quantity box takes the focus.
    void FinishTakenItem(bool limitedToStock, SaleScreenOps& ops);
    // The row the line editors stand on (1 after every reset; 1 <= CurrentRow <=
    // LineCount + 1) and how many rows hold lines (0 after every reset). They belong to
    // this screen and its sale; tests set them as the editors' movements do.
    int CurrentRow = 1;
    int LineCount = 0;
    // Commits line CurrentRow and moves the editors one row down.
    void posisi() override;
    // Commits a typed line into the sale at row CurrentRow, shows it there and moves the
    // editors one row down, the grid scrolling once they reach its last visible row: line
    // entry's commit gate, a recalled held sale and a return all place lines so, and nothing
    // else changes the sale's lines. The row shows the line as the sale holds it.
    void PlaceLine(const SaleGrid::Line& line);
    // The same, the row showing the line's quantity, price and discount as `texts` give them
    // (as they were typed).
    TillAnswer PlaceLine(const SaleGrid::Line& line, const GridRowTexts& texts);
    // The sale on the screen: its committed lines, its kind and its customer.
    const OpenSale& sale() const { return sale_; }
    // Tests set a sale's kind and customer up through it, as a recall or a return does.
    OpenSale& saleForTesting() { return till_.saleForTesting(); }
    // The one gate of the sale: every change of the sale and its payment is one action
    // asked of the till's state table (a refusal is logged and changes nothing).
    TillAnswer Do(const TillAction& action);
    // Moves the editors onto CurrentRow after the caller raised it by one; writes nothing.
    void posisi2();
    // Journals the committed line on row CurrentRow - 1, the row above the editors: after a
    // commit, the line it just placed; when a scanned line is left open for its price, the
    // line before it, written again (the open line is journalled once it is committed).
    void copygrid();
    // Takes the line on the current row out of the sale; the journal notes `reason`
    // ("Hapus" by the delete button, "Minus" when the stock check takes it out). With
    // `ask`, only after the cashier confirms "Hapus Baris ini?".
    void DeleteCurrentLine(const QString& reason, bool ask);
    // Prices the current line for its unit and the selected tier; the caller works the
    // totals out after.
    void tunit();
    void CommitFastKeyLine() override;
    // --- end public: line entry
    // --- public: line editors
    // The stock check and commit of the current line (also called by other windows).
    void periksa1() override;
    // The unit list of the current line's item.
    void FillUnitList();
    // The cost of the current line in the line's unit.
    void RefreshLineCost();
    // True when the code was handled as a scale label (filled or refused).
    bool TryScaleLabel(const QString& code);
    // --- end public: line editors

    // --- public: held sales and returns (TpenjualanHeld.cpp)
    // The hold button and "+" in the empty code box: parks the open sale under a new
    // number and starts the next one.
    void HoldSale();
    // The recall button and "-": the held-sales window, or a message when there is none.
    void RecallHeldSale();
    enum class RecallOutcome {
        Restored,  // the held sale is on the screen (or all its lines were over stock)
        Gone,  // no such held sale any more; nothing changed
        Failed,  // refused, or a database error, shown; nothing changed
        OnItsWay,  // the claim still waits on the database: `ended` tells how it ends
    };
    // Claims the held sale and writes it into the screen (the held-sales window's choice).
    // The claim reaches the database as a save does (StoreAway): when the database has not
    // answered once the window stopped waiting, the answer is OnItsWay, the sale stays
    // storing (nothing else changes it meanwhile), and `ended` runs with the outcome once
    // the claim ends.
    RecallOutcome RestoreHeldSale(const QString& number, std::function<void(RecallOutcome)> ended = {});
    // Loads a stored sale as a return (the transaction picker in return mode); false when
    // nothing was loaded (the reason shown).
    bool LoadSaleForReturn(const QString& number);
    // This screen: its station and the token of this start. A held sale it recalls is
    // its own until it saves, holds or clears it, and so are its journal rows.
    const SaleScreenId& screenId() const { return screen_; }
    QString journalScreen() const override { return screen_.token; }
    // The running screen's row is renewed (by a timer, several times within the stale
    // limit): a screen taken for stopped meanwhile gets its row back and journals the
    // lines on it again, so its removals are still logged.
    void RenewScreen();
    // --- end public: held sales and returns

    // The start of the next sale; asks before cancelling an open one.
    void NewSale();
    // The line editors with their delete button.
    void ShowEntryBoxes();
    void HideEntryBoxes();
    // Lays the editors over the cells of row CurrentRow (they follow it while the grid
    // scrolls); the editor movements call it after changing CurrentRow.
    void PlaceEntryBoxes();
    // The grid row height the editors take.
    int RowHeight() const;

    // --- public: payment (TpenjualanPayment.cpp)
    // The pay button and "/" in the code box: shows the payment panel for the sale.
    void OpenPayment();
    void PrintReceipt();
    void PayByDebitCard();
    void PayByCreditCard();
    // The card-type picker of `kind`: its choice fills nameBox and sends the focus to
    // numberBox, for the sale that opened it only.
    void PickCardType(CardTypePickers::Kind kind, QLineEdit* nameBox, QLineEdit* numberBox);
    // A double-click on TPiutang: the customer's open receivables in their window.
    void ShowCustomerReceivables();
    // The customer-password window for this customer and sale, approving the shortfall
    // the panel shows; a match shows cmdSimpanPass, giving up enables cmdsimpan again. The
    // registered save calls it, and the approved save when the shortfall grew since.
    void AskCustomerPassword();
    // The three saves: the registered customer's (cmdsimpan), the walk-in cash sale's
    // (CmdSimpan2) and the one the customer's password approved (cmdSimpanPass). Each
    // gathers the sale once, asks its questions, stores it in one transaction and leaves
    // the sale on the screen for its receipt; a refusal or failure stores nothing.
    void SaveSale();
    void SaveCashSale();
    void SaveSaleAfterPassword();
    // Replaces the three saves behind the buttons (a test that only watches the payment
    // handed over); an empty handler restores them.
    using SaveHandler = std::function<void(Tpenjualan&, SaleSaveKind, const SaleDraft::Payment&)>;
    static void setSaveHandler(SaveHandler handler);
    // Tests: runs on the thread of a save or hold once its connection is open, before it
    // writes anything; an empty function takes it away.
    static void setStoreHook(std::function<void()> hook);
    // Tests: runs on the thread that opens the stores' connection as the screen opens,
    // before it opens it; an empty function takes it away.
    static void setStoreOpeningHook(std::function<void()> hook);
    // The payment as the panel holds it now.
    SaleDraft::Payment PaymentDraft() const;
    // The sale on the screen as one typed draft: header boxes, grid lines 1..LineCount
    // and the payment, read once. A cell or box that is no number, date or time refuses
    // the sale with a message naming its row and column (or the box): shown through
    // Messages, or written to `refusal` instead when it is given.
    std::optional<SaleDraft> GatherSaleDraft(QString* refusal = nullptr) const;
    const Payment& payment() const { return payment_; }
    // Sets the big total; a change refreshes the pole display.
    void SetInfoHarga(const QString& text);
    // --- end public: payment

    // Timer handlers: the clock and one step of the promotion slideshow.
    void ClockTick();
    // The clock's time to the second, and a removal's journal stamp of this moment.
    static QTime ClockTime();
    RemovalStamp StampNow(const QString& reason) const;
    void PromoSlideshow();

    // --- controls ---------------------------------------------------------------------
    // Top: the big amount for the customer and the return marker.
    QLabel* lblInfoHarga;
    QLabel* lblRetur;
    // Sale header: customer, number, dates.
    QLineEdit *txtkode, *txtnama, *txtnomor, *Text2, *Text3;
    QPushButton* Command4;
    QLineEdit *Bkredit, *TPiutang, *Text16, *piutbaru;
    // The sale grid and its line editors.
    QTableView* flexgrid;
    QLineEdit *tkode, *tnama, *txtjumlah, *Text1, *jual, *TDis;
    QListWidget* List1;
    QPushButton* tombol;
    // Price tiers, fast-key mode, totals.
    QGroupBox* FrameHarga;
    QRadioButton *Option1, *Option2, *Option3;
    QCheckBox* Check1;
    QLabel *Label8, *LabelTotHPP, *LabelNonBKP;
    QLineEdit *txttotal, *txtppn, *txttotal1, *txttotalhpp, *txttotalnoppn, *TotDis;
    // Command buttons of line entry.
    QPushButton *cmdBayar, *cmd_pending, *cmd_ambil, *cmdRetur, *Command1, *Command2;
    // Promotion slideshow and the user area.
    QLabel* Picture1;
    QWidget *Picture2, *Picture3, *Picture4;
    QLabel *Image1, *Image2, *Image3;
    QFrame* Frame11;
    QLabel *Label22, *Label24, *Label25;
    // The payment panel.
    QFrame* Frame6;
    QLabel *Label39, *Label23, *lblLamaAngsuran;
    QLineEdit *txtsisa, *tbayar, *tkembali, *Text4, *txtAngs;
    // The change's caption: "Kembalian", or "Bayar Hutang" when a return's change settles its
    // sale's receivable.
    QLabel* lblKembalian;
    QFrame *Frame12, *Frame13;
    QLabel* Label6;
    QRadioButton *Optbayarkas, *Optbayardebit, *Optbayarkredit, *Optbayarlain;
    QLineEdit *TxtDC, *TxtNoDC, *TxtCC, *TxtNoCC, *TxtLain;
    QPushButton *cmddebit, *cmdcredit;
    QFrame* Frame5;
    QLabel* Label41;
    QLineEdit *Text10, *Text6, *Text15, *Text11;
    QFrame* Frame14;
    QLabel* Label40;
    QLineEdit *Text20, *Text17, *Text19, *Text22, *Text21;
    QGroupBox* Frame8;
    QPushButton *cmdsimpan, *CmdSimpan2, *cmdSimpanPass, *cmdcetak, *cmdbaru;
    QFrame* Frame15;
    // Working fields kept out of sight.
    QFrame *Frame3, *Frame10;
    QLineEdit *tjumlah, *txtuangmuka, *txtsisa1;
    QRadioButton* optkas;
    QLineEdit *Text5, *Text8, *Text9, *txtpole, *ctkSl;
    QCheckBox *Check2, *Check4;
    // What a save or hold on its way waits for, while it waits, and how it ended when late.
    QLabel* lblStatus;
    // Timers.
    QTimer *Timer1, *Timer2;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The lower part's height: its share of the screen, or what the payment panel needs.
    void fitBottomArea();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setVisible(bool visible) override;
    // While the payment panel is shown, Tab goes round its own controls.
    bool focusNextPrevChild(bool next) override;

private:
    // --- line entry: customer, item code and name, commit and movement, quantity,
    // delete, totals, tiers, journal (TpenjualanEntry.cpp) -----------------------------
    void connectEntry();
    // Key handling of the entry controls; true when the key was consumed.
    bool entryKeyPress(QObject* watched, QKeyEvent* event);
    bool customerKeyPress(QObject* watched, QKeyEvent* event);
    bool codeBoxKeyPress(QKeyEvent* event);
    bool nameBoxKeyPress(QKeyEvent* event);
    bool quantityKeyPress(QKeyEvent* event);
    bool tierKeyPress(QKeyEvent* event);
    // The customer: a typed code or member card, or the picker.
    void LookUpCustomer();
    void PickCustomer();
    // The one gate of a line's commit, whichever box commits it (code, quantity, price,
    // unit, discount, the fast keys, an approved price): the code was looked up (not only
    // typed) and names an item, the quantity is a number other than 0, the unit is one of
    // the item's, the price and discount are numbers, the stock check (when sales are
    // limited to the shelf, unless `stockChecked`) and the below-cost test have run. Then
    // the editors' line goes into row CurrentRow and they move one row down; true when
    // committed, otherwise the reason is shown (or the approver asked) and nothing changes.
    bool CommitLine(bool stockChecked = false);
    // False (saying so, the code box focused) while the code box holds a code typed and
    // not yet looked up with Enter; the line's other boxes act only on a looked-up code.
    bool CodeEntered();
    // The shelf-stock check of the line on the editors: a line over the stock is taken
    // out ("Minus") and false returned.
    bool StockAllows(const StockItem& item);
    // Enter in the item code box: the item by code or barcode fills the current line.
    void ItemCodeEntered();
    // The arrow keys of the code and name boxes.
    void MoveLineDown();
    void MoveLineUp();
    // "." and Delete: the committed line is deleted, a line being entered is abandoned.
    void DeleteOrAbandonLine();
    // The VAT key: the VAT taken afresh from the totals' sums.
    void RecomputeVat();
    // Enter in the quantity box.
    void QuantityEntered();
    // The delete button: deletes the current line with the sale's removal reason, asking
    // first when the sale says so (`OpenSale::removalReason`, `askBeforeRemoval`).
    void DeleteButtonClicked();
    // A click on a grid row: the editors go onto that line (or the row after the last).
    void GridRowClicked(int row);
    // The cashier scrolled the grid: the editors and the delete button go, so no key
    // reaches a line out of view; a click on a row or Up/Down brings them back.
    void GridScrolledByUser();
    // The grid scrolled from code: the editors follow, or go when their row left the view.
    void GridScrolled();
    // The current row lies wholly in the grid's viewport.
    bool CurrentRowInView() const;
    // Scrolls one row at a time until the current row is in view.
    void BringCurrentRowIntoView();
    // The editors leave the line they stand on without committing it (by any route: a row
    // change, a click elsewhere, the pay button, a hold): its row and boxes are put back
    // from the sale, and a new line that was never committed goes.
    void PutBackOpenRow();
    // Row `row` shows the sale's line again (nothing past the last line); a figure whose
    // value is the line's keeps its text.
    void ShowSaleLine(int row);
    // The line the editors stand on as its row shows it, while it counts (a committed line
    // being changed, or a new one the code box filled); the totals count it in its row.
    std::optional<OpenSaleDraft> OpenDraft() const;
    // The sale's total with the line being typed, as txttotal shows it.
    double OpenTotal() const;
    // The VAT settings the lines are worked out with (the last ones read when they cannot
    // be read now).
    VatSettings LineVat();
    // A customer's figures into the sale and its boxes.
    void TakeCustomer(const CustomerBoxes& boxes);
    // The sale linked as a return (or a sale again) and its kind shown on lblRetur: how the
    // returned sale was paid, or "-"; the customer box open or closed as the kind wants.
    void ShowReturnKind(const TillAct::LinkReturn& link);
    // The customer's remaining credit into Text16 as `shown`; a new one shows on the big label.
    void ShowCreditLeft(const QString& shown);
    // The total with VAT the totals' boxes last showed (a return's pole line shows it).
    double shownTotal1_ = 0;
    // A tier option was chosen (`tier`, 1..3) or got a key (the sale's tier): re-prices the
    // lines when the store wants it.
    void TierChosen(int tier);
    // The tier options show the sale's tier again (a tier refused by the sale's state).
    void ShowSaleTier();
    // Editor placement against the grid's first visible row.
    int TopRow() const;
    void SetTopRow(int row);
    bool ScrollIfBelowVisibleRows(int row);
    void LoadEntryBoxes(int row);
    // The cashier edited a line box: the draft takes its text, a number box's as it reads
    // (a text that is no number as none).
    void EditDraft(int column, const QString& text);
    // The line box of a grid column (nullptr for a column without one).
    QLineEdit* LineBox(int column) const;
    // The screen writes a line box: the box and the current row show `text`, and the draft
    // takes it as the line's code, name or unit. The figures come with their own texts: the
    // draft keeps the figure the screen filled, whatever its text shows.
    void FillBox(int column, const QString& text);
    void FillQuantity(double qty, const QString& shown);
    // The price to the cent, shown "standard".
    void FillPrice(double price);
    void FillDiscount(double percent, const QString& shown);
    // The item master's part of the draft (cost, VAT flag, unit cost, consignment,
    // supplier) from `filled`, shown in the current row; without `withCost` the cost stays.
    void ShowMasterFields(const SaleGrid::Line& filled, bool withCost = true);
    void FollowCurrentRow();
    int BarcodeLengthThreshold();
    QString SellBeyondStock();
    // --- end of line entry ----------------------------------------------------------------

    // --- line editors: price and below-cost request, unit choice, discount, stock check,
    // scale labels (TpenjualanEditors.cpp) -------------------------------------------------
    void connectEditors();
    // Key handling of the price, unit and discount editors; true when the key was consumed.
    bool editorKeyPress(QObject* watched, QKeyEvent* event);
    // Focus, key-release and mouse events of the editors, the unit list, Label8 and txtAngs.
    bool editorEvent(QObject* watched, QEvent* event);
    // BelowCostApproval, read when the screen opened: the 'cekharga' row holds "y".
    bool BelowCostApprovalOn();
    // SellBeyondStock() is "n": sales are limited to the shelf stock.
    bool SalesLimitedToStock();
    // The below-cost test of the line on the editors (its item as stored, unit box, price
    // box): raises the price request and answers true when the price needs an approval.
    bool RaiseIfBelowCost();
    // The item by code as the file holds it now, its one row current; nullptr when none.
    // Every line's facts and checks come from here, never from a picture of the items.
    std::shared_ptr<Recordset> StoredItem(const QString& kode);
    // Enter in the price box.
    void AcceptPrice();
    // A unit chosen by Enter (unit box or list) or with the mouse (list).
    void ChooseUnit(bool byEnter);
    // Enter in the discount box: commits and journals the line.
    void FinishLine();
    // A discount text that is no percent for the box (longer than it holds, or outside 0 to
    // 100) is refused saying so, and the box and the draft take 0: true then.
    bool RefuseDiscountText(const QString& text);
    // The unit list's selected entry; empty when none is selected.
    QString SelectedUnit() const;
    // A new sale forgets the prices approved during the previous one.
    void ForgetLineApprovals();
    // --- end of line editors --------------------------------------------------------------

    // --- held sales and returns (TpenjualanHeld.cpp) ----------------------------------------
    void connectHeld();
    // An empty grid with the editors over row 1, where placed lines start.
    void StartPlacingLines();
    void ShowPlacedTotals();
    // The total with VAT as the screen shows it: a return's less its share of its sale's
    // discount and voucher.
    double ShownTotal(const SaleTotalsResult& t, const std::optional<OpenSaleDraft>& draft = std::nullopt) const;
    // A return on the screen shows its total on the pole display whenever no line of it is
    // being typed: written when what the display shows changes.
    void ShowReturnOnPole();
    std::vector<QByteArray> polePieces_;  // what the display was last written with
    // A return's discount and voucher are its lines' share, which the till takes as the
    // payment opens: the boxes show it.
    void KeepReturnShare();
    // The customer box is open unless the sale is a return of a stored sale.
    void ShowCustomerBoxOpen();
    // --- end of held sales and returns ----------------------------------------------------

    // --- payment (TpenjualanPayment.cpp) ----------------------------------------------------
    void connectPayment();
    // Keys, focus and double-clicks of the payment panel's controls; true when consumed.
    bool paymentEvent(QObject* watched, QEvent* event);
    // A new sale: the approval and the frames of the previous one go.
    void ResetPayment();
    // The sale's number, kept by the sale and shown in its box.
    void ShowSaleNumber(const QString& number);
    // The line the customer's display shows when it shows no item, kept and shown in txtpole.
    void ShowPoleLine(const QString& line);
    QString poleLine_ = QStringLiteral("** Selamat Datang **");
    QString infoHarga_ = QStringLiteral("0");  // the big figure as shown
    bool fastKey_ = true;  // FastKeyMode, as its check box (Check1) was last switched
    // The payment's boxes take keys only while the sale is being paid (a return's discount
    // and voucher never: they are its lines' share of its sale's).
    void OpenPaymentBoxes();
    // A payment box changed while the sale allows no change of its payment (stored or on its
    // way): the box goes back to `accepted` and true is answered.
    bool PaymentChangeRefused(QLineEdit* box, const QString& accepted);
    void ChangeComputation();
    void AmountEnter();
    // Back to entering from the panel: with the line boxes (Esc in the amount box), or
    // without them (Esc on the new-sale button).
    void LeavePanel(bool showEntryBoxes = true);
    // Writes every figure of the panel, the pole line and the info label from the payment's
    // view; the pole display is written when its line changed, or at a `poleMoment` (the
    // amount changed or closed) always. Nothing while the sale is not being paid.
    void ShowPayment(bool poleMoment = false);
    // Tells the sale what is on its way for a line: an item picker, a price confirmation.
    void NoteLineOnItsWay();
    void SaveDispatch();
    void RunSave(SaleSaveKind kind);
    std::optional<SaleDraft> ReadSaleDraft(QString& refusal) const;
    // The saves' shared steps: the question whether the change pays the receivables
    // (false: stop), the credit limit on the screen's figures (false: refused), the
    // 'pascas' setting, and the store with the screen after it.
    bool AskChangePaysReceivables(SaleDraft& draft);
    // A sale that is no return with a due or an amount paid below zero is refused before
    // any question.
    bool AmountsAllowed(QPushButton* button);
    bool WithinCreditLimit();
    bool CreditNeedsPassword();
    void StoreSale(const SaleDraft& draft, SaleSaveKind kind, QPushButton* button);
    // The screen after the store answered: saved (printing, the saved state), or refused
    // with its message and the sale on the screen to be paid again.
    void SaleStored(const SaleSaveResult& r, SaleSaveKind kind, QPushButton* button);
    // The same for a hold: the next sale, or the sale on the screen with the refusal.
    void SaleHeld(const HoldResult& r);
    // A save or hold on its way to the database: `work` runs with the screen's own
    // connection on a loose thread, the window waiting a moment, then painting while it
    // says it waits for the database and, after the busy timeout, that the database does
    // not answer; `stored` runs on the window's thread once the work ended, whenever that
    // is, with the engine's message when the database failed (empty otherwise). The sale
    // is storing meanwhile, so nothing stores it twice; the program's end waits for none of it.
    // `silentEnd` follows the database's silence in the status: how the work ends when the
    // database answers again.
    void StoreAway(std::function<void(const ConnectionPtr&)> work, std::function<void(const QString&)> stored,
                   const QString& silentEnd = QString());
    // A recall's claim ended: the held sale written into the screen, or the refusal shown.
    RecallOutcome HeldSaleClaimed(const ClaimResult& r);
    // A recall's claim on its way, shared with the thread that makes it: a screen that goes
    // meanwhile (the program's end deletes it) cannot take the sale, which is given back to
    // the list once the claim is made, by whichever side comes last.
    struct RecallOnItsWay {
        std::mutex mutex;
        bool screenGone = false;
        bool claimed = false;  // the claim was made (for the screen, or given back if it went)
    };
    std::shared_ptr<RecallOnItsWay> recallOnItsWay_;
    void GiveBackUnfinishedRecall();
    void buildStoreStatus();
    void WatchStore();
    void ShowStoreStatus(const QString& text);
    struct StoreLine;
    std::shared_ptr<StoreLine> storeLine_;  // the stores' own connection, one store at a time
    // The stores' connection opened as the screen opens, on a loose thread, so the first
    // save waits for no key derivation: the first store takes it (waiting for it on its own
    // thread); a screen closed before that waits a moment for it, then leaves it to close
    // by itself as work the program's end does not wait on.
    struct StoreOpening;
    std::shared_ptr<StoreOpening> storeOpening_;
    void OpenStoreLine();
    void SettleStoreOpening();
    QTimer* storeWatch_ = nullptr;
    QElapsedTimer storeWaited_;
    QString storePath_;  // the database file the store on its way writes
    QString storeSilentEnd_;  // what the status says the store does once the database answers
    bool storeLeft_ = false;  // the window no longer waited when the last store ended
    // The keys typed while a store is on its way wait for its end, and reach the screen as
    // the store left it (a save's Esc then closes the screen as it would have).
    std::optional<KeysHeld> keysHeld_;
    // Each pay kind option with the kind it stands for.
    std::array<std::pair<QRadioButton*, PaymentKind>, 4> PaymentKindOptions() const;
    // The pay kind options show the payment's kind again (a kind refused by the sale's state).
    void ShowPaymentKind();
    // The receipt's and the debt slip's flag: "y" when the change paid receivables.
    QString ChangePaysReceivablesText() const;
    // Whether the change pays receivables, into the payment and the receipt's flag box.
    void ShowChangePaysReceivables(bool pays);
    void CancelPaymentNote(std::initializer_list<QLineEdit*> boxes);
    void ToggleDiscountFrame();
    void ToggleVoucherFrame();
    // The discount and voucher boxes as the cashier edits them.
    void DiscountChanged();
    void VoucherChanged();
    // A discount or voucher amount sent to the till; refused, the cashier is told why and the
    // box and the till go back to the amount taken last. True when taken.
    bool TakeDiscount(double amount);
    bool TakeVoucher(double amount);
    // The voucher lock as the store's setting stands now (on when it cannot be read).
    static bool VoucherLockOn();
    // A discount or voucher was taken: the amount box goes back to "0" with the payment.
    void ShowReduction();
    void DiscountEnter();
    void VoucherEnter();
    // What names the means, as the cashier typed it into its box or its picker chose it,
    // told to the till (the other means kept).
    TillAnswer NameMeans(const std::vector<std::pair<QLineEdit*, QString>>& named);
    // What the payment panel shows of a till's answer beyond its figures: the approved save
    // goes with the customer it was given for.
    void FollowTill(const TillAnswer& answer);
    void StartReturn();
    void ExitButton();
    // The sale, its payment and a return's link, changed only through `Do`; the screen
    // reads them through these views.
    Till till_;
    const Payment& payment_ = till_.payment();
    // The discount and voucher texts last taken: a refused amount puts them back.
    QString acceptedDiscount_ = QStringLiteral("0"), acceptedVoucher_ = QStringLiteral("0");
    // What is on its way for the line, as the windows said when they showed and went.
    std::array<std::set<const QObject*>, 2> onItsWayWindows_;  // by OpenSale::OnItsWay
    void WindowOnItsWay(OpenSale::OnItsWay what, const QObject* window, bool shown);
    // The amount paid last taken: an amount the sale cannot take puts it back.
    QString acceptedPaid_ = QStringLiteral("0");
    // The saved sale's customer receivables before it, as the store read them under its
    // lock (another till may have changed them since the customer was chosen): paper
    // prints these. Nothing until a save.
    std::optional<double> savedReceivablesBefore_;
    bool priceRequestWaiting_ = false;  // a below-cost price waits for its request's slot
    bool keepClaims_ = false;  // the start-up could not return a recalled held sale to the list
    SaleScreenId screen_;  // this screen: the station and the token of this start
    QString cashier_;  // CashierName
    QTimer* screenBeat_ = nullptr;  // renews this screen's row while it runs
    std::weak_ptr<Connection> screenDb_;  // where the row is: removed when the screen unloads
    // --- end of payment -------------------------------------------------------------------

    void buildUi();
    QWidget* buildHeader();
    QWidget* buildSaleHeader();
    QWidget* buildGridArea();
    QWidget* buildBottom();
    void buildPaymentPanel(QWidget* over);
    void buildHiddenFields();
    void connectControls();

    // The start-up and its parts.
    void Form_Load();
    bool PreparePoleDisplay();
    void OpenResultSets();
    // The VAT settings, read once per opening of the screen (throws DbError).
    const VatSettings& vatSettings();
    void ApplyRestrictions();
    void LoadPromoPictures();
    void refuseStartup();

    void SetUpSaleGrid();
    void ResetSaleScreen();
    void MakeSaleNumber();
    void ClearGrid();
    void WriteHeadings(bool opening);
    void ShadeAndNumberRows();
    void ApplyColumnWidths();
    void GoToRow1();
    void ShowToday();
    // The date the screen shows (Label25), taken when it opened, and the day of the sale
    // (Text2), taken when it started.
    QDate shownDate_, saleDate_;
    void DeleteCashierJournal();
    bool HasUnsavedLines() const;

    void setMenuProgress(int value);
    void showMenuProgress(bool visible);

    Recordset rsCompany_, rsCustomers_, rsReceiptText_;
    StoredItems storedItems_;
    Recordset rsBelowCost_, rsCreditPassword_, rsStockLimit_, rsBarcode_, rsCompany2_;
    std::optional<VatSettings> vat_;
    Connection::ContentStamp vatStamp_;  // the file as it stood when vat_ was read
    const OpenSale& sale_ = till_.sale();
    // What the grid shows: the sale's lines and, under the boxes, the line being typed.
    SaleLinesModel* saleLines_ = nullptr;
    // The line the editors stand on as a typed draft: the boxes edit its typed values, and
    // the item master fills the rest (SaleLineFill) whenever its item, unit or quantity is
    // chosen. It reaches the sale only through the commit gate.
    SaleGrid::Line draft_;
    // Rows whose total and VAT the next htotal shows as the sale works them out now (a line
    // placed, or the VAT settings changed).
    std::vector<bool> staleAmounts_ = std::vector<bool>(SaleGrid::kRows, false);
    std::unique_ptr<PolePort> polePort_;
    std::vector<QObject*> ownHooks_;  // event hooks calling this screen, deleted before it goes
    PoleDisplay pole_ {nullptr};
    bool startupRefused_ = false;
    bool followingRow_ = false;  // BringCurrentRowIntoView is scrolling
    bool journalFailureShown_ = false;  // the last journal write failed and was shown
    bool columnWidthsSet_ = false;
    QWidget* slideArea_ = nullptr;
    QWidget* bottomArea_ = nullptr;
    QLabel* titleLabel_ = nullptr;
};
