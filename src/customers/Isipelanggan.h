#pragma once
// The customer entry window ("Isi Data Pelanggan"): a new customer, or the data, credit
// limit, receivable account and active flag of an existing one. Not modal; the list opens
// it and is refreshed after a save. Which save button shows is the window's mode.
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "core/CustomerStore.h"

class Isipelanggan : public QWidget {
    Q_OBJECT
public:
    Isipelanggan();

    // ISI BARU: shows the window, its Update button hidden; a window still open from an
    // edit keeps what it shows and offers no save.
    void showNew();
    // EDIT: fills the boxes from the loaded customer and switches to edit mode.
    void showEdit(const LoadedCustomer& customer);

    // Saves of the two modes (the clicks of cmdsimpan and cmdupdate).
    void SaveNewCustomer();
    void UpdateCustomer();

    QLabel* lblDataPelanggan;
    QLineEdit *txtperkiraan, *deskripsi, *txtkode, *Text1, *txtnama, *txtbataskredit, *txtketerangan, *txtkota,
        *txtpropinsi, *txtkodepos, *txtkontak, *txttelepon, *txtfax, *txtemail, *kodes, *namas;
    QPlainTextEdit* txtalamat;
    QDateEdit* DTPicker1;
    QPushButton *Command1, *Command2, *cmdsimpan, *cmdupdate, *cmdkeluar;
    QFrame *Frame2, *Frame3;
    QRadioButton *Option1, *Option2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CustomerRecord gather() const;
    // The credit limit reads (or is empty); otherwise its refusal, the focus in the box.
    bool limitReads();
    void checkDuplicate();
    void resetAfterSave(const QString& lastCode);
    void openAccountPicker();
    std::optional<LoadedCustomer> loaded_;
};
