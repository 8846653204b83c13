#pragma once
// Paints a grid's plain text cells with their texts laid out once: a cell that shows a
// text it showed before (the same text, width and font) draws the glyphs already placed,
// instead of shaping the text again at every paint. A cell that is selected, has the
// focus, an icon or a check box is painted the usual way.
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class TextCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const QStaticText& laidOut(const QString& text, const QFont& font, int width, Qt::TextElideMode elide, bool wrap,
                               Qt::Alignment align) const;
    mutable QHash<QString, QStaticText> texts_;
};
