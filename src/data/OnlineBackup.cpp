#include "data/OnlineBackup.h"

#include <sqlite3.h>

#include "data/Connection.h"
#include "data/DatabaseFile.h"
#include "platform/OwnFiles.h"

bool KeyedHandle::open(const QString& path, const QString& key, Mode mode, QString* error)
{
    close();
    const int flags = mode == ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
        if (error) *error = this->error();
        close();
        return false;
    }
    noted_ = NoteEngineFileOpened(path);
    sqlite3_busy_timeout(db_, 5000);
    if (!exec(QString::fromUtf8(KeyPragmaSql(key))) || firstText("PRAGMA cipher_version;").isEmpty()) {
        if (error) *error = QStringLiteral("SQLCipher tidak tersedia");
        return false;
    }
    return true;
}

void KeyedHandle::close()
{
    sqlite3_close_v2(db_);
    db_ = nullptr;
    NoteEngineFileClosed(noted_);
    noted_ = 0;
}

QString KeyedHandle::error() const
{
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
}

bool KeyedHandle::exec(const QString& sql) const
{
    return db_ && sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString KeyedHandle::firstText(const char* sql) const
{
    if (!db_) return {};
    sqlite3_stmt* st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = sqlite3_column_text(st, 0);
        if (t) out = QString::fromUtf8(reinterpret_cast<const char*>(t));
    }
    sqlite3_finalize(st);
    return out;
}

OnlineBackup::OnlineBackup(KeyedHandle& dst, KeyedHandle& src)
    : dst_(dst), backup_(sqlite3_backup_init(dst.db_, "main", src.db_, "main"))
{ }

OnlineBackup::Step OnlineBackup::step(int pages)
{
    if (failed()) return Failed;
    const int rc = sqlite3_backup_step(backup_, pages > 0 ? pages : -1);
    if (rc == SQLITE_DONE) return Done;
    if (rc == SQLITE_OK) return More;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return Busy;
    rc_ = rc;
    return Failed;
}

int OnlineBackup::remaining() const { return backup_ ? sqlite3_backup_remaining(backup_) : 0; }

int OnlineBackup::pageCount() const { return backup_ ? sqlite3_backup_pagecount(backup_) : 0; }

void OnlineBackup::finish()
{
    if (!backup_) return;
    sqlite3_backup_finish(backup_);
    backup_ = nullptr;
}

QString OnlineBackup::failure() const
{
    if (rc_ == 0) return dst_.error();  // the engine refused to start the copy
    return EngineFailureText(dst_.db_, rc_);
}
