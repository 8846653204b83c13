#pragma once
// A stored credit sale of three lines for receipt tests: sale "1226010001" of customer
// "P001" (credit limit 1,000,000), with a receipt set-up row. Stored as rows, as a save
// leaves them.
#include "support/ProgramFolder.h"

inline const QString kReceiptSaleNumber = QStringLiteral("1226010001");
void AddReceiptSale(const ProgramFolder& folder);
// The count of the sale's header and line rows.
int ReceiptSaleRowCount(const ProgramFolder& folder);
