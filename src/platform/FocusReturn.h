#pragma once
// Where the keyboard goes when windows open and close, with or without a window manager
// (a till may run the program alone on its display, where nobody else moves the focus).
//
// - A window or message box that closes gives the focus back to the control that had it
//   in the window that opened it: the control that window last focused (the program may
//   have moved it meanwhile, a picker handing its choice on), else the one that opened it.
//   A window manager that activates some other window meanwhile is overruled, until the
//   user acts or another window opens. When that window is gone too, the windows it opened
//   go back to the one that opened it, and failing that to the program's topmost window:
//   the keyboard is never left with no window.
// - A window shown just before the one that opened it closes (a question handing over to
//   the window its answer opens) stays above the window under it and keeps the keyboard.
// - A control disabled while it has the focus (a button busy with its work) takes it back
//   when it is enabled again, unless the focus moved on in its window meanwhile: a dialog
//   or message it opened then gives the focus back to it, not to its neighbour.
// - A window that opens with nothing focused in it focuses its first entry box (or its
//   first control that takes the focus), so the first keys typed are not lost.
// - Every window the program shows (main window, screens, dialogs, message boxes,
//   previews) takes the keyboard once it is mapped, with or without a window manager;
//   not one shown without activation (the splash) or behind a box awaiting its answer.
//   Keys typed while it opens, which the window system still sends to the window it was
//   opened from, reach it.
// - A box that comes up before a window just shown has the keyboard gives the focus to
//   that window when it closes, not to the window the box was opened from.
// - A window with no place of its own opens over the window it was opened from, centred
//   on it and kept on the screen (CentreOver).
// - Every window stays whole on the screen it opens on, a window manager's frame included,
//   whatever its layout asks for (FitFrameOnScreen), so its close button stays in view.
// - Tab leaves a grid for the window's next control instead of walking its cells.
// - Esc that no control of a window took closes the window as its close or "Keluar" button
//   does (CloseButtonOf; a window with its own Esc rules keeps them: WindowChrome.h).
//
// Call once, after the QApplication exists.
class QAbstractButton;
class QWidget;

void InstallFocusReturn();

// The button that closes window: the one marked as such (MarkCloseButton), else one
// captioned "Keluar", "Keluar (X)" or "Tutup"; visible and enabled. nullptr: none.
QAbstractButton* CloseButtonOf(QWidget* window);

// The first control of window in its tab order that takes the focus by Tab: an entry box
// (line, date, number box or drop-down list) when there is one, else any such control.
QWidget* FirstEntryControl(QWidget* window);
