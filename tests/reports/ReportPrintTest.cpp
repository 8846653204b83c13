// Printing from the preview reaches a (private) CUPS queue as the report's pages.
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include "ReportTestUtil.h"
#include "platform/Messages.h"
#include "reports/engine/ReportPreview.h"
#include "support/PreviewPrint.h"
#include "support/PrivateCups.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

namespace {

const char* kSlip = R"({
 "name": "PrintSlip", "caption": "Slip", "width": 3600, "paper": {"width_mm": 80, "height_mm": 60},
 "sections": [
  {"name": "Section2", "kind": "pageHeader", "height": 300, "controls": [
    {"name": "lblPage", "kind": "label", "rect": [0, 0, 3600, 280], "caption": "SLIP %p/%P"}]},
  {"name": "Section1", "kind": "detail", "height": 300, "controls": [
    {"name": "txtNama", "kind": "field", "rect": [0, 0, 2000, 280], "column": "nama"},
    {"name": "txtHarga", "kind": "field", "rect": [2000, 0, 1600, 280], "align": "right", "column": "harga",
     "format": "#,##0"}]}
 ]})";

TEST(ReportPrint, PrintingFromThePreviewBringsTheReportToTheQueue)
{
    PrivateCups cups;
    if (!cups.ok()) GTEST_SKIP() << cups.whyNot().toStdString();
    RawListener printer;
    ASSERT_TRUE(printer.listening());
    QString error;
    ASSERT_TRUE(cups.addPdfQueue(QStringLiteral("kvtest"), printer.port(), &error)) << error.toStdString();
    RawListener receiptPrinter;
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("struk"), receiptPrinter.port(), &error)) << error.toStdString();

    Report r(InlineLayout(kSlip));
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 20; ++i) rows.push_back({QStringLiteral("Barang %1").arg(i), 1000.0 * i});
    r.SetData(Rows({"nama", "harga"}, std::move(rows)));
    r.Show();
    ReportPreview* w = ReportPreview::find(QStringLiteral("PrintSlip"));
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    ASSERT_TRUE(PrintPreviewTo(w, QStringLiteral("kvtest"), printer, pdf));
    const QString text = PdfFileText(pdf);
    EXPECT_EQ(text, PdfText(*w->document()));
    ExpectGolden(QStringLiteral("reports"), QStringLiteral("print_slip"), text);

    // A raw queue (the receipt printer's) would print the page description as garbage.
    ScopedMessageRecorder messages;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the first print's dialog
    ReportPrintDialog* dlg = OpenPrintDialog(w);
    ASSERT_NE(dlg, nullptr);
    SelectPrintQueue(dlg, QStringLiteral("struk"));
    dlg->cmdOK->click();
    for (QDeadlineTimer t(kHangMs); messages->boxes.empty() && !t.hasExpired();) QTest::qWait(20);
    ASSERT_EQ(messages->boxes.size(), 1u);
    EXPECT_EQ(messages->boxes[0].text, ReportPreview::RawQueueText(QStringLiteral("struk")));
    EXPECT_EQ(messages->boxes[0].icon, MsgIcon::Warning);
    EXPECT_FALSE(receiptPrinter.waitFor(1, 500));
    EXPECT_EQ(receiptPrinter.connections(), 0);
    w->close();
}

}  // namespace
