#include "ui/SaleGridCells.h"

#include "platform/NumberFormat.h"

using namespace SaleGrid;

SaleGrid::Line LineFromTexts(const GridRowTexts& texts)
{
    const auto text = [&](int column) { return texts[size_t(column)]; };
    SaleGrid::Line l;
    l.kode = text(ColCode);
    l.nama = text(ColName);
    l.qty = ParseNumber(text(ColQty));
    l.satuan = text(ColUnit);
    l.price = ParseNumber(text(ColPrice));
    l.discountPercent = NumberOr0(text(ColDiscount));
    l.total = NumberOr0(text(ColTotal));
    l.cost = NumberOr0(text(ColCost));
    l.vatFlag = text(ColVat);
    l.unitCost = NumberOr0(text(ColUnitCost));
    l.vat = NumberOr0(text(ColVatValue));
    l.consignment = text(ColConsign);
    l.supplier = text(ColSupplier);
    return l;
}

QString VatCellText(const SaleGrid::Line& line)
{
    return line.vatCharged ? FormatNumber(line.vat, QStringLiteral("0")) : FormatStandard(0);
}
