#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include "SalesFixture.h"
#include "app/Menu.h"
#include "core/CoreFixture.h"
#include "core/SaleScreens.h"
#include "platform/NumberFormat.h"
#include "sales/InstallSalesScreen.h"
#include "sales/SalesArtwork.h"
#include "ui/SaleGridCells.h"
#include "ui/SalesScreenLauncher.h"

namespace {

QStringList rowTexts(ProgramFolder& f, const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    Recordset rs;
    rs.Open(sql, f.db(), params);
    while (!rs.Eof()) {
        QStringList fields;
        for (const QString& c : rs.ColumnNames())
            if (!c.startsWith(QLatin1String("__"))) fields << rs.Text(c);
        out << fields.join('|');
        rs.MoveNext();
    }
    return out;
}

const QStringList kPictureMessages
    = {QStringLiteral(" Image Promosi 1 belum di setup ..."), QStringLiteral(" Image Promosi 2 belum di setup ..."),
       QStringLiteral(" Image Promosi 3 belum di setup ...")};

TEST_F(SalesTest, StartUpOnAFreshDatabaseCreatesTheMissingRowsOnce)
{
    folder->exec(QStringLiteral("DELETE FROM tambahan WHERE status IN ('h1', 'h2', 'h3')"));
    folder->exec(QStringLiteral("DELETE FROM penghubung1 WHERE kode LIKE 'im_'"));

    Tpenjualan* w = open();
    EXPECT_EQ(folder->messages().texts(), kPictureMessages);
    for (const MessageBox& box : folder->messages().boxes) {
        EXPECT_EQ(box.title, kAppTitle);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
    }
    EXPECT_EQ(rowTexts(*folder,
                       QStringLiteral("SELECT status, aplikasi FROM tambahan WHERE status LIKE 'h_' "
                                      "ORDER BY status")),
              QStringList({"h1|Cover", "h2|Harga Jual 1", "h3|Harga Jual 2"}));
    EXPECT_EQ(rowTexts(*folder,
                       QStringLiteral("SELECT kode, nomor, deskripsi FROM penghubung1 WHERE kode LIKE 'im_' "
                                      "ORDER BY kode")),
              QStringList({"im1|-|-", "im2|-|-", "im3|-|-"}));
    EXPECT_EQ(w->Option1->text(), QStringLiteral("Cover"));
    EXPECT_EQ(w->Option2->text(), QStringLiteral("Harga Jual 1"));
    EXPECT_EQ(w->Option3->text(), QStringLiteral("Harga Jual 2"));
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_TRUE(w->optkas->isChecked());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("NAMA PERUSAHAAN"));
    EXPECT_EQ(w->Label22->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(w->Label24->text(), QStringLiteral("09:30:00"));
    EXPECT_EQ(w->Label25->text(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("14/12/26"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("14/12/26"));
    EXPECT_EQ(w->focusWidget(), w->txtkode);
    EXPECT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(w->LineCount, 0);
    EXPECT_FALSE(w->cmdcetak->isEnabled());
    EXPECT_FALSE(w->tombol->isEnabled());

    closeScreen();
    folder->messages().clear();
    open();
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM tambahan WHERE status LIKE 'h_'")).toInt(), 3);
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM penghubung1 WHERE kode LIKE 'im_'")).toInt(), 3);
}

TEST_F(SalesTest, StartUpDrivesTheMainMenusProgressBar)
{
    Menu* menu = Windows::get<Menu>();
    int highest = -1;
    QObject::connect(menu->P1, &QProgressBar::valueChanged, [&](int v) { highest = std::max(highest, v); });
    open();
    EXPECT_EQ(highest, 100);
    EXPECT_EQ(menu->P1->maximum(), 100);
    EXPECT_TRUE(menu->P1->isHidden());
}

TEST_F(SalesTest, StartUpTakesTheStoresTierNamesAndKeepsTheCaptionWithoutACompany)
{
    folder->exec(QStringLiteral("UPDATE tambahan SET aplikasi = 'Grosir' WHERE status = 'h3'"));
    folder->exec(QStringLiteral("DELETE FROM perusahaan"));
    Tpenjualan* w = open();
    EXPECT_EQ(w->Option3->text(), QStringLiteral("Grosir"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Transaksi Penjualan"));
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(SalesTest, GridHeadingsShadingAndNumbering)
{
    Tpenjualan* w = open();
    QTableView* g = w->flexgrid;
    ASSERT_EQ(g->model()->rowCount(), 200);
    ASSERT_EQ(g->model()->columnCount(), 14);
    auto heading = [&](int c) { return g->model()->headerData(c, Qt::Horizontal).toString(); };
    auto data = [&](int r, int c, int role) { return g->model()->index(r, c).data(role); };
    auto background = [&](int r, int c) { return data(r, c, Qt::BackgroundRole).value<QBrush>(); };
    EXPECT_EQ(heading(11), QStringLiteral("NIlai PPN"));
    EXPECT_EQ(heading(13), QStringLiteral("pemasok"));
    EXPECT_EQ(cell(w, 0, 11), QStringLiteral("NIlai PPN"));
    EXPECT_EQ(heading(0), QStringLiteral("No."));
    EXPECT_EQ(heading(6), QStringLiteral("Disc(%)"));
    EXPECT_EQ(heading(8), QString());

    const QColor shade = QApplication::palette().color(QPalette::ToolTipBase);
    for (int c = 0; c < 14; ++c) {
        EXPECT_EQ(background(2, c).color(), shade) << c;
        EXPECT_EQ(background(198, c).color(), shade) << c;
        EXPECT_EQ(background(1, c).style(), Qt::NoBrush) << c;
    }
    for (int r : {1, 2, 150, 199}) EXPECT_EQ(cell(w, r, 0), QString::number(r));
    EXPECT_EQ(data(5, 0, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(g->currentIndex().row(), 1);

    w->NewSale();
    EXPECT_EQ(heading(11), QStringLiteral("Nilai PPN"));
    EXPECT_EQ(heading(13), QStringLiteral("Pemasok"));
    EXPECT_EQ(cell(w, 0, 13), QStringLiteral("Pemasok"));
    EXPECT_EQ(background(2, 5).color(), shade);
    EXPECT_EQ(cell(w, 199, 0), QStringLiteral("199"));
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(SalesTest, SaleNumberShowsTheNextCounterAndResetsDoNotAdvanceIt)
{
    folder->exec(QStringLiteral("UPDATE hitung SET ST = 41 WHERE user_id = '01'"));
    Tpenjualan* w = open();
    EXPECT_EQ(w->txtnomor->text(), QStringLiteral("1226010042"));
    w->NewSale();
    w->NewSale();
    EXPECT_EQ(w->txtnomor->text(), QStringLiteral("1226010042"));
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT ST FROM hitung WHERE user_id = '01'")).toInt(), 41);
}

TEST_F(SalesTest, AMissingCounterRowIsReportedAndLeavesTheNumberEmpty)
{
    folder->exec(QStringLiteral("DELETE FROM hitung"));
    Tpenjualan* w = open();
    EXPECT_TRUE(w->txtnomor->text().isEmpty());
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_TRUE(folder->messages().boxes[0].text.startsWith(QStringLiteral("Nomor transaksi belum dapat dibuat")));
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(SalesTest, EachEditingRestrictionAppliesOnItsOwn)
{
    enum Flag { Price, Discount, PageUp, FastKey };
    for (Flag flag : {Price, Discount, PageUp, FastKey}) {
        SCOPED_TRACE(int(flag));
        GlobalSettings& gs = GlobalSettings::instance();
        gs.editharga = flag == Price;
        gs.editdiskon = flag == Discount;
        gs.editpageup = flag == PageUp;
        gs.chkFastkey = flag == FastKey;
        Tpenjualan* w = open();
        EXPECT_EQ(w->jual->isReadOnly(), flag == Price);
        EXPECT_EQ(w->TDis->isReadOnly(), flag == Discount);
        EXPECT_EQ(w->Option2->isEnabled(), flag != PageUp);
        EXPECT_EQ(w->Option3->isEnabled(), flag != PageUp);
        EXPECT_TRUE(w->Option1->isEnabled());
        EXPECT_EQ(w->Check1->isHidden(), flag == FastKey);
        EXPECT_TRUE(w->Check1->isChecked());  // FastKeyMode stays on
        closeScreen();
    }
}

// The journal rows a screen resets are its own: the same cashier's rows on a till still
// running stay; rows of a screen no longer running (or of none) go when a screen starts.
TEST_F(SalesTest, ResetDeletesOnlyThisScreensJournalRows)
{
    const SaleScreenId running {"STASIUN-LAIN", "LAYAR-JALAN"}, stopped {"STASIUN-LAIN", "LAYAR-MATI"};
    SaleScreens::Renew(folder->db(), running, "ADMIN");
    SaleScreens::Renew(folder->db(), stopped, "ADMIN");
    coretest::SeenStopped(folder->db(), stopped.token);
    const QString sql = QStringLiteral(
        "INSERT INTO dpenjualan_temp (nomor, brs, kode, nama, jumlah, satuan, harga, total, kasir, simpan, layar) "
        "VALUES (?, 1, 'A1', 'Barang', 1, 'PCS', 1000, 1000, ?, ?, ?)");
    auto addRows = [&](const QString& own) {
        for (const QString& layar : {running.token, stopped.token, QString(), own})
            folder->exec(sql,
                         {QStringLiteral("1226010001"), QStringLiteral("ADMIN"), QStringLiteral("b"),
                          layar.isEmpty() ? QVariant() : QVariant(layar)});
    };
    const QString left = QStringLiteral("SELECT layar FROM dpenjualan_temp");
    addRows(QString());
    Tpenjualan* w = open();
    EXPECT_EQ(rowTexts(*folder, left), QStringList({running.token}));

    addRows(w->screenId().token);
    w->NewSale();
    EXPECT_EQ(rowTexts(*folder, left), QStringList({"", running.token, running.token, stopped.token}));
}

TEST_F(SalesTest, CancellingAnOpenSaleAsksAndLogsEveryLine)
{
    Tpenjualan* w = open();
    const QString number = w->txtnomor->text();
    fillThreeLines(w);
    w->Frame6->show();
    folder->clock().set(QDateTime(QDate(2026, 12, 15), QTime(0, 5, 0)));  // past midnight
    w->ClockTick();

    folder->messages().script = {MsgAnswer::No};
    w->NewSale();
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    const MessageBox& q = folder->messages().boxes[0];
    EXPECT_EQ(q.text, QStringLiteral("Ingin membatalkan transaksi ini?"));
    EXPECT_EQ(q.title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_EQ(cell(w, 2, 2), QStringLiteral("Minyak Goreng"));
    EXPECT_EQ(w->LineCount, 3);
    EXPECT_TRUE(w->Frame6->isVisibleTo(w));
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM dpenjualan_hapus")).toInt(), 0);

    folder->messages().clear();
    folder->messages().script = {MsgAnswer::Yes};
    w->NewSale();
    EXPECT_EQ(rowTexts(*folder,
                       QStringLiteral("SELECT nomor, brs, kode, nama, jumlah, satuan, harga, total, kasir, "
                                      "simpan, \"Update\", jam, tanggal FROM dpenjualan_hapus ORDER BY id")),
              QStringList({number + "|1|A1|Gula Pasir 1kg|2|KG|15000|30000|ADMIN|Cancel|b|00:05:00|2026-12-14",
                           number + "|2|B2|Minyak Goreng|1|LTR|32500.5|32500.5|ADMIN|Cancel|b|00:05:00|2026-12-14",
                           number + "|3|C3|Teh Celup|3|BOX||0|ADMIN|Cancel|b|00:05:00|2026-12-14"}));
    EXPECT_EQ(cell(w, 2, 2), QString());
    EXPECT_EQ(w->LineCount, 0);
    EXPECT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(w->txtnomor->text(), number);  // the cancelled number is not used up
    EXPECT_EQ(w->Text2->text(), QStringLiteral("15/12/26"));  // the new sale carries its own date
    EXPECT_EQ(w->Label25->text(), QStringLiteral("14/12/2026"));
    EXPECT_FALSE(w->Frame6->isVisibleTo(w));
    EXPECT_FALSE(w->tkode->isHidden());
    EXPECT_EQ(w->focusWidget(), w->txtkode);
    EXPECT_FALSE(w->cmd_pending->isEnabled());
    EXPECT_TRUE(w->cmd_ambil->isEnabled());
    EXPECT_EQ(w->Text8->text(), QStringLiteral("N"));
    EXPECT_EQ(w->lblRetur->text(), QStringLiteral("-"));
    EXPECT_EQ(w->txttotal->text(), QStringLiteral("0"));
}

TEST_F(SalesTest, TotalsFollowEveryChangeOfTheSaleBetweenRuns)
{
    Tpenjualan* w = open();
    fillThreeLines(w);
    const VatSettings vat = VatSettings::Load(folder->db());
    // What a recomputation of every line of the sale from scratch gives.
    auto expectFullRecomputation = [&](const char* step) {
        std::vector<SaleGrid::Line> lines;
        for (int r = 1; r <= w->sale().lineCount(); ++r) lines.push_back(w->sale().line(r));
        w->htotal();
        const SaleTotalsResult t = SaleTotals::htotal(lines, vat, 0, 0);
        EXPECT_EQ(w->txttotal->text(), FormatStandard(t.txttotal)) << step;
        EXPECT_EQ(w->txtppn->text(), FormatStandard(t.txtppn)) << step;
        EXPECT_EQ(w->txttotal1->text(), FormatStandard(t.txttotal1)) << step;
        EXPECT_EQ(w->txttotalhpp->text(), FormatStandard(t.txttotalhpp)) << step;
        EXPECT_EQ(w->TotDis->text(), SaleTotals::GeneralNumber(t.TotDis)) << step;
        for (std::size_t r = 0; r < lines.size(); ++r)
            EXPECT_EQ(cell(w, int(r) + 1, SaleGrid::ColTotal), FormatStandard(lines[r].total)) << step;
    };
    expectFullRecomputation("first run");
    recommit(w, 2, SaleGrid::ColPrice, QStringLiteral("1,000.00"));
    recommit(w, 1, SaleGrid::ColDiscount, QStringLiteral("10"));
    recommit(w, 3, SaleGrid::ColCost, QStringLiteral("750"));
    expectFullRecomputation("lines changed");
    recommit(w, 1, SaleGrid::ColVat, QStringLiteral("y"));
    recommit(w, 2, SaleGrid::ColVat, QStringLiteral("n"));
    expectFullRecomputation("VAT flags changed");
    w->CurrentRow = 1;
    w->DeleteCurrentLine(QStringLiteral("Hapus"), false);
    expectFullRecomputation("a line deleted");
    placeLines(w, {{"D4", "Kopi", "4", "PCS", "2,500.00"}});
    expectFullRecomputation("a line added");

    // The line being typed counts as its row shows it: a blank quantity becomes "0", a
    // price that is no number stays and counts 0; the sale keeps the line as committed.
    const std::optional<double> committedQty = w->sale().line(2).qty;
    w->CurrentRow = 2;
    CashierEdits(w->txtjumlah, QStringLiteral("  "));
    CashierEdits(w->jual, QStringLiteral("-"));
    w->htotal();
    EXPECT_EQ(cell(w, 2, SaleGrid::ColQty), QStringLiteral("0"));
    EXPECT_EQ(cell(w, 2, SaleGrid::ColPrice), QStringLiteral("-"));
    EXPECT_EQ(cell(w, 2, SaleGrid::ColTotal), QStringLiteral("0.00"));
    EXPECT_EQ(w->sale().line(2).qty, committedQty);
    w->CurrentRow = w->LineCount + 1;
    expectFullRecomputation("the line put back");
    w->LineCount = 0;
}

TEST_F(SalesTest, NewSaleAsksNothingForASavedSaleOrAZeroTotal)
{
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved" : "a zero total");
        Tpenjualan* w = open();
        if (saved) {
            fillThreeLines(w);
            markSaved(w);
        } else {
            placeLines(w, {{"C3", "Teh Celup", "3", "BOX", "0"}});
        }
        folder->messages().clear();
        w->NewSale();
        EXPECT_TRUE(folder->messages().boxes.empty());
        EXPECT_EQ(cell(w, 1, 1), QString());
        EXPECT_EQ(w->Text8->text(), QStringLiteral("N"));
        EXPECT_EQ(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM dpenjualan_hapus")).toInt(), 0);
        closeScreen();
    }
}

TEST_F(SalesTest, KeysOfTheNewSaleButtonAndTheFastKeySwitch)
{
    Tpenjualan* w = open();
    w->Frame6->show();
    w->HideEntryBoxes();
    w->cmdbaru->setFocus();
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(w->cmdbaru, &left);  // the print button is disabled: the focus stays
    EXPECT_EQ(w->focusWidget(), w->cmdbaru);
    w->cmdcetak->setEnabled(true);
    QApplication::sendEvent(w->cmdbaru, &left);
    EXPECT_EQ(w->focusWidget(), w->cmdcetak);

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w->cmdbaru, &esc);
    EXPECT_FALSE(w->Frame6->isVisibleTo(w));
    EXPECT_TRUE(w->tkode->isHidden());  // only the panel goes

    w->Check1->setChecked(false);  // editors hidden: the focus stays where it is
    EXPECT_EQ(w->focusWidget(), w->cmdcetak);
    w->ShowEntryBoxes();
    w->Check1->setChecked(true);
    EXPECT_EQ(w->focusWidget(), w->tkode);
}

TEST_F(SalesTest, EditorsStandOverTheCurrentRowAndFollowTheGrid)
{
    Tpenjualan* w = open();
    w->resize(1366, 768);
    w->show();
    QCoreApplication::processEvents();
    QTableView* g = w->flexgrid;
    auto rect = [&](int row, int col) {
        return QRect(g->columnViewportPosition(col), g->rowViewportPosition(row), g->columnWidth(col),
                     g->rowHeight(row));
    };
    EXPECT_EQ(w->tkode->geometry(), rect(1, 1));
    EXPECT_EQ(w->TDis->geometry(), rect(1, 6));
    EXPECT_EQ(w->tkode->height(), w->RowHeight());
    // The quantity's box over its column, as wide as its heading "Jumlah" needs whole.
    EXPECT_EQ(w->txtjumlah->geometry(), rect(1, 3));

    // Columns 0..7 fill the visible width; column 8 starts at its right edge.
    const int visible = g->viewport()->width();
    const int col8 = g->columnViewportPosition(8);
    EXPECT_LT(col8, visible);
    EXPECT_GT(col8, visible * 9 / 10);

    // Each editor copies what the cashier types into its cell of the current row.
    CashierEdits(w->tnama, QStringLiteral("A1"));
    CashierEdits(w->jual, QStringLiteral("1,500.00"));
    EXPECT_EQ(cell(w, 1, 2), QStringLiteral("A1"));
    EXPECT_EQ(cell(w, 1, 5), QStringLiteral("1,500.00"));

    w->LineCount = 11;
    w->CurrentRow = 12;
    w->PlaceEntryBoxes();
    g->scrollTo(g->model()->index(12, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->tkode->geometry(), rect(12, 1));
    EXPECT_TRUE(g->viewport()->rect().contains(w->tkode->geometry()));
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() + 2);
    EXPECT_EQ(w->txtjumlah->geometry(), rect(12, 3));
    CashierEdits(w->txtjumlah, QStringLiteral("3"));
    EXPECT_EQ(cell(w, 12, 3), QStringLiteral("3"));

    markSaved(w);
    w->NewSale();  // back on row 1, whatever row the editors stood on
    QCoreApplication::processEvents();
    EXPECT_EQ(w->tkode->geometry(), rect(1, 1));
    EXPECT_EQ(g->verticalScrollBar()->value(), 0);
}

TEST_F(SalesTest, AScrollTakesTheEditorsOffAndUpDownBringThemBackOneRowAtATime)
{
    Tpenjualan* w = open();
    w->resize(1366, 768);
    w->show();
    QCoreApplication::processEvents();
    QTableView* g = w->flexgrid;
    QScrollBar* bar = g->verticalScrollBar();
    const QList<QWidget*> editors = {w->tkode, w->tnama, w->txtjumlah, w->Text1, w->jual, w->TDis, w->tombol};
    auto editorsShown = [&] {
        for (QWidget* e : editors)
            if (e->isHidden()) return false;
        return true;
    };
    auto editorsHidden = [&] {
        for (QWidget* e : editors)
            if (!e->isHidden()) return false;
        return true;
    };
    auto inView = [&] { return g->viewport()->rect().contains(w->tkode->geometry()); };
    for (int r = 1; r <= 30; ++r) placeLines(w, {{QStringLiteral("K%1").arg(r), "Barang", "1", "PCS", "1,000.00"}});
    const QStringList row5 = [&] {
        QStringList texts;
        for (int c = SaleGrid::ColCode; c <= SaleGrid::ColDiscount; ++c) texts << cell(w, 5, c);
        return texts;
    }();

    const std::function<void()> scrolls[] = {
        [&] {
            QWheelEvent wheel(QPointF(50, 50), g->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(g->viewport(), &wheel);
        },
        [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
        [&] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); },
    };
    for (size_t i = 0; i < std::size(scrolls); ++i) {
        SCOPED_TRACE(i);
        bar->setValue(0);
        w->CurrentRow = 5;
        w->ShowEntryBoxes();
        w->PlaceEntryBoxes();
        w->tkode->setFocus();
        scrolls[i]();
        QCoreApplication::processEvents();
        EXPECT_GT(bar->value(), 0);
        EXPECT_TRUE(editorsHidden());
        // A key now reaches no line.
        if (QWidget* f = QApplication::focusWidget()) QTest::keyClicks(f, QStringLiteral("7"));
        for (int c = SaleGrid::ColCode; c <= SaleGrid::ColDiscount; ++c)
            EXPECT_EQ(cell(w, 5, c), row5[c - SaleGrid::ColCode]) << c;
    }

    // Down in the grid brings the editors back onto the next line, in view.
    bar->setValue(20);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(w->CurrentRow, 6);
    EXPECT_TRUE(editorsShown());
    EXPECT_TRUE(inView());
    EXPECT_EQ(w->focusWidget(), w->tkode);

    // Up and Down move the view one row at a time, the editors always in view.
    for (const int key : {Qt::Key_Down, Qt::Key_Up}) {
        for (int n = 0; n < 20; ++n) {
            const int before = bar->value();
            QTest::keyClick(w->tkode, Qt::Key(key));
            EXPECT_LE(std::abs(bar->value() - before), 1);
            EXPECT_TRUE(inView()) << w->CurrentRow;
            EXPECT_TRUE(editorsShown());
        }
    }
}

TEST_F(SalesTest, ClosingTheWindowWithAnUnsavedSaleIsRefused)
{
    Tpenjualan* w = open();
    QPointer<Tpenjualan> alive(w);
    w->LineCount = 1;
    w->txttotal->setText(QStringLiteral("5,000.00"));

    QCloseEvent byUser;
    QSpontaneKeyEvent::setSpontaneous(&byUser);
    QApplication::instance()->notify(w, &byUser);
    EXPECT_FALSE(byUser.isAccepted());
    EXPECT_EQ(folder->messages().texts(), QStringList({" Masih ada transaksi yang belum selesai "}));

    // A close from code is refused the same way.
    folder->messages().clear();
    EXPECT_FALSE(w->close());
    QCoreApplication::processEvents();
    EXPECT_FALSE(alive.isNull());
    EXPECT_EQ(folder->messages().texts(), QStringList({" Masih ada transaksi yang belum selesai "}));

    markSaved(w);  // saved: it may close
    QCloseEvent again;
    QSpontaneKeyEvent::setSpontaneous(&again);
    QApplication::instance()->notify(w, &again);
    EXPECT_TRUE(again.isAccepted());

    w->saleForTesting().reset();  // unsaved again
    closeScreen();  // the program's own closing is not refused
    EXPECT_TRUE(alive.isNull());
}

TEST_F(SalesTest, SlideshowShowsBannerThenThePicturesInTurn)
{
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = '5' WHERE aplikasi = 'duration'"));
    Tpenjualan* w = open();
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_EQ(w->Timer2->interval(), 5000);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1000);

    auto seen = [&]() -> QString {
        if (!w->Picture1->isHidden()) return QStringLiteral("banner");
        QStringList shown;
        for (QLabel* img : {w->Image1, w->Image2, w->Image3})
            if (!img->isHidden()) shown << img->objectName();
        return shown.join(',');
    };
    QStringList sequence {seen()};
    for (int i = 0; i < 5; ++i) {
        w->PromoSlideshow();
        sequence << seen();
    }
    EXPECT_EQ(sequence, QStringList({"banner", "Image1", "Image2", "Image3", "banner", "Image1"}));
}

TEST_F(SalesTest, SlideshowPaceFromTheDurationSetting)
{
    struct Case {
        const char* seconds;  // nullptr: no row
        int intervalMs;  // 0: the timer is stopped
    };
    const Case cases[] = {{"5", 5000},   {"0", 0},     {"2.5", 2500}, {"abc", 3000},
                          {"100", 3000}, {"-1", 3000}, {"", 3000},    {nullptr, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds ? c.seconds : "<no row>");
        folder->exec(QStringLiteral("DELETE FROM tambahan WHERE aplikasi = 'duration'"));
        if (c.seconds)
            folder->exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('duration', ?)"),
                         {QString::fromLatin1(c.seconds)});
        Tpenjualan* w = open();
        EXPECT_EQ(w->Timer2->isActive(), c.intervalMs != 0);
        if (c.intervalMs) {
            EXPECT_EQ(w->Timer2->interval(), c.intervalMs);
        }
        closeScreen();
    }
}

TEST_F(SalesTest, SlideshowRunsOnItsTimerAndTheClockFollowsTime)
{
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = '0.05' WHERE aplikasi = 'duration'"));
    Tpenjualan* w = open();
    EXPECT_EQ(w->Timer2->interval(), 50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->Image2->isHidden(); }, kHangMs));
    folder->clock().set(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->Label24->text() == QLatin1String("23:59:59"); }, kHangMs));
}

TEST_F(SalesTest, PicturesComeFromTheirFilesOrStayBuiltIn)
{
    const QString file = folder->dir() + QStringLiteral("/promo2.png");
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file));
    folder->exec(QStringLiteral("UPDATE penghubung1 SET deskripsi = ? WHERE kode = 'im1'"),
                 {folder->dir() + QStringLiteral("/missing.png")});
    folder->exec(QStringLiteral("UPDATE penghubung1 SET deskripsi = ? WHERE kode = 'im2'"), {file});
    folder->exec(QStringLiteral("UPDATE penghubung1 SET deskripsi = '  -  ' WHERE kode = 'im3'"));
    Tpenjualan* w = open();
    const QSize built(578, 182);
    // Pictures are read off the window's thread: the file's arrives a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->Image2->pixmap().size() == QSize(64, 32); }, kHangMs));
    EXPECT_EQ(w->Image1->pixmap().toImage(), SalesArtwork::promotion(1, built).toImage());
    EXPECT_EQ(w->Image3->pixmap().toImage(), SalesArtwork::promotion(3, built).toImage());
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(SalesTest, PoleShowsTheIdleTextAtStartUpAndAfterEachNewSale)
{
    GlobalSettings::instance().PosiScroll = QStringLiteral("***Terima Kasih****Sudah Berbelanja*");
    Tpenjualan* w = open();
    FakePolePort* p = port(w);
    ASSERT_NE(p, nullptr);
    const std::vector<QByteArray> idle = {QByteArray("\x1B\x49\x0C", 3), QByteArray("\x1B\x48\x00", 3),
                                          QByteArray("***Terima Kasih****Sudah Berbelanja*")};
    // Written at start-up, and again when the reset's total empties the big total.
    std::vector<QByteArray> twice = idle;
    twice.insert(twice.end(), idle.begin(), idle.end());
    EXPECT_EQ(p->pieces, twice);
    EXPECT_EQ(w->txtpole->text(), QStringLiteral("***Terima Kasih****Sudah Berbelanja*"));
    EXPECT_TRUE(folder->messages().boxes.empty());

    p->pieces.clear();
    w->NewSale();
    EXPECT_EQ(p->pieces, idle);

    // An item line shows its name and total.
    placeTotalLine(w, QStringLiteral("Gula Pasir Premium Kemasan 1kg"), QStringLiteral("15,000.00"));
    p->pieces.clear();
    w->SetInfoHarga(QStringLiteral("15,000"));  // the display follows the big figure
    EXPECT_EQ(p->all(),
              QByteArray("\x1B\x49\x0C\x1B\x48\x00", 6) + "Gula Pasir Premium K" + QByteArray("\x1B\x48\x14", 3)
                  + "15,000              ");

    EXPECT_EQ(portCloses, 0);
    closeScreen();
    EXPECT_GE(portCloses, 1);  // the port is closed when the screen closes
}

// Pasted control characters never reach the line editors' text, and a stored name that
// holds one never reaches the display as a command.
TEST_F(SalesTest, ControlCharactersOfDataNeverReachThePoleDisplay)
{
    Tpenjualan* w = open();
    const QString pasted = QString::fromUtf16(u"GULA\x1b@\x0c");
    for (QLineEdit* box : {w->tnama, w->Text1}) {
        box->setText(pasted);
        EXPECT_EQ(box->text(), QStringLiteral("GULA@")) << box->objectName().toStdString();
    }
    FakePolePort* p = port(w);
    ASSERT_NE(p, nullptr);
    placeTotalLine(w, pasted, QStringLiteral("3,000.00"));  // as a name from the database would stand in the grid
    w->SetInfoHarga(QStringLiteral("3,000"));
    p->pieces.clear();
    w->tulis_posiflex();
    EXPECT_EQ(p->all(),
              QByteArray("\x1B\x48\x00", 3) + "GULA?@?             " + QByteArray("\x1B\x48\x14", 3)
                  + "3,000               ");
    closeScreen();
}

TEST_F(SalesTest, AUsbDisplayIsOpenedAtStartUpAndNoPortWithoutADisplay)
{
    GlobalSettings::instance().ComPosi = QStringLiteral("USB");
    Tpenjualan* w = open();
    ASSERT_NE(port(w), nullptr);
    EXPECT_EQ(port(w)->opens, 1);
    closeScreen();

    GlobalSettings::instance().CheckPosi = false;
    GlobalSettings::instance().ComPosi = QStringLiteral("LPT1");  // not examined
    w = open();
    EXPECT_EQ(w->polePort(), nullptr);
    EXPECT_FALSE(w->startupRefused());
    EXPECT_FALSE(w->txtnomor->text().isEmpty());
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(SalesTest, ARefusedPolePortClosesTheScreenAfterItsMessage)
{
    folder->exec(QStringLiteral("DELETE FROM tambahan WHERE status = 'h2'"));
    for (const char* text : {"LPT1", "com3", "COM", "COMx", ""}) {
        SCOPED_TRACE(text);
        GlobalSettings::instance().ComPosi = QString::fromLatin1(text);
        folder->messages().clear();
        QPointer<Tpenjualan> w = open();
        EXPECT_TRUE(w->startupRefused());
        EXPECT_EQ(folder->messages().texts(), QStringList({"Posiflex Port Select error..."}));
        EXPECT_EQ(folder->messages().boxes[0].title, kAppTitle);
        EXPECT_TRUE(w->txtnomor->text().isEmpty());
        w->show();
        EXPECT_FALSE(w->isVisible());
        flushDeletes();
        EXPECT_TRUE(w.isNull());
    }
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM tambahan WHERE status = 'h2'")).toInt(), 0);
}

TEST_F(SalesTest, TheMenuAndTheFrameOpenTheRealScreen)
{
    InstallSalesScreen();
    EXPECT_FALSE(SalesScreenShown());
    OpenSalesScreen();
    Tpenjualan* w = Windows::find<Tpenjualan>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->geometry().contains(w->screen()->geometry()));  // the whole screen, like a till
    EXPECT_TRUE(SalesScreenShown());
    OpenSalesScreen();  // a second opening brings the same screen up
    EXPECT_EQ(Windows::find<Tpenjualan>(), w);
    closeScreen();
    EXPECT_FALSE(SalesScreenShown());

    GlobalSettings::instance().ComPosi = QStringLiteral("LPT1");
    OpenSalesScreen();
    EXPECT_FALSE(SalesScreenShown());
    flushDeletes();
    EXPECT_EQ(Windows::find<Tpenjualan>(), nullptr);
    SetSalesScreenOpener({});
    SetSalesScreenShownQuery({});
}

}  // namespace
