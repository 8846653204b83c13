#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "DataTestUtil.h"

namespace {

// A screen keeps rows read under a stamp for as long as the stamp stands: another
// station's commit must change it, at once without a hold and at the next action with one.
TEST(ContentStamp, AHoldAsksTheFileOnceSeesItsOwnWritesAndLetsGoWhenTheLoopIdles)
{
    TempDb db(QStringLiteral("CREATE TABLE t (v INTEGER);"));
    const ConnectionPtr other = db.another();
    const auto otherStationWrites = [&] { other->exec(QStringLiteral("INSERT INTO t VALUES (1)")); };

    Connection::ContentStamp s = db.conn->contentStamp();
    otherStationWrites();
    EXPECT_NE(db.conn->contentStamp(), s) << "no hold: another station's commit is seen at once";

    {
        Connection::StampHold hold(*db.conn);
        s = db.conn->contentStamp();
        otherStationWrites();
        EXPECT_EQ(db.conn->contentStamp(), s) << "held: another station's commit waits for the next action";
        {
            Connection::StampHold nested(*db.conn);
            EXPECT_EQ(db.conn->contentStamp(), s);
        }
        EXPECT_EQ(db.conn->contentStamp(), s) << "a nested hold's end leaves the outer one";

        db.conn->exec(QStringLiteral("INSERT INTO t VALUES (2)"));
        const Connection::ContentStamp own = db.conn->contentStamp();
        EXPECT_NE(own, s) << "this connection's own write is seen under a hold";

        // A dialog opened by the action runs a loop of its own: once it waits, the file is
        // asked afresh (the commit made before the write above shows now).
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        s = db.conn->contentStamp();
        EXPECT_NE(s, own);
        EXPECT_EQ(s.ownChanges, own.ownChanges);

        otherStationWrites();
        db.conn->reopen();
        EXPECT_NE(db.conn->contentStamp().generation, s.generation) << "a reopened handle is never held";
        s = db.conn->contentStamp();
        otherStationWrites();
        EXPECT_EQ(db.conn->contentStamp(), s);
    }
    EXPECT_NE(db.conn->contentStamp(), s) << "the hold's end lets the next stamp ask the file";
}

}  // namespace
