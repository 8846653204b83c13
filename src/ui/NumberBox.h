#pragma once
// A line editor for a number: whatever reaches it, typed or pasted (Ctrl+V, the context
// menu, a middle click), is held to the same strict reading as the windows' arithmetic
// (platform/NumberFormat.h). Text that is no number, or a number beyond the box's limit,
// is refused with a message and the box keeps what it held; a paste must be a whole
// number as it stands ("5,5" is refused, not read as 55). Text set from code is the
// window's own and is not checked.
#include "platform/NumberFormat.h"

class QLineEdit;

void MakeNumberBox(QLineEdit* box, NumberKind kind);
