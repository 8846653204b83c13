#pragma once
// Posting sold lines to stock from a window: a missing item is told in a box over the
// window, and the window's progress bar follows the lines. A database failure reaches the
// caller as DbError (the lines before it stay posted).
#include "core/StockLedger.h"

#include <QString>

class QProgressBar;
class QWidget;

PostingReport PostSoldLinesWithProgress(QWidget* parent, QProgressBar* bar);

// The whole posting as the posting buttons run it: the progress bar hidden afterwards, a
// failure shown with `failureDoing` as its context, "Semua data sudah di-Update!" when no
// line was waiting, else each notice then "Proses Update Selesai !". A signed-in user
// without the posting right posts nothing, whichever window the posting starts from: the
// refusal is told and Refused comes back.
enum class PostingOutcome { Failed, NothingToPost, Posted, Refused };
PostingOutcome PostSoldLinesAndTell(QWidget* parent, QProgressBar* bar, const QString& failureDoing);
