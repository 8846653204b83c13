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
// there (or an empty path) is Missing. A file this process holds open already (the
// database, named where a picture should be) is refused without being opened.
OwnFile ReadOwnFile(const QString& path, qint64 maxBytes = kOwnFileMaxBytes);

// True when a descriptor of this process is open on the file of that device and inode (as
// stat gives them). Told from what the kernel already knows of each descriptor, opening
// nothing: a descriptor this process opens and closes on a file drops every lock the
// database engine holds on it in this process, so a file the process holds is never opened
// outside the engine.
bool OpenInThisProcess(quint64 device, quint64 inode);
// The same for the file at `path` (links followed); false when nothing is there.
bool OpenInThisProcess(const QString& path);
// Why a file is refused because this program holds it open itself, in Indonesian.
QString OpenInThisProcessText();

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
