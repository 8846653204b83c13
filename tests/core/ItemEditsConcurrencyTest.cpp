// The item editors' saves against other stations, in real processes: this binary run
// again as workers.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/ItemEdits.h"
#include "core/SaleStore.h"
#include "core/StockLedger.h"
#include "platform/StationStore.h"
#include "support/WorkerProcess.h"

using namespace coretest;

namespace {

const char* const kDbEnv = "KV_ITEMEDIT_WORKER_DB";
const char* const kModeEnv = "KV_ITEMEDIT_WORKER_MODE";  // edit, sell or shelf
const char* const kIdEnv = "KV_ITEMEDIT_WORKER_ID";

// A worker waits for the test's go; one that never comes ends the worker with its reason
// (the edit worker's exit code is its outcome, so no check of its own may be lost).
void waitForGo(const ConnectionPtr& db)
{
    for (QDeadlineTimer hang(kHangMs); db->scalar("SELECT count(*) FROM go").toInt() == 0; QThread::usleep(500)) {
        if (hang.hasExpired()) {
            std::printf("the test never said go\n");
            std::exit(3);
        }
    }
}

ItemSave shelfEdit(const ConnectionPtr& db, const QString& nama, double shelf)
{
    ItemSave s;
    s.kode = "A1";
    s.loaded = *ItemEdits::Load(db, "A1");
    s.columns = {{"nama", nama}};
    s.shelf = shelf;
    s.nama = nama;
    s.unit = "PCS";
    s.timeText = "10:00:00";
    s.userName = nama;
    s.today = QDate(2026, 12, 14);
    s.price = 2000;
    return s;
}

TEST(ItemEditWorker, Run)
{
    const QString path = qEnvironmentVariable(kDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the item-edit concurrency tests";
    const QString mode = qEnvironmentVariable(kModeEnv);
    const int id = qEnvironmentVariableIntValue(kIdEnv);
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    if (mode == QLatin1String("edit")) {
        // Both stations fill their window first, then press "Update" together.
        const ItemSave s = shelfEdit(db, QStringLiteral("STATION %1").arg(id), 10 * id);
        db->exec("INSERT INTO ready VALUES (?)", {id});
        waitForGo(db);
        const ItemEdits::Outcome o = ItemEdits::Save(db, s);
        std::printf("result %d\n", int(o.result));
        std::exit(o.saved() ? 0 : 10 + int(o.result));
    }
    db->exec("INSERT INTO ready VALUES (?)", {id});
    waitForGo(db);
    if (mode == QLatin1String("sell")) {
        for (int i = 0; i < 40; ++i) {
            SaleDraft d = Draft("C1", "BUDI", {Line("A1", "SABUN", "PCS", 1, 2000, 1500)}, 2000);
            const SaleSaveResult r = SaleStore::Save(db, d, SaleSaveKind::Registered);
            ASSERT_TRUE(r.ok() || r.failure == SaleSaveFailure::LockTaken) << r.message.text.toStdString();
            QThread::usleep(1000);
        }
        return;
    }
    // A shelf editor adding 5 to the shelf, opening its window again whenever it is refused.
    int done = 0, tries = 0;
    while (done < 20 && ++tries < 2000) {
        // The window adds 5 to the shelf it was filled with (one read: a sale between two
        // reads would make the typed figure stale against the window's own snapshot).
        ItemSave s = shelfEdit(db, "EDITOR", 0);
        s.shelf = s.loaded.number("jumlah_etalase") + 5;
        if (ItemEdits::Save(db, s).saved()) ++done;
        QThread::usleep(700);
    }
    ASSERT_EQ(done, 20);
}

class ItemEditsConcurrencyTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddShop(folder->db());
        folder->exec("CREATE TABLE ready (x INTEGER)");
        folder->exec("CREATE TABLE go (x INTEGER)");
    }
    std::unique_ptr<QProcess> start(const QString& mode, int id)
    {
        auto p = StartWorker({kDbEnv, kModeEnv, kIdEnv}, QStringLiteral("ItemEditWorker.*"), folder->databasePath(),
                             mode, id);
        return p;
    }
    void go(int workers)
    {
        for (QDeadlineTimer hang(kHangMs); q("SELECT count(*) FROM ready").toInt() < workers; QThread::msleep(5))
            ASSERT_FALSE(hang.hasExpired()) << "the workers never got ready";
        folder->exec("INSERT INTO go VALUES (1)");
    }
    QVariant q(const QString& sql) { return folder->scalar(sql); }
};

TEST_F(ItemEditsConcurrencyTest, TwoStationsEditOneItemOneWins)
{
    auto a = start("edit", 1);
    auto b = start("edit", 2);
    go(2);
    ASSERT_TRUE(a->waitForFinished(kHangMs));
    ASSERT_TRUE(b->waitForFinished(kHangMs));
    const int ea = a->exitCode(), eb = b->exitCode();
    ASSERT_TRUE((ea == 0) != (eb == 0)) << a->readAll().toStdString() << b->readAll().toStdString();
    const int winner = ea == 0 ? 1 : 2;
    EXPECT_EQ(ea == 0 ? eb : ea, 10 + int(ItemEdits::Result::Changed));
    EXPECT_EQ(q("SELECT nama || '/' || jumlah_etalase FROM barang WHERE kode = 'A1'").toString(),
              QStringLiteral("STATION %1/%2.0").arg(winner).arg(10 * winner));
    EXPECT_EQ(q("SELECT group_concat(namaP || '/' || sisa, ' | ') FROM keluar_masuk2").toString(),
              QStringLiteral("Edit (Et) by: STATION %1/%2.0").arg(winner).arg(50 + 10 * winner));
    EXPECT_EQ(q("SELECT Status FROM status WHERE transaksi = 'simpan'").toString(), "y");
}

TEST_F(ItemEditsConcurrencyTest, ASaleDuringShelfEditsLosesNothing)
{
    auto seller = start("sell", 1);
    auto editor = start("shelf", 2);
    go(2);
    ASSERT_TRUE(seller->waitForFinished(kHangMs));
    ASSERT_TRUE(editor->waitForFinished(kHangMs));
    EXPECT_EQ(seller->exitCode(), 0) << seller->readAll().toStdString();
    EXPECT_EQ(editor->exitCode(), 0) << editor->readAll().toStdString();
    StockLedger::PostSoldLinesToStock(folder->db());
    const int sold = q("SELECT count(*) FROM TDL_DETAILTRANSAKSI").toInt();
    // 150 at the start, one out per sale, 5 in per edit.
    EXPECT_DOUBLE_EQ(q("SELECT jumlah_etalase + jumlah_akhir FROM barang WHERE kode = 'A1'").toDouble(),
                     150 - sold + 20 * 5);
    // Each movement's balance is the stock right after it, so the last movement, a sale
    // line or an edit row, holds the item's total.
    const double total = q("SELECT jumlah_etalase + jumlah_akhir FROM barang WHERE kode = 'A1'").toDouble();
    const double lastSale = q("SELECT sisa FROM TDL_DETAILTRANSAKSI ORDER BY ID DESC LIMIT 1").toDouble();
    const double lastEdit
        = q("SELECT sisa FROM keluar_masuk2 WHERE no_ref = '000000' ORDER BY id DESC LIMIT 1").toDouble();
    EXPECT_TRUE(total == lastSale || total == lastEdit) << total << " " << lastSale << " " << lastEdit;
    EXPECT_EQ(q("SELECT count(*) FROM keluar_masuk2 WHERE no_ref = '000000'").toInt(), 20);
}

}  // namespace
