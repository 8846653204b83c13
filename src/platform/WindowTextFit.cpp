#include "platform/WindowTextFit.h"

#include "platform/Fonts.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <optional>
#include <vector>

namespace {

// The size a font was given in, or the designed default where it was given in pixels.
double pointsOf(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : 8.25; }

}  // namespace

namespace {

// Runs its fit again whenever the widget is resized or shown (and, for a line box, when its
// text changes); a fit that itself resizes the widget does not start another.
class Refitter : public QObject {
public:
    Refitter(QWidget* w, std::function<void()> fit) : QObject(w), widget_(w), fit_(std::move(fit))
    {
        w->installEventFilter(this);
        if (auto* box = qobject_cast<QLineEdit*>(w)) connect(box, &QLineEdit::textChanged, this, [this] { run(); });
        // A label has no signal for a new text, but a new text asks its parent's layout for
        // room again.
        if (qobject_cast<QLabel*>(w) && w->parentWidget()) w->parentWidget()->installEventFilter(this);
        run();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == widget_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) run();
        if (o != widget_ && e->type() == QEvent::LayoutRequest && o == widget_->parentWidget()) run();
        return false;
    }

private:
    void run()
    {
        if (busy_) return;
        busy_ = true;
        fit_();
        busy_ = false;
    }

    QWidget* widget_;
    std::function<void()> fit_;
    bool busy_ = false;
};

// The room a line box gives its text: inside its frame and the margin it keeps there.
double boxRoom(const QLineEdit* box)
{
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const QMargins m = box->textMargins();
    return box->contentsRect().width() - 2 * frame - m.left() - m.right() - 4;
}

}  // namespace

void KeepCaptionWhole(QLabel* label)
{
    new Refitter(label, [label, design = label->font()] {
        // A framed label without an indent of its own keeps half an "x" from its frame.
        int indent = label->indent();
        if (indent < 0 && label->frameWidth() > 0)
            indent = int(QFontMetricsF(design, label).horizontalAdvance(QLatin1Char('x')) / 2) - label->margin();
        const double room = label->contentsRect().width() - 2 * label->margin() - std::max(0, indent);
        label->setFont(FittedFont(design, label->text(), room, label));
    });
}

void KeepCaptionWhole(QLineEdit* box)
{
    new Refitter(box,
                 [box, design = box->font()] { box->setFont(FittedFont(design, box->text(), boxRoom(box), box)); });
}

namespace {

// Asks the box's layout for its text's width, then fits the text to what the box got.
void fitBox(QLineEdit* box, const QFont& design)
{
    const QString text = box->text();
    const double chrome = box->width() - boxRoom(box);
    const int need = int(std::ceil(TextWidth(design, text, box) + chrome + 1));
    if (!text.isEmpty() && box->minimumWidth() < need) box->setMinimumWidth(need);
    const double points = FitPointSize(design, text, boxRoom(box), pointsOf(design) * kWindowFitFloor, box);
    QFont f = design;
    if (points != pointsOf(design)) f.setPointSizeF(points);
    box->setFont(f);
}

// The shares of their designed size a grid's type steps through: 1, 0.95, ... down to the
// floor, each worked out the same way whatever step a fit starts from.
double WindowFitShare(int step)
{
    double share = 1.0;
    for (int i = 0; i < step; ++i) share = std::max(kWindowFitFloor, share - 0.05);
    return share;
}

int WindowFitFloorStep()
{
    int step = 0;
    while (WindowFitShare(step) > kWindowFitFloor + 1e-9) ++step;
    return step;
}

// design at share of its size, in whole pixels or quarter points, never below the floor.
QFont scaledFont(const QFont& design, double share)
{
    if (share >= 1.0) return design;
    QFont f = design;
    if (design.pixelSize() > 0) {
        const int lowest = int(std::ceil(design.pixelSize() * kWindowFitFloor));
        f.setPixelSize(std::max(lowest, int(std::floor(design.pixelSize() * share))));
    } else {
        const double lowest = std::ceil(pointsOf(design) * kWindowFitFloor * 4) / 4;
        f.setPointSizeF(std::max(lowest, std::floor(pointsOf(design) * share * 4) / 4));
    }
    return f;
}

// The narrowest width at which text, broken into lines at its blanks, fits height: where a
// halving of the widths, each tested by laying the text out, ends. Laying the text out
// shapes it anew at each test, so the halving runs on its words' widths, and the laid-out
// test then finds its own last step from there: a halving ends on the same equal steps
// whichever test it runs, and the laid-out text breaks within a pixel of where its words'
// widths say, so its step is the one found or one beside it.
double wrappedWidth(const QFontMetricsF& fm, const QString& text, int height)
{
    const QStringList words = text.split(QLatin1Char(' '));
    std::vector<double> widths;  // each word's; 0 for the empty ones between two blanks
    double lo = 0;
    for (const QString& word : words) {
        widths.push_back(word.isEmpty() ? 0 : fm.horizontalAdvance(word));
        lo = std::max(lo, widths.back());
    }
    const double hi = fm.horizontalAdvance(text);
    auto fits = [&](double width) {
        return fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height() <= height;
    };
    if (fits(lo)) return lo;
    const auto halve = [lo, hi](const auto& test) {
        std::pair<double, double> range(lo, hi);
        while (range.second - range.first > 1) {
            const double mid = (range.first + range.second) / 2;
            (test(mid) ? range.second : range.first) = mid;
        }
        return range;
    };
    // The lines that fit height, each as high as the type, whole pixels apart.
    int fitting = 0;
    for (double laid = -fm.leading();;) {
        laid = std::ceil(laid + fm.leading()) + fm.height();
        if (laid > height) break;
        ++fitting;
    }
    const double blank = fm.horizontalAdvance(QLatin1Char(' '));
    const auto brokenFits = [&](double width) {
        int lines = 1;
        double line = -1;  // the line's width without the blanks at its end; -1 while empty
        double blanks = 0;
        for (size_t w = 0; w < widths.size(); ++w) {
            if (w > 0) blanks += blank;
            if (words[qsizetype(w)].isEmpty()) continue;
            if (line < 0) {
                line = widths[w];
            } else if (line + blanks + widths[w] > width) {
                ++lines;
                line = widths[w];
            } else {
                line += blanks + widths[w];
            }
            blanks = 0;
        }
        return lines <= fitting;
    };
    // The widths halved are sums of sixty-fourths of a pixel, halved exactly, so a step
    // beside the one found is one the laid-out halving can end on.
    auto [a, b] = halve(brokenFits);
    const double step = b - a;
    for (int moves = 0; moves < 4; ++moves) {
        if (a > lo && fits(a)) {
            b = a;
            a -= step;
        } else if (b < hi && !fits(b)) {
            a = b;
            b += step;
        } else {
            return b;  // the top step is not tested: the laid-out halving ends there untested too
        }
    }
    return halve(fits).second;
}

// The font a widget is designed in: the one it had when first fitted, or the one its window
// gave it since.
QFont designedFont(QWidget* w)
{
    const QVariant fitted = w->property("kvFittedFont");
    if (!fitted.isValid() || fitted.value<QFont>() != w->font()) w->setProperty("kvDesignedFont", w->font());
    return w->property("kvDesignedFont").value<QFont>();
}

void setFittedFont(QWidget* w, const QFont& f)
{
    if (w->font() != f) w->setFont(f);
    w->setProperty("kvFittedFont", w->font());
}

}  // namespace

void KeepTextWhole(QLineEdit* box)
{
    new Refitter(box, [box, design = box->font()] { fitBox(box, design); });
}

void KeepTabsWhole(QTabWidget* tabs)
{
    tabs->tabBar()->setElideMode(Qt::ElideNone);
    tabs->tabBar()->setUsesScrollButtons(false);
    tabs->setUsesScrollButtons(false);
}

namespace {

// What fitting a grid's columns reads again and again, kept between the fits of one grid:
// the model's texts, each read once until its cell changes, and each line's width in each
// font it was measured in. A grid that is typed into is fitted again after nearly every
// key, and measuring every text of the rows in view each time cost more than painting it.
class FitMemo {
public:
    // Every text is read again (the model's rows or columns changed, moved or were reset).
    void forgetTexts()
    {
        read_.clear();
        texts_.clear();
        needs_.clear();
    }
    // The cells of rows first..last, columns firstColumn..lastColumn changed.
    void forgetCells(int first, int last, int firstColumn, int lastColumn)
    {
        if (read_.empty()) return;
        for (int c = std::max(firstColumn, 0); c <= lastColumn && c < columns_; ++c)
            for (int r = std::max(first, 0); r <= last && r < rows_; ++r) {
                read_[size_t(r) * size_t(columns_) + size_t(c)] = 0;
                for (Needs& n : needs_[size_t(c)]) {
                    n.known[size_t(r)] = 0;
                    // A changed row that was one of the two widest may have narrowed: the
                    // column's rows are gone through again. Any other is looked at alone.
                    if (r == n.widest.row || r == n.second.row || n.changed.size() >= size_t(rows_))
                        n.summed = false;
                    else if (n.summed)
                        n.changed.push_back(r);
                }
            }
    }
    // The rows a fit measures (those not hidden, from its top row): a column's two widest
    // are kept only for the same rows.
    void useRows(const std::vector<int>& rows)
    {
        if (rows == measuredRows_) return;
        measuredRows_ = rows;
        ++rowsSerial_;
    }
    // The model a fit reads: texts read from another model, or from one of another shape,
    // are forgotten.
    void use(const QAbstractItemModel* model)
    {
        const int rows = model->rowCount(), columns = model->columnCount();
        if (model == model_ && rows == rows_ && columns == columns_ && !read_.empty()) return;
        model_ = model;
        rows_ = rows;
        columns_ = columns;
        read_.assign(size_t(rows) * size_t(columns), 0);
        texts_.assign(read_.size(), QString());
        needs_.assign(size_t(columns), {});
    }
    const QString& text(int row, int column)
    {
        const size_t i = size_t(row) * size_t(columns_) + size_t(column);
        if (!read_[i]) {
            texts_[i] = model_->index(row, column).data(Qt::DisplayRole).toString();
            read_[i] = 1;
        }
        return texts_[i];
    }

    // The widths measured in one font at one resolution.
    struct Widths {
        QFont font;
        int dpiX, dpiY;
        int serial;
        QHash<QString, double> advance;  // a line's width, as QFontMetricsF gives it
        QHash<QPair<QString, int>, double> wrapped;  // wrappedWidth of a line and a height
    };
    // Shared by every grid of the program: a text is as wide in one window as in another in
    // the same font, so a window opened again (a new sale's screen) measures its headings
    // and the texts it shows again only in a size no grid used before.
    static Widths& widths(const QFont& font, const QPaintDevice* device)
    {
        static std::list<Widths> shared;  // found by reference while others are added
        static int serials = 0;
        // The latest found comes last, so making room never drops the one found before it.
        const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
        for (auto it = shared.begin(); it != shared.end(); ++it)
            if (it->dpiX == dpiX && it->dpiY == dpiY && it->font == font) {
                shared.splice(shared.end(), shared, it);
                return shared.back();
            }
        if (shared.size() >= kMaxFonts) shared.pop_front();
        shared.push_back({font, dpiX, dpiY, ++serials, {}, {}});
        return shared.back();
    }
    static double advance(Widths& in, const QFontMetricsF& metrics, const QString& line)
    {
        const auto it = in.advance.constFind(line);
        if (it != in.advance.constEnd()) return *it;
        if (in.advance.size() >= kMaxTexts) in.advance.clear();
        const double width = metrics.horizontalAdvance(line);
        in.advance.insert(line, width);
        return width;
    }
    static double wrapped(Widths& in, const QFontMetricsF& metrics, const QString& line, int height)
    {
        const QPair<QString, int> key(line, height);
        const auto it = in.wrapped.constFind(key);
        if (it != in.wrapped.constEnd()) return *it;
        if (in.wrapped.size() >= kMaxTexts) in.wrapped.clear();
        const double width = wrappedWidth(metrics, line, height);
        in.wrapped.insert(key, width);
        return width;
    }

    // What a column's cells' texts need of its width (0 for an empty text), measured once
    // for what the key names: a grid whose type steps down fits each size in turn.
    struct NeedKey {
        int widths = -1;  // the serial of the font's widths
        int designed = 0, rowHeight = 0, chrome = 0;
        bool wraps = false;
        bool operator==(const NeedKey&) const = default;
    };
    struct Row {
        double need = 0;
        int row = -1;
    };
    struct Needs {
        NeedKey key;
        std::vector<double> need;  // by row
        std::vector<char> known;
        // The two widest of the rows measured, while summed for the rows of rowsSerial: a fit
        // reads only the rows changed since, not every row of a long sale at every line.
        Row widest, second;
        bool summed = false;
        int summedFor = -1;
        std::vector<int> changed;
    };
    // The widest need of the column's rows but skipped, each measured by measure once.
    template <typename Measure> double widestBut(Needs& in, int skipped, int column, const Measure& measure)
    {
        const auto take = [&](int r) {
            const double n = need(in, r, column, measure);
            if (r == in.widest.row || r == in.second.row) return;
            if (n > in.widest.need) {
                in.second = in.widest;
                in.widest = {n, r};
            } else if (n > in.second.need) {
                in.second = {n, r};
            }
        };
        if (!in.summed || in.summedFor != rowsSerial_) {
            in.widest = in.second = Row();
            for (int r : measuredRows_) take(r);
            in.summed = true;
            in.summedFor = rowsSerial_;
        } else {
            for (int r : in.changed)
                if (std::binary_search(measuredRows_.begin(), measuredRows_.end(), r)) take(r);
        }
        in.changed.clear();
        return skipped >= 0 && skipped == in.widest.row ? in.second.need : in.widest.need;
    }
    Needs& needs(int column, const NeedKey& key)
    {
        std::list<Needs>& in = needs_[size_t(column)];
        for (auto it = in.begin(); it != in.end(); ++it)
            if (it->key == key) {
                in.splice(in.end(), in, it);
                return in.back();
            }
        if (in.size() >= kMaxFonts) in.pop_front();
        Needs fresh;
        fresh.key = key;
        fresh.need.assign(size_t(rows_), 0.0);
        fresh.known.assign(size_t(rows_), 0);
        in.push_back(std::move(fresh));
        return in.back();
    }
    // The designed font of the grid or its header, read from the widget only when its font
    // is no longer the one this memo's last fit set: reading it back costs more than a fit
    // that changes nothing.
    QFont designed(QWidget* w)
    {
        for (const Fonts& f : fonts_)
            if (f.widget == w && f.fitted == w->font()) return f.design;
        return designedFont(w);
    }
    // Sets w's fitted font, as setFittedFont, unless this memo's last fit left it so.
    void fit(QWidget* w, const QFont& design, const QFont& fitted)
    {
        for (const Fonts& f : fonts_)
            if (f.widget == w && f.fitted == w->font() && f.fitted == fitted && f.design == design) return;
        setFittedFont(w, fitted);
        auto it = std::find_if(fonts_.begin(), fonts_.end(), [w](const Fonts& f) { return f.widget == w; });
        if (it == fonts_.end()) it = fonts_.insert(fonts_.end(), Fonts());
        *it = {w, w->font(), design};
    }
    // The step of the type the last fit ended on.
    int lastStep() const { return lastStep_; }
    void setLastStep(int step) { lastStep_ = step; }
    template <typename Measure> double need(Needs& in, int row, int column, const Measure& measure)
    {
        if (!in.known[size_t(row)]) {
            const QString& t = text(row, column);
            in.need[size_t(row)] = t.isEmpty() ? 0 : measure(t);
            in.known[size_t(row)] = 1;
        }
        return in.need[size_t(row)];
    }

private:
    int lastStep_ = 0;
    static constexpr size_t kMaxFonts = 64;
    static constexpr qsizetype kMaxTexts = 8192;
    const QAbstractItemModel* model_ = nullptr;
    int rows_ = 0, columns_ = 0;
    std::vector<char> read_;
    std::vector<QString> texts_;
    std::vector<std::list<Needs>> needs_;  // by column
    std::vector<int> measuredRows_;  // ascending
    int rowsSerial_ = 0;
    struct Fonts {
        const QWidget* widget = nullptr;
        QFont fitted, design;
    };
    std::vector<Fonts> fonts_;  // the grid's and its header's
};

// What a header section keeps of its width around its text: the style's margins, and a
// style sheet's padding and borders, as the header paints its label.
int headerChrome(QHeaderView* header)
{
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.orientation = header->orientation();
    opt.rect = QRect(0, 0, 1000, std::max(1, header->height()));
    return opt.rect.width() - header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header).width();
}

// A grid of no more rows than a fit measures is measured whole: scrolling it never moves
// its columns. A longer one is measured from the top row in view.
bool measuredWhole(const QAbstractItemModel* model, int maxRows) { return model->rowCount() <= maxRows; }

std::vector<int> columnWidths(const QTableView* grid)
{
    std::vector<int> widths;
    if (const QAbstractItemModel* model = grid->model())
        for (int c = 0; c < model->columnCount(); ++c) widths.push_back(grid->columnWidth(c));
    return widths;
}

// A view whose type or columns changed lays itself out again and repaints from timers of
// its own that run once the events queued have run, after the window has been painted for
// the change that started the fit: the grid and its header would be painted whole twice.
// Run now, what they repaint is painted in the window's next paint with the rest.
void layOutNow(QTableView* grid)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(grid->thread());
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(grid), static_cast<QAbstractItemView*>(grid->horizontalHeader())}) {
        view->doItemsLayout();
        if (!dispatcher) continue;
        for (const QAbstractEventDispatcher::TimerInfo& t : dispatcher->registeredTimers(view))
            if (t.interval == 0) {
                QTimerEvent due(t.timerId);
                QCoreApplication::sendEvent(view, &due);
            }
    }
}

// designAll: every column the fit does not size is set to its designed width too.
// skipRow's cells in skipColumns (all of them when empty) are not measured.
void fitColumns(QTableView* grid, const QList<int>& designedWidths, int maxRows, FitMemo& memo, int skipRow = -1,
                bool designAll = false, const QList<int>& skipColumns = {});

const char* const kYieldProperty = "kvFitYieldColumns";

// The rows of a grid whose texts are measured ahead in its smaller types: one measured whole
// by a kept fitting of the usual length.
constexpr int kPreparedRows = 500;

}  // namespace

void FitColumnsToTexts(QTableView* grid, const QList<int>& designedWidths, int maxRows)
{
    // A fit of its own: every text read and measured afresh.
    FitMemo fresh;
    fitColumns(grid, designedWidths, maxRows, fresh);
}

namespace {

void fitColumns(QTableView* grid, const QList<int>& designedWidths, int maxRows, FitMemo& memo, int skipRow,
                bool designAll, const QList<int>& skipColumns)
{
    // The columns this fit leaves as they are, at their designed widths when asked.
    std::vector<char> sized(size_t(designedWidths.size()), 0);
    const auto designRest = [&] {
        if (!designAll) return;
        for (int c = 0; c < designedWidths.size(); ++c)
            if (!sized[size_t(c)]) grid->setColumnWidth(c, designedWidths[c]);
    };
    QAbstractItemModel* model = grid->model();
    // A grid not shown yet has no width of its own to fit to.
    if (!model || !grid->isVisible()) return designRest();
    QHeaderView* header = grid->horizontalHeader();
    const QFont fontBefore = grid->font(), headerFontBefore = header->font();
    const std::vector<int> widthsBefore = columnWidths(grid);
    const QFont cellFont = memo.designed(grid);
    const QFont headFont = memo.designed(header);
    const int cellChrome = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    const int headChrome = headerChrome(header) + 1;
    const int columns = model->columnCount();
    const int top = measuredWhole(model, maxRows) ? 0 : std::max(0, grid->rowAt(0));
    const int rows = std::min(model->rowCount(), top + maxRows);

    // Each shown column; its cells' needs are found by row below.
    struct Column {
        int index;
        int designed;  // the part of it in the view, for a grid that never scrolls sideways
        QString heading;
        int need = 0;
        int past = 0;  // the part of it past the view
        int least = 0;  // a column of words yielding its room: its heading's need
        int kept = 0;  // what it keeps of its designed width for the typing row's covered cell
        // What it can give of its designed width.
        int spare() const { return designed - std::max(need, kept); }
    };
    // A grid that never scrolls sideways shows the columns that start inside its view; one
    // laid out past it stays there, out of sight as designed.
    // A grid this fitting let scroll (below) still never scrolls by design.
    const bool letScroll = grid->property("kvFitLetScroll").toBool();
    const bool scrolls = !letScroll && grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const int view = grid->viewport()->width();
    // A grid that wraps its cells' words needs a text's widest word, and enough width for
    // its lines to fit the row's height.
    const bool wraps = grid->wordWrap();
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    std::vector<Column> shown;
    memo.use(model);
    int x = 0;
    for (int c = 0; c < columns && c < designedWidths.size(); ++c) {
        if (grid->isColumnHidden(c) || designedWidths[c] <= 0) continue;
        const int start = x;
        x += designedWidths[c];
        if (!scrolls && start >= view) continue;
        Column col {c, designedWidths[c],
                    header->isHidden() ? QString() : model->headerData(c, Qt::Horizontal).toString()};
        if (!scrolls && x > view) {
            col.designed = view - start;
            col.past = x - view;
        }
        sized[size_t(c)] = 1;
        shown.push_back(std::move(col));
    }
    designRest();
    if (shown.empty()) return;
    std::vector<int> rowsShown;
    const bool skipWholeRow = skipColumns.isEmpty();
    for (int r = top; r < rows; ++r)
        if (!grid->isRowHidden(r)) rowsShown.push_back(r);
    memo.useRows(rowsShown);
    const bool skipShown = std::binary_search(rowsShown.begin(), rowsShown.end(), skipRow);
    const QList<int> yielding = grid->property(kYieldProperty).value<QList<int>>();

    // The columns' needs in the type at share of its designed size; whether they fit.
    int deficit = 0, slack = 0;
    const auto measure = [&](double share) {
        const QFont cellShare = scaledFont(cellFont, share), headShare = scaledFont(headFont, share);
        const QFontMetricsF cells(cellShare, grid);
        const QFontMetricsF heads(headShare, header);
        FitMemo::Widths& cellWidths = memo.widths(cellShare, grid);
        FitMemo::Widths& headWidths = memo.widths(headShare, header);
        deficit = 0;
        slack = 0;
        for (Column& col : shown) {
            double need = col.heading.isEmpty() ? 0 : FitMemo::advance(headWidths, heads, col.heading) + headChrome;
            // The width a text needs: its widest line's.
            const auto textNeed = [&](const QString& text) {
                double widest = 0;
                // Most texts are one line: split only those of several.
                const QStringList lines
                    = text.contains(QLatin1Char('\n')) ? text.split(QLatin1Char('\n')) : QStringList {text};
                for (const QString& line : lines) {
                    double width = FitMemo::advance(cellWidths, cells, line);
                    if (wraps && width + cellChrome > col.designed && line.contains(QLatin1Char(' ')))
                        width = FitMemo::wrapped(cellWidths, cells, line, rowHeight);
                    widest = std::max(widest, width + cellChrome);
                }
                return widest;
            };
            col.least = int(std::ceil(need));
            FitMemo::Needs& needs
                = memo.needs(col.index, {cellWidths.serial, col.designed, rowHeight, cellChrome, wraps});
            const bool skipHere = skipShown && (skipWholeRow || skipColumns.contains(col.index));
            need = std::max(need, memo.widestBut(needs, skipHere ? skipRow : -1, col.index, textNeed));
            // The row typed into under boxes covering only some columns: what its cells need.
            const double typed = skipHere && !skipWholeRow ? memo.need(needs, skipRow, col.index, textNeed) : 0.0;
            col.need = int(std::ceil(need));
            // A covered cell of the row being typed never widens its column, but its column
            // gives none of the room that cell shows in.
            col.kept = std::min(col.designed, int(std::ceil(typed)));
            if (col.need > col.designed)
                deficit += col.need - col.designed;
            else
                slack += col.spare();
        }
        return deficit <= slack;
    };
    // The type is the largest step of its size at which the columns fit, down to the floor;
    // a grid that scrolls sideways keeps its designed type. The search starts at the step
    // the last fit of this grid ended on: a line added to a sale rarely moves it, and each
    // step tried measures the new texts in one more size.
    const int floorStep = WindowFitFloorStep();
    int step = scrolls ? 0 : std::clamp(memo.lastStep(), 0, floorStep);
    bool fits = measure(WindowFitShare(step));
    if (fits && step > 0) {
        while (step > 0 && measure(WindowFitShare(step - 1))) --step;
        // The needs at the step kept (each measured before: read from the memo).
        measure(WindowFitShare(step));
    }
    while (!fits && !scrolls && step < floorStep) fits = measure(WindowFitShare(++step));
    if (!fits && !scrolls && !yielding.isEmpty()) {
        // At the floor the figures still lack room: the columns of words give theirs first,
        // down to their headings, before any column goes past the view.
        int missing = deficit - slack;
        for (Column& col : shown) {
            if (missing <= 0) break;
            const int claim = std::max(col.need, col.kept);
            if (!yielding.contains(col.index) || claim <= col.least) continue;
            const int give = std::min(missing, claim - col.least);
            col.need = std::min(col.need, claim - give);
            col.kept = std::min(col.kept, claim - give);
            missing -= give;
        }
        deficit = 0;
        slack = 0;
        for (const Column& col : shown) {
            if (col.need > col.designed)
                deficit += col.need - col.designed;
            else
                slack += col.spare();
        }
        fits = deficit <= slack;
    }
    memo.setLastStep(step);
    const double share = WindowFitShare(step);
    if (fits) {
        // Columns with room to spare give it, each in proportion to what it spares.
        int left = deficit;
        for (Column& col : shown) {
            if (col.need > col.designed) {
                grid->setColumnWidth(col.index, col.need + col.past);
                continue;
            }
            const int spare = col.spare();
            const int give = slack > 0 ? std::min(left, int(std::ceil(double(spare) * deficit / slack))) : 0;
            left -= give;
            grid->setColumnWidth(col.index, col.designed - give + col.past);
        }
        // A grid let scroll keeps its bar until its texts fit the view in their designed
        // type: a bar that came and went with each text would resize the view each time.
        if (letScroll && share >= 1.0) {
            grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            grid->setProperty("kvFitLetScroll", false);
        }
    } else {
        // No room left in the view: the columns grow past it.
        for (const Column& col : shown) grid->setColumnWidth(col.index, std::max(col.need, col.designed) + col.past);
        if (!scrolls && !letScroll) {
            // The columns pushed past the view are reached by scrolling until they fit again.
            grid->setProperty("kvFitLetScroll", true);
            grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    }
    memo.fit(grid, cellFont, scaledFont(cellFont, share));
    // The header keeps the height it had in its designed type while its type is stepped
    // down: a shorter header would resize the grid's view, and a window sizing its rows to
    // the view would lay the grid out anew.
    // While held, the header keeps its own minimum height beside it, to give back after.
    const QVariant ownMinimum = header->property("kvOwnMinimumHeight");
    if (share < 1.0 && !header->isHidden() && !ownMinimum.isValid()) {
        header->setProperty("kvOwnMinimumHeight", header->minimumHeight());
        header->setMinimumHeight(std::max(header->minimumHeight(), header->height()));
    } else if (share >= 1.0 && ownMinimum.isValid()) {
        header->setProperty("kvOwnMinimumHeight", QVariant());
        header->setMinimumHeight(ownMinimum.toInt());
    }
    memo.fit(header, headFont, scaledFont(headFont, share));
    if (grid->font() != fontBefore || header->font() != headerFontBefore || widthsBefore != columnWidths(grid))
        layOutNow(grid);
}

class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView* grid, std::function<QList<int>()> designed, int maxRows, std::function<int()> typingRow,
                 QList<int> covered)
        : QObject(grid), grid_(grid), designed_(std::move(designed)), typingRow_(std::move(typingRow)),
          covered_(std::move(covered)), maxRows_(maxRows)
    {
        viewport_ = grid->viewport();
        viewport_->installEventFilter(this);
        // Only a grid measured from its top row in view is fitted again as it scrolls.
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (grid_->model() && !measuredWhole(grid_->model(), maxRows_)) schedule();
        });
        watch(grid->model());
    }
    void schedule()
    {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            const bool designAll = std::exchange(designAll_, false);
            fit(designAll);
        });
    }
    // A fit once the events queued have run, if the row the last fit left out is no longer
    // the one typed into.
    void checkLeft()
    {
        if (checking_) return;
        checking_ = true;
        QTimer::singleShot(0, this, [this] {
            checking_ = false;
            if (typingRow_() != skipped_) schedule();
        });
    }
    // A fit now; one asked for while a fit runs (a font it set resized the grid) runs once
    // that fit has ended, so it never measures against a font half set.
    void fit(bool designAll)
    {
        if (fitting_) {
            designAll_ = designAll_ || designAll;
            schedule();
            return;
        }
        fitting_ = true;
        if (grid_->model() != model_) watch(grid_->model());
        skipped_ = typingRow_ ? typingRow_() : -1;
        fitColumns(grid_, designed_(), maxRows_, memo_, skipped_, designAll, covered_);
        fitting_ = false;
        prepareTypes();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Compared with the viewport kept at the start: while the grid is being destroyed it
        // is no longer a scroll area to ask.
        if (o == viewport_ && e->type() == QEvent::Resize) schedule();
        return false;
    }

private:
    void watch(QAbstractItemModel* model)
    {
        if (model_) disconnect(model_, nullptr, this, nullptr);
        model_ = model;
        memo_.forgetTexts();
        if (!model) return;
        // A changed cell is read again; any other change reads every text again.
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
            memo_.forgetCells(from.row(), to.row(), from.column(), to.column());
            // A key typed into a box over the row the last fit left out changes nothing shown:
            // the row is measured once it is left. Whether it was left is asked once the
            // events queued have run: a line placed from code moves on at once, and its row
            // is fitted then, with no other change to come.
            // A cell of that row beside the boxes (its total) is fitted as it changes.
            bool coveredOnly = true;
            if (!covered_.isEmpty())
                for (int c = from.column(); c <= to.column(); ++c) coveredOnly = coveredOnly && covered_.contains(c);
            if (from.row() == to.row() && from.row() == skipped_ && typingRow_ && typingRow_() == skipped_
                && coveredOnly) {
                checkLeft();
                return;
            }
            schedule();
        });
        auto again = [this] {
            memo_.forgetTexts();
            schedule();
        };
        connect(model, &QAbstractItemModel::modelReset, this, again);
        connect(model, &QAbstractItemModel::layoutChanged, this, again);
        connect(model, &QAbstractItemModel::rowsInserted, this, again);
        connect(model, &QAbstractItemModel::rowsRemoved, this, again);
        connect(model, &QAbstractItemModel::headerDataChanged, this, again);
        // These alone never fitted the columns again; the texts they move are read anew.
        auto forget = [this] { memo_.forgetTexts(); };
        connect(model, &QAbstractItemModel::rowsMoved, this, forget);
        connect(model, &QAbstractItemModel::columnsMoved, this, forget);
        connect(model, &QAbstractItemModel::columnsInserted, this, forget);
        connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
        schedule();
    }
    // The smaller types of a grid shown in a designed type not prepared before are made
    // ready once the events queued have run (the window painted): the line that first
    // steps the type down then waits on no font engine's first glyphs.
    void prepareTypes()
    {
        // A grid that scrolls sideways keeps its designed type.
        const bool scrolls = !grid_->property("kvFitLetScroll").toBool()
            && grid_->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        if (!grid_->isVisible() || scrolls) return;
        const std::pair<QFont, QFont> designs {memo_.designed(grid_), memo_.designed(grid_->horizontalHeader())};
        if (prepared_ && *prepared_ == designs) return;
        prepared_ = designs;
        QTimer::singleShot(0, this, [this] { PrepareSmallerTypes(grid_); });
    }
    QTableView* grid_;
    std::optional<std::pair<QFont, QFont>> prepared_;  // the designed types whose smaller steps were made ready
    QObject* viewport_ = nullptr;
    std::function<QList<int>()> designed_;
    std::function<int()> typingRow_;
    QList<int> covered_;  // the typing row's columns under its boxes; empty: the whole row
    int maxRows_;
    int skipped_ = -1;
    QPointer<QAbstractItemModel> model_;
    bool pending_ = false;
    bool checking_ = false;
    bool fitting_ = false;
    bool designAll_ = false;
    FitMemo memo_;
};

}  // namespace

void KeepColumnsWhole(QTableView* grid, std::function<QList<int>()> designedWidths, int maxRows,
                      std::function<int()> typingRow, QList<int> coveredColumns)
{
    auto* fitter
        = new ColumnFitter(grid, std::move(designedWidths), maxRows, std::move(typingRow), std::move(coveredColumns));
    fitter->setObjectName(QStringLiteral("kvColumnFitter"));
}

void LetColumnsYield(QTableView* grid, const QList<int>& columns)
{
    grid->setProperty(kYieldProperty, QVariant::fromValue(columns));
}

bool FitKeptColumnsNow(QTableView* grid)
{
    auto* fitter = static_cast<ColumnFitter*>(
        grid->findChild<QObject*>(QStringLiteral("kvColumnFitter"), Qt::FindDirectChildrenOnly));
    if (!fitter) return false;
    fitter->fit(true);
    return true;
}

void PrepareSmallerTypes(QTableView* grid)
{
    // Every letter, digit and mark a line shows, and the headings; drawn once in each type
    // the fit may step down to, as the grid's cells and header are drawn (antialiased, in
    // the window's resolution), so the font engines and their glyphs are made now.
    QString sample = QStringLiteral("0123456789,.-+%/()& ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
    QHeaderView* header = grid->horizontalHeader();
    if (QAbstractItemModel* model = grid->model())
        for (int c = 0; c < model->columnCount(); ++c) sample += model->headerData(c, Qt::Horizontal).toString();
    const QFont cellFont = designedFont(grid), headFont = designedFont(header);
    // On a see-through and on an opaque canvas: a window's backing store is one or the
    // other, and the glyphs kept for each may differ.
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
        QImage canvas(8, 8, format);
        canvas.setDotsPerMeterX(int(std::lround(grid->logicalDpiX() / 0.0254)));
        canvas.setDotsPerMeterY(int(std::lround(grid->logicalDpiY() / 0.0254)));
        QPainter painter(&canvas);
        for (int step = 1; step <= WindowFitFloorStep(); ++step)
            for (const QFont& design : {cellFont, headFont}) {
                const QFont f = scaledFont(design, WindowFitShare(step));
                painter.setFont(f);
                // A glyph is drawn and kept for each quarter of a pixel it may start at: the
                // sample drawn once leaves most glyphs at one of them, and a cell's text
                // lands on the others.
                for (int quarter = 0; quarter < 4; ++quarter) painter.drawText(QPointF(quarter / 4.0, 4), sample);
            }
    }
    // The texts the grid shows now (its rows' numbers, its headings) are measured in each
    // smaller type as a fit measures them, so the first step down measures only the line
    // that brought it.
    QAbstractItemModel* model = grid->model();
    const int rows = !model ? 0 : measuredWhole(model, kPreparedRows) ? model->rowCount() : 0;
    for (int step = 1; step <= WindowFitFloorStep(); ++step) {
        const QFont cells = scaledFont(cellFont, WindowFitShare(step)),
                    heads = scaledFont(headFont, WindowFitShare(step));
        const QFontMetricsF cellMetrics(cells, grid), headMetrics(heads, header);
        headMetrics.horizontalAdvance(sample);
        cellMetrics.horizontalAdvance(sample);
        if (!model) continue;
        FitMemo::Widths& cellWidths = FitMemo::widths(cells, grid);
        FitMemo::Widths& headWidths = FitMemo::widths(heads, header);
        for (int c = 0; c < model->columnCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            if (!header->isHidden()) {
                const QString heading = model->headerData(c, Qt::Horizontal).toString();
                if (!heading.isEmpty()) FitMemo::advance(headWidths, headMetrics, heading);
            }
            for (int r = 0; r < rows; ++r) {
                if (grid->isRowHidden(r)) continue;
                const QString text = model->index(r, c).data(Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                for (const QString& line : text.split(QLatin1Char('\n')))
                    if (!line.isEmpty()) FitMemo::advance(cellWidths, cellMetrics, line);
            }
        }
    }
}
