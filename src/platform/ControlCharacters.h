#pragma once
// A control character (below 0x20, or DEL): never part of a stored text, never sent from
// data to a printer. Line ends and printer codes are written by the code that means them.
#include <QChar>

inline bool IsControlCharacter(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

#include <QString>
#include <algorithm>

inline bool HoldsControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), IsControlCharacter);
}

// A chosen file (a database, a picture) whose name holds a control character is refused
// with this text: a TAB or ESC in a path stored in a row or in Lokasi.txt names a file no
// one can see, type or find again.
inline QString ControlCharacterFileRefusal(const QString& path)
{
    if (!HoldsControlCharacter(path)) return {};
    return QStringLiteral("Maaf, nama file tidak boleh berisi karakter kontrol (Tab, Esc, ...) !");
}
