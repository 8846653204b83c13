#pragma once
// Worker processes for the multi-process and crash tests: the running test binary started
// once more, running only the worker tests a gtest filter names, with the database, the
// worker's mode and its number in its environment. Each test names its own variables, so
// that workers of one test never read another test's values.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <memory>

struct WorkerEnvNames {
    const char* db;
    const char* mode;
    const char* id;
};

inline std::unique_ptr<QProcess> StartWorker(const WorkerEnvNames& names, const QString& filter,
                                             const QString& databasePath, const QString& mode, int id,
                                             bool mergeChannels = true,
                                             const QList<QPair<QString, QString>>& extraEnv = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(names.db), databasePath);
    env.insert(QString::fromLatin1(names.mode), mode);
    env.insert(QString::fromLatin1(names.id), QString::number(id));
    for (const auto& [name, value] : extraEnv) env.insert(name, value);
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    if (mergeChannels) p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
}
