#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/StockLedger.h"

using namespace coretest;

namespace {

class PostingTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddShop(folder->db());
        folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, pelanggan) "
                     "VALUES ('1226010001', '2026-12-13', 'BUDI')");
    }
    // A saved line in state "b".
    void line(const QString& kode, const QString& satuan, double qty, double price, double sisa,
              const QString& number = QStringLiteral("1226010001"))
    {
        folder->exec("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, satuan, jumlah_barang, HARGA_BARANG, "
                     "waktu, sisa, Status) VALUES (?, ?, 'nama ' || ?, ?, ?, ?, '10:11:12', ?, 'b')",
                     {number, kode, kode, satuan, qty, price, sisa});
    }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }
    QString ledger()
    {
        return q("SELECT group_concat(r, ' | ') FROM (SELECT inv_code || '/' || tanggal || '/' || waktu || '/' || "
                 "no_ref "
                 "|| '/' || nama || '/' || namaP || '/' || satuan || '/' || keluar || '/' || masuk || '/' || harga || "
                 "'/' || sisa AS r FROM keluar_masuk2 ORDER BY id)")
            .toString();
    }
    QString states()
    {
        return q("SELECT group_concat(Status, '') FROM (SELECT Status FROM TDL_DETAILTRANSAKSI ORDER BY ID)")
            .toString();
    }
};

TEST_F(PostingTest, PostsSmallBigAndReturnLinesByTheirUnit)
{
    line("A1", "PCS", 3, 2500, 147);
    line("A1", "PAK", 2, 60000, 123);
    line("A1", "PCS", -1, 2500, 124);  // a return
    line("C3", "KARUNG", 1, 250000, 1475);
    std::vector<int> progress;
    const PostingReport r = StockLedger::PostSoldLinesToStock(
        folder->db(), [](const QString&, const QString&) { ADD_FAILURE() << "no item is missing"; },
        [&](int done, int total) { progress.push_back(done * 10 + total); });
    EXPECT_EQ(r.posted, 4);
    EXPECT_TRUE(r.notices().isEmpty());
    EXPECT_EQ(progress, (std::vector<int> {4, 14, 24, 34, 44}));
    EXPECT_EQ(ledger(),
              "A1/2026-12-13/10:11:12/1226010001/nama A1/BUDI/PCS/3.0/0.0/2500.0/147.0 | "
              "A1/2026-12-13/10:11:12/1226010001/nama A1/BUDI/PAK/24.0/0.0/5000.0/123.0 | "
              "A1/2026-12-13/10:11:12/1226010001/nama A1/BUDI/PCS/-1.0/0.0/2500.0/124.0 | "
              "C3/2026-12-13/10:11:12/1226010001/nama C3/BUDI/KARUNG/25.0/0.0/10000.0/1475.0");
    EXPECT_DOUBLE_EQ(q("SELECT keluar FROM barang WHERE kode = 'A1'").toDouble(), 26);
    EXPECT_DOUBLE_EQ(q("SELECT keluar FROM barang WHERE kode = 'C3'").toDouble(), 25);
    EXPECT_EQ(states(), "ssss");
    // The shelf was lowered by the save, not again by the posting.
    EXPECT_DOUBLE_EQ(q("SELECT jumlah_etalase FROM barang WHERE kode = 'A1'").toDouble(), 100);

    // A second run finds nothing.
    const PostingReport again = StockLedger::PostSoldLinesToStock(folder->db());
    EXPECT_TRUE(again.nothingToPost());
}

TEST_F(PostingTest, LinesThatCannotBePostedAreReportedAndLeftOrMarked)
{
    line("ZZ", "PCS", 1, 100, 0);  // item deleted: "x" and its box
    line("A1", "LUSIN", 1, 100, 0);  // neither unit: stays "b"
    line("A1", "pcs", 1, 100, 0);  // units compare exactly: stays "b"
    line("A1", "PCS", 1, 100, 0, "9999999999");  // no header: stays "b"
    line("A1", "PCS", 2, 100, 0);
    folder->exec("INSERT INTO barang (kode, nama, nunit, bunit, konversi) VALUES ('K0', 'NOL', 'PCS', 'DUS', 0)");
    line("K0", "DUS", 1, 100, 0);  // big unit with konversi 0: stays "b"
    QStringList boxes;
    const PostingReport r
        = StockLedger::PostSoldLinesToStock(folder->db(), [&](const QString& kode, const QString& nama) {
              boxes << StockLedger::MissingItemMessage(kode, nama);
          });
    EXPECT_EQ(boxes, QStringList {"Barang dengan kode : ZZ, nama : NAMA ZZ sudah dihapus!"});
    EXPECT_EQ(states(), "xbbbsb");
    EXPECT_EQ(r.posted, 1);
    EXPECT_EQ(r.missingItems, 1);
    EXPECT_EQ(r.unusableUnits, 3);
    EXPECT_EQ(r.missingHeaders, 1);
    EXPECT_EQ(r.notices().size(), 2);  // one notice per kind, not one per line
    EXPECT_EQ(q("SELECT count(*) FROM keluar_masuk2").toInt(), 1);
    EXPECT_DOUBLE_EQ(q("SELECT keluar FROM barang WHERE kode = 'A1'").toDouble(), 2);

    // The "x" line is not reported again.
    boxes.clear();
    const PostingReport again = StockLedger::PostSoldLinesToStock(
        folder->db(), [&](const QString& kode, const QString& nama) { boxes << kode; });
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(again.unposted, 4);
    EXPECT_EQ(again.posted, 0);
}

TEST_F(PostingTest, NothingToPost)
{
    const PostingReport r = StockLedger::PostSoldLinesToStock(folder->db());
    EXPECT_TRUE(r.nothingToPost());
    EXPECT_EQ(q("SELECT count(*) FROM keluar_masuk2").toInt(), 0);
}

TEST_F(PostingTest, QuantityEditsWriteOneRowEach)
{
    const ConnectionPtr db = folder->db();
    const QDate today(2026, 12, 14);
    folder->exec("UPDATE barang SET jumlah_etalase = 100, jumlah_akhir = 50 WHERE kode = 'A1'");
    using E = StockLedger::QtyEdit;
    // Shelf 100 -> 98 and warehouse 50 -> 55 in one editor save: the base is the stored total.
    EXPECT_EQ(StockLedger::WriteQtyEditMovement(db, QtyEditKind::Shelf, "A1", "SABUN", "PCS", "08:00:01", 100, 98, 2000,
                                                "ADMIN", today),
              E::Written);
    EXPECT_EQ(StockLedger::WriteQtyEditMovement(db, QtyEditKind::Warehouse, "A1", "SABUN", "PCS", "08:00:01", 50, 55,
                                                2000, "ADMIN", today),
              E::Written);
    EXPECT_EQ(StockLedger::WriteQtyEditMovement(db, QtyEditKind::Shelf, "A1", "SABUN", "PCS", "08:00:02", 7, 7, 0,
                                                "ADMIN", today),
              E::NoChange);
    // The stored shelf is 98 now, not the 100 a window was filled with: nothing written.
    EXPECT_EQ(StockLedger::WriteQtyEditMovement(db, QtyEditKind::Shelf, "A1", "SABUN", "PCS", "08:00:03", 100, 90, 2000,
                                                "ADMIN", today),
              E::StoredValueChanged);
    EXPECT_EQ(ledger(),
              "A1/2026-12-14/08:00:01/000000/SABUN/Edit (Et) by: ADMIN/PCS/2.0/0.0/2000.0/148.0 | "
              "A1/2026-12-14/08:00:01/000000/SABUN/Edit (Gd) by: ADMIN/PCS/0.0/5.0/2000.0/153.0");
    EXPECT_DOUBLE_EQ(q("SELECT jumlah_etalase FROM barang WHERE kode = 'A1'").toDouble(), 98);
    EXPECT_DOUBLE_EQ(q("SELECT jumlah_akhir FROM barang WHERE kode = 'A1'").toDouble(), 55);
}

}  // namespace
