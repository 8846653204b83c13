#pragma once
// Where a stored sale and its returns stand, and what the cashier is told of them. A return
// names the sale it returns (retur_dari) and each line it takes back names the sold line
// (retur_baris); what a sale has left to return is ReturnOfSale's to work out.
#include <QString>

namespace SaleReturns {

// A sale's header and lines stand in the current pair of tables until the back office moves
// them to the history pair: a sale is looked for in the current ones first.
struct Tables {
    const char* header;
    const char* lines;
};
constexpr Tables kCurrent {"TBL_TRANSAKSI", "TDL_DETAILTRANSAKSI"};
constexpr Tables kHistory {"TBL_TRANSAKSIHIS", "TDL_DETAILTRANSAKSIHIS"};

// What the cashier is told when a sale whose every line came back is loaded again.
QString WhollyReturnedMessage(const QString& number);
// What the cashier is told when a return's own number is loaded as a return.
QString ReturnOfReturnMessage(const QString& number);

}  // namespace SaleReturns
