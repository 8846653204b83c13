#pragma once
// The backup copy of the open database: SQLite's online backup API from a read-only
// second connection (the one exception to one handle per file) into a temporary file
// beside the target, keyed with the same key, flushed, and checked once it has the
// target's name, the older backup kept until then. Stations keep writing meanwhile; the
// copy is the database as it was when the copy started.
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
// name too long for the file system and a target another process holds open, settles what
// killed earlier runs recorded in the target's folder (RemoveStaleTemporaries with the
// request's keys), records its own files in a marker, then one read transaction on the source for the whole copy,
// backup steps into the keyed temporary file, close, for a target other computers may open a switch to rollback-journal
// mode, flush, and PlaceDatabaseFile onto the target, which checks the copy with the key and PRAGMA quick_check under
// the target's name. On failure or cancel the temporary file is removed and the older backup, if there was one, is
// under the target's name byte for byte (on a file system without hard links, see PlaceDatabaseFile).
BackupResult BackupDatabaseFile(const BackupRequest& request);
