#pragma once
// The skeleton every picker shares: a blue heading strip, "Pencarian Data :" with a search
// box, the list, and the blue "PILIH" and "KELUAR" buttons below it. A tool window without
// border or task-bar entry, not modal, centred on its screen when shown. "PILIH" starts
// hidden: the opener shows it. "KELUAR" closes the window; a double click on a row
// chooses it. The picker itself supplies its columns, its searches, its keys (through
// eventFilter on the search box and the list) and what choosing a row does.
// A picker may keep its widgets when closed (keepWhenClosed): building and laying out a
// list, a search box and styled buttons costs several times what showing them does. The
// closed window leaves the registry as a deleted one would, is put back as newly built
// and hidden, and its next opening (open<P>()) loads it again as a new one would.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/PickerGrid.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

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

    // The picker of kind P: the open one, else the one kept from its last closing (loaded
    // again), else a new one. Not shown.
    template <class P> static P* open()
    {
        if (P* p = Windows::find<P>()) return p;
        if (P* p = Windows::reuse<P>()) {
            static_cast<PickerBase*>(p)->load();
            return p;
        }
        return Windows::get<P>();
    }

protected:
    explicit PickerBase(const PickerLayout& layout);

    // Closing keeps the window for the next opening instead of deleting it.
    void keepWhenClosed();
    // What an opening reads (the picker's Load): run by the picker's constructor and again
    // at each opening of a kept window.
    virtual void load() { }
    // Puts the picker back as newly built, before its load: a picker adds its own boxes
    // and result sets to the skeleton's search box, list, choose button, focus and size.
    virtual void resetAsNew();
    void closeEvent(QCloseEvent* event) override;

    // A row was chosen (double click; the picker calls it for its own keys and button).
    std::function<void(int row)> onRowChosen;
    // The current row changed (arrow keys, a click, a fill).
    std::function<void(int row)> onRowSelected;

    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* search_;
    SkinButton* choose_;
    QSize size_;
    int initialRows_ = 0;
    bool keepWhenClosed_ = false;
};
