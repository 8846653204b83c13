#pragma once
// The code lists of the item master (groups, departments): a grid of codes and names, a
// search box, and TAMBAH, EDIT, HAPUS and KELUAR over an entry window. What differs between
// them is their names, their columns and the store behind them.
#include "data/Connection.h"

#include <QWidget>

#include <functional>
#include <utility>

enum class SaveOutcome;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class CodeListWindow : public QWidget {
    Q_OBJECT
public:
    void isi_data();
    void tampil();
    void cari1();

    QTableWidget* flexgrid;
    QLineEdit* Text2;
    QPushButton *Command1, *cmdEdit, *cmdhapus, *cmdkeluar;

protected:
    struct Kind {
        QString objectName;
        QString caption;  // the window's title and its heading band's text
        QString headingName;  // the heading band's objectName
        QStringList columns;  // captions; the first, hidden, column holds the row's key
        QList<int> widths;  // in twips, 0 for a hidden column
        QString noun;  // what a row is, in the database failures' "what was being done"
        const char* openingWhere;  // the log's words for opening the database
    };
    CodeListWindow(const Kind& kind, QWidget* parent);
    // Opens the database and fills the grid: the last step of a list's constructor.
    void load();

    virtual QList<QStringList> allRows(const ConnectionPtr& conn) = 0;
    virtual QList<QStringList> foundRows(const ConnectionPtr& conn, const QString& text) = 0;
    // What opens the entry window in update mode on the grid's row r (-1 when none is
    // current), or nothing when that row is no longer stored.
    virtual std::function<void()> editorFor(const ConnectionPtr& conn, int r) = 0;
    virtual SaveOutcome remove(const ConnectionPtr& conn, int r) = 0;
    // Whether, after a removal, the list has no row left to say so.
    virtual bool nothingLeft(const ConnectionPtr&) { return false; }

    QLabel* heading;
    QLabel* searchLabel;

private:
    void edit();
    void hapus();

    Kind kind_;
};

// An entry window's save (SIMPAN or UPDATE) of a group or department. A database failure is
// shown ("menyimpan " + noun), so is a refused outcome: Incomplete as "Data harus dilengkapi ! ",
// the others in the window's own words (refusals); each gives false. A row gone meanwhile
// (NotFound) is said and gives true: the window goes on as after a save.
bool SaveCodeEntry(QWidget* window, const QString& noun, const std::function<SaveOutcome()>& save,
                   const QList<std::pair<SaveOutcome, QString>>& refusals);
