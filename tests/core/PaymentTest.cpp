#include <gtest/gtest.h>

#include <functional>

#include "core/CustomerPassword.h"
#include "core/CustomerReceivables.h"
#include "core/Payment.h"
#include "support/ProgramFolder.h"

namespace {

// A sale due 55,000 with 1,000 of line discounts, receivables 20,000, voucher balance 10,000.
Payment opened()
{
    Payment p;
    p.Open(55000, 20000, 10000, 1000);
    return p;
}

TEST(PaymentTest, DueChangeAndTotalsFollowDiscountAndVoucher)
{
    struct Case {
        const char* what;
        double discount, voucher;
        std::optional<double> paid;
        double due, change, text4, totDis, text22;
    };
    const Case cases[] = {
        {"nothing paid", 0, 0, std::nullopt, 55000, -55000, 75000, 1000, 10000},
        {"zero paid", 0, 0, 0.0, 55000, -55000, 75000, 1000, 10000},
        {"exact", 0, 0, 55000.0, 55000, 0, 75000, 1000, 10000},
        {"over", 0, 0, 60000.0, 55000, 5000, 75000, 1000, 10000},
        {"short", 0, 0, 50000.0, 55000, -5000, 75000, 1000, 10000},
        {"amount discount", 5000, 0, 0.0, 50000, -50000, 70000, 6000, 10000},
        {"discount equal to the due", 55000, 0, 0.0, 0, 0, 20000, 56000, 10000},
        {"discount above the due", 60000, 0, 0.0, -5000, 5000, 15000, 61000, 10000},
        {"voucher", 0, 2500, 0.0, 52500, -52500, 72500, 1000, 7500},
        {"discount then voucher", 5000, 2500, 50000.0, 47500, 2500, 67500, 6000, 7500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Payment p = opened();
        p.setDiscount(c.discount);
        p.setVoucher(c.voucher);
        p.setPaid(c.paid);
        EXPECT_DOUBLE_EQ(p.Due(), c.due);
        EXPECT_DOUBLE_EQ(p.Change(), c.change);
        EXPECT_DOUBLE_EQ(p.Text4(), c.text4);
        EXPECT_DOUBLE_EQ(p.TotDis(), c.totDis);
        EXPECT_DOUBLE_EQ(p.Text22(), c.text22);
    }
}

TEST(PaymentTest, PercentDiscountOfTheBase)
{
    Payment p = opened();
    EXPECT_EQ(p.PercentDiscount(10), 5500.0);
    EXPECT_EQ(p.PercentDiscount(99.5), 54725.0);
    for (double refused : {100.0, 150.0, 0.0, -5.0}) EXPECT_FALSE(p.PercentDiscount(refused)) << refused;
    // With a voucher applied the discount base is the due without the discount only.
    p.setVoucher(5000);
    EXPECT_DOUBLE_EQ(p.DiscountBase(), 50000);
    EXPECT_EQ(p.PercentDiscount(10), 5000.0);
}

TEST(PaymentTest, ClearingAndRetypingTheDiscountNeverCountsItTwice)
{
    Payment p = opened();
    p.setDiscount(5000);
    p.setDiscount(0);  // cleared
    EXPECT_DOUBLE_EQ(p.TotDis(), 1000);
    EXPECT_DOUBLE_EQ(p.Due(), 55000);
    p.setDiscount(3000);  // retyped
    EXPECT_DOUBLE_EQ(p.TotDis(), 4000);
    // The frame shown again: its base is still the due without its own reduction.
    EXPECT_DOUBLE_EQ(p.DiscountBase(), 55000);
    p.setDiscount(3000);
    EXPECT_DOUBLE_EQ(p.Due(), 52000);
    // The voucher frame shown again after a voucher: same rule.
    p.setVoucher(2000);
    EXPECT_DOUBLE_EQ(p.VoucherBase(), 52000);
    EXPECT_DOUBLE_EQ(p.Due(), 50000);
}

TEST(PaymentTest, Refusals)
{
    Payment p = opened();
    p.setPaid(55000 + 10000000.0);
    EXPECT_FALSE(p.ChangeTooLarge());  // exactly ten million is accepted
    p.setPaid(55000 + 10000000.01);
    EXPECT_TRUE(p.ChangeTooLarge());
    // A return's refund (a negative due) is never limited; a sale that is no return is
    // limited whatever the sign of its due.
    for (const bool isReturn : {true, false}) {
        Payment r;
        r.Open(-50000, 0, 0, 0, isReturn);
        r.setPaid(20000000.0);
        EXPECT_EQ(r.ChangeTooLarge(), !isReturn) << isReturn;
        r.setPaid(9950000.0);  // a change of exactly ten million
        EXPECT_FALSE(r.ChangeTooLarge()) << isReturn;
    }

    p.setPaid(54999.99);
    EXPECT_TRUE(p.WalkInShortfall());
    p.setPaid(55000.0);
    EXPECT_FALSE(p.WalkInShortfall());
    // The due shown to the cent and paid as shown is paid, whatever binary noise its
    // reductions left (12.3 less 0.1 is 12.200000000000001 in a double): neither a shortfall
    // nor a change, on a sale or a refund.
    for (const double sign : {1.0, -1.0}) {
        Payment noisy;
        noisy.Open(sign * 12.3, 0, 0, 0, sign < 0);
        noisy.setDiscount(sign * 0.1);
        noisy.setPaid(sign * 12.2);
        EXPECT_FALSE(noisy.WalkInShortfall()) << sign;
        EXPECT_EQ(noisy.Change(), 0.0) << sign;
    }

    EXPECT_FALSE(p.VoucherOverLimit(10000, true));
    EXPECT_TRUE(p.VoucherOverLimit(10000.01, true));
    EXPECT_FALSE(p.VoucherOverLimit(15000, false));
}

TEST(PaymentTest, DraftCarriesTheAnswers)
{
    Payment p = opened();
    p.setDiscount(5000);
    p.setVoucher(2500);
    p.setPaid(40000.0);
    const SaleDraft::Payment d
        = p.Draft(PaymentKind::Debit, QStringLiteral("BCA"), QStringLiteral("1234"), QString(), 3, 50000, 5000);
    EXPECT_EQ(d.kind, PaymentKind::Debit);
    EXPECT_EQ(d.paid, 40000);
    EXPECT_EQ(d.change, -7500);
    EXPECT_EQ(d.due, 47500);
    EXPECT_EQ(d.globalDiscount, 5000);
    EXPECT_EQ(d.totalDiscount, 6000);
    EXPECT_EQ(d.voucher, 2500);
    EXPECT_EQ(d.voucherBalanceAfter, 7500);
    EXPECT_EQ(d.cardName, QStringLiteral("BCA"));
    EXPECT_EQ(d.cardNumber, QStringLiteral("1234"));
    EXPECT_EQ(d.instalments, 3);
    // An emptied instalment box goes as it is, for the store to refuse.
    EXPECT_EQ(p.Draft(PaymentKind::Cash, {}, {}, {}, 0, 0, 0).instalments, 0);
}

TEST(PaymentTest, ReductionsOnlyBringTheDueTowardsZero)
{
    const struct {
        double base, amount;
        bool fits;
    } cases[] = {
        {62500.50, 0, true},
        {62500.50, 62500.50, true},  // exactly the due
        {62500.50, 62500.51, false},
        {62500.50, 99999999, false},
        {62500.50, -5000, false},  // a surcharge
        {0, 0.01, false},
        {-266600, -6600, true},  // a return: the refund lowered
        {-266600, -266600, true},
        {-266600, -266600.01, false},
        {-266600, 6600, false},  // the refund raised
    };
    for (const auto& c : cases)
        EXPECT_EQ(Payment::ReductionFits(c.amount, c.base), c.fits) << c.base << " " << c.amount;
    // Each box is weighed against the due the other one left.
    Payment p = opened();
    p.setVoucher(5000);
    EXPECT_TRUE(p.DiscountFits(50000));
    EXPECT_FALSE(p.DiscountFits(50000.01));
    p.setDiscount(50000);
    EXPECT_TRUE(p.VoucherFits(5000));
    EXPECT_FALSE(p.VoucherFits(5000.01));
}

// The customer's password approves the shortfall it was shown: the same or a smaller one
// (half a cent of slack for the sums) is saved, a larger one is approved again.
TEST(PaymentTest, AnApprovalCoversTheDebtItWasShownOnly)
{
    const struct {
        double approved, now;
        bool covers;
    } cases[] = {
        {2500.50, 2500.50, true},  {2500.50, 0, true},         {2500.50, 2500.504, true},
        {2500.50, 2500.51, false}, {2500.50, 62500.50, false}, {0, 0.01, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Payment::ApprovalCovers(c.approved, c.now), c.covers) << c.approved << " -> " << c.now;
}

TEST(PaymentTest, PoleLineNeverGetsANegativeBlankCount)
{
    EXPECT_EQ(Payment::PoleLine(QStringLiteral("Total :"), 13, QStringLiteral("55,000.")),
              QStringLiteral("Total :      55,000."));
    EXPECT_EQ(Payment::PoleLine(QStringLiteral("Total :"), 16, QStringLiteral("1,250,000")),
              QStringLiteral("Total :       1,250,000"));
    EXPECT_EQ(Payment::PoleLine(QStringLiteral("Bayar :"), 13, QStringLiteral("100,000,000.00")),
              QStringLiteral("Bayar :100,000,000.00"));
}

// The due as the panel shows it: as it opened, with the point of its pattern ("0" for
// nothing due), and in the "standard" form once a discount or voucher worked it out.
TEST(PaymentTest, DueTextAsThePanelShowsIt)
{
    const struct {
        const char* what;
        double due, discount;
        bool reduced;
        const char* text;
    } cases[] = {
        {"opened", 987654, 0, false, "987,654."},       {"opened with cents", 62500.5, 0, false, "62,500.5"},
        {"opened on nothing due", 0, 0, false, "0"},    {"opened on a refund", -50000, 0, false, "-50,000."},
        {"discounted", 55000, 5000, true, "50,000.00"}, {"discount taken off again", 55000, 0, true, "55,000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payment p;
        p.Open(c.due, 0, 0, 0, c.due < 0);
        if (c.reduced) p.setDiscount(c.discount);
        EXPECT_EQ(p.DueText(), QString::fromLatin1(c.text));
    }
    Payment p;
    p.Open(987654, 0, 0, 0);
    EXPECT_EQ(Payment::PoleLine(QStringLiteral("Total :"), 13, p.DueText()), QStringLiteral("Total :     987,654."));
    p.setDiscount(4);
    p.Open(987654, 0, 0, 0);
    EXPECT_EQ(p.DueText(), QStringLiteral("987,654.")) << "every opening starts from its own form";
}

// Every figure of the panel and the pole as one view of the payment, whatever the steps
// that brought it there: paid in cash, by card, on account, short, with a discount or a
// voucher, a return's refund, an amount on its way and one closed by Enter.
TEST(PaymentTest, TheViewShowsEveryFigureOfThePayment)
{
    using Kind = PaymentKind;
    const struct {
        const char* what;
        std::function<void(Payment&)> steps;
        const char *txtsisa, *tkembali, *Text4, *TotDis, *Text10, *Text20, *Text21, *Text22, *pole, *info;
        double cash, card, other, change, shortfall, receivablesAfter;
    } cases[] = {
        {"cash, change given", [](Payment& p) { p.setPaid(60000.0); }, "55,000.", "5,000.", "75,000.00", "1000",
         "55,000.00", "55,000.00", "55,000.00", "10,000.00", "Bayar :       60,000", "60,000", 60000, 0, 0, 5000, 0,
         20000},
        {"by card, exact",
         [](Payment& p) {
             p.setKind(Kind::Debit);
             p.setPaid(55000.0);
         },
         "55,000.", "0.00", "75,000.00", "1000", "55,000.00", "55,000.00", "55,000.00", "10,000.00",
         "Bayar :       55,000", "55,000", 0, 55000, 0, 0, 0, 20000},
        {"other means, short",
         [](Payment& p) {
             p.setKind(Kind::Other);
             p.setPaid(50000.0);
         },
         "55,000.", "-5,000.", "75,000.00", "1000", "55,000.00", "55,000.00", "55,000.00", "10,000.00",
         "Bayar :       50,000", "50,000", 0, 0, 50000, -5000, 5000, 25000},
        {"on account, nothing paid", [](Payment&) {}, "55,000.", "-55,000.", "75,000.00", "1000", "55,000.00",
         "55,000.00", "55,000.00", "10,000.00", "Total :      55,000.", "", 0, 0, 0, -55000, 55000, 75000},
        {"the amount box emptied", [](Payment& p) { p.setPaid(std::nullopt); }, "55,000.", "-55,000.", "75,000.00",
         "1000", "55,000.00", "55,000.00", "55,000.00", "10,000.00", "Total :      55,000.", "", 0, 0, 0, -55000, 55000,
         75000},
        {"an amount on its way keeps the change shown",
         [](Payment& p) {
             p.setPaid(50000.0);
             p.setPaid(std::nullopt, true);
         },
         "55,000.", "-5,000.", "75,000.00", "1000", "55,000.00", "55,000.00", "55,000.00", "10,000.00",
         "Bayar :             ", "", 0, 0, 0, -55000, 55000, 75000},
        {"the amount closed by Enter",
         [](Payment& p) {
             p.setPaid(60000.0);
             p.closeAmount();
         },
         "55,000.", "5,000.", "75,000.00", "1000", "55,000.00", "55,000.00", "55,000.00", "10,000.00",
         "Kembalian :       5,000", "5,000", 60000, 0, 0, 5000, 0, 20000},
        {"a discount clears the amount paid",
         [](Payment& p) {
             p.setPaid(60000.0);
             p.setDiscount(5000);
         },
         "50,000.00", "-50,000.00", "70,000.00", "6000", "55,000.00", "50,000.00", "50,000.00", "10,000.00",
         "Total :    50,000.00", "", 0, 0, 0, -50000, 50000, 70000},
        {"a discount, then paid",
         [](Payment& p) {
             p.setDiscount(5000);
             p.setPaid(50000.0);
         },
         "50,000.00", "0.00", "70,000.00", "6000", "55,000.00", "50,000.00", "50,000.00", "10,000.00",
         "Bayar :       50,000", "50,000", 50000, 0, 0, 0, 0, 20000},
        {"a discount, then a voucher",
         [](Payment& p) {
             p.setDiscount(5000);
             p.setVoucher(2500);
         },
         "47,500.00", "-47,500.00", "67,500.00", "6000", "52,500.00", "50,000.00", "47,500.00", "7,500.00",
         "Total :    47,500.00", "", 0, 0, 0, -47500, 47500, 67500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payment p = opened();
        c.steps(p);
        const Payment::View v = p.view();
        EXPECT_EQ(v.txtsisa, QString::fromLatin1(c.txtsisa));
        EXPECT_EQ(v.tkembali, QString::fromLatin1(c.tkembali));
        EXPECT_EQ(v.Text4, QString::fromLatin1(c.Text4));
        EXPECT_TRUE(v.owes);
        EXPECT_EQ(v.TotDis, QString::fromLatin1(c.TotDis));
        EXPECT_EQ(v.Text10, QString::fromLatin1(c.Text10));
        EXPECT_EQ(v.Text20, QString::fromLatin1(c.Text20));
        EXPECT_EQ(v.Text21, QString::fromLatin1(c.Text21));
        EXPECT_EQ(v.Text22, QString::fromLatin1(c.Text22));
        EXPECT_EQ(v.txtpole, QString::fromLatin1(c.pole));
        EXPECT_EQ(v.lblInfoHarga, QString::fromLatin1(c.info));
        EXPECT_DOUBLE_EQ(v.due, p.Due());
        EXPECT_DOUBLE_EQ(v.paidInCash, c.cash);
        EXPECT_DOUBLE_EQ(v.paidByCard, c.card);
        EXPECT_DOUBLE_EQ(v.paidOther, c.other);
        EXPECT_DOUBLE_EQ(v.change, c.change);
        EXPECT_DOUBLE_EQ(v.shortfall, c.shortfall);
        EXPECT_DOUBLE_EQ(v.receivablesAfter, c.receivablesAfter);
    }

    // A return refunded in cash, its customer owing nothing: the refund is no shortfall.
    Payment r;
    r.Open(-50000, 0, 0, 0, true);
    EXPECT_EQ(r.OpeningPoleLine(), QStringLiteral("Total :         -50,000"));
    r.setPaid(-50000.0);
    const Payment::View v = r.view();
    EXPECT_EQ(v.txtsisa, QStringLiteral("-50,000."));
    EXPECT_EQ(v.tkembali, QStringLiteral("0.00"));
    EXPECT_FALSE(v.owes);
    EXPECT_EQ(v.txtpole, QStringLiteral("Bayar :      -50,000"));
    EXPECT_DOUBLE_EQ(v.paidInCash, -50000);
    EXPECT_DOUBLE_EQ(v.shortfall, 0);
    EXPECT_DOUBLE_EQ(v.receivablesAfter, 0);
}

class PaymentDbTest : public ProgramFolderTest { };

TEST_F(PaymentDbTest, VoucherLimitLockIsReadAfreshAndOnWhenMissing)
{
    const ConnectionPtr db = folder->db();
    folder->exec(QStringLiteral("DELETE FROM tambahan WHERE aplikasi = 'lockvoucher'"));
    EXPECT_TRUE(Payment::VoucherLimitLock(db));  // no row
    folder->exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('lockvoucher', NULL)"));
    EXPECT_TRUE(Payment::VoucherLimitLock(db));  // no value
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'lockvoucher'"));
    EXPECT_FALSE(Payment::VoucherLimitLock(db));
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'lockvoucher'"));
    EXPECT_TRUE(Payment::VoucherLimitLock(db));
}

TEST_F(PaymentDbTest, OpenReceivablesByDateThenNumber)
{
    const ConnectionPtr db = folder->db();
    folder->exec(QStringLiteral("DELETE FROM piutang"));
    folder->exec(QStringLiteral(
        "INSERT INTO piutang (nomor, tanggal, kode_pelanggan, no_ref, keterangan, debet, kredit, sisa, Status) VALUES "
        "('RN2', '2026-03-02', 'C''1', 'S2', 'b', 300, 100, 200, 'b'),"
        "('RN1', '2026-03-02', 'C''1', 'S1', 'a', 500, 0, 500, 'b'),"
        "('RN0', '2026-03-01', 'c''1', 'S0', 'c', 50.25, 0, 50.25, 'b'),"
        "('RN9', '2026-01-01', 'C''1', 'S9', 'paid', 900, 900, 0, 'l'),"
        "('RN8', '2026-01-01', 'C2', 'S8', 'other', 70, 0, 70, 'b')"));
    const ReceivableList list = CustomerReceivables::Load(db, QStringLiteral("C'1"));
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[0].nomor, QStringLiteral("RN0"));
    EXPECT_EQ(list.rows[1].nomor, QStringLiteral("RN1"));
    EXPECT_EQ(list.rows[2].nomor, QStringLiteral("RN2"));
    EXPECT_EQ(list.rows[0].tanggal, QDate(2026, 3, 1));
    EXPECT_EQ(list.rows[2].no_ref, QStringLiteral("S2"));
    EXPECT_DOUBLE_EQ(list.debet, 850.25);
    EXPECT_DOUBLE_EQ(list.kredit, 100);
    EXPECT_DOUBLE_EQ(list.sisa, 750.25);
    EXPECT_TRUE(CustomerReceivables::Load(db, QStringLiteral("NOBODY")).rows.empty());
}

TEST_F(PaymentDbTest, CustomerPasswordIsComparedAsStored)
{
    const ConnectionPtr db = folder->db();
    folder->exec(QStringLiteral("DELETE FROM pelanggan WHERE kode IN ('P1', 'P2', 'P3', 'P4', 'P''5')"));
    folder->exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, pass) VALUES ('P1', 'A', 'Rahasia'), "
                                "('P2', 'B', ' spasi '), ('P3', 'C', NULL), ('P4', 'D', ''), ('P''5', 'E', 'q')"));
    struct Case {
        const char *kode, *typed;
        bool match;
    };
    const Case cases[] = {
        {"P1", "Rahasia", true},   {" P1 ", "  Rahasia ", true},
        {"P1", "rahasia", false},  {"P2", " spasi ", false},
        {"P2", "spasi", false},    {"P3", "", false},
        {"P3", "anything", false}, {"P4", "", false},
        {"P4", "  ", false},       {"P'5", "q", true},
        {"GONE", "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomerPassword::Matches(db, QString::fromUtf8(c.kode), QString::fromUtf8(c.typed)), c.match)
            << c.kode << " / " << c.typed;
}

}  // namespace
