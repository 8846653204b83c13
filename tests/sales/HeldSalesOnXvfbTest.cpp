// The held-sales window over the sales screen of the sample shop, and a recall from it:
// run on a real X server by the CTest entry held_windows_on_xvfb (offscreen otherwise).
// With KV_SCREENSHOT_DIR set, each moment is also saved as a picture of the whole screen.
#include <QTest>

#include "SalesFixture.h"
#include "core/HeldSaleStore.h"
#include "core/LineMasterFacts.h"
#include "core/SaleTotals.h"
#include "sales/Pending.h"
#include "support/Screenshot.h"

namespace {

class HeldSalesOnXvfb : public SalesTest {
protected:
    DbContent content() const override { return DbContent::Sample; }

    void hold(const QString& customer, const QString& name, const QString& kode, const QString& item, double qty,
              double price)
    {
        SaleDraft d;
        d.userId = QStringLiteral("01");
        d.cashier = QStringLiteral("ADMIN");
        d.date = QDate(2026, 12, 14);
        d.time = QTime(9, 15, 0);
        d.customerCode = customer;
        d.customerName = name;
        SaleDraft::Line l;
        l.kode = kode;
        l.nama = item;
        l.satuan = QStringLiteral("PCS");
        l.qty = qty;
        l.price = price;
        // Cost, VAT flag, consignment and supplier as the item master holds them.
        const std::optional<ItemMasterRow> master = ItemMasterRow::Read(folder->db(), kode);
        ASSERT_TRUE(master);
        const std::optional<LineAmounts> amounts
            = LineMasterFacts::Refresh(l, *master, VatSettings::Load(folder->db()));
        ASSERT_TRUE(amounts);
        d.lines = {l};
        const HoldResult r = HeldSaleStore::Hold(folder->db(), d, {0, 0, amounts->total, amounts->vat, 2, {}});
        ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
    }
};

TEST_F(HeldSalesOnXvfb, PendingOverTheSalesScreenThenARecall)
{
    hold("P0001", "Warung Bu Sari", "100001", "Beras Premium 5 Kg", 2, 74500);
    hold("P0002", "Budi Santoso", "100002", "Gula Pasir 1 Kg", 3, 17500);
    Tpenjualan* w = open();
    ASSERT_FALSE(w->startupRefused());
    w->showFullScreen();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->cmd_ambil->click();
    Pending* p = Windows::find<Pending>();
    ASSERT_NE(p, nullptr);
    QTRY_VERIFY(p->isVisible());
    EXPECT_EQ(p->flexgrid->rowCount(), 2);
    EXPECT_TRUE(w->geometry().contains(p->geometry().center()));
    KeepScreenshot("held_pending_list");

    QTest::keyClick(p->flexgrid, Qt::Key_Down);
    QTest::keyClick(p->flexgrid, Qt::Key_Return);
    SalesTest::flushDeletes();
    EXPECT_EQ(Windows::find<Pending>(), nullptr);
    EXPECT_EQ(cell(w, 1, SaleGrid::ColCode), "100002");
    EXPECT_EQ(w->txtnama->text(), "Budi Santoso");
    EXPECT_EQ(w->txttotal->text(), "52,500.00");
    KeepScreenshot("held_recalled");
}

}  // namespace
