#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "core/GlobalSettings.h"
#include "items/Dbarang.h"
#include "platform/NumberFormat.h"
#include "stock/Isibarang2.h"
#include "support/BoxInput.h"
#include "support/ProgramFolder.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

class Isibarang2Test : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::instance().IntegratedMode = false;
        GlobalSettings::instance().Text2 = "ADMIN";
        folder->exec("DELETE FROM TBL_GROUP");
        folder->exec("DELETE FROM TBL_DEPT");
        folder->db()->execScript(R"(
INSERT INTO barang (kode, nama, barcode, nunit, KD_GROUP, KD_DEPT, harga_jual, harga_jual1, harga_jual2, harga_jualBig,
                    harga_jualBig2, harga_jualBig3, jumlah_etalase, jumlah_akhir, discount, keterangan1, Status)
VALUES ('A1', 'SABUN', NULL, 'PCS', 'G2', 'D2', 1500, 1400, 1300, 18000, 17000, 16000, 5, 20, 0, NULL, 'Aktif'),
       ('B2', 'KOPI', '222', 'PCS', 'G9', 'D1', 1000, 0, 0, 0, 0, 0, 0, 0, 0, 'rak 1', 'Aktif');
INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP) VALUES ('G1', 'MAKANAN'), ('G2', 'MAKANAN'), ('G3', 'KOSONG');
INSERT INTO TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT)
VALUES ('D1', 'G1', 'ROTI'), ('D2', 'G2', 'ROTI'), ('D3', 'G2', 'KUE');
)");
    }
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GlobalSettings::instance().IntegratedMode = false;
        ProgramFolderTest::TearDown();
    }
    Isibarang2* open(const QString& kode = QStringLiteral("A1"), bool doubleClick = false)
    {
        Dbarang* list = Windows::show<Dbarang>();
        for (int r = 0; r < list->model->rowCount(); ++r)
            if (list->model->cellText(r, 1) == kode) list->flexgrid->setCurrentIndex(list->model->index(r, 1));
        if (doubleClick) {
            emit list->flexgrid->doubleClicked(list->flexgrid->currentIndex());
        } else {
            QTest::mouseClick(list->Command2, Qt::LeftButton);
        }
        return Windows::find<Isibarang2>();
    }
    QVariant q(const QString& sql) { return folder->scalar(sql); }
    QString ledger()
    {
        return q("SELECT group_concat(r, ' | ') FROM (SELECT namaP || '/' || waktu || '/' || keluar || '/' || masuk "
                 "|| '/' || harga || '/' || sisa AS r FROM keluar_masuk2 ORDER BY id)")
            .toString();
    }
    void update(Isibarang2* w) { QTest::mouseClick(w->Command1, Qt::LeftButton); }
};

TEST_F(Isibarang2Test, EditFillsTheEditor)
{
    for (bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick);
        Isibarang2* w = open("A1", doubleClick);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), "Edit Barang untuk Etalase");
        EXPECT_EQ(w->Frame1->title(), "Edit Data Barang");
        EXPECT_FALSE(w->cmdsimpan->isVisible());
        EXPECT_EQ(w->txtkode->text(), "A1");
        EXPECT_EQ(w->txtbarcode->text(), "-");
        EXPECT_EQ(w->ket1->text(), "-");
        EXPECT_EQ(w->namagrup->currentIndex(), 1);  // G2, not the first MAKANAN
        EXPECT_EQ(w->txtgrup->text(), "G2");
        EXPECT_EQ(w->txtdept->text(), "D2");
        EXPECT_EQ(w->namadept->currentText(), "ROTI");
        EXPECT_EQ(w->txtjual->text(), "1,500.00");
        EXPECT_EQ(w->txtjualb2->text(), "16,000.00");
        EXPECT_EQ(w->txtjumlah->text(), "5");
        EXPECT_EQ(w->txtjumlahg->text(), "20");
        EXPECT_EQ(w->Text1->text() + "/" + w->Text2->text() + "/" + w->Text3->text(), "5/20/25");
        EXPECT_EQ(w->Label9->text(), "PCS");
        EXPECT_EQ(w->Label11->text(), "Cover");  // the h1 row of the template
        EXPECT_FALSE(w->txtjumlah->isReadOnly());
        w->hide();
    }
    EXPECT_TRUE(folder->messages().boxes.empty());
}

// An item whose group or department row is missing opens with a warning naming it; its
// codes stay as stored, and an update keeps them.
TEST_F(Isibarang2Test, MissingItemGroupOrDepartmentIsNamedAndTheItemStillOpens)
{
    struct Case {
        const char* name;
        const char* setup;
        const char* text;
        const char* codes;  // txtgrup / txtdept, and what an update stores
    };
    const Case cases[] = {
        {"group missing", "", "Grup barang G9 tidak ditemukan !", "G9/D1"},
        {"department of another group", "UPDATE barang SET KD_GROUP = 'G2' WHERE kode = 'B2'",
         "Departemen D1 dari grup G2 tidak ditemukan !", "G2/D1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.setup) folder->exec(c.setup);
        folder->messages().clear();
        Isibarang2* w = open("B2");
        ASSERT_TRUE(w);
        ASSERT_EQ(folder->messages().boxes.size(), 1u);
        EXPECT_EQ(folder->messages().boxes[0].text, c.text);
        EXPECT_EQ(folder->messages().boxes[0].title, "Pesan");
        EXPECT_EQ(folder->messages().boxes[0].icon, MsgIcon::Warning);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtnama->text(), "KOPI");
        EXPECT_EQ(w->txtgrup->text() + "/" + w->txtdept->text(), c.codes);
        w->txtnama->setText("KOPI BUBUK");
        folder->messages().clear();
        update(w);
        EXPECT_EQ(folder->messages().texts(), QStringList());
        EXPECT_EQ(q("SELECT nama || '/' || KD_GROUP || '/' || KD_DEPT FROM barang WHERE kode = 'B2'").toString(),
                  QString("KOPI BUBUK/") + c.codes);
        folder->exec("UPDATE barang SET nama = 'KOPI' WHERE kode = 'B2'");
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The item gone since the list was read.
    Dbarang* list = Windows::show<Dbarang>();
    folder->exec("DELETE FROM barang WHERE kode = 'A1'");
    list->flexgrid->setCurrentIndex(list->model->index(0, 1));
    folder->messages().clear();
    QTest::mouseClick(list->Command2, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Barang dengan kode A1 tidak ditemukan !"});
}

TEST_F(Isibarang2Test, UpdateWritesQuantitiesThroughTheLedger)
{
    struct Case {
        const char* name;
        const char* shelf;
        const char* warehouse;
        bool integrated;
        const char* item;
        const char* ledger;
    };
    const Case cases[] = {
        {"no change", "5.0", "20", false, "SABUN 2/5.0/20.0", ""},
        {"shelf only", "3", "20", false, "SABUN 2/3.0/20.0", "Edit (Et) by: ADMIN/09:30:00/2.0/0.0/1500.0/23.0"},
        {"warehouse only", "5", "22", false, "SABUN 2/5.0/22.0", "Edit (Gd) by: ADMIN/09:30:00/0.0/2.0/1500.0/27.0"},
        {"both", "3", "22", false, "SABUN 2/3.0/22.0",
         "Edit (Et) by: ADMIN/09:30:00/2.0/0.0/1500.0/23.0 | Edit (Gd) by: ADMIN/09:30:00/0.0/2.0/1500.0/25.0"},
        {"integrated mode", "3", "22", true, "SABUN 2/5.0/20.0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder->exec("UPDATE barang SET nama = 'SABUN', jumlah_etalase = 5, jumlah_akhir = 20 WHERE kode = 'A1'");
        folder->exec("DELETE FROM keluar_masuk2");
        GlobalSettings::instance().IntegratedMode = c.integrated;
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPointer<Isibarang2> w = open();
        EXPECT_EQ(w->txtjumlah->isReadOnly(), c.integrated);
        w->txtnama->setText("SABUN 2");
        w->txtjumlah->setText(c.shelf);
        w->txtjumlahg->setText(c.warehouse);
        update(w);
        EXPECT_TRUE(folder->messages().boxes.empty()) << folder->messages().texts().join("; ").toStdString();
        EXPECT_EQ(
            q("SELECT nama || '/' || jumlah_etalase || '/' || jumlah_akhir FROM barang WHERE kode = 'A1'").toString(),
            c.item);
        EXPECT_EQ(ledger(), c.ledger);
        EXPECT_EQ(q("SELECT Status FROM status WHERE transaksi = 'simpan'").toString(), "y");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!w || !w->isVisible());
    }
}

TEST_F(Isibarang2Test, RefusalsKeepTheInput)
{
    struct Case {
        const char* name;
        std::function<void(Isibarang2*)> edit;
        const char* before;
        const char* text;
    };
    const Case cases[] = {
        {"comma decimal", [](Isibarang2* w) { w->txtjumlah->setText("1,5"); }, "",
         "Isi Stok Di Etalase dengan angka yang benar !"},
        {"two points", [](Isibarang2* w) { w->txtjual1->setText("1.2.3"); }, "",
         "Isi Harga Jual 1 dengan angka yang benar !"},
        {"dash", [](Isibarang2* w) { w->txtdiskon->setText("-"); }, "", "Isi Diskon dengan angka yang benar !"},
        {"empty big price", [](Isibarang2* w) { w->txtjualb->setText(""); }, "",
         "Isi Cover Big Unit dengan angka yang benar !"},
        {"negative price", [](Isibarang2* w) { w->txtjual2->setText("-5"); }, "",
         "Isi Harga Jual 2 dengan angka yang benar !\r\nMaaf, angka tidak boleh kurang dari 0 !!"},
        {"negative discount", [](Isibarang2* w) { w->txtdiskon->setText("-1"); }, "",
         "Isi Diskon dengan angka yang benar !\r\nMaaf, angka tidak boleh kurang dari 0 !!"},
        {"discount above 100", [](Isibarang2* w) { w->txtdiskon->setText("125"); }, "",
         "Isi Diskon dengan angka yang benar !\r\nMaaf, angka terlalu besar, paling banyak 100 !!"},
        {"discount of 1308", [](Isibarang2* w) { w->txtdiskon->setText("1,308"); }, "",
         "Isi Diskon dengan angka yang benar !\r\nMaaf, angka terlalu besar, paling banyak 100 !!"},
        {"discount of 999999", [](Isibarang2* w) { w->txtdiskon->setText("999999"); }, "",
         "Isi Diskon dengan angka yang benar !\r\nMaaf, angka terlalu besar, paling banyak 100 !!"},
        {"huge stock", [](Isibarang2* w) { w->txtjumlahg->setText("100000000000000000000000"); }, "",
         "Isi Stok Di Gudang dengan angka yang benar !\r\nMaaf, angka terlalu besar, paling banyak 1,000,000 !!"},
        {"huge price", [](Isibarang2* w) { w->txtjual->setText("1,000,000,000,001"); }, "",
         "Isi Cover dengan angka yang benar !\r\nMaaf, angka terlalu besar, paling banyak 1,000,000,000,000 !!"},
        {"name emptied", [](Isibarang2* w) { w->txtnama->setText("   "); }, "", "Data harus dilengkapi ! "},
        {"duplicate barcode", [](Isibarang2* w) { w->txtbarcode->setText("222"); }, "",
         "Barcode tersebut sudah dipakai barang B2 !"},
        {"lock taken", [](Isibarang2* w) { w->txtjumlah->setText("1"); }, "UPDATE status SET Status = 'n'",
         "User lain sedang melakukan penyimpanan."},
        {"changed elsewhere", [](Isibarang2* w) { w->txtjumlah->setText("1"); },
         "UPDATE barang SET harga_jual2 = 1 WHERE kode = 'A1'",
         "Data barang ini sudah berubah sejak jendela dibuka (harga_jual2). Tutup dan buka lagi !"},
        {"deleted meanwhile", [](Isibarang2* w) { w->txtjumlah->setText("1"); }, "DELETE FROM barang WHERE kode = 'A1'",
         "Proses penyimpanan gagal!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder->exec("DELETE FROM barang WHERE kode = 'A1'");
        folder->exec("INSERT INTO barang (kode, nama, nunit, KD_GROUP, KD_DEPT, harga_jual, jumlah_etalase, "
                     "jumlah_akhir, Status) VALUES ('A1', 'SABUN', 'PCS', 'G2', 'D2', 1500, 5, 20, 'Aktif')");
        folder->exec("UPDATE status SET Status = 'y'");
        Isibarang2* w = open();
        folder->messages().clear();
        c.edit(w);
        if (*c.before) folder->exec(c.before);
        const QString shelf = w->txtjumlah->text();
        update(w);
        ASSERT_FALSE(folder->messages().boxes.empty());
        EXPECT_TRUE(folder->messages().boxes.back().text.startsWith(c.text))
            << folder->messages().boxes.back().text.toStdString();
        EXPECT_EQ(folder->messages().boxes.back().title, "Pesan");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtjumlah->text(), shelf);
        EXPECT_EQ(q("SELECT count(*) FROM keluar_masuk2").toInt(), 0);
        EXPECT_EQ(q("SELECT coalesce(max(discount), 0) FROM barang").toDouble(), 0);
        EXPECT_EQ(q("SELECT Status FROM status WHERE transaksi = 'simpan'").toString(),
                  std::string(c.name) == "lock taken" ? "n" : "y");
    }
}

// What reaches an editor's number box as it is typed or pasted: typed letters kept as typed
// (the text is judged once entered, no letter dropped to make a number), a minus sign, a
// paste that is no number and a figure beyond the limit refused at once.
TEST_F(Isibarang2Test, NumberBoxesHoldTypedAndPastedTextToTheirRules)
{
    struct Case {
        const char* name;
        const char* box;
        const char* start;
        bool paste;
        QString input;
        const char* after;
        QString message;  // empty: no box
    };
    const QString negative = QStringLiteral("Maaf, angka tidak boleh kurang dari 0 !!");
    const QString junk = QStringLiteral("Maaf, yang Anda masukkan bukan angka !!");
    const Case cases[] = {
        {"letters typed", "txtjual1", "", false, "a1b2", "a1b2", ""},
        {"minus typed", "txtjual1", "5", false, "-", "5", negative},
        {"minus pasted", "txtjual1", "", true, "-5", "", negative},
        {"groups of two pasted", "txtjual1", "", true, "12,34", "", junk},
        {"two points pasted", "txtjual1", "", true, "1.250.000", "", junk},
        {"control characters pasted", "txtjual1", "", true, "1	2", "", junk},
        {"thousands pasted", "txtjual1", "", true, "1,250,000", "1,250,000", ""},
        {"beyond the limit typed", "txtjual1", "1000000000000", false, "0", "1000000000000",
         "Maaf, angka terlalu besar, paling banyak 1,000,000,000,000 !!"},
        {"discount minus typed", "txtdiskon", "", false, "-", "", negative},
        {"discount beyond 100 typed", "txtdiskon", "12", false, "5", "12",
         "Maaf, angka terlalu besar, paling banyak 100 !!"},
        {"discount beyond 100 pasted", "txtdiskon", "", true, "1308", "",
         "Maaf, angka terlalu besar, paling banyak 100 !!"},
        {"discount of 100 pasted", "txtdiskon", "", true, "100", "100", ""},
    };
    Isibarang2* w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectBoxKeeps(w->findChild<QLineEdit*>(QString::fromLatin1(c.box)), folder->messages(),
                       QString::fromLatin1(c.start), c.input, c.paste, QString::fromLatin1(c.after), c.message);
    }
    // Leaving a price box rewrites only a number.
    w->txtjual1->setText("1.2.3");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w->txtjual1, &out);
    EXPECT_EQ(w->txtjual1->text(), "1.2.3");
    w->txtjual1->setText("1250");
    QCoreApplication::sendEvent(w->txtjual1, &out);
    EXPECT_EQ(w->txtjual1->text(), "1,250.00");
}

// A group without departments is taken with a warning, and the department code of the
// earlier choice stays: an update stores the two.
TEST_F(Isibarang2Test, AGroupWithoutDepartmentsKeepsTheEarlierDepartment)
{
    Isibarang2* w = open();
    ASSERT_EQ(w->txtgrup->text() + "/" + w->txtdept->text(), "G2/D2");
    w->namagrup->setCurrentIndex(2);
    w->namagrup->activated(2);
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, "Grup tersebut belum mempunyai departemen !");
    EXPECT_EQ(folder->messages().boxes[0].title, "Pesan");
    EXPECT_EQ(folder->messages().boxes[0].icon, MsgIcon::Warning);
    EXPECT_EQ(w->namadept->count(), 0);
    EXPECT_EQ(w->txtgrup->text() + "/" + w->txtdept->text(), "G3/D2");
    folder->messages().clear();
    update(w);
    EXPECT_EQ(folder->messages().texts(), QStringList());
    EXPECT_EQ(q("SELECT KD_GROUP || KD_DEPT FROM barang WHERE kode = 'A1'").toString(), "G3D2");

    // The first group without departments warns already while the window loads.
    Windows::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    folder->exec("DELETE FROM TBL_GROUP");
    folder->exec("INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP) VALUES ('G3', 'KOSONG'), ('G1', 'MAKANAN')");
    folder->messages().clear();
    Windows::get<Isibarang2>();
    EXPECT_EQ(folder->messages().texts(), QStringList {"Grup tersebut belum mempunyai departemen !"});
}

// A box that refused part of an edit goes back, on leaving, to what it held before the
// edit: "125" typed over a discount of 12 keeps 12, not the "12" left of the typing.
TEST_F(Isibarang2Test, ABoxRefusedOnLeavingGoesBackToItsValueBeforeTheEdit)
{
    folder->exec("UPDATE barang SET discount = 7 WHERE kode = 'A1'");
    Isibarang2* w = open();
    w->activateWindow();
    struct Case {
        const char* box;
        const char* typed;
        const char* after;  // once left
        bool refused;
    } cases[] = {
        {"txtdiskon", "125", "7", true},
        {"txtdiskon", "12", "12", false},  // nothing refused: the new value stays
        {"txtjual1", "-5", "1,400.00", true},
        {"txtjualb", "10000000000000", "18,000.00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        box->setFocus();
        QCoreApplication::processEvents();
        box->selectAll();
        folder->messages().clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QCoreApplication::processEvents();
        w->ket1->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(folder->messages().boxes.size(), c.refused ? 1u : 0u);
    }
    update(w);
    EXPECT_EQ(q("SELECT discount || '/' || harga_jual1 FROM barang WHERE kode = 'A1'").toString(), "12.0/1400.0");
}

TEST_F(Isibarang2Test, EqualNamesKeepTheirOwnCodes)
{
    Isibarang2* w = open();
    w->namagrup->setCurrentIndex(0);
    w->namagrup->activated(0);
    EXPECT_EQ(w->txtgrup->text(), "G1");
    EXPECT_EQ(w->txtdept->text(), "D1");
    w->namagrup->setCurrentIndex(1);
    w->namagrup->activated(1);
    w->namadept->setCurrentIndex(0);
    w->namadept->activated(0);
    EXPECT_EQ(w->txtdept->text(), "D2");  // ROTI of G2, not G1's first ROTI
    update(w);
    EXPECT_EQ(q("SELECT KD_GROUP || KD_DEPT FROM barang WHERE kode = 'A1'").toString(), "G2D2");
}

TEST_F(Isibarang2Test, EnterFollowsTheScreen)
{
    Isibarang2* w = open();
    w->activateWindow();
    w->txtnama->setFocus();
    QWidget* expected[] = {w->txtbarcode, w->namagrup, w->namadept, w->txtdiskon, w->txtjumlah,
                           w->txtjumlahg, w->txtjual,  w->txtjual1, w->txtjual2,  w->txtjualb};
    for (QWidget* next : expected) {
        ASSERT_TRUE(w->focusWidget());
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), next) << next->objectName().toStdString();
    }
    // Enter in a big-unit price does nothing: the box keeps the focus and its text.
    for (QLineEdit* big : {w->txtjualb, w->txtjualb1, w->txtjualb2}) {
        big->setFocus();
        const QString text = big->text();
        QTest::keyClick(big, Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), big) << big->objectName().toStdString();
        EXPECT_EQ(big->text(), text);
        EXPECT_TRUE(w->isVisible());
    }
    w->ket1->setFocus();
    for (QWidget* next : std::initializer_list<QWidget*> {w->ket2, w->ket3, w->Command1}) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), next) << next->objectName().toStdString();
    }
    // Letters in a price box stay as typed, no number made of what is left: Enter there
    // refuses the text, saying why.
    w->txtjualb->clear();
    QTest::keyClicks(w->txtjualb, "12a,5");
    EXPECT_EQ(w->txtjualb->text(), "12a,5");
    folder->messages().clear();
    QTest::keyClick(w->txtjualb, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(folder->messages().texts(), QStringList {kNotANumberMessage});
    EXPECT_EQ(w->focusWidget(), w->txtjualb);
}

}  // namespace
