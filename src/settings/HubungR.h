#pragma once
// "Setup Properties": the store settings window. Six tabs (account links, price tier
// names, barcode length, other options, pictures, pole display and weighing scale); it
// opens on "Option Lain". "Simpan" checks and stores everything at once and closes the
// window; "Keluar" only hides it, so the next opening shows the unsaved edits.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/StoreSettings.h"

class PolePort;
class SkinButton;

class HubungR : public QWidget {
    Q_OBJECT
public:
    HubungR();

    // The boxes gathered into values, and the values shown in the boxes.
    StoreSettingsValues values() const;
    void show(const StoreSettingsValues& v);
    using QWidget::show;

    // "Simpan".
    void SaveStoreSettings();
    // "Test": the pole display on the port typed in Text5 shows Text6.
    void PoleDisplayTest();

    // Tests: the port the pole test writes to (default MakePolePort).
    static void setPolePortMaker(std::function<std::unique_ptr<PolePort>(const QString&)> make);

    QTabWidget* SSTab1;
    QLineEdit *t1, *t2, *t3, *t4, *t5, *t6, *t7, *t8, *t9, *t10, *t11, *t12, *t16, *t17, *t18, *t19;
    SkinButton *Command1, *Command2, *Command6, *Command7, *Command8, *Command9, *Command13, *Command14;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10;
    QLineEdit *Text11, *Text12, *Text13, *Text14, *Text15;
    QLineEdit *txtket1, *txtket2, *txtket3, *txtPPN;
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *chkLockVoucher, *chkUbahHarga;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    SkinButton *Command5, *Command10, *Command11, *Command12;
    SkinButton *Command15, *cmd_test;
    SkinButton *Command3, *Command4;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* accountsTab();
    QWidget* tiersTab();
    QWidget* barcodeTab();
    QWidget* optionsTab();
    QWidget* picturesTab();
    QWidget* poleTab();
    void pickAccount(const QString& slot, QLineEdit* number, QLineEdit* description);
    void pickPicture(const QString& key, QLineEdit* mirror);
};
