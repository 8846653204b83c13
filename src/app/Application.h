#pragma once
// Start and end of the program.
#include "ui/ProgramEnd.h"

class QApplication;

// Shows the login (which opens the database and shows the splash) and runs the event
// loop. When even the database fallback fails, shows why and returns non-zero.
int RunApplication(QApplication& app);

// What follows the event loop's end: when a print is still with the spooler (a server
// that hangs), each one still in flight is logged with its sale or report and queue, the
// database is closed, and the process leaves through `leave` at once, without Qt's
// teardown, which would wait on (or pull down what is used by) a thread still inside the
// spooler's library. So too, but leaving the database open, when work left waiting on the
// database is still on its way (LooseWorkLeft: a save or hold on a share that stopped
// answering), since closing the database would wait as that work does. Returns (doing
// nothing) when neither is.
void LeaveWithoutWaitingOnPrints(int code, void (*leave)(int));
