// The receipt set-up's queue list: filled from the spooler off the window's thread, the
// stored queue kept listed, the choice saved with direct printing only; once against a
// private CUPS scheduler with two raw queues, and with the scheduler gone.
#include <QAbstractItemView>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "SettingsFixture.h"
#include "core/StationSettings.h"
#include "platform/StationStore.h"
#include "receipt/InstallSaleReceipts.h"
#include "receipt/ReceiptOutput.h"
#include "receipt/ReceiptPrintQueue.h"
#include "settings/SetupL.h"
#include "support/FakeSpooler.h"
#include "support/PrivateCups.h"
#include "support/ReceiptRows.h"
#include "ui/ReceiptQueues.h"
#include "ui/SkinButton.h"

namespace {

QStringList items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

class ReceiptQueueListTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegCreateKeyPath(StationSettingsKey());
        GlobalSettings& gs = GlobalSettings::instance();
        gs.SPreview = false;
        gs.spasi = "1", gs.kodedraw = "1", gs.kodecut = "1";
        gs.CD1 = gs.CD2 = gs.CD3 = gs.CD4 = gs.CD5 = "7";
        gs.CP1 = gs.CP2 = gs.CP3 = gs.CP4 = gs.CP5 = "9";
    }
    // Opens the window and waits until the spooler's answer has filled the list.
    SetupL* openAndList()
    {
        answered = false;
        SetupL* w = Windows::show<SetupL>();
        EXPECT_EQ(w->cboPrinter->itemText(0), QStringLiteral("(Printer default)"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, kHangMs));
        return w;
    }
    bool answered = false;
};

TEST_F(ReceiptQueueListTest, QueuesFromTheSpoolerAndTheStoredOneKeptListed)
{
    FakeSpooler spooler;
    spooler.queueNames = {QStringLiteral("struk"), QStringLiteral("dapur")};
    InstallSaleReceipts();
    ReceiptPrintQueue::instance().setSpoolerFactory([&] { return std::make_unique<BorrowedSpooler>(spooler); });
    // Wrap the installed lister to know when the answer came.
    ReceiptQueues::SetLister([this](QObject* context, std::function<void(const QStringList&)> done) {
        ReceiptPrintQueue::instance().listQueues(context, [this, done](const QStringList& names) {
            done(names);
            answered = true;
        });
    });

    struct Case {
        const char* stored;
        QStringList shown;
        int current;
    };
    const Case cases[] = {
        {"", {"(Printer default)", "struk", "dapur"}, 0},
        {"dapur", {"(Printer default)", "struk", "dapur"}, 2},
        {"gudang", {"(Printer default)", "struk", "dapur", "gudang (tidak ditemukan)"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GlobalSettings::instance().ReceiptQueue = QString::fromLatin1(c.stored);
        SetupL* w = openAndList();
        EXPECT_EQ(items(w->cboPrinter), c.shown);
        EXPECT_EQ(w->cboPrinter->currentIndex(), c.current);
        EXPECT_EQ(w->lblPrinter->text(), QStringLiteral("Printer Struk :"));
        EXPECT_EQ(w->cboPrinter->parentWidget(), w->Frame2);
        w->cboPrinter->showPopup();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->cboPrinter->view()->isVisible(); }, kHangMs));
        w->cboPrinter->hidePopup();
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Saved with direct printing, mirrored for the print thread; a preview save leaves it.
    SetupL* w = openAndList();
    w->cboPrinter->setCurrentIndex(1);
    w->Command1->click();
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Data sudah disimpan !")});
    const StationStore station;
    EXPECT_EQ(station.read(StationSettingsKey(), "ReceiptQueue"), QStringLiteral("struk"));
    EXPECT_EQ(GlobalSettings::instance().ReceiptQueue, QStringLiteral("struk"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = openAndList();
    EXPECT_EQ(w->cboPrinter->currentText(), QStringLiteral("struk"));
    w->cboPrinter->setCurrentIndex(0);
    w->Option2->setChecked(true);
    w->Command1->click();
    EXPECT_EQ(station.read(StationSettingsKey(), "ReceiptQueue"), QStringLiteral("struk"));
    EXPECT_EQ(GlobalSettings::instance().ReceiptQueue, QStringLiteral("struk"));

    ReceiptPrintQueue::instance().waitForIdle(kHangMs);
    ReceiptPrintQueue::instance().useDefaultSpooler();
}

TEST_F(ReceiptQueueListTest, PrivateSchedulerWithTwoQueues)
{
    auto cups = std::make_unique<PrivateCups>();
    if (!cups->ok()) GTEST_SKIP() << "cupsd cannot start here: " << cups->whyNot().toStdString();
    RawListener first, second;
    ASSERT_TRUE(cups->addRawQueue("struk1", first.port()));
    ASSERT_TRUE(cups->addRawQueue("struk2", second.port()));
    ASSERT_TRUE(cups->setDefault("struk1"));
    AddReceiptSale(*folder);
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder->dir() + "/data"));

    {
        // A print thread of this test's own, so it speaks to this scheduler.
        ReceiptPrintQueue queue;
        ReceiptQueues::SetLister([&](QObject* context, std::function<void(const QStringList&)> done) {
            queue.listQueues(context, [this, done](const QStringList& names) {
                done(names);
                answered = true;
            });
        });
        SetupL* w = openAndList();
        QStringList shown = items(w->cboPrinter);
        EXPECT_EQ(shown.size(), 3) << shown.join(", ").toStdString();
        EXPECT_TRUE(shown.contains("struk1") && shown.contains("struk2")) << shown.join(", ").toStdString();
        w->cboPrinter->setCurrentIndex(w->cboPrinter->findText("struk2"));
        w->Command1->click();
        EXPECT_EQ(StationStore().read(StationSettingsKey(), "ReceiptQueue"), QStringLiteral("struk2"));

        // A receipt goes to the chosen queue's printer, not the default one.
        GlobalSettings settings = GlobalSettings::instance();
        QSignalSpy spy(&queue, &ReceiptPrintQueue::finished);
        ASSERT_TRUE(PrintReceiptDirect(ReceiptWidth::Columns40, {kReceiptSaleNumber, "0", "0", "n", "Budi Santoso", {}},
                                       settings, queue));
        ASSERT_TRUE(spy.wait(kHangMs));
        EXPECT_EQ(spy.takeFirst().at(0).value<PrintOutcome>().kind, PrintOutcome::Printed);
        QFile file(ReceiptFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(second.waitFor(bytes.size(), kHangMs)) << cups->errorLog().toStdString();
        EXPECT_EQ(second.received(), bytes);
        EXPECT_TRUE(first.received().isEmpty());
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReceiptQueues::SetLister({});
    }

    // The scheduler gone: the window opens at once, the stored queue marked unknown.
    cups.reset();
    const QByteArray oldServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(folder->dir() + "/no-cupsd.sock"));
    {
        ReceiptPrintQueue queue;
        ReceiptQueues::SetLister([&](QObject* context, std::function<void(const QStringList&)> done) {
            queue.listQueues(context, [this, done](const QStringList& names) {
                done(names);
                answered = true;
            });
        });
        answered = false;
        // The window opens without waiting for the spooler's answer.
        SetupL* w = Windows::show<SetupL>();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(answered);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, kHangMs));
        EXPECT_EQ(items(w->cboPrinter), (QStringList {"(Printer default)", "struk2 (tidak ditemukan)"}));
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReceiptQueues::SetLister({});
    }
    qputenv("CUPS_SERVER", oldServer);
    qputenv("XDG_DATA_HOME", oldData);
}

}  // namespace
