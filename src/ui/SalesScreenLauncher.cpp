#include "ui/SalesScreenLauncher.h"

#include "ui/MissingPeer.h"

namespace {
std::function<void()>& opener()
{
    static std::function<void()> f;
    return f;
}
std::function<bool()>& shownQuery()
{
    static std::function<bool()> f;
    return f;
}
}  // namespace

void OpenSalesScreen()
{
    if (opener())
        opener()();
    else
        ReportMissingPeer("OpenSalesScreen");
}

bool SalesScreenShown()
{
    if (shownQuery()) return shownQuery()();
    ReportMissingPeer("SalesScreenShown");
    return false;
}

void SetSalesScreenOpener(std::function<void()> open) { opener() = std::move(open); }
void SetSalesScreenShownQuery(std::function<bool()> shown) { shownQuery() = std::move(shown); }
