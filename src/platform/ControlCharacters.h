#pragma once
// A control character (C0 below 0x20, DEL, or C1 from 0x80 to 0x9F): never part of a
// stored text, never sent from data to a printer or a display. A C1 byte is a command to
// many devices (0x9B is CSI, 0x85 a line end). Line ends and device codes are written by
// the code that means them.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <algorithm>

inline bool IsControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// A text from data as device bytes (receipt printer, pole display): one byte per
// character, Latin-1, with "?" for a character Latin-1 lacks and for every character no
// stored text holds (IsUnstorableAt below: controls, the soft hyphen and the other format
// characters), so that data never carries a device command (ESC @ resets a display, ESC p
// opens the drawer) nor a byte the device's code page reads as another letter. A no-break
// space is a plain blank. A character beyond the basic plane is one "?", not one per half.
QByteArray DeviceBytes(const QString& text);

// Whether the UTF-16 unit at `i` of `text` belongs to a character no stored text holds:
// a control character, the line and paragraph separators (U+2028, U+2029: line breaks no
// single-line box shows and no device prints), a format character (category Cf: bidirectional marks and
// overrides, zero-width blanks and joiners, the soft hyphen), which changes how the text
// around it shows without being seen itself ("a\u202Eb.mdb" shows reversed), or half of a
// surrogate pair without its other half (stored as "?"; a box's length or a paste can
// leave one).
bool IsUnstorableAt(const QString& text, qsizetype i);

// Whether `text` holds such a character.
bool HoldsControlCharacter(const QString& text);

// A chosen file (a database, a picture) whose name holds a control character (or a
// format character, or half a surrogate pair) is refused with this text: a TAB or ESC in a
// path stored in a row or in Lokasi.txt names a file no one can see, type or find again.
inline QString ControlCharacterFileRefusal(const QString& path)
{
    if (!HoldsControlCharacter(path)) return {};
    return QStringLiteral("Maaf, nama file tidak boleh berisi karakter kontrol (Tab, Esc, ...) !");
}
