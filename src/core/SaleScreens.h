#pragma once
// The running sales screens, known to every station through the database (layar_kasir):
// each start of the sales screen has a row, named by its token, that the screen renews
// while it runs and removes when it unloads. A recalled held sale (its claim) and the line
// journal's rows belong to the screen that made them; a screen whose row was not renewed
// within the stale limit is no longer running (killed, powered off, its computer gone),
// whatever station it was on, and what it held is recovered: its claims go back to the
// held-sales list whole and its journal rows go (its sale was never stored). A running
// screen's claim and rows are never touched by another.
//
// Whether a screen still runs is judged on the looking computer's own clock, never on the
// writer's (stations' clocks may disagree by hours): a renewal changes the row's heartbeat
// (detak: the writer's clock in seconds since 1970, stepped on by at least one, so that
// earlier copies of the program, which read it as a time, go on as before), and each
// computer notes in layar_kasir_dilihat, on a clock of its own that nobody sets (counted
// from its boot), when it first saw each screen's heartbeat value. A screen whose heartbeat
// this computer has seen unchanged for longer than the stale limit is no longer running; a
// running screen, however far its clock lags, keeps renewing and is never taken for
// stopped. The notes are shared by every copy of the program on the computer and outlive
// each, and a screen's notes go with its row. A screen taken for stopped that runs again
// (paused past the limit) finds its row gone at its next renewal: its claim is another's
// by then, and the save, hold or clear of that sale is refused.
#include <QString>

#include "core/SaleDraft.h"
#include "data/Connection.h"

struct RecoveredScreens {
    int screens = 0;  // rows of screens no longer running
    int claims = 0;  // recalled held sales back in the list
    int journalRows = 0;  // journal rows of those screens deleted
};

class SaleScreens {
public:
    static constexpr int kDefaultStaleSeconds = 180;
    // How long a screen may go without renewing its row and still count as running.
    static int StaleSeconds();
    // Tests shorten it; 0 or less restores the default.
    static void SetStaleSeconds(int seconds);
    // How often a running screen renews its row: several times within the stale limit.
    static int RenewIntervalMs();

    // Adds the screen's row or renews it. Returns false when there was none: the screen
    // is new, or was taken for stopped and recovered meanwhile. Nested in the caller's
    // transaction when there is one.
    static bool Renew(const ConnectionPtr& conn, const SaleScreenId& screen, const QString& kasir);
    // The screen unloads: its row goes (what it still holds is recovered by the next start
    // or list of any station).
    static void End(const ConnectionPtr& conn, const SaleScreenId& screen);

    // Notes the heartbeats this computer sees changed (a running screen's timer does, so
    // that a screen stopping is known from its last renewal on). Nested in the caller's
    // transaction when there is one.
    static void Watch(const ConnectionPtr& conn);

    // In one transaction: the rows of screens whose heartbeat this computer has seen
    // unchanged for longer than the stale limit go, every claim of a screen without a row
    // goes back to the list whole, and every journal row of such a screen (or of none) is
    // deleted.
    static RecoveredScreens RecoverStopped(const ConnectionPtr& conn);

    // The clock this computer judges heartbeats on: which clock (a boot of this computer)
    // and its reading in milliseconds.
    struct ObserverClock {
        QString clock;
        qint64 ms = 0;
    };
    static ObserverClock Observer();
};
