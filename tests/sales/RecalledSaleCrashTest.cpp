// A recalled held sale survives the end of the program between its recall and its save:
// stations (this binary run again as workers) hold, recall and save sales and are killed
// with SIGKILL while a recalled sale is on their screen; afterwards the sales screen of
// each cashier starts, and every sale is held whole or stored whole, never both, never
// neither.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <map>

#include "SalesFixture.h"
#include "core/CoreFixture.h"
#include "core/HeldSaleStore.h"
#include "core/SaleJournalStore.h"
#include "core/SaleStore.h"
#include "data/Counters.h"
#include "data/SaveLock.h"
#include "platform/StationStore.h"
#include "support/WorkerProcess.h"

namespace {

const char* const kDbEnv = "KV_RECALL_WORKER_DB";
const char* const kModeEnv = "KV_RECALL_WORKER_MODE";
const char* const kIdEnv = "KV_RECALL_WORKER_ID";

QString cashierOf(int id) { return QStringLiteral("KASIR%1").arg(id); }
QString userOf(int id) { return QString::number(10 + id); }
int linesOf(int k) { return 1 + k % 3; }

// The sale held when the user's counter stands at k - 1: its lines follow from k.
SaleDraft heldSale(int k, int id)
{
    std::vector<SaleDraft::Line> lines;
    for (int j = 0; j < linesOf(k); ++j)
        lines.push_back(j % 2 ? coretest::Line("C3", "BERAS", "KG", 1 + j, 12000, 10000)
                              : coretest::Line("A1", "SABUN", "PCS", 1 + k % 4, 2000, 1500));
    SaleDraft d = coretest::Draft("C1", "BUDI", lines, 0);
    d.userId = userOf(id);
    d.cashier = cashierOf(id);
    return d;
}

// A station: its screen starts (a recalled sale it had comes back to the list), then it
// holds a sale, recalls it and, a moment later, saves it; again and again.
TEST(RecallWorker, Run)
{
    const QString path = qEnvironmentVariable(kDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the recalled-sale crash test";
    const int id = qEnvironmentVariableIntValue(kIdEnv);
    const QString cashier = cashierOf(id);
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    {
        Transaction tx(db);
        HeldSaleStore::ReturnClaims(db, cashier);
        SaleJournalStore::DeleteCashierJournal(db, cashier);
        // From here on a recalled sale of this cashier is this station's own.
        db->exec("INSERT INTO started VALUES (?)", {qlonglong(QCoreApplication::applicationPid())});
        tx.commit();
    }
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    for (;;) {
        const SaleDraft d = heldSale(Counters::Next(db, userOf(id), CounterKind::ST), id);
        const HoldResult held = HeldSaleStore::Hold(db, d, {});
        if (!held.ok()) {
            // Another station kept the file past the timeout: try again.
            ASSERT_TRUE(held.failure == HeldSaleFailure::LockTaken || held.failure == HeldSaleFailure::Database)
                << held.message.text.toStdString();
            continue;
        }
        ClaimResult claim;
        do claim = HeldSaleStore::Claim(db, held.number, cashier);
        while (claim.failure == HeldSaleFailure::Database);
        ASSERT_TRUE(claim.claimed()) << claim.message.text.toStdString();
        QThread::usleep(rng.bounded(2000, 20000));  // the cashier takes the payment
        SaleDraft sale = coretest::Draft("C1", "BUDI", claim.lines, d.payment.due);
        sale.userId = d.userId;
        sale.cashier = cashier;
        sale.number = claim.number;
        sale.AllocateNumberOnSave = false;
        for (;;) {
            const SaleSaveResult saved = SaleStore::Save(db, sale, SaleSaveKind::Cash);
            if (saved.ok()) break;
            ASSERT_TRUE(saved.failure == SaleSaveFailure::LockTaken || saved.failure == SaleSaveFailure::Database)
                << saved.message.text.toStdString();
        }
    }
}

const int kStations = 3;

class RecalledSaleCrashTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        coretest::AddShop(folder->db());
        folder->exec("UPDATE jumlahakhir SET Status = 'y'");
        folder->exec("CREATE TABLE started (pid INTEGER)");
        for (int id = 1; id <= kStations; ++id)
            folder->exec("INSERT INTO hitung (user_id, ST, RN, PN) VALUES (?, 0, 0, 0)", {userOf(id)});
    }
    std::unique_ptr<QProcess> start(int id)
    {
        auto p = StartWorker({kDbEnv, kModeEnv, kIdEnv}, QStringLiteral("RecallWorker.*"), folder->databasePath(),
                             QStringLiteral("station"), id);
        pids[p->processId()] = id;
        return p;
    }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }

    // Every sale a station held is held whole (its header and all its lines, listed or
    // on a screen) or stored whole, and not both. Returns how many are on a screen.
    int checkWhole(int round)
    {
        SCOPED_TRACE(round);
        const ConnectionPtr db = folder->db();
        const coretest::SnapshotRead snapshot(db);
        EXPECT_EQ(db->scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(SaveLock::CurrentStatus(db), "y");
        int taken = 0;
        for (int id = 1; id <= kStations; ++id) {
            const QString cashier = cashierOf(id);
            const auto held = coretest::CountsByKey(
                db,
                "SELECT h.KD_TRANSAKSI, (SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND d WHERE d.KD_TRANSAKSI = "
                "h.KD_TRANSAKSI) FROM TBL_TRANSAKSIPEND h");
            const auto stored = coretest::CountsByKey(
                db,
                "SELECT t.KD_TRANSAKSI, (SELECT count(*) FROM TDL_DETAILTRANSAKSI d WHERE d.KD_TRANSAKSI = "
                "t.KD_TRANSAKSI) FROM TBL_TRANSAKSI t");
            const QString user = userOf(id);
            int mine = 0;
            auto ofStation = [&](const QString& number) { return number.mid(4, number.size() - 8) == user; };
            for (const auto& [number, lines] : held) {
                if (!ofStation(number)) continue;
                ++mine;
                EXPECT_EQ(lines, linesOf(number.right(4).toInt())) << "held " << number.toStdString();
                EXPECT_EQ(stored.count(number), 0u) << "held and stored " << number.toStdString();
            }
            for (const auto& [number, lines] : stored) {
                if (!ofStation(number)) continue;
                ++mine;
                EXPECT_EQ(lines, linesOf(number.right(4).toInt())) << "stored " << number.toStdString();
            }
            // Neither held nor stored: a number drawn by a hold and lost.
            EXPECT_EQ(mine, db->scalar("SELECT ST FROM hitung WHERE user_id = ?", {user}).toInt()) << "station " << id;
            taken += db->scalar("SELECT count(*) FROM TBL_TRANSAKSIPEND WHERE diambil = ?", {cashier}).toInt();
        }
        return taken;
    }

    std::map<qint64, int> pids;
};

TEST_F(RecalledSaleCrashTest, KilledBetweenRecallAndSaveTheSaleIsHeldOrStoredWhole)
{
    // Its own CTest entry (sales_recalled_sale_kill_loop) runs it without the per-test
    // time limit, so a slow machine only takes longer.
    if (!qEnvironmentVariableIsSet("KV_RECALL_KILL_LOOP"))
        GTEST_SKIP() << "runs as the CTest entry sales_recalled_sale_kill_loop";
    const int wanted = qMax(100, qEnvironmentVariableIntValue("KV_RECALL_KILL_LOOP"));
    std::vector<PooledWorker> pool;
    for (int id = 1; id <= kStations; ++id) pool.push_back({QStringLiteral("station"), id, start(id)});
    // Killed only while a recalled sale of its own is on its screen; a station started
    // again gets it back first, as its sales screen does.
    const auto recalledOnScreen = [&](qint64 pid) {
        return q("SELECT 1 FROM TBL_TRANSAKSIPEND WHERE diambil = ? AND EXISTS (SELECT 1 FROM started WHERE pid = ?)",
                 {cashierOf(pids[pid]), pid})
            .isValid();
    };
    const int kills = KillWorkersAtRandom(
        pool, wanted, wanted, 0, [&](const QString&, int id) { return start(id); }, recalledOnScreen,
        [&](int n) {
            if (n % 10 == 0) checkWhole(n);
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(kills, wanted);
    std::printf("%d stations killed while a recalled sale was on their screen\n", kills);
    checkWhole(-1);
    EXPECT_GT(q("SELECT count(*) FROM TBL_TRANSAKSI").toInt(), 0);

    // Once more, every station killed with a recalled sale on its screen (what the last
    // round left taken back in the list first, as those screens would have done).
    for (int id = 1; id <= kStations; ++id) HeldSaleStore::ReturnClaims(folder->db(), cashierOf(id));
    for (int id = 1; id <= kStations; ++id) {
        const std::unique_ptr<QProcess> p = start(id);
        QElapsedTimer waited;
        waited.start();
        while (!recalledOnScreen(p->processId()) && waited.elapsed() < 120000) QThread::msleep(2);
        KillWorker(*p);
        ASSERT_TRUE(p->waitForFinished(kHangMs));
        ASSERT_EQ(p->exitStatus(), QProcess::CrashExit) << p->readAll().toStdString();
    }
    EXPECT_EQ(checkWhole(-2), kStations);

    // Each cashier's sales screen starts: what its screen had comes back to the list.
    for (int id = 1; id <= kStations; ++id) {
        SCOPED_TRACE(id);
        GlobalSettings::instance().Text1 = userOf(id);
        GlobalSettings::instance().Text2 = cashierOf(id);
        Tpenjualan* w = open();
        ASSERT_FALSE(w->startupRefused());
        closeScreen();
    }
    EXPECT_EQ(checkWhole(-3), 0);
    EXPECT_EQ(q("SELECT count(*) FROM dpenjualan_temp").toInt(), 0);
    int listed = 0;
    for (int id = 1; id <= kStations; ++id) listed += int(HeldSaleStore::List(folder->db(), cashierOf(id)).size());
    EXPECT_EQ(listed, q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt());
}

}  // namespace
