#pragma once
// A system file error in the language of the program's boxes. The system's own texts
// ("Read-only file system", "Permission denied") are English whatever the shop reads:
// every box that shows a file failure takes its reason from here.
#include <QString>

class QFileDevice;

// The reason for an errno, in Indonesian ("Sistem berkas hanya dapat dibaca" for EROFS).
QString FileErrorText(int err);
// The reason for a file object's last failure: its errno when the system gave one, else
// its error text translated as the next function does.
QString FileErrorText(const QFileDevice& file);
// A system text (a strerror text, alone or at the end after ": ") in Indonesian, and the
// database engine's file texts ("file is encrypted or is not a database") wherever they
// stand; a text that holds neither comes back as it is.
QString TranslateFileError(const QString& systemText);

// Why a file the program reads or writes as its own is refused: the path names no regular
// file (a folder, a device, a FIFO, a socket, a symbolic link; `mode` as stat gives it).
QString NotRegularFileText(unsigned mode);
// The file is larger than the program takes for it.
QString FileTooLargeText(qint64 size, qint64 maxBytes);
// A picture file whose content is no picture the program can read.
QString NotAPictureText();
