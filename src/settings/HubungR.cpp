#include "settings/HubungR.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/GlobalSettings.h"
#include "core/PoleDisplay.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/EnterAsTab.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/StationStore.h"
#include "platform/WindowChrome.h"
#include "platform/WindowTextFit.h"
#include "settings/DeviceManager.h"
#include "settings/database.h"
#include "ui/AccountPicker.h"
#include "ui/CleanText.h"
#include "ui/EventHook.h"
#include "ui/NumberBox.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

std::function<std::unique_ptr<PolePort>(const QString&)>& portMaker()
{
    static std::function<std::unique_ptr<PolePort>(const QString&)> make
        = [](const QString& text) { return MakePolePort(text); };
    return make;
}

QLineEdit* box(QWidget* parent, const char* name, int maxLength = 0, bool locked = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->setReadOnly(locked);
    return e;
}

// A length, a digit position or the VAT rate: never below 0, so a minus sign is refused as
// it is typed, and a paste must be a number; a typed letter stays for the save to refuse
// with the box's own range message.
void digitsBox(QLineEdit* e) { MakeNumberBox(e, NumberBoxRules {NumberKind::Quantity, NumberSign::NonNegative}); }

SkinButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new SkinButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* label(const QString& text, QWidget* parent, bool wrap = false)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(wrap);
    return l;
}

}  // namespace

HubungR::HubungR()
{
    SetUpToolWindow(this, QStringLiteral("HubungR"), QStringLiteral("Setup Properties"), QColor(222, 222, 222));

    auto* banner = label(QStringLiteral("Setup Properties"), this);
    banner->setObjectName(QStringLiteral("Label1"));
    banner->setFont(SansFont(14, true));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(accountsTab(), QStringLiteral("Perkiraan Penghubung"));
    SSTab1->addTab(tiersTab(), QStringLiteral("Label pada harga jual"));
    SSTab1->addTab(barcodeTab(), QStringLiteral("Menggunakan Barcode"));
    SSTab1->addTab(optionsTab(), QStringLiteral("Option Lain"));
    SSTab1->addTab(picturesTab(), QStringLiteral("Ubah Image (Gambar)"));
    SSTab1->addTab(poleTab(), QStringLiteral("Pole Display dan Timbangan"));
    SSTab1->setCurrentIndex(3);
    KeepTabsWhole(SSTab1);

    Command3 = button(this, "Command3", QStringLiteral("Simpan"));
    Command4 = button(this, "Command4", QStringLiteral("Keluar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(banner);
    lay->addWidget(SSTab1, 1);
    lay->addLayout(buttons);
    resize(760, 520);

    // Enter moves on in the tier, barcode and caption boxes.
    auto* enter = new EnterAsTab(this);
    for (QWidget* w : findChildren<QWidget*>())
        if (w != Text1 && w != Text2 && w != Text3 && w != Text4 && w != txtket1 && w != txtket2 && w != txtket3)
            enter->exclude(w);
    CleanTextBoxes(this);

    connect(Command3, &QPushButton::clicked, this, &HubungR::SaveStoreSettings);
    connect(Command4, &QPushButton::clicked, this, &QWidget::hide);
    connect(Check5, &QCheckBox::toggled, this, [this](bool on) {
        txtPPN->setEnabled(on);
        Option3->setEnabled(on);
        Option4->setEnabled(on);
    });
    connect(cmd_test, &QPushButton::clicked, this, &HubungR::PoleDisplayTest);
    connect(Command15, &QPushButton::clicked, this, [] { Windows::show<DeviceManager>(); });

    // Load: the open database, completed with the missing rows.
    try {
        show(StoreSettings::Load(AppConnection(), StationStore()));
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca pengaturan toko"), this);
    }
}

QWidget* HubungR::accountsTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    struct Line {
        const char* role;
        QLineEdit** number;
        const char* numberName;
        QLineEdit** description;
        const char* descriptionName;
        SkinButton** button;
        const char* buttonName;
        const char* slot;
    };
    const Line lines[] = {
        {"Perkiraan untuk menampung nilai KAS KECIL ", &t1, "t1", &t2, "t2", &Command1, "Command1", "Command27"},
        {"Perkiraan BIAYA saat kita memberikan DISKON kepada pelanggan ", &t3, "t3", &t4, "t4", &Command2, "Command2",
         "Command28"},
        {"Perkiraan untuk menampung nilai Pembayaran DEBIT CARD", &t5, "t5", &t6, "t6", &Command6, "Command6",
         "Command29"},
        {"Perkiraan untuk menampung nilai Pembayaran CREDIT CARD", &t7, "t7", &t8, "t8", &Command7, "Command7",
         "Command30"},
        {"Perkiraan untuk menampung nilai Pembayaran pilihan LAIN-LAIN", &t9, "t9", &t10, "t10", &Command8, "Command8",
         "Command31"},
        {"Perkiraan untuk menampung nilai PPN Penjualan", &t11, "t11", &t12, "t12", &Command9, "Command9", "Command32"},
        {"Perkiraan Simpanan untuk menampug nilai VOUCHER", &t16, "t16", &t17, "t17", &Command13, "Command13",
         "Command33"},
        {"Perkiraan Biaya saat pemberian VOUCHER ke pelanggan", &t18, "t18", &t19, "t19", &Command14, "Command14",
         "Command34"},
    };
    int row = 0;
    for (const Line& l : lines) {
        *l.number = box(tab, l.numberName, 0, true);
        *l.description = box(tab, l.descriptionName, 0, true);
        *l.button = button(tab, l.buttonName, QStringLiteral("..."));
        (*l.button)->setMaximumWidth(32);
        grid->addWidget(label(QString::fromLatin1(l.role), tab), row, 0, 1, 3);
        grid->addWidget(*l.number, row + 1, 0);
        grid->addWidget(*l.description, row + 1, 1);
        grid->addWidget(*l.button, row + 1, 2);
        QLineEdit* number = *l.number;
        QLineEdit* description = *l.description;
        const QString slot = QString::fromLatin1(l.slot);
        connect(*l.button, &QPushButton::clicked, this,
                [this, slot, number, description] { pickAccount(slot, number, description); });
        row += 2;
    }
    grid->setColumnStretch(1, 1);
    return tab;
}

QWidget* HubungR::tiersTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->addWidget(label(QStringLiteral("Sistem menyediakan tiga tingkatan harga jual, masing-masing dengan nama "
                                         "pembeda yang ditampilkan di form penjualan"),
                          tab, true),
                    0, 0, 1, 2);
    Text2 = box(tab, "Text2");
    Text3 = box(tab, "Text3");
    Text4 = box(tab, "Text4");
    grid->addWidget(label(QStringLiteral("Harga Cover"), tab), 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(label(QStringLiteral("Harga Jual 1"), tab), 2, 0);
    grid->addWidget(Text3, 2, 1);
    grid->addWidget(label(QStringLiteral("Harga Jual 2"), tab), 3, 0);
    grid->addWidget(Text4, 3, 1);
    grid->setRowStretch(4, 1);
    return tab;
}

QWidget* HubungR::barcodeTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->addWidget(label(QStringLiteral("Diantara semua daftar barang yang Anda miliki, berapakah jumlah digit pada "
                                         "barcode yang paling sedikit (pendek)"),
                          tab, true),
                    0, 0, 1, 3);
    Text1 = box(tab, "Text1", 2);
    digitsBox(Text1);
    grid->addWidget(label(QStringLiteral("Panjang Barcode paling sedikit"), tab), 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(label(QStringLiteral("Digit"), tab), 1, 2);
    grid->setRowStretch(2, 1);
    return tab;
}

QWidget* HubungR::optionsTab()
{
    auto* tab = new QWidget;
    auto* col = new QVBoxLayout(tab);
    col->addWidget(label(QStringLiteral("Anda dapat menambahkan 3 macam keterangan tambahan pada daftar barang yang "
                                        "Anda punya, sesuaikan pengelompokan keterangan dengan kebutuhan Anda"),
                         tab, true));
    auto* captions = new QGridLayout;
    txtket1 = box(tab, "txtket1");
    txtket2 = box(tab, "txtket2");
    txtket3 = box(tab, "txtket3");
    captions->addWidget(label(QStringLiteral("Keterangan 1"), tab), 0, 0);
    captions->addWidget(txtket1, 0, 1);
    captions->addWidget(label(QStringLiteral("Keterangan 2"), tab), 1, 0);
    captions->addWidget(txtket2, 1, 1);
    captions->addWidget(label(QStringLiteral("Keterangan 3"), tab), 2, 0);
    captions->addWidget(txtket3, 2, 1);
    col->addLayout(captions);
    auto check = [tab](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, tab);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    chkLockVoucher = check("chkLockVoucher", QStringLiteral("Aktifkan Fasilitas Saldo Voucher Tidak Bisa Minus"));
    Check2 = check("Check2", QStringLiteral("Aktifkan Fasilitas KEMBALIAN bisa untuk bayar PIUTANG"));
    Check4 = check("Check4", QStringLiteral("Aktifkan Fasilitas Tutup Transaksi Penjualan Tiap Shift"));
    chkUbahHarga = check("chkUbahHarga",
                         QStringLiteral("Aktifkan Fasilitas Ubah Harga Jual  Otomatis Ketika Pilih "
                                        "Tingkatan Harga Lainnya Diform Penjualan"));
    for (QCheckBox* c : {chkLockVoucher, Check2, Check4, chkUbahHarga}) col->addWidget(c);
    // The rate box sits in the gap of the VAT caption, before the percent sign.
    Check5 = check("Check5",
                   QStringLiteral("Aktifkan PPN                %  Untuk Barang Yang BKP Saat Transaksi "
                                  "Penjualan"));
    txtPPN = box(Check5, "txtPPN", 3);
    digitsBox(txtPPN);
    txtPPN->setGeometry(112, 0, 36, 20);
    col->addWidget(Check5);
    auto* options = new QHBoxLayout;
    auto* group = new QWidget(tab);
    auto* groupLay = new QHBoxLayout(group);
    Option3 = new QRadioButton(QStringLiteral("Harga Jual Belum Termasuk PPN"), group);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = new QRadioButton(QStringLiteral("Harga Jual Sudah Termasuk PPN"), group);
    Option4->setObjectName(QStringLiteral("Option4"));
    groupLay->addWidget(Option3);
    groupLay->addWidget(Option4);
    options->addWidget(group);
    options->addStretch();
    col->addLayout(options);
    col->addStretch();
    return tab;
}

QWidget* HubungR::picturesTab()
{
    auto* tab = new QWidget;
    auto* col = new QVBoxLayout(tab);
    auto* background = new QGroupBox(QStringLiteral("Background Halaman Utama"), tab);
    auto* bg = new QGridLayout(background);
    bg->addWidget(label(QStringLiteral("Anda dapat merubah latar belakang gambar pada menu utama, persiapkan gambar "
                                       "Anda, kemudian silahkan Anda ubah Background dengan memilih tombol disamping"),
                        background, true),
                  0, 0, 1, 3);
    Text11 = box(background, "Text11", 0, true);
    Command5 = button(background, "Command5", QStringLiteral("UBAH"));
    bg->addWidget(label(QStringLiteral("File gambar :"), background), 1, 0);
    bg->addWidget(Text11, 1, 1);
    bg->addWidget(Command5, 1, 2);
    col->addWidget(background);

    auto* promo = new QGroupBox(QStringLiteral("Image Promosi"), tab);
    auto* pg = new QGridLayout(promo);
    pg->addWidget(label(QStringLiteral("Pilih tiga gambar yang ingin Anda tampilkan di form penjualan"), promo), 0, 0,
                  1, 3);
    Text15 = box(promo, "Text15", 2);
    // Seconds: a pasted text must be a number, a typed one once entered, and the save checks
    // its range. Entering the box selects its text, so a typed value replaces it.
    MakeNumberBox(Text15, NumberBoxRules {NumberKind::Quantity, NumberSign::NonNegative, true});
    Text15->installEventFilter(new EventHook(Text15, [](QObject* watched, QEvent* event) {
        if (event->type() == QEvent::FocusIn) {
            auto* e = static_cast<QLineEdit*>(watched);
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
        }
        return false;
    }));
    auto* duration = new QHBoxLayout;
    duration->addWidget(label(QStringLiteral("Durasi"), promo));
    duration->addWidget(Text15);
    duration->addWidget(label(QStringLiteral("detik"), promo));
    duration->addStretch();
    pg->addLayout(duration, 1, 0, 1, 3);
    Text12 = box(promo, "Text12", 0, true);
    Text13 = box(promo, "Text13", 0, true);
    Text14 = box(promo, "Text14", 0, true);
    Command10 = button(promo, "Command10", QStringLiteral("PILIH"));
    Command11 = button(promo, "Command11", QStringLiteral("PILIH"));
    Command12 = button(promo, "Command12", QStringLiteral("PILIH"));
    const std::tuple<const char*, QLineEdit*, SkinButton*, const char*> images[] = {
        {"Image 1  :", Text12, Command10, "im1"},
        {"Image 2  :", Text13, Command11, "im2"},
        {"Image 3  :", Text14, Command12, "im3"},
    };
    int row = 2;
    for (const auto& [caption, text, b, key] : images) {
        pg->addWidget(label(QString::fromLatin1(caption), promo), row, 0);
        pg->addWidget(text, row, 1);
        pg->addWidget(b, row, 2);
        const QString k = QString::fromLatin1(key);
        QLineEdit* mirror = text;
        connect(b, &QPushButton::clicked, this, [this, k, mirror] { pickPicture(k, mirror); });
        ++row;
    }
    connect(Command5, &QPushButton::clicked, this, [this] { pickPicture(QStringLiteral("bgr"), Text11); });
    col->addWidget(promo);
    col->addStretch();
    return tab;
}

QWidget* HubungR::poleTab()
{
    auto* tab = new QWidget;
    auto* col = new QVBoxLayout(tab);
    Check1 = new QCheckBox(QStringLiteral("Saya menggunakan Pole Display merk POSIFLEX Mode Noritek"), tab);
    Check1->setObjectName(QStringLiteral("Check1"));
    col->addWidget(Check1);
    auto* pole = new QGroupBox(QStringLiteral("Pole Display"), tab);
    auto* pg = new QGridLayout(pole);
    Text5 = box(pole, "Text5");
    Text6 = box(pole, "Text6", 40);
    Command15 = button(pole, "Command15", QStringLiteral("Device Manager"));
    cmd_test = button(pole, "cmd_test", QStringLiteral("Test"));
    pg->addWidget(label(QStringLiteral("Comm Port"), pole), 0, 0);
    pg->addWidget(Text5, 0, 1);
    pg->addWidget(Command15, 0, 2);
    pg->addWidget(label(QStringLiteral("Scroll Text"), pole), 1, 0);
    pg->addWidget(Text6, 1, 1);
    pg->addWidget(cmd_test, 1, 2);
    col->addWidget(pole);

    Check3 = new QCheckBox(QStringLiteral("Saya menggunakan timbangan digital untuk penjualan"), tab);
    Check3->setObjectName(QStringLiteral("Check3"));
    col->addWidget(Check3);
    auto* scale = new QGroupBox(QStringLiteral("Timbangan Digital"), tab);
    auto* sg = new QGridLayout(scale);
    Text7 = box(scale, "Text7", 2);
    Text8 = box(scale, "Text8", 2);
    Text9 = box(scale, "Text9", 2);
    Text10 = box(scale, "Text10", 2);
    for (QLineEdit* e : {Text7, Text8, Text9, Text10}) digitsBox(e);
    auto* valueKind = new QWidget(scale);
    auto* vk = new QHBoxLayout(valueKind);
    vk->setContentsMargins(0, 0, 0, 0);
    Option1 = new QRadioButton(QStringLiteral("HARGA"), valueKind);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("QTY / BERAT"), valueKind);
    Option2->setObjectName(QStringLiteral("Option2"));
    vk->addWidget(Option1);
    vk->addWidget(Option2);
    sg->addWidget(label(QStringLiteral("KODE BARANG"), scale), 0, 0);
    sg->addWidget(label(QStringLiteral("mulai digit "), scale), 0, 1);
    sg->addWidget(Text7, 0, 2);
    sg->addWidget(label(QStringLiteral("sepanjang"), scale), 0, 3);
    sg->addWidget(Text8, 0, 4);
    sg->addWidget(label(QStringLiteral("digit"), scale), 0, 5);
    sg->addWidget(valueKind, 1, 0);
    sg->addWidget(label(QStringLiteral("mulai digit "), scale), 1, 1);
    sg->addWidget(Text9, 1, 2);
    sg->addWidget(label(QStringLiteral("sepanjang"), scale), 1, 3);
    sg->addWidget(Text10, 1, 4);
    sg->addWidget(label(QStringLiteral("digit"), scale), 1, 5);
    col->addWidget(scale);
    col->addStretch();
    return tab;
}

void HubungR::showEvent(QShowEvent* event)
{
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}

StoreSettingsValues HubungR::values() const
{
    StoreSettingsValues v;
    const QLineEdit* pairs[8][2]
        = {{t1, t2}, {t3, t4}, {t5, t6}, {t7, t8}, {t9, t10}, {t11, t12}, {t16, t17}, {t18, t19}};
    for (size_t i = 0; i < 8; ++i) v.accounts[i] = {pairs[i][0]->text(), pairs[i][1]->text()};
    v.barcode = Text1->text();
    v.h1 = Text2->text();
    v.h2 = Text3->text();
    v.h3 = Text4->text();
    v.k1 = txtket1->text();
    v.k2 = txtket2->text();
    v.k3 = txtket3->text();
    v.poleDisplay = Check1->isChecked();
    v.commPD = Text5->text();
    v.st = Text6->text();
    v.kembalian = Check2->isChecked();
    v.closing = Check4->isChecked();
    v.statusppn = Check5->isChecked();
    v.ppncashier = txtPPN->text();
    v.pricesIncludeVat = !Option3->isChecked();
    v.lockvoucher = chkLockVoucher->isChecked();
    v.autoubahharga = chkUbahHarga->isChecked();
    v.tmbg = Check3->isChecked();
    v.tkd1 = Text7->text();
    v.tkd2 = Text8->text();
    v.thrgIsPrice = Option1->isChecked();
    v.thrg1 = Text9->text();
    v.thrg2 = Text10->text();
    v.pictures = {Text11->text(), Text12->text(), Text13->text(), Text14->text()};
    v.duration = Text15->text();
    return v;
}

void HubungR::show(const StoreSettingsValues& v)
{
    QLineEdit* pairs[8][2] = {{t1, t2}, {t3, t4}, {t5, t6}, {t7, t8}, {t9, t10}, {t11, t12}, {t16, t17}, {t18, t19}};
    for (size_t i = 0; i < 8; ++i) {
        pairs[i][0]->setText(v.accounts[i].nomor);
        pairs[i][1]->setText(v.accounts[i].deskripsi);
    }
    Text1->setText(v.barcode);
    Text2->setText(v.h1);
    Text3->setText(v.h2);
    Text4->setText(v.h3);
    txtket1->setText(v.k1);
    txtket2->setText(v.k2);
    txtket3->setText(v.k3);
    Check1->setChecked(v.poleDisplay);
    Text5->setText(v.commPD);
    Text6->setText(v.st);
    Check2->setChecked(v.kembalian);
    Check4->setChecked(v.closing);
    Check5->setChecked(v.statusppn);
    txtPPN->setEnabled(v.statusppn);
    Option3->setEnabled(v.statusppn);
    Option4->setEnabled(v.statusppn);
    txtPPN->setText(v.ppncashier);
    (v.pricesIncludeVat ? Option4 : Option3)->setChecked(true);
    chkLockVoucher->setChecked(v.lockvoucher);
    chkUbahHarga->setChecked(v.autoubahharga);
    Check3->setChecked(v.tmbg);
    Text7->setText(v.tkd1);
    Text8->setText(v.tkd2);
    (v.thrgIsPrice ? Option1 : Option2)->setChecked(true);
    Text9->setText(v.thrg1);
    Text10->setText(v.thrg2);
    Text11->setText(v.pictures[0]);
    Text12->setText(v.pictures[1]);
    Text13->setText(v.pictures[2]);
    Text14->setText(v.pictures[3]);
    Text15->setText(v.duration);
}

void HubungR::pickAccount(const QString& slot, QLineEdit* number, QLineEdit* description)
{
    AccountPicker::Ask({slot, AccountPicker::Fill::DetailAccounts, number, description, nullptr});
}

void HubungR::pickPicture(const QString& key, QLineEdit* mirror)
{
    Windows::get<database>()->ShowPictureMode(key, mirror);
}

void HubungR::SaveStoreSettings()
{
    StationStore station;
    StoreSettingsSaveResult r;
    try {
        r = StoreSettings::Save(AppConnection(), station, values(), GlobalSettings::instance());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("menyimpan pengaturan toko"), this);
        return;
    }
    using Outcome = StoreSettingsSaveResult::Outcome;
    if (r.outcome == Outcome::Refused) {
        Messages::plain(r.message, r.title, this);
        if (QWidget* w = findChild<QWidget*>(r.focus)) {
            // A refused box on another tab: bring its tab forward first.
            for (int i = 0; i < SSTab1->count(); ++i)
                if (SSTab1->widget(i)->isAncestorOf(w)) SSTab1->setCurrentIndex(i);
            w->setFocus();
        }
        return;
    }
    if (r.outcome == Outcome::DatabaseFailed) {
        Messages::warning(r.message + QLatin1Char('\n') + r.cause, r.title, this);
        return;
    }
    if (r.portRejected)
        Messages::plain(QStringLiteral("Comm Port isi dengan COM1-COM9/USB "), QStringLiteral("Pesan Kesalahan"), this);
    Text6->setText(r.idleTextShown);
    if (!r.stationError.isEmpty()) {
        qCWarning(lcSettings) << r.stationError;
        Messages::warning(r.stationError, QString(), this);
        return;  // the rows are stored; the window stays open for another try
    }
    Messages::plain(QStringLiteral("Data sudah disimpan!"), QStringLiteral("Pesan"), this);
    close();
}

void HubungR::PoleDisplayTest()
{
    const QString port = Text5->text();
    const QString head = port.left(3);
    std::unique_ptr<PolePort> device;
    if (head == QLatin1String("COM") || head == QLatin1String("USB")) device = portMaker()(port);
    if (!device) {
        Messages::plain(QStringLiteral("Posiflex Port Select error..."), QString(), this);
        return;
    }
    PoleDisplay pole(device.get());
    pole.clear_posiflex();
    PoleScreenState idle;
    idle.poleText = Text6->text();
    pole.tulis_posiflex(idle);
    device->close();
}

void HubungR::setPolePortMaker(std::function<std::unique_ptr<PolePort>(const QString&)> make)
{
    portMaker() = make ? std::move(make) : [](const QString& text) { return MakePolePort(text); };
}
