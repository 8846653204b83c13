// Direct receipts through a private CUPS scheduler to a listener playing the network
// receipt printer: the bytes that arrive, a printer that is off, stopped and missing
// queues. The window's thread only queries, composes and writes the file.
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include "../reports/ReportTestUtil.h"
#include "app/Application.h"
#include "core/GlobalSettings.h"
#include "core/StationSettings.h"
#include "platform/PrintServer.h"
#include "platform/StationStore.h"
#include "receipt/CupsSpooler.h"
#include "receipt/RAWPrinter.h"
#include "receipt/ReceiptOutput.h"
#include "receipt/ReceiptPreview.h"
#include "receipt/ReceiptPrintQueue.h"
#include "reports/engine/ReportPreview.h"
#include "support/PreviewPrint.h"
#include "support/PrivateCups.h"
#include "support/ProgramFolder.h"
#include "support/ReceiptRows.h"

namespace {

// A job attribute as the scheduler holds it (integer or text).
QString jobAttribute(int job, const char* name)
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (!http) return "no connection";
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QStringLiteral("ipp://localhost/jobs/%1").arg(job).toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(http, request, "/");
    QString value;
    if (ipp_attribute_t* a = response ? ippFindAttribute(response, name, IPP_TAG_ZERO) : nullptr)
        value = ippGetValueTag(a) == IPP_TAG_INTEGER || ippGetValueTag(a) == IPP_TAG_ENUM
            ? QString::number(ippGetInteger(a, 0))
            : QString::fromUtf8(ippGetString(a, 0, nullptr));
    ippDelete(response);
    httpClose(http);
    return value;
}

const QString kNotPrinted = QStringLiteral("Nota belum tercetak, transaksi sudah tersimpan.");

// Waits until the queue has no unfinished job (or a hang).
void waitNoJobLeft(PrivateCups& cups, const QString& queue)
{
    for (QDeadlineTimer hang(kHangMs); cups.activeJobs(queue) != 0 && !hang.hasExpired();) QThread::msleep(100);
}

class CupsPrintTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        cups = std::make_unique<PrivateCups>();
        if (!cups->ok()) GTEST_SKIP() << "cupsd cannot start here: " << cups->whyNot().toStdString();
        AddReceiptSale(*folder);
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder->dir() + "/data"));
        StationStore().createKey(StationSettingsKey());
        settings.SPreview = false;
        settings.chkPrinter80 = true;
        settings.D3 = true;
        settings.spasi = "2";
        settings.kodedraw = "5";
        settings.CD1 = "27", settings.CD2 = "112", settings.CD3 = "48", settings.CD4 = "25", settings.CD5 = "250";
        settings.kodecut = "3";
        settings.CP1 = "27", settings.CP2 = "100", settings.CP3 = "48", settings.CP4 = "0", settings.CP5 = "0";
        queue = std::make_unique<ReceiptPrintQueue>();
        queue->setDeadline(2500);
    }
    void TearDown() override
    {
        queue.reset();
        cups.reset();
        qputenv("XDG_DATA_HOME", oldData_);
        ProgramFolderTest::TearDown();
    }
    void setReceiptQueue(const QString& name) { StationStore().write(StationSettingsKey(), "ReceiptQueue", name); }
    ReceiptRequest request() const
    {
        return {kReceiptSaleNumber, "150,000.00",
                "-12,150.00",       "n",
                "Budi Santoso",     {"TOKO KELVORANT", "Jl. Merdeka 10", " ", "Terima kasih", " ", QString()}};
    }
    QByteArray receiptFile() const
    {
        QFile f(ReceiptFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Clicks print and waits for the hand-over's outcome.
    PrintOutcome print(ReceiptWidth width)
    {
        QSignalSpy spy(queue.get(), &ReceiptPrintQueue::finished);
        EXPECT_TRUE(PrintReceiptDirect(width, request(), settings, *queue));
        EXPECT_TRUE(spy.wait(kHangMs));
        return spy.isEmpty() ? PrintOutcome {PrintOutcome::Failed, "no outcome", {}, {}, false}
                             : spy.takeFirst().at(0).value<PrintOutcome>();
    }

    std::unique_ptr<PrivateCups> cups;
    std::unique_ptr<ReceiptPrintQueue> queue;
    GlobalSettings settings;

private:
    QByteArray oldData_;
};

TEST_F(CupsPrintTest, PrintBringsExactlyTheFileBytesToThePrinter)
{
    RawListener printer;
    ASSERT_TRUE(printer.listening());
    QString out;
    ASSERT_TRUE(cups->addRawQueue("struk", printer.port(), &out)) << out.toStdString();
    ASSERT_TRUE(cups->setDefault("struk"));

    const PrintOutcome outcome = print(ReceiptWidth::Columns48);
    EXPECT_EQ(outcome.kind, PrintOutcome::Printed) << outcome.cause.toStdString();
    const QByteArray file = receiptFile();
    ASSERT_TRUE(printer.waitFor(file.size(), kHangMs)) << cups->errorLog().toStdString();
    EXPECT_EQ(printer.received(), file);
    EXPECT_TRUE(file.startsWith("\x1b\x70\x30\x19\xfa\r\n")) << "drawer kick first";
    EXPECT_TRUE(file.contains("\r\n\x1b\x64\x30\r\n")) << "cut after the feed lines";
    EXPECT_TRUE(folder->messages().boxes.empty());

    // Drawer off: the printer gets no control byte at all.
    settings.D3 = false;
    EXPECT_EQ(print(ReceiptWidth::Columns32).kind, PrintOutcome::Printed);
    const QByteArray second = receiptFile();
    ASSERT_TRUE(printer.waitFor(file.size() + second.size(), kHangMs));
    EXPECT_EQ(printer.received(), file + second);
    EXPECT_FALSE(second.contains('\x1b'));
}

TEST_F(CupsPrintTest, TwoQuickPrintsArriveWholeAndInOrder)
{
    RawListener printer;
    ASSERT_TRUE(cups->addRawQueue("struk", printer.port()));
    setReceiptQueue("struk");
    QSignalSpy spy(queue.get(), &ReceiptPrintQueue::finished);
    ASSERT_TRUE(PrintReceiptDirect(ReceiptWidth::Columns48, request(), settings, *queue));
    const QByteArray first = receiptFile();
    ASSERT_TRUE(PrintReceiptDirect(ReceiptWidth::Columns32, request(), settings, *queue));
    const QByteArray second = receiptFile();
    while (spy.size() < 2) ASSERT_TRUE(spy.wait(kHangMs));
    for (const QList<QVariant>& outcome : spy)
        EXPECT_EQ(outcome.at(0).value<PrintOutcome>().kind, PrintOutcome::Printed);
    ASSERT_TRUE(printer.waitFor(first.size() + second.size(), kHangMs));
    EXPECT_EQ(printer.received(), first + second);
    EXPECT_EQ(printer.connections(), 2);
}

TEST_F(CupsPrintTest, PrinterOffIsCancelledAtTheDeadlineWhileTheTillWorks)
{
    const int port = RawListener::freePort();
    ASSERT_TRUE(cups->addRawQueue("struk", port));
    setReceiptQueue("struk");

    // The window's thread keeps handling events while the print waits for the printer.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    QSignalSpy spy(queue.get(), &ReceiptPrintQueue::finished);
    ASSERT_TRUE(PrintReceiptDirect(ReceiptWidth::Columns40, request(), settings, *queue));
    EXPECT_EQ(ticks, 0);
    ASSERT_TRUE(spy.wait(kHangMs));
    EXPECT_GT(ticks, 0) << "the window's thread kept handling events";
    const PrintOutcome outcome = spy.takeFirst().at(0).value<PrintOutcome>();

    EXPECT_EQ(outcome.kind, PrintOutcome::Failed);
    EXPECT_TRUE(outcome.cause.contains("dibatalkan")) << outcome.cause.toStdString();
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_TRUE(folder->messages().boxes[0].text.startsWith(kNotPrinted + "\n"));

    // The job is gone: a printer switched on later gets nothing.
    waitNoJobLeft(*cups, "struk");
    EXPECT_EQ(cups->activeJobs("struk"), 0);
    RawListener late(port);
    ASSERT_TRUE(late.listening());
    // The next receipt reaches it alone: a job still queued would have been sent first.
    ASSERT_TRUE(PrintReceiptDirect(ReceiptWidth::Columns40, request(), settings, *queue));
    const QByteArray next = receiptFile();
    ASSERT_TRUE(spy.wait(kHangMs));
    EXPECT_EQ(spy.takeFirst().at(0).value<PrintOutcome>().kind, PrintOutcome::Printed);
    ASSERT_TRUE(late.waitFor(next.size(), kHangMs));
    EXPECT_EQ(late.received(), next);
    EXPECT_EQ(late.connections(), 1);
    EXPECT_EQ(ReceiptSaleRowCount(*folder), 4) << "the sale stays stored";
}

TEST_F(CupsPrintTest, StoppedAndMissingQueuesAreShownWithTheFileComplete)
{
    RawListener printer;
    ASSERT_TRUE(cups->addRawQueue("struk", printer.port()));
    ASSERT_TRUE(cups->stop("struk"));
    setReceiptQueue("struk");
    PrintOutcome outcome = print(ReceiptWidth::Columns48);
    EXPECT_EQ(outcome.kind, PrintOutcome::Failed);
    EXPECT_EQ(outcome.cause, "Antrian printer \"struk\" sedang berhenti.");
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text,
              kNotPrinted + "\nNo. Trans. : 1226010001\nAntrian printer \"struk\" sedang berhenti.");
    const QByteArray file = receiptFile();
    EXPECT_TRUE(file.endsWith("TOKO KELVORANT\r\n" + QByteArray(17, ' ') + "Jl. Merdeka 10\r\n")) << file.toStdString();

    folder->messages().clear();
    setReceiptQueue("tidakada");
    outcome = print(ReceiptWidth::Columns48);
    EXPECT_EQ(outcome.kind, PrintOutcome::NoPrinter);
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, "Maaf, Printer untuk cetak langsung belum siap !");
    EXPECT_EQ(folder->messages().boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(receiptFile(), file);
    EXPECT_TRUE(printer.received().isEmpty());
}

// A receipt long enough that the printer's pace shows at the sender: 40 KB of lines.
QByteArray longReceipt()
{
    QByteArray bytes("\x1b\x70\x30\x19\xfa\r\n");
    for (int i = 0; bytes.size() < 40000; ++i) bytes += QByteArray::number(i).rightJustified(38, '.') + "\r\n";
    return bytes + "\x1b\x64\x30\r\n";
}

// The outcomes of n receipts handed to the queue, in order.
std::vector<PrintOutcome> outcomesOf(ReceiptPrintQueue& queue, QSignalSpy& spy, size_t n)
{
    std::vector<PrintOutcome> out;
    while (size_t(spy.size()) < n && spy.wait(kHangMs)) { }
    for (const QList<QVariant>& o : spy) out.push_back(o.at(0).value<PrintOutcome>());
    return out;
}

TEST_F(CupsPrintTest, ASlowPrinterThatKeepsTakingBytesPrintsWholePastTheDeadline)
{
    // Some 5 s for the receipt, never a pause in its progress near the deadline.
    RawListener printer(0, {512, 80});
    ASSERT_TRUE(cups->addRawQueue("struk", printer.port()));
    setReceiptQueue("struk");
    queue->setDeadline(2500);
    QSignalSpy spy(queue.get(), &ReceiptPrintQueue::finished);
    queue->submit(longReceipt(), "1226010001");
    const std::vector<PrintOutcome> outcomes = outcomesOf(*queue, spy, 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, PrintOutcome::Printed) << outcomes[0].cause.toStdString();
    ASSERT_TRUE(printer.waitFor(longReceipt().size(), kHangMs));
    EXPECT_EQ(printer.received(), longReceipt());
    EXPECT_TRUE(folder->messages().boxes.empty());
}

// A printer that holds the whole receipt but prints it slower than the deadline (160 bytes
// a second): every byte is with the printer, so the receipt is done for the till. No
// cancel, no warning, and it comes out whole.
TEST_F(CupsPrintTest, APrinterHoldingEveryByteIsNotCancelledHoweverSlowItPrints)
{
    RawListener printer(0, {16, 100, -1, true});
    ASSERT_TRUE(cups->addRawQueue("struk", printer.port()));
    setReceiptQueue("struk");
    queue->setDeadline(1500);
    QByteArray receipt("\x1b\x70\x30\x19\xfa\r\n");
    for (int i = 0; receipt.size() < 2470; ++i) receipt += QByteArray::number(i).rightJustified(30, '.') + "\r\n";
    receipt += "\x1b\x64\x30\r\n";
    QSignalSpy spy(queue.get(), &ReceiptPrintQueue::finished);
    queue->submit(receipt, "1226010001");
    const std::vector<PrintOutcome> outcomes = outcomesOf(*queue, spy, 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, PrintOutcome::Printed) << outcomes[0].cause.toStdString();
    EXPECT_TRUE(folder->messages().boxes.empty()) << folder->messages().texts().join('|').toStdString();
    ASSERT_TRUE(printer.waitFor(receipt.size(), kHangMs));
    EXPECT_EQ(printer.received(), receipt);
    EXPECT_EQ(printer.connections(), 1);
    waitNoJobLeft(*cups, "struk");
    EXPECT_EQ(jobAttribute(1, "job-state"), QString::number(IPP_JSTATE_COMPLETED)) << "never cancelled";
}

// A print server that accepts and never answers: the window's thread keeps handling
// events, the cashier reads once the deadline has passed that the receipt of that sale is
// not printed because the server did not answer (not that no printer is set up), and the
// queue ends without waiting on the server.
TEST_F(CupsPrintTest, AServerThatNeverAnswersGivesTheMessageAndHoldsNeitherTheTillNorTheEnd)
{
    SilentScheduler silent;
    ASSERT_TRUE(silent.listening());
    setReceiptQueue("struk");
    queue->setDeadline(1500);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    QSignalSpy spy(queue.get(), &ReceiptPrintQueue::finished);
    ASSERT_TRUE(PrintReceiptDirect(ReceiptWidth::Columns48, request(), settings, *queue));
    ASSERT_TRUE(spy.wait(kHangMs));
    EXPECT_GT(ticks, 0) << "the window's thread kept handling events";
    EXPECT_GT(silent.connections(), 0);
    EXPECT_EQ(spy.takeFirst().at(0).value<PrintOutcome>().kind, PrintOutcome::Failed);
    EXPECT_EQ(
        folder->messages().texts(),
        QStringList {kNotPrinted + "\nNo. Trans. : 1226010001\nServer printer (CUPS) tidak menjawab dalam 1.5 detik."});
    EXPECT_FALSE(receiptFile().isEmpty()) << "the receipt file is written all the same";

    // Ending with a receipt still waiting on the server: the queue goes without it.
    queue->submit("nota\r\n", "1226010002");
    queue.reset();
}

TEST_F(CupsPrintTest, APrinterThatStopsMidReceiptIsCancelledAndTheReceiptMayBeIncomplete)
{
    RawListener printer(0, {512, 20, 6000});
    ASSERT_TRUE(cups->addRawQueue("struk", printer.port()));
    setReceiptQueue("struk");
    queue->setDeadline(1500);
    QSignalSpy spy(queue.get(), &ReceiptPrintQueue::finished);
    queue->submit(longReceipt(), "1226010001");
    const std::vector<PrintOutcome> outcomes = outcomesOf(*queue, spy, 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, PrintOutcome::Incomplete) << outcomes[0].cause.toStdString();
    EXPECT_EQ(outcomes[0].saleNumber, "1226010001");
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    // The server's backend holds the printer's connection: what it queued there is not
    // taken back by the cancel, so the cashier looks at the printer before reprinting.
    EXPECT_TRUE(outcomes[0].mayStillComeOut);
    EXPECT_EQ(folder->messages().boxes[0].text,
              "Nota transaksi 1226010001 mungkin tidak lengkap, transaksi sudah tersimpan.\n"
              "Sisa nota mungkin masih keluar dari printer: periksa printer dulu, lalu cetak ulang nota transaksi "
              "1226010001 hanya bila belum lengkap.\n"
              "Printer \"struk\" berhenti menerima nota 1226010001 selama 1.5 detik; cetakan dibatalkan.");
    EXPECT_GE(printer.received().size(), 6000);
    EXPECT_LT(printer.received().size(), longReceipt().size());
    waitNoJobLeft(*cups, "struk");
    EXPECT_EQ(cups->activeJobs("struk"), 0) << "the rest never comes out later";
}

TEST_F(CupsPrintTest, ReceiptsQueuedBehindADeadPrinterEachReportTheirOwnSale)
{
    ASSERT_TRUE(cups->addRawQueue("struk", RawListener::freePort()));
    setReceiptQueue("struk");
    queue->setDeadline(1000);
    QSignalSpy spy(queue.get(), &ReceiptPrintQueue::finished);
    queue->submit("nota satu\r\n", "1226010001");
    queue->submit("nota dua\r\n", "1226010002");
    const std::vector<PrintOutcome> outcomes = outcomesOf(*queue, spy, 2);
    ASSERT_EQ(outcomes.size(), 2u);
    ASSERT_EQ(folder->messages().boxes.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString number = QStringLiteral("122601000%1").arg(i + 1);
        EXPECT_EQ(outcomes[size_t(i)].kind, PrintOutcome::Failed);
        EXPECT_EQ(outcomes[size_t(i)].saleNumber, number);
        EXPECT_EQ(folder->messages().boxes[i].text,
                  kNotPrinted + "\nNo. Trans. : " + number
                      + "\nPrinter \"struk\" tidak menjawab dalam 1 detik; cetakan dibatalkan.");
    }
    waitNoJobLeft(*cups, "struk");
    EXPECT_EQ(cups->activeJobs("struk"), 0);
}

// The 80 mm receipt's preview of the stored sale, closed with the test.
class CupsPreviewPrintTest : public CupsPrintTest {
protected:
    void SetUp() override
    {
        CupsPrintTest::SetUp();
        if (IsSkipped()) return;
        const ReceiptTextLines text {"TOKO KELVORANT", "Jl. Merdeka 10", " ", "Terima kasih", " ", QString()};
        ASSERT_TRUE(FillReceiptPreview(kReceiptLayout80, kReceiptSaleNumber, "0", "0", "n", text));
        preview = ReportPreview::find(kReceiptLayout80);
        ASSERT_TRUE(preview);
    }
    void TearDown() override
    {
        ReceiptPrintQueue::instance().setDeadline(ReceiptPrintQueue::DefaultDeadlineMs);
        if (preview) preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CupsPrintTest::TearDown();
    }
    // Waits until no job of the queue is left in the spooler.
    void expectNoJobLeft(const QString& queue)
    {
        waitNoJobLeft(*cups, queue);
        EXPECT_EQ(cups->activeJobs(queue), 0);
    }

    // The print button clicked: its dialog lists the queues there are now.
    ReportPrintDialog* printDialog() { return OpenPrintDialog(preview); }

    QPointer<ReportPreview> preview;
};

// The receipt's preview printed to a printer that never answers: its job has the direct
// receipt's deadline, cancel and message, instead of waiting in the spooler for hours.
TEST_F(CupsPreviewPrintTest, APreviewPrintToADeadPrinterIsCancelledAtTheDeadline)
{
    // No receipt queue and no default: the queue chosen in the dialog is all it needs.
    ASSERT_TRUE(cups->addPdfQueue("laser", RawListener::freePort()));
    ReceiptPrintQueue& till = ReceiptPrintQueue::instance();
    till.setDeadline(1500);
    QSignalSpy spy(&till, &ReceiptPrintQueue::finished);
    ReportPrintDialog* dialog = printDialog();
    ASSERT_TRUE(dialog);
    SelectPrintQueue(dialog, "laser");
    dialog->cmdOK->click();
    const std::vector<PrintOutcome> outcomes = outcomesOf(till, spy, 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, PrintOutcome::Failed) << outcomes[0].cause.toStdString();
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text,
              kNotPrinted
                  + "\nNo. Trans. : 1226010001\nPrinter \"laser\" tidak menjawab dalam 1.5 detik; cetakan "
                    "dibatalkan.");
    expectNoJobLeft("laser");  // nothing comes out hours later
}

// The preview's print with a print server that never answers: no printer and no dialog
// are built on the window's thread, which keeps handling events; the message comes once
// the deadline has passed, and the button works again.
TEST_F(CupsPreviewPrintTest, APreviewPrintWithAServerThatNeverAnswersShowsAMessageInsteadOfFreezing)
{
    SilentScheduler silent;
    ASSERT_TRUE(silent.listening());
    ReceiptPrintQueue::instance().setDeadline(1500);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    preview->cmdPrint->click();
    EXPECT_FALSE(preview->cmdPrint->isEnabled());
    for (QDeadlineTimer hang(kHangMs); folder->messages().boxes.empty() && !hang.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(ticks, 0) << "the window's thread kept handling events";
    // The receipt's words, naming its sale, as its print after the dialog would say.
    EXPECT_EQ(
        folder->messages().texts(),
        QStringList {kNotPrinted + "\nNo. Trans. : 1226010001\nServer printer (CUPS) tidak menjawab dalam 1.5 detik."});
    EXPECT_EQ(preview->findChild<ReportPrintDialog*>(QStringLiteral("dlgPrint")), nullptr);
    EXPECT_TRUE(preview->cmdPrint->isEnabled());
}

// The dialog offers the server's printers with its default chosen, and the copies and
// pages chosen there reach the printer; the job names the receipt's sale.
TEST_F(CupsPreviewPrintTest, TheDialogsPrinterCopiesAndPagesReachThePrinter)
{
    RawListener laser, other;
    ASSERT_TRUE(cups->addPdfQueue("laser", laser.port()));
    ASSERT_TRUE(cups->addPdfQueue("lain", other.port()));
    ASSERT_TRUE(cups->setDefault("laser"));
    ReceiptPrintQueue& till = ReceiptPrintQueue::instance();
    QSignalSpy spy(&till, &ReceiptPrintQueue::finished);
    ReportPrintDialog* dialog = printDialog();
    ASSERT_TRUE(dialog);
    QStringList offered;
    for (int i = 0; i < dialog->cboPrinter->count(); ++i) offered << dialog->cboPrinter->itemText(i);
    offered.sort();
    EXPECT_EQ(offered, (QStringList {"lain", "laser"}));
    EXPECT_EQ(dialog->cboPrinter->currentText(), "laser");
    dialog->txtCopies->setText("2");
    dialog->optPageRange->setChecked(true);
    dialog->txtFromPage->setText("1");
    dialog->txtToPage->setText("1");
    dialog->cmdOK->click();
    const std::vector<PrintOutcome> outcomes = outcomesOf(till, spy, 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, PrintOutcome::Printed) << outcomes[0].cause.toStdString();
    EXPECT_EQ(outcomes[0].saleNumber, kReceiptSaleNumber);
    for (QDeadlineTimer t(kHangMs); laser.received().count("%%EOF") < 2 && !t.hasExpired();) QThread::msleep(50);
    EXPECT_EQ(laser.received().count("%PDF"), 2) << "two copies";
    EXPECT_TRUE(other.received().isEmpty());
    EXPECT_TRUE(folder->messages().boxes.empty()) << folder->messages().texts().join('|').toStdString();
}

// The queue chosen in the dialog is removed before its print button is pressed: the
// print fails with one message naming the sale and the queue, and nothing is sent.
TEST_F(CupsPreviewPrintTest, AQueueRemovedWhileItsDialogIsOpenFailsNamingSaleAndQueue)
{
    RawListener laser;
    ASSERT_TRUE(cups->addPdfQueue("laser", laser.port()));
    ReceiptPrintQueue& till = ReceiptPrintQueue::instance();
    QSignalSpy spy(&till, &ReceiptPrintQueue::finished);
    ReportPrintDialog* dialog = printDialog();
    ASSERT_TRUE(dialog);
    SelectPrintQueue(dialog, "laser");
    ASSERT_TRUE(cups->removeQueue("laser"));
    dialog->cmdOK->click();
    const std::vector<PrintOutcome> outcomes = outcomesOf(till, spy, 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, PrintOutcome::Failed);
    EXPECT_EQ(folder->messages().texts(),
              QStringList {kNotPrinted + "\nNo. Trans. : 1226010001\nPrinter \"laser\" tidak ada"});
    EXPECT_FALSE(laser.waitFor(1, 500));
}

// A raw queue would print the page description as text: the print thread refuses the
// pages with the report's own words and sends nothing.
TEST_F(CupsPreviewPrintTest, ARawQueueChosenForAPreviewIsRefusedAndGetsNothing)
{
    RawListener printer;
    ASSERT_TRUE(cups->addRawQueue("struk", printer.port()));
    setReceiptQueue("struk");
    ReceiptPrintQueue& till = ReceiptPrintQueue::instance();
    QSignalSpy spy(&till, &ReceiptPrintQueue::finished);
    ReportPrintDialog* dialog = printDialog();
    ASSERT_TRUE(dialog);
    SelectPrintQueue(dialog, "struk");
    dialog->cmdOK->click();
    const std::vector<PrintOutcome> outcomes = outcomesOf(till, spy, 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, PrintOutcome::Refused);
    EXPECT_EQ(outcomes[0].saleNumber, kReceiptSaleNumber);
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, ReportPreview::RawQueueText("struk"));
    EXPECT_EQ(folder->messages().boxes[0].icon, MsgIcon::Warning);
    EXPECT_FALSE(printer.waitFor(1, 1000));
    EXPECT_EQ(printer.connections(), 0);
    EXPECT_EQ(cups->activeJobs("struk"), 0);
}

// Posts an event to the window's thread and runs its loop until the event is handled:
// true when it was handled while the till's print thread was still busy with the server.
bool answersWhileThePrintWaits(ReceiptPrintQueue& till)
{
    bool handled = false, busy = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            handled = true;
            busy = !till.idle();
        },
        Qt::QueuedConnection);
    for (QDeadlineTimer hang(kHangMs); !handled && !hang.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return handled && busy;
}

// Starts a print that waits on the print server, checks the window answers meanwhile, and
// waits for the message the print ends with; gives how many print deadlines it waited out.
int printWaitingOnTheServer(ReceiptPrintQueue& till, ProgramFolder& folder, const std::function<void()>& print)
{
    const int waitedBefore = PrintServer::DeadlinesWaitedOut();
    print();
    EXPECT_TRUE(answersWhileThePrintWaits(till));
    for (QDeadlineTimer hang(kHangMs); folder.messages().boxes.empty() && !hang.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return PrintServer::DeadlinesWaitedOut() - waitedBefore;
}

const char* kReportLayout = R"({
 "name": "CetakUji", "caption": "Laporan Uji", "width": 3600, "paper": {"width_mm": 80, "height_mm": 60},
 "sections": [
  {"name": "Section1", "kind": "detail", "height": 300, "controls": [
    {"name": "txtNama", "kind": "field", "rect": [0, 0, 3600, 280], "column": "nama"}]}
 ]})";

// A print server that stops answering (its scheduler frozen) at each step of each print:
// the window's thread answers posted events while the server hangs, and every print ends
// in one message naming its sale or report and the server as the cause, after one
// deadline of the server's silence (the print's later requests are not waited out one
// by one); nothing comes out later on its own.
TEST_F(CupsPreviewPrintTest, AServerThatStopsAnsweringAtAnyStepCostsTheWindowNothing)
{
    RawListener laser;
    ASSERT_TRUE(cups->addPdfQueue("laser", laser.port()));
    RawListener receiptPrinter;
    ASSERT_TRUE(cups->addRawQueue("struk", receiptPrinter.port()));
    setReceiptQueue("struk");
    ReceiptPrintQueue& till = ReceiptPrintQueue::instance();
    till.setDeadline(1500);
    Report report(InlineLayout(kReportLayout));
    report.SetData(Rows({"nama"}, {{QStringLiteral("Barang")}}));
    report.Show();
    QPointer<ReportPreview> reportPreview = ReportPreview::find("CetakUji");
    ASSERT_TRUE(reportPreview);
    const QString notAnswering = "Server printer (CUPS) tidak menjawab dalam 1.5 detik.";
    const QString receiptNotPrinted = kNotPrinted + "\nNo. Trans. : 1226010001\n" + notAnswering;
    const QString reportNotPrinted = "Laporan tidak bisa dicetak: " + notAnswering;
    // Stops the server when the print is asked, or once its dialog is open.
    const auto fromDialog = [this](ReportPreview* w) {
        ReportPrintDialog* dialog = OpenPrintDialog(w);
        if (!dialog) return;
        SelectPrintQueue(dialog, "laser");
        ASSERT_TRUE(cups->freeze());
        dialog->cmdOK->click();
    };
    struct Case {
        const char* name;
        std::function<void()> print;
        QString message, title;
    };
    const Case cases[] = {
        {"direct receipt",
         [&] {
             ASSERT_TRUE(cups->freeze());
             ASSERT_TRUE(PrintReceiptDirect(ReceiptWidth::Columns48, request(), settings, till));
         },
         receiptNotPrinted, QString()},
        // The receipt's preview says what its print says after the dialog, naming the sale.
        {"receipt preview, stopped before its print is asked",
         [&] {
             ASSERT_TRUE(cups->freeze());
             preview->cmdPrint->click();
         },
         receiptNotPrinted, QString()},
        {"receipt preview, stopped while its dialog is open", [&] { fromDialog(preview); }, receiptNotPrinted,
         QString()},
        {"report, stopped while its dialog is open", [&] { fromDialog(reportPreview); }, reportNotPrinted,
         "Laporan Uji"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder->messages().clear();
        const int waited = printWaitingOnTheServer(till, *folder, c.print);
        ASSERT_EQ(folder->messages().boxes.size(), 1u) << folder->messages().texts().join('|').toStdString();
        EXPECT_EQ(waited, 1);
        EXPECT_EQ(folder->messages().boxes[0].text, c.message);
        if (!c.title.isEmpty()) {
            EXPECT_EQ(folder->messages().boxes[0].title, c.title);
        }
        EXPECT_EQ(preview->findChild<ReportPrintDialog*>(QStringLiteral("dlgPrint"), Qt::FindDirectChildrenOnly)
                      && preview->findChild<ReportPrintDialog*>(QStringLiteral("dlgPrint"))->isVisible(),
                  false);
        cups->thaw();
        EXPECT_TRUE(till.waitForIdle(kHangMs));
        waitNoJobLeft(*cups, "laser");
        waitNoJobLeft(*cups, "struk");
    }
    EXPECT_TRUE(laser.received().isEmpty()) << "nothing printed on its own later";
    EXPECT_TRUE(receiptPrinter.received().isEmpty());
    if (reportPreview) reportPreview->close();
}

// A report of many pages printed to a server stopped as its dialog's OK is clicked: the
// report is told once that the server does not answer, after one deadline of its silence
// (no later step of the print waits out another), naming the time it waited; nothing
// prints on its own later. So too when the socket CUPS opens again once its request is cut
// takes another number than the one cut (a descriptor below it was freed meanwhile).
TEST_F(CupsPreviewPrintTest, AReportOfManyPagesToAStoppedServerIsToldOnceAfterOneDeadline)
{
    RawListener laser;
    ASSERT_TRUE(cups->addPdfQueue("laser", laser.port()));
    ReceiptPrintQueue& till = ReceiptPrintQueue::instance();
    till.setDeadline(1500);
    // A detail line of 300 twips on paper 60 mm high: a few lines a page.
    std::vector<QVariantList> rows;
    for (int i = 0; i < 400; ++i) rows.push_back({QStringLiteral("Barang %1").arg(i)});
    Report report(InlineLayout(kReportLayout));
    report.SetData(Rows({"nama"}, rows));
    report.Show();
    QPointer<ReportPreview> reportPreview = ReportPreview::find("CetakUji");
    ASSERT_TRUE(reportPreview);
    ASSERT_GE(reportPreview->document()->pageCount(), 20);
    for (const bool reopenedUnderAnotherNumber : {false, true}) {
        SCOPED_TRACE(reopenedUnderAnotherNumber ? "reopened under another number" : "reopened as it was");
        // A relay that passes everything on at once, in front of the scheduler.
        SlowScheduler relay(cups->socketPath(), 0);
        ASSERT_TRUE(relay.listening());
        ReportPrintDialog* dialog = OpenPrintDialog(reportPreview);
        ASSERT_TRUE(dialog) << folder->messages().texts().join('|').toStdString();
        SelectPrintQueue(dialog, "laser");
        dialog->optPageRange->setChecked(true);
        dialog->txtFromPage->setText(QStringLiteral("1"));
        dialog->txtToPage->setText(QStringLiteral("20"));
        if (reopenedUnderAnotherNumber) relay.freeDescriptorsAsRequestsCome();
        folder->messages().clear();
        const int waited = printWaitingOnTheServer(till, *folder, [&] {
            ASSERT_TRUE(cups->freeze());
            dialog->cmdOK->click();
        });
        EXPECT_TRUE(till.waitForIdle(kHangMs));
        QCoreApplication::processEvents();
        EXPECT_EQ(folder->messages().texts(),
                  QStringList {"Laporan tidak bisa dicetak: Server printer (CUPS) tidak menjawab dalam 1.5 detik."});
        EXPECT_EQ(waited, 1) << "deadlines waited out";
        cups->thaw();
        waitNoJobLeft(*cups, "laser");
    }
    EXPECT_TRUE(laser.received().isEmpty()) << "nothing printed on its own later";
    if (reportPreview) reportPreview->close();
}

// The server stops answering while a receipt is with a slow printer: after one deadline
// of its silence (the watch, the progress and the cancel do not each wait one out) the
// job cannot be cancelled, so the cashier reads that the receipt may still come out and
// checks the printer before reprinting.
TEST_F(CupsPrintTest, AServerThatStopsWhileAReceiptPrintsSaysTheReceiptMayStillComeOut)
{
    RawListener printer(0, {512, 80});
    ASSERT_TRUE(cups->addRawQueue("struk", printer.port()));
    setReceiptQueue("struk");
    queue->setDeadline(1500);
    QSignalSpy spy(queue.get(), &ReceiptPrintQueue::finished);
    queue->submit(longReceipt(), "1226010001");
    for (QDeadlineTimer hang(kHangMs); printer.received().isEmpty() && !hang.hasExpired();) QThread::msleep(20);
    const int waitedBefore = PrintServer::DeadlinesWaitedOut();
    ASSERT_TRUE(cups->freeze());
    EXPECT_TRUE(answersWhileThePrintWaits(*queue));
    const std::vector<PrintOutcome> outcomes = outcomesOf(*queue, spy, 1);
    const int waited = PrintServer::DeadlinesWaitedOut() - waitedBefore;
    cups->thaw();
    EXPECT_EQ(waited, 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_NE(outcomes[0].kind, PrintOutcome::Printed);
    EXPECT_TRUE(outcomes[0].mayStillComeOut);
    EXPECT_TRUE(outcomes[0].cause.startsWith("Server printer (CUPS) tidak menjawab dalam 1.5 detik; cetakan belum bisa "
                                             "dibatalkan."))
        << outcomes[0].cause.toStdString();
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_TRUE(folder->messages().boxes[0].text.contains("periksa printer"))
        << folder->messages().texts()[0].toStdString();
    waitNoJobLeft(*cups, "struk");
}

// A server that answers every request slowly, inside the deadline, or whose every answer
// comes in pieces, each late (the whole answer still within the deadline): the receipt's
// preview still lists its printers, prints, and the direct receipt too, while the window's
// thread answers posted events. Each request has a deadline of its own, some four times
// the delay: the print's requests together outlast it, while the scheduler behind the
// relay still has seconds for its own part of each answer on a loaded machine.
TEST_F(CupsPreviewPrintTest, AServerAnsweringSlowlyOrInLatePiecesStillPrints)
{
    struct Server {
        const char* name;
        int delayMs, pieces;
    };
    const Server servers[] = {{"every answer 2 s late", 2000, 1}, {"every answer in pieces, each 100 ms late", 100, 2}};
    RawListener laser, receiptPrinter;
    ASSERT_TRUE(cups->addPdfQueue("laser", laser.port()));
    ASSERT_TRUE(cups->addRawQueue("struk", receiptPrinter.port()));
    setReceiptQueue("struk");
    ReceiptPrintQueue& till = ReceiptPrintQueue::instance();
    till.setDeadline(7500);
    for (const Server& server : servers) {
        SCOPED_TRACE(server.name);
        SlowScheduler slow(cups->socketPath(), server.delayMs, server.pieces);
        ASSERT_TRUE(slow.listening());
        QSignalSpy spy(&till, &ReceiptPrintQueue::finished);
        const qsizetype laserBefore = laser.received().size(), receiptsBefore = receiptPrinter.received().size();

        preview->cmdPrint->click();
        EXPECT_TRUE(answersWhileThePrintWaits(till));
        ReportPrintDialog* dialog = OpenPrintDialog(preview);
        ASSERT_TRUE(dialog) << folder->messages().texts().join('|').toStdString();
        SelectPrintQueue(dialog, "laser");
        dialog->cmdOK->click();
        EXPECT_TRUE(answersWhileThePrintWaits(till));
        ASSERT_TRUE(PrintReceiptDirect(ReceiptWidth::Columns48, request(), settings, till));
        const std::vector<PrintOutcome> outcomes = outcomesOf(till, spy, 2);
        ASSERT_EQ(outcomes.size(), 2u);
        for (const PrintOutcome& o : outcomes) EXPECT_EQ(o.kind, PrintOutcome::Printed) << o.cause.toStdString();
        EXPECT_GT(slow.connections(), 0);
        EXPECT_TRUE(laser.waitFor(laserBefore + 1, kHangMs));
        EXPECT_TRUE(laser.received().mid(laserBefore).startsWith("%PDF"));
        EXPECT_TRUE(receiptPrinter.waitFor(receiptsBefore + receiptFile().size(), kHangMs));
        EXPECT_EQ(receiptPrinter.received().mid(receiptsBefore), receiptFile());
        EXPECT_TRUE(folder->messages().boxes.empty()) << folder->messages().texts().join('|').toStdString();
    }
}

// A server whose every answer trickles, one byte every 50 ms: the receipt's preview (its
// list of printers) and the direct receipt are each told after one deadline, in one
// message naming the sale, that the server answers too slowly (not that it is silent,
// nor that the printer is missing), while the window's thread answers; nothing prints.
// So too when the socket CUPS opens again once its connection is cut takes another number
// than the one cut (a descriptor below it was freed meanwhile, as the program's other
// threads do): the deadline covers that connection too.
TEST_F(CupsPreviewPrintTest, AServerWhoseAnswersTrickleIsToldTooSlowNamingTheSale)
{
    RawListener receiptPrinter;
    ASSERT_TRUE(cups->addRawQueue("struk", receiptPrinter.port()));
    setReceiptQueue("struk");
    ReceiptPrintQueue& till = ReceiptPrintQueue::instance();
    till.setDeadline(1500);
    const QString message = kNotPrinted + "\nNo. Trans. : 1226010001\n"
        + "Server printer (CUPS) menjawab terlalu lambat: jawabannya belum lengkap dalam 1.5 detik.";
    struct Case {
        const char* name;
        std::function<void()> print;
    };
    const Case cases[] = {
        {"receipt preview, its list of printers", [&] { preview->cmdPrint->click(); }},
        {"direct receipt",
         [&] { ASSERT_TRUE(PrintReceiptDirect(ReceiptWidth::Columns48, request(), settings, till)); }},
    };
    for (const bool reopenedUnderAnotherNumber : {false, true}) {
        SCOPED_TRACE(reopenedUnderAnotherNumber ? "reopened under another number" : "reopened as it was");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SlowScheduler trickle(cups->socketPath(), 50, SlowScheduler::kByteByByte);
            ASSERT_TRUE(trickle.listening());
            if (reopenedUnderAnotherNumber) trickle.freeDescriptorsAsRequestsCome();
            folder->messages().clear();
            const int waited = printWaitingOnTheServer(till, *folder, c.print);
            EXPECT_EQ(folder->messages().texts(), QStringList {message});
            EXPECT_EQ(waited, 1);
            EXPECT_TRUE(till.waitForIdle(kHangMs));
            EXPECT_GT(trickle.connections(), 0);
            // Every connection of the print, the reopened ones too, was cut at the deadline:
            // no answer trickled on to its end.
            EXPECT_EQ(trickle.wholeAnswers(), 0);
        }
    }
    EXPECT_TRUE(receiptPrinter.received().isEmpty());
}

// What the program's end logs, kept for the test.
QStringList& endLog()
{
    static QStringList lines;
    return lines;
}
int leftWith = -1;

// The program ends while a receipt waits on a server that hangs: the print is logged with
// its sale and queue, the database is closed, and the process leaves at once, while the
// print thread is still waiting (it is not waited for).
TEST_F(CupsPrintTest, TheEndLogsAPrintStillInFlightAndLeavesWithoutWaiting)
{
    RawListener printer;
    ASSERT_TRUE(cups->addRawQueue("struk", printer.port()));
    setReceiptQueue("struk");
    ReceiptPrintQueue& till = ReceiptPrintQueue::instance();
    till.setDeadline(1500);
    ASSERT_TRUE(cups->freeze());
    QSignalSpy spy(&till, &ReceiptPrintQueue::finished);
    till.submit("nota\r\n", "1226010001");
    EXPECT_TRUE(answersWhileThePrintWaits(till));

    endLog().clear();
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        endLog() << text;
        if (previous) previous(type, context, text);
    });
    leftWith = -1;
    LeaveWithoutWaitingOnPrints(3, [](int code) { leftWith = code; });
    const bool stillPrinting = !till.idle();
    qInstallMessageHandler(previous);

    EXPECT_EQ(leftWith, 3);
    EXPECT_TRUE(stillPrinting) << "the end did not wait for the print";
    EXPECT_TRUE(endLog().filter("nota 1226010001, antrian struk").size() == 1) << endLog().join('\n').toStdString();
    // The print's own outcome, once the server is back, is no concern of the end's.
    cups->thaw();
    EXPECT_TRUE(spy.wait(kHangMs));
    folder->messages().clear();

    // With nothing in flight the end goes on as usual.
    leftWith = -1;
    LeaveWithoutWaitingOnPrints(3, [](int code) { leftWith = code; });
    EXPECT_EQ(leftWith, -1);
}

TEST_F(CupsPrintTest, NoDefaultQueueIsNoPrinter)
{
    CupsSpooler spooler {QString()};
    EXPECT_THROW(RAWPrinter p(spooler), NoPrinterError);
}

TEST_F(CupsPrintTest, PriorityAndDocumentNameAreTheJobsAttributes)
{
    RawListener printer;
    ASSERT_TRUE(cups->addRawQueue("struk", printer.port()));
    ASSERT_TRUE(cups->stop("struk"));  // the job waits, so its attributes can be read
    setReceiptQueue("struk");
    CupsSpooler spooler(CupsSpooler::ConfiguredQueue());
    RAWPrinter p(spooler);
    p.setPriority(150);
    p.NewDoc("Nota A", QString());
    const int job = p.hJob();
    ASSERT_GT(job, 0);
    EXPECT_EQ(jobAttribute(job, "job-priority"), "99");
    EXPECT_EQ(jobAttribute(job, "job-name"), "Nota A");
    p.setPriority(10);
    p.setDocumentName("Nota B");
    EXPECT_EQ(jobAttribute(job, "job-priority"), "10");
    EXPECT_EQ(jobAttribute(job, "job-name"), "Nota B");
    EXPECT_EQ(p.Priority(), 10);
    p.PrintText("x");
    p.KillDoc();
    EXPECT_EQ(jobAttribute(job, "job-state"), QString::number(IPP_JSTATE_CANCELED));
}

TEST_F(CupsPrintTest, DocumentWithAFileNameIsWrittenIntoThatFile)
{
    RawListener printer;
    ASSERT_TRUE(cups->addRawQueue("struk", printer.port()));
    setReceiptQueue("struk");
    CupsSpooler spooler(CupsSpooler::ConfiguredQueue());
    RAWPrinter p(spooler);
    const QString path = folder->dir() + "/job.prn";
    p.NewDoc("Nota", path);
    p.PrintText("abc\u00e9");
    p.EndDoc();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abc\xe9"));
    EXPECT_TRUE(printer.received().isEmpty());
}

}  // namespace
