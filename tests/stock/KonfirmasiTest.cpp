#include <QTest>

#include "core/PriceApproval.h"
#include "core/StockCheck.h"
#include "sales/SalesFixture.h"
#include "stock/konfirmasi.h"
#include "stock/konfirmasi2.h"
#include "ui/SaleScreenOps.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

class KonfirmasiTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // Cost 1000 a piece; list prices 1500/1400/1300 a piece, 17000/16000/15000 a box.
        folder->exec(QStringLiteral(
            "INSERT INTO barang (kode, nama, nunit, bunit, konversi, hpp, harga_beli, harga_jual, harga_jual1, "
            "harga_jual2, harga_jualBig, harga_jualBig2, harga_jualBig3, jumlah_etalase, jumlah_akhir) "
            "VALUES ('K1', 'Kopi Bubuk', 'PCS', 'DUS', 12, 1000, 900, 1500, 1400, 1300, 17000, 16000, 15000, 30, 20)"));
        screen = open();
        ASSERT_FALSE(screen->startupRefused());
        ops.screen = screen;
        ops.movesRow = true;
        SaleScreenOps::setInstance(&ops);
        PriceApproval::ForgetApprovals();
        folder->messages().clear();
    }
    void TearDown() override
    {
        SaleScreenOps::clearInstance(&ops);
        PriceApproval::ForgetApprovals();
        SalesTest::TearDown();
    }

    // The line being entered on row 1: 3 pieces at 800, below the cost of 1000.
    void typeLine(const char* unit = "PCS", const char* price = "800")
    {
        screen->CurrentRow = 1;
        screen->LineCount = 1;
        screen->tkode->setText(QStringLiteral("K1"));
        CashierEdits(screen->tnama, QStringLiteral("Kopi Bubuk"));
        CashierEdits(screen->txtjumlah, QStringLiteral("3"));
        CashierEdits(screen->Text1, QString::fromLatin1(unit));
        CashierEdits(screen->jual, QString::fromLatin1(price));
    }

    void chooseTier(int tier)
    {
        QRadioButton* options[] = {screen->Option1, screen->Option2, screen->Option3};
        for (QRadioButton* o : options) o->setAutoExclusive(false);
        for (int i = 0; i < 3; ++i) options[i]->setChecked(i + 1 == tier);
        for (QRadioButton* o : options) o->setAutoExclusive(true);
    }

    // Raises the request and returns the window waiting for it.
    konfirmasi* raiseRequest()
    {
        EXPECT_EQ(RaiseBelowCostRequest(screen), PriceApproval::Claim::Claimed);
        konfirmasi* k = Windows::find<konfirmasi>();
        EXPECT_TRUE(k && k->isVisible());
        return k;
    }

    void answer(const char* status)
    {
        folder->exec(QStringLiteral("UPDATE cekhpp SET Status = ? WHERE kode = 'K1'"), {QString::fromLatin1(status)});
    }
    int rows() const { return folder->scalar(QStringLiteral("SELECT COUNT(*) FROM cekhpp")).toInt(); }

    Tpenjualan* screen = nullptr;
    RecordingOps ops;
};

TEST_F(KonfirmasiTest, AnApprovedPriceCommitsAndJournalsTheLine)
{
    typeLine();
    konfirmasi* k = raiseRequest();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->focusWidget(), k->Command2);  // "Batal"
    EXPECT_TRUE(k->Label1->isVisibleTo(k));
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT Status FROM cekhpp")).toString(), QStringLiteral("k"));

    // Still waiting: nothing happens.
    k->Command3->click();
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(ops.calls.isEmpty());

    answer("y");
    QPointer<konfirmasi> watch(k);
    k->Command3->click();
    flushDeletes();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(rows(), 0);
    // The screen takes the approval and commits the line at the approved price.
    ASSERT_EQ(screen->sale().lineCount(), 1);
    EXPECT_EQ(screen->sale().line(1).price, 800.0);
    EXPECT_EQ(cell(screen, 1, SaleGrid::ColPrice), QStringLiteral("800.00"));
    EXPECT_EQ(cell(screen, 1, SaleGrid::ColTotal), QStringLiteral("2,400.00"));
    EXPECT_EQ(ops.calls, (QStringList {"PriceApproved"}));
    EXPECT_EQ(screen->focusWidget(), screen->tkode);
    EXPECT_EQ(folder
                  ->scalar(QStringLiteral("SELECT jumlah * 10000 + harga FROM dpenjualan_temp "
                                          "WHERE kasir = 'ADMIN' AND brs = 1 AND kode = 'K1'"))
                  .toDouble(),
              30800.0);
    // Committing the line again at the approved price asks no second time; another line does.
    StockItem item;
    item.kode = QStringLiteral("K1");
    item.nunit = QStringLiteral("PCS");
    item.bunit = QStringLiteral("DUS");
    item.konversi = 12;
    item.hpp = 1000;
    EXPECT_FALSE(
        StockCheck::NeedsPriceApproval(item, 1, QStringLiteral("3"), QStringLiteral("PCS"), QStringLiteral("800.00")));
    EXPECT_TRUE(
        StockCheck::NeedsPriceApproval(item, 1, QStringLiteral("3"), QStringLiteral("PCS"), QStringLiteral("750")));
    EXPECT_TRUE(
        StockCheck::NeedsPriceApproval(item, 2, QStringLiteral("3"), QStringLiteral("PCS"), QStringLiteral("800")));
}

TEST_F(KonfirmasiTest, ARefusedStaleOrWithdrawnRequestPutsAListPriceBack)
{
    struct Case {
        const char* name;
        const char* unit;
        int tier;
        const char* status;  // the approver's answer; nullptr: the slot is emptied
        const char* retyped;  // the price box changed after the request, or nullptr
        const char* price;  // what the price box shows afterwards
    };
    const Case cases[] = {
        {"refused, third tier", "PCS", 3, "n", nullptr, "1,300.00"},
        {"refused, big unit", "DUS", 3, "n", nullptr, "15,000.00"},
        {"refused, no tier", "PCS", 0, "n", nullptr, "800"},
        {"stale approval", "PCS", 2, "y", "850", "1,400.00"},
        {"withdrawn", "PCS", 2, nullptr, nullptr, "1,500.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ops.calls.clear();
        chooseTier(c.tier);
        typeLine(c.unit, c.unit == std::string("DUS") ? "9000" : "800");
        konfirmasi* k = raiseRequest();
        ASSERT_TRUE(k);
        if (c.status)
            answer(c.status);
        else
            PriceApproval::PurgeRequests(folder->db());
        if (c.retyped) CashierEdits(screen->jual, QString::fromLatin1(c.retyped));
        QPointer<konfirmasi> watch(k);
        k->Command3->click();
        flushDeletes();
        EXPECT_TRUE(watch.isNull());
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(screen->jual->text(), QString::fromLatin1(c.price));
        EXPECT_EQ(screen->focusWidget(), screen->jual);
        EXPECT_FALSE(ops.calls.contains(QStringLiteral("posisi")));
        EXPECT_EQ(screen->CurrentRow, 1);
    }
}

TEST_F(KonfirmasiTest, ClosingTheWindowWithdrawsOnlyItsOwnRequest)
{
    chooseTier(2);
    typeLine();
    konfirmasi* k = raiseRequest();
    ASSERT_TRUE(k);
    // A leftover row of another station beside it.
    folder->exec(QStringLiteral("INSERT INTO cekhpp (kode, Status) VALUES ('X9', 'k')"));
    k->Command2->click();  // "Batal" while waiting: the first-tier price, whatever the tier
    flushDeletes();
    EXPECT_EQ(screen->jual->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(screen->focusWidget(), screen->jual);
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT group_concat(kode) FROM cekhpp")).toString(), QStringLiteral("X9"));

    // Closed after the answer came but before it was looked at: the price stays.
    PriceApproval::PurgeRequests(folder->db());
    typeLine();
    k = raiseRequest();
    ASSERT_TRUE(k);
    answer("y");
    k->close();
    flushDeletes();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(screen->jual->text(), QStringLiteral("800"));
    EXPECT_TRUE(ops.calls.isEmpty());
}

TEST_F(KonfirmasiTest, AnOccupiedSlotWaitsInKonfirmasi2UntilItIsFree)
{
    folder->exec(QStringLiteral("INSERT INTO cekhpp (kode, Status) VALUES ('X9', 'k')"));
    typeLine();
    EXPECT_EQ(RaiseBelowCostRequest(screen), PriceApproval::Claim::Occupied);
    konfirmasi2* k2 = Windows::find<konfirmasi2>();
    ASSERT_TRUE(k2 && k2->isVisible());
    EXPECT_FALSE(Windows::find<konfirmasi>());
    EXPECT_TRUE(screen->Check2->isChecked());
    EXPECT_EQ(k2->focusWidget(), k2->Command1);
    EXPECT_EQ(rows(), 1);

    k2->Command1->click();  // still taken
    EXPECT_TRUE(k2->isVisible());
    EXPECT_EQ(rows(), 1);

    folder->exec(QStringLiteral("DELETE FROM cekhpp"));  // the other station is done
    QPointer<konfirmasi2> watch(k2);
    k2->Command1->click();
    flushDeletes();
    EXPECT_TRUE(watch.isNull());
    EXPECT_FALSE(screen->Check2->isChecked());
    EXPECT_EQ(screen->jual->text(), QStringLiteral("800"));
    konfirmasi* k = Windows::find<konfirmasi>();
    ASSERT_TRUE(k && k->isVisible());
    EXPECT_FALSE(k->Label1->isVisibleTo(k));
    EXPECT_EQ(folder
                  ->scalar(QStringLiteral("SELECT kode || '/' || satuan || '/' || harga_jual || '/' || Status "
                                          "FROM cekhpp WHERE rowid = ?"),
                           {k->requestId()})
                  .toString(),
              QStringLiteral("K1/PCS/800.0/k"));
}

TEST_F(KonfirmasiTest, Konfirmasi2PurgesOnRequestAndPutsTheFirstTierPriceBackOnClosing)
{
    chooseTier(3);
    folder->exec(QStringLiteral("INSERT INTO cekhpp (kode, Status) VALUES ('X9', 'n')"));
    typeLine();
    RaiseBelowCostRequest(screen);
    konfirmasi2* k2 = Windows::find<konfirmasi2>();
    ASSERT_TRUE(k2);
    EXPECT_TRUE(k2->Command2->isVisibleTo(k2));

    k2->Command2->click();  // "Hapus Data yang Tersisa"
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(k2->Command2->isVisibleTo(k2));
    QTest::keyClick(k2->Command1, Qt::Key_Space);  // reveals it without trying again
    EXPECT_TRUE(k2->Command2->isVisibleTo(k2));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(k2->isVisible());

    k2->Command3->click();  // "Batal"
    flushDeletes();
    EXPECT_EQ(screen->jual->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(screen->focusWidget(), screen->jual);
    EXPECT_TRUE(screen->Check2->isChecked());
}

}  // namespace
