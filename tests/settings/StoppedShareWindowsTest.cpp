// A share that stopped answering, mounted anywhere (not the database's): the windows that
// list the volumes open, list it as not ready, and close, the window's thread never waiting
// on it.
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <fcntl.h>
#include <future>
#include <memory>
#include <thread>
#include <unistd.h>

#include "SettingsFixture.h"
#include "TargetFolderFixture.h"
#include "data/AppDatabase.h"
#include "data/DatabaseFile.h"
#include "platform/StationStore.h"
#include "settings/BackupDatabase.h"
#include "settings/BackupFileCopy.h"
#include "settings/FileLists.h"
#include "settings/NewDatabase.h"
#include "settings/database.h"
#include "settings/databasebaru.h"
#include "support/StoppedShare.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

class StoppedShareWorker : public SettingsTest { };

// Each window's drive list holds the share, not ready and not to be chosen.
template <typename W> void opensWithTheShareNotReady(W* w, const QString& view)
{
    SCOPED_TRACE(w->objectName().toStdString());
    QComboBox* drives = w->lists()->Drive1;
    QTRY_VERIFY(drives->findData(view) >= 0);
    const int i = drives->findData(view);
    EXPECT_EQ(drives->itemText(i), view + QStringLiteral(" [tidak siap]"));
    EXPECT_FALSE(qobject_cast<QStandardItemModel*>(drives->model())->item(i)->isEnabled());
    EXPECT_GE(drives->findData(QStringLiteral("/")), 0);
    w->close();
    Windows::closeAll();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StoppedShareWorker, Run)
{
    if (qEnvironmentVariableIsEmpty(stoppedshare::kFolderEnv))
        GTEST_SKIP() << "runs only as a worker of the stopped-share tests";
    stoppedshare::Share share;
    ASSERT_TRUE(share.mount()) << share.why();
    share.stop();
    database* location = Windows::get<database>();
    location->ShowLocationMode();
    opensWithTheShareNotReady(location, share.view);
    opensWithTheShareNotReady(Windows::show<BackupDatabase>(), share.view);
    opensWithTheShareNotReady(Windows::show<databasebaru>(), share.view);
}

TEST(StoppedShareTest, TheDatabaseWindowsListAShareThatStoppedAsNotReady)
{
    if (const std::string why = stoppedshare::Refusal(); !why.empty()) GTEST_SKIP() << why;
    QTemporaryDir folder;
    stoppedshare::Worker worker(folder.path(), QStringLiteral("StoppedShareWorker.*"));
    ASSERT_TRUE(worker.process.waitForFinished(kHangMs)) << "a window waited on the share";
    const QByteArray out = worker.process.readAll();
    EXPECT_EQ(worker.process.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

// A folder that holds a share whose server stopped lists its other subfolders, and the
// share not ready, in the backup and location windows.
class StoppedSubfolderWorker : public SettingsTest { };

TEST_F(StoppedSubfolderWorker, Run)
{
    if (qEnvironmentVariableIsEmpty(stoppedshare::kFolderEnv))
        GTEST_SKIP() << "runs only as a worker of the stopped-share tests";
    stoppedshare::Share share;
    ASSERT_TRUE(share.mount()) << share.why();
    // The share's own folder holds its disk (a local folder) and its view (the share).
    const QString holder = QFileInfo(share.view).absolutePath();
    QDir(holder).mkpath(QStringLiteral("Lokal"));
    share.stop();
    database* location = Windows::get<database>();
    location->ShowLocationMode();
    for (FileLists* lists : {location->lists(), Windows::show<BackupDatabase>()->lists()}) {
        SCOPED_TRACE(lists->parent()->objectName().toStdString());
        lists->setFolder(holder);
        QTreeView* tree = lists->Dir1;
        // Persistent: the folders above it fill in meanwhile, moving its row.
        const QPersistentModelIndex here(tree->currentIndex());
        ASSERT_EQ(here.data(Qt::UserRole + 1).toString(), holder);
        QTRY_COMPARE(tree->model()->rowCount(here), 3);
        QStringList shown;
        for (int r = 0; r < 3; ++r) {
            const QModelIndex sub = tree->model()->index(r, 0, here);
            shown << sub.data().toString();
            EXPECT_EQ(bool(tree->model()->flags(sub) & Qt::ItemIsEnabled), r != 2) << r;
        }
        EXPECT_EQ(shown,
                  QStringList({QStringLiteral("disk"), QStringLiteral("Lokal"), QStringLiteral("view [tidak siap]")}));
    }
}

TEST(StoppedShareTest, AFolderHoldingAStoppedShareListsItsOtherSubfolders)
{
    if (const std::string why = stoppedshare::Refusal(); !why.empty()) GTEST_SKIP() << why;
    QTemporaryDir folder;
    stoppedshare::Worker worker(folder.path(), QStringLiteral("StoppedSubfolderWorker.*"));
    ASSERT_TRUE(worker.process.waitForFinished(kHangMs)) << "a window waited on the share";
    const QByteArray out = worker.process.readAll();
    EXPECT_EQ(worker.process.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

// The location window checks a chosen database on a share whose server stopped where it
// does not wait: it goes on painting, and refuses the path as not answering.
class StoppedLocationWorker : public SettingsTest { };

TEST_F(StoppedLocationWorker, Run)
{
    if (qEnvironmentVariableIsEmpty(stoppedshare::kFolderEnv))
        GTEST_SKIP() << "runs only as a worker of the stopped-share tests";
    stoppedshare::Share share;
    ASSERT_TRUE(share.mount()) << share.why();
    ProgramFolder::copyDatabase(DbContent::Template, share.disk + QStringLiteral("/toko.mdb"));
    const QString chosen = share.view + QStringLiteral("/toko.mdb");
    const QByteArray lokasi = bytes(lokasiPath());
    share.stop();
    database* w = Windows::get<database>();
    w->ShowLocationMode();
    w->Text1->setText(chosen);
    // A timer of the window's thread runs while the file is being checked.
    bool ticked = false, tickedBeforeTheBox = false;
    QTimer::singleShot(0, w, [&ticked] { ticked = true; });
    folder->messages().onShow = [&](const MessageBox&) { tickedBeforeTheBox = ticked; };
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(),
              QStringList({QStringLiteral("Maaf, file tersebut tidak dapat dipakai sebagai database !\n%1\n"
                                          "lokasinya tidak menjawab (folder jaringannya tidak merespons)")
                               .arg(chosen)}));
    EXPECT_TRUE(tickedBeforeTheBox);
    EXPECT_EQ(bytes(lokasiPath()), lokasi);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(w->isVisible());
}

TEST(StoppedShareTest, TheLocationWindowRefusesADatabaseThatDoesNotAnswer)
{
    if (const std::string why = stoppedshare::Refusal(); !why.empty()) GTEST_SKIP() << why;
    QTemporaryDir folder;
    stoppedshare::Worker worker(folder.path(), QStringLiteral("StoppedLocationWorker.*"));
    ASSERT_TRUE(worker.process.waitForFinished(kHangMs)) << "the window waited on the share";
    const QByteArray out = worker.process.readAll();
    EXPECT_EQ(worker.process.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

// The database in use lies on a share whose server stops at the backup's first step.
class StoppedBackupWorker : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        if (qEnvironmentVariableIsEmpty(stoppedshare::kFolderEnv))
            GTEST_SKIP() << "runs only as a worker of the stopped-share tests";
        ASSERT_TRUE(share.mount()) << share.why();
        // Many steps' worth of pages, so the copy meets the stopped server.
        const QString disk = share.disk + QStringLiteral("/toko.mdb");
        ProgramFolder::copyDatabase(DbContent::Template, disk);
        Connection::open(disk, DatabaseKeys::mainKey())
            ->execScript(QStringLiteral("CREATE TABLE isi (x BLOB);"
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80)"
                                        " INSERT INTO isi SELECT randomblob(100000) FROM n;"));
        dbPath = share.view + QStringLiteral("/toko.mdb");
        SetAppConnection(Connection::open(dbPath, DatabaseKeys::mainKey()));
    }
    // Starts the backup; the share stops at its first step, once the window's own connection
    // to the database is closed (a close would wait on the stopped server).
    void startBackup()
    {
        auto go = std::make_shared<std::atomic_bool>(false);
        auto first = std::make_shared<std::atomic_bool>(true);
        BackupDatabase::setStepHook([share = share, go, first](const std::atomic_bool& cancel) {
            if (!first->exchange(false)) return;
            QElapsedTimer waited;
            waited.start();
            while (!*go && !cancel && waited.elapsed() < kHangMs) QThread::msleep(2);
            share.stop();
        });
        BackupDatabase* w = window = Windows::show<BackupDatabase>();
        w->lists()->setFolder(place.path());
        w->Text1->setText(QStringLiteral("cadangan"));
        QTest::mouseClick(w->CmdSimpan3, Qt::LeftButton);
        EXPECT_TRUE(w->copying());
        SetAppConnection(nullptr);
        *go = true;
        // The window goes on painting and says what the copy waits for.
        QTRY_COMPARE(w->lblStatus->text(), QStringLiteral("Menunggu database menjawab ..."));
        w->grab();
        QTRY_COMPARE(w->lblStatus->text(),
                     QStringLiteral("Database tidak menjawab (folder jaringannya tidak merespons): %1\n"
                                    "Backup selesai atau batal seluruhnya bila database menjawab lagi.")
                         .arg(dbPath));
        EXPECT_TRUE(w->lblStatus->isVisible());
        EXPECT_TRUE(w->copying());
        EXPECT_TRUE(folder->messages().boxes.empty());
    }
    void TearDown() override
    {
        BackupDatabase::setStepHook({});
        SettingsTest::TearDown();
    }

    stoppedshare::Share share;
    QTemporaryDir place;
    QString dbPath;
    BackupDatabase* window = nullptr;
};

TEST_F(StoppedBackupWorker, CompletesOnceTheShareAnswers)
{
    ASSERT_NO_FATAL_FAILURE(startBackup());
    share.resume();
    QTRY_COMPARE(folder->messages().texts(), QStringList({QStringLiteral("Database sudah dicopy !")}));
    const QString copy = place.filePath(QStringLiteral("cadangan.mdb"));
    EXPECT_EQ(CheckUsableDatabase(copy, DatabaseKeys::mainKey()), QString());
    EXPECT_EQ(
        Connection::open(copy, DatabaseKeys::mainKey())->scalar(QStringLiteral("SELECT count(*) FROM isi")).toInt(),
        80);
}

TEST_F(StoppedBackupWorker, KeluarAndTheEndDoNotWait)
{
    ASSERT_NO_FATAL_FAILURE(startBackup());
    QTest::mouseClick(window->Command3, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Windows::find<BackupDatabase>());
    EXPECT_TRUE(folder->messages().boxes.empty());
    // The process ends now, the copy still waiting on the share.
}

// Each in a worker of its own: a fresh share, nothing of it in the kernel's cache.
TEST(StoppedShareTest, ABackupOfADatabaseOnAStoppedShareWaitsVisiblyAndCompletes)
{
    if (const std::string why = stoppedshare::Refusal(); !why.empty()) GTEST_SKIP() << why;
    for (const char* filter :
         {"StoppedBackupWorker.CompletesOnceTheShareAnswers", "StoppedBackupWorker.KeluarAndTheEndDoNotWait"}) {
        SCOPED_TRACE(filter);
        QTemporaryDir folder;
        stoppedshare::Worker worker(folder.path(), QString::fromLatin1(filter));
        ASSERT_TRUE(worker.process.waitForFinished(kHangMs)) << "the window or the end waited on the share";
        const QByteArray out = worker.process.readAll();
        EXPECT_EQ(worker.process.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }
}

// Another program of the computer holds a file open on a share whose server stopped: a new
// database and a backup over an older one go on as for a file nobody holds, or refuse saying
// that it could not be told, and neither waits on the share.
TEST(HeldOnStoppedShareWorker, HoldsAFileOpenOnTheStoppedShare)
{
    const QString folder = qEnvironmentVariable(stoppedshare::kFolderEnv);
    if (folder.isEmpty()) GTEST_SKIP() << "runs only as a worker of the stopped-share tests";
    stoppedshare::Share share;
    ASSERT_TRUE(share.mount()) << share.why();
    QFile file(share.view + QStringLiteral("/dipegang.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("held");
    file.flush();
    share.stop();
    QFile ready(folder + QStringLiteral("/ready"));
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    // Held until the test kills this process; it never ends by itself before that.
    QThread::msleep(kHangMs);
}

class HeldOnStoppedShareTest : public TargetFolderTest {
protected:
    HeldOnStoppedShareTest() : TargetFolderTest(QStringLiteral("Tujuan")) { }
};

TEST_F(HeldOnStoppedShareTest, ANewDatabaseAndABackupDoNotWaitOnIt)
{
    if (const std::string why = stoppedshare::Refusal(); !why.empty()) GTEST_SKIP() << why;
    QTemporaryDir shareFolder;
    stoppedshare::Worker worker(shareFolder.path(), QStringLiteral("HeldOnStoppedShareWorker.*"));
    QTRY_VERIFY(QFile::exists(shareFolder.filePath(QStringLiteral("ready")))
                || worker.process.state() == QProcess::NotRunning);
    ASSERT_TRUE(QFile::exists(shareFolder.filePath(QStringLiteral("ready")))) << worker.process.readAll().toStdString();

    const QString older = at(QStringLiteral("lama.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, older);
    // On a thread of the test's own: one that waits on the share fails the test instead of
    // holding it, and ends once the share's server is killed.
    struct Outcome {
        NewDatabaseResult made;
        BackupResult backup;
    };
    std::packaged_task<Outcome()> task([this, older] {
        Outcome o;
        o.made = CreateNewDatabase(place.path(), QStringLiteral("Baru"));
        o.backup = BackupDatabaseFile(request(older));
        return o;
    });
    std::future<Outcome> outcome = task.get_future();
    std::thread run(std::move(task));
    const bool answered = outcome.wait_for(std::chrono::milliseconds(kHangMs)) == std::future_status::ready;
    if (!answered) worker.killServer();
    run.join();
    ASSERT_TRUE(answered) << "a new database or a backup waited on the stopped share";
    const Outcome o = outcome.get();
    EXPECT_TRUE(o.made.ok) << o.made.message.toStdString();
    EXPECT_EQ(CheckUsableDatabase(at(QStringLiteral("Baru.mdb")), DatabaseKeys::mainKey()), QString());
    // Either told (nobody holds the older backup) or not told in time, and said so.
    if (o.backup.outcome == BackupResult::Done) {
        EXPECT_EQ(CheckUsableDatabase(older, DatabaseKeys::mainKey()), QString());
    } else {
        EXPECT_EQ(o.backup.outcome, BackupResult::Failed);
        EXPECT_EQ(o.backup.reason, FileUseUnknownText());
    }
    EXPECT_TRUE(placeFiles().filter(QStringLiteral(".backup-")).isEmpty()) << placeFiles().join(' ').toStdString();
    // The share's server first: the worker's file then closes at once when it is killed.
    worker.killServer();
}

}  // namespace
