#include "app/SkinButton.h"

SkinButton::SkinButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setFlat(true);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    restyle();
}

void SkinButton::setBackColor(const QColor& c) {
    if (c == back_) return;
    back_ = c;
    restyle();
}

void SkinButton::setForeColor(const QColor& c) {
    fore_ = c;
    restyle();
}

void SkinButton::setHighlightColor(const QColor& c) {
    highlight_ = c;
    restyle();
}

void SkinButton::restyle() {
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
