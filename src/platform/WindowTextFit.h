#pragma once
// A window's texts kept whole in the boxes, tabs and grid columns its designed layout made
// too narrow for today's fonts: the box or column grows into the free room its layout has,
// and where that is not enough the text steps down, never cut.
#include <QList>
#include <functional>

#include "platform/Fonts.h"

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
// they had when first fitted, or as the window set them since; the header keeps the
// height of its designed type meanwhile, so the grid's view does not move), and what is still
// missing widens the columns past the grid's view, which then scrolls (a grid that
// never scrolls sideways shows its bar from then on until its texts fit its view again in
// their designed type; it leaves a column laid out past its view as it is). A grid of at
// most maxRows rows is measured whole, a longer one maxRows rows from the top row in view;
// a grid not shown is not fitted.
void FitColumnsToTexts(QTableView* grid, const QList<int>& designedWidths, int maxRows = 500);
// Fits them again by itself, once the events queued have run, whenever the grid's cells,
// its model, its width or its top row change; designedWidths gives the widths of the
// moment. typingRow, when given, names the row whose cells boxes typed into cover (-1 for
// none): its texts are not measured, and its changes fit nothing, until it is left.
// coveredColumns, when given, names the columns of that row the boxes cover: the row's other
// cells (a line's total worked out as it is typed) are measured and fitted as they change.
void KeepColumnsWhole(QTableView* grid, std::function<QList<int>()> designedWidths, int maxRows = 500,
                      std::function<int()> typingRow = {}, QList<int> coveredColumns = {});
// Names the columns of words (names) that give their room to the figures beside them: once
// the grid's type is down to its floor and its figures still do not fit its view, these
// columns narrow (their texts shortened, visibly, with "…"), never below their heading,
// before any column is pushed past the view. A figure is never shortened.
void LetColumnsYield(QTableView* grid, const QList<int>& columns);
// Lays out a grid kept whole as designed and fits it at once, as FitColumnsToTexts after
// every column was set to its designed width, through its kept fitting (what it measured
// before is not measured again, and a column is resized only when its width changes);
// false, doing nothing, for a grid not kept whole. Asked while that grid is being fitted (a
// font it sets resizes the grid), it is done once that fitting has ended.
bool FitKeptColumnsNow(QTableView* grid);
// Makes ready each smaller type a grid kept whole may step down to (its cells' and its
// header's): the first step down, at a line a cashier just typed, then loads no font, draws
// no glyph for the first time and measures again none of the texts the grid showed when it
// was made ready (its rows' numbers, its headings). For a moment nothing waits on.
void PrepareSmallerTypes(QTableView* grid);
