#include "data/Database.h"

#include "platform/Messages.h"
#include "platform/StationStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

ConnectionPtr& appConnectionSlot()
{
    static ConnectionPtr conn;
    return conn;
}

const QString kFallbackMessage
    = QStringLiteral("Database / file Lokasi.txt tidak di temukan, Anda memakai data contoh");

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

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

QString LokasiPath() { return QDir(ProgramFolder()).filePath(QStringLiteral("Lokasi.txt")); }

QString ReadLokasi()
{
    QFile lokasi(LokasiPath());
    if (!lokasi.open(QIODevice::ReadOnly)) return {};
    return ParseLokasiItem(lokasi.readAll());
}

bool WriteLokasi(const QString& databasePath, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (databasePath.trimmed().isEmpty()) return fail(QStringLiteral("nama file database kosong"));
    // The readers take the text up to the next quote on the first line: anything else
    // would point them at another file.
    if (databasePath.contains(QLatin1Char('"')) || databasePath.contains(QLatin1Char('\r'))
        || databasePath.contains(QLatin1Char('\n')))
        return fail(QStringLiteral("nama file tidak boleh berisi tanda petik atau baris baru"));
    QSaveFile file(LokasiPath());
    // Unbuffered: a buffered write that fails at commit can leave an empty file behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(file.errorString());
    const QByteArray line = '"' + databasePath.toUtf8() + "\"\r\n";
    if (file.write(line) != line.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}

void OpenDatabase()
{
    const QDir folder(ProgramFolder());
    QString item;
    try {
        QFile lokasi(folder.filePath(QStringLiteral("Lokasi.txt")));
        if (!lokasi.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Lokasi.txt tidak dapat dibaca"));
        item = ParseLokasiItem(lokasi.readAll());
        lokasi.close();
        if (item.isEmpty()) throw DbError(QStringLiteral("Lokasi.txt kosong"));
        SetAppConnection(Connection::open(item, DatabaseKeys::mainKey()));
        return;
    } catch (const DbError&) {
        // Any failure of the main path leads to the fallback below.
    }

    Messages::information(kFallbackMessage, kAppTitle);
    // The replaced connection is dropped here as the new one is tried; result sets that
    // still use it keep it alive. When the fallback fails too, no connection is left.
    SetAppConnection(nullptr);
    const QString sample = folder.filePath(QStringLiteral("kelvorant.mdb"));
    if (QFileInfo::exists(sample))
        SetAppConnection(Connection::open(sample, DatabaseKeys::mainKey()));
    else
        SetAppConnection(Connection::open(item, DatabaseKeys::alternativeKey()));
}

ConnectionPtr AppConnection()
{
    if (!appConnectionSlot()) OpenDatabase();
    return appConnectionSlot();
}

void SetAppConnection(ConnectionPtr conn) { appConnectionSlot() = std::move(conn); }
