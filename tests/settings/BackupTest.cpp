#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeView>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

#include "TargetFolderFixture.h"
#include "data/AppDatabase.h"
#include "data/DatabaseFile.h"
#include "data/Transaction.h"
#include "platform/StationStore.h"
#include "settings/BackupDatabase.h"
#include "settings/BackupFileCopy.h"
#include "settings/FileLists.h"
#include "support/ScopedShare.h"
#include "support/WorkerProcess.h"
#include "support/WriteLimit.h"
#include "ui/SkinButton.h"

namespace {

const char* const kWriterDbEnv = "KV_BACKUP_WRITER_DB";
const char* const kWriterStopEnv = "KV_BACKUP_WRITER_STOP";

// A station adding sales while the backup runs: each sale is a header and three lines
// in one transaction.
TEST(BackupWriterWorker, AddsSalesUntilToldToStop)
{
    const QString path = qEnvironmentVariable(kWriterDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the backup tests";
    const QString stop = qEnvironmentVariable(kWriterStopEnv);
    ConnectionPtr c = Connection::open(path, DatabaseKeys::mainKey());
    QElapsedTimer t;
    t.start();
    for (int n = 0; !QFile::exists(stop) && t.elapsed() < kHangMs; ++n) {
        Transaction tx(c);
        const QString number = QStringLiteral("W%1").arg(n, 6, 10, QLatin1Char('0'));
        c->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, total) VALUES (?, '2026-12-14', 3000)",
                {number});
        for (int line = 0; line < 3; ++line)
            c->exec("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, JUMLAH_BARANG, HARGA_BARANG) "
                    "VALUES (?, ?, 1, 1000)",
                    {number, QStringLiteral("B%1").arg(line)});
        tx.commit();
    }
}

class BackupTest : public TargetFolderTest {
protected:
    BackupTest() : TargetFolderTest(QStringLiteral("cadangan")) { }
    // The source is tried with the alternative key too, as the backup window does.
    BackupRequest request(const QString& target) const
    {
        BackupRequest r = TargetFolderTest::request(target);
        r.keys << DatabaseKeys::alternativeKey();
        return r;
    }
    static void expectGoodCopy(const QString& path)
    {
        EXPECT_EQ(CheckUsableDatabase(path, DatabaseKeys::mainKey()), QString());
        ConnectionPtr c = Connection::open(path, DatabaseKeys::mainKey());
        EXPECT_EQ(c->scalar("PRAGMA quick_check").toString(), "ok");
    }
};

TEST_F(BackupTest, CopiesTheSnapshotAtItsStartWhileAnotherStationAddsSales)
{
    folder->exec("CREATE TABLE IF NOT EXISTS pad (x BLOB)");
    folder->exec("INSERT INTO pad VALUES (randomblob(1500000))");  // enough pages for many steps
    const QString stop = at(QStringLiteral("berhenti"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kWriterDbEnv), source());
    env.insert(QString::fromLatin1(kWriterStopEnv), stop);
    QProcess writer;
    ASSERT_TRUE(StartTestBinary(writer, env, QStringLiteral("BackupWriterWorker.*")));
    QElapsedTimer waited;
    waited.start();
    while (folder->scalar("SELECT count(*) FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI LIKE 'W%'").toInt() < 5) {
        ASSERT_LT(waited.elapsed(), kHangMs) << "the writer did not start";
        QThread::msleep(5);
    }

    BackupRequest req = request(at(QStringLiteral("Januari_2025.mdb")));
    req.pagesPerStep = 16;
    int steps = 0, lastRemaining = -1;
    bool progressFalls = true;
    const auto added
        = [&] { return folder->scalar("SELECT count(*) FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI LIKE 'W%'").toInt(); };
    const int before = added();
    req.progress = [&](int remaining, int total) {
        ++steps;
        if (lastRemaining >= 0 && remaining > lastRemaining) progressFalls = false;
        lastRemaining = remaining;
        EXPECT_GT(total, 0);
        // The other station stores a sale while the copy is under way.
        if (steps == 1)
            for (QDeadlineTimer hang(kHangMs); added() == before && !hang.hasExpired();) QThread::msleep(1);
    };
    const BackupResult r = BackupDatabaseFile(req);
    QFile(stop).open(QIODevice::WriteOnly);
    ASSERT_TRUE(writer.waitForFinished(kHangMs));
    EXPECT_EQ(writer.exitCode(), 0) << writer.readAll().toStdString();

    ASSERT_EQ(r.outcome, BackupResult::Done) << r.reason.toStdString();
    EXPECT_GT(steps, 20);
    EXPECT_TRUE(progressFalls);
    EXPECT_EQ(lastRemaining, 0);
    expectGoodCopy(req.target);
    ConnectionPtr copy = Connection::open(req.target, DatabaseKeys::mainKey());
    const int copied = copy->scalar("SELECT count(*) FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI LIKE 'W%'").toInt();
    EXPECT_GE(copied, 5);
    EXPECT_GT(folder->scalar("SELECT count(*) FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI LIKE 'W%'").toInt(), copied)
        << "no sale was added during the copy";
    // Every sale whole: three lines each, no line without its sale.
    EXPECT_EQ(copy->scalar("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI LIKE 'W%'").toInt(),
              3 * copied);
    EXPECT_EQ(copy->scalar("SELECT count(*) FROM TDL_DETAILTRANSAKSI d WHERE KD_TRANSAKSI LIKE 'W%' AND NOT EXISTS "
                           "(SELECT 1 FROM TBL_TRANSAKSI h WHERE h.KD_TRANSAKSI = d.KD_TRANSAKSI)")
                  .toInt(),
              0);
    EXPECT_EQ(copy->scalar("SELECT count(*) FROM barang").toInt(),
              folder->scalar("SELECT count(*) FROM barang").toInt());
    // The copy is encrypted like the source.
    EXPECT_FALSE(bytes(req.target).startsWith("SQLite format 3"));
    EXPECT_TRUE(placeFiles().filter(QStringLiteral(".backup-")).isEmpty()) << placeFiles().join(' ').toStdString();
}

// Other computers may open a copy on a share: it must not be in WAL mode there.
TEST_F(BackupTest, ACopyOnAShareIsInRollbackModeOneOnThisComputerInWal)
{
    for (bool onShare : {false, true}) {
        SCOPED_TRACE(onShare ? "share" : "this computer");
        const QString target = at(onShare ? QStringLiteral("bersama.mdb") : QStringLiteral("lokal.mdb"));
        {
            std::optional<ScopedShare> share;
            if (onShare) share.emplace(QStringList {place.path()});
            const BackupResult r = BackupDatabaseFile(request(target));
            ASSERT_EQ(r.outcome, BackupResult::Done) << r.reason.toStdString();
        }
        // Read back on this computer, where a rollback file stays one.
        expectGoodCopy(target);
        EXPECT_EQ(Connection::open(target, DatabaseKeys::mainKey())->scalar("PRAGMA journal_mode").toString(),
                  onShare ? "delete" : "wal");
    }
    EXPECT_EQ(placeFiles(), QStringList({"bersama.mdb", "lokal.mdb"}));
}

TEST_F(BackupTest, AFullDiskKeepsTheOlderBackupAndLeavesNoTemporaryFile)
{
    const QString target = at(QStringLiteral("lama.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, target);
    const QByteArray older = bytes(target);
    BackupResult r;
    {
        ScopedWriteLimit full(64 * 1024);
        r = BackupDatabaseFile(request(target));
    }
    EXPECT_EQ(r.outcome, BackupResult::Failed);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_EQ(bytes(target), older);
    EXPECT_EQ(placeFiles(), QStringList({"lama.mdb"}));
}

TEST_F(BackupTest, TheOpenDatabaseIsNeverItsOwnTarget)
{
    QFile::link(source(), at(QStringLiteral("tautan.mdb")));
    const QByteArray before = bytes(source());
    for (const QString& target : {source(), at(QStringLiteral("tautan.mdb")),
                                  QFileInfo(source()).absolutePath() + QStringLiteral("/./data.mdb")}) {
        EXPECT_EQ(BackupDatabaseFile(request(target)).outcome, BackupResult::Failed) << target.toStdString();
    }
    EXPECT_EQ(folder->scalar("PRAGMA quick_check").toString(), "ok");
}

// The window: what it refuses, asks and shows.
class BackupWindowTest : public BackupTest {
protected:
    BackupDatabase* open()
    {
        BackupDatabase* w = Windows::show<BackupDatabase>();
        w->lists()->setFolder(place.path());
        return w;
    }
    void save(BackupDatabase* w, const QString& name)
    {
        w->Text1->setText(name);
        QTest::mouseClick(w->CmdSimpan3, Qt::LeftButton);
        QElapsedTimer t;
        t.start();
        while (Windows::find<BackupDatabase>() && Windows::find<BackupDatabase>()->copying() && t.elapsed() < kHangMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MessageRecorder& messages() { return folder->messages(); }
};

TEST_F(BackupWindowTest, StartsAfreshWithItsTextsAndAdvice)
{
    BackupDatabase* w = open();
    EXPECT_EQ(w->windowTitle(), "Meng-Copy Database");
    EXPECT_EQ(w->Label3->text(), "BackUp Database");
    EXPECT_EQ(w->Text1->text(), "Kelvorant");
    EXPECT_EQ(w->Text1->selectedText(), "Kelvorant");
    EXPECT_EQ(w->CmdSimpan3->text(), "Simpan");
    EXPECT_EQ(w->Command3->text(), "Keluar");
    EXPECT_EQ(w->Command1->text(), "Butuh Saran ?");
    EXPECT_FALSE(w->Saran->isVisible());
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(w->Saran->isVisible());
    auto* advice = w->Saran->findChild<QLabel*>(QStringLiteral("LabelNasihat"));
    ASSERT_TRUE(advice);
    EXPECT_EQ(advice->text(),
              QStringLiteral("Sebaiknya Anda memberikan nama sesuai dengan periode transaksi - transaksi "
                             "yang ada dalam database, misalnya:")
                  + QString(12, QLatin1Char(' '))
                  + QStringLiteral("\n- Januari_2025\n- Jan25-Mar25\n- 17Jan25-31Jan25\n- 310125"));
    w->Text1->setText(QStringLiteral("Toko"));
    w->Text1->deselect();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_FALSE(w->Saran->isVisible());
    EXPECT_EQ(w->Text1->selectedText(), "Toko");

    QTest::mouseClick(w->Command3, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Windows::find<BackupDatabase>());
    EXPECT_EQ(Windows::show<BackupDatabase>()->Text1->text(), "Kelvorant");
    EXPECT_TRUE(messages().boxes.empty());
}

TEST_F(BackupWindowTest, CopiesTheOpenDatabaseAndAsksBeforeReplacing)
{
    // Lokasi.txt may name another file by now: the copy is of the database in use.
    ASSERT_TRUE(WriteLokasi(templatePath()));
    save(open(), QStringLiteral("Januari_2025"));
    const QString target = at(QStringLiteral("Januari_2025.mdb"));
    EXPECT_EQ(messages().texts(), QStringList({"Database sudah dicopy !"}));
    EXPECT_EQ(messages().boxes[0].icon, MsgIcon::None);
    EXPECT_FALSE(Windows::find<BackupDatabase>());
    expectGoodCopy(target);
    EXPECT_GT(Connection::open(target, DatabaseKeys::mainKey())->scalar("SELECT count(*) FROM barang").toInt(), 0);

    // Declining the replace question keeps the older file.
    const QByteArray older = bytes(target);
    folder->exec("INSERT INTO barang (kode, nama) VALUES ('BARU1', 'Barang baru')");
    messages().clear();
    messages().script = {MsgAnswer::No};
    BackupDatabase* w = open();
    save(w, QStringLiteral("Januari_2025.mdb"));
    ASSERT_EQ(messages().boxes.size(), 1u);
    EXPECT_EQ(messages().boxes[0].text,
              QStringLiteral("File %1 sudah ada. Ganti dengan hasil backup ini?").arg(target));
    EXPECT_EQ(messages().boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages().boxes[0].defaultAnswer, MsgAnswer::No);
    EXPECT_EQ(bytes(target), older);
    EXPECT_TRUE(w->isVisible());

    messages().clear();
    messages().script = {MsgAnswer::Yes};
    save(w, QStringLiteral("Januari_2025"));
    EXPECT_EQ(messages().texts().last(), "Database sudah dicopy !");
    EXPECT_EQ(Connection::open(target, DatabaseKeys::mainKey())->scalar("SELECT nama FROM barang WHERE kode = 'BARU1'"),
              "Barang baru");
    EXPECT_EQ(placeFiles(), QStringList({"Januari_2025.mdb"}));
}

// Once a backup is done the folder's files are read again: while "Database sudah dicopy !"
// is up the list shows the new backup, and no longer a temporary file a killed run left
// that the backup removed.
TEST_F(BackupWindowTest, TheFileListShowsTheFolderAsTheDoneBackupLeftIt)
{
    QString killedTemp;
    {
        PlacementMarker marker(at(QStringLiteral("lama.mdb")));
        HeldTemporary temp(marker, TempKind::Backup);
        ASSERT_TRUE(temp.ok()) << temp.error().toStdString();
        killedTemp = QFileInfo(temp.path()).fileName();
        marker.leaveAsKilledForTesting();
    }
    BackupDatabase* w = open();
    auto shown = [w] {
        QStringList names;
        for (int i = 0; i < w->lists()->File1->count(); ++i) names << w->lists()->File1->item(i)->text();
        return names;
    };
    ASSERT_TRUE(shown().contains(killedTemp));
    QStringList atTheBox;
    messages().onShow = [&](const MessageBox&) { atTheBox = shown(); };
    save(w, QStringLiteral("Maret_2025"));
    messages().onShow = nullptr;
    EXPECT_EQ(messages().texts(), QStringList({"Database sudah dicopy !"}));
    EXPECT_EQ(atTheBox, QStringList({"Maret_2025.mdb"}));
    EXPECT_EQ(placeFiles(), QStringList({"Maret_2025.mdb"}));
}

TEST_F(BackupWindowTest, RefusesBadNamesAndTheDatabaseInUse)
{
    BackupDatabase* w = open();
    struct Case {
        QString folder, name, text;
    };
    const QString dbFolder = QFileInfo(source()).absolutePath();
    const Case cases[] = {
        {place.path(), "", "Nama file data harus diisi !"},
        {place.path(), "  ", "Nama file data harus diisi !"},
        {place.path(), "../x", "Nama file tidak boleh berisi / atau \\ !"},
        {dbFolder, "data", "Database yang sedang dipakai tidak dapat dicopy ke dirinya sendiri !"},
        {dbFolder + "/.", "data.mdb", "Database yang sedang dipakai tidak dapat dicopy ke dirinya sendiri !"},
    };
    QFile::link(source(), at(QStringLiteral("tautan.mdb")));
    const QByteArray before = bytes(source());
    for (const Case& c : cases) {
        messages().clear();
        w->lists()->setFolder(c.folder);
        save(w, c.name);
        EXPECT_EQ(messages().texts(), QStringList({c.text})) << c.name.toStdString();
    }
    messages().clear();
    w->lists()->setFolder(place.path());
    save(w, QStringLiteral("tautan"));
    EXPECT_EQ(messages().texts(),
              QStringList({"Database yang sedang dipakai tidak dapat dicopy ke dirinya sendiri !"}));
    EXPECT_EQ(folder->scalar("PRAGMA quick_check").toString(), "ok");
    EXPECT_TRUE(w->isVisible());
}

// A name that is a link to a file elsewhere or a FIFO: refused before any question, the box
// naming the path and why, and the link's file and the FIFO left as they were.
TEST_F(BackupWindowTest, ALinkOrAFifoUnderTheNameIsRefusedNamingItBeforeAnyQuestion)
{
    BackupDatabase* w = open();
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(QStringLiteral("lain.mdb"));
    ProgramFolder::copyDatabase(DbContent::Template, other);
    const QByteArray otherBefore = bytes(other);
    ASSERT_TRUE(QFile::link(other, at(QStringLiteral("tautan.mdb"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(at(QStringLiteral("pipa.mdb"))).constData(), 0600), 0);
    const std::pair<const char*, const char*> cases[]
        = {{"tautan", "sebuah tautan simbolik"}, {"pipa", "sebuah pipa (FIFO)"}};
    for (const auto& [name, what] : cases) {
        SCOPED_TRACE(name);
        messages().clear();
        save(w, QString::fromLatin1(name));
        EXPECT_EQ(
            messages().texts(),
            QStringList({QStringLiteral("Backup gagal: %1: Bukan berkas biasa, melainkan %2")
                             .arg(at(QString::fromLatin1(name) + QStringLiteral(".mdb")), QString::fromLatin1(what))}));
    }
    EXPECT_TRUE(bytes(other) == otherBefore);
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("tautan.mdb"))).isSymLink());
    struct stat st { };
    ASSERT_EQ(::lstat(QFile::encodeName(at(QStringLiteral("pipa.mdb"))).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(w->isVisible());
}

// A backup that fails after copying: the reason in the boxes' language, the progress bar
// back at its start and the folder's files read again, as they are now.
TEST_F(BackupWindowTest, AFailedBackupSaysWhyInIndonesianAndStartsItsBarAndListAfresh)
{
    const QString target = at(QStringLiteral("gagal.mdb"));
    // The hook holds copies, never the test's locals: it may still run after a fatal check.
    BackupDatabase::setStepHook([target, notePath = at(QStringLiteral("catatan.txt"))](const std::atomic_bool&) {
        // A folder takes the target's name meanwhile, and another file appears.
        QDir().mkpath(target);
        QFile note(notePath);
        if (note.open(QIODevice::WriteOnly)) note.write("x");
    });
    BackupDatabase* w = open();
    save(w, QStringLiteral("gagal"));
    BackupDatabase::setStepHook({});
    ASSERT_EQ(messages().texts(),
              QStringList({QStringLiteral("Backup gagal: %1: Yang dituju adalah folder, bukan berkas").arg(target)}));
    EXPECT_EQ(w->P1->value(), 0);
    EXPECT_FALSE(w->lists()->File1->findItems(QStringLiteral("catatan.txt"), Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->CmdSimpan3->isEnabled());
}

TEST_F(BackupWindowTest, KeluarMidCopyStopsItAndLeavesNoFile)
{
    // The copy is held at a step until it is told to stop: it ends only through KELUAR.
    // Shared with the hook, which the copy may still be running after a fatal check ends the test.
    struct Seen {
        std::atomic_bool entered {false}, stopped {false};
    };
    const auto seen = std::make_shared<Seen>();
    std::atomic_bool &entered = seen->entered, &stopped = seen->stopped;
    BackupDatabase::setStepHook([seen](const std::atomic_bool& cancel) {
        seen->entered = true;
        QElapsedTimer t;
        t.start();
        while (!cancel && t.elapsed() < kHangMs) QThread::msleep(2);
        seen->stopped = bool(cancel);
    });
    BackupDatabase* w = open();
    w->Text1->setText(QStringLiteral("tengah"));
    QTest::mouseClick(w->CmdSimpan3, Qt::LeftButton);
    QTRY_VERIFY(entered);
    EXPECT_TRUE(w->copying());
    EXPECT_FALSE(w->CmdSimpan3->isEnabled());
    w->grab();  // paints mid-copy
    ASSERT_FALSE(placeFiles().isEmpty()) << "the copy writes nothing before its step";
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Windows::find<BackupDatabase>());
    // The window waits only a moment for the copy: on a busy machine the copy's thread may
    // stop and remove its file after the window has gone.
    QTRY_VERIFY2(stopped, "KELUAR did not stop the copy");
    QTRY_VERIFY2(placeFiles().isEmpty(), qPrintable(placeFiles().join(' ')));
    BackupDatabase::setStepHook({});
    EXPECT_TRUE(messages().boxes.empty());
}

}  // namespace

// The window starts on the open database's folder, where a backup by name alone goes: the
// folder tree shows that folder, not the top of its volume.
TEST_F(BackupWindowTest, ShowsTheFolderItWritesIn)
{
    BackupDatabase* w = Windows::show<BackupDatabase>();
    FileLists* lists = w->lists();
    const QString here = QFileInfo(source()).absolutePath();
    EXPECT_EQ(lists->folder(), here);
    QTreeView* tree = lists->Dir1;
    auto pathOf = [](const QModelIndex& i) { return i.data(FileLists::kFolderPathRole).toString(); };
    EXPECT_EQ(pathOf(tree->currentIndex()), here);
    // Once the subfolders of every folder above it are in (they are listed off the window's
    // thread and push it down).
    auto parentsLoaded = [&] {
        for (QModelIndex p = tree->currentIndex().parent(); p.isValid(); p = p.parent())
            if (tree->model()->rowCount(p) < QDir(pathOf(p)).entryList(QDir::AllDirs | QDir::NoDotAndDotDot).size())
                return false;
        return true;
    };
    QTRY_VERIFY(parentsLoaded());
    // The tree stands on the folder: its row is in view, or the folder is the tree's own top
    // (a folder on no volume the system lists, as in a bare root).
    QTRY_VERIFY(tree->currentIndex() == tree->rootIndex()
                || tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())));
    EXPECT_EQ(lists->Drive1->currentData().toString(), QStorageInfo(here).rootPath());
}
