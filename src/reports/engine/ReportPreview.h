#pragma once
// The report preview: a non-modal window per layout (objectName the layout's name, title
// its caption) showing the snapshot handed to it by Report::Show. Asked again for the
// same layout, the open window takes the new content and is raised. Pages are painted
// only when they come into view. Printing and the PDF go through dialogs opened with
// open() ("dlgPrint", "dlgPdf"), so the window's thread never waits on them; both write
// from a worker, painting the snapshot the window showed when they were asked for. The
// print dialog is our own: the printers come from the installed lister (off the window's
// thread, under the print deadline) and the pages go out through the installed route, so
// nothing on the window's thread talks to the print server. The PDF shows its progress in
// pbPdf with cmdCancelPdf beside it, and appears under its name only when whole. A raw
// queue (a receipt printer fed its own language) is refused.
#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPrintDialog.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The page view: pages stacked top to bottom, each painted at the current zoom when it
// first becomes visible (a few recent ones kept).
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);
    void setDocument(std::shared_ptr<const ReportDocument> doc);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    int currentPage() const;  // 0-based: the page at the top of the view
    void goToPage(int page);
    int paintedPages() const { return painted_; }  // pages rendered so far (for tests)

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize pageSize() const;  // device pixels at the current zoom
    int pageStride() const { return pageSize().height() + kGap; }
    void updateScrollBars();
    QImage pageImage(int page);

    static constexpr int kGap = 12;
    std::shared_ptr<const ReportDocument> doc_;
    double zoom_ = 1.0;
    QHash<int, QImage> cache_;
    QList<int> cacheOrder_;
    int painted_ = 0;
};

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(std::shared_ptr<const ReportDocument> doc, QWidget* parent = nullptr);
    void setDocument(std::shared_ptr<const ReportDocument> doc);
    std::shared_ptr<const ReportDocument> document() const { return doc_; }

    // The open preview of a layout, or null.
    static ReportPreview* find(const QString& layoutName);
    // Where a preview's pages go once the dialog is accepted: the route gets the snapshot
    // and the choice on the window's thread and must return at once, rendering and sending
    // from a worker under the print deadline, and showing the outcome naming the report
    // (or its sale). A layout may have its own route (the receipts: their sale); an empty
    // layout name sets the route of every other layout. The route's sender refuses what
    // PagesRefusal refuses. The default route and the lister are entry points the receipt
    // subsystem installs at start-up (ui/EntryPoint.h): with either missing, printing is
    // refused with a message and the missing one reported (ui/MissingPeer.h). An empty
    // route removes a layout's own.
    using PrintRoute = std::function<void(std::shared_ptr<const ReportDocument>, const PrintChoice&)>;
    static void setPrintRoute(const QString& layoutName, PrintRoute route);
    // Asks for the printers the dialog offers for the layout named, off the window's thread
    // under the print deadline; done runs on context's thread, never once context is gone.
    using PrinterLister = std::function<void(QObject* context, const QString& layoutName,
                                             std::function<void(const PrintTargets&)> done)>;
    static void setPrinterLister(PrinterLister lister);
    // Opens the preview of doc's layout, or renews and raises the open one.
    static ReportPreview* present(std::shared_ptr<const ReportDocument> doc);

    // Writes the shown document to path on a worker (what the PDF dialog's choice does);
    // refused while an export runs. The window's thread only follows the progress.
    bool exportPdf(const QString& path);
    bool exportingPdf() const { return export_ != nullptr; }
    void cancelPdfExport();

    // The text a raw queue is refused with.
    static QString RawQueueText(const QString& queue);
    // Why a document of pages may not go to the queue (RawQueueText for a raw one, which
    // would print the page description as text), or an empty text. Asks the spooler: only
    // on the thread that sends the pages, never the window's.
    static QString PagesRefusal(const QString& queue);

    // Tests: runs on the export's worker after each page written (pages done so far),
    // before the cancel is read; it may hold the worker there. Taken when an export starts.
    static void setPdfPageHook(std::function<void(int page)> hook);

signals:
    // The export ended: written whole, or not (cancelled, or failed with its box shown).
    void pdfExportFinished(bool written);

public:
    QPushButton* cmdPrint;
    QPushButton* cmdPdf;
    QPushButton* cmdZoomIn;
    QPushButton* cmdZoomOut;
    QPushButton* cmdFirst;
    QPushButton* cmdPrev;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QLineEdit* txtPage;
    QLabel* lblPageCount;
    QProgressBar* pbPdf;
    QPushButton* cmdCancelPdf;
    QPushButton* cmdClose;
    ReportPageView* pageView;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct PdfExport;
    void showPage(int page);
    void printReport();
    void openPrintDialog(const PrintTargets& targets);  // once the spooler has listed its printers
    void savePdf();
    void followPdfExport();
    void endPdfExport();

    std::shared_ptr<const ReportDocument> doc_;
    std::shared_ptr<PdfExport> export_;
    QTimer* exportTimer_ = nullptr;
    static QHash<QString, QPointer<ReportPreview>>& open_();
};

// Makes Report::Show and Hide reach the preview windows. Called with the other installers
// (InstallSubsystems), at start-up and by the widget tests' main after every test, so a
// viewer a test put in its place is gone; calling it again does nothing.
void InstallReportPreview();
