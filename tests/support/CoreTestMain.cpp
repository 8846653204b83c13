// The test main of the core's tests: the core has no widgets, so no QApplication (a
// QCoreApplication for the event loop and the program's path). Every message box goes to
// a recorder that fails the test, as in the widget tests.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Messages.h"

namespace {
class FailingSink : public MessageSink {
public:
    MsgAnswer show(const MessageBox& box, QWidget*) override
    {
        ADD_FAILURE() << "Unexpected message box: [" << box.title.toStdString() << "] " << box.text.toStdString();
        return box.defaultAnswer;
    }
};
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("KELVORANT_LOG"))
        qputenv("KELVORANT_LOG",
                QByteArray(KV_BUILD_DIR "/Testing/") + QCoreApplication::applicationName().toUtf8() + ".log");
    Log::install();
    Messages::setSink(std::make_shared<FailingSink>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
