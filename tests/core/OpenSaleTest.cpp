#include <gtest/gtest.h>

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
