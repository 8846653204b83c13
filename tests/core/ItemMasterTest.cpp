#include "core/ItemMaster.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <gtest/gtest.h>

#include "data/Connection.h"
#include "platform/StationStore.h"
#include "support/ProgramFolder.h"

namespace {

class ItemMasterTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder->exec(QStringLiteral("delete from barang"));
        folder->exec(QStringLiteral("delete from TBL_GROUP"));
        folder->exec(QStringLiteral("delete from TBL_DEPT"));
        folder->db()->execScript(QStringLiteral(R"(
INSERT INTO barang (kode, barcode, nama, nunit, harga_jual, harga_jual1, harga_jual2, jumlah_akhir, jumlah_etalase, Status)
VALUES ('B02', '8991234567890', 'Sabun 100%', 'PCS', 1500000, 2, 3, 5, 2.5, 'Aktif'),
       ('A01', NULL, 'Teh O''Neil', 'BKS', 2000, 0, 0, 0, 0, 'Aktif'),
       ('C03', 'X_1', 'Kopi', 'PCS', 1000, 0, 0, 1, 1, 'Tidak Aktif'),
       ('D04', '777', 'Gula_Pasir', 'KG', 1000, 0, 0, 1, 1, 'aktif');
INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP) VALUES ('G1', 'MAKANAN'), ('G2', 'MAKANAN'), ('999', 'LAIN');
INSERT INTO TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT) VALUES ('D1', 'G1', 'ROTI');
)"));
    }
    ConnectionPtr db() { return folder->db(); }
    QStringList codes(const std::vector<ItemListRow>& rows)
    {
        QStringList out;
        for (const auto& r : rows) out << r.kode;
        return out;
    }
};

TEST_F(ItemMasterTest, ListShowsActiveItemsByCodeWithStoredValues)
{
    const auto rows = ItemListQuery::All(db());
    EXPECT_EQ(codes(rows), (QStringList {"A01", "B02", "D04"}));
    EXPECT_TRUE(rows[0].barcode.isNull());
    EXPECT_EQ(ItemListQuery::PlainNumber(rows[1].jumlahAkhir), "5");
    EXPECT_EQ(ItemListQuery::PlainNumber(rows[1].jumlahEtalase), "2.5");
    EXPECT_EQ(rows[1].hargaJual, 1500000.0);
}

TEST_F(ItemMasterTest, SearchMatchesCodeNameOrBarcodeLiterally)
{
    const struct {
        QString text;
        QStringList expected;
    } cases[] = {
        {"", {"B02", "A01", "D04"}},  // blanks list every active item, in ID order
        {"   ", {"B02", "A01", "D04"}},
        {"b0", {"B02"}},  // part of a code, case ignored
        {"kopi", {}},  // inactive never listed
        {"x_1", {}},
        {"%", {"B02"}},  // "%" literal
        {"_", {"D04"}},  // "_" literal
        {"o'neil", {"A01"}},  // a quote works
        {"45678", {"B02"}},  // part of a barcode
        {"zzz", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(ItemListQuery::Search(db(), c.text)), c.expected) << c.text.toStdString();
}

NewItem item(const QString& kode)
{
    NewItem n;
    n.kode = kode;
    n.nama = QStringLiteral("  Minyak  ");
    n.hargaBeli = 1250;
    n.hargaJual = 1500;
    n.jumlah = 4;
    n.stokMin = 2;
    n.nunit = QStringLiteral("PCS");
    n.bunit = QStringLiteral("DUS");
    n.konversi = 12;
    return n;
}

TEST_F(ItemMasterTest, NewItemStoresTheRowLastCodeAndSetupStep)
{
    EXPECT_EQ(ItemStore::LastCode(db()), "-");  // created when missing
    ASSERT_EQ(ItemStore::SaveNewItem(db(), item(QStringLiteral(" M1 "))), SaveOutcome::Saved);
    const auto v = [&](const char* col) {
        return folder->scalar(QStringLiteral("select %1 from barang where kode = 'M1'").arg(QLatin1String(col)));
    };
    EXPECT_EQ(v("nama").toString(), "Minyak");
    EXPECT_EQ(v("harga_beli").toDouble(), 1250);
    EXPECT_EQ(v("hpp").toDouble(), 1250);
    EXPECT_EQ(v("jumlah_awal").toDouble(), 4);
    EXPECT_EQ(v("jumlah_akhir").toDouble(), 4);
    EXPECT_EQ(v("jumlah_beli").toDouble(), 4);
    EXPECT_EQ(v("total_beli").toDouble(), 5000);
    EXPECT_EQ(v("Status").toString(), "Aktif");
    EXPECT_EQ(v("KD_GROUP").toString(), "999");
    EXPECT_EQ(v("KD_DEPT").toString(), "999");
    EXPECT_EQ(v("perkiraan_barang").toString(), "01.1301");
    EXPECT_EQ(v("deskripsi_hpp").toString(), "HPP");
    EXPECT_EQ(v("konversi").toDouble(), 12);
    EXPECT_EQ(ItemStore::LastCode(db()), "M1");
    EXPECT_EQ(folder->scalar(QStringLiteral("select Status from ceksetup where nama = 'barang'")).toString(), "s");
    EXPECT_TRUE(ItemStore::CodeExists(db(), QStringLiteral("m1")));

    EXPECT_EQ(ItemStore::SaveNewItem(db(), item(QStringLiteral("m1"))), SaveOutcome::CodeTaken);
    auto empty = item(QStringLiteral("   "));
    EXPECT_EQ(ItemStore::SaveNewItem(db(), empty), SaveOutcome::Incomplete);
    EXPECT_EQ(folder->scalar(QStringLiteral("select count(*) from barang where kode = 'M1'")).toInt(), 1);
}

TEST_F(ItemMasterTest, NewItemFailureAfterTheInsertStoresNothing)
{
    const struct {
        const char* name;
        QString breakIt;
        QString restore;
    } cases[] = {
        {"no setup step row", QStringLiteral("delete from ceksetup where nama = 'barang'"),
         QStringLiteral("insert into ceksetup (nama, Status) values ('barang', 'b')")},
        {"last-code write fails",
         QStringLiteral("create trigger t before update on tambahan begin select raise(abort, 'boom'); end"),
         QStringLiteral("drop trigger t")},
    };
    ItemStore::LastCode(db());
    for (const auto& c : cases) {
        folder->db()->execScript(c.breakIt);
        EXPECT_THROW(ItemStore::SaveNewItem(db(), item(QStringLiteral("M9"))), DbError) << c.name;
        EXPECT_EQ(folder->scalar(QStringLiteral("select count(*) from barang where kode = 'M9'")).toInt(), 0) << c.name;
        EXPECT_EQ(ItemStore::LastCode(db()), "-") << c.name;
        folder->db()->execScript(c.restore);
    }
    EXPECT_EQ(ItemStore::SaveNewItem(db(), item(QStringLiteral("M9"))), SaveOutcome::Saved);
}

TEST_F(ItemMasterTest, GroupsAddRenameDelete)
{
    EXPECT_EQ(GroupStore::Add(db(), "", "X"), SaveOutcome::Incomplete);
    EXPECT_EQ(GroupStore::Add(db(), "  ", "X"), SaveOutcome::Incomplete);
    EXPECT_EQ(GroupStore::Add(db(), "G3", "   "), SaveOutcome::Incomplete);
    EXPECT_EQ(GroupStore::Add(db(), "g1", "Lain"), SaveOutcome::CodeTaken);
    EXPECT_EQ(GroupStore::Add(db(), " G3 ", " MINUMAN "), SaveOutcome::Saved);
    GroupRow g;
    ASSERT_TRUE(GroupStore::Find(db(), "G3", &g));
    EXPECT_EQ(g.nama, "MINUMAN");
    EXPECT_EQ(GroupStore::Rename(db(), "G3", ""), SaveOutcome::Incomplete);
    EXPECT_EQ(GroupStore::Rename(db(), "G9", "X"), SaveOutcome::NotFound);
    EXPECT_EQ(GroupStore::Rename(db(), "G3", "SUSU"), SaveOutcome::Saved);
    EXPECT_EQ(GroupStore::Search(db(), "us").size(), 1u);
    EXPECT_EQ(GroupStore::Delete(db(), "G9"), SaveOutcome::NotFound);
    EXPECT_EQ(GroupStore::Delete(db(), "G1"), SaveOutcome::Saved);
    EXPECT_EQ(folder->scalar(QStringLiteral("select count(*) from TBL_DEPT where CODE_GROUP = 'G1'")).toInt(), 1);
    EXPECT_EQ(GroupStore::Count(db()), 3);
}

TEST_F(ItemMasterTest, DepartmentsCheckGroupCodeAndName)
{
    const struct {
        DeptRow row;
        SaveOutcome expected;
    } cases[] = {
        {{"", "G1", "X"}, SaveOutcome::Incomplete},
        {{"D2", "G1", " "}, SaveOutcome::Incomplete},
        {{"D2", "GX", "KUE"}, SaveOutcome::NoGroup},
        {{"d1", "G1", "KUE"}, SaveOutcome::CodeTaken},  // same code, same group
        {{"D1", "G2", "KUE"}, SaveOutcome::Saved},  // same code, other group
        {{"D3", "G1", "roti"}, SaveOutcome::NameTaken},  // same name, same group
        {{"D3", "G2", "ROTI"}, SaveOutcome::Saved},  // same name, other group
    };
    for (const auto& c : cases) EXPECT_EQ(DeptStore::Add(db(), c.row), c.expected) << c.row.kode.toStdString();
    EXPECT_EQ(DeptStore::Rename(db(), {"D1", "G2", "ROTI"}), SaveOutcome::NameTaken);
    EXPECT_EQ(DeptStore::Rename(db(), {"D9", "G2", "X"}), SaveOutcome::NotFound);
    EXPECT_EQ(DeptStore::Rename(db(), {"D1", "G2", "KUE KERING"}), SaveOutcome::Saved);
    EXPECT_EQ(DeptStore::Search(db(), "kering").size(), 1u);
    EXPECT_EQ(DeptStore::Search(db(), "G2").size(), 0u);  // the group code is not searched
    EXPECT_EQ(DeptStore::Delete(db(), "D1", "G1"), SaveOutcome::Saved);
    EXPECT_EQ(DeptStore::Delete(db(), "D1", "G1"), SaveOutcome::NotFound);
}

TEST_F(ItemMasterTest, DeletedItemsOncePerCodeAndName)
{
    EXPECT_TRUE(DeletedItems(db()).empty());
    folder->db()->execScript(QStringLiteral(R"(
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, status) VALUES
 ('1', 'Z1', 'LAMA', 'x'), ('2', 'Z1', 'LAMA', 'x'), ('3', 'Z1', 'BARU', 'x'), ('4', 'Z2', 'ADA', 's');
)"));
    EXPECT_EQ(DeletedItems(db()).size(), 2u);
}

const char* const kItemWorkerDb = "KV_ITEM_WORKER_DB";
const int kRaceCodes = 150;

// A second station: saves the same new codes as the other one, as fast as it can, and
// prints how many of them it stored.
TEST(ItemWorker, Run)
{
    const QString path = qEnvironmentVariable(kItemWorkerDb);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the two-station item test";
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    int saved = 0;
    for (int i = 0; i < kRaceCodes; ++i) {
        const SaveOutcome r = ItemStore::SaveNewItem(db, item(QStringLiteral("R%1").arg(i)));
        if (r == SaveOutcome::Saved)
            ++saved;
        else
            ASSERT_EQ(r, SaveOutcome::CodeTaken) << i;
    }
    std::printf("saved=%d\n", saved);
}

TEST_F(ItemMasterTest, TwoStationsSavingOneCodeStoreOneRow)
{
    ItemStore::LastCode(db());
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kItemWorkerDb), folder->databasePath());
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ItemWorker.*")});
        ASSERT_TRUE(p->waitForStarted(kHangMs));
        procs.push_back(std::move(p));
    }
    int saved = 0;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(kHangMs));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        const auto m = QRegularExpression(QStringLiteral("saved=(\\d+)")).match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        saved += m.captured(1).toInt();
    }
    EXPECT_EQ(saved, kRaceCodes);
    EXPECT_EQ(folder
                  ->scalar(QStringLiteral("select count(*) || '/' || count(distinct kode) from barang "
                                          "where kode like 'R%'"))
                  .toString(),
              QStringLiteral("%1/%1").arg(kRaceCodes));
}

}  // namespace
