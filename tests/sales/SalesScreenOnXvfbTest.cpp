// The payment panel, the saves and the posting of their lines on the sample shop, as the
// cashier and the back office see them: run on a real X server by the CTest entry
// sales_windows_on_xvfb (offscreen otherwise). With KV_SCREENSHOT_DIR set, each moment is
// also saved as a picture of the whole screen.
#include <QTest>

#include "SalesFixture.h"
#include "customers/Passw.h"
#include "platform/NumberFormat.h"
#include "stock/UpdateBarang.h"
#include "support/Screenshot.h"
#include "ui/SkinButton.h"

namespace {

class SalesScreenOnXvfb : public SalesTest {
protected:
    DbContent content() const override { return DbContent::Sample; }

    // Warung Bu Sari with 150,000 owed, three lines of the sample shop, the panel open
    // with a discount of 5,000 taken off.
    Tpenjualan* panelWithDiscount()
    {
        folder->exec(QStringLiteral("DELETE FROM piutang WHERE kode_pelanggan = 'P0001'"));  // the sample's own
        folder->exec(QStringLiteral("INSERT INTO piutang (nomor, kode_pelanggan, nama_pelanggan, tanggal, debet, "
                                    "sisa, Status) VALUES ('RN0126120001', 'P0001', 'Warung Bu Sari', '2026-12-01', "
                                    "150000, 150000, 'b')"));
        Tpenjualan* w = open();
        w->showFullScreen();
        QApplication::setActiveWindow(w);
        w->txtkode->setFocus();
        QTest::keyClicks(w->txtkode, QStringLiteral("P0001"));
        QTest::keyClick(w->txtkode, Qt::Key_Return);
        const char* const rows[3][14] = {{"1", "100001", "Beras Premium 5 Kg", "2", "PCS", "74,500.00", "0", "",
                                          "136,000.00", "n", "68,000.00", "0.00", "n", "S001"},
                                         {"2", "100002", "Gula Pasir 1 Kg", "3", "PCS", "17,500.00", "0", "",
                                          "46,500.00", "n", "15,500.00", "0.00", "n", "S001"},
                                         {"3", "100004", "Tepung Terigu 1 Kg", "1", "PCS", "13,000.00", "0", "",
                                          "11,000.00", "n", "11,000.00", "0.00", "n", "S001"}};
        placeRows(w, rows);
        w->cmdBayar->click();
        QTest::keyClick(w->tbayar, Qt::Key_D);
        QTest::keyClicks(w->Text6, QStringLiteral("5000"));
        QTest::keyClick(w->Text6, Qt::Key_Return);
        return w;
    }
};

TEST_F(SalesScreenOnXvfb, PanelWithDiscountThenThePasswordInFront)
{
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'pascas'"));
    folder->exec(QStringLiteral("UPDATE pelanggan SET pass = 'sari123' WHERE kode = 'P0001'"));
    Tpenjualan* w = panelWithDiscount();
    EXPECT_EQ(w->TPiutang->text(), QStringLiteral("150,000.00"));
    ASSERT_TRUE(w->Frame6->isVisible());
    EXPECT_TRUE(w->Text4->isVisible());
    EXPECT_TRUE(w->cmdsimpan->isVisible());
    EXPECT_FALSE(w->CmdSimpan2->isVisible());
    EXPECT_FALSE(w->cmdSimpanPass->isVisible());
    EXPECT_EQ(w->TotDis->text(), QStringLiteral("5000"));
    w->tbayar->selectAll();
    QTest::keyClicks(w->tbayar, QStringLiteral("100000"));
    KeepScreenshot("payment-panel-with-discount");

    // Short by 109,500: booked after the customer's password.
    folder->messages().script = {MsgAnswer::Yes};
    w->cmdsimpan->click();
    Passw* p = Windows::find<Passw>();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), p);
    KeepScreenshot("customer-password-in-front");

    QTest::keyClicks(p->Text1, QStringLiteral("sari123"));
    QTest::keyClick(p->Text1, Qt::Key_Return);
    QTRY_VERIFY(w->cmdSimpanPass->isVisible());
    QApplication::setActiveWindow(w);
    w->cmdSimpanPass->click();
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Y"));
    EXPECT_TRUE(w->cmdcetak->hasFocus());
    EXPECT_DOUBLE_EQ(
        folder->scalar(QStringLiteral("SELECT debet FROM piutang WHERE no_ref = ?"), {w->txtnomor->text()}).toDouble(),
        109500);
    KeepScreenshot("after-the-shortfall-save");

    // The back office posts the stored lines to the stock cards.
    folder->messages().clear();
    UpdateBarang* u = Windows::show<UpdateBarang>();
    QTest::mouseClick(u->Command1, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Proses Update Selesai !")});
    EXPECT_TRUE(u->isVisible());
    EXPECT_EQ(folder
                  ->scalar(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ? AND "
                                          "Status = 's'"),
                           {w->txtnomor->text()})
                  .toInt(),
              3);
    KeepScreenshot("posting-window-after-the-update");
}

}  // namespace
