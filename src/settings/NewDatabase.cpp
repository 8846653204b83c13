#include "settings/NewDatabase.h"

#include "platform/ControlCharacters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "core/UserStore.h"
#include "data/AppDatabase.h"
#include "data/DatabaseFile.h"
#include "platform/FileErrors.h"
#include "platform/OwnFiles.h"
#include "platform/StationStore.h"
#include "settings/AccountTemplates.h"

namespace {

QString failure(const QString& file, const QString& reason)
{
    return QStringLiteral("Database baru gagal dibuat: %1: %2").arg(file, reason);
}

// Copies `from` into the empty file `to` and flushes it to disk; on failure `where` names
// the file that failed.
bool copyInto(const QString& from, const QString& to, QString* error, QString* where)
{
    QFile in(from);
    // A template chosen as the database in use is held by the database engine here: the
    // descriptor read with would drop the engine's locks on it when closed.
    if (HeldByDatabaseEngine(from)) {
        *where = from;
        *error = QStringLiteral("file template sedang dipakai sebagai database program ini");
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        *where = from;
        *error = FileErrorText(in);
        return false;
    }
    *where = to;
    // Plain writes: their errno tells a full disk from other failures.
    const int fd = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        *error = ErrnoText(errno);
        return false;
    }
    bool ok = true;
    QByteArray chunk;
    while (ok && !(chunk = in.read(1 << 20)).isEmpty()) {
        for (qsizetype done = 0; ok && done < chunk.size();) {
            const ssize_t n = ::write(fd, chunk.constData() + done, size_t(chunk.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                *error = ErrnoText(n < 0 ? errno : ENOSPC);
                ok = false;
            } else {
                done += n;
            }
        }
    }
    if (ok && in.error() != QFileDevice::NoError) {
        *where = from;
        *error = FileErrorText(in);
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        *error = ErrnoText(errno);
        ok = false;
    }
    ::close(fd);
    return ok;
}

}  // namespace

QString DatabaseTargetPath(const QString& folder, const QString& name)
{
    const QString file = name.endsWith(QLatin1String(".mdb"), Qt::CaseSensitive) ? name : name + QStringLiteral(".mdb");
    return QDir(folder).filePath(file);
}

QString DatabaseNameRefusal(const QString& name)
{
    if (name.trimmed().isEmpty()) return QStringLiteral("Nama file data harus diisi !");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("Nama file tidak boleh berisi / atau \\ !");
    if (const QString refusal = ControlCharacterFileRefusal(name); !refusal.isEmpty()) return refusal;
    return {};
}

QString DatabaseTargetRefusal(const QString& folder, const QString& name)
{
    const QString refusal = DatabaseNameRefusal(name);
    return refusal.isEmpty() ? FileNameTooLong(DatabaseTargetPath(folder, name)) : refusal;
}

QString TemplateDatabasePath() { return QDir(ProgramFolder()).filePath(QStringLiteral("New/data.mdb")); }

NewDatabaseResult CreateNewDatabase(const QString& folder, const QString& name)
{
    NewDatabaseResult r;
    r.message = DatabaseTargetRefusal(folder, name);
    r.refused = !r.message.isEmpty();
    if (r.refused) return r;
    const QString target = DatabaseTargetPath(folder, name);
    // A link, a device, a FIFO, a socket or a folder under the name: said for what it is.
    if (const QString refusal = OwnFileWriteRefusal(target); !refusal.isEmpty()) {
        r.message = QStringLiteral("File %1 tidak dapat dipakai: %2").arg(target, refusal);
        r.refused = true;
        return r;
    }
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        r.message = QStringLiteral("File %1 sudah ada, silahkan pakai nama lain !").arg(target);
        r.refused = true;
        return r;
    }
    if (const QString refusal = LokasiRefusal(target); !refusal.isEmpty()) {
        r.message = failure(target, QStringLiteral("Lokasi.txt tidak dapat memuatnya: %1").arg(refusal));
        return r;
    }
    const QString source = TemplateDatabasePath();
    if (!QFileInfo(source).isFile()) {
        r.message = failure(source, QStringLiteral("file template tidak ditemukan"));
        return r;
    }

    // The database in use is never touched, whatever a marker says.
    RemoveStaleTemporaries(QFileInfo(target).absolutePath(), {DatabaseKeys::mainKey(), DatabaseKeys::alternativeKey()},
                           {ReadLokasi()});
    // The copy is made under a temporary name: a crash or a failure never leaves a
    // half-made file under the target's name.
    QString error, where;
    // Every file this run makes beside the target is recorded here first.
    PlacementMarker marker(target);
    const HeldTemporary temp(marker, TempKind::NewDatabase);
    if (!temp.ok()) {
        r.message = failure(target, temp.error());
        return r;
    }
    const QString tempPath = temp.path();
    auto discard = [&](const QString& file, const QString& why) {
        RemoveDatabaseFile(tempPath);
        r.message = failure(file, why);
        return r;
    };
    // The user knows the target, not the temporary name.
    if (!copyInto(source, tempPath, &error, &where)) return discard(where == tempPath ? target : where, error);

    const QString key = DatabaseKeys::mainKey();
    const QString unusable = CheckUsableDatabase(tempPath, key);
    if (!unusable.isEmpty()) return discard(source, unusable);
    try {
        // Opened directly: Lokasi.txt still names the database in use.
        ConnectionPtr conn = Connection::open(tempPath, key);
        r.code = FirstTemplateCode(conn);
        LoadAccountTemplates(conn, r.code);
        // Every copy of the template would otherwise hold the template's one hash.
        UserStore::ResaltPassword(conn, UserStore::FirstUserPassword());
    } catch (const DbError& e) {
        return discard(target, DbErrorText(e));
    } catch (const std::runtime_error& e) {  // the password could not be hashed
        return discard(target, QString::fromLocal8Bit(e.what()));
    }
    // The connection is closed: its log is written back into the file.
    if (!SyncPath(tempPath, &error)) return discard(target, error);
    const PlaceResult placed = PlaceDatabaseFile(tempPath, target, key, PlaceMode::NoReplace, &marker);
    if (placed.outcome != PlaceResult::Placed) return discard(target, placed.reason);
    if (!WriteLokasi(target, &error)) {
        RemoveDatabaseFile(target);
        return discard(LokasiPath(), error);
    }
    r.ok = true;
    r.path = target;
    r.message.clear();
    return r;
}
