#include <gtest/gtest.h>

#include "DataTestUtil.h"

namespace {

int countRows(const Connection& c, const QString& sql, const QVariantList& params)
{
    Statement st(c, sql, Statement::Reuse);
    st.bind(params);
    int n = 0;
    while (st.step()) ++n;
    return n;
}

TEST(StatementReuse, AKeptStatementRunsAgainWithNewValuesAndNestsSafely)
{
    TempDb db(QStringLiteral("CREATE TABLE t (k TEXT, v REAL); INSERT INTO t VALUES ('a', 1), ('a', 2), ('b', 3);"));
    const QString sql = QStringLiteral("SELECT v FROM t WHERE k = ?");
    EXPECT_EQ(countRows(*db.conn, sql, {QStringLiteral("a")}), 2);
    EXPECT_EQ(countRows(*db.conn, sql, {QStringLiteral("b")}), 1);
    {
        // The same text while the kept statement is in use: a statement of its own.
        Statement outer(*db.conn, sql, Statement::Reuse);
        outer.bind({QStringLiteral("a")});
        ASSERT_TRUE(outer.step());
        EXPECT_EQ(countRows(*db.conn, sql, {QStringLiteral("b")}), 1);
        EXPECT_DOUBLE_EQ(Connection::columnValue(outer.get(), 0).toDouble(), 1);
        ASSERT_TRUE(outer.step());
        EXPECT_DOUBLE_EQ(Connection::columnValue(outer.get(), 0).toDouble(), 2);
    }
    // A kept statement holds no read open: another connection can write and be seen.
    db.another()->exec(QStringLiteral("INSERT INTO t VALUES ('b', 4)"));
    EXPECT_EQ(countRows(*db.conn, sql, {QStringLiteral("b")}), 2);
    // A schema change under a kept statement is picked up.
    db.conn->exec(QStringLiteral("ALTER TABLE t ADD COLUMN w INTEGER"));
    EXPECT_EQ(countRows(*db.conn, sql, {QStringLiteral("a")}), 2);
}

}  // namespace
