#include <QPointer>
#include <QTest>

#include "../reports/ReportTestUtil.h"
#include "customers/Dpelanggan.h"
#include "customers/KartuV.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPreview.h"
#include "support/ProgramFolder.h"
#include "ui/Windows.h"

namespace {

class KartuVTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        Windows::closeAll();
        if (ReportPreview* p = ReportPreview::find("kartuvoucher")) delete p;
        ProgramFolderTest::TearDown();
    }
    void addMovement(int id, const QString& date, double mutasi, double sisa, const QString& kode = "C1")
    {
        folder->exec("INSERT INTO voucher (id, nomor, tanggal, kode_pelanggan, ket, Mutasi, sisa) "
                     "VALUES (?, ?, ?, ?, 'Penjualan', ?, ?)",
                     {id, QString("N%1").arg(id), date, kode, mutasi, sisa});
    }
    KartuV* open(const QDate& from, const QDate& to)
    {
        KartuV* w = Windows::show<KartuV>();
        w->Text1->setText("C1");
        w->Text2->setText("BUDI");
        w->DTPicker1->setDate(from);
        w->DTPicker2->setDate(to);
        return w;
    }
    bool shaded(KartuV* w, int row) { return w->flexgrid->item(row, 1)->background().style() != Qt::NoBrush; }
};

TEST_F(KartuVTest, ListOpensTheCardOnTheHighlightedCustomer)
{
    folder->exec("INSERT INTO pelanggan (kode, nama, status2) VALUES ('C1', 'BUDI', 'a')");
    QPointer<Dpelanggan> list = Windows::show<Dpelanggan>();
    list->flexgrid->selectRow(1);
    QTest::mouseClick(list->cmdkartuv, Qt::LeftButton);
    KartuV* w = Windows::find<KartuV>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text1->text(), "C1");
    EXPECT_EQ(w->Text2->text(), "BUDI");
    EXPECT_EQ(w->DTPicker1->date(), QDate(2026, 12, 14));
    EXPECT_EQ(w->DTPicker2->date(), QDate(2026, 12, 14));
    EXPECT_TRUE(w->Text1->isReadOnly());
    EXPECT_EQ(w->flexgrid->rowCount(), 0);
}

TEST_F(KartuVTest, BalancesShadingAndRangeEnds)
{
    // ids unlike date order; both ends of the range included; a row outside and another customer's.
    addMovement(4, "2026-12-01", 100, 100);
    addMovement(2, "2026-12-02", -30, 70);
    addMovement(3, "2026-12-03", -20, 50);
    addMovement(1, "2026-12-10", 25, 75);
    addMovement(5, "2026-12-11", 1, 76);
    addMovement(6, "2026-12-05", 9, 9, "C2");
    KartuV* w = open(QDate(2026, 12, 1), QDate(2026, 12, 10));
    QTest::mouseClick(w->Tampilkan, Qt::LeftButton);
    ASSERT_EQ(w->flexgrid->rowCount(), 4);
    EXPECT_EQ(w->flexgrid->item(0, 0)->text(), "01/12/2026");
    EXPECT_EQ(w->flexgrid->item(3, 1)->text(), "N1");
    EXPECT_EQ(w->flexgrid->item(1, 3)->text(), "-30.00");
    EXPECT_EQ(w->Text3->text(), "0.00");
    EXPECT_EQ(w->Text4->text(), "75.00");
    EXPECT_EQ(w->Text5->text(), "75.00");
    EXPECT_EQ((std::vector<bool> {shaded(w, 0), shaded(w, 1), shaded(w, 2), shaded(w, 3)}),
              (std::vector<bool> {false, true, false, false}));

    // An empty range after a full one: the message, the old rows stay.
    w->DTPicker1->setDate(QDate(2027, 1, 1));
    w->DTPicker2->setDate(QDate(2027, 1, 1));
    QTest::mouseClick(w->Tampilkan, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Tidak ada kartu voucher pada pelanggan ini!"});
    EXPECT_EQ(folder->messages().boxes[0].title, "PESAN");
    EXPECT_EQ(w->flexgrid->rowCount(), 4);
    EXPECT_EQ(w->Text5->text(), "75.00");
}

TEST_F(KartuVTest, ManyRowsShadeEvenRowsBelow500)
{
    for (int i = 1; i <= 600; ++i) addMovement(i, "2026-12-01", 1, i);
    KartuV* w = open(QDate(2026, 12, 1), QDate(2026, 12, 1));
    QTest::mouseClick(w->Tampilkan, Qt::LeftButton);
    ASSERT_EQ(w->flexgrid->rowCount(), 600);
    EXPECT_TRUE(shaded(w, 1));
    EXPECT_TRUE(shaded(w, 497));  // grid row 498
    EXPECT_FALSE(shaded(w, 499));
    EXPECT_FALSE(shaded(w, 501));
    EXPECT_EQ(w->Text3->text(), "0.00");
    EXPECT_EQ(w->Text5->text(), "600.00");
}

TEST_F(KartuVTest, PrintUsesIdOrderAndDashesForAnEmptyRange)
{
    addMovement(2, "2026-12-02", -30, 70);
    addMovement(1, "2026-12-03", 100, 100);
    KartuV* w = open(QDate(2026, 12, 1), QDate(2026, 12, 3));
    QTest::mouseClick(w->cmd_cetak, Qt::LeftButton);
    QCoreApplication::processEvents();
    ReportPreview* p = ReportPreview::find("kartuvoucher");
    ASSERT_TRUE(p);
    const auto doc = p->document();
    ASSERT_EQ(doc->data().rows.size(), 2u);
    EXPECT_EQ(doc->data().rows[0][1].toString(), "N1");
    EXPECT_EQ(doc->layout().sections[1].Control("Label28").caption, "");  // 100 - 100: zero prints nothing
    EXPECT_EQ(doc->layout().sections[4].Control("Label29").caption, "70");
    ExpectGolden(QStringLiteral("customers"), QStringLiteral("kartuvoucher"), PdfText(*doc));

    w->DTPicker1->setDate(QDate(2027, 1, 1));
    w->DTPicker2->setDate(QDate(2027, 1, 1));
    QTest::mouseClick(w->cmd_cetak, Qt::LeftButton);
    QCoreApplication::processEvents();
    const auto empty = ReportPreview::find("kartuvoucher")->document();
    EXPECT_EQ(empty->layout().sections[1].Control("Label28").caption, "-");
    ExpectGolden(QStringLiteral("customers"), QStringLiteral("kartuvoucher_empty"), PdfText(*empty));
    EXPECT_TRUE(folder->messages().boxes.empty());
}

}  // namespace
