#pragma once
// Stored texts never hold a control character (below 0x20, 0x7F to 0x9F) or a line or
// paragraph separator (U+2028, U+2029): a pasted TAB, CR, LF, NUL, ESC or CSI would otherwise land in a code or a name,
// where no one can see it, type it back or print it. Format characters (a right-to-left override, a zero-width blank)
// and half a surrogate pair (left by a box's length or a paste) go the same way: they
// garble what the text shows or store "?". One filter takes them out of what reaches a
// text box, typed, pasted, dropped or set from code alike; a multi-line box keeps its line
// breaks.
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// `text` without its control characters, format characters and halves of surrogate pairs.
QString WithoutControlCharacters(const QString& text);

// The box drops every control character as it arrives; the cursor stays where it was.
void CleanTextBox(QLineEdit* box);
// A text box's length is held to every edit whole: a paste (or a drop) that would not fit
// is refused with TooLongMessage and the box keeps what it held, where Qt would cut it to
// the length without a word and the cut text would be stored; a key typed past the length
// is dropped without a word, as ever; text set from code is cut to the length, as ever. A
// box with no length of its own, or with a validator, is left as it is.
void HoldTextLength(QLineEdit* box);
// The most characters the box takes: the length it holds, or Qt's own; 0 for none.
int TextLength(const QLineEdit* box);
// "Maaf, teks terlalu panjang, paling banyak <length> karakter !!"
QString TooLongMessage(int length);
// The multi-line box drops every control character but its line breaks.
void CleanTextBox(QPlainTextEdit* box);
// Every text box of `window` (line editors and multi-line boxes) but number boxes
// (a validator of their own) and password boxes, which store no text; every line editor
// of the window with a length, password boxes included, holds it (HoldTextLength).
void CleanTextBoxes(QWidget* window);
