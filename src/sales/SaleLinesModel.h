#pragma once
// The sales screen's grid as a view of the sale: row 0 the headings, rows 1..199 the sale's
// committed lines (OpenSale) and, under the line boxes, the line being typed. Every text is
// worked out from the sale and the boxes' draft when the view asks; nothing is written into
// a cell and nothing is read back from one. The screen tells the model which rows changed,
// and only those are repainted.
#include <QAbstractTableModel>
#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "core/OpenSale.h"
#include "core/SaleGrid.h"
#include "ui/SaleGridCells.h"

class SaleLinesModel : public QAbstractTableModel {
public:
    SaleLinesModel(const OpenSale& sale, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The cell's text as the grid shows it.
    QString text(int row, int column) const;

    void setHeadings(const std::array<QString, SaleGrid::kColumns>& headings);
    // Once the columns are laid out, the number, quantity and discount columns are centred;
    // before that every cell has the grid's general alignment.
    void setLaidOut(bool laidOut);

    // --- committed lines
    // Row `row` now holds the sale's line, placed with `texts` (as the cashier typed them),
    // which read as the figures of `as`: a quantity, price, discount or cost keeps the text
    // it was placed with while the sale's value is still that text's, and a placed total and
    // VAT show until the amounts are worked out again (amountsWorkedOut). The open row on it
    // goes.
    void linePlaced(int row, const GridRowTexts& texts, const SaleGrid::Line& as);
    // Row `row` shows the sale's line again (or nothing past the last one): the open row on
    // it goes, and its total and VAT are the sale's.
    void lineShown(int row);
    // The line of `row` left the sale: the rows below it up to `lastRow` move up one.
    void lineRemoved(int row, int lastRow);
    // The sale's total and VAT of line `row` were worked out again (a VAT change, a price).
    void amountsWorkedOut(int row);
    // The sale's line of `row` changed in place (a price tier): its row is shown anew.
    void lineChanged(int row);
    // Every line left the sale.
    void linesCleared();

    // --- the open row: the line the boxes stand on, as they show it
    // Column `column` of row `row` shows `text` while the boxes stand on that row (a box's
    // text, or the draft's cost, flags, total or VAT as the screen formats them). Another row
    // given replaces the open one, which shows the sale's line again.
    void setOpenText(int row, int column, const QString& text);
    // The column shows the sale's line again (or nothing for a new line).
    void clearOpenText(int row, int column);
    void closeOpenRow();
    int openRow() const { return open_.row; }

private:
    struct Placed {
        GridRowTexts texts;  // as placed; only the figures that still read as the sale's show
        SaleGrid::Line as;  // the figures the texts read as
        bool amountsKept = false;  // the placed total and VAT show until worked out again
    };
    struct Open {
        int row = 0;
        GridRowTexts texts;
        std::bitset<SaleGrid::kColumns> given;
    };
    QString lineText(int row, int column) const;
    QString workOutLineText(int row, int column) const;
    // Rows `from`..`to` repaint those columns; `lines`: the sale's lines there changed too.
    void rowsChanged(int from, int to, int firstColumn = SaleGrid::ColCode, int lastColumn = SaleGrid::kColumns - 1,
                     bool lines = true);

    const OpenSale& sale_;
    std::array<QString, SaleGrid::kColumns> headings_;
    std::vector<Placed> placed_ = std::vector<Placed>(SaleGrid::kRows);
    Open open_;
    // Each line row's texts and alignments, worked out at the first paint after the row was
    // last told changed: a paint does not format the same figures again.
    struct Shown {
        GridRowTexts texts;
        std::array<int, SaleGrid::kColumns> alignments {};
    };
    mutable std::vector<std::optional<Shown>> shown_ = std::vector<std::optional<Shown>>(SaleGrid::kRows);
    const Shown& shownRow(int row) const;
    int lastShown_ = 0;  // the last row that may show anything
    bool laidOut_ = false;
};
