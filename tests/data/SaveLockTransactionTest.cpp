#include <gtest/gtest.h>
#include <sqlite3.h>

#include "DataTestUtil.h"
#include "data/SaveLock.h"

namespace {

const QString kSchema
    = QStringLiteral("CREATE TABLE status (transaksi TEXT COLLATE NOCASE, Status TEXT COLLATE NOCASE);"
                     "INSERT INTO status VALUES ('other', 'y'), ('simpan', 'y');"
                     "CREATE TABLE sale (n INTEGER);");

QString lockRows(const TempDb& db)
{
    return db.scalar(QStringLiteral("SELECT group_concat(Status) FROM status")).toString();
}

TEST(SaveLockTransaction, TakenInsideTheTransactionAndFreeAgainAtCommit)
{
    TempDb db(kSchema);
    const ConnectionPtr other = db.another();
    {
        SaveLockTransaction lock(db.conn);
        ASSERT_TRUE(lock.taken());
        EXPECT_EQ(SaveLock::CurrentStatus(db.conn), "n");  // the saving station sees "n"
        EXPECT_EQ(SaveLock::CurrentStatus(other), "y");  // nobody else ever does
        db.conn->exec(QStringLiteral("INSERT INTO sale VALUES (1)"));
        lock.commit();
    }
    EXPECT_EQ(lockRows(db), "y,y");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sale")).toInt(), 1);

    // Left without commit (an error, a return): the writes and the lock go back together.
    {
        SaveLockTransaction lock(db.conn);
        ASSERT_TRUE(lock.taken());
        db.conn->exec(QStringLiteral("INSERT INTO sale VALUES (2)"));
    }
    EXPECT_EQ(lockRows(db), "y,y");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sale")).toInt(), 1);
    EXPECT_FALSE(db.conn->inTransaction());
}

TEST(SaveLockTransaction, AnyValueButExactlyYIsTakenAndKept)
{
    for (const char* value : {"n", "Y", "", "x"}) {
        SCOPED_TRACE(value);
        TempDb db(kSchema);
        db.conn->exec(QStringLiteral("UPDATE status SET Status = ? WHERE transaksi = 'simpan'"),
                      {QString::fromLatin1(value)});
        SaveLockTransaction lock(db.conn);
        EXPECT_FALSE(lock.taken());
        EXPECT_FALSE(lock.timedOut());
        EXPECT_FALSE(db.conn->inTransaction());
        EXPECT_EQ(SaveLock::CurrentStatus(db.conn), QString::fromLatin1(value));
        EXPECT_THROW(lock.commit(), DbError);
    }
}

TEST(SaveLockTransaction, WaitingPastTheTimeoutCountsAsTaken)
{
    TempDb db(kSchema);
    const ConnectionPtr other = db.another();
    SaveLockTransaction held(other);
    ASSERT_TRUE(held.taken());
    sqlite3_busy_timeout(db.conn->handle(), 100);
    SaveLockTransaction waiting(db.conn);
    EXPECT_FALSE(waiting.taken());
    EXPECT_TRUE(waiting.timedOut());
}

TEST(SaveLockTransaction, NoLockRowIsAnErrorAndWritesNothing)
{
    TempDb db(kSchema);
    db.conn->exec(QStringLiteral("DELETE FROM status WHERE transaksi = 'simpan'"));
    EXPECT_THROW(SaveLockTransaction lock(db.conn), DbError);
    EXPECT_FALSE(db.conn->inTransaction());
    EXPECT_EQ(lockRows(db), "y");
}

TEST(SaveLockTransaction, TheWarningHasFourLines)
{
    const QStringList lines = SaveLockTransaction::BusyWarning().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Maaf, kemungkinan User lain sedang melakukan penyimpanan.");
    EXPECT_EQ(lines[3], "pilih menu LAIN-LAIN , kemudian pilih RESET ");
    EXPECT_EQ(SaveLockTransaction::BusyTitle(), "Pesan");
}

}  // namespace
