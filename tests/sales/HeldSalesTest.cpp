// The held-sales window and the recall into the sales screen, and a stored sale loaded
// as a return: keys, messages, the cells and totals written, the counters, the buttons,
// the journal and the line editors.
#include <QScrollBar>
#include <QTest>

#include "SalesFixture.h"
#include "closing/InstallClosing.h"
#include "core/CoreFixture.h"
#include "core/HeldSaleStore.h"
#include "core/SaleScreens.h"
#include "core/StationSettings.h"
#include "data/SaveLock.h"
#include "platform/NumberFormat.h"
#include "platform/StationStore.h"
#include "sales/InstallSalesScreen.h"
#include "sales/Pending.h"
#include "support/KeyPace.h"
#include "ui/PaymentPeers.h"

namespace {

using namespace SaleGrid;

class HeldSalesTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        coretest::AddShop(folder->db());
        folder->exec("UPDATE jumlahakhir SET Status = 'y'");
        w = open();
        ASSERT_FALSE(w->startupRefused());
        w->resize(1366, 768);
        w->show();
        QCoreApplication::processEvents();
        folder->messages().clear();
    }

    // Holds a sale directly in the store, as another moment of this cashier did.
    QString hold(std::vector<SaleDraft::Line> lines, const QString& customer = QStringLiteral("C1"),
                 const QString& cashier = QStringLiteral("ADMIN"))
    {
        SaleDraft d = coretest::Draft(customer, customer == "C1" ? "BUDI" : "SITI", std::move(lines), 0);
        d.cashier = cashier;
        const HoldResult r = HeldSaleStore::Hold(folder->db(), d, {500, 1000, d.payment.saleTotal, 0, 1, {}});
        EXPECT_TRUE(r.ok()) << r.message.text.toStdString();
        return r.number;
    }
    void setting(const char* key, const char* value)
    {
        folder->exec("UPDATE tambahan SET Status = ? WHERE aplikasi = ?",
                     {QString::fromLatin1(value), QString::fromLatin1(key)});
    }
    Pending* recall()
    {
        w->cmd_ambil->click();
        return Windows::find<Pending>();
    }
    QStringList row(int r, int from = ColCode, int to = ColSupplier)
    {
        QStringList out;
        for (int c = from; c <= to; ++c) out << cell(w, r, c);
        return out;
    }
    QStringList totals()
    {
        return {w->txttotal->text(),      w->txtppn->text(),      w->txttotal1->text(),
                w->txttotalnoppn->text(), w->txttotalhpp->text(), w->txtsisa->text()};
    }
    int topRow() { return w->flexgrid->verticalScrollBar()->value() + 1; }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }

    Tpenjualan* w = nullptr;
};

TEST_F(HeldSalesTest, RecallWithoutHeldSalesSaysSo)
{
    hold({coretest::Line("A1", "SABUN", "PCS", 1, 2000, 1500)}, "C1", "DANI");  // another cashier's
    EXPECT_EQ(recall(), nullptr);
    EXPECT_EQ(folder->messages().texts(), QStringList({" Maaf, Anda tidak mempunyai transaksi Pending ..."}));
}

TEST_F(HeldSalesTest, TheListShowsTheCashiersHeldSalesByNumber)
{
    const QString first = hold({coretest::Line("A1", "SABUN", "PCS", 6, 2000, 1500)});
    hold({coretest::Line("A1", "SABUN", "PCS", 1, 2000, 1500)}, "C1", "ADMINA");
    const QString second = hold({coretest::Line("C3", "BERAS", "KG", 100, 12000.5, 10000)}, "C2");
    Pending* p = recall();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), "Pending");
    EXPECT_EQ(p->lblTransaksiPending->text(), "Transaksi Pending");
    ASSERT_EQ(p->flexgrid->rowCount(), 2);
    auto shown = [&](int r) {
        QStringList out;
        for (int c = 1; c <= 4; ++c) out << CellText(p->flexgrid, r, c);
        return out;
    };
    EXPECT_EQ(shown(0), QStringList({first, "14/12/2026", "12,000.00", "BUDI"}));
    EXPECT_EQ(shown(1), QStringList({second, "14/12/2026", "1,200,050.00", "SITI"}));
    EXPECT_TRUE(p->flexgrid->isColumnHidden(0));
    EXPECT_EQ(p->Text1->text(), first);
    EXPECT_FALSE(p->Text1->isVisible());
    EXPECT_LT(p->Command1->geometry().right(), p->flexgrid->geometry().center().x());
    EXPECT_GT(p->cmdKeluar->geometry().left(), p->flexgrid->geometry().center().x());

    // Shown again while open: raised, its list kept.
    hold({coretest::Line("A1", "SABUN", "PCS", 1, 2000, 1500)});
    EXPECT_EQ(recall(), p);
    EXPECT_EQ(p->flexgrid->rowCount(), 2);

    // "Keluar" closes it and changes nothing.
    p->cmdKeluar->click();
    SalesTest::flushDeletes();
    EXPECT_EQ(Windows::find<Pending>(), nullptr);
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt(), 4);
    EXPECT_EQ(w->LineCount, 0);
}

// Each way of choosing recalls the row current at that moment.
TEST_F(HeldSalesTest, EachWayOfChoosingRecallsTheCurrentRow)
{
    struct Case {
        const char* name;
        std::function<void(Pending*)> choose;
        int row;
    };
    const Case cases[] = {
        {"Pilih untouched", [](Pending* p) { p->Command1->click(); }, 0},
        {"Down then Enter",
         [](Pending* p) {
             QTest::keyClick(p->flexgrid, Qt::Key_Down);
             QTest::keyClick(p->flexgrid, Qt::Key_Return);
         },
         1},
        {"a letter key", [](Pending* p) { QTest::keyClick(p->flexgrid, 'x'); }, 0},
        {"Backspace", [](Pending* p) { QTest::keyClick(p->flexgrid, Qt::Key_Backspace); }, 0},
        {"Esc", [](Pending* p) { QTest::keyClick(p->flexgrid, Qt::Key_Escape); }, 0},
        {"double-click",
         [](Pending* p) {
             const QRect cell = p->flexgrid->visualRect(p->flexgrid->model()->index(1, 1));
             QTest::mouseClick(p->flexgrid->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(p->flexgrid->viewport(), Qt::LeftButton, {}, cell.center());
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const QString numbers[] = {hold({coretest::Line("A1", "SABUN", "PCS", 1, 2000, 1500)}),
                                   hold({coretest::Line("C3", "BERAS", "KG", 2, 12000, 10000)}, "C2")};
        Pending* p = recall();
        ASSERT_NE(p, nullptr);
        p->flexgrid->setFocus();
        QTest::keyClick(p->flexgrid, Qt::Key_Up);  // only moves
        EXPECT_EQ(Windows::find<Pending>(), p);
        c.choose(p);
        SalesTest::flushDeletes();
        EXPECT_EQ(Windows::find<Pending>(), nullptr);
        EXPECT_EQ(w->txtnomor->text(), numbers[c.row]);
        EXPECT_EQ(cell(w, 1, ColCode), c.row == 0 ? "A1" : "C3");
        // The other one stays listed; the recalled one is the screen's until it is finished.
        EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSIPEND WHERE diambil IS NULL").toInt(), 1);
        EXPECT_EQ(q("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSIPEND WHERE diambil = 'ADMIN'").toString(), numbers[c.row]);
    }
}

// The recalled sale on the screen: cells, totals by the VAT settings, counters, buttons,
// the journal, the customer's current figures.
TEST_F(HeldSalesTest, ARecalledSaleIsOnTheScreen)
{
    struct Case {
        const char* name;
        const char* statusppn;
        const char* includeppn;
        double total;  // of the VAT line, whose VAT is 1,000
        QStringList totals;  // txttotal, txtppn, txttotal1, txttotalnoppn, txttotalhpp, txtsisa
        // The total and VAT held beside it: what the line gives at 12.5 % off and 11 % VAT.
        double heldTotal, heldVat;
    };
    const Case cases[] = {
        {"VAT added", "y", "n", 10000, {"8,750.00", "962.00", "9,712.00", "0.00", "3,000.00", "0.00"}, 8750, 962},
        {"VAT included", "y", "y", 11000, {"8,671.00", "954.00", "9,625.00", "0.00", "3,000.00", "0.00"}, 8671, 954},
        {"VAT off", "n", "y", 11000, {"9,625.00", "0.00", "9,625.00", "0.00", "3,000.00", "0.00"}, 9625, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        setting("statusppn", c.statusppn);
        setting("includeppn", c.includeppn);
        const SaleDraft held
            = coretest::Draft("C1", "BUDI", {coretest::Line("A1", "SABUN", "PCS", 2, c.total / 2, 1500)}, 0);
        const HoldResult r = HeldSaleStore::Hold(folder->db(), held, {500, 1000, held.payment.saleTotal, 0, 1, {}});
        ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
        const QString number = r.number;
        // The held rows as they were kept before the store checked what it holds, a VAT line
        // whose total and VAT are not its figures': the recall works them out again from its
        // quantity, price and discount, the item carrying VAT as the master now says.
        folder->exec("UPDATE TDL_DETAILTRANSAKSIPEND SET ppn = 'y', ppnsatuan = 1000, discount = 12.5");
        folder->exec("UPDATE barang SET ppn = 'y' WHERE kode = 'A1'");
        folder->exec("UPDATE TBL_TRANSAKSIPEND SET total = ?, ppn = ?", {c.heldTotal, c.heldVat});
        folder->exec("UPDATE pelanggan SET batas_kredit = 9000, voucher = 750 WHERE kode = 'C1'");
        folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, sisa, Status) VALUES ('R1', 'C1', 2000, 'b')");
        recall()->Command1->click();
        SalesTest::flushDeletes();
        EXPECT_EQ(folder->messages().texts(), QStringList());
        EXPECT_EQ(row(1),
                  QStringList({"A1", "SABUN", "2", "PCS", FormatStandard(c.total / 2), "12.5",
                               FormatStandard(c.total * 0.875), "3,000.00", "y", "1,500.00",
                               c.heldVat ? QString::number(c.heldVat) : QStringLiteral("0.00"), "n", "-"}));
        EXPECT_EQ(totals(), c.totals);
        EXPECT_EQ(w->lblInfoHarga->text(), FormatNumber(NumberOr0(c.totals[2]), QStringLiteral("###,###,###,###")));
        EXPECT_EQ(w->CurrentRow, 2);
        EXPECT_EQ(w->LineCount, 1);
        EXPECT_EQ(w->txtnomor->text(), number);
        // The customer's limit and receivables as they stand now, changed since the hold:
        // the limit is weighed against receivables read afresh, never the held figures.
        EXPECT_EQ(QStringList({w->txtkode->text(), w->txtnama->text(), w->Bkredit->text(), w->TPiutang->text(),
                               w->Text16->text(), w->Text17->text()}),
                  QStringList({"C1", "BUDI", "9,000.00", "2,000.00", "7,000.00", "750.00"}));
        EXPECT_TRUE(w->cmd_pending->isEnabled());
        EXPECT_FALSE(w->cmd_ambil->isEnabled());
        EXPECT_FALSE(w->cmdsimpan->isHidden());
        EXPECT_FALSE(w->Check4->isChecked());
        EXPECT_EQ(w->focusWidget(), w->tkode);
        EXPECT_EQ(q("SELECT group_concat(nomor || '/' || brs || '/' || kode || '/' || jumlah || '/' || harga || '/' || "
                    "kasir || '/' || simpan, ';') FROM dpenjualan_temp")
                      .toString(),
                  QStringLiteral("%1/1/A1/2.0/%2/ADMIN/b").arg(number).arg(c.total / 2, 0, 'f', 1));
    }
}

TEST_F(HeldSalesTest, TwelveRecalledLinesLeaveTheEditorsUnderTheLastInView)
{
    std::vector<SaleDraft::Line> lines;
    for (int i = 1; i <= 12; ++i)
        lines.push_back(coretest::Line("C3", QStringLiteral("BERAS %1").arg(i), "KG", i, 100, 10000));
    hold(lines);
    recall()->Command1->click();
    EXPECT_EQ(w->CurrentRow, 13);
    EXPECT_EQ(w->LineCount, 12);
    EXPECT_EQ(w->flexgrid->currentIndex().row(), 13);
    EXPECT_EQ(cell(w, 12, ColName), "BERAS 12");
    EXPECT_EQ(topRow(), 7);
    EXPECT_EQ(w->tkode->geometry().top(), w->flexgrid->rowViewportPosition(13));
    EXPECT_TRUE(w->tkode->isVisible());
    EXPECT_EQ(w->tkode->text(), "");
}

TEST_F(HeldSalesTest, LinesOverStockAreDroppedWithAMessageEach)
{
    folder->exec("UPDATE jumlahakhir SET Status = 'n'");
    folder->exec("UPDATE barang SET jumlah_etalase = 35 WHERE kode = 'A1'");
    hold({coretest::Line("A1", "SABUN", "PAK", 3, 22000, 1500, 12),
          coretest::Line("C3", "BERAS", "KG", 1, 12000, 10000)});
    recall()->Command1->click();
    EXPECT_EQ(folder->messages().texts(), QStringList({"Maaf, jumlah penjualan 'A1' 'SABUN' melebihi stok yang ada!"}));
    EXPECT_EQ(folder->messages().boxes[0].title, "Pesan");
    EXPECT_EQ(cell(w, 1, ColCode), "C3");
    EXPECT_EQ(w->LineCount, 1);

    // All lines over stock: the number and the customer only; the sale stays held.
    TearDown();
    SetUp();
    folder->exec("UPDATE jumlahakhir SET Status = 'n'");
    folder->exec("UPDATE barang SET jumlah_etalase = 0 WHERE kode = 'A1'");
    const QString number = hold({coretest::Line("A1", "SABUN", "PCS", 1, 2000, 1500)});
    recall()->Command1->click();
    SalesTest::flushDeletes();
    EXPECT_EQ(Windows::find<Pending>(), nullptr);
    EXPECT_EQ(w->txtnomor->text(), number);
    EXPECT_EQ(w->txtkode->text(), "C1");
    EXPECT_EQ(w->LineCount, 0);
    EXPECT_EQ(cell(w, 1, ColCode), "");
    EXPECT_TRUE(w->Check4->isChecked());
    EXPECT_EQ(HeldSaleStore::List(folder->db(), "ADMIN").size(), 1u);
}

TEST_F(HeldSalesTest, ASaleRecalledElsewhereMeanwhileIsGone)
{
    const QString first = hold({coretest::Line("A1", "SABUN", "PCS", 1, 2000, 1500)});
    const QString second = hold({coretest::Line("C3", "BERAS", "KG", 1, 12000, 10000)});
    Pending* p = recall();
    ASSERT_TRUE(HeldSaleStore::Claim(folder->db(), first, "OTHER", {"STASIUN-LAIN", "LAYAR"}).claimed());
    const QString before = coretest::DumpAll(folder->db());
    p->Command1->click();
    EXPECT_EQ(folder->messages().texts(), QStringList({" Maaf, transaksi Pending tersebut sudah tidak ada ..."}));
    EXPECT_EQ(coretest::DumpAll(folder->db()), before);
    EXPECT_EQ(w->LineCount, 0);
    // Still open, with the list read again.
    EXPECT_EQ(Windows::find<Pending>(), p);
    ASSERT_EQ(p->flexgrid->rowCount(), 1);
    EXPECT_EQ(p->Text1->text(), second);
}

// The list left open while the cashier starts another sale: a choice in it, by key or by
// click, takes nothing over the lines typed meanwhile. The cashier is told why, the lines
// and the customer stay, and the held sale stays listed.
TEST_F(HeldSalesTest, AChoiceOverLinesTypedMeanwhileTakesNothing)
{
    hold({coretest::Line("C3", "BERAS", "KG", 1, 12000, 10000)}, "C2");
    Pending* p = recall();
    ASSERT_NE(p, nullptr);
    chooseCustomer(w, "C1", "BUDI");
    placeLines(w, {{"A1", "SABUN", "1", "PCS", "2,000.00"}});
    ASSERT_EQ(w->LineCount, 1);
    const QString before = coretest::DumpAll(folder->db());
    const std::function<void()> choices[] = {
        [p] { QTest::keyClick(p->flexgrid, Qt::Key_Return); },
        [p] { p->Command1->click(); },
    };
    for (const auto& choose : choices) {
        folder->messages().clear();
        choose();
        SalesTest::flushDeletes();
        EXPECT_EQ(folder->messages().texts(), QStringList({"Data penjualan masih ada isinya"}));
        EXPECT_EQ(Windows::find<Pending>(), p);
        EXPECT_EQ(w->LineCount, 1);
        EXPECT_EQ(cell(w, 1, ColCode), "A1");
        EXPECT_EQ(w->sale().lineCount(), 1);
        EXPECT_EQ(w->sale().customer.code, "C1");
        EXPECT_EQ(w->txtkode->text(), "C1");
        EXPECT_EQ(coretest::DumpAll(folder->db()), before);
    }
}

// A recalled sale's held rows stay until the cashier finishes it; a screen that ends
// with it open gives it back to the list when the screen starts again.
TEST_F(HeldSalesTest, ARecalledSaleComesBackToTheListWhenTheScreenStartsAgain)
{
    const QString number = hold(
        {coretest::Line("A1", "SABUN", "PCS", 1, 2000, 1500), coretest::Line("C3", "BERAS", "KG", 2, 12000, 10000)});
    recall()->Command1->click();
    ASSERT_EQ(w->LineCount, 2);
    EXPECT_TRUE(HeldSaleStore::List(folder->db(), "ADMIN").empty());
    closeScreen();  // the program ends with the sale on the screen
    w = open();
    ASSERT_EQ(HeldSaleStore::List(folder->db(), "ADMIN").size(), 1u);
    EXPECT_EQ(q("SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND").toInt(), 2);
    EXPECT_EQ(q("SELECT count(*) FROM dpenjualan_temp").toInt(), 0);

    // Recalled again and cleared by the cashier: gone for good.
    recall()->Command1->click();
    ASSERT_EQ(w->txtnomor->text(), number);
    folder->messages().script = {MsgAnswer::Yes};
    w->NewSale();
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt()
                  + q("SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND").toInt(),
              0);
}

// The same cashier signed in on another till recalled a sale there: this screen's start,
// its clearing and its holds leave that sale to that till. The station's identity is
// written once to the station file; every start of the screen has a token of its own.
TEST_F(HeldSalesTest, ASaleRecalledOnAnotherTillUnderTheSameNameStaysThere)
{
    const SaleScreenId first = w->screenId();
    const std::optional<QString> written = StationStore().read(StationSettingsKey(), QStringLiteral("StationId"));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(first.station, *written);
    EXPECT_FALSE(first.token.isEmpty());

    const QString there = hold(
        {coretest::Line("A1", "SABUN", "PCS", 1, 2000, 1500), coretest::Line("C3", "BERAS", "KG", 2, 12000, 10000)});
    ASSERT_TRUE(HeldSaleStore::Claim(folder->db(), there, "ADMIN", {"STASIUN-LAIN", "LAYAR"}).claimed());
    const auto thereRows = [&] {
        return q(QStringLiteral("SELECT diambil_stasiun || '/' || (SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND d "
                                "WHERE d.KD_TRANSAKSI = h.KD_TRANSAKSI) FROM TBL_TRANSAKSIPEND h "
                                "WHERE KD_TRANSAKSI = '%1'")
                     .arg(there))
            .toString();
    };
    // This screen starts again: not in its list, not taken back.
    closeScreen();
    w = open();
    EXPECT_EQ(w->screenId().station, first.station);
    EXPECT_NE(w->screenId().token, first.token);
    EXPECT_EQ(recall(), nullptr);
    EXPECT_EQ(thereRows(), "STASIUN-LAIN/2");

    // This screen holds a sale, recalls it, holds it again, clears another.
    hold({coretest::Line("A1", "SABUN", "PCS", 3, 2000, 1500)});
    recall()->Command1->click();
    SalesTest::flushDeletes();
    ASSERT_EQ(w->LineCount, 1);
    folder->messages().script = {MsgAnswer::Yes};
    w->cmd_pending->click();
    recall()->Command1->click();
    SalesTest::flushDeletes();
    ASSERT_EQ(w->LineCount, 1);
    folder->messages().script = {MsgAnswer::Yes};
    w->NewSale();
    EXPECT_EQ(thereRows(), "STASIUN-LAIN/2");
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt(), 1);
}

// This screen recalled a sale and was then taken for stopped (paused past the stale
// limit): the sale went back to the list and another till recalled it. Its save, hold
// and cancellation here are refused with the message and write nothing; the cancellation
// still clears the screen, where the sale no longer is.
TEST_F(HeldSalesTest, ASaleTakenBackMeanwhileIsNeitherSavedHeldNorCancelledHere)
{
    const QString number = hold(
        {coretest::Line("A1", "SABUN", "PCS", 1, 2000, 1500), coretest::Line("C3", "BERAS", "KG", 2, 12000, 10000)});
    recall()->Command1->click();
    SalesTest::flushDeletes();
    ASSERT_EQ(w->LineCount, 2);
    coretest::SeenStopped(folder->db(), w->screenId().token);
    SaleScreens::RecoverStopped(folder->db());
    ASSERT_TRUE(HeldSaleStore::Claim(folder->db(), number, "ADMIN", {"STASIUN-LAIN", "LAYAR-LAIN"}).claimed());
    const QString before = coretest::DumpAll(folder->db());
    const QString lost = QStringLiteral("Transaksi ini sudah diambil kembali di kasir lain");

    folder->messages().clear();
    w->OpenPayment();
    w->cmdsimpan->click();
    EXPECT_EQ(w->Text8->text(), "N");
    EXPECT_TRUE(folder->messages().texts().contains(lost)) << folder->messages().texts().join('|').toStdString();
    EXPECT_EQ(coretest::DumpAll(folder->db()), before);
    QTest::keyClick(w->tbayar, Qt::Key_Escape);

    folder->messages().clear();
    folder->messages().script = {MsgAnswer::Yes};
    w->cmd_pending->click();
    EXPECT_EQ(folder->messages().texts(), QStringList({"Apakah Anda ingin Pending Transaksi ini ?", lost}));
    EXPECT_EQ(w->LineCount, 2);
    EXPECT_EQ(coretest::DumpAll(folder->db()), before);

    folder->messages().clear();
    folder->messages().script = {MsgAnswer::Yes};
    w->NewSale();
    EXPECT_EQ(folder->messages().texts(), QStringList({"Ingin membatalkan transaksi ini?", lost}));
    EXPECT_EQ(w->LineCount, 0);
    EXPECT_EQ(q("SELECT count(*) FROM dpenjualan_hapus").toInt(), 0);
    EXPECT_EQ(q("SELECT diambil_token || '/' || (SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND) FROM TBL_TRANSAKSIPEND")
                  .toString(),
              "LAYAR-LAIN/2");
    // Its row renewed again, the screen learns it was taken for stopped and runs on.
    w->RenewScreen();
    EXPECT_EQ(q("SELECT count(*) FROM layar_kasir WHERE layar = ?", {w->screenId().token}).toInt(), 1);
}

TEST_F(HeldSalesTest, ADatabaseErrorInARecallChangesNothing)
{
    hold({coretest::Line("A1", "SABUN", "PCS", 1, 2000, 1500)});
    Pending* p = recall();
    // In the file, so the claim's own connection meets it too.
    folder->db()->execScript("CREATE TRIGGER no_claim BEFORE UPDATE ON main.TBL_TRANSAKSIPEND BEGIN "
                             "SELECT RAISE(ABORT, 'disk I/O error'); END;");
    const QString before = coretest::DumpAll(folder->db());
    p->Command1->click();
    SalesTest::flushDeletes();
    EXPECT_EQ(folder->messages().texts(), QStringList({"Transaksi Pending gagal diambil:\ndisk I/O error"}));
    EXPECT_EQ(coretest::DumpAll(folder->db()), before);
    EXPECT_EQ(Windows::find<Pending>(), p);
    EXPECT_EQ(w->LineCount, 0);
    EXPECT_EQ(w->txtkode->text(), "");
}

// A held line whose unit the item no longer has is named as the sale is recalled, before
// any money is taken for it, in the words the save would refuse it with.
TEST_F(HeldSalesTest, ALineTheItemNoLongerTakesIsNamedAtTheRecall)
{
    hold({coretest::Line("C3", "BERAS", "KG", 1, 12000, 10000),
          coretest::Line("A1", "SABUN", "PAK", 1, 24000, 1500, 12)});
    folder->exec("UPDATE barang SET bunit = 'DUS' WHERE kode = 'A1'");
    Pending* p = recall();
    ASSERT_NE(p, nullptr);
    QApplication::setActiveWindow(p);
    ASSERT_EQ(QApplication::focusWidget(), p->flexgrid);
    TypeAtFocus("\r", false);
    SalesTest::flushDeletes();
    EXPECT_EQ(Windows::find<Pending>(), nullptr);
    ASSERT_EQ(w->LineCount, 2);
    EXPECT_EQ(folder->messages().texts(),
              QStringList({"Maaf, baris 2 (A1 - SABUN) tidak dapat disimpan: satuan \"PAK\" bukan satuan barang ini "
                           "(PCS / DUS)"}));
    EXPECT_EQ(w->sale().state(), SaleState::Entering);
}

// --- hold -------------------------------------------------------------------------------

class HoldTest : public HeldSalesTest {
protected:
    // A sale of C1 on the screen: two lines, as a recall places them (the shop charges 11 % VAT
    // within its prices: 595 of the 6,000 line).
    void screenSale()
    {
        folder->exec("UPDATE barang SET ppn = 'y' WHERE kode = 'B2'");  // KUE BASAH carries VAT
        const char* const lines[2][14] = {{"", "A1", "SABUN", "2", "PCS", "2,000.00", "10", "3,600.00", "3,000.00", "n",
                                           "1,500.00", "0.00", "n", "-"},
                                          {"", "B2", "KUE 'BASAH'", "1", "BJ", "6,000.00", "0", "6,000.00", "5,000.00",
                                           "y", "5,000.00", "595.00", "y", "S1"}};
        placeRows(w, lines);
        chooseCustomer(w, "C1", "BUDI");
        w->Bkredit->setText("1,000,000.00");
        w->TPiutang->setText("250.00");
        w->saleForTesting().customer = {"C1", "BUDI", 1000000, 250, 0};
        w->cmd_pending->setEnabled(true);
        w->cmd_ambil->setEnabled(false);
    }
};

TEST_F(HoldTest, RefusedHoldsLeaveTheSaleOnTheScreen)
{
    struct Case {
        const char* name;
        std::function<void(Tpenjualan*, ProgramFolder&)> setup;
        MsgAnswer answer;
        QStringList texts;
    };
    const Case cases[] = {
        {"No", [](Tpenjualan*, ProgramFolder&) {}, MsgAnswer::No, {"Apakah Anda ingin Pending Transaksi ini ?"}},
        {"total 0",
         [this](Tpenjualan* w, ProgramFolder&) {
             recommit(w, 1, ColPrice, "0.00");
             recommit(w, 2, ColPrice, "0.00");
         },
         MsgAnswer::Yes,
         {"Apakah Anda ingin Pending Transaksi ini ?",
          " Maaf, Anda belum melakukan transaksi , silahkan lakukan transaksi terlebih dahulu"}},
        {"no customer",
         [](Tpenjualan* w, ProgramFolder&) {
             w->saleForTesting().customer = {};
             w->txtkode->clear();
         },
         MsgAnswer::Yes,
         {"Apakah Anda ingin Pending Transaksi ini ?", "Silahkan pilih nama pelanggan Anda dahulu"}},
        {"lock n",
         [](Tpenjualan*, ProgramFolder& f) { f.exec("UPDATE status SET Status = 'n'"); },
         MsgAnswer::Yes,
         {"Apakah Anda ingin Pending Transaksi ini ?", SaveLockTransaction::BusyWarning()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        screenSale();
        c.setup(w, *folder);
        const QString before = coretest::DumpAll(folder->db());
        const QString number = w->txtnomor->text();
        folder->messages().script = {c.answer};
        w->cmd_pending->click();
        EXPECT_EQ(folder->messages().texts(), c.texts);
        EXPECT_EQ(coretest::DumpAll(folder->db()), before);
        EXPECT_EQ(w->LineCount, 2);
        EXPECT_EQ(cell(w, 1, ColCode), "A1");
        EXPECT_EQ(w->txtnomor->text(), number);
        EXPECT_EQ(w->Text8->text(), "N");
    }
}

TEST_F(HoldTest, AHeldSaleLeavesANewSaleAndComesBackAsItWas)
{
    screenSale();
    QStringList cells[2] = {row(1), row(2)};
    folder->exec("INSERT INTO dpenjualan_temp (nomor, brs, kode, kasir, layar) VALUES (?, 1, 'A1', 'ADMIN', ?)",
                 {w->txtnomor->text(), w->screenId().token});
    // "+" in the empty code box holds, as the button does.
    w->tkode->clear();
    w->tkode->setFocus();
    QTest::keyClick(w->tkode, '+');
    EXPECT_EQ(folder->messages().texts(), QStringList({"Apakah Anda ingin Pending Transaksi ini ?"}));
    const QString held = q("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSIPEND").toString();
    EXPECT_EQ(held, "1226010001");
    EXPECT_EQ(q("SELECT total || '/' || ppn || '/' || piutang || '/' || batas_kredit || '/' || baris || '/' || jumlah "
                "|| '/' || TGL_TRANSAKSI FROM TBL_TRANSAKSIPEND")
                  .toString(),
              "9005.0/595.0/250.0/1000000.0/3/2/2026-12-14");
    // A new sale: no question, no cancelled lines logged, the journal emptied.
    EXPECT_EQ(w->LineCount, 0);
    EXPECT_EQ(cell(w, 1, ColCode), "");
    EXPECT_EQ(w->txtkode->text(), "");
    EXPECT_EQ(w->Text8->text(), "N");
    EXPECT_TRUE(w->Check4->isChecked());
    EXPECT_TRUE(w->cmd_ambil->isEnabled());
    EXPECT_FALSE(w->cmd_pending->isEnabled());
    EXPECT_EQ(w->txtnomor->text(), "1226010002");
    EXPECT_EQ(q("SELECT count(*) FROM dpenjualan_hapus").toInt() + q("SELECT count(*) FROM dpenjualan_temp").toInt(),
              0);

    folder->messages().clear();
    recall()->Command1->click();
    EXPECT_EQ(folder->messages().texts(), QStringList());
    // The lines come back as the sale holds them: the VAT charged in whole rupiah, as a
    // line typed shows it (the rows were placed with the figure's cell text).
    cells[1][ColVatValue - ColCode] = QStringLiteral("595");
    EXPECT_EQ(row(1), cells[0]);
    EXPECT_EQ(row(2), cells[1]);
    EXPECT_EQ(w->txtnomor->text(), held);
    EXPECT_EQ(w->LineCount, 2);

    // Held again, it takes a new number.
    w->cmd_pending->click();
    EXPECT_EQ(q("SELECT group_concat(KD_TRANSAKSI) FROM TBL_TRANSAKSIPEND").toString(), "1226010002");
}

// A sale held before the item master changed (a cost, a VAT flag, consignment and supplier)
// is recalled as the master stands now and paid: the store takes it, with the master's facts
// of now, and the due stored is the due the panel showed.
TEST_F(HoldTest, ASaleRecalledAfterTheItemMasterChangedIsStoredAsShown)
{
    setting("includeppn", "n");  // VAT on top of the prices: a VAT flag changes the due
    screenSale();
    folder->messages().script = {MsgAnswer::Yes};
    w->cmd_pending->click();
    ASSERT_EQ(w->LineCount, 0) << folder->messages().texts().join('|').toStdString();
    EXPECT_EQ(q("SELECT total || '/' || ppn FROM TBL_TRANSAKSIPEND").toString(), "9600.0/660.0");
    folder->exec("UPDATE barang SET hpp = 1600, ppn = 'y' WHERE kode = 'A1'");
    folder->exec("UPDATE barang SET hpp = 4800, ppn = 'n', konsinyasi = 'n', kd_pemasok = '-' WHERE kode = 'B2'");

    folder->messages().clear();
    recall()->Command1->click();
    SalesTest::flushDeletes();
    ASSERT_EQ(w->LineCount, 2);
    EXPECT_EQ(row(1, ColCost, ColSupplier), QStringList({"3,200.00", "y", "1,600.00", "396", "n", "-"}));
    EXPECT_EQ(row(2, ColCost, ColSupplier), QStringList({"4,800.00", "n", "4,800.00", "0.00", "n", "-"}));
    w->tkode->setFocus();
    QTest::keyClick(w->tkode, '/');
    ASSERT_EQ(w->sale().state(), SaleState::Paying);
    const double due = w->payment().Due();
    EXPECT_EQ(due, 9996);  // 9,600 and 11 % of A1's 3,600
    EXPECT_EQ(NumberOr0(w->txtsisa->text()), due);
    TypeOver(w->tbayar, QString::number(due, 'f', 2));
    QTest::keyClick(w->tbayar, Qt::Key_Return);
    folder->messages().script = {MsgAnswer::Yes, MsgAnswer::Yes};
    QTest::keyClick(w->Optbayarkas, Qt::Key_Return);
    ASSERT_EQ(w->Text8->text(), "Y") << folder->messages().texts().join('|').toStdString();
    const QString number = w->txtnomor->text();
    EXPECT_EQ(q("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {number}).toDouble(), due);
    EXPECT_EQ(q("SELECT ppn || '/' || hpp || '/' || dibayar || '/' || kembali FROM TBL_TRANSAKSI").toString(),
              "396.0/8000.0/9996.0/0.0");
    EXPECT_EQ(q("SELECT group_concat(kode || '/' || hpp || '/' || ppn || '/' || konsinyasi || '/' || kd_pemasok, ';') "
                "FROM (SELECT * FROM TDL_DETAILTRANSAKSI ORDER BY ID)")
                  .toString(),
              "A1/3200.0/396.0/n/-;B2/4800.0/0.0/n/-");
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt(), 0);
}

// --- return -----------------------------------------------------------------------------

class ReturnTest : public HeldSalesTest {
protected:
    void SetUp() override
    {
        HeldSalesTest::SetUp();
        folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan) "
                     "VALUES ('S1', 'Kas', 'C1', 'BUDI'), ('S2', 'Kas', 'NONE', 'X')");
        folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, sisa, Status) VALUES ('R1', 'C1', 700, 's')");
    }
    void line(const char* kode, double price, double discount, double qty, const char* unit, double hpp, double ppn,
              const char* sale = "S1")
    {
        folder->exec("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, HARGA_BARANG, discount, "
                     "jumlah_barang, satuan, hpp, ppn) VALUES (?, ?, 'NAMA', ?, ?, ?, ?, ?, ?)",
                     {QLatin1String(sale), QLatin1String(kode), price, discount, qty, QLatin1String(unit), hpp, ppn});
    }
};

TEST_F(ReturnTest, AStoredSaleComesBackNegated)
{
    line("A1", 10000, 1000, 2, "PCS", 15000, 1818.18);  // the worked line
    line("A1", 22000, 0, 1, "PAK", 18000, 0);
    line("A1", 2000, 0, 0, "PCS", 0, 0);
    InstallSalesScreen();
    ASSERT_TRUE(PaymentPeers::LoadReturnSale("S1"));
    EXPECT_EQ(folder->messages().texts(), QStringList());
    // The line at its amount after its discount, its cost and VAT as the sale charged them
    // (its VAT flag says whether it carried VAT), its unit cost the item's now, as the store
    // takes them; the sale's VAT within its lines' amounts.
    EXPECT_EQ(row(1, ColCode, ColVatValue),
              QStringList(
                  {"A1", "NAMA", "-2", "PCS", "10,000.00", "5", "-19,000.00", "-15,000.00", "y", "1,500.00", "-1818"}));
    EXPECT_EQ(row(2, ColQty, ColVatValue),
              QStringList({"-1", "PAK", "22,000.00", "0", "-22,000.00", "-18,000.00", "n", "1,500.00", "0.00"}));
    EXPECT_EQ(row(3, ColQty, ColDiscount), QStringList({"0", "PCS", "2,000.00", "0"}));
    EXPECT_EQ(totals(), QStringList({"-39,181.82", "-1,818.18", "-41,000.00", "-22,000.00", "-33,000.00", "0.00"}));
    EXPECT_EQ(w->lblInfoHarga->text(), "-41,000");
    EXPECT_EQ(w->lblRetur->text(), "Kas");
    EXPECT_EQ(QStringList(
                  {w->txtkode->text(), w->Bkredit->text(), w->TPiutang->text(), w->Text16->text(), w->Text17->text()}),
              QStringList({"C1", "1,000,000.00", "700.00", "999,300.00", "50,000.00"}));
    EXPECT_EQ(w->CurrentRow, 4);
    EXPECT_EQ(w->LineCount, 3);
    EXPECT_TRUE(w->cmd_pending->isEnabled());
    EXPECT_FALSE(w->cmd_ambil->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->tkode);
    EXPECT_EQ(q("SELECT group_concat(brs || '/' || jumlah || '/' || nomor, ';') FROM dpenjualan_temp").toString(),
              QStringLiteral("1/-2.0/%1;2/-1.0/%1;3/0.0/%1").arg(w->txtnomor->text()));
}

// Fault: a price tier chosen while a return was entered repriced the lines it takes back,
// and the store refused the refund of more than the sale charged.
TEST_F(ReturnTest, ATierLeavesTheLinesTakenBackAtTheirSoldPrice)
{
    line("A1", 10000, 0, 2, "PCS", 15000, 0);
    folder->exec("UPDATE barang SET harga_jual = 12000, harga_jual1 = 11500, harga_jual2 = 11000 WHERE kode = 'A1'");
    InstallSalesScreen();
    ASSERT_TRUE(PaymentPeers::LoadReturnSale("S1"));
    for (QAbstractButton* tier : {static_cast<QAbstractButton*>(w->Option2), static_cast<QAbstractButton*>(w->Option3),
                                  static_cast<QAbstractButton*>(w->Option1)}) {
        QTest::mouseClick(tier, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(w->sale().line(1).price.value_or(0), 10000) << tier->objectName().toStdString();
        EXPECT_EQ(row(1, ColPrice, ColPrice), QStringList({"10,000.00"}));
    }
    EXPECT_EQ(totals().at(0), "-20,000.00");
}

TEST_F(ReturnTest, AWholeReturnOfADiscountedSaleRefundsWhatWasPaid)
{
    // 266,600 of lines, 6,600 off the whole sale: 260,000 paid in cash.
    folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan, total, dibayar, "
                 "kembalidisc, nilaidiscglobal) VALUES ('S4', 'Kas', 'C1', 'BUDI', 260000, 260000, 6600, 6600)");
    line("A1", 100000, 0, 2, "PCS", 150000, 0, "S4");
    line("C3", 66600, 0, 1, "KG", 50000, 0, "S4");
    ASSERT_TRUE(w->LoadSaleForReturn("S4"));
    w->OpenPayment();
    EXPECT_EQ(w->Text6->text(), "-6,600.00");
    EXPECT_EQ(w->txtsisa->text(), "-260,000.00");
    EXPECT_EQ(w->tbayar->text(), "-260,000.00");
    EXPECT_EQ(NumberOr0(w->tkembali->text()), 0);
    folder->messages().script = {MsgAnswer::Yes, MsgAnswer::Yes};
    w->cmdsimpan->click();
    ASSERT_EQ(w->Text8->text(), "Y") << folder->messages().texts().join('|').toStdString();
    EXPECT_EQ(q("SELECT total || '/' || dibayar || '/' || kembali || '/' || kembalidisc FROM TBL_TRANSAKSI "
                "WHERE KD_TRANSAKSI NOT LIKE 'S%'")
                  .toString(),
              "-260000.0/-260000.0/0.0/-6600.0");

    // Returned whole, the sale is not refunded again: loaded once more it offers nothing.
    w->NewSale();
    const QString before = coretest::DumpAll(folder->db());
    folder->messages().clear();
    EXPECT_FALSE(w->LoadSaleForReturn("S4"));
    EXPECT_EQ(folder->messages().texts(), QStringList({"Maaf, semua barang transaksi S4 sudah diretur."}));
    EXPECT_EQ(w->LineCount, 0);
    EXPECT_EQ(w->lblRetur->text(), "-");
    EXPECT_EQ(coretest::DumpAll(folder->db()), before);

    // The share is not the cashier's to change; the panel opened again shows it too.
    folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan, total, dibayar, "
                 "kembalidisc, nilaidiscglobal) VALUES ('S8', 'Kas', 'C1', 'BUDI', 260000, 260000, 6600, 6600)");
    line("A1", 100000, 0, 2, "PCS", 150000, 0, "S8");
    line("C3", 66600, 0, 1, "KG", 50000, 0, "S8");
    ASSERT_TRUE(w->LoadSaleForReturn("S8"));
    w->OpenPayment();
    w->Text6->setText("0");
    EXPECT_EQ(w->txtsisa->text(), "-260,000.00");
    QTest::keyClick(w->tbayar, Qt::Key_Escape);
    w->OpenPayment();
    EXPECT_EQ(w->txtsisa->text(), "-260,000.00");
    // A new sale carries nothing.
    QTest::keyClick(w->tbayar, Qt::Key_Escape);
    folder->messages().script = {MsgAnswer::Yes};
    w->NewSale();
    folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan) "
                 "VALUES ('S5', 'Kas', 'C1', 'BUDI')");
    line("C3", 66600, 0, 1, "KG", 50000, 0, "S5");
    ASSERT_TRUE(w->LoadSaleForReturn("S5"));
    w->OpenPayment();
    EXPECT_EQ(NumberOr0(w->txtsisa->text()), -66600);
}

// A sale of 266,600 paid with a 6,600 voucher and 260,000 in cash, returned whole: the
// refund in cash is the 260,000, and the 6,600 go back to the customer's voucher balance.
TEST_F(ReturnTest, AReturnRefundsTheVoucherPartAsVoucher)
{
    folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan, total, dibayar, "
                 "voucher) VALUES ('S6', 'Kas', 'C1', 'BUDI', 260000, 260000, 6600)");
    line("A1", 100000, 0, 2, "PCS", 150000, 0, "S6");
    line("C3", 66600, 0, 1, "KG", 50000, 0, "S6");
    ASSERT_TRUE(w->LoadSaleForReturn("S6"));
    w->OpenPayment();
    EXPECT_EQ(w->Text19->text(), "-6,600.00");
    EXPECT_EQ(w->Text22->text(), "56,600.00");
    EXPECT_EQ(w->txtsisa->text(), "-260,000.00");
    EXPECT_EQ(w->tbayar->text(), "-260,000.00");
    folder->messages().script = {MsgAnswer::Yes, MsgAnswer::Yes};
    w->cmdsimpan->click();
    ASSERT_EQ(w->Text8->text(), "Y") << folder->messages().texts().join('|').toStdString();
    EXPECT_EQ(q("SELECT total || '/' || dibayar || '/' || kembali || '/' || voucher FROM TBL_TRANSAKSI "
                "WHERE KD_TRANSAKSI NOT LIKE 'S%'")
                  .toString(),
              "-260000.0/-260000.0/0.0/-6600.0");
    EXPECT_EQ(q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble(), 56600);
    EXPECT_EQ(q("SELECT ket || '/' || Mutasi || '/' || sisa FROM voucher").toString(), "Penjualan/6600.0/56600.0");
}

// A sale of A1 2 x 100,000 and C3 66,600 (266,600), 6,600 taken off it by a discount or
// paid by voucher, returned but for C3: the return gives back A1's part of the 6,600
// (6,600 x 200,000 / 266,600), held and recalled as well, and the voucher balance takes that
// part back.
TEST_F(ReturnTest, APartialReturnGivesBackItsLinesPartOfTheDiscountAndVoucher)
{
    folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan, total, dibayar, "
                 "kembalidisc, voucher) VALUES ('S4', 'Kas', 'C1', 'BUDI', 260000, 260000, 6600, 0), "
                 "('S6', 'Kas', 'C1', 'BUDI', 260000, 260000, 0, 6600)");
    for (const char* sale : {"S4", "S6"}) {
        line("A1", 100000, 0, 2, "PCS", 150000, 0, sale);
        line("C3", 66600, 0, 1, "KG", 50000, 0, sale);
    }
    struct Case {
        const char* sale;
        double discount, voucher;  // given back
    };
    for (const Case& c : {Case {"S4", -4951.24, 0}, Case {"S6", 0, -4951.24}}) {
        SCOPED_TRACE(c.sale);
        w->NewSale();  // the saved return before it goes without a question
        ASSERT_TRUE(w->LoadSaleForReturn(QLatin1String(c.sale)));
        clickRow(w, 2, ColCode);
        folder->messages().script = {MsgAnswer::Yes};
        w->tombol->click();
        ASSERT_EQ(w->LineCount, 1);

        folder->messages().script = {MsgAnswer::Yes};
        w->cmd_pending->click();
        ASSERT_EQ(w->LineCount, 0) << folder->messages().texts().join('|').toStdString();
        EXPECT_DOUBLE_EQ(q("SELECT retur_diskon FROM TBL_TRANSAKSIPEND").toDouble(), c.discount);
        EXPECT_DOUBLE_EQ(q("SELECT retur_voucher FROM TBL_TRANSAKSIPEND").toDouble(), c.voucher);
        recall()->Command1->click();
        SalesTest::flushDeletes();
        ASSERT_EQ(w->LineCount, 1);

        w->OpenPayment();
        EXPECT_EQ(NumberOr0(w->Text6->text()), c.discount);
        EXPECT_EQ(NumberOr0(w->Text19->text()), c.voucher);
        EXPECT_EQ(w->txtsisa->text(), "-195,048.76");
        EXPECT_EQ(w->tbayar->text(), "-195,048.76");
        const double balance = q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble();
        folder->messages().script = {MsgAnswer::Yes, MsgAnswer::Yes};
        w->cmdsimpan->click();
        ASSERT_EQ(w->Text8->text(), "Y") << folder->messages().texts().join('|').toStdString();
        const QString stored = "KD_TRANSAKSI = (SELECT max(KD_TRANSAKSI) FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI NOT "
                               "LIKE 'S%')";
        EXPECT_DOUBLE_EQ(q("SELECT total FROM TBL_TRANSAKSI WHERE " + stored).toDouble(), -195048.76);
        EXPECT_DOUBLE_EQ(q("SELECT kembalidisc FROM TBL_TRANSAKSI WHERE " + stored).toDouble(), c.discount);
        EXPECT_DOUBLE_EQ(q("SELECT voucher FROM TBL_TRANSAKSI WHERE " + stored).toDouble(), c.voucher);
        EXPECT_DOUBLE_EQ(q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble(), balance - c.voucher);
    }
}

// Held and recalled, a return is still a return: its kind, the discount and the voucher
// it carries of its sale, and the refund they leave.
TEST_F(ReturnTest, AHeldReturnComesBackAReturn)
{
    folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan, total, dibayar, "
                 "kembalidisc, voucher) VALUES ('S7', 'Kas', 'C1', 'BUDI', 255000, 255000, 5000, 6600)");
    line("A1", 100000, 0, 2, "PCS", 150000, 0, "S7");
    line("C3", 66600, 0, 1, "KG", 50000, 0, "S7");
    ASSERT_TRUE(w->LoadSaleForReturn("S7"));
    const auto panel = [&] {
        w->OpenPayment();
        const QStringList shown {w->lblRetur->text(), w->Text6->text(), w->Text19->text(), w->txtsisa->text(),
                                 w->tbayar->text()};
        QTest::keyClick(w->tbayar, Qt::Key_Escape);
        return shown;
    };
    const QStringList loaded = panel();
    EXPECT_EQ(loaded, QStringList({"Kas", "-5,000.00", "-6,600.00", "-255,000.00", "-255,000.00"}));

    folder->messages().script = {MsgAnswer::Yes};
    w->cmd_pending->click();
    ASSERT_EQ(w->LineCount, 0);
    EXPECT_EQ(w->lblRetur->text(), "-");
    EXPECT_EQ(q("SELECT retur || '/' || retur_diskon || '/' || retur_voucher FROM TBL_TRANSAKSIPEND").toString(),
              "Kas/-5000.0/-6600.0");
    recall()->Command1->click();
    SalesTest::flushDeletes();
    ASSERT_EQ(w->LineCount, 2);
    EXPECT_EQ(panel(), loaded);

    folder->messages().clear();
    folder->messages().script = {MsgAnswer::Yes, MsgAnswer::Yes};
    w->OpenPayment();
    w->cmdsimpan->click();
    ASSERT_EQ(w->Text8->text(), "Y") << folder->messages().texts().join('|').toStdString();
    EXPECT_EQ(q("SELECT total || '/' || dibayar || '/' || kembalidisc || '/' || voucher FROM TBL_TRANSAKSI "
                "WHERE KD_TRANSAKSI NOT LIKE 'S%'")
                  .toString(),
              "-255000.0/-255000.0/-5000.0/-6600.0");
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt(), 0);

    // A held sale comes back a sale.
    w->NewSale();
    hold({coretest::Line("A1", "SABUN", "PCS", 1, 2000, 1500)});
    recall()->Command1->click();
    SalesTest::flushDeletes();
    EXPECT_EQ(w->lblRetur->text(), "-");
    w->OpenPayment();
    EXPECT_EQ(w->Text6->text(), "0");
}

// --- a return is a document of its sale ----------------------------------------------

class SaleReturnTest : public ReturnTest {
protected:
    void SetUp() override
    {
        ReturnTest::SetUp();
        folder->exec("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'statusppn'");
        QApplication::setActiveWindow(w);
    }
    // A sale header as the store writes it: `total` charged, `paid` of it at the till.
    void sale(const char* number, double total, double paid, double discount = 0, double voucher = 0,
              const char* paidBy = "Kas")
    {
        folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan, "
                     "total, ppn, dibayar, pembayaran, kembali, kembalidisc, nilaidiscglobal, voucher) "
                     "VALUES (?, '2026-12-14', ?, 'C1', 'BUDI', ?, 0, ?, ?, 0, ?, ?, ?)",
                     {QLatin1String(number), QLatin1String(paidBy), total, paid, paid, discount, discount, voucher});
    }
    // The focused box takes the keys.
    QWidget* focused() { return QApplication::focusWidget(); }
    void typeIn(QWidget* box, const QString& text)
    {
        box->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
        QTest::keyClicks(focused(), text);
    }
    // Row `row`'s quantity typed and entered through the line's boxes until it is committed.
    void lowerQuantity(int row, const QString& qty)
    {
        const QRect r = w->flexgrid->visualRect(w->flexgrid->model()->index(row, ColCode));
        QTest::mouseClick(w->flexgrid->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_EQ(w->CurrentRow, row);
        typeIn(w->txtjumlah, qty);
        for (int k = 0; k < 5 && w->CurrentRow == row; ++k) QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_NE(w->CurrentRow, row);
    }
    // Paid as the panel offers it and saved by the registered save: the stored return.
    QString payAndSave()
    {
        QTest::keyClick(w->tkode, '/');
        EXPECT_EQ(w->sale().state(), SaleState::Paying);
        QTest::keyClick(w->tbayar, Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(w->Text8->text(), "Y") << folder->messages().texts().join('|').toStdString();
        return w->txtnomor->text();
    }
    QString stored(const QString& number, const char* columns)
    {
        return q(QStringLiteral("SELECT %1 FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?").arg(QLatin1String(columns)),
                 {number})
            .toString();
    }
};

// Faults 1 and 8: a return of A1 2 x 100,000 and C3 66,600 from a sale of 260,000 after 6,600
// off shows and pays its lines less their share from the load on and after each change; the
// cashier's 0 in the discount and voucher boxes changes nothing.
TEST_F(SaleReturnTest, AReturnShowsAndPaysExactlyItsLinesShare)
{
    sale("S4", 260000, 260000, 6600);
    line("A1", 100000, 0, 2, "PCS", 3000, 0, "S4");
    line("C3", 66600, 0, 1, "KG", 10000, 0, "S4");
    ASSERT_TRUE(w->LoadSaleForReturn("S4"));
    EXPECT_EQ(w->txttotal1->text(), "-260,000.00");
    EXPECT_EQ(w->lblInfoHarga->text(), "-260,000");

    // A1 lowered to one: 166,600 of lines less 4,124.38.
    lowerQuantity(1, "-1");
    EXPECT_EQ(cell(w, 1, ColPrice), "100,000.00");
    EXPECT_EQ(w->txttotal1->text(), "-162,475.62");
    EXPECT_EQ(w->lblInfoHarga->text(), "-162,476");

    QTest::keyClick(w->tkode, '/');
    ASSERT_EQ(w->sale().state(), SaleState::Paying);
    EXPECT_EQ(w->txtsisa->text(), "-162,475.62");
    for (const char* frame : {"d", "v"}) {
        SCOPED_TRACE(frame);
        w->tbayar->setFocus();
        QTest::keyClicks(w->tbayar, QLatin1String(frame));
        QLineEdit* box = *frame == 'd' ? w->Text6 : w->Text19;
        ASSERT_EQ(focused(), box);
        box->selectAll();
        QTest::keyClicks(box, "0");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(w->txtsisa->text(), "-162,475.62");
    }
    EXPECT_EQ(w->Text6->text(), "-4,124.38");
    EXPECT_EQ(w->Text19->text(), "0");
    QTest::keyClick(w->tbayar, Qt::Key_Escape);
    const QString number = payAndSave();
    EXPECT_EQ(stored(number, "total || '/' || kembalidisc || '/' || voucher || '/' || pembayaran"),
              "-162475.62/-4124.38/0.0/-162475.62");
}

// Fault 2: a lowered quantity keeps the price and the part of the line discount its sale
// charged, whatever the item master says now (A1 sells at 2,000 today).
TEST_F(SaleReturnTest, ALoweredQuantityKeepsTheSoldPriceAndDiscount)
{
    sale("S9", 99000, 99000);
    line("A1", 50000, 1000, 2, "PCS", 3000, 0, "S9");
    ASSERT_TRUE(w->LoadSaleForReturn("S9"));
    lowerQuantity(1, "-1");
    EXPECT_EQ(row(1, ColQty, ColCost), QStringList({"-1", "PCS", "50,000.00", "1", "-49,500.00", "-1,500.00"}));
    const QString number = payAndSave();
    EXPECT_EQ(q("SELECT HARGA_BARANG || '/' || discount || '/' || hpp FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ?",
                {number})
                  .toString(),
              "50000.0/-500.0/-1500.0");
    EXPECT_DOUBLE_EQ(q("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {number}).toDouble(), -49500);
}

// Fault 3: a sale stored with VAT off is returned after the shop set VAT on top of its prices:
// the return gives back what the sale charged.
TEST_F(SaleReturnTest, AReturnKeepsTheVatItsSaleCharged)
{
    sale("S10", 48000, 48000);
    line("A1", 48000, 0, 1, "PCS", 1500, 0, "S10");
    folder->exec("UPDATE barang SET ppn = 'y'");
    folder->exec("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'statusppn'");
    folder->exec("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'includeppn'");
    ASSERT_TRUE(w->LoadSaleForReturn("S10"));
    EXPECT_EQ(w->txtppn->text(), "0.00");
    const QString number = payAndSave();
    EXPECT_EQ(stored(number, "total || '/' || ppn"), "-48000.0/0.0");
}

// Fault 5: the customer box of a return is not open: a code typed in it and entered leaves the
// sale's customer, who gets the voucher part back.
TEST_F(SaleReturnTest, AReturnIsItsSalesCustomers)
{
    sale("S6", 21000, 21000, 0, 10000);
    line("A1", 31000, 0, 1, "PCS", 1500, 0, "S6");
    ASSERT_TRUE(w->LoadSaleForReturn("S6"));
    // The customer's "Pilih" would do nothing: it is shown disabled, back once the next sale
    // is a sale again.
    EXPECT_FALSE(w->Command4->isEnabled());
    typeIn(w->txtkode, "C2");
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(w->txtkode->text(), "C1");
    EXPECT_EQ(w->sale().customer.code, "C1");
    w->tkode->setFocus();
    const QString number = payAndSave();
    EXPECT_EQ(stored(number, "kd_pelanggan || '/' || voucher"), "C1/-10000.0");
    EXPECT_EQ(q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble(), 60000);
    EXPECT_EQ(q("SELECT voucher FROM pelanggan WHERE kode = 'C2'").toDouble(), 0);
    w->NewSale();
    EXPECT_TRUE(w->Command4->isEnabled());
}

// Fault 4: a sale on account, and one partly on account, returned whole: the refund settles
// the sale's receivable first, unasked, and only what the sale took in money is paid out.
TEST_F(SaleReturnTest, ARefundSettlesWhatTheSaleOwesBeforePayingOut)
{
    struct Case {
        const char* sale;
        double paid;  // of 371,000
        const char* offered;  // the amount paid out the panel offers
        const char* stored;  // pembayaran/kembali
    };
    const Case cases[] = {
        {"S11", 0, "0.00", "0.0/371000.0"},
        {"S12", 100000, "-100,000.00", "-100000.0/271000.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sale);
        w->NewSale();
        sale(c.sale, 371000, c.paid, 0, 0, c.paid == 0 ? "Hutang" : "Kas");
        line("A1", 371000, 0, 1, "PCS", 1500, 0, c.sale);
        folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, no_ref, debet, sisa, Status) "
                     "VALUES (?, 'C1', ?, ?, ?, 'b')",
                     {QStringLiteral("RN-") + c.sale, QLatin1String(c.sale), 371000 - c.paid, 371000 - c.paid});
        const double owedBefore = q("SELECT sum(sisa) FROM piutang WHERE kode_pelanggan = 'C1'").toDouble();
        ASSERT_TRUE(w->LoadSaleForReturn(QLatin1String(c.sale)));
        w->tkode->setFocus();
        QTest::keyClick(w->tkode, '/');
        EXPECT_EQ(w->tbayar->text(), c.offered);
        QTest::keyClick(w->tbayar, Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(w->Text8->text(), "Y") << folder->messages().texts().join('|').toStdString();
        EXPECT_EQ(folder->messages().texts(), QStringList());
        const QString number = w->txtnomor->text();
        EXPECT_EQ(stored(number, "pembayaran || '/' || kembali"), c.stored);
        EXPECT_DOUBLE_EQ(q("SELECT sum(sisa) FROM piutang WHERE kode_pelanggan = 'C1'").toDouble(),
                         owedBefore - (371000 - c.paid));
        folder->messages().clear();
    }
}

TEST_F(ReturnTest, RefusedReturnsChangeNothing)
{
    for (int i = 0; i < 200; ++i) line("C3", 1, 0, 1, "KG", 1, 0, "S3");
    folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, cara_bayar, kd_pelanggan) VALUES ('S3', 'Kas', 'C1')");
    const QString before = coretest::DumpAll(folder->db());
    for (const char* number : {"NOPE", "S2", "S3"}) EXPECT_FALSE(w->LoadSaleForReturn(QLatin1String(number)));
    EXPECT_EQ(folder->messages().texts(),
              QStringList({" Data tidak ditemukan ...", "Data pelanggan dengan kode : NONE tidak ditemukan!",
                           "Maaf, satu transaksi maksimal 199 baris barang !!"}));
    EXPECT_EQ(coretest::DumpAll(folder->db()), before);
    EXPECT_EQ(w->lblRetur->text(), "-");
    EXPECT_EQ(w->txtkode->text(), "");

    // A sale without lines: the customer only.
    EXPECT_TRUE(w->LoadSaleForReturn("S1"));
    EXPECT_EQ(w->txtkode->text(), "C1");
    EXPECT_EQ(w->LineCount, 0);
}

// The whole way a cashier takes: "Retur" on the screen, the sale chosen in the transaction
// picker, "Pilih": the screen holds the sale negated and the picker is gone.
TEST_F(ReturnTest, TheReturnButtonLoadsTheSaleChosenInThePicker)
{
    line("A1", 10000, 1000, 2, "PCS", 15000, 1818.18);
    InstallSalesScreen();
    InstallClosingWindows();
    w->cmdRetur->click();
    QWidget* picker = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "CetakUlangList" && top->isVisible()) picker = top;
    ASSERT_TRUE(picker);
    auto* list = picker->findChild<QTableView*>(QStringLiteral("flexgrid"));
    ASSERT_TRUE(list);
    int s1 = -1;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (list->model()->index(r, 1).data().toString() == "S1") s1 = r;
    ASSERT_GE(s1, 0);
    list->setCurrentIndex(list->model()->index(s1, 1));
    picker->findChild<QPushButton*>(QStringLiteral("cmdPilihRetur"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(row(1, ColCode, ColTotal), QStringList({"A1", "NAMA", "-2", "PCS", "10,000.00", "5", "-19,000.00"}));
    EXPECT_EQ(w->lblRetur->text(), "Kas");
    bool pickerLeft = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        pickerLeft = pickerLeft || (top->objectName() == "CetakUlangList" && top->isVisible());
    EXPECT_FALSE(pickerLeft);
}

TEST_F(ReturnTest, TwelveReturnedLinesLeaveTheEditorsUnderTheLastInView)
{
    for (int i = 1; i <= 12; ++i) line("C3", 100, 0, i, "KG", 50 * i, 0);
    ASSERT_TRUE(w->LoadSaleForReturn("S1"));
    EXPECT_EQ(w->CurrentRow, 13);
    EXPECT_EQ(cell(w, 12, ColQty), "-12");
    EXPECT_EQ(topRow(), 7);
    EXPECT_EQ(w->tkode->geometry().top(), w->flexgrid->rowViewportPosition(13));
}

}  // namespace
