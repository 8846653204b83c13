#include <gtest/gtest.h>

#include "core/ItemEdits.h"
#include "support/ProgramFolder.h"

namespace {

using R = ItemEdits::Result;

class ItemEditsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder->exec(
            "INSERT INTO barang (kode, nama, barcode, nunit, harga_jual, jumlah_etalase, jumlah_akhir, Status) "
            "VALUES ('A1', 'SABUN', '111', 'PCS', 2000, 10, 50, 'Aktif'), "
            "('B2', 'KOPI', '222', 'PCS', 3000, 0, 0, 'Aktif')");
    }
    ItemSave edit(const QString& kode = QStringLiteral("A1"))
    {
        ItemSave s;
        s.kode = kode;
        s.loaded = *ItemEdits::Load(folder->db(), kode);
        s.nama = s.loaded.value("nama").toString();
        s.unit = "PCS";
        s.timeText = "09:30:00";
        s.userName = "ADMIN";
        s.today = QDate(2026, 12, 14);
        s.price = 2000;
        return s;
    }
    QVariant q(const QString& sql) { return folder->scalar(sql); }
    QString ledger()
    {
        return q("SELECT group_concat(r, ' | ') FROM (SELECT namaP || '/' || keluar || '/' || masuk || '/' || sisa AS "
                 "r "
                 "FROM keluar_masuk2 ORDER BY id)")
            .toString();
    }
    QString item()
    {
        return q("SELECT nama || '/' || jumlah_etalase || '/' || jumlah_akhir FROM barang WHERE kode = 'A1'")
            .toString();
    }
    QString lock() { return q("SELECT Status FROM status WHERE transaksi = 'simpan'").toString(); }
};

TEST_F(ItemEditsTest, ShelfEditorSaves)
{
    struct Case {
        const char* name;
        std::optional<double> shelf, warehouse;
        const char* before;  // another station's write after the window was filled
        R result;
        const char* detail;
        const char* item;
        const char* ledger;
    };
    const Case cases[] = {
        {"no change", {}, {}, "", R::Saved, "", "SABUN BARU/10.0/50.0", ""},
        {"shelf only", 8, {}, "", R::Saved, "", "SABUN BARU/8.0/50.0", "Edit (Et) by: ADMIN/2.0/0.0/58.0"},
        {"warehouse only", {}, 55, "", R::Saved, "", "SABUN BARU/10.0/55.0", "Edit (Gd) by: ADMIN/0.0/5.0/65.0"},
        {"both, shelf row first", 8, 55, "", R::Saved, "", "SABUN BARU/8.0/55.0",
         "Edit (Et) by: ADMIN/2.0/0.0/58.0 | Edit (Gd) by: ADMIN/0.0/5.0/63.0"},
        {"a sale meanwhile, shelf untouched here",
         {},
         55,
         "UPDATE barang SET jumlah_etalase = 9 WHERE kode = 'A1'",
         R::Saved,
         "",
         "SABUN BARU/9.0/55.0",
         "Edit (Gd) by: ADMIN/0.0/5.0/64.0"},
        {"a sale meanwhile, shelf edited here",
         8,
         {},
         "UPDATE barang SET jumlah_etalase = 9 WHERE kode = 'A1'",
         R::Changed,
         "jumlah_etalase",
         "SABUN/9.0/50.0",
         ""},
        {"name changed elsewhere",
         {},
         {},
         "UPDATE barang SET nama = 'LAIN' WHERE kode = 'A1'",
         R::Changed,
         "nama",
         "LAIN/10.0/50.0",
         ""},
        {"lock taken", 8, {}, "UPDATE status SET Status = 'n'", R::LockTaken, "", "SABUN/10.0/50.0", ""},
        {"item deleted", 8, {}, "DELETE FROM barang WHERE kode = 'A1'", R::ItemMissing, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder->exec("DELETE FROM barang WHERE kode = 'A1'");
        folder->exec("INSERT INTO barang (kode, nama, barcode, nunit, harga_jual, jumlah_etalase, jumlah_akhir) "
                     "VALUES ('A1', 'SABUN', '111', 'PCS', 2000, 10, 50)");
        folder->exec("DELETE FROM keluar_masuk2");
        folder->exec("UPDATE status SET Status = 'y'");
        ItemSave s = edit();
        s.columns = {{"nama", "SABUN BARU"}, {"barcode", "111"}, {"harga_jual", 2100.0}};
        s.shelf = c.shelf;
        s.warehouse = c.warehouse;
        if (*c.before) folder->exec(c.before);
        const ItemEdits::Outcome o = ItemEdits::Save(folder->db(), s);
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.detail, c.detail);
        EXPECT_EQ(item(), c.item);
        EXPECT_EQ(ledger(), c.ledger);
        EXPECT_EQ(lock(), c.result == R::LockTaken ? "n" : "y");
    }
}

TEST_F(ItemEditsTest, ChangedMessageNamesTheColumn)
{
    EXPECT_EQ((ItemEdits::Outcome {R::Changed, "nama"}.message()),
              "Data barang ini sudah berubah sejak jendela dibuka (nama). Tutup dan buka lagi !");
    EXPECT_EQ((ItemEdits::Outcome {R::BarcodeTaken, "B2"}.message()), "Barcode tersebut sudah dipakai barang B2 !");
}

TEST_F(ItemEditsTest, BarcodeOfAnotherItemIsRefused)
{
    struct Case {
        const char* barcode;
        R result;
    };
    for (const Case& c : {Case {"222", R::BarcodeTaken}, Case {"-", R::Saved}, Case {"", R::Saved},
                          Case {"333", R::Saved}, Case {"111", R::Saved}}) {
        SCOPED_TRACE(c.barcode);
        folder->exec("UPDATE barang SET barcode = '111' WHERE kode = 'A1'");
        ItemSave s = edit();
        s.columns = {{"barcode", QString(c.barcode)}};
        const ItemEdits::Outcome o = ItemEdits::Save(folder->db(), s);
        EXPECT_EQ(o.result, c.result);
        if (o.result == R::BarcodeTaken) {
            EXPECT_EQ(o.detail, "B2");
            EXPECT_EQ(q("SELECT barcode FROM barang WHERE kode = 'A1'").toString(), "111");
        }
    }
}

TEST_F(ItemEditsTest, DeactivationChecks)
{
    struct Case {
        const char* name;
        const char* setup;
        R result;
    };
    const Case cases[] = {
        {"shelf stock", "UPDATE barang SET jumlah_etalase = 2, jumlah_akhir = 0 WHERE kode = 'B2'", R::HasStock},
        {"unposted line", "INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, Status) VALUES ('T1', 'B2', 'b')",
         R::UnpostedLines},
        {"sale not imported",
         "INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, Status) VALUES ('T2', 'B2', 's');"
         "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, status) VALUES ('T2', 'b')",
         R::NotImported},
        {"passes", "", R::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder->exec("UPDATE barang SET jumlah_etalase = 0, jumlah_akhir = 0, Status = 'Aktif' WHERE kode = 'B2'");
        folder->exec("DELETE FROM TDL_DETAILTRANSAKSI");
        folder->exec("DELETE FROM TBL_TRANSAKSI");
        if (*c.setup) folder->db()->execScript(c.setup);
        ItemSave s = edit("B2");
        s.columns = {{"Status", "Tidak Aktif"}, {"nama", "KOPI 2"}, {"manual", 0}};
        s.deactivate = true;
        EXPECT_EQ(ItemEdits::Save(folder->db(), s).result, c.result);
        EXPECT_EQ(q("SELECT Status || '/' || nama FROM barang WHERE kode = 'B2'").toString(),
                  c.result == R::Saved ? "Tidak Aktif/KOPI 2" : "Aktif/KOPI");
        EXPECT_EQ(lock(), "y");
    }
}

TEST_F(ItemEditsTest, LedgerFailureRollsBackEverything)
{
    folder->exec("CREATE TRIGGER no_ledger BEFORE INSERT ON keluar_masuk2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ItemSave s = edit();
    s.columns = {{"nama", "SABUN BARU"}};
    s.shelf = 8;
    EXPECT_THROW(ItemEdits::Save(folder->db(), s), DbError);
    EXPECT_EQ(item(), "SABUN/10.0/50.0");
    EXPECT_EQ(lock(), "y");
}

}  // namespace
