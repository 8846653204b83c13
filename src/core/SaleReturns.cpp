#include "core/SaleReturns.h"

#include <algorithm>
#include <cmath>

#include "core/StatementHelpers.h"

namespace {

// Quantities are kept to a few decimals (kg to the gram): less than this is nothing.
constexpr double kNoQuantity = 1e-6;

using SaleReturns::kCurrent;
using SaleReturns::kHistory;
using SaleReturns::Tables;

void readPieces(const ConnectionPtr& conn, const QString& sql, const QVariantList& params,
                std::vector<ReturnPiece>& out, bool negate)
{
    Statement st(*conn, sql, Statement::Reuse);
    st.bind(params);
    while (st.step()) {
        const double qty = ColumnNumber(st.value(2));
        out.push_back(SaleReturns::Piece(st.value(0).toString(), st.value(1).toString(), negate ? -qty : qty,
                                         ColumnNumber(st.value(3)),
                                         negate ? -ColumnNumber(st.value(4)) : ColumnNumber(st.value(4))));
    }
}

}  // namespace

bool SaleReturns::SameCent(double a, double b) { return std::abs(std::round(a * 100) - std::round(b * 100)) < 1; }

ReturnPiece SaleReturns::Piece(const QString& kode, const QString& satuan, double qty, double price, double discount)
{
    ReturnPiece p {kode, satuan, qty, 0};
    if (qty != 0) p.unitValue = (qty * price - discount) / qty;
    return p;
}

bool SaleReturns::SameItem(const ReturnPiece& a, const ReturnPiece& b)
{
    return a.kode.compare(b.kode, Qt::CaseInsensitive) == 0 && a.satuan.compare(b.satuan, Qt::CaseInsensitive) == 0;
}

std::optional<std::vector<ReturnPiece>> SaleReturns::Sold(const ConnectionPtr& conn, const QString& number)
{
    for (const Tables& t : {kCurrent, kHistory}) {
        if (!Scalar(conn,
                    QStringLiteral("SELECT 1 FROM %1 WHERE KD_TRANSAKSI = ? LIMIT 1").arg(QLatin1String(t.header)),
                    {number})
                 .isValid())
            continue;
        std::vector<ReturnPiece> out;
        readPieces(conn,
                   QStringLiteral("SELECT kode, satuan, jumlah_barang, HARGA_BARANG, discount FROM %1 "
                                  "WHERE KD_TRANSAKSI = ? ORDER BY ID")
                       .arg(QLatin1String(t.lines)),
                   {number}, out, false);
        return out;
    }
    return std::nullopt;
}

std::vector<ReturnPiece> SaleReturns::TakenBack(const ConnectionPtr& conn, const QString& number)
{
    std::vector<ReturnPiece> out;
    // A return's lines are in its own header's pair of tables; one found in both is the
    // current one.
    readPieces(conn,
               QStringLiteral("SELECT kode, satuan, jumlah_barang, HARGA_BARANG, discount FROM TDL_DETAILTRANSAKSI "
                              "WHERE jumlah_barang < 0 AND KD_TRANSAKSI IN "
                              "(SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI WHERE retur_dari = ?) ORDER BY ID"),
               {number}, out, true);
    readPieces(conn,
               QStringLiteral("SELECT kode, satuan, jumlah_barang, HARGA_BARANG, discount FROM TDL_DETAILTRANSAKSIHIS "
                              "WHERE jumlah_barang < 0 AND KD_TRANSAKSI IN "
                              "(SELECT KD_TRANSAKSI FROM TBL_TRANSAKSIHIS WHERE retur_dari = ?1 AND KD_TRANSAKSI "
                              "NOT IN (SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI)) ORDER BY ID"),
               {number}, out, true);
    return out;
}

std::vector<double> SaleReturns::Left(const std::vector<ReturnPiece>& sold, const std::vector<ReturnPiece>& taken)
{
    std::vector<double> left;
    left.reserve(sold.size());
    for (const ReturnPiece& s : sold) left.push_back(s.qty);
    for (const ReturnPiece& t : taken) {
        double rest = t.qty;
        // The line it was loaded from first: the same item at the same value per unit.
        for (bool sameUnitValue : {true, false}) {
            for (size_t i = 0; i < sold.size() && rest > kNoQuantity; ++i) {
                if (sold[i].qty <= 0 || left[i] <= kNoQuantity || !SameItem(sold[i], t)) continue;
                if (sameUnitValue && !SaleReturns::SameCent(sold[i].unitValue, t.unitValue)) continue;
                const double take = std::min(rest, left[i]);
                left[i] -= take;
                rest -= take;
            }
        }
    }
    for (size_t i = 0; i < sold.size(); ++i)
        if (sold[i].qty > 0 && left[i] <= kNoQuantity) left[i] = 0;
    return left;
}

double SaleReturns::MostChargedFor(const std::vector<ReturnPiece>& sold, const ReturnPiece& item, double qty)
{
    std::vector<const ReturnPiece*> lines;
    for (const ReturnPiece& s : sold)
        if (s.qty > 0 && SameItem(s, item)) lines.push_back(&s);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ReturnPiece* a, const ReturnPiece* b) { return a->unitValue > b->unitValue; });
    double money = 0;
    for (const ReturnPiece* s : lines) {
        if (qty <= 0) break;
        const double take = std::min(qty, s->qty);
        money += take * s->unitValue;
        qty -= take;
    }
    return money;
}

std::optional<ReturnShare> SaleReturns::Share(const ConnectionPtr& conn, const QString& number)
{
    for (const Tables& t : {kCurrent, kHistory}) {
        const auto head = FirstRow(conn,
                                   QStringLiteral("SELECT kembalidisc, voucher FROM %1 WHERE KD_TRANSAKSI = ? "
                                                  "ORDER BY rowid LIMIT 1")
                                       .arg(QLatin1String(t.header)),
                                   {number});
        if (!head) continue;
        ReturnShare share;
        share.discount = ColumnNumber(head->at(0));
        share.voucher = ColumnNumber(head->at(1));
        if (share.discount != 0 || share.voucher != 0)
            share.amount = ColumnNumber(
                Scalar(conn,
                       QStringLiteral("SELECT SUM(jumlah_barang * HARGA_BARANG - IFNULL(discount, 0)) FROM %1 "
                                      "WHERE KD_TRANSAKSI = ?")
                           .arg(QLatin1String(t.lines)),
                       {number}));
        return share;
    }
    return std::nullopt;
}

QString SaleReturns::WhollyReturnedMessage(const QString& number)
{
    return QStringLiteral("Maaf, semua barang transaksi %1 sudah diretur.").arg(number);
}
