#include "ui/PickerGrid.h"
#include "ui/TextCellDelegate.h"

#include <QItemSelectionModel>
#include <utility>

#include "ui/ReleaseAfterPaint.h"
#include <algorithm>

PickerGridModel::PickerGridModel(int rows, int columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::max(0, rows)), columns_(std::max(0, columns))
{
    cells_.resize(qsizetype(rows_) * columns_);
}

int PickerGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int PickerGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant PickerGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() < alignments_.size() ? QVariant(int(alignments_[index.column()])) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (blockRows_) return block_.text(index.row(), index.column());
    if (shared_) return (*shared_)[qsizetype(index.row()) * columns_ + index.column()];
    return cells_[qsizetype(index.row()) * columns_ + index.column()];
}

void PickerGridModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0) return;
    if (alignments_.size() <= column) alignments_.resize(column + 1, Qt::AlignLeft | Qt::AlignVCenter);
    alignments_[column] = alignment;
    if (rows_ > 0 && column < columns_)
        emit dataChanged(index(0, column), index(rows_ - 1, column), {Qt::TextAlignmentRole});
}

bool PickerGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return false;
    takeTexts();
    QString& cell = cells_[qsizetype(index.row()) * columns_ + index.column()];
    const QString text = value.toString();
    if (cell == text) return true;
    cell = text;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant PickerGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0) return {};
    // As a table widget: the label given, else the 1-based number.
    if (orientation == Qt::Horizontal && section < headers_.size()) return headers_[section];
    return QString::number(section + 1);
}

bool PickerGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_) return false;
    while (headers_.size() <= section) headers_.append(QString::number(headers_.size() + 1));
    const QString text = value.toString();
    // A picker sets its headings on every fill: an unchanged one must not make the header
    // measure itself again.
    if (headers_[section] == text) return true;
    headers_[section] = text;
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags PickerGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString PickerGridModel::text(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return {};
    if (blockRows_) return block_.text(row, column);
    if (shared_) return (*shared_)[qsizetype(row) * columns_ + column];
    return cells_[qsizetype(row) * columns_ + column];
}

void PickerGridModel::takeTexts()
{
    if (shared_) {
        cells_ = QVector<QString>(shared_->begin(), shared_->begin() + qsizetype(rows_) * columns_);
        shared_.reset();
        return;
    }
    if (!blockRows_) return;
    QVector<QString> cells(qsizetype(rows_) * columns_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) cells[qsizetype(r) * columns_ + c] = block_.text(r, c);
    cells_ = std::move(cells);
    block_ = CellBlock();
    blockRows_ = false;
}

void PickerGridModel::setRowCount(int rows)
{
    rows = std::max(0, rows);
    if (rows == rows_) return;
    takeTexts();
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        cells_.resize(qsizetype(rows_) * columns_);
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        cells_.resize(qsizetype(rows_) * columns_);
        endRemoveRows();
    }
}

void PickerGridModel::setColumnCount(int columns)
{
    columns = std::max(0, columns);
    if (columns == columns_) return;
    takeTexts();
    QVector<QString> cells(qsizetype(rows_) * columns);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < std::min(columns, columns_); ++c)
            cells[qsizetype(r) * columns + c] = cells_[qsizetype(r) * columns_ + c];
    if (columns > columns_)
        beginInsertColumns({}, columns_, columns - 1);
    else
        beginRemoveColumns({}, columns, columns_ - 1);
    const bool grew = columns > columns_;
    columns_ = columns;
    cells_ = std::move(cells);
    if (headers_.size() > columns_) headers_.resize(columns_);
    if (grew)
        endInsertColumns();
    else
        endRemoveColumns();
}

void PickerGridModel::clearContents()
{
    beginResetModel();
    if (blockRows_ || shared_) {
        block_ = CellBlock();
        blockRows_ = false;
        shared_.reset();
        cells_ = QVector<QString>(qsizetype(rows_) * columns_);
    } else {
        cells_.fill(QString());
    }
    endResetModel();
}

PickerGridModel::Held PickerGridModel::setCells(int rows, QVector<QString> cells)
{
    beginResetModel();
    rows_ = std::max(0, rows);
    Held old {std::exchange(block_, {}), std::exchange(cells_, std::move(cells)), std::exchange(shared_, {})};
    cells_.resize(qsizetype(rows_) * columns_);
    blockRows_ = false;
    endResetModel();
    return old;
}

PickerGridModel::Held PickerGridModel::setCells(CellBlock rows)
{
    beginResetModel();
    rows_ = rows.rows();
    Held old {std::exchange(block_, std::move(rows)), std::exchange(cells_, {}), std::exchange(shared_, {})};
    blockRows_ = true;
    endResetModel();
    return old;
}

PickerGridModel::Held PickerGridModel::setCells(int rows, std::shared_ptr<const QVector<QString>> cells)
{
    beginResetModel();
    // Never more rows than the texts hold.
    rows_ = cells && columns_ > 0 ? int(std::clamp<qsizetype>(rows, 0, cells->size() / columns_)) : 0;
    Held old {std::exchange(block_, {}), std::exchange(cells_, {}), std::exchange(shared_, std::move(cells))};
    blockRows_ = false;
    if (!shared_) cells_.resize(qsizetype(rows_) * columns_);
    endResetModel();
    return old;
}

PickerGrid::PickerGrid(int rows, int columns, QWidget* parent)
    : GridTableView(parent), model_(new PickerGridModel(rows, columns, this))
{
    setModel(model_);
    setItemDelegate(new TextCellDelegate(this));  // a list of many rows paints the same texts again and again
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                emit currentCellChanged(current.row(), current.column(), previous.row(), previous.column());
            });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
}

void PickerGrid::setCells(int rows, QVector<QString> cells)
{
    ReleaseAfterPaint(viewport(), model_->setCells(rows, std::move(cells)));
}

void PickerGrid::setCells(CellBlock rows) { ReleaseAfterPaint(viewport(), model_->setCells(std::move(rows))); }

void PickerGrid::setCells(int rows, std::shared_ptr<const QVector<QString>> cells)
{
    ReleaseAfterPaint(viewport(), model_->setCells(rows, std::move(cells)));
}

void PickerGrid::resetAsNew(int rows)
{
    setCells(rows, QVector<QString>(qsizetype(std::max(0, rows)) * columnCount()));
    setState(NoState);  // a press or drag the close cut short is forgotten
}

int PickerGrid::currentRow() const { return currentIndex().row(); }

int PickerGrid::currentColumn() const { return currentIndex().column(); }

void PickerGrid::setCurrentCell(int row, int column) { setCurrentIndex(model_->index(row, column)); }

void PickerGrid::setHorizontalHeaderLabels(const QStringList& labels)
{
    for (int c = 0; c < std::min(columnCount(), int(labels.size())); ++c)
        model_->setHeaderData(c, Qt::Horizontal, labels[c], Qt::DisplayRole);
}

void PickerGrid::setText(int row, int column, const QString& text)
{
    model_->setData(model_->index(row, column), text, Qt::EditRole);
}

PickerGridCell PickerGrid::item(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return PickerGridCell(text(row, column));
}

PickerGridCell PickerGrid::horizontalHeaderItem(int column) const
{
    if (column < 0 || column >= columnCount()) return {};
    return PickerGridCell(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
}

void PickerGrid::setItem(int row, int column, QTableWidgetItem* item)
{
    setText(row, column, item ? item->text() : QString());
    delete item;
}
