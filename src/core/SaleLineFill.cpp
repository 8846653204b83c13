#include "core/SaleLineFill.h"

#include "core/LineMasterFacts.h"
#include "platform/NumberFormat.h"

LineItem LineItem::FromRecordset(const Recordset& items)
{
    LineItem item;
    static_cast<ItemPrices&>(item) = ItemPrices::FromRecordset(items);
    item.nama = items.Text(QStringLiteral("nama"));
    item.discount = items.Number(QStringLiteral("discount"));
    item.discountText = items.Text(QStringLiteral("discount"));
    item.konsinyasi = items.Text(QStringLiteral("konsinyasi"));
    item.kdPemasok = items.Text(QStringLiteral("kd_pemasok"));
    return item;
}

SaleGrid::Line SaleLineFill::FromItem(const LineItem& item, const QString& unitText, int tier, double quantity,
                                      std::optional<double> keptPrice)
{
    SaleGrid::Line l;
    l.kode = item.kode;
    l.nama = item.nama;
    l.satuan = unitText.isEmpty() ? item.nunit : unitText;
    l.qty = quantity;
    const std::optional<SaleUnit> unit = UnitPrices::UnitOf(item, l.satuan);
    std::optional<double> price = unit ? UnitPrices::Price(item, *unit, tier) : std::nullopt;
    l.price = price ? std::optional<double>(RoundAsStandard(*price)) : keptPrice;
    l.discountPercent = item.discount;
    // What the master says of the line, as its cells show it.
    const LineMasterFacts facts = LineMasterFacts::Of(item, unit, quantity, item.ppn, item.konsinyasi, item.kdPemasok);
    l.cost = RoundAsStandard(facts.cost);
    l.unitCost = RoundAsStandard(facts.unitCost);
    l.vatFlag = facts.vatFlag.toLower();
    l.consignment = facts.consignment;
    l.supplier = facts.supplier;
    return l;
}

SaleGrid::Line SaleLineFill::Typed(const LineItem& item, const QString& unitText, double quantity,
                                   const QString& typedName, std::optional<double> price, double discountPercent)
{
    SaleGrid::Line l = FromItem(item, unitText, 0, quantity, price);
    if (!typedName.trimmed().isEmpty()) l.nama = typedName;
    l.price = price;
    l.discountPercent = discountPercent;
    return l;
}
