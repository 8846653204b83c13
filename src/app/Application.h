#pragma once
// Start and end of the program.
#include <functional>

class QApplication;

// Shows the login (which opens the database and shows the splash) and runs the event
// loop. When even the database fallback fails, shows why and returns non-zero.
int RunApplication(QApplication& app);

// Ends the program at once: no question, no other window's closing work. Used by the
// main menu's closing, the exit question and the login's close button.
void EndProgram(int code = 0);
// Replaces what EndProgram does (tests); an empty function restores the default.
void SetEndProgramHandler(std::function<void(int)> handler);
