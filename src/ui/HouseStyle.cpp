#include "ui/HouseStyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <array>

namespace {

// Rows at either end of the groove that may be drawn apart from the rest (its border).
constexpr int kGrooveEdgeRows = 4;

class BandedScrollBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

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
        const qint64 palette = bar->palette.cacheKey();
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
            // A band with the same parts at the same places in it, in the same state, was
            // painted before (the ends of the bar with their arrows, at every repaint that
            // moves the slider elsewhere): it is copied.
            BandKey key {};
            int k = 0;
            for (const int v : {r.width(), r.height(), top - r.top(), rows, int(part.subControls), int(bar->state),
                                int(bar->activeSubControls), int(bar->direction), int(bar->upsideDown),
                                int(bar->sliderValue == bar->minimum), int(bar->sliderValue == bar->maximum),
                                int(painter->renderHints()), int(ratio * 100), int(palette >> 32), int(palette)})
                key.v[size_t(k++)] = v;
            for (const auto& [sub, rect] : parts) {
                const QRect at = rect.intersects(area) ? rect.translated(-area.topLeft()) : QRect();
                for (const int v : {at.x(), at.y(), at.width(), at.height()}) key.v[size_t(k++)] = v;
            }
            for (const int v : {groove.x() - area.x(), groove.y() - area.y(), groove.width(), groove.height()})
                key.v[size_t(k++)] = v;
            if (const auto it = bands_.constFind(key); it != bands_.constEnd()) {
                painter->drawImage(area, *it, QRect(QPoint(0, 0), area.size() * ratio));
                if (grooveOnly) grooveBand = *it;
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
            if (bands_.size() >= kMaxBands) bands_.clear();
            bands_.insert(key, band.copy());
            if (grooveOnly) grooveBand = band.copy();
        }
    }

private:
    // What a band shows: the bar's size, the band's place and rows, the parts it paints and
    // their places in it, the groove's place, the state, the palette and the painter's hints.
    struct BandKey {
        std::array<int, 39> v {};
        bool operator==(const BandKey&) const = default;
        friend size_t qHash(const BandKey& k, size_t seed = 0) { return qHashRange(k.v.begin(), k.v.end(), seed); }
    };
    static constexpr qsizetype kMaxBands = 64;
    mutable QHash<BandKey, QImage> bands_;
};

}  // namespace

void InstallHouseStyle()
{
    QStyle* current = QApplication::style();
    if (dynamic_cast<BandedScrollBarStyle*>(current)) return;
    QApplication::setStyle(new BandedScrollBarStyle(current->name()));
}
