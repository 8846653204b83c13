#pragma once
// What the two item editors share about their boxes: number boxes that take only what a
// number is written with, select their text on entry and, for amounts, show "standard"
// on leaving; strict reading at save, naming the box that does not read.
#include <QLineEdit>
#include <QString>
#include <optional>

class QWidget;

enum class BoxKeys {
    Amount,  // digits, "-", "." and "," pass; "standard" on leaving
    Quantity,  // digits, "-" and "." pass
};
void SetUpNumberBox(QLineEdit* box, BoxKeys keys, bool selectOnEntry);
// Selects the whole text when the box receives the focus.
void SelectOnEntry(QLineEdit* box);

// The box's number read strictly ("," thousands, "." decimals); otherwise a "Pesan" box
// naming `caption`, the focus in the box, and nothing.
std::optional<double> ReadNumberBox(QLineEdit* box, const QString& caption, QWidget* parent);

// The editors' clock text.
QString ClockText();
