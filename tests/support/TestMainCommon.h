#pragma once
// What both test mains set up: a message sink that fails the test on a box nobody
// expected (answering with its default, never opening a modal box), and the log file.
#include <QCoreApplication>
#include <gtest/gtest.h>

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
