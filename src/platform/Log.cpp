#include "platform/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <cstdio>

Q_LOGGING_CATEGORY(lcPlatform, "kv.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcData, "kv.data", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCore, "kv.core", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "kv.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApp, "kv.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSales, "kv.sales", QtInfoMsg)
Q_LOGGING_CATEGORY(lcReceipt, "kv.receipt", QtInfoMsg)
Q_LOGGING_CATEGORY(lcItems, "kv.items", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCustomers, "kv.customers", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStock, "kv.stock", QtInfoMsg)
Q_LOGGING_CATEGORY(lcClosing, "kv.closing", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "kv.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(lcReports, "kv.reports", QtInfoMsg)

namespace {

QMutex& logMutex()
{
    static QMutex m;
    return m;
}

const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

// Appends one line; moves a full file aside first, so the log never grows past twice
// the cap.
void appendToFile(const QString& path, const QByteArray& line)
{
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    if (info.exists() && info.size() + line.size() > Log::kMaxFileBytes) {
        const QString old = path + QStringLiteral(".1");
        QFile::remove(old);
        QFile::rename(path, old);
    } else if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
    }
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(line);
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    const QByteArray line
        = QStringLiteral("%1 [%2] %3: %4\n")
              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                   QLatin1String(levelName(type)), QLatin1String(context.category ? context.category : "default"), msg)
              .toUtf8();
    // A message raised while the file is being written (by Qt's file classes) goes to
    // standard error only, so the handler never waits on itself.
    thread_local bool inside = false;
    if (inside) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        return;
    }
    inside = true;
    {
        QMutexLocker lock(&logMutex());
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
        appendToFile(Log::filePath(), line);
    }
    inside = false;
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

void Log::install()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    qInstallMessageHandler(handler);
}

QString Log::filePath()
{
    const QString env = qEnvironmentVariable("KELVORANT_LOG");
    if (!env.isEmpty()) return env;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("kelvorant.log"));
}

void LogIgnored(LogCategory category, const char* where, const std::exception& e)
{
    qCWarning(category).noquote() << "ignored failure in" << where << ":" << QString::fromUtf8(e.what());
}
