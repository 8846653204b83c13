#pragma once
// The sales screen: a full-screen window of its own above the application frame, where
// a cashier rings up one sale after another. The sale's lines live in the grid flexgrid
// (rows 1..199, see SaleGrid.h); six in-place editors stand over the current row and
// follow it. Creating the window runs its start-up; closing it unloads it, so the next
// opening starts again from the beginning.
//
// Every named control is a public member with that objectName, so other windows and
// tests can reach it; the screen's public operations are the ones other windows call.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "data/Recordset.h"
#include "receipt/PoleDisplay.h"

class SkinButton;

class Tpenjualan : public QWidget {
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

    // Timer handlers: the clock and one step of the promotion slideshow.
    void ClockTick();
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
    QTableWidget* flexgrid;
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
    // Timers.
    QTimer *Timer1, *Timer2;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setVisible(bool visible) override;

private:
    // --- line entry: customer, item code and name, commit and movement, quantity,
    // delete, totals, tiers, journal (TpenjualanEntry.cpp) -----------------------------
    void connectEntry();
    // Key handling of the entry controls; true when the key was consumed.
    bool entryKeyPress(QObject* watched, QKeyEvent* event);
    // --- end of line entry ----------------------------------------------------------------

    // --- line editors: price and below-cost request, unit choice, discount, stock check,
    // scale labels (TpenjualanEditors.cpp) -------------------------------------------------
    void connectEditors();
    // Key handling of the price, unit and discount editors; true when the key was consumed.
    bool editorKeyPress(QObject* watched, QKeyEvent* event);
    // --- end of line editors --------------------------------------------------------------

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
    void DeleteCashierJournal();
    void setCell(int row, int column, const QString& text);
    bool HasUnsavedLines() const;

    void setMenuProgress(int value);
    void showMenuProgress(bool visible);

    Recordset rsCompany_, rsCustomers_, rsItems_, rsItems2_, rsReceiptText_;
    Recordset rsBelowCost_, rsCreditPassword_, rsStockLimit_, rsBarcode_, rsCompany2_;

    std::unique_ptr<PolePort> polePort_;
    PoleDisplay pole_{nullptr};
    bool startupRefused_ = false;
    bool columnWidthsSet_ = false;
    QWidget* slideArea_ = nullptr;
    QWidget* bottomArea_ = nullptr;
    QLabel* titleLabel_ = nullptr;
};
