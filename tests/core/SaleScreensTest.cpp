// A recalled held sale and the line journal's rows belong to the running screen that made
// them: a start recovers what screens no longer running held, whatever their station, and
// never a running screen's; a save, hold or clear of a sale taken back meanwhile is refused
// and writes nothing.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "CoreFixture.h"
#include "core/HeldSaleStore.h"
#include "core/LineJournal.h"
#include "core/SaleScreens.h"
#include "core/SaleStore.h"
#include "platform/Clock.h"
#include "platform/StationStore.h"
#include "support/QtChecks.h"
#include "support/WorkerProcess.h"

using namespace coretest;

namespace {

const char* const kTillDbEnv = "KV_TILL_WORKER_DB";
const char* const kTillClockEnv = "KV_TILL_WORKER_CLOCK";  // the till's clock ahead of the machine's, in seconds
const char* const kTillIdEnv = "KV_TILL_WORKER_ID";
const int kTillStaleSeconds = 2;

// A till whose clock is set wrong: the machine's time moved by a fixed amount.
class ClockSetWrong : public Clock {
public:
    explicit ClockSetWrong(qint64 aheadSecs) : ahead_(aheadSecs) { }
    QDateTime now() const override { return QDateTime::currentDateTime().addSecs(ahead_); }

private:
    qint64 ahead_;
};

// A till on its own clock: its screen recalls the one held sale, then runs (renewing its
// row on its timer) until the test kills it.
TEST(TillWorker, Run)
{
    const QString path = qEnvironmentVariable(kTillDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the till clock tests";
    Clock::install(std::make_shared<ClockSetWrong>(qEnvironmentVariableIntValue(kTillClockEnv)));
    SaleScreens::SetStaleSeconds(kTillStaleSeconds);
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    const SaleScreenId screen {QStringLiteral("STASIUN-JAM"), QStringLiteral("LAYAR-JAM")};
    SaleScreens::Renew(db, screen, kCashier);
    const QString number = db->scalar("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSIPEND").toString();
    ASSERT_TRUE(HeldSaleStore::Claim(db, number, kCashier, screen).claimed());
    db->exec("INSERT INTO ready VALUES (?)", {qlonglong(QCoreApplication::applicationPid())});
    for (;;) {
        QThread::msleep(SaleScreens::RenewIntervalMs());
        try {
            SaleScreens::Renew(db, screen, kCashier);
        } catch (const DbError&) {
            // The file was busy past the timeout: the next renewal, well within the limit.
        }
    }
}

class SaleScreensTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddShop(folder->db());
        folder->exec("UPDATE jumlahakhir SET Status = 'y'");
    }
    void TearDown() override
    {
        SaleScreens::SetStaleSeconds(0);
        ProgramFolderTest::TearDown();
    }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }
    ConnectionPtr db() { return folder->db(); }

    // A held sale claimed by `screen`, with a journal row of that screen beside it.
    QString claimedBy(const SaleScreenId& screen)
    {
        const HoldResult held = HoldAsShown(db(), Draft("C1", "BUDI", {Line("A1", "SABUN", "PCS", 2, 2000, 1500)}, 0));
        EXPECT_TRUE(held.ok());
        EXPECT_TRUE(HeldSaleStore::Claim(db(), held.number, kCashier, screen).claimed());
        return held.number;
    }
    void stop(const SaleScreenId& screen) { SeenStopped(db(), screen.token); }
    QString takenBy(const QString& number)
    {
        return q("SELECT IFNULL(diambil_token, '-') FROM TBL_TRANSAKSIPEND WHERE KD_TRANSAKSI = ?", {number})
            .toString();
    }
    int journalOf(const SaleScreenId& screen)
    {
        return q("SELECT count(*) FROM dpenjualan_temp WHERE layar = ?", {screen.token}).toInt();
    }
};

// One cashier on several screens: two copies of the program sharing one station file,
// a till on another station, a till killed whose station file was recreated since (its
// old identity no longer on any computer), and a screen that ended. Any start gives back
// the claims and journal rows of the screens no longer running, and only those.
TEST_F(SaleScreensTest, AStartRecoversOnlyWhatScreensNoLongerRunningHeld)
{
    const SaleScreenId copyA {"STASIUN-1", "LAYAR-A"}, copyB {"STASIUN-1", "LAYAR-B"};
    const SaleScreenId otherTill {"STASIUN-2", "LAYAR-C"}, killed {"STASIUN-LAMA", "LAYAR-D"},
        ended {"STASIUN-2", "LAYAR-E"};
    struct Screen {
        SaleScreenId id;
        bool running;
        QString number;
    };
    std::vector<Screen> screens
        = {{copyA, true, {}}, {copyB, true, {}}, {otherTill, true, {}}, {killed, false, {}}, {ended, false, {}}};
    for (Screen& s : screens) s.number = claimedBy(s.id);
    // A journal row of no screen (written before rows named theirs).
    folder->exec("INSERT INTO dpenjualan_temp (nomor, brs, kode, kasir) VALUES ('X', 1, 'A1', 'ADMIN')");
    stop(killed);
    SaleScreens::End(db(), ended);

    // A third copy on station 1 starts (the station file it shares names the same station).
    const SaleScreenId starting {"STASIUN-1", "LAYAR-F"};
    EXPECT_FALSE(SaleScreens::Renew(db(), starting, kCashier));
    const RecoveredScreens r = SaleScreens::RecoverStopped(db());
    EXPECT_EQ(r.screens, 1);
    EXPECT_EQ(r.claims, 2);
    EXPECT_EQ(r.journalRows, 3);
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.id.token.toStdString());
        EXPECT_EQ(takenBy(s.number), s.running ? s.id.token : QStringLiteral("-"));
        EXPECT_EQ(journalOf(s.id), s.running ? 1 : 0);
        EXPECT_EQ(q("SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND WHERE KD_TRANSAKSI = ?", {s.number}).toInt(), 1);
    }
    EXPECT_EQ(HeldSaleStore::List(db(), kCashier).size(), 2u);
    // A running screen's sale cannot be claimed by the one starting.
    EXPECT_EQ(HeldSaleStore::Claim(db(), screens[0].number, kCashier, starting).failure, HeldSaleFailure::Gone);
    EXPECT_EQ(SaleScreens::RecoverStopped(db()).claims, 0);

    // The running ones stay running while they renew, and past the limit are stopped too.
    for (const Screen& s : screens)
        if (s.running) {
            EXPECT_TRUE(SaleScreens::Renew(db(), s.id, kCashier));
        }
    for (const Screen& s : screens) stop(s.id);
    EXPECT_EQ(SaleScreens::RecoverStopped(db()).claims, 3);
    EXPECT_EQ(HeldSaleStore::List(db(), kCashier).size(), 5u);
    EXPECT_EQ(q("SELECT count(*) FROM dpenjualan_temp").toInt(), 0);
}

// Screen A recalled X and was then taken for stopped (paused past the limit): X went back
// to the list and screen B recalled it. A's save, hold and clear of X are refused with the
// message, writing nothing; B stores X once. A screen that renews again learns it was
// taken for stopped.
TEST_F(SaleScreensTest, ASaleTakenBackIsRefusedOnTheScreenThatLostIt)
{
    const SaleScreenId a {"STASIUN-1", "LAYAR-A"}, b {"STASIUN-2", "LAYAR-B"};
    const QString x = claimedBy(a);
    SaleDraft onA = Draft("C1", "BUDI", {Line("A1", "SABUN", "PCS", 2, 2000, 1500)}, 4000);
    onA.screen = a;
    onA.number = x;
    onA.recalled = x;
    onA.AllocateNumberOnSave = false;
    EXPECT_TRUE(HeldSaleStore::StillClaimed(db(), x, a));

    for (bool reclaimed : {false, true}) {
        SCOPED_TRACE(reclaimed ? "recalled on B" : "listed");
        stop(a);
        SaleScreens::RecoverStopped(db());
        if (reclaimed) {
            ASSERT_TRUE(HeldSaleStore::Claim(db(), x, kCashier, b).claimed());
        }
        EXPECT_FALSE(HeldSaleStore::StillClaimed(db(), x, a));
        const QString before = DumpAll(db());
        const SaleSaveResult saved = SaleStore::Save(db(), onA, SaleSaveKind::Cash);
        EXPECT_EQ(saved.failure, SaleSaveFailure::ClaimLost);
        EXPECT_EQ(saved.message.text, "Transaksi ini sudah diambil kembali di kasir lain");
        const HoldResult held = HoldAsShown(db(), onA);
        EXPECT_EQ(held.failure, HeldSaleFailure::ClaimLost);
        EXPECT_EQ(held.message.text, "Transaksi ini sudah diambil kembali di kasir lain");
        EXPECT_EQ(DumpAll(db()), before);
        // A renews again: its row was gone, and comes back for what it does next.
        EXPECT_FALSE(SaleScreens::Renew(db(), a, kCashier));
        EXPECT_TRUE(SaleScreens::Renew(db(), a, kCashier));
    }

    SaleDraft onB = onA;
    onB.screen = b;
    const SaleSaveResult stored = SaleStore::Save(db(), onB, SaleSaveKind::Cash);
    ASSERT_TRUE(stored.ok()) << stored.message.text.toStdString();
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI").toInt(), 1);
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt(), 0);
    EXPECT_EQ(SaleStore::Save(db(), onA, SaleSaveKind::Cash).failure, SaleSaveFailure::ClaimLost);
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI").toInt(), 1);
}

// The stale limit is the program's few minutes unless a test sets another: a screen that
// stops renewing is recovered once that much time has passed, and not before.
TEST_F(SaleScreensTest, AScreenThatStopsRenewingIsRecoveredAfterTheStaleLimit)
{
    EXPECT_EQ(SaleScreens::StaleSeconds(), SaleScreens::kDefaultStaleSeconds);
    EXPECT_LT(SaleScreens::RenewIntervalMs(), SaleScreens::StaleSeconds() * 1000 / 2);
    const SaleScreenId a {"STASIUN-1", "LAYAR-A"};
    const QString x = claimedBy(a);
    EXPECT_EQ(SaleScreens::RecoverStopped(db()).claims, 0);

    SaleScreens::SetStaleSeconds(1);
    QElapsedTimer waited;
    waited.start();
    int claims = 0;
    while (claims == 0 && waited.elapsed() < kHangMs) {
        QThread::msleep(50);
        claims = SaleScreens::RecoverStopped(db()).claims;
    }
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(takenBy(x), "-");
}

// Tills whose clocks disagree with the looking one's by an hour, either way: a live till
// keeps its recalled sale however far its clock lags, and a till that stops gives it back
// once its heartbeat has stood still for the stale limit on the looking till's own clock,
// however far ahead its clock ran.
TEST_F(SaleScreensTest, LivenessIsJudgedOnTheLookingTillsOwnClock)
{
    folder->exec("CREATE TABLE ready (pid INTEGER)");
    SaleScreens::SetStaleSeconds(kTillStaleSeconds);
    for (const int ahead : {-3600, 3600}) {
        SCOPED_TRACE(ahead);
        folder->exec("DELETE FROM ready");
        const HoldResult held = HoldAsShown(db(), Draft("C1", "BUDI", {Line("A1", "SABUN", "PCS", 1, 2000, 1500)}, 0));
        ASSERT_TRUE(held.ok()) << held.message.text.toStdString();
        const QString x = held.number;
        const std::unique_ptr<QProcess> till = StartWorker(
            {kTillDbEnv, kTillClockEnv, kTillIdEnv}, QStringLiteral("TillWorker.*"), folder->databasePath(), QString(),
            0, true, {{QString::fromLatin1(kTillClockEnv), QString::number(ahead)}});
        QElapsedTimer waited;
        waited.start();
        while (!q("SELECT 1 FROM ready").isValid() && waited.elapsed() < kHangMs) {
            ASSERT_EQ(till->state(), QProcess::Running) << till->readAll().toStdString();
            QThread::msleep(20);
        }
        ASSERT_EQ(takenBy(x), "LAYAR-JAM");

        // Running: every look for longer than the stale limit leaves its sale taken.
        waited.restart();
        while (waited.elapsed() < (kTillStaleSeconds + 1) * 1000) {
            SaleScreens::RecoverStopped(db());
            ASSERT_EQ(takenBy(x), "LAYAR-JAM");
            QThread::msleep(100);
        }

        // Killed: back in the list once the limit has passed.
        KillWorker(*till);
        ASSERT_TRUE(till->waitForFinished(kHangMs));
        waited.restart();
        while (takenBy(x) != "-" && waited.elapsed() < kHangMs) {
            SaleScreens::RecoverStopped(db());
            QThread::msleep(100);
        }
        EXPECT_EQ(takenBy(x), "-");
        ASSERT_TRUE(HeldSaleStore::Claim(db(), x, kCashier, kScreen).claimed());
        ASSERT_EQ(HeldSaleStore::ReleaseClaims(db(), kScreen), 1);
    }
}

}  // namespace
