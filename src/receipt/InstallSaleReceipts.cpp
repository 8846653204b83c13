#include "receipt/InstallSaleReceipts.h"

#include "platform/Log.h"
#include "receipt/ReceiptOutput.h"
#include "receipt/ReceiptPreview.h"
#include "receipt/ReceiptPrintQueue.h"
#include "ui/PaymentPeers.h"

namespace {

// The preview routes through the report layouts.
class LayoutPreview : public ReceiptPreview {
public:
    void FillReceiptPreview(const QString& layoutName, const ReceiptRequest& r) override
    {
        const ReceiptTextLines text {r.text.h1, r.text.h2, r.text.h3, r.text.f1, r.text.f2, r.text.f3};
        ::FillReceiptPreview(layoutName, r.saleNumber, r.TPiutang, r.tkembali, r.ctkSl, text);
    }
    void ShowDebtPaymentSlip(const DebtPaymentSlip& slip) override
    {
        // Its layout comes with the slip's own printing; until then the slip is only logged.
        qCWarning(lcReceipt) << "debt-payment slip of" << slip.Label13 << "not shown: no layout for it";
    }
};

}  // namespace

void InstallSaleReceipts()
{
    PaymentPeers::SetReceiptPrinter([](const SaleReceiptRequest& s) {
        static LayoutPreview preview;
        StandardReceiptOutput output(GlobalSettings::instance(), &preview, ReceiptPrintQueue::instance());
        output.PrintReceipt({s.saleNumber, s.TPiutang, s.tkembali, s.ctkSl, s.txtnama, s.text});
    });
    PaymentPeers::SetDebtSlipPrinter([](const SaleReceiptRequest& s) {
        static LayoutPreview preview;
        StandardReceiptOutput output(GlobalSettings::instance(), &preview, ReceiptPrintQueue::instance());
        return output.PrintDebtPaymentSlip({s.saleNumber, s.TPiutang, s.tkembali, s.ctkSl, s.txtnama, s.text});
    });
}
