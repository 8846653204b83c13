#pragma once
// The program's own files, read and written without trusting what their paths name: a
// settings or location file, a picture named in the database. Only a regular file is
// read (a link is followed only to one), never a device, a FIFO, a socket or a folder,
// and never more than a bound, so a read can neither wait on a writer that never comes
// nor fill the memory. A settings file is written only over a regular file or where
// nothing is, never through a link or over a device.
#include <QByteArray>
#include <QImage>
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
// there (or an empty path) is Missing.
OwnFile ReadOwnFile(const QString& path, qint64 maxBytes = kOwnFileMaxBytes);

// Why the file at `path` may not be replaced by a new one, in Indonesian; empty when the
// path names a regular file itself (not a link) or nothing at all.
QString OwnFileWriteRefusal(const QString& path);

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
