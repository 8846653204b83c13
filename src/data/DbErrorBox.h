#pragma once
// The one way a window shows a failure of the database layer: the error's text, with
// what was being done in front of it when given, in an error box, and the same with the
// engine's code in the log (kv.data). A burst of failures of one kind (the same doing,
// code and text, each within kDbErrorBurstSecs of the one before, as a damaged database
// gives on every keystroke) shows one box; every failure is still logged.
#include "data/Connection.h"

class QWidget;

inline constexpr int kDbErrorBurstSecs = 2;

// doing: what was being done, e.g. "Membuka data barang"; empty shows the bare text.
void ShowDbError(const DbError& e, const QString& doing = QString(), QWidget* parent = nullptr);
// Forgets the last failure, so the next one shows its box (tests).
void ResetDbErrorBurst();
