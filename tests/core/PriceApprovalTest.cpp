#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/PriceApproval.h"
#include "core/StockCheck.h"
#include "platform/StationStore.h"
#include "support/ProgramFolder.h"

namespace {

using Claim = PriceApproval::Claim;
using Answer = PriceApproval::Answer;

class PriceApprovalTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Cost 1000 a piece, 12 pieces a box; 30 on the shelf and 20 in the warehouse.
        folder->exec(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, hpp, harga_beli, "
                                    "harga_jual, jumlah_etalase, jumlah_akhir) "
                                    "VALUES ('K1', 'Kopi Bubuk', 'PCS', 'DUS', 12, 1000, 900, 1500, 30, 20)"));
        PriceApproval::ForgetApprovals();
    }
    void TearDown() override
    {
        PriceApproval::ForgetApprovals();
        ProgramFolderTest::TearDown();
    }

    static PriceRequest request(const char* unit, const char* price, const char* qty = "2")
    {
        PriceRequest r;
        r.kode = QStringLiteral(" K1 ");
        r.satuan = QString::fromLatin1(unit);
        r.hargaJual = QString::fromLatin1(price);
        r.jumlah = QString::fromLatin1(qty);
        r.kodePelanggan = QStringLiteral("0000");
        r.pelanggan = QStringLiteral("CASH");
        return r;
    }

    PriceApproval::ClaimResult claim(const PriceRequest& r)
    {
        return PriceApproval::RequestPriceConfirmation(folder->db(), r);
    }

    int rows() const { return folder->scalar(QStringLiteral("SELECT COUNT(*) FROM cekhpp")).toInt(); }

    void answer(qint64 id, const char* status)
    {
        folder->exec(QStringLiteral("UPDATE cekhpp SET Status = ? WHERE rowid = ?"), {QString::fromLatin1(status), id});
    }

    StockItem item() const
    {
        StockItem s;
        s.kode = QStringLiteral("K1");
        s.nunit = QStringLiteral("PCS");
        s.bunit = QStringLiteral("DUS");
        s.konversi = 12;
        s.hpp = 1000;
        return s;
    }
};

TEST_F(PriceApprovalTest, APriceBelowTheCostOfTheLinesUnitRaisesAWaitingRequest)
{
    struct Case {
        const char* unit;
        const char* price;
        bool below;
    };
    const Case cases[] = {
        {"PCS", "999", true},    {"PCS", "1000", false}, {"PCS", "1,000.00", false}, {"DUS", "11999", true},
        {"DUS", "12000", false}, {"DUS", "1500", true},  {"pcs", "1", false},  // names neither unit exactly: no test
        {"PCS", "", true},  // an emptied price box counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.price);
        const bool below = StockCheck::BelowCost(item(), c.unit, c.price);
        EXPECT_EQ(below, c.below);
        if (!below) continue;
        const auto r = claim(request(c.unit, c.price));
        ASSERT_EQ(r.claim, Claim::Claimed);
        EXPECT_EQ(PriceApproval::StoredStatus(folder->db(), r.requestId), QStringLiteral("k"));
        EXPECT_EQ(rows(), 1);
        PriceApproval::PurgeRequests(folder->db());
    }
}

TEST_F(PriceApprovalTest, TheRequestRowCarriesTheLineTheCostOfItsUnitAndTheStock)
{
    // Two boxes typed at 9000.
    const auto r = claim(request("DUS", "9000", "2"));
    ASSERT_EQ(r.claim, Claim::Claimed);
    const QVariantList expected = {QStringLiteral("K1"),
                                   QStringLiteral("Kopi Bubuk"),
                                   QStringLiteral("0000"),
                                   QStringLiteral("CASH"),
                                   2.0,
                                   QStringLiteral("DUS"),
                                   12000.0,
                                   9000.0,
                                   50.0,
                                   900.0,
                                   QStringLiteral("PCS"),
                                   QStringLiteral("k")};
    const char* columns[] = {"kode", "nama",       "kode_pelanggan", "pelanggan", "jumlah",        "satuan",
                             "hpp",  "harga_jual", "jumlah_gudang",  "beli",      "satuan_gudang", "Status"};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(columns[i]);
        const QVariant v
            = folder->scalar(QStringLiteral("SELECT %1 FROM cekhpp WHERE rowid = ?").arg(columns[i]), {r.requestId});
        EXPECT_EQ(v.toString(), expected[i].toString());
    }

    // Raised again from the "slot occupied" window: only item, unit, cost and price.
    PriceApproval::PurgeRequests(folder->db());
    PriceRequest shortOne = request("PCS", "800");
    shortOne.shape = PriceRequest::Shape::Short;
    const auto s = claim(shortOne);
    ASSERT_EQ(s.claim, Claim::Claimed);
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT hpp FROM cekhpp")).toDouble(), 1000.0);
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT harga_jual FROM cekhpp")).toDouble(), 800.0);
    for (const char* empty : {"kode_pelanggan", "pelanggan", "jumlah", "jumlah_gudang", "beli", "satuan_gudang"})
        EXPECT_TRUE(folder->scalar(QStringLiteral("SELECT %1 FROM cekhpp").arg(QString::fromLatin1(empty))).isNull())
            << empty;
}

TEST_F(PriceApprovalTest, AUnitNamingNeitherUnitStoresCostZeroNotNull)
{
    for (const auto shape : {PriceRequest::Shape::Full, PriceRequest::Shape::Short}) {
        PriceApproval::PurgeRequests(folder->db());
        PriceRequest req = request("LUSIN", "800");
        req.shape = shape;
        ASSERT_EQ(claim(req).claim, Claim::Claimed);
        const QVariant hpp = folder->scalar(QStringLiteral("SELECT hpp FROM cekhpp"));
        EXPECT_FALSE(hpp.isNull());
        EXPECT_EQ(hpp.toDouble(), 0.0);
    }
}

TEST_F(PriceApprovalTest, AnOccupiedSlotOrAnUnknownItemWritesNothing)
{
    // A request of another station, already answered but not yet cleared.
    folder->exec(QStringLiteral("INSERT INTO cekhpp (kode, satuan, harga_jual, Status) VALUES ('X9', 'PCS', 5, 'y')"));
    EXPECT_TRUE(PriceApproval::SlotOccupied(folder->db()));
    EXPECT_EQ(claim(request("PCS", "500")).claim, Claim::Occupied);
    EXPECT_EQ(rows(), 1);

    PriceApproval::PurgeRequests(folder->db());
    PriceRequest unknown = request("PCS", "500");
    unknown.kode = QStringLiteral("NOPE");
    EXPECT_EQ(claim(unknown).claim, Claim::NoItem);
    EXPECT_EQ(rows(), 0);
}

TEST_F(PriceApprovalTest, TheAnswerCountsOnlyForTheLineTheApproverSaw)
{
    const PriceRequestKey editors {QStringLiteral("K1"), QStringLiteral("PCS"), QStringLiteral("800"),
                                   QStringLiteral("2")};
    const auto now = [](const char* kode, const char* unit, const char* price, const char* qty) {
        return PriceRequestKey {QString::fromLatin1(kode), QString::fromLatin1(unit), QString::fromLatin1(price),
                                QString::fromLatin1(qty)};
    };
    struct Case {
        const char* status;
        PriceRequestKey now;
        Answer expected;
    };
    const Case cases[] = {
        {"k", editors, Answer::Waiting},
        {"y", editors, Answer::Approved},
        {"Y", now(" k1 ", "PCS", "800.00", "2.0"), Answer::Approved},
        {"y", now("K1", "PCS", "700", "2"), Answer::Refused},  // price changed
        {"y", now("K1", "DUS", "800", "2"), Answer::Refused},  // unit changed
        {"y", now("K2", "PCS", "800", "2"), Answer::Refused},  // item changed
        {"y", now("K1", "PCS", "800", "3"), Answer::Refused},  // more than the approver saw
        {"y", now("K1", "PCS", "800", "1"), Answer::Approved},  // fewer
        {"y", now("K1", "PCS", "800", "-1"), Answer::Refused},  // a return is another line
        {"n", editors, Answer::Refused},
        {"?", editors, Answer::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const auto r = claim(request("PCS", "800"));
        ASSERT_EQ(r.claim, Claim::Claimed);
        answer(r.requestId, c.status);
        EXPECT_EQ(PriceApproval::ReadAnswer(folder->db(), r.requestId, c.now), c.expected);
        PriceApproval::PurgeRequests(folder->db());
        // Emptied meanwhile: withdrawn.
        EXPECT_EQ(PriceApproval::ReadAnswer(folder->db(), r.requestId, c.now), Answer::Withdrawn);
    }
    // A request raised again from the occupied slot shows the approver no quantity.
    PriceRequest again = request("PCS", "800");
    again.shape = PriceRequest::Shape::Short;
    const auto r = claim(again);
    ASSERT_EQ(r.claim, Claim::Claimed);
    answer(r.requestId, "y");
    EXPECT_EQ(PriceApproval::ReadAnswer(folder->db(), r.requestId, now("K1", "PCS", "800", "5")), Answer::Approved);
}

TEST_F(PriceApprovalTest, AStationDeletesOnlyItsOwnRequestWhileThePurgeEmptiesTheSlot)
{
    const auto r = claim(request("PCS", "800"));
    ASSERT_EQ(r.claim, Claim::Claimed);
    // A leftover row of another station next to it.
    folder->exec(QStringLiteral("INSERT INTO cekhpp (kode, Status) VALUES ('X9', 'k')"));
    EXPECT_TRUE(PriceApproval::DeleteRequest(folder->db(), r.requestId));
    EXPECT_FALSE(PriceApproval::DeleteRequest(folder->db(), r.requestId));
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT kode FROM cekhpp")).toString(), QStringLiteral("X9"));

    folder->exec(QStringLiteral("INSERT INTO cekhpp (kode, Status) VALUES ('X8', 'y')"));
    EXPECT_EQ(PriceApproval::PurgeRequests(folder->db()), 2);
    EXPECT_EQ(rows(), 0);

    // A slot purged and claimed again hands out a new number.
    const auto again = claim(request("PCS", "800"));
    EXPECT_NE(again.requestId, r.requestId);
}

TEST_F(PriceApprovalTest, OfTwoStationsClaimingAtOnceOnlyOneGetsTheSlot)
{
    const QString path = folder->databasePath();
    const QString key = DatabaseKeys::mainKey();
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE(round);
        std::atomic<int> ready {0};
        std::atomic<int> claimed {0}, occupied {0}, failed {0};
        auto station = [&](const char* price) {
            try {
                ConnectionPtr conn = Connection::open(path, key);
                ++ready;
                while (ready.load() < 2) std::this_thread::yield();
                const auto r = PriceApproval::RequestPriceConfirmation(conn, request("PCS", price));
                (r.claim == Claim::Claimed ? claimed : occupied)++;
            } catch (...) {
                ++failed;
            }
        };
        std::thread a(station, "700"), b(station, "800");
        a.join();
        b.join();
        EXPECT_EQ(failed.load(), 0);
        EXPECT_EQ(claimed.load(), 1);
        EXPECT_EQ(occupied.load(), 1);
        EXPECT_EQ(rows(), 1);
        PriceApproval::PurgeRequests(folder->db());
    }
}

}  // namespace
