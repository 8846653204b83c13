#pragma once
// Paints a grid's plain text cells with their texts laid out once: a cell that shows a
// text it showed before (the same text and font, in any width that holds it whole, or in
// the same width when it is cut or broken into lines) draws the glyphs already placed,
// instead of shaping the text again at every paint. A cell of the selected row is painted
// the same way on the selection's colours. A cell that has the focus, an icon or a check
// box is painted the usual way.
#include <QFont>
#include <QHash>
#include <QList>
#include <QRegion>
#include <QStaticText>
#include <QStyledItemDelegate>

class TextCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Names the area one repaint of a view covers (in its viewport's coordinates) for as
    // long as it lives, when the view's delegate is one of these: a cell's text that lies
    // wholly outside it is not drawn, since the repaint's clip would throw all its pixels
    // away. A grid that repaints a few pixels at the edge of many cells (a box moved off
    // them) then draws none of their glyphs.
    class RepaintArea {
    public:
        RepaintArea(QAbstractItemDelegate* delegate, const QRegion& area)
            : cells_(dynamic_cast<TextCellDelegate*>(delegate)), area_(area)
        {
            if (cells_) cells_->area_ = &area_;
        }
        ~RepaintArea()
        {
            if (cells_) cells_->area_ = nullptr;
        }
        RepaintArea(const RepaintArea&) = delete;
        RepaintArea& operator=(const RepaintArea&) = delete;

    private:
        TextCellDelegate* cells_;
        const QRegion area_;
    };

private:
    // A laid-out text is found by its text, its cell's width (none for a line laid out
    // whole, which serves every width that holds it), how it is aligned, cut or broken
    // into lines, and its font as a number: the fonts a grid shows are few, and naming each
    // in full for every cell cost more than painting the cell's background.
    struct TextKey {
        QString text;
        int width;
        int font;
        int how;
        bool operator==(const TextKey& other) const = default;
    };
    friend size_t qHash(const TextKey& key, size_t seed)
    {
        return qHashMulti(seed, key.text, key.width, key.font, key.how);
    }
    int fontNumber(const QFont& font) const;
    const QStaticText& laidOut(const QString& text, const QFont& font, int width, Qt::TextElideMode elide, bool wrap,
                               Qt::Alignment align, bool inWidth = false) const;
    mutable QList<QFont> fonts_;
    mutable int lastFont_ = -1;
    mutable QHash<TextKey, QStaticText> texts_;
    const QRegion* area_ = nullptr;
};
