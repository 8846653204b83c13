#include "ui/SalesScreenLauncher.h"

#include "ui/EntryPoint.h"

namespace {
EntryPoint<void()> opener("OpenSalesScreen");
EntryPoint<bool()> shownQuery("SalesScreenShown");
}  // namespace

void OpenSalesScreen() { opener(); }

bool SalesScreenShown() { return shownQuery(); }

void SetSalesScreenOpener(std::function<void()> open) { opener.set(std::move(open)); }
void SetSalesScreenShownQuery(std::function<bool()> shown) { shownQuery.set(std::move(shown)); }
