#pragma once
// The card-type pickers of the sales screen's card payments, credit and debit, and the
// window isidebit that adds a card type. A picker reads its list when it opens and hands
// the chosen type's name to its opener, which decides what becomes of it.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/CardTypePickers.h"
#include "ui/PickerBase.h"

class CardTypePicker : public PickerBase {
    Q_OBJECT
public:
    QLineEdit* Text1;  // code of the highlighted type (hidden)
    QLineEdit* Text2;  // name of the highlighted type (hidden)
    SkinButton* cmdpilih;
    SkinButton* cmdbaru;  // adds a type (isidebit)

    // Hands the highlighted type's name to the opener and closes.
    void Pilih();

protected:
    CardTypePicker(const PickerLayout& layout, const QString& jenis, int codeWidth, int nameWidth,
                   const QString& newCaption);
    void openWith(CardTypePickers::Chosen chosen);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectRow(int row);
    QString jenis_;
    CardTypePickers::Chosen chosen_;
};

class credit : public CardTypePicker {
    Q_OBJECT
public:
    credit();
    static credit* Open(CardTypePickers::Chosen chosen);
};

class Debit : public CardTypePicker {
    Q_OBJECT
public:
    Debit();
    static Debit* Open(CardTypePickers::Chosen chosen);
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
