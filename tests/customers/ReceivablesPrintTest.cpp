// The open receivables window: picking a row, closing, and the printed list through the
// shared scratch table (golden text, a failing write, a real CUPS queue).
#include <QDeadlineTimer>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "../reports/ReportTestUtil.h"
#include "core/CustomerReceivables.h"
#include "customers/bpiutang1.h"
#include "reports/engine/ReportPreview.h"
#include "support/PreviewPrint.h"
#include "support/PrivateCups.h"
#include "support/ProgramFolder.h"
#include "support/TextWalk.h"
#include "ui/PaymentPeers.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

class ReceivablesPrintTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder->exec("UPDATE perusahaan SET nama = 'TOKO SUMBER MAKMUR'");
        folder->exec("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, no_ref, keterangan, debet, kredit, sisa, "
                     "Status) VALUES ('RN2', '2026-12-02', 'C1', '1226010002', NULL, 300, 100, 200, 'b'), "
                     "('RN1', '2026-12-01', 'C1', '1226010001', 'Nota 1', 1250000.5, NULL, 1250000.5, 'b'), "
                     "('RN3', '2026-12-03', 'C1', '1226010003', 'lunas', 50, 50, 0, 'l'), "
                     "('RN4', '2026-12-03', 'C2', '1226010004', 'lain', 70, 0, 70, 'b')");
    }
    void TearDown() override
    {
        Windows::closeAll();
        if (ReportPreview* p = ReportPreview::find("piutang")) delete p;
        ProgramFolderTest::TearDown();
    }
    bpiutang1* fill(const QString& kode)
    {
        ReceivablesView view {kode,
                              QStringLiteral("BUDI \"O'Neil\""),
                              QStringLiteral("2,000,000.00"),
                              QStringLiteral("1,250,200.50"),
                              QStringLiteral("749,799.50"),
                              CustomerReceivables::Load(folder->db(), kode)};
        bpiutang1* w = Windows::get<bpiutang1>();
        w->Fill(view);
        return w;
    }
    QString scratch()
    {
        return folder->scalar("SELECT group_concat(t1 || '/' || t2 || '/' || n1, ';') FROM temp_report").toString();
    }
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(ReceivablesPrintTest, RowPickSkipsTheHeadingRowAndCloseUnloads)
{
    QPointer<bpiutang1> w = fill("C1");
    EXPECT_EQ(w->txtNomor->text(), "1226010001");  // the first receivable is current
    EXPECT_TRUE(w->txtNomor->isHidden());
    EXPECT_EQ(w->Text1->toolTip(), "Total piutang pelanggan diatas ");
    EXPECT_EQ(w->flexgrid->columnWidth(2), 300);

    QTest::mouseClick(w->flexgrid->viewport(), Qt::LeftButton, {},
                      w->flexgrid->visualItemRect(w->flexgrid->item(2, 3)).center());
    EXPECT_EQ(w->txtNomor->text(), "1226010002");
    QTest::mouseClick(w->flexgrid->viewport(), Qt::LeftButton, {},
                      w->flexgrid->visualItemRect(w->flexgrid->item(0, 1)).center());
    EXPECT_EQ(w->flexgrid->currentRow(), 2);
    EXPECT_EQ(w->txtNomor->text(), "1226010002");

    // No sales screen behind it: closing still unloads the window.
    QTest::mouseClick(w->Command4p, Qt::LeftButton);
    flushDeletes();
    EXPECT_FALSE(w);
    EXPECT_TRUE(folder->messages().boxes.empty());
}

// The list shows every text whole, a receivable's own number as much as the rest, and its
// headings as headings: in the list's text colour, not greyed like a disabled text.
TEST_F(ReceivablesPrintTest, NumbersAreWholeAndHeadingsAreNotGreyed)
{
    folder->exec("UPDATE piutang SET nomor = 'RN1226020002' WHERE nomor = 'RN1'");
    QPointer<bpiutang1> w = fill("C1");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, kHangMs));
    QTRY_VERIFY2(FindCutTexts(w).empty(), qPrintable(DescribeCutTexts(FindCutTexts(w))));
    EXPECT_EQ(w->flexgrid->item(1, 6)->text(), QStringLiteral("RN1226020002"));
    // Its column lies in the list's view, wide enough for the number.
    QTableWidget* g = w->flexgrid;
    const int textWidth = g->fontMetrics().horizontalAdvance(QStringLiteral("RN1226020002"));
    EXPECT_LE(g->columnViewportPosition(6) + g->columnWidth(6), g->viewport()->width());
    EXPECT_GE(g->columnWidth(6), textWidth);
    // The darkest pixel of a cell: its text's colour.
    const auto darkest = [&](int row, int col) {
        const QImage cell = w->flexgrid->viewport()
                                ->grab(w->flexgrid->visualItemRect(w->flexgrid->item(row, col)))
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        int least = 3 * 255;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x) {
                const QRgb p = cell.pixel(x, y);
                least = std::min(least, qRed(p) + qGreen(p) + qBlue(p));
            }
        return least;
    };
    const QColor text = w->flexgrid->palette().color(QPalette::Active, QPalette::Text);
    const int textSum = text.red() + text.green() + text.blue();
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        EXPECT_LE(darkest(0, c), textSum + 60);
    }
}

TEST_F(ReceivablesPrintTest, PrintingTwiceListsExactlyTheGridRows)
{
    folder->exec("INSERT INTO temp_report (t1, t2, n1) VALUES ('other', 'station', 5), ('and', 'more', 6)");
    bpiutang1* w = fill("C1");
    std::vector<std::pair<int, int>> steps;
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(w->cmdcetak, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w->P1->isVisible());
        // Two rows deleted first time, two the second; three grid rows with the heading.
        EXPECT_EQ(w->P1->maximum(), 5);
        EXPECT_EQ(w->P1->value(), 4);
        EXPECT_EQ(scratch(), "1226010001/01/12/2026/1250000.5;1226010002/02/12/2026/200.0");
        ReportPreview* p = ReportPreview::find("piutang");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->windowTitle(), "Daftar Piutang");
        EXPECT_EQ(p->document()->data().rows.size(), 2u);
        ExpectGolden(QStringLiteral("customers"), QStringLiteral("piutang"), PdfText(*p->document()));
    }
    EXPECT_TRUE(folder->messages().boxes.empty());

    // One receivable: one detail row, the total equal to it.
    fill("C2")->PrintReceivablesList();
    QCoreApplication::processEvents();
    EXPECT_EQ(scratch(), "1226010004/03/12/2026/70.0");
    ExpectGolden(QStringLiteral("customers"), QStringLiteral("piutang_one"),
                 PdfText(*ReportPreview::find("piutang")->document()));
}

TEST_F(ReceivablesPrintTest, AFailingWriteLeavesTheScratchTableAsItWas)
{
    folder->exec("INSERT INTO temp_report (t1, t2, n1) VALUES ('other', 'station', 5)");
    folder->exec("CREATE TRIGGER no_more BEFORE INSERT ON temp_report BEGIN SELECT RAISE(ABORT, 'penuh'); END");
    bpiutang1* w = fill("C1");
    w->PrintReceivablesList();
    EXPECT_FALSE(w->P1->isVisible());
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_TRUE(folder->messages().boxes[0].text.contains("penuh"));
    EXPECT_EQ(scratch(), "other/station/5.0");
    EXPECT_FALSE(ReportPreview::find("piutang"));
}

TEST_F(ReceivablesPrintTest, PrintedFromThePreviewTheListReachesThePrinter)
{
    PrivateCups cups;
    if (!cups.ok()) GTEST_SKIP() << cups.whyNot().toStdString();
    RawListener printer;
    ASSERT_TRUE(printer.listening());
    QString error;
    ASSERT_TRUE(cups.addPdfQueue(QStringLiteral("kvpiutang"), printer.port(), &error)) << error.toStdString();

    fill("C1")->PrintReceivablesList();
    QCoreApplication::processEvents();
    ReportPreview* p = ReportPreview::find("piutang");
    ASSERT_TRUE(p);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    ASSERT_TRUE(PrintPreviewTo(p, QStringLiteral("kvpiutang"), printer, pdf));
    ExpectGolden(QStringLiteral("customers"), QStringLiteral("piutang"), PdfFileText(pdf));
}

}  // namespace
