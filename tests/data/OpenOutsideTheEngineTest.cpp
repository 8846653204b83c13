// A file the database engine holds in this process is never opened by anything else of the
// process: closing any descriptor on it drops every lock the engine holds on it here, and
// another station's engine then takes a live database for one nobody has open.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/AppDatabase.h"
#include "data/Connection.h"
#include "data/DatabaseFile.h"
#include "platform/OwnFiles.h"
#include "support/LockLook.h"

namespace {

TEST(LockLookWorker, SaysWhetherTheRangeIsLocked) { locklook::LookAtLock(); }

class OpenOutsideTheEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = dir.filePath(QStringLiteral("toko.mdb"));
        conn = Connection::create(db, QStringLiteral("kunci"));
        conn->exec(QStringLiteral("CREATE TABLE t (x)"));
        conn->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
        ASSERT_EQ(conn->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        ASSERT_TRUE(locksHeld());
    }
    // The engine's locks on the database and its -shm, as another process sees them.
    bool locksHeld() const
    {
        const QString look = QStringLiteral("LockLookWorker.*");
        const QByteArray file
            = locklook::SeenByAnotherProcess(look, db, locklook::kDatabaseStart, locklook::kDatabaseLength);
        const QByteArray shm
            = locklook::SeenByAnotherProcess(look, db + QStringLiteral("-shm"), locklook::kShmLiveByte, 1);
        EXPECT_EQ(file, "TERKUNCI");
        EXPECT_EQ(shm, "TERKUNCI");
        return file == "TERKUNCI" && shm == "TERKUNCI";
    }
    QTemporaryDir dir;
    QString db;
    ConnectionPtr conn;
};

// A path the program reads a file from (a picture named in the settings, Lokasi.txt, the
// station file) that names the database it has open: refused unopened, and the database
// stays locked.
TEST_F(OpenOutsideTheEngineTest, AFileToReadThatIsTheOpenDatabaseIsRefusedUnopened)
{
    for (const QString& path : {db, db + QStringLiteral("-shm"), db + QStringLiteral("-wal")}) {
        SCOPED_TRACE(path.toStdString());
        const OwnFile read = ReadOwnFile(path, kPictureMaxBytes);
        EXPECT_EQ(read.status, OwnFile::Status::Refused);
        EXPECT_EQ(read.refusal, HeldByDatabaseEngineText());
    }
    EXPECT_TRUE(locksHeld());
    // The reason an open failed, asked of the database in use: its first bytes are not read.
    EXPECT_FALSE(DatabaseOpenProblem(db, DbError(QStringLiteral("x"), 26)).isEmpty());
    EXPECT_TRUE(locksHeld());
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

// Whether a backup's target is in use, asked of the database this process has open: in use,
// told without a descriptor of its own on it.
TEST_F(OpenOutsideTheEngineTest, TheInUseCheckOfTheOpenDatabaseLeavesItsLocksHeld)
{
    EXPECT_EQ(DatabaseFileUse(db), FileUse::InUse);
    EXPECT_TRUE(locksHeld());
}

}  // namespace
