#include "ui/SalesScreenPeers.h"

#include "ui/EntryPoint.h"

namespace {
EntryPoint<void()> customerPicker("SalesScreenPeers::PickCustomer");
EntryPoint<PriceApproval::Claim(SaleScreenOps*)> belowCostRequester("SalesScreenPeers::RaiseBelowCostRequest");
}  // namespace

void SalesScreenPeers::PickCustomer() { customerPicker(); }

void SalesScreenPeers::SetCustomerPicker(std::function<void()> pick) { customerPicker.set(std::move(pick)); }

PriceApproval::Claim SalesScreenPeers::RaiseBelowCostRequest(SaleScreenOps* screen)
{
    if (!belowCostRequester.installed()) {
        belowCostRequester.reportMissing();
        return PriceApproval::Claim::NoItem;
    }
    return belowCostRequester(screen);
}

void SalesScreenPeers::SetBelowCostRequester(std::function<PriceApproval::Claim(SaleScreenOps*)> raise)
{
    belowCostRequester.set(std::move(raise));
}
