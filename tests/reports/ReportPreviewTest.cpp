// The preview window, driven by objectName as a user would.
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "ReportTestUtil.h"
#include "data/Connection.h"
#include "reports/engine/ReportPreview.h"
#include "support/BoxInput.h"
#include "support/LockLook.h"
#include "support/OddPaths.h"
#include "support/PreviewPrint.h"
#include "support/ProgramFolder.h"
#include "support/StoppedShare.h"

namespace {

const char* kList = R"({
 "name": "ItemList", "caption": "Daftar Barang", "width": 4000,
 "paper": {"width_mm": 80, "height_mm": 50},
 "sections": [
  {"name": "Section2", "kind": "pageHeader", "height": 300, "controls": [
    {"name": "lblPage", "kind": "label", "rect": [0, 0, 4000, 280], "caption": "Halaman %p dari %P"}]},
  {"name": "Section1", "kind": "detail", "height": 300, "controls": [
    {"name": "txtNama", "kind": "field", "rect": [0, 0, 4000, 280], "column": "nama"}]}
 ]})";

class ReportPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        report = std::make_unique<Report>(InlineLayout(kList));
        fill(40, QStringLiteral("Barang"));
    }
    void TearDown() override { CloseReportPreviews(); }
    void fill(int rows, const QString& prefix)
    {
        std::vector<QVariantList> data;
        for (int i = 1; i <= rows; ++i) data.push_back({QStringLiteral("%1 %2").arg(prefix).arg(i)});
        report->SetData(Rows({"nama"}, std::move(data)));
    }
    ReportPreview* preview() { return ReportPreview::find(QStringLiteral("ItemList")); }
    template <typename T> T* child(const char* name)
    {
        T* w = preview()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::unique_ptr<Report> report;
    ScopedMessageRecorder messages;
};

TEST_F(ReportPreviewTest, ShowOpensANonModalWindowNamedAfterTheLayout)
{
    report->Show();
    ReportPreview* w = preview();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("ItemList"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Daftar Barang"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(child<QPushButton>("cmdPrint")->text(), QStringLiteral("Cetak"));
    EXPECT_EQ(child<QPushButton>("cmdPdf")->text(), QStringLiteral("Simpan PDF"));
    EXPECT_EQ(child<QPushButton>("cmdClose")->text(), QStringLiteral("Tutup"));
    for (const char* n : {"cmdZoomIn", "cmdZoomOut", "cmdFirst", "cmdPrev", "cmdNext", "cmdLast"})
        child<QPushButton>(n);
}

TEST_F(ReportPreviewTest, NavigationAndPageCount)
{
    report->Show();
    ReportPreview* w = preview();
    w->resize(500, 400);
    QApplication::processEvents();
    const int pages = w->document()->pageCount();
    ASSERT_GT(pages, 3);
    EXPECT_EQ(child<QLabel>("lblPageCount")->text(), QStringLiteral("dari %1").arg(pages));
    auto* txtPage = child<QLineEdit>("txtPage");
    EXPECT_EQ(txtPage->text(), QStringLiteral("1"));
    child<QPushButton>("cmdNext")->click();
    EXPECT_EQ(txtPage->text(), QStringLiteral("2"));
    child<QPushButton>("cmdLast")->click();
    EXPECT_EQ(txtPage->text(), QString::number(pages));
    child<QPushButton>("cmdNext")->click();  // stays on the last page
    EXPECT_EQ(txtPage->text(), QString::number(pages));
    child<QPushButton>("cmdPrev")->click();
    EXPECT_EQ(txtPage->text(), QString::number(pages - 1));
    child<QPushButton>("cmdFirst")->click();
    EXPECT_EQ(txtPage->text(), QStringLiteral("1"));
    txtPage->setText(QStringLiteral("3"));
    QMetaObject::invokeMethod(txtPage, "returnPressed");
    EXPECT_EQ(w->pageView->currentPage(), 2);
}

// The page box reads its number as every number box does: a typed text that is no number
// refused at Enter as it stands (no letter dropped to make one), a minus sign and a paste
// that is no number refused, each with its own reason, and no page beyond the last.
TEST_F(ReportPreviewTest, PageBoxReadsOnlyANumber)
{
    report->Show();
    ReportPreview* w = preview();
    const int pages = w->document()->pageCount();
    ASSERT_LT(pages, 1000);
    auto* txtPage = child<QLineEdit>("txtPage");
    struct Case {
        const char* name;
        bool paste;
        QString input;
        QString after;  // the box's text once Enter is pressed
        int page;  // the page shown then
        QString message;
    };
    const QString junk = QStringLiteral("Maaf, yang Anda masukkan bukan angka !!");
    const QString negative = QStringLiteral("Maaf, angka tidak boleh kurang dari 0 !!");
    const QString last = QString::number(pages);
    const QString beyond = QStringLiteral("Maaf, angka terlalu besar, paling banyak %1 !!").arg(pages);
    const Case cases[] = {
        {"letters typed", false, "a3b", "a3b", 0, junk},
        {"exponent typed", false, "1e1", "1e1", 0, junk},
        {"minus typed", false, "-", "", 0, negative},
        {"minus pasted", true, "-2", "", 0, negative},
        {"two minus signs pasted", true, "--2", "", 0, junk},
        {"wrong group pasted", true, "1,00", "", 0, junk},
        {"letters pasted", true, "2x", "", 0, junk},
        {"the last page typed", false, last, last, pages - 1, ""},
        {"beyond the last page typed", false, last + "0", "1", 0, beyond},
        {"thousands pasted", true, "1,000", "1", 0, beyond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        child<QPushButton>("cmdFirst")->click();
        txtPage->clear();
        messages->clear();
        EnterIntoBox(txtPage, c.input, c.paste);
        QTest::keyClick(txtPage, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(txtPage->text(), c.after);
        EXPECT_EQ(w->pageView->currentPage(), c.page);
        EXPECT_EQ(messages->texts(), c.message.isEmpty() ? QStringList {} : QStringList {c.message});
    }
}

TEST_F(ReportPreviewTest, ZoomChangesThePageSizeAndPaintsOnlyVisiblePages)
{
    fill(3000, QStringLiteral("Barang"));
    report->Show();
    ReportPreview* w = preview();
    w->resize(500, 400);
    w->repaint();
    QApplication::processEvents();
    ASSERT_GT(w->document()->pageCount(), 300);
    EXPECT_LT(w->pageView->paintedPages(), 10);
    const int range = w->pageView->verticalScrollBar()->maximum();
    child<QPushButton>("cmdZoomIn")->click();
    EXPECT_GT(w->pageView->zoom(), 1.0);
    EXPECT_GT(w->pageView->verticalScrollBar()->maximum(), range);
    child<QPushButton>("cmdZoomOut")->click();
    child<QPushButton>("cmdZoomOut")->click();
    EXPECT_LT(w->pageView->zoom(), 1.0);
    child<QPushButton>("cmdLast")->click();
    w->pageView->viewport()->repaint();
    EXPECT_LT(w->pageView->paintedPages(), 20);
}

TEST_F(ReportPreviewTest, SavePdfThroughTheDialogWritesTheReport)
{
    report->Show();
    child<QPushButton>("cmdPdf")->click();
    auto* dlg = preview()->findChild<QFileDialog*>(QStringLiteral("dlgPdf"));
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->isModal() && dlg->windowModality() == Qt::ApplicationModal);
    EXPECT_EQ(dlg->selectedFiles().value(0).section(QLatin1Char('/'), -1), QStringLiteral("Daftar Barang.pdf"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("daftar.pdf"));
    QSignalSpy finished(preview(), &ReportPreview::pdfExportFinished);
    dlg->selectFile(path);
    QMetaObject::invokeMethod(dlg, "accept");  // as the dialog's save button does
    ASSERT_TRUE(finished.wait(kHangMs));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    ASSERT_TRUE(QFileInfo::exists(path));
    const QString text = PdfFileText(path);
    EXPECT_EQ(text, PdfText(*preview()->document()));
    EXPECT_TRUE(text.contains(QStringLiteral("Barang 40")));
    EXPECT_TRUE(messages->boxes.empty());
}

// The offered name is the report's title and what tells one run from another, never the
// layout's name; a date's slashes cannot stand in a file name.
TEST(ReportPdfName, TitleAndKeyFromTheFilledLabels)
{
    const char* json = R"({"name": "DataReport9", "caption": "Cetak Nota", "file_name": ["caption", "Label2", "Label6"],
     "sections": [{"name": "Section2", "kind": "pageHeader", "height": 300, "controls": [
       {"name": "Label2", "kind": "label", "rect": [0, 0, 900, 280], "caption": "Label2"},
       {"name": "Label6", "kind": "label", "rect": [900, 0, 900, 280], "caption": "Label6", "visible": false}]}]})";
    Report r(InlineLayout(json));
    r.SetData(Rows({"x"}, {}));
    r.Section(1).Control(QStringLiteral("Label2")).SetCaption(QStringLiteral("1226020001"));
    EXPECT_EQ(r.Snapshot()->offeredFileName(), QStringLiteral("Cetak Nota 1226020001.pdf"));  // hidden: left out
    r.Section(1).Control(QStringLiteral("Label6")).SetVisible(true);
    r.Section(1).Control(QStringLiteral("Label6")).SetCaption(QStringLiteral("07/12/2026"));
    EXPECT_EQ(r.Snapshot()->offeredFileName(), QStringLiteral("Cetak Nota 1226020001 07-12-2026.pdf"));
    const char* bare
        = R"({"name": "Tanpa", "caption": "", "sections": [{"name": "S", "kind": "detail", "height": 0}]})";
    Report b(InlineLayout(bare));
    b.SetData(Rows({"x"}, {}));
    EXPECT_EQ(b.Snapshot()->offeredFileName(), QStringLiteral("Tanpa.pdf"));
}

TEST_F(ReportPreviewTest, PdfToAnUnwritablePlaceShowsPathAndReason)
{
    report->Show();
    QSignalSpy finished(preview(), &ReportPreview::pdfExportFinished);
    const QString path = QStringLiteral("/proc/kv-no-such-place/x.pdf");
    ASSERT_TRUE(preview()->exportPdf(path));
    ASSERT_TRUE(finished.wait(kHangMs));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    ASSERT_EQ(messages->boxes.size(), 1u);
    EXPECT_TRUE(messages->boxes[0].text.contains(path));
    EXPECT_TRUE(child<QPushButton>("cmdPdf")->isEnabled());
}

// A PDF goes only where nothing is or over a regular file: a link is never written through
// (to a file, a folder or a device) and a FIFO, a device, a socket or a folder is never
// replaced; the box names the path and why.
TEST_F(ReportPreviewTest, PdfIsNeverWrittenThroughALinkNorOverWhatIsNoRegularFile)
{
    report->Show();
    QTemporaryDir dir;
    const oddpaths::NamedFilePlaces places(dir.path(), QStringLiteral(".pdf"));
    for (const QString& s : places.skipped) std::printf("not made on this machine: %s\n", qPrintable(s));
    for (const auto& place : places.places) {
        SCOPED_TRACE(place.what.toStdString());
        messages->boxes.clear();
        const QByteArray before = places.state();
        QSignalSpy finished(preview(), &ReportPreview::pdfExportFinished);
        ASSERT_TRUE(preview()->exportPdf(place.path));
        ASSERT_TRUE(finished.wait(kHangMs));
        EXPECT_FALSE(finished.at(0).at(0).toBool());
        ASSERT_EQ(messages->boxes.size(), 1u);
        if (place.node) {
            EXPECT_TRUE(messages->boxes[0].text.contains(place.path)) << messages->boxes[0].text.toStdString();
            EXPECT_TRUE(messages->boxes[0].text.contains(QStringLiteral("Bukan berkas biasa")))
                << messages->boxes[0].text.toStdString();
        }
        EXPECT_EQ(places.state(), before);
    }
}

TEST(LockLookWorker, SaysWhetherTheRangeIsLocked) { locklook::LookAtLock(); }

// The save dialog shown on the folder of a database this program has open looks at its files
// without opening them: a descriptor opened and closed on the database's -shm (whose name
// says nothing of its kind, so Qt would read it to guess) drops the locks the database engine
// holds on it, and another station's engine would take the database for one nobody has open.
TEST_F(ReportPreviewTest, TheSaveDialogLeavesTheLocksOfADatabaseInUseHeld)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("toko.mdb"));
    ConnectionPtr conn = Connection::create(db, QStringLiteral("kunci"));
    conn->exec(QStringLiteral("CREATE TABLE t (x)"));
    conn->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    ASSERT_EQ(conn->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    const QString shm = db + QStringLiteral("-shm");
    const QString look = QStringLiteral("LockLookWorker.*");
    ASSERT_EQ(locklook::SeenByAnotherProcess(look, shm, locklook::kShmLiveByte, 1), "TERKUNCI");
    ASSERT_EQ(locklook::SeenByAnotherProcess(look, db, locklook::kDatabaseStart, locklook::kDatabaseLength),
              "TERKUNCI");

    report->Show();
    child<QPushButton>("cmdPdf")->click();
    auto* dlg = preview()->findChild<QFileDialog*>(QStringLiteral("dlgPdf"));
    ASSERT_NE(dlg, nullptr);
    dlg->setDirectory(dir.path());
    // What the dialog's file list asks of every file it lists.
    QAbstractFileIconProvider* icons = dlg->iconProvider();
    ASSERT_NE(icons, nullptr);
    for (const QFileInfo& file : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        icons->icon(file);
        icons->type(file);
    }
    EXPECT_EQ(locklook::SeenByAnotherProcess(look, shm, locklook::kShmLiveByte, 1), "TERKUNCI");
    EXPECT_EQ(locklook::SeenByAnotherProcess(look, db, locklook::kDatabaseStart, locklook::kDatabaseLength),
              "TERKUNCI");
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

// Holds the PDF export's worker when it has written a given page, until the test lets it
// go; records the thread the pages were written on. A hold no one ends lets go after 30 s,
// so a window's thread that never comes back fails the test instead of hanging it. The
// state outlives the gate while an export the test gave up on still runs.
class PdfPageGate {
public:
    explicit PdfPageGate(int page)
    {
        ReportPreview::setPdfPageHook([state = state_, page](int done) {
            std::unique_lock lock(state->mutex);
            state->writer = std::this_thread::get_id();
            if (done != page) return;
            state->held = true;
            if (!state->changed.wait_for(lock, std::chrono::seconds(30), [&] { return state->released; }))
                state->timedOut = true;
            state->held = false;
        });
    }
    ~PdfPageGate()
    {
        release();
        ReportPreview::setPdfPageHook({});
    }
    void release()
    {
        {
            std::lock_guard lock(state_->mutex);
            state_->released = true;
        }
        state_->changed.notify_all();
    }
    bool held() const { return read(&State::held); }
    bool timedOut() const { return read(&State::timedOut); }
    std::thread::id writer() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->writer;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false, released = false, timedOut = false;
        std::thread::id writer;
    };
    bool read(bool State::*flag) const
    {
        std::lock_guard lock(state_->mutex);
        return (*state_).*flag;
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// While the export's worker is held at a page, the window's thread goes on with its work:
// a posted event and a timer are delivered, the progress shows the page, and a cancel is
// taken. Answers whether all of that happened before the deadline that only catches a hang.
bool WindowAnswersWhileHeld(ReportPreview* w, const PdfPageGate& gate, int page, bool cancel)
{
    bool posted = false, timed = false;
    QMetaObject::invokeMethod(
        w, [&posted] { posted = true; }, Qt::QueuedConnection);
    QTimer::singleShot(1, w, [&timed] { timed = true; });
    for (QDeadlineTimer t(kHangMs); !(posted && timed && w->pbPdf->value() == page) && !t.hasExpired();)
        QTest::qWait(5);
    EXPECT_TRUE(posted) << "a posted event waited for the export";
    EXPECT_TRUE(timed) << "a timer waited for the export";
    EXPECT_EQ(w->pbPdf->value(), page);
    EXPECT_TRUE(w->pbPdf->isVisible());
    EXPECT_TRUE(gate.held()) << "the worker went on while it was to be held";
    if (cancel) {
        w->cmdCancelPdf->click();
        EXPECT_TRUE(w->exportingPdf());  // taken now, ended when the worker reads it
    }
    return posted && timed;
}

// A report of thousands of pages: the export is written on a worker while the window's
// thread follows it, a cancel mid-export leaves no file (nor a temporary one), and a
// finished file holds every page and appears only when whole. The worker is held at a
// page while the window is looked at, so the cancel always lands mid-export.
TEST_F(ReportPreviewTest, BigPdfIsWrittenOffTheWindowThreadWithProgressAndCancel)
{
    fill(13000, QStringLiteral("Barang"));
    report->Show();
    ReportPreview* w = preview();
    const int pages = w->document()->pageCount();
    ASSERT_GT(pages, 2000);
    EXPECT_EQ(child<QLabel>("lblPageCount")->text(), QStringLiteral("dari %1").arg(pages));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("besar.pdf"));
    constexpr int kHeldPage = 40;

    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "finished");
        PdfPageGate gate(kHeldPage);
        QSignalSpy finished(w, &ReportPreview::pdfExportFinished);
        ASSERT_TRUE(w->exportPdf(path));
        EXPECT_FALSE(w->exportPdf(path));  // one export at a time
        EXPECT_TRUE(w->pbPdf->isVisible());
        EXPECT_FALSE(w->cmdPdf->isEnabled());

        // Held mid-export: the window shows how far it got and goes on handling events.
        for (QDeadlineTimer t(kHangMs); !gate.held() && w->exportingPdf() && !t.hasExpired();) QTest::qWait(5);
        ASSERT_TRUE(gate.held());
        WindowAnswersWhileHeld(w, gate, kHeldPage, cancel);
        EXPECT_TRUE(w->exportingPdf());
        EXPECT_FALSE(QFileInfo::exists(path)) << "the file appeared before it was whole";
        gate.release();

        // The rest of the file takes what the machine needs (a sanitized build on a busy
        // one, minutes): only an export whose progress stops moving is a hang.
        for (int seen = w->pbPdf->value(); finished.isEmpty() && !finished.wait(kHangMs);) {
            ASSERT_NE(w->pbPdf->value(), seen) << "the export stopped at page " << seen;
            seen = w->pbPdf->value();
        }
        EXPECT_FALSE(gate.timedOut());
        EXPECT_NE(gate.writer(), std::this_thread::get_id()) << "pages written on the window's thread";
        EXPECT_EQ(finished.at(0).at(0).toBool(), !cancel);
        EXPECT_FALSE(w->pbPdf->isVisible());
        EXPECT_TRUE(w->cmdPdf->isEnabled());
        if (cancel) {
            EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        } else {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {path});
            ASSERT_TRUE(info.waitForFinished(kHangMs));
            EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                            .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));
        }
    }
    EXPECT_TRUE(messages->boxes.empty());
}

// The run's first export, made through the dialog as a user makes it: what it needs set up
// (the PDF engine, the fonts at the PDF's resolution, the file types the dialog's list
// reads) is prepared ahead when the preview opens or made on the worker, so while the
// worker is held at the first page the window's thread answers as during any export, and
// the dialog is already gone.
TEST_F(ReportPreviewTest, FirstPdfExportOfARunLeavesTheWindowsThreadFree)
{
    fill(400, QStringLiteral("Barang"));
    report->Show();
    ReportPreview* w = preview();
    PdfPageGate gate(1);
    QSignalSpy finished(w, &ReportPreview::pdfExportFinished);
    child<QPushButton>("cmdPdf")->click();
    QPointer<QFileDialog> dlg = w->findChild<QFileDialog*>(QStringLiteral("dlgPdf"));
    ASSERT_TRUE(dlg);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pertama.pdf"));
    dlg->selectFile(path);
    QMetaObject::invokeMethod(dlg, "accept");  // as the dialog's save button does

    for (QDeadlineTimer t(kHangMs); !gate.held() && w->exportingPdf() && !t.hasExpired();) QTest::qWait(5);
    ASSERT_TRUE(gate.held());
    EXPECT_TRUE(WindowAnswersWhileHeld(w, gate, 1, true));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dlg) << "the dialog outlived the export's start";
    gate.release();

    ASSERT_TRUE(finished.wait(kHangMs));
    EXPECT_FALSE(gate.timedOut());
    EXPECT_FALSE(finished.at(0).at(0).toBool());  // cancelled while held
    EXPECT_NE(gate.writer(), std::this_thread::get_id()) << "pages written on the window's thread";
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(messages->boxes.empty());
}

// However many pages, the page-count box shows the whole count and the page box the
// whole number of the last page.
TEST_F(ReportPreviewTest, PageBoxesHoldAnyPageCount)
{
    fill(1, QStringLiteral("Barang"));
    report->Show();
    ReportPreview* w = preview();
    fill(10000, QStringLiteral("Barang"));
    report->Show();
    w->resize(300, 400);
    QApplication::processEvents();
    const QString count = QString::number(w->document()->pageCount());
    ASSERT_GE(count.size(), 4);
    QLabel* label = child<QLabel>("lblPageCount");
    EXPECT_EQ(label->text(), QStringLiteral("dari ") + count);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    child<QPushButton>("cmdLast")->click();
    QLineEdit* page = child<QLineEdit>("txtPage");
    EXPECT_EQ(page->text(), count);
    EXPECT_GE(page->width(), page->fontMetrics().horizontalAdvance(count) + 8);
}

// The print dialog is ours and keyboard first: it opens with the server's default printer
// chosen and its list in focus, Enter prints, a page range it cannot print keeps it open
// with the box to correct, and Esc closes it.
TEST_F(ReportPreviewTest, PrintOpensOurDialogKeyboardFirst)
{
    PrivateCups cups;
    if (!cups.ok()) GTEST_SKIP() << cups.whyNot().toStdString();
    RawListener a, b;
    ASSERT_TRUE(cups.addPdfQueue(QStringLiteral("kva"), a.port()));
    ASSERT_TRUE(cups.addPdfQueue(QStringLiteral("kvb"), b.port()));
    ASSERT_TRUE(cups.setDefault(QStringLiteral("kvb")));
    report->Show();
    ReportPrintDialog* dlg = OpenPrintDialog(preview());
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->cboPrinter->currentText(), QStringLiteral("kvb"));
    EXPECT_EQ(QApplication::focusWidget(), dlg->cboPrinter);
    dlg->optPageRange->setChecked(true);
    const int pages = preview()->document()->pageCount();
    dlg->txtFromPage->setText(QString::number(pages + 1));
    QTest::keyClick(dlg->txtFromPage, Qt::Key_Return);  // Enter prints
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(messages->boxes.size(), 1u);
    EXPECT_TRUE(messages->boxes[0].text.startsWith(QStringLiteral("Halaman harus 1 sampai %1,").arg(pages)));
    EXPECT_EQ(QApplication::focusWidget(), dlg->txtFromPage);
    QPointer<ReportPrintDialog> open = dlg;
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_TRUE(!open || !open->isVisible());
    EXPECT_TRUE(a.received().isEmpty() && b.received().isEmpty());
}

TEST_F(ReportPreviewTest, SecondShowRenewsAndRaisesTheSameWindowAndLaterFillsWaitForIt)
{
    report->Show();
    QPointer<ReportPreview> first = preview();
    fill(2, QStringLiteral("Lain"));  // a later fill does not reach the open window
    EXPECT_TRUE(PdfText(*first->document()).contains(QStringLiteral("Barang 1")));
    report->Show();
    EXPECT_EQ(preview(), first.data());
    EXPECT_EQ(first->document()->pageCount(), 1);
    EXPECT_TRUE(PdfText(*first->document()).contains(QStringLiteral("Lain 2")));
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ItemList") && w->isVisible()) ++windows;
    EXPECT_EQ(windows, 1);
}

TEST_F(ReportPreviewTest, AReportFilledOnAWorkerIsShownOnTheWindowThread)
{
    std::thread worker([this] {
        fill(5, QStringLiteral("Pekerja"));
        report->Show();  // never waits: the window opens on the window's thread
    });
    worker.join();
    EXPECT_EQ(preview(), nullptr);
    QApplication::processEvents();
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->thread(), QApplication::instance()->thread());
    EXPECT_TRUE(PdfText(*preview()->document()).contains(QStringLiteral("Pekerja 5")));
}

TEST_F(ReportPreviewTest, HideAndCloseEndThePreview)
{
    report->Show();
    report->Hide();
    EXPECT_FALSE(preview()->isVisible());
    report->Show();
    child<QPushButton>("cmdClose")->click();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(preview(), nullptr);
}

// A share that stopped answering, mounted in the home folder, where Qt's own file dialog
// was last left: the PDF dialog opens (not where Qt remembers, but where the program says),
// lists the folder with the share in it, and closes, the window's thread never waiting.
TEST_F(ReportPreviewTest, StoppedShareWorker)
{
    if (qEnvironmentVariableIsEmpty(stoppedshare::kFolderEnv))
        GTEST_SKIP() << "runs only as a worker of the stopped-share tests";
    stoppedshare::Share share;
    ASSERT_TRUE(share.mount()) << share.why();
    share.stop();
    report->Show();
    child<QPushButton>("cmdPdf")->click();
    QPointer<QFileDialog> dlg = preview()->findChild<QFileDialog*>(QStringLiteral("dlgPdf"));
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->directory().absolutePath(), QDir::homePath());
    // Its file list reaches the share: a request waits on the stopped server.
    QTRY_VERIFY_WITH_TIMEOUT(share.waitingRequests() > 0, kHangMs);
    dlg->reject();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Put away, to go once the share answers again; the preview goes now.
    ASSERT_TRUE(dlg);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(preview()->findChild<QFileDialog*>(), nullptr);
    child<QPushButton>("cmdClose")->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(preview(), nullptr);
}

TEST(StoppedShareTest, ThePdfDialogNeverWaitsOnAStoppedShare)
{
    if (const std::string why = stoppedshare::Refusal(); !why.empty()) GTEST_SKIP() << why;
    QTemporaryDir folder;
    // Qt's file dialog left on the share last time.
    QDir(folder.path()).mkpath(QStringLiteral("config"));
    QFile qt(folder.filePath(QStringLiteral("config/QtProject.conf")));
    ASSERT_TRUE(qt.open(QIODevice::WriteOnly));
    qt.write("[FileDialog]\nlastVisited=file://" + QFile::encodeName(folder.path())
             + "/view\nqtVersion=" QT_VERSION_STR "\n");
    qt.close();
    stoppedshare::Worker worker(folder.path(), QStringLiteral("ReportPreviewTest.StoppedShareWorker"),
                                {{QStringLiteral("HOME"), folder.path()},
                                 {QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config"))}});
    ASSERT_TRUE(worker.process.waitForFinished(kHangMs)) << "the window waited on the share";
    const QByteArray out = worker.process.readAll();
    EXPECT_EQ(worker.process.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

}  // namespace
