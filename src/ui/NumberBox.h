#pragma once
// A line editor for a number: whatever reaches it, typed or pasted (Ctrl+V, the context
// menu, a middle click), is held to the same strict reading as the windows' arithmetic
// (platform/NumberFormat.h). Text that is no number, or a number beyond the box's limit,
// is refused with a message and the box keeps what it held; a paste must be a whole
// number as it stands ("5,5" is refused, not read as 55) and fit the box's length whole
// ("5000" in a box of two is refused, never cut to "50"). Text set from code is the
// window's own and is not checked.
#include "platform/NumberFormat.h"

class QLineEdit;

// The box's maximum length, set before, becomes the validator's: the box itself then takes
// any length, so that no paste is cut before it is judged.
void MakeNumberBox(QLineEdit* box, NumberKind kind);

// The same box with its whole rule: the kind's limit, whether a figure below 0 is refused
// (typed "-" included, with `kNegativeMessage`), and whether the box judges its text when
// Enter is pressed in it or it is left, for boxes whose window reads them later: a text
// that is no number there ("1e5", "--5", "a3") is refused with a message saying why, and
// stays as typed, selected, for the user to mend. No typed character is ever dropped to
// make a number of what is left.
struct NumberBoxRules {
    NumberKind kind = NumberKind::Amount;
    NumberSign sign = NumberSign::Any;
    bool judgedWhenEntered = false;
    // A tighter limit than the kind's (a percent: 100), refused with TooLargeMessage of it;
    // 0 for the kind's own.
    double max = 0;
};
void MakeNumberBox(QLineEdit* box, const NumberBoxRules& rules);

// Whether the box was made a number box.
bool IsNumberBox(const QLineEdit* box);

// True once for each time the box refused an edit (typed or pasted) since it was last
// asked: a window may then put back what the box held before the edit.
bool TakeNumberBoxRefusal(QLineEdit* box);

// "Maaf, angka terlalu besar, paling banyak <limit> !!", for a box's own limit.
QString TooLargeMessage(double limit);

// The box's number read by the rules it was made with (an amount of either sign for a box
// that is no number box), as a save reads it; `refusal` says why not.
NumberEntry ReadBoxNumber(const QLineEdit* box);
