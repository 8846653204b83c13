#pragma once
// The sample shop's database as the source, and a temporary folder of its own as the place
// its backups and new databases go. The folder's name holds a blank, as a user's folders do.
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "SettingsFixture.h"
#include "platform/StationStore.h"
#include "settings/BackupFileCopy.h"

class TargetFolderTest : public SettingsTest {
protected:
    explicit TargetFolderTest(const QString& folderName)
        : place(QDir::tempPath() + QLatin1Char('/') + folderName + QStringLiteral(" XXXXXX"))
    { }
    DbContent content() const override { return DbContent::Sample; }
    QString source() const { return folder->databasePath(); }
    QString at(const QString& name) const { return QDir(place.path()).filePath(name); }
    QStringList placeFiles() const { return QDir(place.path()).entryList(QDir::Files | QDir::Hidden); }
    // A backup of the source to `target`, keyed with the main key.
    BackupRequest request(const QString& target) const
    {
        BackupRequest r;
        r.source = source();
        r.keys = {DatabaseKeys::mainKey()};
        r.target = target;
        return r;
    }
    QTemporaryDir place;
};
