// The list grids fill their grid lines instead of stroking them: every pixel must be what
// the view paints with its own lines, for the whole view and for any part it repaints.
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QRandomGenerator>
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
            const QRect part(random.bounded(500), random.bounded(440), 1 + random.bounded(most), 1 + random.bounded(most));
            ASSERT_EQ(Rendered(plain, part), Rendered(filled, part)) << part.x() << "," << part.y() << " "
                                                                     << part.width() << "x" << part.height();
        }
    }
}
