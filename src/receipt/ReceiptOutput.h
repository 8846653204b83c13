#pragma once
// What the sales screen calls to print a stored sale: the receipt (preview or direct text)
// and the debt-payment slip. Inputs are values the screen gathers from its boxes.
#include <QString>

#include "core/DirectReceipt.h"
#include "core/GlobalSettings.h"

class ReceiptPrintQueue;

struct ReceiptRequest {
    QString saleNumber;  // txtnomor
    QString TPiutang;  // open receivables before the sale, as the box shows them
    QString tkembali;  // the change box
    QString ctkSl;  // "y" when the change paid the receivables
    QString txtnama;  // the customer's name
    ReceiptTextRow text;  // the receipt set-up row the screen read when it opened
};

// Where PrintReceipt sends a sale.
enum class ReceiptRoute { PreviewPrint80, PreviewReport2, Direct48, Direct32, Direct40 };
// SPreview on: the preview (80 mm layout with chkPrinter80); off: direct text, 48 columns
// with chkPrinter80, else 32 with D4, else 40.
ReceiptRoute ChooseReceiptRoute(const GlobalSettings& settings);
// The layout a preview route fills ("DataReportPrint80", "DataReport2").
QString PreviewLayoutName(ReceiptRoute route);

// The debt-payment slip's label texts.
struct DebtPaymentSlip {
    QString Label13;  // sale number
    QString Label6;  // customer name
    QString Label20;  // company name (empty: the layout keeps its design text)
    QString Label21;  // company address
    QString Label4;  // receivables before, the box's text unchanged
    QString Label7;  // the change paid, "standard"
    QString Label8;  // receivables after, "standard"
    bool hasCompany = false;
};
// The labels for a request; the company is read from perusahaan (a failure leaves it out).
DebtPaymentSlip MakeDebtPaymentSlip(const ReceiptRequest& request);

// The report side the receipt output needs: filled and shown without waiting.
class ReceiptPreview {
public:
    virtual ~ReceiptPreview() = default;
    virtual void FillReceiptPreview(const QString& layoutName, const ReceiptRequest& request) = 0;
    // DataReport3, "Kembalian Untuk Bayar Piutang".
    virtual void ShowDebtPaymentSlip(const DebtPaymentSlip& slip) = 0;
};

class ReceiptOutput {
public:
    virtual ~ReceiptOutput() = default;
    // The print button: the route ChooseReceiptRoute picks. Returns at once; a direct
    // receipt's hand-over reports through a message box.
    virtual void PrintReceipt(const ReceiptRequest& request) = 0;
    // After a save whose change paid the receivables: shows the slip, returns the text
    // for piutbaru (receivables after the payment, "standard").
    virtual QString PrintDebtPaymentSlip(const ReceiptRequest& request) = 0;
};

// The real output: the preview through `preview` (may be null until the report engine is
// installed: the preview route then does nothing), direct text through the print queue.
class StandardReceiptOutput : public ReceiptOutput {
public:
    StandardReceiptOutput(const GlobalSettings& settings, ReceiptPreview* preview, ReceiptPrintQueue& queue);
    void PrintReceipt(const ReceiptRequest& request) override;
    QString PrintDebtPaymentSlip(const ReceiptRequest& request) override;

private:
    const GlobalSettings& settings_;
    ReceiptPreview* preview_;
    ReceiptPrintQueue& queue_;
};

// The direct receipt on the window's thread: reads the settings, runs the query, checks
// the codes, composes and writes the receipt file; every refusal is shown. The bytes
// written, or nothing when the print stopped.
std::optional<QByteArray> PrepareDirectReceipt(ReceiptWidth width, const ReceiptRequest& request,
                                               const GlobalSettings& settings, const QString& filePath);
// PrepareDirectReceipt to ReceiptFilePath(), then the bytes go to the print queue.
bool PrintReceiptDirect(ReceiptWidth width, const ReceiptRequest& request, const GlobalSettings& settings,
                        ReceiptPrintQueue& queue);
