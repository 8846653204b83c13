#include "closing/CetakUlangList.h"

#include <QBoxLayout>
#include <QKeyEvent>

#include "closing/CetakUlang.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "data/LikePattern.h"
#include "platform/Clock.h"
#include "platform/EnterAsTab.h"
#include "platform/GridCells.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "ui/PaymentPeers.h"
#include "ui/Windows.h"

namespace {

constexpr int kTwipsPerPixel = 15;
enum Column { ColNone = 0, ColNumber = 1, ColDate = 2, ColCode = 3, ColName = 4, ColTotal = 5, kColumns = 6 };

const QString kColumnsSql = QStringLiteral("SELECT KD_TRANSAKSI, TGL_TRANSAKSI, KD_PELANGGAN, PELANGGAN, TOTAL FROM ");

// Every current sale, and the history sales of the given day; the union lists a sale
// whose columns agree in both tables once.
const QString kTodaySql = kColumnsSql + QStringLiteral("TBL_TRANSAKSI UNION ") + kColumnsSql
    + QStringLiteral("TBL_TRANSAKSIHIS WHERE TGL_TRANSAKSI = ? ORDER BY TGL_TRANSAKSI, KD_TRANSAKSI");

// The search matches inside the number, the date as the list shows it (dd/MM/yyyy), the
// customer's code and name and the total's plain digits; the text is taken literally.
const QString kMatch = QStringLiteral(
    " WHERE KD_TRANSAKSI LIKE ?1 ESCAPE '\\' "
    "OR (substr(TGL_TRANSAKSI, 9, 2) || '/' || substr(TGL_TRANSAKSI, 6, 2) || '/' || substr(TGL_TRANSAKSI, 1, 4)) "
    "LIKE ?1 ESCAPE '\\' "
    "OR KD_PELANGGAN LIKE ?1 ESCAPE '\\' OR PELANGGAN LIKE ?1 ESCAPE '\\' "
    "OR (CASE WHEN TOTAL = CAST(TOTAL AS INTEGER) THEN CAST(CAST(TOTAL AS INTEGER) AS TEXT) "
    "ELSE CAST(TOTAL AS TEXT) END) LIKE ?1 ESCAPE '\\'");
const QString kSearchSql = kColumnsSql + QStringLiteral("TBL_TRANSAKSI") + kMatch + QStringLiteral(" UNION ")
    + kColumnsSql + QStringLiteral("TBL_TRANSAKSIHIS") + kMatch
    + QStringLiteral(" ORDER BY TGL_TRANSAKSI DESC, KD_TRANSAKSI DESC");

QString dateShown(const Recordset& rs)
{
    const QString stored = rs.Text(QStringLiteral("TGL_TRANSAKSI"));
    if (auto d = ParseDateText(stored.left(10))) return d->toString(QStringLiteral("dd/MM/yyyy"));
    return stored;
}

}  // namespace

CetakUlangList::CetakUlangList()
    : PickerBase({QStringLiteral("CetakUlangList"), QStringLiteral("Daftar Transaksi"),
                  QStringLiteral("Daftar Transaksi"), 9915, 8175, kColumns, 0, QStringLiteral("Text2"),
                  QStringLiteral("Command1")})
{
    Label1->setObjectName(QStringLiteral("lblDaftarTransaksi"));
    Label2->setObjectName(QStringLiteral("lblPencarianData"));
    cmdkeluar->setObjectName(QStringLiteral("cmdKeluar"));
    cmdkeluar->setText(QStringLiteral("Keluar"));
    Text2 = searchBox();
    Command1 = chooseButton();
    Command1->show();

    // "PILIH" stands bottom left, "Keluar" alone at the right; "Pilih" stands where "PILIH"
    // stands and covers it in return mode.
    cmdPilihRetur = SkinButton::blue(QStringLiteral("cmdPilihRetur"), QStringLiteral("Pilih"), this, 10, 32);
    cmdPilihRetur->setMinimumWidth(Command1->minimumWidth());
    cmdPilihRetur->hide();
    for (QBoxLayout* row : findChildren<QBoxLayout*>())
        if (row->indexOf(Command1) >= 0) {
            row->removeWidget(Command1);
            row->insertWidget(0, Command1);
            row->insertWidget(0, cmdPilihRetur);
            break;
        }

    onRowChosen = [this](int) {
        if (returnMode_)
            LoadSaleForReturn();
        else
            PickTransaction();
    };
    connect(cmdPilihRetur, &QPushButton::clicked, this, &CetakUlangList::LoadSaleForReturn);

    try {
        OpenDatabase();
        ListTodayTransactions();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membuka daftar transaksi"), this);
    }
    SetUpPickerGrid();
}

CetakUlangList* CetakUlangList::Open(bool returnMode)
{
    CetakUlangList* picker = Windows::get<CetakUlangList>();
    if (returnMode) {
        picker->returnMode_ = true;
        picker->Command1->hide();
        picker->cmdPilihRetur->show();
    }
    picker->show();
    picker->raise();
    picker->activateWindow();
    return picker;
}

bool CetakUlangList::returnMode() const { return returnMode_; }

void CetakUlangList::ListTodayTransactions()
{
    Recordset rows;
    rows.Open(kTodaySql, AppConnection(), {Clock::instance().today()});
    showList(rows);
}

void CetakUlangList::showList(Recordset& rows)
{
    fill(rows,
         {[](const Recordset&) { return QString(); },
          [](const Recordset& r) { return r.Text(QStringLiteral("KD_TRANSAKSI")); }, dateShown,
          [](const Recordset& r) { return r.Text(QStringLiteral("KD_PELANGGAN")); },
          [](const Recordset& r) { return r.Text(QStringLiteral("PELANGGAN")); },
          [](const Recordset& r) {
              return r.IsNull(QStringLiteral("TOTAL")) ? QString() : FormatStandard(r.Number(QStringLiteral("TOTAL")));
          }});
    for (int c : {ColNumber, ColDate, ColCode}) flexgrid->setColumnAlignment(c, Qt::AlignCenter);
    if (flexgrid->rowCount() > 0) flexgrid->setCurrentCell(0, ColNumber);
}

void CetakUlangList::SetUpPickerGrid()
{
    flexgrid->setHorizontalHeaderLabels({QString(), QStringLiteral("No Trans"), QStringLiteral("Tanggal"),
                                         QStringLiteral("No Pelanggan"), QStringLiteral("Pelanggan"),
                                         QStringLiteral("Total Belanja")});
    const int widths[kColumns] = {0, 1600, 1300, 1700, 3000, 1700};
    for (int c = ColNumber; c < kColumns; ++c) flexgrid->setColumnWidth(c, widths[c] / kTwipsPerPixel);
    flexgrid->setColumnHidden(ColNone, true);
}

void CetakUlangList::cari1()
{
    Recordset found;
    try {
        found.Open(kSearchSql, AppConnection(), {LikeContains(Text2->text().trimmed())});
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Mencari transaksi"), this);
        return;
    }
    if (found.RecordCount() == 0) {
        Messages::plain(QStringLiteral("Data Tidak Ditemukan!"), QString(), this);
        Text2->setFocus();
        SelectAllText(Text2);
        return;
    }
    showList(found);
    SetUpPickerGrid();
    flexgrid->setFocus();
}

QString CetakUlangList::currentNumber() const
{
    const int row = flexgrid->currentRow();
    if (row < 0 || row >= flexgrid->rowCount()) return {};
    return CellText(flexgrid, row, ColNumber);
}

void CetakUlangList::PickTransaction()
{
    // An empty list has no sale to hand on.
    if (flexgrid->currentRow() < 0 || flexgrid->rowCount() == 0) return;
    const QString number = currentNumber();
    // The reprint window receives it, loaded but not shown when it was not open.
    Windows::get<CetakUlang>()->txtnomor->setText(number);
    close();
}

void CetakUlangList::LoadSaleForReturn()
{
    if (flexgrid->currentRow() < 0 || flexgrid->rowCount() == 0) return;
    if (PaymentPeers::LoadReturnSale(currentNumber())) close();
}

bool CetakUlangList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == Text2 && enter) {
            cari1();
            return true;
        }
        const bool moveOrDelete
            = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete;
        if (watched == flexgrid && !key->text().isEmpty() && !moveOrDelete) {
            // Every character key picks for the reprint window; in return mode only
            // Enter acts, and loads the return.
            if (!returnMode_)
                PickTransaction();
            else if (enter)
                LoadSaleForReturn();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
