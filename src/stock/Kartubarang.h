#pragma once
// The stock card ("Kartu Barang"): one item's stock-ledger rows over a range of dates with
// the balances before and after, the totals out and in and the number of rows; printed on
// "kmbarang". Opened from the item list for the selected item, showing today's movements;
// it only reads, apart from its posting button.
#include <QAbstractTableModel>
#include <QDate>
#include <QWidget>

#include "core/StockCardQuery.h"

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableView;
class SkinButton;

// The card's grid: id (hidden), Tanggal, No. Ref, Keluar, Masuk, Harga, Keterangan, Sisa,
// Waktu; every second row among the first ones striped, never the last.
class StockCardModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(std::vector<StockCardRow> rows);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    QString cellText(int row, int column) const;
    bool striped(int row) const;  // row from 0

private:
    std::vector<StockCardRow> rows_;
};

class Kartubarang : public QWidget {
    Q_OBJECT
public:
    Kartubarang();

    // The item list's KARTU BARANG: the card of the item, dated today.
    void OpenStockCard(const QString& kode);
    // Tampilkan: the range of the two pickers.
    void ShowStockCard();
    // Cetak: the range last shown, on "kmbarang".
    void PrintStockCard();
    // The grid's headings and widths.
    void tampil();
    // Update Kartu Penjualan Cashier: posts the sold lines, then shows the card again.
    void PostSoldLinesToStock();

    QLabel* lblKartuBarang;
    SkinButton* ComKeluar;
    QLabel *Label1, *Label2, *Label13, *Label15, *Label14;
    QLineEdit *Text2, *Text4, *Text8;
    QFrame* Frame2;
    QLabel *Label4, *Label5;
    QDateEdit *DTPicker1, *DTPicker2;
    SkinButton *Command1, *Command2, *Command3;
    QFrame* Frame5;
    QLabel *Label7, *Label19, *Label18, *Label17, *Label16, *Label20;
    QLineEdit *Text12, *txtkeluar, *txtmasuk, *Txtmutasi, *Text13;
    QFrame* Frame4;
    QLabel *Label21, *Label11, *Label12;
    QLineEdit *Text6, *Text7;
    QLabel* Label3;
    QTableView* flexgrid;
    StockCardModel* model;
    QLabel* Label24;
    QLineEdit *txtkeluar1, *txtmasuk1;
    QLabel *Label22, *Label23;
    QProgressBar* P1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Fills the grid and the boxes; `rounded` after Tampilkan.
    void showCard(const StockCard& card, bool rounded);
    QDate shownFrom_, shownTo_;
};
