#pragma once
// The reprint of a stored sale: always the standard receipt layout DataReport2 in the
// preview, marked "Cetak Ulang Nota", whatever the station's receipt settings (direct
// printing, 80 mm paper, drawer): nothing goes raw to the printer. The sale is taken from
// the current tables, else from the history tables. Two callers with their own footer
// rules: the reprint window and the receivables window (total debt, payment text).
#include <QString>

#include "receipt/ReceiptPreview.h"
#include "ui/PaymentPeers.h"

class Report;

struct ReprintOptions {
    PaymentPeers::ReprintFrom from = PaymentPeers::ReprintFrom::ReprintWindow;
    ReceiptTextLines text;  // setupr: header and footer lines
    double totalDebt = 0;  // the receivables window's total debt (shown above 0)
};

// Fills the layout (in its design state) from the sale numbered exactly `number` (not
// trimmed). False, filling nothing, when neither pair of tables holds the sale with its
// customer. Throws ReportError or DbError.
bool FillReprint(Report& report, const QString& number, const ReprintOptions& options);

// Reads setupr (no row: empty lines) and, for the receivables window, the customer's
// total debt; fills DataReport2 and shows its preview. " Data tidak ditemukan ..." when
// the sale is found nowhere; other failures as a message. True when the preview opened.
bool ShowReprint(const QString& number, PaymentPeers::ReprintFrom from);

// Makes ShowReprint the reprint of PaymentPeers::ReprintSale.
void InstallReprint();
