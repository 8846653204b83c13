#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/OpenSale.h"

namespace {

SaleGrid::Line line(double qty, double price, double discount, const char* vatFlag, double cost = 0)
{
    SaleGrid::Line l;
    l.kode = QStringLiteral("K");
    l.nama = QStringLiteral("Barang");
    l.satuan = QStringLiteral("PCS");
    l.qty = qty;
    l.price = price;
    l.discountPercent = discount;
    l.vatFlag = QString::fromLatin1(vatFlag);
    l.cost = cost;
    return l;
}

// What a recomputation of every line from scratch gives.
SaleTotalsResult fromScratch(std::vector<SaleGrid::Line> lines, const VatSettings& vat)
{
    return SaleTotals::htotal(lines, vat, 0, 0);
}

void expectSameTotals(const SaleTotalsResult& a, const SaleTotalsResult& b, const char* step)
{
    EXPECT_EQ(a.txttotal, b.txttotal) << step;
    EXPECT_EQ(a.txtppn, b.txtppn) << step;
    EXPECT_EQ(a.txttotal1, b.txttotal1) << step;
    EXPECT_EQ(a.txttotalnoppn, b.txttotalnoppn) << step;
    EXPECT_EQ(a.txttotalhpp, b.txttotalhpp) << step;
    EXPECT_EQ(a.TotDis, b.TotDis) << step;
}

}  // namespace

// The sale keeps each line's amounts as it was committed; whatever is committed, replaced,
// repriced or removed, and whatever the VAT settings become, its totals are those of a
// recomputation of its lines from scratch.
TEST(OpenSale, KeptTotalsAreAlwaysThoseOfItsLinesFromScratch)
{
    const VatSettings exclusive {true, false, 11};
    const VatSettings inclusive {true, true, 11};
    OpenSale sale;
    std::vector<SaleGrid::Line> lines
        = {line(2, 15000, 0, "y", 20000), line(1, 32500.5, 10, "n", 30000), line(3, 2500, 5, "y", 6000)};
    for (size_t i = 0; i < lines.size(); ++i) sale.commitLine(int(i) + 1, lines[i], exclusive);
    expectSameTotals(sale.totals(exclusive), fromScratch(lines, exclusive), "committed");

    lines[1] = line(4, 1000, 0, "y", 800);
    sale.commitLine(2, lines[1], exclusive);
    expectSameTotals(sale.totals(exclusive), fromScratch(lines, exclusive), "a line replaced");

    lines[0].price = 14000;
    sale.setPrice(1, 14000, exclusive);
    expectSameTotals(sale.totals(exclusive), fromScratch(lines, exclusive), "a line repriced");

    lines.erase(lines.begin());
    sale.removeLine(1);
    ASSERT_EQ(sale.lineCount(), 2);
    EXPECT_EQ(sale.line(1).qty, 4);
    expectSameTotals(sale.totals(exclusive), fromScratch(lines, exclusive), "a line removed");

    // Another station turns prices inclusive: every kept line takes it up.
    expectSameTotals(sale.totals(inclusive), fromScratch(lines, inclusive), "settings changed");
    EXPECT_EQ(sale.computedLine(1, inclusive).vat, fromScratch({lines[0]}, inclusive).txtppn);

    // Only a row that can hold a line takes one: past the row after the last, nothing.
    sale.commitLine(5, line(1, 1, 0, "n"), inclusive);
    EXPECT_EQ(sale.lineCount(), 2);
}

// The line the boxes hold counts in its row while it is typed, and only there: the sale
// itself keeps its committed lines.
TEST(OpenSale, ADraftCountsInItsRowWithoutChangingTheSale)
{
    const VatSettings off {};
    OpenSale sale;
    sale.commitLine(1, line(3, 11500, 0, "n"), off);
    EXPECT_EQ(sale.totals(off).txttotal, 34500);
    // Line 1 being changed to 2, and a new line after it.
    EXPECT_EQ(sale.totals(off, 0, 0, OpenSaleDraft {1, line(2, 11500, 0, "n")}).txttotal, 23000);
    EXPECT_EQ(sale.totals(off, 0, 0, OpenSaleDraft {2, line(1, 1000, 0, "n")}).txttotal, 35500);
    EXPECT_EQ(sale.totals(off).txttotal, 34500);
    EXPECT_EQ(sale.line(1).qty, 3);
}

TEST(OpenSale, MoneyRulesReadTheSaleNotItsBoxes)
{
    const VatSettings exclusive {true, false, 10};
    OpenSale sale;
    sale.commitLine(1, line(1, 10000, 0, "y"), exclusive);
    sale.commitLine(2, line(1, 5000, 0, "n"), exclusive);
    const SaleTotalsResult t = sale.totals(exclusive, 1000, 0);
    // The due the panel opens on: the total after the down payment, with the VAT.
    EXPECT_EQ(OpenSale::DueBeforeReductions(t), 15000 - 1000 + 1000);

    // The VAT key: on top of the taxable total, whether prices include VAT or not.
    const struct {
        VatSettings vat;
        double vatAmount, total;
    } keys[] = {{exclusive, 1000, 16000}, {{true, true, 10}, 1000, 16000}, {{false, false, 10}, 0, 15000}};
    for (const auto& k : keys) {
        const OpenSale::VatKeyResult r = OpenSale::VatKey(t, k.vat);
        EXPECT_EQ(r.vat, k.vatAmount);
        EXPECT_EQ(r.totalWithVat, k.total);
    }

    // The credit limit: receivables after this sale's shortfall (a negative change).
    sale.customer = {QStringLiteral("C1"), QStringLiteral("Ani"), 100000, 90000, 0};
    EXPECT_FALSE(sale.OverCreditLimit(-10000));
    EXPECT_TRUE(sale.OverCreditLimit(-10001));
    EXPECT_FALSE(sale.OverCreditLimit(5000));

    // What a return may pay: a refund in cash only for a sale that was paid in cash.
    EXPECT_FALSE(sale.isReturn());
    sale.returnPaidBy = QStringLiteral("Kredit");
    EXPECT_TRUE(sale.isReturn());
    EXPECT_FALSE(sale.refundInCash());
    sale.returnPaidBy = QStringLiteral("Kas");
    EXPECT_TRUE(sale.refundInCash());
    sale.reset();
    EXPECT_FALSE(sale.isReturn());
    EXPECT_EQ(sale.lineCount(), 0);
}

// A return gives back its lines' part of its sale's global discount and voucher as they
// stand: a sale of A1 2 x 100,000 and C3 66,600 (266,600), 6,600 off and 3,000 paid by
// voucher, returned line by line.
TEST(OpenSaleTest, AReturnCarriesItsLinesPartOfTheDiscountAndVoucher)
{
    const VatSettings vat;
    OpenSale sale;
    sale.returnShare.discount = Money::Rupiah(6600);
    sale.returnShare.voucher = Money::Rupiah(3000);
    sale.returnShare.amount = Money::Rupiah(266600);
    sale.commitLine(1, line(-2, 100000, 0, "n"), vat);
    sale.commitLine(2, line(-1, 66600, 0, "n"), vat);
    EXPECT_EQ(sale.returnDiscount(), 0) << "a sale carries none";
    sale.returnPaidBy = QStringLiteral("Kas");

    struct Step {
        const char* what;
        std::function<void()> change;
        double discount, voucher;
    };
    const Step steps[] = {
        {"every line, whole", [] {}, -6600, -3000},
        {"C3 removed", [&] { sale.removeLine(2); }, -4951.24, -2250.56},
        {"A1 lowered to 1", [&] { sale.commitLine(1, line(-1, 100000, 0, "n"), vat); }, -2475.62, -1125.28},
        {"A1 at 10 % off", [&] { sale.commitLine(1, line(-1, 100000, 10, "n"), vat); }, -2228.06, -1012.75},
        {"no line left", [&] { sale.removeLine(1); }, 0, 0},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_DOUBLE_EQ(sale.returnDiscount(), s.discount) << s.what;
        EXPECT_DOUBLE_EQ(sale.returnVoucher(), s.voucher) << s.what;
    }
    // Never more than the whole, whatever the lines grow to.
    sale.commitLine(1, line(-3, 100000, 0, "n"), vat);
    EXPECT_DOUBLE_EQ(sale.returnDiscount(), -6600);
}

namespace {

// A sale brought to a state as the screen brings it: lines committed while entering, the
// payment opened, the sale stored.
enum class Start {
    EmptyEntering,
    Entering,
    LineOnItsWay,
    PriceOnItsWay,
    Paying,
    Saved,
    RecalledPaying,
    ReturnSaved,
    SaveOnItsWay,
    HoldOnItsWay,
    HoldStored
};

OpenSale saleIn(Start setup)
{
    OpenSale s;
    const VatSettings vat;
    if (setup == Start::RecalledPaying) s.recalled = QStringLiteral("P0001");
    if (setup == Start::ReturnSaved) {
        s.returnPaidBy = QStringLiteral("Kas");
        s.commitLine(1, line(-2, 7350, 0, "n"), vat);
    } else if (setup != Start::EmptyEntering) {
        s.commitLine(1, line(1, 11500, 0, "n"), vat);
    }
    if (setup == Start::LineOnItsWay) s.setOnItsWay(OpenSale::OnItsWay::ItemPicker, true);
    if (setup == Start::PriceOnItsWay) s.setOnItsWay(OpenSale::OnItsWay::PriceApproval, true);
    if (setup == Start::Paying || setup == Start::Saved || setup == Start::RecalledPaying || setup == Start::ReturnSaved
        || setup == Start::SaveOnItsWay) {
        EXPECT_TRUE(s.startPayment());
    }
    if (setup == Start::SaveOnItsWay) {
        EXPECT_TRUE(s.startStoring(SaleAction::Save));
    }
    if (setup == Start::HoldOnItsWay || setup == Start::HoldStored) {
        EXPECT_TRUE(s.startStoring(SaleAction::Hold));
    }
    if (setup == Start::HoldStored) {
        EXPECT_FALSE(s.markSaved()) << "a hold saves nothing";
        EXPECT_TRUE(s.markHeld());
    }
    if (setup == Start::Saved || setup == Start::ReturnSaved) {
        EXPECT_TRUE(s.markSaved());
    }
    return s;
}

}  // namespace

// Every action of the sales screen in every state of the sale: a line changes only while
// entering; the payment opens only from entering with a line and nothing on its way; a
// recall or a return starts only over a sale with no line;
// a saved sale (a return too) is printed or cleared, never held, edited, paid or saved
// again; a sale whose save or hold is on its way to the database allows nothing.
TEST(OpenSaleStates, EveryActionInEveryState)
{
    using A = SaleAction;
    const A actions[]
        = {A::CommitLine,    A::EditLine,   A::RemoveLine, A::ChooseCustomer, A::OpenPayment, A::LeavePayment,
           A::ChangePayment, A::Save,       A::Hold,       A::Recall,         A::StartReturn, A::Print,
           A::NewSale,       A::ChooseTier, A::OpenPicker, A::ChoosePayKind};
    const struct {
        const char* name;
        Start setup;
        SaleState state;
        // Allowed, in the order of `actions`.
        const char* allowed;
    } cases[] = {
        // line edit remove customer pay leave change save hold recall return print new
        //   tier picker paykind
        {"entering, no line", Start::EmptyEntering, SaleState::Entering, "1111000011101111"},
        {"entering", Start::Entering, SaleState::Entering, "1111100010001111"},
        {"entering, a picker on its way", Start::LineOnItsWay, SaleState::Entering, "1111000010001111"},
        {"entering, a price waiting for its approval", Start::PriceOnItsWay, SaleState::Entering, "1111000010001111"},
        {"paying", Start::Paying, SaleState::Paying, "0000011100001001"},
        {"paying a recalled sale", Start::RecalledPaying, SaleState::Paying, "0000011100001001"},
        {"saved", Start::Saved, SaleState::Saved, "0000000000011000"},
        {"a return saved", Start::ReturnSaved, SaleState::Saved, "0000000000011000"},
        {"a save on its way", Start::SaveOnItsWay, SaleState::Storing, "0000000000000000"},
        {"a hold on its way", Start::HoldOnItsWay, SaleState::Storing, "0000000000000000"},
        {"a hold stored", Start::HoldStored, SaleState::Saved, "0000000000011000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenSale s = saleIn(c.setup);
        EXPECT_EQ(s.state(), c.state);
        std::string allowed;
        for (const A a : actions) allowed += s.allows(a) ? '1' : '0';
        EXPECT_EQ(allowed, c.allowed);
    }
}

// The moves between the states: each is taken only from the state it leaves, and one
// refused changes nothing. Esc goes back to entering, the new sale starts afresh, and a
// recalled sale keeps its claim through paying and back.
TEST(OpenSaleStates, MovesOnlyFromTheStateTheyLeave)
{
    OpenSale s = saleIn(Start::EmptyEntering);
    EXPECT_FALSE(s.startPayment()) << "nothing to pay";
    EXPECT_FALSE(s.markSaved()) << "not being paid";
    EXPECT_FALSE(s.leavePayment());
    EXPECT_EQ(s.state(), SaleState::Entering);

    // The payment waits until nothing is on its way any more: the picker and the price alike.
    s = saleIn(Start::LineOnItsWay);
    s.setOnItsWay(OpenSale::OnItsWay::PriceApproval, true);
    EXPECT_FALSE(s.startPayment());
    s.setOnItsWay(OpenSale::OnItsWay::ItemPicker, false);
    EXPECT_FALSE(s.startPayment()) << "the price still waits";
    EXPECT_EQ(s.state(), SaleState::Entering);
    s.setOnItsWay(OpenSale::OnItsWay::PriceApproval, false);
    EXPECT_TRUE(s.startPayment());
    EXPECT_FALSE(s.startPayment()) << "already paying";

    s = saleIn(Start::RecalledPaying);
    EXPECT_TRUE(s.leavePayment());
    EXPECT_EQ(s.state(), SaleState::Entering);
    EXPECT_EQ(s.recalled, QStringLiteral("P0001"));
    EXPECT_TRUE(s.startPayment());
    EXPECT_TRUE(s.markSaved());
    EXPECT_FALSE(s.leavePayment()) << "Esc never takes a saved sale back to entering";
    EXPECT_FALSE(s.startPayment());
    EXPECT_FALSE(s.markSaved()) << "stored once";
    EXPECT_EQ(s.state(), SaleState::Saved);

    s.reset();
    EXPECT_EQ(s.state(), SaleState::Entering);
    EXPECT_EQ(s.lineCount(), 0);
    EXPECT_FALSE(s.lineOnItsWay());
}

// A picker's choice is taken by the sale it was opened for, while that sale takes lines;
// never by the sale after it.
TEST(OpenSaleStates, APickBelongsToTheSaleItWasOpenedFor)
{
    OpenSale s = saleIn(Start::Entering);
    const quint64 opened = s.ticket();
    EXPECT_TRUE(s.takesPickFor(opened));
    ASSERT_TRUE(s.startStoring(SaleAction::Hold));
    EXPECT_FALSE(s.takesPickFor(opened)) << "its hold on its way";
    ASSERT_TRUE(s.markHeld());
    s.reset();  // the next sale
    EXPECT_FALSE(s.takesPickFor(opened));
    EXPECT_TRUE(s.takesPickFor(s.ticket()));
    const quint64 beforeRecall = s.ticket();
    ASSERT_TRUE(s.startStoring(SaleAction::Recall));
    ASSERT_TRUE(s.storingEnded());
    EXPECT_FALSE(s.takesPickFor(beforeRecall)) << "a recalled sale is another";
    s = saleIn(Start::Paying);
    EXPECT_FALSE(s.takesPickFor(s.ticket())) << "being paid";
}

// A save or hold on its way: taken only from the state its action belongs to; a store that
// ends without saving goes back to that state, a save that stored the sale makes it saved.
TEST(OpenSaleStates, AStoreOnItsWayEndsWhereItBelongs)
{
    OpenSale s = saleIn(Start::Entering);
    EXPECT_FALSE(s.startStoring(SaleAction::Save)) << "not being paid";
    EXPECT_FALSE(s.startStoring(SaleAction::Print)) << "no store";
    EXPECT_FALSE(s.storingEnded()) << "nothing on its way";
    EXPECT_TRUE(s.startStoring(SaleAction::Hold));
    EXPECT_FALSE(s.startStoring(SaleAction::Hold)) << "one at a time";
    EXPECT_FALSE(s.markSaved()) << "a hold saves nothing";
    EXPECT_TRUE(s.storingEnded());
    EXPECT_EQ(s.state(), SaleState::Entering);
    EXPECT_FALSE(s.markHeld()) << "no hold on its way";
    EXPECT_FALSE(s.startStoring(SaleAction::Recall)) << "over a line being typed";
    EXPECT_EQ(s.lineCount(), 1);
    // A recall's claim on its way: nothing else until it ends, then entering again.
    s.clearLines();
    EXPECT_TRUE(s.startStoring(SaleAction::Recall));
    EXPECT_FALSE(s.allows(SaleAction::CommitLine));
    EXPECT_FALSE(s.allows(SaleAction::Recall)) << "one at a time";
    EXPECT_FALSE(s.markHeld()) << "a recall holds nothing";
    EXPECT_TRUE(s.storingEnded());
    EXPECT_EQ(s.state(), SaleState::Entering);

    s = saleIn(Start::Paying);
    EXPECT_FALSE(s.startStoring(SaleAction::Hold));
    EXPECT_TRUE(s.startStoring(SaleAction::Save));
    EXPECT_FALSE(s.leavePayment()) << "Esc waits for the store";
    EXPECT_TRUE(s.storingEnded()) << "refused: paid again";
    EXPECT_EQ(s.state(), SaleState::Paying);
    EXPECT_TRUE(s.startStoring(SaleAction::Save));
    EXPECT_FALSE(s.markHeld()) << "a save is no hold";
    EXPECT_TRUE(s.markSaved());
    EXPECT_EQ(s.state(), SaleState::Saved);
    EXPECT_FALSE(s.startStoring(SaleAction::Save));
    EXPECT_FALSE(s.storingEnded());
}
