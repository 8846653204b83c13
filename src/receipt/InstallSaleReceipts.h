#pragma once
// Makes the receipt output the sales screen's print button target (PaymentPeers): the
// route the store's settings choose, preview or direct text; the debt-payment slip the
// saves show; the queue list of the receipt set-up, asked on the print thread.
void InstallSaleReceipts();
// Makes every report preview's print go through the till's print thread (the printers
// listed and the pages sent there, under the print deadline), the receipts' layouts
// naming their sale.
void InstallPagePrinting();
