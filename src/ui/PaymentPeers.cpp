#include "ui/PaymentPeers.h"

#include "ui/EntryPoint.h"

namespace {
EntryPoint<void(const SaleReceiptRequest&)> receiptPrinter("PaymentPeers::PrintSaleReceipt");
EntryPoint<QString(const SaleReceiptRequest&)> debtSlipPrinter("PaymentPeers::PrintDebtPaymentSlip");
EntryPoint<void()> returnPicker("PaymentPeers::OpenReturnPicker");
EntryPoint<void(const ReceivablesView&)> receivablesWindow("PaymentPeers::ShowReceivables");
EntryPoint<void(const QString&, std::function<void()>, std::function<void()>)>
    passwordWindow("PaymentPeers::AskCustomerPassword");
EntryPoint<bool(const QString&)> returnLoader("PaymentPeers::LoadReturnSale");
EntryPoint<void(const QString&, PaymentPeers::ReprintFrom)> reprinter("PaymentPeers::ReprintSale");
}  // namespace

namespace PaymentPeers {

bool LoadReturnSale(const QString& number) { return returnLoader(number); }
void SetReturnLoader(std::function<bool(const QString&)> load) { returnLoader.set(std::move(load)); }

void ReprintSale(const QString& number, ReprintFrom from) { reprinter(number, from); }
void SetReprinter(std::function<void(const QString&, ReprintFrom)> reprint) { reprinter.set(std::move(reprint)); }

void PrintSaleReceipt(const SaleReceiptRequest& request) { receiptPrinter(request); }
void SetReceiptPrinter(std::function<void(const SaleReceiptRequest&)> print) { receiptPrinter.set(std::move(print)); }

QString PrintDebtPaymentSlip(const SaleReceiptRequest& request) { return debtSlipPrinter(request); }
void SetDebtSlipPrinter(std::function<QString(const SaleReceiptRequest&)> print)
{
    debtSlipPrinter.set(std::move(print));
}

void OpenReturnPicker() { returnPicker(); }
void SetReturnPicker(std::function<void()> open) { returnPicker.set(std::move(open)); }

void ShowReceivables(const ReceivablesView& view) { receivablesWindow(view); }
void SetReceivablesWindow(std::function<void(const ReceivablesView&)> show) { receivablesWindow.set(std::move(show)); }

void AskCustomerPassword(const QString& kode, std::function<void()> onMatch, std::function<void()> onGiveUp)
{
    passwordWindow(kode, std::move(onMatch), std::move(onGiveUp));
}
void SetPasswordWindow(std::function<void(const QString&, std::function<void()>, std::function<void()>)> ask)
{
    passwordWindow.set(std::move(ask));
}

}  // namespace PaymentPeers
