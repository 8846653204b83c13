#include "app/Menu.h"
#include "data/DbErrorBox.h"
#include "platform/Fonts.h"
#include "platform/Log.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/MDIForm1.h"
#include "app/UbahPassword.h"
#include "app/frmSplash.h"
#include "app/konfrimTanya.h"
#include "closing/CetakUlang.h"
#include "closing/Reset.h"
#include "core/AccessRights.h"
#include "core/SettingRows.h"
#include "core/StationSettings.h"
#include "core/UnclosedSalesGuard.h"
#include "customers/Dpelanggan.h"
#include "data/AppDatabase.h"
#include "items/BarangH.h"
#include "items/DGrup.h"
#include "items/Dbarang.h"
#include "items/Ddep.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/OwnFiles.h"
#include "reports/Laporan.h"
#include "settings/BackupDatabase.h"
#include "settings/HubungR.h"
#include "settings/SetupL.h"
#include "settings/database.h"
#include "stock/UpdateBarang.h"
#include "ui/CleanText.h"
#include "ui/MenuProgress.h"
#include "ui/NumberBox.h"
#include "ui/SalesScreenLauncher.h"
#include "ui/Windows.h"

namespace {

const QString kBackgroundRefusedMessage = QStringLiteral("Gambar latar belakang %1 tidak dimuat: %2");
const QColor kWindowColor(30, 72, 144);
const QColor kSidebarColor(46, 109, 216);
const QColor kMarkerColor(255, 255, 0);

void fill(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

QFrame* plainFrame(QWidget* parent, const QString& name, const QColor& color)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::NoFrame);
    fill(f, color);
    f->setMouseTracking(true);
    return f;
}

}  // namespace

Menu::Menu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Menu"));
    fill(this, kWindowColor);
    setMouseTracking(true);

    buildSidebar();

    FraVersiAplikasi = plainFrame(this, QStringLiteral("FraVersiAplikasi"), kWindowColor);
    FraVersiAplikasi->installEventFilter(this);
    buildContent(FraVersiAplikasi);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FrameSidebar);
    layout->addWidget(FraVersiAplikasi, 1);

    selectTab(0);
}

void Menu::buildSidebar()
{
    FrameSidebar = plainFrame(this, QStringLiteral("FrameSidebar"), kSidebarColor);
    FrameSidebar->setFixedWidth(270);
    FrameSidebar->installEventFilter(this);

    Image1 = new QLabel(FrameSidebar);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setMinimumHeight(120);
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* column = new QVBoxLayout(FrameSidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);  // thin strips of the sidebar colour between the tabs
    column->addWidget(Image1, 3);

    const struct {
        SkinButton** button;
        QFrame** marker;
        const char* name;
        const char* markerName;
        const char* caption;
    } defs[] = {
        {&CmdTransaksi, &FTrans, "CmdTransaksi", "FTrans", "Transaksi"},
        {&cmdMaster, &FData, "cmdMaster", "FData", "Master Data"},
        {&cmdLaporan, &FLap, "cmdLaporan", "FLap", "Laporan"},
        {&cmdPengaturan, &FPengaturan, "cmdPengaturan", "FPengaturan", "Pengaturan"},
        {&cmdDatabase, &FDb, "cmdDatabase", "FDb", "Database"},
        {&cmdLain, &Flain, "cmdLain", "Flain", "Lain-lain"},
        {&cmdKeluar, &Fkeluar, "cmdKeluar", "Fkeluar", "Keluar"},
    };
    int index = 0;
    for (const auto& d : defs) {
        auto* row = new QWidget(FrameSidebar);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(0);
        QFrame* marker = plainFrame(row, QString::fromLatin1(d.markerName), kMarkerColor);
        marker->setFixedWidth(7);
        QSizePolicy keep = marker->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        marker->setSizePolicy(keep);
        auto* button = new SkinButton(QString::fromLatin1(d.caption), row);
        button->setObjectName(QString::fromLatin1(d.name));
        button->setFont(SansFont(14.25, true));
        button->setForeColor(Qt::white);
        button->setBackColor(kSidebarColor);
        button->setHighlightColor(index == 6 ? QColor(255, 0, 0) : QColor(255, 255, 0));
        button->setMinimumHeight(48);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        rowLayout->addWidget(marker);
        rowLayout->addWidget(button, 1);
        column->addWidget(row, 2);
        *d.button = button;
        *d.marker = marker;
        connect(button, &QPushButton::clicked, this, [this, index] { selectTab(index); });
        ++index;
    }
    column->addStretch(1);
}

SkinButton* Menu::contentButton(QFrame* frame, const QString& name, const QString& caption, const QColor& base,
                                const QColor& hover)
{
    auto* b = new SkinButton(caption, frame);
    b->setObjectName(name);
    b->setFont(SansFont(15.75, true));
    b->setForeColor(Qt::white);
    b->setBackColor(base);
    b->setHighlightColor(base);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setMinimumHeight(60);
    b->installEventFilter(this);
    contents_.push_back({b, frame, base, hover});
    return b;
}

void Menu::buildContent(QWidget* area)
{
    lblNama = new QLabel(QStringLiteral("Nama Perusahaan"), area);
    lblNama->setObjectName(QStringLiteral("lblNama"));
    lblNama->setFont(SansFont(15.75, true));
    lblNama->setStyleSheet(QStringLiteral("color: white;"));
    lblNama->setAlignment(Qt::AlignCenter);
    lblAlamat = new QLabel(QStringLiteral("Alamat"), area);
    lblAlamat->setObjectName(QStringLiteral("lblAlamat"));
    lblAlamat->setFont(SansFont(12, true));
    lblAlamat->setStyleSheet(QStringLiteral("color: rgb(255,255,128);"));
    lblAlamat->setAlignment(Qt::AlignCenter);
    lblAlamat->setWordWrap(true);
    lblVersiAplikasi = new QLabel(QStringLiteral("Versi Aplikasi 3.01"), area);
    lblVersiAplikasi->setObjectName(QStringLiteral("lblVersiAplikasi"));
    lblVersiAplikasi->setFont(SansFont(9.75, true, true));
    lblVersiAplikasi->setStyleSheet(QStringLiteral("color: white;"));
    lblVersiAplikasi->setAlignment(Qt::AlignCenter);
    lblVersiAplikasi->setCursor(Qt::PointingHandCursor);
    lblVersiAplikasi->installEventFilter(this);

    auto* stack = new QWidget(area);
    auto* stackLayout = new QGridLayout(stack);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    auto frame = [&](const QString& name) {
        QFrame* f = plainFrame(stack, name, kWindowColor);
        f->installEventFilter(this);
        stackLayout->addWidget(f, 0, 0);  // all six in one place, one shown at a time
        auto* g = new QGridLayout(f);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(14);
        return f;
    };
    auto grid = [](QFrame* f) { return static_cast<QGridLayout*>(f->layout()); };

    FrameTransaksi = frame(QStringLiteral("FrameTransaksi"));
    cmdTransPenj = contentButton(FrameTransaksi, QStringLiteral("cmdTransPenj"), QStringLiteral("Transaksi Penjualan"),
                                 QColor(0, 192, 0), QColor(128, 255, 128));
    cmdCetakUlang = contentButton(FrameTransaksi, QStringLiteral("cmdCetakUlang"), QStringLiteral("Cetak Ulang Nota"),
                                  QColor(255, 128, 0), QColor(255, 192, 128));
    cmdUpdateKartu = contentButton(FrameTransaksi, QStringLiteral("cmdUpdateKartu"),
                                   QStringLiteral("Update Kartu Barang"), QColor(255, 0, 0), QColor(255, 128, 128));
    grid(FrameTransaksi)->addWidget(cmdTransPenj, 0, 0, 1, 2);
    grid(FrameTransaksi)->addWidget(cmdCetakUlang, 1, 0);
    grid(FrameTransaksi)->addWidget(cmdUpdateKartu, 1, 1);

    FrameData = frame(QStringLiteral("FrameData"));
    cmdBarang = contentButton(FrameData, QStringLiteral("cmdBarang"), QStringLiteral("Data Barang"),
                              QColor(0, 192, 192), QColor(192, 255, 255));
    cmdPelanggan = contentButton(FrameData, QStringLiteral("cmdPelanggan"), QStringLiteral("Data Pelanggan"),
                                 QColor(192, 192, 0), QColor(255, 255, 192));
    grid(FrameData)->addWidget(cmdBarang, 0, 0);
    grid(FrameData)->addWidget(cmdPelanggan, 1, 0);

    FrameLaporan = frame(QStringLiteral("FrameLaporan"));
    cmdLaporanHarian = contentButton(FrameLaporan, QStringLiteral("cmdLaporanHarian"), QStringLiteral("Laporan Harian"),
                                     QColor(255, 128, 0), QColor(255, 192, 128));
    cmdLaporanManajemen = contentButton(FrameLaporan, QStringLiteral("cmdLaporanManajemen"),
                                        QStringLiteral("Laporan Manajemen"), QColor(0, 192, 0), QColor(128, 255, 128));
    grid(FrameLaporan)->addWidget(cmdLaporanHarian, 0, 0);
    grid(FrameLaporan)->addWidget(cmdLaporanManajemen, 1, 0);

    FramePengaturan = frame(QStringLiteral("FramePengaturan"));
    cmdNota = contentButton(FramePengaturan, QStringLiteral("cmdNota"), QStringLiteral("Nota Penjualan"),
                            QColor(255, 0, 255), QColor(255, 128, 255));
    cmdGroup = contentButton(FramePengaturan, QStringLiteral("cmdGroup"), QStringLiteral("Group Barang"),
                             QColor(128, 128, 255), QColor(192, 192, 255));
    cmdDept = contentButton(FramePengaturan, QStringLiteral("cmdDept"), QStringLiteral("Departmen Barang"),
                            QColor(0, 192, 0), QColor(128, 255, 128));
    cmdProperties = contentButton(FramePengaturan, QStringLiteral("cmdProperties"), QStringLiteral("Properties"),
                                  QColor(192, 192, 0), QColor(255, 255, 128));
    grid(FramePengaturan)->addWidget(cmdNota, 0, 0, 1, 2);
    grid(FramePengaturan)->addWidget(cmdGroup, 1, 0);
    grid(FramePengaturan)->addWidget(cmdDept, 1, 1);
    grid(FramePengaturan)->addWidget(cmdProperties, 2, 0, 1, 2);

    FrameDatabase = frame(QStringLiteral("FrameDatabase"));
    cmdUbahLokasi = contentButton(FrameDatabase, QStringLiteral("cmdUbahLokasi"),
                                  QStringLiteral("Ubah Lokasi Database"), QColor(128, 128, 255), QColor(192, 192, 255));
    cmdBackupDatabase = contentButton(FrameDatabase, QStringLiteral("cmdBackupDatabase"),
                                      QStringLiteral("Backup Database"), QColor(255, 0, 255), QColor(255, 128, 255));
    grid(FrameDatabase)->addWidget(cmdUbahLokasi, 0, 0);
    grid(FrameDatabase)->addWidget(cmdBackupDatabase, 1, 0);

    FrameLain2 = frame(QStringLiteral("FrameLain2"));
    cmdBarangDihapus
        = contentButton(FrameLain2, QStringLiteral("cmdBarangDihapus"), QStringLiteral("Daftar Barang Dihapus"),
                        QColor(192, 192, 0), QColor(255, 255, 128));
    cmdUbahPassword = contentButton(FrameLain2, QStringLiteral("cmdUbahPassword"), QStringLiteral("Ubah Password"),
                                    QColor(0, 192, 0), QColor(128, 255, 128));
    cmdReset = contentButton(FrameLain2, QStringLiteral("cmdReset"), QStringLiteral("Unlock"), QColor(255, 0, 0),
                             QColor(255, 128, 128));
    grid(FrameLain2)->addWidget(cmdBarangDihapus, 0, 0, 1, 2);
    grid(FrameLain2)->addWidget(cmdUbahPassword, 1, 0);
    grid(FrameLain2)->addWidget(cmdReset, 1, 1);

    tabs_ = {{CmdTransaksi, FTrans, FrameTransaksi}, {cmdMaster, FData, FrameData},
             {cmdLaporan, FLap, FrameLaporan},       {cmdPengaturan, FPengaturan, FramePengaturan},
             {cmdDatabase, FDb, FrameDatabase},      {cmdLain, Flain, FrameLain2},
             {cmdKeluar, Fkeluar, nullptr}};

    // What the buttons open. The windows of the item, customer, stock, closing, report
    // and settings parts connect their buttons when they exist.
    connect(cmdTransPenj, &QPushButton::clicked, this, &Menu::UnclosedSalesGuard);
    connect(cmdNota, &QPushButton::clicked, this, [this] { refuseWhileSelling([] { Windows::show<SetupL>(); }); });
    connect(cmdProperties, &QPushButton::clicked, this,
            [this] { refuseWhileSelling([] { Windows::show<HubungR>(); }); });
    connect(cmdUbahPassword, &QPushButton::clicked, this, [] { Windows::show<UbahPassword>(); });
    connect(cmdPelanggan, &QPushButton::clicked, this, [] { Windows::show<Dpelanggan>(); });
    connect(cmdUpdateKartu, &QPushButton::clicked, this, [] { Windows::show<UpdateBarang>(); });
    connect(cmdCetakUlang, &QPushButton::clicked, this, [] { Windows::show<CetakUlang>(); });
    connect(cmdReset, &QPushButton::clicked, this, [] { Windows::show<Reset>(); });
    connect(cmdUbahLokasi, &QPushButton::clicked, this, [] { Windows::get<database>()->ShowLocationMode(); });
    connect(cmdBackupDatabase, &QPushButton::clicked, this, [] { Windows::show<BackupDatabase>(); });
    connect(cmdLaporanHarian, &QPushButton::clicked, this, [] { Windows::show<Laporan>(); });
    connect(cmdLaporanManajemen, &QPushButton::clicked, this, [] { Windows::show<Laporan>(); });
    connect(cmdBarang, &QPushButton::clicked, this, [] { Windows::show<Dbarang>(); });
    connect(cmdGroup, &QPushButton::clicked, this, [] { Windows::show<DGrup>(); });
    connect(cmdDept, &QPushButton::clicked, this, [] { Windows::show<Ddep>(); });
    connect(cmdBarangDihapus, &QPushButton::clicked, this, [] { Windows::show<BarangH>(); });

    auto* panel = new QWidget(area);
    panel->setObjectName(QStringLiteral("PanelSettings"));
    buildSettingsPanel(panel);

    P1 = new QProgressBar(area);
    P1->setObjectName(QStringLiteral("P1"));
    P1->hide();
    MenuProgress::SetBar(P1);

    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(40, 16, 40, 6);
    column->setSpacing(6);
    column->addWidget(lblNama);
    column->addWidget(lblAlamat);
    column->addSpacing(16);
    column->addWidget(stack, 1);
    column->addWidget(panel);
    column->addWidget(P1);
    column->addWidget(lblVersiAplikasi);
}

QCheckBox* Menu::flagField(QWidget* panel, const QString& name, const QString& caption, bool GlobalSettings::*field,
                           bool readOnly)
{
    auto* box = new QCheckBox(caption, panel);
    box->setObjectName(name);
    box->setStyleSheet(QStringLiteral("QCheckBox { color: white; } QCheckBox:disabled { color: rgb(200,210,230); }"));
    box->setHidden(true);
    if (readOnly) {
        // The cashier's own restrictions are shown, never changed here.
        box->setEnabled(false);
    } else {
        connect(box, &QCheckBox::toggled, this, [field](bool on) { GlobalSettings::instance().*field = on; });
    }
    fields_.push_back({box, [box, field] {
                           const QSignalBlocker block(box);
                           box->setChecked(GlobalSettings::instance().*field);
                       }});
    return box;
}

QLineEdit* Menu::textField(QWidget* panel, const QString& name, QString GlobalSettings::*field, int maxLength)
{
    auto* box = new QLineEdit(panel);
    box->setObjectName(name);
    box->setToolTip(name);
    box->setPlaceholderText(name);
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
        HoldTextLength(box);
    }
    // The room its row leaves, never less than a few digits: the box never widens the window.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    box->setHidden(true);
    connect(box, &QLineEdit::textChanged, this, [box, field](const QString& t) {
        if (IsNumberBox(box) && !t.trimmed().isEmpty() && !ReadBoxNumber(box).value) return;
        GlobalSettings::instance().*field = t;
    });
    // Not blocked: the text goes back to the field it came from, and a number box sees
    // what it now holds, so the next key is judged against it.
    fields_.push_back({box, [box, field] { box->setText(GlobalSettings::instance().*field); }});
    return box;
}

void Menu::buildSettingsPanel(QWidget* panel)
{
    // The fields share the content column beside the sidebar, which on a 1024-pixel screen
    // is under 700 pixels wide: each row holds only what fits there with every caption
    // whole, and the line boxes take the room their row leaves, so showing the fields never
    // widens the window.
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto row = [&](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        for (QWidget* w : widgets) line->addWidget(w, qobject_cast<QLineEdit*>(w) ? 1 : 0);
        if (std::none_of(widgets.begin(), widgets.end(), [](QWidget* w) { return qobject_cast<QLineEdit*>(w); }))
            line->addStretch(1);
        rows->addLayout(line);
    };
    using GS = GlobalSettings;
    // The fields that hold a count, a byte code or a digit position: none is ever below 0,
    // and only a number (or nothing) reaches the setting: a text that is no number is refused
    // once entered, and the setting keeps what it held.
    auto number = [](QLineEdit* box) {
        MakeNumberBox(box, NumberBoxRules {NumberKind::Quantity, NumberSign::NonNegative, true});
        return box;
    };

    // The cashier's restrictions (read-only).
    row({flagField(panel, "editharga", "Tidak Boleh Edit Harga", &GS::editharga, true),
         flagField(panel, "editdiskon", "Tidak Boleh Edit Diskon", &GS::editdiskon, true),
         flagField(panel, "editpageup", "Tidak Boleh Edi t Page Up", &GS::editpageup, true)});
    // Receipt printer.
    row({flagField(panel, "chkFastkey", "Tidak Boleh NonAktif Fastkey", &GS::chkFastkey, true),
         flagField(panel, "D4", "Mini Printer", &GS::D4),
         flagField(panel, "chkPrinter80", "Printer80", &GS::chkPrinter80),
         number(textField(panel, "spasi", &GS::spasi))});
    // Drawer codes, then cutter codes.
    QString GS::*cd[] = {&GS::CD1, &GS::CD2, &GS::CD3, &GS::CD4, &GS::CD5};
    QString GS::*cp[] = {&GS::CP1, &GS::CP2, &GS::CP3, &GS::CP4, &GS::CP5};
    QLineEdit* kodedraw = number(textField(panel, "kodedraw", &GS::kodedraw));
    QLineEdit* kodecut = number(textField(panel, "kodecut", &GS::kodecut));
    for (int i = 0; i < 5; ++i) {
        drawerCodes_.push_back(number(textField(panel, QStringLiteral("CD%1").arg(i + 1), cd[i])));
        cutterCodes_.push_back(number(textField(panel, QStringLiteral("CP%1").arg(i + 1), cp[i])));
    }
    const auto& d = drawerCodes_;
    const auto& c = cutterCodes_;
    row({kodedraw, d[0], d[1], d[2], d[3], d[4]});
    row({kodecut, c[0], c[1], c[2], c[3], c[4]});
    // Scale labels.
    row({flagField(panel, "Check4", "saya menggunkan timbangan", &GS::ScaleBarcodesEnabled),
         flagField(panel, "Checktharga", "timbangan-harga", &GS::Checktharga),
         number(textField(panel, "tkd1", &GS::tkd1)), number(textField(panel, "tkd2", &GS::tkd2)),
         number(textField(panel, "thrg1", &GS::thrg1)), number(textField(panel, "thrg2", &GS::thrg2))});
    // Change and pole display.
    row({flagField(panel, "Check3", "Kembalian bayar piutang", &GS::ChangePaysReceivable),
         flagField(panel, "CheckPosi", "Saya Menggunakan Posiflex", &GS::CheckPosi),
         textField(panel, "ComPosi", &GS::ComPosi)});
    row({textField(panel, "PosiScroll", &GS::PosiScroll, 40)});

    for (const Field& f : fields_) {
        const QString n = f.widget->objectName();
        if (!n.startsWith(QLatin1String("CD")) && !n.startsWith(QLatin1String("CP"))) toggled_.push_back(f.widget);
    }
}

void Menu::refreshSettingsPanel()
{
    for (const Field& f : fields_) f.refresh();
}

void Menu::toggleSettingsFields()
{
    refreshSettingsPanel();
    for (QWidget* w : toggled_) w->setHidden(!w->isHidden());
    for (auto* group : {&drawerCodes_, &cutterCodes_}) {
        const bool allHidden = std::all_of(group->begin(), group->end(), [](QWidget* w) { return w->isHidden(); });
        for (QWidget* w : *group) w->setHidden(!allHidden);
    }
}

void Menu::load()
{
    // The sign-in opened the database just before and said whether the program runs on the
    // sample: the menu's load, part of the same start, keeps that connection without saying
    // it again. A failure of the last fallback reaches the caller.
    AppConnection();
    GlobalSettings& gs = GlobalSettings::instance();
    RunTolerant(lcApp, "a step of the main menu start-up", [&] {
        rsBgr_.Open(QStringLiteral("select * from penghubung1 where kode = ?"), {QStringLiteral("bgr")});
    });
    RunTolerant(lcApp, "a step of the main menu start-up", [&] {
        gs.CheckPosi = RegReadString(StationSettingsKey(), QStringLiteral("PoleDisplay")).startsWith(QLatin1Char('y'));
    });
    RunTolerant(lcApp, "a step of the main menu start-up", [&] {
        const QString port = RegReadString(StationSettingsKey(), QStringLiteral("CommPD"));
        // The whole stored text: "COM12" is port 12, not port 1.
        gs.ComPosi = port == QLatin1String("Error") ? QStringLiteral("COM3") : port;
    });
    RunTolerant(lcApp, "a step of the main menu start-up", [&] {
        rsCompany_.Open(QStringLiteral("select * from perusahaan"));
        if (rsCompany_.RecordCount() == 0) return;
        rsCompany_.MoveFirst();
        if (!rsCompany_.IsNull(QStringLiteral("nama"))) lblNama->setText(rsCompany_.Text(QStringLiteral("nama")));
        if (!rsCompany_.IsNull(QStringLiteral("alamat"))) lblAlamat->setText(rsCompany_.Text(QStringLiteral("alamat")));
    });
    RunTolerant(lcApp, "a step of the main menu start-up", [&] {
        if (!rsBgr_.IsOpen() || rsBgr_.RecordCount() == 0) return;
        rsBgr_.MoveFirst();
        const QString path = rsBgr_.Text(QStringLiteral("deskripsi"));
        if (path.isEmpty() || path == QLatin1String("-")) return;
        // Read and decoded off the window's thread, and only from a regular file of a
        // picture's size: the row is shared by every station, and a path naming a FIFO or
        // a device must not hold up anyone's sign-in.
        LoadPictureFile(path, Image1, [this, path](const QImage& picture, const QString& refusal) {
            if (!picture.isNull()) {
                Image1->setPixmap(QPixmap::fromImage(picture));
                return;
            }
            qCWarning(lcApp).noquote() << "background picture not loaded:" << path << refusal;
            // A picture no longer there leaves the plain background, as it always did.
            if (!refusal.isEmpty())
                Messages::warning(kBackgroundRefusedMessage.arg(QDir::toNativeSeparators(path), refusal), kAppTitle,
                                  this);
        });
    });
    // Each setting row is read afresh by its key; a missing row (or a NULL value where
    // the setting keeps its own) leaves the setting as it is.
    auto rows = [] { return SettingRows::Fresh(AppConnection()); };
    RunTolerant(lcApp, "a step of the main menu start-up", [&] {
        if (const auto text = rows().Text(QStringLiteral("st"), SettingRows::Null::AsMissing))
            gs.PosiScroll = text->left(40);
    });
    RunTolerant(lcApp, "a step of the main menu start-up", [&] {
        if (const auto flag = rows().Flag(QStringLiteral("tmbg")))
            gs.ScaleBarcodesEnabled = *flag == QLatin1String("y");
    });
    RunTolerant(lcApp, "a step of the main menu start-up", [&] {
        if (const auto flag = rows().Flag(QStringLiteral("thrg"))) gs.Checktharga = *flag == QLatin1String("y");
    });
    const struct {
        const char* key;
        QString GlobalSettings::*field;
    } layout[] = {{"tkd1", &GlobalSettings::tkd1},
                  {"tkd2", &GlobalSettings::tkd2},
                  {"thrg1", &GlobalSettings::thrg1},
                  {"thrg2", &GlobalSettings::thrg2}};
    for (const auto& l : layout)
        RunTolerant(lcApp, "a step of the main menu start-up", [&] {
            if (const auto flag = rows().Flag(QString::fromLatin1(l.key), SettingRows::Null::AsMissing))
                gs.*l.field = *flag;
        });
    refreshSettingsPanel();
}

void Menu::applyRights(const QString& flags)
{
    for (int position = 1; position <= AccessRights::kCount; ++position) {
        if (AccessRights::granted(flags, position)) continue;
        for (const QString& name : AccessRights::menuTargets(position)) {
            QWidget* target = findChild<QWidget*>(name);
            if (!target) continue;
            target->setEnabled(false);
            // A withheld tab withholds its whole frame, even while it is the one shown.
            for (const Tab& t : tabs_)
                if (t.button == target && t.frame) t.frame->setEnabled(false);
        }
    }
    GlobalSettings& gs = GlobalSettings::instance();
    bool GlobalSettings::*restrictions[] = {&GlobalSettings::editharga, &GlobalSettings::editdiskon,
                                            &GlobalSettings::editpageup, &GlobalSettings::chkFastkey};
    for (int i = 0; i < 4; ++i) {
        const int position = 20 + i;
        if (position <= flags.size() && flags.at(position - 1) == QLatin1Char('0')) gs.*restrictions[i] = false;
    }
    refreshSettingsPanel();
}

QWidget* Menu::firstAllowedButton() const
{
    for (const Content& c : contents_)
        if (c.frame->isVisibleTo(this) && c.button->isEnabledTo(this)) return c.button;
    for (const Tab& t : tabs_)
        if (t.button->isEnabledTo(this)) return t.button;
    return nullptr;
}

void Menu::selectTab(int index)
{
    for (int i = 0; i < int(tabs_.size()); ++i) {
        tabs_[i].marker->setVisible(i == index);
        tabs_[i].button->setBackColor(i == index ? kWindowColor : kSidebarColor);
    }
    if (tabs_[index].frame == nullptr) {  // "Keluar": the shown frame stays
        exitQuestion();
        return;
    }
    for (const Tab& t : tabs_)
        if (t.frame) t.frame->setVisible(t.frame == tabs_[index].frame);
    resetButtons(tabs_[index].frame);
}

void Menu::resetButtons(QFrame* frame)
{
    for (const Content& c : contents_)
        if (!frame || c.frame == frame) c.button->setBackColor(c.base);
}

void Menu::hover(SkinButton* button)
{
    for (const Content& c : contents_) {
        if (c.button == button) {
            for (const Content& other : contents_)
                if (other.frame == c.frame)
                    other.button->setBackColor(other.button == button ? other.hover : other.base);
            return;
        }
    }
}

bool Menu::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (auto* b = qobject_cast<SkinButton*>(watched)) hover(b);
        break;
    case QEvent::MouseMove: {
        auto* w = static_cast<QWidget*>(watched);
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        QWidget* under = w->childAt(pos);
        if (w == FrameSidebar) {
            resetButtons(nullptr);
        } else if (w == FraVersiAplikasi) {
            if (!qobject_cast<SkinButton*>(under)) resetButtons(nullptr);
        } else if (auto* f = qobject_cast<QFrame*>(w); f && !under) {
            resetButtons(f);  // the background of a content frame
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (watched == lblVersiAplikasi && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The splash as about box: it stays until its picture is clicked.
            frmSplash* splash = Windows::get<frmSplash>();
            splash->Label3->setText(QStringLiteral("1"));
            splash->show();
            splash->raise();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Menu::mouseMoveEvent(QMouseEvent* event)
{
    if (!childAt(event->position().toPoint()))
        if (auto* frame = Windows::find<MDIForm1>()) frame->Sembunyi();
    QWidget::mouseMoveEvent(event);
}

void Menu::refuseWhileSelling(const std::function<void()>& open)
{
    if (SalesScreenShown()) {
        Messages::plain(QStringLiteral("Form Transaksi Penjualan Harus Ditutup Dulu !"), QString(), this);
        return;
    }
    if (open) open();
}

void Menu::UnclosedSalesGuard()
{
    UnclosedSales sales;
    try {
        sales = ReadUnclosedSales();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Memeriksa penjualan yang belum selesai"), this);
        return;
    }
    switch (DecideUnclosedSales(sales, Clock::instance().today())) {
    case GuardOutcome::Open:
        OpenSalesScreen();
        break;
    case GuardOutcome::OpenAndDisable:
        OpenSalesScreen();
        cmdTransPenj->setEnabled(false);  // until the program ends
        break;
    case GuardOutcome::Refuse:
        for (const UnclosedSalesGroup& g : sales.groups)
            Messages::warning(UnclosedSalesWarningText(g), UnclosedSalesWarningTitle(g), this);
        break;
    }
}

void Menu::exitQuestion()
{
    konfrimTanya* question = Windows::get<konfrimTanya>();
    question->ask(window(), QStringLiteral("Apakah yakin mau tutup aplikasi ?"), QStringLiteral("1"));
}

void Menu::unload() { EndProgram(0); }

void Menu::closeEvent(QCloseEvent* event)
{
    event->accept();
    unload();
}
