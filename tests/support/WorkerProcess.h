#pragma once
// Worker processes for the multi-process and crash tests: the running test binary started
// once more, running only the worker tests a gtest filter names, with the database, the
// worker's mode and its number in its environment. Each test names its own variables, so
// that workers of one test never read another test's values.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <vector>

struct WorkerEnvNames {
    const char* db;
    const char* mode;
    const char* id;
};

// Starts the test binary in `p` with `env`, running only the tests `filter` names; true once
// it runs. Its output and errors come on one channel unless mergeChannels is off.
inline bool StartTestBinary(QProcess& p, const QProcessEnvironment& env, const QString& filter,
                            bool mergeChannels = true)
{
    p.setProcessEnvironment(env);
    if (mergeChannels) p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    return p.waitForStarted(kHangMs);
}

// Runs the tests `filter` names in the test binary started once more on an offscreen screen
// of `size` (a window grows no larger than its screen, and the offscreen platform's own
// screen is smaller than a till's), `marker` set to `value` in its environment so that the
// run knows it is the one on that screen. Fails the caller unless one test ran and passed.
inline void RunOnOffscreenScreen(QSize size, const char* marker, const QString& value, const QString& filter,
                                 int timeoutMs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1, "height": %2,
                              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}],
                              "windowFrameMargins": false})")
                .arg(size.width())
                .arg(size.height())
                .toUtf8());
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KV_TEST_QPA"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QString::fromLatin1(marker), value);
    QProcess run;
    ASSERT_TRUE(StartTestBinary(run, env, filter));
    ASSERT_TRUE(run.waitForFinished(timeoutMs))
        << "the run on the screen of " << size.width() << "x" << size.height() << " hung";
    const QString out = QString::fromUtf8(run.readAll());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 1 test"))) << out.toStdString();
}

inline std::unique_ptr<QProcess> StartWorker(const WorkerEnvNames& names, const QString& filter,
                                             const QString& databasePath, const QString& mode, int id,
                                             bool mergeChannels = true,
                                             const QList<QPair<QString, QString>>& extraEnv = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(names.db), databasePath);
    env.insert(QString::fromLatin1(names.mode), mode);
    env.insert(QString::fromLatin1(names.id), QString::number(id));
    for (const auto& [name, value] : extraEnv) env.insert(name, value);
    auto p = std::make_unique<QProcess>();
    EXPECT_TRUE(StartTestBinary(*p, env, filter, mergeChannels));
    return p;
}

// SIGKILL to a worker. A QProcess that never started, or whose end was already collected,
// answers pid 0, and kill(0) would kill the whole process group: the test binary, CTest and
// every test running beside them.
inline void KillWorker(QProcess& worker)
{
    if (const qint64 pid = worker.processId(); pid > 0) ::kill(pid_t(pid), SIGKILL);
}

// One worker of a pool the crash tests kill and replace.
struct PooledWorker {
    QString mode;
    int id;
    std::unique_ptr<QProcess> proc;
};

// Kills workers of the pool with SIGKILL at random moments of their work, each started
// afresh at once, until `wanted` kills; once `least` kills are done it also stops when
// `enoughMs` have passed, so a loaded machine does less of the work but never less than
// `least` (the time only chooses how much more than that is done, and is never a check).
// A worker is killed only once ready(pid) says it has started working. After each kill
// check(kills) looks at the database; a fatal failure there ends the run. Every worker is
// killed at the end. Returns the number of kills.
inline int KillWorkersAtRandom(std::vector<PooledWorker>& pool, int wanted, int least, qint64 enoughMs,
                               const std::function<std::unique_ptr<QProcess>(const QString&, int)>& start,
                               const std::function<bool(qint64)>& ready, const std::function<void(int)>& check)
{
    QElapsedTimer clock;
    clock.start();
    QRandomGenerator rng(20261214);
    int kills = 0;
    [&] {
        while (kills < wanted && (kills < least || clock.elapsed() < enoughMs)) {
            QThread::usleep(rng.bounded(500, 5000));
            PooledWorker& w = pool[size_t(rng.bounded(int(pool.size())))];
            if (!ready(w.proc->processId())) {
                // A worker that ended by itself would never get ready: its own failure ends the
                // run (no event loop runs here, so its end is looked for without waiting).
                ASSERT_FALSE(w.proc->waitForFinished(0) || w.proc->state() == QProcess::NotRunning)
                    << "a worker ended by itself: " << w.proc->readAll().toStdString();
                continue;
            }
            KillWorker(*w.proc);
            ASSERT_TRUE(w.proc->waitForFinished(kHangMs));
            ASSERT_EQ(w.proc->exitStatus(), QProcess::CrashExit) << w.proc->readAll().toStdString();
            ++kills;
            w.proc = start(w.mode, w.id);
            check(kills);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }();
    for (PooledWorker& w : pool) {
        KillWorker(*w.proc);
        w.proc->waitForFinished(kHangMs);
    }
    return kills;
}
