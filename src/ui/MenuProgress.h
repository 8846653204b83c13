#pragma once
// The main menu's progress bar (P1), which the sales screen fills while it opens. The
// menu registers its bar when it is built; with no menu the calls do nothing.
class QProgressBar;

namespace MenuProgress {
void SetBar(QProgressBar* bar);
// Sets the bar to value out of 100.
void Set(int value);
void Show(bool visible);
}  // namespace MenuProgress
