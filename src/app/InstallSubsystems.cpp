#include "app/InstallSubsystems.h"

#include "closing/InstallClosing.h"
#include "customers/CardTypes.h"
#include "customers/Dpelanggan2.h"
#include "customers/Passw.h"
#include "customers/bpiutang1.h"
#include "items/Dbarang.h"
#include "receipt/InstallSaleReceipts.h"
#include "receipt/Reprint.h"
#include "reports/engine/ReportPreview.h"
#include "sales/InstallSalesScreen.h"
#include "settings/Dperkiraan_sok.h"
#include "stock/InstallItemEditors.h"
#include "stock/konfirmasi.h"

void InstallSubsystems()
{
    InstallSalesScreen();
    InstallCustomerPicker();
    InstallCustomerPassword();
    InstallReceivablesWindow();
    InstallSaleReceipts();
    InstallReportPreview();
    InstallPagePrinting();
    InstallReprint();
    InstallClosingWindows();
    InstallCardTypePickers();
    InstallAccountPicker();
    InstallPriceConfirmation();
    InstallItemEditors();
    InstallItemList();
}
