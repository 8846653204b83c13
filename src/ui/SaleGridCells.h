#pragma once
// The sale grid's texts and the typed line the core works with: the one place that reads
// a row's texts into numbers and formats numbers into a row's texts.
#include <QString>
#include <array>

#include "core/SaleGrid.h"

// A row's 14 cell texts, indexed by SaleGrid::Column.
using GridRowTexts = std::array<QString, SaleGrid::kColumns>;

// The VAT cell: whole rupiah as plain digits when VAT is charged on the line, "0.00"
// otherwise.
QString VatCellText(const SaleGrid::Line& line);
