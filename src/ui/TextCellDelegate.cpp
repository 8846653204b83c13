#include "ui/TextCellDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

namespace {
// Enough for every text a screenful of grids shows many times over; the cache starts
// afresh beyond it.
constexpr qsizetype kMaxTexts = 4096;
// Fonts beyond these start the cache afresh as well: a grid shows one or two.
constexpr qsizetype kMaxFonts = 32;
// The width under which a line laid out whole is kept for every width that holds it.
constexpr int kWhole = -1;
}  // namespace

int TextCellDelegate::fontNumber(const QFont& font) const
{
    // Cells one after the other nearly always share their font, and a font copied from the
    // same one compares at once.
    if (lastFont_ >= 0 && fonts_[lastFont_] == font) return lastFont_;
    lastFont_ = int(fonts_.indexOf(font));
    if (lastFont_ < 0) {
        if (fonts_.size() >= kMaxFonts) {
            fonts_.clear();
            texts_.clear();
        }
        fonts_.append(font);
        lastFont_ = int(fonts_.size() - 1);
    }
    return lastFont_;
}

const QStaticText& TextCellDelegate::laidOut(const QString& text, const QFont& font, int width, Qt::TextElideMode elide,
                                             bool wrap, Qt::Alignment align, bool inWidth) const
{
    // The width matters only to a text too wide for it. A line laid out whole is kept once,
    // under the width kWhole, for every width that holds it: a column widened or narrowed
    // (its grid fitted to a new text) shapes none of its texts again. A text cut, broken
    // into lines or placed within the cell's width is kept under its width.
    const int number = fontNumber(font);
    const int how = int(align) | (wrap ? 1 << 16 : 0) | (inWidth ? 1 << 17 : 0) | int(elide) << 18;
    const TextKey whole {text, kWhole, number, how};
    if (!inWidth) {
        const auto found = texts_.constFind(whole);
        if (found != texts_.constEnd() && found->size().width() <= width) return *found;
    }
    const TextKey key {text, width, number, how};
    const auto it = texts_.constFind(key);
    if (it != texts_.constEnd()) return *it;
    if (inWidth) {
        // The cell's single line (cut already when too wide) placed within the whole width
        // by its exact advance, as the style places a line, rather than by whole pixels.
        QStaticText st = laidOut(text, font, width, elide, wrap, align, false);
        QTextOption option(align & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::ManualWrap);
        st.setTextOption(option);
        st.setTextWidth(width);
        st.prepare(QTransform(), font);
        if (texts_.size() >= kMaxTexts) texts_.clear();
        return *texts_.insert(key, st);
    }
    if (texts_.size() >= kMaxTexts) texts_.clear();
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText);
    st.prepare(QTransform(), font);
    if (st.size().width() <= width) return *texts_.insert(whole, st);
    if (wrap) {
        // Broken into lines at word boundaries within the width, each line aligned as the
        // cell asks, as the style wraps a view's texts.
        QTextOption option(align & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WordWrap);
        st.setTextOption(option);
        st.setTextWidth(width);
        st.prepare(QTransform(), font);
    } else if (elide != Qt::ElideNone) {
        st.setText(QFontMetrics(font).elidedText(text, elide, width));
        st.prepare(QTransform(), font);
    }
    return *texts_.insert(key, st);
}

void TextCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const bool selected = opt.state & QStyle::State_Selected;
    const bool plain = !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing))
        && !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
        && !opt.text.contains(QLatin1Char('\n'))
        && (!selected || style->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &opt, widget));
    if (!plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // What the style paints for such a cell: its background (the selection's across the
    // whole cell), then its text within the focus frame's margins, aligned as the cell
    // asks, cut with an ellipsis when too wide.
    const QStaticText* text = nullptr;
    QRect textRect;
    bool inWidth = false;
    if (!opt.text.isEmpty()) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        if (textRect.width() > 0) {
            // A text too wide for its cell is broken into lines when the view wraps texts;
            // lines that would not all fit in the cell are left to the style, which cuts
            // the last one.
            const bool wraps = opt.features & QStyleOptionViewItem::WrapText;
            text = &laidOut(opt.text, opt.font, textRect.width(), opt.textElideMode, wraps, opt.displayAlignment);
            const bool lines = wraps && text->textWidth() >= 0;
            if (lines && (text->size().height() > textRect.height() || text->size().width() > textRect.width())) {
                QStyledItemDelegate::paint(painter, option, index);
                return;
            }
            // The style places a single line by its exact advance, the other cells are
            // placed by whole pixels: the two agree for a line that starts at the cell's
            // left. In the selected row, painted by the style before, a line placed
            // elsewhere is laid out within the cell's width as the style lays it out; one
            // still too wide for its cell, or right to left, is left to the style.
            const bool fromLeft
                = (opt.displayAlignment & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute)) == Qt::AlignLeft;
            if (selected && !lines && !fromLeft) {
                if (opt.direction != Qt::LeftToRight || text->size().width() > textRect.width()) {
                    QStyledItemDelegate::paint(painter, option, index);
                    return;
                }
                text = &laidOut(opt.text, opt.font, textRect.width(), opt.textElideMode, wraps, opt.displayAlignment,
                                true);
                inWidth = true;
            }
        }
    }
    if (selected) {
        // The selection's colour group follows the view, its text's the cell.
        QPalette::ColorGroup group = (widget ? widget->isEnabled() : bool(opt.state & QStyle::State_Enabled))
            ? QPalette::Normal
            : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Highlight));
    } else if (opt.backgroundBrush.style() != Qt::NoBrush) {
        const QPointF origin = painter->brushOrigin();
        painter->setBrushOrigin(opt.rect.topLeft());
        painter->fillRect(opt.rect, opt.backgroundBrush);
        painter->setBrushOrigin(origin);
    }
    if (!text) return;
    const QSize size(inWidth ? textRect.width() : qMin(qCeil(text->size().width()), textRect.width()),
                     qCeil(text->size().height()));
    const QRect at = QStyle::alignedRect(opt.direction, opt.displayAlignment, size, textRect);
    // A glyph's ink may stand a little past the text's box: the area must miss a margin too.
    constexpr int kInkMargin = 4;
    if (area_ && !area_->intersects(at.adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin))) return;

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    // The painter is given back as it came, without saving and restoring its whole state
    // for every cell: its pen and font are put back, and the cell's clip is lifted again
    // unless the painter was clipped already.
    const bool clipped = painter->hasClipping();
    if (clipped) painter->save();
    const QPen pen = painter->pen();
    const QFont font = painter->font();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    painter->drawStaticText(at.topLeft(), *text);
    if (clipped) {
        painter->restore();
        return;
    }
    painter->setClipping(false);
    painter->setPen(pen);
    painter->setFont(font);
}
