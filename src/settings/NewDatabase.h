#pragma once
// Making a new company database from the template file, and the file-name rule shared
// with the backup.
#include <QString>

// The full name of a database file to be made: the folder, a separator and the name as
// typed, with ".mdb" appended unless the name ends in exactly ".mdb".
QString DatabaseTargetPath(const QString& folder, const QString& name);
// Why a typed file name is refused ("Nama file data harus diisi !", "Nama file tidak
// boleh berisi / atau \ !"), empty when it is acceptable.
QString DatabaseNameRefusal(const QString& name);

// Why a file of that name cannot be made in `folder`: DatabaseNameRefusal, or a name too long
// for the file system there; empty when it can.
QString DatabaseTargetRefusal(const QString& folder, const QString& name);

// The template a new company database is copied from: <program folder>/New/data.mdb.
QString TemplateDatabasePath();

struct NewDatabaseResult {
    bool ok = false;
    QString path;  // the new file
    QString code;  // the template code loaded
    bool refused = false;  // the name or the target was refused: nothing was tried
    QString message;  // the refusal or failure to show when !ok
};

// Creates the new company database `name` in `folder`:
//  1. the name is refused as DatabaseTargetRefusal says, an existing target too;
//  2. the temporary files earlier runs left in the folder are removed, and the template is
//     copied to a new temporary file there and flushed to disk;
//  3. the copy is checked as a database, opened directly with the main key, loaded with
//     the template set of the smallest code in its coa_template, its first user's password
//     hashed again with a salt of its own, and closed;
//  4. PlaceDatabaseFile puts it in place (never replacing a file), and Lokasi.txt names it.
// A failed step removes the temporary file (and the target when Lokasi.txt failed) and
// leaves everything else as it was; message: "Database baru gagal dibuat: <file>: <reason>".
NewDatabaseResult CreateNewDatabase(const QString& folder, const QString& name);
