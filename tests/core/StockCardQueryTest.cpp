#include <gtest/gtest.h>

#include "core/StockCardQuery.h"
#include "support/ProgramFolder.h"

namespace {

class StockCardQueryTest : public ProgramFolderTest {
protected:
    void move(const QString& date, const QString& time, const QVariant& keluar, const QVariant& masuk, double sisa,
              const QString& kode = QStringLiteral("A1"))
    {
        folder->exec("INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, keluar, masuk, harga, namaP, sisa) "
                     "VALUES (?, ?, ?, 'R', ?, ?, 100, 'BUDI', ?)",
                     {kode, date, time, keluar, masuk, sisa});
    }
    StockCard read(const QDate& from, const QDate& to) { return StockCardQuery::Read(folder->db(), "A1", from, to); }
};

TEST_F(StockCardQueryTest, BalancesAndTotalsByRange)
{
    const QDate d1(2026, 12, 1), d14(2026, 12, 14);
    struct Case {
        const char* name;
        QDate from, to;
        int count;
        std::optional<double> opening, closing;
        double out, in;
    };
    move("2026-11-30", "09:00:00", 5, 0, 95);  // before the range
    move("2026-12-01", "10:00:00", 3, 0, 92);  // first day included
    move("2026-12-05", "08:00:00", QVariant(), 10, 102);  // empty keluar adds 0
    move("2026-12-14", "23:59:59", 2.5, QVariant(), 99.5);  // last day included
    move("2026-12-15", "00:00:00", 1, 0, 98.5);  // after
    move("2026-12-05", "08:00:00", 1, 0, 94, "B2");  // another item
    const Case cases[] = {
        {"none", QDate(2025, 1, 1), QDate(2025, 1, 2), 0, std::nullopt, std::nullopt, 0, 0},
        {"one", d1, d1, 1, 95, 92, 3, 0},
        {"range after earlier movements", d1, d14, 3, 95, 99.5, 5.5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StockCard card = read(c.from, c.to);
        EXPECT_EQ(card.count(), c.count);
        EXPECT_EQ(card.opening, c.opening);
        EXPECT_EQ(card.closing, c.closing);
        EXPECT_DOUBLE_EQ(card.totalOut, c.out);
        EXPECT_DOUBLE_EQ(card.totalIn, c.in);
    }
}

TEST_F(StockCardQueryTest, EqualDateAndTimeComeInIdOrder)
{
    move("2026-12-14", "10:00:00", 1, 0, 9);
    move("2026-12-14", "09:00:00", 1, 0, 10);
    move("2026-12-14", "10:00:00", 1, 0, 8);
    const StockCard card = read(QDate(2026, 12, 14), QDate(2026, 12, 14));
    ASSERT_EQ(card.count(), 3);
    EXPECT_EQ(card.rows[0].sisa.toDouble(), 10);
    EXPECT_EQ(card.rows[1].sisa.toDouble(), 9);
    EXPECT_EQ(card.rows[2].sisa.toDouble(), 8);
    EXPECT_LT(card.rows[1].id, card.rows[2].id);
}

TEST_F(StockCardQueryTest, CodeIsBoundNotSpliced)
{
    move("2026-12-14", "10:00:00", 1, 0, 9, "X' OR '1'='1");
    move("2026-12-14", "10:00:00", 1, 0, 9);
    EXPECT_EQ(StockCardQuery::Read(folder->db(), "X' OR '1'='1", QDate(2026, 12, 14), QDate(2026, 12, 14)).count(), 1);
}

TEST_F(StockCardQueryTest, NumberTexts)
{
    EXPECT_EQ(PlainNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(PlainNumber(123456789.25), "123456789.25");
    EXPECT_EQ(PlainNumber(-0.0), "0");
    EXPECT_DOUBLE_EQ(RoundHalfEven2(2.125), 2.12);  // exactly halfway: to even
    EXPECT_DOUBLE_EQ(RoundHalfEven2(2.375), 2.38);
    EXPECT_DOUBLE_EQ(RoundHalfEven2(1.0 / 3), 0.33);
    EXPECT_EQ(OpnameDateText("2026-01-05"), "05-Jan-2026");
    EXPECT_EQ(OpnameDateText("31/12/2025"), "31-Dec-2025");
    EXPECT_EQ(OpnameDateText("belum"), "belum");
}

}  // namespace
