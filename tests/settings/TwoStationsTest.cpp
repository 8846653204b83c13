// Two stations on one database file at once: both load the store settings (completing a
// database that lacks the rows) and save them over and over, each with its own station
// file. Every row is added once, every save stands whole, and each station keeps its own
// pole display values.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "core/StationSettings.h"
#include "core/StoreSettings.h"
#include "data/AppDatabase.h"
#include "platform/StationStore.h"

namespace {

const char* const kWorkerEnv = "KV_STATION_WORKER";  // the worker's port number
const char* const kGoEnv = "KV_STATION_GO";  // the file both workers wait for
constexpr int kSaves = 15;

TEST(StationWorker, LoadsAndSavesTheStoreSettings)
{
    const QString port = qEnvironmentVariable(kWorkerEnv);
    if (port.isEmpty()) GTEST_SKIP() << "runs only as a worker of the two-station test";
    const QString go = qEnvironmentVariable(kGoEnv);
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(go)) {
        ASSERT_LT(waited.elapsed(), kHangMs);
        QThread::msleep(1);
    }
    OpenDatabase();
    StationStore station;
    station.createKey(StationSettingsKey());
    GlobalSettings mirrors;
    for (int i = 0; i < kSaves; ++i) {
        StoreSettingsValues v = StoreSettings::Load(AppConnection(), station);
        v.accounts[0] = {QStringLiteral("1-1100"), QStringLiteral("KAS KECIL")};
        v.accounts[1] = {QStringLiteral("6-1000"), QStringLiteral("BIAYA DISKON")};
        v.poleDisplay = true;
        v.commPD = QStringLiteral("COM") + port;
        v.st = QStringLiteral("Stasiun %1 simpan %2").arg(port).arg(i);
        const StoreSettingsSaveResult r = StoreSettings::Save(AppConnection(), station, v, mirrors);
        ASSERT_EQ(r.outcome, StoreSettingsSaveResult::Outcome::Saved)
            << r.message.toStdString() << " " << r.cause.toStdString();
        ASSERT_TRUE(r.stationError.isEmpty()) << r.stationError.toStdString();
    }
}

class TwoStationsTest : public SettingsTest { };

TEST_F(TwoStationsTest, LoadingAndSavingAtOnceAddsEachRowOnce)
{
    // Only the rows that must exist: both loads race to add the rest.
    for (const char* k : {"h1", "h2", "h3", "k1", "k2", "k3", "st"})
        folder->exec(QStringLiteral("DELETE FROM tambahan WHERE status = ?"), {QString::fromLatin1(k)});
    for (const char* k : {"kembalian", "closing", "statusppn", "lockvoucher", "autoubahharga", "tmbg", "tkd1", "tkd2",
                          "thrg", "thrg1", "thrg2", "duration"})
        folder->exec(QStringLiteral("DELETE FROM tambahan WHERE aplikasi = ?"), {QString::fromLatin1(k)});
    folder->exec(QStringLiteral("DELETE FROM penghubung1 WHERE kode IN ('bgr', 'im1', 'im2', 'im3')"));

    const QString go = folder->dir() + QStringLiteral("/go");
    std::vector<std::unique_ptr<QProcess>> workers;
    for (const char* port : {"2", "5"}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kWorkerEnv), QString::fromLatin1(port));
        env.insert(QString::fromLatin1(kGoEnv), go);
        env.insert(QStringLiteral("KELVORANT_STATION"), folder->dir() + QStringLiteral("/station%1.ini").arg(port));
        auto w = std::make_unique<QProcess>();
        w->setProcessEnvironment(env);
        w->setProcessChannelMode(QProcess::MergedChannels);
        w->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=StationWorker.*")});
        ASSERT_TRUE(w->waitForStarted(kHangMs));
        workers.push_back(std::move(w));
    }
    QFile(go).open(QIODevice::WriteOnly);
    for (auto& w : workers) {
        ASSERT_TRUE(w->waitForFinished(kHangMs));
        const QByteArray out = w->readAll();
        EXPECT_EQ(w->exitStatus(), QProcess::NormalExit) << out.toStdString();
        EXPECT_EQ(w->exitCode(), 0) << out.toStdString();
        EXPECT_FALSE(out.contains("SKIPPED")) << out.toStdString();
    }

    for (const char* k : {"h1", "h2", "h3", "k1", "k2", "k3", "st"})
        EXPECT_EQ(folder->scalar("SELECT COUNT(*) FROM tambahan WHERE status = ?", {QString::fromLatin1(k)}).toInt(), 1)
            << k;
    for (const char* k : {"kembalian", "closing", "statusppn", "lockvoucher", "autoubahharga", "tmbg", "tkd1", "tkd2",
                          "thrg", "thrg1", "thrg2", "duration"})
        EXPECT_EQ(folder->scalar("SELECT COUNT(*) FROM tambahan WHERE aplikasi = ?", {QString::fromLatin1(k)}).toInt(),
                  1)
            << k;
    for (const char* k : {"bgr", "im1", "im2", "im3"})
        EXPECT_EQ(folder->scalar("SELECT COUNT(*) FROM penghubung1 WHERE kode = ?", {QString::fromLatin1(k)}).toInt(),
                  1)
            << k;
    // The last save of one station or the other, whole.
    const QString st = folder->scalar("SELECT aplikasi FROM tambahan WHERE status = 'st'").toString();
    EXPECT_TRUE(st == QStringLiteral("Stasiun 2 simpan %1").arg(kSaves - 1)
                || st == QStringLiteral("Stasiun 5 simpan %1").arg(kSaves - 1))
        << st.toStdString();
    EXPECT_EQ(folder->scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    for (const char* port : {"2", "5"}) {
        const StationStore station(folder->dir() + QStringLiteral("/station%1.ini").arg(QString::fromLatin1(port)));
        EXPECT_EQ(station.read(StationSettingsKey(), QStringLiteral("CommPD")), QStringLiteral("COM") + port);
        EXPECT_EQ(station.read(StationSettingsKey(), QStringLiteral("PoleDisplay")), QStringLiteral("y"));
    }
}

}  // namespace
