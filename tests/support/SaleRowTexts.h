#pragma once
// Lines written as a row's cell texts (code, name, quantity, unit, price, ...), the way the
// tests lay sales out, read into the typed line the sales screen takes.
#include "platform/NumberFormat.h"
#include "sales/Tpenjualan.h"
#include "ui/SaleGridCells.h"

// A row's texts (columns 1..13) as typed values: a quantity or price that is blank or no
// number is none.
inline SaleGrid::Line LineFromTexts(const GridRowTexts& texts)
{
    using namespace SaleGrid;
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

// The row's line committed into the screen's sale at CurrentRow through its commit gate,
// shown with the row's own texts.
inline void PlaceRowTexts(Tpenjualan* w, const GridRowTexts& texts) { w->PlaceLine(LineFromTexts(texts), texts); }
