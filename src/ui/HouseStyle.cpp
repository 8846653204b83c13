#include "ui/HouseStyle.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Rows at either end of the groove that may be drawn apart from the rest (its border).
constexpr int kGrooveEdgeRows = 4;

// What a frame or a scroll bar's picture is drawn with. Each widget resolves a palette of
// its own, so the palette's cache key differs between two boxes that look the same: the
// brushes of the current group say it (a colour and a style each).
using DrawnBrushes = std::array<std::pair<quint64, int>, QPalette::NColorRoles>;

DrawnBrushes brushesOf(const QPalette& palette)
{
    DrawnBrushes out {};
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush& brush = palette.brush(QPalette::ColorRole(role));
        out[size_t(role)] = {quint64(brush.color().rgba64()), int(brush.style())};
    }
    return out;
}

size_t hashBrushes(const DrawnBrushes& brushes, size_t seed)
{
    for (const auto& [colour, style] : brushes) seed = qHashMulti(seed, colour, style);
    return seed;
}

// What a frame looks like: everything the style reads to draw it.
struct FrameKey {
    int element;
    QSize size;
    int state;
    int hints;
    DrawnBrushes brushes;
    qreal ratio;
    bool operator==(const FrameKey&) const = default;
};
size_t qHash(const FrameKey& k, size_t seed = 0)
{
    return hashBrushes(k.brushes,
                       qHashMulti(seed, k.element, k.size.width(), k.size.height(), k.state, k.hints, k.ratio));
}

// A frame drawn once: the parts of its image that hold any pixel, each with its place in
// the frame's rectangle. A frame that leaves its inside untouched keeps only its four
// edges, so a list's frame costs four thin copies instead of a copy of its whole area.
struct FramePieces {
    std::vector<std::pair<QPoint, QImage>> pieces;
    bool direct = false;  // drawn on its inside too, or at a fractional scale: drawn in place
};

// The thickness of the ring that holds every drawn pixel of frame, 0 when its inside is
// drawn on too.
int ringOf(const QImage& frame)
{
    constexpr int kWidest = 4;
    for (int ring = 1; ring <= kWidest; ++ring) {
        if (frame.width() <= 2 * ring || frame.height() <= 2 * ring) return 0;
        bool clear = true;
        for (int y = ring; clear && y < frame.height() - ring; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = ring; x < frame.width() - ring; ++x)
                if (qAlpha(line[x]) != 0) {
                    clear = false;
                    break;
                }
        }
        if (clear) return ring;
    }
    return 0;
}

// A transform that only moves by whole pixels: an image drawn through it lands on the same
// pixels as the drawing it holds.
bool wholePixelShift(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy());
}

class BandedScrollBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // A line box's frame is two anti-aliased rounded outlines, which the painter strokes
    // path by path: a window of a few boxes spent more on them than on all its texts; a
    // list's frame is a rectangle stroked the same way. Such a frame is drawn once per size,
    // state and palette into an image and copied after that. Drawn onto transparent pixels
    // and laid over the widget, a solid edge comes out the same and an anti-aliased edge
    // within a level or two of drawing it in place.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // The frame is drawn with no brush over what lies under it; any other painter state
        // is drawn directly, and so is a combo box's list, whose frame is a menu's panel.
        const bool cached = element == PE_FrameLineEdit
            || (element == PE_Frame && !(widget && widget->inherits("QComboBoxPrivateContainer")));
        if (!cached || !painter || option->rect.isEmpty() || painter->brush().style() != Qt::NoBrush
            || painter->compositionMode() != QPainter::CompositionMode_SourceOver
            || !wholePixelShift(painter->worldTransform())
            || qint64(option->rect.width()) * option->rect.height() > kMaxFramePixels) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const int state = int(option->state
                              & (State_Enabled | State_HasFocus | State_Active | State_ReadOnly | State_Sunken
                                 | State_MouseOver | State_Editing | State_Raised));
        const FrameKey key {
            int(element), option->rect.size(), state, int(painter->renderHints()), brushesOf(option->palette), ratio};
        auto found = frames_.constFind(key);
        if (found == frames_.constEnd()) {
            if (frames_.size() >= kMaxFrames) frames_.clear();
            found = frames_.insert(key, drawFrame(element, option, painter, widget, ratio));
        }
        if (found->direct) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        for (const auto& [at, piece] : found->pieces) painter->drawImage(option->rect.topLeft() + at, piece);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        const QRect r = option->rect;
        const bool vertical = bar && bar->orientation == Qt::Vertical;
        if (control != CC_ScrollBar || !bar || (vertical ? r.height() : r.width()) <= kScrollBarBandRows) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // Each band is painted into an image of its own height, so no fill inside the style
        // can cover more rows than the band, whatever clip the style sets itself; the band
        // is then drawn where it belongs. A band paints only the parts of the bar it shows.
        // A horizontal bar's fills are shared out by its columns, but it cannot be cut across
        // without changing its pixels (the style strokes its outlines whole, and a stroke
        // cut short joins its corners otherwise): it is one band, painted once per state and
        // copied after that, a copy of a few rows.
        const int bandLength = vertical ? kScrollBarBandRows : r.width();
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QImage band;  // made for the first band not painted before
        const QStyle* style = proxy();
        const std::pair<SubControl, QRect> parts[] = {
            {SC_ScrollBarSlider, style->subControlRect(control, bar, SC_ScrollBarSlider, widget)},
            {SC_ScrollBarSubLine, style->subControlRect(control, bar, SC_ScrollBarSubLine, widget)},
            {SC_ScrollBarAddLine, style->subControlRect(control, bar, SC_ScrollBarAddLine, widget)},
            {SC_ScrollBarFirst, style->subControlRect(control, bar, SC_ScrollBarFirst, widget)},
            {SC_ScrollBarLast, style->subControlRect(control, bar, SC_ScrollBarLast, widget)},
        };
        QStyleOptionSlider part = *bar;
        // A full band inside the groove that holds nothing but the groove (no slider, no
        // arrow, neither end of the groove, no page pressed) looks like every other such
        // band: it is painted once and copied.
        const QRect groove = style->subControlRect(control, bar, SC_ScrollBarGroove, widget);
        const bool pagePressed
            = (bar->state & State_Sunken) && (bar->activeSubControls & (SC_ScrollBarAddPage | SC_ScrollBarSubPage));
        QImage grooveBand;
        KeptBands& kept = vertical ? bands_ : wholeBars_;
        // By its colours, as a frame is: a screen opened anew would otherwise paint every band
        // again.
        const DrawnBrushes brushes = brushesOf(bar->palette);
        for (int top = r.top(); top <= r.bottom(); top += bandLength) {
            const int rows = vertical ? std::min(kScrollBarBandRows, r.bottom() + 1 - top) : r.height();
            const QRect area(r.left(), top, r.width(), rows);
            part.subControls = bar->subControls & (SC_ScrollBarGroove | SC_ScrollBarAddPage | SC_ScrollBarSubPage);
            for (const auto& [sub, rect] : parts)
                if (rect.intersects(area)) part.subControls |= bar->subControls & sub;
            const bool grooveOnly = vertical && !pagePressed && rows == kScrollBarBandRows
                && !(part.subControls & ~(SC_ScrollBarGroove | SC_ScrollBarAddPage | SC_ScrollBarSubPage))
                && area.top() >= groove.top() + kGrooveEdgeRows && area.bottom() <= groove.bottom() - kGrooveEdgeRows;
            if (grooveOnly && !grooveBand.isNull()) {
                painter->drawImage(area, grooveBand, QRect(QPoint(0, 0), area.size() * ratio));
                continue;
            }
            // A band with the same parts at the same places in it, in the same state, was
            // painted before (the ends of the bar with their arrows, at every repaint that
            // moves the slider elsewhere): it is copied.
            BandKey key {{}, brushes};
            int k = 0;
            for (const int v : {r.width(), r.height(), int(vertical), top - r.top(), rows, int(part.subControls),
                                int(bar->state), int(bar->activeSubControls), int(bar->direction), int(bar->upsideDown),
                                int(bar->sliderValue == bar->minimum), int(bar->sliderValue == bar->maximum),
                                int(painter->renderHints()), int(ratio * 100)})
                key.v[size_t(k++)] = v;
            for (const auto& [sub, rect] : parts) {
                const QRect at = rect.intersects(area) ? rect.translated(-area.topLeft()) : QRect();
                for (const int v : {at.x(), at.y(), at.width(), at.height()}) key.v[size_t(k++)] = v;
            }
            for (const int v : {groove.x() - area.x(), groove.y() - area.y(), groove.width(), groove.height()})
                key.v[size_t(k++)] = v;
            if (const auto it = kept.images.constFind(key); it != kept.images.constEnd()) {
                painter->drawImage(area, *it, QRect(QPoint(0, 0), area.size() * ratio));
                if (grooveOnly) grooveBand = *it;
                continue;
            }
            if (band.isNull()) {
                band = QImage(QSize(r.width(), vertical ? kScrollBarBandRows : r.height()) * ratio,
                              QImage::Format_ARGB32_Premultiplied);
                band.setDevicePixelRatio(ratio);
            }
            band.fill(Qt::transparent);
            {
                QPainter p(&band);
                p.setRenderHints(painter->renderHints());
                p.setFont(painter->font());
                p.translate(-r.left(), -top);
                QProxyStyle::drawComplexControl(control, &part, &p, widget);
            }
            painter->drawImage(area, band, QRect(QPoint(0, 0), area.size() * ratio));
            QImage copy = band.copy();
            if (kept.bytes + copy.sizeInBytes() > kMaxBandBytes) {
                kept.images.clear();
                kept.bytes = 0;
            }
            kept.bytes += copy.sizeInBytes();
            // The groove's band shares the kept picture; the scratch band is painted over next.
            if (grooveOnly) grooveBand = copy;
            kept.images.insert(key, std::move(copy));
        }
    }

private:
    // What a band shows: the bar's size and way, the band's place and rows, the parts it
    // paints and their places in it, the groove's place, the state, the colours and the
    // painter's hints.
    struct BandKey {
        std::array<int, 38> v {};
        DrawnBrushes brushes {};
        bool operator==(const BandKey&) const = default;
        friend size_t qHash(const BandKey& k, size_t seed = 0)
        {
            return hashBrushes(k.brushes, qHashRange(k.v.begin(), k.v.end(), seed));
        }
    };
    // The bands kept, a few MiB at most: a sale's grid moves its slider through the same
    // places sale after sale (a few hundred bands of a few KiB each), so after a till's first
    // sale every band of its grid is copied.
    static constexpr qint64 kMaxBandBytes = qint64(4) << 20;
    struct KeptBands {
        QHash<BandKey, QImage> images;
        qint64 bytes = 0;
    };
    mutable KeptBands bands_;
    // Whole horizontal bars, apart: a vertical bar's slider moving line after line fills the
    // bands' cache many times over, and a horizontal bar is painted again far less often.
    mutable KeptBands wholeBars_;

    FramePieces drawFrame(PrimitiveElement element, const QStyleOption* option, const QPainter* painter,
                          const QWidget* widget, qreal ratio) const
    {
        QImage frame(option->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        {
            QPainter p(&frame);
            p.setRenderHints(painter->renderHints());
            p.translate(-option->rect.topLeft());
            QProxyStyle::drawPrimitive(element, option, &p, widget);
        }
        FramePieces out;
        const int ring = ringOf(frame);
        if (ring == 0 || ratio != 1.0) {
            out.direct = true;
            return out;
        }
        const int w = frame.width(), h = frame.height();
        for (const QRect& e : {QRect(0, 0, w, ring), QRect(0, h - ring, w, ring)})
            out.pieces.emplace_back(e.topLeft(), frame.copy(e));
        // The sides are copied a band at a time: a copy taller than a band would be shared
        // out to the pool's threads like a tall fill, and a grid's frame is repainted whole
        // whenever its type changes.
        for (int top = ring; top < h - ring; top += kScrollBarBandRows) {
            const int rows = std::min(kScrollBarBandRows, h - ring - top);
            for (const QRect& e : {QRect(0, top, ring, rows), QRect(w - ring, top, ring, rows)})
                out.pieces.emplace_back(e.topLeft(), frame.copy(e));
        }
        return out;
    }

    static constexpr int kMaxFrames = 64;
    static constexpr qint64 kMaxFramePixels = 2000 * 1200;
    mutable QHash<FrameKey, FramePieces> frames_;
};

}  // namespace

void InstallHouseStyle()
{
    QFont font = QApplication::font();
    if (font.family() != InstalledFamily(QStringLiteral("Arial"))) {
        font.setFamily(InstalledFamily(QStringLiteral("Arial")));
        QApplication::setFont(font);
    }
    QStyle* current = QApplication::style();
    if (dynamic_cast<BandedScrollBarStyle*>(current)) return;
    QApplication::setStyle(new BandedScrollBarStyle(current->name()));
}
