#include "data/DatabaseFile.h"

#include "data/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <atomic>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/FileErrors.h"
#include "platform/Log.h"
#include "platform/LooseThreads.h"
#include "platform/OwnFiles.h"

namespace {

// The files the database engine keeps beside a database while it is open or after a crash.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

QString errnoText(int err) { return ErrnoText(err); }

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
    QString error;
    if (!firstText(db, KeyPragmaSql(key), nullptr, &error)) return error;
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
    int noted = 0;
    if (rc != SQLITE_OK) {
        reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    } else {
        noted = NoteEngineFileOpened(path);
        sqlite3_busy_timeout(db, 5000);
        reason = checkOpen(db, key);
    }
    sqlite3_close_v2(db);
    NoteEngineFileClosed(noted);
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

namespace {

// The rename alone, without the folder's sync.
bool renameOnly(const QString& from, const QString& to, PlaceMode mode, QString* error)
{
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    if (mode == PlaceMode::Replace) {
        if (::rename(f.constData(), t.constData()) == 0) return true;
        if (error) *error = errnoText(errno);
        return false;
    }
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0) return true;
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
    return true;
}

}  // namespace

bool RenameNoReplace(const QString& from, const QString& to, QString* error)
{
    return renameOnly(from, to, PlaceMode::NoReplace, error) && syncFolderOf(to, error);
}

bool RenameReplace(const QString& from, const QString& to, QString* error)
{
    return renameOnly(from, to, PlaceMode::Replace, error) && syncFolderOf(to, error);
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
    QFile::remove(path);
    for (const char* suffix : kCompanions) QFile::remove(path + QLatin1String(suffix));
}

QString DiskFullText() { return QStringLiteral("disk penuh, tidak ada ruang untuk menulis file"); }

QString ErrnoText(int err)
{
    if (err == ENOSPC || err == EFBIG || err == EDQUOT) return DiskFullText();
    return FileErrorText(err);
}

namespace {

// The longest name made beside a database file: a temporary file's suffix and then a
// companion's (".backup-XXXXXX-journal").
constexpr int kLongestSuffix = 22;

long limitOf(const QString& folder, int name, long fallback)
{
    errno = 0;
    const long v = ::pathconf(QFile::encodeName(folder).constData(), name);
    return v > 0 ? v : fallback;
}

}  // namespace

QString FileNameTooLong(const QString& target)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const long nameMax = limitOf(folder, _PC_NAME_MAX, NAME_MAX);
    const long nameBytes = long(QFile::encodeName(info.fileName()).size());
    if (nameBytes + kLongestSuffix > nameMax)
        return QStringLiteral("Nama file terlalu panjang untuk sistem file di folder ini: paling banyak %1 byte "
                              "termasuk \".mdb\", nama ini %2 byte. Pakai nama yang lebih pendek.")
            .arg(nameMax - kLongestSuffix)
            .arg(nameBytes);
    const long pathMax = limitOf(folder, _PC_PATH_MAX, PATH_MAX);
    const long pathBytes = long(QFile::encodeName(info.absoluteFilePath()).size());
    if (pathBytes + kLongestSuffix >= pathMax)
        return QStringLiteral("Lokasi file terlalu panjang untuk sistem file: paling banyak %1 byte termasuk "
                              "folder dan nama, yang ini %2 byte. Pilih folder atau nama yang lebih pendek.")
            .arg(pathMax - 1 - kLongestSuffix)
            .arg(pathBytes);
    return {};
}

namespace {

// Where the database engine locks a database file: the pending, reserved and shared bytes
// at 1 GiB (a page it never fills). The byte after them is a held temporary file's.
constexpr off_t kDbLockStart = 0x40000000;
constexpr off_t kDbLockLength = 2 + 510;
constexpr off_t kHeldTemporaryByte = kDbLockStart + kDbLockLength;

using FileId = QPair<quint64, quint64>;  // device, inode

std::optional<FileId> regularFile(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileId(quint64(st.st_dev), quint64(st.st_ino));
}

// Every regular file some process of this computer has open, as far as /proc lets this
// process see (all of them for root, its own user's otherwise). A database connection in
// rollback mode holds no lock between its transactions: only its open descriptor shows it.
// Each open file is asked only what the kernel already knows of it (its kind and identity,
// no question to its file system's server), and the scan runs on a loose thread under the
// share deadline: a file another program holds on a share that stopped answering may hold
// the scan for ever on a file system that asks its server all the same. Nullopt when the
// scan did not end in time: what other programs hold could not be told.
std::optional<QSet<FileId>> filesOpenOnThisComputer()
{
    struct Scan {
        std::atomic_bool done {false};
        QSet<FileId> ids;  // written before done, read only once done
    };
    auto scan = std::make_shared<Scan>();
    RunLooseWithin(
        [scan] {
            QSet<FileId> ids;
            if (DIR* proc = ::opendir("/proc")) {
                while (const dirent* e = ::readdir(proc)) {
                    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
                    const QByteArray fdDir = QByteArrayLiteral("/proc/") + e->d_name + "/fd";
                    DIR* fds = ::opendir(fdDir.constData());
                    if (!fds) continue;  // ended meanwhile, or not ours to see
                    const int dfd = ::dirfd(fds);
                    while (const dirent* f = ::readdir(fds)) {
                        if (f->d_name[0] == '.') continue;
                        struct statx st { };
                        if (::statx(dfd, f->d_name, AT_STATX_DONT_SYNC, STATX_TYPE | STATX_INO, &st) == 0
                            && S_ISREG(st.stx_mode))
                            ids.insert(
                                FileId(quint64(makedev(st.stx_dev_major, st.stx_dev_minor)), quint64(st.stx_ino)));
                    }
                    ::closedir(fds);
                }
                ::closedir(proc);
            }
            scan->ids = std::move(ids);
            scan->done = true;
        },
        kPathDeadlineMs);
    if (!scan->done) {
        qCWarning(lcData).noquote() << "the files open on this computer could not be told: a file does not answer";
        return std::nullopt;
    }
    return scan->ids;
}

// A connection in WAL mode keeps its shared lock on the database file for as long as it is
// open. In the -shm file every live WAL connection holds a read lock on byte 128.
constexpr off_t kShmLiveByte = 128;

// True when a process holds a lock on the bytes. The descriptor opened to ask is closed
// again, which would drop this process's own locks on the file: it is asked only after
// the scan of open files found none of them open here.
bool lockHeld(const QString& path, off_t start, off_t length)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct flock lk { };
    lk.l_type = F_WRLCK;
    lk.l_whence = SEEK_SET;
    lk.l_start = start;
    lk.l_len = length;
    const bool held = ::fcntl(fd, F_GETLK, &lk) == 0 && lk.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// Whether a process holds the file or a companion open. Without the scan's answer it
// cannot be told, and nothing is opened to ask for locks: this process itself may hold the
// file, and closing the descriptor asked with would drop its locks.
FileUse useOf(const QString& path, const std::optional<QSet<FileId>>& open)
{
    const auto main = regularFile(path);
    std::optional<FileId> companions[std::size(kCompanions)];
    bool any = bool(main);
    for (size_t i = 0; i < std::size(kCompanions); ++i) {
        companions[i] = regularFile(path + QLatin1String(kCompanions[i]));
        any = any || companions[i];
    }
    if (!any) return FileUse::Free;  // nothing there that anyone could hold
    if (!open) return FileUse::Unknown;
    if (main && open->contains(*main)) return FileUse::InUse;
    for (const auto& id : companions)
        if (id && open->contains(*id)) return FileUse::InUse;
    if (main && lockHeld(path, kDbLockStart, kDbLockLength + 1)) return FileUse::InUse;
    const QString shm = path + QStringLiteral("-shm");
    return regularFile(shm) && lockHeld(shm, kShmLiveByte, 1) ? FileUse::InUse : FileUse::Free;
}

bool inUse(const QString& path, const std::optional<QSet<FileId>>& open) { return useOf(path, open) != FileUse::Free; }

// The file, its companions and nothing else: whether the scan is needed at all.
bool anyOfTheFiles(const QString& path)
{
    if (regularFile(path)) return true;
    for (const char* suffix : kCompanions)
        if (regularFile(path + QLatin1String(suffix))) return true;
    return false;
}

}  // namespace

FileUse DatabaseFileUse(const QString& path)
{
    // A file that is not there is held by nobody: no need to look at the others' files.
    if (!anyOfTheFiles(path)) return FileUse::Free;
    return useOf(path, filesOpenOnThisComputer());
}

QString FileInUseText()
{
    return QStringLiteral("file tujuan sedang dibuka oleh program lain. Tutup dulu program itu, lalu ulangi.");
}

QString FileUseUnknownText()
{
    return QStringLiteral("tidak dapat diketahui apakah file tujuan sedang dibuka oleh program lain: sebuah file yang "
                          "dibuka program di komputer ini tidak menjawab (folder jaringannya tidak merespons). "
                          "Ulangi setelah folder itu menjawab lagi.");
}

QString FileUseText(FileUse use) { return use == FileUse::InUse ? FileInUseText() : FileUseUnknownText(); }

namespace {

std::atomic_bool hardLinksAllowed {true};

QString temporaryPrefix(const QString& target, TempKind kind)
{
    switch (kind) {
    case TempKind::Backup:
        return target + QStringLiteral(".backup-");
    case TempKind::NewDatabase:
        return target + QStringLiteral(".baru-");
    case TempKind::Older:
        break;
    }
    return target + QStringLiteral(".lama-");
}

const QString kMarkerInfix = QStringLiteral(".tanda-");
const QByteArray kMarkerHeading = "kelvorant-penempatan 1";

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    for (int i = 0; i < 6; ++i)
        out += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
    return out;
}

// The held temporary's own lock: an open-file-description lock, which the database
// engine's own locks and closes on the same file in this process leave alone.
void holdLock(int fd, const QString& path)
{
    struct flock lk { };
    lk.l_type = F_RDLCK;
    lk.l_whence = SEEK_SET;
    lk.l_start = kHeldTemporaryByte;
    lk.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &lk) != 0)
        qCInfo(lcData).noquote() << "temporary file held without a lock:" << path << ErrnoText(errno);
}

bool writeAllSynced(int fd, const QByteArray& bytes, QString* error)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error) *error = ErrnoText(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += n;
    }
    if (::fsync(fd) != 0) {
        if (error) *error = ErrnoText(errno);
        return false;
    }
    return true;
}

}  // namespace

void SetHardLinksForTesting(bool allowed) { hardLinksAllowed = allowed; }

PlacementMarker::PlacementMarker(const QString& target) : target_(target)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString path = target + kMarkerInfix + randomSuffix();
        // Read and write: the lock that shows the run is alive is a read lock, which a
        // descriptor opened for writing only cannot take.
        const int fd
            = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error_ = ErrnoText(errno);
            return;
        }
        fd_ = fd;
        path_ = path;
        holdLock(fd_, path_);
        const QByteArray heading
            = kMarkerHeading + "\ttarget\t" + QFile::encodeName(QFileInfo(target).fileName()) + "\n";
        if (!writeAllSynced(fd_, heading, &error_) || !syncFolderOf(path_, &error_)) {
            ::close(fd_);
            fd_ = -1;
            ::unlink(QFile::encodeName(path_).constData());
            path_.clear();
        }
        return;
    }
    error_ = ErrnoText(EEXIST);
}

PlacementMarker::~PlacementMarker()
{
    if (fd_ < 0) return;
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

bool PlacementMarker::record(const char* role, const QString& file, quint64 device, quint64 inode, QString* error)
{
    if (fd_ < 0) {
        if (error) *error = error_;
        return false;
    }
    const QByteArray line = QByteArray(role) + '\t' + QFile::encodeName(QFileInfo(file).fileName()) + '\t'
        + QByteArray::number(device) + '\t' + QByteArray::number(inode) + '\n';
    return writeAllSynced(fd_, line, error);
}

void PlacementMarker::leaveAsKilledForTesting()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

HeldTemporary::HeldTemporary(PlacementMarker& marker, TempKind kind)
{
    const QString& target = marker.target();
    if (!marker.ok()) {
        error_ = marker.error();
        return;
    }
    const QString prefix = temporaryPrefix(target, kind);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat older { };
    if (kind == TempKind::Older) {
        // The file is held before its second name exists, so that no other run ever sees
        // that name unheld and takes it for one left behind.
        fd_ = ::open(targetName.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0 || ::fstat(fd_, &older) != 0 || !S_ISREG(older.st_mode)) {
            error_ = fd_ < 0 ? errnoText(errno) : QStringLiteral("bukan sebuah file");
            close();
            return;
        }
        holdLock(fd_, target);
        if (!hardLinksAllowed) {
            error_ = errnoText(EPERM);
            close();
            return;
        }
    }
    // A new temporary file is made without a name first where the file system allows it,
    // so that the marker holds its identity before any name leads to it: a kill then leaves
    // nothing or a file the next run knows for the run's own.
    int anonymous = -1;
    struct stat made { };
    auto dropAnonymous = [&anonymous] {
        if (anonymous >= 0) ::close(anonymous);
        anonymous = -1;
    };
    if (kind != TempKind::Older && hardLinksAllowed) {  // naming it is a hard link
        // 0666: the process's umask decides, as for any file it makes.
        anonymous = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                           O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (anonymous >= 0 && ::fstat(anonymous, &made) != 0) dropAnonymous();
    }
    const struct Closer {
        int& fd;
        ~Closer()
        {
            if (fd >= 0) ::close(fd);
        }
    } closeAnonymous {anonymous};
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString path = prefix + randomSuffix();
        const QByteArray name = QFile::encodeName(path);
        if (kind == TempKind::Older) {
            // Recorded with the older file's identity before the name exists: the next
            // run acts on the name only while it is still that file.
            if (!marker.record("older", path, quint64(older.st_dev), quint64(older.st_ino), &error_)) {
                close();
                return;
            }
            if (::link(targetName.constData(), name.constData()) == 0) {
                // Another run may have put a file under the target's name since it was
                // opened: the name must be the held file's.
                struct stat linked { };
                if (::stat(name.constData(), &linked) == 0 && linked.st_dev == older.st_dev
                    && linked.st_ino == older.st_ino) {
                    path_ = path;
                    return;
                }
                ::unlink(name.constData());
                error_ = QStringLiteral("file tujuan berubah");
                close();
                return;
            }
        } else if (anonymous >= 0) {
            // Its identity is recorded under the name before the name leads to it.
            if (!marker.record("temp", path, quint64(made.st_dev), quint64(made.st_ino), &error_)) {
                dropAnonymous();
                close();
                return;
            }
            const QByteArray self = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(anonymous);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                fd_ = anonymous;
                anonymous = -1;
                path_ = path;
                holdLock(fd_, path);
                return;
            }
            // Taken: another name. Anything else: made under its name from the start.
            if (errno != EEXIST) dropAnonymous();
            continue;
        } else {
            // Recorded before it is made; an empty file under the name, which the next
            // run leaves alone, is all a kill before its identity is recorded can leave.
            if (!marker.record("temp", path, 0, 0, &error_)) {
                close();
                return;
            }
            // 0666: the process's umask decides, as for any file it makes.
            fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                path_ = path;
                holdLock(fd_, path);
                if (::fstat(fd_, &made) != 0
                    || !marker.record("temp", path, quint64(made.st_dev), quint64(made.st_ino), &error_)) {
                    if (error_.isEmpty()) error_ = errnoText(errno);
                    ::unlink(name.constData());
                    path_.clear();
                    close();
                }
                return;
            }
        }
        if (errno != EEXIST) {
            error_ = errnoText(errno);
            close();
            return;
        }
    }
    error_ = errnoText(EEXIST);
    close();
}

void HeldTemporary::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

HeldTemporary::~HeldTemporary() { close(); }

namespace {

// Removes the -wal, -shm and -journal beside `path`; false with the reason when one stays.
bool removeCompanions(const QString& path, QString* error)
{
    for (const char* suffix : kCompanions) {
        const QString companion = path + QLatin1String(suffix);
        if (::unlink(QFile::encodeName(companion).constData()) != 0 && errno != ENOENT) {
            if (error) *error = QStringLiteral("%1: %2").arg(companion, errnoText(errno));
            return false;
        }
    }
    return true;
}

// Puts the older file's second name back over `target`: the older file is the database
// under the name again, byte for byte, and the file that was there is gone.
bool putOlderBack(const QString& older, const QString& target, QString* error)
{
    if (removeCompanions(target, error) && RenameReplace(older, target, error)) return true;
    // Never the bad file under the name: without it the older one may still go back.
    RemoveDatabaseFile(target);
    return RenameNoReplace(older, target, nullptr);
}

// What a marker a killed run left says: its target and its files with their identities
// (a later line for a name replaces an earlier one). Only what the run itself can have
// made is kept: names of its target's own temporaries, each with the identity the run
// recorded once the file existed. A line naming anything else (another file of the folder,
// another target's temporary, the target itself) or an identity never recorded (0, 0)
// is passed over, whoever wrote it.
struct MarkerRecord {
    QString target;
    QMap<QString, FileId> temps, olders;
};

bool unknownId(const FileId& id) { return id.first == 0 && id.second == 0; }

// True when `name` is "<targetName><infix>XXXXXX" for one of the infixes: a name this
// program gives the files it makes beside that target.
bool ownName(const QString& name, const QString& targetName, std::initializer_list<const char*> infixes)
{
    static const QRegularExpression suffix(QStringLiteral("^[A-Za-z0-9]{6}$"));
    if (!name.startsWith(targetName)) return false;
    for (const char* infix : infixes) {
        const QString withInfix = targetName + QLatin1String(infix);
        if (name.startsWith(withInfix) && suffix.match(name.mid(withInfix.size())).hasMatch()) return true;
    }
    return false;
}

// The identity of the file under `path` itself: a symbolic link is never followed, and
// anything but a regular file has none.
std::optional<FileId> plainFile(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileId(quint64(st.st_dev), quint64(st.st_ino));
}

std::optional<MarkerRecord> readMarker(const QString& path, const QDir& dir)
{
    if (!plainFile(path)) return std::nullopt;  // a link is nobody's marker
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QByteArray> lines = f.readAll().split('\n');
    auto fileIn = [&dir](const QByteArray& name) -> std::optional<QString> {
        const QString n = QFile::decodeName(name);
        if (n.isEmpty() || n.contains(QLatin1Char('/')) || n == QLatin1String(".") || n == QLatin1String(".."))
            return std::nullopt;
        return dir.filePath(n);
    };
    const QList<QByteArray> heading = lines.value(0).split('\t');
    if (heading.size() != 3 || heading[0] != kMarkerHeading || heading[1] != "target") return std::nullopt;
    MarkerRecord r;
    const auto target = fileIn(heading[2]);
    if (!target) return std::nullopt;
    // A run names its marker after its target: a marker under another name is not one.
    const QString targetName = QFileInfo(*target).fileName();
    if (!ownName(QFileInfo(path).fileName(), targetName, {".tanda-"})) return std::nullopt;
    r.target = *target;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f4 = lines[i].split('\t');
        if (f4.size() != 4) continue;  // a line a kill cut short
        const auto file = fileIn(f4[1]);
        if (!file) continue;
        const FileId id(f4[2].toULongLong(), f4[3].toULongLong());
        const QString name = QFileInfo(*file).fileName();
        if (f4[0] == "temp" && ownName(name, targetName, {".backup-", ".baru-"}))
            r.temps.insert(*file, id);
        else if (f4[0] == "older" && ownName(name, targetName, {".lama-"}))
            r.olders.insert(*file, id);
        else
            qCWarning(lcData).noquote() << "marker names a file that is not its run's own, left alone:" << path << name;
    }
    // A file whose identity was never recorded may be anybody's by now.
    for (QMap<QString, FileId>* files : {&r.temps, &r.olders})
        for (auto it = files->begin(); it != files->end();)
            it = unknownId(it.value()) ? files->erase(it) : std::next(it);
    return r;
}

// A temporary file the run recorded, still that file: removed with its companions. A kill
// between making a file and recording its identity leaves an empty file: it stays, since
// nothing shows it is the run's. Nor is the database in use (`keep`) ever removed.
void settleTemp(const QString& temp, const FileId& recorded, const std::optional<QSet<FileId>>& open,
                const QSet<FileId>& keep)
{
    const auto id = plainFile(temp);
    if (!id) return;
    if (*id != recorded || keep.contains(*id)) {
        qCWarning(lcData).noquote() << "file under a temporary's name is not the one this program made, kept:" << temp;
        return;
    }
    if (inUse(temp, open)) {
        qCInfo(lcData).noquote() << "temporary file in use, kept:" << temp;
        return;
    }
    RemoveDatabaseFile(temp);
    qCInfo(lcData).noquote() << "temporary file left by an interrupted run removed:" << temp;
}

// The second name of an older file that a killed run left. False when it must wait for a
// later run (its replacement cannot be checked now).
bool settleOlder(const QString& older, const FileId& olderRecorded, const MarkerRecord& m, const QStringList& keys,
                 const std::optional<QSet<FileId>>& open, const QSet<FileId>& keep)
{
    const QString& target = m.target;
    const auto olderId = plainFile(older);
    if (!olderId || *olderId != olderRecorded) return true;  // never made, or not ours
    const auto targetId = plainFile(target);
    if (keep.contains(*olderId) || (targetId && keep.contains(*targetId))) {
        qCWarning(lcData).noquote() << "marker names the database in use, left alone:" << older;
        return true;
    }
    if (!targetId) {
        // Killed while it put the older file back.
        QString error;
        if (RenameNoReplace(older, target, &error))
            qCWarning(lcData).noquote() << "older file put back under its name:" << target;
        else
            qCWarning(lcData).noquote() << "older file could not be put back:" << target << error;
        return true;
    }
    if (*targetId == *olderId) {
        // Killed before the rename: the older file is under its name still.
        RemoveDatabaseFile(older);
        qCInfo(lcData).noquote() << "older file's second name left by an interrupted run removed:" << older;
        return true;
    }
    bool runsOwn = false;
    for (const FileId& t : m.temps) runsOwn = runsOwn || t == *targetId;
    if (!runsOwn) {
        // Somebody put another file under the name since: it is theirs, and the older file
        // keeps its second name, which may be its only one.
        qCWarning(lcData).noquote() << "target replaced since an interrupted run; older file kept as" << older;
        return true;
    }
    if (inUse(target, open) || keys.isEmpty()) {
        qCInfo(lcData).noquote() << "older file kept, its replacement cannot be checked now:" << older;
        return false;
    }
    QString bad;
    for (const QString& key : keys) {
        bad = VerifyDatabaseFile(target, key);
        if (bad.isEmpty()) break;
    }
    if (!bad.isEmpty()) {
        QString error;
        if (putOlderBack(older, target, &error))
            qCWarning(lcData).noquote() << "file left by an interrupted run failed its check, older file put back:"
                                        << target << bad;
        else
            qCWarning(lcData).noquote() << "older file could not be put back:" << target << error;
        return true;
    }
    RemoveDatabaseFile(older);
    qCInfo(lcData).noquote() << "older file's second name left by an interrupted run removed:" << older;
    return true;
}

// Why nothing may be renamed onto `target` (OwnFileWriteRefusal), but for a folder there,
// which the rename refuses itself with its own reason.
QString placementRefusal(const QString& target)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
    return OwnFileWriteRefusal(target);
}

}  // namespace

void RemoveStaleTemporaries(const QString& folder, const QStringList& keys, const QStringList& keep)
{
    const QDir dir(folder);
    static const QRegularExpression marker(QStringLiteral("^.+\\.tanda-[A-Za-z0-9]{6}$"));
    QStringList markers;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (marker.match(name).hasMatch()) markers << dir.filePath(name);
    if (markers.isEmpty()) return;
    // Without an answer every marker counts as its run's, still going: nothing is touched.
    const std::optional<QSet<FileId>> open = filesOpenOnThisComputer();
    QSet<FileId> kept;
    for (const QString& path : keep)
        if (const auto id = regularFile(path)) kept.insert(*id);
    for (const QString& path : std::as_const(markers)) {
        if (!plainFile(path)) continue;  // a link is never followed, nor removed
        if (inUse(path, open)) continue;  // its run is still going
        if (QFileInfo(path).size() == 0) {
            // Killed between making its marker and writing it: nothing else was made yet.
            ::unlink(QFile::encodeName(path).constData());
            continue;
        }
        const std::optional<MarkerRecord> m = readMarker(path, dir);
        if (!m) {
            qCWarning(lcData).noquote() << "not a marker of this program, left alone:" << path;
            continue;
        }
        bool settled = true;
        for (auto it = m->olders.cbegin(); it != m->olders.cend(); ++it)
            settled = settleOlder(it.key(), it.value(), *m, keys, open, kept) && settled;
        for (auto it = m->temps.cbegin(); it != m->temps.cend(); ++it) settleTemp(it.key(), it.value(), open, kept);
        if (settled) ::unlink(QFile::encodeName(path).constData());
    }
}

QString VerifyDatabaseFile(const QString& path, const QString& key)
{
    sqlite3* db = nullptr;
    QString reason;
    int noted = 0;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    } else {
        noted = NoteEngineFileOpened(path);
        sqlite3_busy_timeout(db, 5000);
        reason = checkOpen(db, key);
        QString check;
        if (reason.isEmpty() && !firstText(db, "PRAGMA quick_check;", &check, &reason) && reason.isEmpty())
            reason = QStringLiteral("pemeriksaan database gagal");
        if (reason.isEmpty() && check != QLatin1String("ok"))
            reason = QStringLiteral("pemeriksaan database gagal: %1").arg(check);
    }
    sqlite3_close_v2(db);
    NoteEngineFileClosed(noted);
    return reason;
}

PlaceResult PlaceDatabaseFile(const QString& temp, const QString& target, const QString& key, PlaceMode mode,
                              PlacementMarker* marker)
{
    PlaceResult r;
    auto fail = [&r](PlaceResult::Outcome outcome, const QString& why) {
        r.outcome = outcome;
        r.reason = why;
        return r;
    };
    // Only a regular file or nothing is ever replaced, never a link (nor what it leads to).
    if (const QString refusal = placementRefusal(target); !refusal.isEmpty()) return fail(PlaceResult::Failed, refusal);
    if (const FileUse use = DatabaseFileUse(target); use != FileUse::Free)
        return fail(PlaceResult::InUse, FileUseText(use));
    QString error;
    if (!removeCompanions(target, &error)) return fail(PlaceResult::Failed, error);

    // The older file stays whole under its second name until the new one has passed its
    // check under the target's name, which is then its only check.
    std::optional<PlacementMarker> ownMarker;
    if (!marker) {
        ownMarker.emplace(target);
        marker = &*ownMarker;
    }
    std::optional<HeldTemporary> older;
    if (mode == PlaceMode::Replace && regularFile(target)) {
        older.emplace(*marker, TempKind::Older);
        if (!older->ok()) {
            qCInfo(lcData).noquote() << "older file not kept under a second name, the new one is checked first:"
                                     << target << older->error();
            older.reset();
            const QString bad = VerifyDatabaseFile(temp, key);
            // The check's own companions, if a file in WAL mode left any.
            for (const char* suffix : {"-wal", "-shm"}) QFile::remove(temp + QLatin1String(suffix));
            if (!bad.isEmpty()) return fail(PlaceResult::Failed, bad);
        }
    }
    // From here the file under the target's name is the new one: it stays only when whole.
    auto undo = [&](const QString& why) {
        if (older) {
            QString putBack;
            if (!putOlderBack(older->path(), target, &putBack))
                qCWarning(lcData).noquote() << "older file could not be put back:" << target << putBack;
        } else {
            RemoveDatabaseFile(target);
        }
        return fail(PlaceResult::Failed, why);
    };
    // Asked again as the name is taken: the rename replaces whatever is there by then.
    if (const QString refusal = placementRefusal(target); !refusal.isEmpty()) {
        if (older) ::unlink(QFile::encodeName(older->path()).constData());
        return fail(PlaceResult::Failed, refusal);
    }
    if (!renameOnly(temp, target, mode, &error)) {
        if (older) ::unlink(QFile::encodeName(older->path()).constData());
        return fail(PlaceResult::Failed, error);
    }
    if (!syncFolderOf(target, &error)) return undo(error);
    const QString bad = VerifyDatabaseFile(target, key);
    if (!bad.isEmpty()) {
        qCWarning(lcData).noquote() << "database file failed its check at its final path:" << target << bad;
        return undo(bad);
    }
    if (older) ::unlink(QFile::encodeName(older->path()).constData());
    r.outcome = PlaceResult::Placed;
    return r;
}

QString DbErrorText(const DbError& e) { return (e.code() & 0xff) == SQLITE_FULL ? DiskFullText() : e.message(); }

QString EngineFailureText(sqlite3* db, int rc)
{
    const int err = db ? sqlite3_system_errno(db) : 0;
    if ((rc & 0xff) == SQLITE_FULL || err == ENOSPC || err == EFBIG || err == EDQUOT) return DiskFullText();
    // A file the engine could not open, read or write: the system's reason, in words.
    const int primary = rc & 0xff;
    if (err != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY))
        return FileErrorText(err);
    if (db && sqlite3_errcode(db) != SQLITE_OK) return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}
