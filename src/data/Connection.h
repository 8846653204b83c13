#pragma once
// One open SQLCipher database file. Every value reaches SQL as a bound parameter.
// A connection refuses to open when the engine is not SQLCipher or the key is wrong.
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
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

class Connection;
using ConnectionPtr = std::shared_ptr<Connection>;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Opens an existing file with the key: checks PRAGMA cipher_version, that the key
    // reads the file, then sets journal_mode=WAL, synchronous=FULL, busy timeout 5 s.
    static ConnectionPtr open(const QString& path, const QString& key);
    // Creates a new keyed file (the database builder and tests); fails when it exists.
    static ConnectionPtr create(const QString& path, const QString& key);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }

    // Runs one statement with bound parameters; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs several statements without parameters (schema scripts).
    void execScript(const QString& sql);
    // First column of the first row, or an invalid QVariant when there is no row. A NULL
    // cell gives a valid QVariant whose isNull() is true.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertRowId() const;
    bool inTransaction() const;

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
    Connection(sqlite3* db, QString path);
    sqlite3* db_ = nullptr;
    QString path_;
    mutable QHash<QString, sqlite3_stmt*> reusable_;
};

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
    sqlite3_stmt* get() const { return st_; }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    const Connection* reuseOwner_ = nullptr;
    QString reuseSql_;
};
