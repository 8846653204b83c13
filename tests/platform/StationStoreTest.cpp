#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/StationStore.h"
#include "support/OddPaths.h"
#include "support/WorkerProcess.h"

namespace {

const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kelvorant\\Station");

class StationStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("conf/station.ini")); }
    QTemporaryDir dir;
};

TEST_F(StationStoreTest, KeyMustBeCreatedBeforeWriting)
{
    StationStore store(path());
    EXPECT_FALSE(store.keyExists(kKey));
    EXPECT_FALSE(store.write(kKey, "Cetak", "1"));
    EXPECT_FALSE(QFile::exists(path()));

    ASSERT_TRUE(store.createKey(kKey));
    EXPECT_TRUE(store.keyExists(kKey));
    EXPECT_TRUE(store.keyExists(kKey.toLower()));
    EXPECT_TRUE(store.keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE"));  // parents come with it
    EXPECT_FALSE(store.keyExists(kKey + "\\Below"));
    EXPECT_FALSE(store.read(kKey, "Cetak").has_value());
    EXPECT_TRUE(store.createKey(kKey));  // creating it again changes nothing

    EXPECT_TRUE(store.write(kKey, "Cetak", "1"));
    EXPECT_EQ(store.read(kKey, "Cetak"), QString("1"));
}

TEST_F(StationStoreTest, NamesAndKeysIgnoreCaseAndKeepTheirFirstSpelling)
{
    StationStore store(path());
    ASSERT_TRUE(store.createKey(kKey));
    ASSERT_TRUE(store.write(kKey, "drawer", "1"));
    EXPECT_EQ(store.read(kKey, "Drawer"), QString("1"));
    ASSERT_TRUE(store.write(kKey.toUpper(), "DRAWER", "0"));
    EXPECT_EQ(store.read(kKey.toLower(), "drawer"), QString("0"));

    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("drawer=0"));
    EXPECT_FALSE(text.contains("DRAWER"));
    EXPECT_EQ(text.count('['), 1);
}

TEST_F(StationStoreTest, ValuesRoundTripExactlyAcrossReopening)
{
    const QString values[] = {
        "  leading",
        "trailing  ",
        " both ",
        "a=b=c",
        "",
        "\"quoted\"",
        "\"",
        "back\\slash\\n",
        "line1\nline2\r\n",
        "\t",
        QString::fromLatin1("caf\xe9 \xfa"),
        "[section]",
    };
    {
        StationStore store(path());
        ASSERT_TRUE(store.createKey(kKey));
        int i = 0;
        for (const QString& v : values) ASSERT_TRUE(store.write(kKey, QString("V%1").arg(i++), v));
        ASSERT_TRUE(store.write(kKey, "odd=name[", "x"));
        ASSERT_TRUE(store.write(kKey, "wide", QString::fromUtf8("Rp\u20ac")));
    }
    StationStore reopened(path());
    int i = 0;
    for (const QString& v : values) EXPECT_EQ(reopened.read(kKey, QString("V%1").arg(i++)), v) << i;
    EXPECT_EQ(reopened.read(kKey, "ODD=NAME["), QString("x"));
    EXPECT_EQ(reopened.read(kKey, "wide"), QString("Rp?"));  // single-byte text
}

TEST_F(StationStoreTest, KeysKeepTheirOwnValues)
{
    StationStore store(path());
    const QString other = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Other";
    ASSERT_TRUE(store.createKey(kKey));
    ASSERT_TRUE(store.createKey(other));
    ASSERT_TRUE(store.write(kKey, "Spasi", "1"));
    ASSERT_TRUE(store.write(other, "Spasi", "3"));
    EXPECT_EQ(store.read(kKey, "Spasi"), QString("1"));
    EXPECT_EQ(store.read(other, "Spasi"), QString("3"));
    EXPECT_FALSE(store.read("HKEY_LOCAL_MACHINE\\SOFTWARE", "Spasi").has_value());
}

// A station file path naming no small regular file is neither read (no hang on a FIFO,
// no endless read of a device) nor replaced nor written through, and says why in
// Indonesian.
TEST_F(StationStoreTest, APathNamingNoRegularFileIsNeitherReadNorReplaced)
{
    std::vector<oddpaths::Case> cases = oddpaths::Cases();
    // A link to a regular file is read, but never written through.
    cases.push_back({"symbolic link to a regular file", [this](const QString& p) {
                         QFile target(dir.filePath(QStringLiteral("target.ini")));
                         return target.open(QIODevice::WriteOnly)
                             && target.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kelvorant\\Station]\nCetak=1\n") > 0
                             && QFile::link(target.fileName(), p);
                     }});
    int n = 0;
    for (const oddpaths::Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = dir.filePath(QStringLiteral("odd%1.ini").arg(n++));
        if (!c.make(p)) {
            ADD_FAILURE() << "could not make the case: " << c.name;
            continue;
        }
        const QByteArray before = oddpaths::Snapshot(p);
        const QByteArray targetBefore = [&] {
            QFile t(dir.filePath(QStringLiteral("target.ini")));
            return t.open(QIODevice::ReadOnly) ? t.readAll() : QByteArray();
        }();
        StationStore store(p);
        const bool linkToFile = QByteArray(c.name) == "symbolic link to a regular file";
        EXPECT_EQ(store.read(kKey, "Cetak").has_value(), linkToFile);
        EXPECT_FALSE(store.createKey(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Baru")));
        QString why;
        EXPECT_FALSE(store.write(kKey, {{QStringLiteral("Cetak"), QStringLiteral("0")}}, &why));
        EXPECT_TRUE(why.startsWith(QStringLiteral("file tidak dapat"))) << why.toStdString();
        EXPECT_FALSE(store.writeRefusal().isEmpty());
        // A link to a regular file is read, as Lokasi.txt is: no box says it is not.
        EXPECT_EQ(store.problem().isEmpty(), linkToFile);
        EXPECT_EQ(store.problemMessage().startsWith(QStringLiteral("File pengaturan komputer ini tidak dipakai")),
                  !linkToFile);
        EXPECT_EQ(oddpaths::Snapshot(p), before);
        QFile t(dir.filePath(QStringLiteral("target.ini")));
        if (t.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(t.readAll(), targetBefore);
        }
    }
}

// Rewriting the file keeps, in their places, the lines the store does not understand:
// comments, lines without "=", lines before the first section, unknown names.
TEST_F(StationStoreTest, LinesTheStoreDoesNotUnderstandAreKept)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("conf"))));
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# written by hand\n"
            "loose line before any section\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kelvorant\\Station]\n"
            "; the receipt printer\n"
            "Cetak=1\n"
            "this line has no equals sign\n"
            "Unknown=kept\n"
            "[broken header\n");
    f.close();
    StationStore store(path());
    EXPECT_EQ(store.read(kKey, "Cetak"), QString("1"));
    EXPECT_TRUE(store.problem().isEmpty());
    ASSERT_TRUE(store.write(kKey, "Cetak", "0"));
    ASSERT_TRUE(store.write(kKey, "Spasi", "2"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              QByteArray("# written by hand\n"
                         "loose line before any section\n"
                         "\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kelvorant\\Station]\n"
                         "; the receipt printer\n"
                         "Cetak=0\n"
                         "this line has no equals sign\n"
                         "Unknown=kept\n"
                         "[broken header\n"
                         "Spasi=2\n"
                         "\n"));
    // Read again, the kept lines stay lines and never become values.
    EXPECT_FALSE(StationStore(path()).read(kKey, "; the receipt printer").has_value());
    EXPECT_EQ(StationStore(path()).read(kKey, "Unknown"), QString("kept"));
}

// The file may hold the database keys: the owner alone may read it, a file made wider
// before included.
TEST_F(StationStoreTest, OnlyTheOwnerReadsTheFile)
{
    StationStore store(path());
    const auto mode = [this] {
        struct stat st { };
        return ::stat(QFile::encodeName(path()).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    ASSERT_TRUE(store.createKey(DatabaseKeys::keyPath()));
    EXPECT_EQ(mode(), 0600u);
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
    ASSERT_TRUE(store.write(DatabaseKeys::keyPath(), "MainKey", "rahasia"));
    EXPECT_EQ(mode(), 0600u);
}

// What the program logs while it lives, beside the log itself.
class LogCapture {
public:
    LogCapture()
    {
        lines().clear();
        previous() = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            lines() << text;
            if (previous()) previous()(type, context, text);
        });
    }
    ~LogCapture() { qInstallMessageHandler(previous()); }
    QString text() const { return lines().join(QLatin1Char('\n')); }

private:
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
};

mode_t modeOf(const QString& path, bool followLink = true)
{
    struct stat st { };
    const QByteArray name = QFile::encodeName(path);
    const int r = followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
    return r == 0 ? st.st_mode : 0;
}

const char kStationText[] = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kelvorant\\Database]\nMainKey=rahasia\n";

// A station file holding the database key that others may read (an earlier build's, or one
// copied by hand) is made the owner's alone as soon as it is read, never through a link;
// a link to such a file is read and said in the log.
TEST_F(StationStoreTest, AFileOthersMayReadIsMadeTheOwnersWhenRead)
{
    const struct {
        const char* name;
        mode_t mode;
        bool link;  // the station path is a link to the file
        mode_t after;  // the file's mode once read
        bool logged;
    } cases[] = {
        {"0644", 0644, false, 0600, false},         {"0666", 0666, false, 0600, false},
        {"0640", 0640, false, 0600, false},         {"0600", 0600, false, 0600, false},
        {"a link to 0644", 0644, true, 0644, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir here;
        ASSERT_TRUE(here.isValid());
        const QString file = here.filePath(QStringLiteral("station.ini"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kStationText);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0);
        QString station = file;
        if (c.link) {
            station = here.filePath(QStringLiteral("link.ini"));
            ASSERT_TRUE(QFile::link(file, station));
        }
        LogCapture log;
        EXPECT_EQ(StationStore(station).read(DatabaseKeys::keyPath(), QStringLiteral("MainKey")),
                  QStringLiteral("rahasia"));
        EXPECT_EQ(modeOf(file) & 07777, c.after);
        EXPECT_TRUE(S_ISREG(modeOf(file)));
        EXPECT_EQ(S_ISLNK(modeOf(station, false)), c.link);
        EXPECT_EQ(log.text().contains(QLatin1String("stays readable by other users")), c.logged)
            << log.text().toStdString();
        EXPECT_EQ(log.text().contains(station), c.logged) << log.text().toStdString();
    }
}

// The read of a file owned by another user, in a process that may not change it: the
// superuser's worker drops to "nobody" first, since file modes do not bind him.
constexpr char kOtherOwnerWorker[] = "KV_STATION_OTHER_OWNER";

TEST(StationFileOfAnotherOwnerWorker, IsReadAndSaidInTheLog)
{
    if (!qEnvironmentVariableIsSet(kOtherOwnerWorker)) GTEST_SKIP() << "runs only as a worker";
    if (::geteuid() == 0) {
        ASSERT_EQ(::setgid(65534), 0);
        ASSERT_EQ(::setuid(65534), 0);
    }
    const QString path = qEnvironmentVariable(kOtherOwnerWorker);
    LogCapture log;
    EXPECT_EQ(StationStore(path).read(DatabaseKeys::keyPath(), QStringLiteral("MainKey")), QStringLiteral("rahasia"));
    EXPECT_EQ(modeOf(path) & 07777, 0644u);
    EXPECT_TRUE(log.text().contains(QLatin1String("stays readable by other users"))) << log.text().toStdString();
}

TEST_F(StationStoreTest, AFileOfAnotherOwnerThatCannotBeChangedIsSaidInTheLog)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make a file another user's process reads";
    QTemporaryDir here;
    ASSERT_TRUE(here.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(here.path()).constData(), 0755), 0);
    const QString file = here.filePath(QStringLiteral("station.ini"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kStationText);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kOtherOwnerWorker), file);
    QProcess worker;
    ASSERT_TRUE(StartTestBinary(worker, env, QStringLiteral("StationFileOfAnotherOwnerWorker.*")));
    ASSERT_TRUE(worker.waitForFinished(kHangMs)) << "the worker hung";
    const QString out = QString::fromUtf8(worker.readAll());
    EXPECT_EQ(worker.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 1 test"))) << out.toStdString();
    EXPECT_EQ(modeOf(file) & 07777, 0644u);
}

class DatabaseKeysTest : public StationStoreTest {
protected:
    void SetUp() override
    {
        old = qgetenv("KELVORANT_STATION");
        hadOld = qEnvironmentVariableIsSet("KELVORANT_STATION");
        qputenv("KELVORANT_STATION", path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (hadOld)
            qputenv("KELVORANT_STATION", old);
        else
            qunsetenv("KELVORANT_STATION");
    }
    QByteArray old;
    bool hadOld = false;
};

TEST_F(DatabaseKeysTest, DefaultUntilTheStationSetsOne)
{
    EXPECT_EQ(StationStore::defaultPath(), path());
    EXPECT_EQ(DatabaseKeys::mainKey(), "QUALMPASTEK");
    EXPECT_EQ(DatabaseKeys::alternativeKey(), "KLOMPERUX");
    EXPECT_FALSE(QFile::exists(path()));  // defaults are not written back

    StationStore store;
    ASSERT_TRUE(store.createKey(DatabaseKeys::keyPath()));
    ASSERT_TRUE(store.write(DatabaseKeys::keyPath(), "mainkey", "S3cret Key"));
    ASSERT_TRUE(store.write(DatabaseKeys::keyPath(), "AltKey", ""));
    EXPECT_EQ(DatabaseKeys::mainKey(), "S3cret Key");
    EXPECT_EQ(DatabaseKeys::alternativeKey(), "KLOMPERUX");  // empty counts as missing
}

}  // namespace
