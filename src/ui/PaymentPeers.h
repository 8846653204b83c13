#pragma once
// The windows of other subsystems that the sales screen's payment panel and command
// buttons open: the receipt output, the card-type pickers, the return picker, the open
// receivables window and the customer-password window. As with SalesScreenPeers, the
// owning subsystems install these at start-up (and the tests' main or a test does);
// with nothing installed a call does nothing but report the fault (ui/MissingPeer.h).
#include <QString>
#include <functional>

#include "core/CustomerReceivables.h"
#include "core/DirectReceipt.h"

// What the print button hands to the receipt output for a stored sale.
struct SaleReceiptRequest {
    QString saleNumber;  // txtnomor
    QString TPiutang;  // open receivables before the sale, as shown
    QString tkembali;  // the change, as shown
    QString ctkSl;  // "y" when the change paid the receivables
    QString txtnama;  // the customer's name
    ReceiptTextRow text;  // the receipt set-up row (setupr) the screen read when it opened
};

// The sales screen's boxes the receivables window shows beside its list.
struct ReceivablesView {
    QString txtkode, txtnama, Bkredit, TPiutang, Text16;
    ReceivableList list;
};

namespace PaymentPeers {

// The receipt of a stored sale, on the route the store's settings choose (preview or
// direct text). The receipt subsystem installs it.
void PrintSaleReceipt(const SaleReceiptRequest& request);
void SetReceiptPrinter(std::function<void(const SaleReceiptRequest&)> print);

// After a save whose change paid the customer's receivables: shows the debt-payment
// slip for the stored sale and answers the receivables after the payment ("standard",
// for piutbaru). The receipt subsystem installs it; with none installed nothing is shown
// and the answer is empty.
QString PrintDebtPaymentSlip(const SaleReceiptRequest& request);
void SetDebtSlipPrinter(std::function<QString(const SaleReceiptRequest&)> print);

// The transaction picker with its return button shown.
void OpenReturnPicker();
void SetReturnPicker(std::function<void()> open);

// Loads a stored sale onto the sales screen as a return (the transaction picker's "Pilih"
// in return mode). The sales subsystem installs it; false when nothing was loaded.
bool LoadReturnSale(const QString& number);
void SetReturnLoader(std::function<bool(const QString&)> load);

// Shows the reprint preview of a stored sale. FromReceivables selects the receivables
// window's variant (total debt, its own footer rules); the receipt subsystem installs it.
enum class ReprintFrom { ReprintWindow, Receivables };
void ReprintSale(const QString& number, ReprintFrom from);
void SetReprinter(std::function<void(const QString&, ReprintFrom)> reprint);

// Fills and shows (non-modal) the customer's open receivables; a second call refills.
void ShowReceivables(const ReceivablesView& view);
void SetReceivablesWindow(std::function<void(const ReceivablesView&)> show);

// Asks for the customer's password. onMatch runs when the password matched (the window
// hides), onGiveUp when the cashier pressed "Keluar" (the window closes).
void AskCustomerPassword(const QString& kode, std::function<void()> onMatch, std::function<void()> onGiveUp);
void SetPasswordWindow(std::function<void(const QString&, std::function<void()>, std::function<void()>)> ask);

}  // namespace PaymentPeers
