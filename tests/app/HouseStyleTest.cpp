// The program's style paints a tall vertical scroll bar band by band, and a line box's or a
// list's frame from an image drawn once; what it paints must be what the platform's style paints.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

#include "ui/HouseStyle.h"

namespace {

QImage Paint(QScrollBar& bar, QStyle* style)
{
    bar.setStyle(style);
    return bar.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The platform style the house style stands over, as a style of its own: what every
// copied picture must equal. Null when the house style is not the proxy it should be.
std::unique_ptr<QStyle> PlainTwin(QStyle* house)
{
    auto* proxy = qobject_cast<QProxyStyle*>(house);
    if (!proxy) return nullptr;
    return std::unique_ptr<QStyle>(QStyleFactory::create(proxy->baseStyle()->name()));
}

// The time every other thread of this process has spent on a CPU, by thread; empty when
// the system does not tell.
std::map<QString, qint64> OtherThreadsRun()
{
    std::map<QString, qint64> run;
    const QString self = QString::number(syscall(SYS_gettid));
    for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tid == self) continue;
        QFile stat(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid));
        if (stat.open(QIODevice::ReadOnly)) run[tid] = stat.readAll().split(' ').value(0).toLongLong();
    }
    return run;
}

// Whether painting ran any work on another thread: a thread of the painter's pool started
// or woken. Tried a few times, since a thread of the process may wake by itself meanwhile;
// work shared out at every paint shows in every try.
bool PaintingWakesOtherThreads(const std::function<void()>& paint)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto before = OtherThreadsRun();
        paint();
        const auto after = OtherThreadsRun();
        bool woke = false;
        for (const auto& [tid, ns] : after) {
            const auto was = before.find(tid);
            woke = woke || was == before.end() || was->second != ns;
        }
        if (!woke) return false;
    }
    return true;
}

}  // namespace

TEST(HouseStyle, BandedScrollBarsPaintWhatThePlatformStylePaints)
{
    InstallHouseStyle();
    QStyle* house = QApplication::style();
    std::unique_ptr<QStyle> plain = PlainTwin(house);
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
        {Qt::Horizontal, 700, 5000, 2613, false},  // a horizontal bar: painted whole once, then copied
        {Qt::Horizontal, 734, 6, 0, false},  // a grid a few pixels too narrow for its columns
        {Qt::Horizontal, 734, 6, 6, false},
        {Qt::Horizontal, 700, 5000, 2613, false},
        {Qt::Horizontal, 734, 6, 0, false},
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
    // A sale's grid moves its slider a row at a time, and through the same places again at
    // the next sale (then every band is a copy): each picture is still the platform's.
    QScrollBar grid(Qt::Vertical);
    grid.setRange(0, 186);
    grid.setPageStep(14);
    grid.resize(17, 430);
    for (int sale = 0; sale < 2; ++sale)
        for (int value = 0; value <= grid.maximum(); value += 3) {
            grid.setValue(value);
            const QImage banded = Paint(grid, house);
            EXPECT_TRUE(banded == Paint(grid, plain.get())) << "sale " << sale << " value " << value;
        }
}

TEST(HouseStyle, FramesDrawnFromTheirImageMatchThePlatformStyle)
{
    InstallHouseStyle();
    QStyle* house = QApplication::style();
    std::unique_ptr<QStyle> plain = PlainTwin(house);
    ASSERT_TRUE(plain);
    QPalette tinted = QApplication::palette();
    tinted.setColor(QPalette::Window, QColor(222, 222, 222));
    tinted.setColor(QPalette::Highlight, QColor(200, 30, 30));
    struct Case {
        QStyle::PrimitiveElement element;
        QSize size;
        QStyle::State state;
        QPalette palette;
        int tolerance;  // levels per channel
        const char* what;
    };
    const QStyle::State on = QStyle::State_Enabled | QStyle::State_Active;
    // A line box's anti-aliased edge, laid over in two steps, rounds apart by a level or two;
    // another state's or palette's frame differs by far more. A list's solid frame is exact.
    const Case cases[] = {
        {QStyle::PE_PanelLineEdit, QSize(300, 22), on, QApplication::palette(), 2, "box"},
        {QStyle::PE_PanelLineEdit, QSize(300, 22), on | QStyle::State_HasFocus, QApplication::palette(), 2,
         "focused box"},
        {QStyle::PE_PanelLineEdit, QSize(300, 22), on | QStyle::State_HasFocus, tinted, 2,
         "focused box, another palette"},
        {QStyle::PE_PanelLineEdit, QSize(120, 30), QStyle::State_None, QApplication::palette(), 2,
         "disabled box, another size"},
        {QStyle::PE_PanelLineEdit, QSize(300, 22), on | QStyle::State_ReadOnly, tinted, 2, "read-only box"},
        {QStyle::PE_Frame, QSize(598, 420), on, QApplication::palette(), 0, "list"},
        {QStyle::PE_Frame, QSize(598, 420), on, tinted, 0, "list, another palette"},
        {QStyle::PE_Frame, QSize(3, 3), on, QApplication::palette(), 0, "a list too small to have an inside"},
    };
    const auto paint = [](QStyle* style, const Case& c) {
        QImage image(c.size + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(90, 160, 40));
        QStyleOptionFrame option;
        option.rect = QRect(QPoint(4, 4), c.size);
        option.state = c.state;
        option.palette = c.palette;
        option.palette.setCurrentColorGroup(c.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled);
        option.lineWidth = 1;
        QPainter p(&image);
        style->drawPrimitive(c.element, &option, &p, nullptr);
        return image;
    };
    // Each case twice: drawn into its image, then from it; a case must never get another's.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            const QImage a = paint(house, c), b = paint(plain.get(), c);
            int worst = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                      std::abs(qBlue(p) - qBlue(q))});
                }
            EXPECT_LE(worst, c.tolerance) << c.what << ", pass " << pass;
        }
}

// The painter shares out to its pool's threads any fill or copy more rows tall than a few
// bands (a horizontal bar's fills, more columns wide): a grid repainted whole (its type
// stepped to fit a longer name) woke them for its frame's sides, and a grid whose columns
// outgrew it for its horizontal scroll bar at every repaint; on a busy till that costs more
// than the repaint itself.
TEST(HouseStyle, ATallFrameOrScrollBarIsPaintedOnThePaintingThreadAlone)
{
    if (!QFile::exists(QStringLiteral("/proc/self/task/%1/schedstat").arg(syscall(SYS_gettid))))
        GTEST_SKIP() << "the system does not tell a thread's time on a CPU";
    InstallHouseStyle();
    QStyle* house = QApplication::style();
    std::unique_ptr<QStyle> plain = PlainTwin(house);
    ASSERT_TRUE(plain);
    QImage image(QSize(640, 760), QImage::Format_ARGB32_Premultiplied);
    const auto frame = [&](QStyle* style) {
        return [&image, style] {
            QStyleOptionFrame option;
            option.rect = QRect(4, 4, 598, 740);
            option.state = QStyle::State_Enabled | QStyle::State_Active;
            option.palette = QApplication::palette();
            option.lineWidth = 1;
            // Painted as a scroll area paints it: around its view, an opaque child that
            // the repaint leaves out.
            QPainter p(&image);
            p.setClipRegion(QRegion(option.rect) - QRegion(option.rect.adjusted(2, 2, -2, -2)));
            style->drawPrimitive(QStyle::PE_Frame, &option, &p, nullptr);
        };
    };
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 5000);
    bar.setValue(2613);
    bar.resize(17, 740);
    QScrollBar across(Qt::Horizontal);
    across.setRange(0, 6);
    across.resize(734, 14);
    const auto scrollBar = [&](QScrollBar& which, QStyle* style) {
        return [&which, &image, style] {
            which.setStyle(style);
            which.render(&image);
        };
    };
    // Whether this machine's painter shares out at all: the platform style's own paints.
    image.fill(Qt::white);
    if (!PaintingWakesOtherThreads(frame(plain.get())) && !PaintingWakesOtherThreads(scrollBar(bar, plain.get())))
        GTEST_SKIP() << "this machine's painter shares no fill with other threads";
    // Each painted once before, as a window paints it again and again.
    frame(house)();
    scrollBar(bar, house)();
    scrollBar(across, house)();
    EXPECT_FALSE(PaintingWakesOtherThreads(frame(house))) << "a list's frame";
    EXPECT_FALSE(PaintingWakesOtherThreads(scrollBar(bar, house))) << "a vertical scroll bar";
    EXPECT_FALSE(PaintingWakesOtherThreads(scrollBar(across, house))) << "a horizontal scroll bar painted again";
    // A bar of a window opened anew that looks the same (its palette its own) is copied too.
    EXPECT_FALSE(PaintingWakesOtherThreads([&] {
        QScrollBar another(Qt::Horizontal);
        QPalette own = across.palette();
        own.setColor(QPalette::Window, own.color(QPalette::Window));  // the same colours, resolved apart
        another.setPalette(own);
        another.setRange(0, 6);
        another.resize(734, 14);
        scrollBar(another, house)();
    })) << "another window's horizontal scroll bar";
}
