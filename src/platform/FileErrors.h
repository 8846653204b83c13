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
// A system text (a strerror text, alone or at the end after ": ") in Indonesian; a text
// that is no system error text comes back as it is.
QString TranslateFileError(const QString& systemText);
