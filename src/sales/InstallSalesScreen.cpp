#include "sales/InstallSalesScreen.h"

#include "sales/Tpenjualan.h"
#include "ui/SalesScreenLauncher.h"
#include "ui/Windows.h"

void InstallSalesScreen()
{
    SetSalesScreenOpener([] {
        Tpenjualan* screen = Windows::get<Tpenjualan>();
        if (screen->startupRefused()) return;  // it closes itself after saying why
        screen->showFullScreen();
        screen->raise();
        screen->activateWindow();
    });
    SetSalesScreenShownQuery([] {
        const Tpenjualan* screen = Windows::find<Tpenjualan>();
        return screen && screen->isVisible();
    });
}
