#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/StationStore.h"

namespace {

const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kelvorant\\Station");

class StationStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("conf/station.ini")); }
    QTemporaryDir dir;
};

TEST_F(StationStoreTest, KeyMustBeCreatedBeforeWriting)
{
    StationStore store(path());
    EXPECT_FALSE(store.keyExists(kKey));
    EXPECT_FALSE(store.write(kKey, "Cetak", "1"));
    EXPECT_FALSE(QFile::exists(path()));

    ASSERT_TRUE(store.createKey(kKey));
    EXPECT_TRUE(store.keyExists(kKey));
    EXPECT_TRUE(store.keyExists(kKey.toLower()));
    EXPECT_TRUE(store.keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE"));  // parents come with it
    EXPECT_FALSE(store.keyExists(kKey + "\\Below"));
    EXPECT_FALSE(store.read(kKey, "Cetak").has_value());
    EXPECT_TRUE(store.createKey(kKey));  // creating it again changes nothing

    EXPECT_TRUE(store.write(kKey, "Cetak", "1"));
    EXPECT_EQ(store.read(kKey, "Cetak"), QString("1"));
}

TEST_F(StationStoreTest, NamesAndKeysIgnoreCaseAndKeepTheirFirstSpelling)
{
    StationStore store(path());
    ASSERT_TRUE(store.createKey(kKey));
    ASSERT_TRUE(store.write(kKey, "drawer", "1"));
    EXPECT_EQ(store.read(kKey, "Drawer"), QString("1"));
    ASSERT_TRUE(store.write(kKey.toUpper(), "DRAWER", "0"));
    EXPECT_EQ(store.read(kKey.toLower(), "drawer"), QString("0"));

    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("drawer=0"));
    EXPECT_FALSE(text.contains("DRAWER"));
    EXPECT_EQ(text.count('['), 1);
}

TEST_F(StationStoreTest, ValuesRoundTripExactlyAcrossReopening)
{
    const QString values[] = {
        "  leading",
        "trailing  ",
        " both ",
        "a=b=c",
        "",
        "\"quoted\"",
        "\"",
        "back\\slash\\n",
        "line1\nline2\r\n",
        "\t",
        QString::fromLatin1("caf\xe9 \xfa"),
        "[section]",
    };
    {
        StationStore store(path());
        ASSERT_TRUE(store.createKey(kKey));
        int i = 0;
        for (const QString& v : values) ASSERT_TRUE(store.write(kKey, QString("V%1").arg(i++), v));
        ASSERT_TRUE(store.write(kKey, "odd=name[", "x"));
        ASSERT_TRUE(store.write(kKey, "wide", QString::fromUtf8("Rp\u20ac")));
    }
    StationStore reopened(path());
    int i = 0;
    for (const QString& v : values) EXPECT_EQ(reopened.read(kKey, QString("V%1").arg(i++)), v) << i;
    EXPECT_EQ(reopened.read(kKey, "ODD=NAME["), QString("x"));
    EXPECT_EQ(reopened.read(kKey, "wide"), QString("Rp?"));  // single-byte text
}

TEST_F(StationStoreTest, KeysKeepTheirOwnValues)
{
    StationStore store(path());
    const QString other = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Other";
    ASSERT_TRUE(store.createKey(kKey));
    ASSERT_TRUE(store.createKey(other));
    ASSERT_TRUE(store.write(kKey, "Spasi", "1"));
    ASSERT_TRUE(store.write(other, "Spasi", "3"));
    EXPECT_EQ(store.read(kKey, "Spasi"), QString("1"));
    EXPECT_EQ(store.read(other, "Spasi"), QString("3"));
    EXPECT_FALSE(store.read("HKEY_LOCAL_MACHINE\\SOFTWARE", "Spasi").has_value());
}

class DatabaseKeysTest : public StationStoreTest {
protected:
    void SetUp() override
    {
        old = qgetenv("KELVORANT_STATION");
        hadOld = qEnvironmentVariableIsSet("KELVORANT_STATION");
        qputenv("KELVORANT_STATION", path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (hadOld)
            qputenv("KELVORANT_STATION", old);
        else
            qunsetenv("KELVORANT_STATION");
    }
    QByteArray old;
    bool hadOld = false;
};

TEST_F(DatabaseKeysTest, DefaultUntilTheStationSetsOne)
{
    EXPECT_EQ(StationStore::defaultPath(), path());
    EXPECT_EQ(DatabaseKeys::mainKey(), "QUALMPASTEK");
    EXPECT_EQ(DatabaseKeys::alternativeKey(), "KLOMPERUX");
    EXPECT_FALSE(QFile::exists(path()));  // defaults are not written back

    StationStore store;
    ASSERT_TRUE(store.createKey(DatabaseKeys::keyPath()));
    ASSERT_TRUE(store.write(DatabaseKeys::keyPath(), "mainkey", "S3cret Key"));
    ASSERT_TRUE(store.write(DatabaseKeys::keyPath(), "AltKey", ""));
    EXPECT_EQ(DatabaseKeys::mainKey(), "S3cret Key");
    EXPECT_EQ(DatabaseKeys::alternativeKey(), "KLOMPERUX");  // empty counts as missing
}

}  // namespace
