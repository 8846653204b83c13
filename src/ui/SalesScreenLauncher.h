#pragma once
// The way into the sales screen from the main menu and the frame's name box. The sales
// screen registers how it is shown and whether it is showing; until it does, opening
// does nothing and it counts as not shown, and either call reports the fault
// (ui/MissingPeer.h).
#include <functional>

// Shows the sales screen (creating and starting it when it is not loaded yet).
void OpenSalesScreen();
// True while the sales screen is shown.
bool SalesScreenShown();

// Installed by the sales screen (and by tests); an empty function removes it.
void SetSalesScreenOpener(std::function<void()> open);
void SetSalesScreenShownQuery(std::function<bool()> shown);
