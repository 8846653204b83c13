#pragma once
// The application-wide connection and how it is found: the path in Lokasi.txt beside
// the program, falling back to the bundled sample database.
#include "data/Connection.h"

// The program folder: $KELVORANT_HOME when set, else the executable's folder.
QString ProgramFolder();

// The first item of Lokasi.txt's text: a quoted item is taken whole without its quotes
// (commas included); an unquoted one ends at the first comma or the end of the line and
// loses its surrounding blanks. Empty when there is none.
QString ParseLokasiItem(const QByteArray& content);

// The full name of Lokasi.txt in the program folder.
QString LokasiPath();
// The database path Lokasi.txt names (its first item), empty when it is missing or unreadable.
// A relative path is taken from the program folder, where Lokasi.txt lies. Only a regular
// file of a few KiB is read: otherwise (a device, a FIFO, a folder, a huge file) the path is
// empty and `problem`, when given, says why in Indonesian.
QString ReadLokasi(QString* problem = nullptr);
// Why the database file at `path` did not open as this program's (failing with `e`), in
// Indonesian: empty (0 bytes), a plain SQLite file, damaged or cut short, a key that does
// not fit; else the engine's reason translated.
QString DatabaseOpenProblem(const QString& path, const DbError& e);
// Rewrites Lokasi.txt atomically as one line: the path between double quotes, CR LF,
// UTF-8. A path that holds a double quote itself is written without the quotes, which
// the readers take whole up to a comma or the line's end. A path the file cannot hold
// (LokasiRefusal) is refused. False with the reason when refused or when the file cannot
// be written; the old file then stays as it was.
bool WriteLokasi(const QString& databasePath, QString* error = nullptr);
// Why Lokasi.txt cannot hold the path, in words for the user; empty when it can: an empty
// path, a line break, or a double quote beside a comma or blanks at either end (which no
// reader would take back whole).
QString LokasiRefusal(const QString& databasePath);

// The start of the program's run may end here by the user's choice (the database is busy
// and the user chose not to try again); the caller ends the program without a further box.
class DatabaseOpenCancelled : public DbError {
public:
    using DbError::DbError;
};

// At start-up (no database open yet) makes AppConnection the database Lokasi.txt names:
//  0. the place Lokasi.txt names is asked first where the start does not wait on it: one
//     that does not answer within kPathDeadlineMs (a share whose server stopped) asks
//     whether to try again, naming the path, and No throws DatabaseOpenCancelled; nothing
//     is opened in its place;
//  1. the file named in Lokasi.txt with the main key; a database that exists but is busy
//     (another process holds the write lock past the busy timeout) asks "Database sedang
//     dipakai ..." whether to try again, and No throws DatabaseOpenCancelled; one that
//     cannot be written throws DbError with its reason; a shared file (network file
//     system, or marked shared by the station) still in WAL mode and open in another
//     process throws DbError saying to close the program on the other computers, the
//     file unchanged. These never fall back.
//  2. when Lokasi.txt is missing, unreadable or names no database (no file, an empty
//     file, another key), the message "Database / file Lokasi.txt tidak di temukan, Anda
//     memakai data contoh" (information, application title), preceded by a warning with
//     the true reason when Lokasi.txt was refused (no regular file), when what it names is
//     no regular file (a folder, a device, a FIFO, or a link to one), when the system
//     could not look at it (a link loop, a part of the path that is no folder, a share
//     whose server is gone: FileErrorText), or when the file it names did not open as this
//     program's database (DatabaseOpenProblem), then the sample database kelvorant.mdb in
//     the program folder with the main key when it exists,
//  3. else the Lokasi.txt path with the alternative key, the message then without its
//     words of the sample ("Database / file Lokasi.txt tidak di temukan").
// A failure of the last step throws DbError to the caller. An opened file is brought up to
// the current schema (UpgradeSchema).
// Later calls (every window's load) read Lokasi.txt again but keep the open connection,
// so the process has one handle per file; the fallback message is shown at start-up only.
void OpenDatabase();

// The current application-wide connection; opens one through OpenDatabase on first use.
ConnectionPtr AppConnection();
// Installs a connection directly (tests, tools); nullptr clears it, so the next
// OpenDatabase is a start-up again.
void SetAppConnection(ConnectionPtr conn);
