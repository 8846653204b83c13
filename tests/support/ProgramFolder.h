#pragma once
// A fresh program folder for one test: a keyed database built from db/ (schema and the
// required rows, optionally the sample shop), Lokasi.txt naming it, a station settings
// file of its own, KELVORANT_HOME, KELVORANT_STATION and KELVORANT_LOG pointing there, a message
// recorder and a fixed clock. AppConnection is opened on the database.
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

#include "data/Connection.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

enum class DbContent { Template, Sample };

class ProgramFolder {
public:
    explicit ProgramFolder(DbContent content = DbContent::Template,
                           QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0)));
    ~ProgramFolder();

    QString dir() const { return dir_.path(); }
    QString databasePath() const;  // the file Lokasi.txt names
    QString stationPath() const;
    QString logPath() const;  // the log file while the folder lives
    ConnectionPtr db() const;  // AppConnection
    // Adds or changes rows for the test.
    int exec(const QString& sql, const QVariantList& params = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;

    MessageRecorder& messages() { return *recorder_; }
    FakeClock& clock() { return *clock_; }

    // A keyed copy of the built template or sample database at path.
    static void copyDatabase(DbContent content, const QString& path);

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldStation_, oldLog_;
    std::shared_ptr<MessageRecorder> recorder_;
    std::shared_ptr<MessageSink> oldSink_;
    std::shared_ptr<FakeClock> clock_;
};

// GoogleTest fixture owning a ProgramFolder on the template database.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override { folder = std::make_unique<ProgramFolder>(content()); }
    void TearDown() override { folder.reset(); }
    virtual DbContent content() const { return DbContent::Template; }
    std::unique_ptr<ProgramFolder> folder;
};
