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
QString ReadLokasi();
// Rewrites Lokasi.txt atomically as one line: the path between double quotes, CR LF,
// UTF-8. A path the file cannot hold (empty, a double quote, a line break) is refused.
// False with the reason when refused or when the file cannot be written; the old file
// then stays as it was.
bool WriteLokasi(const QString& databasePath, QString* error = nullptr);

// Replaces AppConnection with a new connection:
//  1. main key on the file named in Lokasi.txt;
//  2. on any failure, the message "Database / file Lokasi.txt tidak di temukan, Anda
//     memakai data contoh" (information, application title), then the sample database
//     kelvorant.mdb in the program folder with the main key when it exists,
//  3. else the Lokasi.txt path with the alternative key.
// A failure of the last step throws DbError to the caller. Connections replaced are not
// closed: result sets opened on them keep them alive.
void OpenDatabase();

// The current application-wide connection; opens one through OpenDatabase on first use.
ConnectionPtr AppConnection();
// Installs a connection directly (tests, tools); nullptr clears it.
void SetAppConnection(ConnectionPtr conn);
