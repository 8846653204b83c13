#include "app/Artwork.h"
#include "platform/Fonts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
const QColor kDeepBlue(30, 72, 144);
const QColor kBlue(46, 109, 216);
const QColor kYellow(255, 255, 0);

void drawLogo(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, QColor(255, 221, 64));
    g.setColorAt(1, QColor(230, 150, 0));
    p.setBrush(g);
    p.setPen(QPen(Qt::white, r.width() / 24));
    p.drawEllipse(r);
    QFont f = SansFont(10, true);
    f.setPixelSize(int(r.height() * 0.62));
    p.setFont(f);
    p.setPen(kDeepBlue);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("K"));
    p.restore();
}

// A receipt strip and a till drawn with plain shapes.
void drawTill(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    QRectF paper(r.left() + w * 0.38, r.top(), w * 0.24, h * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(paper);
    p.setPen(QPen(QColor(180, 180, 180), 2));
    for (int i = 1; i <= 5; ++i) {
        const double y = paper.top() + paper.height() * i / 7.0;
        p.drawLine(QPointF(paper.left() + 6, y), QPointF(paper.right() - 6, y));
    }
    QRectF body(r.left(), r.top() + h * 0.4, w, h * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 240, 250));
    p.drawRoundedRect(body, 10, 10);
    QRectF screen(body.left() + w * 0.08, body.top() + h * 0.06, w * 0.45, h * 0.14);
    p.setBrush(QColor(20, 40, 80));
    p.drawRoundedRect(screen, 4, 4);
    p.setPen(QColor(128, 255, 128));
    QFont f = SansFont(10, true);
    f.setPixelSize(int(screen.height() * 0.6));
    p.setFont(f);
    p.drawText(screen.adjusted(4, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("125,000"));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            QRectF key(body.left() + w * (0.58 + col * 0.095), body.top() + h * (0.06 + row * 0.1), w * 0.075,
                       h * 0.075);
            p.setBrush(col == 3 ? QColor(0, 192, 0) : QColor(160, 170, 190));
            p.drawRoundedRect(key, 3, 3);
        }
    QRectF drawer(r.left() - w * 0.04, body.bottom() - 4, w * 1.08, h * 0.15);
    p.setBrush(QColor(200, 210, 230));
    p.drawRoundedRect(drawer, 6, 6);
    p.setBrush(QColor(120, 130, 150));
    p.drawRoundedRect(QRectF(drawer.center().x() - w * 0.1, drawer.center().y() - 3, w * 0.2, 6), 3, 3);
    p.restore();
}
}  // namespace

namespace Artwork {

QPixmap splash(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, kBlue);
    g.setColorAt(1, kDeepBlue.darker(140));
    p.fillRect(pm.rect(), g);
    p.fillRect(QRect(0, size.height() - 8, size.width(), 8), kYellow);
    const double h = size.height();
    drawTill(p, QRectF(size.width() * 0.62, h * 0.18, size.width() * 0.3, h * 0.62));
    drawLogo(p, QRectF(size.width() * 0.06, h * 0.14, h * 0.22, h * 0.22));
    p.setPen(Qt::white);
    p.setFont(SansFont(30, true));
    p.drawText(QRectF(size.width() * 0.06, h * 0.40, size.width() * 0.6, h * 0.16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Kelvorant Cashier"));
    p.setPen(kYellow);
    p.setFont(SansFont(16, true, true));
    p.drawText(QRectF(size.width() * 0.06, h * 0.56, size.width() * 0.6, h * 0.1), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Point Of Sales"));
    p.setPen(QColor(220, 230, 255));
    p.setFont(SansFont(9.75, true, true));
    p.drawText(QRectF(size.width() * 0.06, h * 0.80, size.width() * 0.6, h * 0.08), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Versi Aplikasi 3.01"));
    return pm;
}

QPixmap loginPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, kBlue);
    g.setColorAt(1, kDeepBlue);
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 22));
    p.drawEllipse(QPointF(size.width() * 0.9, size.height() * 0.1), size.width() * 0.45, size.width() * 0.45);
    p.drawEllipse(QPointF(size.width() * 0.05, size.height() * 1.0), size.width() * 0.35, size.width() * 0.35);
    drawTill(p, QRectF(size.width() * 0.2, size.height() * 0.28, size.width() * 0.6, size.height() * 0.5));
    return pm;
}

QPixmap logo(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    drawLogo(p, QRectF(1, 1, side - 2, side - 2));
    return pm;
}

QPixmap supportIcon(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kYellow, side / 10.0));
    p.setBrush(Qt::NoBrush);
    const double m = side / 10.0;
    p.drawEllipse(QRectF(m, m, side - 2 * m, side - 2 * m));
    QFont f = SansFont(10, true);
    f.setPixelSize(int(side * 0.6));
    p.setFont(f);
    p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

QPixmap questionPicture(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(2, 2, side - 4, side - 4));
    p.setPen(Qt::white);
    QFont f = SansFont(10, true);
    f.setPixelSize(int(side * 0.62));
    p.setFont(f);
    p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

}  // namespace Artwork
