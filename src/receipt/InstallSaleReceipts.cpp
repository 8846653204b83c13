#include "receipt/InstallSaleReceipts.h"

#include "platform/Log.h"
#include "receipt/ReceiptOutput.h"
#include "receipt/ReceiptPreview.h"
#include "receipt/ReceiptPrintQueue.h"
#include "ui/PaymentPeers.h"
#include "ui/ReceiptQueues.h"

namespace {

// The preview routes through the report layouts.
class LayoutPreview : public ReceiptPreview {
public:
    void FillReceiptPreview(const QString& layoutName, const ReceiptRequest& r) override
    {
        const ReceiptTextLines text {r.text.h1, r.text.h2, r.text.h3, r.text.f1, r.text.f2, r.text.f3};
        ::FillReceiptPreview(layoutName, r.saleNumber, r.TPiutang, r.tkembali, r.ctkSl, text);
    }
    void ShowDebtPaymentSlip(const DebtPaymentSlip& slip) override { ShowDebtPaymentSlipPreview(slip); }
};

StandardReceiptOutput& outputOfTheTill()
{
    static LayoutPreview preview;
    static StandardReceiptOutput output(GlobalSettings::instance(), &preview, ReceiptPrintQueue::instance());
    return output;
}

ReceiptRequest fromScreen(const SaleReceiptRequest& s)
{
    return {s.saleNumber, s.TPiutang, s.tkembali, s.ctkSl, s.txtnama, s.text};
}

}  // namespace

void InstallSaleReceipts()
{
    PaymentPeers::SetReceiptPrinter([](const SaleReceiptRequest& s) { outputOfTheTill().PrintReceipt(fromScreen(s)); });
    PaymentPeers::SetDebtSlipPrinter(
        [](const SaleReceiptRequest& s) { return outputOfTheTill().PrintDebtPaymentSlip(fromScreen(s)); });
    ReceiptQueues::SetLister([](QObject* context, std::function<void(const QStringList&)> done) {
        ReceiptPrintQueue::instance().listQueues(context, std::move(done));
    });
}
