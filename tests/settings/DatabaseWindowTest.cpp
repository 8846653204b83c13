#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "SettingsFixture.h"
#include "core/GlobalSettings.h"
#include "data/AppDatabase.h"
#include "platform/ControlCharacters.h"
#include "platform/StationStore.h"
#include "settings/FileLists.h"
#include "settings/NewDatabase.h"
#include "settings/databaru.h"
#include "settings/database.h"
#include "settings/databasebaru.h"
#include "support/WriteLimit.h"
#include "ui/SkinButton.h"

namespace {

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class DatabaseWindowTest : public SettingsTest {
protected:
    MessageRecorder& messages() { return folder->messages(); }
    database* openLocation()
    {
        database* w = Windows::get<database>();
        w->ShowLocationMode();
        return w;
    }
    static QStringList visibleSaves(database* w)
    {
        QStringList names;
        for (SkinButton* b : {w->Command1, w->Command2, w->Command6, w->Command7, w->Command8, w->Command3})
            if (b->isVisible()) names << b->objectName();
        return names;
    }
    static QStringList listed(database* w)
    {
        QStringList names;
        for (int i = 0; i < w->lists()->File1->count(); ++i) names << w->lists()->File1->item(i)->text();
        return names;
    }
    QString pathOf(const char* key)
    {
        return folder->scalar("SELECT deskripsi FROM penghubung1 WHERE kode = ?", {QString::fromLatin1(key)})
            .toString();
    }
    void ensureRow(const char* key)
    {
        if (folder->scalar("SELECT count(*) FROM penghubung1 WHERE kode = ?", {QString::fromLatin1(key)}).toInt() == 0)
            folder->exec("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES (?, '-', '-')",
                         {QString::fromLatin1(key)});
    }
};

TEST_F(DatabaseWindowTest, LocationModeShowsLokasiAndOnlyItsOwnButtons)
{
    database* w = openLocation();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->Label3->text(), "Ubah Lokasi Database");
    EXPECT_EQ(w->label1->text(), "Lokasi Database :");
    EXPECT_EQ(w->Text1->text(), folder->databasePath());
    EXPECT_TRUE(w->Text1->isReadOnly());
    EXPECT_EQ(visibleSaves(w), QStringList({"Command1"}));
    EXPECT_EQ(w->Command1->text(), "SIMPAN");
    EXPECT_TRUE(w->Command5->isVisible());
    EXPECT_EQ(w->Command5->text(), "BUAT DATA BARU");
    EXPECT_EQ(w->Command4->text(), "KELUAR");
    // Every window starts on the home folder; the list offers database files in any case.
    EXPECT_EQ(w->lists()->folder(), QDir::cleanPath(QDir::homePath()));
    for (const char* name : {"a.mdb", "B.MDB", "c.jpg", "d.mdb.bak"})
        QFile(folder->dir() + "/" + name).open(QIODevice::WriteOnly);
    w->lists()->setFolder(folder->dir());
    EXPECT_EQ(listed(w), QStringList({"a.mdb", "B.MDB", "data.mdb"}));
    w->lists()->File1->setCurrentRow(1);
    emit w->lists()->File1->itemClicked(w->lists()->File1->item(1));
    EXPECT_EQ(w->Text1->text(), folder->dir() + "/B.MDB");
    w->grab();

    // The integrated mode hides the way to a new company database.
    w->hide();
    GlobalSettings::instance().IntegratedMode = true;
    openLocation();
    EXPECT_FALSE(w->Command5->isVisible());
    EXPECT_TRUE(messages().boxes.empty());
}

TEST_F(DatabaseWindowTest, EveryOpeningSetsItsWholeModeInAnyOrder)
{
    for (const char* key : {"bgr", "im1", "im2", "im3"}) ensureRow(key);
    folder->exec(
        "UPDATE penghubung1 SET deskripsi = '/gambar/' || kode || '.jpg' WHERE kode IN ('bgr','im1','im2','im3')");
    struct Mode {
        const char* key;  // nullptr: location
        const char* banner;
        const char* label;
        QStringList buttons;
    };
    const Mode modes[] = {
        {"bgr", "Pilih file gambar background", "Lokasi gambar :", {"Command2", "Command3"}},
        {nullptr, "Ubah Lokasi Database", "Lokasi Database :", {"Command1"}},
        {"im2", "Pilih/Ubah file gambar Image 2", "Lokasi gambar :", {"Command7"}},
        {"im1", "Pilih/ubah file gambar Image 1", "Lokasi gambar :", {"Command6"}},
        {"bgr", "Pilih file gambar background", "Lokasi gambar :", {"Command2", "Command3"}},
        {"im3", "Pilih/Ubah file gambar Image 3", "Lokasi gambar :", {"Command8"}},
        {nullptr, "Ubah Lokasi Database", "Lokasi Database :", {"Command1"}},
    };
    for (const char* name : {"a.JPG", "b.bmp", "c.mdb", "d.png"})
        QFile(folder->dir() + "/" + name).open(QIODevice::WriteOnly);
    QLineEdit mirror;
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.key ? m.key : "location");
        database* w = Windows::get<database>();
        if (m.key)
            w->ShowPictureMode(QString::fromLatin1(m.key), &mirror);
        else
            w->ShowLocationMode();
        w->lists()->setFolder(folder->dir());
        EXPECT_EQ(w->Label3->text(), m.banner);
        EXPECT_EQ(w->label1->text(), m.label);
        EXPECT_EQ(visibleSaves(w), m.buttons);
        EXPECT_EQ(w->Text1->text(),
                  m.key ? QStringLiteral("/gambar/%1.jpg").arg(QLatin1String(m.key)) : folder->databasePath());
        EXPECT_EQ(listed(w), m.key ? QStringList({"a.JPG", "b.bmp"}) : QStringList({"c.mdb", "data.mdb"}));
        w->hide();
    }
}

TEST_F(DatabaseWindowTest, PictureSavesRefuseStoreMirrorAndReset)
{
    for (const char* key : {"bgr", "im1"}) ensureRow(key);
    QLineEdit mirror;
    mirror.setText(QStringLiteral("lama"));
    database* w = Windows::get<database>();

    // Refusals: "-" everywhere, empty only for the background.
    struct Refusal {
        const char* key;
        const char* text;
        bool refused;
    };
    const Refusal refusals[] = {{"bgr", "-", true}, {"bgr", "", true}, {"im1", "-", true}, {"im1", "", false}};
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(std::string(r.key) + " '" + r.text + "'");
        messages().clear();
        w->ShowPictureMode(QString::fromLatin1(r.key), &mirror);
        w->Text1->setText(QString::fromUtf8(r.text));
        QTest::mouseClick(r.key[0] == 'b' ? w->Command2 : w->Command6, Qt::LeftButton);
        ASSERT_EQ(messages().boxes.size(), 1u);
        EXPECT_EQ(messages().boxes[0].text, r.refused ? "Masih ada data yang belum diisi!" : "Data sudah disimpan!");
        EXPECT_EQ(messages().boxes[0].title, "Pesan");
        EXPECT_EQ(w->isVisible(), r.refused);
    }
    EXPECT_EQ(pathOf("im1"), "");
    EXPECT_EQ(mirror.text(), "");

    messages().clear();
    w->ShowPictureMode(QStringLiteral("bgr"), &mirror);
    w->Text1->setText(QStringLiteral("/gambar/latar, baru.jpg"));
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(messages().texts(), QStringList({"Data sudah disimpan!"}));
    EXPECT_EQ(pathOf("bgr"), "/gambar/latar, baru.jpg");
    EXPECT_EQ(folder->scalar("SELECT nomor FROM penghubung1 WHERE kode = 'bgr'"), "-");
    EXPECT_EQ(mirror.text(), "/gambar/latar, baru.jpg");
    EXPECT_FALSE(w->isVisible());

    messages().clear();
    w->ShowPictureMode(QStringLiteral("bgr"), &mirror);
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_EQ(messages().texts(), QStringList({"Data sudah disimpan!"}));
    EXPECT_EQ(pathOf("bgr"), "-");
    EXPECT_EQ(mirror.text(), "-");
    EXPECT_FALSE(w->isVisible());

    // A mirror that is gone is simply skipped.
    {
        QLineEdit shortLived;
        w->ShowPictureMode(QStringLiteral("im1"), &shortLived);
    }
    w->Text1->setText(QStringLiteral("/gambar/satu.bmp"));
    QTest::mouseClick(w->Command6, Qt::LeftButton);
    EXPECT_EQ(pathOf("im1"), "/gambar/satu.bmp");
}

TEST_F(DatabaseWindowTest, AFailedPictureSaveChangesNothing)
{
    ensureRow("bgr");
    folder->exec("UPDATE penghubung1 SET deskripsi = '/lama.jpg' WHERE kode = 'bgr'");
    folder->exec("CREATE TRIGGER tolak BEFORE UPDATE ON penghubung1 BEGIN SELECT RAISE(ABORT, 'ditolak'); END");
    QLineEdit mirror;
    mirror.setText(QStringLiteral("/lama.jpg"));
    database* w = Windows::get<database>();
    for (int reset = 0; reset < 2; ++reset) {
        messages().clear();
        w->ShowPictureMode(QStringLiteral("bgr"), &mirror);
        w->Text1->setText(QStringLiteral("/baru.jpg"));
        QTest::mouseClick(reset ? w->Command3 : w->Command2, Qt::LeftButton);
        EXPECT_EQ(messages().texts(), QStringList({"Proses penyimpanan gagal!"}));
        EXPECT_EQ(messages().boxes[0].title, "Pesan");
        EXPECT_EQ(pathOf("bgr"), "/lama.jpg");
        EXPECT_EQ(mirror.text(), "/lama.jpg");
        EXPECT_TRUE(w->isVisible());
    }
    // A row that is not there is added when the picture is picked, and takes the path.
    folder->exec("DROP TRIGGER tolak");
    folder->exec("DELETE FROM penghubung1 WHERE kode = 'im3'");
    messages().clear();
    w->ShowPictureMode(QStringLiteral("im3"), &mirror);
    EXPECT_EQ(w->Text1->text(), "-");
    EXPECT_EQ(folder->scalar("SELECT nomor || deskripsi FROM penghubung1 WHERE kode = 'im3'").toString(), "--");
    w->Text1->setText(QStringLiteral("/tiga.jpg"));
    QTest::mouseClick(w->Command8, Qt::LeftButton);
    EXPECT_EQ(messages().texts(), QStringList({"Data sudah disimpan!"}));
    EXPECT_EQ(folder->scalar("SELECT group_concat(deskripsi) FROM penghubung1 WHERE kode = 'im3'").toString(),
              "/tiga.jpg");
}

// A new company database rewrites Lokasi.txt: BUAT DATA BARU stays shown in every mode but
// is refused, as the main menu refuses the database location, to a user without its rights.
TEST_F(DatabaseWindowTest, NewCompanyDatabaseNeedsTheDatabaseLocationRights)
{
    const struct {
        const char* flags;
        bool allowed;
    } cases[] = {{"0000000000000100000111", false},  // Setup Properties alone
                 {"1000000000000100000111", false},  // and the Database tab, not the location
                 {"1010000000000100000111", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        GlobalSettings::instance().RightsFlags = QString::fromLatin1(c.flags);
        database* w = Windows::get<database>();
        w->ShowPictureMode(QStringLiteral("bgr"), nullptr);
        EXPECT_TRUE(w->Command5->isVisible());
        EXPECT_EQ(w->Command5->isEnabled(), c.allowed);
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        EXPECT_EQ(Windows::find<databaru>() != nullptr, c.allowed);
        EXPECT_TRUE(messages().boxes.empty());
        Windows::closeAll();
        flushDeletes();
    }
}

TEST_F(DatabaseWindowTest, LocationSaveRefusesEveryUnusableFileBeforeWritingAnything)
{
    const QDir dir(folder->dir());
    const QString text = dir.filePath(QStringLiteral("catatan.mdb"));
    {
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(5000, 'x'));
    }
    const QString plain = dir.filePath(QStringLiteral("polos.mdb"));
    {
        sqlite3* db = nullptr;
        sqlite3_open(plain.toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE coa (x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const QByteArray before = bytes(lokasiPath());
    database* w = openLocation();
    for (const QString& path : {text, plain, dir.filePath(QStringLiteral("tidak_ada.mdb")), folder->dir()}) {
        SCOPED_TRACE(path.toStdString());
        messages().clear();
        w->Text1->setText(path);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        ASSERT_EQ(messages().boxes.size(), 1u);
        EXPECT_TRUE(messages().boxes[0].text.startsWith(
            QStringLiteral("Maaf, file tersebut tidak dapat dipakai sebagai database !\n%1\n").arg(path)));
        EXPECT_EQ(bytes(lokasiPath()), before);
        EXPECT_TRUE(ended.empty());
    }
}

TEST_F(DatabaseWindowTest, LocationSaveAsksWritesAndEndsTheProgram)
{
    const QString other = QDir(folder->dir()).filePath(QStringLiteral("toko, cabang 2.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, other);
    // In rollback mode: the check of a WAL file writes its index file, which the write
    // limit below would refuse before Lokasi.txt is reached.
    Connection::open(other, DatabaseKeys::mainKey())->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    const QByteArray before = bytes(lokasiPath());
    database* w = openLocation();
    w->Text1->setText(QStringLiteral("  ") + other + QStringLiteral(" "));

    messages().script = {MsgAnswer::No};
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ASSERT_EQ(messages().boxes.size(), 1u);
    EXPECT_EQ(messages().boxes[0].text,
              "Anda yakin ingin memakai database ini?, Pastikan Anda mengetahui password untuk Login nya");
    EXPECT_EQ(messages().boxes[0].title, "KONFIRMASI");
    EXPECT_EQ(messages().boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages().boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(bytes(lokasiPath()), before);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(w->isVisible());

    // A folder that cannot be written: the message, the old file, no end.
    messages().clear();
    messages().script = {MsgAnswer::Yes};
    {
        ScopedWriteLimit full(0);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
    }
    ASSERT_EQ(messages().boxes.size(), 2u);
    EXPECT_TRUE(messages().boxes[1].text.startsWith(QLatin1String("Lokasi.txt gagal disimpan: ")));
    EXPECT_EQ(bytes(lokasiPath()), before);
    EXPECT_TRUE(ended.empty());

    messages().clear();
    messages().script = {MsgAnswer::Yes};
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(messages().texts(),
              QStringList({"Anda yakin ingin memakai database ini?, Pastikan Anda mengetahui password untuk Login nya",
                           "Lokasi baru sudah disimpan ! "}));
    EXPECT_EQ(messages().boxes[1].icon, MsgIcon::None);
    EXPECT_EQ(bytes(lokasiPath()), '"' + other.toUtf8() + "\"\r\n");
    EXPECT_EQ(ended, std::vector<int>({0}));
}

// A database whose name holds a double quote is taken when it opens: Lokasi.txt holds it
// bare and gives it back whole. Only a name Lokasi.txt cannot give back whole (a quote and
// a comma) is refused, saying so, before anything is asked.
TEST_F(DatabaseWindowTest, ADatabaseNamedWithAQuoteIsTakenWhenItOpens)
{
    const QDir dir(folder->dir());
    const QString commaQuoted = dir.filePath(QStringLiteral("toko \"baru\", 2.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, commaQuoted);
    const QByteArray before = bytes(lokasiPath());
    database* w = openLocation();
    w->Text1->setText(commaQuoted);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ASSERT_EQ(messages().boxes.size(), 1u);
    EXPECT_TRUE(messages().boxes[0].text.startsWith(
        QStringLiteral("Maaf, lokasi database tidak dapat disimpan di Lokasi.txt !\n%1\n").arg(commaQuoted)));
    EXPECT_FALSE(messages().boxes[0].text.contains(QLatin1String("tidak dapat dipakai sebagai database")));
    EXPECT_EQ(bytes(lokasiPath()), before);
    EXPECT_TRUE(ended.empty());

    const QString quoted = dir.filePath(QStringLiteral("toko \"baru\".mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, quoted);
    messages().clear();
    messages().script = {MsgAnswer::Yes};
    w->Text1->setText(quoted);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(messages().texts(),
              QStringList({"Anda yakin ingin memakai database ini?, Pastikan Anda mengetahui password untuk Login nya",
                           "Lokasi baru sudah disimpan ! "}));
    EXPECT_EQ(bytes(lokasiPath()), quoted.toUtf8() + "\r\n");
    EXPECT_EQ(ReadLokasi(), quoted);
    EXPECT_EQ(ended, std::vector<int>({0}));
}

TEST_F(DatabaseWindowTest, NewCompanyDatabaseThroughItsTwoWindows)
{
    database* w = openLocation();
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    databaru* ask = Windows::find<databaru>();
    ASSERT_TRUE(ask && ask->isVisible());
    EXPECT_EQ(ask->windowTitle(), "Pesan");
    EXPECT_EQ(ask->Label8->text(), "Informasi Databaru");
    EXPECT_EQ(ask->Label2->text(),
              "Jika Anda ingin membuat data perusahaan baru, maka data aktif saat ini tidak akan digunakan lagi.  "
              "Anda harus memulai pengisian data dari awal. Apakah Anda ingin melanjutkan ?");
    EXPECT_EQ(ask->Command1->text(), "YA");
    EXPECT_EQ(ask->Command2->text(), "TIDAK");
    QTest::mouseClick(ask->Command2, Qt::LeftButton);
    flushDeletes();
    EXPECT_FALSE(Windows::find<databaru>());
    EXPECT_FALSE(Windows::find<databasebaru>());
    EXPECT_TRUE(w->isVisible());

    QTest::mouseClick(w->Command5, Qt::LeftButton);
    QTest::mouseClick(Windows::find<databaru>()->Command1, Qt::LeftButton);
    flushDeletes();
    EXPECT_FALSE(Windows::find<databaru>());
    databasebaru* make = Windows::find<databasebaru>();
    ASSERT_TRUE(make && make->isVisible());
    EXPECT_EQ(make->Label7->text(), "Membuat Database Baru");
    EXPECT_EQ(make->Label1->text(), "Tulis nama file data Anda disini");
    EXPECT_EQ(make->Text1->text(), "Kelvorant");
    EXPECT_EQ(make->Text1->selectedText(), "Kelvorant");
    EXPECT_FALSE(make->txtkodecoa->isVisible());
    EXPECT_EQ(make->cmdsimpan->text(), "SIMPAN");
    EXPECT_EQ(make->Command3->text(), "BATAL");
    make->grab();

    QTemporaryDir place;
    make->lists()->setFolder(place.path());
    make->Text1->setText(QStringLiteral("a/b"));
    QTest::mouseClick(make->cmdsimpan, Qt::LeftButton);
    EXPECT_EQ(messages().texts(), QStringList({"Nama file tidak boleh berisi / atau \\ !"}));
    EXPECT_TRUE(ended.empty());

    messages().clear();
    make->Text1->setText(QStringLiteral("Toko2025"));
    QTest::mouseClick(make->cmdsimpan, Qt::LeftButton);
    EXPECT_EQ(messages().texts(),
              QStringList({"Lokasi database baru sudah disimpan !",
                           " Data baru (kosong) sudah di siapkan, silahkan mulai dari menu Login "}));
    EXPECT_EQ(make->txtkodecoa->text(), "01");
    const QString target = QDir(place.path()).filePath(QStringLiteral("Toko2025.mdb"));
    EXPECT_EQ(bytes(lokasiPath()), '"' + target.toUtf8() + "\"\r\n");
    EXPECT_EQ(ended, std::vector<int>({0}));
}

}  // namespace

namespace {

// A chosen file whose name holds a control character is refused with one message by every
// window of the database family that stores a file's name, and nothing is stored; a new
// database's name typed with one loses it as every stored text does.
TEST_F(DatabaseWindowTest, FileNamesWithControlCharactersAreRefusedAndNothingIsStored)
{
    for (const char* key : {"bgr", "im2"}) ensureRow(key);
    const QDir dir(folder->dir());
    struct Case {
        const char* what;
        const char* key;  // empty: location mode
        QString path;
    };
    const QString tabbed = dir.filePath(QStringLiteral("toko\tbaru.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, tabbed);  // a usable database but for its name
    const Case cases[] = {
        {"a database with a TAB in its name", "", tabbed},
        {"a database with an ESC in its folder", "", dir.filePath(QStringLiteral("da\x1bta/toko.mdb"))},
        {"a background with a TAB", "bgr", QStringLiteral("/gambar/pro\tmo.jpg")},
        {"a picture with an ESC", "im2", QStringLiteral("/gambar/pro\x1bmo.bmp")},
        {"a database named right to left", "", dir.filePath(QStringLiteral("a\u202Eb.mdb"))},
        {"a picture with a zero-width blank", "im2", QStringLiteral("/gambar/pro\u200Bmo.bmp")},
        {"a background with half an emoji", "bgr", QStringLiteral("/gambar/promo") + QChar(0xD83D) + ".jpg"},
    };
    QLineEdit mirror;
    mirror.setText(QStringLiteral("lama"));
    database* w = Windows::get<database>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        const QByteArray lokasi = bytes(lokasiPath());
        const QStringList rows = dump(folder->db(), QStringLiteral("penghubung1"));
        if (*c.key)
            w->ShowPictureMode(QString::fromLatin1(c.key), &mirror);
        else
            w->ShowLocationMode();
        w->Text1->setText(c.path);
        EXPECT_EQ(w->Text1->text(), c.path);  // the path as chosen, not cleaned into another file's
        SkinButton* save = !*c.key ? w->Command1 : c.key[0] == 'b' ? w->Command2 : w->Command7;
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(messages().texts(), QStringList {ControlCharacterFileRefusal(c.path)});
        EXPECT_FALSE(ControlCharacterFileRefusal(c.path).isEmpty());
        EXPECT_EQ(bytes(lokasiPath()), lokasi);
        EXPECT_EQ(dump(folder->db(), QStringLiteral("penghubung1")), rows);
        EXPECT_EQ(mirror.text(), QStringLiteral("lama"));
        EXPECT_TRUE(ended.empty());
        EXPECT_TRUE(w->isVisible());
    }

    // The new database's name: typed or pasted control characters never reach the box.
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    QTest::mouseClick(Windows::find<databaru>()->Command1, Qt::LeftButton);
    flushDeletes();
    databasebaru* make = Windows::find<databasebaru>();
    ASSERT_TRUE(make);
    make->Text1->setText(QStringLiteral("Toko\t2025\x1b"));
    EXPECT_EQ(make->Text1->text(), QStringLiteral("Toko2025"));
    // Format characters and half a surrogate pair go the same way.
    make->Text1->setText(QStringLiteral("a\u202Eb\u200B\u200Fc") + QChar(0xDE00) + QStringLiteral("d"));
    EXPECT_EQ(make->Text1->text(), QStringLiteral("abcd"));
    EXPECT_FALSE(DatabaseNameRefusal(QStringLiteral("a\u202Eb")).isEmpty());
}

}  // namespace
