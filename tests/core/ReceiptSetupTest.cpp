#include <gtest/gtest.h>

#include <functional>

#include "core/GlobalSettings.h"
#include "core/ReceiptSetup.h"
#include "core/StationSettings.h"
#include "platform/StationStore.h"
#include "support/ProgramFolder.h"

namespace {

class ReceiptSetupTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::reset();
        RegCreateKeyPath(StationSettingsKey());
        station = std::make_unique<StationStore>(folder->stationPath());
    }
    ReceiptSetupValues direct()
    {
        ReceiptSetupValues v;
        v.direct = true;
        v.spasi = "3";
        v.kodedraw = "5";
        v.kodecut = "3";
        v.cd = {"27", "112", "48", "25", "250"};
        v.cp = {"27", "100", "48", "0", "0"};
        return v;
    }
    std::unique_ptr<StationStore> station;
};

TEST_F(ReceiptSetupTest, LoadReadsTheFirstRowAndTheStationSwitches)
{
    folder->exec(QStringLiteral("DELETE FROM setupr"));
    folder->exec(QStringLiteral("INSERT INTO setupr (h1, h2, h3, f1, f2, f3) VALUES ('A', NULL, ' ', 'B', 'C', 'D'), "
                                "('X', 'X', 'X', 'X', 'X', 'X')"));
    GlobalSettings s;
    s.SPreview = false;
    s.D4 = true;
    s.chkPrinter80 = true;
    const ReceiptSetupValues v = ReceiptSetup::Load(folder->db(), s);
    EXPECT_TRUE(v.hasRow);
    EXPECT_EQ(v.lines, (std::array<QString, 6> {"A", "", " ", "B", "C", "D"}));
    EXPECT_TRUE(v.direct);
    EXPECT_TRUE(v.print80);
    EXPECT_FALSE(v.miniprint);  // both on: 80 mm wins

    s.SPreview = true;
    s.D3 = true;
    const ReceiptSetupValues preview = ReceiptSetup::Load(folder->db(), s);
    EXPECT_FALSE(preview.direct);
    EXPECT_FALSE(preview.drawer);
    EXPECT_FALSE(preview.print80);
}

TEST_F(ReceiptSetupTest, DirectChecksRefuseBeforeAnythingIsStored)
{
    struct Case {
        std::function<void(ReceiptSetupValues&)> edit;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {[](auto& v) { v.spasi = "100"; }, "Maaf, jarak spasi antar nota harus di antara 0 dan 99 !", "Text7"},
        {[](auto& v) { v.spasi = ""; }, "Maaf, jarak spasi antar nota harus di antara 0 dan 99 !", "Text7"},
        {[](auto& v) { v.kodedraw = "6"; }, "Maaf, jumlah kode Cash Drawer harus di antara 0 dan 5 !", "Text8"},
        {[](auto& v) { v.kodecut = "-"; }, "Maaf, jumlah kode Cutting Paper harus di antara 0 dan 5 !", "Text9"},
        {[](auto& v) { v.cd[4] = "1.5"; }, "Maaf, kode printer CD5 harus di antara 0 dan 255 !", "tCD5"},
        {[](auto& v) { v.cp[0] = "-1"; }, "Maaf, kode printer CP1 harus di antara 0 dan 255 !", "tCP1"},
    };
    const QVariant rows = folder->scalar(QStringLiteral("SELECT group_concat(h1) FROM setupr"));
    for (const Case& c : cases) {
        ReceiptSetupValues v = direct();
        v.lines[0] = "BARU";
        c.edit(v);
        const auto r = ReceiptSetup::Save(folder->db(), *station, v, GlobalSettings::instance());
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.message, QString::fromLatin1(c.message));
        EXPECT_EQ(r.focus, QString::fromLatin1(c.focus));
        EXPECT_EQ(folder->scalar(QStringLiteral("SELECT group_concat(h1) FROM setupr")), rows);
        EXPECT_FALSE(station->read(StationSettingsKey(), "Cetak").has_value());
    }
}

TEST_F(ReceiptSetupTest, AFailingRowWriteStoresNoStationValue)
{
    folder->exec(
        QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON setupr BEGIN SELECT RAISE(ABORT, 'ditolak'); END"));
    folder->exec(
        QStringLiteral("CREATE TRIGGER fail2 BEFORE INSERT ON setupr BEGIN SELECT RAISE(ABORT, 'ditolak'); END"));
    const auto r = ReceiptSetup::Save(folder->db(), *station, direct(), GlobalSettings::instance());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, QStringLiteral("Proses penyimpanan gagal!"));
    EXPECT_TRUE(r.cause.contains(QStringLiteral("ditolak")));
    EXPECT_FALSE(station->read(StationSettingsKey(), "Cetak").has_value());
    EXPECT_EQ(GlobalSettings::instance().spasi, GlobalSettings().spasi);
}

}  // namespace
