#include "ui/SkinButton.h"
#include "platform/Fonts.h"

SkinButton::SkinButton(const QString& caption, QWidget* parent)
    : SkinButton(caption, parent, Qt::lightGray, Qt::black, Qt::lightGray)
{ }

SkinButton::SkinButton(const QString& caption, QWidget* parent, const QColor& back, const QColor& fore,
                       const QColor& highlight)
    : QPushButton(caption, parent), back_(back), fore_(fore), highlight_(highlight)
{
    setFlat(true);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    restyle();
}

void SkinButton::setBackColor(const QColor& c)
{
    if (c == back_) return;
    back_ = c;
    restyle();
}

void SkinButton::setForeColor(const QColor& c)
{
    if (c == fore_) return;
    fore_ = c;
    restyle();
}

void SkinButton::setHighlightColor(const QColor& c)
{
    if (c == highlight_) return;
    highlight_ = c;
    restyle();
}

void SkinButton::restyle()
{
    const QString back = back_.name();
    QColor dim = fore_;
    dim.setAlpha(110);
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 2px solid %1; padding: 4px; }"
                                 "QPushButton:hover { border: 2px solid %3; }"
                                 "QPushButton:focus { border: 2px dotted %2; }"
                                 "QPushButton:pressed { border: 3px solid %3; }"
                                 "QPushButton:disabled { color: %4; }")
                      .arg(back, fore_.name(), highlight_.name(), dim.name(QColor::HexArgb)));
}

SkinButton* SkinButton::blue(const QString& objectName, const QString& caption, QWidget* parent, double points,
                             int minHeight)
{
    // The colours go in with the caption: each change of colour parses a new style sheet.
    auto* b = new SkinButton(caption, parent, QColor(46, 109, 216), Qt::white, QColor(255, 221, 64));
    b->setObjectName(objectName);
    b->setFont(SansFont(points, true));
    b->setMinimumHeight(minHeight);
    return b;
}
