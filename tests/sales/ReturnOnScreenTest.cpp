// A stored sale loaded by Retur and worked by keys as a cashier works it: what the total,
// the big figure, the pole and the payment panel show is, from the load and after every
// change, what the return pays and the store takes; a returned line keeps the price its sale
// charged; what settles the sale's receivable is said to settle it, never handed out as
// change; and a return returns a sale, nothing else.
#include <QTest>
#include <functional>
#include <vector>

#include "../core/CoreFixture.h"
#include "SalesFixture.h"
#include "core/PoleDisplay.h"
#include "core/ReturnOfSale.h"
#include "core/SaleReturns.h"
#include "core/SaleStore.h"
#include "core/SaleTotals.h"
#include "core/Till.h"
#include "platform/NumberFormat.h"

namespace {

using namespace SaleGrid;

struct Sold {
    const char* kode;
    double qty;
    double price;
    double discountPercent = 0;
};

// How the sale was paid: in full in cash, all on account, part on account, or in full by a
// card or other means.
enum class Paid { Cash, OnAccount, PartOnAccount, Debit, Credit, Other };

class ReturnOnScreenTest : public SalesTest {
public:  // the cases below act on it
    void SetUp() override
    {
        SalesTest::SetUp();
        coretest::AddShop(folder->db());
        folder->exec("UPDATE barang SET ppn = 'y'");
        GlobalSettings::instance().ScaleBarcodesEnabled = false;
        folder->exec("UPDATE jumlahakhir SET Status = 'y'");
        setVat("n", "y");
    }

    // VAT on ("y") or off, in the prices ("y") or on top, at 11 %.
    void setVat(const char* on, const char* included)
    {
        folder->exec("UPDATE tambahan SET Status = ? WHERE aplikasi = 'statusppn'", {QLatin1String(on)});
        folder->exec("DELETE FROM tambahan WHERE aplikasi = 'includeppn'");
        folder->exec("INSERT INTO tambahan (aplikasi, Status) VALUES ('includeppn', ?)", {QLatin1String(included)});
        folder->exec("UPDATE tambahan SET Status = '11' WHERE aplikasi = 'ppncashier'");
    }

    // A sale to C1 of the lines, priced and taxed as the totals do under the settings of now,
    // stored as paid; its number.
    QString storeSale(const std::vector<Sold>& sold, double discount, double voucher, Paid paid = Paid::Cash)
    {
        const VatSettings vat = VatSettings::Load(folder->db());
        std::vector<SaleDraft::Line> lines;
        std::vector<LineAmounts> amounts;
        for (const Sold& s : sold) {
            const QString kode = QLatin1String(s.kode);
            const QString unit = kode == "C3" ? "KG" : "PCS";
            SaleDraft::Line l = coretest::Line(kode, kode == "C3" ? "BERAS" : "SABUN", unit, s.qty, s.price,
                                               kode == "C3" ? 10000 : 1500);
            l.discountPercent = s.discountPercent;
            l.vatFlag = true;
            SaleGrid::Line g;
            g.qty = s.qty;
            g.price = s.price;
            g.discountPercent = s.discountPercent;
            g.vatFlag = "y";
            amounts.push_back(SaleTotals::ComputeLine(g, vat));
            l.total = g.total;
            l.vat = g.vat;
            lines.push_back(l);
        }
        SaleDraft d = coretest::Draft("C1", "BUDI", std::move(lines), 0);
        const SaleTotalsResult t = SaleTotals::Sum(amounts, 0, 0);
        d.payment.saleTotal = t.txttotal;
        d.payment.vat = t.txtppn;
        d.payment.globalDiscount = discount;
        d.payment.voucher = voucher;
        coretest::WorkOutPayment(d);
        d.payment.paid = paid == Paid::OnAccount ? 0 : paid == Paid::PartOnAccount ? d.payment.due / 2 : d.payment.due;
        d.payment.kind = paid == Paid::Debit ? PaymentKind::Debit
            : paid == Paid::Credit           ? PaymentKind::Credit
            : paid == Paid::Other            ? PaymentKind::Other
                                             : PaymentKind::Cash;
        d.payment.cardName = QStringLiteral("BCA");
        d.payment.note = QStringLiteral("TRANSFER");
        coretest::WorkOutPayment(d);
        const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
        EXPECT_TRUE(r.ok()) << r.message.text.toStdString();
        return r.number;
    }

    Tpenjualan* loadReturn(const QString& number)
    {
        w = open();
        w->show();
        QApplication::setActiveWindow(w);
        folder->messages().clear();
        EXPECT_TRUE(w->LoadSaleForReturn(number)) << folder->messages().texts().join('|').toStdString();
        return w;
    }

    void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    // Onto line `row` with a click, Tab to its quantity and `qty` typed over it with Enter.
    void typeQuantity(int row, const QString& qty)
    {
        clickRow(w, row);
        ASSERT_EQ(w->CurrentRow, row);
        typeOverQuantity(w, qty);
    }
    // ... and the line finished from the price box on: Enter there, Enter in the discount box.
    void finishLine()
    {
        ASSERT_EQ(focused(), QStringLiteral("jual"));
        key(Qt::Key_Return);
        ASSERT_EQ(focused(), QStringLiteral("TDis"));
        key(Qt::Key_Return);
    }
    void changeQuantity(int row, const QString& qty)
    {
        ASSERT_NO_FATAL_FAILURE(typeQuantity(row, qty));
        ASSERT_NO_FATAL_FAILURE(finishLine());
    }
    // Line `row` removed with the delete button, the question answered Yes.
    void removeLine(int row)
    {
        clickRow(w, row);
        folder->messages().script = {MsgAnswer::Yes};
        w->tombol->click();
        folder->messages().script.clear();
    }

    QString pole() { return poleShows(w); }

    // The total, the big figure and the pole show `due` (whole rupiah on the big figure and
    // the pole, as they show amounts).
    void expectShows(double due)
    {
        EXPECT_EQ(w->txttotal1->text().toStdString(), FormatStandard(due).toStdString());
        EXPECT_EQ(w->lblInfoHarga->text().toStdString(), FormatNumber(due, kWhole).toStdString());
        EXPECT_TRUE(pole().endsWith(FormatNumber(due, kWhole))) << pole().toStdString();
    }

    // "/" from the code box, as the cashier opens the payment: whether the panel shows.
    bool openPanel()
    {
        w->tkode->setFocus();
        QTest::keyClick(w->tkode, '/');
        return w->Frame6->isVisibleTo(w);
    }

    // The panel opens on the due shown; Esc goes back to the lines.
    double dueAtPayment()
    {
        EXPECT_TRUE(openPanel());
        const double due = w->payment().Due();
        QTest::keyClick(w->tbayar, Qt::Key_Escape);
        return due;
    }

    // "/", Enter on the amount as the panel offers it, Enter on the kind: saved. The return's
    // stored due.
    double payAndStore()
    {
        openPanel();
        QTest::keyClick(w->tbayar, Qt::Key_Return);
        folder->messages().script = {MsgAnswer::Yes};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        folder->messages().script.clear();
        EXPECT_EQ(w->Text8->text(), QStringLiteral("Y")) << folder->messages().texts().join('|').toStdString();
        return folder->scalar("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {w->txtnomor->text()})
            .toDouble();
    }

    Tpenjualan* w = nullptr;
};

// The figures a return shows are what it pays: at the load and after each change by keys,
// the total, the big figure and the pole show the due the payment opens on, and the store
// takes that due.
TEST_F(ReturnOnScreenTest, WhatAReturnShowsIsWhatItPays)
{
    using Step = std::function<void(ReturnOnScreenTest&)>;
    const struct {
        const char* name;
        const char* vatOn;
        const char* vatIncluded;
        std::vector<Sold> lines;
        double discount, voucher;
        double dueAtLoad;  // worked out by hand; 0: the sale's whole due
        std::vector<Step> steps;
    } cases[] = {
        // VAT on top, a line discount in cents: 6,200 less 204.60 (205 charged) plus VAT 659.
        {"VAT on top with a line discount", "y", "n", {{"A1", 2, 3100, 3.3}}, 0, 0, -6654, {}},
        // One item on two lines at one price, one discounted: each line comes back as it was sold.
        {"one item on two lines at one price",
         "n",
         "y",
         {{"A1", 2, 2000}, {"A1", 2, 2000, 10}},
         0,
         0,
         -7600,
         {[](ReturnOnScreenTest& t) { t.changeQuantity(2, "-1"); }}},
        {"a voucher, quantities lowered, a line removed and a quantity raised back",
         "y",
         "y",
         {{"A1", 6, 24770, 2.5}, {"C3", 3, 12345.5}, {"A1", 4, 1999.99}},
         1500,
         5000,
         0,
         {[](ReturnOnScreenTest& t) { t.changeQuantity(1, "-3"); }, [](ReturnOnScreenTest& t) { t.removeLine(2); },
          [](ReturnOnScreenTest& t) { t.changeQuantity(2, "-1"); },
          [](ReturnOnScreenTest& t) { t.changeQuantity(1, "-6"); }}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeScreen();
        setVat(c.vatOn, c.vatIncluded);
        const QString number = storeSale(c.lines, c.discount, c.voucher);
        // The shop's settings since are not the sale's.
        setVat("y", c.vatIncluded[0] == 'y' ? "n" : "y");
        const double whole
            = -folder->scalar("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {number}).toDouble();
        if (c.dueAtLoad != 0) {
            EXPECT_DOUBLE_EQ(whole, c.dueAtLoad);
        }
        loadReturn(number);
        expectShows(whole);
        EXPECT_DOUBLE_EQ(dueAtPayment(), whole);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            c.steps[i](*this);
            if (HasFatalFailure()) return;
            const double due = dueAtPayment();
            expectShows(due);
        }
        const double shown = NumberOr0(w->txttotal1->text());
        EXPECT_DOUBLE_EQ(payAndStore(), shown);
    }
}

// A returned line's quantity changed by keys keeps the price its sale charged, not the item
// master's: in its row, in the price box and on the pole, and the line's VAT is the VAT of all
// its units as the sale charged them.
TEST_F(ReturnOnScreenTest, AReturnedLineKeepsItsSoldPriceAndVat)
{
    setVat("y", "n");
    const QString number = storeSale({{"A1", 3, 24770}}, 0, 0);
    const double vat
        = folder->scalar("SELECT ppn FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ?", {number}).toDouble();
    loadReturn(number);
    // The VAT of the line's three units, as the sale charged them, in the line and the totals.
    EXPECT_EQ(cell(w, 1, ColVatValue).toStdString(), QString::number(-vat).toStdString());
    EXPECT_EQ(w->txtppn->text().toStdString(), FormatStandard(-vat).toStdString());
    EXPECT_EQ(cell(w, 1, ColPrice), QStringLiteral("24,770.00"));

    ASSERT_NO_FATAL_FAILURE(typeQuantity(1, "-2"));
    EXPECT_EQ(w->jual->text(), QStringLiteral("24,770.00"));
    EXPECT_EQ(cell(w, 1, ColPrice), QStringLiteral("24,770.00"));
    EXPECT_EQ(cell(w, 1, ColTotal), QStringLiteral("-49,540.00"));
    EXPECT_TRUE(pole().contains(QStringLiteral("-49,540"))) << pole().toStdString();
    ASSERT_NO_FATAL_FAILURE(finishLine());
    EXPECT_EQ(cell(w, 1, ColPrice), QStringLiteral("24,770.00"));
    EXPECT_EQ(w->sale().line(1).price.value_or(0), 24770);
}

// A return of a sale still owed on account settles what it owes before anything leaves the
// drawer: the panel, the big figure and the pole call that part a settlement, before and after
// the save, and only money handed out is change.
TEST_F(ReturnOnScreenTest, WhatSettlesTheSalesReceivableIsNeverCalledChange)
{
    const struct {
        const char* name;
        Paid paid;
        double settles, paidOut;  // of the refund of 222,000
    } cases[] = {
        {"a sale on account", Paid::OnAccount, 222000, 0},
        {"a sale half on account", Paid::PartOnAccount, 111000, 111000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeScreen();
        const QString number = storeSale({{"A1", 10, 22200}}, 0, 0, c.paid);
        loadReturn(number);
        ASSERT_TRUE(openPanel());
        // The change's caption beside its box.
        const QLabel* caption = w->findChild<QLabel*>(QStringLiteral("lblKembalian"));
        ASSERT_TRUE(caption);
        EXPECT_EQ(w->tbayar->text().toStdString(), FormatStandard(-c.paidOut).toStdString());
        EXPECT_EQ(caption->text().toStdString(), "Bayar Hutang");
        EXPECT_EQ(NumberOr0(w->tkembali->text()), c.settles);
        QTest::keyClick(w->tbayar, Qt::Key_Return);
        const auto expectSettlement = [&] {
            EXPECT_EQ(caption->text().toStdString(), "Bayar Hutang");
            // The big figure shows what is handed out beyond the amount paid: nothing.
            EXPECT_EQ(NumberOr0(w->lblInfoHarga->text()), 0);
            EXPECT_FALSE(pole().contains(QStringLiteral("Kembalian"))) << pole().toStdString();
            EXPECT_EQ(pole().toStdString(), ("Bayar Hutang :" + FormatNumber(c.settles, kWhole)).toStdString());
        };
        expectSettlement();
        folder->messages().script = {MsgAnswer::Yes, MsgAnswer::Yes};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        folder->messages().script.clear();
        ASSERT_EQ(w->Text8->text(), QStringLiteral("Y")) << folder->messages().texts().join('|').toStdString();
        expectSettlement();
        // Stored as the panel said: the receivable settled, the rest paid out.
        const QString back = w->txtnomor->text();
        EXPECT_DOUBLE_EQ(folder->scalar("SELECT SUM(debet) FROM piutang WHERE no_ref = ?", {back}).toDouble(),
                         -c.settles);
        EXPECT_DOUBLE_EQ(
            folder->scalar("SELECT pembayaran FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {back}).toDouble(),
            -c.paidOut);
    }
}

// A return of a sale paid by card or other means is paid back that way: the panel opens on
// the sale's kind with the refund offered as paid back, nothing as change, and the store
// books it in that kind, so the closing's cash column never carries it.
TEST_F(ReturnOnScreenTest, AReturnPaysBackTheWayItsSaleWasPaid)
{
    const struct {
        const char* name;
        Paid paid;
        const char* caraBayar;
        QRadioButton* Tpenjualan::*option;
    } cases[] = {
        {"debit", Paid::Debit, "Debit", &Tpenjualan::Optbayardebit},
        {"credit", Paid::Credit, "Kredit", &Tpenjualan::Optbayarkredit},
        {"other means", Paid::Other, "Lain-lain", &Tpenjualan::Optbayarlain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeScreen();
        const QString number = storeSale({{"A1", 2, 11500}}, 0, 0, c.paid);
        loadReturn(number);
        ASSERT_TRUE(openPanel());
        EXPECT_TRUE((w->*c.option)->isChecked());
        EXPECT_FALSE(w->Optbayarkas->isChecked());
        EXPECT_EQ(w->tbayar->text().toStdString(), FormatStandard(-23000).toStdString());
        EXPECT_EQ(NumberOr0(w->tkembali->text()), 0);
        QTest::keyClick(w->tbayar, Qt::Key_Return);
        folder->messages().script = {MsgAnswer::Yes, MsgAnswer::Yes};
        for (int k = 0; k < 4 && w->Text8->text() != QLatin1String("Y") && !QApplication::activeModalWidget(); ++k)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        folder->messages().script.clear();
        ASSERT_EQ(w->Text8->text(), QStringLiteral("Y")) << folder->messages().texts().join('|').toStdString();
        const QString back = w->txtnomor->text();
        EXPECT_EQ(folder->scalar("SELECT cara_bayar FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {back}).toString(),
                  QLatin1String(c.caraBayar));
        EXPECT_DOUBLE_EQ(
            folder->scalar("SELECT pembayaran FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {back}).toDouble(), -23000);
        EXPECT_DOUBLE_EQ(folder->scalar("SELECT kembali FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {back}).toDouble(),
                         0);
    }
}

// A return returns a sale: a quantity above nought typed over a returned line is refused with
// the message and the line stays taken back, and a return's own number loads nothing.
TEST_F(ReturnOnScreenTest, AReturnReturnsASaleAndNothingElse)
{
    const QString number = storeSale({{"A1", 2, 2000}, {"C3", 1, 12000}}, 0, 0);
    loadReturn(number);
    const QString loadedTotal = w->txttotal1->text();
    for (const char* qty : {"1", "2"}) {
        SCOPED_TRACE(qty);
        folder->messages().clear();
        ASSERT_NO_FATAL_FAILURE(typeQuantity(1, QLatin1String(qty)));
        ASSERT_NO_FATAL_FAILURE(finishLine());
        EXPECT_EQ(folder->messages().texts(), QStringList {Till::ReturnedLineSoldMessage()});
        EXPECT_EQ(w->sale().line(1).qty.value_or(0), -2);
        clickRow(w, 3);  // the line left: it shows as taken back
        EXPECT_EQ(cell(w, 1, ColQty).toStdString(), "-2");
        EXPECT_EQ(w->txttotal1->text().toStdString(), loadedTotal.toStdString());
    }
    EXPECT_DOUBLE_EQ(payAndStore(), -16000);
    const QString returned = w->txtnomor->text();
    EXPECT_EQ(folder
                  ->scalar("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ? AND jumlah_barang >= 0",
                           {returned})
                  .toInt(),
              0);

    // The return's own number, as the transaction picker hands it over: refused, nothing loaded.
    closeScreen();
    w = open();
    w->show();
    folder->messages().clear();
    EXPECT_FALSE(w->LoadSaleForReturn(returned));
    EXPECT_EQ(folder->messages().texts(), QStringList {SaleReturns::ReturnOfReturnMessage(returned)});
    EXPECT_EQ(w->sale().lineCount(), 0);
    EXPECT_FALSE(w->sale().isReturn());
    EXPECT_EQ(cell(w, 1, ColCode), QString());
}

}  // namespace
