#pragma once
// Diagnostics: one logging category per layer and subsystem folder, written to standard
// error and to a size-capped log file in the user's data folder (kelvorant.log, with one
// older file kelvorant.log.1). $KELVORANT_LOG names another file (tests point it into
// their program folder). Passwords, database keys and customer passwords are never
// passed to a log call.
#include <QLoggingCategory>
#include <QString>
#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)  // kv.platform
Q_DECLARE_LOGGING_CATEGORY(lcData)  // kv.data
Q_DECLARE_LOGGING_CATEGORY(lcCore)  // kv.core
Q_DECLARE_LOGGING_CATEGORY(lcUi)  // kv.ui: every message box shown
Q_DECLARE_LOGGING_CATEGORY(lcApp)  // kv.app
Q_DECLARE_LOGGING_CATEGORY(lcSales)  // kv.sales
Q_DECLARE_LOGGING_CATEGORY(lcReceipt)  // kv.receipt
Q_DECLARE_LOGGING_CATEGORY(lcItems)  // kv.items
Q_DECLARE_LOGGING_CATEGORY(lcCustomers)  // kv.customers
Q_DECLARE_LOGGING_CATEGORY(lcStock)  // kv.stock
Q_DECLARE_LOGGING_CATEGORY(lcClosing)  // kv.closing
Q_DECLARE_LOGGING_CATEGORY(lcSettings)  // kv.settings
Q_DECLARE_LOGGING_CATEGORY(lcReports)  // kv.reports

// A category as the declarations above give it (lcData and the like).
using LogCategory = const QLoggingCategory& (*)();

namespace Log {
// The largest the log file grows before it is moved to "<file>.1" (replacing the older one).
inline constexpr qint64 kMaxFileBytes = 1024 * 1024;

// Routes every Qt log message to standard error and the log file. Idempotent.
void install();
// The log file: $KELVORANT_LOG when set, else kelvorant.log in the user's data folder.
QString filePath();
}  // namespace Log

// Logs an error that is caught and deliberately passed over (a routine that goes on past
// a failing step), so the failure can still be diagnosed. `where` says what was being done.
void LogIgnored(LogCategory category, const char* where, const std::exception& e);

// Runs one step of a routine that goes on past failing steps (a window's start-up): a
// failure of the step is logged with LogIgnored and the routine goes on.
template <class F> void RunTolerant(LogCategory category, const char* where, F&& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        LogIgnored(category, where, e);
    }
}
