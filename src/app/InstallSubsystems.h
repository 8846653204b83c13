#pragma once
// The one wiring of the subsystems: installs every entry point through which a window
// reaches another subsystem's window (src/ui's peers, launcher and pickers, the named
// windows, the item list's editors) and the report preview every report shown goes to.
// The program calls it at start-up and the widget tests' main calls it too, at the start
// and after every test, so a test runs on the program's own wiring.
void InstallSubsystems();
