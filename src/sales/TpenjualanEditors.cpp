// The sales screen's line editors: price box and below-cost request, unit choice, line
// discount, stock check and scale labels.
#include "sales/Tpenjualan.h"
#include "ui/EventHook.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <functional>

#include "core/GlobalSettings.h"
#include "core/PriceApproval.h"
#include "core/SaleGrid.h"
#include "core/ScaleBarcode.h"
#include "core/SettingRows.h"
#include "core/StockCheck.h"
#include "core/UnitPrices.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/EnterAsTab.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "ui/SalesScreenPeers.h"

using namespace SaleGrid;

namespace {

const QString kPesan = QStringLiteral("Pesan");
// The discount box holds a percent of at most five characters.
constexpr int kDiscountMaxLength = 5;

// A key that types a character into a box (what the box's key filter sees): a printable
// character, Backspace or Enter. Tab, Delete, the arrows and shortcuts are not typed.
bool isTyped(const QKeyEvent* e)
{
    if (isEnter(e) || e->key() == Qt::Key_Backspace) return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    return t.size() == 1 && t[0].isPrint();
}

bool isDigit(const QKeyEvent* e)
{
    const QString t = e->text();
    return t.size() == 1 && t[0] >= u'0' && t[0] <= u'9';
}

bool typedIs(const QKeyEvent* e, char c) { return e->text() == QString(QLatin1Char(c)); }

// The Status of a settings result set's first row; empty when it has none.
}  // namespace

// --- wiring -----------------------------------------------------------------------------

void Tpenjualan::connectEditors()
{
    auto* hook = new EventHook(this, [this](QObject* watched, QEvent* event) { return editorEvent(watched, event); });
    ownHooks_.push_back(hook);
    for (QObject* o : std::initializer_list<QObject*> {jual, Text1, TDis, List1, List1->viewport(), Label8, txtAngs})
        o->installEventFilter(hook);
    // The unit list's keys go through the screen's key handling like the editors'.
    List1->installEventFilter(this);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);

    // What the cashier types into the discount box; the screen's own writes are percents.
    connect(TDis, &QLineEdit::textEdited, this, &Tpenjualan::RefuseDiscountText);
}

bool Tpenjualan::editorEvent(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // The payment panel opens from the code box only.
        if (watched == jual || watched == Text1 || watched == TDis) cmdBayar->setEnabled(false);
        if (watched == txtAngs) SelectAllOnceFocused(txtAngs);
        break;
    case QEvent::FocusOut:
        if (watched == List1) List1->hide();
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Text1 && key->key() == Qt::Key_Down) {
            // The list opens on an entry, so the Enter that answers it takes what it shows:
            // the unit the box holds, else the first.
            if (List1->count() > 0 && SelectedUnit().isEmpty()) {
                const QList<QListWidgetItem*> same = List1->findItems(Text1->text(), Qt::MatchExactly);
                List1->setCurrentRow(same.isEmpty() ? 0 : List1->row(same.first()));
            }
            List1->show();
            List1->raise();
            List1->setFocus();
            return true;
        }
        // Moving through the list carries its selection into the unit box at once.
        if (watched == List1) FillBox(ColUnit, SelectedUnit());
        break;
    }
    case QEvent::MouseButtonRelease:
        if (watched == List1->viewport() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            FillBox(ColUnit, SelectedUnit());
            ChooseUnit(false);
            List1->hide();
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == Label8) {
            // "Detail Transaksi" reveals the cost totals and lets the columns be resized.
            flexgrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
            for (QWidget* w : std::initializer_list<QWidget*> {txttotalhpp, txttotalnoppn, LabelTotHPP, LabelNonBKP})
                w->show();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

bool Tpenjualan::editorKeyPress(QObject* watched, QKeyEvent* event)
{
    if (watched == jual) {
        if (event->key() == Qt::Key_Right) {
            TDis->setFocus();
            return true;
        }
        if (event->key() == Qt::Key_Left) {
            Text1->setFocus();
            return true;
        }
        if (!isTyped(event)) return false;
        if (isEnter(event)) {
            AcceptPrice();
            return true;
        }
        // Digits, Backspace and "-" only; "." and "," too are refused.
        return !(isDigit(event) || event->key() == Qt::Key_Backspace || typedIs(event, '-'));
    }

    if (watched == Text1) {
        if (event->key() == Qt::Key_Right) {
            jual->setFocus();
            return true;
        }
        if (event->key() == Qt::Key_Left) {
            txtjumlah->setFocus();
            return true;
        }
        if (isEnter(event)) {
            ChooseUnit(true);
            return true;
        }
        return typedIs(event, '/');
    }

    if (watched == List1) {
        if (isEnter(event)) {
            FillBox(ColUnit, SelectedUnit());
            ChooseUnit(true);
            List1->hide();
            return true;
        }
        // The first arrow key in a list with nothing selected selects its first entry.
        if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && SelectedUnit().isEmpty()
            && List1->count() > 0) {
            List1->setCurrentRow(0);
            return true;
        }
        return false;
    }

    if (watched == TDis) {
        if (event->key() == Qt::Key_Left) {
            jual->setFocus();
            return true;
        }
        if (!isTyped(event)) return false;
        if (TDis->text().isEmpty()) {
            // The placeholder "0": a digit or "-" typed now replaces it, "." follows it.
            FillDiscount(0, QStringLiteral("0"));
            if (isDigit(event) || typedIs(event, '-'))
                TDis->selectAll();
            else if (typedIs(event, '.'))
                TDis->end(false);
            else
                TDis->home(false);
        }
        if (typedIs(event, '/')) return true;
        bool consumed = true;
        if (isEnter(event))
            FinishLine();
        else
            consumed
                = !(isDigit(event) || event->key() == Qt::Key_Backspace || typedIs(event, '-') || typedIs(event, '.'));
        // The totals follow the discount as it stands before this key.
        htotal();
        return consumed;
    }
    return false;
}

// --- settings ---------------------------------------------------------------------------

bool Tpenjualan::BelowCostApprovalOn()
{
    return SettingRows::Loaded(rsBelowCost_).FlagIs(QStringLiteral("cekharga"), QStringLiteral("y"));
}

bool Tpenjualan::SalesLimitedToStock() { return SellBeyondStock() == QLatin1String("n"); }

void Tpenjualan::ForgetLineApprovals() { PriceApproval::ForgetApprovals(); }

// --- price box --------------------------------------------------------------------------

std::shared_ptr<Recordset> Tpenjualan::StoredItem(const QString& kode)
{
    try {
        return storedItems_.ByCode(AppConnection(), kode);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Mencari barang"), this);
        return nullptr;
    }
}

bool Tpenjualan::RaiseIfBelowCost()
{
    if (!BelowCostApprovalOn()) return false;
    const std::shared_ptr<Recordset> stored = StoredItem(tkode->text());
    if (!stored) return false;
    const StockItem item = StockItem::FromRecordset(*stored);
    if (!StockCheck::NeedsPriceApproval(item, CurrentRow, txtjumlah->text(), Text1->text(), jual->text())) return false;
    // The line waits for the answer in the confirmation windows; it is neither refreshed
    // nor committed here.
    SalesScreenPeers::RaiseBelowCostRequest(this);
    return true;
}

void Tpenjualan::AcceptPrice()
{
    if (!CodeEntered()) return;
    // A price that is no number is refused, never committed as 0 (an empty box is 0).
    const NumberEntry price = ReadNumberEntry(jual->text(), NumberKind::Amount);
    if (!price.value && !jual->text().trimmed().isEmpty()) {
        Messages::plain(price.refusal, QString(), this);
        jual->setFocus();
        return;
    }
    if (RaiseIfBelowCost()) return;
    FillPrice(jual->text().trimmed().isEmpty() ? 0 : draft_.price.value_or(0));
    if (txtjumlah->text().isEmpty()) {
        Messages::plain(QStringLiteral("Jumlah harus diisi terlebih dahulu"), QString(), this);
        txtjumlah->setFocus();
        return;
    }
    RefreshLineCost();
    htotal();
    TDis->setFocus();
}

void Tpenjualan::RefreshLineCost()
{
    const std::shared_ptr<Recordset> stored = StoredItem(tkode->text());
    if (!stored) return;
    const LineItem item = LineItem::FromRecordset(*stored);
    // A unit text naming neither of the item's units leaves the cost as it is.
    ShowMasterFields(SaleLineFill::FromItem(item, Text1->text(), 0, draft_.qty.value_or(0)),
                     UnitPrices::UnitOf(item, Text1->text()).has_value());
}

// --- unit choice ------------------------------------------------------------------------

QString Tpenjualan::SelectedUnit() const
{
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void Tpenjualan::ChooseUnit(bool byEnter)
{
    if (!CodeEntered()) return;
    // With sales limited to the shelf stock, Enter hands the line to the stock check.
    if (byEnter && SalesLimitedToStock()) {
        periksa1();
        return;
    }
    tunit();
    RefreshLineCost();
    htotal();
    if (RaiseIfBelowCost()) return;
    if (byEnter) jual->setFocus();
}

void Tpenjualan::FillUnitList()
{
    if (tkode->text().isEmpty()) return;
    List1->clear();
    const std::shared_ptr<Recordset> stored = StoredItem(tkode->text());
    const std::optional<ItemPrices> item
        = stored ? std::optional<ItemPrices>(ItemPrices::FromRecordset(*stored)) : std::nullopt;
    if (!item) {
        Messages::critical(QStringLiteral(" Enter untuk menambah barang atau klik Bayar jika tidak... "), QString(),
                           this);
        htotal();
        return;
    }
    List1->addItem(item->nunit);
    List1->addItem(item->bunit);
    List1->clearSelection();
}

// --- discount box -----------------------------------------------------------------------

bool Tpenjualan::RefuseDiscountText(const QString& text)
{
    const std::optional<double> percent = ParseNumber(text);
    if (text.size() <= kDiscountMaxLength && (!percent || (*percent >= 0 && *percent <= 100))) return false;
    Messages::plain(QStringLiteral("Maaf, diskon harus dalam persen !!"), QString(), this);
    FillDiscount(0, QStringLiteral("0"));
    TDis->selectAll();
    return true;
}

void Tpenjualan::FinishLine()
{
    if (txtjumlah->text().isEmpty()) {
        Messages::plain(QStringLiteral("Silahkan lengkapi data terlebih dahulu"), QString(), this);
        return;
    }
    // A discount that is no number is refused, never read as some other percent.
    const NumberEntry discount = ReadNumberEntry(TDis->text(), NumberKind::Quantity);
    if (!discount.value && !TDis->text().trimmed().isEmpty()) {
        Messages::plain(discount.refusal, QString(), this);
        TDis->setFocus();
        return;
    }
    if (!CodeEntered()) return;
    RefreshLineCost();
    if (!CommitLine()) return;
    copygrid();
    tkode->setFocus();
}

// --- stock check ------------------------------------------------------------------------

bool Tpenjualan::StockAllows(const StockItem& item)
{
    StockAllowance stock;
    try {
        stock = StockCheck::Check(AppConnection(), item, screen_.token, sale_.number, CurrentRow, txtjumlah->text(),
                                  Text1->text());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Memeriksa stok barang"), this);
        return false;
    }
    if (stock.shelfStockMissing) Messages::plain(kStockMissingMessage, QString(), this);
    if (stock.overStock) {
        Messages::plain(kOverStockMessage, kPesan, this);
        // The line goes without asking, logged as "Minus".
        DeleteCurrentLine(QStringLiteral("Minus"), false);
        tkode->setFocus();
        return false;
    }
    return true;
}

void Tpenjualan::periksa1()
{
    if (!CodeEntered()) return;
    // The shelf as stored now: this till's saves and other tills' sales count.
    const std::shared_ptr<Recordset> stored = StoredItem(tkode->text());
    const std::optional<StockItem> item
        = stored ? std::optional<StockItem>(StockItem::FromRecordset(*stored)) : std::nullopt;
    if (!item) {
        // The line's code names no item: nothing to check or commit.
        if (!tkode->text().trimmed().isEmpty()) Messages::plain(kNoSuchItemMessage, QString(), this);
        return;
    }
    if (!StockAllows(*item)) return;

    tunit();
    // The line cost of the line's unit (a big unit counts konversi small units).
    if (draft_.discountPercent != 0) RefreshLineCost();
    htotal();
    if (!fastKey_) {
        // Without FastKeyMode the line stays open for its price and discount.
        jual->setFocus();
        copygrid();
        return;
    }
    if (draft_.price.value_or(0) == 0) {
        jual->setFocus();
        return;
    }
    if (!CommitLine(true)) return;
    tkode->setFocus();
    copygrid();
}

// --- scale labels -----------------------------------------------------------------------

bool Tpenjualan::TryScaleLabel(const QString& code)
{
    const GlobalSettings& gs = GlobalSettings::instance();
    if (!ScaleBarcode::IsLabelCandidate(code, gs.ScaleBarcodesEnabled)) return false;
    // Only a label naming an item is one of ours; the item is read as stored.
    const std::optional<QString> labelCode = ScaleBarcode::LabelItemCode(code, gs);
    const std::shared_ptr<Recordset> stored = labelCode ? StoredItem(*labelCode) : nullptr;
    if (!stored) return false;
    const ScaleBarcode::Result read = ScaleBarcode::ReadScaleBarcode(*stored, code, gs);
    switch (read.outcome) {
    case ScaleBarcode::Outcome::NotHandled:
        return false;
    case ScaleBarcode::Outcome::Refused:
        // The label stays in the code box.
        Messages::plain(read.message, kPesan, this);
        return true;
    case ScaleBarcode::Outcome::Filled:
        break;
    }

    const SaleGrid::Line& label = *read.line;
    const int row = CurrentRow;
    FillBox(ColCode, label.kode);
    FillBox(ColName, label.nama);
    // A price label's quantity is the one the box shows, to three decimals: the line is that
    // quantity at the item's price.
    const double qty = label.qty.value_or(0);
    if (read.quantityFromPrice)
        FillQuantity(RoundAsFormatted(qty, 3), FormatNumber(qty, QStringLiteral("###.###")));
    else
        FillQuantity(SaleTotals::Clean(qty), SaleTotals::GeneralNumber(qty));
    FillBox(ColUnit, label.satuan);
    List1->clear();
    List1->addItem(label.satuan);
    List1->addItem(read.bunit);
    FillPrice(label.price.value_or(0));
    FillDiscount(label.discountPercent, SaleTotals::GeneralNumber(label.discountPercent));
    saleLines_->setOpenText(row, ColTotal, FormatStandard(label.total));
    htotal();
    ShowMasterFields(label);
    if (row > LineCount) ++LineCount;
    htotal();

    // A label line is committed at once at the label's price; with sales limited to the
    // shelf stock it goes through the whole stock check, as any line does.
    if (SalesLimitedToStock()) {
        periksa1();
    } else {
        CommitFastKeyLine();  // a price below cost waits for the approver first
    }
    return true;
}

// --- price confirmation ---------------------------------------------------------------

void Tpenjualan::PriceApproved()
{
    // Remembered as it was asked for, before the price box shows it formatted; it covers
    // the quantity the line is committed with and no more.
    const PriceRequestKey asked {tkode->text().trimmed(), Text1->text(), jual->text(), txtjumlah->text()};
    FillPrice(draft_.price.value_or(0));
    PriceApproval::RememberApproved(CurrentRow, asked);
    htotal();
    const bool committed = CommitLine();
    tkode->setFocus();
    // The committed line is journalled like every other, so the stock check of the lines
    // after it counts it.
    if (committed) copygrid();
}

void Tpenjualan::PutListPriceBack(int tier)
{
    if (tier >= 1 && tier <= 3) {
        try {
            // The item's prices as they stand now, not as the screen read them at its start.
            Recordset items;
            items.Open(QStringLiteral("SELECT * FROM barang WHERE kode = ? ORDER BY ID"), AppConnection(),
                       {tkode->text().trimmed()});
            if (UnitPrices::FindItem(items, tkode->text().trimmed())) {
                const LineItem item = LineItem::FromRecordset(items);
                // The price of the unit the line is in; a line in neither unit takes the small one.
                const SaleUnit unit = UnitPrices::UnitOf(item, Text1->text()).value_or(SaleUnit::Small);
                FillPrice(*UnitPrices::Price(item, unit, tier));
            }
        } catch (const DbError& e) {
            ShowDbError(e, QStringLiteral("Mengembalikan harga jual"), this);
        }
    }
    jual->setFocus();
}
