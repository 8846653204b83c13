#include <gtest/gtest.h>

#include <vector>

#include "core/SaleTotals.h"
#include "platform/NumberFormat.h"
#include "support/ProgramFolder.h"

namespace {

using namespace SaleGrid;

struct LineCells {
    const char* qty;
    const char* price;
    const char* discount;
    const char* vatFlag;
    const char* cost;
};

// A line as the sales screen reads it from cells with these texts.
SaleGrid::Line makeLine(const LineCells& s)
{
    SaleGrid::Line l;
    l.kode = QStringLiteral("K");
    l.qty = ParseNumber(QString::fromLatin1(s.qty));
    l.price = ParseNumber(QString::fromLatin1(s.price));
    l.discountPercent = NumberOr0(QString::fromLatin1(s.discount));
    l.cost = NumberOr0(QString::fromLatin1(s.cost));
    l.vatFlag = QString::fromLatin1(s.vatFlag);
    l.unitCost = 7;
    l.consignment = QStringLiteral("n");
    l.supplier = QStringLiteral("-");
    return l;
}

// The line total and VAT cells as the screen shows them.
QString totalCell(const SaleGrid::Line& l) { return FormatStandard(l.total); }
QString vatCell(const SaleGrid::Line& l)
{
    return l.vatCharged ? FormatNumber(l.vat, QStringLiteral("0")) : FormatStandard(0);
}

VatSettings vat(bool enabled, bool include, double rate) { return VatSettings {enabled, include, rate}; }

// The totals as the sales screen shows them in its boxes.
struct ShownTotals {
    QString txttotalnoppn, txttotal, txtppn, txttotalhpp, TotDis, txttotal1, txtsisa, lblInfoHarga;
};

ShownTotals shown(const SaleTotalsResult& r)
{
    return {FormatStandard(r.txttotalnoppn),
            FormatStandard(r.txttotal),
            FormatStandard(r.txtppn),
            FormatStandard(r.txttotalhpp),
            SaleTotals::GeneralNumber(r.TotDis),
            FormatStandard(r.txttotal1),
            FormatStandard(r.txtsisa),
            FormatNumber(r.txttotal1, QStringLiteral("###,###,###,###"))};
}

struct SaleCase {
    const char* name;
    VatSettings vat;
    std::vector<LineCells> lines;
    const char* uangmuka;
    const char* tjumlah;
    std::vector<const char*> lineTotals;  // column 7 of each line
    std::vector<const char*> lineVats;  // column 11 of each line
    ShownTotals expected;
};

TEST(SaleTotals, TotalsOfSalesUnderEachVatSetting)
{
    const SaleCase cases[] = {
        {"VAT added at 11 %: 104.5 and 115.5 round to the even rupiah",
         vat(true, false, 11),
         {{"1", "950.00", "", "y", "600.00"}, {"1", "1,050.00", "0", "y", "700.00"}},
         "0",
         "0",
         {"950.00", "1,050.00"},
         {"104", "116"},
         {"0.00", "2,000.00", "220.00", "1,300.00", "0", "2,220.00", "2,000.00", "2,220"}},
        {"VAT included at 10 %: 11,000 holds 1,000",
         vat(true, true, 10),
         {{"1", "11,000.00", "", "y", "8,000.00"}},
         "0",
         "0",
         {"11,000.00"},
         {"1000"},
         {"0.00", "10,000.00", "1,000.00", "8,000.00", "0", "11,000.00", "10,000.00", "11,000"}},
        {"VAT included at 11 %: 11,100 holds 1,100; a line without VAT beside it",
         vat(true, true, 11),
         {{"1", "11,100.00", "", "y", "0.00"}, {"2", "500.00", "", "n", "0.00"}},
         "0",
         "0",
         {"11,100.00", "1,000.00"},
         {"1100", "0.00"},
         {"1,000.00", "11,000.00", "1,100.00", "0.00", "0", "12,100.00", "11,000.00", "12,100"}},
        {"VAT switched off: taxable lines carry none",
         vat(false, false, 11),
         {{"2", "950.00", "", "y", "0.00"}, {"1", "100.00", "", "n", "0.00"}},
         "0",
         "0",
         {"1,900.00", "100.00"},
         {"0.00", "0.00"},
         {"100.00", "2,000.00", "0.00", "0.00", "0", "2,000.00", "2,000.00", "2,000"}},
        {"line discounts round to the even rupiah; VAT on the discounted amount",
         vat(true, false, 10),
         {{"3", "1,000.00", "10", "n", "0.00"},  // 300 off
          {"1", "25.00", "10", "n", "0.00"},  // 2.5 -> 2 off
          {"1", "35.00", "10", "n", "0.00"},  // 3.5 -> 4 off
          {"2", "1,005.00", "5", "y", "0.00"},  // 100.5 -> 100 off; VAT of 1,910 = 191
          {"1", "1,005.00", "", "y", "0.00"}},  // no discount: VAT of the full 1,005
         "0",
         "0",
         {"2,700.00", "23.00", "31.00", "1,910.00", "1,005.00"},
         {"0.00", "0.00", "0.00", "191", "100"},  // 100.5 -> 100, the even rupiah
         {"2,754.00", "5,669.00", "291.00", "0.00", "406", "5,960.00", "5,669.00", "5,960"}},
        {"a total above 16,777,216 stays exact to the rupiah",
         vat(true, false, 11),
         {{"1", "16,777,215.00", "", "n", "10,000,000.00"},
          {"1", "1.00", "", "n", "0.00"},
          {"1", "1.00", "", "n", "0.00"},
          {"1", "1.00", "", "", "0.00"},  // no flag: no VAT, not counted without VAT
          {"1", "0.55", "", "n", "7,000,000.01"}},
         "0",
         "0",
         {"16,777,215.00", "1.00", "1.00", "1.00", "0.55"},
         {"0.00", "0.00", "0.00", "0.00", "0.00"},
         {"16,777,217.55", "16,777,218.55", "0.00", "17,000,000.01", "0", "16,777,218.55", "16,777,218.55",
          "16,777,219"}},
        {"down payment and tjumlah come off the amount due; a return line",
         vat(true, false, 11),
         {{"1", "10,000.00", "", "y", "0.00"}, {"-1", "950.00", "", "y", "0.00"}},
         "1,000.00",
         "500",
         {"10,000.00", "-950.00"},
         {"1100", "-104"},
         {"0.00", "9,050.00", "996.00", "0.00", "0", "10,046.00", "7,550.00", "10,046"}},
        {"no lines",
         vat(true, true, 11),
         {},
         "250.00",
         "",
         {},
         {},
         {"0.00", "0.00", "0.00", "0.00", "0", "0.00", "-250.00", ""}},
    };

    for (const SaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SaleGrid::Line> lines;
        for (const LineCells& s : c.lines) lines.push_back(makeLine(s));
        const std::vector<SaleGrid::Line> before = lines;
        const ShownTotals r = shown(SaleTotals::htotal(lines, c.vat, NumberOr0(QString::fromLatin1(c.uangmuka)),
                                                       NumberOr0(QString::fromLatin1(c.tjumlah))));
        ASSERT_EQ(lines.size(), c.lineTotals.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(totalCell(lines[i]), QString::fromLatin1(c.lineTotals[i]));
            EXPECT_EQ(vatCell(lines[i]), QString::fromLatin1(c.lineVats[i]));
            // Nothing else of the line changes.
            SaleGrid::Line rest = lines[i];
            rest.total = before[i].total;
            rest.vat = before[i].vat;
            rest.vatCharged = before[i].vatCharged;
            EXPECT_EQ(rest, before[i]);
        }
        EXPECT_EQ(r.txttotalnoppn, c.expected.txttotalnoppn);
        EXPECT_EQ(r.txttotal, c.expected.txttotal);
        EXPECT_EQ(r.txtppn, c.expected.txtppn);
        EXPECT_EQ(r.txttotalhpp, c.expected.txttotalhpp);
        EXPECT_EQ(r.TotDis, c.expected.TotDis);
        EXPECT_EQ(r.txttotal1, c.expected.txttotal1);
        EXPECT_EQ(r.txtsisa, c.expected.txtsisa);
        EXPECT_EQ(r.lblInfoHarga, c.expected.lblInfoHarga);
    }
}

TEST(SaleTotals, BlankQuantityAndPriceCellsBecomeZero)
{
    // The screen writes "0" into the blank cells (see the sales screen's tests); the
    // quantity or price that is nothing counts 0.
    std::vector<SaleGrid::Line> lines {makeLine({"  ", "1,000.00", "", "y", ""}), makeLine({"2", "", "10", "y", "x"})};
    const ShownTotals r = shown(SaleTotals::htotal(lines, vat(true, false, 11), 0, 0));
    EXPECT_EQ(totalCell(lines[0]), QStringLiteral("0.00"));
    EXPECT_EQ(totalCell(lines[1]), QStringLiteral("0.00"));
    EXPECT_EQ(vatCell(lines[0]), QStringLiteral("0"));
    EXPECT_EQ(r.txttotal, QStringLiteral("0.00"));
    EXPECT_EQ(r.txttotalhpp, QStringLiteral("0.00"));  // a cost that is no number counts 0
    EXPECT_EQ(r.lblInfoHarga, QString());
}

TEST(SaleTotals, TheLargeTotalDropsDecimals)
{
    std::vector<SaleGrid::Line> lines {makeLine({"1", "12,345.60", "", "n", "0.00"})};
    EXPECT_EQ(shown(SaleTotals::htotal(lines, vat(true, false, 11), 0, 0)).lblInfoHarga, QStringLiteral("12,346"));
}

TEST(SaleTotals, ChangeOfTheTotalTakesVatFromTheSums)
{
    // Two lines of 950 at 11 % added: the lines give 104 + 104, the sum 11 % of 1,900.
    std::vector<SaleGrid::Line> lines {makeLine({"1", "950.00", "", "y", "0"}),
                                       makeLine({"1", "950.00", "", "y", "0"})};
    EXPECT_EQ(SaleTotals::htotal(lines, vat(true, false, 11), 0, 0).txtppn, 208);

    TotalChangeResult added = SaleTotals::TotalChanged(1900, 0, vat(true, false, 11));
    EXPECT_EQ(added.txtppn, 209);
    EXPECT_EQ(added.txttotalnoppn, 0);
    EXPECT_EQ(added.txttotal1, 2109);

    // Only the taxable part carries VAT, with two decimals.
    added = SaleTotals::TotalChanged(1000, 995, vat(true, false, 11));
    EXPECT_EQ(added.txtppn, 0.55);
    EXPECT_EQ(added.txttotalnoppn, 995);

    const TotalChangeResult off = SaleTotals::TotalChanged(0, 0, vat(false, false, 11));
    EXPECT_EQ(off.txtppn, 0);
    EXPECT_EQ(off.txttotal1, 0);
    EXPECT_FALSE(off.txttotalnoppn);

    // Prices include VAT: the boxes stay, the big total keeps showing txttotal1.
    const TotalChangeResult included = SaleTotals::TotalChanged(10000, 0, vat(true, true, 10));
    EXPECT_FALSE(included.txtppn);
    EXPECT_FALSE(included.txttotal1);
    EXPECT_FALSE(included.txttotalnoppn);
}

TEST(SaleTotals, RoundingHelpers)
{
    EXPECT_EQ(SaleTotals::RoundHalfEven(2.5), 2);
    EXPECT_EQ(SaleTotals::RoundHalfEven(3.5), 4);
    EXPECT_EQ(SaleTotals::RoundHalfEven(-104.5), -104);
    EXPECT_EQ(SaleTotals::RoundHalfEven(2.4999999999999996), 2);  // binary noise of 2.5
    EXPECT_EQ(SaleTotals::RoundHalfEven(2.51), 3);
    EXPECT_EQ(SaleTotals::DiscountAmount(1, 25, 10), 2);
    EXPECT_EQ(SaleTotals::DiscountAmount(-2, 1005, 5), -100);  // a return line: -100.5 -> -100
    EXPECT_EQ(SaleTotals::VatOf(11000, vat(true, true, 10)), 1000);
    EXPECT_EQ(SaleTotals::VatOf(1000, vat(true, false, 10)), 100);
    EXPECT_EQ(SaleTotals::GeneralNumber(3.3 - 3.3 + 1250.5), QStringLiteral("1250.5"));
}

using VatSettingsTest = ProgramFolderTest;

TEST_F(VatSettingsTest, LoadsTheThreeRows)
{
    VatSettings s = VatSettings::Load(folder->db());  // the template: on, included, 11
    EXPECT_TRUE(s.VatEnabled);
    EXPECT_TRUE(s.PricesIncludeVat);
    EXPECT_EQ(s.VatRatePercent, 11);

    folder->exec("UPDATE tambahan SET Status = 'n' WHERE aplikasi IN ('statusppn', 'includeppn')");
    folder->exec("UPDATE tambahan SET Status = '10' WHERE aplikasi = 'ppncashier'");
    s = VatSettings::Load(folder->db());
    EXPECT_FALSE(s.VatEnabled);
    EXPECT_FALSE(s.PricesIncludeVat);
    EXPECT_EQ(s.VatRatePercent, 10);

    folder->exec("DELETE FROM tambahan WHERE aplikasi IN ('statusppn', 'includeppn', 'ppncashier')");
    s = VatSettings::Load(folder->db());
    EXPECT_FALSE(s.VatEnabled);
    EXPECT_TRUE(s.PricesIncludeVat);
    EXPECT_EQ(s.VatRatePercent, 0);

    // The first row of each key counts, its key written in any case; a NULL rate reads 0.
    folder->exec("INSERT INTO tambahan (aplikasi, Status) VALUES ('StatusPPN', 'y'), ('ppncashier', NULL), "
                 "('includePPN', 'n'), ('statusppn', 'n'), ('PPNCASHIER', '12'), ('includeppn', 'y')");
    s = VatSettings::Load(folder->db());
    EXPECT_TRUE(s.VatEnabled);
    EXPECT_FALSE(s.PricesIncludeVat);
    EXPECT_EQ(s.VatRatePercent, 0);
}

}  // namespace
