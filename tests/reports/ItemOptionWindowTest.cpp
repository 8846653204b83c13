// The item-option window and the new reports of the parameter window and the list, by
// objectName: load, option and value choice, questions, previews by layout name,
// rankings held mid-run and cancelled, failures shown.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include "ReportTestUtil.h"
#include "reports/Flaporan2.h"
#include "reports/ItemReportsFixture.h"
#include "reports/Laporan.h"
#include "reports/ReportDispatcher.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPreview.h"
#include "reports/flaporan_ket.h"
#include "ui/Windows.h"

namespace {

class ItemWindowsTest : public ItemReportsTest {
protected:
    void TearDown() override
    {
        ReportJob::SetRowHook({});
        Windows::closeAll();
        CloseReportPreviews();
        ItemReportsTest::TearDown();
    }
    static QStringList items(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    static QString label(const ReportPreview* p, const char* name)
    {
        const ReportLayout& l = p->document()->layout();
        return l.sections[l.sectionIndex(QStringLiteral("Section2"))].Control(QString::fromLatin1(name)).caption;
    }
    static bool visible(const ReportPreview* p, const char* name)
    {
        const ReportLayout& l = p->document()->layout();
        return l.sections[l.sectionIndex(QStringLiteral("Section2"))].Control(QString::fromLatin1(name)).visible;
    }
    flaporan_ket* option(const char* code)
    {
        ShowReportForCode(QString::fromLatin1(code));
        return Windows::find<flaporan_ket>();
    }
    Flaporan2* params(const char* code)
    {
        ShowReportForCode(QString::fromLatin1(code));
        Flaporan2* f = Windows::find<Flaporan2>();
        f->DTPicker1->setDate(QDate(2026, 12, 10));
        f->DTPicker2->setDate(QDate(2026, 12, 12));
        return f;
    }
    QString scratch()
    {
        return folder->scalar(QStringLiteral("SELECT group_concat(kode, ',') FROM penjualan")).toString();
    }
};

}  // namespace

TEST_F(ItemWindowsTest, OptionWindowLoadsOptionsAndValuesAndChoosesByKey)
{
    // A caption with a quote and one equal to another setting's text choose by key.
    folder->exec(QStringLiteral("UPDATE tambahan SET aplikasi = 'Rak ''A''' WHERE status = 'k2'"));
    folder->exec(QStringLiteral("UPDATE tambahan SET aplikasi = 'closing' WHERE status = 'k3'"));
    flaporan_ket* w = option("a5");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->lblLaporanPersedian->text(), QStringLiteral("Laporan Persedian per Option"));
    EXPECT_EQ(items(w->Combo1), (QStringList {"Kode Pemasok", "Rak 'A'", "closing"}));
    EXPECT_EQ(items(w->Combo2), (QStringList {"CV O'NEIL", "PT MAJU"}));
    EXPECT_EQ(items(w->Combo3), (QStringList {"RAK A", "RAK B"}));  // sorted, no null
    EXPECT_FALSE(w->Combo1->isEditable());
    EXPECT_FALSE(w->Combo2->isEditable());
    EXPECT_EQ(w->Text1->text(), QStringLiteral("k1"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("keterangan1"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("CV O'NEIL"));
    EXPECT_TRUE(w->Combo2->isVisibleTo(w));
    EXPECT_FALSE(w->Text1->isVisibleTo(w));
    EXPECT_FALSE(w->label1->isVisibleTo(w));
    for (const QString& b : flaporan_ket::ReportButtonNames())
        EXPECT_EQ(w->reportButton(b)->isVisibleTo(w), b == QLatin1String("Command1")) << b.toStdString();

    w->Combo1->setCurrentIndex(1);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("k2"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("keterangan2"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("RAK A"));
    EXPECT_TRUE(w->Combo3->isVisibleTo(w));
    EXPECT_FALSE(w->Combo2->isVisibleTo(w));
    w->Combo3->setCurrentIndex(1);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("RAK B"));
    w->Combo2->setCurrentIndex(1);  // a hidden list does not change the value
    EXPECT_EQ(w->Text3->text(), QStringLiteral("RAK B"));
    w->Combo1->setCurrentIndex(2);
    EXPECT_EQ(w->Text2->text(), QStringLiteral("keterangan3"));
    EXPECT_TRUE(w->Combo4->isVisibleTo(w));
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(ItemWindowsTest, OptionReportsAskTheirQuestionAndReachThePreview)
{
    struct Case {
        const char* code;
        const char* button;
        const char* layout;
        const char* question;  // "" none
    };
    const Case cases[] = {
        {"a5", "Command1", "pbarangr3", ""},
        {"b14", "Command2", "pbarangr4", "Apakah barang yang stok 0 ditampilkan ?"},
        {"b18", "ComStok0", "pbarangr5", "Apakah barang yang stok minus juga ditampilkan ?"},
        {"b15", "Command3", "ctkgondola1", ""},
        {"b17", "Command4", "ctkgondolanormal1", ""},
    };
    for (const Case& c : cases) {
        folder->messages().clear();
        flaporan_ket* w = option(c.code);
        w->Combo2->setCurrentIndex(1);  // PT MAJU
        w->reportButton(QString::fromLatin1(c.button))->click();
        QTRY_VERIFY(ReportPreview::find(QString::fromLatin1(c.layout)));
        const ReportPreview* p = ReportPreview::find(QString::fromLatin1(c.layout));
        EXPECT_EQ(label(p, "Label2"), QStringLiteral("TOKO MAJU")) << c.layout;
        EXPECT_EQ(label(p, "Label16"), QStringLiteral("Kode Pemasok")) << c.layout;
        EXPECT_EQ(label(p, "Label18"), QStringLiteral("PT MAJU")) << c.layout;
        if (*c.question) {
            ASSERT_EQ(folder->messages().boxes.size(), 1u) << c.layout;
            const MessageBox& b = folder->messages().boxes[0];
            EXPECT_EQ(b.text, QString::fromLatin1(c.question));
            EXPECT_EQ(b.title, QStringLiteral("KONFIRMASI"));
            EXPECT_EQ(b.icon, MsgIcon::Question);
            EXPECT_EQ(b.buttons, MsgButtons::YesNo);
        } else {
            EXPECT_TRUE(folder->messages().boxes.empty()) << c.layout;
        }
        QTRY_VERIFY(w->reportButton(QString::fromLatin1(c.button))->isEnabled());
    }
    // The answer picks the rows: zero-stock list, No then Yes.
    flaporan_ket* w = option("b18");
    w->Combo2->setCurrentIndex(1);
    for (auto [answer, rows] : {std::pair {MsgAnswer::No, 1u}, std::pair {MsgAnswer::Yes, 3u}}) {
        ReportPreview::find(QStringLiteral("pbarangr5"))->close();
        QApplication::processEvents();
        folder->messages().script = {answer};
        w->ComStok0->click();
        QTRY_VERIFY(ReportPreview::find(QStringLiteral("pbarangr5")));
        EXPECT_EQ(ReportPreview::find(QStringLiteral("pbarangr5"))->document()->data().rows.size(), rows);
        QTRY_VERIFY(w->ComStok0->isEnabled());
    }
}

TEST_F(ItemWindowsTest, OptionFailuresShowTheBox)
{
    flaporan_ket* w = option("a5");
    w->Combo1->setCurrentIndex(1);
    w->Combo3->clear();  // a value no item carries
    w->Text3->setText(QStringLiteral("RAK Z"));
    w->Command1->click();
    QTRY_COMPARE(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, QStringLiteral("Tidak bisa ditampilkan atau tidak ada data"));
    EXPECT_EQ(folder->messages().boxes[0].title, kAppTitle);  // none of its own
    EXPECT_FALSE(ReportPreview::find(QStringLiteral("pbarangr3")));
    QTRY_VERIFY(w->Command1->isEnabled());
    w->cmd_keluar->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // No option rows: the list stays empty, every button says so.
    folder->exec(QStringLiteral("DELETE FROM tambahan WHERE status IN ('k1','k2','k3')"));
    folder->messages().clear();
    w = option("b17");
    EXPECT_EQ(w->Combo1->count(), 0);
    w->Command4->click();
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, QStringLiteral("Tidak bisa ditampilkan atau tidak ada data"));
}

TEST_F(ItemWindowsTest, ParameterWindowReportsReachTheirPreviews)
{
    struct Case {
        const char* code;
        const char* button;
        const char* layout;
        const char* title;
    };
    const Case cases[] = {
        {"a2", "juall", "juallr", "Laporan Transaksi Penjualan (Dengan Detail)"},
        {"a7", "juallhis", "juallr", "Laporan Transaksi Penjualan (Dengan Detail)"},
        {"a24", "cmdTotalPenjualan", "JualTotal", "Laporan Transaksi Penjualan (Kas)"},
        {"b19", "cmdCloseShift", "ctkclosinghis", "Laporan History Closing Shift"},
        {"b2", "jBanyak", "KMBarang2", "Laporan Penjualan Terbanyak  (Quantity)"},
        {"b3", "jBanyak2", "KMBarang3", "Laporan Penjualan Terbanyak Berdasarkan (Nominal)"},
    };
    for (const Case& c : cases) {
        Flaporan2* f = params(c.code);
        f->reportButton(QString::fromLatin1(c.button))->click();
        QTRY_VERIFY(ReportPreview::find(QString::fromLatin1(c.layout)));
        const ReportPreview* p = ReportPreview::find(QString::fromLatin1(c.layout));
        EXPECT_EQ(p->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(label(p, "Label2"), QStringLiteral("TOKO MAJU"));
        QTRY_VERIFY(f->reportButton(QString::fromLatin1(c.button))->isEnabled());
        ReportPreview::find(QString::fromLatin1(c.layout))->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(ItemWindowsTest, BestBuyRemindsThenShowsTheCashier)
{
    Flaporan2* f = params("b12");
    f->XPCombo1->setCurrentText(QStringLiteral("BUDI"));
    f->reportButton(QStringLiteral("Command1"))->click();
    QTRY_VERIFY(ReportPreview::find(QStringLiteral("KMBarang4")));
    const ReportPreview* p = ReportPreview::find(QStringLiteral("KMBarang4"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Best Buy"));
    EXPECT_TRUE(visible(p, "lblnamauser"));
    EXPECT_EQ(label(p, "lbluser"), QStringLiteral("BUDI"));
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text,
              QStringLiteral(" Pastikan Anda sudah melakukan update kartu (etalase) untuk hasil yang lebih valid..."));
    EXPECT_EQ(scratch(), QStringLiteral("b001,B003"));

    // The all-cashier ranking does not show the name; a range without rows says so and
    // leaves the scratch as it was.
    QTRY_VERIFY(f->reportButton(QStringLiteral("Command1"))->isEnabled());
    ReportPreview::find(QStringLiteral("KMBarang4"))->close();
    QApplication::processEvents();
    f = params("b4");
    f->reportButton(QStringLiteral("Jbest"))->click();
    QTRY_VERIFY(ReportPreview::find(QStringLiteral("KMBarang4")));
    EXPECT_FALSE(visible(ReportPreview::find(QStringLiteral("KMBarang4")), "lblnamauser"));
    QTRY_VERIFY(f->reportButton(QStringLiteral("Jbest"))->isEnabled());
    const QString before = scratch();
    folder->messages().clear();
    f->DTPicker1->setDate(QDate(2027, 1, 1));
    f->DTPicker2->setDate(QDate(2027, 1, 1));
    f->reportButton(QStringLiteral("Jbest"))->click();
    QTRY_COMPARE(folder->messages().boxes.size(), 2u);
    EXPECT_EQ(folder->messages().boxes[1].text, QStringLiteral("Belum ada data !"));
    EXPECT_EQ(scratch(), before);
    QTRY_VERIFY(f->reportButton(QStringLiteral("Jbest"))->isEnabled());
    EXPECT_FALSE(f->P1->isVisibleTo(f));
}

TEST_F(ItemWindowsTest, KeluarDuringAHeldRankingRollsBack)
{
    folder->exec(QStringLiteral("INSERT INTO penjualan (kode) VALUES ('OLD')"));
    QSemaphore reached;
    ReportJob::SetRowHook([&](qint64 row, const std::atomic<bool>& cancelled) {
        // Held until "Keluar" cancels the job (the window waits for its worker on the way out).
        if (row == 2) {
            reached.release();
            for (QDeadlineTimer t(kHangMs); !cancelled && !t.hasExpired();) QThread::yieldCurrentThread();
        }
    });
    Flaporan2* f = params("b3");
    QPushButton* run = f->reportButton(QStringLiteral("jBanyak2"));
    run->click();
    QTRY_VERIFY(reached.tryAcquire());
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->P1->isVisibleTo(f));
    EXPECT_FALSE(run->isEnabled());
    f->Command2->click();  // returns once the worker has left the cancelled job
    QCoreApplication::processEvents();  // a report the job still sent would be shown now
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Windows::find<Flaporan2>());
    EXPECT_FALSE(ReportPreview::find(QStringLiteral("KMBarang3")));
    EXPECT_EQ(scratch(), QStringLiteral("OLD"));
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(ItemWindowsTest, ReadOnlyScratchShowsTheFailureAndKeepsTheRows)
{
    folder->exec(QStringLiteral("INSERT INTO penjualan (kode) VALUES ('OLD')"));
    folder->exec(QStringLiteral("CREATE TRIGGER no_scratch BEFORE DELETE ON penjualan"
                                " BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"));
    Flaporan2* f = params("b2");
    f->reportButton(QStringLiteral("jBanyak"))->click();
    QTRY_COMPARE(folder->messages().boxes.size(), 1u);
    // The parameter window's own message, not the report list's.
    EXPECT_TRUE(folder->messages().boxes[0].text.startsWith(
        QStringLiteral("Tidak bisa ditampilkan atau Tidak ada data penjualan !\n")));
    EXPECT_EQ(scratch(), QStringLiteral("OLD"));
    QTRY_VERIFY(f->reportButton(QStringLiteral("jBanyak"))->isEnabled());
}

TEST_F(ItemWindowsTest, ListRoutinesShowTheirPreviews)
{
    Windows::show<Laporan>();
    const struct {
        const char* code;
        const char* layout;
        const char* title;
    } cases[] = {
        {"b1", "dbarangr", "Daftar Barang"},     {"b11", "pbarangr2", "DataReport2"},
        {"b6", "tpiutangr2", "Laporan Piutang"}, {"b5", "tpiutangr", "Laporan Piutang"},
        {"b13", "ctkgondola", "Cetak Gondola"},  {"b16", "ctkgondolanormal", "Cetak Gondola"},
    };
    for (const auto& c : cases) {
        ShowReportForCode(QString::fromLatin1(c.code));
        QTRY_VERIFY(ReportPreview::find(QString::fromLatin1(c.layout)));
        EXPECT_EQ(ReportPreview::find(QString::fromLatin1(c.layout))->windowTitle(), QString::fromLatin1(c.title));
        QTRY_VERIFY(!Windows::find<Laporan>()->jobRunning());
    }
    EXPECT_EQ(label(ReportPreview::find(QStringLiteral("tpiutangr")), "Label6"), QStringLiteral("14/12/26"));
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(ItemWindowsTest, ListRoutineFailureShowsTheCause)
{
    folder->exec(QStringLiteral("ALTER TABLE piutang RENAME TO hilang"));
    Windows::show<Laporan>();
    ShowReportForCode(QStringLiteral("b5"));
    QTRY_COMPARE(folder->messages().boxes.size(), 1u);
    const QString text = folder->messages().boxes[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tidak bisa ditampilkan atau tidak ada data\n"))) << text.toStdString();
    EXPECT_FALSE(ReportPreview::find(QStringLiteral("tpiutangr")));
    QTRY_VERIFY(!Windows::find<Laporan>()->jobRunning());
    ShowReportForCode(QStringLiteral("b1"));  // the next report works
    QTRY_VERIFY(ReportPreview::find(QStringLiteral("dbarangr")));
}
