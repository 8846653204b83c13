#include "sales/InstallSalesScreen.h"

#include "sales/Tpenjualan.h"
#include "ui/PaymentPeers.h"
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
    // The transaction picker's "Pilih" in return mode loads the sale onto the open screen.
    PaymentPeers::SetReturnLoader([](const QString& number) {
        Tpenjualan* screen = Windows::find<Tpenjualan>();
        return screen && screen->LoadSaleForReturn(number);
    });
}
