// Who holds the keyboard, as the X server itself says, on a display without a window
// manager (a till running the program alone): after each window or message closes a window
// of the program still has it, a window opened from another opens above it and takes it,
// and keys typed while a window opens reach that window. Run by the CTest entry
// app_keyboard_holder_on_xvfb; skipped offscreen, where there is no keyboard to hold.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/MDIForm1.h"
#include "app/Menu.h"
#include "core/GlobalSettings.h"
#include "core/StationSettings.h"
#include "customers/Passw.h"
#include "platform/Messages.h"
#include "platform/StationStore.h"
#include "receipt/InstallSaleReceipts.h"
#include "reports/Flaporan2.h"
#include "reports/Laporan.h"
#include "reports/engine/ReportPreview.h"
#include "sales/InstallSalesScreen.h"
#include "sales/Tpenjualan.h"
#include "settings/databaru.h"
#include "settings/database.h"
#include "settings/databasebaru.h"
#include "support/PrivateCups.h"
#include "support/SampleShopWindows.h"
#include "support/XdoTool.h"
#include "ui/ProgramEnd.h"
#include "ui/SalesScreenLauncher.h"
#include "ui/Windows.h"

namespace {

// The X window that has the keyboard.
WId KeyboardWindow() { return Xdotool({QStringLiteral("getwindowfocus")}).toULongLong(); }

// The program's shown window that has the keyboard, or nullptr (the screen's root, or a
// window of nobody's).
QWidget* ProgramWindowWithKeyboard()
{
    const WId id = KeyboardWindow();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->internalWinId() && w->internalWinId() == id) return w;
    return nullptr;
}

QString Described(const QWidget* w)
{
    return w ? w->objectName() + QStringLiteral(" \"") + w->windowTitle() + u'"' : QStringLiteral("no window of ours");
}

// The top window under the middle of w, as the X server stacks them.
WId WindowOver(const QWidget* w)
{
    const QPoint c = w->geometry().center();
    const QString out = Xdotool({QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y()),
                                 QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    for (const QString& line : out.split(u'\n'))
        if (line.startsWith(QLatin1String("WINDOW="))) return line.mid(7).toULongLong();
    return 0;
}

// Real key events, through the X server to whichever window has its keyboard. The program
// runs no event while they are sent: they wait in its queue, as on a busy till.
void XKeys(const QStringList& keys)
{
    QStringList args {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")};
    Xdotool(args + keys);
}

class KeyboardHolder : public SampleShopWindowsTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X display";
        SampleShopWindowsTest::SetUp();
        SetEndProgramHandler([this](int code) { ended.push_back(code); });
        InstallSalesScreen();
    }
    void TearDown() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        if (recorder_) Messages::setSink(recorder_);
        SetSalesScreenOpener([] {});
        SetSalesScreenShownQuery([] { return false; });
        SetEndProgramHandler({});
        SampleShopWindowsTest::TearDown();
    }

    // Real message boxes from here on (the recorder comes back at the test's end).
    void realBoxes() { recorder_ = Messages::setSink(nullptr); }

    // The frame with the main menu, started as at sign-in, holding the keyboard.
    MDIForm1* startFrame()
    {
        MDIForm1* frame = Windows::get<MDIForm1>();
        frame->startUp();
        [&] { QTRY_COMPARE(ProgramWindowWithKeyboard(), static_cast<QWidget*>(frame)); }();
        [&] { QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == frame); }();
        return frame;
    }
    static Menu* menu() { return Windows::find<Menu>(); }
    template <class T = QWidget> static T* menuChild(const char* name)
    {
        return menu()->findChild<T*>(QLatin1String(name));
    }

    static void press(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing has the focus";
        QTest::keyClick(focus, key);
    }
    static void tabTo(QWidget* target)
    {
        for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i) press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, target) << "Tab never reaches " << target->objectName().toStdString() << " from "
                                 << (focus ? (focus->objectName() + u' ' + Described(focus->window())).toStdString()
                                           : std::string("nothing"));
    }
    // What the program and the X server still had to do is done: the program runs its
    // queued events and sends its requests, the X server answers a request made after them
    // (so it has carried them out and sent the events they caused), and the program runs
    // those too; twice over, for what they cause in turn.
    static void settle()
    {
        for (int round = 0; round < 2; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            KeyboardWindow();  // a round trip through the X server
            QCoreApplication::processEvents();
        }
    }
    // The window holds the keyboard, by the X server's word, and the program has taken that
    // word too: the X server gives the keyboard before the program has read that it has it,
    // and keys sent meanwhile would go to the window the program still takes for active.
    static void holdsKeyboard(QWidget* window)
    {
        QTRY_COMPARE(Described(ProgramWindowWithKeyboard()), Described(window));
        QTRY_COMPARE(Described(QApplication::activeWindow()), Described(window));
    }

    // The sales screen opened from the menu by keys, customer P0002 chosen, item 100002 on a
    // line, and the payment panel open with `paid` typed in its amount box.
    void budiOnThePanel(const QString& paid, Tpenjualan** out)
    {
        tabTo(menuChild<QAbstractButton>("cmdTransPenj"));
        press(Qt::Key_Return);
        Tpenjualan* screen = nullptr;
        QTRY_VERIFY((screen = Windows::find<Tpenjualan>()) && screen->isVisible());
        holdsKeyboard(screen);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen->txtkode));
        QTest::keyClicks(screen->txtkode, QStringLiteral("P0002"));
        press(Qt::Key_Return);
        QTRY_COMPARE(screen->txtnama->text(), QStringLiteral("Budi Santoso"));
        screen->tkode->setFocus();
        QTest::keyClicks(screen->tkode, QStringLiteral("100002"));
        press(Qt::Key_Return);
        QTRY_VERIFY(screen->LineCount >= 1);
        screen->cmdBayar->click();
        QTRY_VERIFY(screen->tbayar->isVisible());
        screen->tbayar->setFocus();
        screen->tbayar->selectAll();
        QTest::keyClicks(screen->tbayar, paid);
        *out = screen;
    }

    // Each real box shown from now on answered by Enter through the X server, once it holds
    // the keyboard; its title kept.
    void answerBoxesWithEnter()
    {
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [this, poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->isVisible() && ProgramWindowWithKeyboard() == box && !answered_.contains(box)) {
                answered_ << box;
                boxTitles << box->windowTitle();
                XKeys({QStringLiteral("Return")});
            }
            if (!stopAnswering_) QTimer::singleShot(20, *poll);
        };
        QTimer::singleShot(0, *poll);
    }

    std::vector<int> ended;
    QStringList boxTitles;
    bool stopAnswering_ = false;
    QList<QPointer<QMessageBox>> answered_;

private:
    std::shared_ptr<MessageSink> recorder_;
};

// The unclosed-sales warnings one after the other, then "Keluar (X)" clicked on the sales
// screen: each time the main window has the keyboard again.
TEST_F(KeyboardHolder, MainWindowHasTheKeyboardAfterTheWarningsAndTheSalesScreenClose)
{
    // Three cashier days left open, with the closing on: three warnings, each answered by
    // Enter on the keyboard, and no sales screen.
    folder->exec(QStringLiteral("UPDATE TBL_TRANSAKSI SET Closing = 's'"));
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'closing'"));
    for (const char* cashier : {"ANI", "BUDI", "CITRA"})
        folder->exec(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, KD_KASIR, Closing) "
                                    "VALUES (?, '2020-01-02', ?, 'b')"),
                     {QStringLiteral("9901") + QLatin1String(cashier), QLatin1String(cashier)});
    MDIForm1* frame = startFrame();
    auto* sell = menuChild<QAbstractButton>("cmdTransPenj");
    realBoxes();
    answerBoxesWithEnter();
    tabTo(sell);
    press(Qt::Key_Return);
    stopAnswering_ = true;
    EXPECT_EQ(boxTitles.size(), 3);
    EXPECT_EQ(boxTitles.value(2), QStringLiteral("Kasir : CITRA belum tutup penjualan"));
    EXPECT_FALSE(Windows::find<Tpenjualan>() && Windows::find<Tpenjualan>()->isVisible());
    holdsKeyboard(frame);

    // The days closed: the sales screen, left by a click on "Keluar (X)".
    folder->exec(QStringLiteral("UPDATE TBL_TRANSAKSI SET Closing = 's'"));
    tabTo(sell);
    press(Qt::Key_Return);
    Tpenjualan* screen = nullptr;
    QTRY_VERIFY((screen = Windows::find<Tpenjualan>()) && screen->isVisible());
    holdsKeyboard(screen);
    QTest::mouseClick(screen->Command2, Qt::LeftButton);
    QTRY_VERIFY(!Windows::find<Tpenjualan>() || !Windows::find<Tpenjualan>()->isVisible());
    holdsKeyboard(frame);
}

// "BUAT DATA BARU", then "YA": the new-database window lies above the location window and
// has the keyboard; "BATAL" gives it back to the location window.
TEST_F(KeyboardHolder, NewDatabaseWindowOpensAboveItsCallerWithTheKeyboard)
{
    startFrame();
    database* location = Windows::get<database>();
    location->ShowLocationMode();
    holdsKeyboard(location);
    tabTo(location->Command5);
    press(Qt::Key_Return);
    databaru* ask = nullptr;
    QTRY_VERIFY((ask = Windows::find<databaru>()) && ask->isVisible());
    holdsKeyboard(ask);
    tabTo(ask->Command1);
    press(Qt::Key_Return);
    databasebaru* make = nullptr;
    QTRY_VERIFY((make = Windows::find<databasebaru>()) && make->isVisible());
    holdsKeyboard(make);
    QTRY_COMPARE(WindowOver(make), make->internalWinId());
    // Settled: nothing the program or the X server still had to do raises the caller over it.
    settle();
    EXPECT_EQ(WindowOver(make), make->internalWinId());
    EXPECT_EQ(Described(ProgramWindowWithKeyboard()), Described(make));

    tabTo(make->Command3);
    press(Qt::Key_Return);
    QTRY_VERIFY(!Windows::find<databasebaru>());
    holdsKeyboard(location);
    EXPECT_TRUE(ended.empty());
}

// A saved sale's receipt printed straight to the receipt printer, then Enter (a new sale) and
// Esc (the sales screen closes), each through the X server: the main window has the keyboard.
TEST_F(KeyboardHolder, MainWindowHasTheKeyboardAfterADirectPrintANewSaleAndEsc)
{
    PrivateCups cups;
    if (!cups.ok()) GTEST_SKIP() << "cupsd cannot start here: " << cups.whyNot().toStdString();
    RawListener printer;
    QString out;
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("struk"), printer.port(), &out)) << out.toStdString();
    StationStore().createKey(StationSettingsKey());
    StationStore().write(StationSettingsKey(), QStringLiteral("ReceiptQueue"), QStringLiteral("struk"));
    InstallSaleReceipts();
    MDIForm1* frame = startFrame();
    GlobalSettings::instance().SPreview = false;  // straight to the receipt printer
    Tpenjualan* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(budiOnThePanel(QStringLiteral("100000"), &screen));
    screen->cmdsimpan->setFocus();
    press(Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen->cmdcetak));
    holdsKeyboard(screen);

    XKeys({QStringLiteral("Return")});
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen->cmdbaru));
    QTRY_VERIFY(!printer.received().isEmpty());
    holdsKeyboard(screen);
    XKeys({QStringLiteral("Return")});
    QTRY_VERIFY(!screen->cmdbaru->isVisible());
    holdsKeyboard(screen);
    XKeys({QStringLiteral("Escape")});
    QTRY_VERIFY(!Windows::find<Tpenjualan>() || !Windows::find<Tpenjualan>()->isVisible());
    holdsKeyboard(frame);
    EXPECT_TRUE(folder->messages().texts().isEmpty()) << folder->messages().texts().join(u'|').toStdString();
}

// A short-paid sale of a registered customer, with the customer's password asked after the
// question: once the password is accepted the sales screen holds the keyboard again, on its
// save button.
TEST_F(KeyboardHolder, SalesScreenHoldsTheKeyboardAfterTheCustomersPassword)
{
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'pascas'"));
    folder->exec(QStringLiteral("UPDATE pelanggan SET pass = 'budi123' WHERE kode = 'P0002'"));
    startFrame();
    Tpenjualan* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(budiOnThePanel(QStringLiteral("1000"), &screen));
    realBoxes();
    answerBoxesWithEnter();
    screen->cmdsimpan->setFocus();
    press(Qt::Key_Return);
    Passw* p = nullptr;
    QTRY_VERIFY((p = Windows::find<Passw>()) && p->isVisible());
    stopAnswering_ = true;
    holdsKeyboard(p);
    QTest::keyClicks(p->Text1, QStringLiteral("budi123"));
    QTest::keyClick(p->Text1, Qt::Key_Return);
    QTRY_VERIFY(screen->cmdSimpanPass->isVisible());
    holdsKeyboard(screen);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen->cmdSimpanPass));
}

// Enter on "Transaksi Penjualan" and a customer code typed at once, every key waiting in
// the queue while the sales screen opens: the code reaches its customer box.
TEST_F(KeyboardHolder, KeysTypedWhileTheSalesScreenOpensReachIt)
{
    startFrame();
    auto* sell = menuChild<QAbstractButton>("cmdTransPenj");
    tabTo(sell);
    XKeys(
        {QStringLiteral("Return"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    Tpenjualan* screen = nullptr;
    QTRY_VERIFY((screen = Windows::find<Tpenjualan>()) && screen->isVisible());
    holdsKeyboard(screen);
    QTRY_COMPARE(screen->txtkode->text(), QStringLiteral("0000"));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(screen->txtkode));
}

// A report asked for by keys alone from the main menu, Enter coming through the X server as
// the cashier types it: on the report list's "Tampilkan", then on the parameter window's,
// each reached by Tab, and once more with the keypad's Enter after the report is closed.
TEST_F(KeyboardHolder, EnterOnTampilkanReachedByTabShowsTheReport)
{
    startFrame();
    tabTo(menuChild<QWidget>("cmdLaporan"));
    press(Qt::Key_Return);
    tabTo(menuChild<QWidget>("cmdLaporanHarian"));
    press(Qt::Key_Return);
    Laporan* list = nullptr;
    QTRY_VERIFY((list = Windows::find<Laporan>()) && list->isVisible());
    holdsKeyboard(list);
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == list);
    tabTo(list->flexgrid1);
    press(Qt::Key_Down);
    tabTo(list->Command1);
    XKeys({QStringLiteral("Return")});
    Flaporan2* params = nullptr;
    QTRY_VERIFY((params = Windows::find<Flaporan2>()) && params->isVisible());
    holdsKeyboard(params);
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == params);
    auto* show = params->findChild<QPushButton*>(QStringLiteral("tjualKas"));
    ASSERT_TRUE(show && show->isVisible());
    const auto shown = [] {
        ReportPreview* p = ReportPreview::find(QStringLiteral("JualKas"));
        return p && p->isVisible() ? p : nullptr;
    };
    for (const char* enter : {"Return", "KP_Enter"}) {
        SCOPED_TRACE(enter);
        tabTo(show);
        XKeys({QLatin1String(enter)});
        QTRY_VERIFY(shown());
        holdsKeyboard(shown());
        press(Qt::Key_Escape);
        QTRY_VERIFY(!shown());
        holdsKeyboard(params);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(show));
    }
}

// Every window the main menu opens, opened and closed by keys alone: the window opened holds
// the keyboard, and once it is closed the main window holds it again.
TEST_F(KeyboardHolder, EveryWindowOfTheMainMenuByKeys)
{
    const struct {
        const char* tab;
        const char* button;
        const char* closer;  // the button that closes the window, or nullptr for Esc
    } windows[] = {
        {"CmdTransaksi", "cmdTransPenj", nullptr},
        {"CmdTransaksi", "cmdCetakUlang", "Command2"},
        {"CmdTransaksi", "cmdUpdateKartu", "ComKeluar"},
        {"cmdMaster", "cmdBarang", nullptr},
        {"cmdMaster", "cmdPelanggan", nullptr},
        {"cmdLaporan", "cmdLaporanHarian", "command2"},
        {"cmdLaporan", "cmdLaporanManajemen", "command2"},
        {"cmdPengaturan", "cmdNota", "Command2"},
        {"cmdPengaturan", "cmdGroup", "cmdkeluar"},
        {"cmdPengaturan", "cmdDept", "cmdkeluar"},
        {"cmdPengaturan", "cmdProperties", "Command4"},
        {"cmdDatabase", "cmdUbahLokasi", "Command4"},
        {"cmdDatabase", "cmdBackupDatabase", "Command3"},
        {"cmdLain", "cmdBarangDihapus", "ComTidak"},
        {"cmdLain", "cmdUbahPassword", "Command2"},
        {"cmdLain", "cmdReset", "Command4"},
        {"cmdKeluar", nullptr, "cmdExit"},
    };
    MDIForm1* frame = startFrame();
    for (const auto& c : windows) {
        SCOPED_TRACE(c.button ? c.button : c.tab);
        tabTo(menuChild<QWidget>(c.tab));
        press(Qt::Key_Return);
        if (c.button) {
            tabTo(menuChild<QWidget>(c.button));
            press(Qt::Key_Return);
        }
        QPointer<QWidget> opened;
        QTRY_VERIFY((opened = ProgramWindowWithKeyboard()) && opened.data() != frame);
        QTRY_COMPARE(QApplication::activeWindow(), opened.data());
        if (c.closer) {
            auto* closer = opened->findChild<QWidget*>(QLatin1String(c.closer));
            ASSERT_TRUE(closer) << c.closer << " in " << Described(opened).toStdString();
            tabTo(closer);
            press(Qt::Key_Return);
        } else {
            press(Qt::Key_Escape);
        }
        QTRY_VERIFY(!opened || !opened->isVisible());
        holdsKeyboard(frame);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == frame);
    }
    EXPECT_TRUE(ended.empty());
}

}  // namespace
