#include "ui/PickerBase.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "data/Recordset.h"
#include "platform/Fonts.h"
#include "platform/GridCells.h"
#include "platform/WindowChrome.h"

namespace {
constexpr int kTwipsPerPixel = 15;
const QColor kBlue(46, 109, 216);
const QColor kGrey(222, 222, 222);

// A list cell that keeps its text itself, from a pool of its own: a picker lists thousands
// of cells at a time, and the general item's value list and the heap round trips of
// creating and deleting them were most of a fill. Read and written through the item API
// (text(), setText(), data(), setData()) it behaves as any item.
class PickerCell : public QTableWidgetItem {
public:
    static constexpr int Type = QTableWidgetItem::UserType + 17;
    explicit PickerCell(QString text) : QTableWidgetItem(Type), text_(std::move(text)) { }
    QVariant data(int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) return text_;
        return QTableWidgetItem::data(role);
    }
    void setData(int role, const QVariant& value) override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) text_ = value.toString();
        // The general item also tells the view.
        QTableWidgetItem::setData(role, value);
    }
    QTableWidgetItem* clone() const override { return new PickerCell(*this); }
    // A fill's write: the fill tells the view once for every cell.
    void put(QString text) { text_ = std::move(text); }

    static void* operator new(std::size_t size)
    {
        if (size != sizeof(PickerCell) || pool().empty()) return ::operator new(size);
        void* p = pool().back();
        pool().pop_back();
        return p;
    }
    static void operator delete(void* p, std::size_t size)
    {
        // Cells are made and deleted on the window thread only.
        if (size == sizeof(PickerCell) && pool().size() < kPoolCap)
            pool().push_back(p);
        else
            ::operator delete(p);
    }

private:
    PickerCell(const PickerCell&) = default;
    static constexpr size_t kPoolCap = 100000;
    static std::vector<void*>& pool()
    {
        static std::vector<void*> free;
        return free;
    }
    QString text_;
};

// Writes a cell during a fill, reusing the cell already there.
void PutCell(QTableWidget* grid, int row, int column, QString text)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (item && item->type() == PickerCell::Type)
        static_cast<PickerCell*>(item)->put(std::move(text));
    else
        grid->setItem(row, column, new PickerCell(std::move(text)));
}

}  // namespace

PickerBase::PickerBase(const PickerLayout& layout)
{
    SetUpToolWindow(this, layout.objectName, layout.title, kGrey);
    resize(layout.widthTwips / kTwipsPerPixel, layout.heightTwips / kTwipsPerPixel);

    Label1 = MakeTitleBar(this, QStringLiteral("Label1"), layout.heading, SansFont(12, true), kBlue);

    Label2 = new QLabel(QStringLiteral("Pencarian Data :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    search_ = new QLineEdit(this);
    search_->setObjectName(layout.searchName);

    flexgrid = new QTableWidget(layout.initialRows, layout.columns, this);
    flexgrid->setObjectName(QStringLiteral("flexgrid"));
    SetUpPickerGrid(flexgrid);

    choose_ = SkinButton::blue(layout.chooseName, QStringLiteral("PILIH"), this, 10, 32);
    cmdkeluar = SkinButton::blue(QStringLiteral("cmdkeluar"), QStringLiteral("KELUAR"), this, 10, 32);
    for (SkinButton* b : {choose_, cmdkeluar}) b->setMinimumWidth(100);
    choose_->hide();  // the opener shows it

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Label2);
    searchRow->addWidget(search_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose_);
    buttons->addWidget(cmdkeluar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 10);
    body->addLayout(searchRow);
    body->addWidget(flexgrid, 1);
    body->addLayout(buttons);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(Label1);
    lay->addLayout(body, 1);

    search_->installEventFilter(this);
    flexgrid->installEventFilter(this);
    connect(flexgrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (onRowSelected) onRowSelected(row);
    });
    connect(flexgrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (onRowSelected) onRowSelected(row);
        if (onRowChosen) onRowChosen(row);
    });
    connect(choose_, &QPushButton::clicked, this, [this] {
        if (onRowChosen) onRowChosen(flexgrid->currentRow());
    });
    connect(cmdkeluar, &QPushButton::clicked, this, &QWidget::close);
}

// A fill keeps the model quiet while it writes the cells and tells the view once at the
// end: a change signal per cell made the view lay out and repaint thousands of times. The
// cells of the rows that stay are reused.
int PickerBase::fill(Recordset& rows, const std::vector<CellOf>& cells)
{
    const QSignalBlocker block(flexgrid);
    const int count = std::max(0, rows.RecordCount());
    flexgrid->setRowCount(count);
    const int columns = flexgrid->columnCount();
    const int used = std::min(columns, int(cells.size()));
    QAbstractItemModel* model = flexgrid->model();
    int row = 0;
    {
        const QSignalBlocker quiet(model);
        for (rows.MoveFirst(); !rows.Eof() && row < count; rows.MoveNext(), ++row) {
            for (int c = 0; c < used; ++c) PutCell(flexgrid, row, c, cells[size_t(c)](rows));
            for (int c = used; c < columns; ++c) delete flexgrid->takeItem(row, c);
        }
    }
    if (count > 0 && columns > 0) emit model->dataChanged(model->index(0, 0), model->index(count - 1, columns - 1));
    return row;
}

void PickerBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}
