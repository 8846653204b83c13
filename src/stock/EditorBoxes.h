#pragma once
// What the two item editors share about their boxes: number boxes that refuse a text that
// is no number, select their text on entry and, for amounts, show "standard"
// on leaving; strict reading at save, naming the box that does not read.
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <optional>

class QWidget;

// A number box of the editors (ui/NumberBox.h): a figure beyond the kind's limit or below 0
// is refused as typed, a text that is no number once entered or left.
enum class BoxKeys {
    Amount,  // "standard" on leaving, when it reads
    Quantity,
    Percent,  // a discount: 0 to 100
};
void SetUpNumberBox(QLineEdit* box, BoxKeys keys, bool selectOnEntry);
// Selects the whole text when the box receives the focus.
void SelectOnEntry(QLineEdit* box);

// The box's number read by its rules ("," thousands, "." decimals, its limit and sign);
// otherwise a "Pesan" box naming `caption` (with the reason when it is a number out of
// bounds), the focus in the box, and nothing.
std::optional<double> ReadNumberBox(QLineEdit* box, const QString& caption, QWidget* parent);

// The editors' clock text.
QString ClockText();

// A named box and a named caption, as the editors lay them out.
QLineEdit* Box(QWidget* parent, const QString& name, const QString& text = QString());
QLabel* Caption(QWidget* parent, const QString& name, const QString& text);
// The blue heading band across the top of an editor.
QLabel* HeadingBand(QWidget* parent, const QString& name, const QString& text);
