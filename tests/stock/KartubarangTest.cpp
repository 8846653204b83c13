#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTableView>
#include <QTest>
#include <functional>

#include "core/GlobalSettings.h"
#include "items/Dbarang.h"
#include "reports/ReportTestUtil.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPreview.h"
#include "stock/Kartubarang.h"
#include "stock/UpdateBarang.h"
#include "support/ProgramFolder.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

class KartubarangTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::instance().IntegratedMode = false;
        folder->exec("INSERT INTO barang (kode, nama, nunit, jumlah_etalase, jumlah_akhir, jumlah_awal, Status) "
                     "VALUES ('A1', 'SABUN', 'PCS', 7.5, 20, 30, 'Aktif')");
        folder->exec("DELETE FROM tambahan WHERE status = 'op'");
        folder->exec("INSERT INTO tambahan (status, aplikasi) VALUES ('op', '2026-01-05')");
    }
    void TearDown() override
    {
        Windows::closeAll();
        if (ReportPreview* p = ReportPreview::find("kmbarang")) delete p;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GlobalSettings::instance().IntegratedMode = false;
        ProgramFolderTest::TearDown();
    }
    void move(const QString& date, const QString& time, const QVariant& keluar, const QVariant& masuk, double sisa,
              const QString& ref = QStringLiteral("1226010001"))
    {
        folder->exec("INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, keluar, masuk, harga, namaP, sisa) "
                     "VALUES ('A1', ?, ?, ?, ?, ?, 2500, 'BUDI', ?)",
                     {date, time, ref, keluar, masuk, sisa});
    }
    Kartubarang* open()
    {
        Dbarang* list = Windows::show<Dbarang>();
        list->flexgrid->setCurrentIndex(list->model->index(0, 1));
        QTest::mouseClick(list->cmdkartu, Qt::LeftButton);
        return Windows::find<Kartubarang>();
    }
    Kartubarang* showRange(const QDate& from, const QDate& to)
    {
        Kartubarang* w = open();
        w->DTPicker1->setDate(from);
        w->DTPicker2->setDate(to);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        return w;
    }
    static QString boxes(Kartubarang* w)
    {
        return QStringList {w->Text12->text(), w->txtkeluar->text(),  w->txtmasuk->text(),  w->Txtmutasi->text(),
                            w->Text13->text(), w->txtkeluar1->text(), w->txtmasuk1->text(), w->Label22->text()}
            .join('|');
    }
    static std::vector<int> striped(Kartubarang* w)
    {
        std::vector<int> out;
        for (int r = 0; r < w->model->rowCount(); ++r)
            if (w->model->data(w->model->index(r, 1), Qt::BackgroundRole).isValid()) out.push_back(r + 1);
        return out;
    }
};

TEST_F(KartubarangTest, OpensOnTheSelectedItemWithTodaysRows)
{
    move("2026-12-13", "10:00:00", 1, 0, 29);
    move("2026-12-14", "10:00:00", 1.005, 0, 28);
    move("2026-12-14", "11:00:00", 2.001, QVariant(), 25.994);
    Kartubarang* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text2->text(), "A1");
    EXPECT_EQ(w->Text4->text(), "SABUN");
    EXPECT_EQ(w->Text8->text(), "27.5");
    EXPECT_EQ(w->Label15->text(), "PCS");
    EXPECT_EQ(w->Text6->text(), "05-Jan-2026");
    EXPECT_EQ(w->Text7->text(), "30");
    EXPECT_EQ(w->DTPicker1->date(), QDate(2026, 12, 14));
    EXPECT_EQ(w->model->rowCount(), 2);
    // Opening totals plain; Tampilkan on the same range rounds them to 2 decimals.
    EXPECT_EQ(boxes(w), "29.005|3.006|0|-3.006|25.994|3.006|0|2");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(boxes(w), "29.005|3.01|0|-3.01|25.994|3.01|0|2");
    EXPECT_EQ(w->model->cellText(1, 3), "2.00");  // "standard"
    EXPECT_EQ(w->model->cellText(1, 4), "");  // an empty cell stays empty and adds 0
    EXPECT_EQ(w->model->cellText(0, 1), "14/12/2026");
}

TEST_F(KartubarangTest, RangesRowsAndStriping)
{
    struct Case {
        const char* name;
        int rows;
        const char* boxes;
        std::vector<int> striped;
    };
    std::vector<int> upTo498;
    for (int i = 2; i <= 498; i += 2) upTo498.push_back(i);
    const Case cases[] = {
        {"none", 0, "-|0|0|0|-|0|0|0", {}},
        {"one", 1, "101|1|0|-1|100|1|0|1", {}},
        {"four", 4, "101|4|0|-4|97|4|0|4", {2}},
        {"600", 600, "101|600|0|-600|-499|600|0|600", upTo498},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder->exec("DELETE FROM keluar_masuk2");
        folder->db()->exec("BEGIN");
        for (int i = 0; i < c.rows; ++i) move("2026-12-01", QTime(0, 0).addSecs(i).toString("HH:mm:ss"), 1, 0, 100 - i);
        folder->db()->exec("COMMIT");
        Kartubarang* w = showRange(QDate(2026, 12, 1), QDate(2026, 12, 31));
        EXPECT_EQ(boxes(w), c.boxes);
        EXPECT_EQ(w->model->rowCount(), c.rows);
        EXPECT_EQ(striped(w), c.striped);
    }
}

TEST_F(KartubarangTest, PostingButtonShowsOnlyWhenAsked)
{
    Kartubarang* w = open();
    EXPECT_FALSE(w->Command3->isVisible());
    QTest::mouseDClick(w->Label7, Qt::LeftButton);
    EXPECT_TRUE(w->Command3->isVisible());
    // Shown, but below the window's lower edge: out of view.
    EXPECT_FALSE(w->rect().intersects(QRect(w->Command3->mapTo(w, QPoint(0, 0)), w->Command3->size())));
    w->resize(w->width(), w->height() + 200);
    EXPECT_FALSE(w->rect().intersects(QRect(w->Command3->mapTo(w, QPoint(0, 0)), w->Command3->size())));
    open();  // integrated mode off: every opening hides it again
    EXPECT_FALSE(w->Command3->isVisible());
    GlobalSettings::instance().IntegratedMode = true;
    QTest::mouseDClick(w->Label7, Qt::LeftButton);
    open();
    EXPECT_TRUE(w->Command3->isVisible());
}

TEST_F(KartubarangTest, PostingRefreshesTheCard)
{
    folder->exec(
        "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, pelanggan) VALUES ('T1', '2026-12-14', 'ANI')");
    folder->exec("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, satuan, jumlah_barang, HARGA_BARANG, "
                 "waktu, sisa, Status) VALUES ('T1', 'A1', 'SABUN', 'PCS', 2, 2500, '09:00:00', 25.5, 'b')");
    Kartubarang* w = open();
    EXPECT_EQ(w->model->rowCount(), 0);
    QTest::mouseDClick(w->Label7, Qt::LeftButton);
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Proses Update Selesai !"});
    EXPECT_EQ(w->model->rowCount(), 1);
    EXPECT_EQ(w->Text13->text(), "25.5");
    EXPECT_FALSE(w->P1->isVisible());
}

// Posting the sold lines needs the right to recount stock, whichever window it starts
// from: without it nothing is posted and the refusal is told.
TEST_F(KartubarangTest, PostingNeedsItsRightWhereverItStarts)
{
    folder->exec(
        "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, pelanggan) VALUES ('T1', '2026-12-14', 'ANI')");
    folder->exec("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, satuan, jumlah_barang, HARGA_BARANG, "
                 "waktu, sisa, Status) VALUES ('T1', 'A1', 'SABUN', 'PCS', 2, 2500, '09:00:00', 25.5, 'b')");
    const struct {
        const char* from;
        std::function<void()> post;
    } starts[] = {
        {"stock card",
         [this] {
             Kartubarang* w = open();
             QTest::mouseDClick(w->Label7, Qt::LeftButton);
             w->Command3->click();
         }},
        {"item list", [] { Windows::show<Dbarang>()->Com_update->click(); }},
        {"posting window", [] { Windows::show<UpdateBarang>()->Command1->click(); }},
    };
    const QString withoutRight = QStringLiteral("1011111111111111111111");
    for (const auto& s : starts) {
        SCOPED_TRACE(s.from);
        GlobalSettings::instance().RightsFlags = withoutRight;
        folder->messages().clear();
        s.post();
        GlobalSettings::instance().RightsFlags.clear();
        EXPECT_EQ(folder->messages().texts(),
                  QStringList {"Anda tidak mempunyai hak akses \"Menghitung Ulang Persediaan\" !"});
        EXPECT_EQ(folder->scalar("SELECT Status FROM TDL_DETAILTRANSAKSI").toString(), "b");
        EXPECT_EQ(folder->scalar("SELECT COUNT(*) FROM keluar_masuk2").toInt(), 0);
        Windows::closeAll();
    }
}

TEST_F(KartubarangTest, PrintWithoutAnItemAsksForOne)
{
    auto* w = Windows::get<Kartubarang>();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, "Pilih nama barang dulu !");
    EXPECT_EQ(folder->messages().boxes[0].title, "Pesan");
    EXPECT_FALSE(ReportPreview::find("kmbarang"));
}

TEST_F(KartubarangTest, PrintsTheRangeLastShown)
{
    folder->exec("DELETE FROM perusahaan");
    folder->exec("INSERT INTO perusahaan (nama) VALUES ('TOKO MAJU')");
    move("2026-12-02", "08:00:00", 3, 0, 47, "1226010001");
    move("2026-12-03", "09:15:00", 0, 10, 57, "000000");
    move("2026-12-20", "09:15:00", 1, 0, 56, "1226010002");  // outside the range shown
    Kartubarang* w = showRange(QDate(2026, 12, 1), QDate(2026, 12, 10));
    w->DTPicker2->setDate(QDate(2026, 12, 31));  // not shown: not printed
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    ReportPreview* p = ReportPreview::find("kmbarang");
    ASSERT_TRUE(p);
    ExpectGolden("stock", "kmbarang", PdfText(*p->document()));
}

TEST_F(KartubarangTest, PrintsHeadersAndFootersWithoutRowsOrCompany)
{
    folder->exec("DELETE FROM perusahaan");
    Kartubarang* w = open();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    ReportPreview* p = ReportPreview::find("kmbarang");
    ASSERT_TRUE(p);
    const QString text = PdfText(*p->document());
    EXPECT_TRUE(text.contains("Laporan Keluar Masuk Barang"));
    EXPECT_TRUE(text.contains("Jumlah Akhir :"));
    EXPECT_FALSE(text.contains("Label2"));
}

}  // namespace
