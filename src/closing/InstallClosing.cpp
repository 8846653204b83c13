#include "closing/InstallClosing.h"

#include "closing/CetakUlangList.h"
#include "closing/Closing.h"
#include "ui/NamedWindows.h"
#include "ui/PaymentPeers.h"
#include "ui/Windows.h"

void InstallClosingWindows()
{
    SetNamedWindowOpener(QStringLiteral("Closing"), [] { Windows::show<Closing>(); });
    PaymentPeers::SetReturnPicker([] { CetakUlangList::Open(true); });
}
