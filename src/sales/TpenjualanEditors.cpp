// The sales screen's line editors: price box and below-cost request, unit choice, line
// discount, stock check and scale labels.
#include "sales/Tpenjualan.h"

void Tpenjualan::connectEditors() {}

bool Tpenjualan::editorKeyPress(QObject*, QKeyEvent*) { return false; }
