#include "ui/TextCellDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

namespace {
// Enough for every text a screenful of grids shows many times over; the cache starts
// afresh beyond it.
constexpr qsizetype kMaxTexts = 4096;
}  // namespace

const QStaticText& TextCellDelegate::laidOut(const QString& text, const QFont& font, int width,
                                             Qt::TextElideMode elide, bool wrap, Qt::Alignment align) const
{
    // The width matters only to a text too wide for it: the key holds it all the same,
    // which costs little and keeps the lookup a single one.
    const QString key = text + QChar(0x1F) + QString::number(width) + QChar(wrap ? u'w' : u'e')
        + QString::number(int(align)) + QChar(0x1F) + font.key();
    const auto it = texts_.constFind(key);
    if (it != texts_.constEnd()) return *it;
    if (texts_.size() >= kMaxTexts) texts_.clear();
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText);
    st.prepare(QTransform(), font);
    if (st.size().width() > width) {
        if (wrap) {
            // Broken into lines at word boundaries within the width, each line aligned as
            // the cell asks, as the style wraps a view's texts.
            QTextOption option(align & Qt::AlignHorizontal_Mask);
            option.setWrapMode(QTextOption::WordWrap);
            st.setTextOption(option);
            st.setTextWidth(width);
            st.prepare(QTransform(), font);
        } else if (elide != Qt::ElideNone) {
            st.setText(QFontMetrics(font).elidedText(text, elide, width));
            st.prepare(QTransform(), font);
        }
    }
    return *texts_.insert(key, st);
}

void TextCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool plain = !(opt.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing))
        && !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
        && !opt.text.contains(QLatin1Char('\n'));
    if (!plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // What the style paints for such a cell: its background, then its text within the
    // focus frame's margins, aligned as the cell asks, cut with an ellipsis when too wide.
    if (opt.backgroundBrush.style() != Qt::NoBrush) {
        painter->save();
        painter->setBrushOrigin(opt.rect.topLeft());
        painter->fillRect(opt.rect, opt.backgroundBrush);
        painter->restore();
    }
    if (opt.text.isEmpty()) return;
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    if (textRect.width() <= 0) return;
    // A text too wide for its cell is broken into lines when the view wraps texts; lines
    // that would not all fit in the cell are left to the style, which cuts the last one.
    const bool wraps = opt.features & QStyleOptionViewItem::WrapText;
    const QStaticText& text
        = laidOut(opt.text, opt.font, textRect.width(), opt.textElideMode, wraps, opt.displayAlignment);
    const bool lines = wraps && text.textWidth() >= 0;
    if (lines && (text.size().height() > textRect.height() || text.size().width() > textRect.width())) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QSize size(qMin(qCeil(text.size().width()), textRect.width()), qCeil(text.size().height()));
    const QRect at = QStyle::alignedRect(opt.direction, opt.displayAlignment, size, textRect);

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, QPalette::Text));
    painter->setFont(opt.font);
    painter->drawStaticText(at.topLeft(), text);
    painter->restore();
}
