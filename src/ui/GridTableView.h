#pragma once
// A table view whose solid grid lines are filled as one-pixel rectangles: the same pixels
// the view's own lines cover, without the raster engine stroking them a pixel at a time
// (a third of a full list's repaint went to its grid lines). The view's own lines are
// switched off by giving it the NoPen grid style; another grid style set later is painted
// by the view as usual, and setShowGrid(false) still shows no lines.
#include <QTableView>

class GridTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
