#pragma once
// A control character (below 0x20, or DEL): never part of a stored text, never sent from
// data to a printer. Line ends and printer codes are written by the code that means them.
#include <QChar>

inline bool IsControlCharacter(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }
