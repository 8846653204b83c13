#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "data/AppDatabase.h"
#include "data/DatabaseFile.h"
#include "platform/StationStore.h"
#include "settings/BackupFileCopy.h"
#include "settings/NewDatabase.h"
#include "support/WorkerProcess.h"

namespace {

const char* const kModeEnv = "KV_CRASH_MODE";
const char* const kPlaceEnv = "KV_CRASH_PLACE";
const char* const kRoundEnv = "KV_CRASH_ROUND";
const char* const kKillSourceEnv = "KV_KILL_SOURCE";
const char* const kKillTargetEnv = "KV_KILL_TARGET";

// Runs creations or backups one after the other until it is killed.
TEST(CrashWorker, CreatesOrCopiesUntilKilled)
{
    const QString mode = qEnvironmentVariable(kModeEnv);
    if (mode.isEmpty()) GTEST_SKIP() << "runs only as a worker of the crash test";
    const QDir place(qEnvironmentVariable(kPlaceEnv));
    const QString round = qEnvironmentVariable(kRoundEnv);
    QFile(place.filePath(QStringLiteral("siap-") + round)).open(QIODevice::WriteOnly);
    for (int i = 0; i < 1000; ++i) {
        if (mode == QLatin1String("create")) {
            const NewDatabaseResult r = CreateNewDatabase(place.path(), QStringLiteral("baru%1_%2").arg(round).arg(i));
            ASSERT_TRUE(r.ok) << r.message.toStdString();
        } else {
            BackupRequest req;
            req.source = ReadLokasi();
            req.keys = {DatabaseKeys::mainKey()};
            req.target = place.filePath(QStringLiteral("backup.mdb"));
            req.pagesPerStep = 8;
            const BackupResult r = BackupDatabaseFile(req);
            ASSERT_EQ(r.outcome, BackupResult::Done) << r.reason.toStdString();
        }
    }
}

// Backs up onto one target again and again until it is killed; says "SIAP" after the first
// step of its first backup, when that backup has already cleared the folder.
TEST(BackupKillWorker, BacksUpUntilKilled)
{
    const QString target = qEnvironmentVariable(kKillTargetEnv);
    if (target.isEmpty()) GTEST_SKIP() << "runs only as a worker of the backup kill test";
    bool told = false;
    for (;;) {
        BackupRequest req;
        req.source = qEnvironmentVariable(kKillSourceEnv);
        req.keys = {DatabaseKeys::mainKey()};
        req.target = target;
        req.pagesPerStep = 4;
        req.progress = [&told](int, int) {
            if (told) return;
            told = true;
            std::printf("SIAP\n");
            std::fflush(stdout);
        };
        const BackupResult r = BackupDatabaseFile(req);
        ASSERT_EQ(r.outcome, BackupResult::Done) << r.reason.toStdString();
    }
}

class CrashTest : public SettingsTest {
protected:
    static QString usable(const QString& path)
    {
        QString why = CheckUsableDatabase(path, DatabaseKeys::mainKey());
        if (!why.isEmpty()) return why;
        try {
            const QString check
                = Connection::open(path, DatabaseKeys::mainKey())->scalar("PRAGMA quick_check").toString();
            return check == QLatin1String("ok") ? QString() : check;
        } catch (const DbError& e) {
            return e.message();
        }
    }
    // The integrity check's answer, then every row of every table: a whole copy of a
    // database gives the same list as the database.
    static QStringList checkAndRows(const QString& path)
    {
        ConnectionPtr c = Connection::open(path, DatabaseKeys::mainKey());
        QStringList rows {c->scalar(QStringLiteral("PRAGMA integrity_check")).toString()};
        for (const QString& table : SchemaTables()) rows << table << dump(c, table);
        return rows;
    }
};

TEST_F(CrashTest, AKillAtAnyMomentLeavesNoHalfFileUnderATargetName)
{
    QTemporaryDir place;
    const QDir dir(place.path());
    const QString original = ReadLokasi();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPlaceEnv), place.path());
    QRandomGenerator random(20261214);
    // A modest number by default keeps the suite quick; KV_CRASH_ROUNDS=200 for a long run.
    const int rounds
        = qEnvironmentVariableIsSet("KV_CRASH_ROUNDS") ? qEnvironmentVariableIntValue("KV_CRASH_ROUNDS") : 40;
    int created = 0, backedUp = 0;
    for (int round = 0; round < rounds; ++round) {
        const bool create = round % 2 == 0;
        SCOPED_TRACE(QStringLiteral("round %1").arg(round).toStdString());
        env.insert(QString::fromLatin1(kModeEnv), create ? QStringLiteral("create") : QStringLiteral("backup"));
        env.insert(QString::fromLatin1(kRoundEnv), QString::number(round));
        QProcess worker;
        ASSERT_TRUE(StartTestBinary(worker, env, QStringLiteral("CrashWorker.*")));
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(dir.filePath(QStringLiteral("siap-%1").arg(round)))) {
            ASSERT_LT(waited.elapsed(), kHangMs) << worker.readAll().toStdString();
            QThread::msleep(1);
        }
        // Most kills land in the first operation; every fifth round lets one finish first,
        // so the kills also meet a replaced backup and a file already under its name.
        if (round % 10 >= 8) {
            const QStringList names
                = {create ? QStringLiteral("baru%1_0.mdb").arg(round) : QStringLiteral("backup.mdb")};
            while (dir.entryList(names, QDir::Files).isEmpty()) {
                ASSERT_LT(waited.elapsed(), kHangMs) << worker.readAll().toStdString();
                QThread::msleep(1);
            }
        }
        QThread::usleep(random.bounded(150000));
        KillWorker(worker);
        ASSERT_TRUE(worker.waitForFinished(kHangMs));
        EXPECT_EQ(worker.exitStatus(), QProcess::CrashExit)
            << "finished before the kill: " << worker.readAll().toStdString();

        // Every file under a target name is a whole database, and Lokasi.txt names the
        // old database or a whole new one.
        const QStringList targets
            = dir.entryList({QStringLiteral("baru%1_*.mdb").arg(round), QStringLiteral("backup.mdb")}, QDir::Files);
        for (const QString& name : targets) EXPECT_EQ(usable(dir.filePath(name)), QString()) << name.toStdString();
        if (create)
            created += targets.size();
        else
            backedUp += targets.contains(QStringLiteral("backup.mdb"));
        const QString lokasi = ReadLokasi();
        if (lokasi != original) {
            EXPECT_EQ(QFileInfo(lokasi).absolutePath(), QFileInfo(place.path()).absoluteFilePath());
            EXPECT_EQ(usable(lokasi), QString()) << lokasi.toStdString();
        }
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(WriteLokasi(original));  // the backup reads its source from here
    }
    // The kills met finished work too, not only start-up.
    EXPECT_GT(created, 0);
    EXPECT_GT(backedUp, 0);
}

// A kill loop: its own longer CTest timeout (tests/CMakeLists.txt) for a loaded machine.
TEST_F(CrashTest, KillLoopOfBackupsLeavesTheOldFileOrAWholeCopyAndNoTemporaryFile)
{
    QTemporaryDir place;
    const QDir dir(place.path());
    const QString target = dir.filePath(QStringLiteral("backup.mdb"));
    BackupRequest req;
    req.source = folder->databasePath();
    req.keys = {DatabaseKeys::mainKey()};
    req.target = target;
    // A first backup here: the kills meet an older file, and its time bounds their wait.
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(BackupDatabaseFile(req).outcome, BackupResult::Done);
    const qint64 backupUs = std::max<qint64>(20, timer.elapsed()) * 1000;
    const QStringList sourceRows = checkAndRows(req.source);
    ASSERT_EQ(sourceRows.value(0), "ok");
    QByteArray old = bytes(target);
    // The copy's temporary file, the older backup's second name while the copy is checked,
    // and the run's marker that records them.
    auto temporaries = [&] {
        return dir.entryList({QStringLiteral("*.backup-*"), QStringLiteral("*.lama-*"), QStringLiteral("*.tanda-*")},
                             QDir::Files | QDir::Hidden);
    };

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kKillSourceEnv), req.source);
    env.insert(QString::fromLatin1(kKillTargetEnv), target);
    QRandomGenerator random(20261214);
    QStringList leftByTheLastKill;
    int kept = 0, replaced = 0;
    // The kills fall anywhere up to half as long again as the first backup took; a loaded
    // machine may make the workers' backups much quicker or slower than that one, so the
    // bound follows what the kills meet until they have met both an older file kept and a
    // copy made (time chooses only how many kills it takes).
    qint64 boundUs = 3 * backupUs / 2;
    for (int kill = 0; kill < 64 || ((kept == 0 || replaced == 0) && kill < 1024); ++kill) {
        SCOPED_TRACE(QStringLiteral("kill %1").arg(kill).toStdString());
        QProcess worker;
        ASSERT_TRUE(StartTestBinary(worker, env, QStringLiteral("BackupKillWorker.*")));
        QByteArray out;
        while (!out.contains("SIAP") && worker.state() == QProcess::Running) {
            worker.waitForReadyRead(50);
            out += worker.readAll();
        }
        ASSERT_TRUE(out.contains("SIAP")) << out.toStdString();
        // Anywhere in the first backup's remaining steps or early in the next one.
        QThread::usleep(random.bounded(boundUs));
        KillWorker(worker);
        ASSERT_TRUE(worker.waitForFinished(kHangMs));
        EXPECT_EQ(worker.exitStatus(), QProcess::CrashExit) << worker.readAll().toStdString();

        if (bytes(target) == old) {
            ++kept;
            if (replaced == 0) boundUs += boundUs / 3;
        } else {
            ++replaced;
            EXPECT_TRUE(checkAndRows(target) == sourceRows);
            old = bytes(target);
            if (kept == 0) boundUs = std::max<qint64>(1000, boundUs * 3 / 4);
        }
        // This worker's backup cleared what the last kill left before it said "SIAP".
        const QStringList now = temporaries();
        for (const QString& name : leftByTheLastKill) EXPECT_FALSE(now.contains(name)) << name.toStdString();
        leftByTheLastKill = now;
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
    ASSERT_EQ(BackupDatabaseFile(req).outcome, BackupResult::Done);
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), QStringList({"backup.mdb"}));
}

}  // namespace
