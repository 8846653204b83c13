// The shift closing beside other processes, as stations are: this binary run again as
// workers. One worker closes the cashier's day over and over while three others save
// sales for that cashier and day; another test kills closings at random moments.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <signal.h>

#include "core/ShiftClosing.h"
#include "core/StatementHelpers.h"
#include "platform/StationStore.h"
#include "support/ProgramFolder.h"
#include "support/WorkerProcess.h"

namespace {

const char* const kDbEnv = "KV_CLOSING_WORKER_DB";
const char* const kModeEnv = "KV_CLOSING_WORKER_MODE";  // close or save
const char* const kIdEnv = "KV_CLOSING_WORKER_ID";
const QString kKasir = QStringLiteral("ADMIN");
const QDate kDay(2026, 12, 14);
const char* const kKinds[] = {"Kas", "Hutang", "Debit", "Kredit", "Lain-lain"};

void insertSale(const ConnectionPtr& db, int station, int i)
{
    const double total = 1000 * (i % 7 + 1) + station;
    db->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, KD_KASIR, cara_bayar, total, ppn, voucher, "
             "nilaidiscglobal, pembayaran, Closing) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'b')",
             {QStringLiteral("S%1-%2").arg(station).arg(i), kDay, kKasir, QString::fromLatin1(kKinds[i % 5]), total,
              double(i % 3 * 10), double(i % 2 * 5), double(i % 4), i % 5 == 1 ? 0.0 : total});
}

TEST(ClosingWorker, Run)
{
    const QString path = qEnvironmentVariable(kDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the closing process tests";
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    const QString mode = qEnvironmentVariable(kModeEnv);
    if (mode == QLatin1String("save")) {
        const int id = qEnvironmentVariableIntValue(kIdEnv);
        for (int i = 0; i < 120; ++i) {
            // The second half is saved only after a closing has taken rows, so on any
            // machine, however loaded, some sales are saved beside the closings.
            if (i == 60) {
                QElapsedTimer waited;
                waited.start();
                while (db->scalar("SELECT count(*) FROM shift").toInt() == 0) {
                    if (waited.elapsed() > kHangMs) {
                        ADD_FAILURE() << "no closing took a sale";
                        return;
                    }
                    QThread::usleep(1000);
                }
            }
            insertSale(db, id, i);
            QThread::usleep(1000);
        }
        return;
    }
    // Closes until told to stop (or killed); every closing's marked rows on one line of its output.
    db->exec("INSERT INTO ready VALUES (1)");
    for (;;) {
        // Told to stop once every saver has ended: this closing is the last and sees every sale.
        const bool last = mode == QLatin1String("close") && db->scalar("SELECT count(*) FROM stop").toInt() > 0;
        const ShiftClosingResult r = ShiftClosing::Close(db, kKasir, kDay, 0, 0);
        if (r.closed) {
            QStringList ids;
            for (qint64 id : r.marked) ids << QString::number(id);
            std::printf("marked %s\n", ids.join(QLatin1Char(',')).toLatin1().constData());
            std::fflush(stdout);
        }
        if (last) return;
        QThread::usleep(500);
    }
}

class ClosingProcessTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder->exec("CREATE TABLE stop (x INTEGER)");
        folder->exec("CREATE TABLE ready (x INTEGER)");
    }
    std::unique_ptr<QProcess> start(const QString& mode, int id = 0)
    {
        auto p = StartWorker({kDbEnv, kModeEnv, kIdEnv}, QStringLiteral("ClosingWorker.*"), folder->databasePath(),
                             mode, id, false);
        return p;
    }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }
};

TEST_F(ClosingProcessTest, ClosingsBesideThreeSavingStationsMarkDisjointSetsTheirRowsSum)
{
    auto closer = start("close");
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int id = 1; id <= 3; ++id) savers.push_back(start("save", id));
    for (auto& p : savers) {
        ASSERT_TRUE(p->waitForFinished(kHangMs));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    folder->exec("INSERT INTO stop VALUES (1)");
    ASSERT_TRUE(closer->waitForFinished(kHangMs));
    ASSERT_EQ(closer->exitCode(), 0) << closer->readAllStandardError().toStdString();

    std::vector<std::vector<qint64>> sets;
    for (const QByteArray& line : closer->readAllStandardOutput().split('\n')) {
        if (!line.startsWith("marked ")) continue;
        std::vector<qint64> ids;
        for (const QByteArray& id : line.mid(7).split(',')) ids.push_back(id.toLongLong());
        sets.push_back(ids);
    }
    ASSERT_EQ(int(sets.size()), q("SELECT count(*) FROM shift").toInt());
    ASSERT_GT(sets.size(), 1u);

    std::set<qint64> all;
    Statement shifts(*folder->db(),
                     QStringLiteral("SELECT jml_struk, tunai, hutang, Debit, jual FROM shift ORDER BY rowid"));
    for (const auto& ids : sets) {
        ASSERT_TRUE(shifts.step());
        for (qint64 id : ids) EXPECT_TRUE(all.insert(id).second) << "marked twice: " << id;
        double kas = 0, kredit = 0, debit = 0, jual = 0;
        for (qint64 id : ids) {
            const auto row = FirstRow(folder->db(),
                                      "SELECT cara_bayar, pembayaran, total, ppn, voucher, nilaidiscglobal "
                                      "FROM TBL_TRANSAKSI WHERE NUM = ?",
                                      {id});
            const QString kind = row->value(0).toString();
            if (kind == "Kas") kas += row->value(1).toDouble();
            if (kind == "Debit") debit += row->value(1).toDouble();
            kredit += row->value(2).toDouble() - row->value(1).toDouble();
            jual += row->value(2).toDouble() - row->value(3).toDouble() + row->value(4).toDouble()
                + row->value(5).toDouble();
        }
        const QVariantList stored = {Connection::columnValue(shifts.get(), 0), Connection::columnValue(shifts.get(), 1),
                                     Connection::columnValue(shifts.get(), 2), Connection::columnValue(shifts.get(), 3),
                                     Connection::columnValue(shifts.get(), 4)};
        EXPECT_EQ(stored[0].toInt(), int(ids.size()));
        EXPECT_DOUBLE_EQ(stored[1].toDouble(), kas);
        EXPECT_DOUBLE_EQ(stored[2].toDouble(), kredit);
        EXPECT_DOUBLE_EQ(stored[3].toDouble(), debit);
        EXPECT_DOUBLE_EQ(stored[4].toDouble(), jual);
    }
    // The union is exactly the closed sales, and the last closing left none open.
    std::set<qint64> closed;
    for (const QVariant& v : FirstColumn(folder->db(), "SELECT NUM FROM TBL_TRANSAKSI WHERE Closing = 's'"))
        closed.insert(v.toLongLong());
    EXPECT_EQ(closed, all);
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI").toInt(), 360);
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI WHERE Closing <> 's'").toInt(), 0);
}

TEST_F(ClosingProcessTest, AKilledClosingLeavesItsRowAndMarksTogetherOrNeither)
{
    QRandomGenerator rng(20261214);
    int sale = 0;
    // Rounds of four closers started together, each killed at its own moment. Each new
    // worker derives the database key afresh; after 20 kills the time cap stops a loaded
    // machine early (it only chooses how many more rounds run, it is never a check).
    QElapsedTimer clock;
    clock.start();
    int kills = 0;
    while (kills < 200 && (kills < 20 || clock.elapsed() < 40000)) {
        for (int i = 0; i < 3; ++i) insertSale(folder->db(), 9, sale++);
        const int before = q("SELECT count(*) FROM ready").toInt();
        std::vector<std::unique_ptr<QProcess>> closers;
        for (int w = 0; w < 4; ++w) closers.push_back(start("crash"));
        for (int wait = 0; wait < 10000 && q("SELECT count(*) FROM ready").toInt() < before + 4; ++wait)
            QThread::usleep(1000);
        for (auto& closer : closers) {
            QThread::usleep(rng.bounded(0, 3000));  // within or just after a closing
            KillWorker(*closer);
        }
        for (auto& closer : closers) ASSERT_TRUE(closer->waitForFinished(kHangMs));
        kills += int(closers.size());
    }
    EXPECT_GE(kills, 20);
    EXPECT_EQ(q("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    // Every closed sale is counted by exactly one stored closing.
    EXPECT_EQ(q("SELECT IFNULL(sum(jml_struk), 0) FROM shift").toInt(),
              q("SELECT count(*) FROM TBL_TRANSAKSI WHERE Closing = 's'").toInt());
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI").toInt(), sale);
    EXPECT_GT(q("SELECT count(*) FROM shift").toInt(), 0);
}

}  // namespace
