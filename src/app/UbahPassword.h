#pragma once
// "Ubah Password": changes a user's password after checking the present one, and leads
// to adding a cashier and to editing a cashier's rights.
#include <QWidget>

class QLineEdit;
class QPushButton;

class UbahPassword : public QWidget {
    Q_OBJECT
public:
    UbahPassword();

    QLineEdit* txtuser;
    QLineEdit* txtPassword;
    QLineEdit* baru1;
    QLineEdit* baru2;
    QPushButton* Command3;  // "Tambah User"
    QPushButton* Command4;  // "Edit Hak Akses"
    QPushButton* Command1;  // "Simpan"
    QPushButton* Command2;  // "Keluar"

public:
    void simpan();

private:
    void baru2Enter();
};
