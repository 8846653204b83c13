#pragma once
// How the program ends: every window that must end it (the main menu, the exit question,
// the login's close button, a new database location) calls EndProgram.
#include <functional>

// Ends the program at once: no question, no other window's closing work.
void EndProgram(int code = 0);
// Replaces what EndProgram does (tests); an empty function restores the default.
void SetEndProgramHandler(std::function<void(int)> handler);
