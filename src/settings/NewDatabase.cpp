#include "settings/NewDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "data/Database.h"
#include "data/DatabaseFile.h"
#include "platform/StationStore.h"
#include "settings/AccountTemplates.h"

namespace {

QString failure(const QString& file, const QString& reason)
{
    return QStringLiteral("Database baru gagal dibuat: %1: %2").arg(file, reason);
}

// Copies `from` into the open, empty file `to` and flushes it to disk.
bool copyInto(const QString& from, QFile& to, QString* error, QString* where)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        *where = from;
        *error = in.errorString();
        return false;
    }
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (to.write(chunk) != chunk.size()) {
            *where = to.fileName();
            *error = to.errorString();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        *where = from;
        *error = in.errorString();
        return false;
    }
    *where = to.fileName();
    if (!to.flush()) {
        *error = to.errorString();
        return false;
    }
    return SyncPath(to.fileName(), error);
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
    return {};
}

QString TemplateDatabasePath() { return QDir(ProgramFolder()).filePath(QStringLiteral("New/data.mdb")); }

NewDatabaseResult CreateNewDatabase(const QString& folder, const QString& name)
{
    NewDatabaseResult r;
    r.message = DatabaseNameRefusal(name);
    r.refused = !r.message.isEmpty();
    if (r.refused) return r;
    const QString target = DatabaseTargetPath(folder, name);
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        r.message = QStringLiteral("File %1 sudah ada, silahkan pakai nama lain !").arg(target);
        r.refused = true;
        return r;
    }
    if (target.contains(QLatin1Char('"')) || target.contains(QLatin1Char('\r')) || target.contains(QLatin1Char('\n'))) {
        r.message = failure(target, QStringLiteral("Lokasi.txt tidak dapat memuat tanda petik atau baris baru"));
        return r;
    }
    const QString source = TemplateDatabasePath();
    if (!QFileInfo(source).isFile()) {
        r.message = failure(source, QStringLiteral("file template tidak ditemukan"));
        return r;
    }

    // The copy is made under a temporary name: a crash or a failure never leaves a
    // half-made file under the target's name.
    QTemporaryFile temp(target + QStringLiteral(".baru-XXXXXX"));
    if (!temp.open()) {
        r.message = failure(target, temp.errorString());
        return r;
    }
    const QString tempPath = temp.fileName();
    QString error, where;
    if (!copyInto(source, temp, &error, &where)) {
        r.message = failure(where, error);
        return r;  // QTemporaryFile removes the file
    }
    temp.close();
    temp.setAutoRemove(false);
    auto discard = [&](const QString& file, const QString& why) {
        RemoveDatabaseFile(tempPath);
        r.message = failure(file, why);
        return r;
    };

    const QString key = DatabaseKeys::mainKey();
    const QString unusable = CheckUsableDatabase(tempPath, key);
    if (!unusable.isEmpty()) return discard(source, unusable);
    try {
        // Opened directly: Lokasi.txt still names the database in use.
        ConnectionPtr conn = Connection::open(tempPath, key);
        r.code = FirstTemplateCode(conn);
        LoadAccountTemplates(conn, r.code);
    } catch (const DbError& e) {
        return discard(tempPath, e.message());
    }
    // The connection is closed: its log is written back into the file.
    if (!SyncPath(tempPath, &error)) return discard(tempPath, error);
    if (!RenameNoReplace(tempPath, target, &error)) return discard(target, error);
    if (!WriteLokasi(target, &error)) {
        RemoveDatabaseFile(target);
        return discard(LokasiPath(), error);
    }
    r.ok = true;
    r.path = target;
    r.message.clear();
    return r;
}
