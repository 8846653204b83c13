#include "closing/Closing.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "core/GlobalSettings.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Clock.h"
#include "platform/EnterAsTab.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/WindowChrome.h"
#include "reports/engine/Report.h"
#include "ui/SkinButton.h"

namespace {

constexpr int kTwipsPerPixel = 15;
const QString kPesan = QStringLiteral("Pesan");
const QString kNoSales = QStringLiteral("Tidak ada transaksi");
const QString kCashEmpty = QStringLiteral("Kas tunai harus diisi !");
const QString kOpeningEmpty = QStringLiteral("Saldo awal harus diisi !");
const QString kNotANumber = QStringLiteral("Nilai yang Anda masukkan salah, silahkan dicek kembali");
const QString kCloseFormat = QStringLiteral("#,##0.#0");

QLineEdit* amountBox(QWidget* parent, const char* name)
{
    auto* b = new QLineEdit(QStringLiteral("0"), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAlignment(Qt::AlignRight);
    // Typed text is judged at Enter and by "Proses"; nothing may be pasted or dropped in.
    b->setContextMenuPolicy(Qt::NoContextMenu);
    b->setAcceptDrops(false);
    return b;
}

QLineEdit* lockedBox(QWidget* parent, const char* name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Counted cash and the opening balance are never below 0.
std::optional<double> amountOf(const QLineEdit* box)
{
    return ReadNumberEntry(box->text(), NumberKind::Amount, NumberSign::NonNegative).value;
}

}  // namespace

QString ClosingDateText(const QDate& date)
{
    static const char* const kMonths[]
        = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agt", "Sep", "Okt", "Nov", "Des"};
    if (!date.isValid()) return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(kMonths[date.month() - 1]))
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'));
}

Closing::Closing()
{
    SetUpToolWindow(this, QStringLiteral("Closing"), QStringLiteral("Closing Penjualan"), QColor(222, 222, 222));
    setFixedWidth(6015 / kTwipsPerPixel);

    lblClosingPenjualan = MakeTitleBar(this, QStringLiteral("lblClosingPenjualan"), QStringLiteral("Closing Penjualan"),
                                       SansFont(12, true), QColor(46, 109, 216));
    txtTgl = lockedBox(this, "txtTgl");
    txtkasir = lockedBox(this, "txtkasir");
    txtSaldoAwal = amountBox(this, "txtSaldoAwal");
    txtTunai = amountBox(this, "txtTunai");
    cmdProses = SkinButton::blue(QStringLiteral("cmdProses"), QStringLiteral("Proses"), this, 10, 32);
    cmdKeluar = SkinButton::blue(QStringLiteral("cmdKeluar"), QStringLiteral("Keluar"), this, 10, 32);
    P1 = new QProgressBar(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setMaximumHeight(8);
    P1->setTextVisible(false);
    P1->setValue(0);
    P1->hide();

    auto hidden = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
        return l;
    };
    txtJmlStruk = hidden("txtJmlStruk");
    txtTotPenj = hidden("txtTotPenj");
    txtPPN = hidden("txtPPN");
    txtVoucher = hidden("txtVoucher");
    txtDiscount = hidden("txtDiscount");
    txtJualKas = hidden("txtJualKas");
    txtJualKredit = hidden("txtJualKredit");
    txtDebit = hidden("txtDebit");
    txtCredit = hidden("txtCredit");
    txtLain = hidden("txtLain");

    auto* form = new QGridLayout;
    form->setContentsMargins(16, 12, 16, 8);
    const std::pair<const char*, QLineEdit*> rows[] = {{"Tanggal Transaksi", txtTgl},
                                                       {"Nama Kasir", txtkasir},
                                                       {"Input Saldo Awal Kas", txtSaldoAwal},
                                                       {"Input Total Uang Tunai", txtTunai}};
    int r = 0;
    for (const auto& [caption, box] : rows) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setFont(SansFont(10));
        box->setFont(SansFont(10));
        form->addWidget(l, r, 0);
        form->addWidget(box, r++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdProses);
    buttons->addWidget(cmdKeluar);
    form->addLayout(buttons, r, 0, 1, 2);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(lblClosingPenjualan);
    lay->addLayout(form, 1);
    lay->addWidget(P1);

    setTabOrder(txtSaldoAwal, txtTunai);
    setTabOrder(txtTunai, cmdProses);
    setTabOrder(cmdProses, cmdKeluar);
    txtSaldoAwal->installEventFilter(this);
    txtTunai->installEventFilter(this);
    connect(cmdProses, &QPushButton::clicked, this, &Closing::ProcessShiftClosing);
    connect(cmdKeluar, &QPushButton::clicked, this, &QWidget::close);

    ComputeShiftTotals();
}

void Closing::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void Closing::showTotals(const ShiftTotals& t)
{
    txtJmlStruk->setText(QString::number(t.jmlStruk));
    txtTotPenj->setText(FormatStandard(t.totPenj));
    txtPPN->setText(FormatStandard(t.ppn));
    txtVoucher->setText(FormatStandard(t.voucher));
    txtDiscount->setText(FormatStandard(t.discount));
    txtJualKas->setText(FormatStandard(t.jualKas));
    txtJualKredit->setText(FormatStandard(t.jualKredit));
    txtDebit->setText(FormatStandard(t.debit));
    txtCredit->setText(FormatStandard(t.credit));
    txtLain->setText(FormatStandard(t.lain));
}

void Closing::ComputeShiftTotals()
{
    day_ = Clock::instance().today();
    txtTgl->setText(ClosingDateText(day_));
    txtkasir->setText(GlobalSettings::instance().Text2);
    ShiftTotals totals;
    try {
        OpenDatabase();
        totals = ShiftClosing::Totals(AppConnection(), txtkasir->text(), day_);
    } catch (const DbError& e) {
        cmdProses->setEnabled(false);
        ShowDbError(e, QStringLiteral("Menghitung closing"), this);
        return;
    }
    txtJmlStruk->setText(QString::number(totals.jmlStruk));
    txtDiscount->setText(QStringLiteral("0"));
    if (totals.jmlStruk == 0) {
        cmdProses->setEnabled(false);
        Messages::plain(kNoSales, QString(), this);
        return;
    }
    showTotals(totals);
}

void Closing::ProcessShiftClosing()
{
    if (!cmdProses->isEnabled()) return;
    if (txtTunai->text().isEmpty()) {
        Messages::information(kCashEmpty, kPesan, this);
        txtTunai->setFocus();
        return;
    }
    if (txtSaldoAwal->text().isEmpty()) {
        Messages::information(kOpeningEmpty, kPesan, this);
        txtSaldoAwal->setFocus();
        return;
    }
    const auto fisik = amountOf(txtTunai);
    const auto saldoAwal = amountOf(txtSaldoAwal);
    for (auto [value, box] : {std::pair {fisik, txtTunai}, std::pair {saldoAwal, txtSaldoAwal}}) {
        if (!value) {
            Messages::information(kNotANumber, kPesan, this);
            box->setFocus();
            box->selectAll();
            return;
        }
    }
    if (*fisik == 0
        && !Messages::question(QStringLiteral("Apakah benar Kas Tunai Anda Kosong ?"), QStringLiteral("KONFIRMASI"),
                               true, this)) {
        txtTunai->setFocus();
        return;
    }

    ShiftClosingResult result;
    try {
        result = ShiftClosing::Close(AppConnection(), txtkasir->text(), day_, *saldoAwal, *fisik);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Proses closing"), this);
        return;
    }
    cmdProses->setEnabled(false);
    if (!result.closed) {
        // Another station closed this cashier's day meanwhile.
        Messages::plain(kNoSales, QString(), this);
        return;
    }
    qCInfo(lcClosing) << "shift closed for" << result.record.kasir << "with" << result.marked.size() << "sales";
    showTotals(result.totals);
    try {
        Report& report = Report::Take(QStringLiteral("ctkclosing"));
        FillClosingReport(report, result.record, txtTgl->text());
        report.Show();
    } catch (const ReportError& e) {
        qCWarning(lcClosing) << "closing report failed:" << e.message();
        Messages::warning(QStringLiteral("Laporan closing tidak bisa ditampilkan: %1").arg(e.message()), kPesan, this);
    }
    P1->setValue(0);
    P1->show();
    Messages::plain(QStringLiteral("Proses Closing Selesai !"), QString(), this);
}

bool Closing::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || (box != txtSaldoAwal && box != txtTunai)) return QWidget::eventFilter(watched, event);
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
        return true;  // the selection paste
    if (event->type() == QEvent::FocusIn) {
        // The box's whole text is selected whenever it receives the focus, so the first
        // digit typed replaces the "0" (or an earlier amount) instead of following it: at
        // once for keys already on their way, and again after a click has placed the caret.
        SelectAllOnceFocused(box);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) return true;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (box->text().isEmpty()) {
            Messages::information(box == txtSaldoAwal ? kOpeningEmpty : kCashEmpty, kPesan, this);
            box->setFocus();
            return true;
        }
        // A text that is no amount stays as typed, refused with the reason ("1e5" is no
        // amount, not 15).
        const NumberEntry amount = ReadNumberEntry(box->text(), NumberKind::Amount, NumberSign::NonNegative);
        if (!amount.value) {
            Messages::information(amount.refusal, kPesan, this);
            box->setFocus();
            box->selectAll();
            return true;
        }
        box->setText(FormatNumber(*amount.value, kCloseFormat));
        if (box == txtSaldoAwal)
            txtTunai->setFocus();
        else if (cmdProses->isEnabled())
            cmdProses->setFocus();
        return true;
    }
    return false;
}

void FillClosingReport(Report& report, const ShiftClosingRecord& r, const QString& dateText)
{
    auto set = [&report](const char* name, const QString& text) {
        report.Section(2).Control(QString::fromLatin1(name)).SetCaption(text);
    };
    auto closeFormat = [](double v) { return FormatNumber(v, kCloseFormat); };
    // A sales row would repeat the page header page after page: the report is bound to none.
    report.SetData(ReportData {});
    set("lblTgl", dateText);
    set("lblKasir", r.kasir);
    set("lblStruk", QString::number(r.jml_struk));
    set("lblSales", closeFormat(r.jual));
    set("lblppn", FormatStandard(r.ppn));
    set("lblTotSales", closeFormat(r.tot_jual));
    set("lblKasAwal", closeFormat(r.saldo_awal));
    set("lblKasFisik", closeFormat(r.fisik));
    set("lblTunai", FormatStandard(r.tunai));
    set("lblDiscount", FormatStandard(r.disc));
    set("lblKredit", FormatStandard(r.hutang));
    set("lblDebit", FormatStandard(r.Debit));
    set("lblCredit", FormatStandard(r.credit));
    set("lblVoucher", FormatStandard(r.voucher));
    set("lblLain", FormatStandard(r.lain));
    set("lblTotPemb", closeFormat(r.tunai + r.hutang + r.Debit + r.credit + r.lain + r.voucher + r.disc));
    set("lblVariance", closeFormat(r.variance));
    set("lblKasir2", r.kasir);
}
