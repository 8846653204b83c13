#pragma once
// The list of a picker: a table view over a model that holds the listed texts in one
// block, so listing thousands of rows costs one model reset instead of a cell object per
// cell. It speaks the part of QTableWidget's API that pickers use (row and column counts,
// the current cell, header labels, cell texts, and the cell signals), so a picker written
// against a QTableWidget reads the same.
#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QTableWidgetItem>
#include <QVector>
#include <memory>
#include <utility>

#include "data/Recordset.h"
#include "ui/GridTableView.h"

class PickerGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PickerGridModel(int rows, int columns, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QString text(int row, int column) const;
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void clearContents();
    // What the model held before a new fill: let go of by the caller, off the window's thread
    // when it is large.
    struct Held {
        CellBlock block;
        QVector<QString> cells;
        std::shared_ptr<const QVector<QString>> shared;
    };
    // Every cell at once, row by row (rows * columnCount() texts): one reset.
    Held setCells(int rows, QVector<QString> cells);
    // Every row of a query at once, its columns the grid's first ones: one reset, the texts
    // read from the block only when a cell is shown or read. Writing a cell or changing the
    // row or column count turns the block into texts first.
    Held setCells(CellBlock rows);
    // Texts made elsewhere (a search's result, row by row, at least rows * columnCount()),
    // shown as they are and never copied: one reset whatever their number. Writing a cell or
    // changing the row or column count copies them first.
    Held setCells(int rows, std::shared_ptr<const QVector<QString>> cells);
    // How a column's cells are aligned (left and vertically centred unless set).
    void setColumnAlignment(int column, Qt::Alignment alignment);

private:
    int rows_ = 0, columns_ = 0;
    QVector<Qt::Alignment> alignments_;
    QVector<QString> cells_;  // row by row
    CellBlock block_;  // the cells instead, while blockRows_
    bool blockRows_ = false;
    std::shared_ptr<const QVector<QString>> shared_;  // the cells instead, while set
    QStringList headers_;
    void takeTexts();
};

// What item() and horizontalHeaderItem() give: the cell's text, read as through an item
// pointer (grid->item(r, c)->text()); false outside the grid.
class PickerGridCell {
public:
    PickerGridCell() = default;
    explicit PickerGridCell(QString text) : text_(std::move(text)), valid_(true) { }
    QString text() const { return text_; }
    const PickerGridCell* operator->() const { return this; }
    explicit operator bool() const { return valid_; }

private:
    QString text_;
    bool valid_ = false;
};

class PickerGrid : public GridTableView {
    Q_OBJECT
public:
    PickerGrid(int rows, int columns, QWidget* parent = nullptr);

    int rowCount() const { return model_->rowCount(); }
    int columnCount() const { return model_->columnCount(); }
    void setRowCount(int rows) { model_->setRowCount(rows); }
    void setColumnCount(int columns) { model_->setColumnCount(columns); }
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    void clearContents() { model_->clearContents(); }
    // Every cell at once, row by row (rows * columnCount() texts): one model reset; the
    // previous cells are freed once the new ones are painted.
    void setCells(int rows, QVector<QString> cells);
    // Every row of a query at once (PickerGridModel::setCells); the same release.
    void setCells(CellBlock rows);
    // Texts made elsewhere, shown as they are (PickerGridModel::setCells); the same release.
    void setCells(int rows, std::shared_ptr<const QVector<QString>> cells);
    void setHorizontalHeaderLabels(const QStringList& labels);
    void setColumnAlignment(int column, Qt::Alignment alignment) { model_->setColumnAlignment(column, alignment); }
    // Back to rows empty rows, none current or selected, as newly built (a closed picker
    // kept for its next opening); the model's reset also scrolls it back to the start.
    void resetAsNew(int rows);

    QString text(int row, int column) const { return model_->text(row, column); }
    void setText(int row, int column, const QString& text);
    PickerGridCell item(int row, int column) const;
    PickerGridCell horizontalHeaderItem(int column) const;
    // Takes the item's text and deletes the item.
    void setItem(int row, int column, QTableWidgetItem* item);

signals:
    void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);

private:
    PickerGridModel* model_;
};

// The cell helpers of platform/GridCells.h, for a picker's list.
inline QString CellText(const PickerGrid* grid, int row, int column) { return grid->text(row, column); }
inline void SetCellText(PickerGrid* grid, int row, int column, const QString& text)
{
    grid->setText(row, column, text);
}
