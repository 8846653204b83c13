#pragma once
// A control character (below 0x20, or DEL): never part of a stored text, never sent from
// data to a printer or a display. Line ends and device codes are written by the code that
// means them.
#include <QByteArray>
#include <QChar>
#include <QString>

inline bool IsControlCharacter(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// A text from data as device bytes (receipt printer, pole display): one byte per
// character, Latin-1, with "?" for a character Latin-1 lacks and for a control character,
// so that data never carries a device command (ESC @ resets a display, ESC p opens the
// drawer). A character beyond the basic plane is one "?", not one per half.
QByteArray DeviceBytes(const QString& text);
