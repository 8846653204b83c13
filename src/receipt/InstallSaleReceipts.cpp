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
    void ShowDebtPaymentSlip(const DebtPaymentSlip&) override
    {
        // The slip belongs to the save whose change paid the receivables, not to this button.
        qCWarning(lcReceipt) << "debt-payment slip requested through the print button's output";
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
}
