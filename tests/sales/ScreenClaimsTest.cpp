// Sales screens in separate processes on one database (this binary run again as workers,
// each with a real sales screen): a recalled held sale and the journal rows belong to the
// running screen that made them. Two copies sharing one station file never take each
// other's recalled sale; a till killed whose station file was recreated does not strand
// the sale it had; one name signed in on two tills keeps each till's journal and removal
// log; and three screens killed and paused at random, in each journal mode, leave every
// sale held, stored or cancelled exactly once, whole, and nothing taken past the stale
// limit.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <signal.h>

#include "CheckedSnapshot.h"
#include "SalesFixture.h"
#include "core/CoreFixture.h"
#include "core/HeldSaleStore.h"
#include "core/SaleScreens.h"
#include "core/StationSettings.h"
#include "data/AppDatabase.h"
#include "platform/Messages.h"
#include "sales/Pending.h"
#include "support/ScopedShare.h"
#include "support/WorkerProcess.h"

namespace {

using namespace SaleGrid;

const char* const kHomeEnv = "KV_SCREEN_WORKER_HOME";
const char* const kModeEnv = "KV_SCREEN_WORKER_MODE";
const char* const kIdEnv = "KV_SCREEN_WORKER_ID";
const char* const kStaleEnv = "KV_SCREEN_WORKER_STALE";

QVariant scalar(const QString& sql, const QVariantList& params = {}) { return AppConnection()->scalar(sql, params); }

// Says a step is done, in the database the test reads.
void signal(const QString& what)
{
    AppConnection()->exec("INSERT INTO signals VALUES (?, ?)", {qlonglong(QCoreApplication::applicationPid()), what});
}

bool signalled(const QString& what, qint64 pid = 0)
{
    return AppConnection()
        ->scalar("SELECT 1 FROM signals WHERE what = ? AND (? = 0 OR pid = ?)", {what, pid, pid})
        .isValid();
}

// Runs the window's events (its renewal timer among them) until `what` was signalled.
void waitFor(const QString& what)
{
    QElapsedTimer waited;
    waited.start();
    while (!signalled(what) && waited.elapsed() < kHangMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// A sale held by another moment of the cashier: n lines, each named by the sale's tag,
// so that wherever the sale goes (held, stored, cancelled) its lines tell which it is.
QString holdTagged(const QString& tag, int n)
{
    std::vector<SaleDraft::Line> lines;
    for (int j = 0; j < n; ++j)
        lines.push_back(coretest::Line(j % 2 ? "C3" : "A1", tag, j % 2 ? "KG" : "PCS", 1, 2000, j % 2 ? 10000 : 1500));
    SaleDraft d = coretest::Draft("C1", "BUDI", lines, 0);
    d.userId = QStringLiteral("01");
    d.screen = {};
    for (;;) {
        const HoldResult r = coretest::HoldAsShown(AppConnection(), d);
        if (r.ok()) return r.number;
        // Another screen kept the file past the timeout: again.
        if (r.failure != HeldSaleFailure::LockTaken && r.failure != HeldSaleFailure::Database) return QString();
    }
}

// Stores the sale on the screen as the cashier does: the payment panel, paid exactly,
// "Simpan". True when stored.
bool saveOnScreen(Tpenjualan* w)
{
    w->OpenPayment();
    w->cmdsimpan->click();
    return w->Text8->text() == QLatin1String("Y");
}

// A sales screen of its own in this process, on the test's program folder and database,
// under the station file the test gave it, then the steps of its mode.
TEST(ScreenWorker, Run)
{
    const QString home = qEnvironmentVariable(kHomeEnv);
    if (home.isEmpty()) GTEST_SKIP() << "runs only as a worker of the screen claim tests";
    const QString mode = qEnvironmentVariable(kModeEnv);
    const qlonglong pid = QCoreApplication::applicationPid();
    qputenv("KELVORANT_HOME", home.toLocal8Bit());
    qputenv("KELVORANT_LOG", QStringLiteral("%1/worker-%2.log").arg(home).arg(pid).toLocal8Bit());
    SaleScreens::SetStaleSeconds(qEnvironmentVariableIntValue(kStaleEnv));
    // A screen waits for the file as long as it takes: the others and the test's checks
    // may keep it past the program's few seconds on a loaded machine.
    Connection::setBusyTimeoutMs(kHangMs);
    ScopedMessageRecorder messages;
    GlobalSettings::reset();
    GlobalSettings& gs = GlobalSettings::instance();
    gs.Text1 = QStringLiteral("01");
    gs.Text2 = QStringLiteral("ADMIN");
    gs.CheckPosi = false;
    Tpenjualan* w = Windows::get<Tpenjualan>();
    ASSERT_FALSE(w->startupRefused());
    w->resize(1366, 768);
    w->show();
    QCoreApplication::processEvents();
    AppConnection()->exec("INSERT INTO started VALUES (?, ?)", {pid, w->screenId().token});

    if (mode == QLatin1String("recall")) {
        // Recalls the held sale the test names, then saves it once the test says so.
        const QString number = scalar("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSIPEND ORDER BY rowid LIMIT 1").toString();
        ASSERT_EQ(w->RestoreHeldSale(number), Tpenjualan::RecallOutcome::Restored);
        ASSERT_EQ(w->LineCount, 2);
        signal(QStringLiteral("recalled"));
        waitFor(QStringLiteral("save"));
        signal(saveOnScreen(w) ? QStringLiteral("saved") : messages->texts().join('|'));
    } else if (mode == QLatin1String("journal")) {
        // One line, committed as the cashier does (prices locked: the quantity's Enter
        // commits and journals it), then a new sale once the test says so.
        gs.editharga = true;
        w->Check1->setChecked(false);
        w->txtkode->setText(QStringLiteral("C1"));
        QTest::keyClick(w->txtkode, Qt::Key_Return);
        w->tkode->setText(QStringLiteral("C3"));
        QTest::keyClick(w->tkode, Qt::Key_Return);
        CashierEdits(w->txtjumlah, QStringLiteral("1"));
        QTest::keyClick(w->txtjumlah, Qt::Key_Return);
        ASSERT_EQ(w->LineCount, 1);
        signal(QStringLiteral("committed"));
        waitFor(QStringLiteral("new sale"));
        w->NewSale();  // asked, and cancelled: its own line logged "Cancel"
        signal(QStringLiteral("cleared"));
    } else if (mode == QLatin1String("loop")) {
        // Holds, recalls what the list shows, and saves, holds again, cancels or leaves it
        // on the screen; again and again until killed.
        QRandomGenerator rng {quint32(pid)};
        for (int i = 0;; ++i) {
            QCoreApplication::processEvents();
            const int n = 1 + int(rng.bounded(3));
            if (holdTagged(QStringLiteral("T%1-%2-%3").arg(n).arg(pid).arg(i), n).isEmpty()) return;
            // A sale left on the screen last time is held again first, as the cashier must:
            // the till recalls nothing over lines (and one taken for stopped meanwhile is
            // refused, and cleared).
            if (w->LineCount != 0) {
                w->cmd_pending->click();
                if (w->LineCount != 0) w->NewSale();
            }
            // As the recall button does: what screens no longer running had comes back first.
            SaleScreens::RecoverStopped(AppConnection());
            const std::vector<HeldSaleSummary> listed = HeldSaleStore::List(AppConnection(), gs.Text2);
            if (listed.empty()) continue;
            const QString number = listed[size_t(rng.bounded(int(listed.size())))].number;
            if (w->RestoreHeldSale(number) != Tpenjualan::RecallOutcome::Restored || w->LineCount == 0) continue;
            QCoreApplication::processEvents();
            QThread::usleep(rng.bounded(5000, 60000));  // the cashier takes the payment
            switch (rng.bounded(4)) {
            case 0:
                saveOnScreen(w);
                w->NewSale();
                break;
            case 1:
                w->cmd_pending->click();
                if (w->LineCount != 0) w->NewSale();  // refused: the sale went elsewhere
                break;
            case 2:
                w->NewSale();
                break;
            default:
                break;  // left on the screen: held again before the next recall
            }
            // Taken for stopped meanwhile (paused by the test): refused, and said so.
            if (messages->texts().contains(HeldSaleStore::ClaimLostMessage())) signal(QStringLiteral("lost"));
            messages->clear();
        }
    }
    // Stays running (its row renewed) until the test kills it.
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

class ScreenClaimsTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        coretest::AddShop(folder->db());
        folder->exec("UPDATE jumlahakhir SET Status = 'y'");
        folder->exec("UPDATE barang SET jumlah_etalase = 1e9");
        folder->exec("CREATE TABLE started (pid INTEGER, token TEXT)");
        folder->exec("CREATE TABLE signals (pid INTEGER, what TEXT)");
        GlobalSettings::instance().CheckPosi = false;
    }
    void TearDown() override
    {
        for (auto& p : workers) {
            KillWorker(*p);
            p->waitForFinished(kHangMs);
        }
        workers.clear();
        SaleScreens::SetStaleSeconds(0);
        SalesTest::TearDown();
    }
    QProcess* start(const QString& mode, const QString& stationFile, int stale = SaleScreens::kDefaultStaleSeconds)
    {
        workers.push_back(StartWorker({kHomeEnv, kModeEnv, kIdEnv}, QStringLiteral("ScreenWorker.*"), folder->dir(),
                                      mode, 0, true,
                                      {{QStringLiteral("KELVORANT_STATION"), stationFile},
                                       {QString::fromLatin1(kStaleEnv), QString::number(stale)}}));
        return workers.back().get();
    }
    // Waits for the worker's signal; a worker that ended by itself fails with its output.
    void waitFor(QProcess* p, const QString& what)
    {
        QElapsedTimer waited;
        waited.start();
        while (!signalled(what, p->processId()) && waited.elapsed() < kHangMs) {
            ASSERT_EQ(p->state(), QProcess::Running) << p->readAll().toStdString();
            QThread::msleep(20);
        }
        ASSERT_TRUE(signalled(what, p->processId())) << what.toStdString() << ": " << p->readAll().toStdString();
    }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }
    QString file(const char* name) { return folder->dir() + QLatin1Char('/') + QLatin1String(name); }

    std::vector<std::unique_ptr<QProcess>> workers;
};

// Two copies of the program on one station (one station file, one StationId): copy A
// recalls X; copy B's screen starts, lists, tries X: X stays A's, B never gets it; A
// stores X once.
TEST_F(ScreenClaimsTest, TwoCopiesOnOneStationNeverTakeEachOthersRecalledSale)
{
    const QString x = holdTagged(QStringLiteral("X"), 2);
    qputenv("KELVORANT_STATION", file("shared.ini").toLocal8Bit());
    QProcess* a = start(QStringLiteral("recall"), file("shared.ini"));
    waitFor(a, QStringLiteral("recalled"));

    Tpenjualan* b = open();
    ASSERT_FALSE(b->startupRefused());
    EXPECT_EQ(b->screenId().station, q("SELECT stasiun FROM layar_kasir WHERE layar = (SELECT token FROM started)"));
    EXPECT_TRUE(HeldSaleStore::List(folder->db(), "ADMIN").empty());
    b->RecallHeldSale();
    EXPECT_EQ(folder->messages().texts(), QStringList({" Maaf, Anda tidak mempunyai transaksi Pending ..."}));
    EXPECT_EQ(b->RestoreHeldSale(x), Tpenjualan::RecallOutcome::Gone);
    EXPECT_EQ(b->LineCount, 0);

    folder->exec("INSERT INTO signals VALUES (0, 'save')");
    waitFor(a, QStringLiteral("saved"));
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {x}).toInt(), 1);
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt(), 0);
    EXPECT_EQ(q("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE nama = 'X'").toInt(), 2);
}

// A till recalls X and is killed; its station file is recreated (the till replaced or
// reinstalled): X is not stranded under the old identity. Once the stale limit has
// passed, the next look at the list on any till shows it again, whole.
TEST_F(ScreenClaimsTest, ARecalledSaleOfATillWhoseStationFileWasRecreatedComesBack)
{
    SaleScreens::SetStaleSeconds(2);
    const QString x = holdTagged(QStringLiteral("X"), 2);
    QProcess* a = start(QStringLiteral("recall"), file("till.ini"), 2);
    waitFor(a, QStringLiteral("recalled"));
    KillWorker(*a);
    ASSERT_TRUE(a->waitForFinished(kHangMs));
    ASSERT_TRUE(QFile::remove(file("till.ini")));

    qputenv("KELVORANT_STATION", file("till.ini").toLocal8Bit());
    Tpenjualan* w = open();
    ASSERT_FALSE(w->startupRefused());
    EXPECT_NE(w->screenId().station, q("SELECT diambil_stasiun FROM TBL_TRANSAKSIPEND").toString());
    QElapsedTimer waited;
    waited.start();
    while (!Windows::find<Pending>() && waited.elapsed() < kHangMs) {
        QThread::msleep(100);
        w->RecallHeldSale();
    }
    ASSERT_TRUE(Windows::find<Pending>());
    EXPECT_EQ(w->RestoreHeldSale(x), Tpenjualan::RecallOutcome::Restored);
    EXPECT_EQ(w->LineCount, 2);
    EXPECT_EQ(q("SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND WHERE KD_TRANSAKSI = ?", {x}).toInt(), 2);
}

// One name (ADMIN) signed in on two tills showing the same sale number: A commits A1 on
// row 1, B commits C3 on row 1. A's removal logs A1; B's new sale (cancelling its own line)
// leaves A's journal alone, so A's next lines are journalled and their removal logged.
TEST_F(ScreenClaimsTest, OneNameOnTwoTillsKeepsEachTillsJournal)
{
    GlobalSettings::instance().editharga = true;
    Tpenjualan* a = open();
    ASSERT_FALSE(a->startupRefused());
    a->Check1->setChecked(false);
    const auto commit = [&](const char* kode) {
        a->tkode->setText(QLatin1String(kode));
        QTest::keyClick(a->tkode, Qt::Key_Return);
        CashierEdits(a->txtjumlah, QStringLiteral("1"));
        QTest::keyClick(a->txtjumlah, Qt::Key_Return);
    };
    a->txtkode->setText(QStringLiteral("C1"));
    QTest::keyClick(a->txtkode, Qt::Key_Return);
    commit("A1");
    ASSERT_EQ(a->LineCount, 1);

    QProcess* b = start(QStringLiteral("journal"), file("till-b.ini"));
    waitFor(b, QStringLiteral("committed"));
    const QString mine = a->screenId().token;
    EXPECT_EQ(q("SELECT group_concat(kode || '/' || brs || '/' || kasir || '/' || nomor, ';') FROM dpenjualan_temp "
                "ORDER BY ID")
                  .toString(),
              QStringLiteral("A1/1/ADMIN/%1;C3/1/ADMIN/%1").arg(a->txtnomor->text()));

    a->CurrentRow = 1;
    a->DeleteCurrentLine(QStringLiteral("Hapus"), false);
    EXPECT_EQ(q("SELECT group_concat(kode || '/' || simpan) FROM dpenjualan_hapus").toString(), "A1/Hapus");

    folder->exec("INSERT INTO signals VALUES (0, 'new sale')");
    waitFor(b, QStringLiteral("cleared"));
    EXPECT_EQ(q("SELECT group_concat(kode || '/' || simpan) FROM dpenjualan_hapus ORDER BY id").toString(),
              "A1/Hapus,C3/Cancel");
    commit("A1");
    commit("C3");
    EXPECT_EQ(q("SELECT group_concat(kode || '/' || brs) FROM dpenjualan_temp WHERE layar = ? ORDER BY ID", {mine})
                  .toString(),
              "A1/1,C3/2");
    EXPECT_EQ(q("SELECT count(*) FROM dpenjualan_temp WHERE layar <> ?", {mine}).toInt(), 0);
    a->CurrentRow = 1;
    a->DeleteCurrentLine(QStringLiteral("Hapus"), false);
    EXPECT_EQ(q("SELECT group_concat(kode || '/' || simpan) FROM dpenjualan_hapus ORDER BY id").toString(),
              "A1/Hapus,C3/Cancel,A1/Hapus");
}

// --- three screens killed and paused at random -------------------------------------------

// The busy timeout of an open connection while it lives, then the one it had.
class BusyTimeout {
public:
    BusyTimeout(ConnectionPtr db, int ms) : db_(std::move(db)), kept_(db_->scalar("PRAGMA busy_timeout").toInt())
    {
        db_->scalar(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
    }
    ~BusyTimeout() { db_->scalar(QStringLiteral("PRAGMA busy_timeout = %1").arg(kept_)); }

private:
    ConnectionPtr db_;
    int kept_;
};

class ScreenKillLoop : public ScreenClaimsTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ScreenClaimsTest::SetUp();
        if (QString::fromLatin1(GetParam()) == QLatin1String("delete")) {
            ASSERT_TRUE(MarkStationDatabaseShared());
            SetAppConnection(nullptr);
            OpenDatabase();
        }
        ASSERT_EQ(q("PRAGMA journal_mode").toString(), QString::fromLatin1(GetParam()));
        // Every tag a hold ever wrote, in the hold's own transaction.
        folder->exec("CREATE TABLE tags (tag TEXT PRIMARY KEY)");
        folder->exec("CREATE TRIGGER tag_held AFTER INSERT ON TDL_DETAILTRANSAKSIPEND "
                     "BEGIN INSERT OR IGNORE INTO tags VALUES (new.nama); END");
    }

    // Every sale ever held ("T<n>-...", n lines) is in exactly one place, whole: held under
    // one number, stored under one number, or cancelled (its n lines logged "Cancel").
    // Returns how many held sales are taken by a screen.
    int checkWhole(int round)
    {
        SCOPED_TRACE(round);
        const ConnectionPtr db = folder->db();
        const CheckedSnapshot snapshot(db);
        EXPECT_EQ(db->scalar("SELECT count(*) FROM TBL_TRANSAKSIPEND h WHERE NOT EXISTS (SELECT 1 FROM "
                             "TDL_DETAILTRANSAKSIPEND d WHERE d.KD_TRANSAKSI = h.KD_TRANSAKSI)")
                      .toInt(),
                  0);
        // Per tag: "place:numbers:lines" for each place it is found.
        const char* const sql
            = "SELECT t.tag, "
              "(SELECT count(DISTINCT KD_TRANSAKSI) || ':' || count(*) FROM TDL_DETAILTRANSAKSIPEND WHERE nama = "
              "t.tag), "
              "(SELECT count(DISTINCT KD_TRANSAKSI) || ':' || count(*) FROM TDL_DETAILTRANSAKSI WHERE nama = t.tag), "
              "(SELECT count(*) FROM dpenjualan_hapus WHERE nama = t.tag AND simpan = 'Cancel') FROM tags t";
        Statement st(*db, QString::fromLatin1(sql));
        int tags = 0;
        while (st.step()) {
            ++tags;
            const QString tag = Connection::columnValue(st.get(), 0).toString();
            const QString n = tag.mid(1, 1);
            const QString held = Connection::columnValue(st.get(), 1).toString();
            const QString stored = Connection::columnValue(st.get(), 2).toString();
            const int cancelled = Connection::columnValue(st.get(), 3).toInt();
            QStringList places;
            if (held != QLatin1String("0:0")) places << QStringLiteral("held ") + held;
            if (stored != QLatin1String("0:0")) places << QStringLiteral("stored ") + stored;
            if (cancelled) places << QStringLiteral("cancelled %1").arg(cancelled);
            EXPECT_EQ(places.size(), 1) << tag.toStdString() << ": " << places.join(", ").toStdString();
            if (places.size() == 1) {
                EXPECT_TRUE(places[0] == "held 1:" + n || places[0] == "stored 1:" + n || places[0] == "cancelled " + n)
                    << tag.toStdString() << ": " << places[0].toStdString();
            }
        }
        EXPECT_GT(tags, 0);
        return db->scalar("SELECT count(*) FROM TBL_TRANSAKSIPEND WHERE diambil IS NOT NULL").toInt();
    }
};

TEST_P(ScreenKillLoop, KilledAndPausedScreensLeaveEverySaleOnceAndNothingTakenKillLoop)
{
    const int stale = 4;
    SaleScreens::SetStaleSeconds(stale);
    // Screens 1 and 2 are two copies sharing one station file; screen 3 a till of its own.
    const auto stationOf = [&](int id) { return file(id == 3 ? "till-3.ini" : "shared.ini"); };
    std::vector<PooledWorker> pool;
    std::map<qint64, int> ids;
    const auto startLoop = [&](const QString&, int id) {
        auto p = StartWorker({kHomeEnv, kModeEnv, kIdEnv}, QStringLiteral("ScreenWorker.*"), folder->dir(),
                             QStringLiteral("loop"), id, true,
                             {{QStringLiteral("KELVORANT_STATION"), stationOf(id)},
                              {QString::fromLatin1(kStaleEnv), QString::number(stale)}});
        return p;
    };
    for (int id = 1; id <= 3; ++id) pool.push_back({QStringLiteral("loop"), id, startLoop({}, id)});
    // While the screens run, the test's own reads wait for the file as long as the screens'
    // writes do, as a screen waits (a loaded machine may keep the file past the program's few
    // seconds); the checks are made once every screen has ended.
    const BusyTimeout waitsForTheFile(folder->db(), kHangMs);
    const auto ready = [&](qint64 pid) { return q("SELECT 1 FROM started WHERE pid = ?", {pid}).isValid(); };
    int paused = 0;
    const auto check = [&](int kills) {
        if (kills % 10 == 0) {
            // Every screen killed at once, wherever it was, and ended before the check.
            for (PooledWorker& w : pool) {
                KillWorker(*w.proc);
                ASSERT_TRUE(w.proc->waitForFinished(kHangMs));
            }
            checkWhole(kills);
            for (PooledWorker& w : pool) w.proc = startLoop(w.mode, w.id);
        }
        if (kills % 10 == 5) {
            // A screen with a recalled sale on it paused past the stale limit, then running
            // again: the others give the sale back to the list meanwhile and may recall it.
            QElapsedTimer looked;
            looked.start();
            while (looked.elapsed() < 5000) {
                for (PooledWorker& w : pool) {
                    const qint64 pid = w.proc->processId();
                    const QVariant token = q("SELECT token FROM started WHERE pid = ?", {pid});
                    const auto holds = [&] {
                        return q("SELECT 1 FROM TBL_TRANSAKSIPEND WHERE diambil_token = ?", {token}).isValid();
                    };
                    if (pid <= 0 || !token.isValid() || !holds() || ::kill(pid_t(pid), SIGSTOP) != 0) continue;
                    // Paused until the others have taken its sale back, which they do only
                    // once it is past the stale limit. A screen stopped while it held the
                    // file's read lock (rollback mode) keeps every writer out, and a writer
                    // waiting keeps new readers out, this one too: it goes on then, after
                    // the program's own busy timeout.
                    const BusyTimeout programs(folder->db(), Connection::busyTimeoutMs());
                    for (QDeadlineTimer hang(kHangMs); !hang.hasExpired(); QThread::msleep(20)) {
                        try {
                            if (!holds()) break;
                        } catch (const std::exception&) {
                            break;
                        }
                    }
                    ::kill(pid_t(pid), SIGCONT);
                    ++paused;
                    return;
                }
                QThread::msleep(1);
            }
        }
    };
    const int wanted = 60;
    const int kills = KillWorkersAtRandom(pool, wanted, wanted, 0, startLoop, ready, check);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(kills, wanted);
    checkWhole(-1);
    std::printf("%d screens killed, %d paused past the stale limit (%d refusals of a sale taken back); %d sales "
                "stored, %d cancelled\n",
                kills, paused, q("SELECT count(*) FROM signals WHERE what = 'lost'").toInt(),
                q("SELECT count(*) FROM TBL_TRANSAKSI").toInt(),
                q("SELECT count(DISTINCT nama) FROM dpenjualan_hapus WHERE simpan = 'Cancel'").toInt());

    // Every screen is gone: once the stale limit has passed, nothing stays taken and no
    // journal row is left of them (a screen killed while typing a new sale holds no claim,
    // and its rows go only once it is stale too).
    QElapsedTimer waited;
    waited.start();
    int taken = 0, journal = 0;
    do {
        QThread::msleep(200);
        SaleScreens::RecoverStopped(folder->db());
        taken = checkWhole(-2);
        journal = q("SELECT count(*) FROM dpenjualan_temp").toInt();
    } while ((taken > 0 || journal > 0) && waited.elapsed() < kHangMs);
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(journal, 0);
    EXPECT_EQ(int(HeldSaleStore::List(folder->db(), "ADMIN").size()),
              q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt());
}

INSTANTIATE_TEST_SUITE_P(JournalModes, ScreenKillLoop, ::testing::Values("wal", "delete"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "wal" ? "Wal" : "Rollback";
                         });

}  // namespace
