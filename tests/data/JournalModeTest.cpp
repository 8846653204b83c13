// The journal mode a database runs in, by where its file lies and what it already is; the
// refusal to start when a shared file is held in WAL mode elsewhere; a killed station's
// rollback journal undone by the next open.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <signal.h>

#include "DataTestUtil.h"
#include "StartStop.h"
#include "data/AppDatabase.h"
#include "platform/Messages.h"
#include "support/ScopedShare.h"
#include "support/WorkerProcess.h"

namespace {

TEST(NetworkFileSystem, KnowsTheKindsOtherComputersReach)
{
    for (qint64 type : {0x6969LL, 0x517BLL, 0xFF534D42LL, 0xFE534D42LL, 0x01021997LL, 0x00C36400LL, 0x5346414FLL,
                        0x6B414653LL, 0x65735546LL,
                        // f_type as a negative word on targets where it is signed
                        qint64(qint32(0xFF534D42u))})
        EXPECT_TRUE(IsNetworkFileSystemType(type)) << std::hex << type;
    // ext4, tmpfs, btrfs, xfs, overlayfs
    for (qint64 type : {0xEF53LL, 0x01021994LL, 0x9123683ELL, 0x58465342LL, 0x794C7630LL})
        EXPECT_FALSE(IsNetworkFileSystemType(type)) << std::hex << type;
    // The real probe on this machine's temporary folder, which is a local disk here.
    EXPECT_FALSE(OnNetworkFileSystem(QDir::tempPath() + QStringLiteral("/belum-ada.mdb")));
}

enum class Where { Local, Network, Forced };
enum class Kind { Wal, Rollback, New };

const char* name(Where w) { return w == Where::Local ? "local" : w == Where::Network ? "network" : "forced"; }
const char* name(Kind k) { return k == Kind::Wal ? "wal file" : k == Kind::Rollback ? "rollback file" : "new file"; }

// Makes the file as a station on this computer left it.
void makeFile(const QString& path, Kind kind)
{
    if (kind == Kind::New) return;
    ConnectionPtr c = Connection::create(path, kTestKey);
    c->execScript(QStringLiteral("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1);"));
    if (kind == Kind::Rollback) {
        ASSERT_EQ(c->scalar(QStringLiteral("PRAGMA journal_mode=DELETE")), "delete");
    }
}

TEST(JournalMode, ByWhereTheFileLiesWhatItIsAndWhoHoldsIt)
{
    struct Case {
        Where where;
        Kind kind;
        bool held;  // another connection has the file open in its own mode
        const char* mode;  // the mode the open gets, or "refused"
    };
    // A rollback file on this computer is never switched to WAL.
    const Case cases[] = {
        {Where::Local, Kind::Wal, false, "wal"},          {Where::Local, Kind::Wal, true, "wal"},
        {Where::Local, Kind::Rollback, false, "delete"},  {Where::Local, Kind::Rollback, true, "delete"},
        {Where::Local, Kind::New, false, "wal"},          {Where::Network, Kind::Wal, false, "delete"},
        {Where::Network, Kind::Wal, true, "refused"},     {Where::Network, Kind::Rollback, false, "delete"},
        {Where::Network, Kind::Rollback, true, "delete"}, {Where::Network, Kind::New, false, "delete"},
        {Where::Forced, Kind::Wal, false, "delete"},      {Where::Forced, Kind::Wal, true, "refused"},
        {Where::Forced, Kind::Rollback, false, "delete"}, {Where::Forced, Kind::Rollback, true, "delete"},
        {Where::Forced, Kind::New, false, "delete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << name(c.where) << ", " << name(c.kind) << (c.held ? ", held" : ""));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.mdb"));
        ScopedEnv station("KELVORANT_STATION", dir.filePath(QStringLiteral("station.ini")).toUtf8());
        makeFile(path, c.kind);
        const ConnectionPtr holder = c.held ? Connection::open(path, kTestKey) : nullptr;
        if (c.where == Where::Forced) {
            ASSERT_TRUE(MarkStationDatabaseShared());
        }
        std::optional<ScopedShare> share;
        if (c.where == Where::Network) share.emplace(QStringList {dir.path()});

        QString got;
        try {
            const ConnectionPtr conn
                = c.kind == Kind::New ? Connection::create(path, kTestKey) : Connection::open(path, kTestKey);
            got = conn->scalar(QStringLiteral("PRAGMA journal_mode")).toString();
            EXPECT_EQ(conn->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);  // FULL
            EXPECT_EQ(conn->scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), Connection::busyTimeoutMs());
            // A second station opening it the same way agrees.
            EXPECT_EQ(conn->openSibling()->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), got);
        } catch (const WalHeldElsewhere&) {
            got = QStringLiteral("refused");
            // Nothing changed: the holder goes on in WAL mode and writes.
            EXPECT_EQ(holder->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "wal");
            EXPECT_EQ(holder->exec(QStringLiteral("INSERT INTO t VALUES (2)")), 1);
            EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
        }
        EXPECT_EQ(got, QLatin1String(c.mode));
    }
}

// A real mount of a kind the program takes for shared, where the machine allows one: a
// FUSE view (bindfs, locks forwarded to the disk, as a share whose locks work) of a folder
// of this computer. The sample database opened through it runs in rollback mode, found by
// statfs and not by the probe; while this computer has it open in WAL mode through its own
// disk, the open through the mount is refused and changes nothing.
class FuseMount {
public:
    FuseMount()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty()) {
            why_ = "bindfs is not installed";
            return;
        }
        QProcess bindfs;
        bindfs.setProcessChannelMode(QProcess::MergedChannels);
        // No cached names: the view sees at once a -wal or -shm file removed on the disk.
        bindfs.start(QStringLiteral("bindfs"),
                     {QStringLiteral("--multithreaded"), QStringLiteral("--enable-lock-forwarding"),
                      QStringLiteral("-o"), QStringLiteral("entry_timeout=0,attr_timeout=0"), disk.path(),
                      view.path()});
        if (!bindfs.waitForFinished(kHangMs) || bindfs.exitCode() != 0) {
            why_ = "this machine allows no FUSE mount: " + bindfs.readAll().toStdString();
            return;
        }
        mounted_ = true;
    }
    ~FuseMount()
    {
        if (mounted_) QProcess::execute(QStringLiteral("umount"), {view.path()});
    }
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

    QTemporaryDir disk, view;

private:
    bool mounted_ = false;
    std::string why_;
};

TEST(JournalMode, ThroughARealFuseMountTheSampleRunsInRollbackMode)
{
    FuseMount mount;
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    const QString onDisk = mount.disk.filePath(QStringLiteral("kelvorant.mdb"));
    const QString throughMount = mount.view.filePath(QStringLiteral("kelvorant.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BUILD_DIR "/kelvorant.mdb"), onDisk));
    QTemporaryDir home;
    ScopedEnv station("KELVORANT_STATION", home.filePath(QStringLiteral("station.ini")).toUtf8());
    EXPECT_TRUE(OnNetworkFileSystem(throughMount));
    EXPECT_FALSE(OnNetworkFileSystem(onDisk));
    const QString key = QStringLiteral("QUALMPASTEK");
    {
        const ConnectionPtr exporter = Connection::open(onDisk, key);
        ASSERT_EQ(exporter->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "wal");
        EXPECT_THROW(Connection::open(throughMount, key), WalHeldElsewhere);
        EXPECT_EQ(exporter->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "wal");
    }
    {
        const ConnectionPtr remote = Connection::open(throughMount, key);
        EXPECT_EQ(remote->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "delete");
        EXPECT_EQ(remote->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
        EXPECT_EQ(remote->exec(QStringLiteral("UPDATE status SET Status = 'y'")), 1);
        // The exporting computer, without its station value, keeps the file in rollback mode.
        EXPECT_EQ(Connection::open(onDisk, key)->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "delete");
    }
}

const char* const kHolderEnv = "KV_JOURNAL_HOLDER_DB";

// Another computer's program: it has the file open in its own mode until it is killed.
TEST(JournalHolderWorker, HoldsTheFileOpen)
{
    const QString path = qEnvironmentVariable(kHolderEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the journal tests";
    const ConnectionPtr c = Connection::open(path, QStringLiteral("QUALMPASTEK"));
    QFile(path + QStringLiteral(".ready")).open(QIODevice::WriteOnly);
    for (;;) QThread::sleep(1);
}

// Starts this binary as a worker with `envName` set to `path` and waits for its ready file.
std::unique_ptr<QProcess> startWorker(const char* envName, const QString& path, const QString& filter)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(envName), path);
    auto worker = std::make_unique<QProcess>();
    worker->setProcessEnvironment(env);
    worker->setProcessChannelMode(QProcess::MergedChannels);
    worker->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    EXPECT_TRUE(worker->waitForStarted(kHangMs));
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(path + QStringLiteral(".ready"))) {
        if (waited.elapsed() > kHangMs || worker->state() != QProcess::Running) {
            ADD_FAILURE() << "the worker did not get ready: " << worker->readAll().toStdString();
            break;
        }
        QThread::msleep(5);
    }
    return worker;
}

void kill(QProcess& worker)
{
    KillWorker(worker);
    EXPECT_TRUE(worker.waitForFinished(kHangMs));
}

// A station whose database lies on a share, while another computer's program has it open
// in WAL mode: the start ends with a message, without the sample database, and the file
// stays as it was; once the other program is closed the start switches the file.
TEST(JournalMode, AShareHeldInWalModeElsewhereStopsTheStart)
{
    QTemporaryDir home, share;
    ScopedEnv homeEnv("KELVORANT_HOME", home.path().toUtf8());
    ScopedEnv stationEnv("KELVORANT_STATION", home.filePath(QStringLiteral("station.ini")).toUtf8());
    ScopedMessageRecorder messages;
    const QString named = share.filePath(QStringLiteral("data.mdb"));
    for (const QString& path : {named, home.filePath(QStringLiteral("kelvorant.mdb"))}) {
        ConnectionPtr c = Connection::create(path, QStringLiteral("QUALMPASTEK"));
        c->execScript(QStringLiteral("CREATE TABLE t (x INTEGER);"));
    }
    QFile lokasi(home.filePath(QStringLiteral("Lokasi.txt")));
    ASSERT_TRUE(lokasi.open(QIODevice::WriteOnly));
    lokasi.write('"' + named.toUtf8() + "\"\r\n");
    lokasi.close();
    const std::unique_ptr<QProcess> other = startWorker(kHolderEnv, named, QStringLiteral("JournalHolderWorker.*"));
    ASSERT_FALSE(HasFailure());
    std::optional<ScopedShare> onShare(std::in_place, QStringList {share.path()});

    EXPECT_EQ(StartStopMessage("started on a file held in WAL mode"),
              QStringLiteral("Database sedang dibuka dalam mode satu komputer di komputer lain:\r\n%1\r\n\r\n"
                             "Tutup program di komputer-komputer lain, lalu jalankan program ini lagi. "
                             "Program dihentikan.")
                  .arg(named));
    EXPECT_TRUE(messages->boxes.empty()) << messages->texts().join(" | ").toStdString();
    SetAppConnection(nullptr);
    onShare.reset();
    // Still a WAL file, as the other program found it.
    EXPECT_EQ(Connection::open(named, QStringLiteral("QUALMPASTEK"))->scalar(QStringLiteral("PRAGMA journal_mode")),
              "wal");

    kill(*other);
    onShare.emplace(QStringList {share.path()});
    OpenDatabase();
    EXPECT_EQ(AppConnection()->path(), named);
    EXPECT_EQ(AppConnection()->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "delete");
    EXPECT_FALSE(QFileInfo::exists(named + QStringLiteral("-wal")));
    SetAppConnection(nullptr);
}

const char* const kJournalWorkerEnv = "KV_JOURNAL_WORKER_DB";

// A station in the middle of a large write: more changed pages than its cache holds, so
// some reach the file before the commit, with their old contents in the journal.
TEST(JournalWorker, WritesUntilKilled)
{
    const QString path = qEnvironmentVariable(kJournalWorkerEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the journal test";
    const ConnectionPtr c = Connection::open(path, kTestKey);
    ASSERT_EQ(c->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "delete");
    c->exec(QStringLiteral("PRAGMA cache_size=20"));
    c->exec(QStringLiteral("BEGIN IMMEDIATE"));
    c->exec(QStringLiteral("UPDATE t SET x = x + 1"));
    c->exec(QStringLiteral("INSERT INTO t SELECT x, randomblob(800) FROM t"));
    QFile(path + QStringLiteral(".ready")).open(QIODevice::WriteOnly);
    for (;;) QThread::sleep(1);
}

TEST(JournalMode, AKilledStationsJournalIsRolledBackByTheNextOpen)
{
    QTemporaryDir dir;
    ScopedEnv station("KELVORANT_STATION", dir.filePath(QStringLiteral("station.ini")).toUtf8());
    ASSERT_TRUE(MarkStationDatabaseShared());
    const QString path = dir.filePath(QStringLiteral("data.mdb"));
    {
        ConnectionPtr c = Connection::create(path, kTestKey);
        c->execScript(QStringLiteral("CREATE TABLE t (x INTEGER, pad BLOB);"
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                                     "INSERT INTO t SELECT i, randomblob(800) FROM n;"));
    }
    const qint64 sizeBefore = QFileInfo(path).size();

    const std::unique_ptr<QProcess> worker = startWorker(kJournalWorkerEnv, path, QStringLiteral("JournalWorker.*"));
    ASSERT_FALSE(HasFailure());
    kill(*worker);

    // The killed write reached the file; what it overwrote is in the journal left behind.
    EXPECT_GT(QFileInfo(path).size(), sizeBefore);
    EXPECT_GT(QFileInfo(path + QStringLiteral("-journal")).size(), 0);

    const ConnectionPtr c = Connection::open(path, kTestKey);
    EXPECT_EQ(c->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) || '/' || sum(x) FROM t")).toString(), "2000/2001000");
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

}  // namespace
