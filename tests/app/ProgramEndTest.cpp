// The program's end waits for no work left waiting on the database (a save on a share that
// stopped answering) and leaves the database open, since closing it would wait as well.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>
#include <semaphore>

#include "app/Application.h"
#include "platform/LooseThreads.h"
#include "support/ProgramFolder.h"

namespace {

int leftWith = -1;

TEST(ProgramEnd, WorkLeftWaitingOnTheDatabaseIsNotWaitedFor)
{
    ProgramFolder folder;
    const std::weak_ptr<Connection> db = folder.db();
    auto go = std::make_shared<std::binary_semaphore>(0);
    ASSERT_FALSE(RunLooseOrLeave([go] { go->acquire(); }, {}, 0, 0));
    EXPECT_EQ(LooseWorkLeft(), 1);
    leftWith = -1;
    LeaveWithoutWaitingOnPrints(4, [](int code) { leftWith = code; });
    EXPECT_EQ(leftWith, 4);
    EXPECT_FALSE(db.expired()) << "the database was closed";

    // Once that work ended the end goes on as usual.
    go->release();
    QTRY_COMPARE(LooseWorkLeft(), 0);
    leftWith = -1;
    LeaveWithoutWaitingOnPrints(4, [](int code) { leftWith = code; });
    EXPECT_EQ(leftWith, -1);
}

}  // namespace
