#include "data/Connection.h"

#include "data/FileSharing.h"
#include "data/StoredValue.h"
#include "platform/Log.h"
#include "platform/OwnFiles.h"

#include <QAbstractEventDispatcher>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

QString engineMessage(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

[[noreturn]] void throwEngine(sqlite3* db, int rc)
{
    throw DbError(engineMessage(db), db ? sqlite3_extended_errcode(db) : rc);
}

// Runs one statement that needs no parameters and returns the first column of the first
// row as text ("" when there is none).
QString firstText(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) throwEngine(db, rc);
    QString out;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const auto* t = sqlite3_column_text(st, 0);
        if (t) out = QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, 0));
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) { }
    }
    if (rc != SQLITE_DONE) {
        QString msg = engineMessage(db);
        int code = sqlite3_extended_errcode(db);
        sqlite3_finalize(st);
        throw DbError(msg, code);
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace

QByteArray KeyPragmaSql(const QString& key)
{
    QString escaped = key;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("PRAGMA key = '%1';").arg(escaped).toUtf8();
}

namespace {

int& busyTimeout()
{
    static int ms = 5000;
    return ms;
}

bool isBusyCode(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// The journal mode is stored in the file, so the choice is made for every process that
// opens it. A file other computers may reach runs in rollback-journal mode; WAL's index is
// shared memory those computers do not see. A file in rollback mode is never switched to
// WAL, since a station on another computer may have it open that way. Leaving WAL needs
// the file to itself: when another process holds it, nothing is changed and the open fails.
void chooseJournalMode(sqlite3* db, const QString& path, bool creating)
{
    // After the first read the pager knows the file's mode: "wal" for a WAL file.
    const QString mode = firstText(db, "PRAGMA journal_mode;");
    if (!UsesRollbackJournal(path)) {
        if (creating || mode == QLatin1String("wal")) {
            firstText(db, "PRAGMA journal_mode=WAL;");
        } else if (mode != QLatin1String("delete")) {
            firstText(db, "PRAGMA journal_mode=DELETE;");
        }
        return;
    }
    if (mode == QLatin1String("delete")) {
        // A new file gets its first page now, as a WAL switch would write it: until then
        // it is an empty file, which no other open takes for a database.
        if (creating) firstText(db, "PRAGMA user_version=0;");
        return;
    }
    const bool wasWal = mode == QLatin1String("wal");
    QString now;
    try {
        now = firstText(db, "PRAGMA journal_mode=DELETE;");
    } catch (const DbError& e) {
        if (!wasWal || !isBusyCode(e.code())) throw;
    }
    if (now != QLatin1String("delete")) {
        qCWarning(lcData).noquote() << "database held in WAL mode by another process; not switched:" << path;
        throw WalHeldElsewhere(QStringLiteral("Database dipakai dalam mode satu komputer: %1").arg(path), SQLITE_BUSY);
    }
    if (wasWal) qCInfo(lcData).noquote() << "database switched to rollback-journal mode (shared file):" << path;
}

void prepareKeyed(sqlite3* db, const QString& key, const QString& path, bool creating)
{
    sqlite3_busy_timeout(db, busyTimeout());
    const QByteArray pragma = KeyPragmaSql(key);
    char* err = nullptr;
    int rc = sqlite3_exec(db, pragma.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : engineMessage(db);
        sqlite3_free(err);
        throw DbError(msg, rc);
    }
    // The plain SQLite library answers nothing here; it would store the data unencrypted.
    if (firstText(db, "PRAGMA cipher_version;").isEmpty()) throw DbError(QStringLiteral("SQLCipher is required"));
    // The first read decrypts page 1: a wrong key fails here ("file is not a database").
    firstText(db, "SELECT count(*) FROM sqlite_master;");
    chooseJournalMode(db, path, creating);
    firstText(db, "PRAGMA synchronous=FULL;");
    // 1 MiB of pages (a negative size is in KiB): what the program's own reads come back
    // to (a sale's journal rows, the customers, a save's index pages). The windows that
    // keep a large table hold its rows themselves; a page cache the size of the table
    // would be a second copy of it.
    firstText(db, "PRAGMA cache_size=-1024;");
}

// `noted` receives the file's note among those the engine holds, made as soon as the file is
// open and before the engine takes any lock on it; taken back when the open fails.
sqlite3* openKeyed(const QString& path, const QString& key, int flags, int* noted)
{
    if (path.isEmpty()) throw DbError(QStringLiteral("Nama file database kosong"));
    // SQLite takes an empty file for an empty database and would write a new one into
    // it; an empty file is no database (unless its content is still in the WAL file).
    const QFileInfo file(path);
    if (!(flags & SQLITE_OPEN_CREATE) && file.exists() && file.size() == 0
        && QFileInfo(path + QStringLiteral("-wal")).size() == 0)
        throw DbError(QStringLiteral("File database kosong (0 byte): %1").arg(path), SQLITE_NOTADB);
    flags |= SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = QStringLiteral("%1: %2").arg(engineMessage(db), path);
        sqlite3_close_v2(db);
        throw DbError(msg, rc);
    }
    sqlite3_extended_result_codes(db, 1);
    *noted = NoteEngineFileOpened(path);
    try {
        prepareKeyed(db, key, path, (flags & SQLITE_OPEN_CREATE) != 0);
    } catch (...) {
        sqlite3_close_v2(db);
        NoteEngineFileClosed(*noted);
        *noted = 0;
        throw;
    }
    return db;
}

}  // namespace

Connection::Connection(sqlite3* db, QString path, QString key, int noted)
    : db_(db), noted_(noted), path_(std::move(path)), key_(std::move(key))
{ }

Connection::~Connection()
{
    for (sqlite3_stmt* st : std::as_const(reusable_)) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
    NoteEngineFileClosed(noted_);
}

ConnectionPtr Connection::open(const QString& path, const QString& key)
{
    // Never creates the file: a missing database must fail like a wrong one.
    int noted = 0;
    sqlite3* db = openKeyed(path, key, SQLITE_OPEN_READWRITE, &noted);
    return ConnectionPtr(new Connection(db, path, key, noted));
}

ConnectionPtr Connection::openSibling() const
{
    ConnectionPtr sibling = open(path_, key_);
    // A report's worker reads the same large tables query after query: 64 MiB of pages
    // keeps them from being fetched and decrypted again.
    sibling->exec(QStringLiteral("PRAGMA cache_size=-65536"));
    return sibling;
}

void Connection::setBusyTimeoutMs(int ms) { busyTimeout() = ms; }
int Connection::busyTimeoutMs() { return busyTimeout(); }

bool Connection::opens(const QString& path, const QString& key) const
{
    if (key != key_) return false;
    const QString mine = QFileInfo(path_).canonicalFilePath();
    return !mine.isEmpty() && mine == QFileInfo(path).canonicalFilePath();
}

void Connection::reopen()
{
    // Statements left prepared would keep the closed handle (and its transaction and
    // write lock) alive as a zombie; result sets see the new generation and prepare theirs
    // again.
    if (db_) {
        while (sqlite3_stmt* st = sqlite3_next_stmt(db_, nullptr)) sqlite3_finalize(st);
        reusable_.clear();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        NoteEngineFileClosed(noted_);
        noted_ = 0;
    }
    ++generation_;
    db_ = openKeyed(path_, key_, SQLITE_OPEN_READWRITE, &noted_);
}

void Connection::checkWritable()
{
    if (db_ && sqlite3_db_readonly(db_, "main") == 1)
        throw DbError(QStringLiteral("attempt to write a readonly database"), SQLITE_READONLY);
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    exec(QStringLiteral("ROLLBACK"));
}

ConnectionPtr Connection::create(const QString& path, const QString& key)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        throw DbError(QStringLiteral("File database sudah ada: %1").arg(path));
    int noted = 0;
    sqlite3* db = openKeyed(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &noted);
    return ConnectionPtr(new Connection(db, path, key, noted));
}

sqlite3_stmt* Connection::prepare(const QString& sql) const
{
    if (!db_) throw DbError(QStringLiteral("Koneksi database tertutup: %1").arg(path_));
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        throwEngine(db_, rc);
    }
    if (!st)  // only blanks or a comment
        throw DbError(QStringLiteral("Perintah SQL kosong"));
    return st;
}

void Connection::bindAll(sqlite3_stmt* st, const QVariantList& params, sqlite3* db)
{
    const int expected = sqlite3_bind_parameter_count(st);
    if (params.size() != expected)
        throw DbError(QStringLiteral("Jumlah parameter SQL salah: %1, seharusnya %2").arg(params.size()).arg(expected));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        const int idx = i + 1;
        int rc = SQLITE_OK;
        switch (KindOfValue(v)) {
        case ValueKind::Null:
            rc = sqlite3_bind_null(st, idx);
            break;
        case ValueKind::Bool:
        case ValueKind::Integer:
            rc = sqlite3_bind_int64(st, idx, v.toLongLong());
            break;
        case ValueKind::Real:
            rc = sqlite3_bind_double(st, idx, v.toDouble());
            break;
        case ValueKind::Blob: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case ValueKind::Date:
        case ValueKind::Time:
        case ValueKind::DateTime:
        case ValueKind::Text: {
            // The pointer is never null, so an empty text binds '' and not NULL.
            const QByteArray t = StoredText(v).toUtf8();
            rc = sqlite3_bind_text(st, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) throwEngine(db, rc);
    }
}

QVariant Connection::columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(st, i);
        return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, i)));
    }
    default:
        return QVariant();
    }
}

int Connection::exec(const QString& sql, const QVariantList& params)
{
    Statement s(*this, sql);
    s.bind(params);
    return s.execute();
}

void Connection::execScript(const QString& sql)
{
    if (!db_) throw DbError(QStringLiteral("Koneksi database tertutup: %1").arg(path_));
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : engineMessage(db_);
        sqlite3_free(err);
        throw DbError(msg, rc);
    }
}

Connection::ContentStamp Connection::contentStamp()
{
    ContentStamp s;
    s.generation = generation_;
    if (stampHolds_ > 0 && heldDataVersion_ && heldDataVersion_->first == generation_) {
        s.dataVersion = heldDataVersion_->second;
    } else {
        // Each read takes and gives back the file's shared lock.
        s.dataVersion = reusedScalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        if (stampHolds_ > 0) heldDataVersion_ = std::pair(generation_, s.dataVersion);
    }
    s.ownChanges = sqlite3_total_changes(db_);
    return s;
}

Connection::StampHold::StampHold(Connection& c) : conn_(c)
{
    ++conn_.stampHolds_;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        idle_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                 [&c = conn_] { c.heldDataVersion_.reset(); });
}

Connection::StampHold::~StampHold()
{
    QObject::disconnect(idle_);
    if (--conn_.stampHolds_ == 0) conn_.heldDataVersion_.reset();
}

namespace {

QVariant firstValue(Statement& s, const QVariantList& params)
{
    s.bind(params);
    if (!s.step()) return QVariant();
    QVariant v = s.value(0);
    if (v.isNull()) v = QVariant(QMetaType::fromType<QString>());  // a NULL cell: valid but null
    s.reset();
    return v;
}

}  // namespace

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    Statement s(*this, sql);
    return firstValue(s, params);
}

QVariant Connection::reusedScalar(const QString& sql, const QVariantList& params)
{
    Statement s(*this, sql, Statement::Reuse);
    return firstValue(s, params);
}

qint64 Connection::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

bool Connection::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

void Connection::interrupt() const
{
    if (db_) sqlite3_interrupt(db_);
}

Statement::Statement(const Connection& c, const QString& sql)
    : conn_(c), generation_(c.generation()), db_(c.handle()), st_(c.prepare(sql))
{ }

Statement::Statement(const Connection& c, const QString& sql, ReuseTag)
    : conn_(c), generation_(c.generation()), db_(c.handle()), st_(c.takeReusable(sql)), reuseOwner_(&c), reuseSql_(sql)
{ }

Statement::~Statement()
{
    // A reopen finalized it already with the handle it belonged to.
    if (conn_.generation() != generation_) return;
    if (reuseOwner_)
        reuseOwner_->giveBackReusable(reuseSql_, st_);
    else
        sqlite3_finalize(st_);
}

sqlite3_stmt* Connection::takeReusable(const QString& sql) const
{
    auto it = reusable_.find(sql);
    if (it == reusable_.end()) return prepare(sql);
    sqlite3_stmt* st = it.value();
    reusable_.erase(it);
    return st;
}

void Connection::giveBackReusable(const QString& sql, sqlite3_stmt* st) const
{
    // Reset ends the statement's read, so it holds no snapshot while it waits.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    constexpr int kMaxKept = 256;
    if (reusable_.contains(sql) || reusable_.size() >= kMaxKept)
        sqlite3_finalize(st);
    else
        reusable_.insert(sql, st);
}

void Statement::bind(const QVariantList& params)
{
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    Connection::bindAll(st_, params, db_);
}

bool Statement::step()
{
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    QString msg = engineMessage(db_);
    int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(st_);
    throw DbError(msg, code);
}

void Statement::reset() { sqlite3_reset(st_); }

int Statement::execute()
{
    const auto before = sqlite3_total_changes(db_);
    while (step()) { }
    // sqlite3_changes keeps the count of the last INSERT/UPDATE/DELETE; a statement that
    // changed nothing (or is no write) must not report that older count.
    return sqlite3_total_changes(db_) == before ? 0 : sqlite3_changes(db_);
}

int Statement::columnCount() const { return sqlite3_column_count(st_); }

QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(st_, i)); }

QVariant Statement::value(int i) const { return Connection::columnValue(st_, i); }

bool Statement::isNull(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }

QByteArrayView Statement::utf8(int i) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return t ? QByteArrayView(t, sqlite3_column_bytes(st_, i)) : QByteArrayView();
}

QString Statement::text(int i) const { return QString::fromUtf8(utf8(i)); }

double Statement::real(int i) const { return sqlite3_column_double(st_, i); }

qint64 Statement::int64(int i) const { return sqlite3_column_int64(st_, i); }

void KeepSiblingOf(ConnectionPtr& conn, std::weak_ptr<Connection>& parent, const ConnectionPtr& app)
{
    if (conn && parent.lock() == app) return;
    conn.reset();
    conn = app->openSibling();
    parent = app;
}
