#pragma once
// The per-machine store of station settings: string values organised by key path
// ("HKEY_LOCAL_MACHINE\SOFTWARE\..."), kept in an INI-style file, one [key path]
// section per key and one name=value line per value. Key paths and value names are
// matched without regard to letter case; a name keeps the spelling it was first
// written with. Values are single-byte text; the file is rewritten atomically, keeping
// the lines the store does not understand. It is read, as the program's other own files
// are, only when it is a regular file of a settings file's size (a link is followed to
// one), and written only over a regular file or where none is (never through a link,
// never over a device). It may hold the database keys: it is written for its owner alone,
// and a file found readable by others when it is read is made so then (never through a
// link; what cannot be made so is said in the log).
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class StationStore {
public:
    // $KELVORANT_STATION when set, else <user config folder>/kelvorant/station.ini.
    static QString defaultPath();

    explicit StationStore(QString path = defaultPath());
    const QString& path() const { return path_; }
    // Why the file is not read (in Indonesian: no regular file, too large, unreadable);
    // empty when it is read or missing. Nothing is written to a file that is not read.
    QString problem() const;
    // Why the file is not written (a problem, or a link even to a regular file); empty
    // when it may be.
    QString writeRefusal() const;
    // The box that says at start-up that the file is not read; empty when it is.
    QString problemMessage() const;

    bool keyExists(const QString& keyPath) const;
    // Creates the key (and so its parents, which the file does not need to list). True on success.
    bool createKey(const QString& keyPath);
    // nullopt when the key or the value is missing.
    std::optional<QString> read(const QString& keyPath, const QString& name) const;
    // Writes into an existing key only; false when the key is missing or the file cannot be written.
    bool write(const QString& keyPath, const QString& name, const QString& value);
    // Several values of one existing key in one rewrite of the file: all or none. On
    // failure `error` (when given) says why.
    bool write(const QString& keyPath, const std::vector<std::pair<QString, QString>>& values,
               QString* error = nullptr);

private:
    QString path_;
};

// The database keys are station settings, not constants in the code.
struct DatabaseKeys {
    static QString keyPath();  // "HKEY_LOCAL_MACHINE\SOFTWARE\Kelvorant\Database"
    static QString mainKey();  // value "MainKey", default "QUALMPASTEK"
    static QString alternativeKey();  // value "AltKey", default "KLOMPERUX"
};
