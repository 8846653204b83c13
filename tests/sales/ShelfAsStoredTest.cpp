// The shelf-stock limit of the line entry, with sales limited to the shelf: each line is
// judged on the shelf as the file holds it when the line is committed, after the till's
// own saves and other tills' sales alike.
#include <QTest>

#include "SalesFixture.h"
#include "core/LineMasterFacts.h"
#include "core/SaleStore.h"
#include "core/StockCheck.h"
#include "platform/StationStore.h"
#include "support/KeyPace.h"
#include "support/WorkerProcess.h"

namespace {

const char* const kOtherTillDbEnv = "KV_SHELF_OTHER_TILL_DB";
const char* const kOtherTillModeEnv = "KV_SHELF_OTHER_TILL_MODE";
const char* const kOtherTillIdEnv = "KV_SHELF_OTHER_TILL_ID";

// Another till sells two of item 100004 through the store, paid in cash by a walk-in.
TEST(OtherTillSellsWorker, Run)
{
    const QString path = qEnvironmentVariable(kOtherTillDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as the other till of the shelf test";
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    const VatSettings vat = VatSettings::Load(db);
    const QString kode = QStringLiteral("100004");
    SaleDraft::Line l;
    l.kode = kode;
    l.nama = QStringLiteral("Tepung Terigu 1 Kg");
    l.satuan = QStringLiteral("PCS");
    l.qty = 2;
    l.price = db->scalar(QStringLiteral("SELECT harga_jual FROM barang WHERE kode = ?"), {kode}).toDouble();
    const std::optional<ItemMasterRow> item = ItemMasterRow::Read(db, kode);
    ASSERT_TRUE(item);
    const std::optional<LineAmounts> amounts = LineMasterFacts::Refresh(l, *item, vat);
    ASSERT_TRUE(amounts);
    const SaleTotalsResult totals = SaleTotals::Sum({*amounts}, 0, 0);

    SaleDraft d;
    d.userId = QStringLiteral("01");
    d.cashier = QStringLiteral("KASIR2");
    d.screen = {QStringLiteral("STASIUN-2"), QStringLiteral("LAYAR-2")};
    d.date = d.dueDate = QDate::currentDate();
    d.time = QTime(10, 0);
    d.customerCode = QStringLiteral("0000");
    d.customerName = QStringLiteral("UMUM");
    d.lines = {l};
    d.payment.saleTotal = totals.txttotal;
    d.payment.vat = totals.txtppn;
    d.payment.due = d.payment.paid = totals.txttotal + totals.txtppn;
    d.payment.totalDiscount = totals.TotDis;
    const SaleSaveResult r = SaleStore::Save(db, d, SaleSaveKind::Cash);
    ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
}

class ShelfAsStoredTest : public SalesTest {
protected:
    DbContent content() const override { return DbContent::Sample; }
    void SetUp() override
    {
        SalesTest::SetUp();
        GlobalSettings::instance().ScaleBarcodesEnabled = false;
        // Sales limited to the shelf; three of the item on it.
        folder->exec(QStringLiteral("UPDATE jumlahakhir SET Status = 'n'"));
        folder->exec(QStringLiteral("UPDATE barang SET jumlah_etalase = 3 WHERE kode = '100004'"));
        w = open();
        ASSERT_FALSE(w->startupRefused());
        w->show();
        QApplication::setActiveWindow(w);
        folder->messages().clear();
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    static void type(const QString& keys) { TypeAtFocus(keys, false); }

    // The walk-in customer by its code and Enter, in FastKeyMode, then the code box focused.
    void walkIn()
    {
        w->Check1->setChecked(true);
        w->txtkode->setFocus();
        w->txtkode->selectAll();
        type(QStringLiteral("0000\r"));
        w->tkode->setFocus();
        settle();
    }
    // The item's code and Enter, `times` times; how many of them were refused for the shelf.
    int scan(int times)
    {
        const qsizetype before = folder->messages().texts().count(kOverStockMessage);
        for (int i = 0; i < times; ++i) {
            EXPECT_EQ(QApplication::focusWidget(), w->tkode);
            type(QStringLiteral("100004\r"));
        }
        return int(folder->messages().texts().count(kOverStockMessage) - before);
    }
    double shelf()
    {
        return folder->scalar(QStringLiteral("SELECT jumlah_etalase FROM barang WHERE kode = '100004'")).toDouble();
    }

    Tpenjualan* w = nullptr;
};

// Fault: the check read the items as the screen found them when it opened, so after the
// till's own save the shelf it had sold was still there: three more were sold off an empty
// shelf, which went to -3.
TEST_F(ShelfAsStoredTest, TheTillsOwnSaveEmptiesTheShelfForItsNextSale)
{
    walkIn();
    EXPECT_EQ(scan(4), 1);
    ASSERT_EQ(w->sale().lineCount(), 3);
    // "/", the amount, Enter and Enter on "Tunai": stored.
    type(QStringLiteral("/"));
    ASSERT_EQ(QApplication::focusWidget(), w->tbayar);
    type(QStringLiteral("100000\r\r"));
    ASSERT_EQ(w->sale().state(), SaleState::Saved) << folder->messages().texts().join('\n').toStdString();
    ASSERT_EQ(shelf(), 0);

    QTest::mouseClick(w->cmdbaru, Qt::LeftButton);  // "Transaksi Baru"
    settle();
    walkIn();
    EXPECT_EQ(scan(3), 3);
    EXPECT_EQ(w->sale().lineCount(), 0);
    EXPECT_EQ(shelf(), 0);
}

// Fault: another till's sale was never seen while the screen stayed open.
TEST_F(ShelfAsStoredTest, AnotherTillsSaleIsSeenByTheNextLine)
{
    walkIn();
    EXPECT_EQ(scan(1), 0);
    ASSERT_EQ(w->sale().lineCount(), 1);

    // The other till sells two of the three; one is on this sale's line already.
    const auto other
        = StartWorker({kOtherTillDbEnv, kOtherTillModeEnv, kOtherTillIdEnv}, QStringLiteral("OtherTillSellsWorker.*"),
                      folder->databasePath(), QStringLiteral("sell"), 1);
    ASSERT_TRUE(other->waitForFinished(kHangMs));
    ASSERT_EQ(other->exitCode(), 0) << other->readAll().toStdString();
    ASSERT_EQ(shelf(), 1);

    EXPECT_EQ(scan(1), 1);
    EXPECT_EQ(w->sale().lineCount(), 1);
}

}  // namespace
