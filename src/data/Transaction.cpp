#include "data/Transaction.h"

#include <atomic>

#include "data/DbErrorBox.h"
#include "platform/Log.h"

namespace {
std::atomic<quint64> savepointSerial {0};
}

Transaction::Transaction(ConnectionPtr conn) : conn_(std::move(conn))
{
    if (!conn_) throw DbError(QStringLiteral("Tidak ada koneksi database"));
    if (conn_->inTransaction()) {
        savepoint_ = QStringLiteral("kv_sp_%1").arg(++savepointSerial);
        conn_->exec(QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        // IMMEDIATE takes the write lock now, so a later write cannot fail on a stale
        // snapshot once other stations have written in between.
        conn_->exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

Transaction::~Transaction() { rollback(); }

void Transaction::commit()
{
    if (done_) throw DbError(QStringLiteral("Transaksi sudah selesai"));
    if (savepoint_.isEmpty())
        conn_->exec(QStringLiteral("COMMIT"));
    else
        conn_->exec(QStringLiteral("RELEASE ") + savepoint_);
    done_ = true;
}

void Transaction::rollback()
{
    if (done_) return;
    done_ = true;
    try {
        // Some failures (a full disk, an interrupt) make the engine roll back the whole
        // transaction itself; there is then nothing left to undo.
        if (!conn_->inTransaction()) return;
        if (savepoint_.isEmpty()) {
            conn_->exec(QStringLiteral("ROLLBACK"));
        } else {
            conn_->exec(QStringLiteral("ROLLBACK TO ") + savepoint_);
            conn_->exec(QStringLiteral("RELEASE ") + savepoint_);
        }
    } catch (const DbError& e) {
        // Left inside a transaction, the connection would turn every later transaction
        // into a savepoint that never commits: close it (which rolls back) and open the
        // file afresh.
        ShowDbError(e, QStringLiteral("Pembatalan transaksi database gagal; koneksi database dibuka ulang."));
        try {
            conn_->reopen();
            qCWarning(lcData).noquote() << "connection to" << conn_->path() << "reopened after a failed rollback";
        } catch (const DbError& again) {
            ShowDbError(again, QStringLiteral("Database tidak dapat dibuka ulang."));
        }
    }
}
