// A backup or a new database reaches its name whole: stale companions of the target, a
// target another process holds, temporary files of interrupted runs, the file-size limit,
// the file's mode and a name too long for the file system.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

#include "TargetFolderFixture.h"
#include "data/AppDatabase.h"
#include "data/DatabaseFile.h"
#include "data/Transaction.h"
#include "platform/ProcessSignals.h"
#include "platform/StationStore.h"
#include "settings/BackupDatabase.h"
#include "settings/BackupFileCopy.h"
#include "settings/FileLists.h"
#include "settings/NewDatabase.h"
#include "settings/databasebaru.h"
#include "support/LockLook.h"
#include "support/OddPaths.h"
#include "support/WorkerProcess.h"
#include "ui/SkinButton.h"

namespace {

const WorkerEnvNames kHolder {"KV_HOLDER_DB", "KV_HOLDER_MODE", "KV_HOLDER_ID"};
const char* const kLimitPlaceEnv = "KV_FSIZE_PLACE";

// Another station's process on a database file: "write" commits rows it never checkpoints
// (a kill leaves them in the -wal), "wal" and "rollback" only keep a connection open in
// that journal mode. It says "SIAP" and waits to be killed.
TEST(TargetHolderWorker, OpensTheFileAndWaitsToBeKilled)
{
    const QString path = qEnvironmentVariable(kHolder.db);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the file placement tests";
    const QString mode = qEnvironmentVariable(kHolder.mode);
    ConnectionPtr c = Connection::open(path, DatabaseKeys::mainKey());
    if (mode == QLatin1String("write")) {
        c->scalar(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        Transaction tx(c);
        for (int i = 0; i < 300; ++i)
            c->exec(QStringLiteral("INSERT INTO barang (kode, nama) VALUES (?, 'dari proses yang mati')"),
                    {QStringLiteral("MATI%1").arg(i)});
        tx.commit();
    } else if (mode == QLatin1String("rollback")) {
        c->scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    c->scalar(QStringLiteral("SELECT count(*) FROM barang"));
    std::printf("SIAP\n");
    std::fflush(stdout);
    QThread::sleep(120);
}

class FileInPlaceTest : public TargetFolderTest {
protected:
    FileInPlaceTest() : TargetFolderTest(QStringLiteral("tempat")) { }
    static std::unique_ptr<QProcess> startHolder(const QString& path, const QString& mode)
    {
        auto p = StartWorker(kHolder, QStringLiteral("TargetHolderWorker.*"), path, mode, 0);
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (!out.contains("SIAP") && p->state() != QProcess::NotRunning && t.elapsed() < kHangMs) {
            p->waitForReadyRead(100);
            out += p->readAll();
        }
        EXPECT_TRUE(out.contains("SIAP")) << out.toStdString();
        return p;
    }
    static void kill(QProcess& p)
    {
        KillWorker(p);
        p.waitForFinished(10000);
    }
    // Opens `path` next to whatever files lie beside it: whole, and row for row `expected`.
    static void expectSameRows(const QString& path, const QString& expected)
    {
        ConnectionPtr got = Connection::open(path, DatabaseKeys::mainKey());
        ConnectionPtr want = Connection::open(expected, DatabaseKeys::mainKey());
        EXPECT_EQ(got->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
        for (const QString& table : SchemaTables()) {
            if (table.compare(QLatin1String("user1"), Qt::CaseInsensitive) == 0) continue;
            EXPECT_EQ(dump(got, table), dump(want, table)) << table.toStdString();
        }
        // Each new database hashes its users' passwords with a salt of its own.
        const QString users = QStringLiteral("SELECT group_concat(\"User\" || '|' || user_id || '|' || Flag || '|' || "
                                             "kelompok, ';') FROM (SELECT * FROM user1 ORDER BY rowid)");
        EXPECT_EQ(got->scalar(users), want->scalar(users));
    }
};

TEST_F(FileInPlaceTest, CompanionsAKilledProcessLeftAtTheTargetNeverJoinTheResult)
{
    // A -wal with committed frames and a -shm, left by a station killed while it wrote.
    auto leaveCompanions = [](const QString& path) {
        auto holder = startHolder(path, QStringLiteral("write"));
        kill(*holder);
        ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
        ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-shm")));
    };

    const QString older = at(QStringLiteral("lama.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, older);
    leaveCompanions(older);
    const BackupResult r = BackupDatabaseFile(request(older));
    ASSERT_EQ(r.outcome, BackupResult::Done) << r.reason.toStdString();
    expectSameRows(older, source());

    // A new database where only the companions of its name are left.
    QTemporaryDir clean;
    const NewDatabaseResult reference = CreateNewDatabase(clean.path(), QStringLiteral("Toko2025"));
    ASSERT_TRUE(reference.ok) << reference.message.toStdString();
    const QString name = at(QStringLiteral("Toko2025.mdb"));
    ProgramFolder::copyDatabase(DbContent::Sample, name);
    leaveCompanions(name);
    QFile::remove(name);
    const NewDatabaseResult made = CreateNewDatabase(place.path(), QStringLiteral("Toko2025"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    expectSameRows(made.path, reference.path);
    EXPECT_EQ(placeFiles(), QStringList({"lama.mdb", "Toko2025.mdb"}));
}

// A backup or a new database is never written through a link (to a file, a folder or a
// device) and never replaces a FIFO, a device, a socket or a folder: refused, saying why
// (the new database naming the path), and nothing of the folder changes.
TEST_F(FileInPlaceTest, NeverThroughALinkNorOverWhatIsNoRegularFile)
{
    const oddpaths::NamedFilePlaces places(place.path(), QStringLiteral(".mdb"));
    for (const QString& s : places.skipped) std::printf("not made on this machine: %s\n", qPrintable(s));
    for (const auto& p : places.places) {
        SCOPED_TRACE(p.what.toStdString());
        const QByteArray before = places.state();
        const BackupResult backup = BackupDatabaseFile(request(p.path));
        EXPECT_EQ(backup.outcome, BackupResult::Failed);
        if (p.node) {
            EXPECT_TRUE(backup.reason.startsWith(QStringLiteral("Bukan berkas biasa"))) << backup.reason.toStdString();
        }
        EXPECT_EQ(places.state(), before);

        const NewDatabaseResult made
            = CreateNewDatabase(QFileInfo(p.path).absolutePath(), QFileInfo(p.path).fileName());
        EXPECT_FALSE(made.ok);
        EXPECT_TRUE(made.refused);
        if (p.node) {
            EXPECT_TRUE(made.message.contains(p.path)) << made.message.toStdString();
            EXPECT_TRUE(made.message.contains(QStringLiteral("Bukan berkas biasa"))) << made.message.toStdString();
        }
        EXPECT_EQ(places.state(), before);
    }
}

TEST(LockLookWorker, SaysWhetherTheRangeIsLocked) { locklook::LookAtLock(); }

// The template chosen as the database in use (the location window takes any database file):
// a new database is not copied from it by a descriptor of its own, whose close would drop
// the engine's locks on it; refused, and a read transaction on it keeps its lock.
TEST_F(FileInPlaceTest, ANewDatabaseIsNotCopiedFromATemplateThisProgramHasOpen)
{
    ConnectionPtr conn = Connection::open(templatePath(), DatabaseKeys::mainKey());
    conn->exec(QStringLiteral("BEGIN"));
    conn->scalar(QStringLiteral("SELECT count(*) FROM user1"));
    const QString look = QStringLiteral("LockLookWorker.*");
    ASSERT_EQ(locklook::SeenByAnotherProcess(look, templatePath(), locklook::kDatabaseStart, locklook::kDatabaseLength),
              "TERKUNCI");
    const NewDatabaseResult made = CreateNewDatabase(place.path(), QStringLiteral("Baru"));
    EXPECT_FALSE(made.ok);
    EXPECT_TRUE(made.message.contains(QStringLiteral("file template sedang dipakai sebagai database program ini")))
        << made.message.toStdString();
    EXPECT_EQ(locklook::SeenByAnotherProcess(look, templatePath(), locklook::kDatabaseStart, locklook::kDatabaseLength),
              "TERKUNCI");
    conn->exec(QStringLiteral("COMMIT"));
    EXPECT_TRUE(placeFiles().isEmpty()) << placeFiles().join(' ').toStdString();
}

TEST_F(FileInPlaceTest, ATargetAnotherProcessHoldsOpenIsRefusedAndLeftAsItWas)
{
    const QString target = at(QStringLiteral("dipakai.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, target);
    for (const char* mode : {"wal", "rollback"}) {
        SCOPED_TRACE(mode);
        auto holder = startHolder(target, QString::fromLatin1(mode));
        const QByteArray before = bytes(target);
        const BackupResult r = BackupDatabaseFile(request(target));
        EXPECT_EQ(r.outcome, BackupResult::Failed);
        EXPECT_EQ(r.reason, FileInUseText());
        EXPECT_TRUE(bytes(target) == before) << "the target changed";
        kill(*holder);
        EXPECT_TRUE(placeFiles().filter(QStringLiteral(".backup-")).isEmpty()) << placeFiles().join(' ').toStdString();
    }
    // Let go, it is replaced.
    EXPECT_EQ(BackupDatabaseFile(request(target)).outcome, BackupResult::Done);
}

// What a killed run recorded goes at the next backup or new database; a run still going
// keeps its files; and files of the user's whose names only look like this program's
// temporaries stay as they are, beside a database under another key too.
TEST_F(FileInPlaceTest, OnlyTemporariesAKilledRunRecordedGoAtTheNextBackupOrNewDatabase)
{
    auto write = [&](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'x'));
    };
    // The user's: a database under another key and files named like temporaries.
    // (to this program, a database under another key is bytes that fail the key check)
    const QString toko = at(QStringLiteral("toko.mdb"));
    const QByteArray tokoBytes(8192, 'k');
    {
        QFile f(toko);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tokoBytes);
    }
    const QStringList userFiles {"toko.mdb.lama-Juli25", "toko.mdb.backup-Maret1", "catatan.mdb.backup-2025"};
    for (const QString& name : userFiles) write(at(name));

    // A killed run's: recorded, then left.
    QString killedTemp;
    {
        PlacementMarker marker(at(QStringLiteral("a.mdb")));
        HeldTemporary temp(marker, TempKind::Backup);
        ASSERT_TRUE(temp.ok()) << temp.error().toStdString();
        killedTemp = QFileInfo(temp.path()).fileName();
        write(temp.path());
        write(temp.path() + QStringLiteral("-journal"));
        marker.leaveAsKilledForTesting();
    }
    // A run still going: its marker and temporary are held.
    std::optional<PlacementMarker> running(std::in_place, at(QStringLiteral("c.mdb")));
    std::optional<HeldTemporary> runningTemp(std::in_place, *running, TempKind::Backup);
    ASSERT_TRUE(runningTemp->ok());
    const QString runningName = QFileInfo(runningTemp->path()).fileName();

    ASSERT_EQ(BackupDatabaseFile(request(at(QStringLiteral("lain.mdb")))).outcome, BackupResult::Done);
    QStringList files = placeFiles();
    EXPECT_FALSE(files.contains(killedTemp));
    EXPECT_FALSE(files.contains(killedTemp + QStringLiteral("-journal")));
    EXPECT_TRUE(files.contains(runningName));
    for (const QString& name : userFiles) EXPECT_TRUE(files.contains(name)) << name.toStdString();
    QFile t(toko);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_TRUE(t.readAll() == tokoBytes) << "a database under another key is never replaced";

    runningTemp.reset();
    running.reset();  // its run ended: it removes its own marker, its temporary is its caller's
    QFile::remove(at(runningName));
    ASSERT_TRUE(CreateNewDatabase(place.path(), QStringLiteral("b")).ok);
    files = placeFiles();
    QStringList expected = QStringList({"b.mdb", "lain.mdb", "toko.mdb"}) + userFiles;
    expected.sort();
    files.sort();
    EXPECT_EQ(files, expected);
}

TEST_F(FileInPlaceTest, ResultsTakeTheUmasksModeAndANameTooLongIsRefusedBeforeAnyWrite)
{
    struct Case {
        mode_t mask, mode;
    };
    for (const Case c : {Case {022, 0644}, Case {027, 0640}}) {
        const mode_t old = ::umask(c.mask);
        const QString name = QStringLiteral("mode%1").arg(c.mask, 0, 8);
        const BackupResult backup = BackupDatabaseFile(request(at(name + QStringLiteral("_backup.mdb"))));
        const NewDatabaseResult made = CreateNewDatabase(place.path(), name + QStringLiteral("_baru"));
        ::umask(old);
        ASSERT_EQ(backup.outcome, BackupResult::Done) << backup.reason.toStdString();
        ASSERT_TRUE(made.ok) << made.message.toStdString();
        for (const QString& path : {at(name + QStringLiteral("_backup.mdb")), made.path}) {
            struct stat st { };
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.mode) << path.toStdString();
        }
    }

    const QStringList before = placeFiles();
    const QByteArray lokasi = bytes(lokasiPath());
    const QString longName(401, QLatin1Char('n'));
    const NewDatabaseResult made = CreateNewDatabase(place.path(), longName);
    EXPECT_TRUE(made.refused);
    EXPECT_TRUE(made.message.startsWith(QLatin1String("Nama file terlalu panjang"))) << made.message.toStdString();
    const BackupResult backup = BackupDatabaseFile(request(at(longName + QStringLiteral(".mdb"))));
    EXPECT_EQ(backup.outcome, BackupResult::Failed);
    EXPECT_EQ(backup.reason, made.message);
    // The longest name that fits is taken.
    const QString fits(255 - 22 - 4, QLatin1Char('p'));
    EXPECT_TRUE(CreateNewDatabase(place.path(), fits).ok);
    EXPECT_EQ(placeFiles(), before + QStringList({fits + QStringLiteral(".mdb")}));
    EXPECT_NE(bytes(lokasiPath()), lokasi);

    // The window says so before it copies anything.
    BackupDatabase* w = Windows::show<BackupDatabase>();
    w->lists()->setFolder(place.path());
    w->Text1->setText(longName);
    QTest::mouseClick(w->CmdSimpan3, Qt::LeftButton);
    EXPECT_FALSE(w->copying());
    EXPECT_EQ(folder->messages().texts(), QStringList({made.message}));
}

TEST_F(FileInPlaceTest, TheWindowsFilePickersStartAtTheOpenDatabasesFolder)
{
    const QString dbFolder = QFileInfo(source()).absolutePath();
    EXPECT_EQ(Windows::show<BackupDatabase>()->lists()->folder(), dbFolder);
    EXPECT_EQ(Windows::show<databasebaru>()->lists()->folder(), dbFolder);
}

// The program under a file-size limit smaller than the database: a backup and a new
// database through their windows, in a process of its own that starts as the program does.
TEST(FileSizeLimitWorker, ShowsTheDiskFullMessagesAndGoesOn)
{
    const QString placePath = qEnvironmentVariable(kLimitPlaceEnv);
    if (placePath.isEmpty()) GTEST_SKIP() << "runs only as a worker of the file-size limit test";
    std::signal(SIGXFSZ, SIG_DFL);  // whatever the parent left: as a new process gets it
    IgnoreFileSizeSignal();
    class ProgramFolder folder(DbContent::Sample);
    QDir(folder.dir()).mkpath(QStringLiteral("New"));
    ProgramFolder::copyDatabase(DbContent::Template, QDir(folder.dir()).filePath(QStringLiteral("New/data.mdb")));
    const QDir place(placePath);

    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);

    BackupDatabase* backup = Windows::show<BackupDatabase>();
    backup->lists()->setFolder(place.path());
    backup->Text1->setText(QStringLiteral("Penuh"));
    QTest::mouseClick(backup->CmdSimpan3, Qt::LeftButton);
    QElapsedTimer t;
    t.start();
    while (backup->copying() && t.elapsed() < kHangMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(
        folder.messages().texts(),
        QStringList(
            {QStringLiteral("Backup gagal: %1: %2").arg(place.filePath(QStringLiteral("Penuh.mdb")), DiskFullText())}));
    EXPECT_TRUE(place.entryList(QDir::Files | QDir::Hidden).isEmpty());

    folder.messages().clear();
    databasebaru* make = Windows::show<databasebaru>();
    make->lists()->setFolder(place.path());
    make->Text1->setText(QStringLiteral("Baru"));
    QTest::mouseClick(make->cmdsimpan, Qt::LeftButton);
    EXPECT_EQ(folder.messages().texts(),
              QStringList({QStringLiteral("Database baru gagal dibuat: %1: %2")
                               .arg(place.filePath(QStringLiteral("Baru.mdb")), DiskFullText())}));
    EXPECT_TRUE(place.entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(backup->isVisible() && make->isVisible());
    Windows::closeAll();
    std::printf("MASIH JALAN\n");
}

TEST(FileSizeLimit, TheProgramShowsAFullDiskAndKeepsRunning)
{
    QTemporaryDir place;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kLimitPlaceEnv), place.path());
    QProcess worker;
    ASSERT_TRUE(StartTestBinary(worker, env, QStringLiteral("FileSizeLimitWorker.*")));
    ASSERT_TRUE(worker.waitForFinished(kHangMs));
    const QByteArray out = worker.readAll();
    EXPECT_EQ(worker.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(worker.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("MASIH JALAN") && out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

// Markers no run of this program wrote, or that name more than their run's own
// temporaries, beside the user's files: whatever they name (a file of another name, another
// target's file, a file never identified, the database being copied, a marker's target,
// a link), the backup runs and every file of the user's stays as it was, byte for byte.
TEST_F(FileInPlaceTest, AMarkerNeverRemovesAFileItsRunDidNotMake)
{
    auto make = [&](const QString& name, const QByteArray& content) {
        QFile f(at(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    };
    auto identity = [&](const QString& name) {
        struct stat st { };
        EXPECT_EQ(::stat(QFile::encodeName(at(name)).constData(), &st), 0) << name.toStdString();
        return QByteArray::number(quint64(st.st_dev)) + '\t' + QByteArray::number(quint64(st.st_ino));
    };
    // The database being copied lies here under a name like a temporary's of Kelvorant.mdb.
    const QString live = QStringLiteral("Kelvorant.mdb.backup-Aktif1");
    ProgramFolder::copyDatabase(DbContent::Sample, at(live));
    make(QStringLiteral("Kelvorant.mdb"), QByteArray(8192, 'k'));  // an older backup of the user's
    make(QStringLiteral("catatan.txt"), "catatan pemilik");
    make(QStringLiteral("toko-lain.mdb"), QByteArray(4096, 't'));
    make(QStringLiteral("notes.txt"), "notes");
    make(QStringLiteral("Kelvorant.mdb.backup-Kosong"), QByteArray());  // the user's, empty
    make(QStringLiteral("foto.jpg"), "bukan foto");
    ASSERT_TRUE(QFile::link(at(QStringLiteral("foto.jpg")), at(QStringLiteral("Kelvorant.mdb.baru-Tautan"))));
    QStringList userFiles = placeFiles();

    struct Marker {
        const char* what;
        const char* name;
        const char* target;
        std::vector<std::pair<const char*, const char*>> files;  // role, name (identity as it is now)
        bool zeroIdentity = false;
    };
    const Marker markers[] = {
        {"hand-written",
         "Kelvorant.mdb.tanda-ABCDEF",
         "Kelvorant.mdb",
         {{"temp", "catatan.txt"}, {"older", "toko-lain.mdb"}}},
        {"of another target", "Kelvorant.mdb.tanda-Lain01", "toko-lain.mdb", {{"temp", "notes.txt"}}},
        {"of another target, named as its own",
         "toko-lain.mdb.tanda-Lain02",
         "toko-lain.mdb",
         {{"temp", "notes.txt"}, {"temp", "Kelvorant.mdb.backup-Kosong"}}},
        {"with no identity",
         "Kelvorant.mdb.tanda-Nol001",
         "Kelvorant.mdb",
         {{"temp", "Kelvorant.mdb.backup-Kosong"}},
         true},
        {"naming the database in use",
         "Kelvorant.mdb.tanda-Aktif2",
         "Kelvorant.mdb",
         {{"temp", "Kelvorant.mdb.backup-Aktif1"}}},
        {"naming the database in use as an older file",
         "Kelvorant.mdb.tanda-Aktif3",
         "Kelvorant.mdb",
         {{"older", "Kelvorant.mdb.backup-Aktif1"}}},
        {"naming its target",
         "Kelvorant.mdb.tanda-Tuju01",
         "Kelvorant.mdb",
         {{"temp", "Kelvorant.mdb"}, {"older", "Kelvorant.mdb"}}},
        {"naming a link", "Kelvorant.mdb.tanda-Link01", "Kelvorant.mdb", {{"temp", "Kelvorant.mdb.baru-Tautan"}}},
    };
    for (const Marker& m : markers) {
        QByteArray text = QByteArray("kelvorant-penempatan 1\ttarget\t") + m.target + '\n';
        for (const auto& [role, name] : m.files)
            text += QByteArray(role) + '\t' + name + '\t'
                + (m.zeroIdentity ? QByteArray("0\t0") : identity(QString::fromLatin1(name))) + '\n';
        make(QString::fromLatin1(m.name), text);
    }
    // A link under a marker's name, to a file that reads as a marker naming catatan.txt.
    make(QStringLiteral("tanda.txt"),
         "kelvorant-penempatan 1\ttarget\tKelvorant.mdb\ntemp\tcatatan.txt\t" + identity(QStringLiteral("catatan.txt"))
             + '\n');
    ASSERT_TRUE(QFile::link(at(QStringLiteral("tanda.txt")), at(QStringLiteral("Kelvorant.mdb.tanda-Link02"))));
    userFiles << QStringLiteral("tanda.txt");
    QMap<QString, QByteArray> before;
    for (const QString& name : userFiles) before[name] = bytes(at(name));

    BackupRequest req = request(at(QStringLiteral("Cadangan.mdb")));
    req.source = at(live);
    const BackupResult r = BackupDatabaseFile(req);
    ASSERT_EQ(r.outcome, BackupResult::Done) << r.reason.toStdString();
    const QStringList after = placeFiles();
    EXPECT_TRUE(after.contains(QStringLiteral("Cadangan.mdb")));
    for (const QString& name : userFiles) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(after.contains(name));
        EXPECT_TRUE(bytes(at(name)) == before[name]);
    }
    EXPECT_EQ(QFileInfo(at(QStringLiteral("Kelvorant.mdb.baru-Tautan"))).symLinkTarget(),
              at(QStringLiteral("foto.jpg")));
}

const WorkerEnvNames kMarkerLook {"KV_MARKER_PATH", "KV_MARKER_MODE", "KV_MARKER_ID"};

// Another process's look at a marker, as a station on another computer takes it: only the
// lock counts there (no list of this computer's open files reaches it). Says "TERKUNCI"
// when a process holds a lock on the file, "BEBAS" when none does.
TEST(MarkerLookWorker, SaysWhetherTheMarkerIsLocked)
{
    const QString path = qEnvironmentVariable(kMarkerLook.db);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the marker lock test";
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    struct flock lk { };
    lk.l_type = F_WRLCK;
    lk.l_whence = SEEK_SET;  // the whole file
    ASSERT_EQ(::fcntl(fd, F_GETLK, &lk), 0) << std::strerror(errno);
    ::close(fd);
    std::printf(lk.l_type == F_UNLCK ? "BEBAS\n" : "TERKUNCI\n");
    std::fflush(stdout);
}

// While a backup runs, its marker is held with a lock another process sees, so no other
// station takes it for one a killed run left and removes the files it names.
TEST_F(FileInPlaceTest, ARunningBackupsMarkerIsSeenHeldByAnotherProcess)
{
    std::atomic_bool copying {false}, release {false};
    BackupRequest req = request(at(QStringLiteral("Jalan.mdb")));
    req.pagesPerStep = 1;
    req.progress = [&](int, int) {
        copying = true;
        QDeadlineTimer hang(kHangMs);
        while (!release && !hang.hasExpired()) QThread::msleep(5);
    };
    BackupResult result;
    std::thread run([&] { result = BackupDatabaseFile(req); });
    QDeadlineTimer hang(kHangMs);
    while (!copying && !hang.hasExpired()) QThread::msleep(5);
    const QStringList markers = placeFiles().filter(QStringLiteral("Jalan.mdb.tanda-"));
    QByteArray seen;
    if (markers.size() == 1) {
        auto look = StartWorker(kMarkerLook, QStringLiteral("MarkerLookWorker.*"), at(markers[0]), QString(), 0);
        look->waitForFinished(kHangMs);
        seen = look->readAll();
    }
    release = true;
    run.join();
    ASSERT_TRUE(copying);
    ASSERT_EQ(markers.size(), 1) << placeFiles().join(' ').toStdString();
    EXPECT_TRUE(seen.contains("TERKUNCI")) << seen.toStdString();
    EXPECT_EQ(result.outcome, BackupResult::Done) << result.reason.toStdString();
    EXPECT_TRUE(placeFiles().filter(QStringLiteral(".tanda-")).isEmpty()) << "the run's marker goes with it";
}

}  // namespace
