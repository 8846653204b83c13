#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "SettingsFixture.h"
#include "core/Password.h"
#include "data/AppDatabase.h"
#include "data/DatabaseFile.h"
#include "platform/ControlCharacters.h"
#include "platform/StationStore.h"
#include "settings/NewDatabase.h"
#include "support/ScopedShare.h"
#include "support/WriteLimit.h"

namespace {

TEST(DatabaseName, TargetPathAndRefusals)
{
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"Toko2025", "/srv/Data/Toko2025.mdb"},
        {"Toko2025.mdb", "/srv/Data/Toko2025.mdb"},
        {"TOKO.MDB", "/srv/Data/TOKO.MDB.mdb"},
        {"Januari_2025", "/srv/Data/Januari_2025.mdb"},
        {"toko, cabang 1", "/srv/Data/toko, cabang 1.mdb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DatabaseTargetPath(QStringLiteral("/srv/Data"), QString::fromUtf8(c.name)), c.path) << c.name;
    EXPECT_EQ(DatabaseTargetPath(QStringLiteral("/"), QStringLiteral("a")), "/a.mdb");

    for (const char* name : {"", "   "})
        EXPECT_EQ(DatabaseNameRefusal(QString::fromUtf8(name)), "Nama file data harus diisi !");
    for (const char* name : {"a/b", "..\\toko", "/etc/x"})
        EXPECT_EQ(DatabaseNameRefusal(QString::fromUtf8(name)), "Nama file tidak boleh berisi / atau \\ !");
    for (const char* name : {"Toko\t2025", "Toko\x1b", "Toko\r\n"})
        EXPECT_EQ(DatabaseNameRefusal(QString::fromUtf8(name)), ControlCharacterFileRefusal(QString::fromUtf8(name)));
    EXPECT_EQ(DatabaseNameRefusal(QStringLiteral("Kelvorant")), QString());
}

class NewDatabaseTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        target = QDir(place.path()).filePath(QStringLiteral("Toko2025.mdb"));
        lokasiBefore = bytes(lokasiPath());
        templateBefore = bytes(templatePath());
    }
    QStringList placeFiles() const
    {
        return QDir(place.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    void expectNothingChanged()
    {
        EXPECT_EQ(bytes(lokasiPath()), lokasiBefore);
        EXPECT_EQ(bytes(templatePath()), templateBefore);
    }
    QTemporaryDir place {QDir::tempPath() + QStringLiteral("/toko baru, XXXXXX")};
    QString target;
    QByteArray lokasiBefore, templateBefore;
};

TEST_F(NewDatabaseTest, MakesAKeyedCopyWithTheTemplatesAndNamesItInLokasi)
{
    const NewDatabaseResult r = CreateNewDatabase(place.path(), QStringLiteral("Toko2025"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.path, target);
    EXPECT_EQ(r.code, "01");
    EXPECT_EQ(bytes(lokasiPath()), '"' + target.toUtf8() + "\"\r\n");
    EXPECT_EQ(bytes(templatePath()), templateBefore);
    EXPECT_EQ(placeFiles(), QStringList({"Toko2025.mdb"}));
    // The program keeps its database until it ends.
    EXPECT_EQ(AppConnection()->path(), folder->databasePath());

    ConnectionPtr c = Connection::open(target, DatabaseKeys::mainKey());
    for (const char* t : {"coa", "penghubung", "penghubung1", "TBL_DEPT", "TBL_GROUP"}) {
        const QString table = QString::fromLatin1(t);
        const int expected
            = c->scalar(QStringLiteral("SELECT count(*) FROM %1_template WHERE kodecoa = '01'").arg(table)).toInt();
        EXPECT_GT(expected, 0) << t;
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), expected) << t;
    }
    c.reset();

    // A second company is a second, independent copy.
    const NewDatabaseResult second = CreateNewDatabase(place.path(), QStringLiteral("Toko2026.mdb"));
    ASSERT_TRUE(second.ok) << second.message.toStdString();
    EXPECT_EQ(placeFiles(), QStringList({"Toko2025.mdb", "Toko2026.mdb"}));
    EXPECT_FALSE(IsSameFile(target, second.path));

    // Each company's first user signs in with the same password under a hash of its own.
    auto firstUserHash = [](const QString& path) {
        return Connection::open(path, DatabaseKeys::mainKey())
            ->scalar(QStringLiteral("SELECT Password FROM user1 WHERE \"User\" = 'ADMIN'"))
            .toString();
    };
    const QString hashes[] = {firstUserHash(target), firstUserHash(second.path)};
    for (const QString& h : hashes) EXPECT_TRUE(VerifyUserPassword(h, QStringLiteral("admin"))) << h.toStdString();
    EXPECT_NE(hashes[0], hashes[1]);
}

// A new company's database on a share is opened by other computers: not in WAL mode.
TEST_F(NewDatabaseTest, OnAShareItIsInRollbackModeOnThisComputerInWal)
{
    for (bool onShare : {false, true}) {
        SCOPED_TRACE(onShare ? "share" : "this computer");
        const QString name = onShare ? QStringLiteral("Bersama") : QStringLiteral("Lokal");
        {
            std::optional<ScopedShare> share;
            if (onShare) share.emplace(QStringList {place.path()});
            const NewDatabaseResult r = CreateNewDatabase(place.path(), name);
            ASSERT_TRUE(r.ok) << r.message.toStdString();
        }
        ConnectionPtr c = Connection::open(DatabaseTargetPath(place.path(), name), DatabaseKeys::mainKey());
        EXPECT_EQ(c->scalar("PRAGMA journal_mode").toString(), onShare ? "delete" : "wal");
        EXPECT_GT(c->scalar("SELECT count(*) FROM coa").toInt(), 0);
    }
    EXPECT_EQ(placeFiles(), QStringList({"Bersama.mdb", "Lokal.mdb"}));
}

TEST_F(NewDatabaseTest, EveryFailureLeavesNoFileAndLokasiAsItWas)
{
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("data lama");
    }
    NewDatabaseResult r = CreateNewDatabase(place.path(), QStringLiteral("Toko2025"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.message, QStringLiteral("File %1 sudah ada, silahkan pakai nama lain !").arg(target));
    EXPECT_EQ(bytes(target), "data lama");
    QFile::remove(target);
    expectNothingChanged();

    r = CreateNewDatabase(place.path(), QStringLiteral("a/b"));
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.message, "Nama file tidak boleh berisi / atau \\ !");

    struct Case {
        const char* name;
        std::function<void()> before, after;
        const char* file;  // the file the message names
    };
    const QString tpl = templatePath();
    const QString lokasi = lokasiPath();
    const Case cases[] = {
        {"template missing", [&] { QFile::rename(tpl, tpl + ".x"); }, [&] { QFile::rename(tpl + ".x", tpl); }, "tpl"},
        {"template is no database",
         [&] {
             QFile::rename(tpl, tpl + ".x");
             QFile f(tpl);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(8192, 'x'));
         },
         [&] {
             QFile::remove(tpl);
             QFile::rename(tpl + ".x", tpl);
         },
         "tpl"},
        {"folder missing", [&] { place.remove(); }, [&] { QDir().mkpath(place.path()); }, "target"},
        {"templates cannot load",
         [&] {
             Connection::open(tpl, DatabaseKeys::mainKey())
                 ->exec("CREATE TRIGGER tolak BEFORE INSERT ON TBL_GROUP BEGIN SELECT RAISE(ABORT, 'ditolak'); END");
             templateBefore = bytes(tpl);
         },
         [&] {
             Connection::open(tpl, DatabaseKeys::mainKey())->exec("DROP TRIGGER tolak");
             templateBefore = bytes(tpl);
         },
         nullptr},
        {"Lokasi.txt cannot be written",
         [&] {
             QFile::rename(lokasi, lokasi + ".x");
             QDir().mkpath(lokasi + "/isi");
             lokasiBefore = bytes(lokasi);
         },
         [&] {
             QDir(lokasi).removeRecursively();
             QFile::rename(lokasi + ".x", lokasi);
             lokasiBefore = bytes(lokasi);
         },
         "lokasi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        r = CreateNewDatabase(place.path(), QStringLiteral("Toko2025"));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.refused);
        EXPECT_TRUE(r.message.startsWith(QLatin1String("Database baru gagal dibuat: "))) << r.message.toStdString();
        if (c.file) {
            const QString file = QLatin1String(c.file) == QLatin1String("tpl") ? tpl
                : QLatin1String(c.file) == QLatin1String("lokasi")             ? lokasi
                                                                               : target;
            EXPECT_TRUE(r.message.startsWith(QStringLiteral("Database baru gagal dibuat: %1: ").arg(file)))
                << r.message.toStdString();
        }
        EXPECT_TRUE(placeFiles().isEmpty()) << placeFiles().join(' ').toStdString();
        c.after();
        expectNothingChanged();
    }
}

TEST_F(NewDatabaseTest, AFullDiskLeavesNoFile)
{
    NewDatabaseResult r;
    {
        ScopedWriteLimit full(16 * 1024);
        r = CreateNewDatabase(place.path(), QStringLiteral("Toko2025"));
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(QLatin1String("Database baru gagal dibuat: "))) << r.message.toStdString();
    EXPECT_TRUE(placeFiles().isEmpty()) << placeFiles().join(' ').toStdString();
    expectNothingChanged();
}

}  // namespace
