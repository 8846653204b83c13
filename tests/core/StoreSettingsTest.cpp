#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <sqlite3.h>

#include "core/GlobalSettings.h"
#include "core/StationSettings.h"
#include "core/StoreSettings.h"
#include "platform/StationStore.h"
#include "support/ProgramFolder.h"

namespace {

const char* kCreated[] = {"h1", "h2", "h3", "k1", "k2", "k3", "st"};
const char* kCreatedFlags[] = {"kembalian", "closing", "statusppn", "lockvoucher", "autoubahharga", "tmbg",
                               "tkd1",      "tkd2",    "thrg",      "thrg1",       "thrg2",         "duration"};

class StoreSettingsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::reset();
        RegCreateKeyPath(StationSettingsKey());
        station = std::make_unique<StationStore>(folder->stationPath());
    }

    void loadOnce() { StoreSettings::Load(folder->db(), *station); }

    // Leaves only the rows that must exist.
    void dropCreatableRows()
    {
        for (const char* k : kCreated) folder->exec(QStringLiteral("DELETE FROM tambahan WHERE status = ?"), {k});
        for (const char* k : kCreatedFlags)
            folder->exec(QStringLiteral("DELETE FROM tambahan WHERE aplikasi = ?"), {k});
        folder->exec(QStringLiteral("DELETE FROM penghubung1 WHERE kode IN ('bgr', 'im1', 'im2', 'im3')"));
    }

    int count(const QString& table) const { return folder->scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    QString flag(const char* key) const
    {
        return folder
            ->scalar(QStringLiteral("SELECT Status FROM tambahan WHERE aplikasi = ? ORDER BY rowid LIMIT 1"), {key})
            .toString();
    }
    QString text(const char* key) const
    {
        return folder
            ->scalar(QStringLiteral("SELECT aplikasi FROM tambahan WHERE status = ? ORDER BY rowid LIMIT 1"), {key})
            .toString();
    }

    // A complete, valid set of values.
    StoreSettingsValues filled()
    {
        StoreSettingsValues v = StoreSettings::Load(folder->db(), *station);
        v.accounts[0] = {QStringLiteral("1-1100"), QStringLiteral("KAS KECIL")};
        v.accounts[1] = {QStringLiteral("6-1000"), QStringLiteral("BIAYA DISKON")};
        return v;
    }

    QByteArray stationFile() const
    {
        QFile f(folder->stationPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QString dump() const
    {
        QString out;
        for (const char* sql : {"SELECT aplikasi, Status FROM tambahan ORDER BY rowid",
                                "SELECT kode, nomor, deskripsi FROM penghubung1 ORDER BY rowid"}) {
            Statement st(*folder->db(), QString::fromLatin1(sql));
            while (st.step())
                for (int i = 0; i < 3 && i < sqlite3_column_count(st.get()); ++i)
                    out += Connection::columnValue(st.get(), i).toString() + u'|';
        }
        return out;
    }

    std::unique_ptr<StationStore> station;
};

TEST_F(StoreSettingsTest, LoadCompletesADatabaseOnceAndShowsTheDefaults)
{
    dropCreatableRows();
    const int tambahan = count(QStringLiteral("tambahan"));
    const int links = count(QStringLiteral("penghubung1"));

    StoreSettingsValues v = StoreSettings::Load(folder->db(), *station);
    EXPECT_EQ(count(QStringLiteral("tambahan")), tambahan + 19);
    EXPECT_EQ(count(QStringLiteral("penghubung1")), links + 4);
    EXPECT_EQ(v.h1, QStringLiteral("Cover"));
    EXPECT_EQ(v.k3, QStringLiteral("Expired (MMYY)"));
    EXPECT_EQ(v.st, QStringLiteral("***Terima Kasih****Sudah Berbelanja*"));
    EXPECT_FALSE(v.tmbg);
    EXPECT_TRUE(v.thrgIsPrice);
    EXPECT_EQ(v.tkd2, QStringLiteral("6"));
    EXPECT_EQ(v.duration, QStringLiteral("3"));
    EXPECT_EQ(v.pictures[0], QStringLiteral("-"));
    EXPECT_FALSE(v.poleDisplay);
    EXPECT_EQ(v.commPD, QStringLiteral("COM3"));

    StoreSettings::Load(folder->db(), *station);
    EXPECT_EQ(count(QStringLiteral("tambahan")), tambahan + 19);
    EXPECT_EQ(count(QStringLiteral("penghubung1")), links + 4);
}

TEST_F(StoreSettingsTest, ShowRules)
{
    struct Case {
        const char* closing;
        const char* thrg;
        const char* pole;
        const char* port;
        bool closingOn, price, poleOn;
        const char* portShown;
    };
    const Case cases[] = {
        {"N", "Y", "y", "COM12", true, false, true, "COM12"},
        {"", "", "yes", "USB", true, false, true, "USB"},
        {"n", "y", "Y", "COM5", false, true, false, "COM3"},
        {"y", "n", "n", "COM5", true, false, false, "COM3"},
    };
    for (const Case& c : cases) {
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = ? WHERE aplikasi = 'closing'"), {c.closing});
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = ? WHERE aplikasi = 'thrg'"), {c.thrg});
        station->write(StationSettingsKey(), {{"PoleDisplay", c.pole}, {"CommPD", c.port}});
        const StoreSettingsValues v = StoreSettings::Load(folder->db(), *station);
        EXPECT_EQ(v.closing, c.closingOn) << c.closing;
        EXPECT_EQ(v.thrgIsPrice, c.price) << c.thrg;
        EXPECT_EQ(v.poleDisplay, c.poleOn) << c.pole;
        EXPECT_EQ(v.commPD, QString::fromLatin1(c.portShown)) << c.port;
    }
    // A key held twice: the first row counts.
    folder->exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('Kedua', 'h1')"));
    EXPECT_EQ(StoreSettings::Load(folder->db(), *station).h1, QStringLiteral("Cover"));
}

TEST_F(StoreSettingsTest, FullSaveStoresRowsStationValuesAndMirrors)
{
    StoreSettingsValues v = filled();
    v.accounts[7] = {QStringLiteral("6-2000"), QStringLiteral("BIAYA VOUCHER")};
    v.h2 = QStringLiteral("Grosir");
    v.poleDisplay = true;
    v.commPD = QStringLiteral("com2");
    v.st = QStringLiteral("Selamat Datang");
    v.tmbg = true;
    v.thrgIsPrice = false;
    v.tkd1 = QStringLiteral("2");
    v.ppncashier = QStringLiteral("12");
    v.pricesIncludeVat = false;
    v.duration = QStringLiteral("0");
    GlobalSettings& gs = GlobalSettings::instance();

    const StoreSettingsSaveResult r = StoreSettings::Save(folder->db(), *station, v, gs);
    ASSERT_EQ(r.outcome, StoreSettingsSaveResult::Outcome::Saved) << r.message.toStdString();
    EXPECT_FALSE(r.portRejected);
    EXPECT_TRUE(r.stationError.isEmpty());
    EXPECT_EQ(folder->scalar("SELECT nomor || '/' || deskripsi FROM penghubung1 WHERE kode = 'kas'").toString(),
              QStringLiteral("1-1100/KAS KECIL"));
    EXPECT_EQ(folder->scalar("SELECT nomor FROM penghubung1 WHERE kode = 'bvc'").toString(), QStringLiteral("6-2000"));
    EXPECT_EQ(text("h2"), QStringLiteral("Grosir"));
    EXPECT_EQ(text("st"), QStringLiteral("Selamat Datang"));
    EXPECT_EQ(flag("tmbg"), QStringLiteral("y"));
    EXPECT_EQ(flag("thrg"), QStringLiteral("n"));
    EXPECT_EQ(flag("ppncashier"), QStringLiteral("12"));
    EXPECT_EQ(flag("includeppn"), QStringLiteral("n"));
    EXPECT_EQ(flag("duration"), QStringLiteral("0"));
    EXPECT_EQ(station->read(StationSettingsKey(), "PoleDisplay"), QStringLiteral("y"));
    EXPECT_EQ(station->read(StationSettingsKey(), "CommPD"), QStringLiteral("COM2"));
    EXPECT_TRUE(gs.CheckPosi);
    EXPECT_EQ(gs.ComPosi, QStringLiteral("COM2"));
    EXPECT_EQ(gs.PosiScroll, QStringLiteral("Selamat Datang"));
    EXPECT_TRUE(gs.ScaleBarcodesEnabled);
    EXPECT_FALSE(gs.Checktharga);
    EXPECT_EQ(gs.tkd1, QStringLiteral("2"));
}

TEST_F(StoreSettingsTest, RefusalsStoreNothing)
{
    struct Case {
        std::function<void(StoreSettingsValues&)> edit;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {[](auto& v) { v.accounts[1].deskripsi.clear(); }, "Masih ada data yang belum diisi!", "t4"},
        {[](auto& v) { v.h3.clear(); }, "Masih ada data yang belum diisi!", "Text4"},
        {[](auto& v) { v.ppncashier.clear(); }, "Silahkan isi PPN terlebih dahulu !", "txtPPN"},
        {[](auto& v) { v.barcode = "0"; }, "Maaf, isian Panjang Barcode harus angka 1 sampai 99 !", "Text1"},
        {[](auto& v) { v.tkd2 = "-"; }, "Maaf, isian panjang kode barang harus angka 1 sampai 99 !", "Text8"},
        {[](auto& v) { v.thrg1 = "1.5"; }, "Maaf, isian mulai digit harga / qty harus angka 1 sampai 99 !", "Text9"},
        {[](auto& v) { v.duration = "abc"; }, "Maaf, isian Durasi harus angka 0 sampai 99 !", "Text15"},
        {[](auto& v) { v.ppncashier = "101"; }, "Maaf, isian PPN harus angka 0 sampai 100 !", "txtPPN"},
    };
    loadOnce();
    const QString before = dump();
    const QByteArray stationBefore = stationFile();
    for (const Case& c : cases) {
        StoreSettingsValues v = filled();
        c.edit(v);
        const auto r = StoreSettings::Save(folder->db(), *station, v, GlobalSettings::instance());
        EXPECT_EQ(r.outcome, StoreSettingsSaveResult::Outcome::Refused);
        EXPECT_EQ(r.message, QString::fromLatin1(c.message));
        EXPECT_EQ(r.focus, QString::fromLatin1(c.focus));
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(stationFile(), stationBefore);
    }
    // A missing account link row.
    folder->exec(QStringLiteral("DELETE FROM penghubung1 WHERE kode = 'vch'"));
    const QString withoutVch = dump();
    const auto r = StoreSettings::Save(folder->db(), *station, filled(), GlobalSettings::instance());
    EXPECT_EQ(r.message, QStringLiteral("Perkiraan penghubung 'vch' tidak ada di database !"));
    EXPECT_EQ(dump(), withoutVch);
}

TEST_F(StoreSettingsTest, OnlyKasAndDskRequiredEmptyIdleTextAndVatOff)
{
    folder->exec(QStringLiteral("DELETE FROM tambahan WHERE aplikasi = 'barcode'"));  // added by the save
    StoreSettingsValues v = filled();
    for (size_t i = 2; i < 8; ++i) v.accounts[i] = {};
    v.barcode = QStringLiteral("8");
    v.st.clear();
    v.statusppn = false;
    v.ppncashier.clear();
    const auto r = StoreSettings::Save(folder->db(), *station, v, GlobalSettings::instance());
    ASSERT_EQ(r.outcome, StoreSettingsSaveResult::Outcome::Saved) << r.message.toStdString();
    EXPECT_EQ(r.idleTextShown, QStringLiteral("-"));
    EXPECT_EQ(GlobalSettings::instance().PosiScroll, QStringLiteral("-"));
    EXPECT_EQ(text("st"), QStringLiteral("***Terima Kasih****Sudah Berbelanja*"));
    EXPECT_EQ(flag("statusppn"), QStringLiteral("n"));
    EXPECT_EQ(flag("ppncashier"), QStringLiteral("11"));
    EXPECT_EQ(flag("barcode"), QStringLiteral("8"));
    EXPECT_EQ(folder->scalar("SELECT nomor FROM penghubung1 WHERE kode = 'dbt'").toString(), QString());
}

TEST_F(StoreSettingsTest, PortTexts)
{
    station->write(StationSettingsKey(), {{"CommPD", "COM1"}});
    struct Case {
        const char* typed;
        const char* stored;
        bool rejected;
    };
    const Case cases[] = {{"com2", "COM2", false}, {"usb", "USB", false}, {"LPT1", "COM2", true},
                          {"COMX", "COM2", true},  {"COM", "COM2", true}, {"COM12", "COM12", false}};
    for (const Case& c : cases) {
        StoreSettingsValues v = filled();
        v.poleDisplay = true;
        v.commPD = QString::fromLatin1(c.typed);
        const auto r = StoreSettings::Save(folder->db(), *station, v, GlobalSettings::instance());
        EXPECT_EQ(r.outcome, StoreSettingsSaveResult::Outcome::Saved);
        EXPECT_EQ(r.portRejected, c.rejected) << c.typed;
        if (!c.rejected) {
            EXPECT_EQ(station->read(StationSettingsKey(), "CommPD"), QString::fromLatin1(c.stored));
            station->write(StationSettingsKey(), {{"CommPD", "COM2"}});
            GlobalSettings::instance().ComPosi = QStringLiteral("COM2");
        } else {
            EXPECT_EQ(station->read(StationSettingsKey(), "CommPD"), QStringLiteral("COM2")) << c.typed;
            EXPECT_EQ(GlobalSettings::instance().ComPosi, QStringLiteral("COM2"));
            EXPECT_EQ(station->read(StationSettingsKey(), "PoleDisplay"), QStringLiteral("y"));
        }
    }
}

TEST_F(StoreSettingsTest, AFailingUpdateChangesNothing)
{
    loadOnce();
    const QString before = dump();
    for (const char* trigger :
         {"CREATE TRIGGER fail BEFORE UPDATE ON penghubung1 WHEN NEW.kode = 'ppn' BEGIN SELECT RAISE(ABORT, 'x'); END",
          "CREATE TRIGGER fail BEFORE UPDATE ON tambahan WHEN NEW.aplikasi = 'duration' BEGIN SELECT RAISE(ABORT, "
          "'x'); END"}) {
        folder->exec(QString::fromLatin1(trigger));
        StoreSettingsValues v = filled();
        v.h1 = QStringLiteral("Baru");
        v.poleDisplay = false;
        const QByteArray stationBefore = stationFile();
        const auto r = StoreSettings::Save(folder->db(), *station, v, GlobalSettings::instance());
        EXPECT_EQ(r.outcome, StoreSettingsSaveResult::Outcome::DatabaseFailed);
        EXPECT_EQ(r.message, QStringLiteral("Proses penyimpanan gagal!"));
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(stationFile(), stationBefore);
        EXPECT_TRUE(GlobalSettings::instance().CheckPosi);
        folder->exec(QStringLiteral("DROP TRIGGER fail"));
    }
}

TEST_F(StoreSettingsTest, AnUnwritableStationFileKeepsTheRows)
{
    QFile::remove(folder->stationPath());  // the key is gone: nothing can be written into it
    StoreSettingsValues v = filled();
    v.h1 = QStringLiteral("Baru");
    v.poleDisplay = true;
    const auto r = StoreSettings::Save(folder->db(), *station, v, GlobalSettings::instance());
    EXPECT_EQ(r.outcome, StoreSettingsSaveResult::Outcome::Saved);
    EXPECT_TRUE(r.stationError.startsWith("Pengaturan komputer ini gagal disimpan: " + folder->stationPath() + ": "))
        << r.stationError.toStdString();
    EXPECT_EQ(text("h1"), QStringLiteral("Baru"));
    EXPECT_TRUE(GlobalSettings::instance().CheckPosi);
}

}  // namespace
