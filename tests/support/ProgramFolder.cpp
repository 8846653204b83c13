#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>

#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"

namespace {
QString builtDatabase(DbContent content)
{
    return content == DbContent::Sample ? QStringLiteral(KV_BUILD_DIR "/kelvorant.mdb")
                                        : QStringLiteral(KV_BUILD_DIR "/New/data.mdb");
}
}  // namespace

void ProgramFolder::copyDatabase(DbContent content, const QString& path)
{
    QFile::remove(path);
    if (!QFile::copy(builtDatabase(content), path))
        throw DbError(QStringLiteral("cannot copy the built database to ") + path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

ProgramFolder::ProgramFolder(DbContent content, QDateTime now)
    : recorder_(std::make_shared<MessageRecorder>()), clock_(std::make_shared<FakeClock>(now))
{
    oldHome_ = qgetenv("KELVORANT_HOME");
    oldStation_ = qgetenv("KELVORANT_STATION");
    oldLog_ = qgetenv("KELVORANT_LOG");
    qputenv("KELVORANT_HOME", dir().toLocal8Bit());
    qputenv("KELVORANT_LOG", logPath().toLocal8Bit());
    qputenv("KELVORANT_STATION", stationPath().toLocal8Bit());
    copyDatabase(content, databasePath());
    QFile lokasi(QDir(dir()).filePath(QStringLiteral("Lokasi.txt")));
    if (lokasi.open(QIODevice::WriteOnly))
        lokasi.write("\"" + QDir::toNativeSeparators(databasePath()).toLocal8Bit() + "\"\r\n");
    lokasi.close();
    oldSink_ = Messages::setSink(recorder_);
    Clock::install(clock_);
    OpenDatabase();
}

ProgramFolder::~ProgramFolder()
{
    SetAppConnection(nullptr);
    ResetDbErrorBurst();
    Clock::install(nullptr);
    Messages::setSink(oldSink_);
    qputenv("KELVORANT_HOME", oldHome_);
    qputenv("KELVORANT_STATION", oldStation_);
    qputenv("KELVORANT_LOG", oldLog_);
}

QString ProgramFolder::databasePath() const { return QDir(dir()).filePath(QStringLiteral("data.mdb")); }
QString ProgramFolder::logPath() const { return QDir(dir()).filePath(QStringLiteral("kelvorant.log")); }
QString ProgramFolder::stationPath() const { return QDir(dir()).filePath(QStringLiteral("station.ini")); }
ConnectionPtr ProgramFolder::db() const { return AppConnection(); }
int ProgramFolder::exec(const QString& sql, const QVariantList& params) const { return db()->exec(sql, params); }
QVariant ProgramFolder::scalar(const QString& sql, const QVariantList& params) const
{
    return db()->scalar(sql, params);
}
