#pragma once
// Keys typed ahead of a box that waits for its answer. On an X display the window system
// sends each key to the window that had the keyboard when it was typed, and Qt turns all
// the keys waiting on the connection into events for the window that has the keyboard at
// that moment, dropping those for a window a box blocks: a key typed just after the key
// that opens a question (Enter after "Hapus Baris ini?" is asked, at a scanner's pace)
// would be lost. So every key the window system sends is taken in and handed back through
// it one at a time, the next only once the one before was handled, and only to the window
// that has the keyboard when no box blocks it (the box itself, as soon as it has the
// keyboard): in the order typed, each reaches the window the keys before it left with the
// keyboard. A key handed back that never comes again (its window gone first) is waited for
// a moment only. A pointer press or release (and the motion of a drag behind it) made while
// keys wait or one is on its way is taken in behind them and handed back in its turn, to
// the window it was made on: a click on a button right after a scanner's keys is handled
// after them, as it was made.
//
// Installed with InstallFocusReturn; does nothing off X.
void InstallKeysAhead();

// Keys held for a window whose work must end before they reach it (a sale on its way to the
// database, which the keys typed meanwhile follow): while one lives, no key, nor a click
// behind keys, is handed back; once the last goes they are, in the order typed. Does
// nothing off X.
class KeysHeld {
public:
    KeysHeld();
    ~KeysHeld();
    KeysHeld(const KeysHeld&) = delete;
    KeysHeld& operator=(const KeysHeld&) = delete;
};
