#include "sales/SaleLinesModel.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

#include "core/SaleTotals.h"
#include "platform/NumberFormat.h"

using namespace SaleGrid;

SaleLinesModel::SaleLinesModel(const OpenSale& sale, QObject* parent)
    : QAbstractTableModel(parent), sale_(sale), headings_(kOpeningHeadings)
{ }

int SaleLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kRows; }

int SaleLinesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

Qt::ItemFlags SaleLinesModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant SaleLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
        return headings_[size_t(section)];
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant SaleLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(row, column);
    case Qt::TextAlignmentRole: {
        // The column's alignment: centred, or the grid's "general" one (numbers to the
        // right, other text to the left).
        if (laidOut_ && (column == ColNo || column == ColQty || column == ColDiscount)) return int(Qt::AlignCenter);
        if (IsLineRow(row) && !(row == open_.row && open_.given[size_t(column)]))
            return shownRow(row).alignments[size_t(column)];
        const Qt::Alignment h = ParseNumber(text(row, column)) ? Qt::AlignRight : Qt::AlignLeft;
        return int(h | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        // Every second line row is shaded, so a long row is followed across the grid.
        if (IsLineRow(row) && row % 2 == 0) return QBrush(QApplication::palette().color(QPalette::ToolTipBase));
        return {};
    default:
        return {};
    }
}

QString SaleLinesModel::text(int row, int column) const
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return {};
    if (row == 0) return headings_[size_t(column)];
    if (column == ColNo) return QString::number(row);
    if (row == open_.row && open_.given[size_t(column)]) return open_.texts[size_t(column)];
    return lineText(row, column);
}

const SaleLinesModel::Shown& SaleLinesModel::shownRow(int row) const
{
    std::optional<Shown>& memo = shown_[size_t(row)];
    if (!memo) {
        Shown s;
        for (int c = 0; c < kColumns; ++c) {
            s.texts[size_t(c)] = c == ColNo ? QString::number(row) : workOutLineText(row, c);
            const Qt::Alignment h = ParseNumber(s.texts[size_t(c)]) ? Qt::AlignRight : Qt::AlignLeft;
            s.alignments[size_t(c)] = int(h | Qt::AlignVCenter);
        }
        memo = std::move(s);
    }
    return *memo;
}

QString SaleLinesModel::lineText(int row, int column) const { return shownRow(row).texts[size_t(column)]; }

QString SaleLinesModel::workOutLineText(int row, int column) const
{
    if (!sale_.hasLine(row)) return {};
    const Line& l = sale_.line(row);
    const Placed& p = placed_[size_t(row)];
    const QString& placed = p.texts[size_t(column)];
    const Line& as = p.as;
    switch (column) {
    case ColCode:
        return l.kode;
    case ColName:
        return l.nama;
    case ColUnit:
        return l.satuan;
    case ColVat:
        return l.vatFlag;
    case ColConsign:
        return l.consignment;
    case ColSupplier:
        return l.supplier;
    // A figure shows as it was typed or placed while the sale's value is still that text's.
    case ColQty:
        if (as.qty == l.qty) return placed;
        return l.qty ? SaleTotals::GeneralNumber(*l.qty) : QString();
    case ColPrice:
        if (as.price == l.price) return placed;
        return l.price ? FormatStandard(*l.price) : QString();
    case ColDiscount:
        if (as.discountPercent == l.discountPercent) return placed;
        return SaleTotals::GeneralNumber(l.discountPercent);
    case ColCost:
        if (!placed.isEmpty() && as.cost == l.cost) return placed;
        return FormatStandard(l.cost);
    case ColUnitCost:
        if (!placed.isEmpty() && as.unitCost == l.unitCost) return placed;
        return FormatStandard(l.unitCost);
    case ColTotal:
        if (p.amountsKept && !placed.isEmpty()) return placed;
        return FormatStandard(l.total);
    case ColVatValue:
        if (p.amountsKept && !placed.isEmpty()) return placed;
        return VatCellText(l);
    default:
        return {};
    }
}

void SaleLinesModel::rowsChanged(int from, int to, int firstColumn, int lastColumn, bool lines)
{
    from = qMax(from, 0);
    to = qMin(to, kRows - 1);
    if (from > to) return;
    if (lines)
        for (int r = from; r <= to; ++r) shown_[size_t(r)].reset();
    emit dataChanged(index(from, firstColumn), index(to, lastColumn));
}

void SaleLinesModel::setHeadings(const std::array<QString, kColumns>& headings)
{
    if (headings == headings_) return;
    headings_ = headings;
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
    rowsChanged(0, 0, 0, kColumns - 1);
}

void SaleLinesModel::setLaidOut(bool laidOut)
{
    if (laidOut == laidOut_) return;
    laidOut_ = laidOut;
    emit dataChanged(index(0, 0), index(kRows - 1, kColumns - 1), {Qt::TextAlignmentRole});
}

void SaleLinesModel::linePlaced(int row, const GridRowTexts& texts, const SaleGrid::Line& as)
{
    if (!IsLineRow(row)) return;
    if (open_.row == row) open_ = Open();
    Placed& p = placed_[size_t(row)];
    p.texts = texts;
    p.as = as;
    p.amountsKept = true;
    lastShown_ = qMax(lastShown_, row);
    rowsChanged(row, row);
}

void SaleLinesModel::lineShown(int row)
{
    if (!IsLineRow(row)) return;
    if (open_.row == row) open_ = Open();
    if (!sale_.hasLine(row)) placed_[size_t(row)] = Placed();
    placed_[size_t(row)].amountsKept = false;
    rowsChanged(row, row);
}

void SaleLinesModel::lineRemoved(int row, int lastRow)
{
    if (!IsLineRow(row)) return;
    lastRow = qBound(row, lastRow, kLastLine);
    for (int r = row; r < lastRow; ++r) placed_[size_t(r)] = placed_[size_t(r + 1)];
    placed_[size_t(lastRow)] = Placed();
    if (open_.row >= row && open_.row <= lastRow) open_ = Open();
    rowsChanged(row, lastRow);
}

void SaleLinesModel::amountsWorkedOut(int row)
{
    if (!IsLineRow(row)) return;
    // A line committed as placed reads the same worked out: its cells are neither painted
    // nor measured again for it (it happens at every line, for the line before).
    std::array<QString, ColVatValue - ColTotal + 1> before;
    for (int c = ColTotal; c <= ColVatValue; ++c) before[size_t(c - ColTotal)] = text(row, c);
    placed_[size_t(row)].amountsKept = false;
    shown_[size_t(row)].reset();
    for (int c = ColTotal; c <= ColVatValue; ++c)
        if (text(row, c) != before[size_t(c - ColTotal)]) {
            rowsChanged(row, row, ColTotal, ColVatValue);
            return;
        }
}

void SaleLinesModel::lineChanged(int row)
{
    if (IsLineRow(row)) rowsChanged(row, row);
}

void SaleLinesModel::linesCleared()
{
    const int last = qMax(lastShown_, open_.row);
    for (Placed& p : placed_) p = Placed();
    open_ = Open();
    lastShown_ = 0;
    rowsChanged(1, last);
}

void SaleLinesModel::setOpenText(int row, int column, const QString& text)
{
    if (!IsLineRow(row) || column <= ColNo || column >= kColumns) return;
    if (open_.row != row) closeOpenRow();
    const QString before = this->text(row, column);
    open_.row = row;
    open_.texts[size_t(column)] = text;
    open_.given.set(size_t(column));
    lastShown_ = qMax(lastShown_, row);
    if (before != text) rowsChanged(row, row, column, column, false);
}

void SaleLinesModel::clearOpenText(int row, int column)
{
    if (open_.row != row || column < 0 || column >= kColumns || !open_.given[size_t(column)]) return;
    const QString before = text(row, column);
    open_.given.reset(size_t(column));
    open_.texts[size_t(column)].clear();
    if (text(row, column) != before) rowsChanged(row, row, column, column, false);
}

void SaleLinesModel::closeOpenRow()
{
    const int row = open_.row;
    if (row == 0) return;
    open_ = Open();
    rowsChanged(row, row, ColCode, kColumns - 1, false);
}
