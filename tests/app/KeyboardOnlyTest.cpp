// A cashier with a keyboard alone: every key goes to the control that has the focus, as a
// keyboard's would, and nothing is clicked or called once a window is open. Run offscreen,
// and by the CTest entries app_keyboard_on_xvfb (no window manager: a till running the
// program alone on its display) and app_keyboard_on_xvfb_wm (with KV_TEST_WM naming a small
// window manager that the test starts on the server and stops again).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "app/EditHakAkses.h"
#include "app/MDIForm1.h"
#include "app/Menu.h"
#include "app/UbahPassword.h"
#include "app/frmtambah2.h"
#include "app/frmuser.h"
#include "app/konfrimTanya.h"
#include "closing/CetakUlang.h"
#include "closing/Closing.h"
#include "customers/Dpelanggan.h"
#include "customers/Dpelanggan2.h"
#include "customers/Isipelanggan.h"
#include "customers/Passw.h"
#include "platform/FocusReturn.h"
#include "platform/Messages.h"
#include "receipt/ReceiptPrintQueue.h"
#include "reports/Flaporan2.h"
#include "reports/Laporan.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportPrintDialog.h"
#include "sales/Tpenjualan.h"
#include "settings/Dperkiraan_sok.h"
#include "settings/FileLists.h"
#include "settings/database.h"
#include "stock/Kartubarang.h"
#include "support/FakeSpooler.h"
#include "support/SampleShopWindows.h"
#include "ui/NamedWindows.h"
#include "ui/ProgramEnd.h"
#include "ui/SalesScreenLauncher.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

// The window manager KV_TEST_WM names, started on the X server the tests run on for the
// whole suite, and stopped after it.
class WindowManager {
public:
    static void start()
    {
        const QString program = qEnvironmentVariable("KV_TEST_WM");
        if (program.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
        process() = std::make_unique<QProcess>();
        process()->setProcessChannelMode(QProcess::ForwardedChannels);
        process()->start(program, {});
        ASSERT_TRUE(process()->waitForStarted()) << program.toStdString();
        // Running once it frames a window of ours.
        QWidget probe;
        probe.resize(200, 100);
        probe.show();
        QTRY_VERIFY(probe.frameGeometry() != probe.geometry() || probe.pos() != QPoint(0, 0));
    }
    static void stop()
    {
        if (!process()) return;
        process()->terminate();
        if (!process()->waitForFinished(kHangMs)) process()->kill();
        process()->waitForFinished(kHangMs);
        process().reset();
    }

private:
    static std::unique_ptr<QProcess>& process()
    {
        static std::unique_ptr<QProcess> p;
        return p;
    }
};

class KeyboardOnly : public SampleShopWindowsTest {
protected:
    static void SetUpTestSuite() { WindowManager::start(); }
    static void TearDownTestSuite() { WindowManager::stop(); }

    void SetUp() override
    {
        SampleShopWindowsTest::SetUp();
        SetEndProgramHandler([this](int code) { ended.push_back(code); });
    }
    void TearDown() override
    {
        Messages::setSink(recorder_);
        SetEndProgramHandler({});
        SampleShopWindowsTest::TearDown();
    }

    // Real message boxes from here on (the recorder comes back at the test's end).
    void realBoxes() { recorder_ = Messages::setSink(nullptr); }

    // A key on the control that has the focus; there must be one.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing has the focus";
        QTest::keyClick(focus, key, mods);
    }
    // Each character to the control that has the focus when it is typed.
    static void type(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus) << "nothing has the focus";
            QTest::keyClicks(focus, QString(c));
        }
    }
    // Tab until the focus reaches target (at most a window's worth of controls).
    static void tabTo(QWidget* target)
    {
        for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target) << "Tab never reaches " << target->objectName().toStdString();
    }
    static void shownAndActive(QWidget* w)
    {
        w->show();
        w->raise();
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
    }
    // The real box next shown answered with Enter, pressed on the control focused in it;
    // its text kept.
    void answerNextBoxWithEnter()
    {
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [this, poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                QTimer::singleShot(10, *poll);
                return;
            }
            boxTexts << box->text();
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != box) focus = box->focusWidget();
            QTest::keyClick(focus ? focus : box, Qt::Key_Return);
        };
        QTimer::singleShot(0, *poll);
    }
    // The focus is on w, in its window, which is the active one.
    static void focusReturnsTo(QWidget* w)
    {
        QTRY_COMPARE(QApplication::focusWidget(), w);
        QTRY_COMPARE(QApplication::activeWindow(), w->window());
    }

    // The report list by keys alone: it opens on its list, Down Down picks the second daily
    // report and Enter shows its date window, whose date boxes move on with Enter to the
    // report's button, whose Enter shows the preview.
    ReportPreview* dailyReportPreviewByKeys(Flaporan2** datesWindow = nullptr)
    {
        Laporan* list = Windows::get<Laporan>();
        shownAndActive(list);
        [&] { QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list->flexgrid1)); }();
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        EXPECT_EQ(list->selectedCode(), QStringLiteral("a2"));
        press(Qt::Key_Return);
        Flaporan2* dates = nullptr;
        [&] { QTRY_VERIFY((dates = Windows::find<Flaporan2>()) && QApplication::activeWindow() == dates); }();
        if (!dates) return nullptr;
        if (datesWindow) *datesWindow = dates;
        [&] { QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dates->DTPicker1)); }();
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dates->DTPicker2));
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dates->reportButton(QStringLiteral("juall"))));
        press(Qt::Key_Return);
        ReportPreview* preview = nullptr;
        [&] { QTRY_VERIFY((preview = qobject_cast<ReportPreview*>(QApplication::activeWindow())) != nullptr); }();
        return preview;
    }

    std::vector<int> ended;
    QStringList boxTexts;

private:
    std::shared_ptr<MessageSink> recorder_ = Messages::sink();
};

TEST_F(KeyboardOnly, CustomerEntryOpensFocusedAndMessagesAndPickerGiveTheFocusBack)
{
    Dpelanggan* list = Windows::get<Dpelanggan>();
    shownAndActive(list);
    // "ISI BARU" by keys: the entry opens with its first entry box focused, the first keys
    // typed land there.
    QPushButton* isiBaru = list->Command4->isVisible() ? list->Command4 : list->Command1;
    tabTo(isiBaru);
    press(Qt::Key_Return);
    Isipelanggan* entry = Windows::find<Isipelanggan>();
    ASSERT_TRUE(entry);
    QTRY_VERIFY(entry->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), entry);
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == entry);
    QWidget* first = QApplication::focusWidget();
    type(QStringLiteral("K"));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(first) && qobject_cast<QLineEdit*>(first)->text().contains(u'K'))
        << first->objectName().toStdString();

    // SIMPAN with the boxes empty: the real box, answered with Enter, gives the focus back
    // to SIMPAN in the entry, not to the list behind it.
    realBoxes();
    entry->txtkode->clear();
    tabTo(entry->cmdsimpan);
    answerNextBoxWithEnter();
    press(Qt::Key_Return);
    EXPECT_EQ(boxTexts, QStringList {QStringLiteral("Data harus dilengkapi ! ")});
    focusReturnsTo(entry->cmdsimpan);

    // The account picker by keys: its choice fills the account and sends the focus to the
    // code box.
    tabTo(entry->Command1);
    press(Qt::Key_Return);
    Dperkiraan_sok* picker = Windows::find<Dperkiraan_sok>();
    ASSERT_TRUE(picker);
    QTRY_VERIFY(picker->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), picker);
    QTRY_VERIFY(picker->flexgrid->rowCount() > 1);
    tabTo(picker->flexgrid);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QTRY_VERIFY(!picker->isVisible());
    EXPECT_FALSE(entry->txtperkiraan->text().isEmpty());
    focusReturnsTo(entry->txtkode);
}

// Signed in by keys on a day when an earlier day's sales are still unclosed (closing on):
// the keyboard is on the main menu's first button the user may use, so the next Enter goes
// through the unclosed-sales guard (its warning) and opens no sales screen; the frame's
// name box, whose Enter skips the guard, is reached only by going there.
TEST_F(KeyboardOnly, EnterRightAfterSignInGoesThroughTheUnclosedSalesGuard)
{
    folder->exec(QStringLiteral("UPDATE TBL_TRANSAKSI SET Closing = 's'"));
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'closing'"));
    folder->exec(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, KD_KASIR, Closing) "
                                "VALUES ('9901ANI', '2020-01-02', 'ANI', 'b')"));
    int salesOpened = 0;
    SetSalesScreenOpener([&salesOpened] { ++salesOpened; });
    struct Case {
        const char* name;
        const char* flags;  // the user's rights
        const char* first;  // the button the keyboard starts on
    } cases[] = {
        {"every right", "1111111111111111111111", "cmdTransPenj"},
        {"no sales", "1111111111101111111111", "cmdCetakUlang"},
        {"no sales, no reprint", "1111111111100111111111", "cmdUpdateKartu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder->exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE \"User\" = 'ADMIN'"), {QLatin1String(c.flags)});
        frmuser* login = Windows::get<frmuser>();
        login->load();
        shownAndActive(login);
        QTRY_COMPARE(QApplication::focusWidget(), login->findChild<QWidget*>(QStringLiteral("txtuser")));
        type(QStringLiteral("ADMIN"));
        press(Qt::Key_Return);
        type(QStringLiteral("admin"));
        press(Qt::Key_Return);
        MDIForm1* frame = Windows::find<MDIForm1>();
        ASSERT_TRUE(frame);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(frame));
        QTRY_VERIFY(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.first));
        folder->messages().clear();
        press(Qt::Key_Return);
        EXPECT_EQ(salesOpened, 0);
        if (std::string(c.first) == "cmdTransPenj") {
            ASSERT_EQ(folder->messages().boxes.size(), 1u);
            EXPECT_EQ(folder->messages().boxes[0].title, QStringLiteral("Kasir : ANI belum tutup penjualan"));
        }
        if (std::string(c.first) == "cmdTransPenj") {
            // The name box is still there for a user who goes to it.
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(frame));
            tabTo(frame->Text2);
        }
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GlobalSettings::reset();
    }
}

// Every window finishes by the keyboard on the screen it opens on: Tab reaches each of its
// buttons, it lies whole on the screen (a window manager's frame included) with its close
// button in view, and Esc closes it as that button does.
TEST_F(KeyboardOnly, EveryWindowIsFinishedByTheKeyboardOnItsScreen)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> open;  // the window, shown
    };
    const Case cases[] = {
        {"Closing Penjualan",
         [] {
             OpenNamedWindow(QStringLiteral("Closing"));
             return static_cast<QWidget*>(Windows::find<Closing>());
         }},
        {"Daftar Laporan", [] { return static_cast<QWidget*>(Windows::show<Laporan>()); }},
        {"Cetak Ulang", [] { return static_cast<QWidget*>(Windows::show<CetakUlang>()); }},
        {"KARTU BARANG",
         [] {
             Kartubarang* card = Windows::get<Kartubarang>();
             card->OpenStockCard(QStringLiteral("100002"));
             return static_cast<QWidget*>(card);
         }},
        {"Ubah Password", [] { return static_cast<QWidget*>(Windows::show<UbahPassword>()); }},
        {"Tambah User", [] { return static_cast<QWidget*>(Windows::show<frmtambah2>()); }},
        {"Edit Hak Akses", [] { return static_cast<QWidget*>(Windows::show<EditHakAkses>()); }},
        {"a report preview", [this] { return static_cast<QWidget*>(dailyReportPreviewByKeys()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> w = c.open();
        ASSERT_TRUE(w);
        QTRY_VERIFY(w->isVisible());
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w.data());
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == w);
        SettleWindows();

        // Whole on its screen, from 1024 x 768 up, with its close button.
        const QRect screen = w->screen()->availableGeometry();
        if (screen.width() >= 1024 && screen.height() >= 768) {
            QTRY_VERIFY2(screen.contains(w->frameGeometry()),
                         qPrintable(QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                                        .arg(w->frameGeometry().width())
                                        .arg(w->frameGeometry().height())
                                        .arg(w->frameGeometry().x())
                                        .arg(w->frameGeometry().y())
                                        .arg(screen.width())
                                        .arg(screen.height())));
            QAbstractButton* close = CloseButtonOf(w);
            ASSERT_TRUE(close);
            const QRect closeOnScreen(close->mapToGlobal(QPoint(0, 0)), close->size());
            const QRect closeInWindow(close->mapTo(w, QPoint(0, 0)), close->size());
            EXPECT_TRUE(screen.contains(closeOnScreen) && w->rect().contains(closeInWindow))
                << close->objectName().toStdString();
        }

        // Tab goes round every button it shows.
        QSet<QWidget*> visited;
        for (int i = 0; i < 120; ++i) {
            press(Qt::Key_Tab);
            if (QWidget* f = QApplication::focusWidget()) visited.insert(f);
        }
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (b->window() != w || !b->isVisibleTo(w) || !b->isEnabled() || b->width() < 4) continue;
            if (qobject_cast<QAbstractItemView*>(b->parentWidget())) continue;  // a grid's corner
            EXPECT_TRUE(visited.contains(b))
                << "Tab never reaches " << b->objectName().toStdString() << " \"" << b->text().toStdString() << '"';
        }

        // Esc closes it, from whatever control has the focus.
        press(Qt::Key_Escape);
        QTRY_VERIFY(!w || !w->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A window opens over the window it was opened from, centred on it and within the screen:
// never at the screen's top-left corner.
TEST_F(KeyboardOnly, WindowsOpenCentredOverTheirCallers)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        std::function<QWidget*()> caller;  // shown by the test where it stands
        std::function<QWidget*(QWidget*)> open;  // what the caller does; the window it opens
    };
    const Case cases[] = {
        {"Ubah Password", [] { return Windows::get<Menu>(); },
         [](QWidget* c) {
             static_cast<Menu*>(c)->cmdUbahPassword->click();
             return static_cast<QWidget*>(Windows::find<UbahPassword>());
         }},
        {"Tambah User", [] { return Windows::get<UbahPassword>(); },
         [](QWidget* c) {
             static_cast<UbahPassword*>(c)->Command3->click();
             return static_cast<QWidget*>(Windows::find<frmtambah2>());
         }},
        {"Otorisasi Password", [] { return Windows::get<Tpenjualan>(); },
         [](QWidget*) { return static_cast<QWidget*>(Passw::Ask(QStringLiteral("P0002"), {}, {})); }},
        {"Isi Data Pelanggan", [] { return Windows::get<Dpelanggan>(); },
         [](QWidget* c) {
             QPushButton* isiBaru = static_cast<Dpelanggan*>(c)->Command4;
             isiBaru->click();
             return static_cast<QWidget*>(Windows::find<Isipelanggan>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* caller = c.caller();
        shownAndActive(caller);
        QWidget* w = c.open(caller);
        ASSERT_TRUE(w);
        QTRY_VERIFY(w->isVisible());
        const QPoint over = caller->frameGeometry().center();
        // Centred on its caller, on the screen: a window taller than the screen's area keeps
        // its top on it.
        const auto placed = [&] {
            const QRect f = w->frameGeometry();
            const bool tall = f.height() > area.height();
            return std::abs(f.center().x() - over.x()) <= 2 && (tall || std::abs(f.center().y() - over.y()) <= 2)
                && area.contains(f.topLeft()) && (tall || area.contains(f));
        };
        QTRY_VERIFY2(placed(), "not centred over its caller on the screen");
        EXPECT_TRUE(placed()) << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->width() << "x"
                              << w->height() << ", its caller centred at " << over.x() << "," << over.y();
        w->close();
        caller->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KeyboardOnly, TheFrameAsksBeforeTheProgramEnds)
{
    auto* frame = Windows::get<MDIForm1>();
    frame->startUp();
    shownAndActive(frame);
    Menu* menu = Windows::find<Menu>();
    ASSERT_TRUE(menu);
    konfrimTanya* question = nullptr;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QTRY_VERIFY(QApplication::focusWidget());
        QWidget* before = QApplication::focusWidget();
        // Alt+F4, which the frame takes itself where no window manager does; then the
        // window manager's close (its Alt+F4) or the frame's close button.
        if (round == 0)
            press(Qt::Key_F4, Qt::AltModifier);
        else
            frame->close();
        question = Windows::find<konfrimTanya>();
        ASSERT_TRUE(question);
        QTRY_VERIFY(question->isVisible());
        EXPECT_TRUE(ended.empty());
        EXPECT_TRUE(frame->isVisible());
        // Every showing answers Enter with the same button: "Ya", as the first.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(question->cmdYa));
        if (round == 0) {
            press(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(question->cmdExit));
            press(Qt::Key_Return);  // "Tidak"
            QTRY_VERIFY(!question->isVisible());
            EXPECT_TRUE(ended.empty());
            focusReturnsTo(before);
        }
    }
    press(Qt::Key_Return);  // "Ya"
    EXPECT_EQ(ended, std::vector<int> {0});
}

TEST_F(KeyboardOnly, ReportTabChosenByKeysFillsItsList)
{
    Laporan* list = Windows::get<Laporan>();
    shownAndActive(list);
    tabTo(list->flexgrid1);
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(list->SSTab1->currentIndex(), 1);
    EXPECT_GT(list->flexgrid2->rowCount(), 1);
    EXPECT_FALSE(list->flexgrid2->item(0, 1) == nullptr || list->flexgrid2->item(0, 1)->text().isEmpty());
    EXPECT_EQ(list->selectedCode(), QStringLiteral("b1"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(list->SSTab1->currentIndex(), 0);
    EXPECT_EQ(list->selectedCode(), QStringLiteral("a1"));
}

TEST_F(KeyboardOnly, PreviewClosesWithEscStaysOnTheScreenAndGivesTheFocusBack)
{
    Flaporan2* dates = nullptr;
    ReportPreview* preview = dailyReportPreviewByKeys(&dates);
    ASSERT_TRUE(preview);
    QPushButton* run = dates->reportButton(QStringLiteral("juall"));
    // The control the date window's focus stood on when the preview came.
    QWidget* had = dates->focusWidget();
    const QRect screen = preview->screen()->availableGeometry();
    // From 1024 x 768 up (a smaller screen cannot hold the preview's buttons), the frame
    // a window manager puts round it included, once it has.
    const bool small = screen.width() < 1024;
    SettleWindows();
    QTRY_VERIFY(small || screen.contains(preview->frameGeometry()));

    // "Simpan PDF" by keys, the worker held at its first page: the progress and its cancel
    // show, and the window stays on the screen.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    ReportPreview::setPdfPageHook([&](int) {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return release; });
    });
    QTemporaryDir dir;
    tabTo(preview->cmdPdf);
    press(Qt::Key_Return);
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = preview->findChild<QFileDialog*>(QStringLiteral("dlgPdf"))) && dialog->isVisible());
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog);
    press(Qt::Key_A, Qt::ControlModifier);
    type(dir.filePath(QStringLiteral("laporan.pdf")));
    press(Qt::Key_Return);
    QTRY_VERIFY(preview->pbPdf->isVisible());
    SettleWindows();
    EXPECT_TRUE(small || screen.contains(preview->frameGeometry()))
        << preview->frameGeometry().width() << "x" << preview->frameGeometry().height();
    EXPECT_TRUE(preview->cmdClose->isVisible());
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    QTRY_VERIFY(!preview->pbPdf->isVisible());
    ReportPreview::setPdfPageHook({});
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("laporan.pdf"))));

    // Esc closes it, and the focus is back on "Tampilkan".
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(preview));
    QPointer<ReportPreview> gone = preview;
    press(Qt::Key_Escape);
    QTRY_VERIFY(!gone || !gone->isVisible());
    ASSERT_TRUE(dates->isVisible());
    focusReturnsTo(had ? had : run);
}

// "Cetak" keeps the focus while the printers are listed and through what follows: the
// print dialog closed with Esc, or the message that no printer is there answered with
// Enter, gives it back to "Cetak", so the next Enter prints again (not "Simpan PDF").
TEST_F(KeyboardOnly, PrintButtonHasTheFocusBackAfterItsDialogOrMessage)
{
    FakeSpooler spooler;
    ReceiptPrintQueue::instance().setSpoolerFactory([&spooler] { return std::make_unique<BorrowedSpooler>(spooler); });
    ReportPreview* preview = dailyReportPreviewByKeys();
    ASSERT_TRUE(preview);
    tabTo(preview->cmdPrint);

    spooler.queueNames = {QStringLiteral("struk")};
    press(Qt::Key_Return);
    ReportPrintDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = qobject_cast<ReportPrintDialog*>(QApplication::activeWindow())) != nullptr);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    focusReturnsTo(preview->cmdPrint);

    spooler.queueNames = {};
    realBoxes();
    answerNextBoxWithEnter();
    press(Qt::Key_Return);
    QTRY_COMPARE(boxTexts.size(), 1);
    EXPECT_EQ(boxTexts[0], QStringLiteral("Laporan tidak bisa dicetak: Belum ada printer."));
    focusReturnsTo(preview->cmdPrint);
}

// Each button of the main menu shows plainly that it has the focus: its whole edge
// changes, not every other dot of it.
TEST_F(KeyboardOnly, EveryMenuButtonShowsItsFocusPlainly)
{
    auto* frame = Windows::get<MDIForm1>();
    frame->startUp();
    shownAndActive(frame);
    Menu* menu = Windows::find<Menu>();
    ASSERT_TRUE(menu);
    int buttons = 0;
    for (QAbstractButton* b : menu->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !(b->focusPolicy() & Qt::TabFocus) || b->width() < 8 || b->height() < 8) continue;
        SCOPED_TRACE(b->objectName().toStdString());
        ++buttons;
        if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
        const QImage plain = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        b->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(b->hasFocus());
        const QImage focused = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(plain.size(), focused.size());
        // The outermost two pixels all round.
        int edge = 0, changed = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                if (x >= 2 && y >= 2 && x < plain.width() - 2 && y < plain.height() - 2) continue;
                ++edge;
                const QRgb a = plain.pixel(x, y), c = focused.pixel(x, y);
                if (std::abs(qRed(a) - qRed(c)) + std::abs(qGreen(a) - qGreen(c)) + std::abs(qBlue(a) - qBlue(c)) >= 96)
                    ++changed;
            }
        EXPECT_GE(changed * 10, edge * 9) << changed << " of " << edge << " edge pixels change with the focus";
    }
    EXPECT_GE(buttons, 7);  // the sidebar at least
}

TEST_F(KeyboardOnly, DatabaseLocationChosenByKeys)
{
    for (const char* name : {"a.mdb", "b.mdb"}) QFile(folder->dir() + "/" + name).open(QIODevice::WriteOnly);
    database* w = Windows::get<database>();
    w->ShowLocationMode();
    w->lists()->setFolder(folder->dir());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
    const QString lokasi = w->Text1->text();
    QFile lokasiFile(folder->dir() + "/Lokasi.txt");
    ASSERT_TRUE(lokasiFile.open(QIODevice::ReadOnly));
    const QByteArray stored = lokasiFile.readAll();
    lokasiFile.close();

    // SIMPAN with no new choice stores nothing, says so and the program goes on.
    tabTo(w->Command1);
    press(Qt::Key_Return);
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Masih ada data yang belum diisi!")});
    EXPECT_TRUE(ended.empty());
    ASSERT_TRUE(lokasiFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(lokasiFile.readAll(), stored);
    lokasiFile.close();

    // The arrows choose a file as a click does; so do a name's first letters and Enter.
    tabTo(w->lists()->File1);
    EXPECT_EQ(w->Text1->text(), lokasi);  // arriving in the list chooses nothing
    press(Qt::Key_Down);
    const QString first = w->lists()->filePath(w->lists()->File1->currentItem()->text());
    EXPECT_EQ(w->Text1->text(), first);
    press(Qt::Key_End);
    EXPECT_EQ(w->Text1->text(), w->lists()->filePath(w->lists()->File1->currentItem()->text()));
    type(QStringLiteral("b"));
    EXPECT_EQ(w->Text1->text(), w->lists()->filePath(QStringLiteral("b.mdb")));
}

TEST_F(KeyboardOnly, SalesScreenTabVisitsEveryControlAndItsPickerClosesWithIt)
{
    Tpenjualan* w = Windows::get<Tpenjualan>();
    shownAndActive(w);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtkode));
    // Round the tab order once: the code box lets Tab go, the grid does not hold it, and
    // the buttons along the bottom are reached.
    QList<QWidget*> visited;
    for (int i = 0; i < 80; ++i) {
        press(Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        if (f == w->txtkode) break;
        ASSERT_FALSE(visited.contains(f))
            << "Tab goes round without the customer box, again at " << f->objectName().toStdString();
        visited << f;
    }
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->txtkode)) << "Tab never comes round";
    // The pay button takes the focus only from the code box (the other boxes disable it).
    for (QWidget* c : std::initializer_list<QWidget*> {w->tkode, w->cmdRetur, w->Command1, w->Command2})
        EXPECT_TRUE(visited.contains(c)) << c->objectName().toStdString();
    const int code = visited.indexOf(w->tkode);
    ASSERT_GE(code, 0);
    ASSERT_LT(code + 1, visited.size());
    EXPECT_FALSE(w->flexgrid->isAncestorOf(visited[code + 1]) && visited[code + 1] == w->flexgrid);

    // Enter in the empty customer box opens the customer picker; the screen closing
    // closes it too.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtkode));
    press(Qt::Key_Return);
    Dpelanggan2* picker = Windows::find<Dpelanggan2>();
    ASSERT_TRUE(picker);
    QTRY_VERIFY(picker->isVisible());
    w->close();
    QTRY_VERIFY(!w->isVisible());
    EXPECT_FALSE(picker->isVisible());
}

// The payment panel opened by keys: Tab leaves the amount box and goes round the panel's
// own controls, never to the line-entry buttons the panel covers; Shift+Tab goes back.
TEST_F(KeyboardOnly, TabGoesRoundThePaymentPanel)
{
    GlobalSettings::instance().CheckPosi = false;  // no pole display on this till
    Tpenjualan* w = Windows::get<Tpenjualan>();
    shownAndActive(w);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtkode));
    type(QStringLiteral("P0002"));
    press(Qt::Key_Return);  // on to the price tier, where the code typed goes to the code box
    QTRY_VERIFY(QApplication::focusWidget() != w->txtkode);
    type(QStringLiteral("100001"));
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->tkode));
    press(Qt::Key_Return);
    QTRY_COMPARE(w->LineCount, 1);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->tkode));
    type(QStringLiteral("/"));
    QTRY_VERIFY(w->Frame6->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->tbayar));

    QList<QWidget*> visited;
    for (int i = 0; i < 40; ++i) {
        press(Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        if (f == w->tbayar) break;
        ASSERT_TRUE(w->Frame6->isAncestorOf(f)) << "Tab leaves the panel for " << f->objectName().toStdString();
        ASSERT_FALSE(visited.contains(f))
            << "Tab goes round without the amount box, again at " << f->objectName().toStdString();
        visited << f;
    }
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->tbayar)) << "Tab never comes back round";
    EXPECT_TRUE(visited.contains(w->Optbayarkas));
    ASSERT_FALSE(visited.isEmpty());
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), visited.back());
    EXPECT_TRUE(w->Frame6->isVisible());
}

}  // namespace
