// Saves and postings in real processes: this binary run again as workers, as stations
// are. One test kills them with SIGKILL at random moments and checks the database whole
// after each kill; the other lets four of them save at once. Both run in each journal mode.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

#include "CoreFixture.h"
#include "core/SaleStore.h"
#include "core/StockLedger.h"
#include "data/AppDatabase.h"
#include "data/Counters.h"
#include "data/SaveLock.h"
#include "platform/StationStore.h"
#include "support/ScopedShare.h"
#include "support/WorkerProcess.h"

using namespace coretest;

namespace {

const char* const kDbEnv = "KV_CORE_WORKER_DB";
const char* const kModeEnv = "KV_CORE_WORKER_MODE";  // save, post or station
const char* const kIdEnv = "KV_CORE_WORKER_ID";
const char* const kCountEnv = "KV_CORE_WORKER_COUNT";

// The sale a crash worker saves when the sales counter stands at k - 1: everything about
// it follows from k, so the checker knows from a stored number what the sale must hold.
// Lines are of distinct items; every fourth sale falls short (a receivable), every third
// uses a voucher of 100, item B2 is a consignment item.
SaleDraft crashSale(int k)
{
    std::vector<SaleDraft::Line> lines;
    const int n = 1 + k % 3;
    for (int j = 0; j < n; ++j) {
        const int which = (k + j) % 3;
        const double qty = 1 + (k + j) % 4;
        if (which == 0)
            lines.push_back((k + j) % 5 == 0 ? Line("A1", "SABUN", "PAK", qty, 22000, 1500, 12)
                                             : Line("A1", "SABUN", "PCS", qty, 2000, 1500));
        else if (which == 1)
            lines.push_back(Line("B2", "KUE BASAH", "BJ", qty, 6000, 5000, 1, true, "S1"));
        else
            lines.push_back(Line("C3", "BERAS", "KG", qty, 12000, 10000));
    }
    SaleDraft d = Draft("C1", "BUDI", lines, 0);
    d.payment.voucher = k % 3 == 0 ? 100 : 0;
    d.payment.paid = d.payment.due - d.payment.voucher - (k % 4 == 0 ? 1000 : 0);
    WorkOutPayment(d);
    return d;
}

// The sale station `id` saves as its i-th: ten items in their small unit (every fourth a
// consignment item), three customers, a voucher of 100 on every second sale, a shortfall
// of 500 on every fifth.
const QString kStationCustomers[] = {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C4")};

SaleDraft stationSale(int id, int i)
{
    std::vector<SaleDraft::Line> lines;
    for (int item : {(id * 3 + i) % 10, (id * 3 + i + 5) % 10})
        lines.push_back(Line(QStringLiteral("S%1").arg(item), QStringLiteral("ITEM %1").arg(item), "PCS", 1 + i % 3,
                             1000 + item, 700, 1, item % 4 == 0, "S1"));
    const QString customer = kStationCustomers[(id + i) % 3];
    SaleDraft d = Draft(customer, QStringLiteral("NAMA ") + customer, lines, 0);
    d.payment.voucher = i % 2 == 0 ? 100 : 0;
    d.payment.paid = d.payment.due - d.payment.voucher - (i % 5 == 0 ? 500 : 0);
    WorkOutPayment(d);
    return d;
}

// The file a worker makes once it is connected.
QString readyFile(const QString& databasePath, qint64 pid)
{
    return databasePath + QStringLiteral(".ready-%1").arg(pid);
}

TEST(CoreWorker, Run)
{
    const QString path = qEnvironmentVariable(kDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the crash and concurrency tests";
    const QString mode = qEnvironmentVariable(kModeEnv);
    // In rollback mode a save's commit waits until no other process reads the file: the
    // test's check and the workers starting meanwhile may read longer than the program
    // waits (see WaitForTheFile), and a save that gave up would end this worker.
    const WaitForTheFile commitsWait;
    // A station starting while the others save may find the file busy past the busy
    // timeout, above all in rollback mode, where a reader and a committing writer exclude
    // each other; the program then asks whether to try again, and a worker does.
    ConnectionPtr db;
    for (int attempt = 1;; ++attempt) {
        try {
            db = Connection::open(path, DatabaseKeys::mainKey());
            break;
        } catch (const DbError& e) {
            if ((e.code() & 0xff) != SQLITE_BUSY || attempt == 5) throw;
            std::fprintf(stderr, "worker start: %s, trying again\n", qPrintable(e.message()));
        }
    }
    // Connected: said by a file, so that telling it adds no lock on the database.
    QFile(readyFile(path, QCoreApplication::applicationPid())).open(QIODevice::WriteOnly);
    // On a loaded disk a commit can keep the file past the busy timeout; the cashier is then
    // told and tries again, and so does a worker (anything else ends it with its reason).
    const auto busy = [](const DbError& e) { return (e.code() & 0xff) == SQLITE_BUSY; };
    if (mode == QLatin1String("post")) {
        for (;;) {
            try {
                StockLedger::PostSoldLinesToStock(db);
            } catch (const DbError& e) {
                if (!busy(e)) throw;
            }
            QThread::usleep(200);
        }
    }
    if (mode == QLatin1String("save")) {
        // Saves until killed, under a user of its own, so its counter tells the sale.
        const QString user = QStringLiteral("%1").arg(qEnvironmentVariableIntValue(kIdEnv));
        for (;;) {
            try {
                SaleDraft d = crashSale(Counters::Next(db, user, CounterKind::ST));
                d.userId = user;
                const SaleSaveResult r = SaleStore::Save(db, d, SaleSaveKind::Registered);
                ASSERT_TRUE(r.ok() || r.failure == SaleSaveFailure::LockTaken) << r.message.text.toStdString();
            } catch (const DbError& e) {
                if (!busy(e)) throw;
            }
            QThread::usleep(3000);  // a cashier's pause; keeps the history the checks read small
        }
    }
    // A station: `count` sales of its own, retried while another station holds the file.
    const int id = qEnvironmentVariableIntValue(kIdEnv);
    const int count = qEnvironmentVariableIntValue(kCountEnv);
    int failures = 0;
    for (int i = 0; i < count;) {
        const SaleSaveResult r = SaleStore::Save(db, stationSale(id, i), SaleSaveKind::Registered);
        if (r.ok())
            ++i;
        else if (r.failure != SaleSaveFailure::LockTaken || ++failures > 1000)
            FAIL() << r.message.text.toStdString();
    }
}

// Each test runs in both journal modes: WAL, as on one computer, and rollback, which the
// station value that marks the database shared forces (as on a share); the workers read
// the same station file.
class WorkerTest : public ProgramFolderTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        const QString mode = QString::fromLatin1(GetParam());
        if (mode == QLatin1String("delete")) {
            ASSERT_TRUE(MarkStationDatabaseShared());
            SetAppConnection(nullptr);
            OpenDatabase();
        }
        ASSERT_EQ(q("PRAGMA journal_mode").toString(), mode);
        AddShop(folder->db());
        // Room for every sale the tests save.
        folder->exec("UPDATE pelanggan SET batas_kredit = 1e12, voucher = 1e9 WHERE kode = 'C1'");
        folder->exec("UPDATE barang SET jumlah_etalase = 1e6");
    }
    std::unique_ptr<QProcess> start(const QString& mode, int id = 0, int count = 0)
    {
        auto p = StartWorker({kDbEnv, kModeEnv, kIdEnv}, QStringLiteral("CoreWorker.*"), folder->databasePath(), mode,
                             id, true, {{QString::fromLatin1(kCountEnv), QString::number(count)}});
        return p;
    }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }
    const WaitForTheFile checksWait;
};

const int kSavers = 5, kPosters = 5;

// After every kill the database is whole: each sale whole or absent, each user's counters
// at the highest numbers stored, shelf = start - stored, each line "b" without a ledger
// row or "s" with exactly one, the item's keluar the sum of its ledger rows, the lock "y".
// The other workers go on meanwhile: the checks read one snapshot, which is what any
// station would see.
void checkWhole(const ConnectionPtr& db, int round)
{
    SCOPED_TRACE(round);
    const SnapshotRead snapshot(db);
    ASSERT_EQ(db->scalar("PRAGMA integrity_check").toString(), "ok");
    ASSERT_EQ(SaveLock::CurrentStatus(db), "y");

    // Rows per sale number, one pass over each table.
    const auto perSale = [&](const char* sql) { return CountsByKey(db, sql); };
    auto lines = perSale("SELECT KD_TRANSAKSI, count(*) FROM TDL_DETAILTRANSAKSI GROUP BY 1");
    auto payables = perSale("SELECT no_ref, count(*) FROM hutang GROUP BY 1");
    auto movements = perSale("SELECT no_ref, count(*) FROM dtrhutang GROUP BY 1");
    auto receivables = perSale("SELECT no_ref, count(*) FROM piutang GROUP BY 1");
    auto receivableMoves = perSale("SELECT no_ref, count(*) FROM dtrpiutang GROUP BY 1");
    auto vouchers = perSale("SELECT nomor, count(*) FROM voucher GROUP BY 1");
    const auto headers = perSale("SELECT KD_TRANSAKSI, count(*) FROM TBL_TRANSAKSI GROUP BY 1");

    std::map<QString, std::array<int, 3>> counters;  // per user: ST, RN, PN as stored sales say
    std::map<QString, double> sold;
    for (const auto& [number, n] : headers) {
        ASSERT_EQ(n, 1) << number.toStdString();
        const QString user = number.mid(4, number.size() - 8);
        const int k = number.right(4).toInt();
        const SaleDraft d = crashSale(k);
        int consignment = 0;
        for (const auto& l : d.lines) {
            consignment += l.consignment ? 1 : 0;
            sold[l.kode] += l.satuan == QLatin1String("PAK") ? l.qty * 12 : l.qty;
        }
        const int owes = k % 4 == 0 ? 1 : 0;
        auto& c = counters[user];
        c[0] = std::max(c[0], k);
        c[1] += owes;
        c[2] += consignment;
        const std::string trace = number.toStdString();
        ASSERT_EQ(lines[number], int(d.lines.size())) << trace;
        ASSERT_EQ(payables[number], consignment) << trace;
        ASSERT_EQ(movements[number], consignment) << trace;
        ASSERT_EQ(receivables[number], owes) << trace;
        ASSERT_EQ(receivableMoves[number], owes) << trace;
        ASSERT_EQ(vouchers[number], k % 3 == 0 ? 1 : 0) << trace;
        lines.erase(number), payables.erase(number), movements.erase(number), receivables.erase(number),
            receivableMoves.erase(number), vouchers.erase(number);
    }
    // Nothing without its header.
    for (const auto* rest : {&lines, &payables, &movements, &receivables, &receivableMoves, &vouchers})
        ASSERT_TRUE(rest->empty()) << rest->begin()->first.toStdString();
    for (int u = 1; u <= kSavers; ++u) {
        const QString user = QString::number(10 + u);
        const auto& c = counters[user];
        ASSERT_EQ(db->scalar("SELECT ST || '/' || RN || '/' || PN FROM hitung WHERE user_id = ?", {user}).toString(),
                  QStringLiteral("%1/%2/%3").arg(c[0]).arg(c[1]).arg(c[2]))
            << "user " << user.toStdString();
    }
    for (const char* kode : {"A1", "B2", "C3"}) {
        const QVariantList key {QLatin1String(kode)};
        ASSERT_DOUBLE_EQ(db->scalar("SELECT jumlah_etalase FROM barang WHERE kode = ?", key).toDouble(),
                         1e6 - sold[QLatin1String(kode)])
            << kode;
        ASSERT_DOUBLE_EQ(
            db->scalar("SELECT keluar FROM barang WHERE kode = ?", key).toDouble(),
            db->scalar("SELECT COALESCE(SUM(keluar), 0) FROM keluar_masuk2 WHERE inv_code = ?", key).toDouble())
            << kode;
    }
    // Lines of a sale are of distinct items, so (sale, item) names one line.
    ASSERT_EQ(db->scalar("SELECT count(*) FROM (SELECT KD_TRANSAKSI k, kode c, SUM(Status = 's') s, "
                         "SUM(Status NOT IN ('b', 's')) odd FROM TDL_DETAILTRANSAKSI GROUP BY 1, 2) d "
                         "LEFT JOIN (SELECT no_ref k, inv_code c, count(*) n FROM keluar_masuk2 GROUP BY 1, 2) l "
                         "ON l.k = d.k AND l.c = d.c WHERE COALESCE(l.n, 0) <> d.s OR d.odd > 0")
                  .toInt(),
              0);
    ASSERT_EQ(db->scalar("SELECT count(*) FROM keluar_masuk2").toInt(),
              db->scalar("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE Status = 's'").toInt());
    ASSERT_DOUBLE_EQ(db->scalar("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble(),
                     1e9 + db->scalar("SELECT COALESCE(SUM(Mutasi), 0) FROM voucher").toDouble());
}

TEST_P(WorkerTest, KilledSavesAndPostingsLeaveTheDatabaseWhole)
{
    for (int u = 1; u <= kSavers; ++u)
        folder->exec("INSERT INTO hitung (user_id, ST, RN, PN) VALUES (?, 0, 0, 0)", {QString::number(10 + u)});
    // A pool of workers, each killed at a random moment of its work and replaced.
    std::vector<PooledWorker> pool;
    for (int i = 0; i < kSavers + kPosters; ++i) {
        PooledWorker w {i < kSavers ? QStringLiteral("save") : QStringLiteral("post"), i < kSavers ? 11 + i : 0,
                        nullptr};
        w.proc = start(w.mode, w.id);
        pool.push_back(std::move(w));
    }
    // Each new worker derives the database key afresh, which costs most of a kill's time:
    // about 15 s for 200 kills on a quiet machine. After 50 kills (enough to mean something)
    // the cap stops a loaded one early; it is never a check. In rollback mode
    // the check after each kill takes most of the time (its read waits while the workers
    // commit), so it gets a longer cap (its test a longer timeout): about 150 kills in 40 s
    // here, fewer on a loaded two-core machine. A worker has started working once its ready
    // file is there (it is connected).
    const qint64 cap = std::string(GetParam()) == "wal" ? 40000 : 120000;
    const int kills = KillWorkersAtRandom(
        pool, 200, 50, cap, [&](const QString& mode, int id) { return start(mode, id); },
        [&](qint64 pid) { return QFileInfo::exists(readyFile(folder->databasePath(), pid)); },
        [&](int n) { checkWhole(folder->db(), n); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(kills, 50);
    std::printf("%d workers killed\n", kills);
    checkWhole(folder->db(), -1);
    // The kills came while sales were being saved and posted. How many sales fit between
    // kills depends on the machine (a loaded two-core one saves fewer than it kills), so
    // only that both kinds of work got done is asserted; wholeness was checked at each kill.
    EXPECT_GT(q("SELECT count(*) FROM TBL_TRANSAKSI").toInt(), 0);
    EXPECT_GT(q("SELECT count(*) FROM keluar_masuk2").toInt(), 0);
    // A fresh process saves at once.
    SaleDraft d = crashSale(Counters::Next(folder->db(), QStringLiteral("11"), CounterKind::ST));
    d.userId = QStringLiteral("11");
    const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
    EXPECT_TRUE(r.ok()) << r.message.text.toStdString();
    checkWhole(folder->db(), -2);
}

TEST_P(WorkerTest, FourStationsSaveAThousandSalesWithoutGapOrRepeat)
{
    const int stations = 4, each = 250;
    for (int item = 0; item < 10; ++item)
        folder->exec("INSERT INTO barang (kode, nama, nunit, bunit, konversi, jumlah_etalase, jumlah_akhir, hpp, "
                     "konsinyasi, kd_pemasok) VALUES (?, ?, 'PCS', 'DUS', 10, 1e6, 7, 700, ?, 'S1')",
                     {QStringLiteral("S%1").arg(item), QStringLiteral("ITEM %1").arg(item),
                      item % 4 == 0 ? QStringLiteral("y") : QStringLiteral("n")});
    folder->exec("INSERT INTO pelanggan (kode, nama, batas_kredit, voucher) VALUES ('C4', 'NAMA C4', 1e12, 1e9)");
    folder->exec("UPDATE pelanggan SET batas_kredit = 1e12, voucher = 1e9 WHERE kode IN ('C1', 'C2')");
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int id = 1; id <= stations; ++id) procs.push_back(start("station", id, each));
    // The stations only have to finish: their pace is the bench's business. In rollback mode
    // every commit syncs the journal and then the file, so it may take the disk's time.
    const bool wal = std::string(GetParam()) == "wal";
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(wal ? kHangMs : 4 * kHangMs));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }

    // Numbers 0001..1000 of user 01, each once.
    EXPECT_EQ(q("SELECT count(DISTINCT KD_TRANSAKSI) || '/' || min(substr(KD_TRANSAKSI, 7)) || '/' || "
                "max(substr(KD_TRANSAKSI, 7)) FROM TBL_TRANSAKSI")
                  .toString(),
              "1000/0001/1000");
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI").toInt(), 1000);
    EXPECT_EQ(q("SELECT ST FROM hitung WHERE user_id = '01'").toInt(), 1000);

    // What the stations' sales must add up to.
    std::map<QString, double> sold, voucherUsed, owed;
    int payables = 0, receivables = 0;
    for (int id = 1; id <= stations; ++id)
        for (int i = 0; i < each; ++i) {
            const SaleDraft d = stationSale(id, i);
            for (const auto& l : d.lines) {
                sold[l.kode] += l.qty;
                payables += l.consignment ? 1 : 0;
            }
            voucherUsed[d.customerCode] += d.payment.voucher;
            owed[d.customerCode] += -d.payment.change;
            receivables += d.payment.change < 0 ? 1 : 0;
        }
    ASSERT_EQ(sold.size(), 10u);
    for (const auto& [kode, qty] : sold) {
        SCOPED_TRACE(kode.toStdString());
        EXPECT_DOUBLE_EQ(q("SELECT jumlah_etalase FROM barang WHERE kode = ?", {kode}).toDouble(), 1e6 - qty);
        // Each line's sisa is the stock just after it: one unbroken run per item.
        Statement st(*folder->db(),
                     QStringLiteral("SELECT jumlah_barang, sisa FROM TDL_DETAILTRANSAKSI "
                                    "WHERE kode = ? ORDER BY ID"));
        st.bind({kode});
        double left = 1e6 + 7;
        int bad = 0;
        while (st.step()) {
            left -= Connection::columnValue(st.get(), 0).toDouble();
            bad += Connection::columnValue(st.get(), 1).toDouble() != left ? 1 : 0;
        }
        EXPECT_EQ(bad, 0);
    }
    for (const QString& c : kStationCustomers) {
        SCOPED_TRACE(c.toStdString());
        EXPECT_DOUBLE_EQ(q("SELECT voucher FROM pelanggan WHERE kode = ?", {c}).toDouble(), 1e9 - voucherUsed[c]);
        // The voucher ledger's balance runs without a break.
        EXPECT_EQ(q("SELECT count(*) FROM voucher v WHERE v.kode_pelanggan = ? AND v.sisa <> 1e9 + "
                    "(SELECT SUM(w.Mutasi) FROM voucher w WHERE w.kode_pelanggan = v.kode_pelanggan AND w.id <= v.id)",
                    {c})
                      .toInt(),
                  0);
        EXPECT_DOUBLE_EQ(q("SELECT SUM(sisa) FROM piutang WHERE kode_pelanggan = ?", {c}).toDouble(), owed[c]);
    }
    EXPECT_EQ(q("SELECT count(DISTINCT nomor) || '/' || count(*) FROM piutang").toString(),
              QStringLiteral("%1/%1").arg(receivables));
    EXPECT_EQ(q("SELECT count(DISTINCT nomor) || '/' || count(*) FROM hutang").toString(),
              QStringLiteral("%1/%1").arg(payables));
    EXPECT_EQ(q("SELECT RN || '/' || PN FROM hitung WHERE user_id = '01'").toString(),
              QStringLiteral("%1/%2").arg(receivables).arg(payables));
    EXPECT_EQ(SaveLock::CurrentStatus(folder->db()), "y");
}

INSTANTIATE_TEST_SUITE_P(JournalModes, WorkerTest, ::testing::Values("wal", "delete"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "wal" ? "Wal" : "Rollback";
                         });

}  // namespace
