#pragma once
// What pricing, the stock check and the cost test all read of an item: its code, its two
// units with the conversion between them, and its average cost per small unit.
#include <QString>
#include <optional>

#include "data/Recordset.h"

enum class SaleUnit { Small, Big };

struct ItemUnits {
    QString kode;
    QString nunit;  // small unit: the unit of stock and cost
    QString bunit;  // big unit
    double konversi = 1;  // small units in one big unit
    double hpp = 0;  // cost of one small unit

    // The unit a line's unit text names; nothing for neither unit.
    std::optional<SaleUnit> unitOf(const QString& unitText) const
    {
        if (unitText == nunit) return SaleUnit::Small;
        if (unitText == bunit) return SaleUnit::Big;
        return std::nullopt;
    }

protected:
    // Fills these columns from the current row of a result set over barang.
    void readUnits(const Recordset& items)
    {
        kode = items.Text(QStringLiteral("kode"));
        nunit = items.Text(QStringLiteral("nunit"));
        bunit = items.Text(QStringLiteral("bunit"));
        konversi = items.Number(QStringLiteral("konversi"));
        hpp = items.Number(QStringLiteral("hpp"));
    }
};
