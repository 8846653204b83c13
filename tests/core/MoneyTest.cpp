// Money as whole cents: rounded once as the boxes round, and split so the parts add up.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/Money.h"

namespace {

TEST(MoneyTest, AnAmountIsItsCentsAsTheBoxShowsThem)
{
    const struct {
        double amount;
        long long cents;
    } cases[] = {
        {1234.5, 123450},          {0.285, 29},     {-0.285, -29},
        {7.27595761418343e-12, 0}, {0.1 + 0.2, 30}, {999999999999.99, 99999999999999},
        {-2606.385, -260639},
    };
    for (const auto& c : cases) EXPECT_EQ(Money::FromDouble(c.amount).cents(), c.cents) << c.amount;
    EXPECT_EQ(Money::FromDouble(std::numeric_limits<double>::quiet_NaN()), Money());
    EXPECT_DOUBLE_EQ(Money::Cents(-1172800).toDouble(), -11728);
}

TEST(MoneyTest, WholeRupiahTakeHalvesToTheEvenNeighbour)
{
    const struct {
        long long cents, rupiah;
    } cases[] = {{123450, 1234}, {123550, 1236}, {123451, 1235}, {-123450, -1234}, {-123550, -1236}, {49, 0}};
    for (const auto& c : cases) EXPECT_EQ(Money::Cents(c.cents).wholeRupiahHalfEven(), Money::Rupiah(c.rupiah));
}

// However the units of a line come back, their shares add up to the line, and the last unit
// always takes what is left.
TEST(MoneyTest, SharesTakenOneAfterAnotherAddUpToTheWhole)
{
    const struct {
        const char* name;
        Money whole;
        double of;
        std::vector<double> groups;
        std::vector<Money> shares;
    } cases[] = {
        {"thirds", Money::Rupiah(2713), 3, {1, 1, 1}, {Money::Cents(90433), Money::Cents(90434), Money::Cents(90433)}},
        {"two then one", Money::Rupiah(2713), 3, {2, 1}, {Money::Cents(180867), Money::Cents(90433)}},
        {"grams of a kilo",
         Money::Cents(1001),
         1,
         {0.333, 0.333, 0.334},
         {Money::Cents(333), Money::Cents(334), Money::Cents(334)}},
        {"a negative figure",
         Money::Cents(-100),
         3,
         {1, 1, 1},
         {Money::Cents(-33), Money::Cents(-34), Money::Cents(-33)}},
        {"twelve digits",
         Money::Cents(99999999999999),
         7,
         {3, 4},
         {Money::Cents(42857142857142), Money::Cents(57142857142857)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Money taken;
        double before = 0;
        for (size_t i = 0; i < c.groups.size(); ++i) {
            const Money share = Money::NextShare(c.whole, taken, before, c.groups[i], c.of);
            EXPECT_EQ(share, c.shares[i]) << i;
            taken += share;
            before += c.groups[i];
        }
        EXPECT_EQ(taken, c.whole);
    }
    // Nothing after the whole went, and nothing for nothing.
    EXPECT_EQ(Money::NextShare(Money::Rupiah(10), Money::Rupiah(10), 3, 1, 3), Money());
    EXPECT_EQ(Money::NextShare(Money::Rupiah(10), Money(), 0, 0, 3), Money());
}

}  // namespace
