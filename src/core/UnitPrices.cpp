#include "core/UnitPrices.h"

#include "core/LineMasterFacts.h"
#include "core/SettingRows.h"
#include "platform/NumberFormat.h"

namespace {

const std::array<QString, 3> kSmallColumns
    = {QStringLiteral("harga_jual"), QStringLiteral("harga_jual1"), QStringLiteral("harga_jual2")};
const std::array<QString, 3> kBigColumns
    = {QStringLiteral("harga_jualBig"), QStringLiteral("harga_jualBig2"), QStringLiteral("harga_jualBig3")};

bool validTier(int tier) { return tier >= 1 && tier <= 3; }

}  // namespace

ItemPrices ItemPrices::FromRecordset(const Recordset& items)
{
    ItemPrices p;
    p.readUnits(items);
    p.ppn = items.Text(QStringLiteral("ppn"));
    for (size_t i = 0; i < 3; ++i) {
        p.smallPrices[i] = items.Number(kSmallColumns[i]);
        p.bigPrices[i] = items.Number(kBigColumns[i]);
    }
    return p;
}

std::optional<SaleUnit> UnitPrices::UnitOf(const ItemPrices& item, const QString& unitText)
{
    return item.unitOf(unitText);
}

std::optional<double> UnitPrices::Price(const ItemPrices& item, SaleUnit unit, int tier)
{
    if (!validTier(tier)) return std::nullopt;
    return (unit == SaleUnit::Small ? item.smallPrices : item.bigPrices)[size_t(tier - 1)];
}

std::optional<ItemPrices> UnitPrices::FindItem(Recordset& items, const QString& kode)
{
    if (items.RecordCount() == 0) return std::nullopt;
    items.MoveFirst();
    if (!items.Find(QStringLiteral("kode"), kode)) return std::nullopt;
    return ItemPrices::FromRecordset(items);
}

std::optional<UnitPricing> UnitPrices::tunit(const ItemPrices& item, const QString& unitText, int tier, double quantity)
{
    UnitPricing r;
    r.unit = UnitOf(item, unitText);
    if (r.unit) r.price = Price(item, *r.unit, tier);
    // A line in neither unit keeps its price, but its cost and VAT flag must not stay
    // those of the item the line held before.
    const LineMasterFacts facts = LineMasterFacts::Of(item, r.unit, quantity, item.ppn, QString(), QString());
    r.lineCost = facts.cost;
    r.vatFlag = facts.vatFlag.toLower();
    r.unitCost = facts.unitCost;
    return r;
}

std::optional<UnitPricing> UnitPrices::tunit(Recordset& items, const QString& tkode, const QString& unitText, int tier,
                                             double quantity)
{
    const std::optional<ItemPrices> item = FindItem(items, tkode.trimmed());
    if (!item) return std::nullopt;
    return tunit(*item, unitText, tier, quantity);
}

bool UnitPrices::AutoRepriceOnTierChange(const ConnectionPtr& conn)
{
    return SettingRows::Fresh(conn).FlagIs(QStringLiteral("autoubahharga"), QStringLiteral("y"));
}

int UnitPrices::RepriceLinesForTier(Recordset& items, std::vector<SaleGrid::Line>& lines, int tier)
{
    if (!validTier(tier)) return 0;
    int changed = 0;
    for (SaleGrid::Line& line : lines) {
        const std::optional<ItemPrices> item = FindItem(items, line.kode);
        if (!item) continue;
        const std::optional<SaleUnit> unit = UnitOf(*item, line.satuan);
        if (!unit) continue;
        // The price as its "standard" cell holds it.
        const double price = RoundAsStandard(*Price(*item, *unit, tier));
        if (line.price != price) ++changed;
        line.price = price;
    }
    return changed;
}

bool UnitPrices::TierChosen(const ConnectionPtr& conn, Recordset& items, std::vector<SaleGrid::Line>& lines, int tier)
{
    if (!AutoRepriceOnTierChange(conn)) return false;
    RepriceLinesForTier(items, lines, tier);
    return true;
}
