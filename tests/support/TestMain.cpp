// The test main of every test binary: widgets run on the offscreen platform, and every
// message box goes to a recorder so a forgotten dialog fails a test instead of hanging it.
#include <QApplication>
#include <gtest/gtest.h>

#include "customers/CardTypes.h"
#include "customers/Dpelanggan2.h"
#include "customers/Passw.h"
#include "customers/bpiutang1.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "settings/Dperkiraan_sok.h"
#include "stock/konfirmasi.h"

namespace {
// A box nobody expected: record it and answer with its default, never open a modal box.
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
    // KV_TEST_QPA=xcb runs the widgets on a real X server (the Xvfb checks).
    const QByteArray platform = qgetenv("KV_TEST_QPA");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    QApplication app(argc, argv);
    // Logs go to standard error and a file of this binary in the build folder (a program
    // folder fixture points them into its own folder while it lives).
    if (!qEnvironmentVariableIsSet("KELVORANT_LOG"))
        qputenv("KELVORANT_LOG",
                QByteArray(KV_BUILD_DIR "/Testing/") + QCoreApplication::applicationName().toUtf8() + ".log");
    Log::install();
    Messages::setSink(std::make_shared<FailingSink>());
    // The windows the sales screen opens in other subsystems, as the program installs them.
    InstallCustomerPicker();
    InstallCustomerPassword();
    InstallCardTypePickers();
    InstallReceivablesWindow();
    InstallAccountPicker();
    InstallPriceConfirmation();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
