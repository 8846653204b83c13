// The report list, the dispatcher and the parameter window by objectName; reports run as
// jobs and reach their previews; failures show their box and the program goes on.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <iostream>

#include "ReportTestUtil.h"
#include "reports/Flaporan2.h"
#include "reports/Laporan.h"
#include "reports/ReportDispatcher.h"
#include "reports/SalesReportsFixture.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPreview.h"
#include "reports/flaporan_ket.h"
#include "ui/NamedWindows.h"
#include "ui/Windows.h"

namespace {

class ReportWindowsTest : public SalesReportsTest {
protected:
    void TearDown() override
    {
        ReportJob::SetRowHook({});
        Windows::closeAll();
        CloseReportPreviews();
        SalesReportsTest::TearDown();
    }

    static QStringList codes(QTableWidget* g)
    {
        QStringList out;
        for (int r = 1; r < g->rowCount(); ++r) out << g->item(r, 0)->text();
        return out;
    }
    static QStringList visibleButtons(Flaporan2* f)
    {
        QStringList out;
        for (const QString& n : Flaporan2::ReportButtonNames())
            if (f->reportButton(n)->isVisibleTo(f)) out << n;
        return out;
    }
    static QString label(const ReportPreview* p, const char* name)
    {
        return p->document()->layout().sections[1].Control(QString::fromLatin1(name)).caption;
    }
    Flaporan2* dispatch(const QString& code)
    {
        ShowReportForCode(code);
        return Windows::find<Flaporan2>();
    }
};

}  // namespace

TEST_F(ReportWindowsTest, ListTabsHeaderSelectedCodeAndClosingButton)
{
    Laporan* l = Windows::show<Laporan>();
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Daftar Laporan"));
    EXPECT_EQ(l->SSTab1->tabText(0), QStringLiteral("Laporan Harian"));
    EXPECT_EQ(l->SSTab1->tabText(1), QStringLiteral("Laporan Managemen"));
    EXPECT_EQ(l->flexgrid1->item(0, 1)->text(), QString(48, QLatin1Char(' ')) + QStringLiteral("JENIS LAPORAN"));
    EXPECT_TRUE(l->flexgrid1->isColumnHidden(0));
    EXPECT_EQ(codes(l->flexgrid1).size(), 24);  // every group "a" row at load, closing on
    EXPECT_EQ(l->selectedCode(), QStringLiteral("a1"));
    EXPECT_TRUE(l->cmdClosing->isVisibleTo(l));

    l->ChooseTab(1);
    const QStringList b = codes(l->flexgrid2);
    EXPECT_EQ(b.mid(0, 3), (QStringList {"b1", "b11", "b12"}));  // sorted as text
    EXPECT_EQ(l->selectedCode(), QStringLiteral("b1"));
    QTest::mouseClick(l->flexgrid2->viewport(), Qt::LeftButton, {},
                      l->flexgrid2->visualRect(l->flexgrid2->model()->index(3, 1)).center());
    EXPECT_EQ(l->selectedCode(), QStringLiteral("b12"));

    l->ChooseTab(0);  // closing on: only the rows marked "y"
    EXPECT_EQ(codes(l->flexgrid1).size(), 13);
    EXPECT_FALSE(codes(l->flexgrid1).contains(QStringLiteral("a6")));
    EXPECT_EQ(l->selectedCode(), QStringLiteral("a1"));

    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'closing'"));
    l->ChooseTab(1);
    EXPECT_TRUE(l->cmdClosing->isVisibleTo(l));  // the second tab leaves it
    l->ChooseTab(0);
    EXPECT_FALSE(l->cmdClosing->isVisibleTo(l));
    EXPECT_EQ(codes(l->flexgrid1).size(), 24);

    bool opened = false;
    SetNamedWindowOpener(QStringLiteral("Closing"), [&] { opened = true; });
    l->cmdClosing->click();
    EXPECT_TRUE(opened);
    SetNamedWindowOpener(QStringLiteral("Closing"), {});
}

// The selected report follows the highlighted row however it moved: a click, the arrow
// keys, Ctrl+End; "Tampilkan" runs that one, and a tab click still resets it.
TEST_F(ReportWindowsTest, TheListRunsTheHighlightedReport)
{
    Laporan* l = Windows::show<Laporan>();
    QTableWidget* g = l->flexgrid1;
    const auto clickRow = [](QTableWidget* grid, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    };
    clickRow(g, 1);
    EXPECT_EQ(l->selectedCode(), QStringLiteral("a1"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Up);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(l->selectedCode(), g->item(g->currentRow(), 0)->text());
    EXPECT_EQ(l->selectedCode(), QStringLiteral("a4"));
    l->Command1->click();
    Flaporan2* f = Windows::find<Flaporan2>();
    ASSERT_TRUE(f);
    EXPECT_EQ(visibleButtons(f), QStringList {QStringLiteral("tJualKas2")});  // a4's report, not a1's
    f->close();

    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(l->selectedCode(), codes(g).last());

    l->ChooseTab(1);
    EXPECT_EQ(l->selectedCode(), QStringLiteral("b1"));
    clickRow(l->flexgrid2, 1);
    QTest::keyClick(l->flexgrid2, Qt::Key_Down);
    EXPECT_EQ(l->selectedCode(), QStringLiteral("b11"));
    l->ChooseTab(0);
    EXPECT_EQ(l->selectedCode(), QStringLiteral("a1"));
}

TEST_F(ReportWindowsTest, DispatcherRows)
{
    struct Row {
        const char* code;
        const char* button;
        QStringList users;  // empty: chooser hidden
    };
    const Row rows[] = {
        {"a1", "tjualKas", {}},
        {"a4", "tJualKas2", {"ADMIN", "BUDI"}},
        {"a21", "tjuallainkasirhis", {"ADMIN", "BUDI"}},
        {"b7", "itemhapus", {}},
        {"b12", "Command1", {"ADMIN", "BUDI", "GUDANG"}},  // every user
        {"a3", "tJualT", {}},  // after a chooser: hidden again, caption emptied
    };
    for (const Row& r : rows) {
        Flaporan2* f = dispatch(QString::fromLatin1(r.code));
        ASSERT_TRUE(f) << r.code;
        EXPECT_EQ(visibleButtons(f), QStringList {QString::fromLatin1(r.button)}) << r.code;
        const bool chooser = !r.users.isEmpty();
        EXPECT_EQ(f->XPCombo1->isVisibleTo(f), chooser) << r.code;
        EXPECT_EQ(f->Label4->isVisibleTo(f), chooser) << r.code;
        EXPECT_EQ(f->Frame1->title(), chooser ? QStringLiteral("Pilih Kasir dan Kisaran Tanggal") : QString())
            << r.code;
        QStringList items;
        for (int i = 0; i < f->XPCombo1->count(); ++i) items << f->XPCombo1->itemText(i);
        EXPECT_EQ(items, r.users) << r.code;
        if (chooser) {
            EXPECT_EQ(f->XPCombo1->currentIndex(), 0);
        }
    }
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(ReportWindowsTest, UnknownCodesDoNothingAndNoCashierSaysSo)
{
    for (const char* code : {"A1", "a1 ", "b8", "b10", ""}) {
        ShowReportForCode(QString::fromLatin1(code));
        EXPECT_FALSE(Windows::find<Flaporan2>()) << code;
    }
    folder->exec(QStringLiteral("UPDATE user1 SET kelompok = 'g'"));
    Flaporan2* f = dispatch(QStringLiteral("a13"));
    ASSERT_TRUE(f);
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, QStringLiteral(" Belum ada data kasir !"));
    EXPECT_EQ(folder->messages().boxes[0].title, QStringLiteral("Pesan"));
    EXPECT_EQ(visibleButtons(f), QStringList {QStringLiteral("tjualdebitkasir")});
    EXPECT_EQ(f->XPCombo1->count(), 0);
}

TEST_F(ReportWindowsTest, ParameterWindowDatesKeluarAndReopen)
{
    folder->clock().set(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    Flaporan2* f = dispatch(QStringLiteral("a4"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Laporan"));
    EXPECT_EQ(f->lblKisaranTanggal->text(), QStringLiteral("Kisaran Tanggal Laporan"));
    EXPECT_EQ(f->DTPicker1->date(), QDate(2026, 12, 12));
    EXPECT_EQ(f->DTPicker2->date(), QDate(2026, 12, 12));
    EXPECT_FALSE(f->XPCombo1->isEditable());
    f->DTPicker1->setDate(QDate(2026, 1, 1));
    f->Command2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Windows::find<Flaporan2>());
    f = dispatch(QStringLiteral("a1"));
    EXPECT_EQ(f->DTPicker1->date(), QDate(2026, 12, 12));
    EXPECT_EQ(visibleButtons(f), QStringList {QStringLiteral("tjualKas")});
    EXPECT_FALSE(f->XPCombo1->isVisibleTo(f));
    EXPECT_FALSE(f->P1->isVisibleTo(f));
}

TEST_F(ReportWindowsTest, ParameterWindowCaptionsAreWholeInCarlito)
{
    Flaporan2* f = dispatch(QStringLiteral("a14"));  // the per-cashier kind shows "Nama Kasir" too
    for (QLabel* l : {f->Label4, f->label1, f->Label2}) {
        SCOPED_TRACE(l->text().toStdString());
        EXPECT_EQ(QFontInfo(l->font()).family(), QStringLiteral("Carlito"));
        EXPECT_LE(QFontMetricsF(l->font(), l).horizontalAdvance(l->text()), l->contentsRect().width());
    }
}

TEST_F(ReportWindowsTest, ReportsReachTheirPreviews)
{
    Flaporan2* f = dispatch(QStringLiteral("a10"));
    f->DTPicker1->setDate(QDate(2026, 12, 10));
    f->DTPicker2->setDate(QDate(2026, 12, 13));
    f->reportButton(QStringLiteral("tjualdebit"))->click();
    QTRY_VERIFY(ReportPreview::find(QStringLiteral("JualKas")));
    ReportPreview* p = ReportPreview::find(QStringLiteral("JualKas"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Laporan Transaksi Penjualan (Kas)"));
    EXPECT_EQ(label(p, "Label2"), QStringLiteral("TOKO MAJU"));
    EXPECT_EQ(label(p, "Label6"), QStringLiteral("10/12/2026"));
    EXPECT_EQ(label(p, "Label8"), QStringLiteral("13/12/2026"));
    EXPECT_EQ(label(p, "Label11"), QStringLiteral("Transaksi Penjualan Debit"));
    EXPECT_EQ(p->document()->data().rows.size(), 1u);  // closing on: the 'y' sale only

    f = dispatch(QStringLiteral("a4"));
    f->reportButton(QStringLiteral("tJualKas2"))->click();
    QTRY_VERIFY(ReportPreview::find(QStringLiteral("JualKas2")));
    p = ReportPreview::find(QStringLiteral("JualKas2"));
    EXPECT_EQ(label(p, "Label7"), QStringLiteral("ADMIN"));
    EXPECT_EQ(label(p, "Label11"), QStringLiteral(" Trans P.jualan (Kas)"));
    QTRY_VERIFY(f->reportButton(QStringLiteral("tJualKas2"))->isEnabled());
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(ReportWindowsTest, CaughtEmptyResultGivesTheMessageAndNoPreview)
{
    Flaporan2* f = dispatch(QStringLiteral("a14"));  // ADMIN sold nothing by credit card
    f->DTPicker1->setDate(QDate(2026, 12, 10));
    f->DTPicker2->setDate(QDate(2026, 12, 13));
    f->reportButton(QStringLiteral("tjualkreditkasir"))->click();
    QTRY_COMPARE(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text,
              QStringLiteral("Tidak bisa ditampilkan atau Tidak ada data penjualan !"));
    EXPECT_FALSE(ReportPreview::find(QStringLiteral("JualKas2")));
    QTRY_VERIFY(f->reportButton(QStringLiteral("tjualkreditkasir"))->isEnabled());
}

TEST_F(ReportWindowsTest, FailureShowsTheCauseAndTheProgramGoesOn)
{
    folder->exec(QStringLiteral("ALTER TABLE TBL_TRANSAKSIHIS RENAME TO hilang"));
    Flaporan2* f = dispatch(QStringLiteral("a8"));
    f->reportButton(QStringLiteral("tjualThis"))->click();
    QTRY_COMPARE(folder->messages().boxes.size(), 1u);
    const QString text = folder->messages().boxes[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tidak bisa ditampilkan atau Tidak ada data penjualan !\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TBL_TRANSAKSIHIS"))) << text.toStdString();
    EXPECT_FALSE(ReportPreview::find(QStringLiteral("JualT")));
    QTRY_VERIFY(f->reportButton(QStringLiteral("tjualThis"))->isEnabled());
    // The next report works.
    dispatch(QStringLiteral("a3"))->reportButton(QStringLiteral("tJualT"))->click();
    QTRY_VERIFY(ReportPreview::find(QStringLiteral("JualT")));
}

TEST_F(ReportWindowsTest, KeluarCancelsAJobHeldMidRows)
{
    QSemaphore reached;
    ReportJob::SetRowHook([&](qint64 row, const std::atomic<bool>& cancelled) {
        // Held until "Keluar" cancels the job (the window waits for its worker on the way out).
        if (row == 1) {
            reached.release();
            for (QDeadlineTimer t(kHangMs); !cancelled && !t.hasExpired();) QThread::yieldCurrentThread();
        }
    });
    Flaporan2* f = dispatch(QStringLiteral("a8"));
    f->DTPicker1->setDate(QDate(2026, 11, 1));
    f->DTPicker2->setDate(QDate(2026, 11, 30));
    QPushButton* run = f->reportButton(QStringLiteral("tjualThis"));
    run->click();
    QTRY_VERIFY(reached.tryAcquire());
    QCoreApplication::processEvents();  // events run while the worker is held
    EXPECT_TRUE(f->P1->isVisibleTo(f));
    EXPECT_FALSE(run->isEnabled());
    EXPECT_TRUE(f->Command2->isEnabled());
    run->click();  // a second click during a job does nothing
    f->Command2->click();  // returns once the worker has left the cancelled job
    QCoreApplication::processEvents();  // a report the job still sent would be shown now
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Windows::find<Flaporan2>());
    EXPECT_FALSE(ReportPreview::find(QStringLiteral("JualT")));
    EXPECT_TRUE(folder->messages().boxes.empty());
}

namespace {
class SampleShopReportTest : public ProgramFolderTest {
protected:
    DbContent content() const override { return DbContent::Sample; }
    void TearDown() override
    {
        Windows::closeAll();
        CloseReportPreviews();
        ProgramFolderTest::TearDown();
    }
};
}  // namespace

TEST_F(SampleShopReportTest, CashierCashReportOfTheSampleWeek)
{
    ShowReportForCode(QStringLiteral("a4"));
    Flaporan2* f = Windows::find<Flaporan2>();
    ASSERT_TRUE(f);
    f->XPCombo1->setCurrentText(QStringLiteral("KASIR1"));
    ASSERT_EQ(f->XPCombo1->currentText(), QStringLiteral("KASIR1"));
    f->DTPicker1->setDate(QDate(2026, 12, 7));
    f->DTPicker2->setDate(QDate(2026, 12, 13));
    f->reportButton(QStringLiteral("tJualKas2"))->click();
    QTRY_VERIFY(ReportPreview::find(QStringLiteral("JualKas2")));
    const ReportPreview* p = ReportPreview::find(QStringLiteral("JualKas2"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->document()->data().rows.size(), 3u);  // Saturday's three cash sales, closed by the shift
    EXPECT_EQ(p->document()->pageCount(), 1);
}

// The PDF of a report, read with pdftotext, shows every customer and item name of its rows
// apart from its neighbours (a blank or a line's end on each side) and whole, or, where the
// narrow paper leaves no room even at 75 % of its size, visibly shortened: its beginning and
// "…". The shortened names are listed in the test's output.
static void ExpectNamesWholeAndApart(const ReportDocument& doc)
{
    const QString text = PdfText(doc);
    auto apart = [&text](const QString& shown, const QString& end) {
        QString pattern = QRegularExpression::escape(shown);
        pattern.replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
        return QRegularExpression(QStringLiteral("(^|\\s)") + pattern + end + QStringLiteral("(\\s|$)"),
                                  QRegularExpression::MultilineOption)
            .match(text)
            .hasMatch();
    };
    for (const char* column : {"nama", "namap", "pelanggan", "nama_pelanggan"}) {
        const int col = doc.data().column(QString::fromLatin1(column));
        bool printed = false;
        for (const ReportSection& sec : doc.layout().sections)
            for (const ReportControl& c : sec.controls)
                printed = printed
                    || (sec.visible && c.visible && c.kind == ControlKind::Field
                        && c.column.compare(QLatin1String(column), Qt::CaseInsensitive) == 0);
        if (col < 0 || !printed) continue;
        QSet<QString> names;
        for (const auto& row : doc.data().rows) names.insert(row[col].toString().simplified());
        for (const QString& name : names) {
            if (name.isEmpty() || apart(name, QString())) continue;
            bool shortened = false;
            for (qsizetype n = name.size() - 1; n > 0 && !shortened; --n)
                shortened = apart(name.left(n).trimmed(), QStringLiteral("\\s*\u2026"));
            EXPECT_TRUE(shortened) << doc.layout().name.toStdString() << ": \"" << name.toStdString()
                                   << "\" is neither whole nor visibly shortened, apart, in\n"
                                   << text.toStdString();
            if (shortened)
                std::cout << doc.layout().name.toStdString() << ": \"" << name.toStdString() << "\" shortened\n";
        }
    }
}

// Every report of the list shows rows on the bundled sample: the sample week as the range,
// the first sample cashier where a cashier is chosen, the supplier of the zero-stock item
// where an item option is.
TEST_F(SampleShopReportTest, EveryReportOfTheListShowsRowsOnTheSample)
{
    struct Case {
        const char* code;
        const char* layout;
    };
    const Case cases[] = {
        {"a1", "JualKas"},
        {"a2", "juallr"},
        {"a3", "JualT"},
        {"a4", "JualKas2"},
        {"a5", "pbarangr3"},
        {"a6", "JualKas"},
        {"a7", "juallr"},
        {"a8", "JualT"},
        {"a9", "JualKas2"},
        {"a10", "JualKas"},
        {"a11", "JualKas"},
        {"a12", "JualKas"},
        {"a13", "JualKas2"},
        {"a14", "JualKas2"},
        {"a15", "JualKas2"},
        {"a16", "JualKas"},
        {"a17", "JualKas"},
        {"a18", "JualKas"},
        {"a19", "JualKas2"},
        {"a20", "JualKas2"},
        {"a21", "JualKas2"},
        {"a22", "JualVoucher"},
        {"a23", "JualVoucher2"},
        {"a24", "JualTotal"},
        {"b1", "dbarangr"},
        {"b2", "KMBarang2"},
        {"b3", "KMBarang3"},
        {"b4", "KMBarang4"},
        {"b5", "tpiutangr"},
        {"b6", "tpiutangr2"},
        {"b7", "HapusBr"},
        {"b11", "pbarangr2"},
        {"b12", "KMBarang4"},
        {"b13", "ctkgondola"},
        {"b14", "pbarangr4"},
        {"b15", "ctkgondola1"},
        {"b16", "ctkgondolanormal"},
        {"b17", "ctkgondolanormal1"},
        {"b18", "pbarangr5"},
        {"b19", "ctkclosinghis"},
    };
    // The table covers the whole list.
    QStringList listed;
    Statement st(*folder->db(), QStringLiteral("SELECT kode FROM laporanr ORDER BY rowid"));
    while (st.step()) listed << Connection::columnValue(st.get(), 0).toString();
    QStringList covered;
    for (const Case& c : cases) covered << QString::fromLatin1(c.code);
    EXPECT_EQ(listed, covered);

    const auto waitFor = [](const std::function<bool()>& done) {
        for (QDeadlineTimer t(kHangMs); !t.hasExpired(); QTest::qWait(10))
            if (done()) return true;
        return done();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Windows::closeAll();
        CloseReportPreviews();
        folder->messages().clear();
        Windows::show<Laporan>();
        ShowReportForCode(QString::fromLatin1(c.code));
        if (Flaporan2* f = Windows::find<Flaporan2>()) {
            f->DTPicker1->setDate(QDate(2026, 12, 7));
            f->DTPicker2->setDate(QDate(2026, 12, 13));
            if (f->XPCombo1->isVisibleTo(f)) f->XPCombo1->setCurrentText(QStringLiteral("KASIR1"));
            for (const QString& b : Flaporan2::ReportButtonNames())
                if (f->reportButton(b)->isVisibleTo(f)) f->reportButton(b)->click();
        } else if (flaporan_ket* k = Windows::find<flaporan_ket>()) {
            k->Combo1->setCurrentIndex(0);
            k->Combo2->setCurrentText(QStringLiteral("S005"));
            ASSERT_EQ(k->Text3->text(), QStringLiteral("S005"));
            for (const QString& b : flaporan_ket::ReportButtonNames())
                if (k->reportButton(b)->isVisibleTo(k)) k->reportButton(b)->click();
        }
        const QString layout = QString::fromLatin1(c.layout);
        ASSERT_TRUE(waitFor([&] { return ReportPreview::find(layout) != nullptr; }));
        const ReportDocument& doc = *ReportPreview::find(layout)->document();
        EXPECT_GT(doc.data().rows.size(), 0u);
        ExpectNamesWholeAndApart(doc);
        for (const MessageBox& box : folder->messages().boxes)
            EXPECT_FALSE(box.text.contains(QStringLiteral("Belum ada data"))
                         || box.text.contains(QStringLiteral("Tidak")))
                << box.text.toStdString();
    }
}

TEST_F(SampleShopReportTest, BestBuyOfTheSampleWeek)
{
    ShowReportForCode(QStringLiteral("b12"));
    Flaporan2* f = Windows::find<Flaporan2>();
    ASSERT_TRUE(f);
    f->XPCombo1->setCurrentText(QStringLiteral("KASIR1"));
    f->DTPicker1->setDate(QDate(2026, 12, 7));
    f->DTPicker2->setDate(QDate(2026, 12, 13));
    f->reportButton(QStringLiteral("Command1"))->click();
    QTRY_VERIFY(ReportPreview::find(QStringLiteral("KMBarang4")));
    const ReportPreview* p = ReportPreview::find(QStringLiteral("KMBarang4"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Best Buy"));
    // Saturday's posted lines of KASIR1, one row per item.
    EXPECT_EQ(p->document()->data().rows.size(), 12u);
    EXPECT_EQ(p->document()->data().rows.size(),
              folder->scalar(QStringLiteral("SELECT count(*) FROM penjualan")).toULongLong());
}

TEST_F(SampleShopReportTest, ItemOptionWindowWithAnOptionChosen)
{
    ShowReportForCode(QStringLiteral("a5"));
    flaporan_ket* w = Windows::find<flaporan_ket>();
    ASSERT_TRUE(w);
    ASSERT_GE(w->Combo1->count(), 1);
    ASSERT_GE(w->Combo2->count(), 1);
    w->Combo2->setCurrentIndex(0);
    EXPECT_EQ(w->Text3->text(), w->Combo2->currentText());
    w->Command1->click();
    QTRY_VERIFY(ReportPreview::find(QStringLiteral("pbarangr3")));
    EXPECT_FALSE(ReportPreview::find(QStringLiteral("pbarangr3"))->document()->data().rows.empty());
}

TEST_F(SampleShopReportTest, ShelfLabelsInColour)
{
    Windows::show<Laporan>();
    ShowReportForCode(QStringLiteral("b13"));
    QTRY_VERIFY(ReportPreview::find(QStringLiteral("ctkgondola")));
    const ReportDocument& doc = *ReportPreview::find(QStringLiteral("ctkgondola"))->document();
    ASSERT_GE(doc.pageCount(), 1);
    QImage page(600, 1200, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        doc.paintPage(painter, 0, 96);
    }
    bool band = false, red = false, blue = false;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            band = band || c == qRgb(255, 192, 255);
            red = red || c == qRgb(255, 0, 0);
            blue = blue || c == qRgb(0, 0, 255);
        }
    EXPECT_TRUE(band);
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}
