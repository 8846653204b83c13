#include "sales/Dbarang3.h"
#include "data/DbErrorBox.h"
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

#include <mutex>

#include "core/ItemMaster.h"
#include "core/SaleGrid.h"
#include "core/SaleLineFill.h"
#include "core/SaleTotals.h"
#include "core/UnitPrices.h"
#include "data/AppDatabase.h"
#include "platform/EnterAsTab.h"
#include "platform/LooseThreads.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "sales/Tpenjualan.h"
#include "ui/ReleaseAfterPaint.h"
#include "ui/SaleScreenOps.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

constexpr int kTwipsPerPixel = 15;
const QColor kBlue(46, 109, 216);
const QColor kGrey(222, 222, 222);

enum Column { ColStatus = 0, ColCode = 1, ColName = 2, ColQty = 3, ColPrice = 4, kColumns = 5 };

// A search that ends within this moment leaves the window's queued events as they came;
// after it the window paints while it waits.
constexpr int kSearchBlockMs = 20;

std::function<void()>& searchHook()
{
    static std::function<void()> hook;
    return hook;
}

}  // namespace

struct Dbarang3::SearchLine {
    std::mutex mutex;
    ConnectionPtr conn;
    std::weak_ptr<Connection> parent;  // the program's connection it was opened beside
};

void Dbarang3::setSearchHook(std::function<void()> hook) { searchHook() = std::move(hook); }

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
    rsItem_ = Recordset();
    // A search still on its way belongs to the opening that asked it.
    ++searchTicket_;
    heldKeys_.clear();
    sellBeyondStock_.clear();
}

Dbarang3* Dbarang3::ShowPicker()
{
    Dbarang3* picker = open<Dbarang3>();
    // Its choice belongs to the sale on the screen now.
    if (const Tpenjualan* screen = Windows::find<Tpenjualan>()) picker->saleTicket_ = screen->SaleTicket();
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
    ConnectionPtr app;
    try {
        app = AppConnection();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Mencari barang"), this);
        return;
    }
    if (!searchLine_) searchLine_ = std::make_shared<SearchLine>();
    const quint64 ticket = ++searchTicket_;
    struct Found {
        ItemPickerRows rows;
        QString error;
    };
    auto found = std::make_shared<Found>();
    // A scan of every item (the text may stand anywhere in a name or code): on a large shop
    // it takes longer than the window may wait, so it runs on a thread of its own.
    auto work = [line = searchLine_, app = std::move(app), text = Text2->text().trimmed(),
                 shelfOnly = sellBeyondStock_ == QLatin1String("n"), found, hook = searchHook()]() mutable {
        try {
            const std::lock_guard hold(line->mutex);
            KeepSiblingOf(line->conn, line->parent, app);
            app.reset();
            if (hook) hook();
            found->rows = ItemPickerQuery::Search(line->conn, text, shelfOnly);
        } catch (const DbError& e) {
            found->error = e.message();
        } catch (const std::exception& e) {
            found->error = QString::fromLocal8Bit(e.what());
        }
    };
    const QPointer<Dbarang3> self(this);
    auto done = [self, ticket, found]() mutable {
        // The list reads the result's texts where the search left them: however many rows it
        // found, nothing of it is copied or freed on the window's thread.
        auto cells = std::shared_ptr<const QVector<QString>>(found, &found->rows.cells);
        const int count = found->rows.count;
        const QString error = found->error;
        found.reset();
        if (self) self->showFound(ticket, count, std::move(cells), error);
    };
    searching_ = true;
    RunLooseOrLeave(std::move(work), std::move(done), kSearchBlockMs, Connection::busyTimeoutMs() + kDatabaseQuietMs);
    if (!self) return;
    searching_ = false;
    deliverHeldKeys();
}

void Dbarang3::showFound(quint64 ticket, int count, std::shared_ptr<const QVector<QString>> cells, const QString& error)
{
    if (ticket != searchTicket_) {
        ReleaseAfterPaint(nullptr, std::move(cells));
        return;
    }
    if (!error.isEmpty()) {
        ShowDbError(DbError(error), QStringLiteral("Mencari barang"), this);
        return;
    }
    if (count == 0) {
        // The previous list and choice stay.
        Messages::plain(QStringLiteral("Data Tidak Ditemukan!"), QString(), this);
        Text2->setFocus();
        SelectAllText(Text2);
        return;
    }
    {
        const QSignalBlocker block(flexgrid);
        flexgrid->setCells(count, std::move(cells));
        tampil();
        flexgrid->setCurrentCell(0, ColCode);
    }
    chooseRow(0);
    flexgrid->setFocus();
}

void Dbarang3::deliverHeldKeys()
{
    // Each key goes where the focus is when its turn comes, as it would have had the
    // window taken it then; a key that starts another search leaves the rest held for it.
    while (!searching_ && !heldKeys_.empty()) {
        const std::unique_ptr<QKeyEvent> key = std::move(heldKeys_.front());
        heldKeys_.pop_front();
        if (QWidget* focus = QApplication::focusWidget()) QApplication::sendEvent(focus, key.get());
    }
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
    // The screen takes the chosen item as the line being entered of the sale the picker was
    // opened for; a sale holds at most 199 lines, and nothing is written outside the grid.
    SaleScreenOps* ops = SaleScreenOps::instance();
    const Tpenjualan::PickAnswer answer = screen->TakePickedItem(
        saleTicket_, LineItem::FromRecordset(rsItem_), sellBeyondStock_ == QLatin1String("n"), ops ? *ops : *screen);
    if (answer == Tpenjualan::PickAnswer::GridFull)
        Messages::information(kSaleGridFullMessage, QStringLiteral("Pesan"), this);
    close();
}

void Dbarang3::showEvent(QShowEvent* event)
{
    PickerBase::showEvent(event);
    if (Tpenjualan* screen = Windows::find<Tpenjualan>()) screen->ItemPickerShown(this, true);
}

void Dbarang3::hideEvent(QHideEvent* event)
{
    PickerBase::hideEvent(event);
    if (Tpenjualan* screen = Windows::find<Tpenjualan>()) screen->ItemPickerShown(this, false);
}

bool Dbarang3::eventFilter(QObject* watched, QEvent* event)
{
    if (searching_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && (watched == Text2 || watched == flexgrid)) {
        heldKeys_.emplace_back(static_cast<QKeyEvent*>(event->clone()));
        return true;
    }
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
