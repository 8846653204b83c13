// A window's texts fitted to their boxes: the walk that reads them back finds a cut text
// of every kind it reads, and the fitting of value boxes, tabs and grid columns makes
// each whole, growing into free room first and stepping the type down no further than
// 80 %.
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "platform/WindowTextFit.h"
#include "support/TextWalk.h"

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

bool cutIn(const std::vector<CutText>& cuts, const QString& where)
{
    for (const CutText& c : cuts)
        if (c.where.contains(where)) return true;
    return false;
}

QTableWidget* saleLikeGrid(QWidget* parent, const QStringList& cells)
{
    auto* grid = new QTableWidget(2, cells.size(), parent);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setFont(SansFont(12));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    for (int c = 0; c < cells.size(); ++c) grid->setItem(0, c, new QTableWidgetItem(cells[c]));
    return grid;
}

// Lays grid out alone in w, width wide, and shows it.
void showAlone(QWidget& w, QTableWidget* grid, int width)
{
    auto* lay = new QVBoxLayout(&w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(grid);
    w.resize(width, 120);
    w.show();
    settle();
}

// Kode, Nama, Total laid out as 20 %, 60 %, 20 % of the grid's view.
QList<int> fifths(const QTableView* grid)
{
    const int view = grid->viewport()->width();
    return QList<int> {view / 5, view * 3 / 5, view / 5};
}

TEST(WindowFit, TheWalkFindsACutTextOfEveryKind)
{
    QWidget w;
    w.setObjectName(QStringLiteral("w"));
    w.resize(420, 320);
    auto* label = new QLabel(QStringLiteral("Informasi Keluar Masuk Barang"), &w);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 0, 60, 20);
    auto* button = new QPushButton(QStringLiteral("Update Kartu Penjualan Cashier"), &w);
    button->setObjectName(QStringLiteral("button"));
    button->setGeometry(0, 24, 80, 30);
    auto* box = new QLineEdit(QStringLiteral("30-Nov-2026"), &w);
    box->setObjectName(QStringLiteral("box"));
    box->setGeometry(0, 60, 40, 24);
    auto* tabs = new QTabWidget(&w);
    tabs->setObjectName(QStringLiteral("tabs"));
    for (const char* t : {"Perkiraan Penghubung", "Option Lain", "Ubah Image (Gambar)"})
        tabs->addTab(new QWidget, QString::fromLatin1(t));
    tabs->setGeometry(0, 90, 200, 60);
    auto* grid = saleLikeGrid(&w, {QStringLiteral("1030045"), QStringLiteral("20,500.00")});
    grid->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Keterangan")});
    grid->setGeometry(0, 160, 400, 100);
    grid->setColumnWidth(0, 30);
    grid->setColumnWidth(1, 40);
    auto* past = new QLabel(QStringLiteral("Total"), &w);  // half past the window's edge
    past->setObjectName(QStringLiteral("past"));
    past->setGeometry(400, 270, 60, 20);
    w.show();
    settle();

    const std::vector<CutText> cuts = FindCutTexts(&w);
    for (const char* where : {"w/label", "w/button", "w/box", "w/tabs", "grid cell 0,0", "grid cell 0,1",
                              "grid column 1 (header)", "w/past"})
        EXPECT_TRUE(cutIn(cuts, QLatin1String(where))) << where << " not found cut in:\n"
                                                       << DescribeCutTexts(cuts).toStdString();

    // The same texts with room enough read back whole.
    label->setGeometry(0, 0, 400, 20);
    button->setGeometry(0, 24, 400, 30);
    box->setGeometry(0, 60, 200, 24);
    KeepTabsWhole(tabs);
    tabs->setGeometry(0, 90, tabs->minimumSizeHint().width(), 60);
    w.resize(std::max(420, tabs->width()), 320);
    grid->setColumnWidth(0, 120);
    grid->setColumnWidth(1, 140);
    past->setGeometry(300, 270, 60, 20);
    settle();
    EXPECT_EQ(DescribeCutTexts(FindCutTexts(&w)), QString());
}

// A grid that never scrolls sideways: a column too narrow for its texts takes the room its
// neighbours' texts leave free, and the grid keeps its designed type while the free room
// covers what is missing; where it does not, the type steps down, never below 80 %, and
// what is still missing lies past the view, which then scrolls.
TEST(WindowFit, GridColumnsTradeFreeRoomThenStepTheTypeDownNoFurtherThan80Percent)
{
    struct Case {
        const char* name;
        int gridWidth;
        bool keepsItsType;
    };
    for (const Case& c : {Case {"free room enough", 420, true}, Case {"type steps down", 200, false},
                          Case {"no room at all", 120, false}}) {
        SCOPED_TRACE(c.name);
        QWidget w;
        w.setObjectName(QStringLiteral("w"));
        auto* grid
            = saleLikeGrid(&w, {QStringLiteral("103004"), QStringLiteral("Gula"), QStringLiteral("20,500,000.00")});
        grid->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Total")});
        showAlone(w, grid, c.gridWidth);
        const QFont designed = grid->font();
        KeepColumnsWhole(grid, [grid] { return fifths(grid); });
        settle();
        EXPECT_GE(grid->font().pointSizeF(), designed.pointSizeF() * kWindowFitFloor - 0.01);
        EXPECT_EQ(grid->font() == designed, c.keepsItsType) << grid->font().pointSizeF();
        EXPECT_EQ(DescribeCutTexts(FindCutTexts(&w)), QString());
        // With no room at all even at 80 % the grid scrolls to what lies past its view.
        EXPECT_EQ(grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff, c.gridWidth < 150);

        // A new text refits the columns by itself.
        if (c.keepsItsType) {
            grid->item(0, 0)->setText(QStringLiteral("8991234567890"));
            settle();
            EXPECT_EQ(DescribeCutTexts(FindCutTexts(&w)), QString());
        }
    }
}

// A grid whose header a style sheet pads and borders, as the sales screen's: each heading
// is whole within its padding, its room taken from a column whose texts leave some free.
TEST(WindowFit, HeadingsAreWholeWithinTheirStyleSheetsPadding)
{
    QWidget w;
    w.setObjectName(QStringLiteral("w"));
    auto* grid = saleLikeGrid(&w,
                              {QStringLiteral("1"), QStringLiteral("Gula"), QStringLiteral("2"), QStringLiteral("0"),
                               QStringLiteral("7.00")});
    grid->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Nama"), QStringLiteral("Jumlah"),
                                     QStringLiteral("Disc(%)"), QStringLiteral("Total")});
    grid->horizontalHeader()->setFont(SansFont(11, true));
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { border: 0; border-right: 1px solid #7fa3e6; padding: 4px; }"));
    showAlone(w, grid, 420);
    // Each heading's column laid out just wide enough for its text and the style's margins
    // alone; the name's column has room to spare.
    KeepColumnsWhole(grid, [grid] {
        const QFontMetrics fm(grid->horizontalHeader()->font());
        const int margins = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid) + 1;
        QList<int> widths;
        int used = 0;
        for (int c : {0, 2, 3, 4})
            used += fm.horizontalAdvance(grid->model()->headerData(c, Qt::Horizontal).toString());
        for (int c = 0; c < 5; ++c)
            widths << (c == 1
                           ? grid->viewport()->width() - used - 4 * margins
                           : fm.horizontalAdvance(grid->model()->headerData(c, Qt::Horizontal).toString()) + margins);
        return widths;
    });
    settle();
    EXPECT_EQ(DescribeCutTexts(FindCutTexts(&w)), QString());
    EXPECT_EQ(grid->font().pointSizeF(), SansFont(12).pointSizeF()) << "room enough without a smaller type";
}

// The row typed into is left out of the fit until it is left: a line placed into it from
// code, after which the typing moves on at once and nothing else changes (a recalled
// sale's last line), is fitted then, its figures whole.
TEST(WindowFit, ATypedRowLeftRightAfterItsChangeIsFitted)
{
    int typing = 0;
    QWidget w;
    w.setObjectName(QStringLiteral("w"));
    auto* grid = saleLikeGrid(&w, {QStringLiteral("1"), QStringLiteral("Gula"), QStringLiteral("7.00")});
    grid->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Total")});
    showAlone(w, grid, 420);
    KeepColumnsWhole(
        grid, [grid] { return fifths(grid); }, 500, [&typing] { return typing; });
    settle();
    grid->item(0, 2)->setText(QStringLiteral("20,500,000.00"));
    typing = 1;
    settle();
    EXPECT_EQ(DescribeCutTexts(FindCutTexts(&w)), QString());

    // A long code typed into row 1 widens nothing while it is typed, also when another row's
    // change fits the columns meanwhile; once the row is left it is fitted.
    const auto widths = [grid] {
        return QList<int> {grid->columnWidth(0), grid->columnWidth(1), grid->columnWidth(2)};
    };
    const QList<int> before = widths();
    grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("8991234567890123")));
    settle();
    grid->item(0, 2)->setText(QStringLiteral("20,500,000.01"));  // digits all as wide
    settle();
    EXPECT_EQ(widths(), before);
    typing = 2;
    grid->item(0, 2)->setText(QStringLiteral("20,500,000.02"));
    settle();
    EXPECT_GT(grid->columnWidth(0), before[0]);
    EXPECT_EQ(DescribeCutTexts(FindCutTexts(&w)), QString());
}

// A grid kept whole is fitted again after every change from what it remembers of its
// cells: after each change its columns and type are those a fresh fit gives, whether the
// change widened a column, gave its room back, stepped the type down and up again, moved
// rows in or out of view, or replaced the rows.
TEST(WindowFit, AKeptGridFitsAsAFreshFitAfterEveryChange)
{
    QWidget w;
    auto* grid
        = saleLikeGrid(&w, {QStringLiteral("103004"), QStringLiteral("Gula pasir"), QStringLiteral("20,500.00")});
    grid->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Total")});
    grid->setWordWrap(true);  // names wrap at their blanks
    showAlone(w, grid, 300);
    const auto designed = [grid] { return fifths(grid); };
    KeepColumnsWhole(grid, designed);
    settle();
    const QString wideName = QStringLiteral("Minyak goreng kemasan isi ulang dua liter");
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a long code", [&] { grid->item(0, 0)->setText(QStringLiteral("8991234567890")); }},
        {"the code short again", [&] { grid->item(0, 0)->setText(QStringLiteral("1")); }},
        {"a second row", [&] { grid->setItem(1, 2, new QTableWidgetItem(QStringLiteral("1,250,000,000.00"))); }},
        {"a name too wide for the room", [&] { grid->item(0, 1)->setText(wideName + wideName); }},
        {"the name short again", [&] { grid->item(0, 1)->setText(QStringLiteral("Gula")); }},
        {"the widest row removed", [&] { grid->removeRow(1); }},
        {"a wide row inserted above",
         [&] {
             grid->insertRow(0);
             grid->setItem(0, 2, new QTableWidgetItem(QStringLiteral("9,999,999,999,999.99")));
         }},
        {"an empty row inserted above it", [&] { grid->insertRow(0); }},
        {"the wide row removed from between", [&] { grid->removeRow(1); }},
        {"rows added below",
         [&] {
             grid->setRowCount(40);
             grid->setItem(39, 0, new QTableWidgetItem(QStringLiteral("123456789012345")));
         }},
        {"scrolled to the bottom", [&] { grid->scrollToBottom(); }},
        {"back to the top", [&] { grid->scrollToTop(); }},
        {"rows replaced",
         [&] {
             grid->clearContents();
             grid->setItem(0, 2, new QTableWidgetItem(QStringLiteral("7.00")));
         }},
        {"a wider window", [&] { w.resize(520, 120); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        settle();
        QList<int> kept;
        for (int c = 0; c < 3; ++c) kept << grid->columnWidth(c);
        const QFont keptFont = grid->font();
        FitColumnsToTexts(grid, designed());
        QList<int> fresh;
        for (int c = 0; c < 3; ++c) fresh << grid->columnWidth(c);
        EXPECT_EQ(kept, fresh);
        EXPECT_EQ(keptFont, grid->font());
    }
}

// A grid typed into line after line keeps its view still: its header keeps the height of
// its designed type when the type steps down, a grid let scroll keeps its bar while its
// texts need a smaller type (a bar coming and going would resize the view at each line),
// and a grid measured whole keeps its columns as it scrolls.
TEST(WindowFit, AKeptGridsViewStaysStillAsItsTextsComeAndGo)
{
    QWidget w;
    auto* grid = saleLikeGrid(&w, {QStringLiteral("1"), QStringLiteral("Gula"), QStringLiteral("7.00")});
    grid->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Total")});
    grid->horizontalHeader()->setFont(SansFont(11, true));
    showAlone(w, grid, 200);
    KeepColumnsWhole(grid, [grid] { return fifths(grid); });
    settle();
    const QFont designed = grid->font();
    const int viewHeight = grid->viewport()->height();
    const int headerHeight = grid->horizontalHeader()->height();
    const QString wide = QStringLiteral("Minyak goreng kemasan isi ulang dua liter");
    struct Step {
        const char* name;
        QStringList cells;
        bool designedType;
        bool bar;
    };
    for (const Step& s : {Step {"texts that fit", {"1", "Gula", "7.00"}, true, false},
                          Step {"a total that steps the type down", {"103004", "Gula", "20,500,000.00"}, false, false},
                          Step {"a name too wide even at the floor", {"103004", wide, "20,500,000.00"}, false, true},
                          Step {"the type still stepped down", {"103004", "Gula", "20,500,000.00"}, false, true},
                          Step {"texts that fit the designed type", {"1", "Gula", "7.00"}, true, false}}) {
        SCOPED_TRACE(s.name);
        for (int c = 0; c < 3; ++c) grid->item(0, c)->setText(s.cells[c]);
        settle();
        EXPECT_EQ(grid->font() == designed, s.designedType) << grid->font().pointSizeF();
        EXPECT_EQ(grid->horizontalScrollBar()->isVisible(), s.bar);
        EXPECT_EQ(grid->horizontalHeader()->height(), headerHeight);
        if (!s.bar) {
            EXPECT_EQ(grid->viewport()->height(), viewHeight);
        }
        EXPECT_EQ(DescribeCutTexts(FindCutTexts(&w)), QString());
    }

    // Forty rows are measured whole: a wide code far below the view widens its column before
    // it is scrolled to, and scrolling moves no column.
    grid->setRowCount(40);
    grid->setItem(39, 0, new QTableWidgetItem(QStringLiteral("8991234567890")));
    settle();
    QList<int> atTop;
    for (int c = 0; c < 3; ++c) atTop << grid->columnWidth(c);
    grid->scrollToBottom();
    settle();
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grid->columnWidth(c), atTop[c]) << c;
    EXPECT_EQ(DescribeCutTexts(FindCutTexts(&w)), QString());
}

// A grid that wraps its cells' words gives a name the width a halving of the widths,
// each tested by laying the name out, ends on: the narrowest at which the name wraps into
// its row's height, to within a pixel, whatever its blanks and letters.
TEST(WindowFit, AWrappedNameGetsTheNarrowestWidthItsRowHolds)
{
    const QString names[] = {QStringLiteral("Gula pasir"),
                             QStringLiteral("Minyak goreng kemasan isi ulang dua liter"),
                             QStringLiteral("Kopi  Kapal Api Special Mix 10x25g"),
                             QStringLiteral("Sabun Mandi Lifebuoy Merah "),
                             QStringLiteral("Éclair cokelat — Ñandú & teh"),
                             QStringLiteral("AQUA600ML AQUA600ML AQUA600ML AQUA600ML")};
    for (const int rowHeight : {34, 52}) {
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString() + " " + std::to_string(rowHeight));
            QWidget w;
            auto* grid = saleLikeGrid(&w, {QStringLiteral("1"), name});
            grid->setWordWrap(true);
            grid->horizontalHeader()->hide();
            grid->verticalHeader()->setDefaultSectionSize(rowHeight);
            showAlone(w, grid, 900);
            // The name's column is laid out narrow, beside one with room to spare.
            KeepColumnsWhole(grid, [grid] { return QList<int> {grid->viewport()->width() - 40, 40}; });
            settle();
            const QFontMetricsF fm(grid->font(), grid);
            const int chrome = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
            const auto fits = [&](double width) {
                return fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, name).height() <= rowHeight;
            };
            double lo = 0;
            for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                lo = std::max(lo, fm.horizontalAdvance(word));
            double hi = fm.horizontalAdvance(name);
            if (fits(lo)) hi = lo;
            while (hi - lo > 1) {
                const double mid = (lo + hi) / 2;
                (fits(mid) ? hi : lo) = mid;
            }
            EXPECT_EQ(grid->columnWidth(1), int(std::ceil(hi + chrome)));
        }
    }
}

// A value box its layout made narrow (as a date's box beside a wide neighbour) grows into
// the layout's free room to show its text whole, in its own type.
TEST(WindowFit, AValueBoxGrowsIntoItsLayoutsFreeRoom)
{
    QWidget w;
    w.setObjectName(QStringLiteral("w"));
    auto* lay = new QHBoxLayout(&w);
    auto* caption = new QLabel(QStringLiteral("Tanggal"), &w);
    auto* box = new QLineEdit(&w);
    box->setObjectName(QStringLiteral("Text6"));
    box->setFont(SansFont(10));
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* wide = new QWidget(&w);
    lay->addWidget(caption);
    lay->addWidget(box);
    lay->addWidget(wide, 1);
    KeepTextWhole(box);
    w.resize(400, 40);
    w.show();
    settle();
    box->setText(QStringLiteral("30-Nov-2026"));
    settle();
    EXPECT_EQ(DescribeCutTexts(FindCutTexts(&w)), QString());
    EXPECT_EQ(box->font().pointSizeF(), 10.0);
}

}  // namespace
