// kv_bench_ui [DB] [--rounds N] [--only memory|screen|pickers|lines|saves]: what a cashier
// waits for on the sales screen (--only memory: only what it holds; --only screen: all but
// that; --only lines: the screen's opening and its four sales with the floors of a line;
// --only saves: the window thread's stall in the first and later saves and in the recall
// of a held sale), driven
// through its widgets on the offscreen platform, each path beside its raw work in the
// same run, on a copy of the database (DB defaults to $KV_BENCH_DB):
//  - opening the sales screen vs one raw read of every item row;
//  - a sale of 199 lines typed by item code and one typed by barcode, key by key as a
//    keyboard or scanner delivers them (the events run and the screen painted after each
//    key), each line vs an indexed select of the item and one journal insert, and lines
//    195-199 against lines 3-7; every line is checked (item, price, line total, sale
//    total) so an error path can never be timed; the floor of a line (a bare grid, a line
//    edit and two labels typed into and painted the same way, plus the raw line) is shown
//    beside it; a third sale by code with the shipped defaults (fast-key mode on, the stock
//    check on: a line is the code and Enter), and the lean floor of both flows (a table
//    view over a plain model of seven rows, a line edit and two labels, plus the raw line);
//    a sale of every department's items, one department after another (names, units and
//    figures the grid has not shown yet coming all along the sale); the worst line beside
//    the median; with --only lines or screen, the lines again on
//    offscreen screens of 1024x768 and 1366x768 (--screens), each in a process of its own;
//  - the item picker's search by name vs a raw scan with the same conditions;
//  - opening the item and the customer pickers (from closed) vs a bare window plus their
//    query;
//  - the window thread's longest stall while an everyday sale is paid and saved by keys:
//    the first save on a screen opened afresh and later saves on it, each sale checked stored;
//  - the window thread's longest stall while a held sale is recalled by keys through the
//    held-sales window, on the same screen after its saves: from the key that asks for the
//    recall until the sale's lines are on the screen, each recall checked (the lines,
//    quantities and customer held, the sale gone from the held list, no box);
//  - what the program holds with the screen shown, in a process of its own: the resident
//    size and the heap above a bare full-screen window (the connection's page cache
//    included) vs the item and customer tables read into compact rows.
// The side that runs first alternates from round to round. Prints min/median/max of the
// rounds, wall and CPU time, and the ratios beside their targets; stops with exit status 1
// on a wrong result and ends with status 1 when a target is not met.
#include <QAbstractTableModel>
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "BareWindow.h"
#include "BenchCommon.h"
#include "core/GlobalSettings.h"
#include "core/HeldSaleStore.h"
#include "core/SaleGrid.h"
#include "customers/Dpelanggan2.h"
#include "data/AppDatabase.h"
#include "platform/GridCells.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "sales/Dbarang3.h"
#include "sales/InstallSalesScreen.h"
#include "sales/Pending.h"
#include "sales/Tpenjualan.h"
#include "stock/konfirmasi.h"
#include "ui/HouseStyle.h"
#include "ui/SalesScreenLauncher.h"
#include "ui/Windows.h"

namespace {

using namespace bench;

// Heap in use (not the resident size: freed memory is reused without showing there).
double heapMiB()
{
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The process's resident size (after the heap's free pages went back to the system).
double residentMiB()
{
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The bytes the connection's page cache holds.
double pageCacheMiB(sqlite3* h)
{
    int current = 0, highest = 0;
    sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_USED, &current, &highest, 0);
    return double(current) / (1024.0 * 1024.0);
}

// A table read into the most compact plain rows: a struct of one 8-byte member per column
// (a double, a 64-bit integer, or a pointer to the text's NUL-ended UTF-8 bytes, null for
// NULL), the texts in one arena. What a program that knows its columns would hold.
class CompactRows {
public:
    CompactRows(sqlite3* db, const char* table)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, (QByteArray("SELECT * FROM ") + table).constData(), -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                quint64 slot = 0;
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: {
                    const qint64 v = sqlite3_column_int64(st, c);
                    std::memcpy(&slot, &v, 8);
                    break;
                }
                case SQLITE_FLOAT: {
                    const double v = sqlite3_column_double(st, c);
                    std::memcpy(&slot, &v, 8);
                    break;
                }
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const char* p = text(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                         size_t(sqlite3_column_bytes(st, c)));
                    std::memcpy(&slot, &p, 8);
                    break;
                }
                default:
                    break;
                }
                slots_.push_back(slot);
            }
            ++rows_;
        }
        sqlite3_finalize(st);
        slots_.shrink_to_fit();
    }
    int rows() const { return rows_; }

private:
    const char* text(const char* p, size_t n)
    {
        if (used_ + n + 1 > kBlock || blocks_.empty()) {
            blocks_.emplace_back(new char[std::max(kBlock, n + 1)]);
            used_ = 0;
        }
        char* dst = blocks_.back().get() + used_;
        if (n) std::memcpy(dst, p, n);
        dst[n] = 0;
        used_ += n + 1;
        return dst;
    }
    static constexpr size_t kBlock = size_t(1) << 20;
    std::vector<quint64> slots_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0;
    int rows_ = 0;
};

using Pair = TimedPair;

// The raw side of a picker's opening, timed by `sw`. Returns the rows the query read.
size_t timeBareWindow(sqlite3* db, const char* sql, QSize size, Stopwatch& sw, Pair& p)
{
    settle();
    flush();
    size_t rows = 0;
    sw.start();
    QWidget* w = showBareWindow(db, sql, size, rows);
    p.raw.push_back(sw.wallMs());
    p.rawCpu.push_back(sw.cpuMs());
    w->close();
    flush();
    return rows;
}

// The item picker as the sales screen opens it, shown and painted: once closed before in
// the program's run (--toggle-collect=*openItemPicker*), or for the first time, when it is
// built (*buildItemPicker*). The same for the customer picker. Not merged by the compiler
// though their code is the same (noipa), so that callgrind counts each apart.
[[gnu::noipa]] Dbarang3* openItemPicker()
{
    Dbarang3* picker = Dbarang3::ShowPicker();
    flush();
    return picker;
}
[[gnu::noipa]] Dbarang3* buildItemPicker()
{
    Dbarang3* picker = Dbarang3::ShowPicker();
    flush();
    return picker;
}
[[gnu::noipa]] Dpelanggan2* openCustomerPicker()
{
    Dpelanggan2* picker = Dpelanggan2::PickCustomer();
    flush();
    return picker;
}
[[gnu::noipa]] Dpelanggan2* buildCustomerPicker()
{
    Dpelanggan2* picker = Dpelanggan2::PickCustomer();
    flush();
    return picker;
}

// The floor of the item picker's opening: a window holding the picker's own widgets (the
// heading, the search row, the list with its five headings and one empty row, both blue
// buttons), built and shown once before, as a kept picker is; then shown, activated and
// painted again plus the picker's query. The least a window with those widgets does to
// open (--toggle-collect=*showFloorPicker*).
class FloorPicker : public PickerBase {
public:
    FloorPicker()
        : PickerBase({QStringLiteral("FloorPicker"), QStringLiteral("Pilih Barang"), QStringLiteral("Daftar Barang"),
                      9270, 7830, 5, 1, QStringLiteral("Text2"), QStringLiteral("tjual")})
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        flexgrid->setHorizontalHeaderLabels({QString(), QStringLiteral("Kode"), QStringLiteral("Nama Barang"),
                                             QStringLiteral("Qty"), QStringLiteral("Harga")});
        flexgrid->setColumnHidden(0, true);
        const int widths[] = {0, 100, 300, 53, 106};
        for (int c = 0; c < 5; ++c) flexgrid->setColumnWidth(c, widths[c]);
        chooseButton()->setVisible(true);
    }
};

Q_NEVER_INLINE size_t showFloorPicker(FloorPicker* w, sqlite3* db)
{
    w->show();
    w->raise();
    w->activateWindow();
    const size_t rows = rawRows(db, "SELECT * FROM jumlahakhir");
    flush();
    return rows;
}

// The item picker just opened must be the one a cashier sees: shown at the size of the bare
// window beside it, its choose button shown, the setting read from its one row, the
// headings written and one empty row, no message box; otherwise the run timed something
// else than an opening.
void checkItemPicker(const Dbarang3* picker, QSize size, const QString& sellBeyondStock, int boxesBefore, int boxesNow)
{
    const auto fault = [](const QString& what) {
        std::fprintf(stderr, "item picker: %s\n", qPrintable(what));
        std::exit(1);
    };
    if (!picker || !picker->isVisible() || !picker->tjual->isVisible()) fault(QStringLiteral("not shown"));
    if (picker->size() != size)
        fault(QStringLiteral("%1x%2, not the bare window's size").arg(picker->width()).arg(picker->height()));
    if (boxesNow != boxesBefore) fault(QStringLiteral("a message box was shown"));
    if (picker->SellBeyondStock() != sellBeyondStock)
        fault(QStringLiteral("setting \"%1\", not \"%2\"").arg(picker->SellBeyondStock(), sellBeyondStock));
    const PickerGrid* grid = picker->flexgrid;
    if (grid->rowCount() != 1 || grid->columnCount() != 5)
        fault(QStringLiteral("%1 rows of %2 columns").arg(grid->rowCount()).arg(grid->columnCount()));
    const QStringList headings = {QString(), QStringLiteral("Kode"), QStringLiteral("Nama Barang"),
                                  QStringLiteral("Qty"), QStringLiteral("Harga")};
    for (int c = 0; c < 5; ++c) {
        if (!CellText(grid, 0, c).isEmpty()) fault(QStringLiteral("cell %1 not empty").arg(c));
        if (grid->horizontalHeaderItem(c)->text() != headings[c]) fault(QStringLiteral("heading %1").arg(c));
    }
}

template <class W> W* openInstance()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
    return nullptr;
}

// One item as the bench expects it on a line.
struct Item {
    QString kode, barcode, nama;
    double price = 0;  // the first tier's price
    double discount = 0;  // percent
};

[[noreturn]] void lineFault(int line, const QString& typed, const QString& what)
{
    std::fprintf(stderr, "line %d (typed %s): %s\n", line, qPrintable(typed), qPrintable(what));
    std::exit(1);
}

// The line just committed must hold the item typed, its price, the quantity typed (1
// unless said) and its total, and the sale's total must be the sum of the lines: otherwise
// the run timed something other than a line placed.
void checkLine(Tpenjualan* w, int row, const Item& item, const QString& typed, double saleTotal, int boxesBefore,
               int boxesNow, int qty = 1)
{
    if (boxesNow != boxesBefore) lineFault(row, typed, QStringLiteral("a message box was shown"));
    if (w->LineCount != row || w->CurrentRow != row + 1)
        lineFault(row, typed, QStringLiteral("%1 lines, current row %2").arg(w->LineCount).arg(w->CurrentRow));
    const auto cell = [&](int c) { return CellText(w->flexgrid, row, c); };
    if (cell(SaleGrid::ColCode) != item.kode || cell(SaleGrid::ColName) != item.nama)
        lineFault(row, typed, QStringLiteral("item %1 \"%2\"").arg(cell(SaleGrid::ColCode), cell(SaleGrid::ColName)));
    if (ParseNumber(cell(SaleGrid::ColQty)) != double(qty))
        lineFault(row, typed, QStringLiteral("quantity %1, not %2").arg(cell(SaleGrid::ColQty)).arg(qty));
    if (cell(SaleGrid::ColPrice) != FormatStandard(item.price))
        lineFault(row, typed,
                  QStringLiteral("price %1, not %2").arg(cell(SaleGrid::ColPrice), FormatStandard(item.price)));
    const double total = qty * item.price - qty * item.price * item.discount / 100;
    if (std::fabs(NumberOr0(cell(SaleGrid::ColTotal)) - total) > 0.005)
        lineFault(row, typed,
                  QStringLiteral("line total %1, not %2").arg(cell(SaleGrid::ColTotal)).arg(total, 0, 'f', 2));
    if (std::fabs(NumberOr0(w->txttotal1->text()) - saleTotal) > 0.005)
        lineFault(row, typed,
                  QStringLiteral("sale total %1, not %2").arg(w->txttotal1->text()).arg(saleTotal, 0, 'f', 2));
}

Tpenjualan* openScreen()
{
    OpenSalesScreen();  // as the menu opens it: full screen, shown and active
    Tpenjualan* w = Windows::find<Tpenjualan>();
    if (!w || !w->isVisible()) {
        std::fprintf(stderr, "the sales screen did not open\n");
        std::exit(1);
    }
    QApplication::setActiveWindow(w);  // the offscreen platform activates no window by itself
    flush();
    return w;
}

// The customer chosen, and the quantity typed for every line (no fast-key commit) unless
// fastKey.
void startSale(Tpenjualan* w, const QString& customer, bool fastKey = false)
{
    w->Check1->setChecked(fastKey);
    w->txtkode->setText(customer);
    QTest::keyClick(w->txtkode, Qt::Key_Return);
    w->tkode->setFocus();
    flush();
}

void closeScreen()
{
    // Leaves the sale: the next opening starts an empty screen.
    Windows::closeAll();
    flush();
}

// One key as the keyboard or scanner delivers it: to the widget with the focus, which must
// be the box the cashier types into, then the window's events run and the screen painted
// before the next key comes.
void deliverKey(QWidget* expected, int line, const QString& typed, Qt::Key key, char text = 0)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus != expected)
        lineFault(line, typed,
                  QStringLiteral("the key went to %1, not %2")
                      .arg(focus ? focus->objectName() : QStringLiteral("no box"), expected->objectName()));
    if (text)
        QTest::keyClick(focus, text);
    else
        QTest::keyClick(focus, key);
    flush();
}

// One line as a cashier types it: the code (or barcode) key by key and Enter, the quantity
// (one digit, "1" unless said) over the selected quantity and Enter, the screen idle and
// painted after each key. Kept out of line so that callgrind can count it alone
// (--toggle-collect=*typeLine*).
Q_NEVER_INLINE void typeLine(Tpenjualan* w, const QString& typed, int line, char qty = '1')
{
    for (const QChar c : typed) deliverKey(w->tkode, line, typed, Qt::Key_unknown, char(c.toLatin1()));
    deliverKey(w->tkode, line, typed, Qt::Key_Return);
    // The line shows its item; the quantity box has the focus, its text selected.
    deliverKey(w->txtjumlah, line, typed, Qt::Key_unknown, qty);
    deliverKey(w->txtjumlah, line, typed, Qt::Key_Return);
}

// One line with the shipped defaults (fast-key mode, the stock check on): the code key by
// key and Enter commits it with quantity 1 (--toggle-collect=*typeFastLine*).
Q_NEVER_INLINE void typeFastLine(Tpenjualan* w, const QString& typed, int line)
{
    for (const QChar c : typed) deliverKey(w->tkode, line, typed, Qt::Key_unknown, char(c.toLatin1()));
    deliverKey(w->tkode, line, typed, Qt::Key_Return);
}

// The window thread's longest stall while one everyday sale is paid in cash and saved by
// keys, and the longest stretch of its own CPU time meanwhile (ms).
struct SaveStall {
    qint64 stall = 0, cpuStretch = 0;
};

[[noreturn]] void saveFault(const QString& what)
{
    std::fprintf(stderr, "save: %s\n", qPrintable(what));
    std::exit(1);
}

// A sale of `count` lines from `first` on, typed by code, each line checked; with
// `varied`, the lines' quantities go 1, 2, 3 in turn, else each is 1.
void typeEverydaySale(Tpenjualan* w, const std::vector<Item>& items, size_t first, int count, const CountingSink& sink,
                      bool varied = false)
{
    const int boxes = sink.boxes;
    double saleTotal = 0;
    for (int i = 0; i < count; ++i) {
        const Item& item = items[(first + size_t(i)) % items.size()];
        const int qty = varied ? 1 + i % 3 : 1;
        typeLine(w, item.kode, i + 1, char('0' + qty));
        saleTotal += qty * item.price - qty * item.price * item.discount / 100;
        checkLine(w, i + 1, item, item.kode, saleTotal, boxes, sink.boxes, qty);
    }
}

// The sale on the screen, of `count` lines, paid and saved by keys as a cashier does: "/"
// in the code box, the due typed into the paid box, Enter and Enter on the cash option; the
// stall is measured from "/" until the sale is shown saved. The sale must be stored with its
// lines and total and no box shown; then the next sale starts (the new-sale button by keys,
// the customer chosen again).
SaveStall paySale(Tpenjualan* w, Connection& conn, int count, const QString& customer, const CountingSink& sink)
{
    const int boxes = sink.boxes;
    StallMeter meter;
    meter.start();
    spinUntil([&] { return meter.clock.elapsed() >= 20; });
    deliverKey(w->tkode, count, QStringLiteral("/"), Qt::Key_unknown, '/');
    if (w->sale().state() != SaleState::Paying) saveFault(QStringLiteral("\"/\" opened no payment"));
    const double due = w->payment().Due();
    const QString paid = QString::number(due, 'f', 2);
    for (const QChar c : paid) deliverKey(w->tbayar, count, paid, Qt::Key_unknown, char(c.toLatin1()));
    deliverKey(w->tbayar, count, paid, Qt::Key_Return);
    deliverKey(w->Optbayarkas, count, paid, Qt::Key_Return);
    spinUntil([&] { return w->sale().state() == SaleState::Saved || sink.boxes != boxes; });
    const qint64 saved = meter.clock.elapsed();
    spinUntil([&] { return meter.clock.elapsed() >= saved + 20; });
    SaveStall seen;
    seen.stall = meter.stop();
    seen.cpuStretch = meter.cpuStretch / 1000;
    if (sink.boxes != boxes) saveFault(QStringLiteral("a message box was shown"));
    if (w->sale().state() != SaleState::Saved) saveFault(QStringLiteral("the sale was not saved"));
    const QString number = w->txtnomor->text();
    const QVariantList key {number};
    if (conn.scalar(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ?"), key).toInt()
            != count
        || std::fabs(
               conn.scalar(QStringLiteral("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"), key).toDouble()
               - due)
            > 0.005)
        saveFault(QStringLiteral("sale %1 not stored with its %2 lines and due %3").arg(number).arg(count).arg(paid));
    // The next sale: Right to the new-sale button, Space on it, the customer again.
    deliverKey(w->cmdcetak, count, number, Qt::Key_Right);
    deliverKey(w->cmdbaru, count, number, Qt::Key_Space);
    if (w->sale().state() != SaleState::Entering || w->LineCount != 0)
        saveFault(QStringLiteral("no new sale after %1").arg(number));
    startSale(w, customer);
    return seen;
}

// An everyday sale of `count` lines from `first` on, typed by code, then paid and saved.
SaveStall saveSale(Tpenjualan* w, Connection& conn, const std::vector<Item>& items, size_t first, int count,
                   const QString& customer, const CountingSink& sink)
{
    typeEverydaySale(w, items, first, count, sink);
    return paySale(w, conn, count, customer, sink);
}

[[noreturn]] void recallFault(const QString& what)
{
    std::fprintf(stderr, "recall: %s\n", qPrintable(what));
    std::exit(1);
}

// What the grid shows of each line: code, name, quantity, unit, price, discount, total.
QStringList shownLines(const Tpenjualan* w)
{
    QStringList rows;
    for (int r = 1; r <= w->LineCount; ++r) {
        QStringList cells;
        for (const int c : {SaleGrid::ColCode, SaleGrid::ColName, SaleGrid::ColQty, SaleGrid::ColUnit,
                            SaleGrid::ColPrice, SaleGrid::ColDiscount, SaleGrid::ColTotal})
            cells << CellText(w->flexgrid, r, c);
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// The numbers of the cashier's held sales the held-sales window would list.
QStringList heldNumbers(const ConnectionPtr& conn, const QString& cashier)
{
    QStringList numbers;
    for (const HeldSaleSummary& s : HeldSaleStore::List(conn, cashier)) numbers << s.number;
    return numbers;
}

// An everyday sale of `count` lines from `first` on, typed by code with quantities 1-3 for
// the customer chosen, held by "+" in the empty code box (its question answered with its
// default, yes), then recalled by keys: "-" in the customer box of the empty screen opens
// the held sales, Down to the sale's row and Enter. The stall is measured from "-" until
// the recalled lines are on the screen. The hold must leave the screen empty and the sale
// listed with its lines; the recall must bring back the same lines, quantities and
// customer, the held list no longer offering it, and show no box. Then the recalled sale is
// paid and saved by keys under its held number, and the next sale starts, as after a save.
SaveStall recallSale(Tpenjualan* w, const ConnectionPtr& conn, const std::vector<Item>& items, size_t first, int count,
                     const QString& customer, const CountingSink& sink)
{
    typeEverydaySale(w, items, first, count, sink, true);
    const QStringList held = shownLines(w);
    const QString cashier = w->CashierName();
    const QStringList listedBefore = heldNumbers(conn, cashier);
    {
        ScopedMessageRecorder hold;
        const QStringList question {QStringLiteral("Apakah Anda ingin Pending Transaksi ini ?")};
        deliverKey(w->tkode, count, QStringLiteral("+"), Qt::Key_unknown, '+');
        if (hold->texts() != question)
            recallFault(QStringLiteral("\"+\" asked %1").arg(hold->texts().join(QStringLiteral(" / "))));
        spinUntil(
            [&] { return (w->sale().state() == SaleState::Entering && w->LineCount == 0) || hold->boxes.size() > 1; });
        if (hold->texts() != question)
            recallFault(QStringLiteral("the hold showed: %1").arg(hold->texts().join(QStringLiteral(" / "))));
    }
    if (w->sale().state() != SaleState::Entering || w->LineCount != 0 || w->sale().lineCount() != 0
        || !CellText(w->flexgrid, 1, SaleGrid::ColCode).isEmpty() || !w->txtkode->text().isEmpty())
        recallFault(QStringLiteral("the screen is not empty after the hold"));
    QStringList listed = heldNumbers(conn, cashier);
    for (const QString& n : listedBefore) listed.removeOne(n);
    if (listed.size() != 1) recallFault(QStringLiteral("%1 sales newly held, not one").arg(listed.size()));
    const QString number = listed.front();
    if (conn->scalar(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND WHERE KD_TRANSAKSI = ?"), {number})
            .toInt()
        != count)
        recallFault(QStringLiteral("held sale %1 not stored with its %2 lines").arg(number).arg(count));

    const int boxes = sink.boxes;
    StallMeter meter;
    meter.start();
    spinUntil([&] { return meter.clock.elapsed() >= 20; });
    deliverKey(w->txtkode, 0, QStringLiteral("-"), Qt::Key_unknown, '-');
    Pending* pending = Windows::find<Pending>();
    if (!pending || !pending->isVisible()) recallFault(QStringLiteral("\"-\" opened no held sales"));
    int row = -1;
    for (int r = 0; r < pending->flexgrid->rowCount() && row < 0; ++r)
        if (CellText(pending->flexgrid, r, 1) == number) row = r;
    if (row < 0) recallFault(QStringLiteral("the held sales do not list %1").arg(number));
    for (int r = pending->flexgrid->currentRow(); r < row; ++r) deliverKey(pending->flexgrid, r, number, Qt::Key_Down);
    deliverKey(pending->flexgrid, row, number, Qt::Key_Return);
    spinUntil([&] {
        return (w->sale().recalled == number && w->sale().state() == SaleState::Entering) || sink.boxes != boxes;
    });
    const qint64 shown = meter.clock.elapsed();
    spinUntil([&] { return meter.clock.elapsed() >= shown + 20; });
    SaveStall seen;
    seen.stall = meter.stop();
    seen.cpuStretch = meter.cpuStretch / 1000;
    if (sink.boxes != boxes) recallFault(QStringLiteral("a message box was shown"));
    if (w->sale().recalled != number || w->txtnomor->text() != number)
        recallFault(QStringLiteral("held sale %1 is not on the screen").arg(number));
    if (shownLines(w) != held)
        recallFault(QStringLiteral("the lines came back as\n  %1\nnot as held\n  %2")
                        .arg(shownLines(w).join(QStringLiteral("\n  ")), held.join(QStringLiteral("\n  "))));
    if (w->sale().customer.code != customer)
        recallFault(QStringLiteral("customer %1, not %2").arg(w->sale().customer.code, customer));
    if (heldNumbers(conn, cashier).contains(number))
        recallFault(QStringLiteral("the held sales still offer %1").arg(number));
    if (Windows::find<Pending>()) recallFault(QStringLiteral("the held sales stayed open"));
    // The program's focus return gives the keyboard back to the screen once the held sales
    // close; the bench installs none, so the screen is activated here, past the measure.
    QApplication::setActiveWindow(w);
    flush();
    paySale(w, *conn, count, customer, sink);
    return seen;
}

// The raw side's journal row of a line.
constexpr const char* kRawJournalInsert
    = "INSERT INTO dpenjualan_temp (nomor, kode, nama, jumlah, harga, satuan, total, "
      "brs, kasir, simpan, \"Update\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'RAWKSR', 'b', 'b')";

// The raw work of a line: the item's row by an indexed select into QVariants, and one
// prepared journal insert (--toggle-collect=*rawLine*).
Q_NEVER_INLINE QVariantList rawLine(sqlite3* h, sqlite3_stmt* sel, sqlite3_stmt* ins, const QString& typed, int line)
{
    const QByteArray key = typed.toUtf8();
    sqlite3_bind_text(sel, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    QVariantList row;
    if (sqlite3_step(sel) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(sel); ++c) row << rawValue(sel, c);
    sqlite3_reset(sel);
    Connection::bindAll(
        ins, {QStringLiteral("RAW"), row.value(1), row.value(3), 1.0, row.value(9), row.value(4), row.value(9), line},
        h);
    sqlite3_step(ins);
    sqlite3_reset(ins);
    return row;
}

// Under callgrind, the lines named by KV_BENCH_DUMP_LINES (numbers and ranges, "1-10,50")
// are each counted alone: the counts zeroed before the line and dumped after it, all
// threads, one file per line (named "line N" in the file), in the order the sales run.
bool dumpedLine(int line)
{
#ifdef RUNNING_ON_VALGRIND
    static const std::vector<std::pair<int, int>> ranges = [] {
        std::vector<std::pair<int, int>> out;
        for (const QString& part : qEnvironmentVariable("KV_BENCH_DUMP_LINES").split(u',', Qt::SkipEmptyParts)) {
            const QStringList ends = part.split(u'-');
            out.emplace_back(ends.front().toInt(), ends.back().toInt());
        }
        return out;
    }();
    if (!RUNNING_ON_VALGRIND) return false;
    for (const auto& [from, to] : ranges)
        if (line >= from && line <= to) return true;
#else
    Q_UNUSED(line);
#endif
    return false;
}

void zeroCallgrind()
{
#ifdef RUNNING_ON_VALGRIND
    CALLGRIND_ZERO_STATS;
#endif
}

void dumpCallgrind(int line)
{
#ifdef RUNNING_ON_VALGRIND
    CALLGRIND_DUMP_STATS_AT(QByteArray("line " + QByteArray::number(line)).constData());
#else
    Q_UNUSED(line);
#endif
}

// The times of one sale's lines, the screen's and the raw work's.
struct SaleTimes {
    std::vector<double> lines, linesCpu, raws, rawsCpu;
};

// Types one sale of a line per item, by code or by barcode, each line beside its raw work
// (run first when rawFirst; none when h is null).
SaleTimes typeSale(Tpenjualan* w, sqlite3* h, const std::vector<Item>& items, bool byBarcode, bool rawFirst,
                   const CountingSink& sink, bool fastKey = false)
{
    sqlite3_stmt* sel = nullptr;
    sqlite3_stmt* ins = nullptr;
    if (h) {
        sqlite3_prepare_v2(h,
                           byBarcode ? "SELECT * FROM barang WHERE barcode = ?" : "SELECT * FROM barang WHERE kode = ?",
                           -1, &sel, nullptr);
        sqlite3_prepare_v2(h, kRawJournalInsert, -1, &ins, nullptr);
    }
    SaleTimes t;
    double saleTotal = 0;
    Stopwatch sw;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const QString typed = byBarcode ? item.barcode : item.kode;
        const int line = int(i) + 1;
        const auto raw = [&] {
            sw.start();
            const QVariantList row = rawLine(h, sel, ins, typed, line);
            t.raws.push_back(sw.wallMs());
            t.rawsCpu.push_back(sw.cpuMs());
            if (row.value(1).toString() != item.kode) lineFault(line, typed, QStringLiteral("raw select missed"));
        };
        if (h && rawFirst) raw();
        const int boxes = sink.boxes;
        flush();
        const bool dump = dumpedLine(line);
        if (dump) zeroCallgrind();
        sw.start();
        if (fastKey)
            typeFastLine(w, typed, line);
        else
            typeLine(w, typed, line);
        t.lines.push_back(sw.wallMs());
        t.linesCpu.push_back(sw.cpuMs());
        if (dump) dumpCallgrind(line);
        saleTotal += item.price - item.price * item.discount / 100;
        checkLine(w, line, item, typed, saleTotal, boxes, sink.boxes);
        if (h && !rawFirst) raw();
    }
    sqlite3_finalize(sel);
    sqlite3_finalize(ins);
    return t;
}

// A floor window's widgets one under the other, the window full screen and active, the
// line edit focused.
void showFloorWindow(QWidget* window, std::initializer_list<QWidget*> widgets, QLineEdit* box)
{
    auto* lay = new QVBoxLayout(window);
    for (QWidget* w : widgets) lay->addWidget(w);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showFullScreen();
    QApplication::setActiveWindow(window);
    box->setFocus();
    flush();
}

// The floor of a line: the least a window must do to show a typed line, with the raw work
// beside it. A bare full-screen window with a plain QTableWidget of 200 rows, a line edit
// and two labels: the code's keys and the quantity's go into the line edit one by one, each
// painted; at the quantity's Enter the row's eight shown cells and both labels are set and
// painted, and the raw select and journal insert run.
struct FloorWindow {
    QWidget* window = new QWidget;
    QTableWidget* grid = new QTableWidget(200, 8, window);
    QLineEdit* box = new QLineEdit(window);
    QLabel* total = new QLabel(window);
    QLabel* count = new QLabel(window);
    FloorWindow() { showFloorWindow(window, {total, count, box, grid}, box); }
};

// One line on the floor window (--toggle-collect=*floorLine*).
Q_NEVER_INLINE void floorLine(FloorWindow& f, sqlite3* h, sqlite3_stmt* sel, sqlite3_stmt* ins, const Item& item,
                              const QString& typed, int line, double saleTotal)
{
    for (const QChar c : typed) deliverKey(f.box, line, typed, Qt::Key_unknown, char(c.toLatin1()));
    deliverKey(f.box, line, typed, Qt::Key_Return);
    f.box->clear();
    deliverKey(f.box, line, typed, Qt::Key_unknown, '1');
    deliverKey(f.box, line, typed, Qt::Key_Return);
    const QVariantList row = rawLine(h, sel, ins, typed, line);
    const QString texts[] = {QString::number(line),
                             item.kode,
                             item.nama,
                             QStringLiteral("1"),
                             row.value(4).toString(),
                             FormatStandard(item.price),
                             QString::number(item.discount),
                             FormatStandard(item.price - item.price * item.discount / 100)};
    for (int c = 0; c < 8; ++c) {
        QTableWidgetItem* cell = f.grid->item(line - 1, c);
        if (!cell) f.grid->setItem(line - 1, c, cell = new QTableWidgetItem);
        cell->setText(texts[c]);
    }
    f.total->setText(FormatStandard(saleTotal));
    f.count->setText(QString::number(line));
    f.box->clear();
    f.grid->setCurrentCell(line, 1);
    flush();
}

// The floor of a sale typed by code: the median line.
double floorSale(sqlite3* h, const std::vector<Item>& items, std::vector<double>& cpu)
{
    sqlite3_stmt* sel = nullptr;
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM barang WHERE kode = ?", -1, &sel, nullptr);
    sqlite3_prepare_v2(h, kRawJournalInsert, -1, &ins, nullptr);
    FloorWindow f;
    std::vector<double> wall;
    double saleTotal = 0;
    Stopwatch sw;
    for (size_t i = 0; i < items.size(); ++i) {
        saleTotal += items[i].price - items[i].price * items[i].discount / 100;
        flush();
        sw.start();
        floorLine(f, h, sel, ins, items[i], items[i].kode, int(i) + 1, saleTotal);
        wall.push_back(sw.wallMs());
        cpu.push_back(sw.cpuMs());
        if (f.grid->item(int(i), 1)->text() != items[i].kode)
            lineFault(int(i) + 1, items[i].kode, QStringLiteral("the floor's row does not hold the item"));
    }
    sqlite3_finalize(sel);
    sqlite3_finalize(ins);
    f.window->close();
    flush();
    return median(wall);
}

// The lean floor of a line: a table view over a plain model of seven rows (what the sales
// grid shows of a sale), a line edit and two labels in a bare full-screen window. The keys
// go into the line edit one by one, each painted; at the last Enter the raw select and
// insert run, the line's row of the model is set (the rows are reused in turn) and both
// labels, and the window is painted.
class PlainRows : public QAbstractTableModel {
public:
    static constexpr int kRows = 7, kColumns = 8;
    int rowCount(const QModelIndex& = {}) const override { return kRows; }
    int columnCount(const QModelIndex& = {}) const override { return kColumns; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(texts[size_t(i.row())][size_t(i.column())]) : QVariant();
    }
    void setRow(int r, std::array<QString, kColumns> row)
    {
        texts[size_t(r)] = std::move(row);
        emit dataChanged(index(r, 0), index(r, kColumns - 1));
    }
    std::array<std::array<QString, kColumns>, kRows> texts;
};

struct LeanFloorWindow {
    QWidget* window = new QWidget;
    PlainRows* rows = new PlainRows;
    QTableView* grid = new QTableView(window);
    QLineEdit* box = new QLineEdit(window);
    QLabel* total = new QLabel(window);
    QLabel* count = new QLabel(window);
    LeanFloorWindow()
    {
        rows->setParent(window);
        grid->setModel(rows);
        showFloorWindow(window, {total, count, box, grid}, box);
    }
};

// One line on the lean floor (--toggle-collect=*leanFloorLine*): the code (or barcode)
// and Enter, and "1" and Enter unless fastKey.
Q_NEVER_INLINE void leanFloorLine(LeanFloorWindow& f, sqlite3* h, sqlite3_stmt* sel, sqlite3_stmt* ins,
                                  const Item& item, int line, double saleTotal, bool fastKey, bool byBarcode)
{
    const QString& typed = byBarcode ? item.barcode : item.kode;
    for (const QChar c : typed) deliverKey(f.box, line, typed, Qt::Key_unknown, char(c.toLatin1()));
    deliverKey(f.box, line, typed, Qt::Key_Return);
    if (!fastKey) {
        f.box->clear();
        deliverKey(f.box, line, typed, Qt::Key_unknown, '1');
        deliverKey(f.box, line, typed, Qt::Key_Return);
    }
    const QVariantList row = rawLine(h, sel, ins, typed, line);
    f.rows->setRow((line - 1) % PlainRows::kRows,
                   {QString::number(line), item.kode, item.nama, QStringLiteral("1"), row.value(4).toString(),
                    FormatStandard(item.price), QString::number(item.discount),
                    FormatStandard(item.price - item.price * item.discount / 100)});
    f.total->setText(FormatStandard(saleTotal));
    f.count->setText(QString::number(line));
    f.box->clear();
    flush();
}

// The lean floor of a sale typed by code (or by barcode: the same keys as the line it is the
// floor of): the CPU time of every line, and the median wall time.
std::vector<double> leanFloorSale(sqlite3* h, const std::vector<Item>& items, bool fastKey, double& medianWall,
                                  bool byBarcode = false)
{
    sqlite3_stmt* sel = nullptr;
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h, byBarcode ? "SELECT * FROM barang WHERE barcode = ?" : "SELECT * FROM barang WHERE kode = ?",
                       -1, &sel, nullptr);
    sqlite3_prepare_v2(h, kRawJournalInsert, -1, &ins, nullptr);
    LeanFloorWindow f;
    std::vector<double> cpu, wall;
    double saleTotal = 0;
    Stopwatch sw;
    for (size_t i = 0; i < items.size(); ++i) {
        saleTotal += items[i].price - items[i].price * items[i].discount / 100;
        flush();
        sw.start();
        leanFloorLine(f, h, sel, ins, items[i], int(i) + 1, saleTotal, fastKey, byBarcode);
        wall.push_back(sw.wallMs());
        cpu.push_back(sw.cpuMs());
        if (f.rows->texts[i % PlainRows::kRows][1] != items[i].kode)
            lineFault(int(i) + 1, items[i].kode, QStringLiteral("the lean floor's row does not hold the item"));
    }
    sqlite3_finalize(sel);
    sqlite3_finalize(ins);
    f.window->close();
    flush();
    medianWall = median(wall);
    return cpu;
}

// The lines' CPU times of one flow over the rounds, line by line.
struct LineSeries {
    std::vector<std::vector<double>> rounds;  // by round, by line
    // Each line's median over the rounds.
    std::vector<double> perLine() const
    {
        std::vector<double> out;
        if (rounds.empty()) return out;
        for (size_t l = 0; l < rounds.front().size(); ++l) {
            std::vector<double> v;
            for (const auto& r : rounds)
                if (l < r.size()) v.push_back(r[l]);
            out.push_back(median(v));
        }
        return out;
    }
};

// What one screen size gives, CPU ms per line (each line's median over the rounds).
struct SizeFigures {
    double median = 0, worst = 0, line5 = 0, line199 = 0;
    double first[3] = {0, 0, 0};  // lines 1, 2 and 3
    int worstLine = 0;
    static SizeFigures of(const LineSeries& s)
    {
        SizeFigures f;
        const std::vector<double> lines = s.perLine();
        if (lines.size() < 199) return f;
        f.median = bench::median(lines);
        const auto worst = std::max_element(lines.begin(), lines.end());
        f.worst = *worst;
        f.worstLine = int(worst - lines.begin()) + 1;
        std::copy(lines.begin(), lines.begin() + 3, f.first);
        f.line5 = bench::median({lines.begin() + 2, lines.begin() + 7});
        f.line199 = bench::median({lines.begin() + 194, lines.begin() + 199});
        return f;
    }
};

// The station as the bench runs it: a cashier signed in, prices locked (the quantity's
// Enter commits the line), no pole display.
void signInCashier()
{
    GlobalSettings::reset();
    GlobalSettings& gs = GlobalSettings::instance();
    gs.Text1 = QStringLiteral("01");
    gs.Text2 = QStringLiteral("BENCHKSR");
    gs.CheckPosi = false;
    gs.ScaleBarcodesEnabled = false;
    gs.editharga = true;
    gs.editdiskon = gs.editpageup = gs.chkFastkey = false;
}

QDataStream& operator<<(QDataStream& s, const Item& i)
{
    return s << i.kode << i.barcode << i.nama << i.price << i.discount;
}
QDataStream& operator>>(QDataStream& s, Item& i) { return s >> i.kode >> i.barcode >> i.nama >> i.price >> i.discount; }

// What the program holds, in MiB: the resident size and the heap with a bare full-screen
// window shown, with the sales screen shown, and after two sales on it (both lookups used);
// the connection's page cache (part of the heap) with the screen shown and after the sales.
struct Holding {
    double residentBare = 0, heapBare = 0;
    double residentShown = 0, heapShown = 0, cacheShown = 0;
    double residentAfter = 0, heapAfter = 0, cacheAfter = 0;
};

// The sales screen's peers installed and the program's connection opened, as the program
// starts them; messages go to a counting sink. Null when the database did not open.
ConnectionPtr StartSalesScreenProgram(std::shared_ptr<CountingSink>& sink)
{
    sink = std::make_shared<CountingSink>();
    Messages::setSink(sink);
    InstallSalesScreen();
    InstallCustomerPicker();
    InstallPriceConfirmation();
    OpenDatabase();
    ConnectionPtr conn = AppConnection();
    if (!conn) std::fprintf(stderr, "the database did not open\n");
    return conn;
}

// The memory probe, run in a process of its own (so that nothing read before counts as
// held already): the program's connection open, a bare window the size of the screen shown
// and measured, then the screen opened, shown and measured, then both sales typed on it.
// Prints one line "HOLDING" and the figures.
int memoryProbe(const QString& itemsFile, const QString& customer)
{
    std::vector<Item> items;
    {
        QFile f(itemsFile);
        if (!f.open(QIODevice::ReadOnly)) return 1;
        QDataStream in(&f);
        qint32 n = 0;
        in >> n;
        items.resize(size_t(n));
        for (Item& i : items) in >> i;
    }
    std::shared_ptr<CountingSink> sink;
    const ConnectionPtr conn = StartSalesScreenProgram(sink);
    if (!conn) return 1;
    signInCashier();

    Holding m;
    {
        auto* bare = new QWidget;
        bare->setAttribute(Qt::WA_DeleteOnClose);
        bare->showFullScreen();
        QApplication::setActiveWindow(bare);
        flush();
        settle();
        m.residentBare = residentMiB();
        m.heapBare = heapMiB();
        bare->close();
        flush();
    }
    Tpenjualan* w = openScreen();
    settle();
    m.residentShown = residentMiB();
    m.heapShown = heapMiB();
    m.cacheShown = pageCacheMiB(conn->handle());

    startSale(w, customer);
    typeSale(w, nullptr, items, false, false, *sink);
    closeScreen();
    w = openScreen();
    startSale(w, customer);
    typeSale(w, nullptr, items, true, false, *sink);
    settle();
    m.residentAfter = residentMiB();
    m.heapAfter = heapMiB();
    m.cacheAfter = pageCacheMiB(conn->handle());
    closeScreen();
    std::printf("HOLDING %f %f %f %f %f %f %f %f\n", m.residentBare, m.heapBare, m.residentShown, m.heapShown,
                m.cacheShown, m.residentAfter, m.heapAfter, m.cacheAfter);
    return sink->boxes ? 1 : 0;
}

// Runs the memory probe in a process of its own; stops the run when it fails.
Holding runMemoryProbe(const QString& itemsFile, const QString& customer)
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-probe"), itemsFile, customer});
    if (!probe.waitForFinished(600000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        std::fprintf(stderr, "the memory probe failed (exit %d)\n", probe.exitCode());
        std::exit(1);
    }
    Holding m;
    const QByteArray out = probe.readAllStandardOutput();
    const int at = out.indexOf("HOLDING ");
    if (at < 0
        || std::sscanf(out.constData() + at, "HOLDING %lf %lf %lf %lf %lf %lf %lf %lf", &m.residentBare, &m.heapBare,
                       &m.residentShown, &m.heapShown, &m.cacheShown, &m.residentAfter, &m.heapAfter, &m.cacheAfter)
            != 8) {
        std::fprintf(stderr, "the memory probe printed no figures\n");
        std::exit(1);
    }
    return m;
}

}  // namespace

// The lines of each flow at this screen: the median line, the worst (each line's median over
// the rounds), the first three lines, lines 195-199 against 3-7, and the lean floor of the
// flow. Judged: no line above 2x the median from the first line on (the lines just after
// the screen opened included), line 199 within 1.2x of line 5, the line within 1.5x of its
// lean floor (the goal, 1.3x, printed beside). Ends with a line the run of several screens
// reads ("SCREEN ...").
bool printLines(const QString& screen, const LineSeries& code, const LineSeries& fast, const LineSeries& barcode,
                const LineSeries& departments, const LineSeries& lean, const LineSeries& leanFast,
                const LineSeries& leanBarcode)
{
    constexpr double kWorstOverMedian = 2.0, kGrowth = 1.2, kOverFloor = 1.5, kOverFloorGoal = 1.3;
    const QSize size = QGuiApplication::primaryScreen()->size();
    std::printf("\nlines at %dx%d (%s), CPU ms, each line's median over the rounds\n", size.width(), size.height(),
                qPrintable(screen));
    std::printf("%-12s %8s %8s %5s %8s %20s %8s %8s %8s %8s %8s  %s\n", "flow", "median", "worst", "line", "worst/m",
                "lines 1, 2, 3 /m", "3-7", "195-199", "199/5", "floor", "line/fl",
                "targets (worst <= 2x from line 1, 199/5 <= 1.2x, line/floor <= 1.5x, goal 1.3x)");
    bool met = true;
    const SizeFigures leanF = SizeFigures::of(lean), leanFastF = SizeFigures::of(leanFast),
                      leanBarcodeF = SizeFigures::of(leanBarcode);
    const auto row = [&](const char* name, const SizeFigures& f, const SizeFigures* floor) {
        if (f.median <= 0) return;
        const double worstRatio = f.worst / f.median, growth = f.line5 > 0 ? f.line199 / f.line5 : 0;
        const double overFloor = floor && floor->median > 0 ? f.median / floor->median : 0;
        const bool ok = worstRatio <= kWorstOverMedian && growth <= kGrowth && (!floor || overFloor <= kOverFloor);
        met = met && ok;
        const QString first = QStringLiteral("%1x %2x %3x")
                                  .arg(f.first[0] / f.median, 0, 'f', 2)
                                  .arg(f.first[1] / f.median, 0, 'f', 2)
                                  .arg(f.first[2] / f.median, 0, 'f', 2);
        std::printf("%-12s %8.3f %8.3f %5d %7.2fx %20s %8.3f %8.3f %7.2fx %8.3f %7.2fx  %s%s\n", name, f.median,
                    f.worst, f.worstLine, worstRatio, qPrintable(first), f.line5, f.line199, growth,
                    floor ? floor->median : 0.0, overFloor, ok ? "met" : "NOT MET",
                    floor && ok ? (overFloor <= kOverFloorGoal ? " (goal met)" : " (goal not met)") : "");
    };
    const SizeFigures codeF = SizeFigures::of(code), fastF = SizeFigures::of(fast), barcodeF = SizeFigures::of(barcode);
    row("by code", codeF, &leanF);
    row("fast key", fastF, &leanFastF);
    row("by barcode", barcodeF, &leanBarcodeF);
    row("departments", SizeFigures::of(departments), &leanF);
    std::printf("%-12s %8.3f %8.3f %5d\n", "lean floor", leanF.median, leanF.worst, leanF.worstLine);
    std::printf("%-12s %8.3f %8.3f %5d\n", "lean fast", leanFastF.median, leanFastF.worst, leanFastF.worstLine);
    std::printf("%-12s %8.3f %8.3f %5d\n", "lean barcode", leanBarcodeF.median, leanBarcodeF.worst,
                leanBarcodeF.worstLine);
    std::printf("SCREEN %dx%d %.6f %.6f %.6f %.6f\n", size.width(), size.height(), codeF.median, fastF.median,
                leanF.median, leanFastF.median);
    std::fflush(stdout);
    return met;
}

// The lines again on each other screen, each in a run of the bench's own (its output passed
// through), then each screen's median line against this one's. Judged: within 1.2x.
bool otherScreens(const char* program, const QString& source, int rounds, const QStringList& screens,
                  const LineSeries& code, const LineSeries& fast)
{
    struct Figures {
        QString name;
        double code = 0, fast = 0, lean = 0, leanFast = 0;
    };
    const QSize own = QGuiApplication::primaryScreen()->size();
    std::vector<Figures> all {{QStringLiteral("%1x%2").arg(own.width()).arg(own.height()), SizeFigures::of(code).median,
                               SizeFigures::of(fast).median}};
    bool ran = true;
    for (qsizetype i = 1; i < screens.size(); ++i) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(QString::fromLocal8Bit(program),
                  {source, QStringLiteral("--rounds"), QString::number(rounds), QStringLiteral("--only"),
                   QStringLiteral("lines"), QStringLiteral("--screens"), screens[i]});
        if (!run.waitForFinished(-1)) ran = false;
        const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
        std::printf("\n--- %s ---\n%s", qPrintable(screens[i]), qPrintable(out));
        ran = ran && run.exitStatus() == QProcess::NormalExit;
        for (const QString& l : out.split(u'\n'))
            if (l.startsWith(QLatin1String("SCREEN "))) {
                const QStringList f = l.split(u' ');
                if (f.size() >= 6)
                    all.push_back({f[1], f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble()});
            }
    }
    std::printf("\nthe line on each screen against %s (CPU ms, median line; target within 1.2x)\n",
                qPrintable(all.front().name));
    bool met = ran && all.size() == size_t(screens.size());
    for (const Figures& f : all) {
        const double rc = all.front().code > 0 ? f.code / all.front().code : 0;
        const double rf = all.front().fast > 0 ? f.fast / all.front().fast : 0;
        const bool ok = rc <= 1.2 && rf <= 1.2;
        met = met && ok;
        std::printf("%-10s by code %7.3f (%5.2fx)  fast key %7.3f (%5.2fx)  %s\n", qPrintable(f.name), f.code, rc,
                    f.fast, rf, ok ? "met" : "NOT MET");
    }
    if (!met) std::printf("(a screen's run that failed or printed no figures counts as not met)\n");
    return met;
}

int main(int argc, char** argv)
{
    // Offscreen unless a platform is asked for by name (QT_QPA_PLATFORM=xcb under a display
    // times the screen as a cashier's X server gets it).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && QByteArray(argv[1]) == "--memory-probe") {
        // The bench's own child: the program folder and the shop are the parent's.
        QApplication app(argc, argv);
        InstallHouseStyle();
        return memoryProbe(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QString source = qEnvironmentVariable("KV_BENCH_DB");
    int rounds = 5;
    // The screens the lines are typed on: the first in this process, each other in a run of
    // the bench's own ("own": the platform's screen as it comes).
    QStringList screens {QStringLiteral("own"), QStringLiteral("1024x768"), QStringLiteral("1366x768")};
    // --only screen: the timed pairs; --only pickers: the screen's opening, the item search and
    // the pickers (short enough for callgrind); --only lines: the screen's opening, its four
    // sales and the floors of a line (for callgrind too); --only memory: the memory probe.
    bool timeScreen = true, measureMemory = true, pickersOnly = false, linesOnly = false, savesOnly = false,
         badPart = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--rounds") && i + 1 < argc) {
            rounds = std::max(1, atoi(argv[++i]));
        } else if (a == QLatin1String("--screens") && i + 1 < argc) {
            screens = QString::fromLocal8Bit(argv[++i]).split(u',', Qt::SkipEmptyParts);
        } else if (a == QLatin1String("--only") && i + 1 < argc) {
            const QByteArray only(argv[++i]);
            pickersOnly = only == "pickers";
            linesOnly = only == "lines";
            savesOnly = only == "saves";
            timeScreen = only == "screen" || pickersOnly || linesOnly || savesOnly;
            measureMemory = only == "memory";
            badPart = !timeScreen && !measureMemory;
        } else {
            source = a;
        }
    }
    const auto screenSize = [](const QString& name) {
        const QStringList wh = name.split(u'x');
        return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
    };
    for (const QString& sc : screens) badPart = badPart || (sc != QLatin1String("own") && screenSize(sc).isEmpty());
    if (badPart || screens.isEmpty() || source.isEmpty() || !QFile::exists(source)) {
        std::fprintf(stderr,
                     "usage: kv_bench_ui DB [--rounds N] [--only memory|screen|pickers|lines|saves] "
                     "[--screens own,1024x768,1366x768] (or KV_BENCH_DB)\n");
        return 2;
    }
    // The first screen is this process's: an offscreen screen of that size.
    QTemporaryDir screenDir;
    if (screens.front() != QLatin1String("own")) {
        const QSize size = screenSize(screens.front());
        const QString config = screenDir.filePath(QStringLiteral("screen.json"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(QStringLiteral(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": %1, "height": %2,
                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}], "windowFrameMargins": false})")
                    .arg(size.width())
                    .arg(size.height())
                    .toUtf8());
        f.close();
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    }

    // A program folder of its own with a copy of the shop: the run writes journal rows.
    QTemporaryDir copyDir;
    const QString db = CopyShop(copyDir, source);
    if (db.isEmpty()) return 1;
    BenchHome home(db);

    QApplication app(argc, argv);
    InstallHouseStyle();
    std::shared_ptr<CountingSink> sink;
    const ConnectionPtr conn = StartSalesScreenProgram(sink);
    if (!conn) return 1;
    sqlite3* h = conn->handle();

    // Selling beyond the shelf stock.
    signInCashier();
    conn->exec(QStringLiteral("UPDATE jumlahakhir SET Status = 'y'"));

    // 199 active items spread over the table, a customer, a search word from an item's name.
    std::vector<Item> items;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT kode, barcode, nama, harga_jual, discount FROM barang "
                           "WHERE status = 'Aktif' AND jumlah_etalase >= 10 AND rowid % 400 = 0 LIMIT 199",
                           -1, &st, nullptr);
        const auto text
            = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
        while (sqlite3_step(st) == SQLITE_ROW)
            items.push_back({text(0), text(1), text(2), sqlite3_column_double(st, 3), sqlite3_column_double(st, 4)});
        sqlite3_finalize(st);
    }
    // A sale of every department's items, one department after another, as a basket often
    // comes to the till: at each department names, units, prices and totals the grid has
    // not shown yet (up to 14 items of each, the shortest names first, so each department
    // brings wider ones).
    std::vector<Item> deptItems;
    {
        std::map<QString, std::vector<Item>> byDept;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT kode, barcode, nama, harga_jual, discount, KD_DEPT FROM barang "
                           "WHERE status = 'Aktif' AND jumlah_etalase >= 10 AND rowid % 7 = 0",
                           -1, &st, nullptr);
        const auto text
            = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<Item>& in = byDept[text(5)];
            if (in.size() < 14)
                in.push_back({text(0), text(1), text(2), sqlite3_column_double(st, 3), sqlite3_column_double(st, 4)});
        }
        sqlite3_finalize(st);
        for (auto& [dept, in] : byDept) {
            std::stable_sort(in.begin(), in.end(),
                             [](const Item& a, const Item& b) { return a.nama.size() < b.nama.size(); });
            for (const Item& i : in)
                if (deptItems.size() < 199) deptItems.push_back(i);
        }
    }
    const QString customer = conn->scalar(QStringLiteral("SELECT kode FROM pelanggan WHERE status2 = 'a' "
                                                         "ORDER BY rowid LIMIT 1 OFFSET 100"))
                                 .toString();
    const QString word = conn->scalar(QStringLiteral("SELECT nama FROM barang ORDER BY rowid LIMIT 1 OFFSET 5000"))
                             .toString()
                             .section(' ', 0, 0);
    std::printf("screen %dx%d\n", QGuiApplication::primaryScreen()->size().width(),
                QGuiApplication::primaryScreen()->size().height());
    std::printf("%lld items, %d customers, %d lines a sale, customer %s, search \"%s\", %d rounds\n",
                conn->scalar(QStringLiteral("SELECT count(*) FROM barang")).toLongLong(),
                conn->scalar(QStringLiteral("SELECT count(*) FROM pelanggan")).toInt(), int(items.size()),
                qPrintable(customer), qPrintable(word), rounds);
    if (items.size() < (savesOnly ? 20u : 199u) || (!savesOnly && deptItems.size() < 199u)) {
        std::fprintf(stderr, "the shop has too few active items for a sale of 199 lines\n");
        return 1;
    }
    const QString itemsFile = copyDir.filePath(QStringLiteral("items.bin"));
    {
        QFile f(itemsFile);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        QDataStream out(&f);
        out << qint32(items.size());
        for (const Item& i : items) out << i;
    }

    // The compact rows of the two tables the screen holds, measured once (what the
    // connection's page cache grew by while they were read is not theirs).
    double compactMiB = 0;
    {
        settle();
        const double before = heapMiB() - pageCacheMiB(h);
        auto itemRows = std::make_unique<CompactRows>(h, "barang");
        auto customerRows = std::make_unique<CompactRows>(h, "pelanggan");
        compactMiB = heapMiB() - pageCacheMiB(h) - before;
    }

    Pair open {"screen_open", 1.5, 1.5};
    Pair line {"line_commit", 2.0, 4.0};
    Pair lineBarcode {"line_commit_barcode", 2.0, 4.0};
    Pair lineFast {"line_commit_fastkey", 2.0, 4.0};  // the shipped defaults
    Pair lineFloor {"line_floor", 0, 0};  // the floor's line vs the raw line: shown
    Pair leanFloor {"line_lean_floor", 0, 0};  // the lean floor's line vs the raw line: shown
    Pair leanFloorFast {"line_lean_floor_fastkey", 0, 0};
    // The line against the lean floor of its flow (CPU; the goal is 1.3x).
    Pair lineOverFloor {"line_vs_lean_floor", 0, 1.5};
    Pair fastOverFloor {"fastkey_vs_lean_floor", 0, 1.5};
    LineSeries codeLines, fastLines, barcodeLines, deptLines, leanLines, leanFastLines, leanBarcodeLines;
    Pair growth {"line_199_vs_5", 1.2, 1.2};
    Pair search {"item_search", 1.5, 1.5};
    Pair itemPicker {"item_picker_open", 0, 1.5};
    Pair custPicker {"customer_picker_open", 0, 1.5};
    // The program's first opening of each picker, which builds its widgets: shown.
    Pair itemPickerFirst {"item_picker_first", 0, 0};
    Pair itemPickerFloor {"item_picker_floor", 0, 0};
    Pair custPickerFirst {"customer_picker_first", 0, 0};
    Pair memShown {"memory_shown", 1.0, 1.0, "RSS", "heap"};
    Pair memAfter {"memory_after_sale", 0, 0, "RSS", "heap"};
    std::vector<double> cacheShown, cacheAfter;
    // The window thread's longest stall in the first save after the screen opens and in the
    // later saves of the same screen (the worst of them), and in the recalls of a held sale
    // on it after those saves (the worse of two), each round; own CPU beside.
    std::vector<double> firstSaveStall, laterSaveStall, firstSaveCpu, laterSaveCpu, recallStall, recallCpu;
    const auto timeSaves = [&] {
        Tpenjualan* s = openScreen();
        startSale(s, customer);
        const SaveStall first = saveSale(s, *conn, items, 0, 3, customer, *sink);
        firstSaveStall.push_back(double(first.stall));
        firstSaveCpu.push_back(double(first.cpuStretch));
        SaveStall later;
        for (int sale = 1; sale <= 4; ++sale) {
            const SaveStall seen = saveSale(s, *conn, items, size_t(sale) * 4, 2 + sale % 3, customer, *sink);
            later.stall = std::max(later.stall, seen.stall);
            later.cpuStretch = std::max(later.cpuStretch, seen.cpuStretch);
        }
        laterSaveStall.push_back(double(later.stall));
        laterSaveCpu.push_back(double(later.cpuStretch));
        SaveStall recall;
        for (int sale = 0; sale < 2; ++sale) {
            const SaveStall seen = recallSale(s, conn, items, 24 + size_t(sale) * 4, 3 + sale, customer, *sink);
            recall.stall = std::max(recall.stall, seen.stall);
            recall.cpuStretch = std::max(recall.cpuStretch, seen.cpuStretch);
        }
        recallStall.push_back(double(recall.stall));
        recallCpu.push_back(double(recall.cpuStretch));
        closeScreen();
    };

    Stopwatch sw;
    for (int round = 0; round < rounds; ++round) {
        const bool rawFirst = round % 2 == 0;
        // What the shown screen holds, from a process of its own.
        if (measureMemory) {
            const Holding m = runMemoryProbe(itemsFile, customer);
            memShown.layer.push_back(m.residentShown - m.residentBare);
            memShown.layerCpu.push_back(m.heapShown - m.heapBare);
            memShown.raw.push_back(compactMiB);
            memShown.rawCpu.push_back(compactMiB);
            memAfter.layer.push_back(m.residentAfter - m.residentBare);
            memAfter.layerCpu.push_back(m.heapAfter - m.heapBare);
            memAfter.raw.push_back(compactMiB);
            memAfter.rawCpu.push_back(compactMiB);
            cacheShown.push_back(m.cacheShown);
            cacheAfter.push_back(m.cacheAfter);
        }
        if (!timeScreen) continue;

        conn->exec(QStringLiteral("DELETE FROM dpenjualan_temp WHERE kasir IN ('BENCHKSR', 'RAWKSR')"));
        if (savesOnly) {
            timeSaves();
            continue;
        }

        // Opening the screen.
        const auto rawOpen = [&] {
            settle();
            sw.start();
            rawRows(h, "SELECT * FROM barang");
            open.addRaw(sw);
        };
        if (rawFirst) rawOpen();
        settle();
        sw.start();
        Tpenjualan* w = openScreen();
        open.addLayer(sw);
        if (!rawFirst) rawOpen();

        // A sale typed by item code, then one typed by barcode on the screen opened again.
        if (!pickersOnly) {
            startSale(w, customer);
            SaleTimes t = typeSale(w, h, items, false, rawFirst, *sink);
            line.layer.push_back(median(t.lines));
            line.layerCpu.push_back(median(t.linesCpu));
            line.raw.push_back(median(t.raws));
            line.rawCpu.push_back(median(t.rawsCpu));
            growth.layer.push_back(median({t.lines.begin() + 194, t.lines.begin() + 199}));
            growth.raw.push_back(median({t.lines.begin() + 2, t.lines.begin() + 7}));
            growth.layerCpu.push_back(median({t.linesCpu.begin() + 194, t.linesCpu.begin() + 199}));
            growth.rawCpu.push_back(median({t.linesCpu.begin() + 2, t.linesCpu.begin() + 7}));
            codeLines.rounds.push_back(t.linesCpu);
            closeScreen();

            // The sale of every department's items, typed by code on the screen opened again.
            w = openScreen();
            startSale(w, customer);
            deptLines.rounds.push_back(typeSale(w, nullptr, deptItems, false, rawFirst, *sink).linesCpu);
            closeScreen();

            // The same sale with the shipped defaults: fast-key mode on and the stock check on
            // (selling beyond the shelf stock refused), so a line is its code and Enter.
            conn->exec(QStringLiteral("UPDATE jumlahakhir SET Status = 'n'"));
            GlobalSettings::instance().chkFastkey = true;
            w = openScreen();
            startSale(w, customer, true);
            t = typeSale(w, h, items, false, rawFirst, *sink, true);
            lineFast.layer.push_back(median(t.lines));
            lineFast.layerCpu.push_back(median(t.linesCpu));
            lineFast.raw.push_back(median(t.raws));
            lineFast.rawCpu.push_back(median(t.rawsCpu));
            fastLines.rounds.push_back(t.linesCpu);
            closeScreen();
            GlobalSettings::instance().chkFastkey = false;
            conn->exec(QStringLiteral("UPDATE jumlahakhir SET Status = 'y'"));

            // The lean floor of both flows, beside the raw lines of the sale by code.
            for (const bool fast : {false, true}) {
                double wall = 0;
                const std::vector<double> cpu = leanFloorSale(h, items, fast, wall);
                (fast ? leanFastLines : leanLines).rounds.push_back(cpu);
                Pair& floor = fast ? leanFloorFast : leanFloor;
                floor.layer.push_back(wall);
                floor.layerCpu.push_back(median(cpu));
                floor.raw.push_back(line.raw.back());
                floor.rawCpu.push_back(line.rawCpu.back());
                Pair& over = fast ? fastOverFloor : lineOverFloor;
                const Pair& program = fast ? lineFast : line;
                over.layer.push_back(program.layer.back());
                over.layerCpu.push_back(program.layerCpu.back());
                over.raw.push_back(wall);
                over.rawCpu.push_back(median(cpu));
            }

            // The floor of a line, beside the raw lines of the sale just typed.
            {
                std::vector<double> floorCpu;
                lineFloor.layer.push_back(floorSale(h, items, floorCpu));
                lineFloor.layerCpu.push_back(median(floorCpu));
                lineFloor.raw.push_back(line.raw.back());
                lineFloor.rawCpu.push_back(line.rawCpu.back());
            }

            // The lean floor of the line by barcode types the same keys.
            {
                double wall = 0;
                leanBarcodeLines.rounds.push_back(leanFloorSale(h, items, false, wall, true));
            }

            w = openScreen();
            startSale(w, customer);
            t = typeSale(w, h, items, true, rawFirst, *sink);
            lineBarcode.layer.push_back(median(t.lines));
            lineBarcode.layerCpu.push_back(median(t.linesCpu));
            lineBarcode.raw.push_back(median(t.raws));
            lineBarcode.rawCpu.push_back(median(t.rawsCpu));
            barcodeLines.rounds.push_back(t.linesCpu);
        }
        if (linesOnly) {
            closeScreen();
            continue;
        }

        // The item picker, opened from closed, then a search by name.
        if (openInstance<Dbarang3>()) {
            std::fprintf(stderr, "the item picker is open before its opening is timed\n");
            return 1;
        }
        // The picker's opening reads the one row of its setting.
        const QSize itemPickerSize(618, 522);
        const auto bareItemPicker = [&] {
            if (timeBareWindow(h, "SELECT * FROM jumlahakhir", itemPickerSize, sw, itemPicker) != 1) {
                std::fprintf(stderr, "the setting of the item picker is not one row\n");
                std::exit(1);
            }
        };
        const auto rawSearch = [&] {
            settle();
            sw.start();
            rawRows(
                h,
                "SELECT status, kode, nama, harga_beli, harga_jual, jumlah_etalase FROM barang "
                "WHERE status = 'Aktif' AND kode LIKE ? ESCAPE '\\' OR status = 'Aktif' AND nama LIKE ? ESCAPE '\\'",
                {QStringLiteral("%") + word + QStringLiteral("%"), QStringLiteral("%") + word + QStringLiteral("%")});
            search.addRaw(sw);
        };
        // The screen was opened anew: its first opening of the picker builds it; closing
        // keeps it for the next, which is timed against the bare window.
        settle();
        flush();
        sw.start();
        buildItemPicker()->close();
        itemPickerFirst.addLayer(sw);
        flush();
        if (rawFirst) bareItemPicker();
        settle();
        flush();
        const int boxesBeforePicker = sink->boxes;
        sw.start();
        Dbarang3* picker = openItemPicker();
        itemPicker.addLayer(sw);
        checkItemPicker(picker, itemPickerSize, QStringLiteral("y"), boxesBeforePicker, sink->boxes);
        if (rawFirst) rawSearch();
        settle();
        picker->Text2->setText(word);
        flush();
        sw.start();
        QTest::keyClick(picker->Text2, Qt::Key_Return);
        flush();
        search.addLayer(sw);
        if (round == 0) std::printf("items found: %d\n", picker->flexgrid->rowCount());
        picker->close();
        flush();
        if (!rawFirst) {
            rawSearch();
            bareItemPicker();
        }

        // The floor of the item picker's opening.
        {
            FloorPicker floor;
            showFloorPicker(&floor, h);  // as the picker's first opening shows it
            floor.hide();
            flush();
            settle();
            flush();
            sw.start();
            const size_t rows = showFloorPicker(&floor, h);
            itemPickerFloor.addLayer(sw);
            if (rows != 1 || floor.size() != itemPickerSize) {
                std::fprintf(stderr, "the item picker's floor read %d rows, shown at %dx%d\n", int(rows), floor.width(),
                             floor.height());
                return 1;
            }
            floor.hide();
            flush();
        }

        // The customer picker, opened from closed.
        if (openInstance<Dpelanggan2>()) {
            std::fprintf(stderr, "the customer picker is open before its opening is timed\n");
            return 1;
        }
        const auto bareCustomerPicker = [&] {
            timeBareWindow(h,
                           "SELECT batas_kredit, kode, nama, voucher FROM pelanggan WHERE status2 = 'a' ORDER BY kode",
                           QSize(520, 440), sw, custPicker);
        };
        settle();
        flush();
        sw.start();
        buildCustomerPicker()->close();
        custPickerFirst.addLayer(sw);
        flush();
        if (rawFirst) bareCustomerPicker();
        settle();
        flush();
        sw.start();
        Dpelanggan2* customers = openCustomerPicker();
        custPicker.addLayer(sw);
        customers->close();
        flush();
        if (!rawFirst) bareCustomerPicker();

        closeScreen();
        // Everyday saves on a screen opened afresh.
        timeSaves();
    }
    conn->exec(QStringLiteral("DELETE FROM dpenjualan_temp WHERE kasir IN ('BENCHKSR', 'RAWKSR')"));

    bool allMet = true;
    if (timeScreen && !savesOnly) {
        printTimedHeader();
        itemPickerFirst.raw = itemPicker.raw;
        itemPickerFirst.rawCpu = itemPicker.rawCpu;
        itemPickerFloor.raw = itemPicker.raw;
        itemPickerFloor.rawCpu = itemPicker.rawCpu;
        custPickerFirst.raw = custPicker.raw;
        custPickerFirst.rawCpu = custPicker.rawCpu;
        for (Pair* p : {&open, &line, &lineBarcode, &lineFast, &lineFloor, &leanFloor, &leanFloorFast, &lineOverFloor,
                        &fastOverFloor, &growth, &search, &itemPicker, &itemPickerFloor, &itemPickerFirst, &custPicker,
                        &custPickerFirst}) {
            if ((pickersOnly || linesOnly) && p->layer.empty()) continue;
            allMet = printTimedPair(
                         *p,
                         p == &growth          ? " (lines 195-199 vs 3-7)"
                             : p == &lineFloor ? " (a bare grid, line edit and two labels typed and painted, "
                                                 "plus the raw line)"
                             : p == &leanFloor || p == &leanFloorFast
                             ? " (a table view over a plain model of 7 rows, a line edit and two labels, plus "
                               "the raw line)"
                             : p == &lineOverFloor || p == &fastOverFloor ? " (line, lean floor)"
                             : p == &itemPickerFloor ? " (the picker's widgets, built before, shown and painted "
                                                       "again, plus its query)"
                                                     : "")
                && allMet;
        }
    }
    if (!firstSaveStall.empty()) {
        std::printf("\nsaves and recalls: the window thread's longest stall, ms, min/median/max of the rounds "
                    "(longest own-CPU stretch, max)\n");
        const auto row = [&](const char* name, const std::vector<double>& stall, const std::vector<double>& cpu) {
            const bool ok = median(stall) <= 100;
            std::printf("%-22s %6.0f/%6.0f/%6.0f (%4.0f)  median <= 100 ms %s\n", name,
                        *std::min_element(stall.begin(), stall.end()), median(stall),
                        *std::max_element(stall.begin(), stall.end()), *std::max_element(cpu.begin(), cpu.end()),
                        ok ? "met" : "NOT MET");
            return ok;
        };
        allMet = row("save_first_stall", firstSaveStall, firstSaveCpu) && allMet;
        allMet = row("save_later_stall", laterSaveStall, laterSaveCpu) && allMet;
        allMet = row("recall_stall", recallStall, recallCpu) && allMet;
    }
    if (timeScreen && !pickersOnly && !savesOnly)
        allMet = printLines(screens.front(), codeLines, fastLines, barcodeLines, deptLines, leanLines, leanFastLines,
                            leanBarcodeLines)
            && allMet;
    if (timeScreen && !pickersOnly && !savesOnly && screens.size() > 1)
        allMet = otherScreens(argv[0], source, rounds, screens, codeLines, fastLines) && allMet;
    if (!measureMemory) {
        if (sink->boxes) std::printf("message boxes during the run: %d (see standard error)\n", sink->boxes);
        return allMet ? 0 : 1;
    }
    std::printf("\n%-22s %-5s %26s %26s %8s  %s\n", "memory", "", "screen min/median/max MiB", "compact rows MiB",
                "ratio", "target");
    allMet = printTimedPair(memShown, " (resident above a bare window; heap)") && allMet;
    printTimedPair(memAfter, " (after two sales, both lookups used)");
    std::printf(
        "%-22s page cache with the screen shown %.1f MiB, after the sales %.1f MiB (medians, part of the heap)\n", "",
        median(cacheShown), median(cacheAfter));
    if (sink->boxes) std::printf("message boxes during the run: %d (see standard error)\n", sink->boxes);
    return allMet ? 0 : 1;
}
