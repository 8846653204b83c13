#include "sales/Dbarang3.h"
#include "data/DbErrorBox.h"
#include "data/LikePattern.h"
#include "platform/Fonts.h"
#include "platform/GridCells.h"
#include "platform/WindowChrome.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "core/SaleGrid.h"
#include "core/SaleLineFill.h"
#include "core/SaleTotals.h"
#include "core/UnitPrices.h"
#include "data/AppDatabase.h"
#include "platform/EnterAsTab.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "sales/Tpenjualan.h"
#include "ui/SaleScreenOps.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

constexpr int kTwipsPerPixel = 15;
const QColor kBlue(46, 109, 216);
const QColor kGrey(222, 222, 222);

enum Column { ColStatus = 0, ColCode = 1, ColName = 2, ColQty = 3, ColPrice = 4, kColumns = 5 };

// The search text is matched literally: "%" and "_" are escaped for LIKE. Each side of
// the OR carries its own conditions. "+nama" sorts after one pass over the table, in
// the name index's order (rowid breaks ties): walking that index instead fetches every
// item's page at random.
const QString kSearchLimitedSql
    = QStringLiteral("SELECT status, kode, nama, harga_beli, harga_jual, jumlah_etalase FROM barang "
                     "WHERE status = 'Aktif' AND jumlah_etalase > 0 AND nama LIKE ? ESCAPE '\\' "
                     "OR status = 'Aktif' AND jumlah_etalase > 0 AND kode LIKE ? ESCAPE '\\' ORDER BY +nama, rowid");
const QString kSearchSql
    = QStringLiteral("SELECT status, kode, nama, harga_beli, harga_jual, jumlah_etalase FROM barang "
                     "WHERE status = 'Aktif' AND kode LIKE ? ESCAPE '\\' "
                     "OR status = 'Aktif' AND nama LIKE ? ESCAPE '\\' ORDER BY +nama, rowid");

}  // namespace

Dbarang3::Dbarang3()
    : PickerBase({QStringLiteral("Dbarang3"), QStringLiteral("Pilih Barang"), QStringLiteral("Daftar Barang"), 9270,
                  7830, kColumns, 1, QStringLiteral("Text2"), QStringLiteral("tjual")})
{
    Text2 = searchBox();
    tjual = chooseButton();

    Text1 = new QLineEdit(QStringLiteral("Text1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();

    onRowSelected = [this](int row) { chooseRow(row); };
    onRowChosen = [this](int) { Pilih(); };
    connect(flexgrid, &PickerGrid::cellClicked, this, [this](int row, int) { chooseRow(row); });

    keepWhenClosed();
    load();
}

void Dbarang3::load()
{
    try {
        OpenDatabase();
        CloseRecordsetIfOpen(rsStockLimit_);
        rsStockLimit_.Open(QStringLiteral("SELECT * FROM jumlahakhir"), AppConnection());
        if (!rsStockLimit_.Eof()) sellBeyondStock_ = rsStockLimit_.Text(QStringLiteral("Status"));
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membuka data barang"), this);
    }
    tampil();
}

void Dbarang3::resetAsNew()
{
    PickerBase::resetAsNew();
    Text1->setText(QStringLiteral("Text1"));
    rsStockLimit_ = Recordset();
    rsSearch_ = Recordset();
    rsItem_ = Recordset();
    sellBeyondStock_.clear();
}

Dbarang3* Dbarang3::ShowPicker()
{
    Dbarang3* picker = open<Dbarang3>();
    picker->show();
    picker->raise();
    picker->activateWindow();
    picker->tjual->setVisible(true);
    return picker;
}

void Dbarang3::tampil()
{
    flexgrid->setHorizontalHeaderLabels({QString(), QStringLiteral("Kode"), QStringLiteral("Nama Barang"),
                                         QStringLiteral("Qty"), QStringLiteral("Harga")});
    flexgrid->setColumnWidth(ColStatus, 0);
    flexgrid->setColumnHidden(ColStatus, true);
    flexgrid->setColumnWidth(ColCode, 1500 / kTwipsPerPixel);
    flexgrid->setColumnWidth(ColName, 4500 / kTwipsPerPixel);
    flexgrid->setColumnWidth(ColQty, 800 / kTwipsPerPixel);
    flexgrid->setColumnWidth(ColPrice, 1600 / kTwipsPerPixel);
}

void Dbarang3::chooseRow(int row)
{
    if (row < 0 || row >= flexgrid->rowCount()) return;
    Text1->setText(CellText(flexgrid, row, ColCode));
}

void Dbarang3::cari1()
{
    const QString pattern = LikeContains(Text2->text().trimmed());
    Recordset found;
    try {
        found.Open(sellBeyondStock_ == QLatin1String("n") ? kSearchLimitedSql : kSearchSql, AppConnection(),
                   {pattern, pattern});
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Mencari barang"), this);
        return;
    }
    if (found.Eof()) {
        // The previous list and choice stay.
        Messages::plain(QStringLiteral("Data Tidak Ditemukan!"), QString(), this);
        Text2->setFocus();
        SelectAllText(Text2);
        return;
    }
    rsSearch_ = std::move(found);
    {
        const QSignalBlocker block(flexgrid);
        auto text = [](const char* column) {
            return [name = QString::fromLatin1(column)](const Recordset& rs) { return rs.Text(name); };
        };
        fill(rsSearch_,
             {text("status"), text("kode"), text("nama"), text("jumlah_etalase"),
              // Always the first-tier price, whatever tier the sales screen uses.
              [](const Recordset& rs) { return FormatStandard(rs.Number(QStringLiteral("harga_jual"))); }});
        tampil();
        flexgrid->setCurrentCell(0, ColCode);
    }
    chooseRow(0);
    flexgrid->setFocus();
}

void Dbarang3::Pilih()
{
    Tpenjualan* screen = Windows::find<Tpenjualan>();
    if (!screen) {
        close();
        return;
    }
    const QString chosen = Text1->text();
    try {
        CloseRecordsetIfOpen(rsItem_);
        rsItem_.Open(QStringLiteral("SELECT * FROM barang WHERE kode = ? ORDER BY ID"), AppConnection(),
                     {chosen.trimmed()});
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Memilih barang"), this);
        return;
    }
    // The item is found before the line is counted: a code that names no item (nothing
    // chosen yet, an empty row clicked) fills, counts and commits nothing.
    if (rsItem_.Eof()) {
        Messages::plain(QStringLiteral("Data Tidak Ditemukan!"), QString(), this);
        Text2->setFocus();
        SelectAllText(Text2);
        return;
    }
    // The screen takes the chosen item as the line being entered; a sale holds at most
    // 199 lines, and nothing is written outside the grid.
    if (!screen->TakeItem(LineItem::FromRecordset(rsItem_))) {
        Messages::information(kSaleGridFullMessage, QStringLiteral("Pesan"), this);
        close();
        return;
    }

    SaleScreenOps* ops = SaleScreenOps::instance();
    if (screen->Check1->isChecked()) {
        // FastKeyMode: the line is committed at once with quantity 1.
        if (sellBeyondStock_ == QLatin1String("n")) {
            if (ops) ops->periksa1();
        } else {
            if (ops) ops->CommitFastKeyLine();
        }
    } else {
        screen->txtjumlah->setFocus();
    }
    if (ops) ops->htotal();
    close();
}

bool Dbarang3::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == Text2 || watched == flexgrid)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (watched == Text2 && enter) {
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
