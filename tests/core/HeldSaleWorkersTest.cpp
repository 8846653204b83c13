// Holds and claims in real processes: this binary run again as workers, as stations
// are. Four of them claim the same held sales at once; in the other test holds and
// claims are killed with SIGKILL at random moments and the database checked whole.
#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

#include "CoreFixture.h"
#include "core/HeldSaleStore.h"
#include "data/Counters.h"
#include "data/SaveLock.h"
#include "platform/StationStore.h"
#include "support/WorkerProcess.h"

using namespace coretest;

namespace {

const char* const kDbEnv = "KV_HELD_WORKER_DB";
const char* const kModeEnv = "KV_HELD_WORKER_MODE";  // hold, claim or race
const char* const kIdEnv = "KV_HELD_WORKER_ID";

// The sale a worker holds when its sales counter stands at k - 1: its lines follow from
// k, so the checker knows from a held number what the sale must hold.
SaleDraft heldSale(int k)
{
    std::vector<SaleDraft::Line> lines;
    for (int j = 0; j <= k % 3; ++j)
        lines.push_back(j % 2 ? Line("C3", "BERAS", "KG", 1 + j, 12000, 10000)
                              : Line("A1", "SABUN", "PAK", 1 + k % 4, 22000, 1500, 12));
    return Draft("C1", "BUDI", lines, 0);
}
int linesOf(int k) { return 1 + k % 3; }

// The claimer's journal rows are its record of what it claimed: written in the claim's
// own transaction, under a cashier name of the sale's own.
QString claimCashier(const QString& number) { return QStringLiteral("K") + number; }
// ... on a screen of the worker's station of the sale's own (a screen shows one sale).
SaleScreenId claimScreen(int id, const QString& number) { return {QStringLiteral("S%1").arg(id), number}; }

TEST(HeldWorker, Run)
{
    const QString path = qEnvironmentVariable(kDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the held-sale crash and concurrency tests";
    const QString mode = qEnvironmentVariable(kModeEnv);
    const int id = qEnvironmentVariableIntValue(kIdEnv);
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    db->exec("INSERT INTO ready VALUES (?)", {qlonglong(QCoreApplication::applicationPid())});
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    if (mode == QLatin1String("hold")) {
        const QString user = QString::number(id);
        for (;;) {
            SaleDraft d = heldSale(Counters::Next(db, user, CounterKind::ST));
            d.userId = user;
            const HoldResult r = HoldAsShown(db, d);
            ASSERT_TRUE(r.ok() || r.failure == HeldSaleFailure::LockTaken) << r.message.text.toStdString();
            QThread::usleep(2000);
        }
    }
    if (mode == QLatin1String("claim")) {
        for (;;) {
            const std::vector<HeldSaleSummary> held = HeldSaleStore::List(db, kCashier);
            if (!held.empty()) {
                const QString number = held[size_t(rng.bounded(int(held.size())))].number;
                const ClaimResult r = HeldSaleStore::Claim(db, number, claimCashier(number), claimScreen(id, number));
                // Gone: another claimer was first; Database: the file stayed busy too long.
                ASSERT_NE(r.failure, HeldSaleFailure::Invalid) << r.message.text.toStdString();
            }
            QThread::usleep(3000);
        }
    }
    // race: every held sale of the list, in an order of this worker's own, claimed
    // under the worker's cashier name; a claim that waited too long is tried again.
    std::vector<HeldSaleSummary> held = HeldSaleStore::List(db, kCashier);
    for (size_t i = held.size(); i > 1; --i) std::swap(held[i - 1], held[size_t(rng.bounded(int(i)))]);
    for (const HeldSaleSummary& s : held) {
        for (int attempt = 0;; ++attempt) {
            const ClaimResult r = HeldSaleStore::Claim(db, s.number, claimCashier(s.number), claimScreen(id, s.number));
            if (r.failure == HeldSaleFailure::Database && attempt < 20) continue;
            ASSERT_TRUE(r.ok() || r.failure == HeldSaleFailure::Gone) << r.message.text.toStdString();
            if (r.claimed()) std::printf("CLAIMED %s %d %d\n", qPrintable(s.number), int(r.lines.size()), id);
            break;
        }
    }
}

class HeldWorkerTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddShop(folder->db());
        folder->exec("CREATE TABLE ready (x INTEGER)");
        folder->exec("UPDATE jumlahakhir SET Status = 'y'");
    }
    std::unique_ptr<QProcess> start(const QString& mode, int id)
    {
        auto p
            = StartWorker({kDbEnv, kModeEnv, kIdEnv}, QStringLiteral("HeldWorker.*"), folder->databasePath(), mode, id);
        return p;
    }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }
    const WaitForTheFile checksWait;
};

TEST_F(HeldWorkerTest, FourStationsClaimEachHeldSaleOnce)
{
    std::map<QString, int> lines;
    for (int k = 1; k <= 100; ++k) {
        const HoldResult r = HoldAsShown(folder->db(), heldSale(k));
        ASSERT_TRUE(r.ok());
        lines[r.number] = linesOf(k);
    }
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int id = 1; id <= 4; ++id) procs.push_back(start("race", id));
    std::map<QString, int> claimedBy;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(kHangMs));
        const QString out = QString::fromLocal8Bit(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        for (const QString& line : out.split('\n')) {
            const QStringList f = line.split(' ');
            if (f.size() != 4 || f[0] != "CLAIMED") continue;
            EXPECT_EQ(f[2].toInt(), lines[f[1]]) << f[1].toStdString();
            ++claimedBy[f[1]];
        }
    }
    ASSERT_EQ(claimedBy.size(), 100u);
    for (const auto& [number, times] : claimedBy) EXPECT_EQ(times, 1) << number.toStdString();
    // Every held sale left the list, taken by the one screen that got it, its lines kept
    // until that screen finishes it.
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSIPEND WHERE diambil IS NULL OR diambil <> 'K' || KD_TRANSAKSI "
                "OR diambil_token IS NOT KD_TRANSAKSI OR diambil_stasiun NOT IN ('S1', 'S2', 'S3', 'S4')")
                  .toInt(),
              0);
    EXPECT_EQ(q("SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND").toInt(), 200);
    // Each claimed line journalled once.
    EXPECT_EQ(q("SELECT count(*) FROM dpenjualan_temp").toInt(), 200);
    EXPECT_EQ(
        q("SELECT count(*) FROM (SELECT nomor FROM dpenjualan_temp GROUP BY nomor, brs HAVING count(*) > 1)").toInt(),
        0);
}

const int kHolders = 4, kClaimers = 3;

// After every kill: each held sale whole (listed with all its lines, or taken with all of
// them kept and journalled), each holder's counter at its highest number, the lock "y".
void checkWhole(const ConnectionPtr& db, int round)
{
    SCOPED_TRACE(round);
    const SnapshotRead snapshot(db);
    ASSERT_EQ(db->scalar("PRAGMA integrity_check").toString(), "ok");
    ASSERT_EQ(SaveLock::CurrentStatus(db), "y");
    // Rows per sale number, one pass over each table.
    const auto perSale = [&](const char* sql) { return CountsByKey(db, sql); };
    const auto listed
        = perSale("SELECT KD_TRANSAKSI, count(*) FROM TBL_TRANSAKSIPEND WHERE diambil IS NULL GROUP BY 1");
    const auto taken
        = perSale("SELECT KD_TRANSAKSI, count(*) FROM TBL_TRANSAKSIPEND WHERE diambil IS NOT NULL GROUP BY 1");
    auto heldLines = perSale("SELECT KD_TRANSAKSI, count(*) FROM TDL_DETAILTRANSAKSIPEND GROUP BY 1");
    const auto journal = perSale("SELECT nomor, count(*) FROM dpenjualan_temp GROUP BY 1");
    std::map<QString, int> highest;
    auto note = [&](const QString& number) {
        const QString user = number.mid(4, number.size() - 8);
        highest[user] = std::max(highest[user], number.right(4).toInt());
    };
    for (const auto* headers : {&listed, &taken}) {
        for (const auto& [number, n] : *headers) {
            ASSERT_EQ(n, 1) << number.toStdString();
            ASSERT_EQ(heldLines[number], linesOf(number.right(4).toInt())) << number.toStdString();
            const bool isTaken = headers == &taken;
            ASSERT_EQ(journal.count(number), isTaken ? 1u : 0u) << number.toStdString();
            if (isTaken) {
                ASSERT_EQ(journal.at(number), linesOf(number.right(4).toInt())) << number.toStdString();
            }
            heldLines.erase(number);
            note(number);
        }
    }
    ASSERT_TRUE(heldLines.empty()) << heldLines.begin()->first.toStdString();
    for (const auto& [number, n] : journal) ASSERT_EQ(taken.count(number), 1u) << number.toStdString();
    for (int u = 1; u <= kHolders; ++u) {
        const QString user = QString::number(10 + u);
        ASSERT_EQ(db->scalar("SELECT ST FROM hitung WHERE user_id = ?", {user}).toInt(), highest[user])
            << "user " << user.toStdString();
    }
}

TEST_F(HeldWorkerTest, KilledHoldsAndClaimsLeaveTheDatabaseWhole)
{
    // 60 kills by default; KV_HELD_KILLS=200 (or more) for the long run.
    const int wanted = qEnvironmentVariableIsSet("KV_HELD_KILLS") ? qEnvironmentVariableIntValue("KV_HELD_KILLS") : 60;
    for (int u = 1; u <= kHolders; ++u)
        folder->exec("INSERT INTO hitung (user_id, ST, RN, PN) VALUES (?, 0, 0, 0)", {QString::number(10 + u)});
    std::vector<PooledWorker> pool;
    for (int i = 0; i < kHolders + kClaimers; ++i) {
        PooledWorker w {i < kHolders ? QStringLiteral("hold") : QStringLiteral("claim"), 11 + i, nullptr};
        w.proc = start(w.mode, w.id);
        pool.push_back(std::move(w));
    }
    const int kills = KillWorkersAtRandom(
        pool, wanted, wanted * 3 / 4, 40000 + wanted * 150,
        [&](const QString& mode, int id) { return start(mode, id); },
        [&](qint64 pid) { return q("SELECT 1 FROM ready WHERE x = ?", {pid}).isValid(); },
        [&](int n) { checkWhole(folder->db(), n); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(kills, wanted * 3 / 4);
    std::printf("%d workers killed\n", kills);
    checkWhole(folder->db(), -1);
    // The kills came while sales were being held and claimed.
    EXPECT_GT(q("SELECT count(DISTINCT nomor) FROM dpenjualan_temp").toInt(), 0);
    EXPECT_GT(q("SELECT max(ST) FROM hitung").toInt(), 0);
    // A fresh process holds at once.
    SaleDraft d = heldSale(Counters::Next(folder->db(), QStringLiteral("11"), CounterKind::ST));
    d.userId = QStringLiteral("11");
    const HoldResult r = HoldAsShown(folder->db(), d);
    EXPECT_TRUE(r.ok()) << r.message.text.toStdString();
    checkWhole(folder->db(), -2);
}

}  // namespace
