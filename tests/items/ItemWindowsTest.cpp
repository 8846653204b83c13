#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "core/GlobalSettings.h"
#include "items/BarangH.h"
#include "items/DGrup.h"
#include "items/Dbarang.h"
#include "items/Ddep.h"
#include "items/Isibarang.h"
#include "platform/GridCells.h"
#include "support/ProgramFolder.h"
#include "ui/CleanText.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

class ItemWindowsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::instance().IntegratedMode = false;
        folder->exec("DELETE FROM barang");
        folder->exec("DELETE FROM TBL_GROUP");
        folder->exec("DELETE FROM TBL_DEPT");
        folder->db()->execScript(R"(
INSERT INTO barang (kode, barcode, nama, nunit, harga_jual, harga_jual1, harga_jual2, jumlah_akhir, jumlah_etalase, Status)
VALUES ('B02', '899', 'Sabun', 'PCS', 1500000, 2, 3, 5, 2.5, 'Aktif'),
       ('A01', NULL, 'Teh', 'BKS', 2000, 0, 0, 0, 0, 'Aktif'),
       ('C03', NULL, 'Kopi', 'PCS', 1000, 0, 0, 1, 1, 'Tidak Aktif');
INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP) VALUES ('G1', 'MAKANAN'), ('G2', 'MAKANAN'), ('G3', 'MINUMAN');
INSERT INTO TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT) VALUES ('D1', 'G1', 'ROTI');
)");
    }
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GlobalSettings::instance().IntegratedMode = false;
        ProgramFolderTest::TearDown();
    }
    static QString cell(Dbarang* w, int row, int col) { return w->model->cellText(row, col); }
};

TEST_F(ItemWindowsTest, ListShowsActiveItemsByCodeAndSearches)
{
    Dbarang* w = Windows::show<Dbarang>();
    ASSERT_EQ(w->model->rowCount(), 2);
    EXPECT_EQ(w->windowTitle(), "Daftar Barang");
    EXPECT_TRUE(w->flexgrid->isColumnHidden(0));
    const QStringList row1 = {"2", "B02", "899", "Sabun", "5", "2.5", "PCS", "1,500,000.00", "2.00", "3.00"};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(cell(w, 1, c), row1[c]) << c;
    EXPECT_EQ(cell(w, 0, 2), " ");  // null barcode
    EXPECT_EQ(w->selectedCode(), "A01");  // first row current after a fill

    w->Text1->setText("sab");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    ASSERT_EQ(w->model->rowCount(), 1);
    EXPECT_EQ(w->selectedCode(), "B02");

    w->Text1->setText("kopi");  // inactive: no match, grid kept, text selected
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data Tidak Ditemukan!"});
    EXPECT_EQ(w->model->rowCount(), 1);
    EXPECT_EQ(w->Text1->selectedText(), "kopi");

    QTest::mouseClick(w->Command3, Qt::LeftButton);  // REFRESH
    EXPECT_EQ(w->model->rowCount(), 2);
    EXPECT_TRUE(w->Text1->text().isEmpty());

    QTest::mouseClick(w->Command4, Qt::LeftButton);  // CEK HPP
    EXPECT_EQ(folder->messages().boxes.back().text, " Maaf, hanya ada di Kelvorant Accounting.");
}

TEST_F(ItemWindowsTest, ListShowsEveryItemBeyond199)
{
    for (int i = 0; i < 248; ++i)
        folder->exec("INSERT INTO barang (kode, nama, Status) VALUES (?, 'x', 'Aktif')",
                     {QStringLiteral("Z%1").arg(i, 3, 10, QChar('0'))});
    Dbarang* w = Windows::get<Dbarang>();  // filled, not shown
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->model->rowCount(), 250);
    EXPECT_EQ(cell(w, 198, 0), "199");
    EXPECT_EQ(cell(w, 199, 0), "");
}

TEST_F(ItemWindowsTest, IntegratedModeGreysNewItemAndCostCheck)
{
    GlobalSettings::instance().IntegratedMode = true;
    Dbarang* w = Windows::show<Dbarang>();
    EXPECT_FALSE(w->cmdisi->isEnabled());
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_EQ(w->cmdisi->backColor(), QColor(198, 198, 198));
    EXPECT_TRUE(w->Command2->isEnabled());
}

TEST_F(ItemWindowsTest, NewItemChecksKonversiAndSaves)
{
    Windows::show<Dbarang>();
    Isibarang* w = Windows::show<Isibarang>();
    EXPECT_EQ(w->Text1->text(), "-");
    QTest::keyClicks(w->txtbeli, "a1b2.-");
    QCoreApplication::processEvents();
    // No letter dropped to make a number (the save refuses the text); a price is never below 0.
    EXPECT_EQ(w->txtbeli->text(), "0.00a1b2.");
    EXPECT_EQ(folder->messages().texts(), QStringList {"Maaf, angka tidak boleh kurang dari 0 !!"});
    const struct {
        QString konversi;
        bool refused;
    } cases[] = {{"0", true}, {"0.5", true}, {"", true}, {"1.2.3", true}, {"1", false}};
    for (const auto& c : cases) {
        w->clear();
        w->txtkode->setText("N1");
        w->txtnama->setText("Baru");
        w->txtbeli->setText("1,250.00");
        w->txtjumlah->setText("4");
        w->konversi->setText(c.konversi);
        folder->messages().boxes.clear();
        QTest::mouseClick(w->cmdsimpan, Qt::LeftButton);
        if (c.refused) {
            ASSERT_EQ(folder->messages().texts(), QStringList {"Konversi Minimal 1 "}) << c.konversi.toStdString();
            EXPECT_EQ(folder->messages().boxes[0].title, "Pesan");
        } else {
            EXPECT_TRUE(folder->messages().boxes.empty());
        }
    }
    EXPECT_EQ(folder->scalar("SELECT total_beli FROM barang WHERE kode = 'N1'").toDouble(), 5000);
    EXPECT_EQ(w->Text1->text(), "N1");
    EXPECT_TRUE(w->txtkode->text().isEmpty());
    EXPECT_EQ(Windows::find<Dbarang>()->model->rowCount(), 3);

    w->txtkode->setText("n1");  // the code check on leaving the box
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->txtkode, &leave);
    ASSERT_FALSE(folder->messages().boxes.empty());
    EXPECT_EQ(folder->messages().boxes.back().text, "Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! ");
    EXPECT_EQ(folder->messages().boxes.back().title, "PESAN");

    // One Simpan with the used code, the focus coming from the code box: one message.
    w->show();
    QApplication::setActiveWindow(w);
    w->txtnama->setText("Baru Lagi");
    w->konversi->setText("1");
    w->txtkode->setFocus();
    folder->messages().clear();
    w->cmdsimpan->setFocus(Qt::MouseFocusReason);
    w->cmdsimpan->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(folder->messages().texts(), QStringList {"Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! "});
}

TEST_F(ItemWindowsTest, NewItemQuantityLockAndMissingLastCodeRow)
{
    const struct {
        const char* name;
        const char* ubahharga;
        double stored;  // jumlah_akhir of the saved item
    } cases[] = {{"quantity open", "n", 4}, {"quantity locked", "y", 0}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder->exec("UPDATE tambahan SET Status = ? WHERE aplikasi = 'ubahharga'", {QString::fromLatin1(c.ubahharga)});
        folder->exec("DELETE FROM tambahan WHERE Status = 'br'");  // the last-code row is missing
        Isibarang* w = Windows::show<Isibarang>();
        EXPECT_EQ(w->Text1->text(), "-");
        EXPECT_EQ(w->txtjumlah->isEnabled(), c.stored != 0);
        const QString kode = QStringLiteral("Q%1").arg(++n);
        w->txtkode->setText(kode);
        w->txtnama->setText("Baru");
        w->txtjumlah->setText("4");
        w->konversi->setText("1");
        QTest::mouseClick(w->cmdsimpan, Qt::LeftButton);
        EXPECT_TRUE(folder->messages().boxes.empty()) << folder->messages().texts().join('|').toStdString();
        EXPECT_EQ(folder->scalar("SELECT jumlah_akhir FROM barang WHERE kode = ?", {kode}).toDouble(), c.stored);
        EXPECT_EQ(folder->scalar("SELECT aplikasi FROM tambahan WHERE Status = 'br'").toString(), kode);
        EXPECT_EQ(w->Text1->text(), kode);
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ItemWindowsTest, ListHeadingsAndAccountNamesAreWholeAtTheirDesignedSizes)
{
    // The headings are Calibri bold in columns narrower than some of them: each is drawn
    // whole, at its size or smaller.
    Dbarang* list = Windows::show<Dbarang>();
    QHeaderView* header = list->flexgrid->horizontalHeader();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 1; c < 10; ++c) {
        const QString caption = list->model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const QFont font = list->model->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Carlito"));
        EXPECT_LE(QFontMetricsF(font, header).horizontalAdvance(caption), header->sectionSize(c) - margins);
    }
    // The read-only account names: the text does not scroll within its box, so neither
    // end is cut.
    Isibarang* w = Windows::show<Isibarang>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (QLineEdit* e : {w->pb, w->pp, w->ph}) {
        SCOPED_TRACE(e->text().toStdString());
        e->setCursorPosition(0);
        const int start = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        e->setCursorPosition(int(e->text().size()));
        const int end = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        EXPECT_NEAR(end - start, QFontMetricsF(e->font(), e).horizontalAdvance(e->text()), 2);
        EXPECT_LE(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), e->contentsRect().right());
    }
}

TEST_F(ItemWindowsTest, GroupWindowsModesAndRemovedRows)
{
    DGrup* list = Windows::show<DGrup>();
    ASSERT_EQ(list->flexgrid->rowCount(), 3);
    QTest::mouseClick(list->cmdEdit, Qt::LeftButton);
    QPointer<DGrupT> t = Windows::find<DGrupT>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text1->text(), "G1");
    EXPECT_TRUE(t->Text1->isReadOnly());
    EXPECT_EQ(t->Label8->text(), "Update Group");
    EXPECT_TRUE(t->cmdUpdate->isVisibleTo(t));
    EXPECT_FALSE(t->Command1->isVisibleTo(t));

    QTest::mouseClick(list->Command1, Qt::LeftButton);  // TAMBAH switches the mode and empties
    EXPECT_FALSE(t->Text1->isReadOnly());
    EXPECT_TRUE(t->Text1->text().isEmpty());
    EXPECT_EQ(t->Label8->text(), "Tambah Group");
    EXPECT_FALSE(t->cmdUpdate->isVisibleTo(t));
    t->Text1->setText("G4");
    t->Text2->setText("SUSU");
    QTest::mouseClick(t->Command1, Qt::LeftButton);
    EXPECT_EQ(list->flexgrid->rowCount(), 4);
    t->Text1->setText("g4");
    t->Text2->setText("X");
    QTest::mouseClick(t->Command1, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts().back(), "Kode tersebut sudah dipakai !");

    folder->exec("DELETE FROM TBL_GROUP WHERE KD_GROUP = 'G1'");  // another station
    list->flexgrid->setCurrentCell(0, 1);
    QTest::mouseClick(list->cmdEdit, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts().back(), "Data Tidak Ditemukan!");
    EXPECT_EQ(list->flexgrid->rowCount(), 3);
}

TEST_F(ItemWindowsTest, DeletingTheLastGroupEmptiesTheGrid)
{
    folder->exec("DELETE FROM TBL_GROUP WHERE KD_GROUP <> 'G1'");
    DGrup* list = Windows::show<DGrup>();
    folder->messages().script = {MsgAnswer::Yes};
    QTest::mouseClick(list->cmdhapus, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), (QStringList {"HAPUS DATA?", "Tidak ada data ! "}));
    EXPECT_EQ(list->flexgrid->rowCount(), 0);
}

TEST_F(ItemWindowsTest, DepartmentGroupListsPairByPosition)
{
    Ddep* list = Windows::show<Ddep>();
    QTest::mouseClick(list->Command1, Qt::LeftButton);
    DdepT* t = Windows::find<DdepT>();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->Combo2->count(), 3);
    t->Combo2->setCurrentIndex(1);
    emit t->Combo2->activated(1);  // the second "MAKANAN"
    EXPECT_EQ(t->Combo1->currentText(), "G2");
    t->Text1->setText("D1");
    t->Text2->setText("ROTI");
    QTest::mouseClick(t->Command1, Qt::LeftButton);  // same code and name in another group
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_EQ(list->flexgrid->rowCount(), 2);
    t->Combo1->setEditText("ZZ");
    t->Text1->setText("D5");
    t->Text2->setText("X");
    QTest::mouseClick(t->Command1, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Kode grup tersebut tidak ada !"});
}

// A refused save keeps the entry window open with what was typed; a department removed
// elsewhere while its update was open is said, and the window closes on it as on a save.
TEST_F(ItemWindowsTest, DepartmentEntrySaysWhyASaveIsRefused)
{
    Ddep* list = Windows::show<Ddep>();
    QTest::mouseClick(list->Command1, Qt::LeftButton);
    QPointer<DdepT> t = Windows::find<DdepT>();
    ASSERT_TRUE(t);
    t->Text1->setText("D2");
    QTest::mouseClick(t->Command1, Qt::LeftButton);  // no name
    t->Text2->setText("ROTI");  // the first group's department has that name
    QTest::mouseClick(t->Command1, Qt::LeftButton);
    ASSERT_EQ(folder->messages().texts(),
              (QStringList {"Data harus dilengkapi ! ", "Departemen dengan grup dan nama tersebut sudah ada !"}));
    EXPECT_EQ(folder->messages().boxes[0].title, "Pesan");
    EXPECT_EQ(t->Text1->text(), "D2");
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(list->flexgrid->rowCount(), 1);

    folder->messages().clear();
    list->flexgrid->setCurrentCell(0, 1);
    QTest::mouseClick(list->cmdEdit, Qt::LeftButton);
    folder->exec("DELETE FROM TBL_DEPT");  // another station
    t->Text2->setText("ROTI TAWAR");
    QTest::mouseClick(t->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data Tidak Ditemukan!"});
    EXPECT_TRUE(!t || !t->isVisible());
    EXPECT_EQ(list->flexgrid->rowCount(), 0);
}

TEST_F(ItemWindowsTest, DeletedItemsShowPairsAndAnEmptyRow)
{
    folder->exec("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, status) VALUES ('1', 'Z1', 'A', 'x'), "
                 "('2', 'Z1', 'A', 'x'), ('3', 'Z1', 'B', 'x')");
    BarangH* w = Windows::show<BarangH>();
    EXPECT_EQ(w->flexgrid->rowCount(), 3);
    EXPECT_EQ(CellText(w->flexgrid, 2, 0), "");
    // Centred on the screen.
    EXPECT_LE((w->geometry().center() - w->screen()->availableGeometry().center()).manhattanLength(), 1)
        << w->geometry().x() << "," << w->geometry().y();
}

}  // namespace

namespace {

// Hostile numbers in the new item's boxes: the save names the box and stores nothing, and
// leaving a price box never turns the text into "0.00".
TEST_F(ItemWindowsTest, NewItemRefusesNumbersThatDoNotReadNamingTheBox)
{
    Windows::show<Dbarang>();
    Isibarang* w = Windows::show<Isibarang>();
    const QString negative = QStringLiteral("Maaf, angka tidak boleh kurang dari 0 !!");
    const struct {
        QLineEdit* box;
        QString text;
        QString message;
    } cases[] = {
        {w->txtbeli, "1.250.000", "Harga Beli harus berisi angka !"},
        {w->txtjual, "12-5", "Harga Jual harus berisi angka !"},
        {w->txtjual, QString(10000, QLatin1Char('9')), "Harga Jual harus berisi angka !"},
        {w->txtbeli, "-5", "Harga Beli : " + negative},
        {w->txtjual, "1,000,000,000,001", "Harga Jual : Maaf, angka terlalu besar, paling banyak 1,000,000,000,000 !!"},
        {w->txtjumlah, "2,000,000", "Jumlah : Maaf, angka terlalu besar, paling banyak 1,000,000 !!"},
        {w->txtstok, "-1", "Minimum Level : " + negative},
        {w->konversi, "2000000", "Konversi : Maaf, angka terlalu besar, paling banyak 1,000,000 !!"},
    };
    const int before = folder->scalar("SELECT count(*) FROM barang").toInt();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(30).toStdString());
        w->clear();
        w->txtkode->setText("N9");
        w->txtnama->setText("Baru");
        c.box->setText(c.text);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(c.box, &leave);
        EXPECT_EQ(c.box->text(), c.text);
        folder->messages().clear();
        QTest::mouseClick(w->cmdsimpan, Qt::LeftButton);
        EXPECT_EQ(folder->messages().texts(), QStringList {c.message});
        EXPECT_EQ(w->focusWidget(), c.box);
    }
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM barang").toInt(), before);
    w->txtbeli->setText("1250");  // a number that reads is rewritten
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->txtbeli, &leave);
    EXPECT_EQ(w->txtbeli->text(), "1,250.00");
}

// Control characters pasted into a code or a name never reach the table; quotes and
// long texts are stored as the boxes hold them.
TEST_F(ItemWindowsTest, PastedControlCharactersAreRemovedFromCodeAndName)
{
    Windows::show<Dbarang>();
    Isibarang* w = Windows::show<Isibarang>();
    const char raw[] = {'A', 0x09, 'B', 0x0A, 'C', 0x0D, 'D', 0x01, 0x1B, 'p', 0x00, 0x19};
    QGuiApplication::clipboard()->setText(QString::fromLatin1(raw, sizeof raw));
    w->txtkode->paste();
    EXPECT_EQ(w->txtkode->text(), "ABCDp");
    w->txtnama->setText("abc");
    w->txtnama->setCursorPosition(1);
    QGuiApplication::clipboard()->setText("\tX\n");
    w->txtnama->paste();
    EXPECT_EQ(w->txtnama->text(), "aXbc");
    EXPECT_EQ(w->txtnama->cursorPosition(), 2);  // the cursor stays after what was pasted
    w->txtnama->clear();
    // A paste longer than the box is refused whole, never cut; one that fits once its
    // control characters are out is taken.
    QGuiApplication::clipboard()->setText(QStringLiteral("Teh \"Manis\"\t'O\x7f") + QString(10000, QLatin1Char('x')));
    w->txtnama->paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txtnama->text(), "");
    EXPECT_EQ(folder->messages().texts(), QStringList {TooLongMessage(100)});
    folder->messages().clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("Teh \"Manis\"\t'O\x7f") + QString(87, QLatin1Char('x')));
    w->txtnama->paste();
    const QString name = QStringLiteral("Teh \"Manis\"'O") + QString(87, QLatin1Char('x'));
    EXPECT_EQ(w->txtnama->text(), name);
    QTest::mouseClick(w->cmdsimpan, Qt::LeftButton);
    EXPECT_TRUE(folder->messages().boxes.empty()) << folder->messages().texts().join('|').toStdString();
    EXPECT_EQ(folder->scalar("SELECT hex(kode) FROM barang WHERE nama = ?", {name}).toString(), "4142434470");
}

TEST_F(ItemWindowsTest, ItemListNormalPriceReadsStrictlyAndEscClosesTheList)
{
    Dbarang* w = Windows::show<Dbarang>();
    w->Text2->setVisible(true);
    const struct {
        QString text;
        QString after;
        QStringList messages;
    } cases[] = {
        {"12-5", "12-5", {"Maaf, yang Anda masukkan bukan angka !!"}},
        {"-5", "-5", {"Maaf, angka tidak boleh kurang dari 0 !!"}},
        {"1,000,000,000,001", "1,000,000,000,001", {"Maaf, angka terlalu besar, paling banyak 1,000,000,000,000 !!"}},
        {"1500", "1,500.00", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        folder->messages().clear();
        w->Text2->setText(c.text);
        QTest::keyClick(w->Text2, Qt::Key_Return);
        EXPECT_EQ(w->Text2->text(), c.after);
        EXPECT_EQ(folder->messages().texts(), c.messages);
    }
    w->activateWindow();
    w->Text1->setFocus();
    QTest::keyClick(w->Text1, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(ItemWindowsTest, DepartmentCaptionsNamesAndEnterWalk)
{
    Ddep* list = Windows::show<Ddep>();
    EXPECT_EQ(list->Label3->objectName(), "Label3");
    EXPECT_EQ(list->Label3->text(), "Daftar Departemen");
    EXPECT_EQ(list->Label1->objectName(), "Label1");
    EXPECT_EQ(list->Label1->text(), "Pencarian Data :");
    EXPECT_EQ(list->flexgrid->horizontalHeaderItem(1)->text(), "Kode Dept.");

    QTest::mouseClick(list->Command1, Qt::LeftButton);
    DdepT* t = Windows::find<DdepT>();
    ASSERT_TRUE(t);
    const std::pair<QLabel*, const char*> captions[]
        = {{t->Label2, "Kode Dept."}, {t->Label1, "Kode Grup"}, {t->Label4, "Nama Grup"}, {t->Label3, "Nama Dept."}};
    for (const auto& [label, text] : captions) EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
    EXPECT_EQ(t->focusWidget(), t->Combo2);
    for (QWidget* next : {static_cast<QWidget*>(t->Combo1), static_cast<QWidget*>(t->Text2),
                          static_cast<QWidget*>(t->Text1), static_cast<QWidget*>(t->Command2)}) {
        QTest::keyClick(t->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(t->focusWidget(), next) << next->objectName().toStdString();
    }

    list->flexgrid->setCurrentCell(0, 1);
    QTest::mouseClick(list->cmdEdit, Qt::LeftButton);  // update: name, code, KELUAR
    EXPECT_EQ(t->focusWidget(), t->Text2);
    EXPECT_TRUE(t->Text1->isReadOnly());
    for (QWidget* next : {static_cast<QWidget*>(t->Text1), static_cast<QWidget*>(t->Command2)}) {
        QTest::keyClick(t->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(t->focusWidget(), next) << next->objectName().toStdString();
    }
}

}  // namespace
