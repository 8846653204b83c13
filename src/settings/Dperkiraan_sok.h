#pragma once
// "Pilih Perkiraan": picks one ledger account from the chart of accounts for a pair of
// fields of another window. The window carries one hidden "Pilih" button per calling
// field pair (its slot); a request fills the list, makes its slot visible and waits. One
// request is pending at a time: a new one hides the earlier slot. The choice follows the
// list's current row however it moves; confirming writes it into the caller's fields
// (when the caller still exists) and closes the picker.
#include <QLineEdit>
#include <vector>

#include "data/Recordset.h"
#include "ui/AccountPicker.h"
#include "ui/PickerBase.h"

class Dperkiraan_sok : public PickerBase {
    Q_OBJECT
public:
    Dperkiraan_sok();

    // The slots, in the order double-click and Enter look for the visible one.
    static const std::vector<QString>& SlotNames();

    // Shows the picker (loading it when it is closed), fills it for the request and makes
    // its slot visible.
    static Dperkiraan_sok* Ask(const AccountPicker::Request& request);

    void isi_data();  // detail accounts, those marked "d" left out
    void isi_data1();  // detail AKTIVA accounts
    void isi_data4();  // detail PENDAPATAN accounts
    void isi_data5();  // detail HPP accounts
    void Fill(AccountPicker::Fill fill);

    // Copies the choice into the pending request's fields and closes.
    void Confirm();

    SkinButton* slotButton(const QString& name) const;

    PickerGrid* ListView1;  // "No. Perkiraan", "Nama Perkiraan", "Group"
    QLineEdit* Text1;  // chosen account number (hidden)
    QLineEdit* Text2;  // chosen description (hidden)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillWith(const QString& sql);
    void choose(int row);

    std::vector<SkinButton*> slots_;
    AccountPicker::Request pending_;
    Recordset rsList_;
};

// Makes the picker answer AccountPicker::Ask.
void InstallAccountPicker();
