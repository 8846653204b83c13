#pragma once
// Another process's look at the locks on a file, as another station's database engine takes
// them: whether any process holds a lock that a write lock on a range would meet. Asked from
// the test binary run again (a descriptor this process opened and closed to ask would itself
// drop every lock this process holds on the file). Each binary that asks names a worker test
// that calls LookAtLock().
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/WorkerProcess.h"

namespace locklook {

inline const WorkerEnvNames kEnv {"KV_LOCK_LOOK_PATH", "KV_LOCK_LOOK_RANGE", "KV_LOCK_LOOK_ID"};

// Where the database engine locks a database file (the pending, reserved and shared bytes at
// 1 GiB), and the byte of its -shm every live connection in WAL mode holds a read lock on.
constexpr qint64 kDatabaseStart = 0x40000000, kDatabaseLength = 2 + 510;
constexpr qint64 kShmLiveByte = 128;

// The worker's side: prints "TERKUNCI" when a process holds a lock on the range, "BEBAS"
// when none does. Skipped unless run as a worker.
inline void LookAtLock()
{
    const QString path = qEnvironmentVariable(kEnv.db);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of a lock test";
    const QStringList range = qEnvironmentVariable(kEnv.mode).split(QLatin1Char(':'));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    struct flock lk { };
    lk.l_type = F_WRLCK;
    lk.l_whence = SEEK_SET;
    lk.l_start = off_t(range.value(0).toLongLong());
    lk.l_len = off_t(range.value(1).toLongLong());
    ASSERT_EQ(::fcntl(fd, F_GETLK, &lk), 0) << std::strerror(errno);
    ::close(fd);
    std::printf(lk.l_type == F_UNLCK ? "BEBAS\n" : "TERKUNCI\n");
    std::fflush(stdout);
}

// The test's side: what the worker `filter` names says of the range of the file at `path`.
inline QByteArray SeenByAnotherProcess(const QString& filter, const QString& path, qint64 start, qint64 length)
{
    auto look = StartWorker(kEnv, filter, path, QStringLiteral("%1:%2").arg(start).arg(length), 0);
    look->waitForFinished(kHangMs);
    const QByteArray out = look->readAll();
    if (out.contains("TERKUNCI")) return "TERKUNCI";
    if (out.contains("BEBAS")) return "BEBAS";
    return out;
}

}  // namespace locklook
