// The database on a share whose file server stops while the sales screen saves, holds or
// recalls a sale: the screen goes on painting and says it waits for the database, then that the
// database does not answer, the sale still on it and nothing stored twice however often
// the cashier presses again; once the share answers the save or hold ends whole, and the
// screen says so. The share is a real one stopped with SIGSTOP, in a worker of its own.
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "SalesFixture.h"
#include "core/HeldSaleStore.h"
#include "core/SaleScreens.h"
#include "core/SaleStore.h"
#include "data/AppDatabase.h"
#include "platform/LooseThreads.h"
#include "platform/StationStore.h"
#include "sales/Pending.h"
#include "support/KeyPace.h"
#include "support/StoppedShare.h"

namespace {

// The screen on the sample shop, its database on a share the test stops once the save or
// hold has set out.
class StoppedShareSaleWorker : public SalesTest {
protected:
    DbContent content() const override { return DbContent::Sample; }
    void SetUp() override
    {
        SalesTest::SetUp();
        if (qEnvironmentVariableIsEmpty(stoppedshare::kFolderEnv))
            GTEST_SKIP() << "runs only as a worker of the stopped-share tests";
        ASSERT_TRUE(share.mount()) << share.why();
        GlobalSettings::instance().ScaleBarcodesEnabled = false;
        folder->exec(QStringLiteral("UPDATE jumlahakhir SET Status = 'y'"));
        // The program's database moves onto the share.
        SetAppConnection(nullptr);
        ASSERT_TRUE(QFile::copy(folder->databasePath(), share.disk + QStringLiteral("/toko.mdb")));
        dbPath = share.view + QStringLiteral("/toko.mdb");
        QString why;
        ASSERT_TRUE(WriteLokasi(dbPath, &why)) << why.toStdString();
        // A busy timeout of a few seconds leaves the waiting text in view a while; the
        // screen's own heartbeat comes well after the test.
        Connection::setBusyTimeoutMs(3000);
        SaleScreens::SetStaleSeconds(3600);
        OpenDatabase();
        ASSERT_EQ(AppConnection()->path(), dbPath);
        storedBefore = count(QStringLiteral("TBL_TRANSAKSI"));
        heldBefore = count(QStringLiteral("TBL_TRANSAKSIPEND"));
        w = open();
        ASSERT_FALSE(w->startupRefused());
        w->show();
        QApplication::setActiveWindow(w);
        folder->messages().clear();
    }

    // A test that failed with the share stopped lets what waits on it end.
    void TearDown() override
    {
        share.resume();
        SalesTest::TearDown();
    }

    int count(const QString& table)
    {
        return folder->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    static void type(const QString& keys) { TypeAtFocus(keys, false); }

    // A walk-in sale of one line (100005, 11,500), typed as the cashier does.
    void enterSale()
    {
        w->Check1->setChecked(true);
        w->txtkode->setFocus();
        w->txtkode->selectAll();
        type(QStringLiteral("0000\r"));
        w->tkode->setFocus();
        type(QStringLiteral("100005\r"));
        ASSERT_EQ(w->sale().lineCount(), 1);
    }

    // The share stops as the store sets out, before it writes anything.
    void stopAtTheStore()
    {
        Tpenjualan::setStoreHook([share = share] { share.stop(); });
    }

    // Runs `press` while a timer of the window's thread counts its ticks and notes what the
    // screen says, then checks the screen as the window stopped waiting left it: `lines` on
    // it, and the status saying what the store does once the database answers.
    void pressAndWatch(const std::function<void()>& press, int lines = 1,
                       const QString& silentEnd
                       = QStringLiteral("\nTransaksi tersimpan atau batal seluruhnya bila database menjawab lagi."))
    {
        QStringList said;
        int ticks = 0;
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (w->sale().state() != SaleState::Storing) return;
            ++ticks;
            if (w->lblStatus->isVisible() && said.value(said.size() - 1) != w->lblStatus->text())
                said << w->lblStatus->text();
        });
        watch.start();
        press();
        watch.stop();
        const QString silent = DatabaseSilentText(dbPath) + silentEnd;
        // The window went on with its timers and said what the store waits for.
        EXPECT_GT(ticks, 1);
        EXPECT_EQ(said, QStringList({WaitingForDatabaseText(), silent}));
        EXPECT_EQ(w->sale().state(), SaleState::Storing);
        EXPECT_EQ(w->lblStatus->text(), silent);
        EXPECT_TRUE(w->lblStatus->isVisible());
        EXPECT_EQ(w->sale().lineCount(), lines);
        EXPECT_EQ(w->Text8->text(), QStringLiteral("N"));
    }

    // The sale of enterSale held, and the held-sales list opened by the recall button, its
    // list focused.
    Pending* holdAndList()
    {
        enterSale();
        w->tkode->clear();
        w->tkode->setFocus();
        type(QStringLiteral("+"));
        EXPECT_EQ(w->sale().lineCount(), 0);
        EXPECT_EQ(count(QStringLiteral("TBL_TRANSAKSIPEND")), heldBefore + 1);
        heldNumber = folder->scalar(QStringLiteral("SELECT MAX(KD_TRANSAKSI) FROM TBL_TRANSAKSIPEND")).toString();
        QTest::mouseClick(w->cmd_ambil, Qt::LeftButton);
        Pending* list = Windows::find<Pending>();
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        QApplication::setActiveWindow(list);
        EXPECT_EQ(QApplication::focusWidget(), list->flexgrid);
        EXPECT_EQ(list->Text1->text(), heldNumber);
        folder->messages().clear();
        return list;
    }

    static const QString& recallSilentEnd()
    {
        static const QString text
            = QStringLiteral("\nTransaksi Pending diambil kembali atau tetap di daftar bila database menjawab lagi.");
        return text;
    }

    // Who has claimed the held sale, as the file holds it.
    QString claimedBy(const ConnectionPtr& db)
    {
        return db
            ->scalar(QStringLiteral("SELECT COALESCE(diambil, '-') FROM TBL_TRANSAKSIPEND WHERE KD_TRANSAKSI = ?"),
                     {heldNumber})
            .toString();
    }

    stoppedshare::Share share;
    QString dbPath, heldNumber;
    int storedBefore = 0, heldBefore = 0;
    Tpenjualan* w = nullptr;
};

TEST_F(StoppedShareSaleWorker, TheSaveWaitsVisiblyAndStoresOnce)
{
    ASSERT_NO_FATAL_FAILURE(enterSale());
    w->tkode->setFocus();
    type(QStringLiteral("/"));
    ASSERT_TRUE(w->Frame6->isVisibleTo(w));
    type(QStringLiteral("20000\r"));
    stopAtTheStore();
    pressAndWatch([] { type(QStringLiteral("\r")); });
    EXPECT_EQ(folder->messages().texts(), QStringList());
    // Pressed again while it waits: by the key, by the buttons, and the hold.
    type(QStringLiteral("\r"));
    for (QPushButton* b : {w->CmdSimpan2, w->cmdsimpan, w->cmdbaru}) QTest::mouseClick(b, Qt::LeftButton);
    w->HoldSale();
    EXPECT_EQ(w->sale().state(), SaleState::Storing);
    EXPECT_EQ(folder->messages().texts(), QStringList());

    share.resume();
    QTRY_COMPARE(w->Text8->text(), QStringLiteral("Y"));
    // A save as any: the sale saved on the screen, its receipt next.
    EXPECT_EQ(w->sale().state(), SaleState::Saved);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdcetak);
    EXPECT_EQ(w->lblStatus->text(), QStringLiteral("Database menjawab lagi: transaksi sudah disimpan."));
    EXPECT_EQ(folder->messages().texts(), QStringList());
    EXPECT_EQ(count(QStringLiteral("TBL_TRANSAKSI")), storedBefore + 1);
    EXPECT_EQ(count(QStringLiteral("TBL_TRANSAKSIPEND")), heldBefore);
    const QString number = w->txtnomor->text();
    EXPECT_EQ(folder
                  ->scalar(QStringLiteral("SELECT COUNT(*) || '/' || SUM(kode = '100005') FROM TDL_DETAILTRANSAKSI "
                                          "WHERE KD_TRANSAKSI = ?"),
                           {number})
                  .toString(),
              QStringLiteral("1/1"));
    EXPECT_EQ(folder->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(StoppedShareSaleWorker, TheHoldWaitsVisiblyAndHoldsOnce)
{
    ASSERT_NO_FATAL_FAILURE(enterSale());
    w->tkode->clear();
    w->tkode->setFocus();
    stopAtTheStore();
    pressAndWatch([] { type(QStringLiteral("+")); });
    const QStringList asked {QStringLiteral("Apakah Anda ingin Pending Transaksi ini ?")};
    EXPECT_EQ(folder->messages().texts(), asked);
    // Pressed again while it waits: neither a second hold nor a new sale.
    w->tkode->setFocus();
    type(QStringLiteral("+"));
    QTest::mouseClick(w->cmd_pending, Qt::LeftButton);
    w->NewSale();
    EXPECT_EQ(w->sale().state(), SaleState::Storing);
    EXPECT_EQ(w->sale().lineCount(), 1);
    EXPECT_EQ(folder->messages().texts(), asked);

    share.resume();
    QTRY_COMPARE(w->sale().lineCount(), 0);
    EXPECT_EQ(w->sale().state(), SaleState::Entering);
    EXPECT_EQ(w->lblStatus->text(), QStringLiteral("Database menjawab lagi: transaksi sudah di-Pending."));
    EXPECT_EQ(folder->messages().texts(), asked);
    EXPECT_EQ(count(QStringLiteral("TBL_TRANSAKSIPEND")), heldBefore + 1);
    EXPECT_EQ(count(QStringLiteral("TBL_TRANSAKSI")), storedBefore);
    EXPECT_EQ(folder
                  ->scalar(QStringLiteral("SELECT COUNT(*) || '/' || SUM(kode = '100005') FROM TDL_DETAILTRANSAKSIPEND "
                                          "WHERE KD_TRANSAKSI = (SELECT MAX(KD_TRANSAKSI) FROM TBL_TRANSAKSIPEND)"))
                  .toString(),
              QStringLiteral("1/1"));
    EXPECT_EQ(folder->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// The share's server dies while the save waits: the save is refused whole, with the
// database's reason, and the sale stays on the screen to be paid again.
TEST_F(StoppedShareSaleWorker, ASaveTheShareNeverAnswersIsRefusedWhole)
{
    ASSERT_NO_FATAL_FAILURE(enterSale());
    w->tkode->setFocus();
    type(QStringLiteral("/"));
    type(QStringLiteral("20000\r"));
    stopAtTheStore();
    pressAndWatch([] { type(QStringLiteral("\r")); });
    ASSERT_TRUE(share.end());
    QTRY_COMPARE(w->sale().state(), SaleState::Paying);
    ASSERT_FALSE(folder->messages().boxes.empty());
    EXPECT_EQ(folder->messages().boxes.front().title, SaleStore::FailureTitle());
    EXPECT_EQ(w->Text8->text(), QStringLiteral("N"));
    EXPECT_EQ(w->sale().lineCount(), 1);
    EXPECT_TRUE(w->lblStatus->isHidden());
    // What the disk holds once its journal is rolled back: no sale of this screen.
    const ConnectionPtr disk = Connection::open(share.disk + QStringLiteral("/toko.mdb"), DatabaseKeys::mainKey());
    EXPECT_EQ(disk->scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_TRANSAKSI")).toInt(), storedBefore);
    EXPECT_EQ(disk->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A held sale recalled while the share is stopped: the window goes on, says it waits for the
// database, refuses a second choice, and once the share answers the sale is on the screen
// and the list closed.
TEST_F(StoppedShareSaleWorker, TheRecallWaitsVisiblyAndEndsOnTheScreen)
{
    Pending* list = holdAndList();
    ASSERT_NE(list, nullptr);
    share.stop();
    pressAndWatch([] { type(QStringLiteral("\r")); }, 0, recallSilentEnd());
    EXPECT_EQ(folder->messages().texts(), QStringList());
    EXPECT_EQ(Windows::find<Pending>(), list);
    // Chosen again while it waits: nothing more is claimed or placed.
    QApplication::setActiveWindow(list);
    list->flexgrid->setFocus();
    type(QStringLiteral("\r"));
    QTest::mouseClick(list->Command1, Qt::LeftButton);
    EXPECT_EQ(w->sale().state(), SaleState::Storing);
    EXPECT_EQ(w->sale().lineCount(), 0);
    EXPECT_EQ(folder->messages().texts(), QStringList());

    share.resume();
    QTRY_COMPARE(w->sale().lineCount(), 1);
    EXPECT_EQ(w->sale().state(), SaleState::Entering);
    EXPECT_EQ(w->txtnomor->text(), heldNumber);
    EXPECT_EQ(w->lblStatus->text(), QStringLiteral("Database menjawab lagi: transaksi Pending sudah diambil kembali."));
    EXPECT_EQ(folder->messages().texts(), QStringList());
    flushDeletes();
    EXPECT_EQ(Windows::find<Pending>(), nullptr);
    EXPECT_EQ(claimedBy(folder->db()), w->CashierName());
    EXPECT_EQ(folder->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// While a recall waits on the stopped share the screen stays, whatever is typed or pressed to
// close it (Return, Esc and "/" in the list and in the customer box, the window's close),
// and the recalled sale ends on it once the share answers.
TEST_F(StoppedShareSaleWorker, TheScreenStaysWhileItsRecallWaits)
{
    Pending* list = holdAndList();
    ASSERT_NE(list, nullptr);
    share.stop();
    pressAndWatch([] { type(QStringLiteral("\r")); }, 0, recallSilentEnd());
    const QPointer<Tpenjualan> screen(w);
    for (QWidget* box : {static_cast<QWidget*>(list->flexgrid), static_cast<QWidget*>(w->txtkode)}) {
        for (const QString& key : {QStringLiteral("\r"), QStringLiteral("\x1b"), QStringLiteral("/")}) {
            QApplication::setActiveWindow(box->window());
            box->setFocus();
            type(key);
            flushDeletes();
            ASSERT_TRUE(screen) << "closed by " << qPrintable(box->objectName()) << " " << key.toStdString();
        }
    }
    EXPECT_FALSE(w->close());
    flushDeletes();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->sale().state(), SaleState::Storing);
    EXPECT_EQ(folder->messages().texts(), QStringList());

    share.resume();
    QTRY_COMPARE(w->sale().lineCount(), 1);
    EXPECT_EQ(w->txtnomor->text(), heldNumber);
    EXPECT_EQ(claimedBy(folder->db()), w->CashierName());
}

// A screen that goes while its recall waits (the program's end deletes it without a close):
// once the share answers, the claim it could not finish is given back and the held sale is
// listed again at once, not only after the stale limit.
TEST_F(StoppedShareSaleWorker, ARecallWhoseScreenWentGivesTheSaleBack)
{
    Pending* list = holdAndList();
    ASSERT_NE(list, nullptr);
    share.stop();
    pressAndWatch([] { type(QStringLiteral("\r")); }, 0, recallSilentEnd());
    const QString token = w->screenId().token;
    closeScreen();
    w = nullptr;
    share.resume();
    const auto listed = [this] {
        for (const HeldSaleSummary& s : HeldSaleStore::List(AppConnection(), QStringLiteral("ADMIN")))
            if (s.number == heldNumber) return true;
        return false;
    };
    // The claim made once the share answered, and nothing of it on its way any more.
    QTRY_COMPARE(LooseWorkLeft(), 0);
    EXPECT_TRUE(listed());
    EXPECT_EQ(claimedBy(folder->db()), QStringLiteral("-"));
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM layar_kasir WHERE layar = ?"), {token}).toInt(), 0);
    EXPECT_EQ(folder->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// The share's server dies while the recall waits: the claim is refused whole, the screen
// empty, the list open and the sale still held for a later recall.
TEST_F(StoppedShareSaleWorker, ARecallTheShareNeverAnswersIsRefusedWhole)
{
    Pending* list = holdAndList();
    ASSERT_NE(list, nullptr);
    share.stop();
    pressAndWatch([] { type(QStringLiteral("\r")); }, 0, recallSilentEnd());
    ASSERT_TRUE(share.end());
    QTRY_COMPARE(w->sale().state(), SaleState::Entering);
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_TRUE(folder->messages().boxes.front().text.startsWith(QStringLiteral("Transaksi Pending gagal diambil:")))
        << folder->messages().boxes.front().text.toStdString();
    EXPECT_EQ(w->sale().lineCount(), 0);
    EXPECT_TRUE(w->txtnomor->text() != heldNumber);
    EXPECT_TRUE(w->lblStatus->isHidden());
    EXPECT_EQ(Windows::find<Pending>(), list);
    const ConnectionPtr disk = Connection::open(share.disk + QStringLiteral("/toko.mdb"), DatabaseKeys::mainKey());
    EXPECT_EQ(claimedBy(disk), QStringLiteral("-"));
    EXPECT_EQ(disk->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Each in a worker of its own: a fresh share, nothing of it in the kernel's cache.
TEST(StoppedShareSaleTest, ASaveOrHoldOnAStoppedShareWaitsVisiblyAndEndsWhole)
{
    if (const std::string why = stoppedshare::Refusal(); !why.empty()) GTEST_SKIP() << why;
    for (const char* filter : {"StoppedShareSaleWorker.TheSaveWaitsVisiblyAndStoresOnce",
                               "StoppedShareSaleWorker.TheHoldWaitsVisiblyAndHoldsOnce",
                               "StoppedShareSaleWorker.ASaveTheShareNeverAnswersIsRefusedWhole",
                               "StoppedShareSaleWorker.TheRecallWaitsVisiblyAndEndsOnTheScreen",
                               "StoppedShareSaleWorker.TheScreenStaysWhileItsRecallWaits",
                               "StoppedShareSaleWorker.ARecallWhoseScreenWentGivesTheSaleBack",
                               "StoppedShareSaleWorker.ARecallTheShareNeverAnswersIsRefusedWhole"}) {
        SCOPED_TRACE(filter);
        QTemporaryDir folder;
        stoppedshare::Worker worker(folder.path(), QString::fromLatin1(filter));
        ASSERT_TRUE(worker.process.waitForFinished(kHangMs)) << "the window waited on the share";
        const QByteArray out = worker.process.readAll();
        EXPECT_EQ(worker.process.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }
}

}  // namespace
