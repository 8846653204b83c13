#pragma once
// The customer's password for a credit sale ("Otorisasi Password"). The sales screen's
// registered save opens it with the sale's customer code; the password is checked against
// that one customer as stored now. A match hides the window and approves the sale; "Keluar"
// gives up and closes it. Every refusal reads the same, so the window never tells whether
// a customer has a password at all.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>

class SkinButton;

class Passw : public QWidget {
    Q_OBJECT
public:
    Passw();

    // Shows the window for the customer `kode`, with the password box empty. onMatch runs
    // on a matching password, onGiveUp on "Keluar".
    static Passw* Ask(const QString& kode, std::function<void()> onMatch, std::function<void()> onGiveUp);

    // The check of "Simpan" and of Enter in the password box.
    void Check();

    QLabel* Label1;  // "Masukkan Password"
    QLineEdit* Text1;  // the password, masked
    QLineEdit* txtkode;  // the customer code (hidden)
    SkinButton* CmdSimpan;  // "Simpan"
    SkinButton* cmdbatal;  // "Keluar"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onMatch_, onGiveUp_;
};

// Makes this window the sales screen's customer-password window (PaymentPeers).
void InstallCustomerPassword();
