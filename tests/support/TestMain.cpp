// The test main of every test binary: widgets run on the offscreen platform, and every
// message box goes to a recorder so a forgotten dialog fails a test instead of hanging it.
#include <QApplication>
#include <gtest/gtest.h>

#include "closing/InstallClosing.h"
#include "customers/CardTypes.h"
#include "customers/Dpelanggan2.h"
#include "customers/Passw.h"
#include "customers/bpiutang1.h"
#include "platform/EnterAsTab.h"
#include "platform/FocusReturn.h"
#include "platform/QtTranslation.h"
#include "receipt/InstallSaleReceipts.h"
#include "receipt/Reprint.h"
#include "settings/Dperkiraan_sok.h"
#include "stock/InstallItemEditors.h"
#include "stock/konfirmasi.h"
#include "support/TestMainCommon.h"
#include "ui/HouseStyle.h"

int main(int argc, char** argv)
{
    // KV_TEST_QPA=xcb runs the widgets on a real X server (the Xvfb checks).
    const QByteArray platform = qgetenv("KV_TEST_QPA");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    QApplication app(argc, argv);
    InstallHouseStyle();
    InstallEnterPressesButtons();
    InstallFocusReturn();
    InstallTestLogAndSink();
    // Qt's own words as the program shows them.
    QtTranslation::install();
    // The windows the sales screen opens in other subsystems, as the program installs them.
    InstallCustomerPicker();
    InstallCustomerPassword();
    InstallCardTypePickers();
    InstallReceivablesWindow();
    InstallAccountPicker();
    InstallPriceConfirmation();
    InstallReprint();
    InstallPagePrinting();
    InstallClosingWindows();
    InstallItemEditors();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
