// A recalled held sale and the line journal's rows belong to the running screen that made
// them: a start recovers what screens no longer running held, whatever their station, and
// never a running screen's; a save, hold or clear of a sale taken back meanwhile is refused
// and writes nothing.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "CoreFixture.h"
#include "core/HeldSaleStore.h"
#include "core/LineJournal.h"
#include "core/SaleScreens.h"
#include "core/SaleStore.h"
#include "support/QtChecks.h"

using namespace coretest;

namespace {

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
    // The screen's row last renewed past the stale limit: as a screen killed, powered off
    // or paused that long leaves it.
    void stop(const SaleScreenId& screen)
    {
        folder->exec("UPDATE layar_kasir SET detak = detak - ? WHERE layar = ?",
                     {SaleScreens::StaleSeconds() + 1, screen.token});
    }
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

}  // namespace
