#include "sales/SalesArtwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/Fonts.h"

namespace {

QFont sans(int pixels, bool bold)
{
    QFont f(InstalledFamily(QStringLiteral("Arial")));
    f.setPixelSize(qMax(6, pixels));
    f.setBold(bold);
    return f;
}

// A coloured card with a headline, a line of small print and a few round marks.
QPixmap card(const QSize& size, const QColor& from, const QColor& to, const QString& headline, const QString& small)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(r, g);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    const double h = r.height();
    p.drawEllipse(QPointF(r.width() * 0.9, h * 0.2), h * 0.55, h * 0.55);
    p.drawEllipse(QPointF(r.width() * 0.78, h * 0.95), h * 0.35, h * 0.35);

    p.setPen(Qt::white);
    p.setFont(sans(int(h * 0.28), true));
    p.drawText(r.adjusted(h * 0.18, h * 0.08, -h * 0.18, -h * 0.42), Qt::AlignLeft | Qt::AlignVCenter, headline);
    p.setFont(sans(int(h * 0.13), false));
    p.drawText(r.adjusted(h * 0.18, h * 0.58, -h * 0.18, -h * 0.08), Qt::AlignLeft | Qt::AlignVCenter, small);
    return pm;
}

}  // namespace

QPixmap SalesArtwork::banner(const QSize& size)
{
    QPixmap pm = card(size, QColor(30, 72, 144), QColor(46, 109, 216), QStringLiteral("Selamat Berbelanja"),
                      QStringLiteral("Kelvorant Point Of Sales"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = size.height();
    // A small shopping bag in the lower right corner, clear of the title.
    const QRectF bag(size.width() - h * 0.42, h * 0.58, h * 0.3, h * 0.3);
    p.setPen(QPen(QColor(255, 221, 64), h * 0.04));
    p.setBrush(Qt::NoBrush);
    p.drawArc(
        QRectF(bag.left() + bag.width() * 0.25, bag.top() - bag.height() * 0.35, bag.width() * 0.5, bag.height() * 0.7),
        0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 221, 64));
    p.drawRoundedRect(bag, h * 0.04, h * 0.04);
    return pm;
}

QPixmap SalesArtwork::promotion(int n, const QSize& size)
{
    switch (n) {
    case 1:
        return card(size, QColor(200, 40, 40), QColor(240, 110, 40), QStringLiteral("Promo Hari Ini"),
                    QStringLiteral("Tanyakan penawaran khusus kepada kasir"));
    case 2:
        return card(size, QColor(20, 130, 80), QColor(70, 180, 90), QStringLiteral("Belanja Hemat"),
                    QStringLiteral("Harga grosir untuk pembelian partai"));
    default:
        return card(size, QColor(110, 40, 160), QColor(190, 70, 160), QStringLiteral("Kumpulkan Voucher"),
                    QStringLiteral("Setiap belanja menambah saldo voucher Anda"));
    }
}
