// The sales screen's payment: the pay button and the payment panel (amount paid, change,
// payment kinds and their notes, the save dispatch), the global discount and voucher
// frames, the print, return, help and exit buttons, the customer's open receivables and
// the customer's password for a credit sale. The arithmetic and the rules are the till's
// (core/Till, core/Payment); this file sends it what the cashier typed, as it is edited
// (never the screen's own writes into a box), tells it the figures the screen sets (a
// picked card) as data, and one routine (ShowPayment) writes every figure of the panel and
// the pole line from the payment's view.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <functional>
#include <optional>

#include "core/GlobalSettings.h"
#include "core/SaleGrid.h"
#include "core/SaleStore.h"
#include "core/SaleTotals.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/EnterAsTab.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "sales/Dbarang3.h"
#include "sales/Tips.h"
#include "sales/Tpenjualan.h"
#include "ui/CardTypePickers.h"
#include "ui/CleanText.h"
#include "ui/EventHook.h"
#include "ui/NumberBox.h"
#include "ui/PaymentPeers.h"
#include "ui/Windows.h"

namespace {

// A key that would put a character into a box: printable text, or a control character
// (Ctrl+V and the like). Navigation keys (arrows, Tab, Home) are not characters.
bool typesCharacter(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backspace || isEnter(e) || e->key() == Qt::Key_Escape) return false;
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false;
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return true;
    return !e->text().isEmpty();
}

// Digits, "-", "." and Backspace reach an amount box.
bool amountCharacter(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backspace) return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    return t.size() == 1 && ((t[0] >= u'0' && t[0] <= u'9') || t[0] == u'-' || t[0] == u'.');
}

void focusAndSelect(QLineEdit* box)
{
    box->setFocus();
    box->selectAll();
}

// A discount or voucher the till refused: the cashier is told why, and the box goes back to
// the last amount it took (0 once the till no longer takes that either, or when `toZero`);
// the amount it goes back to is answered, for the till to take again.
double refuseReduction(QLineEdit* box, QString& accepted, const QString& why, bool toZero,
                       const std::function<bool(double)>& takes, QWidget* parent)
{
    Messages::information(why, QString(), parent);
    if (toZero || !takes(NumberOr0(accepted))) accepted = QStringLiteral("0");
    box->setText(accepted);
    return NumberOr0(accepted);
}

// The discount or voucher typed into its box, read when it is entered as a paste is read
// at once: an empty box is 0; text that is no number ("5000-", "1.2.3", "--5") is refused
// with the number box's message and the box goes back to the amount it last took, the
// focus staying in it.
std::optional<double> enteredReduction(QLineEdit* box, const QString& accepted, QWidget* parent)
{
    if (box->text().trimmed().isEmpty()) return 0.0;
    const NumberEntry entry = ReadBoxNumber(box);
    if (entry.value) return *entry.value;
    Messages::plain(entry.refusal, QString(), parent);
    box->setText(accepted.isEmpty() ? QStringLiteral("0") : accepted);
    focusAndSelect(box);
    return std::nullopt;
}

Tpenjualan::SaveHandler& saveHandler()
{
    static Tpenjualan::SaveHandler handler;
    return handler;
}

}  // namespace

// --- wiring -----------------------------------------------------------------------------

void Tpenjualan::setSaveHandler(SaveHandler handler) { saveHandler() = std::move(handler); }

void Tpenjualan::connectPayment()
{
    auto* hook = new EventHook(this, [this](QObject* w, QEvent* e) { return paymentEvent(w, e); });
    ownHooks_.push_back(hook);
    for (QObject* o :
         std::initializer_list<QObject*> {tbayar, txtAngs, Optbayarkas, Optbayardebit, Optbayarkredit, Optbayarlain,
                                          TxtLain, TxtNoDC, TxtNoCC, Text6, Text19, Text2, Text5, cmdcetak, TPiutang})
        o->installEventFilter(hook);

    connect(cmdBayar, &QPushButton::clicked, this, &Tpenjualan::OpenPayment);
    connect(cmdcetak, &QPushButton::clicked, this, &Tpenjualan::PrintReceipt);
    connect(cmddebit, &QPushButton::clicked, this, &Tpenjualan::PayByDebitCard);
    connect(cmdcredit, &QPushButton::clicked, this, &Tpenjualan::PayByCreditCard);
    connect(cmdRetur, &QPushButton::clicked, this, &Tpenjualan::StartReturn);
    connect(Command1, &QPushButton::clicked, this, [] { Windows::show<Tips>(); });
    connect(Command2, &QPushButton::clicked, this, &Tpenjualan::ExitButton);
    connect(cmdsimpan, &QPushButton::clicked, this, [this] { RunSave(SaleSaveKind::Registered); });
    connect(CmdSimpan2, &QPushButton::clicked, this, [this] { RunSave(SaleSaveKind::Cash); });
    connect(cmdSimpanPass, &QPushButton::clicked, this, [this] { RunSave(SaleSaveKind::AfterPassword); });

    // Every box sends the till what the cashier typed, as it is edited; what the screen
    // writes into a box itself is shown, never sent back.
    connect(tbayar, &QLineEdit::textEdited, this, &Tpenjualan::ChangeComputation);
    // The option chosen tells the payment its kind; the options are not read back.
    for (const auto& [o, kind] : PaymentKindOptions())
        connect(o, &QRadioButton::toggled, this, [this, kind = kind](bool on) {
            if (!on) return;
            if (!Do(TillAct::ChoosePayKind {kind})) ShowPaymentKind();  // stored or on its way: paid as it was
        });
    // The boxes the cashier types the means into tell the payment as they are edited; a card
    // type's name comes from its picker (its box takes no key).
    for (QLineEdit* box : {TxtNoDC, TxtNoCC, TxtLain})
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) {
            // As the box keeps it: a pasted control character never reaches the means.
            NameMeans({{box, WithoutControlCharacters(text)}});
        });
    connect(txtAngs, &QLineEdit::textEdited, this, [this](const QString& text) {
        Payment::Means means = payment_.means;
        means.instalments = ParseNumber(text);
        Do(TillAct::NameMeans {means});
    });
    connect(Text6, &QLineEdit::textEdited, this, &Tpenjualan::DiscountChanged);
    connect(Text19, &QLineEdit::textEdited, this, &Tpenjualan::VoucherChanged);

    // The instalment count is a whole number of 1 or more.
    txtAngs->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]{0,2}")), txtAngs));
    // The voucher balance after the sale is what the screen computed; the save re-reads it.
    Text22->setReadOnly(true);
}

void Tpenjualan::ResetPayment()
{
    cmdSimpanPass->hide();
    cmdSimpanPass->setEnabled(true);
    Frame5->hide();
    Frame14->hide();
    lblKembalian->setText(QStringLiteral("Kembalian"));
    OpenPaymentBoxes();
}

void Tpenjualan::OpenPaymentBoxes()
{
    const bool open = sale_.allows(SaleAction::ChangePayment);
    for (QLineEdit* b : {tbayar, txtAngs, TxtLain, TxtNoDC, TxtNoCC}) b->setReadOnly(!open);
    Text6->setReadOnly(!open || sale_.ofStoredSale());
    Text19->setReadOnly(!open || sale_.ofStoredSale());
}

bool Tpenjualan::PaymentChangeRefused(QLineEdit* box, const QString& accepted)
{
    // Entering: the screen clears the boxes for the next payment itself.
    if (sale_.state() == SaleState::Entering || sale_.allows(SaleAction::ChangePayment)) return false;
    qCInfo(lcSales) << "payment change refused: the sale is stored or on its way";
    box->setText(accepted);
    return true;
}

// --- opening the panel ------------------------------------------------------------------

void Tpenjualan::OpenPayment()
{
    // Only a sale being entered is paid: one being paid is on the panel already, and a
    // saved one is never paid again, whichever key or button asks.
    if (sale_.state() != SaleState::Entering) {
        qCInfo(lcSales) << "payment not opened: the sale is being paid or is saved";
        return;
    }
    // A line on its way (an item picker open for it, its price waiting for the approver)
    // is not yet the sale's, and the payment would not count it: nothing happens, the
    // line's boxes stay as they are for it. The window in front says why.
    NoteLineOnItsWay();
    if (sale_.lineOnItsWay()) {
        qCInfo(lcSales) << "payment not opened: a line is on its way";
        return;
    }
    // The sale is paid as it was committed: a line still being typed is put back (and the
    // totals shown as it stands).
    PutBackOpenRow();
    if (const TillAnswer opened = Do(TillAct::OpenPayment {LineVat()}); !opened) {
        if (!opened.why.isEmpty()) Messages::plain(opened.why, QString(), this);  // nothing to pay
        return;
    }
    // From here no focus change and no box writer works a figure out: the panel shows
    // the payment opened below, the line boxes going out of sight change nothing.
    Frame6->show();
    Frame6->raise();
    Frame5->hide();
    Frame14->hide();

    ShowPoleLine(payment_.OpeningPoleLine());
    if (GlobalSettings::instance().CheckPosi) {
        clear_posiflex();
        tulis_posiflex();
    }
    SetInfoHarga(QStringLiteral("0"));

    const bool cash = till_.saveRoute() == SaleSaveKind::Cash;
    CmdSimpan2->setVisible(cash);
    cmdsimpan->setVisible(!cash);

    Command4->setEnabled(false);
    txtkode->setReadOnly(true);
    HideEntryBoxes();
    // The amount paid as the till opened the payment: nothing, or the refund it offers a
    // return, in the kind its sale was paid.
    tbayar->setText(payment_.Due() < 0 ? FormatStandard(payment_.paid().value_or(0)) : QStringLiteral("0"));
    acceptedPaid_ = tbayar->text();
    ShowPaymentKind();
    ShowPayment(true);
    OpenPaymentBoxes();
    // A return's discount and voucher are its lines' share, as the till took them: the boxes
    // show it and are not the cashier's to change.
    if (sale_.isReturn()) KeepReturnShare();
    focusAndSelect(tbayar);
}

void Tpenjualan::ShowPayment(bool poleMoment)
{
    // Only a sale being paid has a payment to show: a saved sale keeps the figures it was
    // stored with (its receipt reads the change), and entering shows the totals.
    if (sale_.state() != SaleState::Paying) return;
    const Payment::View v = payment_.view();
    txtsisa->setText(v.txtsisa);
    tkembali->setText(v.tkembali);
    lblKembalian->setText(v.changeCaption);
    Text4->setText(v.Text4);
    Text4->setVisible(v.owes);
    Label23->setVisible(v.owes);
    TotDis->setText(v.TotDis);
    Text11->setText(v.Text11);
    Text10->setText(v.Text10);
    Text20->setText(v.Text20);
    Text21->setText(v.Text21);
    Text22->setText(v.Text22);
    const bool poleChanged = poleLine_ != v.txtpole;
    ShowPoleLine(v.txtpole);
    if ((poleMoment || poleChanged) && GlobalSettings::instance().CheckPosi) {
        clear_posiflex();
        tulis_posiflex();
    }
    SetInfoHarga(v.lblInfoHarga);
}

void Tpenjualan::NoteLineOnItsWay()
{
    for (const OpenSale::OnItsWay what : {OpenSale::OnItsWay::ItemPicker, OpenSale::OnItsWay::PriceApproval})
        Do(TillAct::LineOnItsWay {what, !onItsWayWindows_[size_t(what)].empty()});
}

void Tpenjualan::WindowOnItsWay(OpenSale::OnItsWay what, const QObject* window, bool shown)
{
    std::set<const QObject*>& windows = onItsWayWindows_[size_t(what)];
    if (!shown) {
        windows.erase(window);
    } else if (windows.insert(window).second) {
        // A window deleted while shown goes too.
        connect(window, &QObject::destroyed, this, [this, what, window] {
            onItsWayWindows_[size_t(what)].erase(window);
            NoteLineOnItsWay();
        });
    }
    NoteLineOnItsWay();
}

void Tpenjualan::PriceConfirmationShown(const QObject* window, bool shown)
{
    WindowOnItsWay(OpenSale::OnItsWay::PriceApproval, window, shown);
}

void Tpenjualan::ItemPickerShown(const QObject* picker, bool shown)
{
    WindowOnItsWay(OpenSale::OnItsWay::ItemPicker, picker, shown);
}

// --- the amount paid --------------------------------------------------------------------

void Tpenjualan::ChangeComputation()
{
    if (PaymentChangeRefused(tbayar, acceptedPaid_)) return;
    const QString text = tbayar->text();
    const std::optional<double> paid = ParseNumber(text);
    // A text that is no number yet (a lone "-") pays nothing and leaves the change shown.
    const TillAnswer taken = Do(TillAct::PayAmount {paid, !paid && !text.isEmpty()});
    if (!taken) {
        if (taken.why.isEmpty()) return;
        Messages::information(taken.why, QString(), this);
        // A change too large goes back to nothing paid; an amount paid out the sale cannot
        // pay goes back to the amount taken last (nothing, once that is no longer taken).
        const std::optional<double> last = ParseNumber(acceptedPaid_);
        if (taken.why == Till::ChangeTooLargeMessage() || !last || till_.refusal(TillAct::PayAmount {last}))
            acceptedPaid_ = QStringLiteral("0");
        // The amount put back is the one paid (once: "0" refused too stays as it is).
        if (text == acceptedPaid_) return;
        tbayar->setText(acceptedPaid_);
        ChangeComputation();
        return;
    }
    if (paid || text.isEmpty()) acceptedPaid_ = text;
    ShowPayment(true);
}

void Tpenjualan::AmountEnter()
{
    if (const std::optional<double> paid = ParseNumber(tbayar->text())) tbayar->setText(FormatStandard(*paid));
    // The pole and the info label show the change.
    Do(TillAct::CloseAmount {});
    ShowPayment(true);
    // The pay kinds take the focus in view: a discount or voucher frame over them goes (its
    // amount stays applied, as Esc in it leaves it), so the Enter that saves is seen.
    for (QWidget* over : {static_cast<QWidget*>(Frame5), static_cast<QWidget*>(Frame14)}) over->hide();
    Optbayarkas->setFocus();
}

void Tpenjualan::LeavePanel(bool showEntryBoxes)
{
    if (!sale_.allows(SaleAction::LeavePayment)) return;  // only a sale being paid goes back to entering
    // The discount and the voucher go with the panel: taken off the payment while it is
    // still the one shown (a return's share stays its own).
    bool reduced = false;
    if (!payment_.discountAmount().isZero()) reduced |= bool(Do(TillAct::Discount {0}));
    if (!payment_.voucherAmount().isZero()) reduced |= bool(Do(TillAct::Voucher {0}));
    if (reduced) {
        Text6->setText(QStringLiteral("0"));
        Text19->setText(QStringLiteral("0"));
        ShowReduction();
    }
    Do(TillAct::LeavePayment {});
    Frame6->hide();
    Command4->setEnabled(true);
    ShowCustomerBoxOpen();
    const SaleTotalsResult totals = sale_.totals(LineVat());
    const double total1 = totals.txttotal1;
    txtsisa->setText(FormatStandard(total1 - totals.txtppn));
    const QString total = FormatNumber(ShownTotal(totals), kWhole);
    ShowPoleLine(Payment::PoleLine(QStringLiteral("Bayar :"), 13, total));
    if (GlobalSettings::instance().CheckPosi) {
        clear_posiflex();
        tulis_posiflex();
    }
    SetInfoHarga(total);
    if (!showEntryBoxes) return;
    ShowEntryBoxes();
    tkode->setFocus();
}

// --- the save dispatch ------------------------------------------------------------------

void Tpenjualan::SaveDispatch()
{
    if (till_.saveRoute() == SaleSaveKind::Cash) {
        if (const std::optional<QString> refusal = till_.cashSaveRefusal(true);
            refusal && *refusal == Till::WalkInShortfallMessage()) {
            Messages::information(*refusal, QString(), this);
            focusAndSelect(tbayar);
            return;
        }
        CmdSimpan2->setEnabled(false);
        RunSave(SaleSaveKind::Cash);
        return;
    }
    cmdsimpan->setEnabled(false);
    RunSave(SaleSaveKind::Registered);
}

SaleDraft::Payment Tpenjualan::PaymentDraft() const
{
    // The kind the payment took when it was chosen, not the option's state now.
    const PaymentKind kind = payment_.kind();
    const Payment::Means& m = payment_.means;
    QString card, number;
    if (kind == PaymentKind::Debit) {
        card = m.debitCard;
        number = m.debitNumber;
    } else if (kind == PaymentKind::Credit) {
        card = m.creditCard;
        number = m.creditNumber;
    }
    const QString note = kind == PaymentKind::Other ? m.note : QString();
    // An emptied instalment box is no count: the store refuses it when a receivable is due.
    const SaleTotalsResult totals = sale_.totals(sale_.keptVat());
    return payment_.Draft(kind, card, number, note, m.instalments.value_or(0), totals.txttotal, totals.txtppn);
}

void Tpenjualan::RunSave(SaleSaveKind kind)
{
    // A stored sale stays on the screen for its receipt; Enter in the panel must not
    // store it a second time.
    if (!sale_.allows(SaleAction::Save)) {
        qCInfo(lcSales) << "save ignored: the sale on the screen is not being paid (entered or already stored)";
        return;
    }
    if (saveHandler()) {
        saveHandler()(*this, kind, PaymentDraft());
        return;
    }
    switch (kind) {
    case SaleSaveKind::Cash:
        SaveCashSale();
        break;
    case SaleSaveKind::Registered:
        SaveSale();
        break;
    case SaleSaveKind::AfterPassword:
        SaveSaleAfterPassword();
        break;
    }
}

// --- payment kinds ----------------------------------------------------------------------

std::array<std::pair<QRadioButton*, PaymentKind>, 4> Tpenjualan::PaymentKindOptions() const
{
    return {{{Optbayarkas, PaymentKind::Cash},
             {Optbayardebit, PaymentKind::Debit},
             {Optbayarkredit, PaymentKind::Credit},
             {Optbayarlain, PaymentKind::Other}}};
}

void Tpenjualan::ShowPaymentKind()
{
    for (const auto& [o, kind] : PaymentKindOptions()) {
        if (o->isChecked() == (kind == payment_.kind())) continue;
        const QSignalBlocker quiet(o);
        o->setChecked(kind == payment_.kind());
    }
}

QString Tpenjualan::ChangePaysReceivablesText() const
{
    return payment_.changePaysReceivables() ? QStringLiteral("y") : QStringLiteral("n");
}

void Tpenjualan::PayByDebitCard()
{
    if (!sale_.allows(SaleAction::ChoosePayKind)) return;
    Optbayardebit->setChecked(true);
    PickCardType(CardTypePickers::Kind::Debit, TxtDC, TxtNoDC);
}

void Tpenjualan::PayByCreditCard()
{
    if (!sale_.allows(SaleAction::ChoosePayKind)) return;
    Optbayarkredit->setChecked(true);
    PickCardType(CardTypePickers::Kind::Credit, TxtCC, TxtNoCC);
}

void Tpenjualan::PickCardType(CardTypePickers::Kind kind, QLineEdit* nameBox, QLineEdit* numberBox)
{
    // The name chosen is the sale's while it is still paid as it was when the picker opened.
    const QPointer<Tpenjualan> self(this);
    const quint64 ticket = sale_.ticket();
    CardTypePickers::Pick(kind, [self, ticket, nameBox, numberBox](const QString& name) {
        if (!self || self->sale_.ticket() != ticket || !self->sale_.allows(SaleAction::ChoosePayKind)) return;
        // The name picked is the payment's; the box shows it.
        if (!self->NameMeans({{nameBox, name}})) return;
        nameBox->setText(name);
        numberBox->setFocus();
    });
}

void Tpenjualan::CancelPaymentNote(std::initializer_list<QLineEdit*> boxes)
{
    if (!sale_.allows(SaleAction::ChoosePayKind)) return;  // a saved sale keeps how it was paid
    std::vector<std::pair<QLineEdit*, QString>> cleared;
    for (QLineEdit* b : boxes) cleared.emplace_back(b, QString());
    NameMeans(cleared);
    for (QLineEdit* b : boxes) b->clear();
    Optbayarkas->setChecked(true);
    focusAndSelect(tbayar);
}

// --- discount and voucher ---------------------------------------------------------------

void Tpenjualan::ToggleDiscountFrame()
{
    if (Frame5->isVisibleTo(this)) {
        Frame5->hide();
        return;
    }
    Frame5->show();
    Frame5->raise();
    ShowPayment();
    Text6->setFocus();
}

void Tpenjualan::ToggleVoucherFrame()
{
    if (Frame14->isVisibleTo(this)) {
        Frame14->hide();
        return;
    }
    Frame14->show();
    Frame14->raise();
    // The frame shown again starts from no voucher (a return's share is not the cashier's).
    if (!Text19->isReadOnly()) {
        Text19->setText(QStringLiteral("0"));
        if (!payment_.voucherAmount().isZero()) TakeVoucher(0);
    }
    ShowPayment();
    Text19->setFocus();
}

void Tpenjualan::KeepReturnShare()
{
    // The share as the till took it when the payment opened.
    const double discount = payment_.discount(), voucher = payment_.voucher();
    Text6->setText(discount != 0 ? FormatStandard(discount) : QStringLiteral("0"));
    Text19->setText(voucher != 0 ? FormatStandard(voucher) : QStringLiteral("0"));
    acceptedDiscount_ = Text6->text();
    acceptedVoucher_ = Text19->text();
}

void Tpenjualan::DiscountChanged()
{
    if (PaymentChangeRefused(Text6, acceptedDiscount_)) return;
    // Text on its way to a number ("", "-", "5000-") takes nothing: the amount the box last
    // took still counts until the box is entered, where such text is refused.
    if (const std::optional<double> amount = ParseNumber(Text6->text())) TakeDiscount(*amount);
}

bool Tpenjualan::TakeDiscount(double amount)
{
    const TillAnswer taken = Do(TillAct::Discount {amount});
    if (!taken) {
        if (taken.why.isEmpty()) return false;
        const double back = refuseReduction(
            Text6, acceptedDiscount_, taken.why, false,
            [this](double d) { return !till_.refusal(TillAct::Discount {d}); }, this);
        if (Do(TillAct::Discount {back})) ShowReduction();
        return false;
    }
    acceptedDiscount_ = Text6->text();
    ShowReduction();
    return true;
}

void Tpenjualan::ShowReduction()
{
    // The amount paid starts again at the new due; the pole display hears of it when the
    // amount box changed.
    const bool written = tbayar->text() != QLatin1String("0");
    tbayar->setText(QStringLiteral("0"));
    acceptedPaid_ = tbayar->text();
    ShowPayment(written);
}

void Tpenjualan::DiscountEnter()
{
    const std::optional<double> entered = enteredReduction(Text6, acceptedDiscount_, this);
    if (!entered) return;
    const double d = *entered;
    if (d == 0) {
        Text6->setText(QStringLiteral("0"));
        Frame5->hide();
    }
    // A box closed to the cashier (a return's share) shows what the till holds already.
    const bool taken = Text6->isReadOnly() || TakeDiscount(d);
    tbayar->setFocus();
    if (d != 0 && taken) Text6->setText(FormatStandard(d));
}

bool Tpenjualan::VoucherLockOn()
{
    try {
        return Payment::VoucherLimitLock(AppConnection());
    } catch (const DbError& e) {
        LogIgnored(lcSales, "reading the voucher lock (the limit applies)", e);
    }
    return true;
}

void Tpenjualan::VoucherChanged()
{
    if (PaymentChangeRefused(Text19, acceptedVoucher_)) return;
    if (const std::optional<double> amount = ParseNumber(Text19->text())) TakeVoucher(*amount);
}

bool Tpenjualan::TakeVoucher(double amount)
{
    const bool lock = VoucherLockOn();
    const TillAnswer taken = Do(TillAct::Voucher {amount, lock});
    if (!taken) {
        if (taken.why.isEmpty()) return false;
        // Over the balance: no voucher at all.
        const double back = refuseReduction(
            Text19, acceptedVoucher_, taken.why, taken.why == Till::VoucherOverLimitMessage(),
            [this, lock](double v) {
                return !till_.refusal(TillAct::Voucher {v, lock});
            },
            this);
        if (Do(TillAct::Voucher {back, lock})) ShowReduction();
        return false;
    }
    acceptedVoucher_ = Text19->text();
    ShowReduction();
    return true;
}

void Tpenjualan::VoucherEnter()
{
    const std::optional<double> entered = enteredReduction(Text19, acceptedVoucher_, this);
    if (!entered) return;
    const double v = *entered;
    if (v == 0) {
        Text19->setText(QStringLiteral("0"));
        Frame14->hide();
    }
    const bool taken = Text19->isReadOnly() || TakeVoucher(v);
    tbayar->setFocus();
    if (v != 0 && taken) Text19->setText(FormatStandard(v));
}

TillAnswer Tpenjualan::NameMeans(const std::vector<std::pair<QLineEdit*, QString>>& named)
{
    Payment::Means means = payment_.means;
    for (const auto& [box, text] : named) {
        QString* field = box == TxtDC ? &means.debitCard
            : box == TxtNoDC          ? &means.debitNumber
            : box == TxtCC            ? &means.creditCard
            : box == TxtNoCC          ? &means.creditNumber
            : box == TxtLain          ? &means.note
                                      : nullptr;
        if (field) *field = text;
    }
    return Do(TillAct::NameMeans {means});
}

void Tpenjualan::FollowTill(const TillAnswer& answer)
{
    // An approval belongs to one customer and one sale: another customer, or the next sale,
    // hides its save button.
    if (answer.changed & TillCustomer) cmdSimpanPass->hide();
}

// --- events -----------------------------------------------------------------------------

bool Tpenjualan::focusNextPrevChild(bool next)
{
    // The panel lies over the line-entry buttons, which stay in the window's tab order
    // though covered: Tab and Shift+Tab go round the panel's own controls instead.
    QWidget* focus = focusWidget();
    if (!Frame6->isVisible() || !focus || !Frame6->isAncestorOf(focus)) return QWidget::focusNextPrevChild(next);
    for (QWidget* w = next ? focus->nextInFocusChain() : focus->previousInFocusChain(); w && w != focus;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!Frame6->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible())
            continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return true;  // the only control of the panel keeps the focus
}

bool Tpenjualan::paymentEvent(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == tbayar || watched == Text19) SelectAllOnceFocused(static_cast<QLineEdit*>(watched));
        if (watched == Text6) {
            // The discount shown as "5,000.00" is edited as 5000 (a box closed to the
            // cashier keeps it as shown).
            if (!Text6->isReadOnly()) Text6->setText(SaleTotals::GeneralNumber(payment_.discount()));
            SelectAllOnceFocused(Text6);
        }
        if (watched == TxtLain && sale_.allows(SaleAction::ChoosePayKind)) Optbayarlain->setChecked(true);
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched != TPiutang && !sale_.allows(SaleAction::ChoosePayKind)) return false;
        if (watched == TPiutang) {
            ShowCustomerReceivables();
            return true;
        }
        if (watched == Optbayardebit) PayByDebitCard();
        if (watched == Optbayarkredit) PayByCreditCard();
        if (watched == Optbayarlain) TxtLain->setFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = isEnter(key);
    const bool esc = key->key() == Qt::Key_Escape;
    const QString t = key->text();

    if (watched == tbayar) {
        // Control characters (Ctrl+V among them) are refused like any other character.
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return true;
        if (enter)
            AmountEnter();
        else if (esc)
            LeavePanel();
        else if (t == QLatin1String("x")) {
            txtAngs->show();
            lblLamaAngsuran->show();
            txtAngs->setFocus();
        } else if (t == QLatin1String("d"))
            ToggleDiscountFrame();
        else if (t == QLatin1String("v") || t == QLatin1String("V"))
            ToggleVoucherFrame();
        else if (amountCharacter(key) || !typesCharacter(key))
            return false;
        return true;
    }
    if (watched == txtAngs) {
        if (enter) {
            tbayar->setFocus();
            return true;
        }
        if (esc) {
            txtAngs->hide();
            lblLamaAngsuran->hide();
            tbayar->setFocus();
            return true;
        }
        const bool digit = t.size() == 1 && t[0] >= u'0' && t[0] <= u'9';
        return typesCharacter(key) && !digit && key->key() != Qt::Key_Backspace;
    }
    if (watched == Text6 || watched == Text19) {
        const bool discount = watched == Text6;
        if (enter) {
            discount ? DiscountEnter() : VoucherEnter();
            return true;
        }
        if (esc) {
            (discount ? Frame5 : Frame14)->hide();
            tbayar->setFocus();
            return true;
        }
        if (discount && t == QLatin1String("%")) {
            if (Text6->isReadOnly()) return true;
            // The percentage typed becomes the amount it makes, shown and taken as it is.
            if (const std::optional<double> d = payment_.PercentDiscount(NumberOr0(Text6->text()))) {
                Text6->setText(SaleTotals::GeneralNumber(*d));
                TakeDiscount(*d);
            }
            return true;
        }
        return typesCharacter(key) && !amountCharacter(key);
    }
    if (watched == Optbayarkas) {
        if (enter)
            SaveDispatch();
        else if (esc)
            focusAndSelect(tbayar);
        return enter || esc;
    }
    if (watched == Optbayardebit || watched == Optbayarkredit || watched == Optbayarlain) {
        if (!enter) return false;
        if (!sale_.allows(SaleAction::ChoosePayKind)) return true;  // a saved sale is paid as it was
        if (watched == Optbayardebit)
            PayByDebitCard();
        else if (watched == Optbayarkredit)
            PayByCreditCard();
        else
            TxtLain->setFocus();
        return true;
    }
    if (watched == TxtLain || watched == TxtNoDC || watched == TxtNoCC) {
        if (enter)
            SaveDispatch();
        else if (esc && watched == TxtLain)
            CancelPaymentNote({TxtLain});
        else if (esc && watched == TxtNoDC)
            CancelPaymentNote({TxtDC, TxtNoDC});
        else if (esc)
            CancelPaymentNote({TxtCC, TxtNoCC});
        return enter || esc;
    }
    if (watched == Text2 && enter) {
        focusNextChild();
        return true;
    }
    if (watched == Text5 && enter) {
        txtkode->setFocus();
        return true;
    }
    if (watched == cmdcetak && key->key() == Qt::Key_Right) {
        cmdbaru->setFocus();
        return true;
    }
    return false;
}

// --- command buttons --------------------------------------------------------------------

void Tpenjualan::PrintReceipt()
{
    // Only a saved sale has a receipt, whatever route asked for one.
    if (!Do(TillAct::Print {})) return;
    cmdbaru->setFocus();
    // The receivables before the sale as the store read them under its lock.
    const QString receivables
        = FormatStandard(savedReceivablesBefore_ ? *savedReceivablesBefore_ : sale_.customer.receivables);
    SaleReceiptRequest request {sale_.number,        receivables, payment_.view().tkembali, ChangePaysReceivablesText(),
                                sale_.customer.name, {}};
    try {
        if (rsReceiptText_.IsOpen() && rsReceiptText_.RecordCount() > 0) {
            rsReceiptText_.MoveFirst();
            request.text = {rsReceiptText_.Text(QStringLiteral("h1")), rsReceiptText_.Text(QStringLiteral("h2")),
                            rsReceiptText_.Text(QStringLiteral("h3")), rsReceiptText_.Text(QStringLiteral("f1")),
                            rsReceiptText_.Text(QStringLiteral("f2")), rsReceiptText_.Text(QStringLiteral("f3"))};
        }
    } catch (const DbError& e) {
        LogIgnored(lcSales, "reading the receipt text row (the receipt prints without it)", e);
    }
    PaymentPeers::PrintSaleReceipt(request);
}

void Tpenjualan::StartReturn()
{
    if (const std::optional<QString> refusal = till_.refusal(SaleAction::StartReturn)) {
        // Over lines typed: they stay, and the cashier is told why.
        if (refusal->isEmpty()) return;
        PutBackOpenRow();
        Messages::plain(*refusal, QString(), this);
        return;
    }
    PutBackOpenRow();
    PaymentPeers::OpenReturnPicker();
}

void Tpenjualan::ExitButton()
{
    if (HasUnsavedLines()) {
        Messages::plain(QStringLiteral(" Masih ada transaksi yang belum selesai "), QString(), this);
        return;
    }
    close();
}

// --- open receivables and the customer's password ---------------------------------------

void Tpenjualan::ShowCustomerReceivables()
{
    ReceivablesView view;
    try {
        view.list = CustomerReceivables::Load(AppConnection(), sale_.customer.code);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca piutang pelanggan"), this);
        return;
    }
    if (view.list.rows.empty()) {
        Messages::show({QStringLiteral("Tidak ada piutang pada pelanggan tersebut!"), QStringLiteral("PESAN"),
                        MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok},
                       this);
        return;
    }
    view.txtkode = sale_.customer.code;
    view.txtnama = sale_.customer.name;
    // The customer's figures as the sale took them, not the boxes showing them.
    const OpenSaleCustomer& c = sale_.customer;
    const CustomerBoxes shown {c.code, c.name, c.creditLimit, c.receivables, c.voucherBalance};
    view.Bkredit = shown.Bkredit();
    view.TPiutang = shown.TPiutang();
    view.Text16 = shown.Text16();
    PaymentPeers::ShowReceivables(view);
}

void Tpenjualan::AskCustomerPassword()
{
    const QString code = sale_.customer.code;
    const quint64 ticket = sale_.ticket();
    // The debt the customer is shown and approves: the sale's shortfall as it stands.
    const double shortfall = payment_.Shortfall();
    QPointer<Tpenjualan> self(this);
    PaymentPeers::AskCustomerPassword(
        code,
        [self, code, ticket, shortfall] {
            // The approval holds for this customer, this sale and this debt only.
            if (!self || !self->Do(TillAct::ApproveShortfall {ticket, code, shortfall})) return;
            self->cmdSimpanPass->setEnabled(true);
            self->cmdSimpanPass->show();
            self->cmdSimpanPass->setFocus();
        },
        [self] {
            if (self) self->cmdsimpan->setEnabled(true);
        });
}
