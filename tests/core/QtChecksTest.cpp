// Qt's check macros in a GoogleTest body: a wait that never comes true fails the test
// (it used to return quietly and pass), and the wait runs events while it lasts.
#include <QTimer>
#include <gtest/gtest-spi.h>

TEST(QtChecksTest, FailedWaitFailsTheTestAndAWaitRunsEvents)
{
    EXPECT_FATAL_FAILURE(QTRY_VERIFY_WITH_TIMEOUT(1 + 1 == 3, 20), "QTRY_VERIFY(1 + 1 == 3) still false");
    EXPECT_FATAL_FAILURE(QTRY_COMPARE_WITH_TIMEOUT(1 + 1, 3, 20), "Actual:   2");
    bool fired = false;
    QTimer::singleShot(10, [&] { fired = true; });
    QTRY_VERIFY(fired);
}
