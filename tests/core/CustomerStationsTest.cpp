// Customer saves from several stations at once: this binary run again as workers, each
// with its own connection to the shared file, as stations are.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "core/CustomerStore.h"
#include "platform/StationStore.h"
#include "support/ProgramFolder.h"
#include "support/WorkerProcess.h"

namespace {

const char* const kDbEnv = "KV_CUSTOMER_WORKER_DB";
const char* const kModeEnv = "KV_CUSTOMER_WORKER_MODE";  // new or edit
const char* const kIdEnv = "KV_CUSTOMER_WORKER_ID";
constexpr int kCodes = 50;

CustomerRecord Filled(const QString& kode, const QString& nama)
{
    CustomerRecord c;
    c.tgl_registrasi = QDate(2026, 12, 1);
    c.kode = kode;
    c.nama = nama;
    c.perkiraan = QStringLiteral("1-1300");
    for (QString* s : {&c.alamat, &c.kota, &c.propinsi, &c.kodepos, &c.kontak, &c.telepon, &c.fax, &c.email,
                       &c.keterangan, &c.kode_sales, &c.nama_sales})
        *s = QStringLiteral("-");
    c.batas_kredit = 1000;
    return c;
}

void WaitFor(const ConnectionPtr& db, const QString& sql, const QVariantList& params, int value)
{
    QElapsedTimer waited;
    waited.start();
    while (db->scalar(sql, params).toInt() < value) {
        ASSERT_LT(waited.elapsed(), kHangMs) << "waited too long for " << sql.toStdString();
        QThread::msleep(2);
    }
}

TEST(CustomerWorker, Run)
{
    const QString path = qEnvironmentVariable(kDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the customer station tests";
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    const int id = qEnvironmentVariableIntValue(kIdEnv);
    const QString station = QStringLiteral("station %1").arg(id);
    if (qEnvironmentVariable(kModeEnv) == QLatin1String("edit")) {
        // Both stations load the customer, then save one after the other.
        const std::optional<LoadedCustomer> loaded = CustomerStore::Load(db, QStringLiteral("C1"));
        ASSERT_TRUE(loaded);
        db->exec(QStringLiteral("INSERT INTO ready VALUES (?)"), {id});
        WaitFor(db, QStringLiteral("SELECT go FROM probe"), {}, id);
        CustomerRecord edited = loaded->record;
        edited.nama = station;
        const CustomerStore::Result r = CustomerStore::Update(db, *loaded, edited);
        db->exec(QStringLiteral("INSERT INTO results VALUES (?, ?)"), {id, int(r)});
        db->exec(QStringLiteral("UPDATE probe SET go = go + 1"));
        return;
    }
    db->exec(QStringLiteral("INSERT INTO ready VALUES (?)"), {id});
    WaitFor(db, QStringLiteral("SELECT go FROM probe"), {}, 1);
    // Every station saves the same codes, each starting at another place in the list.
    for (int i = 0; i < kCodes; ++i) {
        const QString kode = QStringLiteral("P%1").arg((i + id * 13) % kCodes, 3, 10, QLatin1Char('0'));
        const CustomerStore::Result r = CustomerStore::SaveNew(db, Filled(kode, station));
        db->exec(QStringLiteral("INSERT INTO results VALUES (?, ?)"), {id, int(r)});
    }
}

class CustomerStationsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder->exec("CREATE TABLE ready (id INTEGER)");
        folder->exec("CREATE TABLE probe (go INTEGER)");
        folder->exec("INSERT INTO probe VALUES (0)");
        folder->exec("CREATE TABLE results (id INTEGER, result INTEGER)");
        CustomerStore::LastCode(folder->db());  // as the entry window makes it at load
    }
    std::vector<std::unique_ptr<QProcess>> start(const QString& mode, int workers)
    {
        std::vector<std::unique_ptr<QProcess>> procs;
        for (int id = 1; id <= workers; ++id) {
            auto p = StartWorker({kDbEnv, kModeEnv, kIdEnv}, QStringLiteral("CustomerWorker.*"), folder->databasePath(),
                                 mode, id);
            procs.push_back(std::move(p));
        }
        WaitFor(folder->db(), QStringLiteral("SELECT count(*) FROM ready"), {}, workers);
        return procs;
    }
    void finish(std::vector<std::unique_ptr<QProcess>>& procs)
    {
        for (auto& p : procs) {
            ASSERT_TRUE(p->waitForFinished(kHangMs));
            EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        }
    }
    int results(int result)
    {
        return folder->scalar("SELECT count(*) FROM results WHERE result = ?", {result}).toInt();
    }
};

TEST_F(CustomerStationsTest, FourStationsSavingTheSameCodesStoreEachOnce)
{
    auto procs = start(QStringLiteral("new"), 4);
    folder->exec("UPDATE probe SET go = 1");
    finish(procs);
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM pelanggan WHERE kode LIKE 'P%'").toInt(), kCodes);
    EXPECT_EQ(folder->scalar("SELECT count(DISTINCT kode) FROM pelanggan WHERE kode LIKE 'P%'").toInt(), kCodes);
    EXPECT_EQ(results(int(CustomerStore::Result::Saved)), kCodes);
    EXPECT_EQ(results(int(CustomerStore::Result::Duplicate)), 3 * kCodes);
    // The last-code row names a code that was stored.
    const QString last = folder->scalar("SELECT aplikasi FROM tambahan WHERE Status = 'pl'").toString();
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM pelanggan WHERE kode = ?", {last}).toInt(), 1) << last.toStdString();
}

TEST_F(CustomerStationsTest, OfTwoStationsEditingOneCustomerTheSecondIsRefused)
{
    ASSERT_EQ(CustomerStore::SaveNew(folder->db(), Filled(QStringLiteral("C1"), QStringLiteral("BUDI"))),
              CustomerStore::Result::Saved);
    auto procs = start(QStringLiteral("edit"), 2);
    folder->exec("UPDATE probe SET go = 1");
    finish(procs);
    EXPECT_EQ(folder->scalar("SELECT result FROM results WHERE id = 1").toInt(), int(CustomerStore::Result::Saved));
    EXPECT_EQ(folder->scalar("SELECT result FROM results WHERE id = 2").toInt(), int(CustomerStore::Result::Changed));
    EXPECT_EQ(folder->scalar("SELECT nama FROM pelanggan WHERE kode = 'C1'").toString(), "station 1");
}

}  // namespace
