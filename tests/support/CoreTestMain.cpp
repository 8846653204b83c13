// The test main of the core's tests: the core has no widgets, so no QApplication (a
// QCoreApplication for the event loop and the program's path). Every message box goes to
// a recorder that fails the test, as in the widget tests, and the core's test hooks are put
// back after every test.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/TestMainCommon.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InstallTestLogAndSink();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetCoreTestHooks);
    return RUN_ALL_TESTS();
}
