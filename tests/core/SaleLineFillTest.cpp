// A sale line filled from the item master: whatever chose the item, its price, cost, VAT
// flag, consignment and supplier are the master's for its unit, tier and quantity.
#include <gtest/gtest.h>

#include "core/SaleLineFill.h"
#include "data/Recordset.h"
#include "support/ProgramFolder.h"

namespace {

class SaleLineFillTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Cost 1,000.004 a piece (a cost the "standard" cell rounds), 12 a box.
        folder->exec(QStringLiteral(
            "INSERT INTO barang (kode, nama, nunit, bunit, konversi, hpp, harga_jual, harga_jual1, harga_jual2, "
            "harga_jualBig, harga_jualBig2, harga_jualBig3, discount, ppn, konsinyasi, kd_pemasok) VALUES "
            "('K1', 'Kopi Bubuk', 'PCS', 'DUS', 12, 1000.004, 1500, 1400, 1300.126, 17000, 16000, 15000, 2.5, 'Y', "
            "'y', 'S01')"));
        Recordset items;
        items.Open(QStringLiteral("SELECT * FROM barang WHERE kode = 'K1'"), folder->db());
        item = LineItem::FromRecordset(items);
    }
    LineItem item;
};

}  // namespace

TEST_F(SaleLineFillTest, ALineTakesTheMastersFiguresForItsUnitTierAndQuantity)
{
    struct Case {
        const char* unit;
        int tier;
        double qty;
        std::optional<double> kept;  // the line's price before
        std::optional<double> price;
        double cost;
    };
    const Case cases[] = {
        {"", 1, 1, std::nullopt, 1500, 1000},  // no unit: the small one
        {"PCS", 2, 3, std::nullopt, 1400, 3000.01},
        {"PCS", 3, 1, std::nullopt, 1300.13, 1000},  // rounded as its cell shows it
        {"DUS", 1, 2, std::nullopt, 17000, 24000.1},
        {"DUS", 3, -1, std::nullopt, 15000, -12000.05},  // a return line
        {"DUS", 0, 2, 999.0, 999, 24000.1},  // no tier: the price stays
        {"BOX", 1, 2, 999.0, 999, 2000.01},  // neither unit: the price stays, the cost is the small unit's
        {"PCS", 0, 1, std::nullopt, std::nullopt, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " tier " + std::to_string(c.tier));
        const SaleGrid::Line l = SaleLineFill::FromItem(item, QString::fromLatin1(c.unit), c.tier, c.qty, c.kept);
        EXPECT_EQ(l.kode, QStringLiteral("K1"));
        EXPECT_EQ(l.nama, QStringLiteral("Kopi Bubuk"));
        EXPECT_EQ(l.satuan, *c.unit ? QString::fromLatin1(c.unit) : QStringLiteral("PCS"));
        EXPECT_EQ(l.qty, c.qty);
        EXPECT_EQ(l.price, c.price);
        EXPECT_DOUBLE_EQ(l.cost, c.cost);
        EXPECT_DOUBLE_EQ(l.unitCost, 1000);
        EXPECT_EQ(l.discountPercent, 2.5);
        EXPECT_EQ(l.vatFlag, QStringLiteral("y"));
        EXPECT_EQ(l.consignment, QStringLiteral("y"));
        EXPECT_EQ(l.supplier, QStringLiteral("S01"));
    }
}

// What the cashier typed stays; what the cashier cannot type is the master's.
TEST_F(SaleLineFillTest, ATypedLineKeepsTheTypedValuesOverTheMastersOwn)
{
    const SaleGrid::Line l
        = SaleLineFill::Typed(item, QStringLiteral("DUS"), 2, QStringLiteral("Kopi Spesial"), 16500, 0);
    EXPECT_EQ(l.nama, QStringLiteral("Kopi Spesial"));
    EXPECT_EQ(l.price, 16500.0);
    EXPECT_EQ(l.discountPercent, 0);
    EXPECT_DOUBLE_EQ(l.cost, 24000.1);
    EXPECT_EQ(l.vatFlag, QStringLiteral("y"));
    EXPECT_EQ(l.supplier, QStringLiteral("S01"));
    // A blank name is the item's.
    EXPECT_EQ(SaleLineFill::Typed(item, QStringLiteral("PCS"), 1, QStringLiteral("  "), 1500, 0).nama,
              QStringLiteral("Kopi Bubuk"));
}
