#pragma once
// The receipt of a stored sale shown in a report preview: the receipt layouts
// DataReportPrint80 (80 mm roll) and DataReport2 (the standard, narrower one), filled
// from the sale as stored and shown without blocking the sales screen.
#include <QString>
#include <functional>

class Recordset;

// The screen's receipt text row (setupr): header lines h1..h3, footer lines f1..f3.
struct ReceiptTextLines {
    QString h1, h2, h3, f1, f2, f3;
};

inline const QString kReceiptLayout80 = QStringLiteral("DataReportPrint80");
inline const QString kReceiptLayoutStandard = QStringLiteral("DataReport2");
// The debt-payment slip: receivables paid from the change of a sale.
inline const QString kDebtPaymentSlipLayout = QStringLiteral("DataReport3");

// Fills the layout from sale saleNumber and shows its preview. previousDebt, change and
// changePaysDebt are the texts of the sales screen's TPiutang, tkembali and ctkSl; a text
// that is no number counts as 0. A sale without rows shows " Data tidak ditemukan ..."
// and no preview; any other failure is shown as a message. True when the preview opened.
bool FillReceiptPreview(const QString& layoutName, const QString& saleNumber, const QString& previousDebt,
                        const QString& change, const QString& changePaysDebt, const ReceiptTextLines& text);

// The fill alone, for callers that show the report themselves (and for tests): throws
// ReportError or DbError; returns false, filling nothing, when the sale has no rows.
class Report;
bool FillReceiptReport(Report& report, const QString& saleNumber, const QString& previousDebt, const QString& change,
                       const QString& changePaysDebt, const ReceiptTextLines& text);

// The debt-payment slip on DataReport3: the labels of its page header from the slip (the
// company labels keep their design texts when the slip has no company). Each label is a
// step of its own: one that fails is logged and the others are still set.
struct DebtPaymentSlip;
// The heading and footer texts a stored sale's receipt shares with its reprint: number,
// date, time, cashier, customer (code from `customerCodeColumn`), the store's address and
// the receipt set-up's header and footer lines, from the sale's current row.
void FillReceiptHeadingAndFooter(Report& report, const Recordset& sale, const char* customerCodeColumn,
                                 const ReceiptTextLines& text);

// A stored document (a receipt query's current row, with its `retur_dari` and `total`) is
// a return when it names the sale it returns or pays money back.
bool IsReturnDocument(const Recordset& sale);

// A return's totals block, as its document stored it: every figure is negative (or, in an
// exchange, of either sign).
struct ReturnReceiptTotals {
    double total = 0;  // what the return pays back: its lines less its share, with the VAT
    double ppn = 0;
    double discount = 0;  // its share of the sale's global discount and voucher
    double itemDiscount = 0;  // its lines' discounts as the charge took them off
    double dibayar = 0;
};
// Fills the totals block of a return's receipt on either receipt layout (report footer
// `foot`): its discount, voucher and VAT each printed whenever it is not nought, with its
// sign, the gross before them beside "TOTAL : ", and its GRAND TOTAL whenever it is not
// nought, so that TOTAL + PPN - DISC, DIBAYAR - KEMBALI and GRAND TOTAL agree as printed.
struct ReportSection;
void FillReturnTotals(ReportSection& foot, const ReturnReceiptTotals& figures);

// Fills the layout through `fill` and shows it. A fill that finds no sale shows `notFound`
// and no preview; a report or database failure shows "Nota tidak bisa ditampilkan: <cause>".
// `what` names the preview in the log. True when the preview is shown.
bool ShowSaleReport(const QString& layoutName, const QString& saleNumber, const QString& notFound, const char* what,
                    const std::function<bool(Report&)>& fill);

void FillDebtPaymentSlipReport(Report& report, const DebtPaymentSlip& slip);
// Fills DataReport3 and shows its preview without waiting; a failing step is logged and
// skipped, so the save that asked for the slip always goes on.
void ShowDebtPaymentSlipPreview(const DebtPaymentSlip& slip);
