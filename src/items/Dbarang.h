#pragma once
// The item list: every active item, its search, and the buttons acting on the selected
// item (the item of the grid's current row, its code in column 1).
#include "core/ItemMaster.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableView;
class Recordset;
class SkinButton;

class ItemListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Shows rows in place of the listed ones; gives the previous rows back to be freed.
    std::vector<ItemListRow> setRows(std::vector<ItemListRow> rows);
    const std::vector<ItemListRow>& rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // Cell text as the list shows it.
    QString cellText(int row, int column) const;
    bool numbered = false;  // column 0 carries row numbers up to 199
    QList<QFont> headerFonts;  // per column: its heading's font, fitted to the column

private:
    std::vector<ItemListRow> rows_;
};

class Dbarang : public QWidget {
    Q_OBJECT
public:
    explicit Dbarang(QWidget* parent = nullptr);
    ~Dbarang() override;

    void isi_data();
    void tampil();
    void cari();
    // The selected item's code; empty without a data row.
    QString selectedCode() const;
    // GONDOLA: the shelf label (three prices, or one with an optional promo band).
    void shelfLabel();
    // BARCODE: the barcode label.
    void barcodeLabel();
    // Enter in `Text2`: the promo label's normal price rewritten in "standard" when it is a
    // price; any other text is kept as typed (the label prints it so) and the reason shown.
    void normalPrice();

    QFrame* Frame1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Text1;
    SkinButton* Command3;
    QProgressBar* P1;
    QTableView* flexgrid;
    SkinButton* cmdisi;
    SkinButton* Command2;
    SkinButton* cmdkoreksi;
    SkinButton* cmdkartu;
    SkinButton* Com_update;
    SkinButton* cmd_label;
    SkinButton* Command4;
    SkinButton* cmdBarcode;
    QLabel* Label4;
    QLineEdit* Text2;
    ItemListModel* model;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_rows(std::vector<ItemListRow> rows);
    // An opening of another subsystem given the selected item's code (ui/ItemEditorPeers.h).
    void openForSelected(void (*open)(const QString& kode));
    void updateStock();
    // Re-opens the label result set on the selected item; false (message shown) when
    // there is no data row or the item is gone.
    bool openLabelRows();

    std::unique_ptr<Recordset> labelRs_;
    QList<SkinButton*> pointerButtons() const;
};

// Lets the item editors reach the open item list after their work (ui/ItemEditorPeers.h):
// installed with the other subsystems' entry points at start-up.
void InstallItemList();
