#include "settings/DatabaseBackup.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

#include "data/DatabaseFile.h"
#include "data/FileSharing.h"

namespace {

// One raw handle that closes itself.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { close(); }
    void close()
    {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    QString error() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }
    bool exec(const QString& sql) const
    {
        return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    QString firstText(const char* sql) const
    {
        sqlite3_stmt* st = nullptr;
        QString out;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(st, 0);
            if (t) out = QString::fromUtf8(reinterpret_cast<const char*>(t));
        }
        sqlite3_finalize(st);
        return out;
    }
};

QString keyPragma(const QString& key)
{
    QString escaped = key;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("PRAGMA key = '%1';").arg(escaped);
}

bool openKeyed(Handle& h, const QString& path, const QString& key, int flags, QString* error)
{
    h.close();
    if (sqlite3_open_v2(path.toUtf8().constData(), &h.db, flags, nullptr) != SQLITE_OK) {
        *error = h.error();
        return false;
    }
    sqlite3_busy_timeout(h.db, 5000);
    if (!h.exec(keyPragma(key)) || h.firstText("PRAGMA cipher_version;").isEmpty()) {
        *error = QStringLiteral("SQLCipher tidak tersedia");
        return false;
    }
    return true;
}

}  // namespace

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
    if (QFileInfo::exists(req.target) && IsSameFile(req.source, req.target))
        return fail(QStringLiteral("file tujuan adalah database yang sedang dipakai"));
    // The copies of earlier runs were keyed with one of the same keys; the database being
    // copied is never touched, whatever a marker says.
    RemoveStaleTemporaries(QFileInfo(req.target).absolutePath(), req.keys, {req.source});
    // Asked before the copy as well, so that a file in use costs no copy.
    if (DatabaseFileInUse(req.target)) return fail(FileInUseText());

    // The source: read-only, and one read transaction holds its state for the whole copy.
    Handle src;
    QString key, error;
    for (const QString& k : req.keys) {
        if (!openKeyed(src, req.source, k, SQLITE_OPEN_READONLY, &error)) return fail(error);
        if (src.exec(QStringLiteral("BEGIN")) && src.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            key = k;
            break;
        }
        error = src.error();
        src.close();
    }
    if (!src.db) return fail(error.isEmpty() ? QStringLiteral("database tidak dapat dibaca") : error);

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

    Handle dst;
    // Keyed before the first step: SQLCipher writes every page with the destination's
    // key, so an unkeyed destination would receive the data in the clear.
    if (!openKeyed(dst, tempPath, key, SQLITE_OPEN_READWRITE, &error)) return discard(error);
    // The temporary file is worthless until it is flushed below and checked under its
    // name, so it needs neither a journal nor a flush per step.
    dst.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    dst.exec(QStringLiteral("PRAGMA synchronous=OFF"));

    sqlite3_backup* backup = sqlite3_backup_init(dst.db, "main", src.db, "main");
    if (!backup) return discard(dst.error());
    int rc = SQLITE_OK;
    while (true) {
        if (cancelled()) {
            sqlite3_backup_finish(backup);
            dst.close();
            RemoveDatabaseFile(tempPath);
            result.outcome = BackupResult::Cancelled;
            return result;
        }
        rc = sqlite3_backup_step(backup, req.pagesPerStep > 0 ? req.pagesPerStep : -1);
        if (req.progress) req.progress(sqlite3_backup_remaining(backup), sqlite3_backup_pagecount(backup));
        if (rc == SQLITE_DONE) break;
        if (rc == SQLITE_OK) continue;
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            QThread::msleep(20);
            continue;
        }
        break;
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return discard(EngineFailureText(dst.db, rc));
    src.close();
    dst.close();

    // A copy that other computers may open is put in rollback-journal mode while no one
    // else has it, before it takes its name: the pages come from the source with its mode,
    // which the first read takes up. The copy is checked once, where it will be opened
    // (PlaceDatabaseFile).
    if (UsesRollbackJournal(req.target)) {
        if (!openKeyed(dst, tempPath, key, SQLITE_OPEN_READWRITE, &error)) return discard(error);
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
