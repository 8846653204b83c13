#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "core/GlobalSettings.h"
#include "core/ItemEdits.h"
#include "items/Dbarang.h"
#include "platform/NumberFormat.h"
#include "settings/Dperkiraan_sok.h"
#include "stock/Kbarang.h"
#include "support/ProgramFolder.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

class KbarangTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::instance().IntegratedMode = false;
        GlobalSettings::instance().Text2 = "ADMIN";
        reset();
    }
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
    void reset()
    {
        folder->exec("DELETE FROM barang");
        folder->exec("DELETE FROM keluar_masuk2");
        folder->exec("DELETE FROM TDL_DETAILTRANSAKSI");
        folder->exec("DELETE FROM TBL_TRANSAKSI");
        folder->exec("UPDATE status SET Status = 'y'");
        folder->exec(
            "INSERT INTO barang (kode, nama, nunit, bunit, konversi, harga_jual, jumlah_etalase, jumlah_akhir, "
            "stok_min, perkiraan_barang, deskripsi_barang, Status, manual) "
            "VALUES ('A1', 'SABUN', 'PCS', 'PAK', 12, 2500, 4, 10, 3, '1-100', 'Persediaan', 'Aktif', 1)");
    }
    Kbarang* open()
    {
        Dbarang* list = Windows::show<Dbarang>();
        list->isi_data();
        list->flexgrid->setCurrentIndex(list->model->index(0, 1));
        QTest::mouseClick(list->cmdkoreksi, Qt::LeftButton);
        return Windows::find<Kbarang>();
    }
    QVariant q(const QString& sql) { return folder->scalar(sql); }
    QString item()
    {
        return q("SELECT nama || '/' || konversi || '/' || jumlah_akhir || '/' || Status || '/' || manual FROM barang")
            .toString();
    }
    QString ledger()
    {
        return q("SELECT group_concat(r, ' | ') FROM (SELECT namaP || '/' || satuan || '/' || keluar || '/' || masuk "
                 "|| '/' || harga || '/' || sisa AS r FROM keluar_masuk2 ORDER BY id)")
            .toString();
    }
    QString lock() { return q("SELECT Status FROM status WHERE transaksi = 'simpan'").toString(); }
};

TEST_F(KbarangTest, KoreksiFillsTheWindowWithTheWarehouseQuantity)
{
    Kbarang* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtkode->text(), "A1");
    EXPECT_EQ(w->txtjual->text(), "2,500.00");
    EXPECT_EQ(w->pbarang->text() + "/" + w->pb->text(), "1-100/Persediaan");
    EXPECT_EQ(w->normal2->text() + "/" + w->big2->text(), "PCS/PAK");
    EXPECT_EQ(w->konversi->text(), "12");
    EXPECT_EQ(w->txtjumlah->text(), "10");
    EXPECT_EQ(w->Text1->text(), "10");
    EXPECT_EQ(w->Text2->text(), "14");
    EXPECT_EQ(w->Text3->text(), "2,500.00");
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_TRUE(w->normal1->isReadOnly());
    EXPECT_TRUE(w->txtjumlah->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->txtnama);
    w->big1->setText("DUS");
    EXPECT_EQ(w->big2->text(), "DUS");
}

// "1e5" typed into the price is no number: it stays as typed (no letter dropped to make
// "15"), leaving the box says why, and "Update" refuses it naming the box; the price
// stored stays what it was.
TEST_F(KbarangTest, ATypedPriceThatIsNoNumberIsRefusedNeverStoredAsWhatIsLeftOfIt)
{
    Kbarang* w = open();
    ASSERT_TRUE(w);
    w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
    w->txtjual->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtjual));
    w->txtjual->selectAll();
    QTest::keyClicks(w->txtjual, QStringLiteral("1e5"));
    EXPECT_EQ(w->txtjual->text(), QStringLiteral("1e5"));
    folder->messages().clear();
    QTest::keyClick(w->txtjual, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(folder->messages().texts(), QStringList {kNotANumberMessage});
    EXPECT_EQ(w->txtjual->text(), QStringLiteral("1e5"));
    folder->messages().clear();
    QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(folder->messages().boxes.empty());
    EXPECT_TRUE(folder->messages().boxes[0].text.startsWith(QStringLiteral("Isi Harga Jual dengan angka yang benar !")))
        << folder->messages().boxes[0].text.toStdString();
    EXPECT_EQ(q("SELECT harga_jual FROM barang").toDouble(), 2500);
}

// An item is never stored without a name: emptied (or only blanks), the correction is
// refused as a new item would be, nothing written, the window left open.
TEST_F(KbarangTest, AnEmptiedNameIsRefused)
{
    for (const char* name : {"", "   "}) {
        SCOPED_TRACE(name);
        QPointer<Kbarang> w = open();
        folder->messages().clear();
        w->txtnama->setText(name);
        w->txtjumlah->setText("7");
        QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
        ASSERT_EQ(folder->messages().boxes.size(), 1u);
        EXPECT_EQ(folder->messages().boxes[0].text, "Data harus dilengkapi ! ");
        EXPECT_EQ(folder->messages().boxes[0].title, "Pesan");
        EXPECT_EQ(w->focusWidget(), w->txtnama);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(item(), "SABUN/12.0/10.0/Aktif/1.0");
        EXPECT_EQ(ledger(), "");
        EXPECT_EQ(lock(), "y");
    }
    // The store refuses such a save too, whichever window sends it.
    ItemSave s;
    s.kode = "A1";
    s.loaded = *ItemEdits::Load(folder->db(), "A1");
    s.columns = {{"nama", QString(" ")}};
    EXPECT_EQ(ItemEdits::Save(folder->db(), s).result, ItemEdits::Result::NameMissing);
    EXPECT_EQ(item(), "SABUN/12.0/10.0/Aktif/1.0");
    EXPECT_EQ(lock(), "y");
}

TEST_F(KbarangTest, ConversionBelowOneOrUnreadableIsRefused)
{
    struct Case {
        const char* text;
        bool saved;
    };
    for (const Case& c : {Case {"0", false}, Case {"0.5", false}, Case {"1,5", false}, Case {"abc", false},
                          Case {"", false}, Case {"1", true}, Case {"1,000", true}}) {
        SCOPED_TRACE(c.text);
        reset();
        folder->messages().clear();
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPointer<Kbarang> w = open();
        w->konversi->setText(c.text);
        QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
        if (c.saved) {
            EXPECT_TRUE(folder->messages().boxes.empty());
            EXPECT_DOUBLE_EQ(q("SELECT konversi FROM barang").toDouble(), ParseNumber(c.text).value());
            continue;
        }
        ASSERT_EQ(folder->messages().boxes.size(), 1u);
        EXPECT_EQ(folder->messages().boxes[0].text, "Konversi Minimal 1 ");
        EXPECT_EQ(folder->messages().boxes[0].title, "Pesan");
        EXPECT_EQ(w->focusWidget(), w->konversi);
        EXPECT_EQ(item(), "SABUN/12.0/10.0/Aktif/1.0");
    }
}

TEST_F(KbarangTest, DeactivationIsRefusedWhileTheItemIsInUse)
{
    struct Case {
        const char* name;
        const char* setup;
        const char* text;
    };
    const Case cases[] = {
        {"shelf stock", "UPDATE barang SET jumlah_etalase = 2, jumlah_akhir = 0",
         "Tidak bisa dinon-aktifkan. Persediaan barang di gudang / etalase masih ada !"},
        {"unposted line",
         "UPDATE barang SET jumlah_etalase = 0, jumlah_akhir = 0;"
         "INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, Status) VALUES ('T1', 'A1', 'b')",
         "Tidak bisa dinon-aktifkan. Data jumlah barang masih belum di-Update ! "},
        {"not imported",
         "UPDATE barang SET jumlah_etalase = 0, jumlah_akhir = 0;"
         "INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, Status) VALUES ('T1', 'A1', 's');"
         "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, status) VALUES ('T1', 'b')",
         "Tidak bisa dinon-aktifkan. Masih ada transaksi barang yang belum di-Import !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        folder->db()->execScript(c.setup);
        const QString before = item();
        folder->messages().clear();
        Kbarang* w = open();
        w->txtnama->setText("SABUN LAMA");
        w->Check1->setChecked(true);
        QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
        ASSERT_EQ(folder->messages().boxes.size(), 1u);
        EXPECT_EQ(folder->messages().boxes[0].text, c.text);
        EXPECT_EQ(folder->messages().boxes[0].title, kAppTitle);  // no title of its own
        EXPECT_EQ(item(), before);
        EXPECT_EQ(ledger(), "");
        EXPECT_EQ(lock(), "y");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtnama->text(), "SABUN LAMA");
    }
}

TEST_F(KbarangTest, DeactivatingAndReactivating)
{
    folder->exec("UPDATE barang SET jumlah_etalase = 0, jumlah_akhir = 0");
    QPointer<Kbarang> w = open();
    w->Check1->setChecked(true);
    QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_EQ(item(), "SABUN/12.0/0.0/Tidak Aktif/0.0");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(Windows::find<Dbarang>()->model->rowCount(), 0);  // the reloaded list no longer shows it

    // Unticking an inactive item makes it active without any check.
    folder->exec("UPDATE barang SET jumlah_etalase = 5");
    Kbarang* again = Windows::get<Kbarang>();
    again->OpenItemCorrection("A1");
    EXPECT_TRUE(again->Check1->isChecked());
    again->Check1->setChecked(false);
    QTest::mouseClick(again->cmdupdate, Qt::LeftButton);
    EXPECT_EQ(item(), "SABUN/12.0/0.0/Aktif/0.0");
}

TEST_F(KbarangTest, WarehouseCorrectionWritesALedgerRow)
{
    Kbarang* w = open();
    w->txtjumlah->setText("7");
    QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_EQ(item(), "SABUN/12.0/7.0/Aktif/0.0");
    EXPECT_EQ(ledger(), "Edit (Gd) by: ADMIN/PCS/3.0/0.0/2500.0/11.0");
    EXPECT_EQ(q("SELECT jumlah_etalase FROM barang").toDouble(), 4);
}

TEST_F(KbarangTest, QuantityLockAndSaveLock)
{
    folder->exec("DELETE FROM tambahan WHERE aplikasi = 'ubahharga'");
    folder->exec("INSERT INTO tambahan (aplikasi, Status) VALUES ('ubahharga', 'y')");
    Kbarang* w = open();
    EXPECT_FALSE(w->txtjumlah->isEnabled());
    w->txtjumlah->setText("99");
    folder->exec("UPDATE status SET Status = 'n'");
    QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text,
              "User lain sedang melakukan penyimpanan.\r\nTunggu beberapa saat lagi !!\r\n"
              "Jika tidak ada user lain yang sedang menyimpan,\r\nAnda perlu melakukan proses RESET dari MENU "
              "LAIN-LAIN.");
    EXPECT_EQ(folder->messages().boxes[0].icon, MsgIcon::Warning);
    EXPECT_EQ(lock(), "n");
    EXPECT_EQ(item(), "SABUN/12.0/10.0/Aktif/1.0");
    folder->exec("UPDATE status SET Status = 'y'");
    QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
    EXPECT_EQ(item(), "SABUN/12.0/10.0/Aktif/0.0");  // the quantity as loaded
    EXPECT_EQ(ledger(), "");
}

TEST_F(KbarangTest, AccountsComeFromThePickerAndEscLeaves)
{
    folder->exec(
        "INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES ('4-100', 'Penjualan', 'PENDAPATAN', 'D')");
    Kbarang* w = open();
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    Dperkiraan_sok* picker = Windows::find<Dperkiraan_sok>();
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->ListView1->rowCount(), 1);
    QTest::mouseClick(picker->slotButton("Command91"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ppendapatan->text() + "/" + w->pp->text(), "4-100/Penjualan");

    QPointer<Kbarang> alive = w;
    QTest::keyClick(w->txtnama, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_TRUE(Windows::find<Dbarang>()->isVisible());
    EXPECT_EQ(item(), "SABUN/12.0/10.0/Aktif/1.0");
}

}  // namespace

namespace {

// Hostile input over the correction's number boxes: set as it stands (a text that got
// past the keys), saved; refused naming the box, nothing written.
TEST_F(KbarangTest, NumbersOutOfBoundsAreRefusedNamingTheBox)
{
    struct Case {
        const char* box;
        QString text;
        QString message;  // the start of the one box shown
    };
    const QString tooLarge = QStringLiteral("Maaf, angka terlalu besar, paling banyak ");
    const Case cases[] = {
        {"txtjual", "-5", "Isi Harga Jual dengan angka yang benar !\r\nMaaf, angka tidak boleh kurang dari 0 !!"},
        {"txtjual", "1e23", "Isi Harga Jual dengan angka yang benar !"},
        {"txtjual", "100000000000000000000000", "Isi Harga Jual dengan angka yang benar !\r\n" + tooLarge},
        {"txtjual", "1.250.000", "Isi Harga Jual dengan angka yang benar !"},
        {"txtjual", QString(10000, QLatin1Char('9')), "Isi Harga Jual dengan angka yang benar !"},
        {"txtjumlah", "-5", "Isi Jumlah dengan angka yang benar !\r\nMaaf, angka tidak boleh kurang dari 0 !!"},
        {"txtjumlah", "2,000,000", "Isi Jumlah dengan angka yang benar !\r\n" + tooLarge + "1,000,000 !!"},
        {"txtstok", "-1", "Isi Minimum Level dengan angka yang benar !\r\nMaaf, angka tidak boleh"},
        {"txtstok", "'; DROP TABLE barang; --", "Isi Minimum Level dengan angka yang benar !"},
        {"konversi", "-5", "Konversi Minimal 1 "},
        {"konversi", "2000000", "Isi Konversi dengan angka yang benar !\r\n" + tooLarge + "1,000,000 !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text.left(30).toStdString());
        reset();
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPointer<Kbarang> w = open();
        folder->messages().clear();
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        box->setText(c.text);
        QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
        ASSERT_EQ(folder->messages().boxes.size(), 1u);
        EXPECT_TRUE(folder->messages().boxes[0].text.startsWith(c.message))
            << folder->messages().boxes[0].text.toStdString();
        EXPECT_EQ(w->focusWidget(), box);
        EXPECT_EQ(item(), "SABUN/12.0/10.0/Aktif/1.0");
        EXPECT_EQ(q("SELECT harga_jual || '/' || stok_min FROM barang").toString(), "2500.0/3.0");
        EXPECT_EQ(ledger(), "");
    }
}

}  // namespace
