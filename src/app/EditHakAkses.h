#pragma once
// "Edit Hak Akses": edits the 22 rights of an existing cashier.
#include "app/RightsBoxes.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QPushButton;

class EditHakAkses : public QWidget {
    Q_OBJECT
public:
    EditHakAkses();

    QComboBox* cboUser;  // the cashiers; choosing one shows its rights
    QGroupBox* Frame1;  // "Hak Akses"
    RightsBoxArray Check1;  // Check1(0) .. Check1(21)
    QPushButton* Command1;  // "Simpan"
    QPushButton* Command3;  // "Keluar"

public:
    void simpan();

private:
    void showRights(int index);
    QStringList flags_;  // stored RightsFlags per entry of cboUser
};
