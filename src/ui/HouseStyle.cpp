#include "ui/HouseStyle.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <array>

namespace {

// Rows at either end of the groove that may be drawn apart from the rest (its border).
constexpr int kGrooveEdgeRows = 4;

// What a line box's frame looks like: everything the style reads to draw it.
// Each widget resolves a palette of its own, so the palette's cache key differs between
// two boxes that look the same: the brushes of the current group say what a frame is
// drawn with (a colour and a style each).
using FrameBrushes = std::array<std::pair<quint64, int>, QPalette::NColorRoles>;

FrameBrushes brushesOf(const QPalette& palette)
{
    FrameBrushes out {};
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush& brush = palette.brush(QPalette::ColorRole(role));
        out[size_t(role)] = {quint64(brush.color().rgba64()), int(brush.style())};
    }
    return out;
}

struct FrameKey {
    QSize size;
    int state;
    FrameBrushes brushes;
    qreal ratio;
    bool operator==(const FrameKey&) const = default;
};
size_t qHash(const FrameKey& k, size_t seed = 0)
{
    seed = qHashMulti(seed, k.size.width(), k.size.height(), k.state, k.ratio);
    for (const auto& [colour, style] : k.brushes) seed = qHashMulti(seed, colour, style);
    return seed;
}

class BandedScrollBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // A line box's frame is two anti-aliased rounded outlines, which the painter strokes
    // path by path: a window of a few boxes spent more on them than on all its texts. The
    // frame is drawn once per size, state and palette into an image and copied after that;
    // drawn onto transparent pixels and laid over the box, its anti-aliased edge comes out
    // within a level or two of drawing it in place.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // The frame is drawn with no brush over what lies under it; any other painter state
        // is drawn directly.
        if (element != PE_FrameLineEdit || !painter || option->rect.isEmpty()
            || painter->brush().style() != Qt::NoBrush
            || painter->compositionMode() != QPainter::CompositionMode_SourceOver
            || painter->worldTransform().type() > QTransform::TxTranslate
            || qint64(option->rect.width()) * option->rect.height() > kMaxFramePixels) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const int state = int(option->state
                              & (State_Enabled | State_HasFocus | State_Active | State_ReadOnly | State_Sunken
                                 | State_MouseOver | State_Editing));
        const FrameKey key {option->rect.size(), state, brushesOf(option->palette), ratio};
        auto found = frames_.constFind(key);
        if (found == frames_.constEnd()) {
            if (frames_.size() >= kMaxFrames) frames_.clear();
            QImage frame(option->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            frame.setDevicePixelRatio(ratio);
            frame.fill(Qt::transparent);
            {
                QPainter p(&frame);
                p.setRenderHints(painter->renderHints());
                p.translate(-option->rect.topLeft());
                QProxyStyle::drawPrimitive(element, option, &p, widget);
            }
            found = frames_.insert(key, frame);
        }
        painter->drawImage(option->rect.topLeft(), *found);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || bar->orientation != Qt::Vertical
            || option->rect.height() <= kScrollBarBandRows) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // Each band is painted into an image of its own height, so no fill inside the style
        // can cover more rows than the band, whatever clip the style sets itself; the band
        // is then drawn where it belongs. A band paints only the parts of the bar it shows.
        const QRect r = option->rect;
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QImage band(QSize(r.width(), kScrollBarBandRows) * ratio, QImage::Format_ARGB32_Premultiplied);
        band.setDevicePixelRatio(ratio);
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
        const bool pagePressed = (bar->state & State_Sunken)
            && (bar->activeSubControls & (SC_ScrollBarAddPage | SC_ScrollBarSubPage));
        QImage grooveBand;
        for (int top = r.top(); top <= r.bottom(); top += kScrollBarBandRows) {
            const int rows = std::min(kScrollBarBandRows, r.bottom() + 1 - top);
            const QRect area(r.left(), top, r.width(), rows);
            part.subControls = bar->subControls & (SC_ScrollBarGroove | SC_ScrollBarAddPage | SC_ScrollBarSubPage);
            for (const auto& [sub, rect] : parts)
                if (rect.intersects(area)) part.subControls |= bar->subControls & sub;
            const bool grooveOnly = !pagePressed && rows == kScrollBarBandRows
                && !(part.subControls & ~(SC_ScrollBarGroove | SC_ScrollBarAddPage | SC_ScrollBarSubPage))
                && area.top() >= groove.top() + kGrooveEdgeRows && area.bottom() <= groove.bottom() - kGrooveEdgeRows;
            if (grooveOnly && !grooveBand.isNull()) {
                painter->drawImage(area, grooveBand, QRect(QPoint(0, 0), area.size() * ratio));
                continue;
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
            if (grooveOnly) grooveBand = band.copy();
        }
    }

private:
    static constexpr int kMaxFrames = 64;
    static constexpr qint64 kMaxFramePixels = 2000 * 200;
    mutable QHash<FrameKey, QImage> frames_;
};

}  // namespace

void InstallHouseStyle()
{
    QStyle* current = QApplication::style();
    if (dynamic_cast<BandedScrollBarStyle*>(current)) return;
    QApplication::setStyle(new BandedScrollBarStyle(current->name()));
}
