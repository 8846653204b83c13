#pragma once
// The flat coloured command button of the main windows: a back colour that code sets
// (the main menu changes it as the pointer moves), a fore colour, and a highlight colour
// drawn as the button's edge while the pointer is over it. With the focus, the edge takes the
// fore colour and a dotted frame in that colour rings the caption.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPushButton>
#include <vector>

class SkinButton : public QPushButton {
    Q_OBJECT
public:
    explicit SkinButton(const QString& caption = QString(), QWidget* parent = nullptr);

    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c);
    QColor foreColor() const { return fore_; }
    void setForeColor(const QColor& c);
    QColor highlightColor() const { return highlight_; }
    void setHighlightColor(const QColor& c);

    // The blue command button of the sales screen and its pickers: white caption, yellow
    // edge under the pointer.
    static SkinButton* blue(const QString& objectName, const QString& caption, QWidget* parent, double points,
                            int minHeight);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SkinButton(const QString& caption, QWidget* parent, const QColor& back, const QColor& fore,
               const QColor& highlight);
    void restyle();
    void keepOpaque();
    QColor back_;
    QColor fore_;
    QColor highlight_;
    // What the style sheet paints a button from. Compared whole, so two looks never share
    // a picture; cheap to make at every paint (no text is formatted for it).
    struct Look {
        QSize size;
        int state = 0;
        int features = 0;
        qint64 palette = 0;
        QRgb back = 0, fore = 0, highlight = 0;
        QFont font;
        QString text;
        bool operator==(const Look&) const = default;
    };
    // The button as the style sheet paints it in each look it had (state, size, caption):
    // a button that goes disabled and back at every sale line is copied, not styled again.
    // A null picture: that look is not opaque and is painted every time.
    std::vector<std::pair<Look, QImage>> looks_;
    // A look of the current colours let the window through: the window is painted behind
    // the button until the colours change.
    bool seeThrough_ = false;
};
