#include <gtest/gtest.h>

#include <vector>

#include "core/StockCheck.h"
#include "core/StoredItems.h"
#include "data/Recordset.h"
#include "platform/StationStore.h"
#include "support/ProgramFolder.h"

namespace {

class StockCheckTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Shelf stock 3 pieces; 30 pieces (12 to the box); none recorded.
        folder->exec(QStringLiteral("INSERT INTO barang (kode, nunit, bunit, konversi, hpp, jumlah_etalase) VALUES "
                                    "('S1', 'PCS', 'DUS', 12, 100, 3), ('S2', 'PCS', 'DUS', 12, 100, 30), "
                                    "('S3', 'PCS', 'DUS', 12, 100, NULL)"));
        items.Open(QStringLiteral("SELECT * FROM barang"), folder->db());
    }

    struct Journal {
        int brs;
        const char* kode;
        double jumlah;
        const char* satuan;
        const char* layar = "LAYAR-A";  // the screen whose journal rows these are
        const char* nomor = "1226010001";
    };

    StockAllowance check(const char* kode, int row, const char* qty, const char* unit)
    {
        const std::optional<StockItem> item = StockItem::Find(items, QString::fromLatin1(kode));
        EXPECT_TRUE(item);
        return StockCheck::Check(folder->db(), *item, QStringLiteral("LAYAR-A"), QStringLiteral("1226010001"), row,
                                 QString::fromLatin1(qty), QString::fromLatin1(unit));
    }

    Recordset items;
};

TEST_F(StockCheckTest, TheAllowanceIsTheShelfLessTheCashiersOtherLinesInSmallUnits)
{
    struct Case {
        const char* name;
        std::vector<Journal> journal;
        const char* kode;
        int row;
        const char* qty;
        const char* unit;
        bool over;
    };
    const Case cases[] = {
        {"new line of 3 on a shelf of 3", {}, "S1", 1, "3", "PCS", false},
        {"new line of 4 on a shelf of 3", {}, "S1", 1, "4", "PCS", true},
        {"two lines of 1 journalled, a third of 1",
         {{1, "S1", 1, "PCS"}, {2, "S1", 1, "PCS"}},
         "S1",
         3,
         "1",
         "PCS",
         false},
        {"two lines of 1 journalled, a third of 2",
         {{1, "S1", 1, "PCS"}, {2, "S1", 1, "PCS"}},
         "S1",
         3,
         "2",
         "PCS",
         true},
        {"journalled line changed from 2 to 3", {{1, "S1", 2, "PCS"}}, "S1", 1, "3", "PCS", false},
        {"journalled line changed from 2 to 4", {{1, "S1", 2, "PCS"}}, "S1", 1, "4", "PCS", true},
        {"fractions compare as numbers", {}, "S1", 1, "3.5", "PCS", true},
        {"2 boxes are 24 of 30", {}, "S2", 1, "2", "DUS", false},
        {"3 boxes are 36 of 30", {}, "S2", 1, "3", "DUS", true},
        {"a box journalled, then 19 pieces", {{1, "S2", 1, "DUS"}}, "S2", 2, "19", "PCS", true},
        {"a box journalled, then 18 pieces", {{1, "S2", 1, "DUS"}}, "S2", 2, "18", "PCS", false},
        {"other screens (the same cashier on another till), sales and items do not count",
         {{1, "S1", 3, "PCS", "LAYAR-B"}, {1, "S1", 3, "PCS", "LAYAR-A", "1226010000"}, {2, "S2", 3, "PCS"}},
         "S1",
         3,
         "3",
         "PCS",
         false},
        {"a return line", {{1, "S1", 3, "PCS"}}, "S1", 2, "-3", "PCS", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder->exec(QStringLiteral("DELETE FROM dpenjualan_temp"));
        for (const Journal& j : c.journal)
            folder->exec(QStringLiteral("INSERT INTO dpenjualan_temp (nomor, brs, kode, jumlah, satuan, kasir, layar) "
                                        "VALUES (?, ?, ?, ?, ?, 'ADMIN', ?)"),
                         {j.nomor, j.brs, j.kode, j.jumlah, j.satuan, j.layar});
        const StockAllowance a = check(c.kode, c.row, c.qty, c.unit);
        EXPECT_EQ(a.overStock, c.over);
        EXPECT_FALSE(a.shelfStockMissing);
    }
}

TEST_F(StockCheckTest, AnItemWithoutShelfStockIsReportedAndNeverOver)
{
    const StockAllowance a = check("S3", 1, "1000", "DUS");
    EXPECT_TRUE(a.shelfStockMissing);
    EXPECT_FALSE(a.overStock);
    EXPECT_EQ(a.lineQty, 12000.0);
}

}  // namespace

// A line is checked against the item as the file holds it when the line is committed: the
// shelf another till's sale lowered, the till's own save, an item edited or deleted
// meanwhile; each by the code's first row, as the shelf decrement finds it.
TEST_F(StockCheckTest, AStoredItemIsTheFilesAsItStandsAtEachLookUp)
{
    folder->exec(QStringLiteral("UPDATE barang SET barcode = '899001' WHERE kode = 'S2'"));
    folder->exec(QStringLiteral("INSERT INTO barang (kode, nunit, bunit, konversi, hpp, jumlah_etalase) "
                                "VALUES ('S1', 'PCS', 'DUS', 12, 100, 99)"));  // a later row of the same code
    StoredItems stored;
    const auto shelf = [&](const char* kode) -> std::optional<double> {
        const std::shared_ptr<Recordset> row = stored.ByCode(folder->db(), QString::fromLatin1(kode));
        if (!row) return std::nullopt;
        return StockItem::FromRecordset(*row).jumlah_etalase.value_or(-1);
    };
    EXPECT_EQ(shelf(" S1 "), 3);
    EXPECT_EQ(shelf("s1"), 3);  // codes compare as the table does
    EXPECT_EQ(shelf("S9"), std::nullopt);
    const std::shared_ptr<Recordset> byBarcode = stored.ByBarcode(folder->db(), QStringLiteral("899001"));
    ASSERT_TRUE(byBarcode);
    EXPECT_EQ(byBarcode->Text(QStringLiteral("kode")), QStringLiteral("S2"));

    // Another till's sale takes the shelf down on its own connection.
    {
        const ConnectionPtr other = Connection::open(folder->databasePath(), DatabaseKeys::mainKey());
        other->exec(QStringLiteral("UPDATE barang SET jumlah_etalase = jumlah_etalase - 3 WHERE kode = 'S1'"));
    }
    EXPECT_EQ(shelf("S1"), 0);
    // This till's own write, and an item deleted meanwhile.
    folder->exec(QStringLiteral("UPDATE barang SET jumlah_etalase = 7 WHERE ID = (SELECT MIN(ID) FROM barang)"));
    EXPECT_EQ(shelf("S1"), 7);
    folder->exec(QStringLiteral("DELETE FROM barang WHERE kode = 'S3'"));
    EXPECT_EQ(shelf("S3"), std::nullopt);

    // The checks of one action read an item once while the file stays as it was.
    const std::shared_ptr<Recordset> first = stored.ByCode(folder->db(), QStringLiteral("S2"));
    EXPECT_EQ(stored.ByCode(folder->db(), QStringLiteral("S2")), first);

    // A scanned item checked by its code reads the code's first row, whichever row the
    // barcode named: the later row of S1 by its barcode, then S1 by code.
    folder->exec(QStringLiteral("UPDATE barang SET barcode = '899077' WHERE ID = (SELECT MAX(ID) FROM barang "
                                "WHERE kode = 'S1')"));
    const std::shared_ptr<Recordset> later = stored.ByBarcode(folder->db(), QStringLiteral("899077"));
    ASSERT_TRUE(later);
    EXPECT_DOUBLE_EQ(later->Number(QStringLiteral("jumlah_etalase")), 96);  // 99 less the other till's 3
    EXPECT_EQ(shelf("S1"), 7);
    // The first row of its code, scanned: its code reads the same row, and so does the
    // code typed in other letters.
    const std::shared_ptr<Recordset> scanned = stored.ByBarcode(folder->db(), QStringLiteral("899001"));
    ASSERT_TRUE(scanned);
    EXPECT_EQ(stored.ByCode(folder->db(), QStringLiteral("S2")), scanned);
    EXPECT_EQ(shelf("s2"), 30);

    // A whole sale's items at once: each code's first row.
    Recordset many = StoredItems::ForCodes(
        folder->db(), {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S1"), QStringLiteral("S9")});
    ASSERT_EQ(many.RecordCount(), 2);
    many.MoveFirst();
    EXPECT_DOUBLE_EQ(many.Number(QStringLiteral("jumlah_etalase")), 7);
}
