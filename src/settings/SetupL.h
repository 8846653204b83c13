#pragma once
// "Setup Nota Penjualan": the store's receipt header and footer lines and this station's
// receipt-printer settings. Preview or direct printing; the direct-print frame (feed
// lines, drawer and cutter codes, paper kind) is editable only with direct printing.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "core/ReceiptSetup.h"

class SkinButton;

class SetupL : public QWidget {
    Q_OBJECT
public:
    SetupL();

    ReceiptSetupValues values() const;
    void show(const ReceiptSetupValues& v);
    using QWidget::show;

    // "Simpan".
    void SaveReceiptSettings();

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;
    QLineEdit *tCD1, *tCD2, *tCD3, *tCD4, *tCD5, *tCP1, *tCP2, *tCP3, *tCP4, *tCP5;
    QRadioButton *Option1, *Option2;
    QGroupBox *Frame2, *Frame3;
    QCheckBox *Check1, *Check2, *chkCtk80;
    QLabel* lblPrinter;
    QComboBox* cboPrinter;  // "(Printer default)", then the spooler's queues
    SkinButton *Command1, *Command2;

private:
    // Rebuilds cboPrinter: the default entry, the queues, and the chosen name kept listed
    // (marked when the spooler's answer lacks it).
    void fillQueueList();

    QString chosenQueue_;
    QStringList queues_;
    bool queuesListed_ = false;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
