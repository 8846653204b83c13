// The tests' main puts every hook the program offers tests back after each test: a test
// ended by a fatal check before its own reset leaves nothing for the next. Shown in a
// process of its own running two tests in order, the first failing on purpose.
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "core/PoleDisplay.h"
#include "core/PriceApproval.h"
#include "core/SaleScreens.h"
#include "core/StationSettings.h"
#include "data/Connection.h"
#include "data/DatabaseFile.h"
#include "data/FileSharing.h"
#include "platform/Clock.h"
#include "reports/ReportJob.h"
#include "reports/engine/ReportPreview.h"
#include "sales/Dbarang3.h"
#include "sales/Tpenjualan.h"
#include "settings/BackupDatabase.h"
#include "settings/HubungR.h"
#include "support/WorkerProcess.h"
#include "ui/ProgramEnd.h"

namespace {

const char* const kLeaveEnv = "KV_LEAVE_HOOKS_BEHIND";

// Each hook the first test installs holds a token of its own; a token still alive in the
// next test is a hook still installed.
std::vector<std::pair<const char*, std::weak_ptr<int>>>& tokens()
{
    static std::vector<std::pair<const char*, std::weak_ptr<int>>> t;
    return t;
}
std::shared_ptr<int> token(const char* hook)
{
    auto t = std::make_shared<int>(0);
    tokens().emplace_back(hook, t);
    return t;
}
// The values the first test changed, as they were before it.
struct Values {
    int busyTimeoutMs;
    QString machine;
};
std::optional<Values>& before()
{
    static std::optional<Values> v;
    return v;
}
// A line the first test had approved.
const PriceRequestKey kApproved {QStringLiteral("100001"), QStringLiteral("PCS"), QStringLiteral("800"),
                                 QStringLiteral("2")};

TEST(TestHooks, FirstInstallsEveryHookAndFailsBeforeTakingThemAway)
{
    if (!qEnvironmentVariableIsSet(kLeaveEnv)) GTEST_SKIP() << "fails on purpose, in a process of its own";
    before() = Values {Connection::busyTimeoutMs(), StationMachine()};
    Tpenjualan::setSaveHandler([t = token("Tpenjualan::setSaveHandler")](auto&&...) {});
    Tpenjualan::setStoreHook([t = token("Tpenjualan::setStoreHook")] {});
    Tpenjualan::setStoreOpeningHook([t = token("Tpenjualan::setStoreOpeningHook")] {});
    Dbarang3::setSearchHook([t = token("Dbarang3::setSearchHook")] {});
    Tpenjualan::setPolePortFactory(
        [t = token("Tpenjualan::setPolePortFactory")](const QString&) -> std::unique_ptr<PolePort> { return {}; });
    HubungR::setPolePortMaker(
        [t = token("HubungR::setPolePortMaker")](const QString&) -> std::unique_ptr<PolePort> { return {}; });
    BackupDatabase::setStepHook([t = token("BackupDatabase::setStepHook")](auto&&...) {});
    ReportJob::SetRowHook([t = token("ReportJob::SetRowHook")](auto&&...) {});
    ReportPreview::setPdfPageHook([t = token("ReportPreview::setPdfPageHook")](int) {});
    SetEndProgramHandler([t = token("SetEndProgramHandler")](int) {});
    SetFileSystemProbe([t = token("SetFileSystemProbe")](const QString&) { return std::optional<qint64>(); });
    Clock::install(std::make_shared<FakeClock>(QDateTime(QDate(2001, 2, 3), QTime(4, 5))));
    SetHardLinksForTesting(false);
    SaleScreens::SetStaleSeconds(7);
    SetStationMachine(QStringLiteral("komputer-lain"));
    Connection::setBusyTimeoutMs(1);
    PriceApproval::RememberApproved(3, kApproved);
    FAIL() << "on purpose, with every hook still installed";
}

TEST(TestHooks, NextFindsEveryHookBackAtTheProgramsOwn)
{
    for (const auto& [hook, alive] : tokens()) EXPECT_TRUE(alive.expired()) << hook << " is still installed";
    EXPECT_EQ(SaleScreens::StaleSeconds(), SaleScreens::kDefaultStaleSeconds);
    EXPECT_NE(Clock::instance().today(), QDate(2001, 2, 3)) << "the test's clock is still installed";
    EXPECT_FALSE(PriceApproval::WasApproved(3, kApproved)) << "a line approved in the first test is still approved";
    if (before()) {
        EXPECT_EQ(Connection::busyTimeoutMs(), before()->busyTimeoutMs);
        EXPECT_EQ(StationMachine().toStdString(), before()->machine.toStdString());
    }
}

TEST(TestHooks, AFatalFailureLeavesNoHookForTheNextTest)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kLeaveEnv), QStringLiteral("1"));
    env.remove(QStringLiteral("GTEST_SHUFFLE"));
    QProcess p;
    ASSERT_TRUE(StartTestBinary(p, env,
                                QStringLiteral("TestHooks.FirstInstallsEveryHookAndFailsBeforeTakingThemAway:"
                                               "TestHooks.NextFindsEveryHookBackAtTheProgramsOwn")));
    ASSERT_TRUE(p.waitForFinished(kHangMs));
    const QString out = QString::fromLocal8Bit(p.readAll());
    SCOPED_TRACE(out.toStdString());
    const auto first = out.indexOf(QLatin1String("[  FAILED  ] TestHooks.FirstInstallsEveryHook"));
    const auto next = out.indexOf(QLatin1String("[       OK ] TestHooks.NextFindsEveryHook"));
    EXPECT_GE(first, 0) << "the first test did not fail";
    EXPECT_GT(next, first) << "the next test, after it, did not pass";
    EXPECT_NE(out.indexOf(QLatin1String("1 FAILED TEST")), -1);
}

}  // namespace
