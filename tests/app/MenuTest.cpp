#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>

#include "ShellFixture.h"
#include "app/UbahPassword.h"
#include "app/frmSplash.h"
#include "app/konfrimTanya.h"
#include "closing/CetakUlang.h"
#include "closing/Reset.h"
#include "core/AccessRights.h"
#include "core/StationSettings.h"
#include "customers/Dpelanggan.h"
#include "platform/OwnFiles.h"
#include "support/OddPaths.h"

namespace {

const QColor kCurrentTab(30, 72, 144);
const QColor kOtherTab(46, 109, 216);

const char* const kTabs[]
    = {"CmdTransaksi", "cmdMaster", "cmdLaporan", "cmdPengaturan", "cmdDatabase", "cmdLain", "cmdKeluar"};
const char* const kMarkers[] = {"FTrans", "FData", "FLap", "FPengaturan", "FDb", "Flain", "Fkeluar"};
const char* const kFrames[]
    = {"FrameTransaksi", "FrameData", "FrameLaporan", "FramePengaturan", "FrameDatabase", "FrameLain2"};

struct ContentButton {
    const char* name;
    const char* caption;
    QColor base, hover;
};
const ContentButton kButtons[] = {
    {"cmdTransPenj", "Transaksi Penjualan", {0, 192, 0}, {128, 255, 128}},
    {"cmdCetakUlang", "Cetak Ulang Nota", {255, 128, 0}, {255, 192, 128}},
    {"cmdUpdateKartu", "Update Kartu Barang", {255, 0, 0}, {255, 128, 128}},
    {"cmdBarang", "Data Barang", {0, 192, 192}, {192, 255, 255}},
    {"cmdPelanggan", "Data Pelanggan", {192, 192, 0}, {255, 255, 192}},
    {"cmdLaporanHarian", "Laporan Harian", {255, 128, 0}, {255, 192, 128}},
    {"cmdLaporanManajemen", "Laporan Manajemen", {0, 192, 0}, {128, 255, 128}},
    {"cmdNota", "Nota Penjualan", {255, 0, 255}, {255, 128, 255}},
    {"cmdGroup", "Group Barang", {128, 128, 255}, {192, 192, 255}},
    {"cmdDept", "Departmen Barang", {0, 192, 0}, {128, 255, 128}},
    {"cmdProperties", "Properties", {192, 192, 0}, {255, 255, 128}},
    {"cmdUbahLokasi", "Ubah Lokasi Database", {128, 128, 255}, {192, 192, 255}},
    {"cmdBackupDatabase", "Backup Database", {255, 0, 255}, {255, 128, 255}},
    {"cmdBarangDihapus", "Daftar Barang Dihapus", {192, 192, 0}, {255, 255, 128}},
    {"cmdUbahPassword", "Ubah Password", {0, 192, 0}, {128, 255, 128}},
    {"cmdReset", "Unlock", {255, 0, 0}, {255, 128, 128}},
};

class MenuTest : public ShellTest {
protected:
    Menu* menu() { return Windows::find<Menu>(); }
    QWidget* child(const char* name) { return menu()->findChild<QWidget*>(QLatin1String(name)); }
    void click(const char* name)
    {
        QTest::mouseClick(menu()->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    bool shown(const char* name) { return child(name)->isVisibleTo(menu()); }
    void expectTab(int tab, int frame)
    {
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(shown(kMarkers[i]), i == tab) << kMarkers[i];
            EXPECT_EQ(backColor(menu(), kTabs[i]), i == tab ? kCurrentTab : kOtherTab) << kTabs[i];
        }
        for (int i = 0; i < 6; ++i) EXPECT_EQ(shown(kFrames[i]), i == frame) << kFrames[i];
    }
    void addSale(const QString& number, const QString& date, const QString& cashier, const QString& closing = "b")
    {
        folder->exec(QStringLiteral("insert into TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, KD_KASIR, Closing) "
                                    "values (?,?,?,?)"),
                     {number, date, cashier, closing});
    }
};

TEST_F(MenuTest, StartsOnTheTransactionTabWithItsColoursCaptionsAndFonts)
{
    startFrame();
    expectTab(0, 0);
    for (const ContentButton& b : kButtons) {
        auto* button = menu()->findChild<SkinButton*>(QLatin1String(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->backColor(), b.base) << b.name;
        EXPECT_EQ(button->foreColor(), QColor(Qt::white));
        EXPECT_EQ(button->font().family(), QStringLiteral("Liberation Sans"));
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 15.75);
        EXPECT_TRUE(button->font().bold());
    }
    auto* keluar = menu()->findChild<SkinButton*>(QStringLiteral("cmdKeluar"));
    EXPECT_EQ(keluar->highlightColor(), QColor(255, 0, 0));
    EXPECT_EQ(menu()->findChild<SkinButton*>(QStringLiteral("cmdLain"))->highlightColor(), QColor(255, 255, 0));
    EXPECT_DOUBLE_EQ(keluar->font().pointSizeF(), 14.25);
    auto* version = menu()->findChild<QLabel*>(QStringLiteral("lblVersiAplikasi"));
    EXPECT_EQ(version->text(), QStringLiteral("Versi Aplikasi 3.01"));
    EXPECT_TRUE(version->font().italic());
}

TEST_F(MenuTest, TabClickShowsItsMarkerAndFrameAndResetsTheFrameColours)
{
    startFrame();
    for (int i = 5; i >= 0; --i) {
        SCOPED_TRACE(kTabs[i]);
        // Leave a hover colour behind: the click sets the frame's buttons back.
        for (const ContentButton& b : kButtons)
            menu()->findChild<SkinButton*>(QLatin1String(b.name))->setBackColor(b.hover);
        click(kTabs[i]);
        expectTab(i, i);
        for (SkinButton* b : child(kFrames[i])->findChildren<SkinButton*>()) {
            for (const ContentButton& c : kButtons) {
                if (b->objectName() == QLatin1String(c.name)) {
                    EXPECT_EQ(b->backColor(), c.base) << c.name;
                }
            }
        }
    }
}

void enter(QWidget* w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &e);
}

void moveOver(QWidget* w, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST_F(MenuTest, ButtonColoursFollowThePointer)
{
    startFrame();
    Windows::find<MDIForm1>()->resize(1366, 768);
    click("cmdMaster");
    enter(child("cmdBarang"));
    EXPECT_EQ(backColor(menu(), "cmdBarang"), QColor(192, 255, 255));
    enter(child("cmdPelanggan"));
    EXPECT_EQ(backColor(menu(), "cmdBarang"), QColor(0, 192, 192));
    EXPECT_EQ(backColor(menu(), "cmdPelanggan"), QColor(255, 255, 192));
    // The frame's background between the buttons.
    QWidget* frame = child("FrameData");
    const QPoint gap(frame->width() / 2,
                     (child("cmdBarang")->geometry().bottom() + child("cmdPelanggan")->geometry().top()) / 2);
    ASSERT_EQ(frame->childAt(gap), nullptr);
    moveOver(frame, gap);
    EXPECT_EQ(backColor(menu(), "cmdPelanggan"), QColor(192, 192, 0));
    enter(child("cmdPelanggan"));
    moveOver(child("FrameSidebar"), QPoint(2, child("FrameSidebar")->height() - 2));
    EXPECT_EQ(backColor(menu(), "cmdPelanggan"), QColor(192, 192, 0));
}

TEST_F(MenuTest, EveryWithheldRightDisablesItsButtonOrTab)
{
    // What each position of RightsFlags gates on the main menu.
    const std::pair<int, QStringList> gates[] = {
        {1, {"cmdDatabase"}},      {2, {"cmdUpdateKartu"}},
        {3, {"cmdUbahLokasi"}},    {4, {"cmdBackupDatabase"}},
        {5, {"cmdBarang"}},        {6, {"cmdGroup"}},
        {7, {"cmdDept"}},          {8, {"cmdNota"}},
        {9, {"cmdPelanggan"}},     {10, {"cmdLaporanHarian", "cmdLaporanManajemen"}},
        {11, {"CmdTransaksi"}},    {12, {"cmdTransPenj"}},
        {13, {"cmdCetakUlang"}},   {14, {"cmdProperties"}},
        {15, {"cmdPengaturan"}},   {16, {"cmdLain"}},
        {17, {"cmdUbahPassword"}}, {18, {"cmdBarangDihapus"}},
        {19, {"cmdReset"}},
    };
    const QMap<QString, QString> tabFrames {{"cmdDatabase", "FrameDatabase"},
                                            {"CmdTransaksi", "FrameTransaksi"},
                                            {"cmdPengaturan", "FramePengaturan"},
                                            {"cmdLain", "FrameLain2"}};
    for (const auto& [position, targets] : gates) {
        SCOPED_TRACE(position);
        Menu m;
        QString flags(22, QLatin1Char('1'));
        flags[position - 1] = QLatin1Char('0');
        m.applyRights(flags);
        // A withheld tab withholds the buttons of its frame as well.
        QStringList withheld = targets;
        for (const QString& t : targets)
            if (tabFrames.contains(t))
                for (SkinButton* b : m.findChild<QWidget*>(tabFrames[t])->findChildren<SkinButton*>())
                    withheld << b->objectName();
        for (SkinButton* b : m.findChildren<SkinButton*>()) {
            const QString name = b->objectName();
            EXPECT_EQ(b->isEnabled(), !withheld.contains(name)) << name.toStdString();
        }
        for (auto it = tabFrames.begin(); it != tabFrames.end(); ++it)
            EXPECT_EQ(m.findChild<QWidget*>(it.value())->isEnabled(), !targets.contains(it.key()))
                << it.value().toStdString();
    }
    // Positions beyond the end of the text grant; so does an empty text.
    for (const QString& flags : {QString(), QStringLiteral("1111111111")}) {
        Menu m;
        m.applyRights(flags);
        for (SkinButton* b : m.findChildren<SkinButton*>())
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
}

TEST_F(MenuTest, PositionsTwentyToTwentyThreeLiftTheSalesRestrictions)
{
    struct Case {
        QString flags;
        bool harga, diskon, pageup, fastkey;
    };
    const Case cases[] = {
        {QString(), true, true, true, true},
        {QStringLiteral("1111111111111111111000"), false, false, false, true},  // 22 characters: 23 stays
        {QStringLiteral("11111111111111111110110"), false, true, true, false},
        {QStringLiteral("1111111111111111111"), true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.toStdString());
        GlobalSettings::reset();
        Menu m;
        m.applyRights(c.flags);
        const GlobalSettings& g = GlobalSettings::instance();
        EXPECT_EQ(g.editharga, c.harga);
        EXPECT_EQ(g.editdiskon, c.diskon);
        EXPECT_EQ(g.editpageup, c.pageup);
        EXPECT_EQ(g.chkFastkey, c.fastkey);
    }
}

// The unclosed-sales guard, on 14/12/2026 (the folder's clock).
TEST_F(MenuTest, GuardWarnsOncePerDateAndCashierOldestFirstAndKeepsTheSalesScreenShut)
{
    addSale("1226010001", "2026-12-14", "CITRA");
    addSale("1226010002", "2026-12-13", "BUDI");
    addSale("1226010003", "2026-12-13", "ANI");
    addSale("1226010004", "2026-12-13", "BUDI");
    addSale("1226010005", "2026-12-12", "BUDI");
    addSale("1226010006", "2026-12-10", "DEWI", "s");  // closed
    startFrame();
    folder->messages().clear();
    click("cmdTransPenj");
    const auto& boxes = folder->messages().boxes;
    ASSERT_EQ(boxes.size(), 4u);
    const std::pair<QString, QString> expected[] = {
        {"12/12/2026", "Kasir : BUDI belum tutup penjualan"},
        {"13/12/2026", "Kasir : ANI belum tutup penjualan"},
        {"13/12/2026", "Kasir : BUDI belum tutup penjualan"},
        {"14/12/2026", "Kasir : CITRA belum tutup penjualan"},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i].text, expected[i].first);
        EXPECT_EQ(boxes[i].title, expected[i].second);
        EXPECT_EQ(boxes[i].icon, MsgIcon::Warning);
        EXPECT_EQ(boxes[i].buttons, MsgButtons::Ok);
    }
    EXPECT_EQ(salesOpened, 0);
    EXPECT_TRUE(child("cmdTransPenj")->isEnabled());
}

TEST_F(MenuTest, GuardOpensAndDisablesWhenOnlyTodayIsUnclosed)
{
    for (bool withSales : {true, false}) {
        SCOPED_TRACE(withSales);
        Windows::closeAll();
        salesOpened = 0;
        folder->exec(QStringLiteral("delete from TBL_TRANSAKSI"));
        if (withSales) {
            addSale("1226010001", "2026-12-14", "BUDI");
            addSale("1226020001", "2026-12-14", "ANI");
            addSale("1226020002", "2026-12-01", "ANI", "s");
        }
        startFrame();
        folder->messages().clear();
        click("cmdTransPenj");
        EXPECT_TRUE(folder->messages().boxes.empty());
        EXPECT_EQ(salesOpened, 1);
        EXPECT_FALSE(child("cmdTransPenj")->isEnabled());
        // Nothing enables it again: not the rights, not the tabs.
        menu()->applyRights(QString());
        click("cmdMaster");
        click("CmdTransaksi");
        EXPECT_FALSE(child("cmdTransPenj")->isEnabled());
    }
}

TEST_F(MenuTest, GuardOpensEveryTimeWithClosingModeOff)
{
    addSale("1226010002", "2026-12-13", "BUDI");
    for (const char* mode : {"n", "Y"}) {
        SCOPED_TRACE(mode);
        setSetting(QStringLiteral("closing"), QLatin1String(mode));
        Windows::closeAll();
        salesOpened = 0;
        startFrame();
        folder->messages().clear();
        click("cmdTransPenj");
        click("cmdTransPenj");
        EXPECT_TRUE(folder->messages().boxes.empty());
        EXPECT_EQ(salesOpened, 2);
        EXPECT_TRUE(child("cmdTransPenj")->isEnabled());
    }
}

TEST_F(MenuTest, ReceiptAndStoreSettingsAreRefusedWhileTheSalesScreenIsShown)
{
    startFrame();
    click("cmdPengaturan");
    folder->messages().clear();
    salesShown = true;
    click("cmdProperties");
    click("cmdNota");
    ASSERT_EQ(folder->messages().boxes.size(), 2u);
    for (const MessageBox& box : folder->messages().boxes) {
        EXPECT_EQ(box.text, QStringLiteral("Form Transaksi Penjualan Harus Ditutup Dulu !"));
        EXPECT_EQ(box.title, kAppTitle);
        EXPECT_EQ(box.icon, MsgIcon::None);
    }
    salesShown = false;
    folder->messages().clear();
    click("cmdProperties");
    click("cmdNota");
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(MenuTest, ExitQuestionAnsweredNoKeepsTheMenuAndAnsweredYesEndsTheProgram)
{
    startFrame();
    click("cmdMaster");
    click("cmdKeluar");
    QPointer<konfrimTanya> question = Windows::find<konfrimTanya>();
    ASSERT_FALSE(question.isNull());
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("lblTanya"))->text(),
              QStringLiteral("Apakah yakin mau tutup aplikasi ?"));
    EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("lblAngka"))->text(), QStringLiteral("1"));
    expectTab(6, 1);  // "Keluar" marked, the data frame still shown

    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("cmdExit")), Qt::LeftButton);
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(ended.empty());
    expectTab(6, 1);

    click("cmdKeluar");
    EXPECT_EQ(Windows::find<konfrimTanya>(), question.data());  // the same window again
    EXPECT_TRUE(question->isVisible());
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("cmdYa")), Qt::LeftButton);
    EXPECT_EQ(ended, std::vector<int> {0});
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(MenuTest, YesWithAnotherQuestionCodeDoesNothing)
{
    startFrame();
    click("cmdKeluar");
    konfrimTanya* question = Windows::find<konfrimTanya>();
    question->findChild<QLabel*>(QStringLiteral("lblAngka"))->setText(QStringLiteral("2"));
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("cmdYa")), Qt::LeftButton);
    EXPECT_TRUE(ended.empty());
}

TEST_F(MenuTest, ClosingTheMenuEndsTheProgram)
{
    startFrame();
    menu()->close();
    EXPECT_EQ(ended, std::vector<int> {0});
}

TEST_F(MenuTest, ChangePasswordButtonOpensItsWindowOnce)
{
    startFrame();
    click("cmdLain");
    click("cmdUbahPassword");
    UbahPassword* first = Windows::find<UbahPassword>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    click("cmdUbahPassword");
    EXPECT_EQ(Windows::find<UbahPassword>(), first);
}

TEST_F(MenuTest, CustomerButtonOpensTheCustomerList)
{
    startFrame();
    click("cmdMaster");
    click("cmdPelanggan");
    Dpelanggan* list = Windows::find<Dpelanggan>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(MenuTest, ReprintAndUnlockButtonsOpenTheirWindows)
{
    startFrame();
    click("cmdCetakUlang");
    ASSERT_NE(Windows::find<CetakUlang>(), nullptr);
    EXPECT_TRUE(Windows::find<CetakUlang>()->isVisible());
    click("cmdLain");
    click("cmdReset");
    ASSERT_NE(Windows::find<Reset>(), nullptr);
    EXPECT_TRUE(Windows::find<Reset>()->isVisible());
}

TEST_F(MenuTest, VersionLabelShowsTheSplashAsAboutBoxUntilClicked)
{
    startFrame();
    QTest::mouseClick(child("lblVersiAplikasi"), Qt::LeftButton);
    QPointer<frmSplash> splash = Windows::find<frmSplash>();
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->Label3->text(), QStringLiteral("1"));
    for (int i = 0; i < 40; ++i) splash->Timer1_Timer();
    EXPECT_TRUE(splash->isVisible());
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("Image1")), Qt::LeftButton);
    EXPECT_TRUE(splash.isNull() || !splash->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Loaded anew, it is the ordinary splash again.
    EXPECT_EQ(Windows::get<frmSplash>()->Label3->text(), QStringLiteral("0"));
}

// The main menu's start-up.
class MenuStartupTest : public MenuTest {
protected:
    // Waits for the pictures being read off the window's thread, and for what they bring.
    static void pictureLoaded() { ASSERT_TRUE(WaitForPictureLoads(kHangMs)); }
    void station(const char* name, const char* value)
    {
        RegCreateKeyPath(StationSettingsKey());
        RegWriteString(StationSettingsKey(), QLatin1String(name), QLatin1String(value));
    }
};

TEST_F(MenuStartupTest, PoleDisplayAndPortFromTheStation)
{
    struct Case {
        const char* pole;  // nullptr: missing
        const char* port;
        bool on;
        const char* held;
    };
    const Case cases[] = {
        {"yes", "COM12", true, "COM12"},
        {"Yes", "USB", false, "USB"},
        {"n", "", false, ""},
        {nullptr, nullptr, false, "COM3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        QFile::remove(folder->stationPath());
        if (c.pole) station("PoleDisplay", c.pole);
        if (c.port) station("CommPD", c.port);
        GlobalSettings::reset();
        Menu m;
        m.load();
        EXPECT_EQ(GlobalSettings::instance().CheckPosi, c.on);
        EXPECT_EQ(GlobalSettings::instance().ComPosi, QLatin1String(c.held));
    }
}

TEST_F(MenuStartupTest, PoleIdleTextIsCutToFortyCharacters)
{
    const QString text = QStringLiteral("Selamat datang di toko kami, terima kasih!!!!");  // 45
    ASSERT_EQ(text.size(), 45);
    folder->exec(QStringLiteral("update tambahan set aplikasi = ? where Status = 'st'"), {text});
    Menu m;
    m.load();
    EXPECT_EQ(GlobalSettings::instance().PosiScroll, text.left(40));
}

TEST_F(MenuStartupTest, ScaleSettings)
{
    {
        Menu m;
        m.load();  // template rows: tmbg "n", thrg "y", 1 / 6 / 7 / 6
        const GlobalSettings& g = GlobalSettings::instance();
        EXPECT_FALSE(g.ScaleBarcodesEnabled);
        EXPECT_TRUE(g.Checktharga);
        EXPECT_EQ(QStringList({g.tkd1, g.tkd2, g.thrg1, g.thrg2}), QStringList({"1", "6", "7", "6"}));
    }
    folder->exec(QStringLiteral("delete from tambahan where aplikasi in ('tmbg', 'thrg', 'tkd2')"));
    setSetting(QStringLiteral("thrg1"), QString());
    folder->exec(QStringLiteral("update tambahan set Status = NULL where aplikasi = 'thrg2'"));
    GlobalSettings::reset();  // a missing row leaves a flag as the window starts it: on
    Menu m;
    m.load();
    const GlobalSettings& g = GlobalSettings::instance();
    EXPECT_TRUE(g.ScaleBarcodesEnabled);
    EXPECT_TRUE(g.Checktharga);
    EXPECT_EQ(QStringList({g.tkd1, g.tkd2, g.thrg1, g.thrg2}), QStringList({"1", "tkd2", "", "thrg2"}));
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(MenuStartupTest, CompanyPanelAndBackgroundPicture)
{
    folder->exec(QStringLiteral("delete from perusahaan"));
    {
        Menu m;
        m.load();
        EXPECT_EQ(m.lblNama->text(), QStringLiteral("Nama Perusahaan"));
        EXPECT_EQ(m.lblAlamat->text(), QStringLiteral("Alamat"));
    }
    folder->exec(QStringLiteral("insert into perusahaan (nama, alamat) values ('TOKO SATU', 'Jl. Satu 1')"));
    folder->exec(QStringLiteral("insert into perusahaan (nama, alamat) values ('TOKO DUA', 'Jl. Dua 2')"));
    const QString picture = QDir(folder->dir()).filePath(QStringLiteral("bg.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    struct Case {
        QVariant path;  // invalid: no bgr row
        bool shows;
    };
    const Case cases[] = {{QVariant(), false},
                          {QStringLiteral("-"), false},
                          {QDir(folder->dir()).filePath(QStringLiteral("hilang.png")), false},
                          {picture, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toString().toStdString());
        folder->exec(QStringLiteral("delete from penghubung1 where kode = 'bgr'"));
        if (c.path.isValid())
            folder->exec(QStringLiteral("insert into penghubung1 (kode, nomor, deskripsi) values ('bgr', '-', ?)"),
                         {c.path});
        Menu m;
        m.load();
        EXPECT_EQ(m.lblNama->text(), QStringLiteral("TOKO SATU"));
        EXPECT_EQ(m.lblAlamat->text(), QStringLiteral("Jl. Satu 1"));
        pictureLoaded();
        EXPECT_EQ(!m.Image1->pixmap().isNull(), c.shows);
    }
    EXPECT_TRUE(folder->messages().boxes.empty());
}

// The background picture's row is shared by every station: a path naming a FIFO, a device,
// a folder or a huge file never holds up the sign-in (it is read off the window's thread,
// only from a regular file of a picture's size) and is refused with a message; the file
// is left as it was.
TEST_F(MenuStartupTest, ABackgroundPictureThatIsNoRegularFileIsRefused)
{
    std::vector<oddpaths::Case> cases = oddpaths::Cases();
    cases.push_back({"no picture inside", [](const QString& p) {
                         QFile f(p);
                         return f.open(QIODevice::WriteOnly) && f.write("bukan gambar") > 0;
                     }});
    int n = 0;
    for (const oddpaths::Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(folder->dir()).filePath(QStringLiteral("latar%1.png").arg(n++));
        ASSERT_TRUE(c.make(path));
        const QByteArray before = oddpaths::Snapshot(path);
        folder->exec(QStringLiteral("delete from penghubung1 where kode = 'bgr'"));
        folder->exec(QStringLiteral("insert into penghubung1 (kode, nomor, deskripsi) values ('bgr', '-', ?)"), {path});
        folder->messages().clear();
        Menu m;
        m.load();  // returns at once: the picture is read elsewhere
        pictureLoaded();
        EXPECT_TRUE(m.Image1->pixmap().isNull());
        ASSERT_EQ(folder->messages().boxes.size(), 1u);
        const MessageBox& box = folder->messages().boxes[0];
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Gambar latar belakang %1 tidak dimuat: ").arg(path)))
            << box.text.toStdString();
        EXPECT_EQ(box.icon, MsgIcon::Warning);
        EXPECT_EQ(oddpaths::Snapshot(path), before);
    }
}

}  // namespace
