// Every window of the program, opened on the sample shop at 1024 x 768 and at 1366 x 768,
// shows every text whole: labels, buttons, tabs, boxes and the grids' headers and cells in
// view. A window the program shows maximized sets its geometry to the screen itself, so it
// fills the screen where no window manager maximizes it.
//
// The screen's size is the offscreen platform's: each size runs the walk in the test binary
// started once more on a screen of that size. On a real X server without a window manager
// (Xvfb) CTest runs the walk directly on the server's screen.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <set>

#include "app/EditHakAkses.h"
#include "app/MDIForm1.h"
#include "app/Menu.h"
#include "app/UbahPassword.h"
#include "app/frmSplash.h"
#include "app/frmtambah2.h"
#include "app/frmuser.h"
#include "app/konfrimTanya.h"
#include "closing/CetakUlang.h"
#include "closing/CetakUlangList.h"
#include "closing/Closing.h"
#include "closing/Reset.h"
#include "core/SaleGrid.h"
#include "customers/CardTypes.h"
#include "customers/Dpelanggan.h"
#include "customers/Dpelanggan2.h"
#include "customers/Isipelanggan.h"
#include "customers/KartuV.h"
#include "customers/Passw.h"
#include "customers/bpiutang1.h"
#include "items/BarangH.h"
#include "items/DGrup.h"
#include "items/Dbarang.h"
#include "items/Ddep.h"
#include "items/Isibarang.h"
#include "platform/GridCells.h"
#include "reports/Flaporan2.h"
#include "reports/Laporan.h"
#include "reports/flaporan_ket.h"
#include "sales/Dbarang3.h"
#include "sales/Pending.h"
#include "sales/Tips.h"
#include "sales/Tpenjualan.h"
#include "settings/BackupDatabase.h"
#include "settings/DeviceManager.h"
#include "settings/Dperkiraan_sok.h"
#include "settings/HubungR.h"
#include "settings/SetupL.h"
#include "settings/databaru.h"
#include "settings/database.h"
#include "settings/databasebaru.h"
#include "stock/Isibarang2.h"
#include "stock/Kartubarang.h"
#include "stock/Kbarang.h"
#include "stock/UpdateBarang.h"
#include "stock/konfirmasi.h"
#include "stock/konfirmasi2.h"
#include "support/BoxInput.h"
#include "support/SaleRowTexts.h"
#include "support/SampleShopWindows.h"
#include "support/TextWalk.h"
#include "support/WorkerProcess.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

constexpr const char* kWalkScreen = "KV_WALK_SCREEN";

struct Opening {
    const char* name;
    // Creates the window (not shown yet) through the registry.
    std::function<QWidget*()> create;
    // After it is shown: fills it as it is used (lines, a stock card, a search), if at all.
    std::function<void(QWidget*)> use = {};
    // Shows each of its own pages in turn (beyond its tab widgets); returns false past the last.
    std::function<bool(QWidget*, int)> page = {};
    // False for a picture with no text of its own to read back.
    bool showsText = true;
};

template <class W> std::function<QWidget*()> create()
{
    return [] { return static_cast<QWidget*>(Windows::get<W>()); };
}

// Lines placed into the sales screen's sale as a recall places them (code, name, quantity,
// unit, price, discount, total); returned, with their quantities and totals taken back.
template <size_t N> void placeSaleLines(Tpenjualan* w, const char* const (&lines)[N][7], bool returned = false)
{
    for (const auto& line : lines) {
        GridRowTexts row;
        for (int c = 0; c < 7; ++c) row[size_t(c + 1)] = QString::fromLatin1(line[c]);
        if (returned)
            for (int c : {SaleGrid::ColQty, SaleGrid::ColTotal}) row[size_t(c)] = QStringLiteral("-") + row[size_t(c)];
        PlaceRowTexts(w, row);
    }
}

// The sales screen's lines as a cashier leaves them: the shop's longest names, big
// quantities and totals.
void fillSaleLines(QWidget* window)
{
    const char* const lines[][7] = {
        {"103004", "Air Mineral Galon 19 Liter Isi Ulang", "1,000", "PCS", "20,500.00", "0", "20,500,000.00"},
        {"100001", "Keripik Singkong Pedas 200 g", "12", "BAL", "289,000.00", "2.5", "3,381,300.00"},
        {"100002", "Susu Bubuk Full Cream 400 g", "120", "PCS", "17,500.00", "0", "2,100,000.00"},
    };
    placeSaleLines(static_cast<Tpenjualan*>(window), lines);
}

// A sale on lines of big units, quantities in the hundred thousands.
void placeBigSale(QWidget* window, bool returned)
{
    const char* const lines[][7] = {
        {"103004", "Air Mineral Galon 19 Liter Isi Ulang", "1,000", "KARTON", "20,500.00", "0", "20,500,000.00"},
        {"100001", "Keripik Singkong Pedas 200 g", "120,500", "BAL", "2,500.00", "2.5", "293,718,750.00"},
    };
    placeSaleLines(static_cast<Tpenjualan*>(window), lines, returned);
}

void fillBigSale(QWidget* window) { placeBigSale(window, false); }

// Twelve-digit amounts in every amount box of the panel.
void twelveDigits(std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* b : boxes) b->setText(QStringLiteral("-999,999,999,999.00"));
}

// The same sale for a customer with open receivables.
void fillBigSaleOnAccount(QWidget* window)
{
    auto* w = static_cast<Tpenjualan*>(window);
    w->txtkode->setFocus();
    w->txtkode->setText(QStringLiteral("P0001"));
    QTest::keyClick(w->txtkode, Qt::Key_Return);
    SettleWindows();
    fillBigSale(window);
}

// A return paid back in cash.
void fillReturn(QWidget* window)
{
    auto* w = static_cast<Tpenjualan*>(window);
    placeBigSale(window, true);
    w->lblRetur->setText(QStringLiteral("Kas"));
}

// The payment panel in each of its states, one a page: opened, the amount paid entered,
// each pay kind with its boxes filled, the discount frame and the voucher frame.
bool paymentPage(QWidget* window, int page)
{
    auto* w = static_cast<Tpenjualan*>(window);
    switch (page) {
    case 0:
        w->cmdBayar->click();
        return w->Frame6->isVisible();
    case 1:
        w->tbayar->setFocus();
        TypeOver(w->tbayar, QStringLiteral("1"));
        QTest::keyClick(w->tbayar, Qt::Key_Return);
        twelveDigits({w->txtsisa, w->tbayar, w->tkembali, w->Text4});
        return true;
    case 2:
        w->Optbayardebit->setChecked(true);
        w->TxtDC->setText(QStringLiteral("DEBIT BCA"));
        w->TxtNoDC->setText(QStringLiteral("4444555566667777"));
        return true;
    case 3:
        w->Optbayarkredit->setChecked(true);
        w->TxtCC->setText(QStringLiteral("VISA BNI"));
        w->TxtNoCC->setText(QStringLiteral("5555666677778888"));
        return true;
    case 4:
        w->Optbayarlain->setChecked(true);
        w->TxtLain->setText(QStringLiteral("TRANSFER BANK MANDIRI"));
        return true;
    case 5:
        w->tbayar->setFocus();
        QTest::keyClick(w->tbayar, Qt::Key_D);
        twelveDigits({w->Text10, w->Text6});
        return w->Frame5->isVisible();
    case 6:
        w->Text6->setText(QStringLiteral("0"));
        w->tbayar->setFocus();
        QTest::keyClick(w->tbayar, Qt::Key_D);
        QTest::keyClick(w->tbayar, Qt::Key_V);
        twelveDigits({w->Text20, w->Text17, w->Text19, w->Text22, w->Text21});
        return w->Frame14->isVisible();
    default:
        return false;
    }
}

// The stock card of the first item of the list, shown over a range with movements.
void showStockCard(QWidget*)
{
    auto* list = Windows::get<Dbarang>();
    list->show();
    SettleWindows();
    list->flexgrid->setCurrentIndex(list->model->index(0, 1));
    QTest::mouseClick(list->cmdkartu, Qt::LeftButton);
    SettleWindows();
    if (Kartubarang* card = Windows::find<Kartubarang>()) {
        card->DTPicker1->setDate(QDate(2026, 1, 1));
        card->DTPicker2->setDate(QDate(2026, 12, 31));
        QTest::mouseClick(card->Command1, Qt::LeftButton);
    }
}

const std::vector<Opening>& openings()
{
    static const std::vector<Opening> all = {
        {"frmuser",
         [] {
             auto* w = Windows::get<frmuser>();
             w->load();
             return static_cast<QWidget*>(w);
         }},
        {"frmSplash", create<frmSplash>(), {}, {}, false},
        {"Menu",
         [] {
             auto* frame = Windows::get<MDIForm1>();
             frame->startUp();
             return static_cast<QWidget*>(frame);
         },
         {},
         [](QWidget*, int page) {
             Menu* menu = Windows::find<Menu>();
             if (!menu || page >= 6) return false;
             menu->selectTab(page);
             return true;
         }},
        {"konfrimTanya", create<konfrimTanya>()},
        {"UbahPassword", create<UbahPassword>()},
        {"EditHakAkses", create<EditHakAkses>()},
        {"frmtambah2", create<frmtambah2>()},
        {"Tpenjualan", create<Tpenjualan>(), fillSaleLines},
        {"Tpenjualan (bayar)", create<Tpenjualan>(), fillBigSale, paymentPage},
        {"Tpenjualan (piutang)", create<Tpenjualan>(), fillBigSaleOnAccount, paymentPage},
        {"Tpenjualan (retur)", create<Tpenjualan>(), fillReturn, paymentPage},
        {"Dbarang3", create<Dbarang3>()},
        {"Pending", create<Pending>()},
        {"Tips", create<Tips>()},
        {"Dpelanggan", create<Dpelanggan>()},
        {"Isipelanggan", create<Isipelanggan>()},
        {"Passw", create<Passw>()},
        {"bpiutang1", create<bpiutang1>()},
        {"Dpelanggan2", create<Dpelanggan2>()},
        {"credit", create<credit>()},
        {"Debit", create<Debit>()},
        {"isidebit", create<isidebit>()},
        {"KartuV", create<KartuV>()},
        {"Dbarang", create<Dbarang>()},
        {"Isibarang", create<Isibarang>()},
        {"DGrup", create<DGrup>()},
        {"DGrupT", create<DGrupT>()},
        {"Ddep", create<Ddep>()},
        {"DdepT", create<DdepT>()},
        {"BarangH", create<BarangH>()},
        {"database", create<database>()},
        {"databaru", create<databaru>()},
        {"databasebaru", create<databasebaru>()},
        {"BackupDatabase", create<BackupDatabase>()},
        {"SetupL", create<SetupL>()},
        {"HubungR", create<HubungR>()},
        {"DeviceManager", create<DeviceManager>()},
        {"Dperkiraan_sok", create<Dperkiraan_sok>()},
        {"Closing", create<Closing>()},
        {"CetakUlangList", create<CetakUlangList>()},
        {"CetakUlang", create<CetakUlang>()},
        {"Reset", create<Reset>()},
        {"Laporan", create<Laporan>()},
        {"Flaporan2", create<Flaporan2>()},
        {"flaporan_ket", create<flaporan_ket>()},
        {"Isibarang2", create<Isibarang2>()},
        {"Kbarang", create<Kbarang>()},
        {"UpdateBarang", create<UpdateBarang>()},
        {"konfirmasi", create<konfirmasi>()},
        {"konfirmasi2", create<konfirmasi2>()},
        {"Kartubarang", [] { return static_cast<QWidget*>(Windows::get<Dbarang>()); }, showStockCard},
    };
    return all;
}

// Every top-level window the opening left shown, its texts read back on every page of
// every tab widget it holds.
QStringList walkShownWindows(const Opening& opening)
{
    QStringList faults;
    std::set<QString> seen;
    int checked = 0;
    auto collect = [&](QWidget* window) {
        for (const CutText& cut : FindCutTexts(window, &checked)) {
            const QString line = DescribeCutTexts({cut});
            if (seen.insert(line).second) faults << line;
        }
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        QWidget* root = window;
        collect(root);
        const auto tabs = root->findChildren<QTabWidget*>();
        int most = 0;
        for (QTabWidget* t : tabs) most = std::max(most, t->count());
        for (int i = 0; i < most; ++i) {
            for (QTabWidget* t : tabs)
                if (t->isVisible() || t->isVisibleTo(root)) t->setCurrentIndex(std::min(i, t->count() - 1));
            SettleWindows();
            collect(root);
        }
        if (opening.page)
            for (int p = 0; opening.page(root, p); ++p) {
                SettleWindows();
                collect(root);
            }
    }
    // A window whose texts could not be read would pass unseen.
    if (checked == 0 && opening.showsText) faults << QStringLiteral("no text read back");
    return faults;
}

class WindowWalk : public SampleShopWindowsTest {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kWalkScreen)) GTEST_SKIP() << "run by WindowTexts on a screen of each size";
        SampleShopWindowsTest::SetUp();
    }
};

TEST_F(WindowWalk, EveryWindowShowsItsTextsWhole)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QString size = QStringLiteral("%1x%2").arg(screen->geometry().width()).arg(screen->geometry().height());
    ASSERT_EQ(size, qEnvironmentVariable(kWalkScreen)) << "the screen is not the size asked for";
    for (const Opening& opening : openings()) {
        SCOPED_TRACE(opening.name);
        QWidget* window = opening.create();
        ASSERT_TRUE(window);
        // Maximized by the program: its own geometry is the screen's, window manager or not.
        if (!window->isVisible() && window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            EXPECT_TRUE(FillsItsScreen(window))
                << opening.name << " opens at " << window->x() << "," << window->y() << " " << window->width() << "x"
                << window->height() << " on a screen of " << size.toStdString();
        }
        const bool maximized = window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
        window->show();
        SettleWindows();
        if (maximized) {
            EXPECT_TRUE(FillsItsScreen(window)) << opening.name << " shown without the whole screen";
        }
        if (opening.use) opening.use(window);
        SettleWindows();
        const QStringList faults = walkShownWindows(opening);
        EXPECT_TRUE(faults.isEmpty()) << opening.name << " at " << size.toStdString() << ":\n"
                                      << faults.join('\n').toStdString();
        Windows::closeAll();
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        SettleWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs the walk in the test binary started on an offscreen screen of width x height.
void walkOnScreen(int width, int height)
{
    RunOnOffscreenScreen({width, height}, kWalkScreen, QStringLiteral("%1x%2").arg(width).arg(height),
                         QStringLiteral("WindowWalk.*"), 240000);
}

TEST(WindowTexts, WholeAt1024x768) { walkOnScreen(1024, 768); }
TEST(WindowTexts, WholeAt1366x768) { walkOnScreen(1366, 768); }

}  // namespace
