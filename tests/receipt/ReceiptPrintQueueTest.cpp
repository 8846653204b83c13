// The print thread on the recording spooler: outcomes as message boxes, the queue and
// job checks, the deadline with its cancel, and receipts kept whole and in order.
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/Messages.h"
#include "receipt/ReceiptPrintQueue.h"
#include "support/FakeSpooler.h"

namespace {

class PrintQueueTest : public ::testing::Test {
protected:
    PrintQueueTest()
    {
        queue.setSpoolerFactory([this] { return std::make_unique<BorrowedSpooler>(*fake); });
        queue.setDeadline(600);
    }
    // Submits and waits for the outcome; the message box (if any) is recorded.
    PrintOutcome print(const QByteArray& bytes)
    {
        QSignalSpy spy(&queue, &ReceiptPrintQueue::finished);
        queue.submit(bytes);
        EXPECT_TRUE(spy.wait(kHangMs));
        return spy.isEmpty() ? PrintOutcome {} : spy.takeFirst().at(0).value<PrintOutcome>();
    }
    std::unique_ptr<FakeSpooler> fake = std::make_unique<FakeSpooler>();
    FakeSpooler& spooler() { return *fake; }
    ScopedMessageRecorder messages;
    ReceiptPrintQueue queue;
};

const QString kNoPrinter = QStringLiteral("Maaf, Printer untuk cetak langsung belum siap !");
const QString kNotPrinted = QStringLiteral("Nota belum tercetak, transaksi sudah tersimpan.");

TEST_F(PrintQueueTest, APrintedReceiptShowsNothing)
{
    const QByteArray bytes("\x1b\x70\x30\x19\xfa\r\nNota\r\n");
    EXPECT_EQ(print(bytes).kind, PrintOutcome::Printed);
    EXPECT_EQ(spooler().received(), bytes);
    EXPECT_TRUE(messages->boxes.empty());
}

struct FailureCase {
    const char* name;
    std::function<void(FakeSpooler&)> setup;
    PrintOutcome::Kind kind;
    QString causeContains;
    bool sent;
};

TEST_F(PrintQueueTest, FailuresAreShownNotSwallowed)
{
    const FailureCase cases[] = {
        {"no printer set up", [](FakeSpooler& s) { s.device.reset(); }, PrintOutcome::NoPrinter, "", false},
        {"queue missing", [](FakeSpooler& s) { s.queue = Spooler::QueueState::Missing; }, PrintOutcome::NoPrinter, "",
         false},
        {"queue stopped", [](FakeSpooler& s) { s.queue = Spooler::QueueState::Stopped; }, PrintOutcome::Failed,
         "Antrian printer \"struk\" sedang berhenti.", false},
        {"queue not accepting", [](FakeSpooler& s) { s.queue = Spooler::QueueState::NotAccepting; },
         PrintOutcome::Failed, "tidak menerima pekerjaan", false},
        {"write refused", [](FakeSpooler& s) { s.failAt = "write"; }, PrintOutcome::Failed,
         "Error # 2006 (RAWPrinter): Failed write to printer.\nfake failure at write", false},
        {"job refused", [](FakeSpooler& s) { s.failAt = "startDoc"; }, PrintOutcome::Failed, "Error # 2007", false},
        {"job fails at the printer",
         [](FakeSpooler& s) {
             s.jobStates = {Spooler::JobState::Pending, Spooler::JobState::Failed};
         },
         PrintOutcome::Failed, "Pekerjaan cetak gagal di printer \"struk\": printer on fire", true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake = std::make_unique<FakeSpooler>();
        c.setup(*fake);
        messages->clear();
        const PrintOutcome outcome = print("Nota\r\n");
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_TRUE(outcome.cause.contains(c.causeContains)) << outcome.cause.toStdString();
        ASSERT_EQ(messages->boxes.size(), 1u);
        if (c.kind == PrintOutcome::NoPrinter) {
            EXPECT_EQ(messages->boxes[0].text, kNoPrinter);
            EXPECT_EQ(messages->boxes[0].icon, MsgIcon::None);
        } else {
            EXPECT_EQ(messages->boxes[0].text, kNotPrinted + "\n" + outcome.cause);
        }
        EXPECT_EQ(spooler().calls().contains("endDoc") && spooler().received() == "Nota\r\n", c.sent);
    }
}

// The deadline counts from the job's last step forward; what the printer got before a
// cancel or a failure makes the receipt one that may be incomplete. A server slow to
// answer each look (here 250 ms of the 600 ms deadline) does not count as the printer's
// silence: a printer seen to step forward at every other look is on time.
TEST_F(PrintQueueTest, TheDeadlineCountsFromTheJobsLastProgress)
{
    using P = Spooler::JobProgress;
    std::vector<P> steady, everyOtherLook;
    for (int i = 0; i < 20; ++i) steady.push_back({i, i > 0});
    for (int i = 0; i < 20; ++i) everyOtherLook.push_back({i / 2, i >= 2});
    struct Case {
        const char* name;
        std::vector<Spooler::JobState> states;
        std::vector<P> progress;
        PrintOutcome::Kind kind;
        QString cause;
        int lookMs = 0;
    };
    const auto pending = [](int n, Spooler::JobState last) {
        std::vector<Spooler::JobState> v(size_t(n), Spooler::JobState::Pending);
        v.push_back(last);
        return v;
    };
    const Case cases[] = {
        {"steady progress for twice the deadline", pending(12, Spooler::JobState::Completed), steady,
         PrintOutcome::Printed, ""},
        {"stops after the printer got a part",
         pending(1, Spooler::JobState::Pending),
         {{0, false}, {1, true}},
         PrintOutcome::Incomplete,
         "Printer \"struk\" berhenti menerima nota S1 selama 0.6 detik; cetakan dibatalkan."},
        {"stops before the printer got anything",
         pending(1, Spooler::JobState::Pending),
         {{0, false}, {1, false}},
         PrintOutcome::Failed,
         "Printer \"struk\" tidak menjawab dalam 0.6 detik; cetakan dibatalkan."},
        {"fails after the printer got a part", pending(2, Spooler::JobState::Failed), steady, PrintOutcome::Incomplete,
         "Pekerjaan cetak gagal di printer \"struk\": printer on fire"},
        // A slow printer holding the whole receipt: done for the till, never cancelled.
        {"every byte with the printer, still printing",
         pending(1, Spooler::JobState::Pending),
         {{0, false}, {1, true, true}},
         PrintOutcome::Printed,
         ""},
        {"a slow server, the printer stepping forward at every other look", pending(8, Spooler::JobState::Completed),
         everyOtherLook, PrintOutcome::Printed, "", 250},
        {"a slow server, the printer never answering",
         pending(1, Spooler::JobState::Pending),
         {{0, false}},
         PrintOutcome::Failed,
         "Printer \"struk\" tidak menjawab dalam 0.6 detik; cetakan dibatalkan.",
         250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake = std::make_unique<FakeSpooler>();
        spooler().jobStates = c.states;
        spooler().progress = c.progress;
        spooler().lookMs = c.lookMs;
        messages->clear();
        QSignalSpy spy(&queue, &ReceiptPrintQueue::finished);
        queue.submit("Nota\r\n", "S1");
        ASSERT_TRUE(spy.wait(kHangMs));
        const PrintOutcome outcome = spy.takeFirst().at(0).value<PrintOutcome>();
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.cause, c.cause);
        EXPECT_EQ(outcome.saleNumber, "S1");
        EXPECT_EQ(spooler().cancels(), c.cause.endsWith("dibatalkan.") ? 1 : 0);
        if (c.kind == PrintOutcome::Printed) {
            EXPECT_TRUE(messages->boxes.empty());
        }
        if (c.kind == PrintOutcome::Incomplete) {
            ASSERT_EQ(messages->boxes.size(), 1u);
            EXPECT_EQ(messages->boxes[0].text,
                      "Nota transaksi S1 mungkin tidak lengkap, transaksi sudah tersimpan.\n"
                      "Silakan cetak ulang nota transaksi S1.\n"
                          + c.cause);
        }
    }
}

TEST_F(PrintQueueTest, NoAnswerWithinTheDeadlineCancelsTheJob)
{
    spooler().jobStates = {Spooler::JobState::Pending};
    const PrintOutcome outcome = print("Nota\r\n");
    EXPECT_EQ(outcome.kind, PrintOutcome::Failed);
    EXPECT_TRUE(outcome.cause.contains("tidak menjawab dalam 0.6 detik; cetakan dibatalkan."))
        << outcome.cause.toStdString();
    EXPECT_EQ(spooler().cancels(), 1);
    EXPECT_TRUE(spooler().calls().last().startsWith("cancel struk "));
}

TEST_F(PrintQueueTest, QuickPrintsArriveWholeAndInOrder)
{
    QSignalSpy spy(&queue, &ReceiptPrintQueue::finished);
    QByteArray expected;
    for (int i = 0; i < 5; ++i) {
        const QByteArray receipt = QByteArray(20000 + i, char('a' + i));
        expected += receipt;
        queue.submit(receipt);
    }
    while (spy.size() < 5) ASSERT_TRUE(spy.wait(kHangMs));
    EXPECT_EQ(spooler().received(), expected);
    EXPECT_TRUE(queue.idle());
}

TEST_F(PrintQueueTest, WaitingForIdleCoversTheRunningHandOver)
{
    spooler().jobStates = {Spooler::JobState::Pending, Spooler::JobState::Pending, Spooler::JobState::Completed};
    queue.submit("Nota\r\n");
    EXPECT_TRUE(queue.waitForIdle(kHangMs));
    EXPECT_EQ(spooler().received(), "Nota\r\n");
    QCoreApplication::processEvents();
}

TEST(PrintQueueExit, ClosingWaitsForTheRunningHandOverOnly)
{
    FakeSpooler spooler;
    spooler.jobStates = {Spooler::JobState::Pending};
    ScopedMessageRecorder messages;
    {
        ReceiptPrintQueue queue;
        queue.setSpoolerFactory([&] { return std::make_unique<BorrowedSpooler>(spooler); });
        queue.setDeadline(500);
        queue.submit("first\r\n");
        queue.submit("second\r\n");
        QTRY_VERIFY(!spooler.received().isEmpty());
    }
    EXPECT_EQ(spooler.received(), "first\r\n") << "a receipt not yet started is not sent at exit";
    EXPECT_EQ(spooler.cancels(), 1) << "the unanswered job is cancelled, not left to print later";
}

}  // namespace
