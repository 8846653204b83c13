#pragma once
// What a stored sale sold and what the returns stored for it took back so far. A return
// names the sale it returns (retur_dari); a sale's lines may come back over several
// returns, never more of a line than was sold: the return loader offers what is left of
// each line, and the store's last gate refuses a return of more, in quantity or in money,
// under the save lock. Returns stored before they named their sale are not counted.
//
// Lines are matched by item and unit (without regard to case, as the tables compare
// them); a taken-back line is matched first to the sold lines of its value per unit (the
// price less the discount, to the cent), then to the others of its item and unit, in
// line order.
#include <QString>
#include <optional>
#include <vector>

#include "core/ReturnShare.h"
#include "data/Connection.h"

struct ReturnPiece {
    QString kode, satuan;
    double qty = 0;  // as the line was stored: positive when sold
    double unitValue = 0;  // what one unit was charged: (qty x price - discount) / qty
};

namespace SaleReturns {

// A sale's header and lines stand in the current pair of tables until the back office moves
// them to the history pair: a sale is looked for in the current ones first.
struct Tables {
    const char* header;
    const char* lines;
};
constexpr Tables kCurrent {"TBL_TRANSAKSI", "TDL_DETAILTRANSAKSI"};
constexpr Tables kHistory {"TBL_TRANSAKSIHIS", "TDL_DETAILTRANSAKSIHIS"};

// Two amounts the same to the cent.
bool SameCent(double a, double b);

// A stored line's piece; the discount is the stored amount.
ReturnPiece Piece(const QString& kode, const QString& satuan, double qty, double price, double discount);
bool SameItem(const ReturnPiece& a, const ReturnPiece& b);

// The sale's lines as stored, in line order: its header's pair of tables, the current ones
// before the history; nothing when neither holds the sale.
std::optional<std::vector<ReturnPiece>> Sold(const ConnectionPtr& conn, const QString& number);

// Every line the stored returns of the sale took back, its quantity as taken (positive).
std::vector<ReturnPiece> TakenBack(const ConnectionPtr& conn, const QString& number);

// What is left of each sold line once the taken-back lines are matched to them: a line
// of no positive quantity stays as it is (it sold nothing).
std::vector<double> Left(const std::vector<ReturnPiece>& sold, const std::vector<ReturnPiece>& taken);

// The most `qty` units of the item could have been charged in the sale: its dearest units
// first. The money any `qty` of them can take back.
double MostChargedFor(const std::vector<ReturnPiece>& sold, const ReturnPiece& item, double qty);

// What the sale took off as a whole, as stored: its global discount and voucher and the
// value of the lines they were given on (ReturnShare); nothing when neither pair of tables
// holds the sale. The return loader hands it to the screen, and the store's last gate
// judges a return's refund of them against it, never against figures a draft carries.
std::optional<ReturnShare> Share(const ConnectionPtr& conn, const QString& number);

// What the cashier is told when a sale whose every line came back is loaded again.
QString WhollyReturnedMessage(const QString& number);

}  // namespace SaleReturns
