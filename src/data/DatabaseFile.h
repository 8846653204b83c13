#pragma once
// Whole-file work on database files: whether a file can serve as the shop's database,
// the durable file steps that creating and copying one rely on (flush to disk, rename with
// or without replacing, same-file test), and the one routine that puts a finished copy in
// place under its name.
#include <QString>
#include <QStringList>

struct sqlite3;
class DbError;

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

// The reason given for a write that found no room: a full disk, a full quota or the
// process's file-size limit.
QString DiskFullText();
// The reason for an errno: DiskFullText() for the three above, the system's text otherwise.
QString ErrnoText(int err);

// The reason for a failed call of the engine on `db` that returned `rc`: DiskFullText()
// when the write found no room, else the engine's message.
QString EngineFailureText(sqlite3* db, int rc);
// The reason for a failure the data layer threw: DiskFullText() when the write found no
// room, else its message.
QString DbErrorText(const DbError& e);

// Why a database file cannot be made at `target` because its name is too long for the file
// system there (the name with the longest temporary and companion suffix, or the whole
// path); empty when it fits. Nothing is written.
QString FileNameTooLong(const QString& target);

// Whether a process holds the database file at `path` or one of its -wal, -shm and
// -journal companions open: a lock the database engine takes (also one of another computer,
// where the file system passes locks on) or an open descriptor of a process on this
// computer, this one included. Free when none of those files is there. The open files of
// this computer are looked at under the share deadline (kPathDeadlineMs), on a loose thread:
// when a file some program holds does not answer in that time (a share that stopped), the
// answer is Unknown, and nothing is opened to ask for locks instead.
enum class FileUse { Free, InUse, Unknown };
FileUse DatabaseFileUse(const QString& path);
// The reason given when a file is refused because it is in use.
QString FileInUseText();
// The reason given when whether it is in use could not be told.
QString FileUseUnknownText();
// The one of the two for `use` (InUse or Unknown).
QString FileUseText(FileUse use);

// The record a run keeps beside the files it places: "<target>.tanda-XXXXXX", made before
// anything else, naming the target and, before each is made, every temporary file of the
// run with its identity (device and inode) once it exists. It is removed when the run
// ends; one a killed run left is what RemoveStaleTemporaries acts on, and the only thing:
// a file no marker names is never touched, whatever its name looks like. While the object
// lives the marker is held (open and locked, as a HeldTemporary), so no other run takes it
// for one left behind.
class PlacementMarker {
public:
    explicit PlacementMarker(const QString& target);
    ~PlacementMarker();  // removes the marker
    PlacementMarker(const PlacementMarker&) = delete;
    PlacementMarker& operator=(const PlacementMarker&) = delete;

    bool ok() const { return fd_ >= 0; }
    const QString& error() const { return error_; }
    const QString& target() const { return target_; }
    const QString& path() const { return path_; }

    // Adds a file of the run ("temp" or "older", a name in the target's folder) with its
    // identity when known (0, 0 before it exists), flushed to disk before it returns.
    bool record(const char* role, const QString& file, quint64 device, quint64 inode, QString* error = nullptr);

    // Tests: closes the marker and leaves it, as a killed run does.
    void leaveAsKilledForTesting();

private:
    int fd_ = -1;
    QString target_, path_, error_;
};

// The temporary files this program makes beside a backup and a new database:
// "<target>.backup-XXXXXX" and "<target>.baru-XXXXXX", and "<target>.lama-XXXXXX", a second
// name (a hard link) for the older file a backup replaces, kept until the new one has
// passed its check at the target's name. Each is recorded in the run's marker before it
// is made; a new one is made without a name first where the file system allows it, so
// that its identity is recorded before its name exists (elsewhere a kill in between leaves
// an empty file the next run does not touch).
enum class TempKind { Backup, NewDatabase, Older };
// A temporary file of that kind beside the marker's target: for Backup and NewDatabase an
// empty new file with the mode any new file gets under the process's umask (the result
// keeps it after the rename); for Older the file at the target under its second name,
// which fails where the file system has no hard links. While the object lives the file is
// held: open, and with a lock beside the database engine's that another computer sees
// where the file system passes locks on. The object never removes the file.
class HeldTemporary {
public:
    HeldTemporary(PlacementMarker& marker, TempKind kind);
    ~HeldTemporary();
    HeldTemporary(const HeldTemporary&) = delete;
    HeldTemporary& operator=(const HeldTemporary&) = delete;

    bool ok() const { return fd_ >= 0; }
    const QString& path() const { return path_; }  // empty when it could not be made
    const QString& error() const { return error_; }  // why not

private:
    void close();
    int fd_ = -1;
    QString path_;
    QString error_;
};
// Settles what killed runs left in `folder`, acting only on what an unheld marker names
// and only on a file that is still the one it recorded (same device and inode, as recorded
// once the file existed): a marker is "<target>.tanda-XXXXXX" of the target it names, and
// of the files it names only its target's own temporaries count ("<target>.backup-XXXXXX",
// ".baru-", ".lama-"); anything else it names is left alone, as are symbolic links (never
// followed) and the files `keep` names (the database in use). A temporary file is removed
// with its companions; an older file's second name beside a
// target that is the run's own new file (the temporary's identity) means the run was
// killed before that file had passed its check: it is checked (VerifyDatabaseFile with any
// of `keys`) and, failing, the older file goes back under the name, byte for byte. A
// target that is neither (a file put there since) is never replaced. The marker goes when
// it is settled.
void RemoveStaleTemporaries(const QString& folder, const QStringList& keys, const QStringList& keep = {});

// Tests stand in a file system without hard links with it.
void SetHardLinksForTesting(bool allowed);

// Opens the database file at `path` with `key` as any station would (read-write, so a
// file in WAL mode cleans up after itself), checks that it is this program's database and
// runs PRAGMA quick_check. Empty when it is whole, else the reason.
QString VerifyDatabaseFile(const QString& path, const QString& key);

// Puts the flushed database file `temp` in place as `target`, the one way a backup or a new
// database reaches its name, checked once, where it will be opened:
//  1. refuses (InUse) while a process holds `target` or its companions open;
//  2. removes the target's -wal, -shm and -journal, which belong to the file being replaced
//     (or to a file no longer there) and would be read as part of the new one;
//  3. with Replace over an existing file, keeps that older file under a second name
//     (TempKind::Older); where the file system has no hard links, checks `temp` instead
//     (VerifyDatabaseFile), so that a bad file never replaces a good older one;
//  4. renames `temp` to `target`: Replace replaces an existing file in one step,
//     NoReplace fails when one is there;
//  5. syncs the folder;
//  6. checks the file at its final path with VerifyDatabaseFile;
//  7. removes the older file's second name.
// Failed before step 4 leaves `temp` to the caller. Failed at step 5 or 6 puts the older
// file back under the name, byte for byte, or removes the file at `target` when there was
// none kept: the name never stays on a file that is not the database it should be. A kill
// at any step leaves the older file or the new one under the name, and at most a second
// name that the next RemoveStaleTemporaries settles. The older file's second name is
// recorded in `marker` (the run's, which names the temporary); without one the routine
// keeps a marker of its own for the placement.
enum class PlaceMode { Replace, NoReplace };
struct PlaceResult {
    enum Outcome { Placed, InUse, Failed } outcome = Failed;
    QString reason;  // unless Placed
};
PlaceResult PlaceDatabaseFile(const QString& temp, const QString& target, const QString& key, PlaceMode mode,
                              PlacementMarker* marker = nullptr);
