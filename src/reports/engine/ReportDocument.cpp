#include "reports/engine/ReportDocument.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLoggingCategory>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/Fonts.h"
#include "platform/OwnFiles.h"
#include "reports/engine/ReportBarcode.h"
#include "reports/engine/ReportFormat.h"

#include "platform/Log.h"

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerMm = 1440.0 / 25.4;
// The part of a font's height at its top and its bottom that texts of lines above and
// below may share.
constexpr double kLineSlack = 0.15;

QFont makeFont(const ReportFont& f)
{
    QFont font = DesignFont(f.family, f.points > 0 ? f.points : 8.25, f.bold, f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    font.setKerning(false);
    return font;
}

bool isDataBand(SectionKind k)
{
    return k == SectionKind::GroupHeader || k == SectionKind::Detail || k == SectionKind::GroupFooter;
}

bool takesRoom(const ReportSection& s) { return s.visible && s.height > 0; }

bool isText(ControlKind k) { return k == ControlKind::Label || k == ControlKind::Field || k == ControlKind::Function; }

QFont withPoints(QFont f, double points)
{
    f.setPointSizeF(points);
    return f;
}

// A figure: an amount, a quantity, a date, a time, a number or a code. Any text holding a
// digit is one, unless it also holds both letters and blanks (a name or a sentence that
// mentions a number, "GULA PASIR 1 KG"). A figure is read whole or not at all, so it takes
// its room before the texts of words beside it.
bool isFigure(const QString& text)
{
    bool digit = false, letter = false, blank = false;
    for (const QChar ch : text) {
        if (ch.isDigit())
            digit = true;
        else if (ch.isLetter())
            letter = true;
        else if (ch.isSpace())
            blank = true;
    }
    return digit && !(letter && blank);
}

// The characters a text of words keeps, before its "…", where its line leaves the room.
constexpr int kKeptCharacters = 4;
// The floors a line steps down to, in turn, when its figures leave a text of words beside
// them less than those characters: shares of each text's designed size.
constexpr double kSteppedFloors[] = {0.70, 0.65, 0.60};

}  // namespace

ReportDocument::ReportDocument(ReportLayout layout, ReportData data)
    : layout_(std::move(layout)), data_(std::move(data))
{
    data_.index();
    layOut();
}

void ReportDocument::layOut()
{
    // Groups in memory: equal values of the grouping columns (text without case), in order
    // of first appearance, rows in source order.
    const QStringList groupBy = layout_.groupColumns();
    groupingColumn_.assign(data_.columns.size(), false);
    std::vector<int> keyColumns;
    for (const QString& g : groupBy) {
        const int c = data_.column(g);
        if (c >= 0) {
            keyColumns.push_back(c);
            groupingColumn_[c] = true;
        }
    }
    if (!groupBy.isEmpty()) {
        QHash<QString, int> groupOf;
        int previous = -1;  // the group of the row before
        // A row whose grouping values are the very values of the row before (same kind,
        // same value) has that row's key: a sorted source's rows of one group come together,
        // and their key need not be written again.
        auto sameValues = [&](const QVariantList& a, const QVariantList& b) {
            for (int c : keyColumns)
                if (a[c].typeId() != b[c].typeId() || a[c] != b[c]) return false;
            return true;
        };
        for (int r = 0; r < int(data_.rows.size()); ++r) {
            if (r > 0 && sameValues(data_.rows[r], data_.rows[r - 1])) {
                groups_[previous].rows.push_back(r);
                continue;
            }
            QString key;
            for (int c : keyColumns) key += FormatGeneral(data_.rows[r][c]).toLower() + QChar(0x1f);
            auto it = groupOf.constFind(key);
            int g;
            if (it == groupOf.constEnd()) {
                g = int(groups_.size());
                groupOf.insert(key, g);
                groups_.push_back({});
            } else {
                g = *it;
            }
            groups_[g].rows.push_back(r);
            previous = g;
        }
    }

    // Report-wide sums of the columns that functions name: a grouping column once per group.
    for (const auto& s : layout_.sections)
        for (const auto& c : s.controls) {
            if (c.kind != ControlKind::Function || reportSums_.contains(c.column.toLower())) continue;
            const int col = data_.column(c.column);
            double total = 0;
            if (col >= 0) {
                if (groupingColumn_[col]) {
                    for (const auto& g : groups_) total += data_.rows[g.rows.front()][col].toDouble();
                } else {
                    for (const auto& row : data_.rows) total += row[col].toDouble();
                }
            }
            reportSums_.insert(c.column.toLower(), total);
        }

    // The band sequence between the headers and the report footer.
    struct Flow {
        int section, row, group;
    };
    std::vector<Flow> flow;
    int reportHeader = -1, pageHeader = -1, pageFooter = -1, reportFooter = -1, detail = -1, groupHeader = -1,
        groupFooter = -1;
    for (int i = 0; i < int(layout_.sections.size()); ++i) {
        switch (layout_.sections[i].kind) {
        case SectionKind::ReportHeader:
            reportHeader = i;
            break;
        case SectionKind::PageHeader:
            pageHeader = i;
            break;
        case SectionKind::GroupHeader:
            groupHeader = i;
            break;
        case SectionKind::Detail:
            detail = i;
            break;
        case SectionKind::GroupFooter:
            groupFooter = i;
            break;
        case SectionKind::PageFooter:
            pageFooter = i;
            break;
        case SectionKind::ReportFooter:
            reportFooter = i;
            break;
        }
    }
    if (!groupBy.isEmpty()) {
        for (int g = 0; g < int(groups_.size()); ++g) {
            const int first = groups_[g].rows.front();
            if (groupHeader >= 0) flow.push_back({groupHeader, first, g});
            if (detail >= 0)
                for (int r : groups_[g].rows) flow.push_back({detail, r, g});
            if (groupFooter >= 0) flow.push_back({groupFooter, groups_[g].rows.back(), g});
        }
    } else if (detail >= 0) {
        for (int r = 0; r < int(data_.rows.size()); ++r) flow.push_back({detail, r, -1});
    }
    const int lastRow = data_.rows.empty() ? -1 : int(data_.rows.size()) - 1;
    if (reportFooter >= 0) flow.push_back({reportFooter, lastRow, -1});

    auto room = [&](int s) { return s >= 0 && takesRoom(layout_.sections[s]) ? layout_.sections[s].height : 0; };
    const int printable
        = int(std::lround(layout_.paperMm.height() * kTwipsPerMm)) - layout_.marginTop - layout_.marginBottom;
    const int footerTop = printable - room(pageFooter);

    std::vector<Band> page;
    int y = 0;
    auto startPage = [&](bool first) {
        page.clear();
        y = 0;
        if (first && room(reportHeader) > 0) {
            page.push_back({reportHeader, data_.rows.empty() ? -1 : 0, -1, y});
            y += room(reportHeader);
        }
        if (room(pageHeader) > 0) {
            page.push_back({pageHeader, -1, -1, y});
            y += room(pageHeader);
        }
    };
    auto endPage = [&] {
        if (room(pageFooter) > 0) page.push_back({pageFooter, -1, -1, footerTop});
        pages_.push_back(page);
    };
    startPage(true);
    int bandsOnPage = 0;
    for (const Flow& f : flow) {
        const int h = room(f.section);
        if (h == 0) continue;
        if (y + h > footerTop && bandsOnPage > 0) {
            endPage();
            startPage(false);
            bandsOnPage = 0;
        }
        page.push_back({f.section, f.row, f.group, y});
        y += h;
        ++bandsOnPage;
    }
    endPage();

    // The page header and footer fields read the first data row on their page.
    for (auto& p : pages_) {
        int firstRow = -1;
        for (const Band& b : p)
            if (b.row >= 0 && isDataBand(layout_.sections[b.section].kind)) {
                firstRow = b.row;
                break;
            }
        for (Band& b : p) {
            const SectionKind k = layout_.sections[b.section].kind;
            if (k == SectionKind::PageHeader || k == SectionKind::PageFooter) b.row = firstRow;
        }
    }
}

double ReportDocument::groupSum(const QString& column, int group, bool grouping) const
{
    const int col = data_.column(column);
    if (col < 0 || group < 0) return 0;
    const auto& rows = groups_[group].rows;
    if (grouping) return data_.rows[rows.front()][col].toDouble();
    double total = 0;
    for (int r : rows) total += data_.rows[r][col].toDouble();
    return total;
}

double ReportDocument::sum(const ReportControl& c, const Band& band) const
{
    const SectionKind k = layout_.sections[band.section].kind;
    const bool groupScope = c.scope == QLatin1String("group")
        || (c.scope.isEmpty()
            && (k == SectionKind::GroupHeader || k == SectionKind::GroupFooter || k == SectionKind::Detail));
    if (groupScope && band.group >= 0) {
        const int col = data_.column(c.column);
        return groupSum(c.column, band.group, col >= 0 && groupingColumn_[col]);
    }
    return reportSums_.value(c.column.toLower());
}

QString ReportDocument::controlText(const ReportControl& c, const Band& band, int page) const
{
    switch (c.kind) {
    case ControlKind::Label: {
        QString t = c.caption;
        if (t.contains(QLatin1Char('%'))) {
            t.replace(QLatin1String("%p"), QString::number(page + 1));
            t.replace(QLatin1String("%P"), QString::number(pageCount()));
        }
        return t;
    }
    case ControlKind::Field:
    case ControlKind::Barcode: {
        const int col = data_.column(c.column);
        if (col < 0 || band.row < 0) return {};
        return FormatReportValue(data_.rows[band.row][col], c.format);
    }
    case ControlKind::Function:
        return FormatReportValue(sum(c, band), c.format);
    default:
        return {};
    }
}

// Widths of texts on one device, kept while one output runs (a PDF, a print, a page
// image): a report repeats its captions and many of its values band after band, and laying
// a text out to measure it costs far more than finding the width it had before. Each output
// makes its own, so nothing is shared between threads.
class ReportTextMeasure {
public:
    explicit ReportTextMeasure(const QPaintDevice* device) : device_(device) { }

    struct Font {
        Font(const QFont& f, const QPaintDevice* device)
            : font(f), metrics(f, device), ascent(metrics.ascent()), height(metrics.ascent() + metrics.descent()),
              blank(metrics.horizontalAdvance(QLatin1Char(' '))), mark(metrics.horizontalAdvance(QChar(0x2026)))
        { }
        QFont font;
        QFontMetricsF metrics;
        double ascent, height;  // height: ascent and descent
        double blank, mark;  // the widths of a blank and of "…"
        QHash<QString, double> widths;
    };

    Font& font(const QFont& f)
    {
        auto it = fonts_.find(f);
        if (it == fonts_.end()) it = fonts_.emplace(f, std::make_unique<Font>(f, device_)).first;
        return *it->second;
    }
    // A control's font as designed: the control's own or the report's.
    Font& font(const ReportControl& c, const ReportFont& reportFont)
    {
        Font*& f = byControl_[&c];
        if (!f) f = &font(makeFont(c.font ? *c.font : reportFont));
        return *f;
    }
    double width(Font& f, const QString& text)
    {
        auto it = f.widths.constFind(text);
        if (it != f.widths.constEnd()) return *it;
        // Values seldom repeat once this many differ: keep the memory of a long report flat.
        if (f.widths.size() >= kKeptWidths) f.widths.clear();
        const double w = f.metrics.horizontalAdvance(text);
        f.widths.insert(text, w);
        return w;
    }
    const QPaintDevice* device() const { return device_; }

private:
    static constexpr qsizetype kKeptWidths = 1 << 16;
    struct FontHash {
        size_t operator()(const QFont& f) const noexcept { return qHash(f); }
    };
    const QPaintDevice* device_;
    std::unordered_map<QFont, std::unique_ptr<Font>, FontHash> fonts_;
    std::unordered_map<const ReportControl*, Font*> byControl_;
};

std::vector<ReportDocument::PlacedText> ReportDocument::placeTexts(const Band& band, int pageIndex, double dpi,
                                                                   const QPaintDevice* device) const
{
    ReportTextMeasure measure(device);
    return placeTexts(band, pageIndex, dpi, measure);
}

std::vector<ReportDocument::PlacedText> ReportDocument::placeTexts(const Band& band, int pageIndex, double dpi,
                                                                   ReportTextMeasure& measure) const
{
    using Font = ReportTextMeasure::Font;
    const ReportSection& s = layout_.sections[band.section];
    const double k = dpi / kTwipsPerInch;
    const double ox = layout_.marginLeft, oy = layout_.marginTop + band.top;
    const double pageLeft = ox * k;
    const double pageRight = (layout_.paperMm.width() * kTwipsPerMm - layout_.marginRight) * k;
    const QPaintDevice* device = measure.device();

    struct Item {
        int control;
        QString text;
        Font* designed;  // its font at its designed size
        QRectF box;
        double lineHeight;  // the font's height at its designed size
        double ascent, width;  // at its designed size
        double blank;  // the width of a blank at its designed size: its least distance to others
        bool figure;  // never shortened while a text of words beside it can give room
        double floor;  // the smallest size it is drawn at, in points
        Font* asDesigned;  // its font at its designed size, kept while a stepped line draws it smaller
        bool both = false;  // grows off its alignment as well (a caption whose line stepped down)
        // Its font and widths at its floor, measured when first asked: most texts fit their
        // boxes and never need them.
        mutable Font* atFloor = nullptr;
        mutable double floorWidth = -1;  // whole
        mutable double keptWidth = -1;  // its first characters and "…", or whole when shorter
    };
    std::vector<Item> items;
    std::vector<PlacedText> placed;
    std::vector<QRectF> solids;  // barcodes and pictures
    for (int i = 0; i < int(s.controls.size()); ++i) {
        const ReportControl& c = s.controls[i];
        if (!c.visible) continue;
        const QRectF box((ox + c.left) * k, (oy + c.top) * k, c.width * k, c.height * k);
        if (c.kind == ControlKind::Barcode || c.kind == ControlKind::Picture) {
            solids.push_back(box);
        } else if (isText(c.kind)) {
            // Blanks at the end a text grows towards show nothing: they take no room.
            QString text = controlText(c, band, pageIndex);
            if (c.alignment == Qt::AlignLeft) {
                while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
            } else if (c.alignment == Qt::AlignRight) {
                qsizetype blanks = 0;
                while (blanks < text.size() && text.at(blanks).isSpace()) ++blanks;
                text.remove(0, blanks);
            }
            if (text.isEmpty()) continue;
            Font& font = measure.font(c, layout_.font);
            const double width = measure.width(font, text);
            const bool figure = isFigure(text);
            items.push_back({i, std::move(text), &font, box, font.height, font.ascent, width, font.blank, figure,
                             FitFloorPoints(font.font.pointSizeF()), &font});
        }
    }
    auto floorFont = [&](const Item& it) -> Font& {
        if (!it.atFloor) it.atFloor = &measure.font(withPoints(it.designed->font, it.floor));
        return *it.atFloor;
    };
    auto floorWidth = [&](const Item& it) {
        if (it.floorWidth < 0) it.floorWidth = measure.width(floorFont(it), it.text);
        return it.floorWidth;
    };
    auto keptWidth = [&](const Item& it) {
        if (it.keptWidth < 0)
            it.keptWidth = it.text.size() <= kKeptCharacters
                ? floorWidth(it)
                : std::min(floorWidth(it),
                           measure.width(floorFont(it), it.text.left(kKeptCharacters).trimmed() + QChar(0x2026)));
        return it.keptWidth;
    };
    auto markWidth = [&](const Item& it) { return floorFont(it).mark; };
    // Narrow boxes first: a colon or a slash whose box lies inside a wider one keeps its
    // place, and the wider one's text stops a blank short of it.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.box.width() < b.box.width(); });

    auto anchorOf = [](const ReportControl& c, const QRectF& box) {
        if (c.alignment == Qt::AlignRight) return box.right();
        if (c.alignment == Qt::AlignHCenter) return box.center().x();
        return box.left();
    };
    // The room of a text on its line: its box, or with grow the page's width beyond it on
    // the side its alignment grows to (with both, on either side), ending a blank before
    // every text, barcode or picture already there.
    struct Span {
        double left, right, top, bottom;
        const Item* owner;  // the text the room is kept for: it is not kept from that text
        double gap;  // the owner's blank
        // Set: the room is the owner's whole text at its floor, measured only when the room
        // of its text at its designed size (which holds it) meets the text being placed.
        bool atFloor = false;
    };
    // The room kept at its anchor, in its box, for a text not placed yet (within the page).
    auto keep = [&](const Item& q, double width) {
        const ReportControl& qc = s.controls[q.control];
        double l = qc.alignment == Qt::AlignRight ? q.box.right() - width
            : qc.alignment == Qt::AlignHCenter    ? q.box.center().x() - width / 2
                                                  : q.box.left();
        l = std::max(pageLeft, std::min(l, pageRight - width));
        return Span {l, l + width, q.box.top(), q.box.top() + q.lineHeight, &q, q.blank};
    };
    auto roomOf = [&](const Item& it, bool grow, const std::vector<const Item*>& growing,
                      const std::vector<Span>& reserved, bool both = false) {
        const ReportControl& c = s.controls[it.control];
        const double anchor = anchorOf(c, it.box);
        double left = grow && (both || c.alignment != Qt::AlignLeft) ? pageLeft : it.box.left();
        double right = grow && (both || c.alignment != Qt::AlignRight) ? pageRight : it.box.right();
        const double top = it.box.top(), bottom = top + it.lineHeight;
        auto meets = [&](double l, double r, double t, double b, double gap) {
            // Lines closer than a font's height still do not meet when one's descenders
            // reach only into the other's room for accents.
            const double shared = std::min(b, bottom) - std::max(t, top);
            return !(shared <= 2 * kLineSlack * std::min(b - t, it.lineHeight) || r + gap <= left || l - gap >= right);
        };
        auto cut = [&](double l, double r, double t, double b, double gap) {
            if (!meets(l, r, t, b, gap)) return;
            if ((l + r) / 2 >= anchor)
                right = std::min(right, l - gap);
            else
                left = std::max(left, r + gap);
        };
        for (const PlacedText& t : placed) cut(t.rect.left(), t.rect.right(), t.rect.top(), t.rect.bottom(), it.blank);
        for (const QRectF& r : solids) cut(r.left(), r.right(), r.top(), r.bottom(), it.blank);
        // Two texts growing towards each other share the gap between their boxes, a blank
        // kept between them.
        for (const Item* q : growing) {
            if (q == &it) continue;
            const ReportControl& qc = s.controls[q->control];
            double l = q->box.left(), r = q->box.right();
            if (q->box.center().x() >= anchor && qc.alignment != Qt::AlignLeft) l = (it.box.right() + l) / 2;
            if (q->box.center().x() < anchor && qc.alignment != Qt::AlignRight) r = (r + it.box.left()) / 2;
            cut(l, r, q->box.top(), q->box.top() + q->lineHeight, it.blank / 2);
        }
        // Room kept for texts not placed yet.
        for (const Span& kept : reserved) {
            if (kept.owner == &it) continue;
            const double gap = std::max(it.blank, kept.gap);
            Span r = kept;
            if (r.atFloor) {
                // A text is narrower at its floor than at its size, so the room it keeps at
                // its floor lies within the room it takes at its size, at the same anchor.
                if (!meets(r.left, r.right, r.top, r.bottom, gap)) continue;
                r = keep(*r.owner, floorWidth(*r.owner));
            }
            cut(r.left, r.right, r.top, r.bottom, gap);
        }
        return std::pair {left, std::max(left, right)};
    };
    // Places it in [left, right] at its size or the largest smaller one down to its floor
    // (with smallest, straight at the floor, leaving the rest to others); with shorten, a
    // text too wide even at the floor is drawn at the floor and cut to end in "…". False
    // (nothing placed) when it does not fit and may not be shortened.
    auto place = [&](const Item& it, double left, double right, bool shorten, bool smallest = false) {
        const ReportControl& c = s.controls[it.control];
        const Font* f = it.designed;
        QString text = it.text;
        double width = it.width;
        if (smallest || width > right - left + 0.01) {  // else as designed, without measuring again
            bool fits = false;
            const double points
                = smallest ? it.floor : FitPointSize(it.designed->font, it.text, right - left, it.floor, device, &fits);
            if (smallest) fits = floorWidth(it) <= right - left + 0.01;
            if (!fits && !shorten) return false;
            Font& sized = measure.font(withPoints(it.designed->font, points));
            f = &sized;
            if (!fits) {
                text = sized.metrics.elidedText(it.text, Qt::ElideRight, right - left);
                if (text.isEmpty()) text = QStringLiteral("\u2026");
            }
            width = measure.width(sized, text);
        }
        // As near its alignment as the room lets it be.
        double x = c.alignment == Qt::AlignRight ? it.box.right() - width
            : c.alignment == Qt::AlignHCenter    ? it.box.center().x() - width / 2
                                                 : it.box.left();
        x = std::max(left, std::min(x, right - width));
        // Smaller type keeps the designed baseline, in line with its neighbours.
        const double top = it.box.top() + it.ascent - f->ascent;
        placed.push_back({it.control, text, f->font, QRectF(x, top, width, f->height), f->ascent});
        return true;
    };

    auto placeAll = [&] {
        placed.clear();
        // Figures first: a figure never gives its room to a text of words. Each, narrowest
        // box first, fits its box at its size or smaller down to the floor, as do the texts
        // of words no longer than the characters every such text keeps (a colon, "Rp.",
        // "dari"); longer texts of words wait. A figure keeps out of the room every other
        // figure needs at its floor; a short text of words out of that of a figure whose box
        // the layout laid over its own.
        std::vector<const Item*> growing, words;
        for (const Item& it : items) {
            if (!it.figure && it.text.size() > kKeptCharacters) {
                words.push_back(&it);
                continue;
            }
            std::vector<Span> needs;
            for (const Item& q : items)
                if (q.figure && &q != &it
                    && (it.figure || (q.box.left() < it.box.right() && it.box.left() < q.box.right()))) {
                    needs.push_back(keep(q, q.width));
                    needs.back().atFloor = true;
                }
            const auto [left, right] = roomOf(it, false, {}, needs);
            if (!place(it, left, right, false)) (it.figure ? growing : words).push_back(&it);
        }
        // A figure too wide for its box grows into the free room beside it, taking it from
        // the texts of words there: first leaving each its whole text at its floor (in its
        // box); else, drawn at the floor, leaving each its first few characters and "…";
        // else the same growing on the other side as well, off its alignment (a figure at
        // the page's edge); else leaving each text of words its "…" alone. Figures still to
        // grow keep the room of their own text at the floor. Only a figure without room even
        // then is shortened.
        struct Step {
            int kept;  // 0 the whole text, 1 its first characters, 2 its "…"
            bool both;
        };
        constexpr Step steps[] = {{0, false}, {1, false}, {1, true}, {2, false}, {2, true}};
        for (size_t i = 0; i < growing.size(); ++i) {
            const Item& it = *growing[i];
            std::vector<Span> figures;
            for (size_t j = i + 1; j < growing.size(); ++j)
                figures.push_back(keep(*growing[j], floorWidth(*growing[j])));
            bool done = false;
            for (const Step& step : steps) {
                std::vector<Span> kept = figures;
                for (const Item* w : words) {
                    const double width = step.kept == 0 ? floorWidth(*w)
                        : step.kept == 1                ? keptWidth(*w)
                                                        : std::min(markWidth(*w), keptWidth(*w));
                    kept.push_back(keep(*w, std::min(width, w->box.width())));
                }
                const auto [left, right] = roomOf(it, true, {}, kept, step.both);
                if ((done = place(it, left, right, false, step.kept > 0))) break;
            }
            if (!done) {
                const auto [left, right] = roomOf(it, true, {}, figures, true);
                place(it, left, right, true, true);
            }
        }
        // Then the texts of words in the room the figures left: each fits its box, or grows
        // into the free room beside it, sharing it with others growing, and is shortened,
        // ending in "…", only where even that room is too narrow at the floor.
        std::vector<const Item*> wordsGrowing;
        for (const Item* it : words) {
            const auto [left, right] = roomOf(*it, false, {}, {});
            if (!place(*it, left, right, false)) wordsGrowing.push_back(it);
        }
        for (size_t i = 0; i < wordsGrowing.size(); ++i) {
            const Item& it = *wordsGrowing[i];
            const std::vector<const Item*> sharing(wordsGrowing.begin() + i, wordsGrowing.end());
            const auto [left, right] = roomOf(it, true, sharing, {}, it.both);
            place(it, left, right, true);
        }
    };
    placeAll();

    // A text of words the figures beside it left less than its first few characters (a
    // caption between two amounts at their limit, shortened to a bare "…") cannot be read.
    // Its line then steps down together, the caption and its neighbours drawn at one share
    // of their size below their floor (in steps of 5 %, to no less than 60 %), the caption
    // free to leave its box on either side, as far as it needs to be whole; at 60 % its
    // first characters will do. A line no step helps stays as it was.
    std::vector<const Item*> lost;
    for (const PlacedText& t : placed) {
        const auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.control == t.control; });
        if (it->figure || it->text.size() <= kKeptCharacters || t.text == it->text) continue;
        if (t.text.chopped(1).trimmed().size() < it->text.left(kKeptCharacters).trimmed().size()) lost.push_back(&*it);
    }
    if (lost.empty()) return placed;
    auto onLineOf = [](const Item& a, const Item& b) {
        const double shared
            = std::min(a.box.top() + a.lineHeight, b.box.top() + b.lineHeight) - std::max(a.box.top(), b.box.top());
        return shared > 2 * kLineSlack * std::min(a.lineHeight, b.lineHeight);
    };
    std::vector<Item*> line;
    for (Item& it : items)
        if (std::any_of(lost.begin(), lost.end(), [&](const Item* l) { return onLineOf(it, *l); })) line.push_back(&it);
    auto readable = [&](bool whole) {
        return std::all_of(lost.begin(), lost.end(), [&](const Item* l) {
            const auto t = std::find_if(placed.begin(), placed.end(),
                                        [&](const PlacedText& p) { return p.control == l->control; });
            if (t == placed.end()) return false;
            if (whole) return t->text == l->text;
            return t->text.chopped(1).trimmed().size() >= l->text.left(kKeptCharacters).trimmed().size();
        });
    };
    const std::vector<PlacedText> atFloor = placed;
    for (Item* it : line) it->both = std::find(lost.begin(), lost.end(), it) != lost.end();
    for (const double share : kSteppedFloors) {
        // The line's texts all at that share of their size: the figures give the caption
        // the room their smaller type frees, and the caption may take it on either side.
        for (Item* it : line) {
            it->floor = it->asDesigned->font.pointSizeF() * share;
            it->designed = &measure.font(withPoints(it->asDesigned->font, it->floor));
            it->width = measure.width(*it->designed, it->text);
            it->atFloor = nullptr;
            it->floorWidth = it->keptWidth = -1;
        }
        placeAll();
        if (readable(true) || (share == kSteppedFloors[std::size(kSteppedFloors) - 1] && readable(false)))
            return placed;
    }
    return atFloor;
}

void ReportDocument::paintPage(QPainter& p, int pageIndex, double dpi) const
{
    ReportTextMeasure measure(p.device());
    paintPage(p, pageIndex, dpi, measure);
}

void ReportDocument::paintPage(QPainter& p, int pageIndex, double dpi, ReportTextMeasure& measure) const
{
    const double k = dpi / kTwipsPerInch;
    const double penWidth = std::max(1.0, dpi / 96.0);
    // The painter's font is set again only when it changes: each setting makes the painter
    // look the font up afresh at the next text.
    std::optional<QFont> font;
    for (const Band& band : pages_[pageIndex]) {
        const ReportSection& s = layout_.sections[band.section];
        const double ox = layout_.marginLeft, oy = layout_.marginTop + band.top;
        const std::vector<PlacedText> texts = placeTexts(band, pageIndex, dpi, measure);
        for (int i = 0; i < int(s.controls.size()); ++i) {
            const ReportControl& c = s.controls[i];
            if (!c.visible) continue;
            const QRectF box((ox + c.left) * k, (oy + c.top) * k, c.width * k, c.height * k);
            switch (c.kind) {
            case ControlKind::Line:
                p.setPen(QPen(c.foreColor, penWidth));
                p.drawLine(box.topLeft(), box.bottomRight());
                break;
            case ControlKind::Shape:
                if (c.filled) {
                    p.fillRect(box, c.backColor.isValid() ? c.backColor : c.foreColor);
                } else {
                    if (c.backColor.isValid()) p.fillRect(box, c.backColor);
                    p.setPen(QPen(c.foreColor, penWidth));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(box);
                }
                break;
            case ControlKind::Barcode: {
                // Solid rectangles, vectors on a PDF or printer; nothing when the value
                // cannot be drawn (the layout prints the value as text).
                // On a screen's page image, edges on whole pixels keep the bars sharp (no bar
                // narrower than a pixel); a PDF or printer keeps their exact widths.
                const BarcodeBars b = EncodeBarcode(controlText(c, band, pageIndex), c.width, c.height);
                const bool snap = dpi < 300;
                for (const QRectF& bar : b.bars) {
                    double x0 = box.left() + bar.left() * k, x1 = box.left() + bar.right() * k;
                    if (snap) {
                        x0 = std::round(x0);
                        x1 = std::max(x0 + 1, std::round(x1));
                    }
                    p.fillRect(QRectF(x0, box.top() + bar.top() * k, x1 - x0, bar.height() * k), c.foreColor);
                }
                break;
            }
            case ControlKind::Picture: {
                const QImage img(c.picture);  // a missing picture leaves the box empty
                if (!img.isNull()) p.drawImage(box, img);
                break;
            }
            default: {
                if (c.backColor.isValid()) p.fillRect(box, c.backColor);
                for (const PlacedText& t : texts) {
                    if (t.control != i) continue;
                    if (!font || *font != t.font) {
                        p.setFont(t.font);
                        font = t.font;
                    }
                    p.setPen(c.foreColor);
                    p.drawText(QPointF(t.rect.left(), t.rect.top() + t.ascent), t.text);
                }
                break;
            }
            }
        }
    }
}

bool ReportDocument::print(QPagedPaintDevice& device, QString* error, int fromPage, int toPage,
                           const PageProgress& progress) const
{
    const QPageSize size(layout_.paperMm, QPageSize::Millimeter, layout_.name, QPageSize::ExactMatch);
    device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    const int last = toPage > 0 ? std::min(toPage, pageCount()) - 1 : pageCount() - 1;
    QPainter p;
    if (!p.begin(&device)) {
        if (error) *error = QStringLiteral("the device cannot be painted on");
        return false;
    }
    // The painter's origin is the printable area's corner; pages are painted from the paper's.
    const QRectF paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    p.translate(-paint.left(), -paint.top());
    ReportTextMeasure measure(&device);
    for (int i = first; i <= last; ++i) {
        if (i > first && !device.newPage()) {
            if (error) *error = QStringLiteral("a new page could not be started");
            p.end();
            return false;
        }
        paintPage(p, i, device.logicalDpiY(), measure);
        if (progress && !progress(i - first + 1, last - first + 1)) {
            if (error) error->clear();
            p.end();
            return false;
        }
    }
    if (!p.end()) {
        if (error) *error = QStringLiteral("the output could not be finished");
        return false;
    }
    return true;
}

QString ReportDocument::offeredFileName() const
{
    const QStringList parts = layout_.fileName.isEmpty() ? QStringList {QStringLiteral("caption")} : layout_.fileName;
    QStringList texts;
    for (const QString& part : parts) {
        QString text;
        if (part == QLatin1String("caption")) {
            text = layout_.caption;
        } else {
            for (const ReportSection& s : layout_.sections)
                for (const ReportControl& c : s.controls)
                    if (c.visible && c.name.compare(part, Qt::CaseInsensitive) == 0) text = c.caption;
        }
        // Dates are "dd/MM/yyyy" and a slash cannot stand in a file name.
        static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]+"));
        text.replace(forbidden, QStringLiteral("-"));
        text = text.simplified();
        if (!text.isEmpty()) texts << text;
    }
    if (texts.isEmpty()) texts << layout_.name;
    return texts.join(QLatin1Char(' ')) + QStringLiteral(".pdf");
}

bool ReportDocument::writePdf(const QString& path, const PageProgress& progress) const
{
    // The user names the file: never written through a link, and nothing but a regular file
    // (which the save dialog asked about) is replaced.
    OwnFileSave save(path);
    if (!save.open()) throw ReportError(QStringLiteral("PDF tidak disimpan ke %1: %2").arg(path, save.why()));
    QSaveFile& file = save.file();
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Kelvorant Cashier"));
        writer.setTitle(layout_.caption);
        QString error;
        if (!print(writer, &error, 0, 0, progress)) {
            save.cancel();
            if (error.isEmpty()) return false;  // stopped: the temporary file goes, nothing else
            throw ReportError(QStringLiteral("PDF tidak disimpan ke %1: %2").arg(path, error));
        }
    }
    if (!save.commit()) throw ReportError(QStringLiteral("PDF tidak disimpan ke %1: %2").arg(path, save.why()));
    qCInfo(lcReports) << "report" << layout_.name << "written to" << QFileInfo(path).absoluteFilePath();
    return true;
}
