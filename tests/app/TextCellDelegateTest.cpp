// The grids paint their plain text cells from texts laid out once, the selected row's too,
// and keep the painter's state between cells: every pixel must be what the cells showed
// when each saved the painter whole and the selected row went through the style.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QtMath>
#include <gtest/gtest.h>

#include "ui/GridTableView.h"
#include "ui/TextCellDelegate.h"

namespace {

// Cells of every kind a grid shows: short and too-wide texts (cut or broken into lines),
// each alignment, empty cells, a cell's own background, text colour and font, a number, a
// text with a line break, a check box and an icon (left to the style).
void Fill(QStandardItemModel& model)
{
    const QString texts[] = {QStringLiteral("Budi"),
                             QStringLiteral("Jl. Merdeka Raya No. 17, Kebayoran Baru, Jakarta"),
                             QString(),
                             QStringLiteral("1,250,000.00"),
                             QStringLiteral("Ágata Ñúñez ÿ"),
                             QStringLiteral("dua\nbaris")};
    const Qt::Alignment aligns[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                    Qt::AlignHCenter | Qt::AlignTop, Qt::AlignLeft | Qt::AlignBottom};
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            auto* item = new QStandardItem(texts[(r + c) % 6]);
            item->setTextAlignment(aligns[(r * 3 + c) % 4]);
            if ((r + c) % 7 == 3) item->setBackground(QColor(255, 240, 200));
            if ((r + 2 * c) % 9 == 4) item->setForeground(QColor(200, 0, 0));
            if ((r + c) % 11 == 5) {
                QFont bold = QApplication::font();
                bold.setBold(true);
                item->setFont(bold);
            }
            if (r == 4 && c == 1) item->setCheckState(Qt::Checked);
            if (r == 6 && c == 2) item->setData(QColor(Qt::blue), Qt::DecorationRole);
            if (c == 5) item->setData(r * 1000.5, Qt::DisplayRole);
            model.setItem(r, c, item);
        }
}

// The cells as the grids painted them before: every cell saved the painter, clipped, set
// its pen and font and restored them, found its laid-out text by a key naming the font in
// full, and the selected row was left to the style.
class PreviousDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool plain = !(opt.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing))
            && !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
            && !opt.text.contains(QLatin1Char('\n'));
        if (!plain) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // What the style paints for such a cell: its background, then its text within the
        // focus frame's margins, aligned as the cell asks, cut with an ellipsis when too wide.
        if (opt.backgroundBrush.style() != Qt::NoBrush) {
            painter->save();
            painter->setBrushOrigin(opt.rect.topLeft());
            painter->fillRect(opt.rect, opt.backgroundBrush);
            painter->restore();
        }
        if (opt.text.isEmpty()) return;
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        if (textRect.width() <= 0) return;
        // A text too wide for its cell is broken into lines when the view wraps texts; lines
        // that would not all fit in the cell are left to the style, which cuts the last one.
        const bool wraps = opt.features & QStyleOptionViewItem::WrapText;
        const QStaticText& text
            = laidOut(opt.text, opt.font, textRect.width(), opt.textElideMode, wraps, opt.displayAlignment);
        const bool lines = wraps && text.textWidth() >= 0;
        if (lines && (text.size().height() > textRect.height() || text.size().width() > textRect.width())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QSize size(qMin(qCeil(text.size().width()), textRect.width()), qCeil(text.size().height()));
        const QRect at = QStyle::alignedRect(opt.direction, opt.displayAlignment, size, textRect);

        QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setPen(opt.palette.color(group, QPalette::Text));
        painter->setFont(opt.font);
        painter->drawStaticText(at.topLeft(), text);
        painter->restore();
    }

private:
    const QStaticText& laidOut(const QString& text, const QFont& font, int width, Qt::TextElideMode elide, bool wrap,
                               Qt::Alignment align) const
    {
        // The width matters only to a text too wide for it: the key holds it all the same,
        // which costs little and keeps the lookup a single one.
        const QString key = text + QChar(0x1F) + QString::number(width) + QChar(wrap ? u'w' : u'e')
            + QString::number(int(align)) + QChar(0x1F) + font.key();
        const auto it = texts_.constFind(key);
        if (it != texts_.constEnd()) return *it;
        if (texts_.size() >= kMaxTexts) texts_.clear();
        QStaticText st(text);
        st.setTextFormat(Qt::PlainText);
        st.prepare(QTransform(), font);
        if (st.size().width() > width) {
            if (wrap) {
                // Broken into lines at word boundaries within the width, each line aligned as
                // the cell asks, as the style wraps a view's texts.
                QTextOption option(align & Qt::AlignHorizontal_Mask);
                option.setWrapMode(QTextOption::WordWrap);
                st.setTextOption(option);
                st.setTextWidth(width);
                st.prepare(QTransform(), font);
            } else if (elide != Qt::ElideNone) {
                st.setText(QFontMetrics(font).elidedText(text, elide, width));
                st.prepare(QTransform(), font);
            }
        }
        return *texts_.insert(key, st);
    }
    static constexpr qsizetype kMaxTexts = 4096;
    mutable QHash<QString, QStaticText> texts_;
};

// Where two paints differ, to show which cells a failure is about.
QRect Differing(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// Both painters draw glyphs from one font file the test loads itself (from fonts-liberation,
// which the setup installs), so the comparison does not hang on whichever family the
// machine's font configuration happens to offer as its default.
class TestFont {
public:
    TestFont() : previous_(QApplication::font())
    {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) return;
        QFont font(families.first());
        font.setPointSize(9);
        QApplication::setFont(font);
        loaded_ = true;
    }
    ~TestFont() { QApplication::setFont(previous_); }
    bool loaded() const { return loaded_; }

private:
    QFont previous_;
    bool loaded_ = false;
};

}  // namespace

TEST(TextCellDelegate, PaintsAsBeforePixelForPixel)
{
    const TestFont font;
    ASSERT_TRUE(font.loaded()) << "Liberation Sans (fonts-liberation) is not installed";
    QStandardItemModel model(14, 6);
    Fill(model);
    QWidget elsewhere;  // holds the activation when the grid's window is not the active one
    elsewhere.show();
    // Plain; the selected row with the view focused or not, in an active window or not;
    // short and tall rows (texts broken into lines that fit or not); texts cut at either
    // end; a disabled view; right to left; the same cells painted again from the cache.
    for (int variant = 0; variant < 9; ++variant) {
        SCOPED_TRACE(variant);
        QImage images[2];
        for (int side = 0; side < 2; ++side) {
            GridTableView view;
            if (side == 0)
                view.setItemDelegate(new PreviousDelegate(&view));
            else
                view.setItemDelegate(new TextCellDelegate(&view));
            view.setModel(&model);
            view.setSelectionBehavior(QAbstractItemView::SelectRows);
            view.setColumnWidth(1, variant == 3 ? 60 : 140);
            view.verticalHeader()->setDefaultSectionSize(variant == 2 ? 60 : variant == 3 ? 18 : 30);
            view.setTextElideMode(variant == 4 ? Qt::ElideLeft : Qt::ElideRight);
            view.setWordWrap(variant != 1);
            view.setEnabled(variant != 5);
            view.setLayoutDirection(variant == 6 ? Qt::RightToLeft : Qt::LeftToRight);
            view.resize(700, 460);
            view.show();
            view.selectRow(variant == 0 ? 0 : variant == 1 ? 6 : 4 + variant % 3);  // row 6: a cut text
            if (variant == 7) view.setFocus();
            QApplication::setActiveWindow(variant == 8 ? &elsewhere : static_cast<QWidget*>(&view));
            QApplication::processEvents();
            if (variant == 7) view.viewport()->grab();  // the cache filled by one paint, then used
            images[side] = view.viewport()->grab().toImage();
        }
        const QRect box = Differing(images[0], images[1]);
        EXPECT_EQ(images[0], images[1]) << "differs within " << box.x() << "," << box.y() << " " << box.width() << "x"
                                        << box.height();
    }
}

namespace {

// A grid that tells its delegate the area each repaint covers, as the sales grid does.
class AreaGrid : public GridTableView {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        const TextCellDelegate::RepaintArea area(itemDelegate(), event->region());
        GridTableView::paintEvent(event);
    }
};

}  // namespace

// A repaint of a thin band, across rows or down columns, leaves the same pixels as painting
// the whole grid: a text is left out only where none of its ink could fall in the band.
TEST(TextCellDelegate, ARepaintOfAThinBandShowsWhatAWholeRepaintShows)
{
    const TestFont font;
    ASSERT_TRUE(font.loaded()) << "Liberation Sans (fonts-liberation) is not installed";
    QStandardItemModel model(8, 6);
    Fill(model);
    AreaGrid view;
    view.setItemDelegate(new TextCellDelegate(&view));
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.verticalHeader()->setDefaultSectionSize(44);
    view.setWordWrap(true);
    view.resize(700, 400);
    view.show();
    view.selectRow(2);
    QApplication::processEvents();
    QWidget* viewport = view.viewport();
    const QImage whole = viewport->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<QRect> bands;
    for (int y = 0; y < whole.height(); y += 2) bands.emplace_back(0, y, whole.width(), 2);
    for (int x = 0; x < whole.width(); x += 5) bands.emplace_back(x, 0, 2, whole.height());
    int differing = 0;
    for (const QRect& band : bands) {
        QImage again = whole;
        viewport->render(&again, band.topLeft(), QRegion(band), QWidget::DrawChildren);
        if (again != whole) {
            ++differing;
            ADD_FAILURE() << "the band at " << band.x() << "," << band.y() << " " << band.width() << "x"
                          << band.height() << " differs";
            if (differing > 5) break;
        }
    }
    EXPECT_EQ(differing, 0);
}

// A column widened or narrowed (a grid fitted to a new text) paints its cells as a grid
// laid out at the new widths from the start: a line laid out whole before is placed anew,
// and one the new width no longer holds is cut or broken into lines as it should be.
TEST(TextCellDelegate, ACellsNewWidthShowsWhatAFreshPaintShows)
{
    const TestFont font;
    ASSERT_TRUE(font.loaded()) << "Liberation Sans (fonts-liberation) is not installed";
    QStandardItemModel model(10, 6);
    Fill(model);
    const auto paint = [&](bool wraps, const std::vector<int>& widths, const std::vector<int>& before) {
        GridTableView view;
        view.setItemDelegate(new TextCellDelegate(&view));
        view.setModel(&model);
        view.setWordWrap(wraps);
        view.verticalHeader()->setDefaultSectionSize(44);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // the same view whatever the widths
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.resize(900, 460);
        const auto lay = [&](const std::vector<int>& w) {
            for (int c = 0; c < int(w.size()); ++c) view.setColumnWidth(c, w[size_t(c)]);
        };
        lay(before.empty() ? widths : before);
        view.show();
        QApplication::processEvents();
        if (!before.empty()) {
            view.viewport()->grab();
            lay(widths);
            QApplication::processEvents();
        }
        return view.viewport()->grab().toImage();
    };
    const std::vector<int> wide {140, 420, 120, 160, 150, 90}, narrow {60, 90, 40, 70, 120, 50};
    for (const bool wraps : {false, true})
        for (const auto& [from, to] : {std::pair(wide, narrow), std::pair(narrow, wide)}) {
            SCOPED_TRACE(wraps ? "wrapped" : "cut");
            const QImage again = paint(wraps, to, from), fresh = paint(wraps, to, {});
            const QRect box = Differing(again, fresh);
            EXPECT_EQ(again, fresh) << "differs within " << box.x() << "," << box.y() << " " << box.width() << "x"
                                    << box.height();
        }
}
