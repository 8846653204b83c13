#pragma once
// The customer list ("Daftar Pelanggan"): the active customers in code order, a search by
// code or name, and the way to the entry window (new or edit) and to the voucher card.
// Customers are never deleted here; in integrated mode the back-office program keeps them.
#include <QAbstractTableModel>
#include <QLineEdit>
#include <QTableView>
#include <QVector>
#include <QWidget>

#include <optional>

#include "core/CustomerStore.h"
#include "data/Recordset.h"
#include "ui/SkinButton.h"

// The list's rows as read, held compactly (thousands of customers are a few heap blocks);
// cells are formatted when the view asks for them: dates dd/MM/yyyy, the credit limit
// "standard" for the first rows the last fill chose to format, as stored for the rest.
class CustomerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The rows to show, in the list's column order. Returns the rows it held.
    CellBlock reset(CellBlock rows, int formattedLimits);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void setHeading(int column, const QString& text);
    // The cell as shown.
    QString text(int row, int column) const;

private:
    CellBlock rows_;
    QStringList headings_;
    int formatted_ = 0;
};

class Dpelanggan : public QWidget {
    Q_OBJECT
public:
    Dpelanggan();

    // Every active customer in code order, the first 500 credit limits formatted.
    void isi_data();
    // The same fill, credit limits as stored (after an update).
    void isi_data2();
    // The search by the text of Text1.
    void cari();
    // Headings of columns 1 to 6 and widths of columns 0 to 6.
    void tampil();

    QLineEdit* Text1;
    QTableView* flexgrid;
    CustomerListModel* model;
    SkinButton* Command3;  // REFRESH
    SkinButton* Command4;  // ISI BARU
    SkinButton* Command6;  // EDIT
    SkinButton* Command1;  // ISI BARU refusal (integrated mode)
    SkinButton* cmdkoreksi;  // EDIT refusal (integrated mode)
    SkinButton* cmdhapus;  // HAPUS refusal
    SkinButton* cmdkartuv;  // KARTU VOUCHER

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const QString& sql, const QVariantList& params, int formatted);
    void showRows(CellBlock rows, int formatted);
    void headings();
    void newCustomer();
    void editCustomer();
    void voucherCard();
    // The highlighted customer read afresh; nothing with no row highlighted, on a read
    // failure (shown) or when the customer is gone ("Data Tidak Ditemukan!", list refilled).
    std::optional<LoadedCustomer> highlightedCustomer();
};
