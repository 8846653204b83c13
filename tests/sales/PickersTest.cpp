#include <QApplication>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <atomic>
#include <memory>
#include <semaphore>

#include "SalesFixture.h"
#include "customers/Dpelanggan2.h"
#include "data/AppDatabase.h"
#include "data/Recordset.h"
#include "data/Transaction.h"
#include "platform/GridCells.h"
#include "platform/LooseThreads.h"
#include "sales/Dbarang3.h"
#include "ui/SaleScreenOps.h"

namespace {

QStringList column(const PickerGrid* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out << CellText(grid, r, c);
    return out;
}

// What a shown picker shows and holds, to compare a picker opened again after a close with
// a newly built one: its picture and the state a user or the next key would meet.
struct PickerLook {
    QImage picture;
    std::string state;  // a line per property
};

PickerLook lookAt(PickerBase* p, const QList<QLineEdit*>& hiddenBoxes)
{
    QApplication::processEvents();
    PickerLook look;
    look.picture = p->grab().toImage();
    const PickerGrid* g = p->flexgrid;
    const QLineEdit* search = p->searchBox();
    QStringList state;
    const auto add = [&](const char* name, const QVariant& value) {
        state << QStringLiteral("%1=%2").arg(QLatin1String(name), value.toString());
    };
    add("visible", p->isVisible());
    add("geometry", QStringLiteral("%1,%2 %3x%4").arg(p->x()).arg(p->y()).arg(p->width()).arg(p->height()));
    add("focus", QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    add("search", search->text());
    add("search undo", search->isUndoAvailable());
    add("search modified", search->isModified());
    add("search cursor", search->cursorPosition());
    add("choose", p->chooseButton()->isVisible());
    for (const QLineEdit* box : hiddenBoxes) add(qPrintable(box->objectName()), box->text());
    add("rows", g->rowCount());
    add("cells", column(g, 1).join(QLatin1Char('|')));
    add("current", QStringLiteral("%1,%2").arg(g->currentRow()).arg(g->currentColumn()));
    add("selected", g->selectionModel()->selectedIndexes().size());
    add("vertical bar",
        QStringLiteral("%1 %2/%3")
            .arg(g->verticalScrollBar()->isVisible())
            .arg(g->verticalScrollBar()->value())
            .arg(g->verticalScrollBar()->maximum()));
    add("horizontal bar",
        QStringLiteral("%1 %2").arg(g->horizontalScrollBar()->isVisible()).arg(g->horizontalScrollBar()->value()));
    for (int c = 0; c < g->columnCount(); ++c)
        state << QStringLiteral("column %1: %2 %3 %4")
                     .arg(c)
                     .arg(g->columnWidth(c))
                     .arg(g->isColumnHidden(c))
                     .arg(g->horizontalHeaderItem(c)->text());
    look.state = state.join(QLatin1Char('\n')).toStdString();
    return look;
}

// The cursor of the focused search box is drawn steadily, so pictures taken at different
// times compare.
class SteadyCursor {
public:
    SteadyCursor() : flash_(QGuiApplication::styleHints()->cursorFlashTime())
    {
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    ~SteadyCursor() { QGuiApplication::styleHints()->setCursorFlashTime(flash_); }

private:
    int flash_;
};

// --- item picker ----------------------------------------------------------------------

class ItemPickerTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        screen = open();
        ASSERT_FALSE(screen->startupRefused());
        ops.screen = screen;
        SaleScreenOps::setInstance(&ops);
        folder->messages().clear();
    }
    void TearDown() override
    {
        SaleScreenOps::clearInstance(&ops);
        SalesTest::TearDown();
    }

    struct Item {
        QString kode, nama;
        double stock = 10;
        QString status = QStringLiteral("Aktif");
        double tier1 = 10000, tier2 = 9000, tier3 = 8000;
        double discount = 0;
        QString ppn = QStringLiteral("y");
        double hpp = 7000;
    };
    void addItem(const Item& i)
    {
        folder->exec(
            QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, hpp, harga_jual, harga_jual1, harga_jual2, "
                           "discount, ppn, konsinyasi, kd_pemasok, jumlah_etalase, Status) "
                           "VALUES (?, ?, 'PCS', 'DUS', ?, ?, ?, ?, ?, ?, 'y', 'K002', ?, ?)"),
            {i.kode, i.nama, i.hpp, i.tier1, i.tier2, i.tier3, i.discount, i.ppn, i.stock, i.status});
    }
    void setting(const char* key, const QString& value)
    {
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = ? WHERE aplikasi = ?"),
                     {value, QString::fromLatin1(key)});
    }
    void sellBeyondStock(const QString& value)
    {
        folder->exec(QStringLiteral("UPDATE jumlahakhir SET Status = ?"), {value});
    }

    Dbarang3* picker() { return Dbarang3::ShowPicker(); }
    QStringList search(Dbarang3* p, const QString& what)
    {
        p->Text2->setText(what);
        QTest::keyClick(p->Text2, Qt::Key_Return);
        return column(p->flexgrid, 2);
    }
    bool pickerClosed()
    {
        flushDeletes();
        return Windows::find<Dbarang3>() == nullptr;
    }

    Tpenjualan* screen = nullptr;
    RecordingOps ops;
};

TEST_F(ItemPickerTest, PickersOpenedAfterTheScreenShareItsOneConnection)
{
    // A result set of the start-up, then the pickers' loads (each calls OpenDatabase).
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM status WHERE transaksi = ?"), {QStringLiteral("simpan")});
    const ConnectionPtr startUp = AppConnection();
    picker();
    Dpelanggan2::PickCustomer();
    EXPECT_EQ(AppConnection(), startUp);

    // A write through that result set inside a transaction on AppConnection commits:
    // with a second handle it would wait on its own write lock and fail busy.
    {
        Transaction tx(AppConnection());
        rs.SetField("Status", "n");
        rs.Update();
        rs.SetField("Status", "y");
        rs.Update();
        tx.commit();
    }
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'")).toString(), "y");
}

TEST_F(ItemPickerTest, OpensWithAnEmptyListAndItsChooseButtonShown)
{
    Dbarang3* p = picker();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pilih Barang"));
    EXPECT_TRUE(p->tjual->isVisible());
    EXPECT_EQ(p->Text1->text(), QStringLiteral("Text1"));
    EXPECT_EQ(p->flexgrid->rowCount(), 1);
    EXPECT_EQ(CellText(p->flexgrid, 0, 1), QString());
    const QStringList headings = {QString(), "Kode", "Nama Barang", "Qty", "Harga"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(p->flexgrid->horizontalHeaderItem(c)->text(), headings[c]);
    EXPECT_TRUE(p->flexgrid->isColumnHidden(0));
}

TEST_F(ItemPickerTest, SearchMatchesNameOrCodeLiterallyAmongActiveItems)
{
    sellBeyondStock(QStringLiteral("y"));
    addItem({"K100", "Kopi 100% Arabika"});
    addItem({"K1000", "Kopi 1000 Robusta"});
    addItem({"T_1", "Teh_Hijau"});
    addItem({"TX1", "TehXHijau"});
    addItem({"OB1", "Kacang O'Brien"});
    addItem({"ZZ9", "Kopi Lama", 5, "Tidak Aktif"});
    addItem({"KOPI9", "Barang Tidak Aktif", 5, "Tidak Aktif"});
    addItem({"GULA-KOPI", "Gula Aren"});

    struct Case {
        const char* what;
        QStringList names;
    } cases[] = {
        {"100%", {"Kopi 100% Arabika"}},
        {"h_h", {"Teh_Hijau"}},
        {"T_", {"Teh_Hijau"}},
        {"o'brien", {"Kacang O'Brien"}},
        {"  kopi ", {"Gula Aren", "Kopi 100% Arabika", "Kopi 1000 Robusta"}},  // code or name, by name
        {"", {"Gula Aren", "Kacang O'Brien", "Kopi 100% Arabika", "Kopi 1000 Robusta", "Teh_Hijau", "TehXHijau"}},
    };
    Dbarang3* p = picker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(search(p, QString::fromUtf8(c.what)), c.names);
        EXPECT_EQ(p->Text1->text(), CellText(p->flexgrid, 0, 1));  // the first row is chosen
        EXPECT_EQ(p->flexgrid->currentRow(), 0);
    }
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(ItemPickerTest, ListShowsShelfStockAsStoredAndTheFirstTierPrice)
{
    addItem({"A1", "Beras Curah", 45.5, "Aktif", 14000, 13700, 13400});
    screen->Option3->setChecked(true);
    Dbarang3* p = picker();
    search(p, QStringLiteral("beras"));
    EXPECT_EQ(CellText(p->flexgrid, 0, 0), QStringLiteral("Aktif"));
    EXPECT_EQ(CellText(p->flexgrid, 0, 1), QStringLiteral("A1"));
    EXPECT_EQ(CellText(p->flexgrid, 0, 3), QStringLiteral("45.5"));
    EXPECT_EQ(CellText(p->flexgrid, 0, 4), QStringLiteral("14,000.00"));
}

TEST_F(ItemPickerTest, ItemsWithoutShelfStockAreHiddenWhenSalesAreLimitedToStock)
{
    addItem({"S1", "Sabun Ada", 3});
    addItem({"S2", "Sabun Habis", 0});
    addItem({"S3", "Sabun Minus", -2});
    for (const auto& [limit, names] : std::vector<std::pair<QString, QStringList>> {
             {"n", {"Sabun Ada"}}, {"y", {"Sabun Ada", "Sabun Habis", "Sabun Minus"}}}) {
        SCOPED_TRACE(limit.toStdString());
        sellBeyondStock(limit);
        Dbarang3* p = picker();  // the setting is read when the picker loads
        EXPECT_EQ(p->SellBeyondStock(), limit);
        EXPECT_EQ(search(p, QStringLiteral("sabun")), names);
        p->close();
        ASSERT_TRUE(pickerClosed());
    }
}

TEST_F(ItemPickerTest, ASearchThatFindsNothingKeepsTheListAndTheChoice)
{
    addItem({"M1", "Mie Goreng"});
    addItem({"M2", "Mie Kuah"});
    Dbarang3* p = picker();
    search(p, QStringLiteral("mie"));
    QTest::keyClick(p->flexgrid, Qt::Key_Down);
    ASSERT_EQ(p->Text1->text(), QStringLiteral("M2"));

    EXPECT_EQ(search(p, QStringLiteral("roti")), QStringList({"Mie Goreng", "Mie Kuah"}));
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    const MessageBox& box = folder->messages().boxes[0];
    EXPECT_EQ(box.text, QStringLiteral("Data Tidak Ditemukan!"));
    EXPECT_EQ(box.title, kAppTitle);
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(p->focusWidget(), p->Text2);
    EXPECT_EQ(p->Text2->selectedText(), QStringLiteral("roti"));
    EXPECT_EQ(p->Text1->text(), QStringLiteral("M2"));

    // PILIH then takes the item chosen before.
    screen->Check1->setChecked(false);
    p->tjual->click();
    EXPECT_EQ(cell(screen, 1, 1), QStringLiteral("M2"));
    EXPECT_EQ(cell(screen, 1, 2), QStringLiteral("Mie Kuah"));
}

TEST_F(ItemPickerTest, ArrowKeysMoveTheChoiceAndEnterPicksIt)
{
    addItem({"B1", "Biskuit A"});
    addItem({"B2", "Biskuit B"});
    addItem({"B3", "Biskuit C"});
    screen->Check1->setChecked(false);
    Dbarang3* p = picker();
    search(p, QStringLiteral("biskuit"));
    EXPECT_EQ(p->focusWidget(), p->flexgrid);
    QTest::keyClick(p->flexgrid, Qt::Key_Down);
    QTest::keyClick(p->flexgrid, Qt::Key_Down);
    EXPECT_EQ(p->Text1->text(), QStringLiteral("B3"));
    QTest::keyClick(p->flexgrid, Qt::Key_Return);
    EXPECT_EQ(cell(screen, 1, 1), QStringLiteral("B3"));
    EXPECT_EQ(cell(screen, 1, 2), QStringLiteral("Biskuit C"));
    EXPECT_TRUE(pickerClosed());

    // A new search after moving down chooses the first row of the new list.
    p = picker();
    search(p, QStringLiteral("biskuit"));
    QTest::keyClick(p->flexgrid, Qt::Key_Down);
    search(p, QStringLiteral("biskuit b"));
    EXPECT_EQ(p->Text1->text(), QStringLiteral("B2"));
}

TEST_F(ItemPickerTest, PickFillsTheLineByTierDiscountAndVatSettings)
{
    struct Case {
        const char* name;
        int tier;
        double discount;
        const char* ppn;
        const char* statusppn;
        const char* includeppn;
        const char* rate;
        const char* price;  // column 5 and the price box
        // Columns 7 and 11: the line's total and VAT, which the screen works out for the
        // line as for any other (the discount taken off first, the VAT of what is left).
        const char* total;
        const char* vat;
    } cases[] = {
        {"VAT added", 1, 0, "y", "y", "n", "10", "10,000.00", "10,000.00", "1000"},
        {"VAT included at 10 %", 1, 0, "y", "y", "y", "10", "10,000.00", "10,000.00", "909"},
        {"VAT included at 11 %", 1, 0, "y", "y", "y", "11", "10,000.00", "10,000.00", "991"},
        {"VAT off", 1, 0, "y", "n", "n", "10", "10,000.00", "10,000.00", "0.00"},
        {"item without VAT", 1, 0, "n", "y", "n", "10", "10,000.00", "10,000.00", "0.00"},
        {"capital Y taken as the item's flag", 1, 0, "Y", "y", "n", "10", "10,000.00", "10,000.00", "1000"},
        {"discount 2.5 %", 1, 2.5, "y", "y", "n", "10", "10,000.00", "9,750.00", "975"},
        {"second tier", 2, 0, "y", "y", "n", "10", "9,000.00", "9,000.00", "900"},
        {"third tier with discount", 3, 5, "y", "y", "y", "10", "8,000.00", "7,600.00", "691"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kode = QStringLiteral("V%1").arg(++n);
        Item item {kode, QStringLiteral("Barang %1").arg(n)};
        item.discount = c.discount;
        item.ppn = QString::fromLatin1(c.ppn);
        addItem(item);
        setting("statusppn", QString::fromLatin1(c.statusppn));
        setting("includeppn", QString::fromLatin1(c.includeppn));
        setting("ppncashier", QString::fromLatin1(c.rate));
        screen->CurrentRow = 1;
        screen->LineCount = 0;
        (c.tier == 1 ? screen->Option1 : c.tier == 2 ? screen->Option2 : screen->Option3)->setChecked(true);
        screen->Check1->setChecked(false);

        Dbarang3* p = picker();
        search(p, kode);
        p->tjual->click();
        EXPECT_TRUE(ops.calls.contains(QStringLiteral("htotal")));
        screen->htotal();  // what the recording stands in for

        EXPECT_EQ(screen->LineCount, 1);
        EXPECT_EQ(screen->tkode->text(), kode);
        EXPECT_EQ(cell(screen, 1, 1), kode);
        EXPECT_EQ(cell(screen, 1, 2), item.nama);
        EXPECT_EQ(screen->tnama->text(), item.nama);
        EXPECT_EQ(cell(screen, 1, 5), QString::fromLatin1(c.price));
        EXPECT_EQ(screen->jual->text(), QString::fromLatin1(c.price));
        EXPECT_EQ(screen->txtjumlah->text(), QStringLiteral("1"));
        EXPECT_EQ(screen->Text1->text(), QStringLiteral("PCS"));
        ASSERT_EQ(screen->List1->count(), 2);
        EXPECT_EQ(screen->List1->item(0)->text(), QStringLiteral("PCS"));
        EXPECT_EQ(screen->List1->item(1)->text(), QStringLiteral("DUS"));
        EXPECT_EQ(screen->TDis->text(), QString::number(c.discount));
        EXPECT_EQ(cell(screen, 1, 7), QString::fromLatin1(c.total));
        EXPECT_EQ(cell(screen, 1, 8), QStringLiteral("7,000.00"));
        EXPECT_EQ(cell(screen, 1, 9), QString::fromLatin1(c.ppn).toLower());
        EXPECT_EQ(cell(screen, 1, 10), QStringLiteral("7,000.00"));
        EXPECT_EQ(cell(screen, 1, 11), QString::fromLatin1(c.vat));
        EXPECT_EQ(cell(screen, 1, 12), QStringLiteral("y"));
        EXPECT_EQ(cell(screen, 1, 13), QStringLiteral("K002"));
        EXPECT_TRUE(pickerClosed());
    }
}

TEST_F(ItemPickerTest, WithNoTierSelectedThePriceAndVatCellsKeepWhatTheyHeld)
{
    addItem({"N1", "Tanpa Tier"});
    // The row held a price, typed into its price box.
    CashierEdits(screen->jual, QStringLiteral("1,234.00"));
    screen->Option1->setAutoExclusive(false);
    screen->Option1->setChecked(false);
    screen->Check1->setChecked(false);
    Dbarang3* p = picker();
    search(p, QStringLiteral("N1"));
    p->tjual->click();
    EXPECT_EQ(cell(screen, 1, 5), QStringLiteral("1,234.00"));
    EXPECT_EQ(screen->jual->text(), QStringLiteral("1,234.00"));
    screen->htotal();  // the line's total is the screen's
    EXPECT_EQ(cell(screen, 1, 7), QStringLiteral("1,234.00"));
}

TEST_F(ItemPickerTest, FastKeyModeCommitsTheLineThroughTheStockCheckWhenSalesAreLimited)
{
    addItem({"F1", "Fast Item"});
    struct Case {
        bool fastKey;
        const char* limit;
        QStringList calls;
        const char* focus;
    } cases[] = {
        // The totals first, as for a typed code; the commit places the focus.
        {true, "y", {"htotal", "CommitFastKeyLine"}, nullptr},
        {true, "n", {"htotal", "periksa1"}, nullptr},  // the stock check places the focus
        {false, "n", {"htotal"}, "txtjumlah"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limit) + (c.fastKey ? " fast" : " slow"));
        sellBeyondStock(QString::fromLatin1(c.limit));
        screen->Check1->setChecked(c.fastKey);
        screen->Command4->setFocus();
        screen->CurrentRow = 1;
        screen->LineCount = 0;
        ops.calls.clear();
        Dbarang3* p = picker();
        search(p, QStringLiteral("F1"));
        p->tjual->click();
        EXPECT_EQ(ops.calls, c.calls);
        EXPECT_EQ(screen->LineCount, 1);  // counted before it is committed
        if (c.focus) {
            ASSERT_TRUE(screen->focusWidget());
            EXPECT_EQ(screen->focusWidget()->objectName(), QString::fromLatin1(c.focus));
        }
        EXPECT_TRUE(pickerClosed());
    }
}

TEST_F(ItemPickerTest, PickOnAnExistingLineReplacesItWithoutCountingIt)
{
    addItem({"R1", "Pengganti"});
    screen->Check1->setChecked(false);
    screen->LineCount = 3;
    screen->CurrentRow = 2;
    Dbarang3* p = picker();
    search(p, QStringLiteral("R1"));
    p->tjual->click();
    EXPECT_EQ(screen->LineCount, 3);
    EXPECT_EQ(cell(screen, 2, 2), QStringLiteral("Pengganti"));
}

TEST_F(ItemPickerTest, PickWithoutAnItemFillsAndCountsNothing)
{
    addItem({"E1", "Ada"});
    screen->Check1->setChecked(true);
    screen->tkode->setText(QString());
    Dbarang3* p = picker();
    p->tjual->click();  // nothing chosen yet: the hidden box holds "Text1"
    search(p, QStringLiteral("E1"));
    folder->exec(QStringLiteral("DELETE FROM barang WHERE kode = 'E1'"));
    QTest::keyClick(p->flexgrid, Qt::Key_Return);  // the item went meanwhile

    EXPECT_EQ(folder->messages().texts(), QStringList({"Data Tidak Ditemukan!", "Data Tidak Ditemukan!"}));
    EXPECT_EQ(screen->LineCount, 0);
    EXPECT_EQ(screen->tkode->text(), QString());
    EXPECT_EQ(cell(screen, 1, 2), QString());
    EXPECT_TRUE(ops.calls.isEmpty());
    EXPECT_FALSE(pickerClosed());
}

TEST_F(ItemPickerTest, ALineBeyondTheGridIsRefused)
{
    addItem({"L1", "Baris Terakhir"});
    screen->LineCount = SaleGrid::kLastLine;
    screen->CurrentRow = SaleGrid::kLastLine + 1;
    Dbarang3* p = picker();
    search(p, QStringLiteral("L1"));
    p->tjual->click();
    EXPECT_EQ(folder->messages().texts(), QStringList({kSaleGridFullMessage}));
    EXPECT_EQ(screen->LineCount, SaleGrid::kLastLine);
    EXPECT_EQ(screen->flexgrid->model()->rowCount(), SaleGrid::kRows);
    EXPECT_TRUE(ops.calls.isEmpty());
    EXPECT_TRUE(pickerClosed());
}

TEST_F(ItemPickerTest, EscapeAndKeluarLeaveTheLineUntouched)
{
    addItem({"X1", "Batal"});
    CashierEdits(screen->tnama, QStringLiteral("sebelumnya"));  // the name box of the row, as typed
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Dbarang3* p = picker();
        search(p, QStringLiteral("X1"));
        if (way == 0) QTest::keyClick(p->flexgrid, Qt::Key_Escape);
        if (way == 1) QTest::keyClick(p->Text2, Qt::Key_Escape);
        if (way == 2) p->cmdkeluar->click();
        EXPECT_TRUE(pickerClosed());
        EXPECT_EQ(cell(screen, 1, 2), QStringLiteral("sebelumnya"));
        EXPECT_EQ(screen->LineCount, 0);
        EXPECT_TRUE(ops.calls.isEmpty());
    }
}

// Keys sent as a keyboard sends them: each posted before any is processed, and delivered
// to the widget that has the focus when its turn comes.
void PostKeysAtFocus(std::initializer_list<Qt::Key> keys)
{
    for (const Qt::Key k : keys)
        QMetaObject::invokeMethod(
            qApp,
            [k] {
                if (QWidget* focus = QApplication::focusWidget())
                    QTest::keyClick(focus, k);
                else
                    ADD_FAILURE() << "no widget has the focus for the key " << k;
            },
            Qt::QueuedConnection);
}

// The search runs off the window's thread, which goes on with its events meanwhile: the
// keys typed after its Enter, while it is on its way, reach the list it shows, in their
// order (Down, Down, Enter picks the third item), as they did when the window waited.
TEST_F(ItemPickerTest, KeysTypedWhileASearchRunsReachItsResultInOrder)
{
    addItem({"B1", "Biskuit A"});
    addItem({"B2", "Biskuit B"});
    addItem({"B3", "Biskuit C"});
    screen->Check1->setChecked(false);
    Dbarang3* p = picker();
    p->activateWindow();
    p->Text2->setFocus();
    p->Text2->setText(QStringLiteral("biskuit"));
    QTRY_COMPARE(QApplication::focusWidget(), p->Text2);
    // The search goes on once the window has run the events queued behind its keys.
    struct Gate {
        std::binary_semaphore open {0};
        std::atomic<bool> openedByTheWindow {false};
    };
    auto gate = std::make_shared<Gate>();
    Dbarang3::setSearchHook(
        [gate] { gate->openedByTheWindow = gate->open.try_acquire_for(std::chrono::milliseconds(kHangMs)); });
    PostKeysAtFocus({Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    QMetaObject::invokeMethod(
        qApp, [gate] { gate->open.release(); }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(pickerClosed(), kHangMs);
    EXPECT_TRUE(gate->openedByTheWindow) << "the window ran nothing while the search was on its way";
    EXPECT_EQ(cell(screen, 1, 1), QStringLiteral("B3"));
    EXPECT_EQ(cell(screen, 1, 2), QStringLiteral("Biskuit C"));
}

// A one-letter word finds nearly every item: typed by keys, its whole result is listed in
// the search's order (by name), and the keys typed while it runs walk that list, in their
// order, before Enter picks the row they reached.
TEST_F(ItemPickerTest, AOneLetterWordListsEveryItemItFindsAndTheKeysTypedMeanwhileWalkIt)
{
    constexpr int kItems = 400;
    for (int i = 0; i < kItems; ++i)
        addItem({QStringLiteral("JQ%1").arg(i, 3, 10, QLatin1Char('0')),
                 QStringLiteral("Jeruk %1").arg(kItems - 1 - i, 3, 10, QLatin1Char('0'))});
    ASSERT_EQ(folder
                  ->scalar(QStringLiteral("SELECT count(*) FROM barang WHERE status = 'Aktif' "
                                          "AND (kode LIKE '%q%' OR nama LIKE '%q%')"))
                  .toInt(),
              kItems);
    QStringList byName;
    for (int n = 0; n < kItems; ++n) byName << QStringLiteral("Jeruk %1").arg(n, 3, 10, QLatin1Char('0'));
    screen->Check1->setChecked(false);
    Dbarang3* p = picker();
    p->activateWindow();
    p->Text2->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), p->Text2);
    auto gate = std::make_shared<std::binary_semaphore>(0);
    Dbarang3::setSearchHook([gate] { gate->try_acquire_for(std::chrono::milliseconds(kHangMs)); });
    PostKeysAtFocus({Qt::Key_Q, Qt::Key_Return, Qt::Key_Down, Qt::Key_Down});
    QMetaObject::invokeMethod(
        qApp, [gate] { gate->release(); }, Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(p->flexgrid->currentRow(), 2, kHangMs);
    EXPECT_EQ(p->Text2->text(), QStringLiteral("q"));
    EXPECT_EQ(column(p->flexgrid, 2), byName);
    EXPECT_EQ(p->flexgrid->item(kItems - 1, 1)->text(), QStringLiteral("JQ000"));
    EXPECT_EQ(p->Text1->text(), QStringLiteral("JQ397"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(pickerClosed(), kHangMs);
    EXPECT_EQ(cell(screen, 1, 1), QStringLiteral("JQ397"));
    EXPECT_EQ(cell(screen, 1, 2), QStringLiteral("Jeruk 002"));
    EXPECT_TRUE(folder->messages().boxes.empty()) << folder->messages().texts().join('|').toStdString();
}

// A search the window stopped waiting for (a database that does not answer) is left to end
// by itself; a newer search shows its own result, never the older one's.
TEST_F(ItemPickerTest, OnlyTheNewestSearchShowsItsResult)
{
    addItem({"B1", "Biskuit A"});
    addItem({"B2", "Biskuit B"});
    Connection::setBusyTimeoutMs(1);
    auto gate = std::make_shared<std::counting_semaphore<2>>(0);
    Dbarang3::setSearchHook([gate] { gate->try_acquire_for(std::chrono::milliseconds(kHangMs)); });
    Dbarang3* p = picker();
    search(p, QStringLiteral("biskuit"));  // left waiting
    EXPECT_EQ(column(p->flexgrid, 2), QStringList {QString()});
    search(p, QStringLiteral("biskuit b"));  // waits for the first, then is left too
    gate->release(2);
    QTRY_COMPARE_WITH_TIMEOUT(column(p->flexgrid, 2), QStringList {QStringLiteral("Biskuit B")}, kHangMs);
    // The first search has ended too: nothing it found comes over the newest result.
    QTRY_COMPARE_WITH_TIMEOUT(LooseWorkLeft(), 0, kHangMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(column(p->flexgrid, 2), QStringList {QStringLiteral("Biskuit B")});
    EXPECT_EQ(p->Text1->text(), QStringLiteral("B2"));
    EXPECT_TRUE(folder->messages().boxes.empty()) << folder->messages().texts().join('|').toStdString();
}

// --- customer picker -------------------------------------------------------------------

TEST_F(ItemPickerTest, APickerOpenedAgainAfterUseIsAsNew)
{
    const SteadyCursor steady;
    for (int i = 0; i < 40; ++i)
        addItem({QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Biskuit %1").arg(i)});
    sellBeyondStock(QStringLiteral("y"));
    Dbarang3* p = picker();
    const PickerLook fresh = lookAt(p, {p->Text1});

    // Used every way that leaves a mark: a search, rows walked and scrolled, a column
    // widened, text typed and left in the search box, the focus in the list.
    search(p, QStringLiteral("biskuit"));
    QTest::keyClick(p->flexgrid, Qt::Key_End);
    p->flexgrid->setColumnWidth(2, 900);
    p->flexgrid->horizontalScrollBar()->setValue(200);
    QTest::keyClicks(p->Text2, QStringLiteral("xyz"));
    p->flexgrid->setFocus();
    ASSERT_NE(lookAt(p, {p->Text1}).state, fresh.state);
    QTest::keyClick(p->flexgrid, Qt::Key_Escape);
    ASSERT_TRUE(pickerClosed());

    sellBeyondStock(QStringLiteral("n"));  // read again by the next opening
    Dbarang3* again = picker();
    EXPECT_EQ(again, p);  // the same widgets, kept from the close
    EXPECT_EQ(again->SellBeyondStock(), QStringLiteral("n"));
    const PickerLook reopened = lookAt(again, {again->Text1});
    EXPECT_EQ(reopened.state, fresh.state);
    EXPECT_TRUE(reopened.picture == fresh.picture);
    EXPECT_EQ(search(again, QStringLiteral("biskuit 1")).size(), 11);
}

class CustomerPickerTest : public SalesTest {
protected:
    DbContent content() const override { return DbContent::Sample; }
    void SetUp() override
    {
        SalesTest::SetUp();
        screen = open();
        ASSERT_FALSE(screen->startupRefused());
        folder->messages().clear();
    }
    Dpelanggan2* picker() { return Dpelanggan2::PickCustomer(); }
    QStringList search(Dpelanggan2* p, const QString& what)
    {
        p->Text3->setText(what);
        QTest::keyClick(p->Text3, Qt::Key_Return);
        return column(p->flexgrid, 1);
    }
    bool pickerClosed()
    {
        flushDeletes();
        return Windows::find<Dpelanggan2>() == nullptr;
    }
    void addCustomer(const QString& kode, const QString& nama, const QString& status2 = QStringLiteral("a"))
    {
        folder->exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, batas_kredit, voucher, status2) "
                                    "VALUES (?, ?, 100000, 0, ?)"),
                     {kode, nama, status2});
    }
    void addReceivable(const QString& kode, double sisa, const QString& status = QStringLiteral("b"))
    {
        folder->exec(QStringLiteral("INSERT INTO piutang (kode_pelanggan, sisa, status) VALUES (?, ?, ?)"),
                     {kode, sisa, status});
    }

    Tpenjualan* screen = nullptr;
};

TEST_F(CustomerPickerTest, OpensWithEveryActiveCustomerByCode)
{
    Dpelanggan2* p = picker();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pilih Pelanggan"));
    EXPECT_TRUE(p->cmdpilih->isVisible());
    EXPECT_EQ(column(p->flexgrid, 1), QStringList({"0000", "P0001", "P0002", "P0003", "P0004"}));
    EXPECT_EQ(p->flexgrid->horizontalHeaderItem(1)->text(), QStringLiteral("Kode"));
    EXPECT_EQ(p->flexgrid->horizontalHeaderItem(2)->text(), QStringLiteral("Nama Pelanggan"));
    EXPECT_TRUE(p->flexgrid->isColumnHidden(0));
    EXPECT_TRUE(p->flexgrid->isColumnHidden(3));
    EXPECT_EQ(CellText(p->flexgrid, 2, 0), QStringLiteral("1000000"));  // unformatted
    EXPECT_EQ(CellText(p->flexgrid, 2, 3), QStringLiteral("25000"));
    EXPECT_EQ(p->Text1->text(), QStringLiteral("0000"));
    EXPECT_EQ(p->Text2->text(), QStringLiteral("UMUM"));
    EXPECT_EQ(p->focusWidget(), p->Text3);

    // Opened again while open: nothing is reloaded.
    search(p, QStringLiteral("budi"));
    p->Text3->setText(QStringLiteral("ketikan"));
    EXPECT_EQ(picker(), p);
    EXPECT_EQ(column(p->flexgrid, 1), QStringList({"P0002"}));
    EXPECT_EQ(p->Text3->text(), QStringLiteral("ketikan"));
}

// A list filled straight from its query is still a grid whose cells can be written one by
// one and whose rows can be added or dropped: every other cell keeps its text.
TEST_F(CustomerPickerTest, CellsOfAListFilledFromItsQueryCanBeWrittenAndRowsChanged)
{
    PickerGrid* grid = picker()->flexgrid;
    ASSERT_EQ(grid->rowCount(), 5);
    SetCellText(grid, 1, 2, QStringLiteral("diganti"));
    EXPECT_EQ(column(grid, 2).mid(0, 3), QStringList({"UMUM", "diganti", CellText(grid, 2, 2)}));
    EXPECT_EQ(column(grid, 1), QStringList({"0000", "P0001", "P0002", "P0003", "P0004"}));
    EXPECT_EQ(CellText(grid, 2, 0), QStringLiteral("1000000"));

    picker()->isi_data();
    grid->setRowCount(6);
    EXPECT_EQ(column(grid, 1), QStringList({"0000", "P0001", "P0002", "P0003", "P0004", ""}));
    grid->setColumnCount(5);
    EXPECT_EQ(CellText(grid, 2, 3), QStringLiteral("25000"));
    EXPECT_EQ(CellText(grid, 2, 4), QString());
}

TEST_F(CustomerPickerTest, SearchMatchesCodeOrNameLiterallyAmongActiveCustomers)
{
    addCustomer(QStringLiteral("X50%"), QStringLiteral("Toko Lima Puluh"));
    addCustomer(QStringLiteral("X500"), QStringLiteral("Toko 50% Diskon"));
    addCustomer(QStringLiteral("X5000"), QStringLiteral("Toko Lima Ribu"));
    addCustomer(QStringLiteral("Y_1"), QStringLiteral("Garis_Bawah"));
    addCustomer(QStringLiteral("YX1"), QStringLiteral("GarisXBawah"));
    addCustomer(QStringLiteral("Z1"), QStringLiteral("Toko O'Neil"));
    addCustomer(QStringLiteral("Z2"), QStringLiteral("Warung Lama"), QStringLiteral("ta"));
    struct Case {
        const char* what;
        QStringList codes;
    } cases[] = {
        {"50%", {"X50%", "X500"}},  // one by code, one by name, ordered by code
        {"s_b", {"Y_1"}},
        {"o'neil", {"Z1"}},
        {" warung ", {"P0001"}},  // the inactive "Warung Lama" is not listed
        {"", {"0000", "P0001", "P0002", "P0003", "P0004", "X50%", "X500", "X5000", "Y_1", "YX1", "Z1"}},
    };
    Dpelanggan2* p = picker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(search(p, QString::fromUtf8(c.what)), c.codes);
        EXPECT_EQ(p->Text1->text(), c.codes.first());
        EXPECT_EQ(p->focusWidget(), p->flexgrid);
    }
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(CustomerPickerTest, PickHandsTheHighlightedCustomerToTheSalesScreen)
{
    addReceivable(QStringLiteral("P0002"), 300000);
    addReceivable(QStringLiteral("P0002"), 200000.5);
    addReceivable(QStringLiteral("P0002"), 999999, QStringLiteral("s"));
    addReceivable(QStringLiteral("P0001"), 777777);
    screen->cmd_ambil->setEnabled(true);
    screen->cmd_pending->setEnabled(false);

    Dpelanggan2* p = picker();
    QTest::keyClick(p->flexgrid, Qt::Key_Down);
    QTest::keyClick(p->flexgrid, Qt::Key_Down);
    EXPECT_EQ(p->Text1->text(), QStringLiteral("P0002"));
    EXPECT_EQ(p->Text2->text(), QStringLiteral("Budi Santoso"));
    QTest::keyClick(p->flexgrid, Qt::Key_Return);

    EXPECT_EQ(screen->txtkode->text(), QStringLiteral("P0002"));
    EXPECT_EQ(screen->txtnama->text(), QStringLiteral("Budi Santoso"));
    EXPECT_EQ(screen->Bkredit->text(), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(screen->Text17->text(), QStringLiteral("25,000.00"));
    EXPECT_EQ(screen->TPiutang->text(), QStringLiteral("500,000.50"));
    EXPECT_EQ(screen->piutbaru->text(), QStringLiteral("500,000.50"));
    EXPECT_EQ(screen->Text16->text(), QStringLiteral("499,999.50"));
    EXPECT_FALSE(screen->cmd_ambil->isEnabled());
    EXPECT_TRUE(screen->cmd_pending->isEnabled());
    EXPECT_EQ(screen->focusWidget(), screen->Option1);
    EXPECT_TRUE(pickerClosed());
}

TEST_F(CustomerPickerTest, OpenReceivablesAboveTheLimitGiveANegativeRemainingCredit)
{
    struct Case {
        const char* kode;
        std::vector<double> sisa;
        const char* receivables;
        const char* remaining;
    } cases[] = {
        {"P0004", {}, "0.00", "0.00"},  // no limit, nothing owed
        {"P0001", {1500000, 800000}, "2,300,000.00", "-300,000.00"},
        {"P0003", {16777216, 1}, "16,777,217.00", "-11,777,217.00"},  // exact above 2^24
    };
    folder->exec(QStringLiteral("DELETE FROM piutang"));  // only the receivables of the cases
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kode);
        for (double s : c.sisa) addReceivable(QString::fromLatin1(c.kode), s);
        Dpelanggan2* p = picker();
        search(p, QString::fromLatin1(c.kode));
        p->cmdpilih->click();
        EXPECT_EQ(screen->txtkode->text(), QString::fromLatin1(c.kode));
        EXPECT_EQ(screen->TPiutang->text(), QString::fromLatin1(c.receivables));
        EXPECT_EQ(screen->Text16->text(), QString::fromLatin1(c.remaining));
        ASSERT_TRUE(pickerClosed());
    }
}

TEST_F(CustomerPickerTest, AFailedSearchKeepsTheListAndPickStillHandsOverTheHighlightedCustomer)
{
    Dpelanggan2* p = picker();
    search(p, QStringLiteral("dewi"));
    EXPECT_EQ(search(p, QStringLiteral("tidak ada")), QStringList({"P0004"}));
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    const MessageBox& box = folder->messages().boxes[0];
    EXPECT_EQ(box.text, QStringLiteral("Data Tidak Ditemukan!"));
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(p->focusWidget(), p->Text3);
    EXPECT_EQ(p->Text3->selectedText(), QStringLiteral("tidak ada"));

    p->cmdpilih->click();
    EXPECT_EQ(screen->txtkode->text(), QStringLiteral("P0004"));
    EXPECT_EQ(screen->txtnama->text(), QStringLiteral("Dewi Lestari"));
    EXPECT_EQ(screen->Text17->text(), QStringLiteral("35,000.00"));  // 15,000 of vouchers used in the sample week
}

TEST_F(CustomerPickerTest, KeluarLeavesTheSalesScreenAsItWas)
{
    screen->txtkode->setText(QStringLiteral("P0001"));
    screen->Bkredit->setText(QStringLiteral("5.00"));
    screen->cmd_ambil->setEnabled(true);
    screen->cmd_pending->setEnabled(false);
    Dpelanggan2* p = picker();
    p->cmdkeluar->click();
    EXPECT_TRUE(pickerClosed());
    EXPECT_EQ(screen->txtkode->text(), QStringLiteral("P0001"));
    EXPECT_EQ(screen->Bkredit->text(), QStringLiteral("5.00"));
    EXPECT_TRUE(screen->cmd_ambil->isEnabled());
    EXPECT_FALSE(screen->cmd_pending->isEnabled());

    // The next opening loads the list afresh.
    folder->exec(QStringLiteral("UPDATE pelanggan SET status2 = 'ta' WHERE kode = '0000'"));
    EXPECT_EQ(column(picker()->flexgrid, 1).first(), QStringLiteral("P0001"));
}

TEST_F(CustomerPickerTest, APickerOpenedAgainAfterUseIsAsNew)
{
    const SteadyCursor steady;
    for (int i = 0; i < 40; ++i)
        addCustomer(QStringLiteral("Q%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Pelanggan %1").arg(i));
    Dpelanggan2* p = picker();
    const PickerLook fresh = lookAt(p, {p->Text1, p->Text2});

    search(p, QStringLiteral("Q1"));
    QTest::keyClick(p->flexgrid, Qt::Key_End);
    p->flexgrid->setColumnWidth(2, 900);
    p->flexgrid->horizontalScrollBar()->setValue(200);
    QTest::keyClicks(p->Text3, QStringLiteral("xyz"));
    ASSERT_NE(lookAt(p, {p->Text1, p->Text2}).state, fresh.state);
    p->cmdkeluar->click();
    ASSERT_TRUE(pickerClosed());

    Dpelanggan2* again = picker();
    EXPECT_EQ(again, p);  // the same widgets, kept from the close
    const PickerLook reopened = lookAt(again, {again->Text1, again->Text2});
    EXPECT_EQ(reopened.state, fresh.state);
    EXPECT_TRUE(reopened.picture == fresh.picture);
}

}  // namespace
