#pragma once
// The program's own pictures (splash, login decoration and logo, small icons), drawn
// at run time so no image files need to ship with it.
#include <QPixmap>
#include <QSize>

namespace Artwork {
QPixmap splash(const QSize& size);
QPixmap loginPicture(const QSize& size);  // the decorative panel of the login
QPixmap logo(int side);  // the round "K" mark
QPixmap supportIcon(int side);  // a question mark in a ring
QPixmap questionPicture(int side);  // the exit question's picture
}  // namespace Artwork
