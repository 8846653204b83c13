#include "ui/PickerBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPointer>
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

// Closes a picker once the window it was opened for closes: a picker serves one window,
// and left open after it one would fill nothing.
class ServedWindowWatch : public QObject {
public:
    static constexpr const char* kName = "servedWindowWatch";
    ServedWindowWatch(QWidget* picker, QWidget* served) : QObject(picker), picker_(picker), served_(served)
    {
        setObjectName(QLatin1String(kName));
        served->installEventFilter(this);
    }
    ~ServedWindowWatch() override
    {
        if (served_) served_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window minimized hides by the window system's doing: it is still open.
        if (watched == served_ && event->type() == QEvent::Hide && !event->spontaneous() && picker_->isVisible())
            picker_->close();
        return false;
    }

private:
    QWidget* picker_;
    QPointer<QWidget> served_;
};

}  // namespace

PickerBase::PickerBase(const PickerLayout& layout)
{
    SetUpToolWindow(this, layout.objectName, layout.title, kGrey);
    size_ = QSize(layout.widthTwips / kTwipsPerPixel, layout.heightTwips / kTwipsPerPixel);
    initialRows_ = layout.initialRows;
    resize(size_);

    Label1 = MakeTitleBar(this, QStringLiteral("Label1"), layout.heading, SansFont(12, true), kBlue);

    Label2 = new QLabel(QStringLiteral("Pencarian Data :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    search_ = new QLineEdit(this);
    search_->setObjectName(layout.searchName);

    flexgrid = new PickerGrid(layout.initialRows, layout.columns, this);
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
    connect(flexgrid, &PickerGrid::currentCellChanged, this, [this](int row, int, int, int) {
        if (onRowSelected) onRowSelected(row);
    });
    connect(flexgrid, &PickerGrid::cellDoubleClicked, this, [this](int row, int) {
        if (onRowSelected) onRowSelected(row);
        if (onRowChosen) onRowChosen(row);
    });
    connect(choose_, &QPushButton::clicked, this, [this] {
        if (onRowChosen) onRowChosen(flexgrid->currentRow());
    });
    connect(cmdkeluar, &QPushButton::clicked, this, &QWidget::close);
}

int PickerBase::fill(Recordset& rows, const std::vector<CellOf>& cells)
{
    const QSignalBlocker block(flexgrid);
    const int columns = flexgrid->columnCount();
    const int used = std::min(columns, int(cells.size()));
    QVector<QString> texts;
    texts.reserve(qsizetype(std::max(0, rows.RecordCount())) * columns);
    int count = 0;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext(), ++count) {
        for (int c = 0; c < used; ++c) texts.append(cells[size_t(c)](rows));
        for (int c = used; c < columns; ++c) texts.append(QString());
    }
    flexgrid->setCells(count, std::move(texts));
    return count;
}

void PickerBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    if (event->spontaneous()) return;  // shown again after a minimize: it serves the same window
    delete findChild<QObject*>(QLatin1String(ServedWindowWatch::kName), Qt::FindDirectChildrenOnly);
    QWidget* served
        = QApplication::focusWidget() ? QApplication::focusWidget()->window() : QApplication::activeWindow();
    if (served && served != this) new ServedWindowWatch(this, served);
}

void PickerBase::keepWhenClosed()
{
    keepWhenClosed_ = true;
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void PickerBase::resetAsNew()
{
    // No child keeps the focus: showing the window again gives it to the first in the tab
    // order, as to a new window.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    search_->setText(QString());  // also forgets the undo history
    flexgrid->resetAsNew(initialRows_);
    choose_->hide();
    resize(size_);
}

void PickerBase::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!keepWhenClosed_ || !event->isAccepted()) return;
    hide();
    resetAsNew();  // hidden: the rows it held are let go now
    Windows::keepForReuse(this);
}
