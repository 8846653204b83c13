#include "ui/GridTableView.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

GridTableView::GridTableView(QWidget* parent) : QTableView(parent) { setGridStyle(Qt::NoPen); }

void GridTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    if (!showGrid() || gridStyle() != Qt::NoPen || !model() || !itemDelegate() || columns->count() == 0
        || rows->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    // The lines end where the last row and column end, within each rectangle to paint.
    const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int lastY = rows->length() - rows->offset() - 1;
    QPainter painter(viewport());
    for (QRect area : event->region()) {
        area.setBottom(std::min(area.bottom(), lastY));
        if (rightToLeft)
            area.setLeft(std::max(area.left(), viewport()->width() - lastX));
        else
            area.setRight(std::min(area.right(), lastX));
        if (!area.isValid()) continue;
        int left = columns->visualIndexAt(area.left());
        int right = columns->visualIndexAt(area.right());
        if (rightToLeft) std::swap(left, right);
        if (left == -1) left = 0;
        if (right == -1) right = columns->count() - 1;
        int bottom = rows->visualIndexAt(area.bottom());
        if (bottom == -1) bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(area.top());
        if (top == -1 || top > bottom) continue;
        // A line across a rectangle one pixel wide has no length: the view draws none.
        if (area.width() > 1)
            for (int v = top; v <= bottom; ++v) {
                const int row = rows->logicalIndex(v);
                if (rows->isSectionHidden(row)) continue;
                painter.fillRect(QRect(area.left(), rowViewportPosition(row) + rowHeight(row) - 1, area.width(), 1),
                                 color);
            }
        if (area.height() > 1)
            for (int h = left; h <= right; ++h) {
                const int column = columns->logicalIndex(h);
                if (columns->isSectionHidden(column)) continue;
                int x = columnViewportPosition(column);
                if (!rightToLeft) x += columnWidth(column) - 1;
                painter.fillRect(QRect(x, area.top(), 1, area.height()), color);
            }
    }
}
