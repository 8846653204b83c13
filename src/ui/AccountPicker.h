#pragma once
// The chart-of-accounts picker as other subsystems reach it: a window asks for an account
// for one of its field pairs (its slot); when the user confirms, the picker writes the
// account number and description into the two fields, moves the focus on where the slot
// says so, and closes. The settings subsystem installs the picker at start-up (and the
// tests' main does); with nothing installed a request does nothing but report the fault
// (ui/MissingPeer.h).
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <functional>

namespace AccountPicker {

// Which accounts the picker lists.
enum class Fill {
    DetailAccounts,  // isi_data: detail accounts but those marked "d"
    Assets,  // isi_data1: detail AKTIVA accounts
    Income,  // isi_data4: detail PENDAPATAN accounts
    CostOfGoods,  // isi_data5: detail HPP accounts
};

struct Request {
    QString slot;  // the slot button's objectName ("Command20", "Command81", ...)
    Fill fill = Fill::DetailAccounts;
    QPointer<QLineEdit> number;  // receives the account number
    QPointer<QLineEdit> description;  // receives the description
    QPointer<QWidget> nextFocus;  // may be null
};

// Shows the picker filled for the request; it replaces any request still pending.
void Ask(const Request& request);
void SetPicker(std::function<void(const Request&)> ask);

}  // namespace AccountPicker
