// The list grids fill their grid lines instead of stroking them: every pixel must be what
// the view paints with its own lines, for the whole view and for any part it repaints.
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "ui/GridTableView.h"

namespace {

QImage Rendered(QTableView& view, const QRegion& part)
{
    QImage image(view.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    view.viewport()->render(&image, QPoint(), part, QWidget::RenderFlags());
    return image;
}

}  // namespace

TEST(GridTableView, PaintsTheViewsOwnGridLinesPixelForPixel)
{
    QStandardItemModel model(60, 8);
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 8; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("r%1 c%2").arg(r).arg(c)));
    QRandomGenerator random(7);
    // Headers shown or hidden, scrolled or not, a hidden column and a hidden row, right to left.
    for (int variant = 0; variant < 5; ++variant) {
        SCOPED_TRACE(variant);
        QTableView plain;
        GridTableView filled;
        for (QTableView* view : {&plain, static_cast<QTableView*>(&filled)}) {
            view->setModel(&model);
            view->verticalHeader()->setVisible(variant % 2 == 0);
            view->horizontalHeader()->setVisible(variant != 3);
            view->setColumnHidden(0, true);
            view->setRowHidden(5, variant >= 2);
            view->setColumnWidth(2, 150);
            view->setLayoutDirection(variant == 4 ? Qt::RightToLeft : Qt::LeftToRight);
            view->resize(500, 300 + variant * 37);
            view->show();
            if (variant >= 2) {
                view->verticalScrollBar()->setValue(3);
                view->horizontalScrollBar()->setValue(40);
            }
            view->selectRow(6);
        }
        QApplication::processEvents();
        ASSERT_EQ(plain.grab().toImage(), filled.grab().toImage());
        // Parts of every shape, down to lines one pixel wide or high.
        for (int k = 0; k < 150; ++k) {
            const int most = k % 3 ? 4 : 90;
            const QRect part(random.bounded(500), random.bounded(440), 1 + random.bounded(most),
                             1 + random.bounded(most));
            ASSERT_EQ(Rendered(plain, part), Rendered(filled, part))
                << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
        }
    }
}

namespace {

// Rows refilled by a model reset, the columns staying, as the lists refill on a search.
class RefilledModel : public QAbstractTableModel {
public:
    int rows = 8;
    QStringList headings {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Kota")};
    void refill(int newRows, const QStringList& newHeadings)
    {
        beginResetModel();
        rows = newRows;
        headings = newHeadings;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("r%1 c%2").arg(index.row()).arg(index.column()))
                                       : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return headings.value(section);
    }
};

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The header as the window shows it, against the header painted afresh.
void ExpectHeaderShownAsPainted(QHeaderView* header)
{
    QWidget* window = header->window();
    const QRect at(header->mapTo(window, QPoint()), header->size());
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage().copy(at);
    const QImage fresh = header->grab().toImage();
    ASSERT_EQ(shown.size(), fresh.size());
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), fresh.convertToFormat(QImage::Format_RGB32));
}

}  // namespace

// A refill with the same columns leaves the header unpainted when nothing it shows changed,
// and what the header shows is always what it would paint afresh: the marks of a selected
// row, of columns wholly selected (one row), of no selection, and new headings.
TEST(GridTableView, HeaderRepaintsOnlyWhatARefillChanged)
{
    RefilledModel model;
    GridTableView view;
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.resize(400, 400);  // every refill fits: the scroll bars stay as they are
    view.show();
    view.selectRow(0);
    QApplication::processEvents();
    PaintCounter counter;
    QHeaderView* header = view.horizontalHeader();
    header->viewport()->installEventFilter(&counter);
    const QStringList headings = model.headings;
    const QStringList renamed {QStringLiteral("Kode Pelanggan"), QStringLiteral("Nama\nPelanggan"),
                               QStringLiteral("Kota")};
    const struct {
        int rows;
        QStringList headings;
        bool select;
        bool kept;  // the header must not be painted again
    } steps[] = {
        {6, headings, true, true},  // the same marks
        {1, headings, true, false},  // one row selected selects every column whole
        {1, headings, true, true},   {5, headings, true, false},
        {5, headings, false, false},  // no row selected: no marks
        {0, headings, false, false}, {5, renamed, true, false},  // new headings, one of two lines: measured again
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.rows);
        counter.paints = 0;
        const int heightBefore = header->height();
        model.refill(step.rows, step.headings);
        if (step.select) view.selectRow(0);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        if (step.kept) {
            EXPECT_EQ(counter.paints, 0);
        }
        ExpectHeaderShownAsPainted(header);
        if (step.headings == renamed) {
            EXPECT_GT(counter.paints, 0);
            EXPECT_GT(header->height(), heightBefore);
        }
    }
}

// The list's vertical scroll bar comes and goes with its rows, and the header is widened and
// narrowed with it: what it shows is what it would paint afresh, whether its sections run
// past its width, end within it (the empty end shows) or start at the right.
TEST(GridTableView, HeaderWidenedOrNarrowedShowsWhatItWouldPaint)
{
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        RefilledModel model;
        GridTableView view;
        view.setModel(&model);
        view.setLayoutDirection(variant == 2 ? Qt::RightToLeft : Qt::LeftToRight);
        for (int c = 0; c < 3; ++c) view.setColumnWidth(c, variant == 1 ? 90 : 200);
        view.resize(400, 300);
        view.show();
        for (const int rows : {40, 1, 40, 2}) {
            SCOPED_TRACE(rows);
            model.refill(rows, model.headings);
            view.selectRow(0);
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            ExpectHeaderShownAsPainted(view.horizontalHeader());
        }
    }
}
