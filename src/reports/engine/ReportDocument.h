#pragma once
// A filled report laid out into pages: a snapshot of the layout's state and rows, made by
// Report::Snapshot. Laying out needs no font and no device, so the page count ("%P") is
// known before page 1 is painted. Painting goes onto any paged device: the preview's page
// images, a printer, a PDF.
//
// Pages: the report header once at the top of page 1; the page header at the top of every
// page and the page footer at the bottom of every page; then the bands (group headers,
// detail rows, group footers) in order, a band never split across pages; the report footer
// once after the last row. Hidden or zero-height sections take no room.
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <vector>

#include "reports/engine/Report.h"

class QPaintDevice;
class QPainter;
class QPagedPaintDevice;
class ReportTextMeasure;

// The smallest size a report text is drawn at: 75 % of its designed size keeps it legible
// beside its neighbours. Below that it is shortened, visibly, instead; only a line whose
// figures would leave a text of words beside them less than its first few characters steps
// down further, as placeTexts says.
inline double FitFloorPoints(double designedPoints) { return designedPoints * 0.75; }

class ReportDocument {
public:
    struct Band {
        int section;  // index into layout().sections
        int row;  // the row its fields read, -1 for none
        int group;  // the group it belongs to, -1 for none
        int top;  // twips from the top of the page's printable area
    };
    struct Group {
        std::vector<int> rows;  // source rows, in source order
    };

    // A text as it is drawn on a page. No text is drawn below FitFloorPoints (75 %) of its
    // size, and every text keeps at least a blank's width from the others, from barcodes
    // and pictures. One wider than its box is drawn smaller, down to the floor; when even
    // that is too wide its box grows, keeping its alignment, into the free room beside it
    // (up to a blank before the nearest other text, barcode or picture, or the page's
    // margin), where it takes the largest size that fits; only when that room too is
    // narrower than the text at the floor is it shortened, at the floor, ending in "…".
    // Figures (amounts, quantities, dates, codes, numbers) are placed first and take their
    // room from the texts of words beside them: such a text is shortened before any figure
    // on its line, and keeps its first few characters where the line leaves the room. Where
    // the figures at the floor leave it less than those (a caption between two amounts at
    // their limit), its line steps down together, the text and its neighbours, in steps of
    // 5 % of their size to no less than 60 %, as far as the text needs to be whole (at 60 %
    // its first characters will do); a line no step helps stays at the floor.
    // Smaller type keeps the designed baseline; blanks at the end a text grows towards
    // (after a left-aligned text, before a right-aligned one) take no room and are not drawn.
    struct PlacedText {
        int control;  // index into the section's controls
        QString text;  // as drawn: ends in "…" when shortened
        QFont font;
        QRectF rect;  // device pixels: the text's advance and the font's height
        double ascent;
    };

    ReportDocument(ReportLayout layout, ReportData data);

    const ReportLayout& layout() const { return layout_; }
    const ReportData& data() const { return data_; }
    int pageCount() const { return int(pages_.size()); }
    const std::vector<Band>& page(int index) const { return pages_[index]; }
    QSizeF pageSizeMm() const { return layout_.paperMm; }

    // Paints page (0-based) with the painter's origin at the paper's top left corner,
    // dpi device pixels to the inch.
    void paintPage(QPainter& painter, int page, double dpi) const;
    // Told after every page painted (pages done, pages in all); answering false stops the
    // output there, as a cancel.
    using PageProgress = std::function<bool(int done, int total)>;

    // Every page, fromPage..toPage (1-based, 0 for all), onto a printer or PDF writer: sets
    // the device's page size to the layout's paper. False with a reason on failure; false
    // with an empty reason when progress stopped it.
    bool print(QPagedPaintDevice& device, QString* error, int fromPage = 0, int toPage = 0,
               const PageProgress& progress = {}) const;
    // Writes the PDF through an OwnFileSave: all or nothing, never through a link and never
    // over anything but a regular file. False when progress stopped it (no file is left);
    // throws ReportError naming the path and the reason on failure or refusal.
    // Reads nothing but this document, so any thread may write it.
    bool writePdf(const QString& path, const PageProgress& progress = {}) const;

    // The name a saved PDF is offered under: the report's title and what tells one run
    // from another (the sale number, the dates), as the layout's "file_name" says, without
    // characters a file name cannot hold; ends in ".pdf".
    QString offeredFileName() const;

    // The text a control shows on a band (labels with "%p"/"%P" resolved).
    QString controlText(const ReportControl& c, const Band& band, int page) const;
    // The texts of a band of page (0-based) as paintPage draws them at dpi on device.
    std::vector<PlacedText> placeTexts(const Band& band, int page, double dpi, const QPaintDevice* device) const;

private:
    // The same, measuring through one output's kept widths.
    void paintPage(QPainter& painter, int page, double dpi, ReportTextMeasure& measure) const;
    std::vector<PlacedText> placeTexts(const Band& band, int page, double dpi, ReportTextMeasure& measure) const;
    void layOut();
    double sum(const ReportControl& c, const Band& band) const;
    double groupSum(const QString& column, int group, bool groupingColumn) const;

    ReportLayout layout_;
    ReportData data_;
    std::vector<Group> groups_;
    std::vector<std::vector<Band>> pages_;
    std::vector<bool> groupingColumn_;  // per data column
    QHash<QString, double> reportSums_;  // per lower-case column
};
