// The sales screen's print button with the receipt subsystem installed: the route the
// station's settings choose, the focus after the click, a failed hand-over, and the
// debt-payment slip the saves ask for.
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "../core/CoreFixture.h"
#include "../reports/ReportTestUtil.h"
#include "../sales/SalesFixture.h"
#include "platform/NumberFormat.h"
#include "receipt/InstallSaleReceipts.h"
#include "receipt/ReceiptPrintQueue.h"
#include "reports/engine/ReportPreview.h"
#include "support/FakeSpooler.h"
#include "support/ReceiptRows.h"
#include "support/Screenshot.h"
#include "ui/PaymentPeers.h"

namespace {

class PrintButtonTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        AddReceiptSale(*folder);
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder->dir() + "/data"));
        InstallSaleReceipts();
        ReceiptPrintQueue::instance().setSpoolerFactory([this] { return std::make_unique<BorrowedSpooler>(spooler); });
        GlobalSettings& gs = GlobalSettings::instance();
        gs.D3 = false;
        gs.spasi = QStringLiteral("1");
    }
    void TearDown() override
    {
        ReceiptPrintQueue::instance().waitForIdle(5000);
        ReceiptPrintQueue::instance().useDefaultSpooler();
        CloseReportPreviews();  // a closing preview must be gone before the next one opens
        qputenv("XDG_DATA_HOME", oldData_);
        SalesTest::TearDown();
    }

    // The screen after a save of the stored sale: its number shown, print enabled and focused.
    Tpenjualan* savedSale()
    {
        Tpenjualan* w = open();
        w->show();
        QApplication::setActiveWindow(w);
        markSaved(w);
        w->saleForTesting().number = kReceiptSaleNumber;
        w->txtnomor->setText(kReceiptSaleNumber);
        w->txtnama->setText(QStringLiteral("Budi Santoso"));
        w->cmdcetak->setEnabled(true);
        w->cmdcetak->setFocus();
        folder->messages().clear();
        return w;
    }

    // Clicks print and, for a direct receipt, waits for the hand-over's outcome.
    void clickPrint(Tpenjualan* w, bool direct)
    {
        QSignalSpy spy(&ReceiptPrintQueue::instance(), &ReceiptPrintQueue::finished);
        w->cmdcetak->click();
        if (direct) {
            ASSERT_TRUE(spy.wait(kHangMs));
        }
        QCoreApplication::processEvents();
    }

    // The width of the receipt: the length of its dash-only rule lines (all equal).
    static int ruleWidth(const QByteArray& bytes)
    {
        int width = -1;
        for (const QByteArray& line : bytes.split('\n')) {
            const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
            if (l.size() < 10 || l.count('-') != l.size()) continue;
            if (width >= 0 && width != l.size()) return -2;
            width = int(l.size());
        }
        return width;
    }

    FakeSpooler spooler;

private:
    QByteArray oldData_;
};

TEST_F(PrintButtonTest, RouteFollowsTheStationSettingsAndFocusMovesToNewSale)
{
    struct Case {
        bool SPreview, chkPrinter80, D4;
        const char* layout;  // a preview, or
        int width;  // a direct receipt of this many columns
    };
    const Case cases[] = {
        {true, true, true, "DataReportPrint80", 0}, {true, false, true, "DataReport2", 0},
        {true, false, false, "DataReport2", 0},     {false, true, true, nullptr, 48},
        {false, false, true, nullptr, 32},          {false, false, false, nullptr, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("SPreview %1 chkPrinter80 %2 D4 %3")
                         .arg(c.SPreview)
                         .arg(c.chkPrinter80)
                         .arg(c.D4)
                         .toStdString());
        GlobalSettings& gs = GlobalSettings::instance();
        gs.SPreview = c.SPreview, gs.chkPrinter80 = c.chkPrinter80, gs.D4 = c.D4;
        Tpenjualan* w = savedSale();
        const QByteArray before = spooler.received();
        clickPrint(w, !c.layout);
        EXPECT_EQ(w->focusWidget(), w->cmdbaru);
        EXPECT_TRUE(folder->messages().boxes.empty());
        const QByteArray sent = spooler.received().mid(before.size());
        if (c.layout) {
            ReportPreview* preview = ReportPreview::find(QString::fromLatin1(c.layout));
            ASSERT_TRUE(preview);
            EXPECT_TRUE(preview->isVisible());
            preview->close();
            EXPECT_TRUE(sent.isEmpty()) << "a preview sends nothing to the receipt printer";
        } else {
            EXPECT_EQ(ruleWidth(sent), c.width);
            EXPECT_TRUE(sent.contains(kReceiptSaleNumber.toLatin1()));
            QFile file(ReceiptFilePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), sent) << "exactly the receipt file's bytes";
        }
        Windows::closeAll();
        flushDeletes();
    }
}

TEST_F(PrintButtonTest, FailedHandOverIsShownAndPrintCanBeTriedAgain)
{
    GlobalSettings& gs = GlobalSettings::instance();
    gs.SPreview = false, gs.chkPrinter80 = false, gs.D4 = true;
    spooler.queue = Spooler::QueueState::Stopped;
    const int rows = ReceiptSaleRowCount(*folder);
    Tpenjualan* w = savedSale();
    clickPrint(w, true);
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_TRUE(folder->messages().boxes[0].text.startsWith(QStringLiteral("Nota belum tercetak, transaksi sudah "
                                                                           "tersimpan.")))
        << folder->messages().boxes[0].text.toStdString();
    EXPECT_TRUE(spooler.received().isEmpty());
    EXPECT_TRUE(w->cmdcetak->isEnabled());
    EXPECT_EQ(ReceiptSaleRowCount(*folder), rows);

    spooler.queue = Spooler::QueueState::Ready;
    folder->messages().clear();
    clickPrint(w, true);
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_EQ(ruleWidth(spooler.received()), 32);
}

TEST_F(PrintButtonTest, DebtPaymentSlipShowsBesideTheScreenAndAnswersTheNewReceivables)
{
    folder->exec("DELETE FROM perusahaan");
    folder->exec("INSERT INTO perusahaan (nama, alamat) VALUES ('Toko Maju', 'Jl. Kenari 5')");
    Tpenjualan* w = savedSale();
    const QString piutbaru = PaymentPeers::PrintDebtPaymentSlip({kReceiptSaleNumber,
                                                                 QStringLiteral("150,000.00"),
                                                                 QStringLiteral("50,000.00"),
                                                                 QStringLiteral("y"),
                                                                 QStringLiteral("Budi Santoso"),
                                                                 {}});
    EXPECT_EQ(piutbaru, QStringLiteral("100,000.00"));
    QCoreApplication::processEvents();
    ReportPreview* preview = ReportPreview::find(QStringLiteral("DataReport3"));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Kembalian Untuk Bayar Piutang"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->focusWidget(), w->cmdcetak) << "the slip does not take the print button's focus";
    EXPECT_TRUE(folder->messages().boxes.empty());
    KeepScreenshot("DataReport3");
}

// A registered customer's save whose change pays the receivables, with the receipt
// subsystem installed as the program installs it.
class DebtPayingSaleTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        coretest::AddShop(folder->db());
        folder->exec("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'statusppn'");
        folder->exec("DELETE FROM perusahaan");
        folder->exec("INSERT INTO perusahaan (nama, alamat) VALUES ('Toko Maju', 'Jl. Kenari 5')");
        folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, sisa, Status) VALUES ('RN0001', 'C1', 5000, 'b')");
        InstallSaleReceipts();
    }
    void TearDown() override
    {
        CloseReportPreviews();  // a closing preview must be gone before the next one opens
        SalesTest::TearDown();
    }
};

TEST_F(DebtPayingSaleTest, TheSlipShowsBesideTheScreenAndPrintKeepsTheFocus)
{
    Tpenjualan* w = open();
    w->show();
    QApplication::setActiveWindow(w);
    // 3 SABUN at 2,000 and 1 KUE BASAH at 6,000: 12,000 due, 15,000 paid, 5,000 owed.
    const char* const rows[2][14]
        = {{"1", "A1", "SABUN", "3", "PCS", "2,000.00", "0", "", "4,500.00", "n", "1,500.00", "0.00", "n", "-"},
           {"2", "B2", "KUE BASAH", "1", "BJ", "6,000.00", "0", "", "5,000.00", "n", "5,000.00", "0.00", "y", "S1"}};
    placeRows(w, rows);
    w->txtkode->setText(QStringLiteral("C1"));
    w->txtnama->setText(QStringLiteral("BUDI"));
    w->TPiutang->setText(QStringLiteral("5,000.00"));
    w->Bkredit->setText(QStringLiteral("1,000,000.00"));
    w->saleForTesting().customer = {QStringLiteral("C1"), QStringLiteral("BUDI"), 1000000, 5000, 0};
    w->OpenPayment();
    TypeOver(w->tbayar, QStringLiteral("15000"));
    folder->messages().clear();
    folder->messages().script = {MsgAnswer::Yes};  // the change pays the receivables
    w->cmdsimpan->click();
    QCoreApplication::processEvents();

    EXPECT_EQ(folder->scalar("SELECT COUNT(*) FROM TBL_TRANSAKSI").toInt(), 1);
    EXPECT_EQ(w->piutbaru->text(), QStringLiteral("2,000.00"));
    EXPECT_TRUE(QTest::qWaitFor([] { return ReportPreview::find(QStringLiteral("DataReport3")) != nullptr; }, kHangMs));
    ReportPreview* slip = ReportPreview::find(QStringLiteral("DataReport3"));
    ASSERT_TRUE(slip);
    EXPECT_TRUE(slip->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->cmdcetak->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->cmdcetak);
    ASSERT_EQ(folder->messages().boxes.size(), 1u) << "the change question only";
    KeepScreenshot("DebtPayingSale");
}

}  // namespace
