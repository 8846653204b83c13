#include "ui/PaymentPeers.h"

#include "ui/MissingPeer.h"

namespace {
std::function<void(const SaleReceiptRequest&)>& receiptPrinter()
{
    static std::function<void(const SaleReceiptRequest&)> f;
    return f;
}
std::function<QString(const SaleReceiptRequest&)>& debtSlipPrinter()
{
    static std::function<QString(const SaleReceiptRequest&)> f;
    return f;
}
std::function<void()>& returnPicker()
{
    static std::function<void()> f;
    return f;
}
std::function<void(const ReceivablesView&)>& receivablesWindow()
{
    static std::function<void(const ReceivablesView&)> f;
    return f;
}
std::function<void(const QString&, std::function<void()>, std::function<void()>)>& passwordWindow()
{
    static std::function<void(const QString&, std::function<void()>, std::function<void()>)> f;
    return f;
}
std::function<bool(const QString&)>& returnLoader()
{
    static std::function<bool(const QString&)> f;
    return f;
}
std::function<void(const QString&, PaymentPeers::ReprintFrom)>& reprinter()
{
    static std::function<void(const QString&, PaymentPeers::ReprintFrom)> f;
    return f;
}
}  // namespace

namespace PaymentPeers {

bool LoadReturnSale(const QString& number)
{
    if (returnLoader()) return returnLoader()(number);
    ReportMissingPeer("PaymentPeers::LoadReturnSale");
    return false;
}
void SetReturnLoader(std::function<bool(const QString&)> load) { returnLoader() = std::move(load); }

void ReprintSale(const QString& number, ReprintFrom from)
{
    if (reprinter())
        reprinter()(number, from);
    else
        ReportMissingPeer("PaymentPeers::ReprintSale");
}
void SetReprinter(std::function<void(const QString&, ReprintFrom)> reprint) { reprinter() = std::move(reprint); }

void PrintSaleReceipt(const SaleReceiptRequest& request)
{
    if (receiptPrinter())
        receiptPrinter()(request);
    else
        ReportMissingPeer("PaymentPeers::PrintSaleReceipt");
}
void SetReceiptPrinter(std::function<void(const SaleReceiptRequest&)> print) { receiptPrinter() = std::move(print); }

QString PrintDebtPaymentSlip(const SaleReceiptRequest& request)
{
    if (debtSlipPrinter()) return debtSlipPrinter()(request);
    ReportMissingPeer("PaymentPeers::PrintDebtPaymentSlip");
    return QString();
}
void SetDebtSlipPrinter(std::function<QString(const SaleReceiptRequest&)> print)
{
    debtSlipPrinter() = std::move(print);
}

void OpenReturnPicker()
{
    if (returnPicker())
        returnPicker()();
    else
        ReportMissingPeer("PaymentPeers::OpenReturnPicker");
}
void SetReturnPicker(std::function<void()> open) { returnPicker() = std::move(open); }

void ShowReceivables(const ReceivablesView& view)
{
    if (receivablesWindow())
        receivablesWindow()(view);
    else
        ReportMissingPeer("PaymentPeers::ShowReceivables");
}
void SetReceivablesWindow(std::function<void(const ReceivablesView&)> show) { receivablesWindow() = std::move(show); }

void AskCustomerPassword(const QString& kode, std::function<void()> onMatch, std::function<void()> onGiveUp)
{
    if (passwordWindow())
        passwordWindow()(kode, std::move(onMatch), std::move(onGiveUp));
    else
        ReportMissingPeer("PaymentPeers::AskCustomerPassword");
}
void SetPasswordWindow(std::function<void(const QString&, std::function<void()>, std::function<void()>)> ask)
{
    passwordWindow() = std::move(ask);
}

}  // namespace PaymentPeers
