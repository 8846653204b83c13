#include <QPointer>
#include <QTest>

#include "stock/UpdateBarang.h"
#include "support/ProgramFolder.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

class UpdateBarangTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        Windows::closeAll();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(UpdateBarangTest, PostsTheLinesAndStaysOpen)
{
    folder->exec("INSERT INTO barang (kode, nama, nunit, bunit, konversi) VALUES ('A1', 'SABUN', 'PCS', 'PAK', 12)");
    folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, pelanggan) VALUES ('1226010001', "
                 "'2026-12-14', 'TUNAI')");
    folder->exec(
        "INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, satuan, jumlah_barang, HARGA_BARANG, Status) "
        "VALUES ('1226010001', 'A1', 'SABUN', 'PAK', 1, 24000, 'b'), "
        "('1226010001', 'gone', 'kopi', 'PCS', 1, 100, 'b'), ('1226010001', 'A1', 'SABUN', 'LUSIN', 1, 1, 'b')");
    QPointer<UpdateBarang> w = Windows::show<UpdateBarang>();
    EXPECT_EQ(w->windowTitle(), "Update Jumlah Barang");
    EXPECT_EQ(w->Label14->text(), "Update Data Barang");
    EXPECT_FALSE(w->P1->isVisible());
    QTest::mouseClick(w->Command1, Qt::LeftButton);

    const auto& boxes = folder->messages().boxes;
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Barang dengan kode : GONE, nama : KOPI sudah dihapus!");
    EXPECT_EQ(boxes[0].title, "Pesan");
    EXPECT_TRUE(boxes[1].text.contains("satuan yang tidak dikenal"));  // the unit no item has, once
    EXPECT_EQ(boxes[2].text, "Proses Update Selesai !");
    EXPECT_EQ(boxes[2].title, kAppTitle);  // no title of its own
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->P1->isVisible());
    EXPECT_EQ(
        folder->scalar("SELECT group_concat(Status, '') FROM (SELECT Status FROM TDL_DETAILTRANSAKSI ORDER BY ID)")
            .toString(),
        "sxb");
    EXPECT_DOUBLE_EQ(folder->scalar("SELECT keluar FROM barang WHERE kode = 'A1'").toDouble(), 12);
}

TEST_F(UpdateBarangTest, NothingToPostClosesTheWindow)
{
    QPointer<UpdateBarang> w = Windows::show<UpdateBarang>();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Semua data sudah di-Update!"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!w || !w->isVisible());
}

}  // namespace
