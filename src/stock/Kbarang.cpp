#include "stock/Kbarang.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/GlobalSettings.h"
#include "core/SettingRows.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Clock.h"
#include "platform/EnterAsTab.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "stock/EditorBoxes.h"
#include "ui/AccountPicker.h"
#include "ui/CleanText.h"
#include "ui/ItemEditorPeers.h"
#include "ui/NumberBox.h"
#include "ui/SkinButton.h"

namespace { }  // namespace

Kbarang::Kbarang()
{
    setObjectName(QStringLiteral("Kbarang"));
    setWindowTitle(QStringLiteral("Koreksi Data Barang"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);

    Label3 = HeadingBand(this, QStringLiteral("Label3"), QStringLiteral("Koreksi Data Barang"));
    Frame1 = new QGroupBox(QStringLiteral("Koreksi Data Barang"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    txtkode = Box(Frame1, QStringLiteral("txtkode"));
    txtkode->setReadOnly(true);
    txtkode->setMaxLength(12);
    txtkode->setToolTip(QStringLiteral(" Kode barang tidak bisa diedit "));
    txtnama = Box(Frame1, QStringLiteral("txtnama"));
    txtnama->setMaxLength(100);
    Label1 = Caption(Frame1, QStringLiteral("Label1"), QStringLiteral("Nomor Perkiraan Penghubung :"));
    pbarang = Box(Frame1, QStringLiteral("pbarang"));
    pb = Box(Frame1, QStringLiteral("pb"));
    ppendapatan = Box(Frame1, QStringLiteral("ppendapatan"));
    pp = Box(Frame1, QStringLiteral("pp"));
    phpp = Box(Frame1, QStringLiteral("phpp"));
    ph = Box(Frame1, QStringLiteral("ph"));
    auto arrow = [this](const QString& name) {
        auto* b = new SkinButton(QStringLiteral("\u25BC"), Frame1);
        b->setObjectName(name);
        b->setFixedSize(28, 24);
        return b;
    };
    Command2 = arrow(QStringLiteral("Command2"));
    Command3 = arrow(QStringLiteral("Command3"));
    Command4 = arrow(QStringLiteral("Command4"));
    txtjual = Box(Frame1, QStringLiteral("txtjual"));
    txtjual->setToolTip(QStringLiteral(" Masukkan harga jual disini (per satuan normal unit) "));
    SetUpNumberBox(txtjual, BoxKeys::Amount, false);
    txtjumlah = Box(Frame1, QStringLiteral("txtjumlah"));
    txtjumlah->setToolTip(QStringLiteral(" Masukkan jumlah yang tersedia di gudang (normal Unit) "));
    SetUpNumberBox(txtjumlah, BoxKeys::Quantity, false);
    txtstok = Box(Frame1, QStringLiteral("txtstok"));
    txtstok->setToolTip(
        QStringLiteral(" Masukkan Stock minimum sebagai penanda bahwa barang tersebut sudah waktunya beli lagi "));
    normal1 = Box(Frame1, QStringLiteral("normal1"));
    normal1->setToolTip(QStringLiteral(" Normal Unit tidak boleh diedit "));
    big1 = Box(Frame1, QStringLiteral("big1"));
    big1->setToolTip(QStringLiteral(
        " Masukkan satuan Big Unit (misal : PAK). jika tidak ada, isi sama dengan Normal unit dan konversi = 1 "));
    konversi = Box(Frame1, QStringLiteral("konversi"));
    konversi->setToolTip(
        QStringLiteral("Masukkan Angka pengali dari Normal unit ke Big Unit ( misal 1 PAK = 12 PCS )"));
    // No key filter on these two: what does not read is refused when the correction is saved.
    for (QLineEdit* e : {txtstok, konversi})
        MakeNumberBox(e, NumberBoxRules {NumberKind::Quantity, NumberSign::NonNegative, false});
    normal2 = Box(Frame1, QStringLiteral("normal2"));
    big2 = Box(Frame1, QStringLiteral("big2"));
    for (QLineEdit* e : {normal2, big2}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    Check1 = new QCheckBox(QStringLiteral("Barang ini sudah tidak aktif "), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral(
        " Cawang disini jika barang tersebut sudah tidak dipakai dan dipindah ke daftar barang tidak aktif "));
    cmdupdate = new SkinButton(QStringLiteral("Update"), this);
    cmdupdate->setObjectName(QStringLiteral("cmdupdate"));
    cmdupdate->setBackColor(QColor(0, 160, 0));
    cmdKeluar = new SkinButton(QStringLiteral("Keluar"), this);
    cmdKeluar->setObjectName(QStringLiteral("cmdKeluar"));
    cmdKeluar->setBackColor(QColor(192, 0, 0));
    for (SkinButton* b : {cmdupdate, cmdKeluar}) {
        b->setForeColor(Qt::white);
        b->setFont(SansFont(10, true));
        b->setMinimumSize(100, 34);
    }
    // Hidden: the warehouse quantity and the total stock as filled, the price; the clock.
    Text1 = Box(this, QStringLiteral("Text1"), QStringLiteral("Text1"));
    Text2 = Box(this, QStringLiteral("Text2"), QStringLiteral("Text2"));
    Text3 = Box(this, QStringLiteral("Text3"), QStringLiteral("Text3"));
    Label13 = Caption(this, QStringLiteral("Label13"), ClockText());
    for (QWidget* w : std::initializer_list<QWidget*> {Text1, Text2, Text3, Label13}) {
        w->setVisible(false);
        w->setFocusPolicy(Qt::NoFocus);
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Label13->setText(ClockText()); });
    Timer1->start();

    auto* g = new QGridLayout(Frame1);
    int r = 0;
    g->addWidget(Caption(Frame1, QStringLiteral("lblKode"), QStringLiteral("Kode Barang")), r, 0);
    g->addWidget(txtkode, r++, 1, 1, 3);
    g->addWidget(Caption(Frame1, QStringLiteral("lblNama"), QStringLiteral("Nama Barang")), r, 0);
    g->addWidget(txtnama, r++, 1, 1, 3);
    g->addWidget(Label1, r++, 0, 1, 4);
    const std::tuple<const char*, QLineEdit*, QLineEdit*, SkinButton*> accounts[] = {
        {"Persediaan", pbarang, pb, Command2}, {"Pendapatan", ppendapatan, pp, Command3}, {"HPP", phpp, ph, Command4}};
    for (const auto& [caption, number, description, button] : accounts) {
        g->addWidget(new QLabel(QString::fromLatin1(caption), Frame1), r, 0);
        g->addWidget(number, r, 1);
        g->addWidget(button, r, 2);
        g->addWidget(description, r++, 3);
    }
    g->addWidget(Caption(Frame1, QStringLiteral("lblJual"), QStringLiteral("Harga Jual")), r, 0);
    g->addWidget(txtjual, r++, 1);
    g->addWidget(Caption(Frame1, QStringLiteral("lblJumlah"), QStringLiteral("Jumlah ")), r, 0);
    g->addWidget(txtjumlah, r++, 1);
    g->addWidget(Caption(Frame1, QStringLiteral("lblStok"), QStringLiteral("Minimum Level ")), r, 0);
    g->addWidget(txtstok, r++, 1);
    auto* units = new QGroupBox(QStringLiteral("Satuan"), Frame1);
    auto* ul = new QGridLayout(units);
    ul->addWidget(new QLabel(QStringLiteral("Normal Unit"), units), 0, 0);
    ul->addWidget(normal1, 0, 1);
    ul->addWidget(new QLabel(QStringLiteral("Big Unit"), units), 1, 0);
    ul->addWidget(big1, 1, 1);
    auto* conv = new QGroupBox(QStringLiteral("Konversi"), Frame1);
    auto* cl = new QHBoxLayout(conv);
    cl->addWidget(new QLabel(QStringLiteral("1"), conv));
    cl->addWidget(big2);
    cl->addWidget(new QLabel(QStringLiteral("="), conv));
    cl->addWidget(konversi);
    cl->addWidget(normal2);
    g->addWidget(units, r, 0, 1, 2);
    g->addWidget(conv, r++, 2, 1, 2);
    g->addWidget(Check1, r++, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdupdate);
    buttons->addWidget(cmdKeluar);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 8);
    lay->addWidget(Label3);
    lay->addWidget(Frame1, 1);
    lay->addLayout(buttons);

    QWidget* order[] = {txtnama, Command2, Command3, Command4, txtjual,   txtjumlah, txtstok,
                        normal1, big1,     konversi, Check1,   cmdupdate, cmdKeluar};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    auto* enter = new EnterAsTab(this);
    CleanTextBoxes(this);
    for (QWidget* w : std::initializer_list<QWidget*> {cmdupdate, cmdKeluar, Command2, Command3, Command4})
        enter->exclude(w);
    enter->moveOnFrom(Check1);  // the one check box whose Enter moves on, as the boxes' does

    connect(cmdupdate, &QPushButton::clicked, this, &Kbarang::CorrectItem);
    connect(cmdKeluar, &QPushButton::clicked, this, &Kbarang::Keluar);
    connect(normal1, &QLineEdit::textChanged, normal2, &QLineEdit::setText);
    connect(big1, &QLineEdit::textChanged, big2, &QLineEdit::setText);
    auto pick = [this](SkinButton* arrowButton, const QString& slot, AccountPicker::Fill fill, QLineEdit* number,
                       QLineEdit* description, QWidget* next) {
        connect(arrowButton, &QPushButton::clicked, this, [=] {
            AccountPicker::Ask({slot, fill, number, description, next});
        });
    };
    pick(Command2, QStringLiteral("Command81"), AccountPicker::Fill::Assets, pbarang, pb, Command3);
    pick(Command3, QStringLiteral("Command91"), AccountPicker::Fill::Income, ppendapatan, pp, Command4);
    pick(Command4, QStringLiteral("Command101"), AccountPicker::Fill::CostOfGoods, phpp, ph, txtjual);
    for (SkinButton* b : {Command2, Command3, Command4}) b->installEventFilter(this);
    txtnama->installEventFilter(this);

    try {
        OpenDatabase();
    } catch (const DbError& e) {
        LogIgnored(lcStock, "opening the database for the item correction", e);
    }
    try {
        if (SettingRows::Fresh(AppConnection()).FlagIs(QStringLiteral("ubahharga"), QStringLiteral("y")))
            txtjumlah->setEnabled(false);
    } catch (const DbError& e) {
        LogIgnored(lcStock, "reading LockWarehouseQtyEntry", e);
    }
    resize(620, 560);
}

bool Kbarang::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtnama && key == Qt::Key_Escape) {
            Keluar();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<SkinButton*>(watched)) {
            static_cast<SkinButton*>(watched)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Kbarang::OpenItemCorrection(const QString& kode)
{
    std::optional<ItemRecord> item;
    try {
        item = ItemEdits::Load(AppConnection(), kode);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca data barang"), this);
        return;
    }
    if (!item) {
        Messages::warning(QStringLiteral("Barang dengan kode %1 tidak ditemukan !").arg(kode), QStringLiteral("Pesan"),
                          this);
        return;
    }
    const ItemRecord& it = *item;
    auto text = [&](const char* c) { return it.value(QString::fromLatin1(c)).toString(); };
    txtkode->setText(text("kode"));
    txtnama->setText(text("nama"));
    txtjual->setText(FormatStandard(it.number(QStringLiteral("harga_jual"))));
    pbarang->setText(text("perkiraan_barang"));
    phpp->setText(text("perkiraan_hpp"));
    ppendapatan->setText(text("perkiraan_pendapatan"));
    pb->setText(text("deskripsi_barang"));
    pp->setText(text("deskripsi_pendapatan"));
    ph->setText(text("deskripsi_hpp"));
    const QString status = text("Status");
    if (status == QLatin1String("Aktif"))
        Check1->setChecked(false);
    else if (status == QLatin1String("Tidak Aktif"))
        Check1->setChecked(true);
    normal1->setText(text("nunit"));
    big1->setText(text("bunit"));
    konversi->setText(PlainNumber(it.number(QStringLiteral("konversi"))));
    txtstok->setText(PlainNumber(it.number(QStringLiteral("stok_min"))));
    // The quantity box holds the warehouse quantity; the hidden boxes what a ledger row needs.
    const double warehouse = it.number(QStringLiteral("jumlah_akhir"));
    txtjumlah->setText(PlainNumber(warehouse));
    Text1->setText(PlainNumber(warehouse));
    Text2->setText(PlainNumber(it.number(QStringLiteral("jumlah_etalase")) + warehouse));
    Text3->setText(FormatStandard(it.number(QStringLiteral("harga_jual"))));
    loaded_ = item;
    show();
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
    txtnama->setFocus();
    normal1->setReadOnly(true);
}

void Kbarang::Keluar()
{
    ItemEditorPeers::ShowList();
    close();
}

void Kbarang::CorrectItem()
{
    if (!loaded_) return;
    if (txtnama->text().trimmed().isEmpty()) {
        Messages::plain(ItemEdits::NameMissingText(), QStringLiteral("Pesan"), this);
        txtnama->setFocus();
        return;
    }
    if (ReadBoxNumber(konversi).refusal == TooLargeMessage(NumberKind::Quantity)) {
        ReadNumberBox(konversi, QStringLiteral("Konversi"), this);
        return;
    }
    const auto conv = ReadBoxNumber(konversi).value;
    if (!conv || *conv < 1) {
        Messages::information(QStringLiteral("Konversi Minimal 1 "), QStringLiteral("Pesan"), this);
        konversi->setFocus();
        return;
    }
    const auto price = ReadNumberBox(txtjual, QStringLiteral("Harga Jual"), this);
    if (!price) return;
    const auto qty = ReadNumberBox(txtjumlah, QStringLiteral("Jumlah"), this);
    if (!qty) return;
    const auto stokMin = ReadNumberBox(txtstok, QStringLiteral("Minimum Level"), this);
    if (!stokMin) return;

    ItemSave s;
    s.kode = txtkode->text().trimmed();
    s.loaded = *loaded_;
    s.columns
        = {{QStringLiteral("harga_jual"), *price},
           {QStringLiteral("nama"), txtnama->text()},
           {QStringLiteral("perkiraan_hpp"), phpp->text()},
           {QStringLiteral("deskripsi_hpp"), ph->text()},
           {QStringLiteral("deskripsi_pendapatan"), pp->text()},
           {QStringLiteral("deskripsi_barang"), pb->text()},
           {QStringLiteral("perkiraan_barang"), pbarang->text()},
           {QStringLiteral("perkiraan_pendapatan"), ppendapatan->text()},
           {QStringLiteral("manual"), 0},
           {QStringLiteral("Status"), Check1->isChecked() ? QStringLiteral("Tidak Aktif") : QStringLiteral("Aktif")},
           {QStringLiteral("nunit"), normal1->text()},
           {QStringLiteral("bunit"), big1->text()},
           {QStringLiteral("konversi"), *conv},
           {QStringLiteral("stok_min"), *stokMin}};
    if (txtjumlah->isEnabled() && *qty != loaded_->number(QStringLiteral("jumlah_akhir"))) s.warehouse = *qty;
    s.deactivate = Check1->isChecked();
    s.nama = txtnama->text();
    s.unit = normal1->text();
    s.timeText = Label13->text();
    s.userName = GlobalSettings::instance().Text2;
    s.today = Clock::instance().today();
    s.price = ParseNumber(Text3->text()).value_or(0);

    ItemEdits::Outcome o;
    try {
        o = ItemEdits::Save(AppConnection(), s);
    } catch (const DbError& e) {
        qCWarning(lcStock) << "item correction failed:" << e.message();
        Messages::warning(ItemEdits::FailureText() + QStringLiteral("\r\n") + e.message(), QStringLiteral("Pesan"),
                          this);
        return;
    }
    using R = ItemEdits::Result;
    switch (o.result) {
    case R::Saved:
        close();
        ItemEditorPeers::ReloadList();
        return;
    case R::LockTaken:
        Messages::warning(ItemEdits::BusyWarning(), QStringLiteral("Pesan"), this);
        return;
    case R::ItemMissing:
        Messages::warning(ItemEdits::FailureText() + QStringLiteral("\r\n") + o.message(), QStringLiteral("Pesan"),
                          this);
        return;
    case R::HasStock:
    case R::UnpostedLines:
    case R::NotImported:
        Messages::information(o.message(), QString(), this);
        return;
    default:
        Messages::warning(o.message(), QStringLiteral("Pesan"), this);
        return;
    }
}
