#pragma once
// The sales screen's own pictures, drawn at run time: the slideshow's banner and the
// three promotion pictures shown while no picture file is set.
#include <QPixmap>
#include <QSize>

namespace SalesArtwork {
QPixmap banner(const QSize& size);
QPixmap promotion(int n, const QSize& size);  // n = 1..3
}  // namespace SalesArtwork
