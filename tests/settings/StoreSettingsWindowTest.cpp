#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QFocusEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include "SettingsFixture.h"
#include "core/GlobalSettings.h"
#include "core/PoleDisplay.h"
#include "core/ScaleBarcode.h"
#include "core/StationSettings.h"
#include "platform/StationStore.h"
#include "settings/Dperkiraan_sok.h"
#include "settings/HubungR.h"
#include "settings/SetupL.h"
#include "settings/database.h"
#include "support/BoxInput.h"
#include "ui/CleanText.h"
#include "ui/SkinButton.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

class StoreSettingsWindowTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegCreateKeyPath(StationSettingsKey());
        folder->exec(QStringLiteral("DELETE FROM coa"));
        folder->exec(QStringLiteral(
            "INSERT INTO coa (perkiraan, deskripsi, tingkat, grup, kode2) VALUES "
            "('1-1100', 'KAS KECIL', 'D', 'AKTIVA', 'a'), ('1-1000', 'KAS', 'H', 'AKTIVA', 'a'), "
            "('1-1200', NULL, 'D', NULL, 'a'), ('1-1300', 'DITUTUP', 'D', 'AKTIVA', 'd'), "
            "('1-1400', 'TANPA KODE', 'D', 'AKTIVA', NULL), ('4-1000', 'PENJUALAN', 'D', 'PENDAPATAN', 'a'), "
            "('0-9000', 'AWAL', 'D', 'AKTIVA', 'a')"));
    }
    void TearDown() override
    {
        HubungR::setPolePortMaker({});
        SettingsTest::TearDown();
    }
    static QStringList listed(Dperkiraan_sok* p)
    {
        QStringList out;
        for (int r = 0; r < p->ListView1->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 3; ++c) cells << p->ListView1->text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(StoreSettingsWindowTest, OpensOnOptionLainShowingTheRows)
{
    HubungR* w = Windows::show<HubungR>();
    EXPECT_EQ(w->SSTab1->tabText(w->SSTab1->currentIndex()), QStringLiteral("Option Lain"));
    EXPECT_EQ(w->SSTab1->count(), 6);
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Cover"));
    EXPECT_EQ(w->txtPPN->text(), QStringLiteral("11"));
    EXPECT_TRUE(w->Option4->isChecked());
    EXPECT_TRUE(w->t1->isReadOnly());
    EXPECT_EQ(TextLength(w->Text6), 40);
    EXPECT_EQ(w->Text11->text(), QStringLiteral("-"));
    EXPECT_EQ(folder->scalar("SELECT COUNT(*) FROM penghubung1 WHERE kode = 'bgr'").toInt(), 1);
}

TEST_F(StoreSettingsWindowTest, APictureRowGoneSinceLoadingIsAddedWhenPickedAndText15SelectsOnEntry)
{
    HubungR* w = Windows::show<HubungR>();
    folder->exec("DELETE FROM penghubung1 WHERE kode = 'im2'");  // another station, after the load
    QTest::mouseClick(w->Command11, Qt::LeftButton);
    database* chooser = Windows::find<database>();
    ASSERT_TRUE(chooser && chooser->isVisible());
    chooser->Text1->setText(QStringLiteral("/promo/dua.jpg"));
    QTest::mouseClick(chooser->Command7, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data sudah disimpan!"});
    EXPECT_EQ(folder->scalar("SELECT deskripsi FROM penghubung1 WHERE kode = 'im2'").toString(), "/promo/dua.jpg");
    EXPECT_EQ(w->Text13->text(), "/promo/dua.jpg");

    w->Text15->setText(QStringLiteral("10"));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w->Text15, &in);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Text15->selectedText(), "10");
}

TEST_F(StoreSettingsWindowTest, KeluarKeepsEditsAndASaveClosesTheWindow)
{
    HubungR* w = Windows::show<HubungR>();
    w->Text2->setText(QStringLiteral("Eceran"));
    w->Command4->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Windows::show<HubungR>()->Text2->text(), QStringLiteral("Eceran"));

    w->t1->setText(QStringLiteral("1-1100"));
    w->t2->setText(QStringLiteral("KAS KECIL"));
    w->t3->setText(QStringLiteral("6-1000"));
    w->t4->setText(QStringLiteral("DISKON"));
    w->Command3->click();
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Data sudah disimpan!")});
    EXPECT_EQ(folder->messages().boxes.back().title, QStringLiteral("Pesan"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows::find<HubungR>(), nullptr);
    EXPECT_EQ(folder->scalar("SELECT aplikasi FROM tambahan WHERE status = 'h1'").toString(), QStringLiteral("Eceran"));
}

TEST_F(StoreSettingsWindowTest, ARefusalFocusesTheBoxOnItsTab)
{
    HubungR* w = Windows::show<HubungR>();
    QApplication::setActiveWindow(w);
    w->t1->setText(QStringLiteral("1"));
    w->t2->setText(QStringLiteral("K"));
    w->t3->setText(QStringLiteral("2"));
    w->t4->setText(QStringLiteral("D"));
    w->Text8->setText(QStringLiteral("x"));
    const QStringList before = dump(folder->db(), QStringLiteral("tambahan"));
    w->Command3->click();
    EXPECT_EQ(folder->messages().texts(),
              QStringList {QStringLiteral("Maaf, isian panjang kode barang harus angka 1 sampai 99 !")});
    EXPECT_EQ(w->SSTab1->currentIndex(), 5);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dump(folder->db(), QStringLiteral("tambahan")), before);
}

TEST_F(StoreSettingsWindowTest, PoleTestWritesThePortTypedByteForByte)
{
    // A fake port that keeps its bytes after the test has closed and dropped it.
    struct Recorder : FakePolePort {
        QByteArray* out = nullptr;
        bool write(const QByteArray& b, QString* e) override
        {
            *out += b;
            return FakePolePort::write(b, e);
        }
    };
    std::vector<QString> asked;
    QByteArray sent;
    HubungR::setPolePortMaker([&](const QString& text) -> std::unique_ptr<PolePort> {
        asked.push_back(text);
        auto r = std::make_unique<Recorder>();
        r->out = &sent;
        return r;
    });
    HubungR* w = Windows::show<HubungR>();
    w->Text6->setText(QStringLiteral("Halo"));
    for (const char* port : {"COM2", "USB"}) {
        sent.clear();
        w->Text5->setText(QString::fromLatin1(port));
        w->cmd_test->click();
        EXPECT_EQ(sent, QByteArray("\x1B\x49\x0C\x1B\x48\x00Halo", 10)) << port;
        EXPECT_EQ(asked.back(), QString::fromLatin1(port));
    }
    sent.clear();
    w->Text5->setText(QStringLiteral("usb"));
    w->cmd_test->click();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Posiflex Port Select error...")});
}

TEST_F(StoreSettingsWindowTest, PickerFillsAndHandsTheChoiceBack)
{
    HubungR* w = Windows::show<HubungR>();
    w->Command1->click();
    Dperkiraan_sok* p = Windows::find<Dperkiraan_sok>();
    ASSERT_NE(p, nullptr);
    // Detail accounts; kode2 "d" and NULL left out; a NULL cell stays empty.
    EXPECT_EQ(
        listed(p),
        (QStringList {"0-9000|AWAL|AKTIVA", "1-1100|KAS KECIL|AKTIVA", "1-1200||", "4-1000|PENJUALAN|PENDAPATAN"}));
    EXPECT_TRUE(p->slotButton(QStringLiteral("Command27"))->isVisibleTo(p));
    EXPECT_EQ(p->Text1->text(), QStringLiteral("0-9000"));
    // The choice follows the current row however it moves.
    p->ListView1->setCurrentCell(3, 1);
    EXPECT_EQ(p->Text1->text(), QStringLiteral("4-1000"));
    p->ListView1->setCurrentCell(1, 0);
    QTest::keyClick(p->ListView1, Qt::Key_Return);
    EXPECT_EQ(w->t1->text(), QStringLiteral("1-1100"));
    EXPECT_EQ(w->t2->text(), QStringLiteral("KAS KECIL"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows::find<Dperkiraan_sok>(), nullptr);
}

TEST_F(StoreSettingsWindowTest, ASecondRequestReplacesTheFirstAndAClosedCallerGetsNothing)
{
    HubungR* w = Windows::show<HubungR>();
    w->Command1->click();
    w->Command2->click();
    Dperkiraan_sok* p = Windows::find<Dperkiraan_sok>();
    EXPECT_FALSE(p->slotButton(QStringLiteral("Command27"))->isVisibleTo(p));
    EXPECT_TRUE(p->slotButton(QStringLiteral("Command28"))->isVisibleTo(p));
    p->slotButton(QStringLiteral("Command28"))->click();  // "Pilih" at once: the first row
    EXPECT_EQ(w->t3->text(), QStringLiteral("0-9000"));
    EXPECT_TRUE(w->t1->text().isEmpty() || w->t1->text() == QStringLiteral("-"));

    // Caller gone while the picker stays open.
    w->Command6->click();
    delete w;
    p = Windows::find<Dperkiraan_sok>();
    ASSERT_NE(p, nullptr);
    p->slotButton(QStringLiteral("Command29"))->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows::find<Dperkiraan_sok>(), nullptr);
}

TEST_F(StoreSettingsWindowTest, AnEmptyListConfirmsNothing)
{
    QLineEdit number, description;
    number.setText(QStringLiteral("lama"));
    Dperkiraan_sok* p = Dperkiraan_sok::Ask(
        {QStringLiteral("Command101"), AccountPicker::Fill::CostOfGoods, &number, &description, nullptr});
    EXPECT_EQ(p->ListView1->rowCount(), 0);
    QTest::keyClick(p->ListView1, Qt::Key_Return);
    p->slotButton(QStringLiteral("Command101"))->click();
    EXPECT_EQ(number.text(), QStringLiteral("lama"));
    EXPECT_TRUE(p->isVisible());
    p->cmdkeluar->click();
    EXPECT_EQ(number.text(), QStringLiteral("lama"));
}

TEST_F(StoreSettingsWindowTest, PoleTestReachesASerialPortMappedByPortCOMn)
{
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty()) GTEST_SKIP() << "socat is not installed";
    const QString base = QStringLiteral("/tmp/kvpole-settings-%1").arg(QCoreApplication::applicationPid());
    const QString a = base + QStringLiteral("-a"), b = base + QStringLiteral("-b");
    QProcess socat;
    socat.start(QStringLiteral("socat"),
                {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0,link=") + a,
                 QStringLiteral("pty,raw,echo=0,link=") + b});
    ASSERT_TRUE(socat.waitForStarted(kHangMs));
    const QDeadlineTimer ready(kHangMs);
    while (!(QFileInfo::exists(a) && QFileInfo::exists(b)) && !ready.hasExpired()) QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b)) << socat.readAllStandardError().toStdString();
    const int reader = ::open(QFile::encodeName(b).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    StationStore().write(StationSettingsKey(), QStringLiteral("PortCOM7"), a);
    HubungR* w = Windows::show<HubungR>();
    w->Text5->setText(QStringLiteral("COM7"));  // typed, not saved
    w->Text6->setText(QStringLiteral("Selamat Datang"));
    w->cmd_test->click();

    const QByteArray expected = QByteArray("\x1B\x49\x0C\x1B\x48\x00", 6) + "Selamat Datang";
    QByteArray got;
    const QDeadlineTimer deadline(kHangMs);
    while (got.size() < expected.size() && !deadline.hasExpired()) {
        pollfd p {reader, POLLIN, 0};
        if (::poll(&p, 1, int(deadline.remainingTime())) <= 0) continue;
        char buf[256];
        const ssize_t n = ::read(reader, buf, sizeof buf);
        if (n > 0) got.append(buf, n);
    }
    EXPECT_EQ(got.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_NE(StationStore().read(StationSettingsKey(), QStringLiteral("CommPD")).value_or(QString()),
              QStringLiteral("COM7"))
        << "the test stores nothing";
    ::close(reader);
    socat.terminate();
    if (!socat.waitForFinished(3000)) socat.kill();
}

// Receipt set-up.

// The settings' count, code, length and rate boxes hold only what a number is written with,
// never a minus sign, and take a paste only when it is a whole number as it stands. A typed
// letter stays as typed (none is dropped to make a number): the receipt set-up refuses it
// once entered, the store settings with the save's range message.
TEST_F(StoreSettingsWindowTest, SettingsNumberBoxesRefuseHostileInput)
{
    struct Case {
        const char* name;
        bool receipt;  // SetupL, otherwise HubungR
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
        {"letters typed in a code", true, "tCD1", "", false, "a2b", "a2b", ""},
        {"minus typed in a count", true, "Text8", "", false, "-", "", negative},
        {"minus typed after a code", true, "tCP3", "48", false, "-", "48", negative},
        {"minus pasted in the feed lines", true, "Text7", "", true, "-1", "", negative},
        {"thousands in a wrong group pasted", true, "tCD2", "", true, "1,5", "", junk},
        {"two points pasted", true, "tCP1", "", true, "1..", "", junk},
        {"tab between digits pasted", true, "tCD3", "", true, "1\t2", "", junk},
        {"a code pasted", true, "tCD4", "", true, "250", "250", ""},
        {"letter typed in the barcode length", false, "Text1", "", false, "x", "x", ""},
        {"minus typed in a digit position", false, "Text7", "1", false, "-", "1", negative},
        {"minus pasted in a length", false, "Text10", "", true, "-6", "", negative},
        {"wrong group pasted in the VAT rate", false, "txtPPN", "", true, "9,9", "", junk},
        {"exponent pasted in a digit position", false, "Text9", "", true, "1e23", "", junk},
        {"a rate pasted", false, "txtPPN", "", true, "11", "11", ""},
    };
    SetupL* receipt = Windows::show<SetupL>();
    receipt->Option1->setChecked(true);
    receipt->Check1->setChecked(true);  // the code boxes take input
    HubungR* store = Windows::show<HubungR>();
    store->Check5->setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = c.receipt ? static_cast<QWidget*>(receipt) : store;
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_TRUE(box && box->isEnabled());
        ExpectBoxKeeps(box, folder->messages(), QString::fromLatin1(c.start), c.input, c.paste,
                       QString::fromLatin1(c.after), c.message);
    }
    // Text the window sets itself is no input, even when replaced before the event loop runs.
    folder->messages().clear();
    receipt->Text9->setText(QStringLiteral("k"));
    receipt->Text9->setText(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(folder->messages().texts(), QStringList {});
}

// The station's receipt values as a start-up loads them.
void LoadReceiptValues()
{
    GlobalSettings& gs = GlobalSettings::instance();
    gs.spasi = gs.kodedraw = gs.kodecut = QStringLiteral("1");
    for (QString* code : {&gs.CD1, &gs.CD2, &gs.CD3, &gs.CD4, &gs.CD5, &gs.CP1, &gs.CP2, &gs.CP3, &gs.CP4, &gs.CP5})
        *code = QStringLiteral("27");
}

// The settings' short boxes pasted into with what a user copies from elsewhere: whatever
// does not fit the box whole, or is no number as it stands, is refused with the box's
// message and the box keeps its value, so the save stores the value it held, never a
// paste cut to the box's length.
TEST_F(StoreSettingsWindowTest, PastesThatDoNotFitAreRefusedAndNothingCutIsStored)
{
    const QString tooBig2 = QStringLiteral("Maaf, angka terlalu besar, paling banyak 99 !!");
    const QString tooBig1 = QStringLiteral("Maaf, angka terlalu besar, paling banyak 9 !!");
    const QString junk = QStringLiteral("Maaf, yang Anda masukkan bukan angka !!");
    struct Box {
        bool receipt;
        const char* name;
        const QString& tooBig;
    };
    const Box boxes[] = {{false, "Text1", tooBig2}, {false, "Text7", tooBig2},  {false, "Text8", tooBig2},
                         {false, "Text9", tooBig2}, {false, "Text10", tooBig2}, {false, "Text15", tooBig2},
                         {true, "Text7", tooBig2},  {true, "Text8", tooBig1},   {true, "Text9", tooBig1}};
    const std::pair<QString, bool> pastes[]
        = {{"5000", true}, {"123", true}, {"1e308", false}, {"1,2", false}, {"1..2", false}, {"0x1F", false}};
    LoadReceiptValues();
    SetupL* receipt = Windows::show<SetupL>();
    receipt->Option1->setChecked(true);
    receipt->Check1->setChecked(true);
    HubungR* store = Windows::show<HubungR>();
    for (const Box& b : boxes) {
        QWidget* w = b.receipt ? static_cast<QWidget*>(receipt) : store;
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(b.name));
        ASSERT_TRUE(box);
        for (const auto& [paste, number] : pastes) {
            SCOPED_TRACE(std::string(b.receipt ? "SetupL." : "HubungR.") + b.name + " \"" + paste.toStdString() + "\"");
            box->setText(QStringLiteral("4"));
            box->selectAll();
            folder->messages().clear();
            EnterIntoBox(box, paste, true);
            EXPECT_EQ(box->text(), QStringLiteral("4"));
            EXPECT_EQ(folder->messages().texts(), QStringList {number ? b.tooBig : junk});
        }
        // A number that fits is taken whole.
        box->selectAll();
        EnterIntoBox(box, QStringLiteral("5"), true);
        EXPECT_EQ(box->text(), QStringLiteral("5"));
    }

    folder->messages().clear();
    store->t1->setText(QStringLiteral("1-1100"));
    store->t2->setText(QStringLiteral("KAS KECIL"));
    store->t3->setText(QStringLiteral("6-1000"));
    store->t4->setText(QStringLiteral("DISKON"));
    store->Command3->click();
    receipt->Command1->click();
    EXPECT_EQ(folder->messages().texts(), QStringList({"Data sudah disimpan!", "Data sudah disimpan !"}));
    for (const char* key : {"barcode", "tkd1", "tkd2", "thrg1", "thrg2", "duration"})
        EXPECT_EQ(
            folder->scalar(QStringLiteral("SELECT status FROM tambahan WHERE aplikasi = '%1'").arg(key)).toString(),
            QStringLiteral("5"))
            << key;
    const StationStore station;
    for (const char* value : {"Spasi", "KodeDraw", "Kodecut"})
        EXPECT_EQ(station.read(StationSettingsKey(), QString::fromLatin1(value)), QStringLiteral("5")) << value;
}

// The receipt set-up reads its counts and codes as the store settings read theirs: digits
// alone, so "1." is refused with the box's message and nothing is stored; blanks around a
// whole number are not stored, here or in the store settings.
TEST_F(StoreSettingsWindowTest, WholeNumberSettingsAreStoredAsDigitsAlone)
{
    struct Case {
        const char* box;
        const char* text;
        const char* message;  // empty: stored
        const char* value;  // the station value
    };
    const Case cases[] = {
        {"Text7", "1.", "Maaf, jarak spasi antar nota harus di antara 0 dan 99 !", "Spasi"},
        {"tCD1", "1.", "Maaf, kode printer CD1 harus di antara 0 dan 255 !", "CD1"},
        {"tCP1", "1.", "Maaf, kode printer CP1 harus di antara 0 dan 255 !", "CP1"},
        {"Text8", "1.0", "Maaf, jumlah kode Cash Drawer harus di antara 0 dan 5 !", "KodeDraw"},
        {"tCD2", " 27 ", "", "CD2"},
        {"Text7", " 5 ", "", "Spasi"},
    };
    const StationStore station;
    LoadReceiptValues();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.text + "\"");
        SetupL* w = Windows::show<SetupL>();
        w->Option1->setChecked(true);
        w->findChild<QLineEdit*>(QString::fromLatin1(c.box))->setText(QString::fromLatin1(c.text));
        const std::optional<QString> before = station.read(StationSettingsKey(), QString::fromLatin1(c.value));
        folder->messages().clear();
        w->Command1->click();
        const std::optional<QString> after = station.read(StationSettingsKey(), QString::fromLatin1(c.value));
        if (*c.message) {
            EXPECT_EQ(folder->messages().texts(), QStringList {QString::fromLatin1(c.message)});
            EXPECT_EQ(after, before);
            w->Command2->click();
        } else {
            EXPECT_EQ(folder->messages().texts(), QStringList {"Data sudah disimpan !"});
            EXPECT_EQ(after, QString::fromLatin1(c.text).trimmed());
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(GlobalSettings::instance().spasi, QStringLiteral("5"));
    EXPECT_EQ(GlobalSettings::instance().CD2, QStringLiteral("27"));

    HubungR* store = Windows::show<HubungR>();
    store->t1->setText(QStringLiteral("1-1100"));
    store->t2->setText(QStringLiteral("KAS KECIL"));
    store->t3->setText(QStringLiteral("6-1000"));
    store->t4->setText(QStringLiteral("DISKON"));
    store->Check5->setChecked(true);
    for (QLineEdit* e : {store->Text1, store->Text7, store->Text15, store->txtPPN}) e->setText(QStringLiteral(" 9 "));
    folder->messages().clear();
    store->Command3->click();
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data sudah disimpan!"});
    for (const char* key : {"barcode", "tkd1", "duration", "ppncashier"})
        EXPECT_EQ(
            folder->scalar(QStringLiteral("SELECT status FROM tambahan WHERE aplikasi = '%1'").arg(key)).toString(),
            QStringLiteral("9"))
            << key;
    EXPECT_EQ(GlobalSettings::instance().tkd1, QStringLiteral("9"));
}

TEST_F(StoreSettingsWindowTest, SetupLControlRules)
{
    SetupL* w = Windows::show<SetupL>();
    EXPECT_TRUE(w->Option1->isChecked());  // SPreview is off by default
    w->chkCtk80->setChecked(true);
    EXPECT_FALSE(w->Check2->isChecked());
    w->Check2->setChecked(true);
    EXPECT_FALSE(w->chkCtk80->isChecked());
    w->Check1->setChecked(true);
    EXPECT_TRUE(w->Frame3->isEnabled());
    w->chkCtk80->setChecked(true);
    w->Option2->setChecked(true);
    EXPECT_FALSE(w->Frame2->isEnabled());
    EXPECT_FALSE(w->chkCtk80->isChecked());
    EXPECT_TRUE(w->chkCtk80->isEnabled());
    w->Option1->setChecked(true);
    EXPECT_TRUE(w->Frame2->isEnabled());
    EXPECT_FALSE(w->chkCtk80->isChecked());
}

TEST_F(StoreSettingsWindowTest, SetupLSavesDirectAndPreview)
{
    folder->exec(QStringLiteral("DELETE FROM setupr"));
    GlobalSettings& gs = GlobalSettings::instance();
    gs.spasi = "3";
    gs.kodedraw = "5";
    gs.kodecut = "3";
    gs.CD1 = "27", gs.CD2 = "112", gs.CD3 = "48", gs.CD4 = "25", gs.CD5 = "250";
    gs.CP1 = "27", gs.CP2 = "100", gs.CP3 = "48", gs.CP4 = "0", gs.CP5 = "0";
    SetupL* w = Windows::show<SetupL>();
    EXPECT_EQ(w->Text7->text(), QStringLiteral("3"));  // filled without a row too
    w->Text1->setText(QStringLiteral("TOKO"));
    w->tCD2->setText(QStringLiteral("256"));
    w->Command1->click();
    EXPECT_EQ(folder->messages().texts(),
              QStringList {QStringLiteral("Maaf, kode printer CD2 harus di antara 0 dan 255 !")});
    EXPECT_EQ(folder->scalar("SELECT COUNT(*) FROM setupr").toInt(), 0);
    folder->messages().clear();
    w->tCD2->setText(QStringLiteral("112"));
    w->Check1->setChecked(true);
    w->Command1->click();
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Data sudah disimpan !")});
    EXPECT_EQ(dump(folder->db(), QStringLiteral("setupr")), QStringList {"TOKO| | | | | "});
    const StationStore station;
    EXPECT_EQ(station.read(StationSettingsKey(), "Cetak"), QStringLiteral("0"));
    EXPECT_EQ(station.read(StationSettingsKey(), "drawer"), QStringLiteral("1"));
    EXPECT_EQ(station.read(StationSettingsKey(), "KodeCut"), QStringLiteral("3"));
    EXPECT_TRUE(gs.D3);
    EXPECT_FALSE(gs.SPreview);

    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = Windows::show<SetupL>();
    EXPECT_EQ(w->Text2->text(), QStringLiteral(" "));
    w->Option2->setChecked(true);
    w->Text7->setText(QStringLiteral("-"));  // not checked, not stored with preview
    w->Command1->click();
    EXPECT_EQ(station.read(StationSettingsKey(), "Cetak"), QStringLiteral("1"));
    EXPECT_EQ(station.read(StationSettingsKey(), "Spasi"), QStringLiteral("3"));
    EXPECT_TRUE(gs.SPreview);
    EXPECT_EQ(folder->scalar("SELECT COUNT(*) FROM setupr").toInt(), 1);
}

}  // namespace

// A scale label's positions are whole numbers, read by the save as the label reader reads
// them: what the reader would refuse ("1.", "1,0") is refused with the box's message and
// nothing is stored; what is stored the reader takes.
TEST_F(StoreSettingsWindowTest, ScalePositionsAreStoredOnlyAsTheLabelReaderReadsThem)
{
    struct Case {
        const char* box;
        const char* row;
        const char* text;
        const char* message;  // empty: stored
    };
    const Case cases[] = {
        {"Text7", "tkd1", "1.", "Maaf, isian mulai digit kode barang harus angka 1 sampai 99 !"},
        {"Text8", "tkd2", "6.", "Maaf, isian panjang kode barang harus angka 1 sampai 99 !"},
        {"Text9", "thrg1", "1,0", "Maaf, isian mulai digit harga / qty harus angka 1 sampai 99 !"},
        {"Text10", "thrg2", "0", "Maaf, isian panjang harga / qty harus angka 1 sampai 99 !"},
        {"Text8", "tkd2", "00", "Maaf, isian panjang kode barang harus angka 1 sampai 99 !"},
        {"Text7", "tkd1", "2", ""},
        {"Text9", "thrg1", "12", ""},
        {"Text10", "thrg2", " 5 ", ""},  // stored as the reader reads it: "5"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.text + "\"");
        HubungR* w = Windows::show<HubungR>();
        w->t1->setText(QStringLiteral("1-1100"));
        w->t2->setText(QStringLiteral("KAS KECIL"));
        w->t3->setText(QStringLiteral("6-1000"));
        w->t4->setText(QStringLiteral("DISKON"));
        for (QLineEdit* e : {w->Text7, w->Text8, w->Text9, w->Text10}) e->setText(QStringLiteral("6"));
        w->findChild<QLineEdit*>(QString::fromLatin1(c.box))->setText(QString::fromLatin1(c.text));
        folder->messages().clear();
        const QStringList before = dump(folder->db(), QStringLiteral("tambahan"));
        w->Command3->click();
        const QString stored
            = folder->scalar(QStringLiteral("SELECT status FROM tambahan WHERE aplikasi = '%1'").arg(c.row)).toString();
        if (*c.message) {
            EXPECT_EQ(folder->messages().texts(), QStringList {QString::fromLatin1(c.message)});
            EXPECT_EQ(dump(folder->db(), QStringLiteral("tambahan")), before);
            w->Command4->click();
        } else {
            EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Data sudah disimpan!")});
            EXPECT_EQ(stored, QString::fromLatin1(c.text).trimmed());
            EXPECT_TRUE(ScaleBarcodeLayout::From(GlobalSettings::instance()));
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}
