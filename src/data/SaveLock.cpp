#include "data/SaveLock.h"

namespace {
const QString kSimpan = QStringLiteral("simpan");
const QString kFree = QStringLiteral("y");
const QString kTaken = QStringLiteral("n");
// The lock row: the first status row whose transaksi is "simpan".
const QString kLockRow = QStringLiteral("(SELECT rowid FROM status WHERE transaksi = ? ORDER BY rowid LIMIT 1)");

[[noreturn]] void noLockRow() { throw DbError(QStringLiteral("Baris 'simpan' pada tabel status tidak ditemukan")); }
}  // namespace

bool SaveLock::TryTake(const ConnectionPtr& conn)
{
    // A read first: a station that finds the lock taken does not compete for the write
    // lock of the file, so it never slows down the station that holds the save lock.
    if (CurrentStatus(conn).compare(kFree, Qt::CaseInsensitive) != 0) return false;
    // Check and set in one statement: of two stations racing, only one changes the row.
    const int changed
        = conn->exec(QStringLiteral("UPDATE status SET Status = ? WHERE rowid = %1 AND Status = ?").arg(kLockRow),
                     {kTaken, kSimpan, kFree});
    return changed == 1;
}

void SaveLock::Release(const ConnectionPtr& conn)
{
    conn->exec(QStringLiteral("UPDATE status SET Status = ? WHERE transaksi = ?"), {kFree, kSimpan});
}

void SaveLock::ReleaseAll(const ConnectionPtr& conn)
{
    conn->exec(QStringLiteral("UPDATE status SET Status = ?"), {kFree});
}

QString SaveLock::CurrentStatus(const ConnectionPtr& conn)
{
    const QVariant v
        = conn->scalar(QStringLiteral("SELECT Status FROM status WHERE rowid = %1").arg(kLockRow), {kSimpan});
    if (!v.isValid()) noLockRow();
    return v.toString();
}

SaveLockGuard::SaveLockGuard(ConnectionPtr conn) : conn_(std::move(conn)) { taken_ = SaveLock::TryTake(conn_); }

SaveLockGuard::~SaveLockGuard()
{
    if (!taken_) return;
    try {
        SaveLock::Release(conn_);
    } catch (...) {
        // Nothing sensible is left to do in a destructor; the manual reset frees the row.
    }
}
