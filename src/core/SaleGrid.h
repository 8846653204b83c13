#pragma once
// The sale grid's shape: row 0 is the heading row and rows 1..199 hold one sale line
// each, so grid row i is line i. The row the line editors stand on (CurrentRow) and how
// many rows hold lines (LineCount) belong to the sales screen showing the sale.
#include <QString>
#include <array>
#include <optional>

namespace SaleGrid {

constexpr int kRows = 200;  // heading row + 199 line rows
constexpr int kLastLine = 199;
constexpr int kColumns = 14;

// Column meanings.
enum Column {
    ColNo = 0,  // row number
    ColCode = 1,  // item code
    ColName = 2,  // item name
    ColQty = 3,  // quantity (negative on a return line)
    ColUnit = 4,  // unit
    ColPrice = 5,  // unit price, "standard"
    ColDiscount = 6,  // line discount in percent
    ColTotal = 7,  // line total
    ColCost = 8,  // line cost, "standard"
    ColVat = 9,  // VAT flag, "y" or "n"
    ColUnitCost = 10,  // unit cost, "standard"
    ColVatValue = 11,  // VAT of the line
    ColConsign = 12,  // consignment flag
    ColSupplier = 13,  // supplier code
};

// One line of the sale as typed values: the sale holds its committed lines so, the line
// boxes edit a draft of one, and the grid's model formats them for the view; nothing reads
// a line back from a cell. A quantity or price not (yet) given is nothing.
struct Line {
    QString kode;  // column 1
    QString nama;  // column 2
    std::optional<double> qty;  // column 3
    QString satuan;  // column 4
    std::optional<double> price;  // column 5
    double discountPercent = 0;  // column 6
    double total = 0;  // column 7
    double cost = 0;  // column 8
    QString vatFlag;  // column 9, as the item holds it: "y", "n" or anything else
    double unitCost = 0;  // column 10
    double vat = 0;  // column 11
    // Column 11 holds a VAT charged on the line (whole rupiah) rather than none.
    bool vatCharged = false;
    QString consignment;  // column 12, as the item holds it
    QString supplier;  // column 13
    // A line a return takes back: the place (1, 2, ...) of the line of the returned sale it
    // takes back, whose figures it carries; 0 for a line sold. No column shows it.
    int soldLine = 0;

    bool operator==(const Line&) const = default;
};

// Headings of a screen just opened, and from the first new sale on (two differ).
inline const std::array<QString, kColumns> kOpeningHeadings
    = {QStringLiteral("No."),     QStringLiteral("Kode"),   QStringLiteral("Nama"),
       QStringLiteral("Jumlah"),  QStringLiteral("Satuan"), QStringLiteral("Harga"),
       QStringLiteral("Disc(%)"), QStringLiteral("Total"),  QString(),
       QStringLiteral("PPN"),     QStringLiteral("HPP"),    QStringLiteral("NIlai PPN"),
       QStringLiteral("Konsi"),   QStringLiteral("pemasok")};
inline const std::array<QString, kColumns> kResetHeadings
    = {QStringLiteral("No."),     QStringLiteral("Kode"),   QStringLiteral("Nama"),
       QStringLiteral("Jumlah"),  QStringLiteral("Satuan"), QStringLiteral("Harga"),
       QStringLiteral("Disc(%)"), QStringLiteral("Total"),  QString(),
       QStringLiteral("PPN"),     QStringLiteral("HPP"),    QStringLiteral("Nilai PPN"),
       QStringLiteral("Konsi"),   QStringLiteral("Pemasok")};

// Column widths in twips (1/1440 inch) for columns 0..8; columns 9..13 keep the grid's
// default width. Columns 0..7 fill nearly the whole visible width of the grid.
inline constexpr std::array<int, 9> kWidthsTwips = {400, 1400, 3365, 700, 1000, 1300, 900, 1400, 2400};
// The grid's visible width in twips the widths above are laid out against.
constexpr int kVisibleWidthTwips = 10700;

// True for a row that can hold a line.
inline bool IsLineRow(int row) { return row >= 1 && row <= kLastLine; }

}  // namespace SaleGrid
