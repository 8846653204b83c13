#pragma once
// Records what the sales screen asks of the receipt output, in order.
#include <vector>

#include "receipt/ReceiptOutput.h"

class FakeReceiptOutput : public ReceiptOutput {
public:
    struct Call {
        enum Kind { Receipt, DebtPaymentSlip } kind;
        ReceiptRequest request;
    };
    void PrintReceipt(const ReceiptRequest& request) override { calls.push_back({Call::Receipt, request}); }
    // Answers with the receivables after the payment, as the real output does.
    QString PrintDebtPaymentSlip(const ReceiptRequest& request) override;

    std::vector<Call> calls;
};

// A preview that keeps what it was asked to show.
class FakeReceiptPreview : public ReceiptPreview {
public:
    void FillReceiptPreview(const QString& layoutName, const ReceiptRequest& request) override
    {
        layouts.push_back(layoutName);
        requests.push_back(request);
    }
    void ShowDebtPaymentSlip(const DebtPaymentSlip& slip) override { slips.push_back(slip); }

    std::vector<QString> layouts;
    std::vector<ReceiptRequest> requests;
    std::vector<DebtPaymentSlip> slips;
};
