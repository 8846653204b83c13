#pragma once
// A table view whose solid grid lines are filled as one-pixel rectangles: the same pixels
// the view's own lines cover, without the raster engine stroking them a pixel at a time
// (a third of a full list's repaint went to its grid lines). The view's own lines are
// switched off by giving it the NoPen grid style; another grid style set later is painted
// by the view as usual, and setShowGrid(false) still shows no lines.
//
// Its column header repaints only the sections whose look changed: a list refilled by a
// model reset with the same columns and headings keeps its header as painted and its
// measured height, where the plain header painted itself whole and measured its texts
// again at every refill (and again for the new selection). Widened or narrowed when the
// list's vertical scroll bar comes or goes, it paints only the strip it gained while its
// sections run past both widths.
#include <QHeaderView>
#include <QPalette>
#include <QTableView>
#include <QVariant>
#include <vector>

class GridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    void reset() override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& old) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    // What a section is painted from, beside its place and size (which the header's own
    // section bookkeeping repaints): the style option the header hands the style and the
    // section's font.
    struct Look {
        bool known = false;
        QStyle::State state;
        int position = 0, selectedPosition = 0, sortIndicator = 0;
        Qt::Alignment textAlignment, iconAlignment;
        QString text;
        qint64 icon = 0;
        QPalette palette;
        QVariant font;
        // Whether only the selection's marks (state and neighbours) tell the two apart.
        bool sameContent(const Look& o) const;
        bool operator==(const Look& o) const;
    };
    Look look(int logicalIndex) const;
    // Whether every painted section's texts, icon and font are still the model's (the
    // header need not measure itself again).
    bool contentUnchanged() const;
    // Repaints the sections whose look is not the one last painted; false when it cannot
    // tell (never painted whole, or the sections changed since).
    bool repaintChanged();
    void checkMarksLater();
    // What the header's measured size comes from: its font and style, the sort indicator,
    // and each section's hidden state and texts, font, icon, alignment and size hint.
    QVariantList sizeKey() const;

    mutable std::vector<Look> painted_;  // by logical index, as last painted
    bool checkPosted_ = false;
    // The size as measured and what it was measured from: the view asks for it at every
    // layout, and the plain header measures its texts again whenever it was resized.
    mutable QSize hint_;
    mutable QVariantList hintKey_;
    int styleChanges_ = 0;
};

class GridTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
