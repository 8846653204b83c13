#pragma once
// The sale grid's cells and the typed line the core works with: the one place that
// reads a row's texts into numbers and formats numbers into a row's texts. The sales
// screen and the price confirmation, which fills the screen's grid, both go through it.
#include <QString>
#include <QTableWidget>
#include <array>

#include "core/SaleGrid.h"

// A row's 14 cell texts, indexed by SaleGrid::Column.
using GridRowTexts = std::array<QString, SaleGrid::kColumns>;

// Reads grid row `row` (its cells 1..13) as typed values.
SaleGrid::Line ReadGridLine(const QTableWidget* grid, int row);

// The texts of a row's cells: as the grid shows them.
GridRowTexts ReadGridRowTexts(const QTableWidget* grid, int row);

// The VAT cell: whole rupiah as plain digits when VAT is charged on the line, "0.00"
// otherwise.
QString VatCellText(const SaleGrid::Line& line);
