#pragma once
// What both test mains set up: a message sink that fails the test on a box nobody
// expected (answering with its default, never opening a modal box), and the log file.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "core/PriceApproval.h"
#include "core/SaleScreens.h"
#include "core/StationSettings.h"
#include "data/Connection.h"
#include "data/DatabaseFile.h"
#include "data/FileSharing.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Messages.h"

class FailingSink : public MessageSink {
public:
    MsgAnswer show(const MessageBox& box, QWidget*) override
    {
        ADD_FAILURE() << "Unexpected message box: [" << box.title.toStdString() << "] " << box.text.toStdString();
        return box.defaultAnswer;
    }
};

// Logs go to standard error and a file of this binary in the build folder (a program
// folder fixture points them into its own folder while it lives).
inline void InstallTestLogAndSink()
{
    if (!qEnvironmentVariableIsSet("KELVORANT_LOG"))
        qputenv("KELVORANT_LOG",
                QByteArray(KV_BUILD_DIR "/Testing/") + QCoreApplication::applicationName().toUtf8() + ".log");
    Log::install();
    Messages::setSink(std::make_shared<FailingSink>());
}

// The hooks the layers below the widgets offer tests, each put back to the program's own
// after every test, whatever the test did: a hook holding a test's locals never outlives it,
// even when a fatal check ended the test before its own reset.
class ResetCoreTestHooks : public ::testing::EmptyTestEventListener {
public:
    ResetCoreTestHooks() : busyTimeoutMs_(Connection::busyTimeoutMs()) { }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        Clock::install(nullptr);
        SetHardLinksForTesting(true);
        SetFileSystemProbe({});
        Connection::setBusyTimeoutMs(busyTimeoutMs_);
        SetStationMachine(QString());
        SaleScreens::SetStaleSeconds(0);  // the program's limit
        PriceApproval::ForgetApprovals();  // a line approved in one test is no line of the next
    }

private:
    const int busyTimeoutMs_;  // the program's, as the binary started
};
