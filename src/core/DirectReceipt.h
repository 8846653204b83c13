#pragma once
// The direct text receipt of one stored sale: the exact bytes the receipt printer gets,
// for roll printers of 48, 40 or 32 columns. The layout is built apart from its output,
// so the same bytes go to the receipt file, the raw queue or a test's golden file.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum class ReceiptWidth { Columns48 = 48, Columns40 = 40, Columns32 = 32 };

// One stored sale line as the receipt reads it.
struct ReceiptLine {
    QString nama;
    double jumlah = 0;  // quantity
    double harga = 0;  // unit price
    double diskon = 0;  // discount amount of the whole line, as charged (whole rupiah)
    double subtotal = 0;  // jumlah * harga - diskon
};

// The stored sale, its customer and its lines, in line order.
struct ReceiptSale {
    QString KD_TRANSAKSI;
    QDate TGL_TRANSAKSI;  // null when not stored
    QString waktu, KD_KASIR, kd_pelanggan, nama_sales, namap, keterangan;
    double bataskr = 0;  // the customer's credit limit
    double total1 = 0;  // total + gdiskon - ppn
    double gdiskon = 0;  // global discount + voucher
    double ppn = 0, dibayar = 0, kembali = 0;
    // A return (it names the sale it returns, or gives money back): its GRAND TOTAL is
    // printed whenever it is not nought, so the refund stands on its paper as a figure.
    bool isReturn = false;
    std::vector<ReceiptLine> lines;
};

// What the sales screen shows at printing time, as typed values.
struct ReceiptScreen {
    QString TPiutang;  // the open receivables text, printed unchanged
    double piutang = 0;  // the same text as a number
    double tkembali = 0;  // the change as a number
    QString ctkSl;  // "y" when the change paid towards the customer's receivables
};

// The receipt set-up's header and footer lines; a null text is a NULL column.
struct ReceiptTextRow {
    QString h1, h2, h3, f1, f2, f3;
};

struct DirectReceiptOptions {
    bool drawer = false;  // GlobalSettings::D3: the code lines are written
    QString spasi;  // the feed-line count as text
    QByteArray drawerLine, cutLine;  // the code lines (may be empty)
};

// The number of feed lines a spasi text asks for: its leading number, halves to even.
int FeedLineCount(const QString& spasi);

// Pieces of the layout, exposed for their byte tests.
QString ReceiptAmount(double value);  // "#,##0"
QString ReceiptQuantity(double value);  // plain digits, a fraction only when there is one
QString RightAligned(const QString& text, int width);  // an over-wide text stands unpadded
QString Centred(const QString& text, int width);  // the indent is clamped at 0
// The line's figures (quantity, price, discount percent, subtotal): one line at the
// width's columns, or two when they cannot all fit a blank apart, the second holding the
// figures that did not fit, at its right end.
QStringList ReceiptItemFigures(ReceiptWidth width, const ReceiptLine& line);

// A labelled line (the header's, the payment's) within `width` columns: the value goes on
// under itself, broken at a blank where one falls in its room, so no line runs past the
// paper.
QStringList LabelledLines(const QString& label, const QString& value, int width);

// Whole rupiahs for `parts` that add up to `target`: every part rounded down, then the
// rupiahs still missing given one each to the parts with the largest fractions (the
// earlier part on a tie). With a target within a rupiah of the parts' sum each result
// stays within a rupiah of its part, and a part already whole keeps its value.
std::vector<double> WholeParts(const std::vector<double>& parts, double target);

// The money figures the receipt prints, in whole rupiah, adding up as printed: the lines
// and the line discounts to DPP (with the VAT the prices hold, when they hold it),
// DPP - DISKON /VC + PPN to GRAND TOTAL, DIBAYAR - KEMBALI to GRAND TOTAL.
struct ReceiptFigures {
    std::vector<double> lines;  // each line's subtotal
    double dpp = 0, diskon = 0, ppn = 0, grandTotal = 0, dibayar = 0, kembali = 0;
};
ReceiptFigures WholeReceiptFigures(const ReceiptSale& sale);

// The whole receipt file.
QByteArray ComposeDirectReceipt(ReceiptWidth width, const ReceiptSale& sale, const ReceiptScreen& screen,
                                const ReceiptTextRow& text, const DirectReceiptOptions& options);

// Reads the stored sale for the receipt on AppConnection; nullopt when the number finds no
// line (or the sale's customer row is missing). Throws DbError when the query fails.
std::optional<ReceiptSale> LoadReceiptSale(const QString& saleNumber);

// What a stored document booked as settling receivables, on AppConnection: the receivable
// rows it names below nought (a change that paid the customer's receivables, a return's
// refund settling what its sale still owed), as a positive amount; 0 when it booked none.
// A return's paper prints that part of its refund as BAYAR HUTANG, never as KEMBALI.
double ReceivablesSettledBy(const QString& saleNumber);

// The receipt file in the user's data folder: <data>/kelvorant/cetak.txt.
QString ReceiptFilePath();

// Writes the file whole or not at all (OwnFileSave): readers see the old file or the new
// one, never a part, and a link, device, FIFO, socket or folder under its name is refused,
// never written through or replaced. False with the reason when refused, or when the folder
// or the disk refuses it.
bool WriteReceiptFile(const QString& path, const QByteArray& bytes, QString* error);
