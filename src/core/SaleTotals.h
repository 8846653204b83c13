#pragma once
// The arithmetic behind the sales screen's totals: each line's total and VAT, and the
// totals boxes beside the grid. No widgets: the screen reads its grid rows into typed
// lines (SaleGrid::Line) and its boxes into numbers, calls htotal, and formats the
// results into its cells and boxes.
//
// VAT of an amount A at rate r percent:
//  - prices exclusive of VAT: A * r / 100 (added on top);
//  - prices inclusive of VAT: A * r / (100 + r) (the part of A that is VAT; 1,000 of
//    11,000 at 10 %).
// Every sum is a double, so a sale above 16,777,216 totals exactly to the rupiah.
#include <QString>
#include <optional>
#include <vector>

#include "core/SaleGrid.h"
#include "data/Connection.h"

// The largest line total and due a sale may carry, either sign: the boxes show them to the
// cent and a double still holds every cent exactly. A line or sale beyond it is refused by
// the till (whatever sends the line) and by the store.
inline constexpr double kMaxSaleFigure = 999999999999.99;
inline bool WithinSaleFigureLimit(double amount) { return amount >= -kMaxSaleFigure && amount <= kMaxSaleFigure; }
// "Maaf, jumlah x harga melebihi batas 999,999,999,999.99 !!": a line beyond the limit.
inline const QString kLineBeyondLimitMessage
    = QStringLiteral("Maaf, jumlah x harga melebihi batas 999,999,999,999.99 !!");
// "Maaf, total transaksi melebihi batas 999,999,999,999.99 !!": the sale with the line would be.
inline const QString kSaleBeyondLimitMessage
    = QStringLiteral("Maaf, total transaksi melebihi batas 999,999,999,999.99 !!");

// The three VAT settings of the store (tambahan rows, key in aplikasi, value in Status).
struct VatSettings {
    bool VatEnabled = false;  // "statusppn": anything but "n" turns VAT on
    bool PricesIncludeVat = true;  // "includeppn": anything but "n" means prices include VAT
    double VatRatePercent = 0;  // "ppncashier": the rate in percent, e.g. "11"

    // Reads the three rows in one select (the first row of each key). A missing
    // "statusppn" row means VAT off; a missing "includeppn" row means prices include VAT;
    // a missing rate or one that is no number reads as 0.
    static VatSettings Load(const ConnectionPtr& conn);
    bool operator==(const VatSettings&) const = default;
};

// The totals of the sale, each the value its box shows (amounts already taken to two
// decimals, as the "standard" box shows them). The window formats them: the amounts
// "standard", TotDis as a general number, and txttotal1 once more as the big total
// ("###,###,###,###").
struct SaleTotalsResult {
    double txttotalnoppn = 0;  // total of the lines without VAT
    double txttotal = 0;  // total before VAT
    double txtppn = 0;  // VAT of the sale: the sum of the lines' whole VAT
    double txttotalhpp = 0;  // total cost of the lines
    double TotDis = 0;  // total of the line discounts (to a millionth)
    double txttotal1 = 0;  // total with VAT
    double txtsisa = 0;  // txttotal - down payment - tjumlah
};

// What the change handling of txttotal sets; an empty optional leaves that box alone.
// The big total follows txttotal1 (the new value, or the box's current one).
struct TotalChangeResult {
    std::optional<double> txtppn;
    std::optional<double> txttotalnoppn;
    std::optional<double> txttotal1;
};

// One line's share of the sale's totals, as htotal adds it up.
struct LineAmounts {
    double total = 0;  // before VAT
    double noVat = 0;  // its total when its VAT flag is "n"
    bool noVatLine = false;
    double vat = 0;
    double cost = 0;
    double discount = 0;
};

class SaleTotals {
public:
    // Recomputes every line and the sale. `lines` are grid rows 1..LineCount (nothing
    // beyond). Per line it sets the line total (two decimals, as the "standard" cell shows
    // it), the line VAT (whole rupiah on a taxable line, 0 otherwise) and vatCharged; a
    // quantity or price that is nothing counts 0. The line cost is summed, never set.
    // downPayment and tjumlah are the amounts of the down-payment boxes.
    static SaleTotalsResult htotal(std::vector<SaleGrid::Line>& lines, const VatSettings& vat, double downPayment,
                                   double tjumlah);
    // htotal in two steps, for a window that keeps each line's amounts and recomputes only
    // the lines that changed: one line (set as htotal sets it), then the sum of the lines'
    // amounts in grid order. Together they give exactly htotal's result.
    static LineAmounts ComputeLine(SaleGrid::Line& line, const VatSettings& vat);
    static SaleTotalsResult Sum(const std::vector<LineAmounts>& lines, double downPayment, double tjumlah);
    // Why a line may not join the sale: its total, or the sale's total before or with VAT
    // once it has joined (`withLine`), beyond kMaxSaleFigure; nothing when all are within.
    static std::optional<QString> FigureRefusal(const LineAmounts& line, const SaleTotalsResult& withLine);

    // The change handling of txttotal: the VAT taken from the boxes' sums instead of
    // the lines (VAT off: txtppn "0.00" and txttotal1 = txttotal; prices exclusive:
    // txtppn = (txttotal - txttotalnoppn) * r / 100 with two decimals; prices inclusive:
    // txtppn and txttotal1 stay), with the settings loaded afresh. The sales screen writes
    // its totals from the sale and runs no handler on its own writes, so it calls this no more.
    static TotalChangeResult TotalChanged(double txttotal, double txttotalnoppn, const VatSettings& vat);

    // The VAT an amount carries at the settings' rate (see the top of this file), not
    // rounded. The line editors and the item picker use it too.
    static double VatOf(double amount, const VatSettings& vat);

    // A line's discount amount: quantity * price * percent / 100 rounded to whole rupiah,
    // halves to the even neighbour; 0 when the percent is 0.
    static double DiscountAmount(double qty, double price, double percent);

    // A line's discount amount as the charge takes it off: a stored amount (quantity x
    // price x percent / 100, unrounded) to whole rupiah, halves to the even neighbour.
    // Paper that prints a stored sale's lines takes its discounts through this, so its
    // lines add up to the total charged.
    static double ChargedDiscount(double amount) { return RoundHalfEven(amount); }

    // Whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). The value is first
    // taken to 15 significant digits, so 2.4999999999999996 from a binary product counts
    // as the 2.5 it stands for.
    static double RoundHalfEven(double value);

    // A number as a general number: no grouping, at most 15 significant digits
    // (300, 1250.5, -12).
    static QString GeneralNumber(double value);
    // A double to 15 significant digits, dropping the noise of binary arithmetic (0.1 * 3 is
    // 0.3; 0.333 x 12,500 is the 4,162.5 it stands for) before a figure is rounded or split.
    static double Clean(double value);
};
