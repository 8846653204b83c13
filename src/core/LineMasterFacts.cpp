#include "core/LineMasterFacts.h"

#include "core/SaleGrid.h"
#include "core/StatementHelpers.h"

namespace {

bool isYes(const QString& text) { return text.trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0; }

}  // namespace

std::optional<ItemMasterRow> ItemMasterRow::Read(const ConnectionPtr& conn, const QString& kode)
{
    const auto row = FirstRow(conn,
                              QStringLiteral("SELECT kode, nunit, bunit, konversi, hpp, ppn, konsinyasi, kd_pemasok "
                                             "FROM barang WHERE kode = ? ORDER BY rowid LIMIT 1"),
                              {kode});
    if (!row) return std::nullopt;
    ItemMasterRow item;
    item.kode = row->at(0).toString();
    item.nunit = row->at(1).toString();
    item.bunit = row->at(2).toString();
    item.konversi = ColumnNumber(row->at(3));
    item.hpp = ColumnNumber(row->at(4));
    item.ppn = row->at(5).toString();
    item.konsinyasi = row->at(6).toString();
    item.kdPemasok = row->at(7).toString();
    return item;
}

bool LineMasterFacts::taxable() const { return isYes(vatFlag); }

bool LineMasterFacts::consigned() const { return isYes(consignment); }

LineMasterFacts LineMasterFacts::Of(const ItemUnits& item, std::optional<SaleUnit> unit, double quantity,
                                    const QString& ppn, const QString& konsinyasi, const QString& kdPemasok)
{
    LineMasterFacts f;
    f.unitCost = item.hpp;
    // The stock moves in small units: a big unit costs konversi of them.
    f.cost = quantity * item.hpp;
    if (unit == SaleUnit::Big) f.cost *= item.konversi;
    f.vatFlag = ppn;
    f.consignment = konsinyasi;
    f.supplier = kdPemasok;
    return f;
}

std::optional<LineAmounts> LineMasterFacts::Refresh(SaleDraft::Line& line, const ItemMasterRow& item,
                                                    const VatSettings& vat)
{
    const std::optional<SaleUnit> unit = item.unitOf(line.satuan);
    if (!unit) return std::nullopt;
    const LineMasterFacts facts = Of(item, unit, line.qty);
    line.unitCost = facts.unitCost;
    line.cost = facts.cost;
    line.vatFlag = facts.taxable();
    line.consignment = facts.consigned();
    line.supplier = facts.supplierCode();

    SaleGrid::Line g;
    g.qty = line.qty;
    g.price = line.price;
    g.discountPercent = line.discountPercent;
    g.vatFlag = line.vatFlag ? QStringLiteral("y") : QStringLiteral("n");
    g.cost = line.cost;
    const LineAmounts amounts = SaleTotals::ComputeLine(g, vat);
    line.total = g.total;
    line.vat = g.vat;
    return amounts;
}
