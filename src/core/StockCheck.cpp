#include "core/StockCheck.h"

#include "core/PriceApproval.h"
#include "core/StatementHelpers.h"
#include "platform/NumberFormat.h"

StockItem StockItem::FromRecordset(const Recordset& items)
{
    StockItem s;
    s.readUnits(items);
    if (!items.IsNull(QStringLiteral("jumlah_etalase")))
        s.jumlah_etalase = items.Number(QStringLiteral("jumlah_etalase"));
    return s;
}

std::optional<StockItem> StockItem::Find(Recordset& items, const QString& kode)
{
    if (items.RecordCount() == 0) return std::nullopt;
    items.MoveFirst();
    if (!items.Find(QStringLiteral("kode"), kode.trimmed())) return std::nullopt;
    return FromRecordset(items);
}

std::optional<StockItem> StockItem::Read(const ConnectionPtr& conn, const QString& kode)
{
    const auto row = FirstRow(conn,
                              QStringLiteral("SELECT kode, nunit, bunit, konversi, hpp, jumlah_etalase FROM barang "
                                             "WHERE kode = ? ORDER BY rowid LIMIT 1"),
                              {kode});
    if (!row) return std::nullopt;
    StockItem item;
    item.kode = row->at(0).toString();
    item.nunit = row->at(1).toString();
    item.bunit = row->at(2).toString();
    item.konversi = ColumnNumber(row->at(3));
    item.hpp = ColumnNumber(row->at(4));
    if (!row->at(5).isNull()) item.jumlah_etalase = row->at(5).toDouble();
    return item;
}

double StockCheck::SmallUnits(const StockItem& item, double qty, const QString& unitText)
{
    return item.unitOf(unitText) == SaleUnit::Big ? qty * item.konversi : qty;
}

double StockCheck::JournalledElsewhere(const ConnectionPtr& conn, const StockItem& item, const QString& layar,
                                       const QString& nomor, int row)
{
    Statement st(*conn,
                 QStringLiteral("SELECT jumlah, satuan FROM dpenjualan_temp "
                                "WHERE kode = ? AND layar = ? AND nomor = ? AND brs <> ?"));
    st.bind({item.kode, layar, nomor, row});
    double sum = 0;
    while (st.step()) {
        const double qty = Connection::columnValue(st.get(), 0).toDouble();
        sum += SmallUnits(item, qty, Connection::columnValue(st.get(), 1).toString());
    }
    return sum;
}

StockAllowance StockCheck::Check(const ConnectionPtr& conn, const StockItem& item, const QString& layar,
                                 const QString& nomor, int row, const QString& qtyText, const QString& unitText)
{
    StockAllowance a;
    a.lineQty = SmallUnits(item, NumberOr0(qtyText), unitText);
    a.otherLinesQty = JournalledElsewhere(conn, item, layar, nomor, row);
    if (!item.jumlah_etalase) {
        // Nothing to compare with: the line goes on as within stock.
        a.shelfStockMissing = true;
        return a;
    }
    a.allowance = *item.jumlah_etalase - a.otherLinesQty;
    a.overStock = a.lineQty > a.allowance;
    return a;
}

bool StockCheck::BelowCost(const StockItem& item, const QString& unitText, const QString& priceText)
{
    const std::optional<double> cost
        = PriceApproval::UnitCost(item.hpp, item.konversi, item.nunit, item.bunit, unitText);
    if (!cost) return false;
    return NumberOr0(priceText) < *cost;
}

bool StockCheck::NeedsPriceApproval(const StockItem& item, int row, const QString& qtyText, const QString& unitText,
                                    const QString& priceText)
{
    if (!BelowCost(item, unitText, priceText)) return false;
    return !PriceApproval::WasApproved(row, {item.kode, unitText, priceText, qtyText});
}
