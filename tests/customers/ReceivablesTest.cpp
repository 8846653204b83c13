#include <QPointer>
#include <QTest>

#include "core/CustomerReceivables.h"
#include "customers/bpiutang1.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPreview.h"
#include "support/ProgramFolder.h"
#include "ui/ReceivablesWindow.h"
#include "ui/Windows.h"

namespace {

class ReceivablesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder->exec("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, no_ref, keterangan, debet, kredit, sisa, "
                     "Status) VALUES ('RN2', '2026-12-02', 'C1', '1226010002', NULL, 300, 100, 200, 'b'), "
                     "('RN1', '2026-12-01', 'C1', '1226010001', 'Nota 1', 1000.5, NULL, 1000.5, 'b'), "
                     "('RN3', '2026-12-03', 'C1', '1226010003', 'lunas', 50, 50, 0, 'l'), "
                     "('RN4', '2026-12-03', 'C2', '1226010004', 'lain', 70, 0, 70, 'b')");
    }
    void TearDown() override
    {
        Windows::closeAll();
        if (ReportPreview* p = ReportPreview::find("piutang")) delete p;
        ProgramFolderTest::TearDown();
    }
    ReceivablesBoxes boxes() { return {"C1", "BUDI", "1,000.00", "1,200.50", "-200.50"}; }
};

TEST_F(ReceivablesTest, OpenReceivablesAreTypedSortedAndSummed)
{
    const CustomerReceivables r = CustomerReceivables::Open(folder->db(), "C1");
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0].nomor, "RN1");
    EXPECT_EQ(r.rows[1].keterangan, "");
    EXPECT_DOUBLE_EQ(r.debet, 1300.5);
    EXPECT_DOUBLE_EQ(r.kredit, 100);
    EXPECT_DOUBLE_EQ(r.sisa, 1200.5);
    EXPECT_TRUE(CustomerReceivables::Open(folder->db(), "nobody").rows.isEmpty());
}

TEST_F(ReceivablesTest, FillPickRefillAndClose)
{
    QLineEdit screenBox;
    screenBox.show();
    ReceivablesWindow::Show(boxes(), CustomerReceivables::Open(folder->db(), "C1"), &screenBox);
    QPointer<bpiutang1> w = Windows::find<bpiutang1>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->flexgrid->rowCount(), 2);
    EXPECT_EQ(w->flexgrid->horizontalHeaderItem(5)->text(), "Sisa Piutang");
    EXPECT_EQ(w->flexgrid->item(0, 3)->text(), "1,000.50");
    EXPECT_EQ(w->flexgrid->item(0, 4)->text(), "0.00");
    EXPECT_EQ(w->flexgrid->item(1, 2)->text(), "");
    EXPECT_EQ(w->tpiutang->text(), "1,300.50");
    EXPECT_EQ(w->spiutang->text(), "1,200.50");
    EXPECT_EQ(w->Text3->text(), "-200.50");
    EXPECT_EQ(w->txtNomor->text(), "1226010001");
    w->flexgrid->setCurrentCell(1, 4);
    EXPECT_EQ(w->txtNomor->text(), "1226010002");

    w->flexgrid->setColumnWidth(2, 111);
    bpiutang1::Fill(boxes(), CustomerReceivables::Open(folder->db(), "C2"), &screenBox);
    EXPECT_EQ(Windows::find<bpiutang1>(), w.data());
    EXPECT_EQ(w->flexgrid->rowCount(), 1);
    EXPECT_EQ(w->flexgrid->columnWidth(2), 111);
    QTest::mouseClick(w->Command4p, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);

    // The opener closed while the window stayed open: closing still works.
    auto* gone = new QLineEdit;
    bpiutang1::Fill(boxes(), CustomerReceivables::Open(folder->db(), "C1"), gone);
    delete gone;
    w = Windows::find<bpiutang1>();
    QTest::mouseClick(w->Command4p, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

TEST_F(ReceivablesTest, PrintingTwiceListsTheGridRowsOnly)
{
    folder->exec("INSERT INTO temp_report (t1, t2, n1) VALUES ('other', 'station', 5)");
    bpiutang1* w = bpiutang1::Fill(boxes(), CustomerReceivables::Open(folder->db(), "C1"), nullptr);
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(w->cmdcetak, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w->P1->isVisible());
        EXPECT_EQ(folder->scalar("SELECT group_concat(t1 || '/' || t2 || '/' || n1, ';') FROM temp_report").toString(),
                  "1226010001/2026-12-01/1000.5;1226010002/2026-12-02/200.0");
        ReportPreview* p = ReportPreview::find("piutang");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->document()->data().rows.size(), 2u);
    }
    EXPECT_TRUE(folder->messages().boxes.empty());
}

}  // namespace
