#pragma once
// The sale grid's texts and the typed line the core works with: the one place that reads
// a row's texts into numbers and formats numbers into a row's texts.
#include <QString>
#include <array>

#include "core/SaleGrid.h"

// A row's 14 cell texts, indexed by SaleGrid::Column.
using GridRowTexts = std::array<QString, SaleGrid::kColumns>;

// A row's texts (columns 1..13, as a recalled held sale or a return hands them over) as
// typed values: a quantity or price that is blank or no number is none.
SaleGrid::Line LineFromTexts(const GridRowTexts& texts);

// The VAT cell: whole rupiah as plain digits when VAT is charged on the line, "0.00"
// otherwise.
QString VatCellText(const SaleGrid::Line& line);
