#include "data/AppDatabase.h"

#include "data/SchemaUpgrade.h"
#include "platform/FileErrors.h"
#include "platform/Log.h"
#include "platform/LooseThreads.h"
#include "platform/Messages.h"
#include "platform/OwnFiles.h"
#include "platform/StationStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

const QString kFallbackMessage
    = QStringLiteral("Database / file Lokasi.txt tidak di temukan, Anda memakai data contoh");
// The same, where there is no sample to go on with.
const QString kNotFoundMessage = QStringLiteral("Database / file Lokasi.txt tidak di temukan");
const QString kSilentQuestion
    = QStringLiteral("Lokasi database tidak menjawab (folder jaringannya tidak merespons):\r\n%1"
                     "\r\n\r\nPilih Ya untuk mencoba lagi, Tidak untuk keluar dari program.");
const QString kBusyQuestion = QStringLiteral("Database sedang dipakai oleh program lain dan belum dapat dibuka:\r\n%1"
                                             "\r\n\r\nPilih Ya untuk mencoba lagi, Tidak untuk keluar dari program.");
const QString kUnwritableMessage = QStringLiteral("Database tidak dapat ditulis:\r\n%1\r\n(%2)\r\n\r\n"
                                                  "Periksa hak akses file dan foldernya. Program dihentikan.");
const QString kHeldInWalMessage
    = QStringLiteral("Database sedang dibuka dalam mode satu komputer di komputer lain:\r\n%1\r\n\r\n"
                     "Tutup program di komputer-komputer lain, lalu jalankan program ini lagi. Program dihentikan.");
const QString kLokasiRefusedMessage = QStringLiteral("File %1 tidak dibaca: %2");
const QString kUnusableDatabaseMessage = QStringLiteral("Database %1 tidak dapat dipakai: %2.");
const QString kUpgradeFailedMessage
    = QStringLiteral("Database tidak dapat diperbarui ke susunan tabel yang baru:\r\n%1\r\n(%2)\r\n\r\n"
                     "Program dihentikan.");

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Why the path Lokasi.txt names cannot hold the database, as the system answered for it:
// it is (or a link leads to) a folder, a device, a FIFO or a socket, or the system could not
// look at it (a link loop, a part of the path that is no folder, a share whose server is
// gone). Empty for a regular file or nothing there.
QString placeProblem(const PathAnswer& place)
{
    QString why;
    if (place.error == 0 && place.mode != 0 && !S_ISREG(place.mode))
        why = NotRegularFileText(place.mode);
    else if (place.error != 0 && place.error != ENOENT)
        why = FileErrorText(place.error);
    if (!why.isEmpty()) why[0] = why.at(0).toLower();
    return why;
}

}  // namespace

QString ProgramFolder()
{
    const QString home = qEnvironmentVariable("KELVORANT_HOME");
    if (!home.isEmpty()) return home;
    return QCoreApplication::applicationDirPath();
}

QString ParseLokasiItem(const QByteArray& content)
{
    // Only the first line counts; the file is written with CR LF, but a lone CR or LF ends
    // the line too.
    qsizetype end = 0;
    while (end < content.size() && content.at(end) != '\r' && content.at(end) != '\n') ++end;
    const QString line = QString::fromUtf8(content.constData(), end);

    qsizetype i = 0;
    while (i < line.size() && isBlank(line.at(i))) ++i;
    if (i < line.size() && line.at(i) == QLatin1Char('"')) {
        // A quoted item runs to the closing quote (or the end of the line), commas included.
        const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
        return line.mid(i + 1, close < 0 ? -1 : close - i - 1);
    }
    const qsizetype comma = line.indexOf(QLatin1Char(','), i);
    return line.mid(i, comma < 0 ? -1 : comma - i).trimmed();
}

namespace {

// A failure of the shop's own database that ends the start instead of falling back.
class StopStart : public DbError {
public:
    using DbError::DbError;
};

int primaryCode(const DbError& e) { return e.code() & 0xff; }

bool isBusy(const DbError& e) { return primaryCode(e) == SQLITE_BUSY || primaryCode(e) == SQLITE_LOCKED; }

// A file that exists but cannot be opened for writing (a read-only file, folder or medium).
bool isUnwritable(const DbError& e, const QString& path)
{
    const int c = primaryCode(e);
    return c == SQLITE_READONLY || c == SQLITE_PERM || (c == SQLITE_CANTOPEN && QFileInfo(path).isFile());
}

// Opens a database that must be written: another process holding the write lock past the
// busy timeout asks whether to try again (No ends the start); a file that cannot be
// written stops the start with its reason. Any other failure reaches the caller as it is.
ConnectionPtr openForWriting(const QString& path, const QString& key)
{
    for (;;) {
        try {
            ConnectionPtr conn = Connection::open(path, key);
            // The file is whole pages: one that ends inside a page was cut short, and its
            // first pages reading well says nothing of the rest.
            const qint64 pageSize = conn->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
            if (pageSize > 0 && QFileInfo(path).size() % pageSize != 0)
                throw DbError(QStringLiteral("file database terpotong: %1").arg(path), SQLITE_CORRUPT);
            conn->checkWritable();
            try {
                UpgradeSchema(conn);
            } catch (const DbError& e) {
                if (isBusy(e)) throw;
                // The file is this shop's database: never swap it for the sample.
                qCCritical(lcData).noquote() << "database upgrade failed:" << path << e.message();
                throw StopStart(kUpgradeFailedMessage.arg(QDir::toNativeSeparators(path), e.message()), e.code());
            }
            return conn;
        } catch (const StopStart&) {
            throw;
        } catch (const WalHeldElsewhere& e) {
            // A shared file must leave WAL first, and only with no one else on it: nothing
            // was changed, and trying again cannot help while the others run.
            qCCritical(lcData).noquote() << "start-up refused:" << e.message();
            throw StopStart(kHeldInWalMessage.arg(QDir::toNativeSeparators(path)), e.code());
        } catch (const DbError& e) {
            if (isBusy(e)) {
                qCWarning(lcData).noquote() << "database busy at start-up:" << path << e.message();
                if (Messages::question(kBusyQuestion.arg(QDir::toNativeSeparators(path)), kAppTitle, true)) continue;
                qCWarning(lcData).noquote() << "start-up ended by the user: database busy";
                throw DatabaseOpenCancelled(QStringLiteral("Database sedang dipakai: %1").arg(path));
            }
            if (isUnwritable(e, path)) {
                qCCritical(lcData).noquote() << "database cannot be written:" << path << e.message();
                throw StopStart(kUnwritableMessage.arg(QDir::toNativeSeparators(path), e.message()), e.code());
            }
            throw;
        }
    }
}

struct AppDatabase {
    ConnectionPtr conn;
    bool fallback = false;  // opened by the fallback, not from Lokasi.txt
};

AppDatabase& appDatabase()
{
    static AppDatabase db;
    return db;
}

}  // namespace

QString DatabaseOpenProblem(const QString& path, const DbError& e)
{
    const QFileInfo info(path);
    if (info.exists() && info.size() == 0) return QStringLiteral("file database kosong (0 byte)");
    QFile file(path);
    QByteArray head;
    // Never while the database engine holds the file here: closing the descriptor read with
    // would drop every lock the engine holds on it.
    if (info.isFile() && !HeldByDatabaseEngine(path) && file.open(QIODevice::ReadOnly)) head = file.read(16);
    // A plain SQLite file starts with its format's name; this program's are encrypted whole.
    if (head == QByteArray("SQLite format 3", 16))
        return QStringLiteral("file ini database SQLite biasa tanpa kunci, bukan database program ini");
    const int code = e.code() & 0xff;
    // Whole pages or nothing: a file cut short ends inside one.
    if ((code == SQLITE_NOTADB || code == SQLITE_CORRUPT) && info.size() % 512 != 0)
        return QStringLiteral("file database rusak atau terpotong");
    if (code == SQLITE_CORRUPT) return QStringLiteral("file database rusak");
    if (code == SQLITE_NOTADB)
        return QStringLiteral("kunci database tidak cocok, atau file rusak atau bukan database program ini");
    return TranslateFileError(e.message());
}

QString LokasiPath() { return QDir(ProgramFolder()).filePath(QStringLiteral("Lokasi.txt")); }

QString ReadLokasi(QString* problem)
{
    // Only a regular file of a few lines: a link to a device, a FIFO or a huge file is
    // refused before anything is read from it.
    const OwnFile lokasi = ReadOwnFile(LokasiPath());
    if (lokasi.status == OwnFile::Status::Refused) {
        qCWarning(lcData).noquote() << "Lokasi.txt refused:" << lokasi.refusal;
        if (problem) *problem = kLokasiRefusedMessage.arg(QDir::toNativeSeparators(LokasiPath()), lokasi.refusal);
        return {};
    }
    if (lokasi.status == OwnFile::Status::Missing) return {};
    const QString item = ParseLokasiItem(lokasi.bytes);
    // A relative path names a file beside the program, wherever the program was started from.
    if (item.isEmpty() || QDir::isAbsolutePath(item)) return item;
    return QDir::cleanPath(QDir(ProgramFolder()).absoluteFilePath(item));
}

QString LokasiRefusal(const QString& databasePath)
{
    if (databasePath.trimmed().isEmpty()) return QStringLiteral("nama file database kosong");
    // The readers take the first line only.
    if (databasePath.contains(QLatin1Char('\r')) || databasePath.contains(QLatin1Char('\n')))
        return QStringLiteral("nama file tidak boleh berisi baris baru");
    // A quoted item ends at the next quote: a path with a quote of its own is written
    // bare, and a bare item ends at a comma and loses blanks and a quote at its start.
    if (databasePath.contains(QLatin1Char('"'))
        && (databasePath.contains(QLatin1Char(',')) || databasePath.startsWith(QLatin1Char('"'))
            || databasePath.trimmed() != databasePath))
        return QStringLiteral("nama file yang berisi tanda petik tidak boleh berisi koma, diawali tanda petik, "
                              "atau diawali/diakhiri spasi");
    return {};
}

bool WriteLokasi(const QString& databasePath, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (const QString refusal = LokasiRefusal(databasePath); !refusal.isEmpty()) return fail(refusal);
    // Put in place only over a regular file or where none is: never through a link, never
    // over a device.
    OwnFileSave save(LokasiPath());
    // Unbuffered: a buffered write that fails at commit can leave an empty file behind.
    if (!save.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(save.why());
    QSaveFile& file = save.file();
    const QByteArray item
        = databasePath.contains(QLatin1Char('"')) ? databasePath.toUtf8() : '"' + databasePath.toUtf8() + '"';
    const QByteArray line = item + "\r\n";
    if (file.write(line) != line.size()) {
        const QString why = FileErrorText(file);
        save.cancel();
        return fail(why);
    }
    if (!save.commit()) return fail(save.why());
    return true;
}

void OpenDatabase()
{
    const QDir folder(ProgramFolder());
    // Read on every call, and closed again whatever it holds.
    QString lokasiProblem;
    const QString item = ReadLokasi(&lokasiProblem);
    AppDatabase& app = appDatabase();

    if (app.conn) {
        // The running program stays on the database it opened at start-up: every result
        // set, transaction and claim shares that one handle, and a new location takes
        // effect at the next start.
        // On the fallback the start told the user once; the windows opened later do not
        // tell it again.
        if (!app.fallback && (item.isEmpty() || !app.conn->opens(item, DatabaseKeys::mainKey()))) {
            qCInfo(lcData).noquote() << "Lokasi.txt no longer names the open database; it stays open:"
                                     << app.conn->path();
        }
        return;
    }

    // Start-up. Only a Lokasi.txt that is missing, unreadable or names no database (a
    // missing or empty file, another key, no database at all) leads to the fallback; a
    // database that is busy, cannot be written or whose place does not answer is never
    // swapped for the sample.
    PathAnswer place;
    // The place is asked where the start does not wait on it: a share whose server stopped
    // would hold the start, with no window and no word, for as long as it is stopped.
    while (!item.isEmpty()) {
        place = AskPath(item, kPathDeadlineMs);
        if (place.answered) break;
        qCWarning(lcData).noquote() << "the database's place does not answer:" << item;
        if (Messages::question(kSilentQuestion.arg(QDir::toNativeSeparators(item)), kAppTitle, true)) continue;
        qCWarning(lcData).noquote() << "start-up ended by the user: the database's place does not answer";
        throw DatabaseOpenCancelled(QStringLiteral("Lokasi database tidak menjawab: %1").arg(item));
    }
    if (!item.isEmpty() && place.error == 0 && S_ISREG(place.mode)) {
        try {
            SetAppConnection(openForWriting(item, DatabaseKeys::mainKey()));
            return;
        } catch (const DatabaseOpenCancelled&) {
            throw;
        } catch (const StopStart&) {
            throw;
        } catch (const DbError& e) {
            qCWarning(lcData).noquote() << "database named in Lokasi.txt not usable:" << item << e.message();
            // Nobody rings up a day's sales into the sample without knowing why.
            Messages::warning(
                kUnusableDatabaseMessage.arg(QDir::toNativeSeparators(item), DatabaseOpenProblem(item, e)), kAppTitle);
        }
    } else if (const QString why = placeProblem(place); !item.isEmpty() && !why.isEmpty()) {
        qCWarning(lcData).noquote() << "Lokasi.txt names no usable file:" << item << why;
        Messages::warning(kUnusableDatabaseMessage.arg(QDir::toNativeSeparators(item), why), kAppTitle);
    } else {
        qCWarning(lcData).noquote() << "Lokasi.txt missing, unreadable or naming no file:" << item;
        if (!lokasiProblem.isEmpty()) Messages::warning(lokasiProblem, kAppTitle);
    }

    const QString sample = folder.filePath(QStringLiteral("kelvorant.mdb"));
    const bool haveSample = QFileInfo::exists(sample);
    // Only a sample that is there is said to be in use.
    const QString message = haveSample ? kFallbackMessage : kNotFoundMessage;
    Messages::information(message, kAppTitle);
    ConnectionPtr conn = haveSample ? openForWriting(sample, DatabaseKeys::mainKey())
                                    : openForWriting(item, DatabaseKeys::alternativeKey());
    SetAppConnection(std::move(conn));
    app.fallback = true;
}

ConnectionPtr AppConnection()
{
    if (!appDatabase().conn) OpenDatabase();
    return appDatabase().conn;
}

void SetAppConnection(ConnectionPtr conn)
{
    appDatabase().conn = std::move(conn);
    appDatabase().fallback = false;
}
