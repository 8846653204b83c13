#pragma once
// The number formats and parsing the windows use, fixed to thousands "," and decimals
// "." whatever the machine's locale.
#include <QString>
#include <optional>

// Named formats: "standard" (#,##0.00), "###,###,###,###", "###,###,###,###.##",
// "#,##0", "#,##0.00", "#,##0.#0", "#,###", "###.###", and other patterns built
// from '#', '0', ',' and '.'. In a pattern every '#' digit is optional, so 0 in
// "###,###,###,###" is "" and in "###,###,###,###.##" is ".". Halves round away
// from zero.
QString FormatNumber(double value, const QString& format);
// The two amount patterns the screens name most: whole units, and up to two decimals.
inline const QString kWhole = QStringLiteral("###,###,###,###");
inline const QString kUpTo2 = QStringLiteral("###,###,###,###.##");
inline QString FormatStandard(double v) { return FormatNumber(v, QStringLiteral("standard")); }

// What a format with `decimals` fraction places (0-3: "#,##0", "standard", "###.###")
// writes for the value, read back as ParseNumber reads it, worked out as a number: the
// same 15 significant digits (halves to even there), then halves away from zero at the
// last place, no "-0", 0 for what is not finite. A box's amount as later arithmetic sees
// it, without writing the text.
double RoundAsFormatted(double value, int decimals);
inline double RoundAsStandard(double v) { return RoundAsFormatted(v, 2); }

// Reads a number the way the windows' arithmetic reads a box: blanks around, an
// optional sign, digits with thousands "," between groups of three in the whole part
// ("12,34,56" is no number), one ".". The text a format above produced reads back as the
// same number. Empty, anything else or a value beyond a double: nullopt.
std::optional<double> ParseNumber(const QString& text);

// What a number box accepts, typed or pasted: amounts (prices, payments) and quantities
// (also discount percents) within limits a shop reaches, so that a quantity times an
// amount stays a plain finite double.
enum class NumberKind { Amount, Quantity };
inline constexpr double kMaxAmount = 1e12;
inline constexpr double kMaxQuantity = 1e6;
double NumberLimit(NumberKind kind);
// "Maaf, yang Anda masukkan bukan angka !!"
inline const QString kNotANumberMessage = QStringLiteral("Maaf, yang Anda masukkan bukan angka !!");
// "Maaf, angka terlalu besar, paling banyak 1,000,000,000,000 !!" (the kind's limit).
QString TooLargeMessage(NumberKind kind);

// Whether a box may hold a figure below 0: prices, costs, conversions, limits and counted
// cash never do.
enum class NumberSign { Any, NonNegative };
// "Maaf, angka tidak boleh kurang dari 0 !!"
inline const QString kNegativeMessage = QStringLiteral("Maaf, angka tidak boleh kurang dari 0 !!");

struct NumberEntry {
    std::optional<double> value;  // set when the text is a number within the limit
    QString refusal;  // otherwise why not, to show
};
NumberEntry ReadNumberEntry(const QString& text, NumberKind kind, NumberSign sign = NumberSign::Any);

// A box's text while it is being written: Acceptable (a number within the limit),
// Intermediate (empty, a sign alone, a last thousands group not yet complete: "1,5"),
// or Invalid (no number, beyond the limit, or a sign the box may not hold; `refusal` then
// says why).
enum class NumberEntryState { Invalid, Intermediate, Acceptable };
NumberEntryState CheckNumberEntry(const QString& text, NumberKind kind, QString* refusal = nullptr,
                                  NumberSign sign = NumberSign::Any);
// As ParseNumber, with 0 for what does not read.
double NumberOr0(const QString& text);

// Val: the leading number of a text. Blanks are skipped anywhere, a sign and one "."
// are taken, reading stops at the first other character (a "," stops it too); "" is 0.
double Val(const QString& text);

// Dates typed or shown as "DD/MM/YY" (years 2000+YY) or "DD/MM/YYYY", or stored as
// "YYYY-MM-DD". nullopt when the text is none of these or no real date.
#include <QDate>
std::optional<QDate> ParseDateText(const QString& text);

// A number as general text: no grouping, at most 15 significant digits, in exponent form
// only beyond them ("1250.5", "-12", "1e+15", "1e-05"); zero is "0" whatever its sign.
QString GeneralNumberText(double v);

// A stored number shown unformatted, as lists and boxes show what they read: its digits,
// at most 15 significant ones, never in exponent form ("2000000", not "2e+06"), never "-0".
QString PlainNumber(double v);
