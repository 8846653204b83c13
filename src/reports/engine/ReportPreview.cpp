#include "reports/engine/ReportPreview.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>
#include <mutex>

#include "platform/LooseThreads.h"
#include "platform/Messages.h"
#include "platform/PrintQueues.h"
#include "platform/Volumes.h"
#include "ui/EntryPoint.h"
#include "ui/EventHook.h"
#include "ui/NumberBox.h"

#include "platform/Log.h"

namespace {
constexpr double kScreenDpi = 96.0;
constexpr int kCachedPages = 8;
constexpr double kMinZoom = 0.25, kMaxZoom = 6.0;
}  // namespace

// ---- page view ----

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("pageView"));
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    viewport()->setPalette(pal);
    verticalScrollBar()->setSingleStep(20);
}

void ReportPageView::setDocument(std::shared_ptr<const ReportDocument> doc)
{
    doc_ = std::move(doc);
    cache_.clear();
    cacheOrder_.clear();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit currentPageChanged(0);
}

void ReportPageView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_) return;
    const int page = currentPage();
    zoom_ = zoom;
    cache_.clear();
    cacheOrder_.clear();
    updateScrollBars();
    goToPage(page);
    viewport()->update();
}

QSize ReportPageView::pageSize() const
{
    if (!doc_) return {};
    const double px = zoom_ * kScreenDpi / 25.4;
    return QSize(int(std::lround(doc_->pageSizeMm().width() * px)), int(std::lround(doc_->pageSizeMm().height() * px)));
}

int ReportPageView::currentPage() const
{
    if (!doc_ || doc_->pageCount() == 0) return 0;
    const int stride = std::max(1, pageStride());
    return std::clamp((verticalScrollBar()->value() + stride / 3) / stride, 0, doc_->pageCount() - 1);
}

void ReportPageView::goToPage(int page)
{
    if (!doc_) return;
    page = std::clamp(page, 0, std::max(0, doc_->pageCount() - 1));
    verticalScrollBar()->setValue(page * pageStride());
    emit currentPageChanged(currentPage());
}

void ReportPageView::updateScrollBars()
{
    if (!doc_) return;
    const QSize ps = pageSize();
    const int total = doc_->pageCount() * pageStride() + kGap;
    // The last page can come to the top too, so every page can be the current one.
    verticalScrollBar()->setRange(0,
                                  std::max({0, total - viewport()->height(), (doc_->pageCount() - 1) * pageStride()}));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, ps.width() + 2 * kGap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void ReportPageView::resizeEvent(QResizeEvent*) { updateScrollBars(); }

void ReportPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    emit currentPageChanged(currentPage());
}

QImage ReportPageView::pageImage(int page)
{
    if (auto it = cache_.constFind(page); it != cache_.constEnd()) return *it;
    const QSize ps = pageSize();
    QImage img(ps, QImage::Format_RGB32);
    const double dpi = zoom_ * kScreenDpi;
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        doc_->paintPage(p, page, dpi);
    }
    ++painted_;
    cache_.insert(page, img);
    cacheOrder_.append(page);
    while (cacheOrder_.size() > kCachedPages) cache_.remove(cacheOrder_.takeFirst());
    return img;
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    if (!doc_) return;
    QPainter p(viewport());
    const QSize ps = pageSize();
    const int stride = pageStride();
    const int top = verticalScrollBar()->value();
    const int x = std::max(kGap, (viewport()->width() - ps.width()) / 2) - horizontalScrollBar()->value();
    const int first = std::max(0, (top - kGap) / std::max(1, stride));
    for (int page = first; page < doc_->pageCount(); ++page) {
        const int y = kGap + page * stride - top;
        if (y > viewport()->height()) break;
        p.drawImage(QPoint(x, y), pageImage(page));
    }
}

// ---- preview window ----

QHash<QString, QPointer<ReportPreview>>& ReportPreview::open_()
{
    static QHash<QString, QPointer<ReportPreview>> windows;
    return windows;
}

ReportPreview* ReportPreview::find(const QString& layoutName)
{
    ReportPreview* w = open_().value(layoutName.toLower());
    return w;
}

namespace {

QPointer<QThread>& preparer()
{
    static QPointer<QThread> thread;
    return thread;
}

// The program never ends with the preparation half done: its fonts and engine would go
// away under it.
void waitForPreparer()
{
    if (QThread* t = preparer()) t->wait();
}

// What a run's first PDF export would otherwise set up while the window waits for it,
// done once ahead, on a worker, as soon as the first preview is shown: the PDF engine,
// the report's fonts at the PDF's resolution (one page of it written to memory) and the
// MIME database that the save dialog's file list reads file types from (the dialog waits
// for that reader when it closes).
void PrepareFirstPdfExport(std::shared_ptr<const ReportDocument> doc)
{
    static std::once_flag once;
    std::call_once(once, [&doc] {
        QThread* t = QThread::create([doc = std::move(doc)] {
            const QMimeDatabase mime;
            mime.mimeTypeForName(QStringLiteral("application/pdf"));
            mime.mimeTypeForFile(QStringLiteral("laporan.pdf"), QMimeDatabase::MatchExtension);
            QBuffer sink;
            sink.open(QIODevice::WriteOnly);
            QPdfWriter writer(&sink);
            writer.setResolution(600);
            QString error;
            if (doc->pageCount() > 0) doc->print(writer, &error, 1, 1);
        });
        t->setObjectName(QStringLiteral("pdf-prepare"));
        QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
        preparer() = t;
        qAddPostRoutine(waitForPreparer);
        t->start(QThread::LowPriority);
    });
}

}  // namespace

ReportPreview* ReportPreview::present(std::shared_ptr<const ReportDocument> doc)
{
    const QString key = doc->layout().name.toLower();
    ReportPreview* w = find(key);
    if (w) {
        w->setDocument(std::move(doc));
    } else {
        w = new ReportPreview(std::move(doc));
        open_().insert(key, w);
    }
    w->show();
    w->raise();
    w->activateWindow();
    // After the shown page is painted: the two would share the fonts' set-up.
    QTimer::singleShot(0, w, [doc = w->doc_] { PrepareFirstPdfExport(doc); });
    return w;
}

namespace {
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}
}  // namespace

ReportPreview::ReportPreview(std::shared_ptr<const ReportDocument> doc, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    cmdPrint = makeButton(this, "cmdPrint", QStringLiteral("Cetak"));
    cmdPdf = makeButton(this, "cmdPdf", QStringLiteral("Simpan PDF"));
    cmdZoomIn = makeButton(this, "cmdZoomIn", QStringLiteral("+"));
    cmdZoomOut = makeButton(this, "cmdZoomOut", QStringLiteral("-"));
    cmdFirst = makeButton(this, "cmdFirst", QStringLiteral("|<"));
    cmdPrev = makeButton(this, "cmdPrev", QStringLiteral("<"));
    cmdNext = makeButton(this, "cmdNext", QStringLiteral(">"));
    cmdLast = makeButton(this, "cmdLast", QStringLiteral(">|"));
    txtPage = new QLineEdit(this);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    // A page number: a paste must be a number as it stands, a typed text once entered, and
    // no page beyond the document's last once entered.
    MakeNumberBox(txtPage, NumberBoxRules {NumberKind::Quantity, NumberSign::NonNegative, true});
    txtPage->setMaximumWidth(70);
    txtPage->setAlignment(Qt::AlignRight);
    lblPageCount = new QLabel(this);
    lblPageCount->setObjectName(QStringLiteral("lblPageCount"));
    lblPageCount->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    pbPdf = new QProgressBar(this);
    pbPdf->setObjectName(QStringLiteral("pbPdf"));
    pbPdf->setMaximumWidth(140);
    pbPdf->hide();
    cmdCancelPdf = makeButton(this, "cmdCancelPdf", QStringLiteral("Batal"));
    cmdCancelPdf->hide();
    cmdClose = makeButton(this, "cmdClose", QStringLiteral("Tutup"));
    pageView = new ReportPageView(this);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*> {cmdPrint, cmdPdf, cmdZoomOut, cmdZoomIn, cmdFirst, cmdPrev,
                                                       txtPage, lblPageCount, cmdNext, cmdLast})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(cmdClose);
    // The export's progress and its cancel take a row of their own under the buttons: in
    // the button row they would widen the window past a small screen.
    auto* progress = new QHBoxLayout;
    progress->addWidget(pbPdf);
    progress->addWidget(cmdCancelPdf);
    progress->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(progress);
    layout->addWidget(pageView, 1);

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes the preview as "Tutup" does, from any of its controls.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, cmdClose, &QPushButton::click);
    connect(cmdZoomIn, &QPushButton::clicked, this, [this] { pageView->setZoom(pageView->zoom() * 1.25); });
    connect(cmdZoomOut, &QPushButton::clicked, this, [this] { pageView->setZoom(pageView->zoom() / 1.25); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { showPage(pageView->currentPage() - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { showPage(pageView->currentPage() + 1); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { showPage(doc_ ? doc_->pageCount() - 1 : 0); });
    connect(txtPage, &QLineEdit::returnPressed, this, [this] {
        // Read as every number box is ("1,000" is page 1000); a page beyond the last is
        // refused, saying so, and the box shows the page in view again.
        const std::optional<double> page = ReadBoxNumber(txtPage).value;
        const int count = doc_ ? std::max(1, doc_->pageCount()) : 1;
        if (page && *page > count) {
            Messages::plain(TooLargeMessage(count), QString(), this);
            showPage(pageView->currentPage());
            return;
        }
        showPage(page ? static_cast<int>(*page) - 1 : pageView->currentPage());
    });
    // Left without Enter, the box shows the page in view, never a number it is not on.
    txtPage->installEventFilter(new EventHook(txtPage, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason
            && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            txtPage->setText(QString::number(pageView->currentPage() + 1));
        return false;
    }));
    connect(pageView, &ReportPageView::currentPageChanged, this,
            [this](int page) { txtPage->setText(QString::number(page + 1)); });
    connect(cmdPrint, &QPushButton::clicked, this, &ReportPreview::printReport);
    connect(cmdPdf, &QPushButton::clicked, this, &ReportPreview::savePdf);
    connect(cmdCancelPdf, &QPushButton::clicked, this, &ReportPreview::cancelPdfExport);

    resize(620, 760);
    // Whole on a small screen: never taller or wider than the screen's free area.
    if (const QScreen* s = screen()) resize(size().boundedTo(s->availableGeometry().size()));
    setDocument(std::move(doc));
}

void ReportPreview::setDocument(std::shared_ptr<const ReportDocument> doc)
{
    doc_ = std::move(doc);
    setObjectName(doc_->layout().name);
    setWindowTitle(doc_->layout().caption);
    // Both boxes are as wide as the page count needs, whatever its number of digits.
    const QString count = QString::number(doc_->pageCount());
    lblPageCount->setText(QStringLiteral("dari %1").arg(count));
    lblPageCount->setMinimumWidth(lblPageCount->fontMetrics().horizontalAdvance(lblPageCount->text()) + 4);
    const QString digits(std::max<qsizetype>(count.size(), 3), QLatin1Char('8'));
    txtPage->setMinimumWidth(txtPage->fontMetrics().horizontalAdvance(digits) + 16);
    txtPage->setMaximumWidth(std::max(70, txtPage->minimumWidth()));
    pageView->setDocument(doc_);
    txtPage->setText(QStringLiteral("1"));
}

void ReportPreview::showPage(int page)
{
    pageView->goToPage(page);
    txtPage->setText(QString::number(pageView->currentPage() + 1));
}

namespace {
// A layout's own routes; every other layout goes the default route.
QHash<QString, ReportPreview::PrintRoute>& layoutRoutes()
{
    static QHash<QString, ReportPreview::PrintRoute> routes;
    return routes;
}

EntryPoint<void(std::shared_ptr<const ReportDocument>, const PrintChoice&)> defaultRoute("ReportPreview::PrintRoute");
EntryPoint<void(QObject*, const QString&, std::function<void(const PrintTargets&)>)>
    printerLister("ReportPreview::PrinterLister");

// The name a print of the document goes by: the report's title and its sale or dates.
QString jobTitle(const ReportDocument& doc)
{
    QString title = doc.offeredFileName();
    if (title.endsWith(QLatin1String(".pdf"))) title.chop(4);
    return title;
}
}  // namespace

void ReportPreview::setPrintRoute(const QString& layoutName, PrintRoute route)
{
    if (layoutName.isEmpty())
        defaultRoute.set(std::move(route));
    else if (route)
        layoutRoutes().insert(layoutName, std::move(route));
    else
        layoutRoutes().remove(layoutName);
}

void ReportPreview::setPrinterLister(PrinterLister lister) { printerLister.set(std::move(lister)); }

void ReportPreview::printReport()
{
    // Nothing here talks to the print server: the printers are listed off this thread,
    // under the print deadline, and the dialog that follows is ours. A server that stays
    // silent gets a message naming the report instead of the dialog.
    const QString title = jobTitle(*doc_);
    if (!printerLister.installed() || !defaultRoute.installed()) {
        qCWarning(lcReports) << "printing" << doc_->layout().name << "refused: no print route installed";
        if (!printerLister.installed()) printerLister.reportMissing();
        if (!defaultRoute.installed()) defaultRoute.reportMissing();
        Messages::warning(QStringLiteral("Laporan tidak bisa dicetak: tidak ada jalur cetak."), title, this);
        return;
    }
    cmdPrint->setEnabled(false);
    printerLister(this, doc_->layout().name, [this, title](const PrintTargets& targets) {
        cmdPrint->setEnabled(true);
        QString error = targets.error;
        if (error.isEmpty() && targets.printers.isEmpty()) error = QStringLiteral("Belum ada printer.");
        if (error.isEmpty()) {
            openPrintDialog(targets);
            return;
        }
        qCWarning(lcReports) << "printing" << doc_->layout().name << "refused:" << error;
        if (targets.errorShown) return;
        Messages::warning(QStringLiteral("Laporan tidak bisa dicetak: %1").arg(error), title, this);
    });
}

void ReportPreview::openPrintDialog(const PrintTargets& targets)
{
    auto* dlg = new ReportPrintDialog(targets, doc_->pageCount(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog prints the snapshot it was opened for, even if the window is renewed.
    connect(dlg, &QDialog::accepted, this, [dlg, doc = doc_] {
        PrintChoice choice = dlg->choice();
        choice.title = jobTitle(*doc);
        if (const PrintRoute route = layoutRoutes().value(doc->layout().name))
            route(doc, choice);
        else
            defaultRoute(doc, choice);
    });
    dlg->open();
}

QString ReportPreview::RawQueueText(const QString& queue)
{
    return QStringLiteral("Printer %1 adalah printer struk (raw) dan tidak bisa mencetak laporan.\n"
                          "Pilih printer lain.")
        .arg(queue);
}

QString ReportPreview::PagesRefusal(const QString& queue)
{
    // A raw queue would get the page description as the printer's own language.
    if (!queue.isEmpty() && PrintQueues::QueueKind(queue) == PrintQueues::Kind::Raw) return RawQueueText(queue);
    return QString();
}

namespace {

// The folder the last PDF of this run went to: where the next save dialog starts.
QString& lastPdfFolder()
{
    static QString folder;
    return folder;
}

// Qt's file dialog remembers where it was left (its own settings, shared by every Qt program
// of the user) and goes there first thing, on the window's thread: a folder on a share that
// has stopped answering would hold the window before the dialog shows. Its settings are kept
// in a file of the program's own, and forgotten before every dialog: the program says where
// it starts.
void forgetFileDialogState()
{
    static const bool ownSettings = [] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        if (!folder.isEmpty()) {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
        }
        return true;
    }();
    Q_UNUSED(ownSettings);
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.remove(QStringLiteral("FileDialog"));
    settings.remove(QStringLiteral("Qt/filedialog"));
}

// The save dialog's icons and kinds of file, told by name alone. Qt's own provider reads a
// file whose name says nothing (a database's -wal and -shm, a database not named .mdb) to
// guess its kind: a descriptor opened and closed on a file this program holds as its
// database drops every lock the database engine holds on it here.
class IconsByName : public QAbstractFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile()) return QAbstractFileIconProvider::icon(info);
        const QIcon file = QAbstractFileIconProvider::icon(File);
        return QIcon::fromTheme(mimeOf(info).iconName(), file);
    }
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile()) return QAbstractFileIconProvider::type(info);
        const QMimeType mime = mimeOf(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeType mimeOf(const QFileInfo& info) const
    {
        return mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
    QMimeDatabase mimes_;
};

// A moment for the folder to answer before the dialog lists it.
constexpr int kFolderAnswerMs = 300;

}  // namespace

void ReportPreview::savePdf()
{
    if (export_) return;
    forgetFileDialogState();
    // Where the last PDF went while that folder answers, else the home folder.
    const QString start = !lastPdfFolder().isEmpty() && FolderAnswers(lastPdfFolder(), kFolderAnswerMs)
        ? lastPdfFolder()
        : QDir::homePath();
    auto* dlg = new QFileDialog(this, QStringLiteral("Simpan PDF"), start);
    dlg->setObjectName(QStringLiteral("dlgPdf"));
    // Its file list's worker may be waiting on a share that stopped answering (a mount
    // point in the folder shown): the dialog is put away at once and deleted once the
    // volumes answer.
    connect(dlg, &QDialog::finished, this, [dlg] { EndWhenVolumesAnswer(dlg); });
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    static IconsByName icons;
    dlg->setIconProvider(&icons);
    dlg->setAcceptMode(QFileDialog::AcceptSave);
    dlg->setFileMode(QFileDialog::AnyFile);
    dlg->setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dlg->setDefaultSuffix(QStringLiteral("pdf"));
    dlg->selectFile(doc_->offeredFileName());
    connect(dlg, &QFileDialog::fileSelected, this, &ReportPreview::exportPdf);
    dlg->open();
}

namespace {
std::function<void(int)>& pdfPageHook()
{
    static std::function<void(int)> hook;
    return hook;
}
}  // namespace

void ReportPreview::setPdfPageHook(std::function<void(int page)> hook) { pdfPageHook() = std::move(hook); }

// Shared by the window and the worker: the worker writes the counters and the outcome,
// the window reads them on its timer and sets cancel.
struct ReportPreview::PdfExport {
    enum Outcome { Running, Written, Stopped, Failed };
    std::atomic<int> done {0}, total {0};
    std::atomic<bool> cancel {false};
    std::atomic<int> outcome {Running};
    QString error;  // written before outcome turns Failed
    QThread* worker = nullptr;
};

bool ReportPreview::exportPdf(const QString& path)
{
    if (export_ || !doc_) return false;
    lastPdfFolder() = QFileInfo(path).absolutePath();
    auto job = std::make_shared<PdfExport>();
    job->total = doc_->pageCount();
    job->worker = QThread::create([job, doc = doc_, path, hook = pdfPageHook()] {
        try {
            const bool whole = doc->writePdf(path, [job, &hook](int done, int total) {
                job->done.store(done, std::memory_order_relaxed);
                job->total.store(total, std::memory_order_relaxed);
                if (hook) hook(done);
                return !job->cancel.load(std::memory_order_relaxed);
            });
            job->outcome = whole ? PdfExport::Written : PdfExport::Stopped;
        } catch (const ReportError& e) {
            job->error = e.message();
            job->outcome = PdfExport::Failed;
        }
    });
    QThread* worker = job->worker;
    worker->setObjectName(QStringLiteral("pdf-export"));
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, &ReportPreview::endPdfExport);
    // An export still running when the program ends is stopped (its file never appears).
    connect(qApp, &QCoreApplication::aboutToQuit, worker, [job, worker] {
        job->cancel = true;
        worker->wait(10000);
    });
    export_ = job;
    cmdPdf->setEnabled(false);
    pbPdf->setRange(0, std::max(1, int(job->total)));
    pbPdf->setValue(0);
    pbPdf->show();
    cmdCancelPdf->show();
    if (!exportTimer_) {
        exportTimer_ = new QTimer(this);
        exportTimer_->setInterval(50);
        connect(exportTimer_, &QTimer::timeout, this, &ReportPreview::followPdfExport);
    }
    exportTimer_->start();
    worker->start(QThread::LowPriority);
    return true;
}

void ReportPreview::followPdfExport()
{
    if (!export_) return;
    pbPdf->setMaximum(std::max(1, export_->total.load(std::memory_order_relaxed)));
    pbPdf->setValue(export_->done.load(std::memory_order_relaxed));
}

void ReportPreview::cancelPdfExport()
{
    if (export_) export_->cancel = true;
}

void ReportPreview::endPdfExport()
{
    if (!export_) return;
    const std::shared_ptr<PdfExport> job = std::move(export_);
    exportTimer_->stop();
    pbPdf->hide();
    cmdCancelPdf->hide();
    cmdPdf->setEnabled(true);
    const bool written = job->outcome == PdfExport::Written;
    if (job->outcome == PdfExport::Failed) {
        qCWarning(lcReports) << job->error;
        Messages::warning(job->error, QString(), this);
    }
    emit pdfExportFinished(written);
}

void ReportPreview::closeEvent(QCloseEvent* e)
{
    // The export stops with the window; its half-written file never appears.
    cancelPdfExport();
    QWidget::closeEvent(e);
}

namespace {
class PreviewViewer : public ReportViewer {
public:
    void show(std::shared_ptr<const ReportDocument> doc) override { ReportPreview::present(std::move(doc)); }
    void hide(const QString& layoutName) override
    {
        if (ReportPreview* w = ReportPreview::find(layoutName)) w->hide();
    }
};
}  // namespace

void InstallReportPreview()
{
    if (std::dynamic_pointer_cast<PreviewViewer>(CurrentReportViewer())) return;
    SetReportViewer(std::make_shared<PreviewViewer>());
}
