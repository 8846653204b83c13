// The rankings' fold over ledger rows and the scratch table they rebuild.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "CoreFixture.h"
#include "core/SalesRanking.h"

namespace {

RankingLedgerRow R(const char* code, double out, double price = 0, double in = 0, const char* name = "",
                   const char* unit = "PCS")
{
    return RankingLedgerRow {
        QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(unit), in, out, price};
}

struct Folded {
    QString kode;
    double jual, total, nilai;
};

// The items in ranking order.
std::vector<RankedItem> ranked(SalesRanking& r)
{
    std::vector<RankedItem> v;
    for (int i : r.rankOrder()) v.push_back(r.items()[size_t(i)]);
    return v;
}

std::vector<Folded> fold(RankingKind kind, const std::vector<RankingLedgerRow>& rows)
{
    SalesRanking r(kind);
    for (const auto& row : rows) r.add(row);
    std::vector<Folded> out;
    for (const RankedItem& i : ranked(r)) out.push_back({i.kode, i.jual, i.total, i.nilai});
    return out;
}

void expectFolded(const std::vector<Folded>& got, const std::vector<Folded>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kode, want[i].kode) << what << " row " << i;
        EXPECT_DOUBLE_EQ(got[i].jual, want[i].jual) << what << " row " << i;
        EXPECT_DOUBLE_EQ(got[i].total, want[i].total) << what << " row " << i;
        EXPECT_DOUBLE_EQ(got[i].nilai, want[i].nilai) << what << " row " << i;
    }
}

}  // namespace

TEST(SalesRankingFold, TotalsCountsAndOrderByKind)
{
    using K = RankingKind;
    struct Case {
        const char* what;
        K kind;
        std::vector<RankingLedgerRow> rows;
        std::vector<Folded> want;
    };
    const Case cases[] = {
        {"value: sales less returns, whichever row comes first",
         K::Value,
         {R("A", -1, 100), R("A", 3, 100), R("A", -2, 100), R("A", 0, 100), R("B", 1, 150), R("C", 2, 90)},
         {{"C", 2, 180, 0}, {"B", 1, 150, 0}, {"A", 0, 0, 0}}},
        {"value: an item returned whole is worth nothing and ranks last",
         K::Value,
         {R("D", 4, 33000), R("E", 1, 5000), R("D", -4, 33000)},
         {{"E", 1, 5000, 0}, {"D", 0, 0, 0}}},
        {"best buy: sale then return counts 1, the running value includes the return",
         K::BestBuy,
         {R("A", 2, 10), R("A", -1, 10), R("A", 3, 10)},
         {{"A", 4, 2, 40}}},
        {"per cashier: a return counts, zero does not",
         K::CashierBestBuy,
         {R("A", 2, 10), R("A", -1, 10), R("A", 0, 10)},
         {{"A", 1, 2, 10}}},
        {"best buy: a return first still counts once", K::BestBuy, {R("A", -1, 10), R("A", 2, 10)}, {{"A", 1, 2, 10}}},
        {"best buy: a zero first row counts, a zero later row does not",
         K::BestBuy,
         {R("A", 0, 10), R("A", 0, 10)},
         {{"A", 0, 1, 0}}},
        {"codes differing in case are one item; equal ranks by code",
         K::Quantity,
         {R("b2", 1), R("a1", 2), R("B2", 1), R("C3", 2)},
         {{"a1", 2, 0, 0}, {"b2", 2, 0, 0}, {"C3", 2, 0, 0}}},
        {"equal counts by code, whatever the order met",
         K::BestBuy,
         {R("Z", 1, 1), R("M", 1, 1), R("A", 1, 1)},
         {{"A", 1, 1, 1}, {"M", 1, 1, 1}, {"Z", 1, 1, 1}}},
    };
    for (const Case& c : cases) expectFolded(fold(c.kind, c.rows), c.want, c.what);
}

TEST(SalesRankingFold, FirstRowGivesNameAndUnitSumsGoOn)
{
    SalesRanking r(RankingKind::Quantity);
    r.add(R("A", 2, 0, 0, "SABUN", "PCS"));
    r.add(R("X", 1));
    r.add(R("a", 3, 0, 5, "SABUN BARU", "BOX"));
    const auto v = ranked(r);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].kode, QStringLiteral("A"));
    EXPECT_EQ(v[0].nama, QStringLiteral("SABUN"));
    EXPECT_EQ(v[0].satuan, QStringLiteral("PCS"));
    EXPECT_DOUBLE_EQ(v[0].jual, 5);
    EXPECT_DOUBLE_EQ(v[0].beli, 5);
    EXPECT_EQ(r.ledgerRows(), 3);
}

namespace {

class SalesRankingStoreTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder->exec(QStringLiteral(
            "INSERT INTO user1 (\"User\", user_id, Password, Flag, kelompok) VALUES ('O''NEIL', '07', 'x', '1', 'r')"));
        folder->exec(QStringLiteral(
            "INSERT INTO user1 (\"User\", user_id, Password, Flag, kelompok) VALUES ('SATU', '9', 'x', '1', 'r')"));
        folder->exec(QStringLiteral("INSERT INTO barang (kode, barcode, nama, jumlah_etalase) VALUES"
                                    " ('A1', '8991', 'SABUN', 12), ('B2', '8992', 'GULA', -3)"));
        // tanggal, no_ref, code, out, price; a later id on an earlier date comes first.
        ledger("2026-12-11", "1226070001", "A1", 2, 1000);
        ledger("2026-12-10", "1226070002", "a1", -1, 1000);  // a return, the item's first row
        ledger("2026-12-11", "000000", "A1", 4, 900);  // a quantity correction
        ledger("2026-12-12", "1226010003", "B2", 5, 500);  // another cashier
        ledger("2026-12-12", "1226070004", "GONE", 1, 700);  // no longer an item
        folder->exec(QStringLiteral("UPDATE keluar_masuk2 SET masuk = NULL, harga = NULL WHERE inv_code = 'GONE'"));
        folder->exec(QStringLiteral("INSERT INTO penjualan (kode, nama) VALUES ('OLD', 'kept')"));
    }
    void ledger(const char* date, const char* ref, const char* code, double out, double price)
    {
        folder->exec(QStringLiteral("INSERT INTO keluar_masuk2 (inv_code, tanggal, no_ref, nama, satuan, keluar, harga)"
                                    " VALUES (?, ?, ?, ?, 'PCS', ?, ?)"),
                     {code, date, ref, QStringLiteral("nama ") + code, out, price});
    }
    QString scratch()
    {
        return folder
            ->scalar(QStringLiteral("SELECT group_concat(r, ' | ') FROM (SELECT kode || '/' || jual || '/' || total"
                                    " || '/' || Nilai || '/' || ifnull(etalase, '-') || '/' || ifnull(barcode, '-')"
                                    " AS r FROM penjualan ORDER BY rowid)"))
            .toString();
    }
    RankingResult run(RankingKind kind, const QString& cashier = {})
    {
        return RunSalesRanking(folder->db(), kind, QDate(2026, 12, 10), QDate(2026, 12, 12), cashier);
    }
};

}  // namespace

TEST_F(SalesRankingStoreTest, BestBuyWritesTheScratchInRankOrderWithShelfAndBarcode)
{
    const RankingResult r = run(RankingKind::BestBuy);
    EXPECT_EQ(r.ledgerRows, 4);
    ASSERT_EQ(r.rows.size(), 3u);
    // A1: return first (counts), sale; the correction is no sale: 2 rows; Nilai -1000+2000.
    EXPECT_EQ(scratch(),
              QStringLiteral("a1/1.0/2.0/1000.0/12.0/8991 | B2/5.0/1.0/2500.0/-3.0/8992 | GONE/1.0/1.0/0.0/-/-"));
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("a1"));  // the first row's code
}

TEST_F(SalesRankingStoreTest, HandCorrectionsAreNoSales)
{
    // 10 sold, then the warehouse corrected from 400 to 15: the item sold 10, worth 10 x 1000.
    ledger("2026-12-12", "1226070005", "MIE", 10, 1000);
    ledger("2026-12-12", "000000", "MIE", 385, 1000);
    const struct {
        RankingKind kind;
        const char* want;
    } cases[] = {
        {RankingKind::Quantity, "MIE/10.0/0.0 | B2/5.0/0.0 | a1/1.0/0.0 | GONE/1.0/0.0"},
        {RankingKind::Value, "MIE/10.0/10000.0 | B2/5.0/2500.0 | a1/1.0/1000.0 | GONE/1.0/0.0"},
    };
    for (const auto& c : cases) {
        run(c.kind);
        EXPECT_EQ(folder
                      ->scalar(QStringLiteral("SELECT group_concat(r, ' | ') FROM (SELECT kode || '/' || jual || '/'"
                                              " || ifnull(total, 0.0) AS r FROM penjualan ORDER BY rowid)"))
                      .toString()
                      .toStdString(),
                  c.want);
    }
}

TEST_F(SalesRankingStoreTest, PerCashierTakesOnlyThatUsersSaleNumbers)
{
    const RankingResult r = run(RankingKind::CashierBestBuy, QStringLiteral("O'NEIL"));
    ASSERT_EQ(r.rows.size(), 2u);  // no correction, no other cashier
    EXPECT_EQ(scratch(), QStringLiteral("a1/1.0/2.0/1000.0/12.0/8991 | GONE/1.0/1.0/0.0/-/-"));
}

TEST_F(SalesRankingStoreTest, NothingToRankLeavesTheScratchAsItWas)
{
    const struct {
        RankingKind kind;
        const char* cashier;
    } cases[] = {
        {RankingKind::CashierBestBuy, "SATU"},  // a one-character id never matches
        {RankingKind::CashierBestBuy, "NOBODY"},  // no longer a user
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(run(c.kind, QString::fromLatin1(c.cashier)).rows.empty()) << c.cashier;
        EXPECT_EQ(scratch(), QStringLiteral("OLD/0.0/0.0/0.0/0.0/-"));
    }
    EXPECT_TRUE(RunSalesRanking(folder->db(), RankingKind::Value, QDate(2027, 1, 1), QDate(2027, 1, 2)).rows.empty());
    EXPECT_EQ(scratch(), QStringLiteral("OLD/0.0/0.0/0.0/0.0/-"));
}

TEST_F(SalesRankingStoreTest, ACancelledRunWritesNothing)
{
    struct Stop { };
    EXPECT_THROW(RunSalesRanking(folder->db(), RankingKind::Value, QDate(2026, 12, 10), QDate(2026, 12, 12), {},
                                 [](qint64 n) {
                                     if (n == 2) throw Stop {};
                                 }),
                 Stop);
    EXPECT_EQ(scratch(), QStringLiteral("OLD/0.0/0.0/0.0/0.0/-"));
    EXPECT_FALSE(folder->db()->inTransaction());
}

TEST_F(SalesRankingStoreTest, ManyItemsTakeShelfAndBarcodeFromTheirFirstItemRow)
{
    // 600 items sold once each; a duplicate code later in the item table does not win.
    // Alone in the item table they are read in one pass; among 3,000 unsold items, one by
    // one: the same rows either way.
    folder->exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)"
        " INSERT INTO barang (kode, barcode, nama, jumlah_etalase) SELECT 'K' || i, 'BC' || i, 'ITEM', i FROM n"));
    folder->exec(QStringLiteral("INSERT INTO barang (kode, barcode, jumlah_etalase) VALUES ('k7', 'LATER', 99)"));
    folder->exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)"
        " INSERT INTO keluar_masuk2 (inv_code, tanggal, no_ref, keluar, harga) SELECT 'K' || i, '2026-12-11',"
        " '1226070009', 1, 10 FROM n"));
    for (const bool unsold : {false, true}) {
        SCOPED_TRACE(unsold ? "one by one" : "one pass");
        if (unsold)
            folder->exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                " INSERT INTO barang (kode, barcode, nama, jumlah_etalase) SELECT 'U' || i, 'UB' || i, 'UNSOLD', 0"
                " FROM n"));
        const RankingResult r = run(RankingKind::BestBuy);
        EXPECT_EQ(r.rows.size(), 603u);
        EXPECT_EQ(folder->scalar(QStringLiteral("SELECT etalase || '/' || barcode FROM penjualan WHERE kode = 'K7'")),
                  QVariant(QStringLiteral("7.0/BC7")));
        EXPECT_EQ(folder->scalar(QStringLiteral("SELECT count(*) FROM penjualan WHERE barcode IS NULL")).toInt(), 1);
    }
}

TEST_F(SalesRankingStoreTest, TwoStationsAtOnceEachGetTheirOwnRows)
{
    // Another station holds the write lock; this run waits for it, then ranks its own range.
    ConnectionPtr other = folder->db()->openSibling();
    other->exec(QStringLiteral("BEGIN IMMEDIATE"));
    other->exec(QStringLiteral("DELETE FROM penjualan"));
    RankingResult mine;
    std::thread station([&] {
        ConnectionPtr own = folder->db()->openSibling();
        mine = RunSalesRanking(own, RankingKind::Quantity, QDate(2026, 12, 12), QDate(2026, 12, 12));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other->exec(QStringLiteral("INSERT INTO penjualan (kode) VALUES ('THEIRS')"));
    other->exec(QStringLiteral("COMMIT"));
    station.join();
    ASSERT_EQ(mine.rows.size(), 2u);  // B2 and GONE of the 12th, not the other station's row
    EXPECT_EQ(mine.rows[0][0].toString(), QStringLiteral("B2"));
    EXPECT_EQ(scratch(), QStringLiteral("B2/5.0/0.0/0.0/0.0/- | GONE/1.0/0.0/0.0/0.0/-"));
}
