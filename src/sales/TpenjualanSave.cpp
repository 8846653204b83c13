// The sales screen's saves: the sale gathered from the grid and the boxes into one typed
// SaleDraft (before any question is asked), the three save buttons, and the screen after
// a save. The store (core/SaleStore) writes the draft; this file only reads the boxes
// once and shows what comes back. A save or a hold reaches the database where the window
// does not wait on it (StoreAway): a database on a share whose server stopped keeps the
// store waiting, not the screen.
#include <QPointer>
#include <condition_variable>
#include <mutex>

#include "core/GlobalSettings.h"
#include "core/HeldSaleStore.h"
#include "core/SaleGrid.h"
#include "core/SaleStore.h"
#include "core/SettingRows.h"
#include "data/AppDatabase.h"
#include "data/StoredValue.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/LooseThreads.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "sales/Tpenjualan.h"
#include "ui/PaymentPeers.h"

using namespace SaleGrid;

namespace {

bool isYes(const QString& text) { return text.trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0; }

std::function<void()>& storeHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& storeOpeningHook()
{
    static std::function<void()> hook;
    return hook;
}

// How long a screen that closes waits for its stores' connection still being opened: the
// key's derivation ends well within it; a database that does not answer is left to it.
constexpr int kStoreOpeningWaitMs = kDatabaseQuietMs;

// What the screen says of a store that waits, and of one that ended after the window
// stopped waiting for it.
const QString kStoreSilentEnd
    = QStringLiteral("\nTransaksi tersimpan atau batal seluruhnya bila database menjawab lagi.");

}  // namespace

// --- a save or hold on its way ----------------------------------------------------------

// The connection the stores use, opened on their thread from the program's: one store at
// a time uses it (the sale's state lets no second one start before the first ended).
struct Tpenjualan::StoreLine {
    std::weak_ptr<Connection> parent;  // the program's connection this one is a sibling of
    ConnectionPtr conn;
};

// Shared by the screen (or the store that took it over) and the thread opening it; what
// that thread opened is closed on the owner's thread, unless the owner left it.
struct Tpenjualan::StoreOpening {
    std::mutex mutex;
    std::condition_variable endedSignal;
    bool ended = false;
    bool left = false;  // no owner waits for it any more: the opening thread closes its connection
    std::weak_ptr<Connection> parent;
    ConnectionPtr conn;  // empty when it could not be opened (the first store opens it then)
};

void Tpenjualan::setStoreHook(std::function<void()> hook) { storeHook() = std::move(hook); }

void Tpenjualan::setStoreOpeningHook(std::function<void()> hook) { storeOpeningHook() = std::move(hook); }

void Tpenjualan::OpenStoreLine()
{
    ConnectionPtr app;
    try {
        app = AppConnection();
    } catch (const DbError&) {
        return;  // the first save opens it and says why it cannot
    }
    if (!app || storeLine_ || storeOpening_) return;
    auto opening = std::make_shared<StoreOpening>();
    opening->parent = app;
    storeOpening_ = opening;
    RunLoose([opening, app = std::move(app), hook = storeOpeningHook()]() mutable {
        ConnectionPtr conn;
        try {
            if (hook) hook();
            conn = app->openSibling();
        } catch (const DbError& e) {
            LogIgnored(lcSales, "opening the sale's store connection ahead (the first save opens it)", e);
        }
        app.reset();
        std::unique_lock hold(opening->mutex);
        opening->ended = true;
        if (opening->left) {
            hold.unlock();
            conn.reset();
            CountLooseWorkLeft(-1);
            return;
        }
        opening->conn = std::move(conn);
        opening->endedSignal.notify_all();
    });
}

void Tpenjualan::SettleStoreOpening()
{
    const std::shared_ptr<StoreOpening> opening = std::move(storeOpening_);
    if (!opening) return;
    ConnectionPtr conn;
    {
        std::unique_lock hold(opening->mutex);
        if (!opening->endedSignal.wait_for(hold, std::chrono::milliseconds(kStoreOpeningWaitMs),
                                           [&] { return opening->ended; })) {
            opening->left = true;
            CountLooseWorkLeft(1);
            qCWarning(lcSales) << "the sale's store connection, still being opened, is left to close by itself";
            return;
        }
        conn = std::move(opening->conn);
    }
    // Closed here, on the screen's thread, as the screen goes.
}

void Tpenjualan::buildStoreStatus()
{
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFont(SansFont(12, true));
    lblStatus->setWordWrap(true);
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setAutoFillBackground(true);
    lblStatus->setContentsMargins(8, 6, 8, 6);
    QPalette p = lblStatus->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    p.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lblStatus->setPalette(p);
    lblStatus->hide();
    storeWatch_ = new QTimer(this);
    storeWatch_->setInterval(200);
    connect(storeWatch_, &QTimer::timeout, this, &Tpenjualan::WatchStore);
}

void Tpenjualan::ShowStoreStatus(const QString& text)
{
    if (text.isEmpty()) {
        lblStatus->hide();
        return;
    }
    lblStatus->setText(text);
    // Across the foot of the grid, above the lower part and the payment panel over it.
    const QRect grid(flexgrid->mapTo(this, QPoint(0, 0)), flexgrid->size());
    const int h = lblStatus->heightForWidth(grid.width());
    lblStatus->setGeometry(grid.left(), grid.bottom() - h, grid.width(), h);
    lblStatus->show();
    lblStatus->raise();
}

void Tpenjualan::WatchStore()
{
    const qint64 waited = storeWaited_.elapsed();
    if (waited < kDatabaseQuietMs) return;
    const bool answers = waited < Connection::busyTimeoutMs();
    const QString text = answers ? WaitingForDatabaseText() : DatabaseSilentText(storePath_) + storeSilentEnd_;
    if (!answers && lblStatus->text() != text)
        qCWarning(lcSales).noquote() << "the sale's store waits: the database does not answer:" << storePath_;
    ShowStoreStatus(text);
}

void Tpenjualan::StoreAway(std::function<void(const ConnectionPtr&)> work, std::function<void(const QString&)> stored,
                           const QString& silentEnd)
{
    storeLeft_ = false;
    storeSilentEnd_ = silentEnd.isEmpty() ? kStoreSilentEnd : silentEnd;
    ConnectionPtr app;
    try {
        app = AppConnection();
    } catch (const DbError& e) {
        stored(e.message());
        return;
    }
    if (!storeLine_) storeLine_ = std::make_shared<StoreLine>();
    // The connection opened as the screen opened goes to the first store, which waits on its
    // own thread for it when it is still being opened.
    std::shared_ptr<StoreOpening> opening = std::move(storeOpening_);
    storePath_ = app->path();
    // Nothing saves the sale again or clears it while it is on its way: the buttons that
    // would are disabled until the store ends, then stand as they stood.
    std::vector<QPointer<QPushButton>> paused;
    for (QPushButton* b : {cmdsimpan, CmdSimpan2, cmdSimpanPass, cmdbaru}) {
        if (!b->isEnabled()) continue;
        b->setEnabled(false);
        paused.emplace_back(b);
    }
    ShowStoreStatus(QString());
    storeWaited_.start();
    storeWatch_->start();
    keysHeld_.emplace();
    auto failure = std::make_shared<QString>();
    const QPointer<Tpenjualan> self(this);
    // A database on a share whose server stopped keeps whatever reaches it waiting as long
    // as the server is stopped: here only this thread, which nothing waits for.
    auto onItsWay = [line = storeLine_, opening = std::move(opening), app, work = std::move(work), hook = storeHook(),
                     failure]() mutable {
        try {
            if (opening) {
                std::unique_lock hold(opening->mutex);
                opening->endedSignal.wait(hold, [&] { return opening->ended; });
                line->conn = std::move(opening->conn);
                line->parent = opening->parent;
            }
            KeepSiblingOf(line->conn, line->parent, app);
            app.reset();
            if (hook) hook();
            work(line->conn);
        } catch (const DbError& e) {
            *failure = e.message();
        } catch (const std::exception& e) {
            *failure = QString::fromLocal8Bit(e.what());
        }
    };
    auto ended = [self, failure, stored = std::move(stored), paused = std::move(paused)] {
        if (!self) return;
        // The keys typed meanwhile follow once the screen shows how the store ended (or
        // answer the box that says so).
        self->keysHeld_.reset();
        for (const QPointer<QPushButton>& b : paused)
            if (b) b->setEnabled(true);
        self->storeWatch_->stop();
        self->ShowStoreStatus(QString());
        stored(*failure);
    };
    // A moment without running the window's events (a store that answers leaves queued keys
    // for the screen after it, as they came); then painting until the busy timeout and a
    // moment more, after which the store is left to end by itself.
    if (!RunLooseOrLeave(std::move(onItsWay), std::move(ended), kDatabaseQuietMs,
                         Connection::busyTimeoutMs() + kDatabaseQuietMs)) {
        storeLeft_ = true;
        WatchStore();
    }
}

void Tpenjualan::GiveBackUnfinishedRecall()
{
    const std::shared_ptr<RecallOnItsWay> onItsWay = std::move(recallOnItsWay_);
    if (!onItsWay) return;
    {
        const std::lock_guard hold(onItsWay->mutex);
        onItsWay->screenGone = true;
        // Still waiting: the thread making the claim gives it back once it is made.
        if (!onItsWay->claimed) return;
    }
    // Made, but the screen never took it: given back on a thread of its own, since the
    // window no longer waits for anything.
    RunLoose([line = storeLine_, screen = screen_] {
        try {
            if (line && line->conn) HeldSaleStore::GiveBackUnshown(line->conn, screen);
            qCInfo(lcSales) << "recalled held sale given back: its screen went before it took it";
        } catch (const DbError& e) {
            LogIgnored(lcSales, "giving back the claim of a screen gone (the next recovery lists it)", e);
        }
    });
}

std::optional<SaleDraft> Tpenjualan::GatherSaleDraft(QString* refusal) const
{
    QString why;
    const std::optional<SaleDraft> draft = ReadSaleDraft(why);
    if (draft) return draft;
    if (refusal)
        *refusal = why;
    else
        Messages::plain(why, QStringLiteral("Pesan"), const_cast<Tpenjualan*>(this));
    return std::nullopt;
}

std::optional<SaleDraft> Tpenjualan::ReadSaleDraft(QString& refusal) const
{
    SaleDraft d;
    d.number = sale_.number.trimmed();
    d.AllocateNumberOnSave = !sale_.keepsHeldNumber();
    d.isReturn = sale_.isReturn();
    if (d.isReturn) d.returnOf = sale_.returnOf;
    d.userId = GlobalSettings::instance().Text1;
    d.cashier = cashier_;
    d.screen = screen_;
    d.recalled = sale_.recalled;
    d.customerCode = sale_.customer.code;
    d.customerName = sale_.customer.name;
    d.tier = SelectedTier();

    // The sale's day as the screen showed it when the sale started (its box takes no key);
    // the due date as the cashier typed it.
    d.date = saleDate_;
    const std::optional<QDate> due = ParseDateText(Text3->text().trimmed());
    if (!due) {
        refusal = QStringLiteral("Maaf, Jatuh tempo \"%1\" bukan tanggal !!").arg(Text3->text());
        return std::nullopt;
    }
    d.dueDate = *due;
    // The moment of the save, as the clock label shows it: the label is not read back.
    d.time = ClockTime();

    // The sale's committed lines, as the totals counted them.
    for (int row = 1; row <= sale_.lineCount(); ++row) {
        const SaleGrid::Line& g = sale_.line(row);
        SaleDraft::Line l;
        l.kode = g.kode.trimmed();
        l.nama = g.nama;
        l.satuan = g.satuan;
        l.qty = g.qty.value_or(0);
        l.price = g.price.value_or(0);
        l.discountPercent = g.discountPercent;
        l.total = g.total;
        l.cost = g.cost;
        l.unitCost = g.unitCost;
        l.vat = g.vat;
        l.vatFlag = isYes(g.vatFlag);
        l.consignment = isYes(g.consignment);
        l.supplier = g.supplier.trimmed();
        l.soldLine = g.soldLine;
        // The store takes the item's own conversion under the lock; the line has none.
        d.lines.push_back(l);
    }

    d.payment = PaymentDraft();
    return d;
}

// --- the three saves --------------------------------------------------------------------

namespace {

void focusAndSelect(QLineEdit* box)
{
    box->setFocus();
    box->selectAll();
}

}  // namespace

bool Tpenjualan::AskChangePaysReceivables(SaleDraft& draft)
{
    SaleDraft::Payment& p = draft.payment;
    // The receipt reads this flag: it says "y" only for a change that pays receivables.
    ShowChangePaysReceivables(false);
    // A refund first settles what the returned sale still owes, unasked: the store books it.
    if (till_.refundSettlesReceivable()) {
        ShowChangePaysReceivables(true);
        return true;
    }
    if (!till_.asksChangePaysReceivables(GlobalSettings::instance().ChangePaysReceivable)) return true;
    // A refund (a negative due) suggests Yes; an ordinary overpayment No.
    if (!Messages::question(QStringLiteral("Pembayaran Anda melebihi jumlah nota.Apakah sisa kembalian untuk "
                                           "membayar piutang pelanggan ini?"),
                            QStringLiteral("KONFIRMASI"), payment_.due() < Money(), this))
        return true;
    if (const std::optional<QString> refusal = till_.changeOverReceivablesRefusal()) {
        Messages::plain(*refusal, QString(), this);
        focusAndSelect(tbayar);
        return false;
    }
    ShowChangePaysReceivables(true);
    p.changePaysReceivables = true;
    return true;
}

void Tpenjualan::ShowChangePaysReceivables(bool pays)
{
    Do(TillAct::ChangePaysReceivables {pays});
    ctkSl->setText(ChangePaysReceivablesText());
}

bool Tpenjualan::AmountsAllowed(QPushButton* button)
{
    const std::optional<QString> refusal = till_.saveAmountsRefusal();
    if (!refusal) return true;
    Messages::plain(*refusal, QString(), this);
    focusAndSelect(tbayar);
    button->setEnabled(true);
    return false;
}

bool Tpenjualan::WithinCreditLimit()
{
    // The figures the till took with the customer; the store tests them again, fresh.
    const std::optional<QString> refusal = till_.creditLimitRefusal();
    if (!refusal) return true;
    Messages::plain(*refusal, QString(), this);
    tbayar->setFocus();
    cmdsimpan->setEnabled(true);
    return false;
}

bool Tpenjualan::CreditNeedsPassword()
{
    try {
        if (rsCreditPassword_.IsOpen() && rsCreditPassword_.RecordCount() > 0)
            return SettingRows::Loaded(rsCreditPassword_).Flag(QStringLiteral("pascas"), QString()).trimmed()
                == QLatin1String("y");
    } catch (const DbError& e) {
        LogIgnored(lcSales, "reading the credit password setting (no password asked)", e);
    }
    return false;
}

void Tpenjualan::SaveSale()
{
    std::optional<SaleDraft> draft = GatherSaleDraft();
    if (!draft) {
        cmdsimpan->setEnabled(true);
        return;
    }
    if (!AmountsAllowed(cmdsimpan)) return;
    if (!AskChangePaysReceivables(*draft)) return;
    if (till_.shortfallKept()) {
        if (!Messages::question(QStringLiteral("jumlah pembayaran kurang,Apakah Anda ingin mencatatnya sebagai "
                                               "piutang pelanggan ini?"),
                                QStringLiteral("KONFIRMASI"), true, this)) {
            cmdsimpan->setEnabled(true);
            return;
        }
        if (const std::optional<QString> refusal = till_.receivableCustomerRefusal()) {
            Messages::plain(*refusal, QStringLiteral("Pesan"), this);
            return;
        }
        if (till_.shortfallNeedsPassword(CreditNeedsPassword())) {
            AskCustomerPassword();
            return;
        }
    }
    if (!WithinCreditLimit()) return;
    StoreSale(*draft, SaleSaveKind::Registered, cmdsimpan);
}

void Tpenjualan::SaveCashSale()
{
    std::optional<SaleDraft> draft = GatherSaleDraft();
    if (!draft) {
        CmdSimpan2->setEnabled(true);
        return;
    }
    if (!AmountsAllowed(CmdSimpan2)) return;
    if (const std::optional<QString> refusal = till_.cashSaveRefusal(false)) {
        // Not paid in full has no title of its own; the missing data is a "Pesan".
        Messages::plain(*refusal, *refusal == Till::CashSaleDataMessage() ? QStringLiteral("Pesan") : QString(), this);
        return;
    }
    StoreSale(*draft, SaleSaveKind::Cash, CmdSimpan2);
}

void Tpenjualan::SaveSaleAfterPassword()
{
    // The approval holds for the customer and the sale it was given for only.
    if (!till_.approvalHeld()) {
        cmdSimpanPass->hide();
        Messages::plain(Till::PasswordAgainMessage(), QStringLiteral("Pesan"), this);
        cmdsimpan->setEnabled(true);
        return;
    }
    std::optional<SaleDraft> draft = GatherSaleDraft();
    if (!draft) return;
    if (!AmountsAllowed(cmdSimpanPass)) return;
    // The amount paid may have changed since the password: a smaller debt is saved as it
    // stands, a larger one is the customer's to approve again.
    if (!till_.approvalCovers()) {
        cmdSimpanPass->hide();
        AskCustomerPassword();
        return;
    }
    if (!AskChangePaysReceivables(*draft)) return;
    if (!WithinCreditLimit()) return;
    StoreSale(*draft, SaleSaveKind::AfterPassword, cmdSimpanPass);
}

void Tpenjualan::StoreSale(const SaleDraft& draft, SaleSaveKind kind, QPushButton* button)
{
    // Whatever route reached here: only a sale being paid is stored, only once, and only as
    // the till's rules allow it.
    const TillAnswer started
        = Do(TillAct::StartStoring {SaleAction::Save, kind, kind != SaleSaveKind::Cash && CreditNeedsPassword()});
    if (!started) {
        qCInfo(lcSales) << "save refused:" << started.why;
        if (!started.why.isEmpty()) Messages::plain(started.why, QString(), this);
        return;
    }
    tbayar->setEnabled(false);
    auto result = std::make_shared<SaleSaveResult>();
    StoreAway([result, draft, kind](const ConnectionPtr& conn) { *result = SaleStore::Save(conn, draft, kind); },
              [this, result, kind, button](const QString& failure) {
                  if (!failure.isEmpty()) {
                      result->failure = SaleSaveFailure::Database;
                      result->message = {failure, SaleStore::FailureTitle(), true};
                  }
                  SaleStored(*result, kind, button);
              });
}

void Tpenjualan::SaleStored(const SaleSaveResult& r, SaleSaveKind kind, QPushButton* button)
{
    const bool late = storeLeft_;
    if (!r.ok()) {
        // Nothing was stored: the sale stays on the screen to be saved again.
        Do(TillAct::StoreEnded {});
        tbayar->setEnabled(true);
        button->setEnabled(true);
        if (r.message.warning)
            Messages::warning(r.message.text, r.message.title, this);
        else
            Messages::plain(r.message.text, r.message.title, this);
        switch (r.failure) {
        case SaleSaveFailure::CreditLimit:
            // As the screen's own credit test: the sale may go the registered way again.
            cmdsimpan->setEnabled(true);
            focusAndSelect(tbayar);
            break;
        case SaleSaveFailure::ChangeOverReceivables:
            // As the screen's own refusal of that change: no debt-payment slip is due.
            ShowChangePaysReceivables(false);
            focusAndSelect(tbayar);
            break;
        case SaleSaveFailure::VoucherOverLimit:
        case SaleSaveFailure::NegativeDue:
        case SaleSaveFailure::NegativePaid:
            focusAndSelect(tbayar);
            break;
        default:
            break;
        }
        return;
    }

    // Stored under its number: from now on the sale is printed or cleared by the next one,
    // nothing else. Receivables settled elsewhere meanwhile: the store gave the change back
    // instead of paying them.
    Do(TillAct::Saved {r.number, r.changePaidReceivables});
    txtnomor->setText(sale_.number);
    ctkSl->setText(ChangePaysReceivablesText());
    OpenPaymentBoxes();
    for (QPushButton* b : {cmd_pending, cmd_ambil, cmdRetur, cmdBayar}) b->setEnabled(false);
    savedReceivablesBefore_ = r.openReceivablesBefore;
    if (r.changePaidReceivables) {
        // The slip says what the store did: the receivables it read under its lock and the
        // change it took off them.
        const SaleReceiptRequest slip {r.number,
                                       FormatStandard(r.openReceivablesBefore),
                                       FormatStandard(-r.receivable),
                                       ChangePaysReceivablesText(),
                                       sale_.customer.name,
                                       {}};
        QString after = PaymentPeers::PrintDebtPaymentSlip(slip);
        if (after.isEmpty()) after = FormatStandard(r.receivablesAfter());
        piutbaru->setText(after);
    }
    button->setEnabled(false);
    if (kind == SaleSaveKind::AfterPassword) cmdSimpanPass->hide();
    cmdcetak->setEnabled(true);
    cmdcetak->setFocus();
    Text8->setText(QStringLiteral("Y"));
    // After a wait the screen says how it ended: the saved state alone would pass unseen.
    if (late) ShowStoreStatus(QStringLiteral("Database menjawab lagi: transaksi sudah disimpan."));
}
