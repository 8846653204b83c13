#pragma once
// Start and end of the program.
#include "ui/ProgramEnd.h"

class QApplication;

// Shows the login (which opens the database and shows the splash) and runs the event
// loop. When even the database fallback fails, shows why and returns non-zero.
int RunApplication(QApplication& app);
