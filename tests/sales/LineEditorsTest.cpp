// The sales screen's line editors: the price box and its below-cost request, the unit
// choice, the discount box, the stock check of a committed line and scale labels.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>
#include <functional>

#include "core/PriceApproval.h"
#include "core/ScaleBarcode.h"
#include "core/StockCheck.h"
#include "data/DbErrorBox.h"
#include "platform/NumberFormat.h"
#include "sales/Dbarang3.h"
#include "sales/SalesFixture.h"
#include "stock/konfirmasi.h"
#include "stock/konfirmasi2.h"
#include "ui/SkinButton.h"

using namespace SaleGrid;

namespace {

class LineEditorsTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // Cost 1000 a piece, 12 pieces a box; list prices 1500/1400/1300 a piece, 17000/16000/15000 a box.
        addItem("K1", "Kopi Bubuk", 3);
        addItem("B24", "Beras", 24);
        addItem("N0", "Nanas", std::nullopt);
        // A weighed item sold by scale labels: 5000 a kilo at a cost of 4000, on consignment.
        folder->exec(QStringLiteral(
            "INSERT INTO barang (kode, nama, nunit, bunit, konversi, hpp, harga_jual, ppn, konsinyasi, kd_pemasok, "
            "jumlah_etalase) VALUES ('201234', 'Daging Sapi', 'KG', 'KG', 1, 4000, 5000, 'Y', 'y', 'S01', 100)"));
        folder->exec(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, hpp, harga_jual, jumlah_etalase) "
                                    "VALUES ('201299', 'Ikan Tanpa Harga', 'KG', 'KG', 4000, 0, 100)"));
        PriceApproval::ForgetApprovals();
    }
    void TearDown() override
    {
        PriceApproval::ForgetApprovals();
        SalesTest::TearDown();
    }

    void addItem(const char* kode, const char* nama, std::optional<double> shelf)
    {
        folder->exec(
            QStringLiteral(
                "INSERT INTO barang (kode, nama, nunit, bunit, konversi, hpp, harga_beli, harga_jual, "
                "harga_jual1, harga_jual2, harga_jualBig, harga_jualBig2, harga_jualBig3, ppn, "
                "jumlah_etalase, jumlah_akhir) "
                "VALUES (?, ?, 'PCS', 'DUS', 12, 1000, 900, 1500, 1400, 1300, 17000, 16000, 15000, 'Y', ?, 20)"),
            {QString::fromLatin1(kode), QString::fromLatin1(nama), shelf ? QVariant(*shelf) : QVariant()});
    }

    // The screen, opened with BelowCostApproval and SellBeyondStock as given.
    Tpenjualan* openWith(bool belowCostApproval, bool limitedToStock)
    {
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = ? WHERE aplikasi = 'cekharga'"),
                     {belowCostApproval ? QStringLiteral("y") : QStringLiteral("n")});
        folder->exec(QStringLiteral("UPDATE jumlahakhir SET Status = ?"),
                     {limitedToStock ? QStringLiteral("n") : QStringLiteral("y")});
        Tpenjualan* w = open();
        EXPECT_FALSE(w->startupRefused());
        chooseCustomer(w, QStringLiteral("0000"));  // a customer is chosen
        folder->messages().clear();
        return w;
    }

    // The line being entered on the row after the last line, as the item entry leaves it.
    void typeLine(Tpenjualan* w, const QString& kode, const QString& qty, const QString& unit, const QString& price)
    {
        w->CurrentRow = w->LineCount + 1;
        w->LineCount = w->CurrentRow;
        w->PlaceEntryBoxes();
        w->tkode->setText(kode);
        CashierEdits(w->tnama, QStringLiteral("Barang ") + kode);
        CashierEdits(w->txtjumlah, qty);
        CashierEdits(w->Text1, unit);
        CashierEdits(w->jual, price);
        CashierEdits(w->TDis, QStringLiteral("0"));
    }

    // Puts the editors back on a committed line, as a click on it does.
    void backTo(Tpenjualan* w, int row)
    {
        w->CurrentRow = row;
        w->PlaceEntryBoxes();
        QLineEdit* boxes[] = {w->tkode, w->tnama, w->txtjumlah, w->Text1, w->jual, w->TDis};
        for (int c = ColCode; c <= ColDiscount; ++c) boxes[c - ColCode]->setText(cell(w, row, c));
        w->FillUnitList();
    }

    static void key(QWidget* target, int k, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }
    static void enter(QWidget* target) { key(target, Qt::Key_Return, QStringLiteral("\r")); }
    static void type(QWidget* target, const QString& text)
    {
        for (const QChar c : text) key(target, c.toUpper().unicode(), QString(c));
    }

    void newSale(Tpenjualan* w)
    {
        markSaved(w);
        w->NewSale();
        chooseCustomer(w, QStringLiteral("0000"));
        folder->messages().clear();
    }

    void closeRequestWindows()
    {
        if (auto* k = Windows::find<konfirmasi>()) k->close();
        if (auto* k2 = Windows::find<konfirmasi2>()) k2->close();
        flushDeletes();
        PriceApproval::PurgeRequests(folder->db());
    }

    // Scale labels read as the shop's scale prints them: the item code from the first digit,
    // six long, then six digits of price (or of weight, when pricedLabels is off).
    static void useScaleLabels(bool pricedLabels = true)
    {
        GlobalSettings& gs = GlobalSettings::instance();
        gs.ScaleBarcodesEnabled = true;
        gs.Checktharga = pricedLabels;
        gs.tkd1 = QStringLiteral("1");
        gs.tkd2 = QStringLiteral("6");
        gs.thrg1 = QStringLiteral("7");
        gs.thrg2 = QStringLiteral("6");
    }

    int requests() const { return folder->scalar(QStringLiteral("SELECT COUNT(*) FROM cekhpp")).toInt(); }
    QStringList rowCells(Tpenjualan* w, int row)
    {
        QStringList out;
        for (int c = ColCode; c < kColumns; ++c) out << cell(w, row, c);
        return out;
    }
    QString journal() const
    {
        return folder
            ->scalar(
                QStringLiteral("SELECT group_concat(brs || ':' || kode || ' ' || jumlah || ' ' || satuan || ' @' || "
                               "harga, ', ') FROM (SELECT * FROM dpenjualan_temp WHERE kasir = 'ADMIN' ORDER BY brs)"))
            .toString();
    }
    bool requestWindowShown() const
    {
        konfirmasi* k = Windows::find<konfirmasi>();
        return k && k->isVisible();
    }
};

TEST_F(LineEditorsTest, ThePriceBoxAsksForAnApprovalBelowTheCostOfTheLinesUnit)
{
    struct Case {
        const char* unit;
        const char* price;
        bool request;
        const char* cost;  // column 8 after Enter ("x": left as it showed before)
    };
    const Case cases[] = {
        {"PCS", "999", true, "x"},   {"PCS", "1000", false, "2,000.00"},
        {"DUS", "11999", true, "x"}, {"DUS", "12000", false, "24,000.00"},
        {"DUS", "9000", true, "x"},  {"pcs", "1", false, "x"},  // names neither unit: no test, no cost
    };
    Tpenjualan* w = openWith(true, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.price);
        closeRequestWindows();
        w->LineCount = 0;
        typeLine(w, QStringLiteral("K1"), QStringLiteral("2"), QString::fromLatin1(c.unit),
                 QString::fromLatin1(c.price));
        const QString costBefore = cell(w, 1, ColCost);
        w->jual->setFocus();
        enter(w->jual);

        EXPECT_EQ(requestWindowShown(), c.request);
        EXPECT_EQ(requests(), c.request ? 1 : 0);
        EXPECT_EQ(cell(w, 1, ColCost), qstrcmp(c.cost, "x") == 0 ? costBefore : QString::fromLatin1(c.cost));
        EXPECT_EQ(w->CurrentRow, 1);  // the price box never commits
        if (c.request) {
            EXPECT_EQ(w->jual->text(), QString::fromLatin1(c.price));  // kept as typed
            EXPECT_EQ(w->focusWidget(), w->jual);
        } else {
            EXPECT_EQ(w->jual->text(), FormatStandard(QString::fromLatin1(c.price).toDouble()));
            EXPECT_EQ(cell(w, 1, ColPrice), w->jual->text());
            EXPECT_EQ(cell(w, 1, ColVat), QStringLiteral("y"));
            EXPECT_EQ(w->focusWidget(), w->TDis);
        }
    }
    // The request of 2 boxes at 9000 carries the box's cost and the sale's customer, even
    // while the customer box holds a code typed without Enter.
    closeRequestWindows();
    w->LineCount = 0;
    chooseCustomer(w, QStringLiteral("P7"), QStringLiteral("TOKO TUJUH"));
    w->txtkode->setText(QStringLiteral("P8"));
    typeLine(w, QStringLiteral("K1"), QStringLiteral("2"), QStringLiteral("DUS"), QStringLiteral("9000"));
    enter(w->jual);
    EXPECT_EQ(folder
                  ->scalar(QStringLiteral("SELECT kode || '|' || jumlah || '|' || satuan || '|' || harga_jual || '|' "
                                          "|| hpp || '|' || kode_pelanggan || '|' || jumlah_gudang || '|' || beli || "
                                          "'|' || satuan_gudang || '|' || Status || '|' || pelanggan FROM cekhpp"))
                  .toString(),
              QStringLiteral("K1|2.0|DUS|9000.0|12000.0|P7|23.0|900.0|PCS|k|TOKO TUJUH"));
}

TEST_F(LineEditorsTest, AWaitingRequestElsewhereOpensTheOccupiedWindowAndWritesNothing)
{
    Tpenjualan* w = openWith(true, false);
    folder->exec(QStringLiteral("INSERT INTO cekhpp (kode, Status) VALUES ('X9', 'k')"));
    typeLine(w, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("PCS"), QStringLiteral("800"));
    enter(w->jual);
    konfirmasi2* k2 = Windows::find<konfirmasi2>();
    ASSERT_TRUE(k2 && k2->isVisible());
    EXPECT_EQ(k2->focusWidget(), k2->Command1);
    EXPECT_TRUE(w->Check2->isChecked());
    EXPECT_EQ(requests(), 1);
    EXPECT_FALSE(requestWindowShown());
    EXPECT_EQ(w->CurrentRow, 1);
}

TEST_F(LineEditorsTest, EveryCommitOfABelowCostPriceWaitsForTheApproverOnce)
{
    Tpenjualan* w = openWith(true, false);
    auto approverAnswers = [&](const char* status) {
        folder->exec(QStringLiteral("UPDATE cekhpp SET Status = ?"), {QString::fromLatin1(status)});
    };

    // Row 1: a price below cost at the price box, approved.
    typeLine(w, QStringLiteral("K1"), QStringLiteral("3"), QStringLiteral("PCS"), QStringLiteral("800"));
    enter(w->jual);
    ASSERT_TRUE(requestWindowShown());
    approverAnswers("y");
    Windows::find<konfirmasi>()->Command3->click();
    flushDeletes();
    EXPECT_FALSE(requestWindowShown());
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(w->CurrentRow, 2);
    EXPECT_EQ(cell(w, 1, ColPrice), QStringLiteral("800.00"));
    EXPECT_EQ(cell(w, 1, ColTotal), QStringLiteral("2,400.00"));
    EXPECT_EQ(w->focusWidget(), w->tkode);
    EXPECT_EQ(journal(), QStringLiteral("1:K1 3.0 PCS @800.0"));

    // Row 2: the discount box commits too, so it asks; a refusal puts the tier price back.
    typeLine(w, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("PCS"), QStringLiteral("700"));
    enter(w->TDis);
    ASSERT_TRUE(requestWindowShown());
    EXPECT_EQ(w->CurrentRow, 2);
    approverAnswers("n");
    Windows::find<konfirmasi>()->Command3->click();
    flushDeletes();
    EXPECT_EQ(w->jual->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(w->focusWidget(), w->jual);
    EXPECT_EQ(w->CurrentRow, 2);
    enter(w->TDis);  // at the list price it commits
    EXPECT_FALSE(requestWindowShown());
    EXPECT_EQ(w->CurrentRow, 3);

    // Row 3: "Batal" withdraws the request and puts the first-tier price back.
    typeLine(w, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("PCS"), QStringLiteral("600"));
    enter(w->jual);
    ASSERT_TRUE(requestWindowShown());
    Windows::find<konfirmasi>()->Command2->click();
    flushDeletes();
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(w->jual->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(w->CurrentRow, 3);

    // The approved line committed again at its approved price asks no second time...
    backTo(w, 1);
    enter(w->TDis);
    EXPECT_FALSE(requestWindowShown());
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(w->CurrentRow, 2);

    // ...until a new sale starts.
    newSale(w);
    typeLine(w, QStringLiteral("K1"), QStringLiteral("3"), QStringLiteral("PCS"), QStringLiteral("800.00"));
    enter(w->TDis);
    EXPECT_TRUE(requestWindowShown());
    EXPECT_EQ(w->CurrentRow, 1);
}

// A price below cost approved for a line covers that line, its quantity included: typed
// again over the line (by keys, in the boxes that have them), as many or fewer pieces go
// through at the approved price, more ask the approver again and the line stays as it was.
TEST_F(LineEditorsTest, AnApprovedPriceCoversNoLargerQuantityOfItsLine)
{
    const struct {
        const char* qty;
        bool asks;
    } cases[] = {{"5", true}, {"3", false}, {"2", false}};
    Tpenjualan* w = openWith(true, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qty);
        closeRequestWindows();
        newSale(w);
        typeLine(w, QStringLiteral("K1"), QStringLiteral("3"), QStringLiteral("PCS"), QStringLiteral("800"));
        enter(w->jual);
        ASSERT_TRUE(requestWindowShown());
        folder->exec(QStringLiteral("UPDATE cekhpp SET Status = 'y'"));
        Windows::find<konfirmasi>()->Command3->click();
        flushDeletes();
        ASSERT_EQ(w->sale().lineCount(), 1);
        ASSERT_EQ(w->sale().line(1).qty, 3.0);
        ASSERT_EQ(w->focusWidget(), w->tkode);

        key(w->focusWidget(), Qt::Key_Up);
        ASSERT_EQ(w->CurrentRow, 1);
        w->txtjumlah->setFocus();  // as a click on the quantity does
        w->txtjumlah->selectAll();
        type(w->focusWidget(), QString::fromLatin1(c.qty));
        enter(w->focusWidget());
        // The quantity's Enter priced the line at its tier again: the approved price typed anew.
        ASSERT_EQ(w->focusWidget(), w->jual);
        w->jual->selectAll();
        type(w->focusWidget(), QStringLiteral("800"));
        enter(w->focusWidget());

        EXPECT_EQ(requestWindowShown(), c.asks);
        EXPECT_EQ(requests(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(folder->scalar(QStringLiteral("SELECT jumlah || ' @' || harga_jual FROM cekhpp")).toString(),
                      QStringLiteral("5.0 @800.0"));
            EXPECT_EQ(w->sale().line(1).qty, 3.0);  // the line waits as it was committed
        } else {
            ASSERT_EQ(w->focusWidget(), w->TDis);
            enter(w->focusWidget());
            EXPECT_FALSE(requestWindowShown());
            EXPECT_EQ(w->CurrentRow, 2);
            EXPECT_EQ(w->sale().line(1).qty, QString::fromLatin1(c.qty).toDouble());
            EXPECT_EQ(w->sale().line(1).price, 800.0);
        }
    }
}

TEST_F(LineEditorsTest, ThePriceBoxKeys)
{
    Tpenjualan* w = openWith(false, false);
    typeLine(w, QStringLiteral("K1"), QString(), QStringLiteral("PCS"), QString());
    type(w->jual, QStringLiteral("1.5,a/-0"));
    EXPECT_EQ(w->jual->text(), QStringLiteral("15-0"));
    CashierEdits(w->jual, QStringLiteral("1500"));
    enter(w->jual);  // no quantity yet
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Jumlah harus diisi terlebih dahulu")});
    EXPECT_EQ(w->jual->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(w->focusWidget(), w->txtjumlah);

    // A locked price box still accepts its price with Enter; 0 is accepted without approval.
    w->jual->setReadOnly(true);
    CashierEdits(w->txtjumlah, QStringLiteral("2"));
    CashierEdits(w->jual, QStringLiteral("0"));
    type(w->jual, QStringLiteral("9"));
    enter(w->jual);
    EXPECT_EQ(cell(w, 1, ColPrice), QStringLiteral("0.00"));
    EXPECT_EQ(cell(w, 1, ColCost), QStringLiteral("2,000.00"));
    EXPECT_EQ(w->focusWidget(), w->TDis);

    key(w->TDis, Qt::Key_Left);
    EXPECT_EQ(w->focusWidget(), w->jual);
    key(w->jual, Qt::Key_Left);
    EXPECT_EQ(w->focusWidget(), w->Text1);
    key(w->Text1, Qt::Key_Right);
    EXPECT_EQ(w->focusWidget(), w->jual);
    key(w->jual, Qt::Key_Right);
    EXPECT_EQ(w->focusWidget(), w->TDis);
}

TEST_F(LineEditorsTest, ChoosingAUnitRepricesTheLine)
{
    Tpenjualan* w = openWith(false, false);
    w->Option2->setChecked(true);
    typeLine(w, QStringLiteral("K1"), QStringLiteral("2"), QStringLiteral("PCS"), QStringLiteral("1,400.00"));
    w->FillUnitList();
    EXPECT_EQ(w->List1->count(), 2);

    // The Down arrow opens the list on the box's unit; its arrows carry the selection into
    // the unit box.
    key(w->Text1, Qt::Key_Down);
    EXPECT_TRUE(w->List1->isVisibleTo(w));
    EXPECT_EQ(w->focusWidget(), w->List1);
    key(w->List1, Qt::Key_Down);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("DUS"));
    key(w->List1, Qt::Key_Up);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("PCS"));
    key(w->List1, Qt::Key_Down);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("DUS"));
    EXPECT_EQ(cell(w, 1, ColUnit), QStringLiteral("DUS"));
    enter(w->List1);
    EXPECT_FALSE(w->List1->isVisibleTo(w));
    EXPECT_EQ(w->jual->text(), QStringLiteral("16,000.00"));  // the box's second-tier price
    EXPECT_EQ(cell(w, 1, ColPrice), QStringLiteral("16,000.00"));
    EXPECT_EQ(cell(w, 1, ColCost), QStringLiteral("24,000.00"));  // 2 x 12 x 1000
    EXPECT_EQ(cell(w, 1, ColTotal), QStringLiteral("32,000.00"));
    EXPECT_EQ(w->txtjumlah->text(), QStringLiteral("2"));
    EXPECT_EQ(w->focusWidget(), w->jual);

    // Typed by hand: the exact name reprices, another letter case changes nothing.
    CashierEdits(w->Text1, QStringLiteral("PCS"));
    enter(w->Text1);
    EXPECT_EQ(w->jual->text(), QStringLiteral("1,400.00"));
    EXPECT_EQ(cell(w, 1, ColCost), QStringLiteral("2,000.00"));
    CashierEdits(w->Text1, QStringLiteral("dus"));
    enter(w->Text1);
    EXPECT_EQ(w->jual->text(), QStringLiteral("1,400.00"));
    EXPECT_EQ(cell(w, 1, ColCost), QStringLiteral("2,000.00"));
    type(w->Text1, QStringLiteral("/"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("dus"));

    // A freshly filled list opened on a unit the box does not name opens on its first entry,
    // and Enter takes it.
    w->FillUnitList();
    key(w->Text1, Qt::Key_Down);
    enter(w->List1);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("PCS"));
    EXPECT_EQ(w->jual->text(), QStringLiteral("1,400.00"));

    // A click on an entry reprices without moving the focus.
    w->FillUnitList();
    w->List1->show();
    w->txtjumlah->setFocus();
    w->List1->setCurrentRow(1);
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w->List1->viewport(), &click);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("DUS"));
    EXPECT_EQ(w->jual->text(), QStringLiteral("16,000.00"));
    EXPECT_FALSE(w->List1->isVisibleTo(w));
    EXPECT_EQ(w->focusWidget(), w->txtjumlah);

    // The list of a code that names no item stays empty after the message; no code: untouched.
    w->tkode->setText(QStringLiteral("ZZZ"));
    w->FillUnitList();
    EXPECT_EQ(w->List1->count(), 0);
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text,
              QStringLiteral(" Enter untuk menambah barang atau klik Bayar jika tidak... "));
    EXPECT_EQ(folder->messages().boxes[0].icon, MsgIcon::Critical);
    w->List1->addItem(QStringLiteral("keep"));
    w->tkode->clear();
    w->FillUnitList();
    EXPECT_EQ(w->List1->count(), 1);
}

TEST_F(LineEditorsTest, WithSalesLimitedToStockEnterOnAUnitGoesThroughTheStockCheck)
{
    Tpenjualan* w = openWith(false, true);
    typeLine(w, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("PCS"), QStringLiteral("1,500.00"));
    w->FillUnitList();
    CashierEdits(w->Text1, QStringLiteral("DUS"));  // 12 pieces, 3 on the shelf
    w->List1->show();
    w->List1->setCurrentRow(1);
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w->List1->viewport(), &click);  // a click: no stock check
    EXPECT_EQ(w->jual->text(), QStringLiteral("17,000.00"));
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_EQ(w->LineCount, 1);

    enter(w->Text1);
    EXPECT_EQ(folder->messages().texts(), QStringList {kOverStockMessage});
    EXPECT_EQ(w->LineCount, 0);
}

TEST_F(LineEditorsTest, TheDiscountBoxTakesAPercentAndCommitsTheLine)
{
    struct Case {
        const char* typed;
        const char* text;
        bool refused;
    };
    const Case cases[]
        = {
            {"12.345", "0", true}, {"100.00", "0", true},     {"150", "0", true},
            {"-5", "0", true},     {"99.99", "99.99", false}, {"100", "100", false},
            {"5a,/x", "5", false}, {"7", "7", false},  // typed into an emptied box: the 7 replaces the placeholder 0
        };
    Tpenjualan* w = openWith(false, true);
    typeLine(w, QStringLiteral("K1"), QStringLiteral("2"), QStringLiteral("PCS"), QStringLiteral("1,500.00"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        folder->messages().clear();
        CashierEdits(w->TDis, QString());
        type(w->TDis, QString::fromLatin1(c.typed));
        EXPECT_EQ(w->TDis->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(cell(w, 1, ColDiscount), QString::fromLatin1(c.text));
        EXPECT_EQ(folder->messages().texts(),
                  c.refused ? QStringList {QStringLiteral("Maaf, diskon harus dalam persen !!")} : QStringList {});
        if (c.refused) {
            EXPECT_EQ(w->TDis->selectedText(), QStringLiteral("0"));
        }
    }

    // Enter without a quantity commits nothing.
    folder->messages().clear();
    CashierEdits(w->txtjumlah, QString());
    enter(w->TDis);
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Silahkan lengkapi data terlebih dahulu")});
    EXPECT_EQ(w->CurrentRow, 1);

    // Enter commits and journals the line with its discount, once the stock check passed
    // (3 pieces, 3 on the shelf).
    folder->messages().clear();
    CashierEdits(w->txtjumlah, QStringLiteral("3"));
    CashierEdits(w->TDis, QStringLiteral("10"));
    enter(w->TDis);
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_EQ(w->CurrentRow, 2);
    EXPECT_EQ(cell(w, 1, ColDiscount), QStringLiteral("10"));
    EXPECT_EQ(cell(w, 1, ColTotal), QStringLiteral("4,050.00"));
    EXPECT_EQ(cell(w, 1, ColCost), QStringLiteral("3,000.00"));
    EXPECT_EQ(journal(), QStringLiteral("1:K1 3.0 PCS @1500.0"));
    EXPECT_EQ(w->focusWidget(), w->tkode);
}

// Fault: the boxes put over a line read its figures back from the texts they show. A line
// placed as a recalled held sale places it, priced past the cents its box shows and with a
// discount longer than the box takes as typed, changed the sale's total by the move alone
// and had its discount refused as if typed, and a quantity typed over then committed the
// line without it. The line keeps its figures; only what the cashier types is read.
TEST_F(LineEditorsTest, TheBoxesOverALineKeepItsFiguresAndTakeOnlyWhatIsTyped)
{
    Tpenjualan* w = openWith(false, false);
    SaleGrid::Line placed;
    placed.kode = QStringLiteral("K1");
    placed.nama = QStringLiteral("Kopi Bubuk");
    placed.qty = 10;
    placed.satuan = QStringLiteral("PCS");
    placed.price = 1234.567;
    placed.discountPercent = 12.345;
    placed.vatFlag = QStringLiteral("n");
    w->PlaceLine(placed);
    w->htotal();
    // 12,345.67 less 12.345 % (1,524 to the rupiah).
    ASSERT_EQ(w->txttotal->text(), QStringLiteral("10,821.67"));

    // Onto the line and off it again: nothing is said and nothing changes.
    w->tkode->setFocus();
    key(w->tkode, Qt::Key_Up);
    ASSERT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(w->jual->text(), QStringLiteral("1,234.57"));
    EXPECT_EQ(w->TDis->text(), QStringLiteral("12.345"));
    EXPECT_EQ(w->txttotal->text(), QStringLiteral("10,821.67"));
    EXPECT_EQ(cell(w, 1, ColTotal), QStringLiteral("10,821.67"));
    key(w->tkode, Qt::Key_Down);
    EXPECT_EQ(w->txttotal->text(), QStringLiteral("10,821.67"));
    EXPECT_EQ(folder->messages().texts(), QStringList());

    // A quantity typed over it: the line takes the typed 3, the price its unit has at the
    // tier (as a quantity entered prices it), and keeps its discount.
    key(w->tkode, Qt::Key_Up);
    key(w->tkode, Qt::Key_Right);
    key(w->tnama, Qt::Key_Right);
    ASSERT_EQ(w->focusWidget(), w->txtjumlah);
    w->txtjumlah->selectAll();
    type(w->txtjumlah, QStringLiteral("3"));
    enter(w->txtjumlah);
    enter(w->jual);
    enter(w->TDis);
    EXPECT_EQ(folder->messages().texts(), QStringList());
    EXPECT_EQ(w->CurrentRow, 2);
    ASSERT_EQ(w->sale().lineCount(), 1);
    const SaleGrid::Line& line = w->sale().line(1);
    EXPECT_EQ(line.qty, 3);
    EXPECT_EQ(line.price, 1500);
    EXPECT_EQ(line.discountPercent, 12.345);
    // 4,500.00 less 12.345 % (555.525, 556 to the rupiah).
    EXPECT_EQ(cell(w, 1, ColTotal), QStringLiteral("3,944.00"));
}

// Whatever box commits it, a line reaches the grid only with a code looked up (not only
// typed), a quantity other than 0, one of its item's units and the stock check run: a
// refused line leaves the grid, the line count and the journal as they were.
TEST_F(LineEditorsTest, EveryBoxCommitsALineOnlyWholeAndChecked)
{
    struct Box {
        const char* name;
        std::function<void(Tpenjualan*)> commit;
        bool limitedToStock = false;
    };
    const Box boxes[] = {
        {"quantity Enter, prices locked",
         [](Tpenjualan* w) {
             GlobalSettings::instance().editharga = true;
             enter(w->txtjumlah);
             GlobalSettings::instance().editharga = false;
         }},
        {"unit Enter, sales limited to stock, fast keys",
         [](Tpenjualan* w) {
             w->Check1->setChecked(true);
             enter(w->Text1);
         },
         true},
        {"price Enter then discount Enter",
         [](Tpenjualan* w) {
             enter(w->jual);
             enter(w->TDis);
         }},
        {"discount Enter", [](Tpenjualan* w) { enter(w->TDis); }},
        {"discount Enter, sales limited to stock", [](Tpenjualan* w) { enter(w->TDis); }, true},
        {"fast key commit (code box, picker, label)", [](Tpenjualan* w) { w->CommitFastKeyLine(); }},
        {"commit after an approval", [](Tpenjualan* w) { w->posisi(); }},
    };
    struct Defect {
        const char* name;
        // Spoils the line on the editors (row 2, after the committed K1 on row 1).
        std::function<void(Tpenjualan*)> spoil;
        QString message;
        int editorsRow;  // where the editors stand while the line waits
        // The lines on the grid after: the new line on row 2 is never committed, so going up
        // from it to row 1 puts it back (it goes).
        int lineCount = 2;
    };
    const Defect defects[] = {
        {"a code typed over the committed line above, not entered",
         [](Tpenjualan* w) {
             key(w->tkode, Qt::Key_Up);
             type(w->tkode, QStringLiteral("N0"));
         },
         kCodeNotEnteredMessage, 1, 1},
        {"a code typed on the new line, not entered",
         [](Tpenjualan* w) {
             w->tkode->selectAll();
             type(w->tkode, QStringLiteral("N0"));
         },
         kCodeNotEnteredMessage, 2},
        {"quantity 0", [](Tpenjualan* w) { CashierEdits(w->txtjumlah, QStringLiteral("0")); },
         QStringLiteral("Nilai yang diinput tidak dapat nol"), 2},
        {"an empty unit", [](Tpenjualan* w) { CashierEdits(w->Text1, QString()); }, kUnknownUnitMessage, 2},
        {"a unit of no item", [](Tpenjualan* w) { CashierEdits(w->Text1, QStringLiteral("KG")); }, kUnknownUnitMessage,
         2},
        {"a code of no item", [](Tpenjualan* w) { w->tkode->setText(QStringLiteral("ZZ9")); }, kNoSuchItemMessage, 2},
    };
    for (const Box& box : boxes) {
        for (const Defect& d : defects) {
            SCOPED_TRACE(std::string(box.name) + " / " + d.name);
            closeScreen();
            folder->exec(QStringLiteral("DELETE FROM dpenjualan_temp"));
            Tpenjualan* w = openWith(false, box.limitedToStock);
            w->Check1->setChecked(false);
            // Row 1: a committed line of another item; row 2: a whole line of K1 being entered.
            typeLine(w, QStringLiteral("B24"), QStringLiteral("1"), QStringLiteral("DUS"), QStringLiteral("17,000.00"));
            enter(w->TDis);
            ASSERT_EQ(w->CurrentRow, 2);
            typeLine(w, QStringLiteral("K1"), QStringLiteral("2"), QStringLiteral("PCS"), QStringLiteral("1,500.00"));
            const QStringList committed = rowCells(w, 1);
            const QString journalBefore = journal();
            folder->messages().clear();

            d.spoil(w);
            box.commit(w);
            EXPECT_EQ(folder->messages().texts().value(0), d.message);
            EXPECT_EQ(w->CurrentRow, d.editorsRow);
            EXPECT_EQ(w->LineCount, d.lineCount);
            EXPECT_EQ(w->sale().lineCount(), 1);
            EXPECT_EQ(rowCells(w, 1), committed);
            EXPECT_EQ(cell(w, 3, ColCode), QString());
            EXPECT_EQ(journal(), journalBefore);
            if (d.message == kCodeNotEnteredMessage) {
                EXPECT_EQ(w->focusWidget(), w->tkode);
            }
        }
    }
}

TEST_F(LineEditorsTest, TheStockCheckAllowsTheShelfLessTheCashiersOtherLines)
{
    struct Line {
        const char* kode;
        const char* qty;
        const char* unit;
    };
    struct Case {
        const char* name;
        std::vector<Line> lines;  // committed one after another; the last one is judged
        bool passes;
        const char* message;
    };
    const Case cases[] = {
        {"a new line of 4 on a shelf of 3", {{"K1", "4", "PCS"}}, false, nullptr},
        {"a new line of 3 on a shelf of 3", {{"K1", "3", "PCS"}}, true, nullptr},
        {"two lines of 1 leave room for 1",
         {{"K1", "1", "PCS"}, {"K1", "1", "PCS"}, {"K1", "1", "PCS"}},
         true,
         nullptr},
        {"two lines of 1 leave no room for 2",
         {{"K1", "1", "PCS"}, {"K1", "1", "PCS"}, {"K1", "2", "PCS"}},
         false,
         nullptr},
        {"one box is 12 pieces", {{"K1", "1", "DUS"}}, false, nullptr},
        {"two boxes on a shelf of 24", {{"B24", "2", "DUS"}}, true, nullptr},
        {"a return line", {{"K1", "-3", "PCS"}}, true, nullptr},
        {"no shelf stock recorded", {{"N0", "50", "PCS"}}, true, "Data ada yang kosong, silahkan lengkapi dahulu"},
    };
    Tpenjualan* w = openWith(false, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newSale(w);
        for (const Line& l : c.lines) {
            typeLine(w, QString::fromLatin1(l.kode), QString::fromLatin1(l.qty), QString::fromLatin1(l.unit),
                     QStringLiteral("1,500.00"));
            w->periksa1();
        }
        const int judged = int(c.lines.size());
        if (c.passes) {
            EXPECT_EQ(w->LineCount, judged);
            EXPECT_EQ(w->CurrentRow, judged + 1);
            EXPECT_EQ(
                folder->scalar(QStringLiteral("SELECT COUNT(*) FROM dpenjualan_temp WHERE brs = ?"), {judged}).toInt(),
                1);
        } else {
            EXPECT_EQ(w->LineCount, judged - 1);
            EXPECT_EQ(cell(w, judged, ColCode), QString());
            EXPECT_EQ(folder->messages().boxes.back().text, kOverStockMessage);
            EXPECT_EQ(folder->messages().boxes.back().title, QStringLiteral("Pesan"));
        }
        EXPECT_EQ(folder->messages().texts().contains(QString::fromLatin1(c.message ? c.message : "-")),
                  c.message != nullptr);
        EXPECT_EQ(w->Text5->text(), QStringLiteral("Hapus"));
        EXPECT_EQ(w->Text9->text(), QStringLiteral("D"));
    }

    // A journalled line of 2 changed to 3 is judged on its new quantity alone; 4 is too
    // many and the line goes, logged as "Minus".
    newSale(w);
    typeLine(w, QStringLiteral("K1"), QStringLiteral("2"), QStringLiteral("PCS"), QStringLiteral("1,500.00"));
    w->periksa1();
    backTo(w, 1);
    CashierEdits(w->txtjumlah, QStringLiteral("3"));
    w->periksa1();
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_EQ(journal(), QStringLiteral("1:K1 3.0 PCS @1500.0"));
    backTo(w, 1);
    CashierEdits(w->txtjumlah, QStringLiteral("4"));
    w->periksa1();
    EXPECT_EQ(folder->messages().texts(), QStringList {kOverStockMessage});
    EXPECT_EQ(w->LineCount, 0);
    EXPECT_EQ(journal(), QString());
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT simpan || ' ' || jumlah FROM dpenjualan_hapus")).toString(),
              QStringLiteral("Minus 3.0"));
}

TEST_F(LineEditorsTest, AStockCheckedLineWithinStockIsCommittedOnlyInFastKeyModeAtAPriceAboveCost)
{
    // A list price of 0, and one below the cost of 1000.
    folder->exec(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, hpp, harga_jual, jumlah_etalase) "
                                "VALUES ('Z0', 'Gratis', 'PCS', 'DUS', 1000, 0, 10), "
                                "('L1', 'Murah', 'PCS', 'DUS', 1000, 800, 10)"));
    Tpenjualan* w = openWith(true, true);

    w->Check1->setChecked(false);
    typeLine(w, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("PCS"), QString());
    w->periksa1();
    EXPECT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(w->jual->text(), QStringLiteral("1,500.00"));  // priced for its unit
    EXPECT_EQ(w->focusWidget(), w->jual);

    w->Check1->setChecked(true);
    for (const char* kode : {"Z0", "L1"}) {
        SCOPED_TRACE(kode);
        newSale(w);
        typeLine(w, QString::fromLatin1(kode), QStringLiteral("1"), QStringLiteral("PCS"), QString());
        w->periksa1();
        EXPECT_EQ(w->CurrentRow, 1);
        EXPECT_EQ(journal(), QString());
        EXPECT_EQ(requestWindowShown(), kode == std::string("L1"));
    }
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT kode || ' ' || harga_jual FROM cekhpp")).toString(),
              QStringLiteral("L1 800.0"));
}

TEST_F(LineEditorsTest, ScaleLabelsFillAndCommitTheLineFromTheCodeBox)
{
    struct Case {
        const char* name;
        bool price;
        bool limited;  // with FastKeyMode off
        const char* qty;
        const char* total;
        const char* cost;
    };
    const Case cases[] = {
        {"price label", true, false, "2.5", "12,500.00", "10,000.00"},
        {"weight label", false, false, "1.25", "6,250.00", "5,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeScreen();
        Tpenjualan* w = openWith(false, c.limited);
        useScaleLabels(c.price);
        w->Option2->setChecked(true);  // labels take the first-tier price all the same
        w->Check1->setChecked(!c.limited);

        w->tkode->setText(QStringLiteral("2012340125007"));
        enter(w->tkode);
        EXPECT_TRUE(folder->messages().boxes.empty());
        EXPECT_EQ(w->LineCount, 1);
        EXPECT_EQ(w->CurrentRow, 2);
        const QStringList line
            = {cell(w, 1, ColCode),  cell(w, 1, ColName),     cell(w, 1, ColQty),     cell(w, 1, ColUnit),
               cell(w, 1, ColPrice), cell(w, 1, ColDiscount), cell(w, 1, ColTotal),   cell(w, 1, ColCost),
               cell(w, 1, ColVat),   cell(w, 1, ColUnitCost), cell(w, 1, ColConsign), cell(w, 1, ColSupplier)};
        const QStringList expected
            = {"201234", "Daging Sapi", c.qty, "KG", "5,000.00", "0", c.total, c.cost, "y", "4,000.00", "y", "S01"};
        EXPECT_EQ(line, expected);
        EXPECT_EQ(journal(), QStringLiteral("1:201234 %1 KG @5000.0").arg(c.qty));
        EXPECT_EQ(w->focusWidget(), w->tkode);
    }
}

TEST_F(LineEditorsTest, ALabelLineUnderTheStockLimitGoesThroughTheWholeStockCheck)
{
    // The second tier's price, which the stock check's re-pricing gives the line.
    folder->exec(QStringLiteral("UPDATE barang SET harga_jual1 = 4800 WHERE kode = '201234'"));
    for (const bool fastKeys : {false, true}) {
        SCOPED_TRACE(fastKeys ? "FastKeyMode on" : "FastKeyMode off");
        closeScreen();
        Tpenjualan* w = openWith(false, true);
        useScaleLabels();
        w->Option2->setChecked(true);
        w->Check1->setChecked(fastKeys);

        w->tkode->setText(QStringLiteral("2012340125007"));
        enter(w->tkode);
        EXPECT_TRUE(folder->messages().boxes.empty());
        EXPECT_EQ(w->LineCount, 1);
        EXPECT_EQ(cell(w, 1, ColQty), QStringLiteral("2.5"));
        EXPECT_EQ(cell(w, 1, ColPrice), QStringLiteral("4,800.00"));
        EXPECT_EQ(cell(w, 1, ColTotal), QStringLiteral("12,000.00"));
        EXPECT_EQ(cell(w, 1, ColCost), QStringLiteral("10,000.00"));
        // Without FastKeyMode the line stays open for its price; with it, it is committed.
        EXPECT_EQ(w->CurrentRow, fastKeys ? 2 : 1);
        EXPECT_EQ(w->focusWidget(), fastKeys ? static_cast<QWidget*>(w->tkode) : w->jual);
    }
}

TEST_F(LineEditorsTest, LinesCommittedAtOnceAreJournalledSoEveryDeletionIsLogged)
{
    // Fast keys on, as at every opening, and selling beyond stock allowed.
    Tpenjualan* w = openWith(false, false);
    ASSERT_TRUE(w->Check1->isChecked());
    useScaleLabels();

    w->tkode->setText(QStringLiteral("K1"));  // by code
    enter(w->tkode);
    w->tkode->setText(QStringLiteral("2012340125007"));  // a scale label
    enter(w->tkode);
    w->tkode->setText(QStringLiteral("TIDAKADA"));  // no such code: the picker
    enter(w->tkode);
    Dbarang3* picker = Windows::find<Dbarang3>();
    ASSERT_TRUE(picker);
    picker->Text2->setText(QStringLiteral("Beras"));
    QTest::keyClick(picker->Text2, Qt::Key_Return);
    picker->tjual->click();
    ASSERT_EQ(w->LineCount, 3);
    EXPECT_EQ(journal(), QStringLiteral("1:K1 1.0 PCS @1500.0, 2:201234 2.5 KG @5000.0, 3:B24 1.0 PCS @1500.0"));

    // Each deletion logs its line once, whichever row it stands on.
    for (const int row : {2, 1, 1}) {
        clickRow(w, row, ColCode);
        folder->messages().script = {MsgAnswer::Yes};
        w->tombol->click();
    }
    EXPECT_EQ(w->LineCount, 0);
    EXPECT_EQ(folder
                  ->scalar(QStringLiteral("SELECT group_concat(brs || ':' || kode || ':' || simpan, ' ') FROM "
                                          "(SELECT * FROM dpenjualan_hapus ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("2:201234:Hapus 1:K1:Hapus 1:B24:Hapus"));
    EXPECT_EQ(journal(), QString());
}

TEST_F(LineEditorsTest, PastedNumbersPassTheSameChecksAsTyping)
{
    Tpenjualan* w = openWith(false, false);
    typeLine(w, QStringLiteral("K1"), QStringLiteral("2"), QStringLiteral("PCS"), QStringLiteral("1,500.00"));
    const QString tooBig = QStringLiteral("Maaf, angka terlalu besar, paling banyak 1,000,000,000,000 !!");
    struct Case {
        const char* name;
        QLineEdit* box;
        QString pasted;
        QString after;  // the box's text after the paste
        QString message;  // empty: taken without a word
    };
    const Case cases[] = {
        {"no grouping of three", w->txtjumlah, "12,34,56", "2", kNotANumberMessage},
        {"half a group: not 55 percent", w->TDis, "5,5", "0", kNotANumberMessage},
        {"no number: not a price of 0", w->jual, "abc", "1,500.00", kNotANumberMessage},
        {"exponent", w->jual, "1e308", "1,500.00", kNotANumberMessage},
        {"beyond the limit", w->jual, QStringLiteral("1") + QString(308, u'0'), "1,500.00", tooBig},
        {"a number", w->jual, "1,750", "1,750", QString()},
    };
    // The context menu's Paste, a middle click's insert of the selection and Ctrl+V.
    const std::function<void(QLineEdit*, const QString&)> ways[] = {
        [](QLineEdit* box, const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            box->paste();
        },
        [](QLineEdit* box, const QString& text) { box->insert(text); },
        // The paste key itself: the box's key filter lets it through to the number check.
        [](QLineEdit* box, const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keySequence(box, QKeySequence::Paste);
        },
    };
    for (size_t way = 0; way < std::size(ways); ++way) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " way " + std::to_string(way));
            folder->messages().clear();
            const QString before = c.box == w->jual ? QStringLiteral("1,500.00") : c.box == w->TDis ? "0" : "2";
            c.box->setText(before);
            c.box->setFocus();
            c.box->selectAll();
            ways[way](c.box, c.pasted);
            QCoreApplication::processEvents();
            EXPECT_EQ(c.box->text(), c.after);
            EXPECT_EQ(folder->messages().texts(), c.message.isEmpty() ? QStringList() : QStringList {c.message});
        }
    }
    // A price box left holding no number refuses Enter instead of committing 0.
    folder->messages().clear();
    w->jual->setText(QStringLiteral("abc"));  // set from code, not checked
    enter(w->jual);
    EXPECT_EQ(folder->messages().texts(), QStringList {kNotANumberMessage});
    EXPECT_EQ(w->jual->text(), QStringLiteral("abc"));
}

TEST_F(LineEditorsTest, AFailingJournalWriteIsShownOnceAndLoggedEveryTime)
{
    Tpenjualan* w = openWith(false, false);
    folder->exec(QStringLiteral("DROP TABLE dpenjualan_temp"));
    ResetDbErrorBurst();
    for (int n = 0; n < 2; ++n) {
        typeLine(w, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("PCS"), QStringLiteral("1,500.00"));
        enter(w->TDis);
        folder->clock().advanceSecs(60);  // well apart: no burst collapses them
    }
    EXPECT_EQ(w->LineCount, 2);  // the lines stay on the screen
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_TRUE(folder->messages().boxes[0].text.startsWith(QStringLiteral("Menyimpan baris ke jurnal penjualan")));
    QFile log(folder->logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Both failures are in the log: the one shown and the one passed over.
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_EQ(text.count(QStringLiteral("error in Tpenjualan: Menyimpan baris ke jurnal penjualan: no such table")), 1);
    EXPECT_EQ(text.count(QStringLiteral("ignored failure in Menyimpan baris ke jurnal penjualan")), 1);
}

TEST_F(LineEditorsTest, TextsThatAreNoUsableLabelNeverFillALine)
{
    Tpenjualan* w = openWith(false, false);
    useScaleLabels();

    // Twelve characters are an ordinary barcode: no item has it, so the picker opens.
    w->tkode->setText(QStringLiteral("201234012500"));
    enter(w->tkode);
    EXPECT_EQ(w->LineCount, 0);
    Dbarang3* picker = Windows::find<Dbarang3>();
    EXPECT_TRUE(picker && picker->isVisible());
    if (picker) picker->close();
    flushDeletes();

    // An item without a price refuses its label; the label stays in the code box.
    w->tkode->setText(QStringLiteral("2012990125007"));
    enter(w->tkode);
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, kScaleZeroPriceMessage);
    EXPECT_EQ(folder->messages().boxes[0].title, QStringLiteral("Pesan"));
    EXPECT_EQ(w->tkode->text(), QStringLiteral("2012990125007"));
    EXPECT_EQ(w->LineCount, 0);
}

TEST_F(LineEditorsTest, DetailTransaksiRevealsTheCostTotalsAndTheInstalmentBoxSelectsItsText)
{
    Tpenjualan* w = openWith(false, false);
    EXPECT_FALSE(w->txttotalhpp->isVisibleTo(w));
    for (int i = 0; i < 2; ++i) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(w->Label8, &dbl);
        for (QWidget* shown :
             std::initializer_list<QWidget*> {w->txttotalhpp, w->txttotalnoppn, w->LabelTotHPP, w->LabelNonBKP})
            EXPECT_TRUE(shown->isVisibleTo(w));
        EXPECT_EQ(w->flexgrid->horizontalHeader()->sectionResizeMode(2), QHeaderView::Interactive);
    }

    w->txtAngs->setText(QStringLiteral("12"));
    w->txtAngs->deselect();
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(w->txtAngs, &focus);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txtAngs->selectedText(), QStringLiteral("12"));
}

}  // namespace

TEST_F(LineEditorsTest, AFastKeyLineBelowCostWaitsForTheApproverEvenWithoutTheStockLimit)
{
    // A list price below the cost of 1000, and one above it.
    folder->exec(
        QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, hpp, harga_jual, jumlah_etalase, status) "
                       "VALUES ('L1', 'Murah', 'PCS', 'DUS', 1000, 800, 10, 'Aktif'), "
                       "('H1', 'Mahal', 'PCS', 'DUS', 1000, 1200, 10, 'Aktif')"));
    Tpenjualan* w = openWith(true, false);
    w->Check1->setChecked(true);
    struct Case {
        const char* kode;
        bool waits;
    };
    for (const Case c : {Case {"H1", false}, Case {"L1", true}}) {
        SCOPED_TRACE(c.kode);
        newSale(w);
        w->tkode->setFocus();
        w->tkode->setText(QString::fromLatin1(c.kode));
        enter(w->tkode);
        EXPECT_EQ(requestWindowShown(), c.waits);
        EXPECT_EQ(w->CurrentRow, c.waits ? 1 : 2);  // committed only above cost
        closeRequestWindows();
    }

    // A scale label is committed at once as well, and waits the same way below cost.
    folder->exec(
        QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, hpp, harga_jual, jumlah_etalase, status) "
                       "VALUES ('201300', 'Ikan Murah', 'KG', 'KG', 4000, 3000, 10, 'Aktif')"));
    useScaleLabels(false);
    closeScreen();
    w = openWith(true, false);
    w->tkode->setFocus();
    w->tkode->setText(QStringLiteral("2013000125007"));
    enter(w->tkode);
    EXPECT_EQ(cell(w, 1, ColName), QStringLiteral("Ikan Murah"));
    EXPECT_TRUE(requestWindowShown());
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(w->CurrentRow, 1);
    closeRequestWindows();
}
