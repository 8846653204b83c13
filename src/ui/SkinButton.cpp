#include "ui/SkinButton.h"
#include "platform/Fonts.h"

SkinButton::SkinButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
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
    fore_ = c;
    restyle();
}

void SkinButton::setHighlightColor(const QColor& c)
{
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
    auto* b = new SkinButton(caption, parent);
    b->setObjectName(objectName);
    b->setBackColor(QColor(46, 109, 216));
    b->setForeColor(Qt::white);
    b->setHighlightColor(QColor(255, 221, 64));
    b->setFont(SansFont(points, true));
    b->setMinimumHeight(minHeight);
    return b;
}
