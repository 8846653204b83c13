#pragma once
// Reads a shown window's texts back as the screen shows them: every label, button, check
// box, tab, group title, line box, list box and grid (header texts and the cells in view)
// whose text is wider than the room its widget gives it, measured in the widget's own font.
// A text that the window's edges or a parent cut off counts as cut too, and so does a grid
// column that lies past the grid's right edge.
#include <QString>
#include <QWidget>
#include <vector>

struct CutText {
    QString where;  // the widget's object path, and the cell or tab
    QString text;
    double needed = 0;  // pixels the text takes
    double room = 0;  // pixels its widget gives it
};

// checked, when given, counts the texts read back.
std::vector<CutText> FindCutTexts(QWidget* window, int* checked = nullptr);

// One line per cut text, for a test's failure message.
QString DescribeCutTexts(const std::vector<CutText>& cuts);

// Whether a window the program shows maximized has set its own geometry to the screen's
// available area, as it must where no window manager maximizes it.
bool FillsItsScreen(const QWidget* window);
