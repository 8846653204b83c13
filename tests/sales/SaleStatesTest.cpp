// The sale on the screen in its states, driven by keys from the focused control: a saved
// sale is never held or paid again, every opening of the payment shows the same due, no
// line joins a sale being paid, and keys that arrive with the focus replace a box's text.
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <condition_variable>
#include <mutex>

#include "SalesFixture.h"
#include "data/Recordset.h"
#include "platform/NumberFormat.h"
#include "sales/Dbarang3.h"
#include "stock/konfirmasi.h"
#include "support/KeyPace.h"
#include "support/QtChecks.h"

namespace {

using namespace SaleGrid;

// Holds the sale's store on its way until opened: the sale stays storing as long as the
// test needs it (the window stops waiting for it after the busy timeout). Opened at the
// latest when it goes.
class StoreGate {
public:
    StoreGate()
    {
        Tpenjualan::setStoreHook([s = state_] {
            std::unique_lock<std::mutex> lock(s->m);
            s->cv.wait(lock, [&] { return s->open; });
        });
    }
    ~StoreGate()
    {
        open();
        Tpenjualan::setStoreHook({});
    }
    void open()
    {
        {
            const std::lock_guard<std::mutex> lock(state_->m);
            state_->open = true;
        }
        state_->cv.notify_all();
    }

private:
    struct State {
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class SaleStatesTest : public SampleShopSalesTest {
protected:
    void SetUp() override
    {
        SampleShopSalesTest::SetUp();
        w->show();
        QApplication::setActiveWindow(w);
        folder->messages().clear();
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Keys typed at a person's pace into whatever has the focus ("\r" is Enter).
    static void type(const QString& keys) { TypeAtFocus(keys, false); }
    // Keys queued whole before the first of them runs: a scanner on a busy till.
    static void burst(const QString& keys)
    {
        TypeAtFocus(keys, true);
        settle();
    }
    static void key(Qt::Key k)
    {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, k);
        settle();
    }
    void autoReprice()
    {
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'autoubahharga'"));
    }
    // The line's price as the sale and its row hold it, and the tier shown.
    void expectPricedAtTierOne(double price)
    {
        EXPECT_DOUBLE_EQ(w->sale().line(1).price.value_or(0), price);
        EXPECT_EQ(w->flexgrid->model()->index(1, ColPrice).data().toString(), FormatStandard(price));
        EXPECT_TRUE(w->Option1->isChecked());
        EXPECT_FALSE(w->Option2->isChecked());
        EXPECT_EQ(w->SelectedTier(), 1);
    }
    // A click on the second tier, then Up, Down and a digit on the tier the focus reaches.
    void chooseTheSecondTier()
    {
        QTest::mouseClick(w->Option2, Qt::LeftButton);
        settle();
        w->Option1->setFocus();
        key(Qt::Key_Down);
        key(Qt::Key_Up);
        key(Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), '5');
        settle();
    }
    void withoutVat() { folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'statusppn'")); }

    // The customer by its code and Enter, then the code box focused.
    void customer(const QString& code, bool fastKey)
    {
        w->Check1->setChecked(fastKey);
        w->txtkode->setFocus();
        w->txtkode->selectAll();
        type(code + u'\r');
        w->tkode->setFocus();
        settle();
    }
    int stored() { return folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_TRANSAKSI")).toInt(); }
    int held() { return folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_TRANSAKSIPEND")).toInt(); }
    bool pickerShown()
    {
        const Dbarang3* p = Windows::find<Dbarang3>();
        return p && p->isVisible();
    }

    // "/" from the code box, the amount typed, Enter, Enter on "Tunai": stored.
    void payByKeys(const QString& amount)
    {
        w->tkode->setFocus();
        type(QStringLiteral("/"));
        ASSERT_TRUE(w->Frame6->isVisibleTo(w));
        ASSERT_EQ(QApplication::focusWidget(), w->tbayar);
        if (!amount.isEmpty()) type(amount);
        type(QStringLiteral("\r\r"));
        ASSERT_EQ(w->Text8->text(), QStringLiteral("Y")) << folder->messages().texts().join('\n').toStdString();
    }

    // Every way a cashier could reach the saved sale on the screen after its receipt: Esc
    // on "Transaksi Baru", "+" and "/" where the focus is, the hold, pay, recall and return
    // buttons, a row of the grid, and the routes behind them. Whatever got held is
    // recalled and paid, as the cashier of the fault did.
    void tryToStoreItAgain()
    {
        ASSERT_EQ(QApplication::focusWidget(), w->cmdbaru);
        key(Qt::Key_Escape);
        for (const char* k : {"+", "/", "-"}) burst(QString::fromLatin1(k));
        for (QPushButton* b : {w->cmd_pending, w->cmdBayar, w->cmd_ambil, w->cmdRetur})
            QTest::mouseClick(b, Qt::LeftButton);
        const QRect row = w->flexgrid->visualRect(w->flexgrid->model()->index(1, ColTotal));
        QTest::mouseClick(w->flexgrid->viewport(), Qt::LeftButton, {}, row.center());
        settle();
        key(Qt::Key_Escape);
        w->HoldSale();
        w->OpenPayment();
        settle();
        if (held() > 0) {
            w->NewSale();
            const QString number
                = folder->scalar(QStringLiteral("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSIPEND")).toString();
            ASSERT_EQ(w->RestoreHeldSale(number), Tpenjualan::RecallOutcome::Restored);
            payByKeys(QString());
        }
        // Whatever was pressed, a saved sale stays saved and shows what it still allows.
        EXPECT_EQ(w->sale().state(), SaleState::Saved);
        EXPECT_TRUE(w->Frame6->isVisibleTo(w));
        EXPECT_FALSE(w->cmd_pending->isEnabled());
        EXPECT_FALSE(w->cmdBayar->isEnabled());
        EXPECT_TRUE(w->tkode->isHidden());
    }
};

// Fault: after the save and the print, Esc on "Transaksi Baru" hid the panel and left the
// saved sale with its hold enabled: held, recalled and paid, it was stored a second time
// (a return paid its refund twice).
TEST_F(SaleStatesTest, ASavedSaleOrReturnIsNeverHeldOrPaidAgain)
{
    const int before = stored();
    const int returnsBefore
        = folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_TRANSAKSI WHERE total < 0")).toInt();
    customer(QStringLiteral("0000"), true);
    type(QStringLiteral("100005\r"));
    ASSERT_EQ(w->sale().lineCount(), 1);
    payByKeys(QStringLiteral("20000"));
    const QString sale = w->txtnomor->text();
    ASSERT_EQ(QApplication::focusWidget(), w->cmdcetak);
    key(Qt::Key_Return);  // the receipt
    tryToStoreItAgain();
    EXPECT_EQ(stored(), before + 1);
    EXPECT_EQ(held(), 0);

    // Its return, loaded and paid out in cash, then the same.
    QTest::mouseClick(w->cmdbaru, Qt::LeftButton);
    settle();
    ASSERT_EQ(w->sale().state(), SaleState::Entering);
    ASSERT_TRUE(w->LoadSaleForReturn(sale));
    payByKeys(QString());  // the refund stands in the amount box
    ASSERT_EQ(stored(), before + 2);
    w->cmdcetak->setFocus();
    key(Qt::Key_Return);
    tryToStoreItAgain();
    EXPECT_EQ(stored(), before + 2);
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_TRANSAKSI WHERE total < 0")).toInt(),
              returnsBefore + 1);
}

// Fault: "/" from the code box (and the pay button clicked with the focus there) showed the
// due before VAT, in the wrong form, and sent it to the pole display; a click from
// elsewhere showed the due with VAT. Every route shows the due with VAT, in the panel's
// form, on the panel and the pole alike.
TEST_F(SaleStatesTest, EveryRouteToThePaymentShowsTheDueWithVat)
{
    const struct {
        const char* customer;
        const char* codes;
        const char* due;
    } sales[] = {{"0000", "100006\r", "9,025."}, {"P0001", "100002\r100003\r", "54,000."}};
    const struct {
        const char* name;
        std::function<void(Tpenjualan*)> open;
    } routes[] = {
        {"\"/\" in the code box",
         [](Tpenjualan* s) {
             s->tkode->setFocus();
             TypeAtFocus(QStringLiteral("/"), false);
         }},
        {"the pay button clicked, the focus in the code box",
         [](Tpenjualan* s) {
             s->tkode->setFocus();
             QTest::mouseClick(s->cmdBayar, Qt::LeftButton);
         }},
        {"the pay button pressed by key",
         [](Tpenjualan* s) {
             s->tkode->setFocus();
             s->cmdBayar->setFocus();
             QTest::keyClick(s->cmdBayar, Qt::Key_Space);
         }},
        {"the pay button clicked from elsewhere",
         [](Tpenjualan* s) {
             s->tkode->setFocus();
             s->Option1->setFocus();
             QTest::mouseClick(s->cmdBayar, Qt::LeftButton);
         }},
    };
    for (const auto& s : sales)
        for (const auto& r : routes) {
            SCOPED_TRACE(std::string(s.customer) + ", " + r.name);
            markSaved(w);
            w->NewSale();
            customer(QString::fromLatin1(s.customer), true);
            type(QString::fromLatin1(s.codes));
            const qsizetype poleBefore = port(w)->all().size();
            r.open(w);
            settle();
            ASSERT_TRUE(w->Frame6->isVisibleTo(w));
            const QString due = QString::fromLatin1(s.due);
            const QString pole = Payment::PoleLine(QStringLiteral("Total :"), 13, due);
            EXPECT_EQ(w->txtsisa->text(), due);
            EXPECT_EQ(w->tkembali->text(), u'-' + due);
            EXPECT_EQ(w->txtpole->text(), pole);
            EXPECT_TRUE(port(w)->all().mid(poleBefore).endsWith(pole.toLatin1()))
                << port(w)->all().mid(poleBefore).toStdString();
            EXPECT_EQ(QApplication::focusWidget(), w->tbayar);
            // What is shown is what is paid: the due shown paid exactly leaves no debt.
            EXPECT_EQ(FormatStandard(w->payment().Due()), FormatStandard(NumberOr0(due)));
            key(Qt::Key_Escape);
            EXPECT_EQ(w->sale().state(), SaleState::Entering);
        }
}

// Fault: keys queued at scanner pace after an unknown code opened the item picker behind
// the payment panel, and the picker committed a line into the sale being paid. The pay
// key waits while the picker is on its way; what is paid is what was shown and stored.
TEST_F(SaleStatesTest, NoLineJoinsASaleBeingPaid)
{
    withoutVat();
    customer(QStringLiteral("0000"), true);
    type(QStringLiteral("100005\r"));
    ASSERT_EQ(w->sale().lineCount(), 1);
    burst(QStringLiteral("999999\r/1000\r\r"));
    // The unknown code opened the picker, which took the keys after it, the pay key among
    // them: the sale is still entered, with its one line, and no panel opened.
    EXPECT_TRUE(pickerShown());
    EXPECT_FALSE(w->Frame6->isVisibleTo(w)) << "the panel opened over a picker on its way";
    EXPECT_EQ(w->sale().state(), SaleState::Entering);
    EXPECT_EQ(w->sale().lineCount(), 1) << "a line joined the sale";
    if (Dbarang3* p = Windows::find<Dbarang3>()) p->close();
    settle();
    ASSERT_FALSE(w->Frame6->isVisibleTo(w));

    // Paid from the code box: the panel's due is the lines' total, and so is what is stored.
    const int lines = w->sale().lineCount();
    w->tkode->setFocus();
    type(QStringLiteral("/"));
    ASSERT_TRUE(w->Frame6->isVisibleTo(w));
    const double due = w->payment().Due();
    double linesTotal = 0;
    for (int r = 1; r <= lines; ++r) linesTotal += w->sale().line(r).total;
    EXPECT_DOUBLE_EQ(due, linesTotal);
    type(FormatStandard(due).remove(u',') + u'\r' + u'\r');
    ASSERT_EQ(w->sale().state(), SaleState::Saved) << folder->messages().texts().join('\n').toStdString();
    const QString number = w->txtnomor->text();
    EXPECT_EQ(
        folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ?"), {number})
            .toInt(),
        lines);
    const double storedLines
        = folder
              ->scalar(QStringLiteral("SELECT SUM(jumlah_barang * HARGA_BARANG - discount) FROM TDL_DETAILTRANSAKSI "
                                      "WHERE KD_TRANSAKSI = ?"),
                       {number})
              .toDouble();
    const double header
        = folder->scalar(QStringLiteral("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"), {number}).toDouble();
    EXPECT_NEAR(header, storedLines, 0.01);
    EXPECT_NEAR(header, due, 0.01);
}

// Fault: the payment opened while the price of the line being entered waited for the
// approver: the line was put back under the request and the sale paid without it. Every
// route to the payment waits for the answer and changes nothing; once the price is approved
// the line is the sale's and the payment opens with its due.
TEST_F(SaleStatesTest, ThePaymentWaitsForAPriceBeingApproved)
{
    withoutVat();
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'cekharga'"));
    folder->exec(QStringLiteral("UPDATE barang SET hpp = 20000 WHERE kode = '100005'"));  // sold below its cost
    // The screen reads the setting and the items as it opens.
    closeScreen();
    w = open();
    ASSERT_FALSE(w->startupRefused());
    w->show();
    QApplication::setActiveWindow(w);
    const auto backOnTheScreen = [this] {
        QApplication::setActiveWindow(w);
        w->tkode->setFocus();
        settle();
    };
    const struct {
        const char* name;
        std::function<void()> pay;  // the line below cost entered, then the pay key
    } routes[] = {
        {"\"/\" queued at scanner pace after the code", [] { burst(QStringLiteral("100005\r/")); }},
        {"\"/\" in the code box, the screen taken back",
         [&] {
             type(QStringLiteral("100005\r"));
             backOnTheScreen();
             type(QStringLiteral("/"));
         }},
        {"the pay button clicked",
         [&] {
             type(QStringLiteral("100005\r"));
             QTest::mouseClick(w->cmdBayar, Qt::LeftButton);
             settle();
         }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        markSaved(w);
        w->NewSale();
        customer(QStringLiteral("0000"), true);
        type(QStringLiteral("100006\r"));
        ASSERT_EQ(w->sale().lineCount(), 1);
        r.pay();
        konfirmasi* request = Windows::find<konfirmasi>();
        ASSERT_TRUE(request && request->isVisible()) << folder->messages().texts().join('\n').toStdString();
        EXPECT_FALSE(w->Frame6->isVisibleTo(w));
        EXPECT_EQ(w->sale().state(), SaleState::Entering);
        EXPECT_EQ(w->sale().lineCount(), 1);
        EXPECT_EQ(w->tkode->text(), QStringLiteral("100005")) << "the line waiting for its price was put back";

        // The approver agrees: the line is committed, and the payment counts it.
        folder->exec(QStringLiteral("UPDATE cekhpp SET Status = 'y'"));
        QTest::mouseClick(request->Command3, Qt::LeftButton);
        settle();
        ASSERT_EQ(w->sale().lineCount(), 2) << folder->messages().texts().join('\n').toStdString();
        EXPECT_EQ(w->sale().line(2).kode, QStringLiteral("100005"));
        backOnTheScreen();
        type(QStringLiteral("/"));
        ASSERT_TRUE(w->Frame6->isVisibleTo(w));
        const double due = w->sale().line(1).total + w->sale().line(2).total;
        EXPECT_DOUBLE_EQ(w->payment().Due(), due);
        EXPECT_EQ(w->txtsisa->text(), w->payment().DueText());
        EXPECT_DOUBLE_EQ(NumberOr0(w->txtsisa->text()), due);
        key(Qt::Key_Escape);
    }
}

// Fault: a box given the focus selected its text through a queued call, so keys already on
// their way joined the old text ("1" and "2" made a quantity of 12; a price became
// "11,500.0012000"; after a refused discount "3" joined "5.5.5"). Each box's keys replace
// what it held, at a scanner's pace, even when a message box took the focus and gave it
// back between them.
// Fault: a quantity pasted into the quantity box was taken whatever the line came to, and
// the panel asked a due past what a double holds to the rupiah. A line, and a sale, beyond
// the largest figure the boxes show to the cent are refused at the line, saying so.
TEST_F(SaleStatesTest, ALineOrSaleBeyondTheLargestFigureIsRefusedAtTheLine)
{
    withoutVat();
    folder->exec(QStringLiteral("UPDATE barang SET harga_jual = 9999999 WHERE kode = '100004'"));
    customer(QStringLiteral("0000"), false);  // the quantity box takes the focus after the code
    const auto lineWithPastedQuantity = [&](const QString& qty) {
        w->tkode->setFocus();
        type(QStringLiteral("100004\r"));
        ASSERT_EQ(QApplication::focusWidget(), w->txtjumlah);
        w->txtjumlah->selectAll();
        QGuiApplication::clipboard()->setText(qty);
        QTest::keyClick(w->txtjumlah, Qt::Key_V, Qt::ControlModifier);
        settle();
        if (w->txtjumlah->text() != qty) return;  // the box itself refused it
        type(QStringLiteral("\r\r\r"));  // quantity, price and discount
    };
    // 999,999 x 9,999,999: the box takes the quantity, the line refuses it.
    folder->messages().clear();
    lineWithPastedQuantity(QStringLiteral("999999"));
    EXPECT_EQ(folder->messages().texts(), QStringList {kLineBeyondLimitMessage});
    EXPECT_EQ(w->sale().lineCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->txtjumlah);
    // A quantity past the box's own limit never reaches the line.
    folder->messages().clear();
    lineWithPastedQuantity(QStringLiteral("99999999999999"));
    EXPECT_EQ(folder->messages().texts(), QStringList {TooLargeMessage(NumberKind::Quantity)});
    EXPECT_EQ(w->txtjumlah->text(), QStringLiteral("1"));
    EXPECT_EQ(w->sale().lineCount(), 0);

    // 99,999 of them is within the limit; one more line would take the sale past it.
    folder->messages().clear();
    lineWithPastedQuantity(QStringLiteral("99999"));
    ASSERT_EQ(w->sale().lineCount(), 1) << folder->messages().texts().join('\n').toStdString();
    lineWithPastedQuantity(QStringLiteral("2"));
    EXPECT_EQ(folder->messages().texts(), QStringList {kSaleBeyondLimitMessage});
    EXPECT_EQ(w->sale().lineCount(), 1);
}

TEST_F(SaleStatesTest, KeysThatArriveWithTheFocusReplaceTheBoxText)
{
    withoutVat();
    customer(QStringLiteral("0000"), false);
    // A message box takes the focus and gives it back, as a real one does.
    folder->messages().onShow = [](const MessageBox&) {
        if (QWidget* f = QApplication::focusWidget()) {
            f->clearFocus();
            f->setFocus(Qt::ActiveWindowFocusReason);
        }
    };
    burst(QStringLiteral("100005\r2\r12000\r5.5.5\r3\r"));
    folder->messages().onShow = nullptr;
    EXPECT_EQ(folder->messages().boxes.size(), 1u) << folder->messages().texts().join('\n').toStdString();
    ASSERT_EQ(w->sale().lineCount(), 1) << folder->messages().texts().join('\n').toStdString();
    const SaleGrid::Line& l = w->sale().line(1);
    EXPECT_EQ(l.kode, QStringLiteral("100005"));
    EXPECT_EQ(l.qty, 2.0);
    EXPECT_EQ(l.price, 12000.0);
    EXPECT_EQ(l.discountPercent, 3.0);
}

// Fault: with the payment panel open, a click on "Harga Jual 1" (and the arrows and digits
// on the tier options) repriced the grid under the due the panel asked, and paying what
// was asked was refused by the store; the same reached a saved sale. A sale being paid or
// saved keeps its prices, and the option shown goes back to its tier.
TEST_F(SaleStatesTest, ATierChosenWhilePayingOrSavedChangesNoPrice)
{
    autoReprice();
    customer(QStringLiteral("P0001"), true);
    type(QStringLiteral("100003\r"));
    ASSERT_EQ(w->sale().lineCount(), 1);
    const double price = w->sale().line(1).price.value_or(0);
    w->tkode->setFocus();
    type(QStringLiteral("/"));
    ASSERT_EQ(w->sale().state(), SaleState::Paying);
    const double due = w->payment().Due();
    const QString total = w->txttotal->text();

    chooseTheSecondTier();
    expectPricedAtTierOne(price);
    EXPECT_EQ(w->txttotal->text(), total);
    EXPECT_DOUBLE_EQ(w->payment().Due(), due);

    // What the panel asks is what is stored.
    w->tbayar->setFocus();
    type(FormatStandard(due).remove(u',') + u'\r' + u'\r');
    ASSERT_EQ(w->sale().state(), SaleState::Saved) << folder->messages().texts().join('\n').toStdString();
    EXPECT_NEAR(
        folder->scalar(QStringLiteral("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"), {w->txtnomor->text()})
            .toDouble(),
        due, 0.01);

    chooseTheSecondTier();
    expectPricedAtTierOne(price);
}

// Fault: on a saved sale, Tab through the panel chose "Lain-lain" and Enter on "Debit Card"
// chose the card (and opened its picker). A saved sale is paid as it was.
TEST_F(SaleStatesTest, ASavedSaleKeepsHowItWasPaid)
{
    customer(QStringLiteral("0000"), true);
    type(QStringLiteral("100005\r"));
    payByKeys(QStringLiteral("20000"));
    ASSERT_EQ(w->payment().kind(), PaymentKind::Cash);
    for (int i = 0; i < 20; ++i) key(Qt::Key_Tab);
    w->Optbayardebit->setFocus();
    key(Qt::Key_Return);
    w->Optbayarkredit->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(w->Optbayarkas->isChecked());
    EXPECT_FALSE(w->Optbayarlain->isChecked());
    EXPECT_FALSE(w->Optbayardebit->isChecked());
    EXPECT_FALSE(w->Optbayarkredit->isChecked());
    EXPECT_EQ(w->payment().kind(), PaymentKind::Cash);
    EXPECT_EQ(w->sale().state(), SaleState::Saved);
}

// Fault: after a sale with a discount was saved, one key "5" in the discount box changed
// the payment's discount to 5 and the paid box to "0", while the stored sale kept 100. A
// saved sale's payment is what was stored: its boxes take no key.
TEST_F(SaleStatesTest, ASavedSalesPaymentBoxesTakeNoKey)
{
    customer(QStringLiteral("P0001"), true);
    type(QStringLiteral("100005\r"));
    w->tkode->setFocus();
    type(QStringLiteral("/"));
    ASSERT_EQ(w->sale().state(), SaleState::Paying);
    w->Text6->setFocus();
    w->Text6->selectAll();
    type(QStringLiteral("100\r"));
    ASSERT_DOUBLE_EQ(w->payment().discount(), 100);
    w->tbayar->setFocus();
    type(FormatStandard(w->payment().Due()).remove(u',') + u'\r' + u'\r');
    ASSERT_EQ(w->sale().state(), SaleState::Saved) << folder->messages().texts().join('\n').toStdString();
    const double due = w->payment().Due();
    const QString paid = w->tbayar->text(), change = w->tkembali->text();
    for (QLineEdit* box : {w->Text6, w->Text19, w->txtAngs, w->TxtLain}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString was = box->text();
        box->setFocus();
        box->selectAll();
        type(QStringLiteral("5"));
        EXPECT_EQ(box->text(), was);
        EXPECT_DOUBLE_EQ(w->payment().discount(), 100);
        EXPECT_DOUBLE_EQ(w->payment().Due(), due);
        EXPECT_EQ(w->tbayar->text(), paid);
        EXPECT_EQ(w->tkembali->text(), change);
    }
    EXPECT_EQ(w->sale().state(), SaleState::Saved);
}

// Fault: a line entered, the item picker opened, the sale held from the screen, then an
// item chosen in the picker: it became line 1 of the next sale, which had no customer. The
// picker's choice belongs to the sale it was opened for.
TEST_F(SaleStatesTest, APickersChoiceNeverLandsInAnotherSale)
{
    customer(QStringLiteral("P0001"), true);
    type(QStringLiteral("100005\r"));
    ASSERT_EQ(w->sale().lineCount(), 1);
    w->tkode->setFocus();
    type(QStringLiteral("\r"));
    Dbarang3* p = Windows::find<Dbarang3>();
    ASSERT_TRUE(p && p->isVisible());
    const QPointer<Dbarang3> picker(p);
    p->Text2->setFocus();
    type(QStringLiteral("100003\r"));
    QTRY_VERIFY_WITH_TIMEOUT(!picker || picker->flexgrid->rowCount() > 0, kHangMs);

    // The cashier goes back to the screen and holds the sale.
    QApplication::setActiveWindow(w);
    w->tkode->setFocus();
    type(QStringLiteral("+"));
    QTRY_COMPARE_WITH_TIMEOUT(held(), 1, kHangMs);
    QTRY_COMPARE_WITH_TIMEOUT(w->sale().state(), SaleState::Entering, kHangMs);
    ASSERT_EQ(w->sale().lineCount(), 0);

    // The item chosen now, if the picker is still there, joins no sale.
    if (picker && picker->isVisible()) {
        QApplication::setActiveWindow(picker);
        picker->flexgrid->setFocus();
        type(QStringLiteral("\r"));
    }
    settle();
    EXPECT_EQ(w->sale().lineCount(), 0);
    EXPECT_TRUE(w->sale().customer.code.isEmpty());
    EXPECT_FALSE(pickerShown());
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TDL_DETAILTRANSAKSIPEND")).toInt(), 1);
}

// Fault: while a save was on its way to the database the save and new-sale buttons stayed
// enabled and a tier clicked repriced the sale being stored; while a hold was, Enter in the
// empty code box opened the item picker. On its way, the sale allows nothing and the screen
// shows it; once stored, the buttons stand as the stored sale allows.
TEST_F(SaleStatesTest, NothingChangesWhileTheSaleIsOnItsWay)
{
    Connection::setBusyTimeoutMs(200);  // the window stops waiting for the store soon
    autoReprice();
    customer(QStringLiteral("P0001"), true);
    type(QStringLiteral("100003\r"));
    const double price = w->sale().line(1).price.value_or(0);
    w->tkode->setFocus();
    type(QStringLiteral("/"));
    type(FormatStandard(w->payment().Due()).remove(u',') + u'\r');
    {
        StoreGate gate;
        QTest::mouseClick(w->cmdsimpan, Qt::LeftButton);
        ASSERT_EQ(w->sale().state(), SaleState::Storing) << folder->messages().texts().join('\n').toStdString();
        EXPECT_FALSE(w->cmdsimpan->isEnabled());
        EXPECT_FALSE(w->cmdbaru->isEnabled());
        QTest::mouseClick(w->Option2, Qt::LeftButton);
        settle();
        expectPricedAtTierOne(price);
        gate.open();
        QTRY_COMPARE_WITH_TIMEOUT(w->sale().state(), SaleState::Saved, kHangMs);
    }
    EXPECT_TRUE(w->cmdbaru->isEnabled());
    EXPECT_FALSE(w->cmdsimpan->isEnabled());
    EXPECT_DOUBLE_EQ(folder
                         ->scalar(QStringLiteral("SELECT HARGA_BARANG FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ?"),
                                  {w->txtnomor->text()})
                         .toDouble(),
                     price);

    // A hold on its way: Enter in the empty code box opens no picker.
    QTest::mouseClick(w->cmdbaru, Qt::LeftButton);
    settle();
    customer(QStringLiteral("0000"), true);
    type(QStringLiteral("100005\r"));
    ASSERT_EQ(w->sale().lineCount(), 1);
    {
        StoreGate gate;
        type(QStringLiteral("+"));
        ASSERT_EQ(w->sale().state(), SaleState::Storing) << folder->messages().texts().join('\n').toStdString();
        EXPECT_FALSE(w->cmdbaru->isEnabled());
        w->tkode->setFocus();
        type(QStringLiteral("\r"));
        EXPECT_FALSE(pickerShown());
        gate.open();
        QTRY_COMPARE_WITH_TIMEOUT(w->sale().lineCount(), 0, kHangMs);
    }
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(w->sale().state(), SaleState::Entering);
    EXPECT_TRUE(w->cmdbaru->isEnabled());
}

}  // namespace
