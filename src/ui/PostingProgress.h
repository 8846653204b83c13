#pragma once
// Posting sold lines to stock from a window: a missing item is told in a box over the
// window, and the window's progress bar follows the lines. A database failure reaches the
// caller as DbError (the lines before it stay posted).
#include "core/StockLedger.h"

class QProgressBar;
class QWidget;

PostingReport PostSoldLinesWithProgress(QWidget* parent, QProgressBar* bar);
