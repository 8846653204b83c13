#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/CustomerStore.h"
#include "data/Recordset.h"
#include "support/ProgramFolder.h"

namespace {

CustomerRecord Filled(const QString& kode = QStringLiteral("C01"))
{
    CustomerRecord c;
    c.tgl_registrasi = QDate(2026, 12, 1);
    c.kode = kode;
    c.nama = QStringLiteral("Toko O'Brien 50%_");
    c.perkiraan = QStringLiteral("1-1300");
    c.deskripsi = QStringLiteral("Piutang Usaha");
    for (QString* s : {&c.alamat, &c.kota, &c.propinsi, &c.kodepos, &c.kontak, &c.telepon, &c.fax, &c.email,
                       &c.keterangan, &c.kode_sales, &c.nama_sales})
        *s = QStringLiteral("-");
    c.batas_kredit = 1500000;
    return c;
}

class CustomerStoreTest : public ProgramFolderTest {
protected:
    QString dump()
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM pelanggan ORDER BY rowid"), folder->db());
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (const QString& c : rs.ColumnNames()) row << (rs.IsNull(c) ? QStringLiteral("<null>") : rs.Text(c));
            out << row.join(u'|');
        }
        out << folder->scalar("SELECT group_concat(aplikasi || ':' || Status, ',') FROM tambahan").toString();
        out << folder->scalar("SELECT group_concat(nama || ':' || Status, ',') FROM ceksetup").toString();
        return out.join(u'\n');
    }
};

TEST_F(CustomerStoreTest, EveryTestedBoxMustHoldSomething)
{
    EXPECT_FALSE(CustomerStore::Incomplete(Filled()));
    const std::vector<QString CustomerRecord::*> boxes = {
        &CustomerRecord::kode,       &CustomerRecord::nama,      &CustomerRecord::alamat,   &CustomerRecord::perkiraan,
        &CustomerRecord::keterangan, &CustomerRecord::kota,      &CustomerRecord::propinsi, &CustomerRecord::kodepos,
        &CustomerRecord::kontak,     &CustomerRecord::telepon,   &CustomerRecord::fax,      &CustomerRecord::email,
        &CustomerRecord::kode_sales, &CustomerRecord::nama_sales};
    for (auto box : boxes) {
        for (const QString& value : {QString(), QStringLiteral("   ")}) {
            CustomerRecord c = Filled();
            c.*box = value;
            EXPECT_TRUE(CustomerStore::Incomplete(c)) << "'" << value.toStdString() << "'";
        }
    }
    CustomerRecord c = Filled();
    c.batas_kredit.reset();
    EXPECT_TRUE(CustomerStore::Incomplete(c));
    c = Filled();
    c.deskripsi.clear();  // filled together with the account number; not tested
    EXPECT_FALSE(CustomerStore::Incomplete(c));
}

TEST_F(CustomerStoreTest, SaveNewWritesRowLastCodeAndSetupStepTogether)
{
    EXPECT_EQ(CustomerStore::LastCode(folder->db()), "-");  // created when missing
    EXPECT_EQ(CustomerStore::LastCode(folder->db()), "-");
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM tambahan WHERE Status = 'pl'").toInt(), 1);

    CustomerRecord c = Filled(QStringLiteral(" C01 "));
    c.alamat = QString(500, u'x');
    c.nama = QStringLiteral("  Toko O'Brien 50%_ ");
    ASSERT_EQ(CustomerStore::SaveNew(folder->db(), c), CustomerStore::Result::Saved);
    EXPECT_EQ(folder->scalar("SELECT nama FROM pelanggan WHERE kode = 'C01'").toString(), "Toko O'Brien 50%_");
    EXPECT_EQ(folder->scalar("SELECT length(alamat) FROM pelanggan WHERE kode = 'C01'").toInt(), 500);
    EXPECT_EQ(folder->scalar("SELECT Status || status2 FROM pelanggan WHERE kode = 'C01'").toString(), "ba");
    EXPECT_EQ(folder->scalar("SELECT tgl_registrasi FROM pelanggan WHERE kode = 'C01'").toString(), "2026-12-01");
    EXPECT_DOUBLE_EQ(folder->scalar("SELECT batas_kredit FROM pelanggan WHERE kode = 'C01'").toDouble(), 1500000);
    EXPECT_TRUE(folder->scalar("SELECT pass FROM pelanggan WHERE kode = 'C01'").isNull());
    EXPECT_EQ(CustomerStore::LastCode(folder->db()), "C01");
    EXPECT_EQ(folder->scalar("SELECT Status FROM ceksetup WHERE nama = 'pelanggan'").toString(), "s");

    // The same code in other case is a duplicate, found again at the save.
    EXPECT_TRUE(CustomerStore::CodeExists(folder->db(), QStringLiteral("c01")));
    const QString before = dump();
    EXPECT_EQ(CustomerStore::SaveNew(folder->db(), Filled(QStringLiteral("c01"))), CustomerStore::Result::Duplicate);
    EXPECT_EQ(dump(), before);
}

TEST_F(CustomerStoreTest, AnyFailingStepStoresNothing)
{
    struct Case {
        const char* what;
        const char* sabotage;
    } cases[] = {
        {"no last-code row", "DELETE FROM tambahan WHERE Status = 'pl'"},
        {"no set-up row", "DELETE FROM ceksetup WHERE nama = 'pelanggan'"},
        {"trigger", "CREATE TRIGGER t BEFORE INSERT ON pelanggan BEGIN SELECT RAISE(ABORT, 'no'); END"},
    };
    for (const Case& k : cases) {
        folder.reset();
        folder = std::make_unique<ProgramFolder>();
        CustomerStore::LastCode(folder->db());
        folder->exec(k.sabotage);
        const QString before = dump();
        EXPECT_THROW(CustomerStore::SaveNew(folder->db(), Filled()), DbError) << k.what;
        EXPECT_EQ(dump(), before) << k.what;
    }
}

TEST_F(CustomerStoreTest, UpdateWritesItsColumnsOnlyAndRefusesAChangedRow)
{
    folder->exec("INSERT INTO pelanggan (kode, barcode, nama, alamat, tgl_registrasi, batas_kredit, voucher, pass, "
                 "Status, status2) VALUES ('C01', '999', 'Budi', NULL, NULL, 100, 25000, 'Rahasia', 'p', 'a')");
    auto loaded = CustomerStore::Load(folder->db(), QStringLiteral("C01"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->record.alamat, "");
    EXPECT_EQ(loaded->record.tgl_registrasi, QDate(2026, 12, 14));  // a NULL date reads as today
    EXPECT_FALSE(CustomerStore::Load(folder->db(), QStringLiteral("c01")));  // the exact code EDIT read

    // A sale's voucher and a peer's password or barcode change neither refuse nor are overwritten.
    folder->exec("UPDATE pelanggan SET voucher = 1, Status = 'p', pass = 'Baru', barcode = '111' WHERE kode = 'C01'");
    CustomerRecord edited = Filled();
    edited.kode = QStringLiteral("ignored");
    edited.nama = QStringLiteral(" Budi Santoso ");
    edited.aktif = false;
    EXPECT_EQ(CustomerStore::Update(folder->db(), *loaded, edited), CustomerStore::Result::Saved);
    EXPECT_EQ(folder
                  ->scalar("SELECT kode || '|' || nama || '|' || status2 || '|' || Status || '|' || voucher || '|' "
                           "|| pass || '|' || barcode FROM pelanggan WHERE kode = 'C01'")
                  .toString(),
              "C01|Budi Santoso|ta|p|1.0|Baru|111");

    // The row changed since it was loaded: nothing written.
    folder->exec("UPDATE pelanggan SET nama = 'BUDI SANTOSO' WHERE kode = 'C01'");
    EXPECT_EQ(CustomerStore::Update(folder->db(), *loaded, edited), CustomerStore::Result::Changed);
    EXPECT_EQ(folder->scalar("SELECT nama FROM pelanggan WHERE kode = 'C01'").toString(), "BUDI SANTOSO");

    // An emptied limit or name is refused.
    loaded = CustomerStore::Load(folder->db(), QStringLiteral("C01"));
    edited.batas_kredit.reset();
    EXPECT_EQ(CustomerStore::Update(folder->db(), *loaded, edited), CustomerStore::Result::Incomplete);
    edited = Filled();
    edited.nama = QStringLiteral("  ");
    EXPECT_EQ(CustomerStore::Update(folder->db(), *loaded, edited), CustomerStore::Result::Incomplete);
}

TEST_F(CustomerStoreTest, TheCodeCheckUsesTheIndex)
{
    // The statement CodeExists really runs, caught as it starts, is the one explained.
    QStringList run;
    sqlite3* h = folder->db()->handle();
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* st, void*) {
            static_cast<QStringList*>(ctx)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(st))));
            return 0;
        },
        &run);
    const bool exists = CustomerStore::CodeExists(folder->db(), QStringLiteral("C01"));
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    EXPECT_FALSE(exists);
    ASSERT_EQ(run.size(), 1) << run.join(u'\n').toStdString();

    Recordset plan;
    plan.Open(QStringLiteral("EXPLAIN QUERY PLAN ") + run[0], folder->db(), {QStringLiteral("C01")});
    QStringList details;
    for (plan.MoveFirst(); !plan.Eof(); plan.MoveNext()) details << plan.Text(QStringLiteral("detail"));
    const QString all = details.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("USING COVERING INDEX ix_pelanggan_kode"))
                || all.contains(QStringLiteral("USING INDEX ix_pelanggan_kode")))
        << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("SCAN"))) << all.toStdString();
}

}  // namespace
