#pragma once
// Reading and writing a grid cell by text, whether or not the cell has an item yet; and
// reading a view's cell.
#include <QTableWidget>

inline QString CellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

inline void SetCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

// A view's cell as its model shows it (a grid that is a view of typed data has no items).
inline QString CellText(const QTableView* grid, int row, int column)
{
    const QAbstractItemModel* model = grid->model();
    return model ? model->index(row, column).data(Qt::DisplayRole).toString() : QString();
}
