// The test main of every test binary: widgets run on the offscreen platform, and every
// message box goes to a recorder so a forgotten dialog fails a test instead of hanging it.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/InstallSubsystems.h"
#include "platform/EnterAsTab.h"
#include "platform/FocusReturn.h"
#include "platform/LooseThreads.h"
#include "platform/QtTranslation.h"
#include "receipt/ReceiptPrintQueue.h"
#include "reports/ReportJob.h"
#include "reports/engine/ReportPreview.h"
#include "sales/Dbarang3.h"
#include "sales/Tpenjualan.h"
#include "settings/BackupDatabase.h"
#include "settings/HubungR.h"
#include "support/TestMainCommon.h"
#include "ui/HouseStyle.h"
#include "ui/MissingPeer.h"
#include "ui/PaymentPeers.h"
#include "ui/ProgramEnd.h"
#include "ui/ReceiptQueues.h"
#include "ui/SalesScreenLauncher.h"

namespace {

// Boxes of work a finished test left behind: logged, never shown or failed on.
class LoggingSink : public MessageSink {
public:
    MsgAnswer show(const MessageBox& box, QWidget*) override
    {
        qWarning().noquote() << "box of a finished test:" << box.title << box.text;
        return box.defaultAnswer;
    }
};

// The program's own wiring, but for the entry points that would reach the print server or
// bring up the sales screen from a window under test: a stored sale's receipt and slip go
// nowhere, the receipt set-up's queue list is empty at once, and the sales screen is neither
// opened nor counted as shown. A test that wants one of these installs it (the real one
// through its Install... function, or a fake of tests/support).
void InstallTestWiring()
{
    InstallSubsystems();
    PaymentPeers::SetReceiptPrinter([](const SaleReceiptRequest&) {});
    PaymentPeers::SetDebtSlipPrinter([](const SaleReceiptRequest&) { return QString(); });
    ReceiptQueues::SetLister([](QObject* context, std::function<void(const QStringList&)> done) {
        QMetaObject::invokeMethod(
            context, [done = std::move(done)] { done({}); }, Qt::QueuedConnection);
    });
    SetSalesScreenOpener([] {});
    SetSalesScreenShownQuery([] { return false; });
    PaymentPeers::SetReturnLoader([](const QString&) { return false; });
}

// A print a test left on the till's print queue ends before the next test starts (its
// outcome is logged, not shown: the test that asked for it is over), and the queue goes
// back to the program's spooler and deadline.
void DrainPrintQueue(const ::testing::TestInfo& test)
{
    ReceiptPrintQueue* queue = ReceiptPrintQueue::existing();
    if (!queue) return;
    if (!queue->idle()) {
        qWarning().noquote() << "a print left by" << test.test_suite_name() << test.name()
                             << "is drained:" << queue->inFlight().join(QStringLiteral(", "));
        auto quiet = std::make_shared<LoggingSink>();
        const auto previous = Messages::setSink(quiet);
        if (!queue->waitForIdle(kHangMs)) ADD_FAILURE() << "the print queue never came to rest after " << test.name();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        Messages::setSink(previous);
    }
    queue->useDefaultSpooler();
    queue->setDeadline(ReceiptPrintQueue::DefaultDeadlineMs);
}

// The hooks the windows offer tests, back to the program's own (the core's are reset by
// ResetCoreTestHooks).
void ResetWindowTestHooks()
{
    Tpenjualan::setSaveHandler({});
    Tpenjualan::setStoreHook({});
    Tpenjualan::setStoreOpeningHook({});
    Dbarang3::setSearchHook({});
    Tpenjualan::setPolePortFactory({});
    HubungR::setPolePortMaker({});
    BackupDatabase::setStepHook({});
    ReportJob::SetRowHook({});
    ReportPreview::setPdfPageHook({});
    SetEndProgramHandler({});
}

// Whatever a test installed in place of an entry point or a hook (a fake holding its locals,
// a real window's opener) is gone when it ends, even when a fatal check ended it early, and
// what it left on the shared print queue is drained: the next test starts on the same wiring.
class ResetWiring : public ResetCoreTestHooks {
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        DrainPrintQueue(test);
        InstallTestWiring();
        ResetWindowTestHooks();
        ResetCoreTestHooks::OnTestEnd(test);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // KV_TEST_QPA=xcb runs the widgets on a real X server (the Xvfb checks).
    const QByteArray platform = qgetenv("KV_TEST_QPA");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    QApplication app(argc, argv);
    InstallHouseStyle();
    InstallEnterPressesButtons();
    InstallFocusReturn();
    InstallTestLogAndSink();
    // Qt's own words as the program shows them.
    QtTranslation::install();
    InstallTestWiring();
    // An entry point called with nothing behind it is a wiring fault in the test that called it.
    SetMissingPeerHandler(
        [](const QString& entryPoint) { ADD_FAILURE() << "Nothing installed behind " << entryPoint.toStdString(); });
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetWiring);
    const int rc = RUN_ALL_TESTS();
    // As the program does: work left waiting on a database (a store on a share that stopped,
    // a connection still being opened) keeps the process from its teardown, which would pull
    // the database engine from under it.
    if (LooseWorkLeft() > 0) {
        qWarning() << "end without waiting on the database:" << LooseWorkLeft() << "work(s) still waiting on it";
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(rc);
    }
    return rc;
}
