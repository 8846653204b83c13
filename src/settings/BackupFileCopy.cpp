#include "settings/BackupFileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "data/DatabaseFile.h"
#include "data/FileSharing.h"
#include "data/OnlineBackup.h"
#include "platform/OwnFiles.h"

BackupResult BackupDatabaseFile(const BackupRequest& req)
{
    BackupResult result;
    auto fail = [&result](const QString& why) {
        result.outcome = BackupResult::Failed;
        result.reason = why;
        return result;
    };
    const QString tooLong = FileNameTooLong(req.target);
    if (!tooLong.isEmpty()) return fail(tooLong);
    // Never through a link, never over a device, a FIFO, a socket or a folder.
    if (const QString refusal = OwnFileWriteRefusal(req.target); !refusal.isEmpty()) return fail(refusal);
    if (QFileInfo::exists(req.target) && IsSameFile(req.source, req.target))
        return fail(QStringLiteral("file tujuan adalah database yang sedang dipakai"));
    // The copies of earlier runs were keyed with one of the same keys; the database being
    // copied is never touched, whatever a marker says.
    RemoveStaleTemporaries(QFileInfo(req.target).absolutePath(), req.keys, {req.source});
    // Asked before the copy as well, so that a file in use costs no copy.
    if (const FileUse use = DatabaseFileUse(req.target); use != FileUse::Free) return fail(FileUseText(use));

    // The source: read-only, and one read transaction holds its state for the whole copy.
    KeyedHandle src;
    QString key, error;
    for (const QString& k : req.keys) {
        if (!src.open(req.source, k, KeyedHandle::ReadOnly, &error)) return fail(error);
        if (src.exec(QStringLiteral("BEGIN")) && src.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            key = k;
            break;
        }
        error = src.error();
        src.close();
    }
    if (!src.isOpen()) return fail(error.isEmpty() ? QStringLiteral("database tidak dapat dibaca") : error);

    // Every file this run makes beside the target is recorded here first.
    PlacementMarker marker(req.target);
    const HeldTemporary temp(marker, TempKind::Backup);
    if (!temp.ok()) return fail(temp.error());
    const QString tempPath = temp.path();
    auto discard = [&](const QString& why) {
        RemoveDatabaseFile(tempPath);
        return fail(why);
    };
    auto cancelled = [&] { return req.cancel && req.cancel->load(); };

    KeyedHandle dst;
    // Keyed before the first step: SQLCipher writes every page with the destination's
    // key, so an unkeyed destination would receive the data in the clear.
    if (!dst.open(tempPath, key, KeyedHandle::ReadWrite, &error)) return discard(error);
    // The temporary file is worthless until it is flushed below and checked under its
    // name, so it needs neither a journal nor a flush per step.
    dst.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    dst.exec(QStringLiteral("PRAGMA synchronous=OFF"));

    OnlineBackup backup(dst, src);
    if (backup.failed()) return discard(backup.failure());
    OnlineBackup::Step step = OnlineBackup::More;
    while (true) {
        if (cancelled()) {
            backup.finish();
            dst.close();
            RemoveDatabaseFile(tempPath);
            result.outcome = BackupResult::Cancelled;
            return result;
        }
        step = backup.step(req.pagesPerStep);
        if (req.progress) req.progress(backup.remaining(), backup.pageCount());
        if (step == OnlineBackup::Done || step == OnlineBackup::Failed) break;
        if (step == OnlineBackup::Busy) QThread::msleep(20);
    }
    backup.finish();
    if (step != OnlineBackup::Done) return discard(backup.failure());
    src.close();
    dst.close();

    // A copy that other computers may open is put in rollback-journal mode while no one
    // else has it, before it takes its name: the pages come from the source with its mode,
    // which the first read takes up. The copy is checked once, where it will be opened
    // (PlaceDatabaseFile).
    if (UsesRollbackJournal(req.target)) {
        if (!dst.open(tempPath, key, KeyedHandle::ReadWrite, &error)) return discard(error);
        if (dst.firstText("SELECT count(*) FROM sqlite_master;").isEmpty()
            || dst.firstText("PRAGMA journal_mode=DELETE;") != QLatin1String("delete"))
            return discard(QStringLiteral("mode jurnal tidak dapat diubah: %1").arg(dst.error()));
        dst.close();
        // The switch's own companions, if any were left.
        QFile::remove(tempPath + QStringLiteral("-wal"));
        QFile::remove(tempPath + QStringLiteral("-shm"));
    }
    if (cancelled()) {
        RemoveDatabaseFile(tempPath);
        result.outcome = BackupResult::Cancelled;
        return result;
    }
    if (!SyncPath(tempPath, &error)) return discard(error);
    const PlaceResult placed = PlaceDatabaseFile(tempPath, req.target, key, PlaceMode::Replace, &marker);
    if (placed.outcome != PlaceResult::Placed) return discard(placed.reason);
    result.outcome = BackupResult::Done;
    return result;
}
