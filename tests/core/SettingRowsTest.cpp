#include <gtest/gtest.h>

#include "core/SettingRows.h"
#include "data/Recordset.h"
#include "support/ProgramFolder.h"

namespace {

class SettingRowsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder->exec(QStringLiteral("DELETE FROM tambahan WHERE aplikasi IN ('kx', 'kn') OR status IN ('tx', 'tn')"));
        // Two rows of one key: the first counts. A NULL value, a text row.
        folder->exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('kx', 'y'), ('kx', 'n'), "
                                    "('kn', NULL), ('Nama Toko', 'tx'), (NULL, 'tn')"));
    }
};

TEST_F(SettingRowsTest, FreshAndLoadedReadTheSameRows)
{
    Recordset all;
    all.Open(QStringLiteral("SELECT * FROM tambahan"), folder->db());
    const SettingRows readers[]
        = {SettingRows::Fresh(folder->db()), SettingRows::Loaded(folder->db()), SettingRows::Loaded(all)};
    for (const SettingRows& rows : readers) {
        EXPECT_EQ(rows.Flag(QStringLiteral("kx")), QStringLiteral("y"));
        EXPECT_EQ(rows.Flag(QStringLiteral("KX")), QStringLiteral("y"));  // keys ignore case
        EXPECT_TRUE(rows.FlagIs(QStringLiteral("kx"), QStringLiteral("y")));
        EXPECT_FALSE(rows.FlagIs(QStringLiteral("kx"), QStringLiteral("Y")));  // values do not
        // NULL: empty, or missing when the caller keeps its own value.
        EXPECT_EQ(rows.Flag(QStringLiteral("kn")), QString());
        EXPECT_FALSE(rows.Flag(QStringLiteral("kn"), SettingRows::Null::AsMissing));
        // Missing rows: nothing, or the caller's default.
        EXPECT_FALSE(rows.Flag(QStringLiteral("absent")));
        EXPECT_EQ(rows.Flag(QStringLiteral("absent"), QStringLiteral("3")), QStringLiteral("3"));
        EXPECT_TRUE(rows.FlagIs(QStringLiteral("absent"), QStringLiteral("y"), true));
        // Text rows: the key in status, the value in aplikasi.
        EXPECT_EQ(rows.Text(QStringLiteral("tx")), QStringLiteral("Nama Toko"));
        EXPECT_FALSE(rows.Text(QStringLiteral("tn"), SettingRows::Null::AsMissing));
        EXPECT_EQ(rows.Text(QStringLiteral("absent"), QStringLiteral("Cover")), QStringLiteral("Cover"));
    }
    // Flag rows asked together in one read: the same answers, the first row of a key still counting.
    const SettingRows flags
        = SettingRows::Flags(folder->db(), {QStringLiteral("KX"), QStringLiteral("kn"), QStringLiteral("absent")});
    EXPECT_EQ(flags.Flag(QStringLiteral("kx")), QStringLiteral("y"));
    EXPECT_EQ(flags.Flag(QStringLiteral("kn")), QString());
    EXPECT_FALSE(flags.Flag(QStringLiteral("kn"), SettingRows::Null::AsMissing));
    EXPECT_FALSE(flags.Flag(QStringLiteral("absent")));
}

// A list that offers every row of some keys (a report's options) gets all of them, by key
// without regard to case, then in the table's order; a window holding the rows of a flag as
// a result set reads the same first row.
TEST_F(SettingRowsTest, ListsAndResultSetsReadTheRowsAsStored)
{
    folder->exec(QStringLiteral("DELETE FROM tambahan WHERE status IN ('k1', 'k2', 'k3', 'k4')"));
    folder->exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('Rak', 'k2'), ('Supplier', 'k1'), "
                                "('Rak B', 'K2'), (NULL, 'k3'), ('Lain', 'k4')"));
    const std::vector<std::pair<QString, QString>> expected
        = {{"k1", "Supplier"}, {"k2", "Rak"}, {"K2", "Rak B"}, {"k3", ""}};
    for (const SettingRows& rows : {SettingRows::Fresh(folder->db()), SettingRows::Loaded(folder->db())}) {
        std::vector<std::pair<QString, QString>> listed;
        for (const SettingRows::TextRow& r :
             rows.TextRows({QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3")}))
            listed.push_back({r.key.toString(), r.value.toString()});
        EXPECT_EQ(listed, expected);
    }

    Recordset flag;
    SettingRows::Open(flag, folder->db(), QStringLiteral("KX"));
    EXPECT_EQ(flag.RecordCount(), 2);
    EXPECT_EQ(SettingRows::Loaded(flag).Flag(QStringLiteral("kx")), QStringLiteral("y"));
    Recordset all;
    SettingRows::Open(all, folder->db());
    EXPECT_EQ(all.RecordCount(), folder->db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tambahan")).toInt());
    EXPECT_EQ(SettingRows::Loaded(all).Text(QStringLiteral("tx")), QStringLiteral("Nama Toko"));
}

TEST_F(SettingRowsTest, LoadedRowsKeepTheirValueFreshOnesFollowTheTable)
{
    const SettingRows fresh = SettingRows::Fresh(folder->db());
    const SettingRows loaded = SettingRows::Loaded(folder->db());
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'kx'"));
    EXPECT_EQ(fresh.Flag(QStringLiteral("kx")), QStringLiteral("n"));
    EXPECT_EQ(loaded.Flag(QStringLiteral("kx")), QStringLiteral("y"));
}

}  // namespace
