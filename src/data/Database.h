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
