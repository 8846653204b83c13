#include "data/DbErrorBox.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <QWidget>

#include "platform/Clock.h"
#include "platform/FileErrors.h"
#include "platform/Log.h"
#include "platform/Messages.h"

namespace {
// When each kind of failure was last seen.
QHash<QString, QDateTime>& lastSeen()
{
    static QHash<QString, QDateTime> seen;
    return seen;
}
}  // namespace

void ShowDbError(const DbError& e, const QString& doing, QWidget* parent)
{
    const QString window = parent && parent->window() ? parent->window()->objectName() : QString();
    qCWarning(lcData).noquote() << QStringLiteral("database error in %1: %2: %3 (code %4)")
                                       .arg(window.isEmpty() ? QStringLiteral("-") : window,
                                            doing.isEmpty() ? QStringLiteral("-") : doing, e.message())
                                       .arg(e.code());

    // A worker thread (a report job with its own connection) shows no box: its owner
    // reports the failure; the log has it.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) return;

    QHash<QString, QDateTime>& seen = lastSeen();
    const QString kind = QStringLiteral("%1\n%2\n%3").arg(doing, QString::number(e.code()), e.message());
    const QDateTime now = Clock::instance().now();
    const QDateTime last = seen.value(kind);
    const bool repeat = last.isValid() && last.secsTo(now) >= 0 && last.secsTo(now) < kDbErrorBurstSecs;
    if (seen.size() > 100) seen.clear();
    seen.insert(kind, now);
    if (repeat) return;
    // The engine speaks English about files ("file is encrypted or is not a database"):
    // the box says it in the boxes' language.
    const QString text = TranslateFileError(e.message());
    Messages::critical(doing.isEmpty() ? text : QStringLiteral("%1\r\n%2").arg(doing, text), QString(), parent);
    // The burst runs from when the box was closed, not from when it opened.
    seen.insert(kind, Clock::instance().now());
}

void ResetDbErrorBurst() { lastSeen().clear(); }
