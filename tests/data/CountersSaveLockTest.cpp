#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "DataTestUtil.h"
#include "data/Counters.h"
#include "data/DbErrorBox.h"
#include "data/SaveLock.h"
#include "platform/Messages.h"

namespace {

const QString kTables = QStringLiteral(R"(
CREATE TABLE hitung (user_id TEXT COLLATE NOCASE, ST INTEGER DEFAULT 0, RN INTEGER DEFAULT 0, PN INTEGER DEFAULT 0);
CREATE TABLE status (transaksi TEXT COLLATE NOCASE, Status TEXT COLLATE NOCASE);
INSERT INTO hitung VALUES ('K1', 5, 7, 9), ('K2', 100, 200, 300);
INSERT INTO status VALUES ('simpan', 'y'), ('lain', 'n');
)");

QString statusRows(const ConnectionPtr& c)
{
    return c->scalar(QStringLiteral("SELECT group_concat(transaksi || '=' || ifnull(Status, 'null'), ' ') FROM status"))
        .toString();
}

QString hitungRows(const ConnectionPtr& c)
{
    return c
        ->scalar(QStringLiteral(
            "SELECT group_concat(user_id || ':' || ifnull(ST, 'null') || ',' || ifnull(RN, 'null') || ','"
            " || ifnull(PN, 'null'), ' ') FROM hitung"))
        .toString();
}

class CountersTest : public ::testing::Test {
protected:
    TempDb db {kTables};
};

TEST_F(CountersTest, AdvanceRunsFrom1To9999)
{
    struct Case {
        QVariant before;
        int after;
    };
    const Case cases[] = {
        {9998, 9999}, {9999, 1}, {0, 1}, {QVariant(), 1}, {41, 42}, {12000, 12001}, {"41", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.isNull() ? std::string("NULL") : c.before.toString().toStdString());
        db.conn->exec(QStringLiteral("UPDATE hitung SET RN = ? WHERE user_id = 'K1'"), {c.before});
        EXPECT_EQ(Counters::Next(db.conn, QStringLiteral("K1"), CounterKind::RN), c.after);
        EXPECT_EQ(Counters::Advance(db.conn, QStringLiteral("K1"), CounterKind::RN), c.after);
        EXPECT_EQ(Counters::Current(db.conn, QStringLiteral("K1"), CounterKind::RN), c.after);
    }

    // A user added with only an id starts from the column default.
    db.conn->exec(QStringLiteral("INSERT INTO hitung (user_id) VALUES ('K3')"));
    EXPECT_EQ(Counters::Advance(db.conn, QStringLiteral("K3"), CounterKind::ST), 1);
}

TEST_F(CountersTest, EachUserAndEachCounterAdvancesAlone)
{
    EXPECT_EQ(Counters::Advance(db.conn, QStringLiteral(" k1 "), CounterKind::ST), 6);
    EXPECT_EQ(Counters::Advance(db.another(), QStringLiteral("K2"), CounterKind::RN), 201);
    EXPECT_EQ(Counters::Advance(db.conn, QStringLiteral("K1"), CounterKind::PN), 10);
    EXPECT_EQ(hitungRows(db.conn), "K1:6,7,10 K2:100,201,300");
}

TEST_F(CountersTest, AMissingUserRowFailsAndChangesNothing)
{
    const QString before = hitungRows(db.conn);
    EXPECT_THROW(Counters::Advance(db.conn, QStringLiteral("ZZ"), CounterKind::ST), DbError);
    EXPECT_THROW(Counters::Current(db.conn, QStringLiteral("ZZ"), CounterKind::ST), DbError);
    EXPECT_THROW(Counters::Advance(db.conn, QString(), CounterKind::PN), DbError);
    EXPECT_EQ(hitungRows(db.conn), before);
    EXPECT_FALSE(db.conn->inTransaction());
}

TEST_F(CountersTest, ACounterThatIsNoNumberIsRefusedNotRestarted)
{
    for (const QVariant& bad : {QVariant("abc"), QVariant(""), QVariant(4.5), QVariant(-3)}) {
        SCOPED_TRACE(bad.toString().toStdString());
        db.conn->exec(QStringLiteral("UPDATE hitung SET ST = ? WHERE user_id = 'K1'"), {bad});
        const QString before = hitungRows(db.conn);
        try {
            Counters::Advance(db.conn, QStringLiteral("K1"), CounterKind::ST);
            ADD_FAILURE() << "advanced a counter that is no number";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("bukan angka"))) << e.what();
        }
        EXPECT_THROW(Counters::Next(db.conn, QStringLiteral("K1"), CounterKind::ST), DbError);
        EXPECT_EQ(hitungRows(db.conn), before);
        EXPECT_FALSE(db.conn->inTransaction());
    }
}

class SaveLockTest : public ::testing::Test {
protected:
    TempDb db {kTables};
    void setStatus(const QVariant& v)
    {
        db.conn->exec(QStringLiteral("UPDATE status SET Status = ? WHERE transaksi = 'simpan'"), {v});
    }
    QVariant status() const
    {
        return db.scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'"));
    }
};

TEST_F(SaveLockTest, OnlyAFreeLockIsTaken)
{
    struct Case {
        QVariant before;
        bool taken;
        QVariant after;
    };
    const Case cases[] = {
        {"y", true, "n"},
        {"Y", false, "Y"},
        {"n", false, "n"},
        {" y", false, " y"},
        {"", false, ""},
        {"x", false, "x"},
        {QVariant(), false, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.isNull() ? std::string("NULL") : c.before.toString().toStdString());
        setStatus(c.before);
        EXPECT_EQ(SaveLock::TryTake(db.conn), c.taken);
        EXPECT_EQ(status().isNull(), c.after.isNull());
        EXPECT_EQ(status().toString(), c.after.toString());
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'lain'")).toString(), "n");
}

TEST_F(SaveLockTest, TheLoserSeesTheLockTakenUntilItIsGivenBack)
{
    ConnectionPtr other = db.another();
    ASSERT_TRUE(SaveLock::TryTake(db.conn));
    EXPECT_FALSE(SaveLock::TryTake(other));
    EXPECT_EQ(SaveLock::CurrentStatus(other), "n");
    SaveLock::Release(db.conn);
    EXPECT_EQ(SaveLock::CurrentStatus(other), "y");
    EXPECT_TRUE(SaveLock::TryTake(other));
}

TEST_F(SaveLockTest, TheGuardGivesBackOnlyWhatItTook)
{
    {
        SaveLockGuard mine(db.conn);
        EXPECT_TRUE(mine);
        {
            SaveLockGuard theirs(db.another());
            EXPECT_FALSE(theirs.taken());
        }
        EXPECT_EQ(status().toString(), "n");  // the loser did not free it
    }
    EXPECT_EQ(status().toString(), "y");

    try {
        SaveLockGuard mine(db.conn);
        ASSERT_TRUE(mine);
        throw DbError(QStringLiteral("gagal menyimpan"));
    } catch (const DbError&) { }
    EXPECT_EQ(status().toString(), "y");
}

TEST_F(SaveLockTest, AFailedReleaseIsShownAndLogged)
{
    ScopedMessageRecorder messages;
    // The disk or the file refuses the write that gives the lock back.
    db.conn->execScript(QStringLiteral("CREATE TRIGGER no_release BEFORE UPDATE ON status WHEN NEW.Status = 'y' "
                                       "BEGIN SELECT RAISE(ABORT, 'disk rusak'); END;"));
    {
        SaveLockGuard guard(db.conn);
        ASSERT_TRUE(guard.taken());
    }
    EXPECT_EQ(status().toString(), "n");
    ASSERT_EQ(messages->boxes.size(), 1u);
    EXPECT_EQ(messages->boxes[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(messages->boxes[0].text.contains(QStringLiteral("RESET"))) << messages->boxes[0].text.toStdString();
    EXPECT_TRUE(messages->boxes[0].text.contains(QStringLiteral("disk rusak")));
    ResetDbErrorBurst();
}

TEST_F(SaveLockTest, AMissingLockRowIsAnError)
{
    db.conn->exec(QStringLiteral("DELETE FROM status WHERE transaksi = 'simpan'"));
    const QString before = statusRows(db.conn);
    EXPECT_THROW(SaveLock::TryTake(db.conn), DbError);
    EXPECT_THROW(SaveLock::CurrentStatus(db.conn), DbError);
    EXPECT_EQ(statusRows(db.conn), before);
}

// The race between stations, with real processes: each worker (this binary, run again
// with a filter) takes and gives back the lock many times, and while it holds the lock
// it marks itself a holder in a shared row. No two may ever be holders at once.
const char* const kRaceDbEnv = "KV_SAVELOCK_RACE_DB";
const char* const kRaceRoundsEnv = "KV_SAVELOCK_RACE_ROUNDS";

const QString kRaceTables = QStringLiteral(R"(
CREATE TABLE probe (go INTEGER, holders INTEGER, total INTEGER);
CREATE TABLE ready (x INTEGER);
CREATE TABLE results (taken INTEGER, overlaps INTEGER, wrong_status INTEGER);
INSERT INTO probe VALUES (0, 0, 0);
)");

TEST(SaveLockRaceWorker, TakesAndGivesBackTheLock)
{
    const QString path = qEnvironmentVariable(kRaceDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of SaveLockRace";
    const int rounds = qEnvironmentVariableIntValue(kRaceRoundsEnv);
    ConnectionPtr c = Connection::open(path, kTestKey);
    // Durability is not under test here; without a disk flush per write the workers
    // meet far more often in the same time.
    c->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    c->exec(QStringLiteral("INSERT INTO ready VALUES (1)"));
    QElapsedTimer waited;
    waited.start();
    while (c->scalar(QStringLiteral("SELECT go FROM probe")).toInt() == 0) {
        ASSERT_LT(waited.elapsed(), kHangMs) << "no start signal";
        QThread::msleep(1);
    }
    int taken = 0, overlaps = 0, wrongStatus = 0;
    for (int i = 0; i < rounds; ++i) {
        // A short pause between attempts, as stations have between two saves; without it
        // a worker could starve the others of the file's write lock.
        QThread::usleep(500);
        if (!SaveLock::TryTake(c)) continue;
        ++taken;
        if (SaveLock::CurrentStatus(c) != QLatin1String("n")) ++wrongStatus;
        c->exec(QStringLiteral("UPDATE probe SET holders = holders + 1"));
        if (c->scalar(QStringLiteral("SELECT holders FROM probe")).toInt() != 1) ++overlaps;
        c->exec(QStringLiteral("UPDATE probe SET holders = holders - 1, total = total + 1"));
        SaveLock::Release(c);
    }
    c->exec(QStringLiteral("INSERT INTO results VALUES (?, ?, ?)"), {taken, overlaps, wrongStatus});
}

TEST(SaveLockRace, ProcessesNeverHoldTheLockTogether)
{
    TempDb db(kTables + kRaceTables);
    const int workers = 4;
    const int rounds = 300;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRaceDbEnv), db.path);
    env.insert(QString::fromLatin1(kRaceRoundsEnv), QString::number(rounds));

    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < workers; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SaveLockRaceWorker.*")});
        ASSERT_TRUE(p->waitForStarted(kHangMs));
        procs.push_back(std::move(p));
    }
    QElapsedTimer waited;
    waited.start();
    while (db.scalar(QStringLiteral("SELECT count(*) FROM ready")).toInt() < workers) {
        ASSERT_LT(waited.elapsed(), kHangMs) << "the workers did not start";
        QThread::msleep(5);
    }
    db.conn->exec(QStringLiteral("UPDATE probe SET go = 1"));
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(kHangMs));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }

    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM results")).toInt(), workers);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT sum(overlaps) + sum(wrong_status) FROM results")).toInt(), 0);
    const int taken = db.scalar(QStringLiteral("SELECT sum(taken) FROM results")).toInt();
    EXPECT_GT(taken, 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT total FROM probe")).toInt(), taken);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT holders FROM probe")).toInt(), 0);
    EXPECT_EQ(SaveLock::CurrentStatus(db.conn), "y");
}

}  // namespace
