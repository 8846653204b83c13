#include "platform/Fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <cmath>

namespace {

struct Twin {
    const char* designed;
    const char* installed;
};
// Each twin has its designed family's widths, glyph by glyph.
constexpr Twin kTwins[] = {
    {"Arial", "Liberation Sans"},
    {"Calibri", "Carlito"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

double pointsOf(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : 8.25; }

}  // namespace

QString InstalledFamily(const QString& designed)
{
    for (const Twin& t : kTwins)
        if (designed.compare(QLatin1String(t.designed), Qt::CaseInsensitive) == 0) return QLatin1String(t.installed);
    return designed;
}

QStringList InstalledFamilies()
{
    QStringList out;
    for (const Twin& t : kTwins) out << QLatin1String(t.installed);
    return out;
}

QFont DesignFont(const QString& designedFamily, double points, bool bold, bool italic)
{
    QFont f(InstalledFamily(designedFamily));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

double TextWidth(const QFont& font, const QString& text, const QPaintDevice* device)
{
    const QFontMetricsF fm = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return fm.horizontalAdvance(text);
}

double FitPointSize(const QFont& font, const QString& text, double width, double minPoints, const QPaintDevice* device,
                    bool* fits)
{
    constexpr double kStep = 0.25;
    constexpr double kSlack = 0.01;  // rounding of the widths measured
    const double own = pointsOf(font);
    const double full = TextWidth(font, text, device);
    if (full <= width + kSlack || full <= 0) {
        if (fits) *fits = true;
        return own;
    }
    auto widthAt = [&](double points) {
        QFont f = font;
        f.setPointSizeF(points);
        return TextWidth(f, text, device);
    };
    const double lowest = std::max(kStep, std::min(minPoints, own));
    // Widths grow about in proportion to the size: start from that estimate, then step
    // down until it fits (hinting makes small sizes a little wider than the proportion).
    double points = std::floor(own * width / full / kStep) * kStep;
    points = std::max(lowest, std::min(points, own - kStep));
    while (points > lowest && widthAt(points) > width + kSlack) points = std::max(lowest, points - kStep);
    // The estimate may also be a step short of the largest size that fits.
    while (points + kStep < own && widthAt(points + kStep) <= width + kSlack) points += kStep;
    if (fits) *fits = widthAt(points) <= width + kSlack;
    return points;
}

QFont FittedFont(const QFont& font, const QString& text, double width, const QPaintDevice* device)
{
    const double points = FitPointSize(font, text, width, 1.0, device);
    if (points == pointsOf(font)) return font;
    QFont f = font;
    f.setPointSizeF(points);
    return f;
}
