#include "data/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Runs one statement and returns the first column of its first row ("" when none); false
// with the engine's message when it fails.
bool firstText(sqlite3* db, const QByteArray& sql, QString* out, QString* error)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(st, 0);
            if (out && t) *out = QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, 0));
            rc = SQLITE_DONE;
        }
    }
    if (rc != SQLITE_DONE && error) *error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

QString checkOpen(sqlite3* db, const QString& key)
{
    QString escaped = key;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    QString error;
    if (!firstText(db, QStringLiteral("PRAGMA key = '%1';").arg(escaped).toUtf8(), nullptr, &error)) return error;
    QString version;
    if (!firstText(db, "PRAGMA cipher_version;", &version, &error) || version.isEmpty())
        return QStringLiteral("SQLCipher tidak tersedia");
    // The first read decrypts page 1: a plain SQLite file, another key or no database at
    // all fails here.
    if (!firstText(db, "SELECT count(*) FROM sqlite_master;", nullptr, &error))
        return QStringLiteral("bukan database program ini atau kuncinya lain (%1)").arg(error);

    QStringList missing;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                           -1, &st, nullptr)
        != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    for (const QString& table : SchemaTables()) {
        const QByteArray name = table.toUtf8();
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_ROW) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(st);
            return error;
        }
        if (sqlite3_column_int(st, 0) == 0) missing << table;
    }
    sqlite3_finalize(st);
    if (!missing.isEmpty()) return QStringLiteral("tabel tidak ada: %1").arg(missing.join(QStringLiteral(", ")));
    return {};
}

bool syncFolderOf(const QString& path, QString* error) { return SyncPath(QFileInfo(path).absolutePath(), error); }

}  // namespace

const QStringList& SchemaTables()
{
    static const QStringList tables = {
        QStringLiteral("TBL_TRANSAKSI"),
        QStringLiteral("TDL_DETAILTRANSAKSI"),
        QStringLiteral("TBL_TRANSAKSIHIS"),
        QStringLiteral("TDL_DETAILTRANSAKSIHIS"),
        QStringLiteral("TBL_TRANSAKSIPEND"),
        QStringLiteral("TDL_DETAILTRANSAKSIPEND"),
        QStringLiteral("dpenjualan_temp"),
        QStringLiteral("dpenjualan_hapus"),
        QStringLiteral("shift"),
        QStringLiteral("cekhpp"),
        QStringLiteral("piutang"),
        QStringLiteral("dtrpiutang"),
        QStringLiteral("hutang"),
        QStringLiteral("dtrhutang"),
        QStringLiteral("pemasok"),
        QStringLiteral("voucher"),
        QStringLiteral("hpenjualan"),
        QStringLiteral("dpenjualan"),
        QStringLiteral("barang"),
        QStringLiteral("keluar_masuk2"),
        QStringLiteral("TBL_GROUP"),
        QStringLiteral("TBL_DEPT"),
        QStringLiteral("pelanggan"),
        QStringLiteral("debitcard"),
        QStringLiteral("user1"),
        QStringLiteral("hitung"),
        QStringLiteral("status"),
        QStringLiteral("reset_log"),
        QStringLiteral("tambahan"),
        QStringLiteral("setupr"),
        QStringLiteral("penghubung1"),
        QStringLiteral("jumlahakhir"),
        QStringLiteral("perusahaan"),
        QStringLiteral("laporanr"),
        QStringLiteral("ceksetup"),
        QStringLiteral("coa"),
        QStringLiteral("penghubung"),
        QStringLiteral("coa_template"),
        QStringLiteral("penghubung_template"),
        QStringLiteral("penghubung1_template"),
        QStringLiteral("TBL_DEPT_template"),
        QStringLiteral("TBL_GROUP_template"),
        QStringLiteral("penjualan"),
        QStringLiteral("temp_report"),
    };
    return tables;
}

QString CheckUsableDatabase(const QString& path, const QString& key)
{
    if (path.trimmed().isEmpty()) return QStringLiteral("nama file kosong");
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("file tidak ditemukan");
    if (!info.isFile()) return QStringLiteral("bukan sebuah file");
    if (info.size() == 0) return QStringLiteral("file kosong");

    // A read-only connection to a file in WAL mode makes its -wal and -shm companions and
    // cannot remove them: those that were not there before are removed afterwards when the
    // log holds nothing.
    const QString wal = path + QStringLiteral("-wal"), shm = path + QStringLiteral("-shm");
    const bool hadWal = QFileInfo::exists(wal), hadShm = QFileInfo::exists(shm);

    sqlite3* db = nullptr;
    // Read-only: a check must never turn the file into WAL mode or write a journal.
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString reason;
    if (rc != SQLITE_OK) {
        reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    } else {
        sqlite3_busy_timeout(db, 5000);
        reason = checkOpen(db, key);
    }
    sqlite3_close_v2(db);
    if (!hadWal && !hadShm && QFileInfo(wal).size() == 0) {
        QFile::remove(wal);
        QFile::remove(shm);
    }
    return reason;
}

bool SyncPath(const QString& path, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errnoText(errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok && error) *error = errnoText(err);
    return ok;
}

bool RenameNoReplace(const QString& from, const QString& to, QString* error)
{
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) {
            if (error) *error = errnoText(errno);
            return false;
        }
        // A file system without the flag: a hard link fails on an existing name too.
        if (::link(f.constData(), t.constData()) != 0) {
            if (error) *error = errnoText(errno);
            return false;
        }
        ::unlink(f.constData());
    }
    return syncFolderOf(to, error);
}

bool RenameReplace(const QString& from, const QString& to, QString* error)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (error) *error = errnoText(errno);
        return false;
    }
    return syncFolderOf(to, error);
}

bool IsSameFile(const QString& a, const QString& b)
{
    struct stat sa {
    }, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void RemoveDatabaseFile(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}
