// The sales screen's line entry: customer, item code and name, line commit and editor
// movement, quantity, delete, totals, price tiers and the line journal.
#include "sales/Tpenjualan.h"

void Tpenjualan::connectEntry() {}

bool Tpenjualan::entryKeyPress(QObject*, QKeyEvent*) { return false; }
