#include "sales/Pending.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>

#include "core/GlobalSettings.h"
#include "core/HeldSaleStore.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Fonts.h"
#include "platform/GridCells.h"
#include "platform/NumberFormat.h"
#include "sales/Tpenjualan.h"
#include "ui/Windows.h"

namespace {

constexpr int kTwipsPerPixel = 15;
enum Column { ColHidden = 0, ColNumber = 1, ColDate = 2, ColTotal = 3, ColCustomer = 4, kColumns = 5 };
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

QString cashierOfScreen()
{
    if (const Tpenjualan* screen = Windows::find<Tpenjualan>()) return screen->CashierName();
    return GlobalSettings::instance().Text2;
}

}  // namespace

Pending::Pending()
    : PickerBase({QStringLiteral("Pending"), QStringLiteral("Pending"), QStringLiteral("Transaksi Pending"), 9915, 8175,
                  kColumns, 0, QStringLiteral("txtCari"), QStringLiteral("Command1")})
{
    // No search here: the list is the cashier's held sales.
    Label2->hide();
    searchBox()->hide();
    lblTransaksiPending = Label1;
    lblTransaksiPending->setObjectName(QStringLiteral("lblTransaksiPending"));
    lblTransaksiPending->setFont(SansFont(20.25, true));
    lblTransaksiPending->setAlignment(Qt::AlignCenter);

    Command1 = chooseButton();
    Command1->setText(QStringLiteral("Pilih"));
    Command1->show();
    // "Pilih" at the left under the list, "Keluar" at the right.
    for (QHBoxLayout* row : findChildren<QHBoxLayout*>())
        if (row->indexOf(Command1) >= 0) {
            row->removeWidget(Command1);
            row->insertWidget(0, Command1);
        }
    cmdKeluar = cmdkeluar;
    cmdKeluar->setObjectName(QStringLiteral("cmdKeluar"));
    cmdKeluar->setText(QStringLiteral("Keluar"));
    cmdKeluar->setBackColor(QColor(200, 30, 30));
    cmdKeluar->setForeColor(Qt::white);

    Text1 = new QLineEdit(QStringLiteral("Text1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();

    flexgrid->setHorizontalHeaderLabels({QString(), QStringLiteral("No Transaksi"), QStringLiteral("Tanggal"),
                                         QStringLiteral("Total"), QStringLiteral("Pelanggan")});
    const int widths[kColumns] = {0, 1700, 1500, 1700, 4100};
    for (int c = 0; c < kColumns; ++c) flexgrid->setColumnWidth(c, widths[c] / kTwipsPerPixel);
    flexgrid->setColumnHidden(ColHidden, true);

    // The number of the current row is the one a recall takes.
    onRowSelected = [this](int row) {
        if (row >= 0 && row < flexgrid->rowCount()) Text1->setText(CellText(flexgrid, row, ColNumber));
    };
    onRowChosen = [this](int) { RestoreHeldSale(); };

    ListHeldSales();
}

void Pending::ListHeldSales()
{
    std::vector<HeldSaleSummary> list;
    try {
        list = HeldSaleStore::List(AppConnection(), cashierOfScreen());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membaca transaksi pending"), this);
        return;
    }
    {
        const QSignalBlocker block(flexgrid);
        flexgrid->clearContents();
        flexgrid->setRowCount(int(list.size()));
        for (int r = 0; r < int(list.size()); ++r) {
            const HeldSaleSummary& s = list[size_t(r)];
            SetCellText(flexgrid, r, ColNumber, s.number);
            SetCellText(flexgrid, r, ColDate, s.date.toString(kDateFormat));
            SetCellText(flexgrid, r, ColTotal, FormatStandard(s.total));
            SetCellText(flexgrid, r, ColCustomer, s.customerName);
        }
        for (int c : {ColNumber, ColDate}) flexgrid->setColumnAlignment(c, Qt::AlignCenter);
        flexgrid->setColumnAlignment(ColTotal, Qt::AlignRight | Qt::AlignVCenter);
        if (!list.empty()) flexgrid->setCurrentCell(0, ColNumber);
    }
    if (!list.empty()) Text1->setText(list.front().number);
}

void Pending::RestoreHeldSale()
{
    Tpenjualan* screen = Windows::find<Tpenjualan>();
    if (!screen || flexgrid->rowCount() == 0) return;
    // A claim the database keeps waiting ends here whenever it ends, the window still open
    // (a second choice meanwhile is refused by the screen); closed by then, nothing follows.
    const QPointer<Pending> self(this);
    const auto ended = [self](Tpenjualan::RecallOutcome outcome) {
        if (self) self->RecallEnded(outcome);
    };
    RecallEnded(screen->RestoreHeldSale(Text1->text(), ended));
}

void Pending::RecallEnded(Tpenjualan::RecallOutcome outcome)
{
    switch (outcome) {
    case Tpenjualan::RecallOutcome::Gone:
        ListHeldSales();
        if (flexgrid->rowCount() == 0) close();
        return;
    case Tpenjualan::RecallOutcome::Failed:
    case Tpenjualan::RecallOutcome::OnItsWay:
        return;
    case Tpenjualan::RecallOutcome::Restored:
        close();
        return;
    }
}

bool Pending::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flexgrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Up and Down only move, Tab moves the focus on; any key that produces a character
        // recalls the current row, whichever character it is (Enter, Backspace, Esc too).
        const int k = key->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Tab || k == Qt::Key_Backtab) return false;
        const bool character = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Backspace
            || k == Qt::Key_Escape || !key->text().isEmpty();
        if (character) {
            RestoreHeldSale();
            return true;
        }
    }
    return PickerBase::eventFilter(watched, event);
}
