#include <gtest/gtest.h>

#include <sqlite3.h>

#include "DataTestUtil.h"
#include "data/DbErrorBox.h"
#include "data/Recordset.h"
#include "data/Transaction.h"
#include "platform/Messages.h"

namespace {

class TransactionTest : public ::testing::Test {
protected:
    TempDb db {QStringLiteral("CREATE TABLE t (x INTEGER NOT NULL);")};
    void add(int x) { db.conn->exec(QStringLiteral("INSERT INTO t VALUES (?)"), {x}); }
    qlonglong rows() const { return db.scalar(QStringLiteral("SELECT count(*) FROM t")).toLongLong(); }
};

TEST_F(TransactionTest, AFailureInsideLeavesNoRowBehind)
{
    try {
        Transaction tx(db.conn);
        add(1);
        add(2);
        db.conn->exec(QStringLiteral("INSERT INTO t VALUES (?)"), {QVariant()});  // NOT NULL fails
        tx.commit();
        FAIL() << "the insert of NULL should have failed";
    } catch (const DbError&) { }
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(db.conn->inTransaction());

    {
        Transaction tx(db.conn);
        add(3);
        tx.commit();
    }
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(db.another()->scalar(QStringLiteral("SELECT x FROM t")).toInt(), 3);
}

TEST_F(TransactionTest, ANestedRollbackKeepsTheOuterWork)
{
    {
        Transaction outer(db.conn);
        add(1);
        {
            Transaction inner(db.conn);
            add(2);
            inner.rollback();
        }
        {
            Transaction inner(db.conn);
            add(3);
            // destroyed uncommitted: rolled back
        }
        {
            Transaction inner(db.conn);
            add(4);
            inner.commit();
        }
        EXPECT_TRUE(db.conn->inTransaction());
        outer.commit();
    }
    EXPECT_FALSE(db.conn->inTransaction());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(x) FROM (SELECT x FROM t ORDER BY x)")).toString(), "1,4");

    {
        Transaction outer(db.conn);
        Transaction inner(db.conn);
        add(5);
        inner.commit();
        // the outer one is dropped: the committed savepoint goes with it
    }
    EXPECT_EQ(rows(), 2);
}

TEST_F(TransactionTest, OtherConnectionsSeeOnlyCommittedRows)
{
    ConnectionPtr other = db.another();
    Transaction tx(db.conn);
    add(1);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    tx.commit();
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

// Refuses every ROLLBACK, as a broken connection would.
int denyRollback(void*, int action, const char* arg, const char*, const char*, const char*)
{
    return action == SQLITE_TRANSACTION && arg && QByteArray(arg) == "ROLLBACK" ? SQLITE_DENY : SQLITE_OK;
}

TEST_F(TransactionTest, AFailedRollbackIsShownAndTheConnectionOpenedAfresh)
{
    ScopedMessageRecorder messages;
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM t"), db.conn);
    add(1);
    sqlite3_set_authorizer(db.conn->handle(), denyRollback, nullptr);
    const quint64 generation = db.conn->generation();
    {
        Transaction tx(db.conn);
        add(2);
    }  // dropped uncommitted: its ROLLBACK fails
    ASSERT_EQ(messages->boxes.size(), 1u);
    EXPECT_EQ(messages->boxes[0].icon, MsgIcon::Critical);
    EXPECT_GT(db.conn->generation(), generation);
    EXPECT_FALSE(db.conn->inTransaction());
    EXPECT_EQ(rows(), 1);  // closing the old handle rolled the row back

    // The next transaction is a real one again, not a savepoint that never commits, and
    // a result set opened before goes on writing.
    {
        Transaction tx(db.conn);
        rs.AddNew();
        rs.SetField("x", 3);
        rs.Update();
        tx.commit();
    }
    EXPECT_EQ(db.another()->scalar(QStringLiteral("SELECT group_concat(x) FROM t")).toString(), "1,3");
    ResetDbErrorBurst();
}

}  // namespace
