#pragma once
// The program's own files, read and written without trusting what their paths name: a
// settings or location file, a picture named in the database. Only a regular file is
// read (a link is followed only to one), never a device, a FIFO, a socket or a folder,
// and never more than a bound, so a read can neither wait on a writer that never comes
// nor fill the memory. A file the program writes, its own or one the user named (a PDF, the
// receipt file, a backup, a new database), is written only over a regular file or where
// nothing is, never through a link or over a device, a FIFO, a socket or a folder.
#include <QByteArray>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <functional>

class QObject;

// A settings or location file holds a few lines.
constexpr qint64 kOwnFileMaxBytes = 16 * 1024;
// A picture the program shows (the main menu's background, the promotion pictures).
constexpr qint64 kPictureMaxBytes = 32 * 1024 * 1024;

struct OwnFile {
    enum class Status { Missing, Read, Refused };
    Status status = Status::Missing;
    QByteArray bytes;  // Read: the whole file
    QString refusal;  // Refused: why, in Indonesian
};

// Reads the file at `path` when it is a regular file of at most `maxBytes`; nothing
// there (or an empty path) is Missing. A file the database engine holds in this process
// (the database named where a picture should be) is refused without being opened.
OwnFile ReadOwnFile(const QString& path, qint64 maxBytes = kOwnFileMaxBytes);

// The database files the database engine has open in this process: the data layer notes
// every handle it opens on a file (its identity as stat gives it then) until the handle is
// closed. A descriptor this process opens and closes on such a file, or on its -wal, -shm
// or -journal, drops every lock the engine holds on it here, so none is opened outside the
// engine. NoteEngineFileOpened answers a token for NoteEngineFileClosed (0: nothing noted).
int NoteEngineFileOpened(const QString& path);
void NoteEngineFileClosed(int token);
// True when the file at `path` (links followed), of that device and inode, is a file the
// engine holds here or one of its companions; HeldByDatabaseEngine(path) stats it itself.
bool HeldByDatabaseEngine(const QString& path, quint64 device, quint64 inode);
bool HeldByDatabaseEngine(const QString& path);
// Why a file is refused because the program holds it as its database, in Indonesian.
QString HeldByDatabaseEngineText();

// Why the file at `path` may not be replaced by a new one, in Indonesian; empty when the
// path names a regular file itself (not a link) or nothing at all. A name holding a control
// character (a line break) is refused too, and a path the system cannot look at (too long,
// a part of it no folder) with the system's reason.
QString OwnFileWriteRefusal(const QString& path);

// A file written whole under `path` by the rule above: its content goes to a new file
// beside it (QSaveFile), which takes the name once written. The rule is asked as the file is
// opened, again once it is open (a link put there meanwhile would be followed by the save
// file) and once more just before it takes the name, so the name is never written through a
// link and nothing but a regular file is ever replaced. Replacing an existing regular file
// is the caller's to have asked the user about.
class OwnFileSave {
public:
    explicit OwnFileSave(const QString& path) : path_(path), file_(path) { }
    // False with why(): refused by the rule, or the system's reason the file cannot be made.
    bool open(QIODevice::OpenMode mode = QIODevice::WriteOnly);
    // What the content is written to while open.
    QSaveFile& file() { return file_; }
    // Puts the written file under its name; false with why() (the new file is then gone).
    bool commit();
    // Drops the new file: nothing changes under the name.
    void cancel() { file_.cancelWriting(); }
    // Why the file was not written, in Indonesian (without the path).
    const QString& why() const { return why_; }

private:
    bool refused();
    QString path_;
    QSaveFile file_;
    QString why_;
};

// Reads and decodes the picture at `path` on a thread of its own, never on the window's, and
// then calls `done` on the window's thread (unless `context` is gone by then) with the
// picture; or with a null picture and the reason it was refused (in Indonesian: no regular
// file, too large, no picture), or with a null picture and no reason when nothing is there.
// Nothing waits for that thread: a file on a share that stopped answering holds neither the
// window nor the program's end, and a load that comes back after the end hands over nothing.
void LoadPictureFile(const QString& path, QObject* context,
                     std::function<void(const QImage& picture, const QString& refusal)> done);
// Runs the window's events until every picture load started has been handed over (tests);
// false when one is still out after `timeoutMs`.
bool WaitForPictureLoads(int timeoutMs);
