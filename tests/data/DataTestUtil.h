#pragma once
// Small keyed databases made on the spot, so the data layer's tests need no schema.
#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/Connection.h"

// A key with a quote in it: the key is written into a PRAGMA and must be escaped.
inline const QString kTestKey = QStringLiteral("kunci'uji");

struct TempDb {
    explicit TempDb(const QString& script, const QString& key = kTestKey)
        : path(dir.filePath(QStringLiteral("data.mdb"))), key(key), conn(Connection::create(path, key))
    {
        conn->execScript(script);
    }
    // A second connection to the same file, as another window or station has.
    ConnectionPtr another() const { return Connection::open(path, key); }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const { return conn->scalar(sql, params); }

    QTemporaryDir dir;
    QString path;
    QString key;
    ConnectionPtr conn;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};
