#include <gtest/gtest.h>

#include <vector>

#include "core/GlobalSettings.h"
#include "core/SaleTotals.h"
#include "core/ScaleBarcode.h"
#include "data/Recordset.h"
#include "platform/NumberFormat.h"
#include "support/ProgramFolder.h"

namespace {

using Outcome = ScaleBarcode::Outcome;

class ScaleBarcodeTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        addItem("201234", 5000, 4000);
        addItem("301000", 3000, 2000);
        addItem("401111", 0, 100);
        addItem("501111", 5000, 4000, "Tidak Aktif");
        items.Open(QStringLiteral("SELECT * FROM barang"), folder->db());
        gs.ScaleBarcodesEnabled = true;
        gs.tkd1 = QStringLiteral("1");
        gs.tkd2 = QStringLiteral("6");
        gs.thrg1 = QStringLiteral("7");
        gs.thrg2 = QStringLiteral("6");
    }
    void addItem(const char* kode, double price, double hpp, const char* status = "Aktif")
    {
        folder->exec(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, harga_jual, harga_jual1, hpp, ppn, "
                                    "konsinyasi, kd_pemasok, discount, status) "
                                    "VALUES (?, ?, 'KG', 'SAK', ?, 1, ?, 'Y', 'y', 'P01', 10, ?)"),
                     {kode, QStringLiteral("Timbang ") + kode, price, hpp, status});
    }

    ScaleBarcode::Result read(const char* label) { return ScaleBarcode::ReadScaleBarcode(items, label, gs); }

    Recordset items;
    GlobalSettings gs;
};

TEST_F(ScaleBarcodeTest, PriceAndWeightLabelsFillTheLineAtTheFirstTierPrice)
{
    struct Case {
        const char* label;
        bool price;
        const char* qty;
        const char* total;  // column 7 after htotal
        const char* cost;  // column 8
    };
    const Case cases[] = {
        {"2012340125007", true, "2.5", "12,500.00", "10,000.00"},
        {"2012340125007", false, "1.25", "6,250.00", "5,000.00"},
        {"3010000125007", true, "4.167", "12,501.00", "8,334.00"},  // 12500 / 3000, three decimals
        {"2012340025009", true, ".5", "2,500.00", "2,000.00"},  // below 1: no leading zero
        {"2012340100009", true, "2.", "10,000.00", "8,000.00"},  // whole: the point stays
        {"20123400025099", false, "0.025", "125.00", "100.00"},  // a longer label
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.price ? " price" : " weight"));
        gs.Checktharga = c.price;
        const auto r = read(c.label);
        ASSERT_EQ(r.outcome, Outcome::Filled);
        ASSERT_TRUE(r.line);
        const SaleGrid::Line& l = *r.line;
        // The texts the screen shows for the line's values.
        const double qty = l.qty.value_or(0);
        EXPECT_EQ(r.quantityFromPrice, c.price);
        EXPECT_EQ(c.price ? FormatNumber(qty, QStringLiteral("###.###")) : SaleTotals::GeneralNumber(qty),
                  QString::fromLatin1(c.qty));
        EXPECT_EQ(FormatStandard(l.cost), QString::fromLatin1(c.cost));
        EXPECT_EQ(l.discountPercent, 0);  // the item's own discount is not applied
        EXPECT_EQ(l.satuan, QStringLiteral("KG"));
        EXPECT_EQ(r.bunit, QStringLiteral("SAK"));
        EXPECT_EQ(l.vatFlag, QStringLiteral("y"));
        // The values entry by code gives a line: unit cost, consignment flag, supplier.
        EXPECT_EQ(l.consignment, QStringLiteral("y"));
        EXPECT_EQ(l.supplier, QStringLiteral("P01"));

        std::vector<SaleGrid::Line> lines {l};
        SaleTotals::htotal(lines, VatSettings {}, 0, 0);
        EXPECT_EQ(FormatStandard(lines[0].total), QString::fromLatin1(c.total));
    }
    const auto r = read("2012340125007");
    EXPECT_EQ(FormatStandard(r.line->price.value_or(0)), QStringLiteral("5,000.00"));
    EXPECT_EQ(FormatStandard(r.line->unitCost), QStringLiteral("4,000.00"));
    EXPECT_EQ(r.line->kode, QStringLiteral("201234"));
    EXPECT_EQ(r.line->nama, QStringLiteral("Timbang 201234"));
}

TEST_F(ScaleBarcodeTest, OnlyTextsLongerThanTwelveReachTheReaderWhileLabelsAreOn)
{
    EXPECT_FALSE(ScaleBarcode::IsLabelCandidate(QStringLiteral("201234012500"), true));
    EXPECT_TRUE(ScaleBarcode::IsLabelCandidate(QStringLiteral("2012340125007"), true));
    EXPECT_FALSE(ScaleBarcode::IsLabelCandidate(QStringLiteral("2012340125007"), false));
    // The reader itself leaves a 12-character code alone, though its first six name an item.
    EXPECT_EQ(read("201234012500").outcome, Outcome::NotHandled);
    gs.ScaleBarcodesEnabled = false;
    EXPECT_EQ(read("2012340125007").outcome, Outcome::NotHandled);
}

TEST_F(ScaleBarcodeTest, LabelsThatCannotBeReadAreRefusedWithAMessage)
{
    struct Case {
        const char* name;
        const char* label;
        const char* thrg1;
        const char* thrg2;
        Outcome outcome;
        QString message;
    };
    const Case cases[] = {
        {"unknown item: the ordinary search goes on", "9999990125007", "7", "6", Outcome::NotHandled, QString()},
        {"price 0", "4011110125007", "7", "6", Outcome::Refused, kScaleZeroPriceMessage},
        {"inactive item", "5011110125007", "7", "6", Outcome::Refused, kInactiveItemMessage},
        {"value beyond the label", "2012340125007", "10", "6", Outcome::Refused, kScaleLayoutMessage},
        {"value is no number", "201234AB12507", "7", "6", Outcome::Refused, kScaleLayoutMessage},
        {"layout is no number", "2012340125007", "x", "6", Outcome::Refused, kScaleLayoutMessage},
        {"layout of zero length", "2012340125007", "7", "0", Outcome::Refused, kScaleLayoutMessage},
        // An ordinary barcode whose first six name no item goes to the ordinary search,
        // however unusable the value positions are.
        {"unknown item, value beyond the label", "8991234567890", "10", "6", Outcome::NotHandled, QString()},
        {"unknown item, layout is no number", "8991234567890", "x", "6", Outcome::NotHandled, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gs.thrg1 = QString::fromLatin1(c.thrg1);
        gs.thrg2 = QString::fromLatin1(c.thrg2);
        const auto r = read(c.label);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message, c.message);
        EXPECT_FALSE(r.line);
    }
}

TEST_F(ScaleBarcodeTest, AnOrdinaryBarcodeIsNotALabelWhenTheItemPartNamesNoItem)
{
    struct Case {
        const char* name;
        const char* tkd1;
        const char* tkd2;
        const char* thrg1;
    };
    const Case cases[] = {
        // The layout a database gets when the layout rows are missing.
        {"placeholder layout", "tkd1", "tkd2", "thrg1"},
        {"item part of zero length", "1", "0", "7"},
        {"item part beyond the text", "10", "6", "7"},
        {"value part unusable", "1", "6", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gs.tkd1 = QString::fromLatin1(c.tkd1);
        gs.tkd2 = QString::fromLatin1(c.tkd2);
        gs.thrg1 = QString::fromLatin1(c.thrg1);
        gs.thrg2 = QStringLiteral("thrg2");
        const auto r = read("8991234567890");
        EXPECT_EQ(r.outcome, Outcome::NotHandled);
        EXPECT_TRUE(r.message.isEmpty());
    }
    // The label of an existing item under an unusable value layout is refused.
    gs.tkd1 = QStringLiteral("1");
    gs.tkd2 = QStringLiteral("6");
    gs.thrg1 = QStringLiteral("thrg1");
    EXPECT_EQ(read("2012340125007").outcome, Outcome::Refused);
}

}  // namespace
