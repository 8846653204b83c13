#pragma once
// Keys typed ahead of a box that waits for its answer. On an X display the window system
// sends each key to the window that had the keyboard when it was typed; a key typed just
// after the key that opens a question (Enter after "Hapus Baris ini?" is asked, at a
// scanner's pace) is still addressed to the window the question now blocks, and Qt drops
// keys for a blocked window. Such keys are held instead, with every key typed after them,
// and handed back through the window system, in the order typed, to the window that has
// the keyboard once it is one the box does not block (the box itself, as soon as it has
// the keyboard). A pointer press (or release) made while keys are still being handed back
// waits behind them and is handed back in its turn, to the window it was made on: a click
// on a button right after a scanner's keys is handled after them, as it was made.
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
