#pragma once
// The backup copy of the open database: SQLite's online backup API from a read-only
// second connection (the one exception to one handle per file) into a temporary file
// beside the target, keyed with the same key, checked and flushed before it takes the
// target's name. Stations keep writing meanwhile; the copy is the database as it was
// when the copy started.
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

struct BackupRequest {
    QString source;  // the open database file
    QStringList keys;  // tried in order; the first that reads the source keys the copy too
    QString target;  // the backup file; replaced only when the copy is verified
    int pagesPerStep = 256;
    // Called on the copying thread after each step with the pages left and the total.
    std::function<void(int remaining, int total)> progress;
    const std::atomic_bool* cancel = nullptr;  // set to stop between two steps
};

struct BackupResult {
    enum Outcome { Done, Cancelled, Failed } outcome = Failed;
    QString reason;  // when Failed
};

// Runs the whole copy on the calling thread (the window runs it on a worker): refuses a
// name too long for the file system and a target another process holds open, removes the
// temporary files earlier runs left in the target's folder, then one read transaction on
// the source for the whole copy, backup steps into the keyed temporary file, close, reopen
// with the key and PRAGMA quick_check, flush, and PlaceDatabaseFile onto the target. On
// failure or cancel the temporary file is removed and the target is untouched (unless it
// failed its check at its final path, when it is removed).
BackupResult BackupDatabaseFile(const BackupRequest& request);
