#pragma once
// The windows of this folder that other subsystems open: the shift closing for the report
// list's "Closing Shift" (OpenNamedWindow "Closing") and the transaction picker in return
// mode for the sales screen's return button (PaymentPeers).
void InstallClosingWindows();
