// Work the window's thread waits for a while and then leaves to end by itself: its end is
// handed to the window's thread exactly once, at once when it came within the wait, later
// when it did not; a quick work leaves the window's queued events alone.
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <semaphore>

#include "platform/LooseThreads.h"

namespace {

TEST(RunLooseOrLeave, AQuickWorkEndsBeforeTheWindowRunsAnyEvent)
{
    bool queuedRan = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { queuedRan = true; }, Qt::QueuedConnection);
    int done = 0;
    bool queuedBeforeDone = true;
    EXPECT_TRUE(RunLooseOrLeave([] {},
                                [&] {
                                    ++done;
                                    queuedBeforeDone = queuedRan;
                                },
                                kHangMs, kHangMs));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(queuedBeforeDone) << "an event queued before ran while the window waited";
    QTRY_VERIFY(queuedRan);
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 1);
}

TEST(RunLooseOrLeave, AWorkPastTheWaitEndsOnTheWindowsThreadLater)
{
    // Shared with the work and its end, which may outlive a test that failed.
    struct Ends {
        std::binary_semaphore go {0};
        int done = 0;
        QThread* ranOn = nullptr;
    };
    auto ends = std::make_shared<Ends>();
    int ticks = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start();
    // Past the wait: the window went on with its timers meanwhile, and nothing is done yet.
    EXPECT_FALSE(RunLooseOrLeave([ends] { ends->go.acquire(); },
                                 [ends] {
                                     ++ends->done;
                                     ends->ranOn = QThread::currentThread();
                                 },
                                 0, 100));
    tick.stop();
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(ends->done, 0);
    ends->go.release();
    QTRY_COMPARE(ends->done, 1);
    EXPECT_EQ(ends->ranOn, QCoreApplication::instance()->thread());
    QCoreApplication::processEvents();
    EXPECT_EQ(ends->done, 1);
}

}  // namespace
