// The stock windows over the sample shop, as a user reaches them from the item list (run
// once more on a real X server by the ctest stock_windows_on_xvfb).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "core/GlobalSettings.h"
#include "items/Dbarang.h"
#include "stock/Isibarang2.h"
#include "stock/Kartubarang.h"
#include "stock/Kbarang.h"
#include "support/ProgramFolder.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

class SampleShopStockTest : public ProgramFolderTest {
protected:
    DbContent content() const override { return DbContent::Sample; }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::instance().IntegratedMode = true;  // the posting button keeps its place
        GlobalSettings::instance().Text2 = "ADMIN";
        list = Windows::show<Dbarang>();
        for (int r = 0; r < list->model->rowCount(); ++r)
            if (list->model->cellText(r, 1) == "100001") list->flexgrid->setCurrentIndex(list->model->index(r, 1));
    }
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GlobalSettings::instance().IntegratedMode = false;
        ProgramFolderTest::TearDown();
    }
    Dbarang* list = nullptr;
};

TEST_F(SampleShopStockTest, CardAfterAPosting)
{
    // Five sold lines of today, not yet posted.
    folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, pelanggan) VALUES ('1226029999', "
                 "'2026-12-14', 'UMUM')");
    for (int i = 0; i < 5; ++i)
        folder->exec(
            "INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, satuan, jumlah_barang, HARGA_BARANG, "
            "waktu, sisa, Status) VALUES ('1226029999', '100001', 'Beras Premium 5 Kg', 'PCS', 1, 74500, ?, ?, "
            "'b')",
            {QStringLiteral("10:0%1:00").arg(i), 59 - i});
    QTest::mouseClick(list->cmdkartu, Qt::LeftButton);
    Kartubarang* card = Windows::find<Kartubarang>();
    ASSERT_TRUE(card);
    QTest::mouseDClick(card->Label7, Qt::LeftButton);
    QTest::mouseClick(card->Command3, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Proses Update Selesai !"});
    EXPECT_EQ(card->model->rowCount(), 5);
    EXPECT_EQ(card->Label22->text(), "5");
    EXPECT_EQ(card->txtkeluar->text(), "5");
    EXPECT_EQ(card->Text12->text(), "60");
    EXPECT_EQ(card->Text13->text(), "55");
    int striped = 0;
    for (int r = 0; r < 5; ++r)
        striped += card->model->data(card->model->index(r, 1), Qt::BackgroundRole).isValid() ? 1 : 0;
    EXPECT_EQ(striped, 2);  // rows 2 and 4
}

TEST_F(SampleShopStockTest, ShelfEditorOverTheList)
{
    QTest::mouseClick(list->Command2, Qt::LeftButton);
    Isibarang2* w = Windows::find<Isibarang2>();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible()) << folder->messages().texts().join("; ").toStdString();
    EXPECT_EQ(w->txtnama->text(), "Beras Premium 5 Kg");
    EXPECT_FALSE(w->namagrup->currentText().isEmpty());
    EXPECT_EQ(w->Text3->text(), "55");  // 60 less the five the sample week sold
}

TEST_F(SampleShopStockTest, CorrectionRefusesAnItemWithStock)
{
    QTest::mouseClick(list->cmdkoreksi, Qt::LeftButton);
    Kbarang* w = Windows::find<Kbarang>();
    ASSERT_TRUE(w);
    w->Check1->setChecked(true);
    QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(),
              QStringList {"Tidak bisa dinon-aktifkan. Persediaan barang di gudang / etalase masih ada !"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(folder->scalar("SELECT Status FROM barang WHERE kode = '100001'").toString(), "Aktif");
}

}  // namespace
