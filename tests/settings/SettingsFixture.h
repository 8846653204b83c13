#pragma once
// A program folder for the database administration: the template file New/data.mdb
// beside the database, the program's end recorded instead of leaving the event loop,
// and every window closed afterwards.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <vector>

#include <sqlite3.h>

#include "app/Application.h"
#include "core/GlobalSettings.h"
#include "data/Connection.h"
#include "support/ProgramFolder.h"
#include "ui/Windows.h"

class SettingsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::reset();
        QDir(folder->dir()).mkpath(QStringLiteral("New"));
        ProgramFolder::copyDatabase(DbContent::Template, templatePath());
        SetEndProgramHandler([this](int code) { ended.push_back(code); });
    }
    void TearDown() override
    {
        Windows::closeAll();
        SetEndProgramHandler({});
        GlobalSettings::reset();
        ProgramFolderTest::TearDown();
    }
    QString templatePath() const { return QDir(folder->dir()).filePath(QStringLiteral("New/data.mdb")); }
    QString lokasiPath() const { return QDir(folder->dir()).filePath(QStringLiteral("Lokasi.txt")); }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Every row of a table in rowid order, one text a row.
    static QStringList dump(const ConnectionPtr& c, const QString& table)
    {
        QStringList rows;
        Statement s(*c, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (s.step()) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(s.get()); ++i)
                cells << Connection::columnValue(s.get(), i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    std::vector<int> ended;
};
