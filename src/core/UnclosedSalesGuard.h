#pragma once
// The check before the main menu opens the sales screen: with ClosingMode on, sales of
// an earlier day that nobody closed keep the sales screen shut until they are closed.
#include <QDate>
#include <QString>
#include <vector>

struct UnclosedSalesGroup {
    QString date;  // TGL_TRANSAKSI as stored
    QString cashier;  // KD_KASIR
};

struct UnclosedSales {
    bool closingMode = false;  // tambahan "closing" is exactly "y"
    std::vector<UnclosedSalesGroup> groups;  // one per date and cashier, oldest first
};

enum class GuardOutcome {
    Open,  // open the sales screen
    OpenAndDisable,  // open it, and the main menu's sales button stays disabled
    Refuse,  // warn once per group; the sales screen stays shut
};

// Reads the closing setting and the unclosed sales grouped by date and cashier.
// A missing "closing" row counts as ClosingMode off. Throws DbError.
UnclosedSales ReadUnclosedSales();

// Decides from what was read: with ClosingMode on, no group or an oldest group of today
// opens (and disables); otherwise it refuses.
GuardOutcome DecideUnclosedSales(const UnclosedSales& sales, const QDate& today);

// The warning of one group: its text (the date) and its title.
QString UnclosedSalesWarningText(const UnclosedSalesGroup& group);
QString UnclosedSalesWarningTitle(const UnclosedSalesGroup& group);
