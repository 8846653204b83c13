#include <gtest/gtest.h>

#include <vector>

#include "core/SaleTotals.h"
#include "core/UnitPrices.h"
#include "data/Recordset.h"
#include "platform/NumberFormat.h"
#include "support/ProgramFolder.h"

namespace {

using namespace SaleGrid;

class UnitPricesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        addItem("A1", "PCS", "DUS", "Y");
        addItem("B2", "BTL", "KRT", "n", 1000);
        // An item whose two unit names are equal sells in the small unit.
        addItem("C3", "PCS", "PCS", "n", 2000);
        items.Open(QStringLiteral("SELECT * FROM barang"), folder->db());
    }

    // Prices 5,000 / 4,800 / 4,500 small and 55,000 / 54,000 / 52,000 big, plus `shift`.
    void addItem(const char* kode, const char* nunit, const char* bunit, const char* ppn, double shift = 0)
    {
        folder->exec(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, hpp, harga_jual, "
                                    "harga_jual1, harga_jual2, harga_jualBig, harga_jualBig2, harga_jualBig3, ppn) "
                                    "VALUES (?, ?, ?, ?, 12, 400, ?, ?, ?, ?, ?, ?, ?)"),
                     {kode, QStringLiteral("Barang ") + kode, nunit, bunit, 5000 + shift, 4800 + shift, 4500 + shift,
                      55000 + shift, 54000 + shift, 52000 + shift, ppn});
    }

    // A line as the sales screen reads it from cells with these texts.
    SaleGrid::Line line(const char* kode, const char* qty, const char* unit, const char* price,
                        const char* discount = "")
    {
        SaleGrid::Line l;
        l.kode = kode;
        l.qty = ParseNumber(QString::fromLatin1(qty));
        l.satuan = unit;
        l.price = ParseNumber(QString::fromLatin1(price));
        l.discountPercent = NumberOr0(QString::fromLatin1(discount));
        l.cost = 0;
        l.vatFlag = QStringLiteral("n");
        return l;
    }
    // The price cell as the screen shows it.
    static QString priceCell(const SaleGrid::Line& l) { return FormatStandard(l.price.value_or(0)); }

    Recordset items;
};

TEST_F(UnitPricesTest, TheUnitAndTierChooseThePrice)
{
    struct Case {
        const char* unit;
        int tier;
        double price;
    };
    const Case cases[] = {
        {"PCS", 1, 5000}, {"PCS", 2, 4800}, {"PCS", 3, 4500}, {"DUS", 1, 55000}, {"DUS", 2, 54000}, {"DUS", 3, 52000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " tier " + std::to_string(c.tier));
        const auto p = UnitPrices::tunit(items, QStringLiteral("  A1 "), c.unit, c.tier, 2);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->price, c.price);
        EXPECT_EQ(p->vatFlag, QStringLiteral("y"));  // the item's flag in lower case
        EXPECT_EQ(p->unitCost, 400);  // one small unit, in either unit
        // The cost of the line: 2 x 400, times 12 in the big unit.
        EXPECT_EQ(p->lineCost, c.unit == std::string("DUS") ? 9600 : 800);
        EXPECT_EQ(items.Text("kode"), QStringLiteral("A1"));  // left on the item
    }
}

TEST_F(UnitPricesTest, UnknownUnitKeepsThePriceButSetsCostAndFlag)
{
    for (const char* unit : {"LUSIN", "pcs"}) {  // unit names compare exactly
        SCOPED_TRACE(unit);
        const auto p = UnitPrices::tunit(items, "A1", unit, 1, 3);
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->unit);
        EXPECT_FALSE(p->price);
        EXPECT_EQ(p->lineCost, 1200);  // 3 x 400, no konversi
        EXPECT_EQ(p->vatFlag, QStringLiteral("y"));
        EXPECT_EQ(p->unitCost, 400);
    }
    EXPECT_FALSE(UnitPrices::tunit(items, "ZZ", "PCS", 1, 1));

    // Equal unit names: the small unit.
    const auto same = UnitPrices::tunit(items, "C3", "PCS", 3, 1);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->unit, SaleUnit::Small);
    EXPECT_EQ(same->price, 6500);

    // No tier selected: the price stays, cost and flag are still set.
    const auto none = UnitPrices::tunit(items, "A1", "DUS", 0, 1);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->price);
    EXPECT_EQ(none->lineCost, 4800);
}

TEST_F(UnitPricesTest, ChoosingATierRepricesTheLinesWhenTheSettingIsOn)
{
    const auto tierOneLines = [&] {
        return std::vector<SaleGrid::Line> {line("A1", "1", "PCS", "5,000.00"),
                                            line("B2", "2", "KRT", "56,000.00", "10"), line("A1", "1", "BOX", "123.00"),
                                            line("ZZ", "1", "PCS", "7.00")};
    };
    const VatSettings vat {true, true, 11};

    // On ("y" in the template): small and big units take tier 3; the unknown unit and the
    // unknown item keep their prices; the discount percent stays and the totals follow.
    std::vector<SaleGrid::Line> lines = tierOneLines();
    EXPECT_TRUE(UnitPrices::TierChosen(folder->db(), items, lines, 3));
    EXPECT_EQ(priceCell(lines[0]), QStringLiteral("4,500.00"));
    EXPECT_EQ(priceCell(lines[1]), QStringLiteral("53,000.00"));
    EXPECT_EQ(priceCell(lines[2]), QStringLiteral("123.00"));
    EXPECT_EQ(priceCell(lines[3]), QStringLiteral("7.00"));
    EXPECT_EQ(SaleTotals::GeneralNumber(lines[1].discountPercent), QStringLiteral("10"));
    const SaleTotalsResult t = SaleTotals::htotal(lines, vat, 0, 0);
    EXPECT_EQ(FormatStandard(lines[1].total), QStringLiteral("95,400.00"));  // 106,000 less 10 %
    EXPECT_EQ(t.txttotal, 100030);

    // Back to tier 1.
    EXPECT_EQ(UnitPrices::RepriceLinesForTier(items, lines, 1), 2);
    EXPECT_EQ(priceCell(lines[0]), QStringLiteral("5,000.00"));
    EXPECT_EQ(priceCell(lines[1]), QStringLiteral("56,000.00"));

    // Off, or no row at all: the tier changes and no line is re-priced.
    folder->exec("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'autoubahharga'");
    lines = tierOneLines();
    EXPECT_FALSE(UnitPrices::TierChosen(folder->db(), items, lines, 3));
    EXPECT_EQ(lines, tierOneLines());
    folder->exec("DELETE FROM tambahan WHERE aplikasi = 'autoubahharga'");
    EXPECT_FALSE(UnitPrices::TierChosen(folder->db(), items, lines, 2));
    EXPECT_EQ(lines, tierOneLines());
}

}  // namespace
