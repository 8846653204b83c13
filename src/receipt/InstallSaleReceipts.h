#pragma once
// Makes the receipt output the sales screen's print button target (PaymentPeers): the
// route the store's settings choose, preview or direct text.
void InstallSaleReceipts();
