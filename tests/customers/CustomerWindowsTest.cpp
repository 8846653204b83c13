#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

#include "core/GlobalSettings.h"
#include "customers/Dpelanggan.h"
#include "customers/Isipelanggan.h"
#include "settings/Dperkiraan_sok.h"
#include "support/ProgramFolder.h"
#include "ui/CleanText.h"
#include "ui/Windows.h"

namespace {

class CustomerWindowsTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        Windows::closeAll();
        GlobalSettings::reset();
        ProgramFolderTest::TearDown();
    }
    void addCustomer(const QString& kode, const QString& nama, double limit, const QString& status2 = "a")
    {
        folder->exec("INSERT INTO pelanggan (kode, nama, batas_kredit, tgl_registrasi, kontak, status2) "
                     "VALUES (?, ?, ?, '2026-03-04', 'k', ?)",
                     {kode, nama, limit, status2});
    }
    QStringList column(Dpelanggan* w, int c)
    {
        QStringList out;
        for (int r = 0; r < w->model->rowCount(); ++r) out << w->model->text(r, c);
        return out;
    }
    // Focus leaving a box, as Tab would make it (the offscreen window is not active).
    void leave(QWidget* box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    void processEvents()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The entry form for a new customer, as the list's ISI BARU opens it.
    static QPointer<Isipelanggan> openNewCustomerForm()
    {
        QPointer<Dpelanggan> list = Windows::show<Dpelanggan>();
        QTest::mouseClick(list->Command4, Qt::LeftButton);
        return Windows::find<Isipelanggan>();
    }
};

TEST_F(CustomerWindowsTest, ListsActiveCustomersInCodeOrderFormattingTheFirst500Limits)
{
    folder->exec("DELETE FROM pelanggan");
    for (int i = 501; i >= 1; --i) addCustomer(QString("C%1").arg(i, 4, 10, QChar('0')), "N", 1500);
    addCustomer("B0000", "Gone", 1, "ta");
    QPointer<Dpelanggan> w = Windows::show<Dpelanggan>();
    ASSERT_EQ(w->model->rowCount(), 501);
    EXPECT_EQ(w->model->text(0, 1), "C0001");
    EXPECT_EQ(w->model->text(0, 3), "04/03/2026");
    EXPECT_EQ(w->model->text(499, 4), "1,500.00");
    EXPECT_EQ(w->model->text(500, 4), "1500");
    EXPECT_TRUE(w->flexgrid->isColumnHidden(0));
    EXPECT_EQ(w->model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Kode Pelanggan");
    EXPECT_EQ(w->model->headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(), "alamat");
    EXPECT_EQ(w->model->text(w->flexgrid->currentIndex().row(), 1), "C0001");  // the highlighted row's code
    w->isi_data2();
    EXPECT_EQ(w->model->text(0, 4), "1500");
    QTest::mouseClick(w->Command3, Qt::LeftButton);  // REFRESH formats again
    EXPECT_EQ(w->model->text(0, 4), "1,500.00");
}

TEST_F(CustomerWindowsTest, SearchMatchesCodeOrNameLiterally)
{
    addCustomer("X1", "Toko 50% Murah", 0);
    addCustomer("X2", "O'Neil", 0);
    addCustomer("Y_3", "Sari", 0);
    addCustomer("X4", "Sari Tua", 0, "ta");
    QPointer<Dpelanggan> w = Windows::show<Dpelanggan>();
    struct Case {
        QString text;
        QStringList codes;
    } cases[] = {{"50%", {"X1"}}, {"o'n", {"X2"}}, {"_", {"Y_3"}}, {" sari ", {"Y_3"}}};
    for (const Case& k : cases) {
        w->Text1->setText(k.text);
        QTest::keyClick(w->Text1, Qt::Key_Return);
        EXPECT_EQ(column(w, 1), k.codes) << k.text.toStdString();
    }
    EXPECT_TRUE(folder->messages().boxes.empty());
    w->Text1->setText("zzz");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data Tidak Ditemukan!"});
    EXPECT_EQ(column(w, 1), QStringList {"Y_3"});  // the grid keeps what it showed
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_EQ(w->Text1->text(), "");
    EXPECT_EQ(w->model->rowCount(), 4);  // UMUM and the three active ones
}

// A search shows the limits as the list does, "standard" (never the stored digits, never an
// exponent).
TEST_F(CustomerWindowsTest, SearchResultsKeepTheLimitsFormat)
{
    addCustomer("X1", "Besar", 2000000);
    addCustomer("X2", "Sedang", 500000);
    addCustomer("X3", "Pecahan", 1234567.5);
    addCustomer("X4", "Nol", 0);
    QPointer<Dpelanggan> w = Windows::show<Dpelanggan>();
    w->Text1->setText("X");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(column(w, 1), (QStringList {"X1", "X2", "X3", "X4"}));
    EXPECT_EQ(column(w, 4), (QStringList {"2,000,000.00", "500,000.00", "1,234,567.50", "0.00"}));
}

TEST_F(CustomerWindowsTest, IntegratedModeRefusesNewEditAndDeleteVerbatim)
{
    GlobalSettings::instance().IntegratedMode = true;
    QPointer<Dpelanggan> w = Windows::show<Dpelanggan>();
    EXPECT_FALSE(w->Command4->isVisible());
    EXPECT_FALSE(w->Command6->isVisible());
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QTest::mouseClick(w->cmdkoreksi, Qt::LeftButton);
    QTest::mouseClick(w->cmdhapus, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(),
              (QStringList {" Mohon Maaf, Fungsi ini Hanya bisa di Kelvorant Accounting ",
                            "  Mohon Maaf, Fungsi ini Hanya bisa di Kelvorant Accounting  ",
                            "  Mohon Maaf, Fungsi ini Hanya bisa di Kelvorant Accounting "}));
    EXPECT_EQ(folder->messages().boxes[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(Windows::find<Isipelanggan>());
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM pelanggan").toInt(), 1);
}

TEST_F(CustomerWindowsTest, NewCustomerIsSavedAndTheFormReset)
{
    folder->exec("DELETE FROM pelanggan");
    folder->exec("DELETE FROM coa");
    folder->exec("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat, kode2) VALUES "
                 "('1-1300', 'Piutang Usaha', 'AKTIVA', 'D', '-'), ('1-1000', 'Aktiva', 'AKTIVA', 'H', '-'), "
                 "('4-1000', 'Penjualan', 'PENDAPATAN', 'D', '-')");
    QPointer<Dpelanggan> list = Windows::show<Dpelanggan>();
    QTest::mouseClick(list->Command4, Qt::LeftButton);
    QPointer<Isipelanggan> w = Windows::find<Isipelanggan>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text1->text(), "-");
    EXPECT_TRUE(w->cmdsimpan->isVisible());
    EXPECT_FALSE(w->cmdupdate->isVisible());
    EXPECT_FALSE(w->Frame3->isVisible());

    QTest::mouseClick(w->cmdsimpan, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data harus dilengkapi ! "});
    folder->messages().clear();

    // The account comes from the picker.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QPointer<Dperkiraan_sok> picker = Windows::find<Dperkiraan_sok>();
    ASSERT_TRUE(picker);
    ASSERT_GT(picker->ListView1->rowCount(), 0);
    EXPECT_EQ(picker->ListView1->rowCount(), 1);  // the detail assets only
    const QString account = picker->ListView1->item(0, 0)->text();
    QTest::mouseClick(picker->slotButton("Command20"), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(w->txtperkiraan->text(), account);
    EXPECT_EQ(w->deskripsi->text(), "Piutang Usaha");

    w->txtkode->setText("C01");
    w->txtnama->setText("Budi");
    w->txtbataskredit->setFocus();
    processEvents();  // the code box, left for it, is checked as the event loop goes on
    w->txtbataskredit->selectAll();
    QTest::keyClicks(w->txtbataskredit, "12a.-34567");
    EXPECT_EQ(w->txtbataskredit->text(), "1234567");
    leave(w->txtbataskredit);
    EXPECT_EQ(w->txtbataskredit->text(), "1,234,567.00");
    w->kodes->setText("S1");
    QTest::mouseClick(w->cmdsimpan, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data sudah di simpan"});
    EXPECT_DOUBLE_EQ(folder->scalar("SELECT batas_kredit FROM pelanggan WHERE kode = 'C01'").toDouble(), 1234567);
    EXPECT_EQ(w->Text1->text(), "C01");
    EXPECT_EQ(w->txtkode->text(), "");
    EXPECT_EQ(w->txtperkiraan->text(), "");
    EXPECT_EQ(w->txtbataskredit->text(), "0.00");
    EXPECT_EQ(w->kodes->text(), "S1");
    EXPECT_EQ(list->model->rowCount(), 1);

    // The duplicate check on leaving the code box, in other case.
    folder->messages().clear();
    w->txtkode->setText("c01");
    leave(w->txtkode);
    processEvents();
    EXPECT_EQ(folder->messages().texts(), QStringList {"Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! "});
}

TEST_F(CustomerWindowsTest, EditUpdatesAndIsiBaruOverAnEditKeepsItWithoutASave)
{
    addCustomer("C01", "Budi", 100);
    folder->exec("UPDATE pelanggan SET pass = 'Rahasia', voucher = 5, alamat = '-', kota = '-' WHERE kode = 'C01'");
    QPointer<Dpelanggan> list = Windows::show<Dpelanggan>();
    list->flexgrid->selectRow(1);
    ASSERT_EQ(list->model->text(list->flexgrid->currentIndex().row(), 1), "C01");
    QTest::mouseClick(list->Command6, Qt::LeftButton);
    QPointer<Isipelanggan> w = Windows::find<Isipelanggan>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->cmdupdate->isVisible());
    EXPECT_FALSE(w->cmdsimpan->isVisible());
    EXPECT_TRUE(w->Frame3->isVisible());
    EXPECT_TRUE(w->txtkode->isReadOnly());
    EXPECT_EQ(w->txtbataskredit->text(), "100.00");

    // ISI BARU over the open edit: the edited customer stays, code locked, status panel
    // shown, and neither save button.
    w->txtnama->setText("Budi Diubah");
    QTest::mouseClick(list->Command4, Qt::LeftButton);
    EXPECT_EQ(Windows::find<Isipelanggan>(), w.data());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->cmdupdate->isVisible());
    EXPECT_FALSE(w->cmdsimpan->isVisible());
    EXPECT_TRUE(w->Frame3->isVisible());
    EXPECT_TRUE(w->txtkode->isReadOnly());
    EXPECT_EQ(w->txtkode->text(), "C01");
    EXPECT_EQ(w->txtnama->text(), "Budi Diubah");
    EXPECT_EQ(w->txtbataskredit->text(), "100.00");
    EXPECT_EQ(folder->scalar("SELECT nama FROM pelanggan WHERE kode = 'C01'").toString(), "Budi");

    QTest::mouseClick(list->Command6, Qt::LeftButton);
    w->txtnama->setText("Budi Baru");
    w->Option2->setChecked(true);
    // Another station changed the customer meanwhile: refused, text kept.
    folder->exec("UPDATE pelanggan SET kota = 'Bogor' WHERE kode = 'C01'");
    QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(),
              (QStringList {"Proses update data tidak berhasil!", "Data pelanggan sudah diubah di komputer lain."}));
    EXPECT_EQ(w->txtnama->text(), "Budi Baru");
    folder->exec("UPDATE pelanggan SET kota = '-' WHERE kode = 'C01'");
    QTest::mouseClick(w->cmdupdate, Qt::LeftButton);
    processEvents();
    EXPECT_FALSE(w);
    EXPECT_EQ(folder->scalar("SELECT nama || status2 || pass || voucher FROM pelanggan WHERE kode = 'C01'").toString(),
              "Budi BarutaRahasia5.0");
    EXPECT_EQ(list->model->rowCount(), 1);  // made inactive: no longer listed
}

TEST_F(CustomerWindowsTest, EditOnAGoneCustomerOrAnEmptyList)
{
    addCustomer("C01", "Budi", 100);
    QPointer<Dpelanggan> list = Windows::show<Dpelanggan>();
    list->flexgrid->selectRow(1);
    folder->exec("DELETE FROM pelanggan WHERE kode = 'C01'");
    QTest::mouseClick(list->Command6, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data Tidak Ditemukan!"});
    EXPECT_EQ(list->model->rowCount(), 1);  // refilled
    EXPECT_FALSE(Windows::find<Isipelanggan>());
    folder->exec("DELETE FROM pelanggan");
    list->isi_data();
    folder->messages().clear();
    QTest::mouseClick(list->Command6, Qt::LeftButton);
    QTest::mouseClick(list->cmdkartuv, Qt::LeftButton);
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_FALSE(Windows::find<Isipelanggan>());
}

// Hostile credit limits: refused as typed or pasted, or at the save when set as they
// stand; nothing stored, and leaving the box never turns text into a number.
TEST_F(CustomerWindowsTest, CreditLimitRefusesJunkNegativesAndHugeFigures)
{
    folder->exec("DELETE FROM pelanggan");
    QPointer<Isipelanggan> w = openNewCustomerForm();
    ASSERT_TRUE(w);
    const QString junk = QStringLiteral("Maaf, yang Anda masukkan bukan angka !!");
    const QString huge = QStringLiteral("Maaf, angka terlalu besar, paling banyak 1,000,000,000,000 !!");
    enum Way { Type, Paste, Save };
    const struct {
        Way way;
        QString text;
        QString after;  // the box's text afterwards
        QString message;
    } cases[] = {
        {Paste, QString(401, QLatin1Char('9')), "0.00", junk},
        {Paste, "-5", "0.00", "Maaf, angka tidak boleh kurang dari 0 !!"},
        {Paste, "1,5", "0.00", junk},
        {Type, "1234567890123", "123456789012", huge},
        {Save, QString(23, QLatin1Char('9')), QString(23, QLatin1Char('9')), huge},
        {Save, "12-5", "12-5", junk},
        {Save, "-5", "-5", "Maaf, angka tidak boleh kurang dari 0 !!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(30).toStdString());
        w->txtkode->setText("C09");
        w->txtnama->setText("Budi");
        w->txtperkiraan->setText("1-1300");
        w->txtbataskredit->setText("0.00");
        folder->messages().clear();
        if (c.way == Paste) {
            w->txtbataskredit->selectAll();
            QGuiApplication::clipboard()->setText(c.text);
            w->txtbataskredit->paste();
        } else if (c.way == Type) {
            w->txtbataskredit->clear();
            QTest::keyClicks(w->txtbataskredit, c.text);
        } else {
            w->txtbataskredit->setText(c.text);
            leave(w->txtbataskredit);
            EXPECT_EQ(w->txtbataskredit->text(), c.text);
            QTest::mouseClick(w->cmdsimpan, Qt::LeftButton);
        }
        processEvents();
        EXPECT_EQ(w->txtbataskredit->text(), c.after);
        EXPECT_EQ(folder->messages().texts(), QStringList {c.message});
        EXPECT_EQ(folder->scalar("SELECT count(*) FROM pelanggan").toInt(), 0);
    }
}

// Enter starts a new line in the address; pasted control characters leave the code and
// the address, whose line breaks stay.
TEST_F(CustomerWindowsTest, AddressTakesEnterAsANewLineAndTextsLoseControlCharacters)
{
    folder->exec("DELETE FROM pelanggan");
    QPointer<Isipelanggan> w = openNewCustomerForm();
    ASSERT_TRUE(w);
    const char raw[] = {'A', 0x09, 'B', 0x0A, 'C', 0x0D, 'D', 0x01, 0x1B, 'p', 0x00, 0x19};
    QGuiApplication::clipboard()->setText(QString::fromLatin1(raw, sizeof raw));
    w->txtkode->paste();
    EXPECT_EQ(w->txtkode->text(), "ABCDp");
    w->txtnama->setText("Budi");
    w->txtperkiraan->setText("1-1300");

    w->txtalamat->setFocus();
    w->txtalamat->clear();
    QTest::keyClicks(w->txtalamat, "Jl. Satu");
    QTest::keyClick(w->txtalamat, Qt::Key_Return);
    QTest::keyClicks(w->txtalamat, "RT 2");
    EXPECT_EQ(w->focusWidget(), w->txtalamat);
    QGuiApplication::clipboard()->setText(QStringLiteral("\t/") + QChar(0x01) + "RW" + QChar(0x1b) + " 3\n"
                                          + QChar(0x7f) + "Bogor" + QChar(0));
    w->txtalamat->paste();
    EXPECT_EQ(w->txtalamat->toPlainText(), "Jl. Satu\nRT 2/RW 3\nBogor");
    QTest::mouseClick(w->cmdsimpan, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data sudah di simpan"});
    EXPECT_EQ(folder->scalar("SELECT alamat FROM pelanggan WHERE hex(kode) = '4142434470'").toString(),
              "Jl. Satu\nRT 2/RW 3\nBogor");
}

// Format characters (a right-to-left override, zero-width blanks and marks) and half a
// surrogate pair leave a code, a name and an address as control characters do; a box's
// length never keeps half of an emoji.
TEST_F(CustomerWindowsTest, TextsLoseFormatCharactersAndHalvesOfPairs)
{
    folder->exec("DELETE FROM pelanggan");
    QPointer<Isipelanggan> w = openNewCustomerForm();
    ASSERT_TRUE(w);
    const QString emoji = QStringLiteral("\U0001F600");
    // 11 + 2 of 12: a paste too long is refused whole; text set from code is cut to the
    // length, never leaving half a character.
    QGuiApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJK") + emoji);
    w->txtkode->paste();
    processEvents();
    EXPECT_EQ(w->txtkode->text(), "");
    EXPECT_EQ(folder->messages().texts(), QStringList {TooLongMessage(12)});
    folder->messages().clear();
    w->txtkode->setText(QStringLiteral("ABCDEFGHIJK") + emoji);
    EXPECT_EQ(w->txtkode->text(), "ABCDEFGHIJK");
    QGuiApplication::clipboard()->setText(QStringLiteral("Bu\u202Edi\u200B\u200F ") + emoji + QChar(0xDC00));
    w->txtnama->paste();
    EXPECT_EQ(w->txtnama->text(), QStringLiteral("Budi ") + emoji);  // a whole emoji stays
    w->txtperkiraan->setText("1-1300");
    w->txtalamat->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("Jl.\u202E Dua\u2066") + QChar(0xD83D) + "\nBogor");
    w->txtalamat->paste();
    EXPECT_EQ(w->txtalamat->toPlainText(), "Jl. Dua\nBogor");
    QTest::mouseClick(w->cmdsimpan, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data sudah di simpan"});
    EXPECT_EQ(folder->scalar("SELECT nama FROM pelanggan WHERE kode = 'ABCDEFGHIJK'").toString(),
              QStringLiteral("Budi ") + emoji);
    EXPECT_EQ(folder->scalar("SELECT alamat FROM pelanggan WHERE kode = 'ABCDEFGHIJK'").toString(), "Jl. Dua\nBogor");
}

TEST_F(CustomerWindowsTest, EscClosesTheListWritingNothing)
{
    addCustomer("C01", "Budi", 100);
    QPointer<Dpelanggan> list = Windows::show<Dpelanggan>();
    list->activateWindow();
    list->Text1->setFocus();
    QTest::keyClick(list->Text1, Qt::Key_Escape);
    processEvents();
    EXPECT_TRUE(!list || !list->isVisible());
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_EQ(folder->scalar("SELECT nama || batas_kredit FROM pelanggan WHERE kode = 'C01'").toString(), "Budi100.0");
}

}  // namespace

// One Simpan with a used code tells of it once: leaving the code box for the save button
// asks nothing, the save itself refuses the code; leaving it for another box still warns.
TEST_F(CustomerWindowsTest, OneSimpanWithAUsedCodeShowsOneMessage)
{
    addCustomer("C01", "Budi", 0);
    QPointer<Isipelanggan> w = openNewCustomerForm();
    ASSERT_TRUE(w);
    w->show();
    QApplication::setActiveWindow(w);
    w->txtperkiraan->setText("1-1300");
    w->deskripsi->setText("Piutang Usaha");
    w->txtkode->setText("C01");
    w->txtnama->setText("Budi Lain");
    w->kodes->setText("S1");
    const QStringList once {"Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! "};
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter on Simpan" : "click on Simpan");
        w->txtkode->setFocus();
        folder->messages().clear();
        w->cmdsimpan->setFocus(Qt::MouseFocusReason);
        if (byEnter)
            QTest::keyClick(w->cmdsimpan, Qt::Key_Return);
        else
            w->cmdsimpan->click();
        processEvents();
        EXPECT_EQ(folder->messages().texts(), once);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->txtkode));
    }
    folder->messages().clear();
    w->txtnama->setFocus();
    processEvents();
    EXPECT_EQ(folder->messages().texts(), once);
}
