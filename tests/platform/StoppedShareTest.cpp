// A picture on a share that stopped answering holds neither the window nor the program's
// end: the worker asks for it, goes on, and ends as the program does (the application
// torn down at the end of main) while the load still waits on the share.
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/OwnFiles.h"
#include "support/StoppedShare.h"

namespace {

TEST(PictureOnAStoppedShareWorker, Run)
{
    if (qEnvironmentVariableIsEmpty(stoppedshare::kFolderEnv))
        GTEST_SKIP() << "runs only as a worker of the stopped-share tests";
    stoppedshare::Share share;
    ASSERT_TRUE(share.mount()) << share.why();
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(share.disk + QStringLiteral("/latar.png")));
    share.stop();
    QObject window;
    bool handed = false;
    LoadPictureFile(share.view + QStringLiteral("/latar.png"), &window,
                    [&handed](const QImage&, const QString&) { handed = true; });
    EXPECT_FALSE(WaitForPictureLoads(200));
    EXPECT_FALSE(handed);
}

TEST(StoppedShareTest, TheEndNeverWaitsOnAPictureOnAStoppedShare)
{
    if (const std::string why = stoppedshare::Refusal(); !why.empty()) GTEST_SKIP() << why;
    QTemporaryDir folder;
    stoppedshare::Worker worker(folder.path(), QStringLiteral("PictureOnAStoppedShareWorker.*"));
    ASSERT_TRUE(worker.process.waitForFinished(kHangMs)) << "the end waited on the picture's load";
    const QByteArray out = worker.process.readAll();
    EXPECT_EQ(worker.process.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(worker.process.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

}  // namespace
