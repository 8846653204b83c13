#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

#include "platform/NumberFormat.h"

namespace {

struct FormatCase {
    const char* format;
    double value;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.format << "\" " << c.value; }

class FormatNumberCases : public ::testing::TestWithParam<FormatCase> { };

TEST_P(FormatNumberCases, WritesTheSystemsText)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.format)).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatNumberCases,
    ::testing::Values(
        // standard: thousands ",", two decimals, sign in front
        FormatCase {"standard", 0, "0.00"}, FormatCase {"standard", 1234.5, "1,234.50"},
        FormatCase {"standard", -1234.5, "-1,234.50"}, FormatCase {"standard", 0.005, "0.01"},
        FormatCase {"standard", -0.005, "-0.01"}, FormatCase {"standard", 2.675, "2.68"},
        FormatCase {"standard", 999.995, "1,000.00"}, FormatCase {"standard", -0.001, "0.00"},
        FormatCase {"standard", 16777217, "16,777,217.00"},
        FormatCase {"standard", 123456789012.5, "123,456,789,012.50"}, FormatCase {"Standard", 12, "12.00"},
        // every digit optional: 0 is nothing
        FormatCase {"###,###,###,###", 0, ""}, FormatCase {"###,###,###,###", 0.4, ""},
        FormatCase {"###,###,###,###", -0.4, ""}, FormatCase {"###,###,###,###", 0.5, "1"},
        FormatCase {"###,###,###,###", 2.5, "3"}, FormatCase {"###,###,###,###", -2.5, "-3"},
        FormatCase {"###,###,###,###", 999, "999"}, FormatCase {"###,###,###,###", 1000, "1,000"},
        FormatCase {"###,###,###,###", 1234567, "1,234,567"}, FormatCase {"###,###,###,###", 1234.49, "1,234"},
        FormatCase {"###,###,###,###", 16777217, "16,777,217"},
        FormatCase {"###,###,###,###", 123456789012.0, "123,456,789,012"},
        FormatCase {"###,###,###,###", 123456789012.5, "123,456,789,013"},
        FormatCase {"###,###,###,###", -123456789012.0, "-123,456,789,012"},
        // optional decimals: the point always stays
        FormatCase {"###,###,###,###.##", 0, "."}, FormatCase {"###,###,###,###.##", 1234.5, "1,234.5"},
        FormatCase {"###,###,###,###.##", 1234, "1,234."}, FormatCase {"###,###,###,###.##", 0.25, ".25"},
        FormatCase {"###,###,###,###.##", -0.25, "-.25"}, FormatCase {"###,###,###,###.##", 1.005, "1.01"},
        FormatCase {"###,###,###,###.##", 0.001, "."},
        FormatCase {"###,###,###,###.##", 123456789012.5, "123,456,789,012.5"}, FormatCase {"#,##0", 0, "0"},
        FormatCase {"#,##0", 1234.5, "1,235"}, FormatCase {"#,##0", -1234.5, "-1,235"},
        FormatCase {"#,##0", 16777217, "16,777,217"}, FormatCase {"#,##0.00", 0, "0.00"},
        FormatCase {"#,##0.00", 0.125, "0.13"}, FormatCase {"#,##0.00", -0.125, "-0.13"},
        FormatCase {"#,##0.00", 1234567.891, "1,234,567.89"},
        // a '0' after a '#' in the decimals makes both places required
        FormatCase {"#,##0.#0", 0, "0.00"}, FormatCase {"#,##0.#0", 1.5, "1.50"},
        FormatCase {"#,##0.#0", 1234.567, "1,234.57"}, FormatCase {"#,###", 0, ""},
        FormatCase {"#,###", 999.5, "1,000"}, FormatCase {"#,###", 1000, "1,000"}, FormatCase {"###.###", 0, "."},
        FormatCase {"###.###", 1234.5, "1234.5"}, FormatCase {"###.###", 1, "1."},
        FormatCase {"###.###", 0.0005, ".001"},
        // other patterns
        FormatCase {"0", 12.5, "13"}, FormatCase {"000", 5, "005"}, FormatCase {"0.0", -0.05, "-0.1"},
        FormatCase {"#,##0.000", 1234567.8915, "1,234,567.892"}));

TEST(ParseNumber, ReadsWhatTheFormatsWrite)
{
    for (double v : {0.0, 0.01, -0.99, 1234.5, -1234.5, 16777217.0, 123456789012.5, -987654321.25}) {
        const QString text = FormatStandard(v);
        const auto back = ParseNumber(text);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        EXPECT_EQ(*back, v) << text.toStdString();
    }
    EXPECT_EQ(ParseNumber(FormatNumber(123456789012.0, "###,###,###,###")), 123456789012.0);
    EXPECT_EQ(ParseNumber(FormatNumber(0, "###,###,###,###.##")), 0.0);
    EXPECT_EQ(ParseNumber(FormatNumber(0.25, "###,###,###,###.##")), 0.25);
}

// Money rounded as a number gives, bit for bit, what the box's text reads back as: every
// format's places, halves at each place, negatives, amounts up to the limit, values a
// binary step either side of a half, 15-digit ties, and what is no number.
TEST(RoundAsFormatted, GivesWhatTheFormattedTextReadsBackAs)
{
    std::vector<double> values {0.0,
                                -0.0,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::denorm_min(),
                                1e-300,
                                0.00049999999999999,
                                0.0005,
                                0.004999999999999999,
                                0.005,
                                2.675,
                                1.005,
                                999.995,
                                0.1 * 3,
                                1234567890123.125,  // 16 digits ending in 5: a tie at the 15th
                                1234567890122.375,
                                999999999999.995,
                                999999999999.99,
                                9999999999999.99,
                                1e13,
                                1e15,
                                1e300};
    std::mt19937_64 rng(52);
    const auto add = [&](double v) {
        values.push_back(v);
        values.push_back(-v);
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, HUGE_VAL));
    };
    // Halves at every place a format keeps (whole, tenths, cents, thousandths), small and large.
    for (double scale : {1.0, 10.0, 100.0, 1000.0, 10000.0}) {
        std::uniform_int_distribution<std::int64_t> small(0, 100000), large(0, std::int64_t(999999999999.0 * scale));
        for (int i = 0; i < 4000; ++i) {
            add((double(small(rng)) + 0.5) / scale);
            add((double(large(rng)) + 0.5) / scale);
            add(double(large(rng)) / scale);
        }
    }
    // Products and quotients as the lines make them: quantity x price less a percent, VAT.
    std::uniform_int_distribution<int> qty(1, 2000), pct(0, 100);
    std::uniform_int_distribution<std::int64_t> price(1, 500000000);
    for (int i = 0; i < 20000; ++i) {
        const double p = double(price(rng)) / 100.0, q = qty(rng) / (i % 3 == 0 ? 1000.0 : 1.0);
        add(q * p * pct(rng) / 100.0);
        add(q * p * 11.0 / 111.0);
        add(q * p - q * p * pct(rng) / 100.0);
    }
    // Around powers of two and of ten, and every magnitude the fast route covers and beyond.
    for (int k = -20; k <= 50; ++k) add(std::ldexp(1.0, k));
    for (int k = -6; k <= 16; ++k)
        for (double d : {1.0, 5.0, 9.5, 9.995, 9.9995, 9.99999999999999}) add(d * std::pow(10.0, k));
    std::uniform_real_distribution<double> anyMagnitude(-5, 13.5);
    for (int i = 0; i < 20000; ++i) add(std::pow(10.0, anyMagnitude(rng)));

    const struct {
        int decimals;
        QString format;
    } formats[] = {{0, QStringLiteral("#,##0")},
                   {1, QStringLiteral("#,##0.0")},
                   {2, QStringLiteral("standard")},
                   {3, QStringLiteral("###.###")}};
    int failures = 0;
    for (const auto& f : formats) {
        for (double v : values) {
            const double numeric = RoundAsFormatted(v, f.decimals);
            const double text = NumberOr0(FormatNumber(v, f.format));
            if (std::bit_cast<std::uint64_t>(numeric) != std::bit_cast<std::uint64_t>(text) && ++failures <= 20)
                ADD_FAILURE() << f.format.toStdString() << " " << std::hexfloat << v << std::defaultfloat << " ("
                              << FormatNumber(v, f.format).toStdString() << "): numeric " << numeric << ", text "
                              << text;
        }
    }
    EXPECT_EQ(failures, 0) << "of " << values.size() * std::size(formats);
    EXPECT_EQ(RoundAsStandard(2.675), 2.68);
    EXPECT_EQ(RoundAsStandard(-0.005), -0.01);
    EXPECT_EQ(RoundAsStandard(1234567890123.125), 1234567890123.12);
}

TEST(ParseNumber, ReadsSignsBlanksAndSeparators)
{
    EXPECT_EQ(ParseNumber("1,234.50"), 1234.5);
    EXPECT_EQ(ParseNumber("-5"), -5.0);
    EXPECT_EQ(ParseNumber("+3"), 3.0);
    EXPECT_EQ(ParseNumber(" 7 "), 7.0);
    EXPECT_EQ(ParseNumber("."), 0.0);
    EXPECT_EQ(ParseNumber("1,234."), 1234.0);
    EXPECT_EQ(ParseNumber("-.25"), -0.25);
    EXPECT_EQ(ParseNumber("16777217"), 16777217.0);
    for (const char* zero : {"-0", "-0.00", "-."}) {
        const std::optional<double> v = ParseNumber(QString::fromLatin1(zero));
        ASSERT_TRUE(v.has_value()) << zero;
        EXPECT_FALSE(std::signbit(*v)) << zero << " reads as 0, not -0";
    }
}

// A stored number shown unformatted: its digits, never an exponent, never "-0".
TEST(PlainNumber, WritesTheDigitsOfTheNumber)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{2000000, "2000000"},     {500000, "500000"},     {-0.0, "0"},
                 {1234567.5, "1234567.5"}, {-2500.25, "-2500.25"}, {1e15, "1000000000000000"},
                 {1.5e-7, "0.00000015"},   {0.1, "0.1"},           {123456789012.5, "123456789012.5"}};
    for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.value), QString::fromLatin1(c.text)) << c.value;
}

// General text: 15 significant digits, an exponent only beyond them, never "-0".
TEST(GeneralNumberText, WritesFifteenDigitsAndAnExponentBeyond)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{-0.0, "0"},     {0.1 + 0.2, "0.3"},  {-2500.25, "-2500.25"}, {123456789012345, "123456789012345"},
                 {1e15, "1e+15"}, {1.5e-7, "1.5e-07"}, {0.0001, "0.0001"}};
    for (const auto& c : cases) EXPECT_EQ(GeneralNumberText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(ParseNumber, RefusesWhatIsNoNumber)
{
    for (const char* text : {"", "   ", "12a", "abc", "1.2.3", "-", "1 2", "1.2,3", "--1", ",", "1e5", "Rp 5"})
        EXPECT_FALSE(ParseNumber(QString::fromLatin1(text)).has_value()) << '"' << text << '"';
    EXPECT_EQ(NumberOr0("12a"), 0.0);
    EXPECT_EQ(NumberOr0("1,500"), 1500.0);
}

TEST(ParseNumber, TakesThousandsSeparatorsOnlyBetweenGroupsOfThree)
{
    for (const char* text : {"12,34,56", "1,23", "1234,567", ",123", "1,,234", "1,2345", "1,23.5", "12,34,567"})
        EXPECT_FALSE(ParseNumber(QString::fromLatin1(text)).has_value()) << '"' << text << '"';
    EXPECT_EQ(ParseNumber("1,234,567.5"), 1234567.5);
    EXPECT_EQ(ParseNumber("-12,345"), -12345.0);
    EXPECT_EQ(ParseNumber("123,456."), 123456.0);
    // Written out in digits, a value beyond a double is no number either.
    EXPECT_FALSE(ParseNumber(QStringLiteral("1") + QString(400, u'0')).has_value());
}

TEST(NumberEntry, BoxesAcceptNumbersWithinTheLimitsAndSayWhyNot)
{
    const QString tooBigAmount = QStringLiteral("Maaf, angka terlalu besar, paling banyak 1,000,000,000,000 !!");
    const QString tooBigQty = QStringLiteral("Maaf, angka terlalu besar, paling banyak 1,000,000 !!");
    struct Case {
        const char* text;
        NumberKind kind;
        NumberEntryState state;
        QString refusal;
        NumberSign sign = NumberSign::Any;
    };
    using S = NumberEntryState;
    const Case cases[] = {
        {"1,000,000,000,000", NumberKind::Amount, S::Acceptable, {}},
        {"-1000000000000", NumberKind::Amount, S::Acceptable, {}},
        {"1000000000000.01", NumberKind::Amount, S::Invalid, tooBigAmount},
        {"1000000", NumberKind::Quantity, S::Acceptable, {}},
        {"1000001", NumberKind::Quantity, S::Invalid, tooBigQty},
        {"1e308", NumberKind::Amount, S::Invalid, kNotANumberMessage},
        {"abc", NumberKind::Amount, S::Invalid, kNotANumberMessage},
        {"inf", NumberKind::Quantity, S::Invalid, kNotANumberMessage},
        {"nan", NumberKind::Quantity, S::Invalid, kNotANumberMessage},
        // On the way while a number is typed or a formatted one edited.
        {"", NumberKind::Amount, S::Intermediate, {}},
        {"-", NumberKind::Quantity, S::Intermediate, {}},
        {"5,5", NumberKind::Quantity, S::Intermediate, {}},
        {"1,50.00", NumberKind::Amount, S::Intermediate, {}},
        {"5,5,000,000", NumberKind::Quantity, S::Invalid, tooBigQty},
        // Boxes that hold no figure below 0 (prices, limits, counted cash).
        {"0", NumberKind::Amount, S::Acceptable, {}, NumberSign::NonNegative},
        {"-0.01", NumberKind::Amount, S::Invalid, kNegativeMessage, NumberSign::NonNegative},
        {"-", NumberKind::Amount, S::Invalid, kNegativeMessage, NumberSign::NonNegative},
        {"-1,5", NumberKind::Quantity, S::Invalid, kNegativeMessage, NumberSign::NonNegative},
        {"-5,000,000", NumberKind::Quantity, S::Invalid, kNegativeMessage, NumberSign::NonNegative},
        {"1-2", NumberKind::Amount, S::Invalid, kNotANumberMessage, NumberSign::NonNegative},
        // No number with or without its minus sign: no number, not one below 0.
        {"--5", NumberKind::Amount, S::Invalid, kNotANumberMessage, NumberSign::NonNegative},
        {"-+5", NumberKind::Quantity, S::Invalid, kNotANumberMessage, NumberSign::NonNegative},
        {"-abc", NumberKind::Quantity, S::Invalid, kNotANumberMessage, NumberSign::NonNegative},
        {"-1e5", NumberKind::Amount, S::Invalid, kNotANumberMessage, NumberSign::NonNegative},
        {"", NumberKind::Amount, S::Intermediate, {}, NumberSign::NonNegative},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString refusal;
        EXPECT_EQ(CheckNumberEntry(QString::fromLatin1(c.text), c.kind, &refusal, c.sign), c.state);
        if (c.state == S::Invalid) {
            EXPECT_EQ(refusal, c.refusal);
        }
        const NumberEntry e = ReadNumberEntry(QString::fromLatin1(c.text), c.kind, c.sign);
        EXPECT_EQ(e.value.has_value(), c.state == S::Acceptable);
    }
}

TEST(Val, TakesTheLeadingNumber)
{
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12}, {"1,234", 1},   {"-3.5x", -3.5}, {"", 0},   {"abc", 0}, {" 1 2 3", 123},        {"- 4.5", -4.5},
        {".5", 0.5},   {"1.2.3", 1.2}, {"3-4", 3},      {"+7", 7}, {"-", 0},   {"16777217", 16777217},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Val(QString::fromLatin1(text)), expected) << '"' << text << '"';
}

TEST(ParseDateText, ReadsTheThreeShapes)
{
    EXPECT_EQ(ParseDateText("14/12/26"), QDate(2026, 12, 14));
    EXPECT_EQ(ParseDateText("14/12/2026"), QDate(2026, 12, 14));
    EXPECT_EQ(ParseDateText("2026-12-14"), QDate(2026, 12, 14));
    EXPECT_EQ(ParseDateText("1/2/24"), QDate(2024, 2, 1));
    EXPECT_EQ(ParseDateText("29/02/24"), QDate(2024, 2, 29));
    EXPECT_EQ(ParseDateText(" 05/06/99 "), QDate(2099, 6, 5));
}

TEST(ParseDateText, RefusesNoDate)
{
    for (const char* text : {"31/02/24", "29/02/23", "00/01/24", "2026-13-01", "2026-02-30", "", "abc", "14-12-2026",
                             "14/12/226", "14/12", "14/12/26/1", "2026-1-5", "a4/12/26"})
        EXPECT_FALSE(ParseDateText(QString::fromLatin1(text)).has_value()) << '"' << text << '"';
}

}  // namespace
