#pragma once
// The card-type pickers of the sales screen's card payments, credit and debit, and the
// window isidebit that adds a card type. A picker reads its list when it opens, hands the
// chosen type's name to the opener's card box and puts the cursor in its number box.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "ui/PickerBase.h"

class CardTypePicker : public PickerBase {
    Q_OBJECT
public:
    QLineEdit* Text1;  // code of the highlighted type (hidden)
    QLineEdit* Text2;  // name of the highlighted type (hidden)
    SkinButton* cmdpilih;
    SkinButton* cmdbaru;  // adds a type (isidebit)

    // Hands the highlighted type to the opener's boxes and closes.
    void Pilih();

protected:
    CardTypePicker(const PickerLayout& layout, const QString& jenis, int codeWidth, int nameWidth,
                   const QString& newCaption);
    void openWith(QLineEdit* nameBox, QWidget* numberBox);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectRow(int row);
    QString jenis_;
    QPointer<QLineEdit> nameBox_;
    QPointer<QWidget> numberBox_;
};

class credit : public CardTypePicker {
    Q_OBJECT
public:
    credit();
    static credit* Open(QLineEdit* nameBox, QWidget* numberBox);
};

class Debit : public CardTypePicker {
    Q_OBJECT
public:
    Debit();
    static Debit* Open(QLineEdit* nameBox, QWidget* numberBox);
};

class isidebit : public QWidget {
    Q_OBJECT
public:
    isidebit();
    QRadioButton* Option1;  // "Debit Card"
    QRadioButton* Option2;  // "Credit Card"
    QLineEdit* Text1;  // code
    QLineEdit* Text2;  // name
    QPushButton* Command1;  // "Simpan", shown by the opening picker
    QPushButton* command2;  // "Keluar"
    void Simpan();
};

// Makes these the sales screen's card-type pickers (CardTypePickers::Install).
void InstallCardTypePickers();
