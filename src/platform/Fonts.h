#pragma once
// The program's typefaces and the fitting of a text to its box.
//
// Windows and layouts are designed in Arial and Calibri (and a few layouts in Times New
// Roman); the program draws each in its installed metric twin, so a text takes the room
// it was designed for: Liberation Sans, Carlito, Liberation Serif. InstalledFamily is the
// one place that maps a designed family to ours.
//
// A text wider than its box is never cut: FitPointSize gives the size at which it fits,
// which both the report engine and the windows' captions use.
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class QPaintDevice;

// The family drawn for a designed one ("Arial" -> "Liberation Sans", "Calibri" ->
// "Carlito", ...); a family without a twin is drawn as named.
QString InstalledFamily(const QString& designed);
// Every family the program draws with; each must be installed on the machine.
QStringList InstalledFamilies();

// A font of a designed family, drawn in its installed twin.
QFont DesignFont(const QString& designedFamily, double points, bool bold = false, bool italic = false);

// The windows' Arial and Calibri.
inline QFont SansFont(double points, bool bold = false, bool italic = false)
{
    return DesignFont(QStringLiteral("Arial"), points, bold, italic);
}
inline QFont CalibriFont(double points, bool bold = false, bool italic = false)
{
    return DesignFont(QStringLiteral("Calibri"), points, bold, italic);
}

// The width of text in font on device (the screen when null), in the device's pixels.
double TextWidth(const QFont& font, const QString& text, const QPaintDevice* device = nullptr);

// The size, in quarter points, at which text is at most width wide on device: the font's
// own when it fits, else the largest size below it that fits, but never below minPoints
// (the caller then finds more room). fits says whether the text fits at the size given.
double FitPointSize(const QFont& font, const QString& text, double width, double minPoints,
                    const QPaintDevice* device = nullptr, bool* fits = nullptr);

// font, or the largest smaller size of it at which text is whole in width: a caption is
// never cut, however narrow its box.
QFont FittedFont(const QFont& font, const QString& text, double width, const QPaintDevice* device = nullptr);

class QLabel;
class QLineEdit;
class QTableView;
class QTabWidget;
// Keeps a window's caption whole in its box as the box's width and text change: drawn
// in its designed font, or in the largest smaller size at which it fits.
void KeepCaptionWhole(QLabel* label);
void KeepCaptionWhole(QLineEdit* box);

// A window's texts in boxes the designed layout made too narrow for today's fonts: the box
// grows into the free room its layout has, and where that is not enough the text steps
// down, no further than this share of its designed size.
constexpr double kWindowFitFloor = 0.8;

// A line box that shows a value (a date, a total, a code) keeps it whole: the box asks its
// layout for the text's width whenever the text changes, and where the layout cannot give
// it the text steps down to kWindowFitFloor of its designed size.
void KeepTextWhole(QLineEdit* box);

// Every tab of tabs shows its caption whole: the bar asks for all its tabs' width instead
// of eliding or scrolling them, so its window grows to them.
void KeepTabsWhole(QTabWidget* tabs);

// Fits a grid's columns to the texts they show, header and cells. Each shown column starts
// at its designed width; one too narrow for its widest text grows, taking the room other
// columns' texts leave free. Where the free room is short the grid's and its header's
// fonts step down, no further than kWindowFitFloor of their designed sizes (the fonts
// they had when first fitted, or as the window set them since), and what is still
// missing widens the columns past the grid's view, which then scrolls (a grid that
// never scrolls sideways does so only until its texts fit its view again; it leaves a
// column laid out past its view as it is). The rows measured are maxRows from the top
// row in view; a grid not shown is not fitted.
void FitColumnsToTexts(QTableView* grid, const QList<int>& designedWidths, int maxRows = 500);
// Fits them again by itself, once the events queued have run, whenever the grid's cells,
// its model, its width or its top row change; designedWidths gives the widths of the
// moment. typingRow, when given, names the row whose cells boxes typed into cover (-1 for
// none): its texts are not measured, and its changes fit nothing, until it is left.
void KeepColumnsWhole(QTableView* grid, std::function<QList<int>()> designedWidths, int maxRows = 500,
                      std::function<int()> typingRow = {});
// Lays out a grid kept whole as designed and fits it at once, as FitColumnsToTexts after
// every column was set to its designed width, through its kept fitting (what it measured
// before is not measured again, and a column is resized only when its width changes);
// false, doing nothing, for a grid not kept whole. Asked while that grid is being fitted (a
// font it sets resizes the grid), it is done once that fitting has ended.
bool FitKeptColumnsNow(QTableView* grid);
