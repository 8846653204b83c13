#pragma once
// The skeleton every picker shares: a blue heading strip, "Pencarian Data :" with a search
// box, the list, and the blue "PILIH" and "KELUAR" buttons below it. A tool window without
// border or task-bar entry, not modal, centred on its screen when shown. "PILIH" starts
// hidden: the opener shows it. "KELUAR" closes the window; a double click on a row
// chooses it. The picker itself supplies its columns, its searches, its keys (through
// eventFilter on the search box and the list) and what choosing a row does.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/PickerGrid.h"
#include "ui/SkinButton.h"

class Recordset;

struct PickerLayout {
    QString objectName;  // the window's objectName ("Dbarang3")
    QString title;  // the window title ("Pilih Barang")
    QString heading;  // the heading strip's text ("Daftar Barang")
    int widthTwips = 0, heightTwips = 0;  // the window's size in twips, 15 to a pixel
    int columns = 0;
    int initialRows = 0;  // empty rows the list starts with
    QString searchName;  // objectName of the search box
    QString chooseName;  // objectName of the "PILIH" button
};

class PickerBase : public QWidget {
    Q_OBJECT
public:
    QLabel* Label1;  // heading strip
    QLabel* Label2;  // "Pencarian Data :"
    PickerGrid* flexgrid;  // the list
    SkinButton* cmdkeluar;  // "KELUAR"

    QLineEdit* searchBox() const { return search_; }
    SkinButton* chooseButton() const { return choose_; }

    // One cell of a row: the text a column shows for the result set's current row.
    using CellOf = std::function<QString(const Recordset&)>;
    // Lists every row of rows (one CellOf per column, in column order; cells past them
    // empty), with signals blocked. Returns the number of rows.
    int fill(Recordset& rows, const std::vector<CellOf>& cells);

protected:
    explicit PickerBase(const PickerLayout& layout);

    // A row was chosen (double click; the picker calls it for its own keys and button).
    std::function<void(int row)> onRowChosen;
    // The current row changed (arrow keys, a click, a fill).
    std::function<void(int row)> onRowSelected;

    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* search_;
    SkinButton* choose_;
};
