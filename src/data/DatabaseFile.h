#pragma once
// Whole-file work on database files: whether a file can serve as the shop's database,
// and the durable file steps that creating and copying one rely on (flush to disk,
// rename with or without replacing, same-file test).
#include <QString>
#include <QStringList>

// The tables every database of this program holds (db/schema.sql).
const QStringList& SchemaTables();

// Why the file at `path` cannot be the shop's database, or an empty text when it can: it
// opens as SQLCipher with `key`, its first page reads, and every schema table is there.
// The file is opened read-only and nothing is written to it (no journal-mode change).
QString CheckUsableDatabase(const QString& path, const QString& key);

// Flushes a file's contents (or a folder's entries) to the disk. False with the reason.
bool SyncPath(const QString& path, QString* error = nullptr);
// Renames `from` to `to` only when `to` does not exist; the folder is synced afterwards.
bool RenameNoReplace(const QString& from, const QString& to, QString* error = nullptr);
// Renames `from` onto `to`, replacing it in one step; the folder is synced afterwards.
bool RenameReplace(const QString& from, const QString& to, QString* error = nullptr);
// True when both paths name the same file, by any spelling or link.
bool IsSameFile(const QString& a, const QString& b);
// Removes a database file with its -wal, -shm and -journal companions.
void RemoveDatabaseFile(const QString& path);
