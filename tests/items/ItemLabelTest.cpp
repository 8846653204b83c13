// Shelf and barcode labels from the item list: GONDOLA's questions, the labels' printed
// text, and the barcode label's bars read back by a scanner program.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/GlobalSettings.h"
#include "items/Dbarang.h"
#include "items/Ddep.h"
#include "reports/ReportTestUtil.h"
#include "reports/engine/ReportPreview.h"
#include "support/PreviewPrint.h"
#include "support/PrivateCups.h"
#include "support/ProgramFolder.h"
#include "support/Screenshot.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

const QStringList kLabelLayouts = {"dbrlabel", "dbrlabel1", "ctkbarcode"};

ReportPreview* preview(const QString& name)
{
    ReportPreview* w = ReportPreview::find(name);
    return w && w->isVisible() ? w : nullptr;
}

// What a scanner reads from a PDF's first page printed at a label printer's 203 dpi:
// "SYMBOLOGY:value" lines, empty when it finds nothing.
QString ScanPdf(const QString& pdf)
{
    QTemporaryDir dir;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("203"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  pdf, dir.filePath(QStringLiteral("page"))});
    if (!render.waitForFinished(kHangMs) || render.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed: " << render.readAllStandardError().toStdString();
        return {};
    }
    QProcess scan;
    scan.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), dir.filePath(QStringLiteral("page.png"))});
    scan.waitForFinished(kHangMs);
    return QString::fromUtf8(scan.readAllStandardOutput()).trimmed();
}

class ItemLabelTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::instance().IntegratedMode = false;
        folder->exec("DELETE FROM barang");
        folder->exec(
            "INSERT INTO barang (kode, barcode, nama, nunit, harga_jual, harga_jual1, harga_jual2, keterangan1, "
            "Status) VALUES ('A01', '8991234567891', 'SABUN MANDI 90G', 'PCS', 12500, 12000, 11500.5, 'RAK 3', "
            "'Aktif')");
    }
    void TearDown() override
    {
        for (const QString& name : kLabelLayouts)
            if (ReportPreview* w = ReportPreview::find(name)) w->close();
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
    QString pdfText(const QString& layout)
    {
        ReportPreview* w = preview(layout);
        if (!w) {
            ADD_FAILURE() << "no preview of " << layout.toStdString();
            return {};
        }
        return PdfText(*w->document());
    }
    // The barcode label of the item, as the scanner reads its PDF.
    QString scanBarcodeLabel(Dbarang* list)
    {
        QTest::mouseClick(list->cmdBarcode, Qt::LeftButton);
        ReportPreview* w = preview("ctkbarcode");
        if (!w) return QStringLiteral("<no preview>");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("label.pdf"));
        w->document()->writePdf(path);
        return ScanPdf(path);
    }
};

TEST_F(ItemLabelTest, ShelfLabelFollowsTheAnswers)
{
    const QString q1 = "Cetak harga normal saja?", q2 = "Promo?", q3 = "Apakah harga Normal nya sudah ditentukan?",
                  notice = " isi dahulu harga normalnya...";
    const struct {
        const char* name;
        std::vector<MsgAnswer> answers;
        QStringList boxes;
        QString layout;  // empty: no preview
        bool promo;
        bool normalPriceShown;
    } cases[] = {
        {"three prices", {MsgAnswer::No}, {q1}, "dbrlabel", false, false},
        {"one price", {MsgAnswer::Yes, MsgAnswer::No}, {q1, q2}, "dbrlabel1", false, false},
        {"promo", {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes}, {q1, q2, q3}, "dbrlabel1", true, true},
        {"no normal price yet", {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No}, {q1, q2, q3, notice}, "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dbarang* list = Windows::show<Dbarang>();
        list->activateWindow();
        folder->messages().boxes.clear();
        folder->messages().script = c.answers;
        QTest::mouseClick(list->cmd_label, Qt::LeftButton);
        EXPECT_EQ(folder->messages().texts(), c.boxes);
        EXPECT_EQ(folder->messages().boxes.front().title, "KONFIRMASI");
        EXPECT_EQ(folder->messages().boxes.front().icon, MsgIcon::Question);
        EXPECT_EQ(list->Text2->isVisibleTo(list), c.normalPriceShown);
        EXPECT_EQ(list->Label4->isVisibleTo(list), c.normalPriceShown);
        for (const QString& name : kLabelLayouts) {
            EXPECT_EQ(preview(name) != nullptr, name == c.layout) << name.toStdString();
            if (name == c.layout) {
                const ReportLayout& l = preview(name)->document()->layout();
                if (name == "dbrlabel1") {
                    EXPECT_EQ(l.sections[l.sectionIndex("Section2")].visible, c.promo);
                }
            }
        }
        if (c.layout.isEmpty()) {
            EXPECT_EQ(list->focusWidget(), list->Text2);
        }
        for (const QString& name : kLabelLayouts)
            if (ReportPreview* w = ReportPreview::find(name)) w->close();
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ItemLabelTest, LabelsPrintTheItemAsGoldenText)
{
    Dbarang* list = Windows::show<Dbarang>();
    folder->clock().set(QDateTime(QDate(2026, 3, 7), QTime(18, 5, 0)));
    const struct {
        const char* golden;
        std::vector<MsgAnswer> answers;
        QString normalPrice;  // typed into Text2; "=" + text: typed, then Enter
        QString layout;
    } cases[] = {
        {"dbrlabel", {MsgAnswer::No}, "", "dbrlabel"},
        {"dbrlabel1", {MsgAnswer::Yes, MsgAnswer::No}, "", "dbrlabel1"},
        {"dbrlabel1_promo_empty", {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes}, "", "dbrlabel1"},
        {"dbrlabel1_promo_formatted", {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes}, "=15000", "dbrlabel1"},
        {"dbrlabel1_promo_as_typed", {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes}, "15rb", "dbrlabel1"},
        {"ctkbarcode", {}, "", "ctkbarcode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        if (c.normalPrice.startsWith('=')) {
            list->Text2->setText(c.normalPrice.mid(1));
            QTest::keyClick(list->Text2, Qt::Key_Return);
            EXPECT_EQ(list->Text2->text(), "15,000.00");
        } else {
            list->Text2->setText(c.normalPrice);
        }
        folder->messages().script = c.answers;
        QTest::mouseClick(c.layout == "ctkbarcode" ? list->cmdBarcode : list->cmd_label, Qt::LeftButton);
        ExpectGolden("items", c.golden, pdfText(c.layout));
        // KV_LABEL_PDF_DIR keeps the labels' PDFs for a look at them.
        if (qEnvironmentVariableIsSet("KV_LABEL_PDF_DIR"))
            preview(c.layout)->document()->writePdf(qEnvironmentVariable("KV_LABEL_PDF_DIR") + "/" + c.golden + ".pdf");
        // Each label's page is the label itself.
        const QSizeF paper = preview(c.layout)->document()->pageSizeMm();
        EXPECT_NEAR(paper.width(), preview(c.layout)->document()->layout().width / 56.6929, 0.05);
        EXPECT_EQ(preview(c.layout)->document()->pageCount(), 1);
    }
}

TEST_F(ItemLabelTest, LabelsNeedAnExistingItem)
{
    Dbarang* list = Windows::show<Dbarang>();
    folder->exec("DELETE FROM barang");  // another station, after the list was filled
    for (SkinButton* b : {list->cmd_label, list->cmdBarcode}) {
        folder->messages().boxes.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(folder->messages().texts(), QStringList {"Data Tidak Ditemukan!"});
    }
    list->isi_data();  // no data row at all
    for (SkinButton* b : {list->cmd_label, list->cmdBarcode}) {
        folder->messages().boxes.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(folder->messages().texts(), QStringList {"Pilih nama barang dulu !"});
    }
    for (const QString& name : kLabelLayouts) EXPECT_EQ(preview(name), nullptr) << name.toStdString();
}

TEST_F(ItemLabelTest, BarcodeLabelScansBackAsTheStoredValue)
{
    if (QStandardPaths::findExecutable("zbarimg").isEmpty()) GTEST_SKIP() << "zbarimg (zbar-tools) is missing";
    const QString tooLong = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    const struct {
        QVariant barcode;
        QString scanned;
        QString message;
    } cases[] = {
        {"8991234567891", "EAN-13:8991234567891", ""},
        {"12345670", "EAN-8:12345670", ""},
        {"ABC1234567XYZ", "CODE-128:ABC1234567XYZ", ""},
        {"8991234567890", "CODE-128:8991234567890", ""},  // wrong check digit: read back unchanged
        {QVariant(), "", ""},
        {tooLong, "",
         "Barcode " + tooLong
             + " tidak dapat dicetak sebagai kode batang: garis terlalu rapat (0.11 mm, minimal 0.2 mm)"},
        // Letters beyond ASCII would scan back as other letters: no bars, and the reason.
        {QStringLiteral("ÄÖ"), "",
         QStringLiteral("Barcode ÄÖ tidak dapat dicetak sebagai kode batang: huruf ÄÖ tidak dapat dimuat Code 128 "
                        "(hanya huruf, angka dan tanda ASCII)")},
        {QStringLiteral("KOPI-Ñ12Ñ"), "",
         QStringLiteral("Barcode KOPI-Ñ12Ñ tidak dapat dicetak sebagai kode batang: huruf Ñ tidak dapat dimuat Code "
                        "128 (hanya huruf, angka dan tanda ASCII)")},
    };
    Dbarang* list = Windows::show<Dbarang>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barcode.toString().toStdString());
        folder->exec("UPDATE barang SET barcode = ?", {c.barcode});
        folder->messages().boxes.clear();
        EXPECT_EQ(scanBarcodeLabel(list), c.scanned);
        EXPECT_EQ(folder->messages().texts(), c.message.isEmpty() ? QStringList() : QStringList {c.message});
    }
}

TEST_F(ItemLabelTest, BarcodeLabelPrintedThroughCupsScansBack)
{
    if (QStandardPaths::findExecutable("zbarimg").isEmpty()) GTEST_SKIP() << "zbarimg (zbar-tools) is missing";
    PrivateCups cups;
    if (!cups.ok()) GTEST_SKIP() << cups.whyNot().toStdString();
    RawListener printer;
    ASSERT_TRUE(printer.listening());
    QString error;
    ASSERT_TRUE(cups.addPdfQueue(QStringLiteral("kvlabel"), printer.port(), &error)) << error.toStdString();

    Dbarang* list = Windows::show<Dbarang>();
    QTest::mouseClick(list->cmdBarcode, Qt::LeftButton);
    ReportPreview* w = preview("ctkbarcode");
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    ASSERT_TRUE(PrintPreviewTo(w, QStringLiteral("kvlabel"), printer, pdf));
    EXPECT_EQ(ScanPdf(pdf), "EAN-13:8991234567891");
}

// The windows on the sample shop; on a real X server (the Xvfb check) they are shown as
// a user sees them. KV_SHOT_DIR keeps a picture of the screen.
class SampleShopItemsTest : public ProgramFolderTest {
protected:
    DbContent content() const override { return DbContent::Sample; }
    void TearDown() override
    {
        for (const QString& name : kLabelLayouts)
            if (ReportPreview* w = ReportPreview::find(name)) w->close();
        Windows::closeAll();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
};

TEST_F(SampleShopItemsTest, SearchedListWithTheBarcodePreviewBesideIt)
{
    Dbarang* list = Windows::show<Dbarang>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list, kHangMs));
    list->Text1->setText("gula");
    QTest::keyClick(list->Text1, Qt::Key_Return);
    ASSERT_EQ(list->model->rowCount(), 1);
    EXPECT_EQ(list->selectedCode(), "100002");
    QTest::mouseClick(list->cmdBarcode, Qt::LeftButton);
    ReportPreview* p = preview("ctkbarcode");
    ASSERT_NE(p, nullptr);
    QTRY_VERIFY(p->isVisible());
    // On a display without a window manager it opens over the list, centred on it, not in
    // the screen's corner (offscreen the list may not fit its small screen).
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        EXPECT_LE(std::abs(p->frameGeometry().center().x() - list->frameGeometry().center().x()), 2);
        EXPECT_NE(p->frameGeometry().topLeft(), QPoint(0, 0));
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    p->setGeometry(screen.center().x(), screen.top() + 80, screen.width() / 2 - 20, screen.height() - 120);
    p->raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p, kHangMs));
    p->cmdZoomIn->click();
    p->cmdZoomIn->click();
    QApplication::processEvents();

    // The page as the preview shows it scans back: its bars are sharp on the screen.
    if (!QStandardPaths::findExecutable("zbarimg").isEmpty()) {
        QTemporaryDir dir;
        const QString shot = dir.filePath("preview.png");
        ASSERT_TRUE(p->pageView->viewport()->grab().save(shot));
        QProcess scan;
        scan.start("zbarimg", {"-q", shot});
        scan.waitForFinished(kHangMs);
        EXPECT_EQ(QString::fromUtf8(scan.readAllStandardOutput()).trimmed(), "EAN-13:8997121000021");
    }
    KeepScreenshot("items_list_and_barcode_preview");
}

TEST_F(SampleShopItemsTest, DepartmentUpdateWindowOverItsList)
{
    Ddep* list = Windows::show<Ddep>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list, kHangMs));
    ASSERT_GT(list->flexgrid->rowCount(), 0);
    QTest::mouseClick(list->cmdEdit, Qt::LeftButton);
    DdepT* t = Windows::find<DdepT>();
    ASSERT_TRUE(t);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t, kHangMs));
    EXPECT_TRUE(t->cmdUpdate->isVisible());
    EXPECT_FALSE(t->Command1->isVisible());
    EXPECT_TRUE(t->Text1->isReadOnly());  // the key boxes are locked
    EXPECT_FALSE(t->Combo1->isEnabled());
    EXPECT_EQ(t->Label5->text(), "Update Departemen");
    EXPECT_FALSE(t->Text1->text().isEmpty());
    EXPECT_EQ(QApplication::topLevelAt(t->geometry().center()), t);
    KeepScreenshot("ddept_update_over_ddep");
}

}  // namespace
