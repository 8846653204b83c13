#pragma once
// The windows of other subsystems that the sales screen opens: the customer picker and
// the below-cost price request. The sales screen sees only these entry points; the
// subsystems that own the windows install them at start-up (and the tests' main does),
// so the sales screen never includes a sibling's window. With nothing installed the
// call does nothing but report the fault (ui/MissingPeer.h).
#include <functional>

#include "core/PriceApproval.h"

class SaleScreenOps;

namespace SalesScreenPeers {

// Shows the customer picker with its choose button.
void PickCustomer();
void SetCustomerPicker(std::function<void()> pick);

// Raises a price request for the line on the screen's editors (see stock/konfirmasi.h);
// nothing installed: NoItem.
PriceApproval::Claim RaiseBelowCostRequest(SaleScreenOps* screen);
void SetBelowCostRequester(std::function<PriceApproval::Claim(SaleScreenOps*)> raise);

}  // namespace SalesScreenPeers
