// The backup of a large shop database: the whole backup as the backup window runs it
// (a worker thread, steps with progress, the check, the flush, the rename) beside a raw
// SQLCipher sqlite3_backup_step(-1) of the same file into a keyed file, in the same run.
// Meanwhile a 10 ms timer on the main thread measures its longest stall. Besides the wall
// time it prints the process's CPU time of each side (the worker's and the window thread's
// together): on a shared machine the wall time also counts the waits for other programs.
//
//   kv_bench_backup [DB] [--rounds N]      (DB defaults to $KV_BENCH_DB)
#include "platform/StationStore.h"
#include "settings/BackupFileCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

double processCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

struct Times {
    double seconds = 0, cpu = 0;
};

bool keyed(sqlite3* db, const QString& key)
{
    QString escaped = key;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return sqlite3_exec(db, QStringLiteral("PRAGMA key = '%1';").arg(escaped).toUtf8().constData(), nullptr, nullptr,
                        nullptr)
        == SQLITE_OK;
}

// The raw copy: read-only source, keyed destination, one step for every page.
Times rawBackup(const QString& source, const QString& target, const QString& key)
{
    QFile::remove(target);
    QElapsedTimer t;
    const double cpu0 = processCpuSeconds();
    t.start();
    sqlite3 *src = nullptr, *dst = nullptr;
    sqlite3_open_v2(source.toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(target.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    keyed(src, key);
    keyed(dst, key);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    const int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(b);
    sqlite3_close_v2(dst);
    sqlite3_close_v2(src);
    if (rc != SQLITE_DONE) std::fprintf(stderr, "raw backup failed: %d\n", rc);
    return {t.nsecsElapsed() / 1e9, processCpuSeconds() - cpu0};
}

struct Whole {
    double seconds = 0, cpu = 0;
    double maxStallMs = 0;
    bool ok = false;
};

// The whole backup on a worker, the main thread running its event loop with a 10 ms
// timer and taking the progress as the window does.
Whole wholeBackup(const QString& source, const QString& target, const QString& key)
{
    Whole w;
    QElapsedTimer sinceTick, t;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        w.maxStallMs = std::max(w.maxStallMs, sinceTick.nsecsElapsed() / 1e6 - 10.0);
        sinceTick.restart();
    });
    QObject receiver;
    int percentShown = -1;
    BackupRequest req;
    req.source = source;
    req.keys = {key};
    req.target = target;
    int lastPercent = -1;
    req.progress = [&](int remaining, int total) {
        const int percent = total > 0 ? int(100.0 * (total - remaining) / total) : 100;
        if (percent == lastPercent) return;
        lastPercent = percent;
        QMetaObject::invokeMethod(
            &receiver, [&percentShown, percent] { percentShown = percent; }, Qt::QueuedConnection);
    };
    BackupResult result;
    const double cpu0 = processCpuSeconds();
    t.start();
    sinceTick.start();
    timer.start();
    QThread* worker = QThread::create([&] { result = BackupDatabaseFile(req); });
    QObject::connect(worker, &QThread::finished, QCoreApplication::instance(), &QCoreApplication::quit);
    worker->start();
    QCoreApplication::exec();
    worker->wait();
    w.seconds = t.nsecsElapsed() / 1e9;
    w.cpu = processCpuSeconds() - cpu0;
    timer.stop();
    delete worker;
    w.ok = result.outcome == BackupResult::Done;
    if (!w.ok) std::fprintf(stderr, "backup failed: %s\n", qPrintable(result.reason));
    return w;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString source = qEnvironmentVariable("KV_BENCH_DB");
    int rounds = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else
            source = args[i];
    }
    if (source.isEmpty()) {
        std::fprintf(stderr, "usage: kv_bench_backup [DB] [--rounds N]   (DB defaults to $KV_BENCH_DB)\n");
        return 2;
    }
    const QString key = DatabaseKeys::mainKey();
    // The copies go beside the source: the same disk, as a shop's backup folder would be.
    QTemporaryDir dir(QFileInfo(source).absolutePath() + QStringLiteral("/kv-backup-bench-XXXXXX"));
    const QString rawTarget = QDir(dir.path()).filePath(QStringLiteral("raw.mdb"));
    const QString target = QDir(dir.path()).filePath(QStringLiteral("backup.mdb"));

    double raw = 1e9, whole = 1e9, rawCpu = 1e9, wholeCpu = 1e9, stall = 0;
    for (int r = 0; r < rounds; ++r) {
        const Times rt = rawBackup(source, rawTarget, key);
        raw = std::min(raw, rt.seconds);
        rawCpu = std::min(rawCpu, rt.cpu);
        const Whole w = wholeBackup(source, target, key);
        if (!w.ok) return 1;
        whole = std::min(whole, w.seconds);
        wholeCpu = std::min(wholeCpu, w.cpu);
        stall = std::max(stall, w.maxStallMs);
    }
    const double ratio = whole / raw;
    std::printf("database_backup  whole %.3f s  raw %.3f s  ratio %.2fx (target <= 1.5x) %s\n", whole, raw, ratio,
                ratio <= 1.5 ? "met" : "MISSED");
    std::printf("                 cpu whole %.3f s  raw %.3f s  ratio %.2fx\n", wholeCpu, rawCpu, wholeCpu / rawCpu);
    std::printf("ui stall         longest %.1f ms (target <= 100 ms) %s\n", stall, stall <= 100 ? "met" : "MISSED");
    return ratio <= 1.5 && stall <= 100 ? 0 : 1;
}
