// The sales screen's held sales and returns: holding the open sale, recalling a held
// one through the held-sales window, and loading a stored sale as a return. The stores
// (HeldSaleStore, ReturnLoader) do the database work in one transaction each; here the
// screen gathers its boxes, calls them, and writes what comes back: every line through
// PlaceLine, as line entry commits its lines.
#include "sales/Tpenjualan.h"

#include <QScrollBar>

#include "core/GlobalSettings.h"
#include "core/HeldSaleStore.h"
#include "core/ReturnLoader.h"
#include "core/SaleGrid.h"
#include "core/SaleJournalStore.h"
#include "core/SaleScreens.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "sales/Pending.h"
#include "ui/Windows.h"

using namespace SaleGrid;

namespace {

void showResultBox(const SaleSaveMessage& m, QWidget* parent)
{
    if (m.warning)
        Messages::warning(m.text, m.title, parent);
    else
        Messages::plain(m.text, m.title, parent);
}

}  // namespace

void Tpenjualan::connectHeld()
{
    connect(cmd_pending, &QPushButton::clicked, this, &Tpenjualan::HoldSale);
    connect(cmd_ambil, &QPushButton::clicked, this, &Tpenjualan::RecallHeldSale);
}

// --- hold -------------------------------------------------------------------------------

void Tpenjualan::HoldSale()
{
    if (!sale_.allows(SaleAction::Hold)) {
        qCInfo(lcSales) << "hold refused: the sale is being paid or is saved";
        return;
    }
    if (!Messages::question(QStringLiteral("Apakah Anda ingin Pending Transaksi ini ?"), QStringLiteral("KONFIRMASI"),
                            true, this)) {
        tkode->setFocus();
        return;
    }
    // What is held is the sale's committed lines: a line being typed is put back first.
    PutBackOpenRow();
    const TillAct::StartStoring hold {SaleAction::Hold, {}, false, false, LineVat()};
    if (const std::optional<QString> refusal = till_.refusal(hold)) {
        // A sale with no total goes back to its lines; one with no customer is a "Pesan".
        const bool noCustomer = *refusal == HeldSaleStore::NoCustomerMessage();
        if (!refusal->isEmpty()) Messages::plain(*refusal, noCustomer ? QStringLiteral("Pesan") : QString(), this);
        if (!noCustomer) tkode->setFocus();
        return;
    }
    const SaleTotalsResult totals = sale_.totals(LineVat());
    const std::optional<SaleDraft> draft = GatherSaleDraft();
    if (!draft) return;
    HeldFigures figures {
        sale_.customer.receivables, sale_.customer.creditLimit, totals.txttotal, totals.txtppn, CurrentRow, {}};
    // A return is held as a return: its kind and what it carries of its sale come back.
    if (draft->isReturn) figures.returnTerms = {sale_.returnPaidBy, sale_.returnDiscount(), sale_.returnVoucher()};
    // On its way: no key, button or route holds, saves or changes it again until it ends.
    if (!Do(hold)) return;
    auto result = std::make_shared<HoldResult>();
    StoreAway(
        [result, d = *draft, figures](const ConnectionPtr& conn) { *result = HeldSaleStore::Hold(conn, d, figures); },
        [this, result](const QString& failure) {
            if (!failure.isEmpty()) {
                result->failure = HeldSaleFailure::Database;
                result->message = {failure, SaleStore::FailureTitle(), true};
            }
            SaleHeld(*result);
        });
}

void Tpenjualan::SaleHeld(const HoldResult& r)
{
    const bool late = storeLeft_;
    if (!r.ok()) {
        // Nothing was written: the sale stays on the screen, open.
        Do(TillAct::StoreEnded {});
        Text8->setText(QStringLiteral("N"));
        showResultBox(r.message, this);
        return;
    }
    Do(TillAct::Held {});  // gone from the screen: no question, no cancelled lines logged
    ShowSaleNumber(r.number);
    Text8->setText(QStringLiteral("Y"));
    Check4->setChecked(true);
    NewSale();
    // After a wait the screen says how it ended: the empty screen alone would pass unseen.
    if (late) ShowStoreStatus(QStringLiteral("Database menjawab lagi: transaksi sudah di-Pending."));
}

void Tpenjualan::StartPlacingLines()
{
    Do(TillAct::ClearLines {});
    saleLines_->linesCleared();
    CurrentRow = 1;
    LineCount = 0;
    draft_ = SaleGrid::Line();
    GoToRow1();
    ShowEntryBoxes();
    PlaceEntryBoxes();
}

// --- recall -----------------------------------------------------------------------------

void Tpenjualan::RecallHeldSale()
{
    if (!sale_.allows(SaleAction::Recall)) return;
    if (Pending* open = Windows::find<Pending>()) {
        // Shown again while loaded: brought forward, its list kept.
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    std::vector<HeldSaleSummary> held;
    try {
        // What screens no longer running had recalled is listed again first: a sale is
        // never kept from the list past the stale limit.
        SaleScreens::RecoverStopped(AppConnection());
    } catch (const DbError& e) {
        LogIgnored(lcSales, "recovering the held sales of stopped screens", e);
    }
    try {
        held = HeldSaleStore::List(AppConnection(), cashier_);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membaca transaksi pending"), this);
        return;
    }
    if (held.empty()) {
        Messages::plain(QStringLiteral(" Maaf, Anda tidak mempunyai transaksi Pending ..."), QString(), this);
        return;
    }
    Pending* window = Windows::get<Pending>();
    window->show();
    window->raise();
    window->activateWindow();
    window->flexgrid->setFocus();
}

Tpenjualan::RecallOutcome Tpenjualan::RestoreHeldSale(const QString& number, std::function<void(RecallOutcome)> ended)
{
    // On its way: no key, button or second recall changes the sale until the claim ends,
    // and the screen does not close (closeEvent).
    if (const TillAnswer claimed = Do(TillAct::StartStoring {SaleAction::Recall}); !claimed) {
        // Over lines being typed the cashier is told why, and the lines stay.
        qCInfo(lcSales) << "recall refused: the sale on the screen is being typed, paid, stored or is saved";
        if (!claimed.why.isEmpty()) Messages::plain(claimed.why, QString(), this);
        return RecallOutcome::Failed;
    }
    auto result = std::make_shared<ClaimResult>();
    auto outcome = std::make_shared<RecallOutcome>(RecallOutcome::OnItsWay);
    auto waiting = std::make_shared<bool>(true);  // this call still waits for the claim
    auto onItsWay = std::make_shared<RecallOnItsWay>();
    recallOnItsWay_ = onItsWay;
    StoreAway(
        [result, number, cashier = cashier_, screen = screen_, onItsWay](const ConnectionPtr& conn) {
            *result = HeldSaleStore::Claim(conn, number, cashier, screen);
            if (!result->claimed()) return;
            std::unique_lock hold(onItsWay->mutex);
            onItsWay->claimed = true;
            if (!onItsWay->screenGone) return;
            hold.unlock();
            // The screen went while the claim waited: the sale goes back to the list.
            HeldSaleStore::GiveBackUnshown(conn, screen);
            qCInfo(lcSales) << "recalled held sale given back: its screen went while the claim waited";
        },
        [this, result, outcome, waiting, ended = std::move(ended)](const QString& failure) {
            recallOnItsWay_.reset();  // the screen takes what the claim brought
            if (!failure.isEmpty()) {
                result->failure = HeldSaleFailure::Database;
                result->message = {QStringLiteral("Transaksi Pending gagal diambil:\n") + failure, QString(), true};
            }
            const bool late = storeLeft_;
            *outcome = HeldSaleClaimed(*result);
            if (late && *outcome == RecallOutcome::Restored)
                ShowStoreStatus(QStringLiteral("Database menjawab lagi: transaksi Pending sudah diambil kembali."));
            if (!*waiting && ended) ended(*outcome);
        },
        QStringLiteral("\nTransaksi Pending diambil kembali atau tetap di daftar bila database menjawab lagi."));
    *waiting = false;
    return *outcome;
}

Tpenjualan::RecallOutcome Tpenjualan::HeldSaleClaimed(const ClaimResult& r)
{
    Do(TillAct::StoreEnded {});
    if (r.failure == HeldSaleFailure::Gone) {
        Messages::plain(r.message.text, QString(), this);
        return RecallOutcome::Gone;
    }
    if (!r.ok()) {
        showResultBox(r.message, this);
        return RecallOutcome::Failed;
    }
    // Committed: now the boxes.
    for (const ClaimResult::Dropped& d : r.dropped)
        Messages::plain(HeldSaleStore::OverStockMessage(d.kode, d.nama), QStringLiteral("Pesan"), this);

    // The customer's figures as they stand now; the held ones when the customer is gone.
    const CustomerBoxes b = r.customer
        ? CustomerLookup::Boxes(r.customerCode, r.customerName, r.customer->creditLimit, r.customer->voucher,
                                r.customer->openReceivables)
        : CustomerLookup::Boxes(r.customerCode, r.customerName, r.heldCreditLimit, 0, r.heldReceivables);
    ShowSaleNumber(r.number);
    // The sale on the screen is no return any more: the recalled one's customer is taken.
    ShowReturnKind({});
    TakeCustomer(b);
    if (!r.claimed()) return RecallOutcome::Restored;  // every line was over stock: the header stays held

    // A held return is a return again: its part of its sale's discount and voucher is worked
    // out again from its lines as they change, and the lines it takes back are its sale's.
    TillAct::LinkReturn link {r.returnTerms.kind.value_or(QString()), r.returnOf, r.returnShare(), nullptr};
    if (!r.returnOf.isEmpty()) {
        try {
            if (auto terms = ReturnOfSale::Read(AppConnection(), r.returnOf))
                link.terms = std::make_shared<const ReturnOfSale>(std::move(*terms));
        } catch (const DbError& e) {
            LogIgnored(lcSales, "reading the returned sale (the store checks the return)", e);
        }
    }
    ShowReturnKind(link);
    StartPlacingLines();
    for (size_t i = 0; i < r.lines.size(); ++i) PlaceLine(r.gridLine(i));
    ShowPlacedTotals();
    // The sale keeps its held number when it is saved.
    Check4->setChecked(false);
    Do(TillAct::Recalled {r.number});
    // A line the shop as stored no longer takes (its item or its unit gone) is named now,
    // before any money is taken for it, not first by the save.
    if (r.unfit) Messages::plain(r.unfit->text, QStringLiteral("Pesan"), this);
    return RecallOutcome::Restored;
}

// The totals boxes after lines were placed from outside line entry, the sale's own, in the
// order their change handling expects, and the screen ready for the next line.
void Tpenjualan::ShowPlacedTotals()
{
    const SaleTotalsResult t = sale_.totals(LineVat());
    const double shown = ShownTotal(t);
    // Written from the sale, as htotal writes them.
    shownTotal1_ = shown;
    txttotalnoppn->setText(FormatStandard(t.txttotalnoppn));
    txttotalhpp->setText(FormatStandard(t.txttotalhpp));
    txttotal->setText(FormatStandard(t.txttotal));
    txtppn->setText(FormatStandard(t.txtppn));
    txttotal1->setText(FormatStandard(shown));
    SetInfoHarga(FormatNumber(shown, kWhole));
    ShowReturnOnPole();
    txtsisa->setText(FormatStandard(0));
    cmd_pending->setEnabled(true);
    cmd_ambil->setEnabled(false);
    cmdsimpan->show();
    tkode->setFocus();
}

// --- return -----------------------------------------------------------------------------

bool Tpenjualan::LoadSaleForReturn(const QString& number)
{
    if (const std::optional<QString> refusal = till_.refusal(SaleAction::StartReturn)) {
        qCInfo(lcSales) << "return not loaded: the sale on the screen is being typed, paid or is saved";
        if (!refusal->isEmpty()) Messages::plain(*refusal, QString(), this);
        return false;
    }
    const ReturnLoadResult r = ReturnLoader::Load(AppConnection(), number);
    if (!r.ok()) {
        showResultBox(r.message, this);
        return false;
    }
    const ReturnSale& s = r.sale;
    if (!s.lines.empty()) {
        // The returned lines are the cashier's journal, as line entry would have left them.
        std::vector<SaleDraft::Line> journal;
        journal.reserve(s.lines.size());
        for (const ReturnLine& l : s.lines) {
            SaleDraft::Line j;
            j.kode = l.kode;
            j.nama = l.nama;
            j.satuan = l.satuan;
            j.qty = -l.qty;
            j.price = l.price;
            journal.push_back(j);
        }
        try {
            SaleJournalStore::JournalPlacedLines(AppConnection(), cashier_, screen_.token, sale_.number, journal);
        } catch (const DbError& e) {
            ShowDbError(e, QStringLiteral("Memuat transaksi retur"), this);
            return false;
        }
    }

    // The sale's customer first: a return of a stored sale takes no other.
    Do(TillAct::LinkReturn {});
    TakeCustomer(CustomerLookup::Boxes(s.customerCode, s.customerName, s.customer.creditLimit, s.customer.voucher,
                                       s.customer.openReceivables));
    // The lines keep what the sale charged them, whatever quantity they are given.
    ShowReturnKind({s.caraBayar, s.number, s.share, std::make_shared<const ReturnOfSale>(s.terms)});
    if (s.lines.empty()) return true;

    StartPlacingLines();
    for (const ReturnLine& l : s.lines) PlaceLine(l.returned());
    ShowPlacedTotals();
    return true;
}
