#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "SalesFixture.h"
#include "core/CoreFixture.h"
#include "customers/Passw.h"
#include "customers/bpiutang1.h"
#include "platform/NumberFormat.h"
#include "support/KeyPace.h"
#include "ui/PaymentPeers.h"
#include "ui/SkinButton.h"

namespace {

struct SaveCall {
    SaleSaveKind kind;
    SaleDraft::Payment payment;
};

class PaymentPanelTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // Prices without VAT keep the amounts plain.
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'statusppn'"));
        Tpenjualan::setSaveHandler([this](Tpenjualan&, SaleSaveKind kind, const SaleDraft::Payment& p) {
            saves.push_back({kind, p});
        });
    }
    void TearDown() override
    {
        Tpenjualan::setSaveHandler({});
        SalesTest::TearDown();
    }

    // The screen with three lines worth 62,500.50 and the customer `code`, panel open.
    Tpenjualan* openPanel(const QString& code = QStringLiteral("CASH"), const QString& receivables = "0")
    {
        Tpenjualan* w = open();
        w->show();
        QApplication::setActiveWindow(w);  // focus events reach the boxes
        fillThreeLines(w);
        chooseCustomer(w, code);
        w->TPiutang->setText(receivables);
        w->saleForTesting().customer.receivables = NumberOr0(receivables);
        folder->messages().clear();
        w->OpenPayment();
        return w;
    }

    // A return of two A1 at 25,000.00 of the kind `kind` ("Kas" or "Kredit") for the
    // customer `code`, with a line of `addedQty` A1 at 25,000.00 added when not 0, panel
    // open.
    Tpenjualan* openReturnPanel(const QString& kind, const QString& code, int addedQty = 0)
    {
        Tpenjualan* r = open();
        r->show();
        placeLines(r, {{"A1", "", "-2", "", "25,000.00"}});
        if (addedQty) placeLines(r, {{"A1", "", QString::number(addedQty), "", "25,000.00"}});
        r->saleForTesting().returnPaidBy = kind;
        chooseCustomer(r, code);
        folder->messages().clear();
        r->OpenPayment();
        return r;
    }

    // A pole line: the label, `blanks` blanks, the number.
    static QString pole(const char* label, int blanks, const char* number)
    {
        return QString::fromLatin1(label) + QString(blanks, QLatin1Char(' ')) + QString::fromLatin1(number);
    }

    void type(QWidget* target, const QString& text) { QTest::keyClicks(target, text); }
    void key(QWidget* target, Qt::Key k) { QTest::keyClick(target, k); }

    std::vector<SaveCall> saves;
};

TEST_F(PaymentPanelTest, PayOnAnEmptySaleIsRefused)
{
    Tpenjualan* w = open();
    folder->messages().clear();
    w->cmdBayar->click();
    ASSERT_EQ(folder->messages().texts(), QStringList {QStringLiteral(" Belum ada Transaksi ....")});
    EXPECT_FALSE(w->Frame6->isVisibleTo(w));
}

TEST_F(PaymentPanelTest, OpeningChoosesTheSaveButtonByCustomer)
{
    const struct {
        const char* code;
        bool walkIn;
    } cases[] = {{" cash ", true}, {"Cash", true}, {"0000", true}, {"00000", false}, {"C1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Tpenjualan* w = openPanel(QString::fromLatin1(c.code));
        EXPECT_TRUE(w->Frame6->isVisibleTo(w));
        EXPECT_EQ(w->CmdSimpan2->isVisibleTo(w), c.walkIn);
        EXPECT_EQ(w->cmdsimpan->isVisibleTo(w), !c.walkIn);
        EXPECT_FALSE(w->Command4->isEnabled());
        EXPECT_TRUE(w->txtkode->isReadOnly());
        EXPECT_EQ(w->txtsisa->text(), QStringLiteral("62,500.5"));
        EXPECT_EQ(w->tbayar->text(), QStringLiteral("0"));
        EXPECT_EQ(w->tkembali->text(), QStringLiteral("-62,500.5"));
        EXPECT_FALSE(w->Text4->isVisibleTo(w));
        EXPECT_EQ(w->focusWidget(), w->tbayar);
        closeScreen();
    }
}

TEST_F(PaymentPanelTest, OpeningShowsDueWithReceivablesAndAReturnsRefund)
{
    Tpenjualan* w = openPanel(QStringLiteral("C1"), QStringLiteral("20,000.00"));
    EXPECT_TRUE(w->Text4->isVisibleTo(w));
    EXPECT_TRUE(w->Label23->isVisibleTo(w));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("82,500.50"));
    closeScreen();

    for (const char* kind : {"Kas", "Kredit"}) {
        Tpenjualan* r = openReturnPanel(QString::fromLatin1(kind), QStringLiteral("CASH"));
        EXPECT_EQ(r->tbayar->text(),
                  QString::fromLatin1(kind) == QLatin1String("Kas") ? QStringLiteral("-50,000.00")
                                                                    : QStringLiteral("0.00"))
            << kind;
        closeScreen();
    }
}

TEST_F(PaymentPanelTest, ChangeFollowsTheAmountPaid)
{
    Tpenjualan* w = openPanel();
    const struct {
        const char* paid;
        const char* change;
        QString pole;
    } cases[] = {
        {"", "-62,500.5", pole("Total :", 5, "62,500.5")},
        {"0", "-62,500.5", pole("Total :", 5, "62,500.5")},
        {"62500.5", "0.00", pole("Bayar :", 7, "62,501")},
        {"70000", "7,499.5", pole("Bayar :", 7, "70,000")},
        {"50000", "-12,500.5", pole("Bayar :", 7, "50,000")},
        {"-", "-12,500.5", pole("Bayar :", 13, "")},  // no number: the change stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paid);
        TypeOver(w->tbayar, QString::fromLatin1(c.paid));
        EXPECT_EQ(w->tkembali->text(), QString::fromLatin1(c.change));
        EXPECT_EQ(w->txtpole->text(), c.pole);
    }
    // The pole display got the last line as the screen shows it.
    EXPECT_TRUE(port(w)->all().contains(pole("Bayar :", 13, "").toLatin1()));
}

TEST_F(PaymentPanelTest, ChangeAboveTenMillionIsRefused)
{
    Tpenjualan* w = openPanel();
    TypeOver(w->tbayar, QStringLiteral("10062500.50"));
    EXPECT_TRUE(folder->messages().boxes.empty());
    TypeOver(w->tbayar, QStringLiteral("10062500.51"));
    ASSERT_EQ(folder->messages().texts(),
              QStringList {QStringLiteral(" Kembalian Anda melebihi dari Rp 10.000.000,- , silahkan ulangi ")});
    EXPECT_EQ(w->tbayar->text(), QStringLiteral("0"));
    EXPECT_EQ(w->tkembali->text(), QStringLiteral("-62,500.5"));
    EXPECT_EQ(w->lblInfoHarga->text(), QString());
}

// Only a return pays money out: on a sale an amount paid below zero is refused at the box,
// which goes back to the amount it took last; nothing is written, nothing is saved.
TEST_F(PaymentPanelTest, ANegativeAmountPaidIsRefusedUnlessTheSaleIsAReturn)
{
    Tpenjualan* w = openPanel(QStringLiteral("C1"));
    const QString before = coretest::DumpAll(folder->db());
    TypeOver(w->tbayar, QStringLiteral("50000"));
    const struct {
        const char* name;
        std::function<void()> enter;
        const char* kept;
    } cases[] = {
        {"pasted", [&] { CashierEdits(w->tbayar, QStringLiteral("-1")); }, "50000"},
        {"typed",
         [&] {
             w->tbayar->setFocus();
             w->tbayar->selectAll();
             type(w->tbayar, QStringLiteral("-1"));
         },
         "50000"},
        {"below zero by a cent, pasted", [&] { CashierEdits(w->tbayar, QStringLiteral("-0.01")); }, "50000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder->messages().clear();
        c.enter();
        EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral(" Maaf, Jumlah Bayar tidak boleh minus ")});
        EXPECT_EQ(w->tbayar->text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(w->tkembali->text(), QStringLiteral("-12,500.5"));
        EXPECT_EQ(w->payment().paid(), 50000);
    }
    // The shortfall goes the registered way with what the box holds.
    key(w->tbayar, Qt::Key_Return);
    key(w->Optbayarkas, Qt::Key_Return);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].payment.paid, 50000);
    EXPECT_EQ(coretest::DumpAll(folder->db()), before);
    closeScreen();

    // A return's refund is paid out.
    Tpenjualan* r = openReturnPanel(QStringLiteral("Kas"), QStringLiteral("C1"));
    TypeOver(r->tbayar, QStringLiteral("-40000"));
    EXPECT_EQ(folder->messages().texts(), QStringList());
    EXPECT_EQ(r->tkembali->text(), QStringLiteral("10,000."));
}

// A refund pays out no more than the return's due, and a return whose added lines turned
// its due above zero takes no amount below zero at all.
TEST_F(PaymentPanelTest, ARefundPaysOutNoMoreThanTheDueOfItsReturn)
{
    const struct {
        const char* name;
        int addedQty;  // a line of A1 at 25,000.00 added to the return of two
        const char* typed;
        const char* message;  // empty: accepted
        const char* shown;
    } cases[] = {
        {"the whole refund", 0, "-50000", "", "-50000"},
        {"part of the refund", 0, "-1", "", "-1"},
        {"a cent above the refund", 0, "-50000.01", " Maaf, Jumlah Bayar tidak boleh melebihi Total Transaksi retur ",
         "-50,000.00"},
        {"a due turned above zero", 3, "-1", " Maaf, Jumlah Bayar tidak boleh minus ", "0"},
        {"a due turned above zero, paid", 3, "30000", "", "30000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tpenjualan* r = openReturnPanel(QStringLiteral("Kas"), QStringLiteral("C1"), c.addedQty);
        folder->messages().clear();
        CashierEdits(r->tbayar, QString::fromLatin1(c.typed));
        EXPECT_EQ(folder->messages().texts(),
                  *c.message ? QStringList {QString::fromLatin1(c.message)} : QStringList());
        EXPECT_EQ(r->tbayar->text(), QString::fromLatin1(c.shown));
        closeScreen();
    }
}

TEST_F(PaymentPanelTest, AmountBoxKeys)
{
    Tpenjualan* w = openPanel();
    w->tbayar->clear();
    type(w->tbayar, QStringLiteral("1a2X3D-.,"));
    EXPECT_EQ(w->tbayar->text(), QStringLiteral("123-."));
    QTest::keyClick(w->tbayar, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->tbayar->text(), QStringLiteral("123-."));

    type(w->tbayar, QStringLiteral("d"));
    EXPECT_TRUE(w->Frame5->isVisibleTo(w));
    EXPECT_EQ(w->Text10->text(), QStringLiteral("62,500.50"));
    w->tbayar->setFocus();
    type(w->tbayar, QStringLiteral("d"));
    EXPECT_FALSE(w->Frame5->isVisibleTo(w));
    type(w->tbayar, QStringLiteral("V"));
    EXPECT_TRUE(w->Frame14->isVisibleTo(w));
    w->tbayar->setFocus();
    type(w->tbayar, QStringLiteral("v"));
    EXPECT_FALSE(w->Frame14->isVisibleTo(w));

    type(w->tbayar, QStringLiteral("x"));
    EXPECT_TRUE(w->txtAngs->isVisibleTo(w));
    EXPECT_EQ(w->focusWidget(), w->txtAngs);
    w->txtAngs->clear();
    type(w->txtAngs, QStringLiteral("0a3"));
    EXPECT_EQ(w->txtAngs->text(), QStringLiteral("3"));
    key(w->txtAngs, Qt::Key_Escape);
    EXPECT_FALSE(w->txtAngs->isVisibleTo(w));
    EXPECT_EQ(w->focusWidget(), w->tbayar);
    EXPECT_EQ(w->tbayar->text(), QStringLiteral("123-."));
}

TEST_F(PaymentPanelTest, EnterClosesTheAmountAndEscLeavesThePanel)
{
    Tpenjualan* w = openPanel();
    w->Optbayarlain->setChecked(true);
    TypeOver(w->tbayar, QStringLiteral("70000"));
    key(w->tbayar, Qt::Key_Return);
    EXPECT_EQ(w->tbayar->text(), QStringLiteral("70,000.00"));
    EXPECT_EQ(w->txtpole->text(), pole("Kembalian :", 7, "7,500"));
    EXPECT_EQ(w->lblInfoHarga->text(), QStringLiteral("7,500"));
    EXPECT_EQ(w->focusWidget(), w->Optbayarkas);

    w->tbayar->setFocus();
    key(w->tbayar, Qt::Key_Escape);
    EXPECT_FALSE(w->Frame6->isVisibleTo(w));
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_EQ(w->txtsisa->text(), QStringLiteral("62,500.50"));
    EXPECT_EQ(w->txtpole->text(), pole("Bayar :", 7, "62,501"));
    EXPECT_EQ(w->focusWidget(), w->tkode);
}

TEST_F(PaymentPanelTest, SaveDispatchFromEveryEnter)
{
    // A walk-in shortfall is refused; nothing is saved.
    Tpenjualan* w = openPanel();
    TypeOver(w->tbayar, QStringLiteral("50000"));
    w->Optbayarkas->setFocus();
    key(w->Optbayarkas, Qt::Key_Return);
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral(" Maaf, tidak boleh piutang ")});
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(w->focusWidget(), w->tbayar);

    // Paid in full: the cash save gets the payment.
    TypeOver(w->tbayar, QStringLiteral("70000"));
    w->Optbayarkas->setFocus();
    key(w->Optbayarkas, Qt::Key_Return);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].kind, SaleSaveKind::Cash);
    EXPECT_DOUBLE_EQ(saves[0].payment.paid, 70000);
    EXPECT_DOUBLE_EQ(saves[0].payment.change, 7499.5);
    EXPECT_FALSE(w->CmdSimpan2->isEnabled());
    closeScreen();

    // A registered customer: every Enter path saves, a shortfall included.
    for (QLineEdit* Tpenjualan::*box : {&Tpenjualan::TxtLain, &Tpenjualan::TxtNoDC, &Tpenjualan::TxtNoCC}) {
        saves.clear();
        Tpenjualan* r = openPanel(QStringLiteral("C1"));
        TypeOver(r->tbayar, QStringLiteral("100"));
        (r->*box)->setFocus();
        key(r->*box, Qt::Key_Return);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].kind, SaleSaveKind::Registered);
        EXPECT_FALSE(r->cmdsimpan->isEnabled());
        closeScreen();
    }
}

// The focus rests only on a control in view: after the global discount ("d", its amount,
// Enter) and the amount paid, the Enter that saves is on a pay kind the cashier sees, not
// on one under the discount frame.
TEST_F(PaymentPanelTest, AfterTheDiscountTheFocusRestsOnWhatIsInView)
{
    Tpenjualan* w = openPanel();
    const auto inView = [w](QWidget* f) {
        if (!f || !f->isVisible() || !f->isEnabled()) return false;
        QWidget* top = w->childAt(f->mapTo(w, f->rect().center()));
        return top == f || f->isAncestorOf(top);
    };
    ASSERT_EQ(QApplication::focusWidget(), w->tbayar);
    TypeAtFocus(QStringLiteral("d1000\r"), false);
    EXPECT_EQ(w->txtsisa->text(), QStringLiteral("61,500.50"));
    EXPECT_TRUE(inView(QApplication::focusWidget())) << QApplication::focusWidget()->objectName().toStdString();
    TypeAtFocus(QStringLiteral("70000\r"), false);
    EXPECT_TRUE(inView(QApplication::focusWidget())) << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_TRUE(saves.empty());
    TypeAtFocus(QStringLiteral("\r"), false);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_DOUBLE_EQ(saves[0].payment.globalDiscount, 1000);
    EXPECT_DOUBLE_EQ(saves[0].payment.change, 8499.5);
}

TEST_F(PaymentPanelTest, NoteBoxesEscapeBackToCash)
{
    Tpenjualan* w = openPanel();
    w->TxtDC->setText(QStringLiteral("BCA"));
    w->TxtNoDC->setText(QStringLiteral("1234"));
    w->Optbayardebit->setChecked(true);
    w->TxtNoDC->setFocus();
    key(w->TxtNoDC, Qt::Key_Escape);
    EXPECT_TRUE(w->TxtDC->text().isEmpty());
    EXPECT_TRUE(w->TxtNoDC->text().isEmpty());
    EXPECT_TRUE(w->Optbayarkas->isChecked());
    EXPECT_EQ(w->focusWidget(), w->tbayar);

    w->TxtLain->setFocus();
    EXPECT_TRUE(w->Optbayarlain->isChecked());
    type(w->TxtLain, QStringLiteral("transfer"));
    key(w->TxtLain, Qt::Key_Escape);
    EXPECT_TRUE(w->TxtLain->text().isEmpty());
    EXPECT_TRUE(w->Optbayarkas->isChecked());
}

TEST_F(PaymentPanelTest, PastedControlCharactersNeverReachTheStoredTexts)
{
    Tpenjualan* w = openPanel();
    const QString pasted = QStringLiteral("12") + QChar(0x09) + "34" + QChar(0x0A) + QChar(0x1B) + "56" + QChar(0);
    for (QLineEdit* box : {w->TxtNoDC, w->TxtNoCC, w->TxtLain}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->clear();
        QGuiApplication::clipboard()->setText(pasted);
        box->paste();
        EXPECT_EQ(box->text(), "123456");
    }
}

TEST_F(PaymentPanelTest, DiscountAndVoucherLowerTheDueOnce)
{
    Tpenjualan* w = openPanel(QStringLiteral("C1"));
    w->Text17->setText(QStringLiteral("10,000.00"));
    w->saleForTesting().customer.voucherBalance = NumberOr0(w->Text17->text());
    key(w->tbayar, Qt::Key_Escape);  // the panel opened again: the balance read at opening
    w->OpenPayment();
    const double lineDiscounts = Val(w->TotDis->text());

    type(w->tbayar, QStringLiteral("d"));
    w->Text6->selectAll();
    type(w->Text6, QStringLiteral("10%"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("6250.05"));
    EXPECT_EQ(w->txtsisa->text(), QStringLiteral("56,250.45"));
    EXPECT_EQ(w->tkembali->text(), QStringLiteral("-56,250.45"));
    EXPECT_DOUBLE_EQ(Val(w->TotDis->text()), lineDiscounts + 6250.05);
    type(w->Text6, QStringLiteral("%"));  // 6250.05 % is no percentage: discarded
    EXPECT_EQ(w->Text6->text(), QStringLiteral("6250.05"));
    key(w->Text6, Qt::Key_Return);
    EXPECT_EQ(w->Text6->text(), QStringLiteral("6,250.05"));
    EXPECT_TRUE(w->Frame5->isVisibleTo(w));

    // Voucher above the balance with the lock on: refused, back to 0.
    w->tbayar->setFocus();
    type(w->tbayar, QStringLiteral("v"));
    EXPECT_EQ(w->Text20->text(), QStringLiteral("56,250.45"));
    folder->messages().clear();
    w->Text19->selectAll();
    type(w->Text19, QStringLiteral("15000"));
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral(" Over Limit ! ")});
    EXPECT_EQ(w->Text22->text(), QStringLiteral("10,000.00"));
    w->Text19->selectAll();
    type(w->Text19, QStringLiteral("2500"));
    key(w->Text19, Qt::Key_Return);
    EXPECT_EQ(w->Text19->text(), QStringLiteral("2,500.00"));
    EXPECT_EQ(w->Text21->text(), QStringLiteral("53,750.45"));
    EXPECT_EQ(w->Text22->text(), QStringLiteral("7,500.00"));
    EXPECT_EQ(w->txtsisa->text(), QStringLiteral("53,750.45"));

    // The discount frame shown again keeps its base: the discount is not taken twice.
    w->tbayar->setFocus();
    type(w->tbayar, QStringLiteral("d"));  // hides it
    type(w->tbayar, QStringLiteral("d"));
    EXPECT_EQ(w->Text10->text(), QStringLiteral("60,000.50"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("6250.05"));  // the focus rewrite
    EXPECT_EQ(w->txtsisa->text(), QStringLiteral("53,750.45"));

    // With the lock off the balance may go below zero.
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'lockvoucher'"));
    TypeOver(w->Text19, QStringLiteral("12000"));
    EXPECT_EQ(w->Text22->text(), QStringLiteral("-2,000.00"));

    // Esc leaves the panel and takes both off.
    w->tbayar->setFocus();
    key(w->tbayar, Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(w->payment().Due(), 62500.5);
    EXPECT_DOUBLE_EQ(Val(w->TotDis->text()), lineDiscounts);
}

// The discount and voucher boxes take, typed, pasted or set, only a number that brings the
// due it reduces towards zero; anything else is refused with one message and the box
// keeps what it held.
TEST_F(PaymentPanelTest, DiscountAndVoucherBoxesTakeOnlyAmountsWithinTheDue)
{
    const QString discountRefusal = QStringLiteral(" Maaf, diskon harus antara 0 dan Total Transaksi ! ");
    const QString voucherRefusal = QStringLiteral(" Maaf, voucher harus antara 0 dan Total Transaksi ! ");
    enum Way { Paste, Type };
    const struct {
        const char* name;
        bool isReturn;  // a return of 2 x 25,000: due -50,000; otherwise 62,500.50 due
        Way way;
        const char* text;
        const char* after;  // the box afterwards
        bool refusedAsNoNumber;  // the number check's message
        bool refusedAsBeyondTheDue;  // the due's message
        double due;
    } cases[] = {
        {"junk grouping", false, Paste, "12,34,56", "1000", true, false, 61500.5},
        {"half a group", false, Paste, "5,5", "1000", true, false, 61500.5},
        {"letters", false, Paste, "abc", "1000", true, false, 61500.5},
        {"exponent", false, Paste, "1e308", "1000", true, false, 61500.5},
        {"negative", false, Paste, "-5000", "1000", false, true, 61500.5},
        {"negative typed", false, Type, "-5", "1000", false, true, 61500.5},
        {"over the due", false, Paste, "99,999,999", "1000", false, true, 61500.5},
        {"over the due typed", false, Type, "70000", "7000", false, true, 55500.5},
        {"exactly the due", false, Paste, "62,500.50", "62,500.50", false, false, 0},
        {"a return lowered", true, Paste, "-6,600.00", "-6,600.00", false, false, -43400},
        {"a return raised", true, Paste, "6600", "-1000", false, true, -49000},
        {"a return beyond its refund", true, Paste, "-50,000.01", "-1000", false, true, -49000},
        {"a return wholly taken off", true, Paste, "-50000", "-50000", false, false, 0},
    };
    for (const bool voucher : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (voucher ? " (voucher)" : " (discount)"));
            Tpenjualan* w = open();
            w->show();
            QApplication::setActiveWindow(w);
            if (c.isReturn) {
                placeLines(w, {{"A1", "", "-2", "", "25,000.00"}});
                w->saleForTesting().returnPaidBy = QStringLiteral("Kredit");
            } else {
                fillThreeLines(w);
            }
            chooseCustomer(w, QStringLiteral("CASH"));
            w->Text17->setText(QStringLiteral("100,000,000.00"));  // no voucher limit in the way
            w->saleForTesting().customer.voucherBalance = NumberOr0(w->Text17->text());
            if (w->Frame6->isVisibleTo(w)) key(w->tbayar, Qt::Key_Escape);  // opened again, with that balance
            w->OpenPayment();
            w->tbayar->setFocus();
            type(w->tbayar, QString::fromLatin1(voucher ? "v" : "d"));
            QLineEdit* box = voucher ? w->Text19 : w->Text6;
            ASSERT_TRUE(box->hasFocus());
            TypeOver(box, QString::fromLatin1(c.isReturn ? "-1000" : "1000"));  // the amount taken first
            folder->messages().clear();
            box->selectAll();
            if (c.way == Paste) {
                QGuiApplication::clipboard()->setText(QString::fromLatin1(c.text));
                box->paste();
            } else {
                type(box, QString::fromLatin1(c.text));
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(box->text(), QString::fromLatin1(c.after));
            QStringList messages;
            if (c.refusedAsNoNumber) messages << kNotANumberMessage;
            if (c.refusedAsBeyondTheDue) messages << (voucher ? voucherRefusal : discountRefusal);
            EXPECT_EQ(folder->messages().texts(), messages);
            EXPECT_DOUBLE_EQ(w->payment().Due(), c.due);
            EXPECT_EQ(w->txtsisa->text(), FormatStandard(c.due));
            closeScreen();
        }
    }
}

// Text typed into the discount or voucher box is read when it is entered as a paste is
// read at once: what is no number is refused with the number box's message, the box goes
// back to the amount it last took and keeps the focus; "-0" and an empty box are 0.
TEST_F(PaymentPanelTest, TypedJunkInTheDiscountAndVoucherBoxesIsRefusedOnEnter)
{
    const struct {
        const char* typed;
        const char* after;  // the box after Enter
        bool refused;
        double due;
    } cases[] = {
        {"5000-", "5000", true, 57500.5}, {"1.2.3", "1.2", true, 62499.3}, {"--5", "1000", true, 61500.5},
        {"-0", "0", false, 62500.5},      {"", "0", false, 62500.5},       {"5000", "5,000.00", false, 57500.5},
    };
    for (const bool voucher : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (voucher ? " (voucher)" : " (discount)"));
            Tpenjualan* w = openPanel();
            w->Text17->setText(QStringLiteral("100,000,000.00"));  // no voucher limit in the way
            w->saleForTesting().customer.voucherBalance = NumberOr0(w->Text17->text());
            if (w->Frame6->isVisibleTo(w)) key(w->tbayar, Qt::Key_Escape);  // opened again, with that balance
            w->OpenPayment();
            w->tbayar->setFocus();
            type(w->tbayar, QString::fromLatin1(voucher ? "v" : "d"));
            QLineEdit* box = voucher ? w->Text19 : w->Text6;
            QWidget* frame = voucher ? w->Frame14 : w->Frame5;
            TypeOver(box, QStringLiteral("1000"));
            box->selectAll();
            type(box, QString::fromLatin1(c.typed));
            if (!*c.typed) box->clear();
            folder->messages().clear();
            key(box, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(box->text(), QString::fromLatin1(c.after));
            EXPECT_EQ(folder->messages().texts(), c.refused ? QStringList {kNotANumberMessage} : QStringList {});
            EXPECT_DOUBLE_EQ(w->payment().Due(), c.due);
            EXPECT_EQ(w->txtsisa->text(), FormatStandard(c.due));
            EXPECT_EQ(box->hasFocus(), c.refused);
            EXPECT_EQ(frame->isVisibleTo(w), c.refused || c.due != 62500.5);
            closeScreen();
        }
    }
}

TEST_F(PaymentPanelTest, ExitReturnAndHelpButtons)
{
    Tpenjualan* w = open();
    w->show();
    fillThreeLines(w);
    folder->messages().clear();
    w->Command2->click();
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral(" Masih ada transaksi yang belum selesai ")});
    EXPECT_TRUE(w->isVisible());

    int returnPicks = 0;
    PaymentPeers::SetReturnPicker([&] { ++returnPicks; });
    folder->messages().clear();
    w->cmdRetur->click();
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Data penjualan masih ada isinya")});
    EXPECT_EQ(returnPicks, 0);

    w->Command1->click();
    QWidget* tips = QApplication::activeWindow();
    (void)tips;
    bool found = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("Tips") && top->isVisible()) found = true;
    EXPECT_TRUE(found);

    w->NewSale();
    folder->messages().clear();
    w->cmdRetur->click();
    EXPECT_EQ(returnPicks, 1);
    w->Command2->click();
    flushDeletes();
    EXPECT_FALSE(Windows::find<Tpenjualan>());
}

TEST_F(PaymentPanelTest, PrintGoesToTheReceiptOutput)
{
    std::vector<SaleReceiptRequest> printed;
    PaymentPeers::SetReceiptPrinter([&](const SaleReceiptRequest& r) { printed.push_back(r); });
    Tpenjualan* w = open();
    w->show();
    // A sale not saved has no receipt, whatever route reaches the print.
    w->cmdcetak->setEnabled(true);
    w->cmdcetak->click();
    EXPECT_TRUE(printed.empty());
    markSaved(w);
    w->cmdcetak->click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].saleNumber, w->txtnomor->text());
    EXPECT_EQ(w->focusWidget(), w->cmdbaru);
}

// After a save the print button has the focus: Enter prints, once per key (a key held
// down prints once), and the pay and save buttons take Enter as their click.
TEST_F(PaymentPanelTest, EnterOnAFocusedButtonPressesIt)
{
    std::vector<SaleReceiptRequest> printed;
    PaymentPeers::SetReceiptPrinter([&](const SaleReceiptRequest& r) { printed.push_back(r); });
    Tpenjualan* w = openPanel();
    ASSERT_TRUE(w->CmdSimpan2->isVisibleTo(w));
    w->CmdSimpan2->setFocus();
    key(w->CmdSimpan2, Qt::Key_Return);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].kind, SaleSaveKind::Cash);

    markSaved(w);  // as the store leaves the sale it saved
    w->cmdcetak->setEnabled(true);
    w->cmdcetak->show();
    w->cmdcetak->setFocus();
    key(w->cmdcetak, Qt::Key_Return);
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_EQ(w->focusWidget(), w->cmdbaru);
    w->cmdcetak->setFocus();
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(w->cmdcetak, &held);
    EXPECT_EQ(printed.size(), 1u);
}

TEST_F(PaymentPanelTest, ReceivablesOnDoubleClick)
{
    std::vector<ReceivablesView> shown;
    PaymentPeers::SetReceivablesWindow([&](const ReceivablesView& v) { shown.push_back(v); });
    Tpenjualan* w = open();
    chooseCustomer(w, QStringLiteral("C1"));
    folder->messages().clear();
    QTest::mouseDClick(w->TPiutang, Qt::LeftButton);
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, QStringLiteral("Tidak ada piutang pada pelanggan tersebut!"));
    EXPECT_EQ(folder->messages().boxes[0].title, QStringLiteral("PESAN"));
    EXPECT_EQ(folder->messages().boxes[0].icon, MsgIcon::None);
    EXPECT_TRUE(shown.empty());

    folder->exec(QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, debet, kredit, sisa, Status) "
                                "VALUES ('RN1', '2026-03-02', 'C1', 500, 0, 500, 'b')"));
    QTest::mouseDClick(w->TPiutang, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].txtkode, QStringLiteral("C1"));
    EXPECT_DOUBLE_EQ(shown[0].list.sisa, 500);
}

TEST_F(PaymentPanelTest, PasswordApprovalIsBoundToCustomerAndSale)
{
    std::function<void()> match, giveUp;
    QString asked;
    PaymentPeers::SetPasswordWindow([&](const QString& kode, std::function<void()> m, std::function<void()> g) {
        asked = kode;
        match = std::move(m);
        giveUp = std::move(g);
    });
    Tpenjualan* w = openPanel(QStringLiteral("C1"));
    w->cmdsimpan->setEnabled(false);
    w->AskCustomerPassword();
    EXPECT_EQ(asked, QStringLiteral("C1"));
    giveUp();
    EXPECT_TRUE(w->cmdsimpan->isEnabled());
    match();
    EXPECT_FALSE(w->cmdSimpanPass->isHidden());
    EXPECT_EQ(w->focusWidget(), w->cmdSimpanPass);

    // A reset hides the button, and an approval given for the earlier sale does nothing.
    w->NewSale();
    EXPECT_TRUE(w->cmdSimpanPass->isHidden());
    chooseCustomer(w, QStringLiteral("C1"));
    match();
    EXPECT_TRUE(w->cmdSimpanPass->isHidden());

    // Another customer chosen hides the button too.
    w->AskCustomerPassword();
    match();
    EXPECT_FALSE(w->cmdSimpanPass->isHidden());
    chooseCustomer(w, QStringLiteral("C2"));
    EXPECT_TRUE(w->cmdSimpanPass->isHidden());
}

}  // namespace

namespace {

TEST_F(PaymentPanelTest, PasswordWindowAsTheSaveOpensIt)
{
    folder->exec(QStringLiteral("DELETE FROM pelanggan WHERE kode IN ('P1', 'P2', 'P3', 'P4', 'P5')"));
    folder->exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, pass) VALUES ('P1', 'A', 'Rahasia'), "
                                "('P2', 'B', ' spasi '), ('P3', 'C', NULL), ('P4', 'D', '')"));
    Tpenjualan* w = openPanel(QStringLiteral("P1"));
    const struct {
        const char* kode;
        const char* typed;
        bool match;
    } cases[] = {
        {"P1", "  Rahasia ", true}, {"P1", "rahasia", false}, {"P2", " spasi ", false},
        {"P3", "x", false},         {"P4", "", false},        {"P5", "baru", true},  // added after the first opening
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kode);
        if (QLatin1String(c.kode) == QLatin1String("P5"))
            folder->exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, pass) VALUES ('P5', 'E', 'baru')"));
        // The customer is chosen while the sale is entered, and the panel opened again.
        key(w->tbayar, Qt::Key_Escape);
        chooseCustomer(w, QString::fromLatin1(c.kode));
        w->OpenPayment();
        w->AskCustomerPassword();
        Passw* p = Windows::find<Passw>();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Otorisasi Password"));
        EXPECT_EQ(p->Text1->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(p->Text1->text().isEmpty());  // cleared at every show
        EXPECT_FALSE(p->txtkode->isVisibleTo(p));
        folder->messages().clear();
        p->Text1->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(p->Text1, Qt::Key_Return);
        if (c.match) {
            EXPECT_TRUE(folder->messages().boxes.empty());
            EXPECT_FALSE(p->isVisible());
            EXPECT_TRUE(w->cmdSimpanPass->isVisibleTo(w));
        } else {
            EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral(" Password salah... ")});
            EXPECT_TRUE(p->isVisible());
            EXPECT_FALSE(w->cmdSimpanPass->isVisibleTo(w));
        }
        w->cmdSimpanPass->hide();
    }

    // "Keluar" enables the ordinary save and closes the window.
    w->cmdsimpan->setEnabled(false);
    w->AskCustomerPassword();
    Windows::find<Passw>()->cmdbatal->click();
    flushDeletes();
    EXPECT_TRUE(w->cmdsimpan->isEnabled());
    EXPECT_FALSE(Windows::find<Passw>());
}

TEST_F(PaymentPanelTest, ReceivablesWindowFillsAndRefills)
{
    folder->exec(QStringLiteral(
        "INSERT INTO piutang (nomor, tanggal, kode_pelanggan, no_ref, keterangan, debet, kredit, sisa, Status) VALUES "
        "('RN2', '2026-03-02', 'C1', 'S2', 'b', 300, 100, 200, 'b'),"
        "('RN1', '2026-03-02', 'C1', 'S1', 'a', 500, 0, 500, 'b'),"
        "('RN9', '2026-01-01', 'C1', 'S9', 'lunas', 900, 900, 0, 'l')"));
    Tpenjualan* w = open();
    chooseCustomer(w, QStringLiteral("C1"));
    // The customer's figures as the sale took them when the customer was chosen.
    w->saleForTesting().customer.creditLimit = 1000000;
    w->saleForTesting().customer.receivables = 999;
    w->ShowCustomerReceivables();
    bpiutang1* b = Windows::find<bpiutang1>();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    ASSERT_EQ(b->flexgrid->rowCount(), 3);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(b->flexgrid->item(0, c)->text(), bpiutang1::Headings()[c]);
    EXPECT_EQ(b->flexgrid->item(1, 6)->text(), QStringLiteral("RN1"));
    EXPECT_EQ(b->flexgrid->item(2, 1)->text(), QStringLiteral("S2"));
    EXPECT_EQ(b->flexgrid->item(1, 0)->text(), QStringLiteral("02/03/2026"));
    EXPECT_EQ(b->flexgrid->item(2, 4)->text(), QStringLiteral("100.00"));
    EXPECT_EQ(b->Text2->text(), QStringLiteral("999.00"));  // as the sale took it
    EXPECT_EQ(b->Text1->text(), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(b->tpiutang->text(), QStringLiteral("800.00"));
    EXPECT_EQ(b->tbayar->text(), QStringLiteral("100.00"));
    EXPECT_EQ(b->spiutang->text(), QStringLiteral("700.00"));

    folder->exec(QStringLiteral("UPDATE piutang SET Status = 'l' WHERE nomor = 'RN2'"));
    w->ShowCustomerReceivables();
    EXPECT_EQ(Windows::find<bpiutang1>(), b);
    EXPECT_EQ(b->flexgrid->rowCount(), 2);
    EXPECT_EQ(b->spiutang->text(), QStringLiteral("500.00"));
}

}  // namespace

namespace {

TEST_F(PaymentPanelTest, PoleDisplayGetsEachPaymentMoment)
{
    Tpenjualan* w = openPanel();
    const QByteArray frame = PoleDisplay::PoleClearCommand + PoleDisplay::PoleCursorCommand(0);
    const QByteArray opened = port(w)->all();
    EXPECT_TRUE(opened.contains(frame + pole("Total :", 10, "62,501").toLatin1()));  // the panel opened
    EXPECT_TRUE(opened.endsWith(frame + pole("Total :", 5, "62,500.5").toLatin1()));  // "0" paid

    TypeOver(w->tbayar, QStringLiteral("7000"));
    port(w)->pieces.clear();
    type(w->tbayar, QStringLiteral("0"));
    // Once for the amount, once more as the big label follows it.
    EXPECT_EQ(port(w)->all(), (frame + pole("Bayar :", 7, "70,000").toLatin1()).repeated(2));
    key(w->tbayar, Qt::Key_Return);
    EXPECT_TRUE(port(w)->all().endsWith(frame + pole("Kembalian :", 7, "7,500").toLatin1()));
    w->tbayar->setFocus();
    key(w->tbayar, Qt::Key_Escape);
    // The panel is hidden first, so the display goes back to the current line.
    EXPECT_EQ(w->txtpole->text(), pole("Bayar :", 7, "62,501"));
    EXPECT_FALSE(port(w)->all().endsWith(frame + pole("Kembalian :", 7, "7,500").toLatin1()));
}

// The pole display shows the due the panel shows after every change of the payment, a
// discount or voucher taken while nothing is paid included.
TEST_F(PaymentPanelTest, ThePoleShowsTheDueOfThePanelAfterEveryChange)
{
    Tpenjualan* w = openPanel(QStringLiteral("C1"));
    const QByteArray frame = PoleDisplay::PoleClearCommand + PoleDisplay::PoleCursorCommand(0);
    const auto poleShowsTheDue = [&] {
        const QString line = Payment::PoleLine(QStringLiteral("Total :"), 13, w->txtsisa->text());
        EXPECT_EQ(w->txtpole->text(), line);
        EXPECT_TRUE(port(w)->all().endsWith(frame + line.toLatin1())) << port(w)->all().right(40).toStdString();
    };
    type(w->tbayar, QStringLiteral("d"));
    w->Text6->selectAll();
    type(w->Text6, QStringLiteral("2500"));
    key(w->Text6, Qt::Key_Return);
    EXPECT_EQ(w->txtsisa->text(), QStringLiteral("60,000.50"));
    poleShowsTheDue();
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'lockvoucher'"));
    w->tbayar->setFocus();
    type(w->tbayar, QStringLiteral("v"));
    w->Text19->selectAll();
    type(w->Text19, QStringLiteral("500"));
    EXPECT_EQ(w->txtsisa->text(), QStringLiteral("59,500.50"));
    poleShowsTheDue();
}

}  // namespace

TEST_F(PaymentPanelTest, CardButtonsOpenTheirPickerWhichFillsTheCardBox)
{
    folder->exec(QStringLiteral("INSERT INTO debitcard (jenis, kode, nama) VALUES ('DC', 'B1', 'BCA'), "
                                "('CC', 'V', 'VISA')"));
    Tpenjualan* w = openPanel();
    const auto choose = [](const char* picker) {
        QWidget* p = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(picker) && t->isVisible()) p = t;
        ASSERT_NE(p, nullptr) << picker;
        auto* pick = p->findChild<QPushButton*>(QStringLiteral("cmdpilih"));
        ASSERT_NE(pick, nullptr);
        QTest::mouseClick(pick, Qt::LeftButton);
    };
    QTest::mouseClick(w->cmddebit, Qt::LeftButton);
    EXPECT_TRUE(w->Optbayardebit->isChecked());
    choose("Debit");
    EXPECT_EQ(w->TxtDC->text(), QStringLiteral("BCA"));

    QTest::mouseClick(w->cmdcredit, Qt::LeftButton);
    EXPECT_TRUE(w->Optbayarkredit->isChecked());
    choose("credit");
    EXPECT_EQ(w->TxtCC->text(), QStringLiteral("VISA"));
}

namespace {

// Fault: the discount box's own writes (Enter's "1,234.57", the focus's "1234.57") reached
// the till as if typed: going back into the box took the discount again and cleared the
// amount paid. The till keeps the discount as typed, whatever the box shows of it.
TEST_F(PaymentPanelTest, ADiscountIsKeptAsTypedWhateverTheBoxShowsOfIt)
{
    const struct {
        const char* typed;
        const char* shown;  // after Enter
        const char* edited;  // the box focused again
        double kept;
    } cases[] = {
        {"1234.567", "1,234.57", "1234.57", 1234.57},
        {"5000", "5,000.00", "5000", 5000},
        {"10%", "6,250.05", "6250.05", 6250.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        saves.clear();
        Tpenjualan* w = openPanel(QStringLiteral("C1"));
        type(w->tbayar, QStringLiteral("d"));
        ASSERT_TRUE(w->Text6->hasFocus());
        TypeOver(w->Text6, QString::fromLatin1(c.typed));
        key(w->Text6, Qt::Key_Return);
        EXPECT_EQ(w->Text6->text(), QString::fromLatin1(c.shown));
        ASSERT_TRUE(w->tbayar->hasFocus());
        TypeOver(w->tbayar, QStringLiteral("70000"));
        w->Text6->setFocus();
        EXPECT_EQ(w->Text6->text(), QString::fromLatin1(c.edited));
        key(w->Text6, Qt::Key_Escape);
        EXPECT_DOUBLE_EQ(w->payment().discount(), c.kept);
        EXPECT_EQ(w->tbayar->text(), QStringLiteral("70000"));
        EXPECT_EQ(w->payment().paid(), 70000);
        key(w->tbayar, Qt::Key_Return);
        key(w->Optbayarkas, Qt::Key_Return);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_DOUBLE_EQ(saves[0].payment.globalDiscount, c.kept);
        EXPECT_DOUBLE_EQ(saves[0].payment.paid, 70000);
        closeScreen();
    }
}

// The refund a return offers is the till's: the box shows it, and a write of the box by the
// screen is never read back as an amount paid. What the cashier types still is.
TEST_F(PaymentPanelTest, TheRefundOfferedIsTheTillsNotTheBoxs)
{
    const struct {
        const char* kind;
        const char* shown;
        double offered;
    } cases[] = {{"Kas", "-50,000.00", -50000}, {"Kredit", "0.00", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Tpenjualan* r = openReturnPanel(QString::fromLatin1(c.kind), QStringLiteral("C1"));
        EXPECT_EQ(r->tbayar->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(r->payment().paid(), c.offered);
        const QString change = r->tkembali->text();
        r->tbayar->setText(QStringLiteral("-1"));
        EXPECT_EQ(r->payment().paid(), c.offered);
        EXPECT_EQ(r->tkembali->text(), change);
        TypeOver(r->tbayar, QStringLiteral("-40000"));
        EXPECT_EQ(r->payment().paid(), -40000);
        closeScreen();
    }
}

// A card's name comes from its picker straight into the payment; its box only shows it, and
// Esc in the number box clears both.
TEST_F(PaymentPanelTest, APickedCardNamesTheMeansWithoutItsBox)
{
    folder->exec(QStringLiteral("INSERT INTO debitcard (jenis, kode, nama) VALUES ('DC', 'B1', 'BCA')"));
    Tpenjualan* w = openPanel(QStringLiteral("C1"));
    QTest::mouseClick(w->cmddebit, Qt::LeftButton);
    QWidget* picker = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String("Debit") && t->isVisible()) picker = t;
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("cmdpilih")), Qt::LeftButton);
    EXPECT_EQ(w->payment().means.debitCard, QStringLiteral("BCA"));
    ASSERT_TRUE(w->TxtNoDC->hasFocus());
    w->TxtDC->setText(QStringLiteral("MANDIRI"));  // the screen's own write
    EXPECT_EQ(w->payment().means.debitCard, QStringLiteral("BCA"));
    type(w->TxtNoDC, QStringLiteral("4111"));
    EXPECT_EQ(w->payment().means.debitNumber, QStringLiteral("4111"));
    key(w->TxtNoDC, Qt::Key_Escape);
    EXPECT_TRUE(w->payment().means.debitCard.isEmpty());
    EXPECT_TRUE(w->payment().means.debitNumber.isEmpty());
    EXPECT_EQ(w->payment().kind(), PaymentKind::Cash);
}

// The save the customer's password approved goes when the sale's customer changes, chosen
// by keys; a write of the code box by the screen changes no customer and hides nothing.
TEST_F(PaymentPanelTest, TheApprovedSaveGoesWithTheCustomerNotWithTheCodeBox)
{
    folder->exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, status2) VALUES ('K2', 'KEDUA', 'a')"));
    std::function<void()> match;
    PaymentPeers::SetPasswordWindow(
        [&](const QString&, std::function<void()> m, std::function<void()>) { match = std::move(m); });
    Tpenjualan* w = openPanel(QStringLiteral("C1"));
    w->AskCustomerPassword();
    match();
    ASSERT_FALSE(w->cmdSimpanPass->isHidden());
    w->txtkode->setText(QStringLiteral("C1 "));
    EXPECT_FALSE(w->cmdSimpanPass->isHidden());

    key(w->tbayar, Qt::Key_Escape);
    TypeOver(w->txtkode, QStringLiteral("K2"));
    key(w->txtkode, Qt::Key_Return);
    ASSERT_EQ(w->sale().customer.code, QStringLiteral("K2"));
    EXPECT_TRUE(w->cmdSimpanPass->isHidden());
}

}  // namespace
