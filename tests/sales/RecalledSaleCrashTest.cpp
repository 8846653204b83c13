// A recalled held sale survives the end of the program between its recall and its save:
// stations (this binary run again as workers) hold, recall and save sales and are killed
// with SIGKILL while a recalled sale is on their screen; once the stale limit has passed
// the sales screens start, and every sale is held whole or stored whole, never both, never
// neither. And with one cashier signed in on two tills, a sale recalled on one till stays
// that till's while the other starts, holds and recalls: never on two screens.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <map>

#include "CheckedSnapshot.h"
#include "SalesFixture.h"
#include "core/CoreFixture.h"
#include "core/HeldSaleStore.h"
#include "core/SaleJournalStore.h"
#include "core/SaleScreens.h"
#include "core/SaleStore.h"
#include "core/StationSettings.h"
#include "data/Counters.h"
#include "platform/StationStore.h"
#include "support/WorkerProcess.h"

namespace {

const char* const kDbEnv = "KV_RECALL_WORKER_DB";
const char* const kModeEnv = "KV_RECALL_WORKER_MODE";
const char* const kIdEnv = "KV_RECALL_WORKER_ID";
// The stale limit of the workers' screens, in seconds (the test's own as well).
const char* const kStaleEnv = "KV_RECALL_WORKER_STALE";
const int kStaleSeconds = 20;

// The worker's screen takes the test's stale limit.
void useTestStaleLimit() { SaleScreens::SetStaleSeconds(qEnvironmentVariableIntValue(kStaleEnv)); }

// Waits (up to kHangMs) until the stale limit has passed for every screen that stopped and
// a start has recovered what they held: true when no held sale is taken any more.
bool recoveredAfterTheStaleLimit(const ConnectionPtr& db)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        SaleScreens::RecoverStopped(db);
        if (db->scalar("SELECT count(*) FROM TBL_TRANSAKSIPEND WHERE diambil IS NOT NULL").toInt() == 0) return true;
        if (waited.elapsed() > kHangMs) return false;
        QThread::msleep(200);
    }
}

QString cashierOf(int id) { return QStringLiteral("KASIR%1").arg(id); }
// Each station its own station file, so its own StationId.
QString stationFileOf(const QString& dir, int id) { return QStringLiteral("%1/station-%2.ini").arg(dir).arg(id); }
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
    useTestStaleLimit();
    const SaleScreenId screen {StationId(), NewStartToken()};
    {
        Transaction tx(db);
        SaleScreens::Renew(db, screen, cashier);
        SaleScreens::RecoverStopped(db);
        SaleJournalStore::DeleteScreenJournal(db, screen.token);
        // From here on a recalled sale of this screen is this station's own.
        db->exec("INSERT INTO started VALUES (?, ?)", {qlonglong(QCoreApplication::applicationPid()), screen.token});
        tx.commit();
    }
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    for (;;) {
        SaleScreens::Renew(db, screen, cashier);  // the screen's timer
        SaleDraft d = heldSale(Counters::Next(db, userOf(id), CounterKind::ST), id);
        d.screen = screen;
        const HoldResult held = coretest::HoldAsShown(db, d);
        if (!held.ok()) {
            // Another station kept the file past the timeout: try again.
            ASSERT_TRUE(held.failure == HeldSaleFailure::LockTaken || held.failure == HeldSaleFailure::Database)
                << held.message.text.toStdString();
            continue;
        }
        ClaimResult claim;
        do claim = HeldSaleStore::Claim(db, held.number, cashier, screen);
        while (claim.failure == HeldSaleFailure::Database);
        ASSERT_TRUE(claim.claimed()) << claim.message.text.toStdString();
        QThread::usleep(rng.bounded(2000, 20000));  // the cashier takes the payment
        SaleDraft sale = coretest::Draft("C1", "BUDI", claim.lines, d.payment.due);
        sale.userId = d.userId;
        sale.cashier = cashier;
        sale.screen = screen;
        sale.number = claim.number;
        sale.recalled = claim.number;
        sale.AllocateNumberOnSave = false;
        for (;;) {
            const SaleSaveResult saved = SaleStore::Save(db, sale, SaleSaveKind::Cash);
            // Taken for stopped on a machine so loaded that the screen missed its renewals:
            // the sale is back in the list, whole, and not this screen's to store.
            if (saved.ok() || saved.failure == SaleSaveFailure::ClaimLost) break;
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
        folder->exec("CREATE TABLE started (pid INTEGER, token TEXT)");
        SaleScreens::SetStaleSeconds(kStaleSeconds);
        for (int id = 1; id <= kStations; ++id)
            folder->exec("INSERT INTO hitung (user_id, ST, RN, PN) VALUES (?, 0, 0, 0)", {userOf(id)});
    }
    void TearDown() override
    {
        SaleScreens::SetStaleSeconds(0);
        SalesTest::TearDown();
    }
    std::unique_ptr<QProcess> start(int id)
    {
        auto p = StartWorker({kDbEnv, kModeEnv, kIdEnv}, QStringLiteral("RecallWorker.*"), folder->databasePath(),
                             QStringLiteral("station"), id, true,
                             {{QStringLiteral("KELVORANT_STATION"), stationFileOf(folder->dir(), id)},
                              {QString::fromLatin1(kStaleEnv), QString::number(kStaleSeconds)}});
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
        const CheckedSnapshot snapshot(db);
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
            taken += db->scalar("SELECT count(*) FROM TBL_TRANSAKSIPEND WHERE diambil = ? AND diambil_token IS NOT "
                                "NULL",
                                {cashier})
                         .toInt();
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
        return q("SELECT 1 FROM TBL_TRANSAKSIPEND WHERE diambil_token = (SELECT token FROM started WHERE pid = ?)",
                 {pid})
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
    // round left taken back in the list first, once its screens are known to be stopped).
    ASSERT_TRUE(recoveredAfterTheStaleLimit(folder->db()));
    for (int id = 1; id <= kStations; ++id) {
        // Killed with its recalled sale still on its screen: a kill that came just after the
        // sale was saved (a loaded machine) is tried again with the station started anew.
        bool killedWithIt = false;
        for (int tries = 0; !killedWithIt && tries < 50; ++tries) {
            // The stations killed before stay running as far as the next start can tell,
            // however long a start takes: what they had stays theirs.
            folder->exec("UPDATE layar_kasir SET detak = strftime('%s', 'now')");
            const std::unique_ptr<QProcess> p = start(id);
            QElapsedTimer waited;
            waited.start();
            const qint64 pid = p->processId();
            while (!recalledOnScreen(pid) && waited.elapsed() < kHangMs) QThread::msleep(2);
            KillWorker(*p);
            ASSERT_TRUE(p->waitForFinished(kHangMs));
            ASSERT_EQ(p->exitStatus(), QProcess::CrashExit) << p->readAll().toStdString();
            killedWithIt = recalledOnScreen(pid);
        }
        ASSERT_TRUE(killedWithIt) << "station " << id << " never killed with its recalled sale on its screen";
    }
    EXPECT_EQ(checkWhole(-2), kStations);

    // A sales screen starts while the killed screens are not yet known to be stopped: what
    // they had stays theirs. Once the stale limit has passed, a start gives it all back.
    GlobalSettings::instance().Text1 = userOf(1);
    GlobalSettings::instance().Text2 = cashierOf(1);
    folder->exec("UPDATE layar_kasir SET detak = strftime('%s', 'now')");
    ASSERT_FALSE(open()->startupRefused());
    closeScreen();
    EXPECT_EQ(checkWhole(-3), kStations);
    QElapsedTimer waited;
    waited.start();
    while (checkWhole(-4) > 0 && waited.elapsed() < kHangMs) {
        QThread::msleep(500);
        ASSERT_FALSE(open()->startupRefused());
        closeScreen();
    }
    EXPECT_EQ(checkWhole(-5), 0);
    EXPECT_EQ(q("SELECT count(*) FROM dpenjualan_temp").toInt(), 0);
    int listed = 0;
    for (int id = 1; id <= kStations; ++id) listed += int(HeldSaleStore::List(folder->db(), cashierOf(id)).size());
    EXPECT_EQ(listed, q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt());
}

// --- one cashier on two tills ------------------------------------------------------------

const char* const kTillDbEnv = "KV_TWO_TILLS_DB";
const char* const kTillModeEnv = "KV_TWO_TILLS_MODE";
const char* const kTillIdEnv = "KV_TWO_TILLS_ID";
const QString kTillCashier = QStringLiteral("KASIR");
const QString kTillUser = QStringLiteral("21");

// A sale of n lines: each line names n, so a sale shows by itself whether it is whole,
// whichever till drew its number.
SaleDraft tillSale(int n, const SaleScreenId& screen)
{
    std::vector<SaleDraft::Line> lines;
    for (int j = 0; j < n; ++j)
        lines.push_back(coretest::Line("A1", QStringLiteral("BARIS%1").arg(n), "PCS", 1 + j, 2000, 1500));
    SaleDraft d = coretest::Draft("C1", "BUDI", lines, 0);
    d.userId = kTillUser;
    d.cashier = kTillCashier;
    d.screen = screen;
    return d;
}

HoldResult holdUntilDone(const ConnectionPtr& db, const SaleDraft& d)
{
    for (;;) {
        const HoldResult r = coretest::HoldAsShown(db, d);
        if (r.ok()) return r;
        // A recalled sale taken back meanwhile (the screen missed its renewals on a loaded
        // machine) is not this screen's to hold again: it stays where it is, whole.
        if (r.failure == HeldSaleFailure::ClaimLost) return r;
        // Another till kept the file past the timeout: try again.
        EXPECT_TRUE(r.failure == HeldSaleFailure::LockTaken || r.failure == HeldSaleFailure::Database)
            << r.message.text.toStdString();
        if (::testing::Test::HasFailure()) return r;
    }
}

void saveUntilDone(const ConnectionPtr& db, SaleDraft sale, const ClaimResult& claim)
{
    sale.lines = claim.lines;
    sale.number = claim.number;
    sale.recalled = claim.number;
    sale.AllocateNumberOnSave = false;
    double total = 0;
    for (const auto& l : sale.lines) total += l.total;
    sale.payment.saleTotal = sale.payment.due = sale.payment.paid = total;
    sale.payment.change = 0;
    for (;;) {
        const SaleSaveResult saved = SaleStore::Save(db, sale, SaleSaveKind::Cash);
        if (saved.ok() || saved.failure == SaleSaveFailure::ClaimLost) return;
        ASSERT_TRUE(saved.failure == SaleSaveFailure::LockTaken || saved.failure == SaleSaveFailure::Database)
            << saved.message.text.toStdString();
    }
}

ClaimResult claimUntilDone(const ConnectionPtr& db, const QString& number, const SaleScreenId& screen)
{
    ClaimResult claim;
    do claim = HeldSaleStore::Claim(db, number, kTillCashier, screen);
    while (claim.failure == HeldSaleFailure::Database);
    return claim;
}

// Till A: its screen starts, then it holds a sale, recalls it and, a moment later, saves
// it; again and again (it is killed with the recalled sale on its screen). Till B, the
// same cashier on another station, starts its screen again and again, each time holding
// a sale, recalling the first listed one (its own, or one A's start gave back) and then
// saving it, holding it again or leaving it on the screen for its next start.
TEST(TwoTillWorker, Run)
{
    const QString path = qEnvironmentVariable(kTillDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a till of the two-tills kill loop";
    const bool tillA = qEnvironmentVariable(kTillModeEnv) == QLatin1String("A");
    // A till waits for the file as long as it takes: on a loaded machine the other till
    // and the test's checks may keep it past the program's usual few seconds.
    Connection::setBusyTimeoutMs(kHangMs);
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    useTestStaleLimit();
    const qlonglong pid = QCoreApplication::applicationPid();
    QRandomGenerator rng {quint32(pid)};
    if (tillA) {
        const SaleScreenId screen {StationId(), NewStartToken()};
        {
            Transaction tx(db);
            SaleScreens::Renew(db, screen, kTillCashier);
            SaleScreens::RecoverStopped(db);
            db->exec("INSERT INTO started VALUES (?, ?)", {pid, screen.token});
            tx.commit();
        }
        for (;;) {
            SaleScreens::Renew(db, screen, kTillCashier);  // the screen's timer
            const SaleDraft d = tillSale(1 + int(rng.bounded(3)), screen);
            const HoldResult held = holdUntilDone(db, d);
            ASSERT_TRUE(held.ok());
            const ClaimResult claim = claimUntilDone(db, held.number, screen);
            if (claim.failure == HeldSaleFailure::Gone) continue;  // B recalled it first
            ASSERT_TRUE(claim.claimed()) << claim.message.text.toStdString();
            db->exec("INSERT INTO onscreen VALUES (?, ?)", {pid, claim.number});
            QThread::usleep(rng.bounded(20000, 60000));  // the cashier takes the payment
            saveUntilDone(db, d, claim);
            if (::testing::Test::HasFatalFailure()) return;
            db->exec("DELETE FROM onscreen WHERE pid = ?", {pid});
        }
    }
    SaleScreenId previous;
    for (;;) {
        // The screen unloads and starts again: what the unloaded one left on it comes back.
        SaleScreens::End(db, previous);
        const SaleScreenId screen {StationId(), NewStartToken()};
        previous = screen;
        SaleScreens::Renew(db, screen, kTillCashier);
        SaleScreens::RecoverStopped(db);
        const int sales = 1 + int(rng.bounded(3));
        for (int i = 0; i < sales; ++i) {
            SaleScreens::Renew(db, screen, kTillCashier);  // the screen's timer
            const SaleDraft d = tillSale(1 + int(rng.bounded(3)), screen);
            if (!holdUntilDone(db, d).ok()) return;
            QThread::usleep(rng.bounded(10000, 40000));
            const std::vector<HeldSaleSummary> listed = HeldSaleStore::List(db, kTillCashier);
            if (listed.empty()) continue;
            const ClaimResult claim = claimUntilDone(db, listed.front().number, screen);
            if (!claim.claimed()) continue;  // A recalled it first
            QThread::usleep(rng.bounded(10000, 40000));
            switch (rng.bounded(3)) {
            case 0:
                saveUntilDone(db, d, claim);
                if (::testing::Test::HasFatalFailure()) return;
                break;
            case 1: {
                // Held again: a new number; the recalled one is given up with this hold
                // (the test's trigger notes it in the same transaction).
                SaleDraft again = d;
                again.lines = claim.lines;
                again.recalled = claim.number;
                // Shown beside them: the total of the lines recalled.
                again.payment.saleTotal = 0;
                for (const auto& l : again.lines) again.payment.saleTotal += l.total;
                const HoldResult r = holdUntilDone(db, again);
                if (!r.ok() && r.failure != HeldSaleFailure::ClaimLost) return;
                break;
            }
            default:
                break;  // left on the screen: the next start of this station gives it back
            }
        }
    }
}

class TwoTillsTest : public RecalledSaleCrashTest {
protected:
    void SetUp() override
    {
        RecalledSaleCrashTest::SetUp();
        folder->exec("CREATE TABLE onscreen (pid INTEGER, number TEXT)");
        folder->exec("CREATE TABLE reheld (number TEXT)");
        folder->exec("INSERT INTO hitung (user_id, ST, RN, PN) VALUES (?, 0, 0, 0)", {kTillUser});
    }
    std::unique_ptr<QProcess> startTill(const QString& mode)
    {
        return StartWorker({kTillDbEnv, kTillModeEnv, kTillIdEnv}, QStringLiteral("TwoTillWorker.*"),
                           folder->databasePath(), mode, 0, true,
                           {{QStringLiteral("KELVORANT_STATION"), folder->dir() + "/till-" + mode + ".ini"},
                            {QString::fromLatin1(kStaleEnv), QString::number(kStaleSeconds)}});
    }
    // A held sale till B gives up by holding it again under a new number is noted, in the
    // hold's own transaction; any other held sale that leaves without being stored is not.
    void noteHeldAgainOn(const QString& station)
    {
        folder->exec(QStringLiteral("CREATE TRIGGER held_again AFTER DELETE ON TBL_TRANSAKSIPEND "
                                    "WHEN old.diambil_stasiun = '%1' AND NOT EXISTS (SELECT 1 FROM TBL_TRANSAKSI "
                                    "WHERE KD_TRANSAKSI = old.KD_TRANSAKSI) "
                                    "BEGIN INSERT INTO reheld VALUES (old.KD_TRANSAKSI); END")
                         .arg(station));
    }
    QString stationOf(const QString& mode)
    {
        qputenv("KELVORANT_STATION", (folder->dir() + "/till-" + mode + ".ini").toLocal8Bit());
        return StationId();
    }

    // Every number the cashier's holds drew is held whole, stored whole or was held again
    // under a new number (given up by its till), exactly one of the three. Returns how
    // many held sales are on a screen.
    int checkTills(int round)
    {
        SCOPED_TRACE(round);
        const ConnectionPtr db = folder->db();
        const CheckedSnapshot snapshot(db);
        // Each sale: its number, how many lines it has and how many its lines say it has.
        const char* const whole
            = "SELECT h.KD_TRANSAKSI, count(d.rowid) = IFNULL(CAST(substr(min(d.nama), 6) AS INTEGER), -1) "
              "AND min(d.nama) = max(d.nama) FROM %1 h LEFT JOIN %2 d ON d.KD_TRANSAKSI = h.KD_TRANSAKSI "
              "GROUP BY h.rowid";
        const auto held = coretest::CountsByKey(
            db, QString::fromLatin1(whole).arg("TBL_TRANSAKSIPEND", "TDL_DETAILTRANSAKSIPEND").toLatin1().constData());
        const auto stored = coretest::CountsByKey(
            db, QString::fromLatin1(whole).arg("TBL_TRANSAKSI", "TDL_DETAILTRANSAKSI").toLatin1().constData());
        const auto reheld = coretest::CountsByKey(db, "SELECT number, count(*) FROM reheld GROUP BY 1");
        const int drawn = db->scalar("SELECT ST FROM hitung WHERE user_id = ?", {kTillUser}).toInt();
        EXPECT_LT(drawn, 9999) << "the counter must not wrap within the run";
        // Where each number drawn went: "MMYY", the user, four digits of the counter.
        std::map<int, QStringList> places;
        const auto note = [&](const std::map<QString, int>& table, const char* place, bool wholeCounts) {
            for (const auto& [number, ok] : table) {
                if (number.mid(4, number.size() - 8) != kTillUser) continue;
                places[number.right(4).toInt()] << QString::fromLatin1(place);
                if (wholeCounts) {
                    EXPECT_EQ(ok, 1) << place << " not whole: " << number.toStdString();
                }
            }
        };
        note(held, "held", true);
        note(stored, "stored", true);
        note(reheld, "held again", false);
        for (int k = 1; k <= drawn; ++k)
            EXPECT_EQ(places[k].size(), 1) << k << ": " << places[k].join(", ").toStdString();
        EXPECT_EQ(places.size(), size_t(drawn));
        return db->scalar("SELECT count(*) FROM TBL_TRANSAKSIPEND WHERE diambil IS NOT NULL").toInt();
    }
};

TEST_F(TwoTillsTest, OneCashierOnTwoTillsKillLoop)
{
    const QString stationA = stationOf("A"), stationB = stationOf("B");
    ASSERT_NE(stationA, stationB);
    noteHeldAgainOn(stationB);
    std::unique_ptr<QProcess> tillB = startTill("B");
    std::vector<PooledWorker> pool;
    pool.push_back({QStringLiteral("A"), 0, startTill("A")});
    // Till B runs the whole loop long: what it writes is read as it comes (its last lines
    // kept for a failure), or a full pipe would stop it in the middle of a transaction and
    // hold the file from till A.
    QByteArray bOutput;
    const auto drainB = [&] {
        tillB->waitForReadyRead(0);
        bOutput = (bOutput + tillB->readAll()).right(8000);
        return bOutput.toStdString();
    };
    // A is killed only while a sale it recalled is on its screen.
    const auto onScreen = [&](qint64 pid) {
        drainB();
        return q("SELECT 1 FROM onscreen WHERE pid = ?", {pid}).isValid();
    };
    const auto restartA = [&](const QString& mode, int) {
        // Before A starts again: the sale dead A had on its screen is still that screen's,
        // or it was stored just before the kill. B neither took it back to the list,
        // recalled nor dropped it.
        const ConnectionPtr db = folder->db();
        {
            Statement st(*db,
                         QStringLiteral("SELECT o.number, s.token FROM onscreen o JOIN started s "
                                        "ON s.pid = o.pid"));
            while (st.step()) {
                const QString number = Connection::columnValue(st.get(), 0).toString();
                const QString token = Connection::columnValue(st.get(), 1).toString();
                const bool mine = q("SELECT 1 FROM TBL_TRANSAKSIPEND WHERE KD_TRANSAKSI = ? AND diambil_token = ? "
                                    "AND diambil_stasiun = ?",
                                    {number, token, stationA})
                                      .isValid();
                const bool stored = q("SELECT 1 FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {number}).isValid();
                EXPECT_TRUE(mine != stored)
                    << number.toStdString() << " on A's screen: still A's " << mine << ", stored " << stored;
            }
        }
        folder->exec("DELETE FROM onscreen");
        return startTill(mode);
    };
    const auto check = [&](int n) {
        ASSERT_EQ(tillB->state(), QProcess::Running) << drainB();
        if (n % 10 == 0) checkTills(n);
    };
    const int wanted = 100;
    // Every kill is done, however loaded the machine; a till that stopped working is caught
    // by the check after each kill, or by CTest's limit for a kill loop.
    const int kills = KillWorkersAtRandom(pool, wanted, wanted, 0, restartA, onScreen, check);
    EXPECT_EQ(kills, wanted) << "till A: " << pool[0].proc->readAll().toStdString();
    KillWorker(*tillB);
    ASSERT_TRUE(tillB->waitForFinished(kHangMs));
    EXPECT_EQ(tillB->exitStatus(), QProcess::CrashExit) << drainB();
    ASSERT_FALSE(HasFatalFailure());
    std::printf("till A killed %d times with a recalled sale on its screen; %d sales stored\n", kills,
                q("SELECT count(*) FROM TBL_TRANSAKSI").toInt());
    checkTills(-1);

    // Both tills' screens start again once the stale limit has passed: every recalled sale
    // is back in the list, whole.
    ASSERT_TRUE(recoveredAfterTheStaleLimit(folder->db()));
    for (const char* mode : {"A", "B"}) {
        SCOPED_TRACE(mode);
        stationOf(QString::fromLatin1(mode));
        GlobalSettings::instance().Text1 = kTillUser;
        GlobalSettings::instance().Text2 = kTillCashier;
        Tpenjualan* w = open();
        ASSERT_FALSE(w->startupRefused());
        closeScreen();
    }
    EXPECT_EQ(checkTills(-2), 0);
    EXPECT_EQ(int(HeldSaleStore::List(folder->db(), kTillCashier).size()),
              q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt());
}

}  // namespace
