// The wiring of the subsystems: an entry point into another subsystem's window called with
// nothing installed behind it does what it would with no window, and the fault is logged
// and reported by the entry point's name.
#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "app/InstallSubsystems.h"
#include "items/Dbarang.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportPreview.h"
#include "stock/Kbarang.h"
#include "support/ProgramFolder.h"
#include "ui/AccountPicker.h"
#include "ui/CardTypePickers.h"
#include "ui/EntryPoint.h"
#include "ui/ItemEditorPeers.h"
#include "ui/MissingPeer.h"
#include "ui/NamedWindows.h"
#include "ui/PaymentPeers.h"
#include "ui/ReceiptQueues.h"
#include "ui/SalesScreenLauncher.h"
#include "ui/SalesScreenPeers.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

class WiringTest : public ProgramFolderTest {
protected:
    DbContent content() const override { return DbContent::Sample; }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        failing = SetMissingPeerHandler([this](const QString& name) { reported << name; });
    }
    void TearDown() override
    {
        SetMissingPeerHandler(failing);
        Windows::closeAll();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ReportPreview*>(w)) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
    QString log() const
    {
        QFile f(folder->logPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The item list's button with its first item chosen.
    void clickOnFirstItem(SkinButton* Dbarang::*button)
    {
        Dbarang* list = Windows::show<Dbarang>();
        ASSERT_GT(list->model->rowCount(), 0);
        list->flexgrid->setCurrentIndex(list->model->index(0, 1));
        QTest::mouseClick(list->*button, Qt::LeftButton);
    }
    // The print button of a report's preview.
    void clickPrint()
    {
        Report& slip = Report::Take(QStringLiteral("DataReport3"));
        slip.SetData(ReportData {});
        slip.Show();
        QTRY_VERIFY(ReportPreview::find(QStringLiteral("DataReport3")));
        QTest::mouseClick(ReportPreview::find(QStringLiteral("DataReport3"))->cmdPrint, Qt::LeftButton);
    }
    std::function<void(const QString&)> failing;
    QStringList reported;
};

TEST_F(WiringTest, EntryPointWithNothingInstalledDoesNothingAndIsReportedByName)
{
    bool ran = false;  // a callback handed to a missing window
    struct Case {
        const char* entryPoint;
        std::function<void()> clearAndCall;
    };
    const std::vector<Case> cases {
        {"PaymentPeers::PrintSaleReceipt",
         [] {
             PaymentPeers::SetReceiptPrinter({});
             PaymentPeers::PrintSaleReceipt({});
         }},
        {"PaymentPeers::PrintDebtPaymentSlip",
         [] {
             PaymentPeers::SetDebtSlipPrinter({});
             EXPECT_EQ(PaymentPeers::PrintDebtPaymentSlip({}), QString());
         }},
        {"PaymentPeers::OpenReturnPicker",
         [] {
             PaymentPeers::SetReturnPicker({});
             PaymentPeers::OpenReturnPicker();
         }},
        {"PaymentPeers::LoadReturnSale",
         [] {
             PaymentPeers::SetReturnLoader({});
             EXPECT_FALSE(PaymentPeers::LoadReturnSale(QStringLiteral("1226010001")));
         }},
        {"PaymentPeers::ReprintSale",
         [] {
             PaymentPeers::SetReprinter({});
             PaymentPeers::ReprintSale(QStringLiteral("1226010001"), PaymentPeers::ReprintFrom::ReprintWindow);
         }},
        {"PaymentPeers::ShowReceivables",
         [] {
             PaymentPeers::SetReceivablesWindow({});
             PaymentPeers::ShowReceivables({});
         }},
        {"PaymentPeers::AskCustomerPassword",
         [&] {
             PaymentPeers::SetPasswordWindow({});
             PaymentPeers::AskCustomerPassword(
                 QStringLiteral("P1"), [&] { ran = true; }, [&] { ran = true; });
         }},
        {"SalesScreenPeers::PickCustomer",
         [] {
             SalesScreenPeers::SetCustomerPicker({});
             SalesScreenPeers::PickCustomer();
         }},
        {"SalesScreenPeers::RaiseBelowCostRequest",
         [] {
             SalesScreenPeers::SetBelowCostRequester({});
             EXPECT_EQ(SalesScreenPeers::RaiseBelowCostRequest(nullptr), PriceApproval::Claim::NoItem);
         }},
        {"OpenSalesScreen",
         [] {
             SetSalesScreenOpener({});
             OpenSalesScreen();
         }},
        {"SalesScreenShown",
         [] {
             SetSalesScreenShownQuery({});
             EXPECT_FALSE(SalesScreenShown());
         }},
        {"AccountPicker::Ask",
         [] {
             AccountPicker::SetPicker({});
             AccountPicker::Ask({QStringLiteral("Command20"), AccountPicker::Fill::DetailAccounts, {}, {}, {}});
         }},
        {"CardTypePickers::Pick",
         [] {
             CardTypePickers::Install({});
             CardTypePickers::Pick(CardTypePickers::Kind::Debit, {});
         }},
        {"ReceiptQueues::List",
         [] {
             // The list still comes, empty, so the receipt set-up never waits on it.
             ReceiptQueues::SetLister({});
             QObject context;
             std::optional<QStringList> names;
             ReceiptQueues::List(&context, [&](const QStringList& n) { names = n; });
             EXPECT_TRUE(QTest::qWaitFor([&] { return names.has_value(); }, kHangMs));
             EXPECT_EQ(names.value_or(QStringList {QStringLiteral("?")}), QStringList());
         }},
        {"OpenNamedWindow(Closing)",
         [] {
             SetNamedWindowOpener(QStringLiteral("Closing"), {});
             EXPECT_FALSE(OpenNamedWindow(QStringLiteral("Closing")));
         }},
        {"ItemEditorPeers::Edit",
         [&] {
             ItemEditorPeers::SetEditor({});
             clickOnFirstItem(&Dbarang::Command2);
         }},
        {"ItemEditorPeers::Koreksi",
         [&] {
             ItemEditorPeers::SetCorrection({});
             clickOnFirstItem(&Dbarang::cmdkoreksi);
         }},
        {"ItemEditorPeers::KartuBarang",
         [&] {
             ItemEditorPeers::SetStockCard({});
             clickOnFirstItem(&Dbarang::cmdkartu);
         }},
        {"ItemEditorPeers::ShowList",
         [] {
             // The item correction left.
             ItemEditorPeers::SetListShower({});
             Windows::get<Kbarang>()->Keluar();
         }},
        {"ItemEditorPeers::ReloadList",
         [] {
             ItemEditorPeers::SetListReloader({});
             ItemEditorPeers::ReloadList();
         }},
        // A report's print button: refused with its box, and the missing part reported.
        {"ReportPreview::PrinterLister",
         [&] {
             ReportPreview::setPrinterLister({});
             clickPrint();
         }},
        {"ReportPreview::PrintRoute",
         [&] {
             ReportPreview::setPrintRoute(QString(), {});
             clickPrint();
         }},
    };
    QStringList rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryPoint);
        rows << QString::fromLatin1(c.entryPoint);
        reported.clear();
        c.clearAndCall();
        EXPECT_EQ(reported, QStringList {QString::fromLatin1(c.entryPoint)});
        EXPECT_TRUE(log().contains(QStringLiteral("nothing installed: %1").arg(c.entryPoint)));
        InstallSubsystems();  // the next row's window finds the others in place
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(folder->messages().texts(),
              QStringList(2, QStringLiteral("Laporan tidak bisa dicetak: tidak ada jalur cetak.")));
    // Every entry point has its row.
    rows.sort();
    QStringList names = EntryPointNames();
    names.sort();
    EXPECT_EQ(rows, names);
}

// The one wiring installs every entry point there is, and the list of them beside their
// holders names them all.
TEST_F(WiringTest, InstallSubsystemsLeavesNoEntryPointEmpty)
{
    QStringList holders;
    for (EntryPointHolder* e : AllEntryPoints()) {
        holders << e->name();
        e->uninstall();
    }
    holders.sort();
    QStringList names = EntryPointNames();
    names.sort();
    EXPECT_EQ(holders, names) << "an entry point's holder is missing from EntryPointNames, or the other way round";
    SetReportViewer(nullptr);
    InstallSubsystems();
    for (const EntryPointHolder* e : AllEntryPoints()) EXPECT_TRUE(e->installed()) << e->name().toStdString();
    // And the report preview, where every report shown goes.
    Report& slip = Report::Take(QStringLiteral("DataReport3"));
    slip.SetData(ReportData {});
    slip.Show();
    QTRY_VERIFY(ReportPreview::find(QStringLiteral("DataReport3")));
}

// The tests' main makes such a call a failure of the test that made it.
TEST_F(WiringTest, TestsFailOnAMissingEntryPoint)
{
    ASSERT_TRUE(failing);
    EXPECT_NONFATAL_FAILURE(failing(QStringLiteral("OpenSalesScreen")), "Nothing installed behind OpenSalesScreen");
}

}  // namespace
