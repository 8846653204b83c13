#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/HeldSaleStore.h"
#include "core/SaleStore.h"
#include "core/Till.h"

namespace {

SaleGrid::Line line(const char* kode, double qty, double price)
{
    SaleGrid::Line l;
    l.kode = QString::fromLatin1(kode);
    l.nama = QStringLiteral("Barang");
    l.satuan = QStringLiteral("PCS");
    l.qty = qty;
    l.price = price;
    l.vatFlag = QStringLiteral("n");
    return l;
}

const VatSettings kVat;

// A till brought to a state through its own gate, as the screen brings it there.
enum class Start {
    EmptyEntering,
    Entering,
    LineOnItsWay,
    ReturnOfAStoredSale,
    Paying,
    SaveOnItsWay,
    HoldOnItsWay,
    RecallOnItsWay,
    Saved,
    HoldStored,
};

Till tillIn(Start setup)
{
    Till t;
    auto must = [&t](const TillAction& a) { EXPECT_TRUE(t.perform(a).done) << "setting up, action " << a.index(); };
    must(TillAct::Number {QStringLiteral("J0001")});
    if (setup == Start::ReturnOfAStoredSale) {
        must(TillAct::LinkReturn {QStringLiteral("Kas"), QStringLiteral("J0000"), {}, nullptr});
        must(TillAct::CommitLine {1, line("A", -1, 7350), kVat});
        return t;
    }
    if (setup == Start::EmptyEntering) return t;
    if (setup == Start::RecallOnItsWay) {
        must(TillAct::StartStoring {SaleAction::Recall});
        return t;
    }
    must(TillAct::ChooseCustomer {{QStringLiteral("C1"), QStringLiteral("Toko"), 500000, 25000, 10000}});
    must(TillAct::CommitLine {1, line("A", 2, 11500), kVat});
    if (setup == Start::LineOnItsWay) must(TillAct::LineOnItsWay {OpenSale::OnItsWay::ItemPicker, true});
    if (setup == Start::HoldOnItsWay || setup == Start::HoldStored) {
        must(TillAct::StartStoring {SaleAction::Hold});
        if (setup == Start::HoldStored) must(TillAct::Held {});
        return t;
    }
    if (setup == Start::Entering || setup == Start::LineOnItsWay) return t;
    must(TillAct::OpenPayment {kVat});
    if (setup == Start::Paying) return t;
    must(TillAct::StartStoring {SaleAction::Save});
    if (setup == Start::Saved) must(TillAct::Saved {QStringLiteral("J0001"), true});
    return t;
}

// Everything of the till an action may change, as one text: what a refusal must leave.
std::string snapshot(const Till& t)
{
    const OpenSale& s = t.sale();
    const Payment& p = t.payment();
    QString out = QStringLiteral("state %1 lines %2 customer %3 tier %4 number %5 recalled %6 return %7/%8 onway %9 ")
                      .arg(int(s.state()))
                      .arg(s.lineCount())
                      .arg(s.customer.code)
                      .arg(s.tier)
                      .arg(s.number, s.recalled, s.returnPaidBy, s.returnOf)
                      .arg(s.lineOnItsWay());
    for (int r = 1; r <= s.lineCount(); ++r)
        out += QStringLiteral("[%1 %2 %3] ").arg(s.line(r).kode).arg(*s.line(r).qty).arg(*s.line(r).price);
    const Payment::View v = p.view();
    out += QStringLiteral("due %1 paid %2 discount %3 voucher %4 kind %5 card %6 pays %7 change %8")
               .arg(p.Due())
               .arg(p.paid().value_or(-1))
               .arg(p.discount())
               .arg(p.voucher())
               .arg(int(p.kind()))
               .arg(p.means.debitCard)
               .arg(p.changePaysReceivables())
               .arg(v.tkembali);
    return out.toStdString();
}

}  // namespace

// Every action the sales screen has, in every state of its sale, through the one gate: each
// is done only where the state and the sale's rules allow it (a hold needs a customer and a
// total, a recall or a return's link an empty sale), and one refused changes nothing at all.
TEST(TillGate, EveryActionInEveryState)
{
    namespace A = TillAct;
    struct Named {
        const char* name;
        std::function<TillAction(const Till&)> make;
    };
    Payment::Means card;
    card.debitCard = QStringLiteral("BCA");
    const Named actions[] = {
        {"commit a line",
         [](const Till& t) {
             return A::CommitLine {t.sale().lineCount() + 1, line("B", 1, 900), kVat};
         }},
        {"edit a line", [](const Till&) { return A::EditLine {}; }},
        {"remove line 1", [](const Till&) { return A::RemoveLine {1}; }},
        {"clear the lines", [](const Till&) { return A::ClearLines {}; }},
        {"choose a customer",
         [](const Till&) {
             return A::ChooseCustomer {{QStringLiteral("C2"), {}, 0, 0, 0}};
         }},
        {"choose tier 2",
         [](const Till&) {
             return A::ChooseTier {2, {{1, 9000}}, kVat};
         }},
        {"open a picker", [](const Till&) { return A::OpenPicker {}; }},
        {"take a pick", [](const Till& t) { return A::TakePick {t.sale().ticket()}; }},
        {"a price on its way",
         [](const Till&) {
             return A::LineOnItsWay {OpenSale::OnItsWay::PriceApproval, true};
         }},
        {"open the payment", [](const Till&) { return A::OpenPayment {kVat}; }},
        {"leave the payment", [](const Till&) { return A::LeavePayment {}; }},
        {"pay an amount",
         [](const Till&) {
             return A::PayAmount {50000, false};
         }},
        {"close the amount", [](const Till&) { return A::CloseAmount {}; }},
        {"a discount", [](const Till&) { return A::Discount {100}; }},
        {"a voucher", [](const Till&) { return A::Voucher {50}; }},
        {"choose a pay kind", [](const Till&) { return A::ChoosePayKind {PaymentKind::Debit}; }},
        {"name the card", [card](const Till&) { return A::NameMeans {card}; }},
        {"change pays receivables", [](const Till&) { return A::ChangePaysReceivables {true}; }},
        {"start a save", [](const Till&) { return A::StartStoring {SaleAction::Save}; }},
        {"start a hold", [](const Till&) { return A::StartStoring {SaleAction::Hold}; }},
        {"start a recall", [](const Till&) { return A::StartStoring {SaleAction::Recall}; }},
        {"the store ended", [](const Till&) { return A::StoreEnded {}; }},
        {"saved",
         [](const Till&) {
             return A::Saved {QStringLiteral("J0009"), true};
         }},
        {"held", [](const Till&) { return A::Held {}; }},
        {"a number", [](const Till&) { return A::Number {QStringLiteral("J0005")}; }},
        {"link a return",
         [](const Till&) {
             return A::LinkReturn {QStringLiteral("Kas"), {}, {}, nullptr};
         }},
        {"recalled", [](const Till&) { return A::Recalled {QStringLiteral("P0001")}; }},
        {"released", [](const Till&) { return A::Recalled {}; }},
        {"print", [](const Till&) { return A::Print {}; }},
        {"new sale", [](const Till&) { return A::NewSale {QStringLiteral("J0002")}; }},
    };
    const struct {
        const char* name;
        Start setup;
        // Done, in the order of `actions`, ten to a group.
        const char* done;
    } cases[] = {
        {"entering, no line", Start::EmptyEntering, "1111111110 0000010000 1000111101"},
        {"entering", Start::Entering, "1111111111 0000010001 0000101101"},
        {"entering, a picker on its way", Start::LineOnItsWay, "1111111110 0000010001 0000101101"},
        {"a return of a stored sale", Start::ReturnOfAStoredSale, "1111011111 0000010000 0000101101"},
        {"paying", Start::Paying, "0000000010 1111111110 0010100101"},
        {"a save on its way", Start::SaveOnItsWay, "0000000010 0000000000 0110000100"},
        {"a hold on its way", Start::HoldOnItsWay, "0000000010 0000000000 0101000100"},
        {"a recall on its way", Start::RecallOnItsWay, "0000000010 0000000000 0100000100"},
        {"saved", Start::Saved, "0000000010 0000000000 0000100111"},
        {"held", Start::HoldStored, "0000000010 0000000000 0000100111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string done;
        for (const Named& a : actions) {
            if (done.size() % 11 == 10) done += ' ';
            Till t = tillIn(c.setup);
            const TillAction action = a.make(t);
            const std::string before = snapshot(t);
            const std::optional<QString> refusal = t.refusal(action);
            const TillAnswer answer = t.perform(action);
            EXPECT_EQ(answer.done, !refusal) << a.name << ": the gate answers as it was asked";
            if (refusal) {
                EXPECT_EQ(answer.why, *refusal) << a.name;
            }
            if (!answer.done) {
                EXPECT_EQ(snapshot(t), before) << a.name << " was refused but changed the till";
            }
            done += answer.done ? '1' : '0';
        }
        EXPECT_EQ(done, c.done);
    }
}

// What the actions done make of the sale and its payment: the payment opens on the sale's
// due, a tier leaves a line taken back at its sale's price, a pick from before a new sale
// is refused, the new sale keeps the tier and starts an empty payment, and the save's
// answer takes the stored number and ends the recall.
TEST(TillGate, ActionsChangeWhatTheySay)
{
    Till t = tillIn(Start::Entering);
    const quint64 oldTicket = t.sale().ticket();
    TillAnswer a = t.perform(TillAct::OpenPayment {kVat});
    EXPECT_EQ(a.changed, unsigned(TillState | TillPayment));
    EXPECT_DOUBLE_EQ(t.payment().Due(), 23000);
    EXPECT_DOUBLE_EQ(t.payment().receivables(), 25000);
    ASSERT_TRUE(t.perform(TillAct::Discount {3000}));
    ASSERT_TRUE(t.perform(TillAct::PayAmount {25000, false}));
    EXPECT_DOUBLE_EQ(t.payment().Change(), 5000);
    ASSERT_TRUE(t.perform(TillAct::LeavePayment {}));
    EXPECT_EQ(t.sale().state(), SaleState::Entering);

    // A return's line taken back keeps its price under a tier; the line sold takes the tier's.
    Till r = tillIn(Start::ReturnOfAStoredSale);
    ASSERT_TRUE(r.perform(TillAct::CommitLine {2, line("B", 1, 1000), kVat}));
    a = r.perform(TillAct::ChooseTier {3, {{1, 9999}, {2, 1200}}, kVat});
    EXPECT_EQ(a.changed, unsigned(TillTier | TillLines));
    EXPECT_EQ(r.sale().tier, 3);
    EXPECT_DOUBLE_EQ(*r.sale().line(1).price, 7350);
    EXPECT_DOUBLE_EQ(*r.sale().line(2).price, 1200);
    // A sale again: the link goes with its kind.
    ASSERT_TRUE(r.perform(TillAct::LinkReturn {}));
    EXPECT_FALSE(r.sale().isReturn());
    EXPECT_TRUE(r.sale().returnOf.isEmpty());

    // The next sale: a picker of the one before takes nothing, the tier and the kind carry.
    ASSERT_TRUE(t.perform(TillAct::ChooseTier {2, {}, kVat}));
    ASSERT_TRUE(t.perform(TillAct::ChoosePayKind {PaymentKind::Debit}));
    ASSERT_TRUE(t.perform(TillAct::Recalled {QStringLiteral("P0003")}));
    ASSERT_TRUE(t.perform(TillAct::NewSale {QStringLiteral("J0002")}));
    EXPECT_FALSE(t.perform(TillAct::TakePick {oldTicket}));
    EXPECT_TRUE(t.perform(TillAct::TakePick {t.sale().ticket()}));
    EXPECT_EQ(t.sale().lineCount(), 0);
    EXPECT_EQ(t.sale().number, QStringLiteral("J0002"));
    EXPECT_EQ(t.sale().tier, 2);
    EXPECT_EQ(t.sale().recalled, QStringLiteral("P0003")) << "released by the journal, not by the new sale";
    EXPECT_TRUE(t.sale().customer.code.isEmpty());
    EXPECT_EQ(t.payment().kind(), PaymentKind::Debit);
    EXPECT_DOUBLE_EQ(t.payment().discount(), 0);
    EXPECT_TRUE(t.payment().means.debitCard.isEmpty());

    // Saved under the store's number, the recall finished; a change the store gave back
    // no longer pays the receivables.
    Till s;
    ASSERT_TRUE(s.perform(TillAct::Recalled {QStringLiteral("P0004")}));
    ASSERT_TRUE(s.perform(TillAct::CommitLine {1, line("A", 1, 500), kVat}));
    ASSERT_TRUE(s.perform(TillAct::OpenPayment {kVat}));
    ASSERT_TRUE(s.perform(TillAct::PayAmount {500, false}));
    ASSERT_TRUE(s.perform(TillAct::ChangePaysReceivables {true}));
    ASSERT_TRUE(s.perform(TillAct::StartStoring {SaleAction::Save}));
    ASSERT_TRUE(s.perform(TillAct::Saved {QStringLiteral("J0100"), false}));
    EXPECT_EQ(s.sale().state(), SaleState::Saved);
    EXPECT_EQ(s.sale().number, QStringLiteral("J0100"));
    EXPECT_TRUE(s.sale().recalled.isEmpty());
    EXPECT_FALSE(s.payment().changePaysReceivables());
    EXPECT_FALSE(s.perform(TillAct::Discount {5})) << "a saved sale's payment is not changed";
}

// Every figure of the payment through the gate, as any input path would send it: below
// zero, past its bound, at twelve digits, and at the bound itself. A figure the rules forbid
// is refused with the words the cashier is shown, and changes nothing.
TEST(TillRules, EveryFigureWithinItsBounds)
{
    namespace A = TillAct;
    const double twelveDigits = 999999999999;
    const struct {
        const char* name;
        TillAction action;
        QString why;  // empty: done
    } cases[] = {
        {"discount below zero", A::Discount {-50000}, Till::DiscountBoundsMessage()},
        {"discount past the due", A::Discount {23000.01}, Till::DiscountBoundsMessage()},
        {"discount of a billion", A::Discount {1e9}, Till::DiscountBoundsMessage()},
        {"discount of twelve digits", A::Discount {twelveDigits}, Till::DiscountBoundsMessage()},
        {"discount of the whole due", A::Discount {23000}, {}},
        {"voucher below zero", A::Voucher {-1000}, Till::VoucherBoundsMessage()},
        {"voucher past the balance", A::Voucher {10000.01}, Till::VoucherOverLimitMessage()},
        {"voucher of twelve digits", A::Voucher {twelveDigits}, Till::VoucherOverLimitMessage()},
        {"voucher of the balance", A::Voucher {10000}, {}},
        {"voucher past the balance, lock off", A::Voucher {12000, false}, {}},
        {"voucher past the due, lock off", A::Voucher {23000.01, false}, Till::VoucherBoundsMessage()},
        {"voucher of twelve digits, lock off", A::Voucher {twelveDigits, false}, Till::VoucherBoundsMessage()},
        {"paid below zero", A::PayAmount {-1, false}, SaleStore::PaidRefusalMessage(-1, 23000)},
        {"paid a change past ten million", A::PayAmount {10023000.01, false}, Till::ChangeTooLargeMessage()},
        {"paid twelve digits", A::PayAmount {twelveDigits, false}, Till::ChangeTooLargeMessage()},
        {"paid a change of ten million", A::PayAmount {10023000, false}, {}},
        {"paid on its way", A::PayAmount {std::nullopt, true}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Till t = tillIn(Start::Paying);
        const std::string before = snapshot(t);
        const TillAnswer answer = t.perform(c.action);
        EXPECT_EQ(answer.done, c.why.isEmpty());
        EXPECT_EQ(answer.why, c.why);
        if (!answer.done) {
            EXPECT_EQ(snapshot(t), before);
        }
    }
    // The bound is the due the reduction works on: a voucher after a discount takes what
    // the discount left.
    Till t = tillIn(Start::Paying);
    ASSERT_TRUE(t.perform(TillAct::Discount {20000}));
    EXPECT_EQ(t.perform(TillAct::Voucher {3000.01, false}).why, Till::VoucherBoundsMessage());
    EXPECT_TRUE(t.perform(TillAct::Voucher {3000, false}));
    EXPECT_DOUBLE_EQ(t.payment().Due(), 0);
}

// A line through the gate as any input path would send it: a line whose total, or whose
// sale, passes the largest figure the boxes show to the cent is refused saying which, and
// changes nothing; at the limit itself it is taken. VAT on top counts.
TEST(TillRules, ALineAndItsSaleWithinTheLargestFigure)
{
    namespace A = TillAct;
    VatSettings vatOnTop;
    vatOnTop.VatEnabled = true;
    vatOnTop.PricesIncludeVat = false;
    vatOnTop.VatRatePercent = 10;
    SaleGrid::Line taxed = line("T", 1, 909090909091);
    taxed.vatFlag = QStringLiteral("y");
    const struct {
        const char* name;
        SaleGrid::Line line;
        VatSettings vat;
        QString why;  // empty: done
    } cases[] = {
        {"a line past the limit", line("B", 2, 500000000000), kVat, kLineBeyondLimitMessage},
        {"a line below minus the limit", line("B", -1, 1e12), kVat, kLineBeyondLimitMessage},
        {"a line at the limit, the sale past it", line("B", 1, 999999999999.99), kVat, kSaleBeyondLimitMessage},
        {"a line whose VAT takes it past", taxed, vatOnTop, kLineBeyondLimitMessage},
        {"a line that keeps the sale at the limit", line("B", 1, 999999976999.99), kVat, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Till t = tillIn(Start::Entering);  // a line of 23,000 already
        const std::string before = snapshot(t);
        const TillAnswer answer = t.perform(A::CommitLine {2, c.line, c.vat});
        EXPECT_EQ(answer.done, c.why.isEmpty());
        EXPECT_EQ(answer.why, c.why);
        if (!answer.done) {
            EXPECT_EQ(snapshot(t), before);
        }
    }
    // Over the line it replaces, the sale counts the new line only.
    Till t = tillIn(Start::Entering);
    EXPECT_TRUE(t.perform(A::CommitLine {1, line("B", 1, 999999999999.99), kVat}));
}

// A return of a stored sale carries its lines' share of its sale's discount and voucher:
// nothing else is taken, whichever figure is sent.
TEST(TillRules, AReturnsShareIsFixed)
{
    Till t = tillIn(Start::ReturnOfAStoredSale);
    ASSERT_TRUE(t.perform(TillAct::OpenPayment {kVat}));
    for (const double figure : {-100.0, 100.0, 999999999999.0}) {
        EXPECT_EQ(t.perform(TillAct::Discount {figure}).why, Till::ReturnShareFixedMessage()) << figure;
        EXPECT_EQ(t.perform(TillAct::Voucher {figure, false}).why, Till::ReturnShareFixedMessage()) << figure;
    }
    EXPECT_TRUE(t.perform(TillAct::Discount {0})) << "its share, none here";
    EXPECT_DOUBLE_EQ(t.payment().discount(), 0);
}

// A return's payment opens on its refund as the till works it out: what its sale still owes
// settled first, the rest paid back in the way its sale was paid (a card's or another means'
// kind); a return held before it named its sale pays out only when its sale was paid in cash.
TEST(TillRules, AReturnsPaymentOpensOnItsRefund)
{
    const struct {
        const char* paidBy;
        bool terms;  // a return of a stored sale with its terms; else one held before them
        int owed;  // what the sale still owes on its receivable
        PaymentKind kind;
        double offered;
    } cases[] = {
        {"Kas", false, 0, PaymentKind::Cash, -7350},       {"Kredit", false, 0, PaymentKind::Cash, 0},
        {"Debit", true, 0, PaymentKind::Debit, -7350},     {"kredit", true, 0, PaymentKind::Credit, -7350},
        {"Lain-lain", true, 0, PaymentKind::Other, -7350}, {"Kas", true, 0, PaymentKind::Cash, -7350},
        {"Hutang", true, 2000, PaymentKind::Cash, -5350},  {"Hutang", true, 9000, PaymentKind::Cash, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paidBy) + (c.terms ? " with terms" : ""));
        Till t;
        std::shared_ptr<ReturnOfSale> terms;
        if (c.terms) {
            terms = std::make_shared<ReturnOfSale>();
            terms->number = QStringLiteral("J0000");
            terms->caraBayar = QString::fromLatin1(c.paidBy);
            terms->moneyTaken = Money::Rupiah(7350 - c.owed);
            terms->receivableLeft = Money::Rupiah(c.owed);
        }
        ASSERT_TRUE(t.perform(
            TillAct::LinkReturn {QString::fromLatin1(c.paidBy), QStringLiteral("J0000"), {}, std::move(terms)}));
        ASSERT_TRUE(t.perform(TillAct::CommitLine {1, line("A", -1, 7350), kVat}));
        ASSERT_TRUE(t.perform(TillAct::OpenPayment {kVat}));
        EXPECT_DOUBLE_EQ(t.payment().Due(), -7350);
        EXPECT_EQ(t.payment().kind(), c.kind);
        EXPECT_EQ(t.payment().paid(), c.offered);
    }
}

// Whether the change may pay the customer's open receivables (25,000 on a due of 23,000):
// asked only of a change above nought with the store's setting on, and refused past the
// receivables and the due together.
TEST(TillRules, AChangePaysReceivablesOnlyUpToThem)
{
    const struct {
        double paid;
        bool settingOn;
        bool asked;
        bool refused;
    } cases[] = {
        {23000, true, false, false}, {30000, false, false, false}, {30000, true, true, false},
        {48000, true, true, false},  {48000.01, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paid);
        Till t = tillIn(Start::Paying);
        ASSERT_TRUE(t.perform(TillAct::PayAmount {c.paid, false}));
        EXPECT_EQ(t.asksChangePaysReceivables(c.settingOn), c.asked);
        EXPECT_EQ(t.changeOverReceivablesRefusal().has_value(), c.refused);
        EXPECT_FALSE(t.refundSettlesReceivable()) << "a sale settles nothing unasked";
    }
}

// Another sale comes onto the till only over an empty one: a recall or a return chosen while
// lines are typed is refused, saying why, and the lines stay. The payment of a sale with no
// line says there is nothing to pay; a hold needs a total and a customer.
TEST(TillRules, WhatASaleNeedsBeforeItMoves)
{
    namespace A = TillAct;
    Till t = tillIn(Start::Entering);
    const std::string before = snapshot(t);
    for (const TillAction& a :
         {TillAction {A::StartStoring {SaleAction::Recall}},
          TillAction {A::LinkReturn {QStringLiteral("Kas"), QStringLiteral("J0000"), {}, nullptr}}}) {
        const TillAnswer answer = t.perform(a);
        EXPECT_FALSE(answer.done);
        EXPECT_EQ(answer.why, Till::SaleNotEmptyMessage());
        EXPECT_EQ(snapshot(t), before);
    }
    // Emptied, the same recall goes.
    ASSERT_TRUE(t.perform(A::ClearLines {}));
    EXPECT_TRUE(t.perform(A::StartStoring {SaleAction::Recall}));

    Till empty = tillIn(Start::EmptyEntering);
    EXPECT_EQ(empty.perform(A::OpenPayment {kVat}).why, Till::NothingToPayMessage());
    EXPECT_EQ(empty.perform(A::StartStoring {SaleAction::Hold}).why, Till::HoldWithoutTotalMessage());
    ASSERT_TRUE(empty.perform(A::CommitLine {1, line("A", 1, 500), kVat}));
    EXPECT_EQ(empty.perform(A::StartStoring {SaleAction::Hold}).why, HeldSaleStore::NoCustomerMessage());
    ASSERT_TRUE(empty.perform(A::ChooseCustomer {{QStringLiteral("C1"), QStringLiteral("Toko"), 0, 0, 0}}));
    EXPECT_TRUE(empty.perform(A::StartStoring {SaleAction::Hold}));
}

// A save as its route and the customer's credit allow: the walk-in customer pays in full, a
// shortfall is a named customer's receivable, within the credit limit, and kept only after
// the customer's password when the store asks it, for the debt it approved.
TEST(TillRules, ASaveKeepsAShortfallOnlyAsAllowed)
{
    namespace A = TillAct;
    const auto paying = [](OpenSaleCustomer c) {
        Till t;
        EXPECT_TRUE(t.perform(A::ChooseCustomer {std::move(c)}));
        EXPECT_TRUE(t.perform(A::CommitLine {1, line("A", 2, 11500), kVat}));
        EXPECT_TRUE(t.perform(A::OpenPayment {kVat}));
        return t;
    };
    const auto save = [](SaleSaveKind route, bool passwordNeeded = false, bool fromEnter = false) {
        return A::StartStoring {SaleAction::Save, route, passwordNeeded, fromEnter, {}};
    };
    const OpenSaleCustomer walkIn {QStringLiteral("CASH"), QStringLiteral("Tunai"), 0, 0, 0};
    const OpenSaleCustomer shop {QStringLiteral("C1"), QStringLiteral("Toko"), 50000, 25000, 0};

    Till t = paying(walkIn);
    ASSERT_TRUE(t.perform(A::PayAmount {20000, false}));
    EXPECT_EQ(t.perform(save(SaleSaveKind::Cash, false, true)).why, Till::WalkInShortfallMessage());
    EXPECT_EQ(t.perform(save(SaleSaveKind::Cash)).why, Till::CashNotPaidInFullMessage());
    ASSERT_TRUE(t.perform(A::PayAmount {23000, false}));
    EXPECT_TRUE(t.perform(save(SaleSaveKind::Cash)));

    t = paying({QStringLiteral("C9"), QString(), 1000000, 0, 0});
    EXPECT_EQ(t.perform(save(SaleSaveKind::Registered)).why, Till::ReceivableWithoutCustomerMessage());

    // 25,000 owed and 23,000 short pass a limit of 45,000; paid 5,000 they do not.
    t = paying({QStringLiteral("C1"), QStringLiteral("Toko"), 45000, 25000, 0});
    EXPECT_EQ(t.perform(save(SaleSaveKind::Registered)).why, Till::CreditLimitMessage());
    ASSERT_TRUE(t.perform(A::PayAmount {5000, false}));
    EXPECT_TRUE(t.perform(save(SaleSaveKind::Registered)));

    t = paying(shop);
    EXPECT_EQ(t.perform(save(SaleSaveKind::Registered, true)).why, Till::PasswordAgainMessage());
    EXPECT_EQ(t.perform(save(SaleSaveKind::AfterPassword, true)).why, Till::PasswordAgainMessage());
    EXPECT_FALSE(t.perform(A::ApproveShortfall {t.sale().ticket() + 1, shop.code, 23000})) << "another sale's";
    EXPECT_FALSE(t.perform(A::ApproveShortfall {t.sale().ticket(), QStringLiteral("C2"), 23000}))
        << "another customer's";
    ASSERT_TRUE(t.perform(A::ApproveShortfall {t.sale().ticket(), shop.code, 13000}));
    EXPECT_EQ(t.perform(save(SaleSaveKind::AfterPassword, true)).why, Till::PasswordAgainMessage())
        << "a larger debt than approved";
    ASSERT_TRUE(t.perform(A::PayAmount {10000, false}));
    EXPECT_TRUE(t.perform(save(SaleSaveKind::AfterPassword, true)));
}
