#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

#include <sqlite3.h>

// The fixture's class first: Database.h declares a function of the same name.
#include "support/ProgramFolder.h"

#include "DataTestUtil.h"
#include "data/Database.h"
#include "data/DatabaseFile.h"
#include "platform/StationStore.h"
#include "support/WriteLimit.h"

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

TEST_F(ProgramFolderTest, WriteLokasiIsReadBackWholeByEveryReader)
{
    const QString paths[] = {
        QDir(folder->dir()).filePath(QStringLiteral("toko cabang, 2/data baru.mdb")),
        QDir(folder->dir()).filePath(QStringLiteral("  blank di depan.mdb")),
        QDir(folder->dir()).filePath(QStringLiteral("Toko Ñusantara.mdb")),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QDir().mkpath(QFileInfo(path).absolutePath());
        ProgramFolder::copyDatabase(DbContent::Template, path);
        QString error;
        ASSERT_TRUE(WriteLokasi(path, &error)) << error.toStdString();
        EXPECT_EQ(fileBytes(LokasiPath()), '"' + path.toUtf8() + "\"\r\n");
        EXPECT_EQ(ReadLokasi(), path);
        SetAppConnection(nullptr);
        OpenDatabase();
        EXPECT_EQ(AppConnection()->path(), path);
        EXPECT_TRUE(folder->messages().boxes.empty());
    }
}

TEST_F(ProgramFolderTest, WriteLokasiRefusesWhatTheFileCannotHoldAndKeepsTheOldFile)
{
    const QByteArray before = fileBytes(LokasiPath());
    for (const QString& path : {QString(), QStringLiteral("   "), QStringLiteral("/data/\"toko\".mdb"),
                                QStringLiteral("/data/a.mdb\r\n/data/b.mdb"), QStringLiteral("/data/a\nb.mdb")}) {
        QString error;
        EXPECT_FALSE(WriteLokasi(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fileBytes(LokasiPath()), before);
    }
}

TEST_F(ProgramFolderTest, WriteLokasiThatCannotBeWrittenKeepsTheOldFile)
{
    const QByteArray before = fileBytes(LokasiPath());
    QString error;
    {
        ScopedWriteLimit full(0);
        EXPECT_FALSE(WriteLokasi(QStringLiteral("/data/baru.mdb"), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(LokasiPath()), before);
    EXPECT_EQ(QDir(folder->dir()).entryList({QStringLiteral("Lokasi.txt*")}, QDir::Files | QDir::Hidden).size(), 1);

    qputenv("KELVORANT_HOME", QDir(folder->dir()).filePath(QStringLiteral("tidak_ada")).toUtf8());
    EXPECT_FALSE(WriteLokasi(QStringLiteral("/data/baru.mdb"), &error));
    qputenv("KELVORANT_HOME", folder->dir().toUtf8());
}

// Files of every kind that are no database of this program; the check must refuse each
// without changing a byte of it.
TEST_F(ProgramFolderTest, CheckUsableDatabaseRefusesEveryOtherKindOfFileAndWritesNothing)
{
    const QDir dir(folder->dir());
    const QString key = DatabaseKeys::mainKey();
    auto plainSqlite = [&](const QString& path) {
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE coa (x); INSERT INTO coa VALUES (1);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    const QString plain = dir.filePath(QStringLiteral("plain.mdb"));
    plainSqlite(plain);
    const QString otherKey = dir.filePath(QStringLiteral("kunci_lain.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, otherKey);
    {
        ConnectionPtr c = Connection::open(otherKey, key);
        c->exec(QStringLiteral("PRAGMA rekey = 'lain'"));
    }
    const QString text = dir.filePath(QStringLiteral("catatan.mdb"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Bukan database, hanya catatan.\r\n").repeated(200));
    }
    const QString empty = dir.filePath(QStringLiteral("kosong.mdb"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString folderPath = dir.filePath(QStringLiteral("folder.mdb"));
    dir.mkpath(folderPath);
    const QString noTables = dir.filePath(QStringLiteral("tanpa_tabel.mdb"));
    Connection::create(noTables, key)->execScript(QStringLiteral("CREATE TABLE coa (x);"));
    const QString missing = dir.filePath(QStringLiteral("tidak_ada.mdb"));

    for (const QString& path : {plain, otherKey, text, empty, folderPath, noTables, missing, QString()}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = fileBytes(path);
        EXPECT_FALSE(CheckUsableDatabase(path, key).isEmpty());
        EXPECT_EQ(fileBytes(path), before);
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(CheckUsableDatabase(noTables, key).contains(QLatin1String("TBL_TRANSAKSI")));

    const QString good = dir.filePath(QStringLiteral("baik.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, good);
    Connection::open(good, key);  // now in WAL mode, closed again
    const QByteArray goodBefore = fileBytes(good);
    EXPECT_EQ(CheckUsableDatabase(good, key), QString());
    EXPECT_EQ(fileBytes(good), goodBefore);
    EXPECT_FALSE(QFileInfo::exists(good + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(good + QStringLiteral("-shm")));
    EXPECT_EQ(CheckUsableDatabase(folder->databasePath(), key), QString());  // open elsewhere meanwhile
}

TEST(SchemaTables, MatchTheBuiltDatabase)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("t.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, path);
    ConnectionPtr c = Connection::open(path, DatabaseKeys::mainKey());
    EXPECT_EQ(
        c->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
            .toInt(),
        SchemaTables().size());
}

TEST(FileSteps, RenameNoReplaceKeepsAnExistingTargetAndSameFileSeesThroughSpellings)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(d.filePath(QLatin1String(name)));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    };
    write("a", "baru");
    write("b", "lama");
    QString error;
    EXPECT_FALSE(RenameNoReplace(d.filePath("a"), d.filePath("b"), &error));
    EXPECT_EQ(fileBytes(d.filePath("b")), "lama");
    EXPECT_TRUE(RenameNoReplace(d.filePath("a"), d.filePath("c"), &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(d.filePath("c")), "baru");

    QFile::link(d.filePath("c"), d.filePath("link"));
    EXPECT_TRUE(IsSameFile(d.filePath("c"), d.filePath("link")));
    EXPECT_TRUE(IsSameFile(d.filePath("c"), dir.path() + QStringLiteral("/.//c")));
    EXPECT_FALSE(IsSameFile(d.filePath("c"), d.filePath("b")));
    EXPECT_FALSE(IsSameFile(d.filePath("c"), d.filePath("tidak_ada")));
}

// A file that fails its check never keeps the name, and never costs the file it was to
// replace: that one is under the name again byte for byte, kept under a second name
// meanwhile or, where the file system has no hard links, never replaced at all.
TEST(PlaceDatabaseFile, AFileThatFailsItsCheckLeavesTheOlderFileByteForByte)
{
    struct Case {
        const char* name;
        PlaceMode mode;
        bool older;  // a file under the name before
        bool hardLinks;
        bool rightKey;
        QStringList left;  // the folder afterwards ("temp" for the new file's temporary name)
    };
    const QString tempName = QStringLiteral("hasil.mdb.backup-Uji123");
    const Case cases[] = {
        {"new name", PlaceMode::NoReplace, false, true, false, {}},
        {"replaced", PlaceMode::Replace, true, true, false, {"hasil.mdb"}},
        {"replaced without hard links", PlaceMode::Replace, true, false, false, {"hasil.mdb", "temp"}},
        {"replaced, whole", PlaceMode::Replace, true, true, true, {"hasil.mdb"}},
        {"replaced without hard links, whole", PlaceMode::Replace, true, false, true, {"hasil.mdb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QDir d(dir.path());
        const QString target = d.filePath(QStringLiteral("hasil.mdb")), temp = d.filePath(tempName);
        if (c.older) ProgramFolder::copyDatabase(DbContent::Sample, target);
        ProgramFolder::copyDatabase(DbContent::Template, temp);
        const QByteArray olderBytes = fileBytes(target), newBytes = fileBytes(temp);
        SetHardLinksForTesting(c.hardLinks);
        // A wrong key stands for any fault the check finds.
        const PlaceResult r
            = PlaceDatabaseFile(temp, target, c.rightKey ? DatabaseKeys::mainKey() : QStringLiteral("kunci lain"), c.mode);
        SetHardLinksForTesting(true);
        QStringList left = c.left;
        left.replaceInStrings(QStringLiteral("temp"), tempName);
        EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden), left);
        if (c.rightKey) {
            EXPECT_EQ(r.outcome, PlaceResult::Placed) << r.reason.toStdString();
            EXPECT_TRUE(fileBytes(target) == newBytes);
        } else {
            EXPECT_EQ(r.outcome, PlaceResult::Failed);
            EXPECT_FALSE(r.reason.isEmpty());
            EXPECT_TRUE(fileBytes(target) == olderBytes);
        }
    }
}

// What the next run does with the second name of an older file that a killed backup left,
// at each step it may have been killed in.
TEST(RemoveStaleTemporaries, SettlesTheOlderFileAKilledBackupKeptByItsReplacementsCheck)
{
    enum class Target { Older, WholeCopy, BadCopy, None };
    struct Case {
        const char* name;
        Target target;
        bool held;  // by a backup still running
        bool olderUnderTheName;  // else the whole copy
    };
    const Case cases[] = {
        {"before the rename", Target::Older, false, true},
        {"checking a whole copy", Target::WholeCopy, false, false},
        {"checking a copy that fails", Target::BadCopy, false, true},
        {"putting the older file back", Target::None, false, true},
        {"not killed: its backup still runs", Target::WholeCopy, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QDir d(dir.path());
        const QString target = d.filePath(QStringLiteral("hasil.mdb"));
        const QString older = d.filePath(QStringLiteral("hasil.mdb.lama-Kill01"));
        ProgramFolder::copyDatabase(DbContent::Sample, older);
        const QByteArray olderBytes = fileBytes(older);
        QByteArray copyBytes;
        switch (c.target) {
        case Target::Older:
            ASSERT_EQ(::link(QFile::encodeName(older).constData(), QFile::encodeName(target).constData()), 0);
            break;
        case Target::WholeCopy:
        case Target::BadCopy:
            ProgramFolder::copyDatabase(DbContent::Template, target);
            if (c.target == Target::BadCopy) QFile(target).resize(QFileInfo(target).size() / 2);
            break;
        case Target::None:
            break;
        }
        copyBytes = fileBytes(target);
        std::optional<HeldTemporary> held;
        if (c.held) {
            QFile::remove(older);
            held.emplace(target, TempKind::Older);
            ASSERT_TRUE(held->ok()) << held->error().toStdString();
        }

        RemoveStaleTemporaries(dir.path(), {QStringLiteral("kunci lain"), DatabaseKeys::mainKey()});
        if (c.held) {
            EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden),
                      QStringList({"hasil.mdb", QFileInfo(held->path()).fileName()}));
            continue;
        }
        EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden), QStringList({"hasil.mdb"}));
        EXPECT_TRUE(fileBytes(target) == (c.olderUnderTheName ? olderBytes : copyBytes));
    }
}

}  // namespace
