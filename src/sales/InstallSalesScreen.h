#pragma once
// Connects the main menu's sales button and the frame's name box to the sales screen.
void InstallSalesScreen();
