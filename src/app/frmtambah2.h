#pragma once
// "Tambah User (kasir)": adds a cashier with name, id, password and the 22 rights.
#include "app/RightsBoxes.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QGroupBox;

class frmtambah2 : public QWidget {
    Q_OBJECT
public:
    frmtambah2();

    QLineEdit* txtuser;
    QLineEdit* txtid;
    QLineEdit* baru1;
    QLineEdit* baru2;
    QGroupBox* Frame1;  // "Hak Akses"
    RightsBoxArray Check1;  // Check1(0) .. Check1(21)
    QPushButton* Command2;  // "Cek Semua" / "Un-Cek Semua"
    QPushButton* Command1;  // "Simpan"
    QPushButton* Command3;  // "Keluar"

    // The RightsFlags the boxes stand for.
    QString rightsFlags() const;

public:
    void cekSemua();
    void simpan();

private:
    void baru2Enter();
};
