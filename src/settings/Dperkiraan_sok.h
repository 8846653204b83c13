#pragma once
// The chart-of-accounts picker ("Pilih Perkiraan"): lists detail accounts for a field of
// another window and hands the chosen account's number and description back. One request
// is served at a time: a newer request replaces the pending one, and a caller closed in
// the meantime gets nothing.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "ui/AccountPicker.h"

class Dperkiraan_sok : public QWidget {
    Q_OBJECT
public:
    Dperkiraan_sok();

    // The fills: every detail account outside kode2 "d", the assets, the income and the
    // cost-of-goods accounts; each makes the first listed account the choice.
    void isi_data();
    void isi_data1();
    void isi_data4();
    void isi_data5();

    // Shows the picker for one request (Command20 is the receivable-account slot).
    static Dperkiraan_sok* Request(AccountPicker::Accounts accounts, QWidget* caller, AccountPicker::Chosen chosen);

    QTableWidget* ListView1;
    QLineEdit* Text1;  // number of the chosen account (hidden)
    QLineEdit* Text2;  // its description (hidden)
    QPushButton* Command20;  // "Pilih": the slot of a request
    QPushButton* cmdkeluar;

    // Confirms the current choice for the pending request and closes the picker.
    void confirm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const QString& sql);
    void choose(int row);
    QPointer<QWidget> caller_;
    AccountPicker::Chosen chosen_;
};

// Makes this window the program's account picker (AccountPicker::Install).
void InstallAccountPicker();
