#include "ui/SalesScreenPeers.h"

#include "ui/MissingPeer.h"

namespace {
std::function<void()>& customerPicker()
{
    static std::function<void()> f;
    return f;
}
std::function<PriceApproval::Claim(SaleScreenOps*)>& belowCostRequester()
{
    static std::function<PriceApproval::Claim(SaleScreenOps*)> f;
    return f;
}
}  // namespace

void SalesScreenPeers::PickCustomer()
{
    if (customerPicker())
        customerPicker()();
    else
        ReportMissingPeer("SalesScreenPeers::PickCustomer");
}

void SalesScreenPeers::SetCustomerPicker(std::function<void()> pick) { customerPicker() = std::move(pick); }

PriceApproval::Claim SalesScreenPeers::RaiseBelowCostRequest(SaleScreenOps* screen)
{
    if (!belowCostRequester()) {
        ReportMissingPeer("SalesScreenPeers::RaiseBelowCostRequest");
        return PriceApproval::Claim::NoItem;
    }
    return belowCostRequester()(screen);
}

void SalesScreenPeers::SetBelowCostRequester(std::function<PriceApproval::Claim(SaleScreenOps*)> raise)
{
    belowCostRequester() = std::move(raise);
}
