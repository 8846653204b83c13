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
#include "data/AppDatabase.h"
#include "data/DatabaseFile.h"
#include "data/SchemaUpgrade.h"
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
        QDir(folder->dir()).filePath(QStringLiteral("toko \"baru\".mdb")),  // written bare
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QDir().mkpath(QFileInfo(path).absolutePath());
        ProgramFolder::copyDatabase(DbContent::Template, path);
        QString error;
        ASSERT_TRUE(WriteLokasi(path, &error)) << error.toStdString();
        const QByteArray item = path.contains('"') ? path.toUtf8() : '"' + path.toUtf8() + '"';
        EXPECT_EQ(fileBytes(LokasiPath()), item + "\r\n");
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
    for (const QString& path : {QString(), QStringLiteral("   "), QStringLiteral("/data/\"toko\", 2.mdb"),
                                QStringLiteral("\"toko\".mdb"), QStringLiteral("/data/\"toko\".mdb "),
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
        SchemaTables().size() + UpgradeAddedTables().size());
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
        const PlaceResult r = PlaceDatabaseFile(
            temp, target, c.rightKey ? DatabaseKeys::mainKey() : QStringLiteral("kunci lain"), c.mode);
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

// Writes `bytes` into the file at `path` in place (its identity stays).
void overwrite(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// What the next run does with what a killed backup recorded, at each step it may have been
// killed in, and with a target somebody replaced since: only a file the marker names and
// that is still the one it recorded is touched.
TEST(RemoveStaleTemporaries, SettlesWhatAKilledBackupRecordedAndNothingElse)
{
    enum class Step {
        BeforeTheRename,
        CheckingAWholeCopy,
        CheckingABadCopy,
        PuttingTheOlderBack,
        ReplacedSince,
        Running
    };
    struct Case {
        const char* name;
        Step step;
        enum { Older, Copy, Other } underTheName;
        bool olderNameKept;
    };
    const Case cases[] = {
        {"before the rename", Step::BeforeTheRename, Case::Older, false},
        {"checking a whole copy", Step::CheckingAWholeCopy, Case::Copy, false},
        {"checking a copy that fails", Step::CheckingABadCopy, Case::Older, false},
        {"putting the older file back", Step::PuttingTheOlderBack, Case::Older, false},
        {"a file that fails the check, put there since", Step::ReplacedSince, Case::Other, true},
        {"not killed: its backup still runs", Step::Running, Case::Copy, true},
    };
    QTemporaryDir scratch;
    const QString templ = QDir(scratch.path()).filePath(QStringLiteral("t.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, templ);
    const QByteArray copyBytes = fileBytes(templ);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QDir d(dir.path());
        const QString target = d.filePath(QStringLiteral("hasil.mdb"));
        ProgramFolder::copyDatabase(DbContent::Sample, target);
        const QByteArray olderBytes = fileBytes(target);
        QByteArray otherBytes;
        std::optional<PlacementMarker> marker(std::in_place, target);
        ASSERT_TRUE(marker->ok()) << marker->error().toStdString();
        std::optional<HeldTemporary> older(std::in_place, *marker, TempKind::Older);
        ASSERT_TRUE(older->ok()) << older->error().toStdString();
        const QString olderName = QFileInfo(older->path()).fileName();
        std::optional<HeldTemporary> temp(std::in_place, *marker, TempKind::Backup);
        ASSERT_TRUE(temp->ok());
        overwrite(temp->path(), copyBytes);
        if (c.step != Step::BeforeTheRename) {
            ASSERT_TRUE(RenameReplace(temp->path(), target));
            if (c.step == Step::CheckingABadCopy) {
                ASSERT_TRUE(QFile(target).resize(copyBytes.size() / 2));
            }
            if (c.step == Step::PuttingTheOlderBack) {
                ASSERT_TRUE(QFile::remove(target));
            }
            if (c.step == Step::ReplacedSince) {
                // Made while the copy still has the name, so it is another file.
                const QString other = d.filePath(QStringLiteral("lain"));
                otherBytes = copyBytes.left(copyBytes.size() / 2);
                overwrite(other, otherBytes);
                ASSERT_TRUE(RenameReplace(other, target));
            }
        }
        if (c.step != Step::Running) {
            marker->leaveAsKilledForTesting();
            temp.reset();
            older.reset();
        }

        RemoveStaleTemporaries(dir.path(), {QStringLiteral("kunci lain"), DatabaseKeys::mainKey()});
        QStringList left = d.entryList(QDir::Files | QDir::Hidden);
        if (c.step == Step::Running) {
            EXPECT_TRUE(left.contains(olderName));
            EXPECT_TRUE(left.contains(QFileInfo(marker->path()).fileName()));
            continue;
        }
        QStringList expected {"hasil.mdb"};
        if (c.olderNameKept) expected << olderName;
        EXPECT_EQ(left, expected);
        const QByteArray now = fileBytes(target);
        EXPECT_TRUE(now
                    == (c.underTheName == Case::Older      ? olderBytes
                            : c.underTheName == Case::Copy ? copyBytes
                                                           : otherBytes));
        if (c.olderNameKept) {
            EXPECT_TRUE(fileBytes(d.filePath(olderName)) == olderBytes);
        }
    }
}

// Files whose names look like this program's temporaries but that no marker names are
// the user's: never removed, never put over a database, whatever their names.
TEST(RemoveStaleTemporaries, LeavesFilesNoMarkerNames)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString toko = d.filePath(QStringLiteral("toko.mdb"));
    ProgramFolder::copyDatabase(DbContent::Sample, toko);
    const QByteArray tokoBytes = fileBytes(toko);
    const QStringList userFiles {"toko.mdb.lama-Juli25", "toko.mdb.backup-Maret1", "toko.mdb.baru-Senin1",
                                 "toko.mdb.tanda-Bukan1"};
    for (const QString& name : userFiles) {
        QFile f(d.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("milik pengguna");
    }
    RemoveStaleTemporaries(dir.path(), {QStringLiteral("kunci lain")});
    QStringList expected = QStringList({"toko.mdb"}) + userFiles;
    expected.sort();
    QStringList left = d.entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(fileBytes(toko) == tokoBytes);
    for (const QString& name : userFiles) EXPECT_EQ(fileBytes(d.filePath(name)), "milik pengguna");
}

}  // namespace
