// The sales screen's line entry: customer, item code and name, line commit and editor
// movement, quantity, delete, totals, price tiers and the line journal.
//
// The arithmetic and the database work live in plain classes (SaleTotals, UnitPrices,
// LineJournal, CustomerLookup); here the screen gathers its grid and boxes, calls them
// and shows what they return.
#include "sales/Tpenjualan.h"

#include <QApplication>
#include <QScrollBar>
#include <algorithm>

#include "core/CustomerLookup.h"
#include "core/GlobalSettings.h"
#include "core/LineJournal.h"
#include "core/SaleGrid.h"
#include "core/SaleTotals.h"
#include "core/ScaleBarcode.h"
#include "core/SettingRows.h"
#include "core/StockCheck.h"
#include "core/UnitPrices.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "data/StoredValue.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "sales/Dbarang3.h"
#include "ui/SaleGridCells.h"
#include "ui/SalesScreenPeers.h"

using namespace SaleGrid;

namespace {

// The grid shows seven line rows (the layout sizes the rows so). A committed line moves
// the editors down until they stand on the last visible row; from there the grid
// scrolls instead.
constexpr int kVisibleLineRows = 7;

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// The character a key types, or a null character for a key that types none.
QChar typed(const QKeyEvent* e)
{
    const QString t = e->text();
    return t.size() == 1 ? t.at(0) : QChar();
}

}  // namespace

void Tpenjualan::connectEntry()
{
    for (QWidget* w : std::initializer_list<QWidget*> {txtkode, Command4, txtnomor, Option1, Option2, Option3})
        w->installEventFilter(this);
    connect(Command4, &QPushButton::clicked, this, &Tpenjualan::PickCustomer);
    connect(tombol, &QPushButton::clicked, this, &Tpenjualan::DeleteButtonClicked);
    connect(flexgrid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& cell) { GridRowClicked(cell.row()); });
    // The box starts at 0, as every reset leaves it, so only a customer's credit changes the
    // big label (ShowCreditLeft).
    Text16->setText(QStringLiteral("0"));
    const std::pair<QRadioButton*, int> tiers[] = {{Option1, 1}, {Option2, 2}, {Option3, 3}};
    for (const auto& [o, tier] : tiers)
        connect(o, &QRadioButton::toggled, this, [this, tier = tier](bool on) {
            // The sale's tier unchecked: no tier, a line keeps the price it holds, until
            // the option checked with it (if any) tells its own.
            if (on)
                TierChosen(tier);
            else if (tier == sale_.tier)
                Do(TillAct::ChooseTier {0, {}, LineVat()});
        });
    // The pay button is usable only once the code box has had the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == tkode)
            cmdBayar->setEnabled(true);
        else if (now == tnama || now == txtjumlah)
            cmdBayar->setEnabled(false);
        // A line box left for anything else on this screen (a click, Tab, a key that
        // moves the focus): the line the boxes held and did not commit is put back. A
        // message, a picker or a confirmation the line itself opened is another window.
        const auto lineBox = [this](const QWidget* w) {
            return w == tkode || w == tnama || w == txtjumlah || w == Text1 || w == jual || w == TDis || w == List1;
        };
        // Only a sale being entered has a line to put back: the panel's opening hides
        // the boxes of a sale already counted for its payment.
        if (old && now && lineBox(old) && !lineBox(now) && now->window() == this
            && sale_.state() == SaleState::Entering)
            PutBackOpenRow();
        // The customer box is the same: a code typed and left without Enter chose nobody,
        // so the box shows again the customer the sale has.
        if (old == txtkode && now && now->window() == this && txtkode->text() != sale_.customer.code) {
            txtkode->setText(sale_.customer.code);
            txtnama->setText(sale_.customer.name);
        }
    });
    // Only the editor movements scroll the grid: moving its current row must not.
    flexgrid->setAutoScroll(false);
    SaleScreenOps::setInstance(this);
}

// --- keys -------------------------------------------------------------------------------

bool Tpenjualan::entryKeyPress(QObject* watched, QKeyEvent* event)
{
    if (watched == txtkode || watched == Command4) return customerKeyPress(watched, event);
    if (watched == tkode) return codeBoxKeyPress(event);
    if (watched == tnama) return nameBoxKeyPress(event);
    if (watched == txtjumlah) return quantityKeyPress(event);
    if (watched == Option1 || watched == Option2 || watched == Option3) return tierKeyPress(event);
    if (watched == txtnomor && isEnter(event)) {
        focusNextChild();
        return true;
    }
    return false;
}

bool Tpenjualan::customerKeyPress(QObject* watched, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // The screen closes, unless a sale is being entered (closeEvent refuses then).
        close();
        return true;
    }
    if (isEnter(event)) {
        if (!sale_.allows(SaleAction::ChooseCustomer)) return true;  // paid or saved: its customer stays
        if (watched == txtkode && !txtkode->text().isEmpty())
            LookUpCustomer();
        else
            PickCustomer();
        return true;
    }
    if (typed(event) == u'-' && cmd_ambil->isEnabled()) {
        cmd_ambil->click();
        return true;
    }
    return false;
}

bool Tpenjualan::codeBoxKeyPress(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return true;  // never edits the code box
    case Qt::Key_PageUp:
        Option1->setFocus();
        return true;
    case Qt::Key_Down:
        MoveLineDown();
        tkode->selectAll();
        return true;
    case Qt::Key_Up:
        MoveLineUp();
        tkode->selectAll();
        return true;
    case Qt::Key_Delete:
        if (!tkode->text().isEmpty()) DeleteOrAbandonLine();
        return true;
    case Qt::Key_Right:
        tnama->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ItemCodeEntered();
        return true;
    default:
        break;
    }
    const QChar c = typed(event);
    if (c == u' ' && tkode->text().trimmed().isEmpty() && CurrentRow > 1) {
        // Space in an empty code box: the quantity of the line above.
        FillBox(ColCode, QString());
        MoveLineUp();
        txtjumlah->setFocus();
        return true;
    }
    if (c == u'+' && cmd_pending->isEnabled() && tkode->text().isEmpty()) {
        cmd_pending->click();
        return true;
    }
    if (c == u'*' && !GlobalSettings::instance().chkFastkey) {
        Check1->toggle();
        return true;
    }
    if (c == u'\'') {
        RecomputeVat();
        return true;
    }
    if (c == u'.') {
        DeleteOrAbandonLine();
        return true;
    }
    if (c == u'/') {
        cmdBayar->click();
        return true;
    }
    return false;
}

bool Tpenjualan::nameBoxKeyPress(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        MoveLineDown();
        tkode->setFocus();
        return true;
    case Qt::Key_Up:
        MoveLineUp();
        tkode->setFocus();
        tkode->selectAll();
        return true;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        txtjumlah->setFocus();
        return true;
    case Qt::Key_Left:
        tkode->setFocus();
        return true;
    default:
        break;
    }
    const QChar c = typed(event);
    if (c == u'.') {
        DeleteOrAbandonLine();
        return true;
    }
    return c == u'/';  // the pay button opens from the code box only
}

bool Tpenjualan::quantityKeyPress(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        Text1->setFocus();
        return true;
    case Qt::Key_Left:
        tnama->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QuantityEntered();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    if (event->text().isEmpty()) return false;  // keys that type nothing pass
    // A paste reaches the box, whose number check refuses what is no number.
    if (event->matches(QKeySequence::Paste)) return false;
    const QChar c = event->text().at(0);
    const bool allowed = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
    return !allowed;
}

bool Tpenjualan::tierKeyPress(QKeyEvent* event)
{
    if (event->text().isEmpty()) return false;
    if (!sale_.allows(SaleAction::ChooseTier)) {
        // Paid, on its way or saved: the sale keeps its prices, whatever key reaches here.
        ShowSaleTier();
        return true;
    }
    const bool enter = isEnter(event);
    const QChar c = typed(event);
    if (!enter && c.isPrint() && tkode->isVisibleTo(this) && tkode->isEnabled()) {
        // The customer's Enter leaves the focus here, and a cashier types the first code
        // at once: the character is the code box's, as if typed there.
        tkode->setFocus();
        tkode->selectAll();  // what the box held gives way to the code, as when typed there
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       event->count());
        QCoreApplication::sendEvent(tkode, &copy);
        return true;
    }
    if (enter) tkode->setFocus();
    TierChosen(sale_.tier);  // the tier shown, priced again
    return enter;
}

// --- customer ---------------------------------------------------------------------------

void Tpenjualan::LookUpCustomer()
{
    std::optional<CustomerBoxes> found;
    try {
        found = CustomerLookup::LookUp(AppConnection(), txtkode->text());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Mencari pelanggan"), this);
        return;
    }
    if (found) {
        ShowCustomer(*found);
        return;
    }
    // No such customer: the sale has none until one is picked.
    Do(TillAct::ChooseCustomer {});
    txtkode->clear();
    txtnama->clear();
    PickCustomer();
}

void Tpenjualan::PickCustomer()
{
    if (!sale_.allows(SaleAction::ChooseCustomer)) return;  // paid, on its way or saved
    SalesScreenPeers::PickCustomer();
}

void Tpenjualan::TakeCustomer(const CustomerBoxes& boxes)
{
    if (!Do(TillAct::ChooseCustomer {
            {boxes.txtkode, boxes.txtnama, boxes.creditLimit, boxes.receivables, boxes.voucher}}))
        return;
    txtkode->setText(boxes.txtkode);
    txtnama->setText(boxes.txtnama);
    Bkredit->setText(boxes.Bkredit());
    Text17->setText(boxes.Text17());
    TPiutang->setText(boxes.TPiutang());
    piutbaru->setText(boxes.piutbaru());
    ShowCreditLeft(boxes.Text16());
}

void Tpenjualan::ShowCreditLeft(const QString& shown)
{
    if (Text16->text() == shown) return;  // the label keeps what it shows now
    Text16->setText(shown);
    // The remaining credit of the sale's customer shows on the big label (and so on the
    // customer's display) until the first line is priced.
    const double left = sale_.customer.creditLeft();
    SetInfoHarga(left == 0 ? QStringLiteral("0") : QStringLiteral("Limit: ") + FormatNumber(left, kWhole));
}

void Tpenjualan::ShowReturnKind(const TillAct::LinkReturn& link)
{
    Do(link);
    lblRetur->setText(sale_.returnPaidBy.isEmpty() ? QStringLiteral("-") : sale_.returnPaidBy);
    ShowCustomerBoxOpen();
}

void Tpenjualan::ShowCustomerBoxOpen()
{
    // A return of a stored sale is that sale's customer's: the box is not open, and its
    // picker's button, which would do nothing, is shown disabled.
    txtkode->setReadOnly(sale_.customerFixed());
    Command4->setEnabled(!sale_.customerFixed());
}

void Tpenjualan::ShowCustomer(const CustomerBoxes& boxes)
{
    if (!sale_.allows(SaleAction::ChooseCustomer)) {
        qCInfo(lcSales) << "customer not taken: the sale is being paid or is saved";
        return;
    }
    TakeCustomer(boxes);
    Option1->setFocus();
    // The sale has its customer: it can be held, and no held sale can be recalled into it.
    cmd_ambil->setEnabled(false);
    cmd_pending->setEnabled(true);
}

SaleScreenLine Tpenjualan::EditedLine() const
{
    return {CurrentRow, tkode->text().trimmed(), Text1->text(), jual->text(), txtjumlah->text()};
}

// --- item code entry --------------------------------------------------------------------

int Tpenjualan::BarcodeLengthThreshold()
{
    // The setting's leading digits; none count as 0 (every code is then a barcode).
    try {
        const std::optional<QString> setting = SettingRows::Loaded(rsBarcode_).Flag(QStringLiteral("barcode"));
        if (!setting) return 0;
        const QString status = setting->trimmed();
        int digits = 0;
        while (digits < status.size() && status.at(digits) >= u'0' && status.at(digits) <= u'9') ++digits;
        return digits ? qMin(status.left(digits).toLongLong(), 100000LL) : 0;
    } catch (const DbError& e) {
        LogIgnored(lcSales, "reading the barcode length setting", e);
        return 0;
    }
}

QString Tpenjualan::SellBeyondStock()
{
    try {
        if (!rsStockLimit_.IsOpen() || rsStockLimit_.RecordCount() == 0) return QString();
        rsStockLimit_.MoveFirst();
        return rsStockLimit_.Text(QStringLiteral("Status"));
    } catch (const DbError& e) {
        LogIgnored(lcSales, "reading the stock limit setting", e);
        return QString();
    }
}

void Tpenjualan::ItemCodeEntered()
{
    // A sale on its way to the database (or paid, or saved) takes no line and opens no
    // picker for one.
    if (!sale_.allows(SaleAction::CommitLine)) return;
    if (sale_.customer.code.isEmpty()) {
        // A customer is chosen before any item is entered.
        Messages::plain(QStringLiteral("Silahkan pilih nama pelanggan Anda dahulu"), QString(), this);
        Command4->setFocus();
        return;
    }
    if (tkode->text().isEmpty()) {
        if (Do(TillAct::OpenPicker {})) Dbarang3::ShowPicker();  // the picker fills the line itself
        return;
    }
    if (!IsLineRow(CurrentRow)) {
        // The grid's 199 rows are full.
        Messages::information(kSaleGridFullMessage, QStringLiteral("Pesan"), this);
        return;
    }
    const GlobalSettings& gs = GlobalSettings::instance();
    if (ScaleBarcode::IsLabelCandidate(tkode->text(), gs.ScaleBarcodesEnabled) && TryScaleLabel(tkode->text())) return;

    // A short code is an item code, a longer one a barcode; never both.
    const QString code = tkode->text().trimmed();
    std::shared_ptr<Recordset> item;
    try {
        // The item as stored now, not as the screen found it when it opened.
        const bool byCode = code.size() < BarcodeLengthThreshold();
        item = byCode ? storedItems_.ByCode(AppConnection(), code) : storedItems_.ByBarcode(AppConnection(), code);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Mencari barang"), this);
        return;
    }
    if (!item) {
        if (Do(TillAct::OpenPicker {})) Dbarang3::ShowPicker();
        return;
    }
    if (item->Text(QStringLiteral("Status")).compare(QLatin1String("Tidak Aktif"), Qt::CaseInsensitive) == 0) {
        // The code stays in the box and the line keeps its values.
        Messages::plain(kInactiveItemMessage, QStringLiteral("Pesan"), this);
        return;
    }

    TakeItem(LineItem::FromRecordset(*item));
    FinishTakenItem(SellBeyondStock() == QLatin1String("n"), *this);
}

void Tpenjualan::FinishTakenItem(bool limitedToStock, SaleScreenOps& ops)
{
    ops.htotal();
    if (fastKey_) {
        // FastKeyMode: the line is committed at once with quantity 1.
        if (limitedToStock)
            ops.periksa1();
        else
            ops.CommitFastKeyLine();
    } else {
        txtjumlah->setFocus();
    }
}

Tpenjualan::PickAnswer Tpenjualan::TakePickedItem(quint64 ticket, const LineItem& item, bool limitedToStock,
                                                  SaleScreenOps& ops)
{
    if (!Do(TillAct::TakePick {ticket})) {
        qCInfo(lcSales) << "picked item refused: the sale it was picked for left the screen or takes no line";
        return PickAnswer::NotThisSale;
    }
    if (!TakeItem(item)) return PickAnswer::GridFull;
    FinishTakenItem(limitedToStock, ops);
    return PickAnswer::Taken;
}

bool Tpenjualan::TakeItem(const LineItem& item)
{
    const int row = CurrentRow;
    if (!IsLineRow(row)) return false;
    const std::optional<double> tierPrice = UnitPrices::Price(item, SaleUnit::Small, SelectedTier());
    // The draft takes the item's figures and the boxes and the current row show them; the
    // code box's own text, typed and now looked up, is the item's.
    FillBox(ColCode, item.kode);
    FillBox(ColName, item.nama);
    FillBox(ColUnit, item.nunit);
    List1->clear();
    List1->addItem(item.nunit);
    List1->addItem(item.bunit);
    if (tierPrice) FillPrice(*tierPrice);  // no tier: the line keeps its price
    FillQuantity(1, QStringLiteral("1"));
    // The item's discount as stored, unless the box could not hold it as a percent.
    if (!RefuseDiscountText(item.discountText)) FillDiscount(item.discount, item.discountText);
    ShowMasterFields(SaleLineFill::FromItem(item, item.nunit, 0, 1));
    if (row > LineCount) ++LineCount;  // the line is new
    return true;
}

void Tpenjualan::ShowMasterFields(const SaleGrid::Line& filled, bool withCost)
{
    const int row = CurrentRow;
    if (withCost) {
        draft_.cost = filled.cost;
        saleLines_->setOpenText(row, ColCost, FormatStandard(filled.cost));
    }
    draft_.vatFlag = filled.vatFlag;
    draft_.unitCost = filled.unitCost;
    draft_.consignment = filled.consignment;
    draft_.supplier = filled.supplier;
    saleLines_->setOpenText(row, ColVat, filled.vatFlag);
    saleLines_->setOpenText(row, ColUnitCost, FormatStandard(filled.unitCost));
    saleLines_->setOpenText(row, ColConsign, filled.consignment);
    saleLines_->setOpenText(row, ColSupplier, filled.supplier);
}

void Tpenjualan::EditDraft(int column, const QString& text)
{
    switch (column) {
    case ColCode:
        draft_.kode = text;
        break;
    case ColName:
        draft_.nama = text;
        break;
    case ColQty: {
        // A sign or a point alone is no number.
        const bool hasDigit = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        draft_.qty = hasDigit ? ParseNumber(text) : std::nullopt;
        break;
    }
    case ColUnit:
        draft_.satuan = text;
        break;
    case ColPrice:
        draft_.price = ReadNumberEntry(text, NumberKind::Amount).value;
        break;
    case ColDiscount:
        draft_.discountPercent = NumberOr0(text);
        break;
    default:
        break;
    }
}

QLineEdit* Tpenjualan::LineBox(int column) const
{
    switch (column) {
    case ColCode:
        return tkode;
    case ColName:
        return tnama;
    case ColQty:
        return txtjumlah;
    case ColUnit:
        return Text1;
    case ColPrice:
        return jual;
    case ColDiscount:
        return TDis;
    default:
        return nullptr;
    }
}

void Tpenjualan::FillBox(int column, const QString& text)
{
    QLineEdit* box = LineBox(column);
    if (!box) return;
    box->setText(text);
    saleLines_->setOpenText(CurrentRow, column, text);
    // The texts of the line are the draft's as they show; its figures come with them
    // (FillQuantity, FillPrice, FillDiscount), never read back from what a box shows.
    if (column == ColCode) draft_.kode = text;
    if (column == ColName) draft_.nama = text;
    if (column == ColUnit) draft_.satuan = text;
}

void Tpenjualan::FillQuantity(double qty, const QString& shown)
{
    FillBox(ColQty, shown);
    draft_.qty = qty;
}

void Tpenjualan::FillPrice(double price)
{
    // A price box shows and commits its price to the cent.
    FillBox(ColPrice, FormatStandard(price));
    draft_.price = RoundAsStandard(price);
}

void Tpenjualan::FillDiscount(double percent, const QString& shown)
{
    FillBox(ColDiscount, shown);
    draft_.discountPercent = percent;
}

void Tpenjualan::MoveLineDown()
{
    PutBackOpenRow();
    ++CurrentRow;
    if (CurrentRow > LineCount + 1) {
        // Already on the row after the last line: the editors stay.
        CurrentRow = LineCount + 1;
        FollowCurrentRow();
        tombol->setEnabled(false);
        return;
    }
    FollowCurrentRow();
    posisi2();
    BringCurrentRowIntoView();
    tombol->setEnabled(CurrentRow != LineCount + 1);
}

void Tpenjualan::MoveLineUp()
{
    PutBackOpenRow();
    if (CurrentRow > 1) --CurrentRow;
    FollowCurrentRow();
    GridRowClicked(CurrentRow);
    BringCurrentRowIntoView();
    ShowEntryBoxes();
}

void Tpenjualan::DeleteOrAbandonLine()
{
    if (tombol->isEnabled()) {
        // The editors stand on a committed line: the delete button takes it out.
        tombol->click();
        return;
    }
    if (sale_.hasLine(CurrentRow)) {
        // A committed line's edits are abandoned: it stays as the sale holds it.
        PutBackOpenRow();
        return;
    }
    // A line being entered is abandoned; its row empties as the editors empty, and what
    // no editor shows (flags, cost, supplier) goes too, as a deleted line's does.
    for (const int column : {ColCode, ColName, ColQty, ColUnit, ColPrice, ColDiscount}) FillBox(column, QString());
    List1->clear();
    for (int c = ColTotal; c < kColumns; ++c) saleLines_->clearOpenText(CurrentRow, c);
    draft_ = SaleGrid::Line();
    LineCount = qMin(LineCount, sale_.lineCount());
    htotal();
}

void Tpenjualan::RecomputeVat()
{
    if (!Messages::question(QStringLiteral("Anda ingin Mengubah hitungan PPN ?"), QStringLiteral("KONFIRMASI"), true,
                            this))
        return;
    Messages::plain(QStringLiteral(" Hitungan PPN Anda sudah diubah .... "), QString(), this);
    VatSettings vat;
    try {
        // The VAT key reads the settings afresh, and the screen goes on with them.
        vat = VatSettings::Load(AppConnection());
        if (!vat_ || !(*vat_ == vat)) staleAmounts_.assign(staleAmounts_.size(), true);
        vat_ = vat;
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Menghitung PPN"), this);
        return;
    }
    // Always on top of the taxable total of the sale as it stands, whether prices include
    // VAT or not.
    const SaleTotalsResult t = sale_.totals(vat, sale_.downPayment, sale_.downPaymentPaid, OpenDraft());
    const OpenSale::VatKeyResult key = OpenSale::VatKey(t, vat);
    txtppn->setText(FormatStandard(key.vat));
    txttotal1->setText(FormatStandard(key.totalWithVat));
    SetInfoHarga(FormatNumber(key.totalWithVat, kWhole));
}

// --- line commit and editor movement ----------------------------------------------------

int Tpenjualan::TopRow() const { return flexgrid->verticalScrollBar()->value() + 1; }

void Tpenjualan::SetTopRow(int row) { flexgrid->verticalScrollBar()->setValue(qMax(1, row) - 1); }

bool Tpenjualan::ScrollIfBelowVisibleRows(int row)
{
    // `row` is the line being committed (posisi) or the row just moved to (posisi2):
    // from the last visible row on, the grid scrolls (by one row when the editors stood
    // in view) instead of the editors going further down. A commit on the last visible
    // row thus leaves the editors on the last visible row, a move down on the one above.
    if (row < TopRow() + kVisibleLineRows - 1) return false;
    SetTopRow(row - kVisibleLineRows + 2);
    // The editors, the delete button and the focus are restored after a scroll.
    ShowEntryBoxes();
    tkode->setFocus();
    return true;
}

void Tpenjualan::FollowCurrentRow()
{
    if (!IsLineRow(CurrentRow)) return;  // past the last row: the grid keeps row 199
    const int column = flexgrid->currentIndex().column() >= ColCode ? flexgrid->currentIndex().column() : ColCode;
    flexgrid->setCurrentIndex(saleLines_->index(CurrentRow, column));
}

void Tpenjualan::LoadEntryBoxes(int row)
{
    // The draft is the sale's line (none for a new row); the boxes show the row's texts
    // as they were typed or placed, and beyond the grid every text is empty.
    draft_ = sale_.hasLine(row) ? sale_.line(row) : SaleGrid::Line();
    const SaleGrid::Line line = draft_;
    for (const int column : {ColCode, ColPrice, ColQty, ColUnit, ColName, ColDiscount})
        FillBox(column, saleLines_->text(row, column));
    draft_ = line;  // the figures stay the line's, whatever their texts show
}

void Tpenjualan::posisi() { CommitLine(); }

bool Tpenjualan::CodeEntered()
{
    // A code typed over the line and not yet looked up names no item the editors hold:
    // its line is neither priced, checked nor committed until Enter finds it, so it never
    // mixes with what the editors hold of another line.
    if (!tkode->isModified() || tkode->text().trimmed().isEmpty()) return true;
    Messages::plain(kCodeNotEnteredMessage, QString(), this);
    tkode->setFocus();
    tkode->selectAll();
    return false;
}

bool Tpenjualan::CommitLine(bool stockChecked)
{
    if (!sale_.allows(SaleAction::CommitLine)) {
        qCInfo(lcSales) << "line not committed: the sale is being paid or is saved";
        return false;
    }
    const int row = CurrentRow;
    if (!IsLineRow(row) || !CodeEntered()) return false;
    // Every box that commits a line comes through here: the line goes into the grid only
    // whole, from its own item, with a quantity, a unit and a price, and checked.
    // The item as stored now: its facts and its shelf are the file's, whatever the screen
    // read before (this till's last save, another till's sale, an item edit).
    std::shared_ptr<Recordset> stored;
    try {
        stored = storedItems_.ByCode(AppConnection(), tkode->text());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Mencari barang"), this);
        return false;
    }
    const std::optional<StockItem> item
        = stored ? std::optional<StockItem>(StockItem::FromRecordset(*stored)) : std::nullopt;
    if (!item) {
        // An empty row has no line to commit; a code that names no item is said so.
        if (!tkode->text().trimmed().isEmpty()) Messages::plain(kNoSuchItemMessage, QString(), this);
        tkode->setFocus();
        tkode->selectAll();
        return false;
    }
    const LineItem master = LineItem::FromRecordset(*stored);
    const QString nama = master.nama;
    const auto refuse = [this](const QString& message, QLineEdit* box) {
        Messages::plain(message, QString(), this);
        box->setFocus();
        box->selectAll();
        return false;
    };
    // The line's figures are the draft's: what the screen filled as it filled them, what the
    // cashier typed as it reads. Only a box the cashier left without a number is read again,
    // to say why.
    const std::optional<double> qty = txtjumlah->text().trimmed().isEmpty() ? std::nullopt : draft_.qty;
    if (!qty) return refuse(QStringLiteral("Nilai yang Anda masukkan salah, silahkan dicek kembali"), txtjumlah);
    if (*qty == 0) return refuse(QStringLiteral("Nilai yang diinput tidak dapat nol"), txtjumlah);
    if (!item->unitOf(Text1->text())) return refuse(kUnknownUnitMessage, Text1);
    if (jual->text().trimmed().isEmpty()) return refuse(QStringLiteral("Silahkan lengkapi data terlebih dahulu"), jual);
    if (!draft_.price) return refuse(ReadNumberEntry(jual->text(), NumberKind::Amount).refusal, jual);
    const NumberEntry discountEntry = ReadNumberEntry(TDis->text(), NumberKind::Quantity);
    if (!discountEntry.value && !TDis->text().trimmed().isEmpty()) return refuse(discountEntry.refusal, TDis);
    // The name box may rename the line, but a line never goes without its item's name.
    if (tnama->text().trimmed().isEmpty()) FillBox(ColName, nama);
    if (!stockChecked && SalesLimitedToStock() && !StockAllows(*item)) return false;
    if (RaiseIfBelowCost()) return false;  // the line waits for the approver

    // The line as the cashier typed it (name, quantity, unit, price, discount) over what
    // the item master gives its unit and quantity (cost, unit cost, VAT flag,
    // consignment, supplier), whatever an earlier writer left in the draft.
    const double price = RoundAsStandard(*draft_.price);
    const SaleGrid::Line line
        = SaleLineFill::Typed(master, Text1->text(), *qty, tnama->text(), price, draft_.discountPercent);
    GridRowTexts texts;
    texts[ColCode] = line.kode;
    texts[ColName] = line.nama;
    texts[ColQty] = txtjumlah->text();
    texts[ColUnit] = line.satuan;
    texts[ColPrice] = FormatStandard(price);
    texts[ColDiscount] = TDis->text();
    // A line a return takes back keeps its sale's price and discount, whatever the boxes say.
    if (sale_.takesBack(row, line)) {
        const SaleGrid::Line taken = sale_.asCommitted(row, line, LineVat());
        texts[ColPrice] = FormatStandard(taken.price.value_or(0));
        texts[ColDiscount] = SaleTotals::GeneralNumber(taken.discountPercent);
    }
    // The sale's own rules for the line (its figures within what the boxes show, a return's
    // lines) are the till's: a line it refuses is said why and placed nowhere.
    if (const TillAnswer placed = PlaceLine(line, texts); !placed && !placed.why.isEmpty())
        return refuse(placed.why, txtjumlah);
    // No line of a return is typed now: the pole shows what it pays.
    ShowReturnOnPole();
    return true;
}

void Tpenjualan::PlaceLine(const SaleGrid::Line& line)
{
    GridRowTexts texts;
    texts[ColCode] = line.kode;
    texts[ColName] = line.nama;
    texts[ColQty] = line.qty ? SaleTotals::GeneralNumber(*line.qty) : QString();
    texts[ColUnit] = line.satuan;
    texts[ColPrice] = line.price ? FormatStandard(*line.price) : QString();
    texts[ColDiscount] = SaleTotals::GeneralNumber(line.discountPercent);
    PlaceLine(line, texts);
}

TillAnswer Tpenjualan::PlaceLine(const SaleGrid::Line& line, const GridRowTexts& texts)
{
    const int row = CurrentRow;
    if (!IsLineRow(row) || row > sale_.lineCount() + 1) return {};
    if (!sale_.allows(SaleAction::CommitLine)) return {};

    // The sale holds the line from now on, and the row shows it as it was committed.
    const TillAnswer placed = Do(TillAct::CommitLine {row, line, LineVat()});
    if (!placed) return placed;
    ScrollIfBelowVisibleRows(row);
    List1->clear();
    saleLines_->linePlaced(row, texts, line);
    staleAmounts_[size_t(row)] = true;

    if (CurrentRow > LineCount) ++LineCount;
    ++CurrentRow;
    if (CurrentRow > LineCount) tombol->setEnabled(false);
    FollowCurrentRow();
    // After row 199 the editors stay in place, empty: a further line is refused.
    LoadEntryBoxes(CurrentRow);
    PlaceEntryBoxes();
    return placed;
}

void Tpenjualan::posisi2()
{
    ScrollIfBelowVisibleRows(CurrentRow);
    List1->clear();
    LoadEntryBoxes(CurrentRow);
    PlaceEntryBoxes();
}

// --- quantity box, delete button, grid navigation ---------------------------------------

void Tpenjualan::QuantityEntered()
{
    if (!CodeEntered()) return;
    // As typed (a sign or a point alone is no number), or as the screen filled it.
    const std::optional<double> qty = txtjumlah->text().trimmed().isEmpty() ? std::nullopt : draft_.qty;
    if (!qty) {
        Messages::plain(QStringLiteral("Nilai yang Anda masukkan salah, silahkan dicek kembali"), QString(), this);
        txtjumlah->setFocus();
        return;
    }
    if (*qty == 0) {
        // However it is written: 0, 00, 0.0.
        Messages::plain(QStringLiteral("Nilai yang diinput tidak dapat nol"), QString(), this);
        txtjumlah->setFocus();
        return;
    }
    if (SellBeyondStock() == QLatin1String("n")) {
        periksa1();  // decides what follows
        return;
    }
    tunit();
    RefreshLineCost();
    htotal();
    if (GlobalSettings::instance().editharga) {
        // The cashier may not change the price: the line is finished here, unless its
        // price is below cost and waits for a confirmation.
        if (!CommitLine()) return;
        copygrid();
        tkode->setFocus();
    } else {
        jual->setFocus();
    }
}

void Tpenjualan::DeleteButtonClicked() { DeleteCurrentLine(sale_.removalReason, sale_.askBeforeRemoval); }

void Tpenjualan::DeleteCurrentLine(const QString& reason, bool ask)
{
    if (!sale_.allows(SaleAction::RemoveLine)) return;
    if (ask && !Messages::question(QStringLiteral("Hapus Baris ini?"), QStringLiteral("KONFIRMASI"), true, this))
        return;
    const int row = CurrentRow;
    const int lineCount = LineCount;
    const std::optional<GridRemoval> removal = LineJournal::RemoveGridLine(row, lineCount);
    if (!removal) return;
    if (!Do(TillAct::RemoveLine {row})) return;
    for (int r = row; r < lineCount; ++r) staleAmounts_[size_t(r)] = true;

    // The lines below move up with their texts; the row numbers stay.
    saleLines_->lineRemoved(row, lineCount);
    LineCount = removal->lineCount;
    const bool inGrid = IsLineRow(removal->entryRow);
    const SaleGrid::Line entryLine
        = sale_.hasLine(removal->entryRow) ? sale_.line(removal->entryRow) : SaleGrid::Line();
    for (const int column : {ColCode, ColName, ColQty, ColUnit, ColPrice, ColDiscount})
        FillBox(column, inGrid ? saleLines_->text(removal->entryRow, column) : QString());
    draft_ = entryLine;
    if (removal->removedLastLine)
        tombol->setEnabled(false);
    else
        FillUnitList();

    const RemovalStamp stamp = StampNow(reason);
    try {
        LineJournal::LogDeletedLine(AppConnection(), row, stamp);
    } catch (const DbError& e) {
        // The line is off the screen; its journal row stays where it was.
        ShowDbError(e, QStringLiteral("Mencatat baris yang dihapus"), this);
    }
    // The code box takes the focus with its text selected, so the next code replaces it.
    tkode->setFocus();
    tkode->selectAll();
    htotal();
}

void Tpenjualan::GridRowClicked(int row)
{
    // The sale is being paid, stored or is saved: no line is edited.
    if (!Do(TillAct::EditLine {})) return;
    if (row != CurrentRow) PutBackOpenRow();
    ShowEntryBoxes();
    if (row >= 1 && row <= LineCount) {
        CurrentRow = row;
        tombol->setEnabled(true);
    } else {
        CurrentRow = LineCount + 1;
        tombol->setEnabled(false);
    }
    FollowCurrentRow();
    LoadEntryBoxes(CurrentRow);
    // A row above the visible ones comes into view (the line above, for the Up key).
    if (CurrentRow < TopRow()) SetTopRow(CurrentRow);
    PlaceEntryBoxes();
    FillUnitList();
    tkode->show();
    tkode->setFocus();
}

void Tpenjualan::GridScrolledByUser()
{
    HideEntryBoxes();
    List1->hide();
    flexgrid->setFocus();
}

void Tpenjualan::GridScrolled()
{
    PlaceEntryBoxes();
    if (!followingRow_ && flexgrid->isVisible() && !tkode->isHidden() && !CurrentRowInView()) GridScrolledByUser();
}

bool Tpenjualan::CurrentRowInView() const
{
    const int row = qBound(1, CurrentRow, kLastLine);
    const int top = flexgrid->rowViewportPosition(row);
    return top >= 0 && top + flexgrid->rowHeight(row) <= flexgrid->viewport()->height();
}

void Tpenjualan::BringCurrentRowIntoView()
{
    if (!flexgrid->isVisible()) return;  // no geometry to go by
    const int row = qBound(1, CurrentRow, kLastLine);
    followingRow_ = true;
    while (!CurrentRowInView()) {
        const int top = TopRow();
        SetTopRow(flexgrid->rowViewportPosition(row) < 0 ? top - 1 : top + 1);
        if (TopRow() == top) break;  // the grid scrolls no further
    }
    followingRow_ = false;
    ShowEntryBoxes();
    PlaceEntryBoxes();
}

// --- totals -----------------------------------------------------------------------------

namespace {
// A total's box takes a new text; the totals are worked out several times a line, and a
// box whose text stays is not laid out and painted again.
void ShowTotalText(QLineEdit* box, const QString& text)
{
    if (box->text() != text) box->setText(text);
}
}  // namespace

// The big total beside the grid: whole rupiah with grouping, empty for zero.

const VatSettings& Tpenjualan::vatSettings()
{
    // Another station may switch VAT off or change its rate in the middle of a sale: the
    // rows are read again whenever the file changed since they were read (a cheap stamp,
    // not three reads at every key), and a change is taken up by every line at once.
    const ConnectionPtr conn = AppConnection();
    const Connection::ContentStamp stamp = conn->contentStamp();
    if (!vat_ || stamp != vatStamp_) {
        const VatSettings fresh = VatSettings::Load(conn);
        if (vat_ && !(*vat_ == fresh)) staleAmounts_.assign(staleAmounts_.size(), true);
        vat_ = fresh;
        vatStamp_ = stamp;
    }
    return *vat_;
}

VatSettings Tpenjualan::LineVat()
{
    try {
        return vatSettings();
    } catch (const DbError& e) {
        LogIgnored(lcSales, "reading the VAT settings (the last ones read count)", e);
        return vat_.value_or(VatSettings());
    }
}

std::optional<OpenSaleDraft> Tpenjualan::OpenDraft() const
{
    const int row = CurrentRow;
    if (row < 1 || row > qMin(LineCount, kLastLine) || row > sale_.lineCount() + 1) return std::nullopt;
    return OpenSaleDraft {row, draft_};
}

void Tpenjualan::ShowSaleLine(int row)
{
    if (!IsLineRow(row)) return;
    // The line's total and VAT as the VAT settings make them now; the model shows the rest
    // from the sale, a figure keeping the text it was typed or placed with while it still
    // reads as the line's value.
    if (sale_.hasLine(row)) {
        sale_.computedLine(row, LineVat());
        staleAmounts_[size_t(row)] = false;
    }
    saleLines_->lineShown(row);
}

void Tpenjualan::PutBackOpenRow()
{
    const int row = CurrentRow;
    if (IsLineRow(row)) {
        ShowSaleLine(row);
        // A new line that was never committed is no line of the sale.
        LineCount = qMin(LineCount, sale_.lineCount());
        LoadEntryBoxes(row);
        if (!sale_.hasLine(row)) {
            List1->clear();
            tombol->setEnabled(false);
        }
    }
    // The totals as the sale now stands, whichever row was open.
    htotal();
}

void Tpenjualan::htotal()
{
    // Only a sale being entered changes: the payment panel shows the payment it opened
    // with, and a saved sale's figures are the ones stored.
    if (sale_.state() != SaleState::Entering) return;
    VatSettings vat;
    try {
        vat = vatSettings();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membaca pengaturan PPN"), this);
        return;
    }
    // The line the editors stand on counts as its row shows it while it is typed; the
    // others are the sale's, worked out when they were committed.
    std::optional<OpenSaleDraft> draft;
    const int row = CurrentRow;
    if (row >= 1 && row <= qMin(LineCount, kLastLine) && row <= sale_.lineCount() + 1) {
        // A blank quantity or price becomes "0"; one that is no number stays and counts 0.
        if (txtjumlah->text().trimmed().isEmpty()) {
            saleLines_->setOpenText(row, ColQty, QStringLiteral("0"));
            draft_.qty = 0;
        }
        if (jual->text().trimmed().isEmpty()) {
            saleLines_->setOpenText(row, ColPrice, QStringLiteral("0"));
            draft_.price = 0;
        }
        draft = OpenSaleDraft {row, draft_};
        // The row shows the draft's total and VAT as the sale will take it (a line a return
        // takes back: its part of its sold line); only a changed text is repainted.
        const SaleGrid::Line shown = sale_.asCommitted(row, draft_, vat);
        saleLines_->setOpenText(row, ColTotal, FormatStandard(shown.total));
        saleLines_->setOpenText(row, ColVatValue, VatCellText(shown));
    }
    for (int r = 1; r <= sale_.lineCount(); ++r) {
        if (r == row || !staleAmounts_[size_t(r)]) continue;
        sale_.computedLine(r, vat);
        saleLines_->amountsWorkedOut(r);
        staleAmounts_[size_t(r)] = false;
    }
    const double downPayment = sale_.downPayment, paid = sale_.downPaymentPaid;
    // The sums are rounded as numbers, so summing them and writing their texts at every run
    // costs little.
    const SaleTotalsResult t = sale_.totals(vat, downPayment, paid, draft);
    const double shown = ShownTotal(t, draft);
    // Made before any box is set: a box's change handling may run htotal again.
    const std::array<QString, 8> texts {
        FormatStandard(t.txttotalnoppn), FormatStandard(t.txttotal),          FormatStandard(t.txtppn),
        FormatStandard(t.txttotalhpp),   SaleTotals::GeneralNumber(t.TotDis), FormatStandard(shown),
        FormatStandard(t.txtsisa),       FormatNumber(shown, kWhole)};
    shownTotal1_ = shown;
    ShowTotalText(txttotalnoppn, texts[0]);
    ShowTotalText(txttotal, texts[1]);
    ShowTotalText(txtppn, texts[2]);
    ShowTotalText(txttotalhpp, texts[3]);
    ShowTotalText(TotDis, texts[4]);
    ShowTotalText(txttotal1, texts[5]);
    ShowTotalText(txtsisa, texts[6]);
    SetInfoHarga(texts[7]);
    ShowReturnOnPole();
}

double Tpenjualan::ShownTotal(const SaleTotalsResult& t, const std::optional<OpenSaleDraft>& draft) const
{
    // A return shows what it pays, as the sale works it out: its lines less their share of
    // its sale's discount and voucher.
    return sale_.shownTotal(t, draft);
}

void Tpenjualan::SetInfoHarga(const QString& text)
{
    if (infoHarga_ == text) return;
    infoHarga_ = text;
    lblInfoHarga->setText(text);
    // The customer's display follows the big total.
    if (GlobalSettings::instance().CheckPosi) {
        clear_posiflex();
        tulis_posiflex();
    }
}

// --- price tiers ------------------------------------------------------------------------

int Tpenjualan::SelectedTier() const { return sale_.tier; }

void Tpenjualan::ShowSaleTier()
{
    QRadioButton* const options[] = {Option1, Option2, Option3};
    for (int tier = 1; tier <= 3; ++tier) {
        QRadioButton* o = options[tier - 1];
        if (o->isChecked() == (tier == sale_.tier)) continue;
        const QSignalBlocker quiet(o);
        o->setChecked(tier == sale_.tier);
    }
}

void Tpenjualan::TierChosen(int tier)
{
    if (!sale_.allows(SaleAction::ChooseTier)) {
        // A sale being paid, on its way to the database or saved keeps the prices it is
        // charged at: the option shown goes back to its tier.
        ShowSaleTier();
        return;
    }
    const int chosen = tier >= 1 && tier <= 3 ? tier : sale_.tier;
    const VatSettings vat = LineVat();
    const int count = sale_.lineCount();
    std::vector<SaleGrid::Line> lines;
    lines.reserve(size_t(count) + 1);
    for (int r = 1; r <= count; ++r) lines.push_back(sale_.line(r));
    // A new line being typed takes the tier's price too.
    const std::optional<OpenSaleDraft> draft = OpenDraft();
    if (draft && draft->row == count + 1) lines.push_back(draft->line);
    const std::vector<SaleGrid::Line> before = lines;
    try {
        QStringList codes;
        for (const SaleGrid::Line& l : lines) codes << l.kode;
        // Every line's prices as stored now.
        Recordset items = StoredItems::ForCodes(AppConnection(), codes);
        if (!UnitPrices::TierChosen(AppConnection(), items, lines, chosen)) {
            Do(TillAct::ChooseTier {chosen, {}, vat});  // the tier stays chosen, the prices as they were
            return;
        }
    } catch (const DbError& e) {
        Do(TillAct::ChooseTier {chosen, {}, vat});
        ShowDbError(e, QStringLiteral("Mengubah tingkat harga jual"), this);
        return;
    }
    // Price cells hold "standard" texts: only a new price changes one.
    const auto repriced = [&](int r) {
        const std::optional<double>& price = lines[size_t(r - 1)].price;
        return price && price != before[size_t(r - 1)].price && !sale_.takesBack(r);
    };
    TillAct::ChooseTier choice {chosen, {}, vat};
    for (int r = 1; r <= count; ++r)
        if (repriced(r)) choice.prices.emplace_back(r, *lines[size_t(r - 1)].price);
    if (!Do(choice)) return;
    for (int r = 1; r <= int(lines.size()); ++r) {
        if (!repriced(r)) continue;
        const double price = *lines[size_t(r - 1)].price;
        if (r <= count) {
            staleAmounts_[size_t(r)] = true;
            saleLines_->lineChanged(r);
        }
        // The row the boxes stand on shows the new price too.
        if (r > count || r == saleLines_->openRow()) saleLines_->setOpenText(r, ColPrice, FormatStandard(price));
    }
    htotal();
}

void Tpenjualan::tunit()
{
    const int row = CurrentRow;
    std::optional<LineItem> item;
    try {
        if (const std::shared_ptr<Recordset> stored = storedItems_.ByCode(AppConnection(), tkode->text()))
            item = LineItem::FromRecordset(*stored);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Mengambil harga satuan"), this);
    }
    if (item && IsLineRow(row)) {
        const double qty = draft_.qty.value_or(0);
        const SaleGrid::Line filled = SaleLineFill::FromItem(*item, Text1->text(), SelectedTier(), qty);
        SaleGrid::Line typed = draft_;
        typed.qty = qty;
        // A line a return takes back keeps the price its sale charged; without a tier, or in
        // neither unit, the line keeps its price.
        if (sale_.takesBack(row, typed))
            FillPrice(sale_.asCommitted(row, typed, LineVat()).price.value_or(0));
        else if (UnitPrices::UnitOf(*item, Text1->text()) && UnitPrices::Price(*item, SaleUnit::Small, SelectedTier()))
            FillPrice(*filled.price);
        ShowMasterFields(filled);
    }
    // Every caller works the totals out once it has set the line's cost too.
}

// --- line journal -----------------------------------------------------------------------

void Tpenjualan::copygrid()
{
    const int row = CurrentRow - 1;  // the line just committed
    if (!IsLineRow(row) || !sale_.hasLine(row)) return;
    try {
        const ConnectionPtr conn = AppConnection();
        // The journal holds no setting: VAT settings read before this write are still
        // current after it unless another station wrote meanwhile, and are not read again
        // for every line.
        const bool vatCurrent = vat_ && conn->contentStamp() == vatStamp_;
        LineJournal::copygrid(conn, cashier_, screen_.token, sale_.number, row, sale_.line(row), LineCount);
        if (vatCurrent) {
            const Connection::ContentStamp after = conn->contentStamp();
            if (after.generation == vatStamp_.generation && after.dataVersion == vatStamp_.dataVersion)
                vatStamp_ = after;
        }
    } catch (const DbError& e) {
        // The line stays on the screen. A run of failing writes shows one box; each is
        // logged, so a journal that lags behind the screen can be traced.
        if (journalFailureShown_)
            LogIgnored(lcSales, "Menyimpan baris ke jurnal penjualan", e);
        else
            ShowDbError(e, QStringLiteral("Menyimpan baris ke jurnal penjualan"), this);
        journalFailureShown_ = true;
        return;
    }
    journalFailureShown_ = false;
}

void Tpenjualan::CommitFastKeyLine()
{
    if (!CommitLine()) return;
    tkode->setFocus();
    // Journalled as every committed line is, whichever way it came (a code, a scale
    // label, the picker): a later deletion of it or of any line after it is logged.
    copygrid();
}
