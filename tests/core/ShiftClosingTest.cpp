// The shift closing's figures and its one transaction, and the manual save-lock reset.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/LockReset.h"
#include "core/ShiftClosing.h"
#include "core/StatementHelpers.h"
#include "support/ProgramFolder.h"

namespace {

const QString kKasir = QStringLiteral("ADMIN");
const QDate kToday(2026, 12, 14);

struct Sale {
    const char* kasir;
    QDate date;
    const char* closing;
    const char* cara;
    double total, ppn, voucher, disc, pembayaran;
};

class ShiftClosingTest : public ProgramFolderTest {
protected:
    qint64 add(const Sale& s)
    {
        static int n = 0;
        folder->exec(
            "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, KD_KASIR, Closing, cara_bayar, total, ppn, "
            "voucher, nilaidiscglobal, pembayaran) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {QStringLiteral("1226%1").arg(++n, 6, 10, QLatin1Char('0')), s.date, s.kasir, s.closing, s.cara, s.total,
             s.ppn, s.voucher, s.disc, s.pembayaran});
        return folder->db()->lastInsertRowId();
    }
    QString closingOf(qint64 id)
    {
        return folder->scalar("SELECT Closing FROM TBL_TRANSAKSI WHERE NUM = ?", {id}).toString();
    }
};

TEST_F(ShiftClosingTest, TotalsByPaymentKindCountOnlyTheCashiersOpenSalesOfTheDay)
{
    // Cash paid in full with change given counts with its amount due (pembayaran).
    const qint64 kas = add({"ADMIN", kToday, "b", "Kas", 110000, 10000, 0, 0, 110000});
    const qint64 hutang = add({"ADMIN", kToday, "b", "Hutang", 50000, 0, 0, 0, 0});
    const qint64 debit = add({"ADMIN", kToday, "b", "Debit", 75000.5, 0, 5000, 2500, 75000.5});
    const qint64 kredit = add({"ADMIN", kToday, "b", "Kredit", 30000, 0, 0, 0, 20000});  // partly on account
    const qint64 lain = add({"admin", kToday, "b", "Lain-lain", 12000, 0, 0, 0, 12000});  // names without case
    const qint64 other = add({"SITI", kToday, "b", "Kas", 999, 0, 0, 0, 999});
    const qint64 yesterday = add({"ADMIN", kToday.addDays(-1), "b", "Kas", 888, 0, 0, 0, 888});
    const qint64 closed = add({"ADMIN", kToday, "s", "Kas", 777, 0, 0, 0, 777});

    const ShiftTotals t = ShiftClosing::Totals(folder->db(), kKasir, kToday);
    EXPECT_EQ(t.jmlStruk, 5);
    EXPECT_DOUBLE_EQ(t.totPenj, 277000.5 - 10000);
    EXPECT_DOUBLE_EQ(t.ppn, 10000);
    EXPECT_DOUBLE_EQ(t.voucher, 5000);
    EXPECT_DOUBLE_EQ(t.discount, 2500);
    EXPECT_DOUBLE_EQ(t.jualKas, 110000);
    EXPECT_DOUBLE_EQ(t.jualKredit, 50000 + 10000);  // the Hutang sale and the Kredit sale's shortfall
    EXPECT_DOUBLE_EQ(t.debit, 75000.5);
    EXPECT_DOUBLE_EQ(t.credit, 20000);
    EXPECT_DOUBLE_EQ(t.lain, 12000);

    const ShiftClosingResult r = ShiftClosing::Close(folder->db(), kKasir, kToday, 100000, 130000);
    ASSERT_TRUE(r.closed);
    EXPECT_EQ(r.marked, (std::vector<qint64> {kas, hutang, debit, kredit, lain}));
    for (qint64 id : {kas, hutang, debit, kredit, lain}) EXPECT_EQ(closingOf(id), "s");
    for (qint64 id : {other, yesterday}) EXPECT_EQ(closingOf(id), "b");
    EXPECT_EQ(closingOf(closed), "s");

    // The shift row field by field, from the two-decimal figures.
    const auto row = FirstRow(folder->db(),
                              "SELECT tgl, kasir, saldo_awal, jml_struk, jual, ppn, tot_jual, fisik, "
                              "tunai, disc, hutang, Debit, credit, voucher, lain, variance FROM shift");
    ASSERT_TRUE(row);
    const QVariantList expected = {QStringLiteral("2026-12-14"),
                                   kKasir,
                                   100000.0,
                                   5,
                                   267000.5 + 2500 + 5000,
                                   10000.0,
                                   267000.5 + 10000 + 2500 + 5000,
                                   130000.0,
                                   110000.0,
                                   2500.0,
                                   60000.0,
                                   75000.5,
                                   20000.0,
                                   5000.0,
                                   12000.0,
                                   20000.0};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(row->at(i).toString(), expected[i].toString()) << "column " << i;
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM shift").toInt(), 1);
}

TEST_F(ShiftClosingTest, FiguresAreRoundedToTwoDecimalsBeforeTheyAreAdded)
{
    ShiftTotals t;
    t.jmlStruk = 1;
    t.totPenj = 1000.005;  // shows as 1,000.01
    t.ppn = 0.004;  // shows as 0.00
    t.discount = 0.125;  // 0.13
    t.jualKas = 400.335;
    const ShiftClosingRecord r = ShiftClosing::MakeRecord(t, kToday, kKasir, 0, 400);
    EXPECT_DOUBLE_EQ(r.jual, 1000.01 + 0.13);
    EXPECT_DOUBLE_EQ(r.tot_jual, 1000.01 + 0.13);
    EXPECT_DOUBLE_EQ(r.tunai, 400.34);
    EXPECT_DOUBLE_EQ(r.variance, 400 - 400.34);  // the opening balance takes no part
}

TEST_F(ShiftClosingTest, NothingOpenWritesNothingAndASecondClosingFindsNothing)
{
    EXPECT_FALSE(ShiftClosing::Close(folder->db(), kKasir, kToday, 0, 0).closed);
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM shift").toInt(), 0);

    add({"ADMIN", kToday, "b", "Kas", 1000, 0, 0, 0, 1000});
    EXPECT_TRUE(ShiftClosing::Close(folder->db(), kKasir, kToday, 0, 1000).closed);
    const ShiftClosingResult again = ShiftClosing::Close(folder->db(), kKasir, kToday, 0, 1000);
    EXPECT_FALSE(again.closed);
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM shift").toInt(), 1);

    // A sale saved after the closing is counted by the next one, in a row of its own.
    add({"ADMIN", kToday, "b", "Kas", 2000, 0, 0, 0, 2000});
    const ShiftClosingResult next = ShiftClosing::Close(folder->db(), kKasir, kToday, 0, 2000);
    ASSERT_TRUE(next.closed);
    EXPECT_DOUBLE_EQ(next.record.tunai, 2000);
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM shift").toInt(), 2);
}

TEST_F(ShiftClosingTest, AFailingWriteLeavesNeitherTheRowNorTheMarks)
{
    const qint64 id = add({"ADMIN", kToday, "b", "Kas", 1000, 0, 0, 0, 1000});
    folder->exec(
        "CREATE TRIGGER refuse BEFORE UPDATE OF Closing ON TBL_TRANSAKSI BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(ShiftClosing::Close(folder->db(), kKasir, kToday, 0, 1000), DbError);
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM shift").toInt(), 0);
    EXPECT_EQ(closingOf(id), "b");
}

class LockResetTest : public ProgramFolderTest { };

TEST_F(LockResetTest, ReadsTheLockAsCommitted)
{
    struct Case {
        const char* status;
        bool free;
    };
    for (const Case& c : {Case {"y", true}, Case {"n", false}, Case {"", false}, Case {"Y", false}}) {
        folder->exec("UPDATE status SET Status = ? WHERE transaksi = 'simpan'", {QString::fromLatin1(c.status)});
        const LockResetState s = LockReset::Read(folder->db());
        EXPECT_TRUE(s.hasSaveRow);
        EXPECT_EQ(s.free, c.free) << c.status;
    }
    folder->exec("DELETE FROM status");
    EXPECT_FALSE(LockReset::Read(folder->db()).hasSaveRow);
}

TEST_F(LockResetTest, ReleaseFreesEveryRowAndLogsOnce)
{
    folder->exec("UPDATE status SET Status = 'n'");
    folder->exec("INSERT INTO status (transaksi, Status) VALUES ('hold', 'n'), ('other', '')");
    folder->exec("INSERT INTO user1 (\"User\", user_id) VALUES ('Budi Santoso', '07')");
    const QDateTime moment(kToday, QTime(9, 30, 15));
    LockReset::Release(folder->db(), moment, "07", "Text2", "-");
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM status WHERE Status = 'y'").toInt(), 3);
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM status").toInt(), 3);
    const auto log = FirstRow(folder->db(), "SELECT tanggal, oleh, alasan, modul, count(*) FROM reset_log");
    EXPECT_EQ(log->value(0).toString(), "2026-12-14 09:30:15");
    EXPECT_EQ(log->value(1).toString(), "Budi Santoso");
    EXPECT_EQ(log->value(2).toString(), "-");
    EXPECT_EQ(log->value(3).toString(), "CAS");
    EXPECT_EQ(log->value(4).toInt(), 1);
}

TEST_F(LockResetTest, MissingLockRowIsAddedFreeAndAnUnknownUserIsLoggedByName)
{
    folder->exec("DELETE FROM status");
    LockReset::Release(folder->db(), QDateTime(kToday, QTime(10, 0)), "zz", "KASIR SORE", "-");
    EXPECT_EQ(folder->scalar("SELECT Status FROM status WHERE transaksi = 'simpan'").toString(), "y");
    EXPECT_EQ(folder->scalar("SELECT oleh FROM reset_log").toString(), "KASIR SORE");
}

TEST_F(LockResetTest, AnotherProcessesUncommittedSaveReadsFree)
{
    // A save holds "n" only inside its own open transaction: a second connection (as
    // another process) still reads the committed "y".
    ConnectionPtr other = folder->db()->openSibling();
    other->exec("BEGIN IMMEDIATE");
    other->exec("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'");
    EXPECT_TRUE(LockReset::Read(folder->db()).free);
    other->exec("ROLLBACK");
}

}  // namespace
