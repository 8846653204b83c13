#pragma once
// One open SQLCipher database file. Every value reaches SQL as a bound parameter.
// A connection refuses to open when the engine is not SQLCipher or the key is wrong.
#include <QByteArrayView>
#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// A failure of the database layer: the engine's message, or ours.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), message_(message), code_(code)
    { }
    const QString& message() const { return message_; }
    int code() const { return code_; }

private:
    QString message_;
    int code_;
};

// A shared file (on a network file system, or marked shared by the station) that another
// process holds open in WAL mode: it cannot be switched to rollback-journal mode now, and
// it was left as it was.
class WalHeldElsewhere : public DbError {
public:
    using DbError::DbError;
};

// The key pragma of a handle (a PRAGMA takes no bound parameters, so the key is written as an
// SQL string literal, its quotes doubled). Never logged.
QByteArray KeyPragmaSql(const QString& key);

class Connection;
using ConnectionPtr = std::shared_ptr<Connection>;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Opens an existing file with the key: checks PRAGMA cipher_version, that the key
    // reads the file, then sets the journal mode, synchronous=FULL, the busy timeout and a
    // page cache that holds the item table of a large shop. A file of 0 bytes is no
    // database. The journal mode: WAL for a file only this computer reaches, unless the
    // file is in rollback mode already (it stays so); rollback (DELETE) for a file on a
    // network file system or when the station marks its database shared. A WAL file that
    // must leave WAL while another process holds it throws WalHeldElsewhere, unchanged.
    // The handle has no per-call mutex: one thread uses a connection (a worker thread
    // opens its own).
    static ConnectionPtr open(const QString& path, const QString& key);
    // Creates a new keyed file (the database builder and tests); fails when it exists. Its
    // journal mode is chosen as open() does, a new file counting as WAL.
    static ConnectionPtr create(const QString& path, const QString& key);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    // True when this connection is to the file at path (after links) with this key.
    bool opens(const QString& path, const QString& key) const;
    // Counts the times the handle was opened afresh; statements prepared under an older
    // count belong to a closed handle.
    quint64 generation() const { return generation_; }
    // Closes the handle (finalizing every statement prepared on it, which rolls back what
    // it left open) and opens the same file with the same key again. Used after a failed
    // ROLLBACK, which would otherwise leave the handle inside a transaction for good.
    // When the file cannot be opened again, throws DbError and every later use fails
    // with DbError until the program is restarted.
    void reopen();
    // A new, separate handle to the same file with the same key: for a worker thread,
    // which must never share this handle. Throws DbError like open().
    ConnectionPtr openSibling() const;
    // Takes and gives back the write lock at once: throws DbError with the engine's code
    // when the file cannot be written (SQLITE_READONLY...) or another process holds the
    // write lock past the busy timeout (SQLITE_BUSY).
    void checkWritable();

    // The busy timeout of connections opened from now on (5000 ms; tests shorten it).
    static void setBusyTimeoutMs(int ms);
    static int busyTimeoutMs();

    // Runs one statement with bound parameters; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs several statements without parameters (schema scripts).
    void execScript(const QString& sql);
    // First column of the first row, or an invalid QVariant when there is no row. A NULL
    // cell gives a valid QVariant whose isNull() is true.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // The same, its statement kept prepared for the next call (a read made at nearly every
    // key or line).
    QVariant reusedScalar(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertRowId() const;
    bool inTransaction() const;
    // Stops the statement running on this handle at its next step (it fails with
    // SQLITE_INTERRUPT). The one call that may come from another thread.
    void interrupt() const;

    // A stamp of the file's content as this connection sees it: it changes when another
    // connection (another station or process) commits a change to the file, when this
    // connection writes a row and when the handle is opened afresh. Two equal stamps mean
    // nothing was written in between, so a cache of rows read under the first may be kept.
    struct ContentStamp {
        quint64 generation = 0;
        qint64 dataVersion = 0;  // PRAGMA data_version: commits by other connections
        qint64 ownChanges = 0;  // rows written through this connection
        bool operator==(const ContentStamp&) const = default;
    };
    ContentStamp contentStamp();

    // For one user action (a key's handling) the other connections' commits are asked of
    // the file once: while a hold lives, contentStamp() reads PRAGMA data_version at its
    // first call and answers later calls from it (this connection's own writes and a
    // reopened handle still change the stamp). A commit by another station meanwhile is
    // seen at the next action. The held value is dropped whenever the thread's event loop
    // goes idle, so a dialog opened by the action (a loop of its own) reads afresh. Holds
    // nest; without one every call reads the file.
    class StampHold {
    public:
        explicit StampHold(Connection& c);
        ~StampHold();
        StampHold(const StampHold&) = delete;
        StampHold& operator=(const StampHold&) = delete;

    private:
        Connection& conn_;
        QMetaObject::Connection idle_;
    };

    // Binds params (QString, numbers, bool, QDate, QTime, QDateTime, null) to a prepared statement.
    static void bindAll(sqlite3_stmt* st, const QVariantList& params, sqlite3* db);
    // Reads column i of the current row as a QVariant (null, qlonglong, double or QString).
    static QVariant columnValue(sqlite3_stmt* st, int i);
    // Prepares or throws DbError with the engine's message.
    sqlite3_stmt* prepare(const QString& sql) const;

    // Statements kept for reuse (Statement::Reuse): one prepared statement per SQL text,
    // taken out while in use, so a nested use of the same text prepares its own.
    sqlite3_stmt* takeReusable(const QString& sql) const;
    void giveBackReusable(const QString& sql, sqlite3_stmt* st) const;

private:
    Connection(sqlite3* db, QString path, QString key, int noted);
    sqlite3* db_ = nullptr;
    int noted_ = 0;  // the file's note among those the engine holds (NoteEngineFileOpened)
    QString path_;
    QString key_;  // kept for reopen(); never logged
    quint64 generation_ = 0;
    mutable QHash<QString, sqlite3_stmt*> reusable_;
    // The data_version read under the current holds, and the handle it was read on.
    int stampHolds_ = 0;
    std::optional<std::pair<quint64, qint64>> heldDataVersion_;
};

// A worker's connection beside the program's `app`: `conn` is kept while it was opened
// beside that very connection (`parent`), and opened afresh beside `app` otherwise (the
// program's connection was opened again meanwhile). Throws DbError like openSibling().
void KeepSiblingOf(ConnectionPtr& conn, std::weak_ptr<Connection>& parent, const ConnectionPtr& app);

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(const Connection& c, const QString& sql);
    // A statement the connection keeps prepared for the next use of the same text: for
    // the few statements a save or a posting runs many times.
    enum ReuseTag { Reuse };
    Statement(const Connection& c, const QString& sql, ReuseTag);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void bind(const QVariantList& params);
    bool step();  // true while a row is available; throws DbError on failure
    void reset();
    // Runs the statement to its end; the rows it changed (0 for one that wrote nothing).
    int execute();
    sqlite3_stmt* get() const { return st_; }

    // The current row's cells, straight from the engine (for readers of many rows).
    int columnCount() const;
    QString columnName(int i) const;
    QVariant value(int i) const;  // null, qlonglong, double, QString or QByteArray
    bool isNull(int i) const;
    QString text(int i) const;  // "" for NULL
    QByteArrayView utf8(int i) const;  // the cell's bytes, valid until the next step
    double real(int i) const;  // NULL reads 0
    qint64 int64(int i) const;  // NULL reads 0

private:
    const Connection& conn_;
    quint64 generation_;
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    const Connection* reuseOwner_ = nullptr;
    QString reuseSql_;
};
