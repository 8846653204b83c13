#include "support/FakeReceiptOutput.h"

#include "platform/NumberFormat.h"

QString FakeReceiptOutput::PrintDebtPaymentSlip(const ReceiptRequest& request)
{
    calls.push_back({Call::DebtPaymentSlip, request});
    return FormatStandard(NumberOr0(request.TPiutang) - NumberOr0(request.tkembali));
}
