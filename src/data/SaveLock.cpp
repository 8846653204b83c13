#include "data/SaveLock.h"

#include "data/DbErrorBox.h"
#include "platform/Log.h"

namespace {
const QString kSimpan = QStringLiteral("simpan");
const QString kFree = QStringLiteral("y");
const QString kTaken = QStringLiteral("n");
const QString kSaveLockReleaseFailed
    = QStringLiteral("Kunci penyimpanan gagal dilepas. Jika penyimpanan berikutnya ditolak, "
                     "pilih menu LAIN-LAIN, kemudian pilih RESET.");
// The lock row: the first status row whose transaksi is "simpan".
const QString kLockRow = QStringLiteral("(SELECT rowid FROM status WHERE transaksi = ? ORDER BY rowid LIMIT 1)");

[[noreturn]] void noLockRow() { throw DbError(QStringLiteral("Baris 'simpan' pada tabel status tidak ditemukan")); }
}  // namespace

bool SaveLock::TryTake(const ConnectionPtr& conn)
{
    // A read first: a station that finds the lock taken does not compete for the write
    // lock of the file, so it never slows down the station that holds the save lock.
    // Only "y" exactly is free: "Y" or any other value counts as taken.
    if (CurrentStatus(conn) != kFree) return false;
    // Check and set in one statement: of two stations racing, only one changes the row.
    const int changed = conn->exec(
        QStringLiteral("UPDATE status SET Status = ? WHERE rowid = %1 AND Status = ? COLLATE BINARY").arg(kLockRow),
        {kTaken, kSimpan, kFree});
    return changed == 1;
}

void SaveLock::Release(const ConnectionPtr& conn)
{
    conn->exec(QStringLiteral("UPDATE status SET Status = ? WHERE transaksi = ?"), {kFree, kSimpan});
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
    } catch (const DbError& e) {
        // The row stays "n": every later save would be refused without saying why.
        ShowDbError(e, kSaveLockReleaseFailed);
    } catch (const std::exception& e) {
        LogIgnored(lcData, "releasing the save lock", e);
    }
}

#include <sqlite3.h>

SaveLockTransaction::SaveLockTransaction(ConnectionPtr conn) : conn_(std::move(conn))
{
    try {
        tx_ = std::make_unique<Transaction>(conn_);
    } catch (const DbError& e) {
        // Another station kept the file's write lock past the busy timeout: to the
        // cashier that is the same as a lock taken elsewhere.
        if ((e.code() & 0xff) != SQLITE_BUSY) throw;
        timedOut_ = true;
        return;
    }
    // Exactly "y" is free: the comparison ignores the column's NOCASE collation.
    const int changed = conn_->exec(
        QStringLiteral("UPDATE status SET Status = ? WHERE rowid = %1 AND Status = ? COLLATE BINARY").arg(kLockRow),
        {kTaken, kSimpan, kFree});
    if (changed == 1) {
        taken_ = true;
        return;
    }
    const QVariant row
        = conn_->scalar(QStringLiteral("SELECT 1 FROM status WHERE rowid = %1").arg(kLockRow), {kSimpan});
    tx_.reset();  // nothing was written: end the transaction at once
    if (!row.isValid()) noLockRow();
}

SaveLockTransaction::~SaveLockTransaction() = default;

void SaveLockTransaction::commit()
{
    if (!taken_ || !tx_) throw DbError(QStringLiteral("Kunci penyimpanan tidak dipegang"));
    try {
        conn_->exec(QStringLiteral("UPDATE status SET Status = ? WHERE rowid = %1").arg(kLockRow), {kFree, kSimpan});
        tx_->commit();
    } catch (...) {
        tx_.reset();  // rolls back: the lock row is "y" as it was before the save
        taken_ = false;
        throw;
    }
    tx_.reset();
    taken_ = false;
}

QString SaveLockTransaction::BusyWarning()
{
    return QStringLiteral("Maaf, kemungkinan User lain sedang melakukan penyimpanan.\r\n"
                          "Silahkan tunggu beberapa detik lagi untuk melakukan penyimpanan\r\n"
                          "Jika masih belum berhasil, silahkan lakukan proses RESET dengan cara ,\r\n"
                          "pilih menu LAIN-LAIN , kemudian pilih RESET ");
}

QString SaveLockTransaction::BusyTitle() { return QStringLiteral("Pesan"); }
