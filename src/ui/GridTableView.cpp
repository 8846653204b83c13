#include "ui/GridTableView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionHeader>
#include <algorithm>
#include <utility>

namespace {
const QEvent::Type kCheckMarks = QEvent::Type(QEvent::registerEventType());
}

GridHeaderView::GridHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    setAttribute(Qt::WA_StaticContents);
    viewport()->setAttribute(Qt::WA_StaticContents);
}

void GridHeaderView::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    // What is painted stays where it is only while the sections start at the left and run
    // past both widths at the same height: otherwise the empty end or the sections move.
    const QSize was = event->oldSize(), now = event->size();
    const bool stays = orientation() == Qt::Horizontal && !isRightToLeft() && was.height() == now.height()
        && was.width() >= 0 && !stretchLastSection() && stretchSectionCount() == 0
        && length() - offset() >= std::max(was.width(), now.width());
    if (!stays) viewport()->update();
}

bool GridHeaderView::Look::sameContent(const Look& o) const
{
    return known == o.known && sortIndicator == o.sortIndicator && textAlignment == o.textAlignment
        && iconAlignment == o.iconAlignment && text == o.text && icon == o.icon && palette == o.palette
        && font == o.font;
}

bool GridHeaderView::Look::operator==(const Look& o) const
{
    return sameContent(o) && state == o.state && position == o.position && selectedPosition == o.selectedPosition;
}

GridHeaderView::Look GridHeaderView::look(int logicalIndex) const
{
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    Look l;
    l.known = true;
    l.state = option.state;
    l.position = option.position;
    // A section under a dragged one is marked as the target: a look of its own.
    l.selectedPosition = option.selectedPosition | (option.isSectionDragTarget ? 0x100 : 0);
    l.sortIndicator = option.sortIndicator;
    l.textAlignment = option.textAlignment;
    l.iconAlignment = option.iconAlignment;
    l.text = option.text;
    l.icon = option.icon.cacheKey();
    l.palette = option.palette;
    l.font = model() ? model()->headerData(logicalIndex, orientation(), Qt::FontRole) : QVariant();
    return l;
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (painted_.size() != size_t(count())) painted_.assign(size_t(count()), Look());
    if (logicalIndex >= 0 && logicalIndex < count()) painted_[size_t(logicalIndex)] = look(logicalIndex);
}

bool GridHeaderView::contentUnchanged() const
{
    if (!model() || painted_.size() != size_t(count())) return false;
    for (int i = 0; i < count(); ++i) {
        const Look& was = painted_[size_t(i)];
        if (was.known && !look(i).sameContent(was)) return false;
    }
    return true;
}

bool GridHeaderView::repaintChanged()
{
    if (!model() || painted_.size() != size_t(count())) return false;
    for (int i = 0; i < count(); ++i) {
        if (isSectionHidden(i)) continue;
        const Look& was = painted_[size_t(i)];
        if (was.known && look(i) == was) continue;
        updateSection(i);
    }
    return true;
}

void GridHeaderView::reset()
{
    // The same sections of the same model: nothing of the header's own changes, only what
    // the rows decide (the selection marks), unless a section sizes itself to its cells.
    const int sections = !model()         ? -1
        : orientation() == Qt::Horizontal ? model()->columnCount(rootIndex())
                                          : model()->rowCount(rootIndex());
    bool keep = sections == count() && sections > 0 && state() == NoState && !rootIndex().isValid();
    for (int i = 0; keep && i < count(); ++i) keep = sectionResizeMode(i) != ResizeToContents;
    if (keep && contentUnchanged()) {
        checkMarksLater();
        return;
    }
    QHeaderView::reset();
}

void GridHeaderView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (painted_.size() == size_t(count()))
        checkMarksLater();
    else
        QHeaderView::selectionChanged(selected, deselected);
}

void GridHeaderView::currentChanged(const QModelIndex& current, const QModelIndex& old)
{
    if (painted_.size() == size_t(count()))
        checkMarksLater();
    else
        QHeaderView::currentChanged(current, old);
}

void GridHeaderView::checkMarksLater()
{
    // A refill clears the selection and the list selects its first row again at once: the
    // marks are compared once both are done. The check is posted ahead of the window's
    // repaint, which is posted at a lower priority.
    if (checkPosted_) return;
    checkPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kCheckMarks));
}

QVariantList GridHeaderView::sizeKey() const
{
    QVariantList key {font(),
                      quintptr(style()),
                      styleChanges_,
                      count(),
                      isSortIndicatorShown(),
                      int(textElideMode()),
                      int(defaultAlignment()),
                      minimumSectionSize(),
                      maximumSectionSize()};
    const QAbstractItemModel* m = model();
    if (!m) return key;
    for (int i = 0; i < count(); ++i) {
        key << isSectionHidden(i);
        if (isSectionHidden(i)) continue;
        for (const int role : {int(Qt::DisplayRole), int(Qt::FontRole), int(Qt::DecorationRole),
                               int(Qt::TextAlignmentRole), int(Qt::SizeHintRole)})
            key << m->headerData(i, orientation(), role);
    }
    return key;
}

QSize GridHeaderView::sizeHint() const
{
    QVariantList key = sizeKey();
    // A key holding a value that cannot be compared (an icon) is never equal: measured.
    if (hint_.isValid() && key == hintKey_) return hint_;
    hint_ = QHeaderView::sizeHint();
    hintKey_ = std::move(key);
    return hint_;
}

bool GridHeaderView::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange
        || event->type() == QEvent::LayoutDirectionChange)
        ++styleChanges_;
    if (event->type() != kCheckMarks) return QHeaderView::event(event);
    checkPosted_ = false;
    if (!repaintChanged()) viewport()->update();
    return true;
}

GridTableView::GridTableView(QWidget* parent) : QTableView(parent)
{
    setGridStyle(Qt::NoPen);
    auto* header = new GridHeaderView(Qt::Horizontal, this);
    header->setSectionsClickable(horizontalHeader()->sectionsClickable());
    header->setHighlightSections(horizontalHeader()->highlightSections());
    setHorizontalHeader(header);
}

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
