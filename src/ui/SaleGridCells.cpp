#include "ui/SaleGridCells.h"

#include "platform/NumberFormat.h"

using namespace SaleGrid;

QString VatCellText(const SaleGrid::Line& line)
{
    return line.vatCharged ? FormatNumber(line.vat, QStringLiteral("0")) : FormatStandard(0);
}
