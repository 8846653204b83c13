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
inline QString FormatStandard(double v) { return FormatNumber(v, QStringLiteral("standard")); }

// Reads a number the way the windows' arithmetic reads a box: blanks around, an
// optional sign, thousands "," anywhere in the whole part, one ".", digits. The text
// a format above produced reads back as the same number. Empty or anything else: nullopt.
std::optional<double> ParseNumber(const QString& text);
// As ParseNumber, with 0 for what does not read.
double NumberOr0(const QString& text);

// Val: the leading number of a text. Blanks are skipped anywhere, a sign and one "."
// are taken, reading stops at the first other character (a "," stops it too); "" is 0.
double Val(const QString& text);

// Dates typed or shown as "DD/MM/YY" (years 2000+YY) or "DD/MM/YYYY", or stored as
// "YYYY-MM-DD". nullopt when the text is none of these or no real date.
#include <QDate>
std::optional<QDate> ParseDateText(const QString& text);
