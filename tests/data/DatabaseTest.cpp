#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DataTestUtil.h"
#include "StartStop.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "data/Recordset.h"
#include "data/Transaction.h"
#include "platform/Messages.h"
#include "platform/StationStore.h"
#include "support/OddPaths.h"
#include "support/StoppedShare.h"

namespace {

const QString kFallbackText = QStringLiteral("Database / file Lokasi.txt tidak di temukan, Anda memakai data contoh");
// Where there is no sample to go on with.
const QString kNotFoundText = QStringLiteral("Database / file Lokasi.txt tidak di temukan");

TEST(LokasiItem, FirstItemOfTheFirstLine)
{
    struct Case {
        QByteArray content;
        QString item;
    };
    const Case cases[] = {
        {"\"/data/toko,cabang 1/data.mdb\"\r\n", "/data/toko,cabang 1/data.mdb"},
        {"  \"/data/a.mdb\" , sisa\r\n", "/data/a.mdb"},
        {"  /data/b.mdb , sisa\r\n", "/data/b.mdb"},
        {"\t/data/c.mdb\t\r\n/data/lain.mdb\r\n", "/data/c.mdb"},
        {"/data/d.mdb", "/data/d.mdb"},
        {"\"/data/e.mdb", "/data/e.mdb"},
        {"\r\n/data/lain.mdb\r\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseLokasiItem(c.content), c.item) << c.content.toStdString();
}

TEST(ConnectionOpen, RefusesAWrongKeyAndNeverCreatesAFile)
{
    TempDb db(QStringLiteral("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1);"));
    EXPECT_THROW(Connection::open(db.path, QStringLiteral("salah")), DbError);
    EXPECT_THROW(Connection::open(db.path, QString()), DbError);
    const ConnectionPtr c = Connection::open(db.path, kTestKey);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT x FROM t")).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "wal");
    EXPECT_EQ(c->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);  // FULL

    // The file is encrypted: its text is not readable without the key.
    QFile raw(db.path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().startsWith("SQLite format 3"));

    const QString missing = db.dir.filePath(QStringLiteral("tidak_ada.mdb"));
    EXPECT_THROW(Connection::open(missing, kTestKey), DbError);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_THROW(Connection::open(QString(), kTestKey), DbError);
    EXPECT_THROW(Connection::create(db.path, kTestKey), DbError);
}

// A program folder with Lokasi.txt, the sample database and a database elsewhere, each
// present or not, and keyed with the main or the alternative key.
class OpenDatabaseTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    ScopedEnv homeEnv {"KELVORANT_HOME", home.path().toUtf8()};
    ScopedEnv stationEnv {"KELVORANT_STATION", home.filePath(QStringLiteral("station.ini")).toUtf8()};
    ScopedMessageRecorder messages;

    void TearDown() override { SetAppConnection(nullptr); }

    QString samplePath() const { return QDir(home.path()).filePath(QStringLiteral("kelvorant.mdb")); }
    static void makeDb(const QString& path, const QString& key, const QString& tag)
    {
        ConnectionPtr c = Connection::create(path, key);
        c->execScript(QStringLiteral("CREATE TABLE tag (name TEXT);"));
        c->exec(QStringLiteral("INSERT INTO tag VALUES (?)"), {tag});
    }
    void writeLokasi(const QByteArray& content) const
    {
        QFile f(QDir(home.path()).filePath(QStringLiteral("Lokasi.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QString openedTag() { return AppConnection()->scalar(QStringLiteral("SELECT name FROM tag")).toString(); }
};

TEST_F(OpenDatabaseTest, FallsBackInTheDocumentedOrder)
{
    enum Lokasi { NamesMain, NamesAlt, NamesMissing, NamesEmptyFile, Empty, NoFile };
    struct Case {
        const char* name;
        Lokasi lokasi;
        bool sample;
        const char* opened;  // nullptr: the failure reaches the caller
        int messages;  // the fallback's, after the reason's when the named file did not open
    };
    const Case cases[] = {
        {"main key on the named file", NamesMain, true, "named", 0},
        {"Lokasi.txt missing", NoFile, true, "sample", 1},
        {"Lokasi.txt empty", Empty, true, "sample", 1},
        {"named file missing", NamesMissing, true, "sample", 1},
        {"named file has 0 bytes", NamesEmptyFile, true, "sample", 2},
        {"named file has the other key, sample present", NamesAlt, true, "sample", 2},
        {"named file has the other key, no sample", NamesAlt, false, "alternative", 2},
        {"Lokasi.txt and sample missing", NoFile, false, nullptr, 1},
        {"Lokasi.txt empty, no sample", Empty, false, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir(elsewhere.filePath(QStringLiteral("toko, cabang XXXXXX")));
        const QString named = QDir(caseDir.path()).filePath(QStringLiteral("data.mdb"));
        QFile::remove(samplePath());
        QFile::remove(QDir(home.path()).filePath(QStringLiteral("Lokasi.txt")));
        if (c.sample) makeDb(samplePath(), QStringLiteral("QUALMPASTEK"), QStringLiteral("sample"));
        switch (c.lokasi) {
        case NamesMain:
            makeDb(named, QStringLiteral("QUALMPASTEK"), QStringLiteral("named"));
            break;
        case NamesAlt:
            makeDb(named, QStringLiteral("KLOMPERUX"), QStringLiteral("alternative"));
            break;
        case NamesEmptyFile: {
            QFile empty(named);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
            break;
        }
        default:
            break;
        }
        if (c.lokasi == Empty)
            writeLokasi(QByteArray());
        else if (c.lokasi != NoFile)
            writeLokasi('"' + named.toUtf8() + "\"\r\n");

        messages->clear();
        SetAppConnection(nullptr);
        if (c.opened) {
            OpenDatabase();
            EXPECT_EQ(openedTag(), QString::fromLatin1(c.opened));
        } else {
            EXPECT_THROW(OpenDatabase(), DbError);
        }
        ASSERT_EQ(int(messages->boxes.size()), c.messages);
        if (c.messages) {
            EXPECT_EQ(messages->boxes.back().text, c.sample ? kFallbackText : kNotFoundText);
            EXPECT_EQ(messages->boxes.back().title, kAppTitle);
            EXPECT_EQ(messages->boxes.back().icon, MsgIcon::Information);
        }
        if (c.lokasi == NamesMissing) {
            EXPECT_FALSE(QFileInfo::exists(named));
        }
        if (c.lokasi == NamesEmptyFile) {
            EXPECT_EQ(QFileInfo(named).size(), 0);  // never written into
        }
    }
}

// A file named in Lokasi.txt that does not open as this program's database says the true
// reason, in Indonesian, before the sample is opened; with no sample the last failure is
// said in Indonesian too, never in the engine's English.
TEST_F(OpenDatabaseTest, ADamagedDatabaseSaysWhyBeforeTheSample)
{
    struct Case {
        const char* name;
        std::function<void(const QString& path)> make;
        QString reason;
    };
    const Case cases[] = {
        {"another key", [](const QString& p) { makeDb(p, QStringLiteral("KUNCI LAIN"), QStringLiteral("x")); },
         QStringLiteral("kunci database tidak cocok, atau file rusak atau bukan database program ini")},
        {"cut short",
         [](const QString& p) {
             makeDb(p, QStringLiteral("QUALMPASTEK"), QStringLiteral("x"));
             QFile f(p);
             ASSERT_TRUE(f.resize(3000));
             // Its log goes too: what is left is the cut file alone.
             QFile::remove(p + QStringLiteral("-wal"));
             QFile::remove(p + QStringLiteral("-shm"));
         },
         QStringLiteral("file database rusak atau terpotong")},
        {"0 bytes",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         QStringLiteral("file database kosong (0 byte)")},
        {"a plain SQLite file",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             QByteArray page(4096, '\0');
             page.replace(0, 16, QByteArray("SQLite format 3", 16));
             f.write(page);
         },
         QStringLiteral("file ini database SQLite biasa tanpa kunci, bukan database program ini")},
    };
    for (const Case& c : cases) {
        for (const bool sample : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (sample ? ", sample present" : ", no sample"));
            QTemporaryDir caseDir(elsewhere.filePath(QStringLiteral("XXXXXX")));
            const QString named = QDir(caseDir.path()).filePath(QStringLiteral("data.mdb"));
            QFile::remove(samplePath());
            if (sample) makeDb(samplePath(), QStringLiteral("QUALMPASTEK"), QStringLiteral("sample"));
            c.make(named);
            writeLokasi('"' + named.toUtf8() + "\"\r\n");
            messages->clear();
            SetAppConnection(nullptr);
            if (sample) {
                OpenDatabase();
                EXPECT_EQ(openedTag(), QStringLiteral("sample"));
            } else {
                try {
                    OpenDatabase();
                    ADD_FAILURE() << "opened";
                } catch (const DbError& e) {
                    ShowDbError(e);  // as the start-up shows what reaches it
                }
            }
            ASSERT_GE(messages->boxes.size(), 2u);
            EXPECT_EQ(messages->boxes[0].text,
                      QStringLiteral("Database %1 tidak dapat dipakai: %2.").arg(named, c.reason));
            EXPECT_EQ(messages->boxes[0].icon, MsgIcon::Warning);
            EXPECT_EQ(messages->boxes[1].text, sample ? kFallbackText : kNotFoundText);
            for (const MessageBox& box : messages->boxes) {
                EXPECT_FALSE(box.text.contains(QStringLiteral("not a database"))) << box.text.toStdString();
                EXPECT_FALSE(box.text.contains(QStringLiteral("encrypted"))) << box.text.toStdString();
            }
        }
    }
}

// Lokasi.txt naming what can hold no database (a FIFO, a device, a folder, or a link to
// one) says so before the sample is opened, as a damaged database does, and never waits
// on a FIFO's writer.
TEST_F(OpenDatabaseTest, ALocationThatIsNoFileSaysWhatItIsBeforeTheSample)
{
    makeDb(samplePath(), QStringLiteral("QUALMPASTEK"), QStringLiteral("sample"));
    // Each case makes its place from a free path in a folder of its own and names it: the
    // path, or a place that stands already (a device node needs a right the tests may lack,
    // and /dev/null is one).
    struct Case {
        const char* name;
        std::function<QString(const QString& path)> make;
        const char* what;
    };
    const auto made = [](bool ok, const QString& p) { return ok ? p : QString(); };
    const auto link = [made](const char* target) {
        return [target, made](const QString& p) {
            return made(::symlink(target, QFile::encodeName(p).constData()) == 0, p);
        };
    };
    const Case cases[] = {
        {"FIFO", [made](const QString& p) { return made(::mkfifo(QFile::encodeName(p).constData(), 0600) == 0, p); },
         "sebuah pipa (FIFO)"},
        {"device node", [](const QString&) { return QStringLiteral("/dev/null"); }, "sebuah perangkat"},
        {"folder", [made](const QString& p) { return made(QDir().mkdir(p), p); }, "sebuah folder"},
        {"link to a device", link("/dev/null"), "sebuah perangkat"},
        {"link to a folder", link("/tmp"), "sebuah folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir(elsewhere.filePath(QStringLiteral("XXXXXX")));
        const QString named = c.make(QDir(caseDir.path()).filePath(QStringLiteral("data.mdb")));
        ASSERT_FALSE(named.isEmpty()) << "could not make the place: " << std::strerror(errno);
        writeLokasi('"' + named.toUtf8() + "\"\r\n");
        messages->clear();
        SetAppConnection(nullptr);
        OpenDatabase();
        EXPECT_EQ(openedTag(), QStringLiteral("sample"));
        EXPECT_EQ(messages->texts(),
                  QStringList({QStringLiteral("Database %1 tidak dapat dipakai: bukan berkas biasa, melainkan %2.")
                                   .arg(named, QLatin1String(c.what)),
                               kFallbackText}));
    }
}

// What the start says of a place the system could not look at: the true reason first, then
// the sample; with no sample it opens nothing and never says the sample is in use.
void expectTheReasonFirst(const QString& named, const QString& reason, bool sample, MessageRecorder& messages)
{
    SetAppConnection(nullptr);
    messages.clear();
    if (sample) {
        OpenDatabase();
        EXPECT_EQ(AppConnection()->scalar(QStringLiteral("SELECT name FROM tag")).toString(), QStringLiteral("sample"));
    } else {
        EXPECT_THROW(OpenDatabase(), DbError);
    }
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("Database %1 tidak dapat dipakai: %2.").arg(named, reason),
                           sample ? kFallbackText : kNotFoundText}));
    EXPECT_EQ(messages.boxes.front().icon, MsgIcon::Warning);
}

// Lokasi.txt naming a path the system cannot look at (a link loop, a path through a regular
// file) says why before anything else, as a FIFO or a folder does.
TEST_F(OpenDatabaseTest, APlaceTheSystemCannotLookAtSaysWhyFirst)
{
    struct Case {
        const char* name;
        std::function<QString(const QString& dir)> make;  // the path Lokasi.txt names
        const char* reason;
    };
    const Case cases[] = {
        {"link loop",
         [](const QString& dir) {
             const QString a = dir + QStringLiteral("/data.mdb"), b = dir + QStringLiteral("/lain.mdb");
             EXPECT_EQ(::symlink(QFile::encodeName(b).constData(), QFile::encodeName(a).constData()), 0);
             EXPECT_EQ(::symlink(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
             return a;
         },
         "terlalu banyak tautan simbolik"},
        {"through a regular file",
         [](const QString& dir) {
             QFile file(dir + QStringLiteral("/berkas"));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             return file.fileName() + QStringLiteral("/data.mdb");
         },
         "bagian dari jalurnya bukan folder"},
    };
    for (const Case& c : cases) {
        for (const bool sample : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (sample ? ", sample present" : ", no sample"));
            QTemporaryDir caseDir(elsewhere.filePath(QStringLiteral("XXXXXX")));
            QFile::remove(samplePath());
            if (sample) makeDb(samplePath(), QStringLiteral("QUALMPASTEK"), QStringLiteral("sample"));
            const QString named = c.make(caseDir.path());
            writeLokasi('"' + named.toUtf8() + "\"\r\n");
            expectTheReasonFirst(named, QString::fromUtf8(c.reason), sample, *messages);
        }
    }
}

// Runs only as a worker: Lokasi.txt names a database on a share whose server is gone.
class DeadShareWorker : public OpenDatabaseTest { };

TEST_F(DeadShareWorker, Run)
{
    if (qEnvironmentVariableIsEmpty(stoppedshare::kFolderEnv))
        GTEST_SKIP() << "runs only as a worker of the stopped-share tests";
    stoppedshare::Share share;
    ASSERT_TRUE(share.mount()) << share.why();
    makeDb(share.disk + QStringLiteral("/data.mdb"), QStringLiteral("QUALMPASTEK"), QStringLiteral("named"));
    const QString named = share.view + QStringLiteral("/data.mdb");
    writeLokasi('"' + named.toUtf8() + "\"\r\n");
    ASSERT_TRUE(share.end());
    for (const bool sample : {true, false}) {
        SCOPED_TRACE(sample ? "sample present" : "no sample");
        QFile::remove(samplePath());
        if (sample) makeDb(samplePath(), QStringLiteral("QUALMPASTEK"), QStringLiteral("sample"));
        expectTheReasonFirst(named, QStringLiteral("sambungan ke sistem berkas jaringan terputus"), sample, *messages);
    }
}

TEST(StoppedShareTest, ADatabaseOnADeadShareSaysWhyFirst)
{
    if (const std::string why = stoppedshare::Refusal(); !why.empty()) GTEST_SKIP() << why;
    QTemporaryDir folder;
    stoppedshare::Worker worker(folder.path(), QStringLiteral("DeadShareWorker.*"));
    ASSERT_TRUE(worker.process.waitForFinished(kHangMs)) << "the start waited on the share";
    const QByteArray out = worker.process.readAll();
    EXPECT_EQ(worker.process.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

// Runs only as a worker: Lokasi.txt names a database on a share whose server is stopped.
class StoppedPlaceWorker : public OpenDatabaseTest { };

TEST_F(StoppedPlaceWorker, Run)
{
    if (qEnvironmentVariableIsEmpty(stoppedshare::kFolderEnv))
        GTEST_SKIP() << "runs only as a worker of the stopped-share tests";
    stoppedshare::Share share;
    ASSERT_TRUE(share.mount()) << share.why();
    makeDb(share.disk + QStringLiteral("/data.mdb"), QStringLiteral("QUALMPASTEK"), QStringLiteral("named"));
    makeDb(samplePath(), QStringLiteral("QUALMPASTEK"), QStringLiteral("sample"));
    const QString named = share.view + QStringLiteral("/data.mdb");
    writeLokasi('"' + named.toUtf8() + "\"\r\n");
    share.stop();
    // Asked again once, then the owner ends the start: nothing is opened in its place.
    messages->script = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_THROW(OpenDatabase(), DatabaseOpenCancelled);
    const QString asked = QStringLiteral("Lokasi database tidak menjawab (folder jaringannya tidak merespons):\r\n%1"
                                         "\r\n\r\nPilih Ya untuk mencoba lagi, Tidak untuk keluar dari program.")
                              .arg(named);
    EXPECT_EQ(messages->texts(), QStringList({asked, asked}));
    EXPECT_EQ(messages->boxes.front().icon, MsgIcon::Question);
}

TEST(StoppedShareTest, ADatabaseOnAStoppedShareIsSaidNotToAnswer)
{
    if (const std::string why = stoppedshare::Refusal(); !why.empty()) GTEST_SKIP() << why;
    QTemporaryDir folder;
    stoppedshare::Worker worker(folder.path(), QStringLiteral("StoppedPlaceWorker.*"));
    ASSERT_TRUE(worker.process.waitForFinished(kHangMs)) << "the start waited on the share";
    const QByteArray out = worker.process.readAll();
    EXPECT_EQ(worker.process.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

// Lokasi.txt naming no small regular file is refused before anything is read from it:
// no hang on a FIFO, no endless read of a device, nothing replaced; the start says why
// and goes on with the sample.
TEST_F(OpenDatabaseTest, ALokasiFileThatIsNoRegularFileIsRefused)
{
    makeDb(samplePath(), QStringLiteral("QUALMPASTEK"), QStringLiteral("sample"));
    const QString lokasi = QDir(home.path()).filePath(QStringLiteral("Lokasi.txt"));
    for (const oddpaths::Case& c : oddpaths::Cases()) {
        SCOPED_TRACE(c.name);
        QFile::remove(lokasi);
        QDir(lokasi).removeRecursively();
        ASSERT_TRUE(c.make(lokasi));
        const QByteArray before = oddpaths::Snapshot(lokasi);
        QString problem;
        EXPECT_EQ(ReadLokasi(&problem), QString());
        EXPECT_TRUE(problem.startsWith(QStringLiteral("File %1 tidak dibaca: ").arg(lokasi))) << problem.toStdString();
        messages->clear();
        SetAppConnection(nullptr);
        OpenDatabase();
        EXPECT_EQ(openedTag(), QStringLiteral("sample"));
        EXPECT_EQ(messages->texts(), QStringList({problem, kFallbackText}));
        // Writing a new location never replaces what the path names, unless it is a
        // regular file (a huge one is replaced by the location, as any file of ours).
        if (!QFileInfo(lokasi).isFile() || QFileInfo(lokasi).isSymLink()) {
            QString why;
            EXPECT_FALSE(WriteLokasi(samplePath(), &why));
            EXPECT_TRUE(why.startsWith(QStringLiteral("Bukan berkas biasa"))) << why.toStdString();
        }
        EXPECT_EQ(oddpaths::Snapshot(lokasi), before);
        QFile::remove(lokasi);
        QDir(lokasi).removeRecursively();
    }
}

TEST_F(OpenDatabaseTest, KeysComeFromTheStationSettings)
{
    StationStore station;
    ASSERT_TRUE(station.createKey(DatabaseKeys::keyPath()));
    ASSERT_TRUE(station.write(DatabaseKeys::keyPath(), QStringLiteral("MainKey"), QStringLiteral("rahasia'toko")));
    const QString named = elsewhere.filePath(QStringLiteral("data.mdb"));
    makeDb(named, QStringLiteral("rahasia'toko"), QStringLiteral("named"));
    writeLokasi(named.toUtf8() + "\r\n");
    OpenDatabase();
    EXPECT_EQ(openedTag(), "named");
    EXPECT_TRUE(messages->boxes.empty());
}

TEST_F(OpenDatabaseTest, ARelativePathIsTheFileBesideTheProgramFromAnyCurrentFolder)
{
    QDir(home.path()).mkpath(QStringLiteral("data"));
    makeDb(QDir(home.path()).filePath(QStringLiteral("data/toko.mdb")), QStringLiteral("QUALMPASTEK"),
           QStringLiteral("beside"));
    // The same name under the current folder must not be the one opened.
    QDir(elsewhere.path()).mkpath(QStringLiteral("data"));
    makeDb(elsewhere.filePath(QStringLiteral("data/toko.mdb")), QStringLiteral("QUALMPASTEK"), QStringLiteral("cwd"));
    writeLokasi("\"data/toko.mdb\"\r\n");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    OpenDatabase();
    QDir::setCurrent(before);
    EXPECT_EQ(openedTag(), "beside");
    EXPECT_EQ(ReadLokasi(), QDir(home.path()).filePath(QStringLiteral("data/toko.mdb")));
    EXPECT_TRUE(messages->boxes.empty());
}

TEST_F(OpenDatabaseTest, LaterCallsKeepTheOneConnectionOpenedAtStartUp)
{
    const QString named = elsewhere.filePath(QStringLiteral("data.mdb"));
    const QString other = elsewhere.filePath(QStringLiteral("lain.mdb"));
    makeDb(named, QStringLiteral("QUALMPASTEK"), QStringLiteral("named"));
    makeDb(other, QStringLiteral("QUALMPASTEK"), QStringLiteral("other"));
    writeLokasi(named.toUtf8() + "\r\n");

    OpenDatabase();
    const ConnectionPtr startUp = AppConnection();
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tag"));

    // The loads of later windows: the same file, then Lokasi.txt naming another file,
    // then no Lokasi.txt at all. None moves the running program or says a word.
    OpenDatabase();
    writeLokasi(other.toUtf8() + "\r\n");
    OpenDatabase();
    QFile::remove(QDir(home.path()).filePath(QStringLiteral("Lokasi.txt")));
    OpenDatabase();
    EXPECT_EQ(AppConnection(), startUp);
    EXPECT_TRUE(messages->boxes.empty());

    // A write through the start-up result set inside a transaction on AppConnection
    // commits: one handle, so it does not wait for its own write lock and fail busy.
    {
        Transaction tx(AppConnection());
        rs.SetField("name", "diubah");
        rs.Update();
        tx.commit();
    }
    EXPECT_EQ(Connection::open(named, QStringLiteral("QUALMPASTEK"))->scalar(QStringLiteral("SELECT name FROM tag")),
              "diubah");
}

// Told at start-up; the windows that open the database later (the sales screen among them)
// stay on the sample without telling it again.
TEST_F(OpenDatabaseTest, WhileOnTheSampleTheStartAloneSaysSo)
{
    makeDb(samplePath(), QStringLiteral("QUALMPASTEK"), QStringLiteral("sample"));
    OpenDatabase();
    const ConnectionPtr startUp = AppConnection();
    const QString named = elsewhere.filePath(QStringLiteral("data.mdb"));
    makeDb(named, QStringLiteral("QUALMPASTEK"), QStringLiteral("named"));
    writeLokasi(named.toUtf8() + "\r\n");
    OpenDatabase();
    OpenDatabase();
    EXPECT_EQ(AppConnection(), startUp);
    EXPECT_EQ(openedTag(), "sample");
    EXPECT_EQ(messages->texts(), QStringList({kFallbackText}));
}

TEST_F(OpenDatabaseTest, AnOlderFileIsUpgradedAtStartUp)
{
    const QString named = elsewhere.filePath(QStringLiteral("data.mdb"));
    makeDb(named, QStringLiteral("QUALMPASTEK"), QStringLiteral("named"));
    Connection::open(named, QStringLiteral("QUALMPASTEK"))
        ->execScript(QStringLiteral("CREATE TABLE status (transaksi TEXT COLLATE NOCASE, Status TEXT COLLATE NOCASE);"
                                    "INSERT INTO status VALUES ('simpan', 'Y');"));
    writeLokasi(named.toUtf8() + "\r\n");
    OpenDatabase();
    EXPECT_EQ(AppConnection()->scalar(QStringLiteral("SELECT count(*) FROM status WHERE Status = 'y'")).toInt(), 0);
    EXPECT_EQ(AppConnection()->scalar(QStringLiteral("SELECT count(*) FROM status WHERE Status = 'Y'")).toInt(), 1);
}

// Another process holds the write lock of the named database.
class BusyDatabaseTest : public OpenDatabaseTest {
protected:
    void SetUp() override
    {
        Connection::setBusyTimeoutMs(100);
        makeDb(samplePath(), QStringLiteral("QUALMPASTEK"), QStringLiteral("sample"));
        makeDb(named, QStringLiteral("QUALMPASTEK"), QStringLiteral("named"));
        writeLokasi(named.toUtf8() + "\r\n");
        holder = Connection::open(named, QStringLiteral("QUALMPASTEK"));
        holder->exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    void TearDown() override
    {
        Connection::setBusyTimeoutMs(5000);
        OpenDatabaseTest::TearDown();
    }
    QString named = elsewhere.filePath(QStringLiteral("data.mdb"));
    ConnectionPtr holder;
};

TEST_F(BusyDatabaseTest, AsksAndTriesAgainInsteadOfFallingBack)
{
    messages->script = {MsgAnswer::Yes};
    messages->onShow = [&](const MessageBox&) {
        if (holder->inTransaction()) holder->exec(QStringLiteral("COMMIT"));
    };
    OpenDatabase();
    EXPECT_EQ(openedTag(), "named");
    ASSERT_EQ(messages->boxes.size(), 1u);
    EXPECT_TRUE(messages->boxes[0].text.startsWith(QStringLiteral("Database sedang dipakai")));
    EXPECT_EQ(messages->boxes[0].buttons, MsgButtons::YesNo);
    // The text names the buttons as they read: "Ya" and "Tidak".
    EXPECT_TRUE(messages->boxes[0].text.endsWith(
        QStringLiteral("Pilih Ya untuk mencoba lagi, Tidak untuk keluar dari program.")))
        << messages->boxes[0].text.toStdString();
    for (const char* english : {"Yes", "No "})
        EXPECT_FALSE(messages->boxes[0].text.contains(QLatin1String(english))) << english;
}

TEST_F(BusyDatabaseTest, NoEndsTheStartWithoutTheSample)
{
    messages->script = {MsgAnswer::No};
    EXPECT_THROW(OpenDatabase(), DatabaseOpenCancelled);
    ASSERT_EQ(messages->boxes.size(), 1u);
    EXPECT_EQ(messages->boxes[0].icon, MsgIcon::Question);
    SetAppConnection(nullptr);
}

// The start-up of ADatabaseThatCannotBeWrittenStopsTheStart, run as a worker process: the
// superuser drops to "nobody" first, since file permissions do not bind him.
TEST(UnwritableDatabaseWorker, StopsTheStartWithoutTheSample)
{
    if (!qEnvironmentVariableIsSet("KV_UNWRITABLE_WORKER")) GTEST_SKIP() << "runs only as a worker";
    if (geteuid() == 0) {
        ASSERT_EQ(setuid(65534), 0);
    }
    ScopedMessageRecorder messages;
    const QString stop = StartStopMessage("opened a database that cannot be written");
    EXPECT_TRUE(stop.startsWith(QStringLiteral("Database tidak dapat ditulis"))) << stop.toStdString();
    EXPECT_TRUE(messages->boxes.empty()) << messages->texts().join(" | ").toStdString();
    SetAppConnection(nullptr);
}

TEST_F(OpenDatabaseTest, ADatabaseThatCannotBeWrittenStopsTheStart)
{
    makeDb(samplePath(), QStringLiteral("QUALMPASTEK"), QStringLiteral("sample"));
    const QString named = elsewhere.filePath(QStringLiteral("data.mdb"));
    makeDb(named, QStringLiteral("QUALMPASTEK"), QStringLiteral("named"));
    writeLokasi(named.toUtf8() + "\r\n");
    // Readable by everyone, writable by no one.
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enterable = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    for (const QString& dir : {home.path(), elsewhere.path()}) QFile(dir).setPermissions(enterable | QFile::WriteOwner);
    for (const QString& file : {named, samplePath(), QDir(home.path()).filePath(QStringLiteral("Lokasi.txt"))})
        QFile(file).setPermissions(readable);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KV_UNWRITABLE_WORKER"), QStringLiteral("1"));
    QProcess worker;
    worker.setProcessEnvironment(env);
    worker.setProcessChannelMode(QProcess::MergedChannels);
    worker.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=UnwritableDatabaseWorker.*")});
    ASSERT_TRUE(worker.waitForFinished(kHangMs));
    const QString output = QString::fromUtf8(worker.readAll());
    EXPECT_EQ(worker.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    QFile(named).setPermissions(readable | QFile::WriteOwner);
}

}  // namespace
