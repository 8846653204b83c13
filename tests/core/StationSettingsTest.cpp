#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/GlobalSettings.h"
#include "core/StationSettings.h"
#include "platform/StationStore.h"
#include "support/ProgramFolder.h"

namespace {

struct Value {
    const char* name;
    const char* def;
};
// Every value the start-up writes on a new station, with its default.
const Value kAllValues[] = {
    {"Cetak", "1"}, {"Spasi", "1"}, {"Drawer", "0"}, {"MiniPrint", "0"}, {"print80", "0"}, {"KodeDraw", "5"},
    {"CD1", "27"},  {"CD2", "112"}, {"CD3", "48"},   {"CD4", "25"},      {"CD5", "250"},   {"KodeCut", "3"},
    {"CP1", "27"},  {"CP2", "100"}, {"CP3", "48"},   {"CP4", "0"},       {"CP5", "0"},
};

class StationSettingsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::reset();
    }
    void TearDown() override
    {
        GlobalSettings::reset();
        ProgramFolderTest::TearDown();
    }
    static QString key() { return StationSettingsKey(); }
    static std::optional<QString> stored(const QString& name) { return StationStore().read(key(), name); }
    // Writes every value with its default except those named in skip.
    static void writeAll(const QStringList& skip = {})
    {
        RegCreateKeyPath(key());
        for (const Value& v : kAllValues)
            if (!skip.contains(QLatin1String(v.name)))
                RegWriteString(key(), QLatin1String(v.name), QLatin1String(v.def));
    }
};

TEST_F(StationSettingsTest, KeyPathIsTheStationKey)
{
    EXPECT_EQ(
        key(),
        QStringLiteral(
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\Controls Folder\\Device\\shellex\\Driver\\Support"));
}

TEST_F(StationSettingsTest, FirstStartWritesEveryValueWithItsDefault)
{
    EXPECT_EQ(RegReadString(key(), QStringLiteral("Cetak")), QStringLiteral("Error"));
    LoadStationSettings();
    for (const Value& v : kAllValues) EXPECT_EQ(stored(QLatin1String(v.name)), QString(QLatin1String(v.def))) << v.name;
    const GlobalSettings& g = GlobalSettings::instance();
    EXPECT_TRUE(g.SPreview);
    EXPECT_EQ(g.spasi, QStringLiteral("1"));
    EXPECT_FALSE(g.D3);
    EXPECT_FALSE(g.D4);
    EXPECT_FALSE(g.chkPrinter80);
    EXPECT_EQ(g.kodedraw, QStringLiteral("5"));
    EXPECT_EQ(QStringList({g.CD1, g.CD2, g.CD3, g.CD4, g.CD5}), QStringList({"27", "112", "48", "25", "250"}));
    EXPECT_EQ(g.kodecut, QStringLiteral("3"));
    EXPECT_EQ(QStringList({g.CP1, g.CP2, g.CP3, g.CP4, g.CP5}), QStringList({"27", "100", "48", "0", "0"}));
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(StationSettingsTest, PresentValuesAreReadWhateverTheCaseOfTheirNames)
{
    writeAll({"Drawer", "MiniPrint", "KodeCut"});
    // The receipt set-up writes these three in lower case.
    RegWriteString(key(), QStringLiteral("drawer"), QStringLiteral("1"));
    RegWriteString(key(), QStringLiteral("miniprint"), QStringLiteral("1"));
    RegWriteString(key(), QStringLiteral("Kodecut"), QStringLiteral("2"));
    RegWriteString(key(), QStringLiteral("Cetak"), QStringLiteral("0"));
    RegWriteString(key(), QStringLiteral("Spasi"), QStringLiteral("4"));
    RegWriteString(key(), QStringLiteral("CP2"), QStringLiteral("105"));
    LoadStationSettings();
    const GlobalSettings& g = GlobalSettings::instance();
    EXPECT_TRUE(g.D3);
    EXPECT_TRUE(g.D4);
    EXPECT_FALSE(g.SPreview);
    EXPECT_EQ(g.spasi, QStringLiteral("4"));
    EXPECT_EQ(g.kodecut, QStringLiteral("2"));
    EXPECT_EQ(g.CP2, QStringLiteral("105"));
    EXPECT_EQ(RegReadString(key(), QStringLiteral("DRAWER")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("Drawer")), QStringLiteral("1"));  // not rewritten
}

TEST_F(StationSettingsTest, ReadAnswersErrorEmptyOrTheTextWithoutLeadingBlanks)
{
    RegCreateKeyPath(key());
    RegWriteString(key(), QStringLiteral("Blanks"), QStringLiteral("  COM4 "));
    RegWriteString(key(), QStringLiteral("Empty"), QString());
    RegWriteString(key(), QStringLiteral("Longest"), QString(254, QLatin1Char('x')));
    RegWriteString(key(), QStringLiteral("TooLong"), QString(255, QLatin1Char('x')));
    EXPECT_EQ(RegReadString(key(), QStringLiteral("Blanks")), QStringLiteral("COM4 "));
    EXPECT_EQ(RegReadString(key(), QStringLiteral("Empty")), QString());
    EXPECT_EQ(RegReadString(key(), QStringLiteral("Longest")), QString(254, QLatin1Char('x')));
    EXPECT_EQ(RegReadString(key(), QStringLiteral("TooLong")), QStringLiteral("Error"));
    EXPECT_EQ(RegReadString(key(), QStringLiteral("Missing")), QStringLiteral("Error"));
    EXPECT_EQ(RegReadString(key() + QStringLiteral("\\Other"), QStringLiteral("Blanks")), QStringLiteral("Error"));
}

TEST_F(StationSettingsTest, WriteNeedsAnExistingKey)
{
    RegWriteString(key(), QStringLiteral("Cetak"), QStringLiteral("0"));
    EXPECT_EQ(RegReadString(key(), QStringLiteral("Cetak")), QStringLiteral("Error"));
    RegCreateKeyPath(key());
    RegCreateKeyPath(key());  // creating it again changes nothing
    RegWriteString(key(), QStringLiteral("Cetak"), QStringLiteral("0"));
    EXPECT_EQ(RegReadString(key(), QStringLiteral("Cetak")), QStringLiteral("0"));
}

TEST_F(StationSettingsTest, EmptyAndOverlongValuesAreRewrittenWithTheirDefaults)
{
    writeAll();
    RegWriteString(key(), QStringLiteral("Cetak"), QString());
    RegWriteString(key(), QStringLiteral("Spasi"), QString(300, QLatin1Char('9')));
    RegWriteString(key(), QStringLiteral("KodeDraw"), QString());
    RegWriteString(key(), QStringLiteral("CD1"), QStringLiteral("7"));
    LoadStationSettings();
    EXPECT_EQ(stored(QStringLiteral("Cetak")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("Spasi")), QStringLiteral("1"));
    EXPECT_EQ(GlobalSettings::instance().spasi, QStringLiteral("1"));
    // A missing count resets its five codes.
    EXPECT_EQ(stored(QStringLiteral("KodeDraw")), QStringLiteral("5"));
    EXPECT_EQ(stored(QStringLiteral("CD1")), QStringLiteral("27"));
    EXPECT_EQ(GlobalSettings::instance().CD1, QStringLiteral("27"));
}

TEST_F(StationSettingsTest, AMissingCountResetsAllFiveCodesOfItsGroup)
{
    struct Group {
        const char* count;
        const char* prefix;
        QStringList defaults;
        QString GlobalSettings::*fields[5];
    };
    const Group groups[] = {
        {"KodeDraw",
         "CD",
         {"27", "112", "48", "25", "250"},
         {&GlobalSettings::CD1, &GlobalSettings::CD2, &GlobalSettings::CD3, &GlobalSettings::CD4,
          &GlobalSettings::CD5}},
        {"KodeCut",
         "CP",
         {"27", "100", "48", "0", "0"},
         {&GlobalSettings::CP1, &GlobalSettings::CP2, &GlobalSettings::CP3, &GlobalSettings::CP4,
          &GlobalSettings::CP5}},
    };
    for (const Group& grp : groups) {
        SCOPED_TRACE(grp.count);
        QFile::remove(folder->stationPath());  // a new station for each group
        GlobalSettings::reset();
        writeAll({grp.count});
        for (int i = 1; i <= 5; ++i)
            RegWriteString(key(), QLatin1String(grp.prefix) + QString::number(i), QStringLiteral("9%1").arg(i));
        LoadStationSettings();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(stored(QLatin1String(grp.prefix) + QString::number(i + 1)), grp.defaults.at(i));
            EXPECT_EQ(GlobalSettings::instance().*grp.fields[i], grp.defaults.at(i));
        }
    }
}

TEST_F(StationSettingsTest, AnUnreadableCodeTakesItsDefaultInMemoryOnly)
{
    writeAll({"CD3", "CP5"});
    RegWriteString(key(), QStringLiteral("CD2"), QStringLiteral("99"));
    RegWriteString(key(), QStringLiteral("CD4"), QString(300, QLatin1Char('1')));
    LoadStationSettings();
    const GlobalSettings& g = GlobalSettings::instance();
    EXPECT_EQ(g.CD2, QStringLiteral("99"));
    EXPECT_EQ(g.CD3, QStringLiteral("48"));
    EXPECT_EQ(g.CD4, QStringLiteral("25"));
    EXPECT_EQ(g.CP5, QStringLiteral("0"));
    // Nothing was written for them.
    EXPECT_EQ(stored(QStringLiteral("CD3")), std::nullopt);
    EXPECT_EQ(stored(QStringLiteral("CP5")), std::nullopt);
    EXPECT_EQ(stored(QStringLiteral("CD4")), QString(300, QLatin1Char('1')));
}

TEST_F(StationSettingsTest, PathGrammar)
{
    EXPECT_EQ(HiveFromName(QStringLiteral("HKEY_CLASSES_ROOT")), Hive::ClassesRoot);
    EXPECT_EQ(HiveFromName(QStringLiteral("HKEY_CURRENT_USER")), Hive::CurrentUser);
    EXPECT_EQ(HiveFromName(QStringLiteral("HKEY_LOCAL_MACHINE")), Hive::LocalMachine);
    EXPECT_EQ(HiveFromName(QStringLiteral("HKEY_USERS")), Hive::Users);
    EXPECT_EQ(HiveFromName(QStringLiteral("HKEY_PERFORMANCE_DATA")), Hive::PerformanceData);
    EXPECT_EQ(HiveFromName(QStringLiteral("HKEY_CURRENT_CONFIG")), Hive::CurrentConfig);
    EXPECT_EQ(HiveFromName(QStringLiteral("HKEY_DYN_DATA")), Hive::DynData);
    EXPECT_EQ(HiveFromName(QStringLiteral("HKEY_Local_Machine")), std::nullopt);
    EXPECT_EQ(HiveFromName(QStringLiteral("HKEY_LOCAL_MACHINE ")), std::nullopt);

    struct Case {
        QString path;
        bool ok;
        Hive root;
        QString subKey;
        bool message;
    };
    const Case cases[] = {
        {"HKEY_LOCAL_MACHINE", true, Hive::LocalMachine, "", false},
        {"HKEY_CURRENT_USER\\A\\B C", true, Hive::CurrentUser, "A\\B C", false},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\", false, {}, {}, true},
        {"HKEY_LOCAL_MACHINE\\", false, {}, {}, true},
        {"hkey_local_machine\\SOFTWARE", false, {}, {}, true},
        {"SOFTWARE\\Kelvorant", false, {}, {}, true},
        {"", false, {}, {}, true},
        {"HKEY_local_machine\\SOFTWARE", false, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        folder->messages().clear();
        Hive root = Hive::DynData;
        QString subKey = QStringLiteral("unchanged");
        EXPECT_EQ(SplitRegistryPath(c.path, &root, &subKey), c.ok);
        if (c.ok) {
            EXPECT_EQ(root, c.root);
            EXPECT_EQ(subKey, c.subKey);
        }
        ASSERT_EQ(folder->messages().boxes.size(), c.message ? 1u : 0u);
        if (c.message) {
            const MessageBox& box = folder->messages().boxes.front();
            EXPECT_EQ(box.text, QStringLiteral("Incorrect Format:\n\n") + c.path);
            EXPECT_EQ(box.title, kAppTitle);
            EXPECT_EQ(box.icon, MsgIcon::None);
        }
    }
}

TEST_F(StationSettingsTest, APathWithAnUnknownRootReadsEmptyAndWritesNothing)
{
    const QString path = QStringLiteral("HKEY_local_machine\\SOFTWARE\\X");
    RegCreateKeyPath(path);
    RegWriteString(path, QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(RegReadString(path, QStringLiteral("A")), QString());
    EXPECT_FALSE(StationStore().keyExists(QStringLiteral("HKEY_local_machine\\SOFTWARE\\X")));
    EXPECT_TRUE(folder->messages().boxes.empty());

    // A rejected path shows its message at every routine and does nothing further.
    const QString bad = QStringLiteral("HKEY_CURRENT_USER\\X\\");
    RegCreateKeyPath(bad);
    RegWriteString(bad, QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(RegReadString(bad, QStringLiteral("A")), QString());
    EXPECT_EQ(folder->messages().boxes.size(), 3u);
    EXPECT_FALSE(StationStore().keyExists(QStringLiteral("HKEY_CURRENT_USER\\X")));

    // The root itself holds values too.
    RegWriteString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("R"), QStringLiteral("v"));
    EXPECT_EQ(RegReadString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("r")), QStringLiteral("v"));
}

}  // namespace

// The station's identity is made once and kept in the station file; other values written
// later keep it; another station file is another station. A file that cannot be written
// gives an id of the machine and that file, the same at every start.
// A station file that is a link to a regular file (a shared settings file) is read as
// Lokasi.txt through a link is, and nothing is written through it: the values it holds
// are the station's, a missing one takes its default in memory only.
TEST_F(StationSettingsTest, AStationFileLinkedToARegularFileIsReadAndNotWrittenThrough)
{
    const QString target = folder->dir() + QStringLiteral("/bersama.ini");
    const QByteArray held = "[" + key().toLatin1()
        + "]\nCetak=0\nSpasi=3\nDrawer=1\nKodeDraw=2\n"
          "CD1=7\nCD2=8\nCD3=9\nCD4=10\nCD5=11\n";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(held);
    }
    const QString link = folder->dir() + QStringLiteral("/tautan.ini");
    ASSERT_TRUE(QFile::link(target, link));
    const QByteArray own = qgetenv("KELVORANT_STATION");
    qputenv("KELVORANT_STATION", QFile::encodeName(link));
    EXPECT_EQ(StationStore().problemMessage(), QString());
    LoadStationSettings();
    const GlobalSettings& g = GlobalSettings::instance();
    EXPECT_FALSE(g.SPreview);
    EXPECT_EQ(g.spasi, QStringLiteral("3"));
    EXPECT_TRUE(g.D3);
    EXPECT_EQ(g.kodedraw, QStringLiteral("2"));
    EXPECT_EQ(QStringList({g.CD1, g.CD2, g.CD3, g.CD4, g.CD5}), QStringList({"7", "8", "9", "10", "11"}));
    EXPECT_EQ(g.kodecut, QStringLiteral("3"));  // missing: its default, in memory
    EXPECT_FALSE(StationId().isEmpty());
    qputenv("KELVORANT_STATION", own);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), held);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFile::exists(link + QStringLiteral(".lock")));
}

TEST_F(StationSettingsTest, TheStationIdIsMadeOnceAndKept)
{
    EXPECT_FALSE(stored(QStringLiteral("StationId")).has_value());
    const QString id = StationId();
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(stored(QStringLiteral("StationId")), id);
    LoadStationSettings();
    EXPECT_EQ(StationId(), id);

    const QByteArray own = qgetenv("KELVORANT_STATION");
    qputenv("KELVORANT_STATION", QFile::encodeName(folder->dir() + QStringLiteral("/lain.ini")));
    const QString other = StationId();
    EXPECT_NE(other, id);
    EXPECT_EQ(StationId(), other);
    // A station file under a path that is a file, not a folder, cannot be written.
    qputenv("KELVORANT_STATION", QFile::encodeName(folder->dir() + QStringLiteral("/lain.ini/station.ini")));
    const QString fallback = StationId();
    EXPECT_FALSE(fallback.isEmpty());
    EXPECT_EQ(StationId(), fallback);
    EXPECT_NE(fallback, other);
    qputenv("KELVORANT_STATION", own);
    EXPECT_EQ(StationId(), id);
    EXPECT_NE(NewStartToken(), NewStartToken());
}

// The identity belongs to the computer that made it: the station file carried to another
// computer (a new till set up from a copy, a replaced one restored) is another station
// there, and keeps that new identity; back on the first computer the file is a new station
// again. A file written before the computer was recorded keeps its id.
TEST_F(StationSettingsTest, AStationFileCarriedToAnotherComputerIsAnotherStation)
{
    const QString here = StationId();
    EXPECT_EQ(stored(QStringLiteral("StationMachine")), StationMachine());
    EXPECT_FALSE(StationMachine().isEmpty());

    SetStationMachine(QStringLiteral("komputer-baru"));
    const QString there = StationId();
    SetStationMachine(QString());
    EXPECT_NE(there, here);
    EXPECT_EQ(stored(QStringLiteral("StationMachine")), QStringLiteral("komputer-baru"));
    SetStationMachine(QStringLiteral("komputer-baru"));
    EXPECT_EQ(StationId(), there);
    SetStationMachine(QString());
    const QString backHere = StationId();
    EXPECT_NE(backHere, there);
    EXPECT_NE(backHere, here);
    EXPECT_EQ(StationId(), backHere);

    // An older file: its id only. It stays, and this computer is recorded beside it.
    StationStore().write(StationSettingsKey(), QStringLiteral("StationMachine"), QString());
    EXPECT_EQ(StationId(), backHere);
    EXPECT_EQ(stored(QStringLiteral("StationMachine")), StationMachine());
}
