#pragma once
// Stored texts never hold a control character (below 0x20, or 0x7F): a pasted TAB, CR,
// LF, NUL or ESC would otherwise land in a code or a name, where no one can see it, type
// it back or print it. Format characters (a right-to-left override, a zero-width blank)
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
// The multi-line box drops every control character but its line breaks.
void CleanTextBox(QPlainTextEdit* box);
// Every text box of `window` (line editors and multi-line boxes) but number boxes
// (a validator of their own) and password boxes, which store no text.
void CleanTextBoxes(QWidget* window);
