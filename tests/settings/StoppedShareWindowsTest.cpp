// A share that stopped answering, mounted anywhere (not the database's): the windows that
// list the volumes open, list it as not ready, and close, the window's thread never waiting
// on it.
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "SettingsFixture.h"
#include "settings/BackupDatabase.h"
#include "settings/FileLists.h"
#include "settings/database.h"
#include "settings/databasebaru.h"
#include "support/StoppedShare.h"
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

}  // namespace
