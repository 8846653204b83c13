#include "customers/Dpelanggan2.h"
#include "data/DbErrorBox.h"
#include "data/LikePattern.h"
#include "platform/Fonts.h"
#include "platform/GridCells.h"
#include "platform/WindowChrome.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "data/AppDatabase.h"
#include "platform/EnterAsTab.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "ui/SaleScreenOps.h"
#include "ui/SalesScreenPeers.h"
#include "ui/ScrollBars.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

constexpr int kTwipsPerPixel = 15;
const QColor kBlue(46, 109, 216);
const QColor kGrey(222, 222, 222);

enum Column { ColLimit = 0, ColCode = 1, ColName = 2, ColVoucher = 3, kColumns = 4 };

const QString kListSql = QStringLiteral("SELECT batas_kredit, kode, nama, voucher FROM pelanggan "
                                        "WHERE status2 = 'a' ORDER BY kode");
// The search text is matched literally: "%" and "_" are escaped for LIKE.
const QString kSearchSql
    = QStringLiteral("SELECT batas_kredit, kode, nama, voucher FROM pelanggan "
                     "WHERE status2 = 'a' AND kode LIKE ? ESCAPE '\\' OR status2 = 'a' AND nama LIKE ? ESCAPE '\\' "
                     "ORDER BY kode");

// Hands a key event on to another control, as if typed there.
void Resend(QEvent* event, QWidget* to)
{
    const std::unique_ptr<QEvent> copy(event->clone());
    QCoreApplication::sendEvent(to, copy.get());
}

bool IsKey(const QEvent* event) { return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease; }

// Keys typed while the picker is on its way: the sales screen's window still has the
// keyboard until the window system hands it to the picker, and keys sent meanwhile (a
// scanner's, or the next Enters of a cashier who saw the picker coming) reach the screen's
// customer box, which would look them up and open the picker again. They are the picker's:
// they go to its focused control, in the order they came, until the picker has the
// keyboard, closes, or the cashier clicks the screen.
class TypeAhead : public QObject {
public:
    static constexpr const char* kName = "typeAhead";
    TypeAhead(Dpelanggan2* picker, QWidget* from) : QObject(picker), picker_(picker), from_(from)
    {
        setObjectName(QLatin1String(kName));
        picker->installEventFilter(this);
        qApp->installEventFilter(this);
    }
    ~TypeAhead() override { end(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (done_) return false;
        if (watched == picker_) {
            if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Hide) end();
            return false;
        }
        if (!watched->isWidgetType() || !from_ || static_cast<QWidget*>(watched)->window() != from_) return false;
        if (event->type() == QEvent::MouseButtonPress) {
            end();
            return false;
        }
        if (!IsKey(event) || !picker_->isVisible()) return false;
        Resend(event, picker_->focusWidget() ? picker_->focusWidget() : picker_->Text3);
        return true;
    }

private:
    void end()
    {
        if (done_) return;
        done_ = true;
        setObjectName(QString());
        qApp->removeEventFilter(this);
        deleteLater();
    }

    Dpelanggan2* picker_;
    QPointer<QWidget> from_;
    bool done_ = false;
};

}  // namespace

Dpelanggan2::Dpelanggan2()
    : PickerBase({QStringLiteral("Dpelanggan2"), QStringLiteral("Pilih Pelanggan"), QStringLiteral("Daftar Pelanggan"),
                  7800, 6600, kColumns, 0, QStringLiteral("Text3"), QStringLiteral("cmdpilih")})
{
    Text3 = searchBox();
    cmdpilih = chooseButton();

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->hide();

    onRowSelected = [this](int row) { selectRow(row); };
    onRowChosen = [this](int) { Pilih(); };

    keepWhenClosed();
    load();
}

void Dpelanggan2::load()
{
    // The program's connection is open already: opening it again here only read the
    // location file and the station settings once more on every opening.
    try {
        isi_data();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membuka data pelanggan"), this);
    }
}

void Dpelanggan2::resetAsNew()
{
    PickerBase::resetAsNew();
    Text1->clear();
    Text2->clear();
}

Dpelanggan2* Dpelanggan2::PickCustomer()
{
    Dpelanggan2* picker = open<Dpelanggan2>();
    picker->cmdpilih->setVisible(true);
    picker->show();
    picker->raise();
    picker->activateWindow();
    picker->Text3->setFocus();
    SaleScreenOps* screen = SaleScreenOps::instance();
    if (screen && !picker->isActiveWindow()
        && !picker->findChild<QObject*>(QLatin1String(TypeAhead::kName), Qt::FindDirectChildrenOnly))
        new TypeAhead(picker, screen->widget()->window());
    return picker;
}

void Dpelanggan2::isi_data() { showList(ReadCellBlock(AppConnection(), kListSql)); }

void Dpelanggan2::tampil2()
{
    flexgrid->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Kode"), QStringLiteral("Nama Pelanggan"), QString()});
    flexgrid->setColumnWidth(ColLimit, 0);
    flexgrid->setColumnHidden(ColLimit, true);
    flexgrid->setColumnWidth(ColCode, 2000 / kTwipsPerPixel);
    flexgrid->setColumnWidth(ColName, 5000 / kTwipsPerPixel);
    flexgrid->setColumnWidth(ColVoucher, 0);
    flexgrid->setColumnHidden(ColVoucher, true);
}

void Dpelanggan2::showList(CellBlock rows)
{
    const QSignalBlocker block(flexgrid);
    // The query's columns are the list's, in order: its rows become the cells as read.
    flexgrid->setCells(std::move(rows));
    tampil2();
    if (flexgrid->rowCount() > 0) {
        flexgrid->setCurrentCell(0, ColCode);
        selectRow(0);
    }
    HideUnneededScrollBar(flexgrid);
}

void Dpelanggan2::selectRow(int row)
{
    if (row < 0 || row >= flexgrid->rowCount()) return;
    Text1->setText(CellText(flexgrid, row, ColCode));
    Text2->setText(CellText(flexgrid, row, ColName));
}

void Dpelanggan2::cari1()
{
    const QString text = Text3->text().trimmed();
    CellBlock found;
    try {
        const QString pattern = LikeContains(text);
        found = ReadCellBlock(AppConnection(), kSearchSql, {pattern, pattern});
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Mencari pelanggan"), this);
        return;
    }
    if (found.rows() == 0) {
        Messages::plain(QStringLiteral("Data Tidak Ditemukan!"), QString(), this);
        Text3->setFocus();
        SelectAllText(Text3);
        return;
    }
    showList(std::move(found));
    flexgrid->setFocus();
}

void Dpelanggan2::Pilih()
{
    const int row = flexgrid->currentRow();
    // With no customer highlighted (an empty list) there is nothing to hand over.
    if (row < 0 || row >= flexgrid->rowCount()) return;
    SaleScreenOps* screen = SaleScreenOps::instance();
    if (!screen) {
        close();
        return;
    }
    const QString kode = CellText(flexgrid, row, ColCode);
    double receivables = 0;
    try {
        receivables = CustomerLookup::OpenReceivables(AppConnection(), kode);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Memilih pelanggan"), this);
        return;
    }
    // An empty credit limit or voucher balance counts as 0.
    const CustomerBoxes boxes
        = CustomerLookup::Boxes(kode, CellText(flexgrid, row, ColName), NumberOr0(CellText(flexgrid, row, ColLimit)),
                                NumberOr0(CellText(flexgrid, row, ColVoucher)), receivables);
    screen->ShowCustomer(boxes);
    close();
}

bool Dpelanggan2::event(QEvent* event)
{
    // Keys that reach the picker once it has closed (sent before the window system took the
    // keyboard back from it) follow the customer it handed over: the sales screen's.
    if (IsKey(event) && !isVisible())
        if (SaleScreenOps* screen = SaleScreenOps::instance()) {
            QWidget* window = screen->widget()->window();
            Resend(event, window->focusWidget() ? window->focusWidget() : window);
            return true;
        }
    return PickerBase::event(event);
}

bool Dpelanggan2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == Text3 && enter) {
            cari1();
            return true;
        }
        if (watched == flexgrid) {
            if (enter) {
                Pilih();
                return true;
            }
            if (key->key() == Qt::Key_Space) {
                focusNextChild();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InstallCustomerPicker()
{
    SalesScreenPeers::SetCustomerPicker([] { Dpelanggan2::PickCustomer(); });
}
