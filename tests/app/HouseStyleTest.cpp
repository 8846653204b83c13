// The program's style paints a tall vertical scroll bar band by band; what it paints must
// be exactly what the platform's style paints in one go.
#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

#include "ui/HouseStyle.h"

namespace {

QImage Paint(QScrollBar& bar, QStyle* style)
{
    bar.setStyle(style);
    return bar.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

TEST(HouseStyle, BandedScrollBarsPaintWhatThePlatformStylePaints)
{
    InstallHouseStyle();
    QStyle* house = QApplication::style();
    auto* proxy = qobject_cast<QProxyStyle*>(house);
    ASSERT_TRUE(proxy);
    std::unique_ptr<QStyle> plain(QStyleFactory::create(proxy->baseStyle()->name()));
    ASSERT_TRUE(plain);
    struct Case {
        Qt::Orientation orientation;
        int length, maximum, value;
        bool disabled;
    };
    const Case cases[] = {
        {Qt::Vertical, 700, 5000, 0, false},  // slider at the top, in the first band
        {Qt::Vertical, 700, 5000, 2613, false},  // slider across a band's edge
        {Qt::Vertical, 700, 5000, 5000, false},  // at the bottom, the last band a part band
        {Qt::Vertical, 641, 3, 1, false},  // a long slider over several bands
        {Qt::Vertical, 700, 5000, 100, true},
        {Qt::Vertical, kScrollBarBandRows, 10, 5, false},  // one band: painted as it is
        {Qt::Horizontal, 700, 5000, 2613, false},
        // Painted before: bands with the same parts at the same places are copied.
        {Qt::Vertical, 700, 5000, 2613, false},
        {Qt::Vertical, 700, 5000, 0, false},
        {Qt::Vertical, 700, 5000, 100, false},
    };
    for (const Case& c : cases) {
        QScrollBar bar(c.orientation);
        bar.setRange(0, c.maximum);
        bar.setPageStep(20);
        bar.setValue(c.value);
        bar.setEnabled(!c.disabled);
        bar.resize(c.orientation == Qt::Vertical ? QSize(17, c.length) : QSize(c.length, 17));
        const QImage banded = Paint(bar, house);
        const QImage reference = Paint(bar, plain.get());
        ASSERT_FALSE(reference.isNull());
        EXPECT_TRUE(banded == reference) << "length " << c.length << " value " << c.value;
    }
}
