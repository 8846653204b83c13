// The customer windows over the sample shop as a user reaches them (run once more on a
// real X server by the ctest customers_windows_on_xvfb): the list under the editor, the
// sales screen's receivables window with a reprint from it, the voucher card filled.
#include <QTableView>
#include <QTest>

#include "core/CustomerReceivables.h"
#include "customers/Dpelanggan.h"
#include "customers/Isipelanggan.h"
#include "customers/KartuV.h"
#include "reports/engine/ReportPreview.h"
#include "support/ProgramFolder.h"
#include "ui/PaymentPeers.h"
#include "ui/Windows.h"

namespace {

class SampleShopCustomersTest : public ProgramFolderTest {
protected:
    DbContent content() const override { return DbContent::Sample; }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // What the sample lacks for these windows: a password, receivables, vouchers.
        folder->exec("UPDATE pelanggan SET pass = 'rahasia' WHERE kode = 'P0002'");
        folder->exec("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, no_ref, keterangan, debet, kredit, "
                     "sisa, Status) VALUES ('PT01', '2026-12-07', 'P0002', '1226030001', 'Nota 1', 31000, 0, "
                     "31000, 'b')");
        folder->exec("INSERT INTO voucher (nomor, tanggal, kode_pelanggan, nama_pelanggan, ket, Mutasi, sisa) "
                     "VALUES ('V1', '2026-12-01', 'P0002', 'Budi Santoso', 'Voucher', 50000, 50000), "
                     "('V2', '2026-12-07', 'P0002', 'Budi Santoso', 'Pakai', -20000, 30000)");
        folder->clock().set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        list = Windows::show<Dpelanggan>();
        for (int r = 0; r < list->model->rowCount(); ++r)
            if (list->model->text(r, 1) == "P0002") list->flexgrid->setCurrentIndex(list->model->index(r, 1));
        folder->messages().clear();
    }
    void TearDown() override
    {
        Windows::closeAll();
        if (ReportPreview* p = ReportPreview::find("DataReport2")) delete p;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
    Dpelanggan* list = nullptr;
};

TEST_F(SampleShopCustomersTest, EditorOverTheList)
{
    QTest::mouseClick(list->Command6, Qt::LeftButton);
    Isipelanggan* editor = Windows::find<Isipelanggan>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(editor->txtkode->text(), "P0002");
    EXPECT_EQ(editor->txtnama->text(), "Budi Santoso");
    EXPECT_EQ(folder->messages().texts(), QStringList());
}

TEST_F(SampleShopCustomersTest, ReceivablesWindowAndAReprintFromIt)
{
    PaymentPeers::ShowReceivables({"P0002", "Budi Santoso", "2,000,000.00", "31,000.00", "1,969,000.00",
                                   CustomerReceivables::Load(folder->db(), "P0002")});
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "bpiutang1" && top->isVisible()) window = top;
    ASSERT_TRUE(window);
    auto* grid = window->findChild<QTableView*>(QStringLiteral("flexgrid"));
    ASSERT_TRUE(grid);
    ASSERT_GE(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "1226030001");
    const QPoint at = grid->visualRect(grid->model()->index(1, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    ReportPreview* preview = ReportPreview::find("DataReport2");
    ASSERT_TRUE(preview) << folder->messages().texts().join("; ").toStdString();
    EXPECT_TRUE(preview->isVisible());
}

TEST_F(SampleShopCustomersTest, VoucherCardFilled)
{
    QTest::mouseClick(list->cmdkartuv, Qt::LeftButton);
    KartuV* card = Windows::find<KartuV>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Text1->text(), "P0002");
    card->DTPicker1->setDate(QDate(2026, 12, 1));
    QTest::mouseClick(card->Tampilkan, Qt::LeftButton);
    EXPECT_EQ(card->flexgrid->rowCount(), 2);
    EXPECT_EQ(card->Text5->text(), "30,000.00");
    EXPECT_EQ(folder->messages().texts(), QStringList());
}

}  // namespace
