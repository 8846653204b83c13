#include <gtest/gtest.h>

#include "DataTestUtil.h"
#include "data/Transaction.h"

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

}  // namespace
