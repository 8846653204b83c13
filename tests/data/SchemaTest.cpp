// The built databases (the sample kelvorant.mdb and the template New/data.mdb): every table
// and column with its declared kind, the rows every database must hold, the order of the
// settings rows the login depends on, the first user, and what sets the two apart.
// Read with the raw engine so the check does not depend on the data layer.
#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const char* const kKey = "QUALMPASTEK";

// Kinds: T text (also flags), N number, W whole number, A automatic number, D date, H time,
// DT date and time. The kind decides how the data layer converts a value.
struct TableSpec {
    const char* table;
    const char* columns;  // "name:kind name:kind ..."
};

const TableSpec kTables[] = {
    // Sales, held sales, journals and money owed.
    {"TBL_TRANSAKSI",
     "NUM:A KD_TRANSAKSI:T TGL_TRANSAKSI:D waktu:H KD_KASIR:T kd_pelanggan:T pelanggan:T "
     "KD_SALES:T total:N ppn:N hpp:N dibayar:N kembali:N pembayaran:N nilaidiscglobal:N "
     "kembalidisc:N voucher:N cara_bayar:T keterangan:T keterangan2:T Status:T Closing:T retur_dari:T"},
    {"TDL_DETAILTRANSAKSI",
     "ID:A KD_TRANSAKSI:T kode:T nama:T jumlah_barang:N satuan:T HARGA_BARANG:N discount:N "
     "hpp:N ppn:N konsinyasi:T kd_pemasok:T waktu:H sisa:N Status:T"},
    {"TBL_TRANSAKSIHIS",
     "NUM:A KD_TRANSAKSI:T TGL_TRANSAKSI:D waktu:H KD_KASIR:T kd_pelanggan:T pelanggan:T "
     "KD_SALES:T total:N ppn:N hpp:N dibayar:N kembali:N pembayaran:N nilaidiscglobal:N "
     "kembalidisc:N voucher:N cara_bayar:T keterangan:T keterangan2:T Status:T Closing:T retur_dari:T"},
    {"TDL_DETAILTRANSAKSIHIS",
     "ID:A KD_TRANSAKSI:T kode:T nama:T jumlah_barang:N satuan:T HARGA_BARANG:N discount:N "
     "hpp:N ppn:N konsinyasi:T kd_pemasok:T waktu:H sisa:N Status:T"},
    {"TBL_TRANSAKSIPEND",
     "KD_TRANSAKSI:T TGL_TRANSAKSI:D waktu:H KD_KASIR:T kd_pelanggan:T pelanggan:T KD_SALES:T "
     "batas_kredit:N piutang:N total:N ppn:N kembali:W baris:W jumlah:W Status:T"},
    {"TDL_DETAILTRANSAKSIPEND",
     "ID:A KD_TRANSAKSI:T kode:T nama:T jumlah_barang:N satuan:T HARGA_BARANG:N discount:N "
     "total:N hpp:N ppn:T hppsatuan:N ppnsatuan:N konsinyasi:T kd_pemasok:T"},
    {"dpenjualan_temp", "ID:A nomor:T brs:W kode:T nama:T jumlah:N satuan:T harga:N total:N kasir:T simpan:T Update:T"},
    {"dpenjualan_hapus",
     "id:A nomor:T brs:W kode:T nama:T jumlah:N satuan:T harga:N total:N kasir:T simpan:T "
     "Update:T jam:H tanggal:D"},
    {"shift",
     "tgl:D kasir:T saldo_awal:N jml_struk:W jual:N ppn:N tot_jual:N fisik:N tunai:N disc:N "
     "hutang:N Debit:N credit:N voucher:N lain:N variance:N"},
    {"cekhpp",
     "kode:T nama:T kode_pelanggan:T pelanggan:T jumlah:N satuan:T hpp:N harga_jual:N "
     "jumlah_gudang:N beli:N satuan_gudang:T Status:T"},
    {"piutang",
     "nomor:T tanggal:D kode_pelanggan:T nama_pelanggan:T no_ref:T keterangan:T jatuh_tempo:D "
     "debet:N kredit:N sisa:N angs:W angs_ke:W nilai_pot:N Status:T"},
    {"dtrpiutang", "nomor:T tanggal:D kode_pelanggan:T nama_pelanggan:T no_ref:T keterangan:T debet:N"},
    {"hutang",
     "nomor:T tanggal:D no_ref:T kode_pemasok:T nama_pemasok:T keterangan:T kredit:N sisa:N "
     "jatuh_tempo:D Status:T"},
    {"dtrhutang", "nomor:T tanggal:D kode_pemasok:T nama_pemasok:T no_ref:T keterangan:T kredit:N"},
    {"pemasok", "kode:T nama:T"},
    {"voucher", "id:A nomor:T tanggal:D kode_pelanggan:T nama_pelanggan:T ket:T Mutasi:N sisa:N"},
    {"hpenjualan", ""},  // the back-office program's columns: only the table must exist
    {"dpenjualan", ""},
    // Items, customers, users and the save lock.
    {"barang",
     "ID:A kode:T barcode:T nama:T nunit:T bunit:T konversi:N harga_beli:N hpp:N harga_jual:N "
     "harga_jual1:N harga_jual2:N harga_jualBig:N harga_jualBig2:N harga_jualBig3:N discount:N "
     "ppn:T konsinyasi:T kd_pemasok:T jumlah_etalase:N jumlah_akhir:N jumlah_awal:N "
     "jumlah_beli:N total_beli:N keluar:N stok_min:N Status:T KD_GROUP:T KD_DEPT:T "
     "keterangan1:T keterangan2:T keterangan3:T perkiraan_barang:T deskripsi_barang:T "
     "perkiraan_pendapatan:T deskripsi_pendapatan:T perkiraan_hpp:T deskripsi_hpp:T manual:N"},
    {"keluar_masuk2",
     "id:A inv_code:T tanggal:D waktu:H no_ref:T nama:T namaP:T satuan:T keluar:N masuk:N "
     "harga:N sisa:N"},
    {"TBL_GROUP", "KD_GROUP:T NM_GROUP:T JUMLAH_DEPT:W jumlah_barang:W"},
    {"TBL_DEPT", "CODE_DEPT:T CODE_GROUP:T NAMA_DEPT:T jumlah_barang:W"},
    {"pelanggan",
     "kode:T barcode:T nama:T kontak:T alamat:T kota:T propinsi:T kodepos:T telepon:T fax:T "
     "email:T tgl_registrasi:D batas_kredit:N kode_sales:T nama_sales:T perkiraan:T "
     "deskripsi:T keterangan:T voucher:N pass:T Status:T status2:T"},
    {"debitcard", "kode:T nama:T jenis:T"},
    {"user1", "User:T user_id:T Password:T Flag:T kelompok:T"},
    {"hitung", "user_id:T ST:W RN:W PN:W"},
    {"status", "transaksi:T Status:T"},
    {"reset_log", "tanggal:DT oleh:T alasan:T modul:T"},
    // Settings, administration, templates and report scratch tables.
    {"tambahan", "aplikasi:T Status:T"},
    {"setupr", "h1:T h2:T h3:T f1:T f2:T f3:T"},
    {"penghubung1", "kode:T nomor:T deskripsi:T"},
    {"jumlahakhir", "Status:T"},
    {"perusahaan", "nama:T alamat:T telepon:T fax:T"},
    {"laporanr", "kode:T laporan:T grup:T jenis:T"},
    {"ceksetup", "nama:T Status:T"},
    {"coa",
     "perkiraan:T deskripsi:T tingkat:T grup:T grup2 grup3 kode kode2:T saldo saldo1 saldo2 "
     "saldo3 debet debet1 debet2 debet3 kredit kredit1 kredit2 kredit3 b1 b2 b3 b4 b5 b6 b7 "
     "b8 b9 b10 b11 b12 tahun Link"},
    {"penghubung", "kode:T perkiraan:T deskripsi:T"},
    {"coa_template",
     "perkiraan:T deskripsi:T tingkat:T grup:T grup2 grup3 kode kode2:T saldo saldo1 saldo2 "
     "saldo3 debet debet1 debet2 debet3 kredit kredit1 kredit2 kredit3 b1 b2 b3 b4 b5 b6 b7 "
     "b8 b9 b10 b11 b12 tahun Link kodecoa:T"},
    {"penghubung_template", "kode:T perkiraan:T deskripsi:T kodecoa:T"},
    {"penghubung1_template", "kode:T nomor:T deskripsi:T kodecoa:T"},
    {"TBL_DEPT_template", "CODE_DEPT:T CODE_GROUP:T NAMA_DEPT:T jumlah_barang:W kodecoa:T"},
    {"TBL_GROUP_template", "KD_GROUP:T NM_GROUP:T JUMLAH_DEPT:W jumlah_barang:W kodecoa:T"},
    {"penjualan", "kode:T nama:T satuan:T beli:N jual:N total:N Nilai:N etalase:N barcode:T"},
    {"temp_report", "t1:T t2:T n1:N"},
};

// Rows every database must hold: a query and the text it must answer (values compared with
// regard to case: readers test "y" and "n" exactly).
struct RequiredRow {
    const char* what;
    const char* sql;
    const char* expected;
};

const RequiredRow kRequiredRows[] = {
    {"save lock", "select Status from status where transaksi = 'simpan'", "y"},
    {"save lock once", "select count(*) from status where transaksi = 'simpan'", "1"},
    {"one company row", "select count(*) from perusahaan", "1"},
    {"one stock-limit row", "select count(*) from jumlahakhir", "1"},
    {"one receipt text row", "select count(*) from setupr", "1"},
    {"setup step barang", "select Status from ceksetup where nama = 'barang'", "b"},
    {"setup step pelanggan", "select Status from ceksetup where nama = 'pelanggan'", "b"},
    {"walk-in customer", "select status2 from pelanggan where upper(trim(kode)) in ('0000', 'CASH')", "a"},
    {"a cashier user with its counters at 0",
     "select count(*) from user1 u join hitung h on h.user_id = u.user_id "
     "where u.kelompok = 'r' and h.ST = 0 and h.RN = 0 and h.PN = 0",
     "1"},
};

// Flag rows (key in aplikasi) with the value the creating window writes; nullptr where the
// value is the store's own choice and only the row must exist.
const std::pair<const char*, const char*> kFlagRows[] = {
    {"retail", nullptr},     {"kembalian", "y"},      {"closing", "y"},     {"statusppn", "y"},
    {"ppncashier", nullptr}, {"includeppn", nullptr}, {"barcode", nullptr}, {"pascas", nullptr},
    {"cekharga", nullptr},   {"ubahharga", nullptr},  {"lockvoucher", "y"}, {"autoubahharga", "y"},
    {"tmbg", "n"},           {"tkd1", "1"},           {"tkd2", "6"},        {"thrg", "y"},
    {"thrg1", "7"},          {"thrg2", "6"},          {"duration", "3"},
};
// Text rows (key in Status) with the settings window's first value.
const std::pair<const char*, const char*> kTextRows[] = {
    {"h1", "Cover"},
    {"h2", "Harga Jual 1"},
    {"h3", "Harga Jual 2"},
    {"k1", "Kode Pemasok"},
    {"k2", "Kode Letak Rak"},
    {"k3", "Expired (MMYY)"},
    {"st", "***Terima Kasih****Sudah Berbelanja*"},
    {"op", nullptr},
};
const char* const kAccountLinks[] = {"kas", "dsk", "dbt", "krd", "lln", "ppn", "vch", "bvc"};

std::vector<std::pair<std::string, std::string>> parseColumns(const char* spec)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(spec);
    std::string word;
    while (in >> word) {
        auto colon = word.find(':');
        out.emplace_back(word.substr(0, colon), colon == std::string::npos ? "" : word.substr(colon + 1));
    }
    return out;
}

class KeyedDb {
public:
    explicit KeyedDb(const std::string& path, bool readOnly = true)
    {
        int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
        // Other tests read the built databases beside this one: a reader opening or closing
        // a WAL file holds its index's lock for a moment, which the program waits out too.
        sqlite3_busy_timeout(db_, kHangMs);
        exec(std::string("PRAGMA key = '") + kKey + "'");
    }
    ~KeyedDb() { sqlite3_close(db_); }
    sqlite3* get() const { return db_; }

    void exec(const std::string& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (err ? err : "?");
        sqlite3_free(err);
    }
    // Every row as texts ("<null>" for NULL).
    std::vector<std::vector<std::string>> rows(const std::string& sql, const std::vector<std::string>& params = {})
    {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                auto* t = sqlite3_column_text(st, i);
                row.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
            }
            out.push_back(row);
        }
        if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return out;
    }
    std::string scalar(const std::string& sql)
    {
        auto r = rows(sql);
        return r.empty() || r[0].empty() ? "<no row>" : r[0][0];
    }
    std::vector<std::string> column(const std::string& sql, const std::vector<std::string>& params)
    {
        std::vector<std::string> out;
        for (auto& r : rows(sql, params)) out.push_back(r.at(0));
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

struct BuiltDatabase {
    const char* name;
    const char* path;
    bool sample;
};
void PrintTo(const BuiltDatabase& db, std::ostream* os) { *os << db.name; }

const BuiltDatabase kBuilt[] = {
    {"Sample", KV_BUILD_DIR "/kelvorant.mdb", true},
    {"Template", KV_BUILD_DIR "/New/data.mdb", false},
};

class SchemaOfBuiltDatabase : public ::testing::TestWithParam<BuiltDatabase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(GetParam().path)) << GetParam().path;
        // The built file is read through a copy of its own: even a reader writes a WAL
        // file's index and journal beside it, and every other test copies the built file.
        copy = std::filesystem::temp_directory_path()
            / ("kv_schema_" + std::to_string(::getpid()) + "_" + GetParam().name + ".mdb");
        std::filesystem::copy_file(GetParam().path, copy, std::filesystem::copy_options::overwrite_existing);
        db = std::make_unique<KeyedDb>(copy.string());
        ASSERT_NE(db->scalar("PRAGMA cipher_version"), "<no row>") << "not SQLCipher";
    }
    void TearDown() override
    {
        db.reset();
        for (const char* companion : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(copy.string() + companion);
    }
    std::filesystem::path copy;
    std::unique_ptr<KeyedDb> db;
};

TEST_P(SchemaOfBuiltDatabase, OpensOnlyWithTheKey)
{
    EXPECT_NE(db->scalar("select count(*) from sqlite_master"), "<no row>");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_exec(raw, "PRAGMA key = 'wrong key'", nullptr, nullptr, nullptr);
    EXPECT_NE(sqlite3_exec(raw, "select count(*) from sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
}

TEST_P(SchemaOfBuiltDatabase, EveryTableHasEveryColumnWithItsKind)
{
    const std::map<std::string, std::string> declared
        = {{"T", "TEXT"}, {"N", "REAL"}, {"W", "INTEGER"},  {"A", "INTEGER"},
           {"D", "DATE"}, {"H", "TIME"}, {"DT", "DATETIME"}};
    for (const auto& spec : kTables) {
        SCOPED_TRACE(spec.table);
        EXPECT_EQ(db->column("select count(*) from sqlite_master where type = 'table' and name = ?", {spec.table}),
                  std::vector<std::string> {"1"});
        for (const auto& [col, kind] : parseColumns(spec.columns)) {
            SCOPED_TRACE(col);
            const char *type = nullptr, *collation = nullptr;
            int notNull = 0, primaryKey = 0, autoinc = 0;
            // Names are matched without regard to case, as every reader and writer relies on.
            std::string lower = col;
            for (auto& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
            ASSERT_EQ(sqlite3_table_column_metadata(db->get(), nullptr, spec.table, lower.c_str(), &type, &collation,
                                                    &notNull, &primaryKey, &autoinc),
                      SQLITE_OK)
                << sqlite3_errmsg(db->get());
            if (kind.empty()) continue;  // a back-office column: any kind
            EXPECT_STRCASEEQ(type, declared.at(kind).c_str());
            EXPECT_EQ(primaryKey != 0 && autoinc != 0, kind == "A");
            if (kind == "T") {
                // The save lock and the passwords compare exactly; other text does not.
                const std::string table = spec.table;
                const bool exact = (table == "status" && col == "Status") || (table == "pelanggan" && col == "pass")
                    || (table == "user1" && col == "Password");
                EXPECT_STRCASEEQ(collation, exact ? "BINARY" : "NOCASE");
            }
        }
    }
}

TEST_P(SchemaOfBuiltDatabase, HoldsTheRequiredRows)
{
    for (const auto& r : kRequiredRows) EXPECT_EQ(db->scalar(r.sql), r.expected) << r.what;

    for (const auto& [key, value] : kFlagRows) {
        auto values = db->column("select Status from tambahan where aplikasi = ?", {key});
        ASSERT_EQ(values.size(), 1u) << "flag row " << key;
        EXPECT_NE(values[0], "<null>") << key;
        if (value) {
            EXPECT_EQ(values[0], value) << key;
        }
    }
    for (const auto& [key, value] : kTextRows) {
        auto values = db->column("select aplikasi from tambahan where Status = ?", {key});
        ASSERT_EQ(values.size(), 1u) << "text row " << key;
        EXPECT_NE(values[0], "<null>") << key;
        if (value) {
            EXPECT_EQ(values[0], value) << key;
        }
    }
    for (const char* key : kAccountLinks)
        EXPECT_EQ(db->column("select count(*) from penghubung1 where kode = ?", {key}), std::vector<std::string> {"1"})
            << "account link " << key;

    // The report catalogue: every code the dispatcher knows, once, on its tab.
    for (int i = 1; i <= 43; ++i) {
        std::string code = i <= 24 ? "a" + std::to_string(i) : "b" + std::to_string(i - 24);
        if (code == "b8" || code == "b9" || code == "b10") continue;
        EXPECT_EQ(db->column("select grup from laporanr where kode = ?", {code}),
                  std::vector<std::string> {code.substr(0, 1)})
            << code;
    }
}

TEST_P(SchemaOfBuiltDatabase, KembalianComesRightAfterRetail)
{
    auto keys = db->rows("select aplikasi from tambahan order by rowid");
    size_t retail = keys.size();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i][0] == "retail") {
            retail = i;
            break;
        }
    ASSERT_LT(retail + 1, keys.size());
    EXPECT_EQ(keys[retail + 1][0], "kembalian");
}

TEST_P(SchemaOfBuiltDatabase, FirstUserLogsInWithTheSamplePassword)
{
    auto users = db->rows("select user_id, Password, Flag, kelompok from user1 where \"User\" = 'ADMIN'");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0][0], "01");
    EXPECT_EQ(users[0][2], "1111111111111111111000");  // every right, no restriction: it can give them all
    EXPECT_EQ(users[0][3], "r");
    ASSERT_GE(sodium_init(), 0);
    const std::string& hash = users[0][1];
    EXPECT_EQ(crypto_pwhash_str_verify(hash.c_str(), "admin", 5), 0) << hash;
    EXPECT_NE(crypto_pwhash_str_verify(hash.c_str(), "Admin", 5), 0);
}

TEST_P(SchemaOfBuiltDatabase, EverySampleUserHasASaltOfItsOwn)
{
    if (!GetParam().sample) return;
    ASSERT_GE(sodium_init(), 0);
    std::set<std::string> salts;
    const auto users = db->rows("select \"User\", Password from user1");
    ASSERT_GE(users.size(), 3u);
    for (const auto& u : users) {
        EXPECT_EQ(crypto_pwhash_str_verify(u[1].c_str(), "admin", 5), 0) << u[0];
        // "$argon2id$v=..$m=..,t=..,p=..$<salt>$<hash>"
        const size_t end = u[1].rfind('$'), begin = u[1].rfind('$', end - 1);
        salts.insert(u[1].substr(begin, end - begin));
    }
    EXPECT_EQ(salts.size(), users.size());
}

TEST_P(SchemaOfBuiltDatabase, TemplateSetCoversTheAccountLinksAndPicker)
{
    auto codes = db->rows("select distinct kodecoa from coa_template");
    ASSERT_FALSE(codes.empty());
    for (const auto& code : codes) {
        SCOPED_TRACE("kodecoa " + code[0]);
        for (const char* table :
             {"penghubung_template", "penghubung1_template", "TBL_DEPT_template", "TBL_GROUP_template"})
            EXPECT_NE(db->column(std::string("select count(*) from ") + table + " where kodecoa = ?", {code[0]}),
                      std::vector<std::string> {"0"})
                << table;
        // A new database loaded from the set still has every account row the settings save needs,
        // each naming a detail account of the same set's chart.
        for (const char* key : kAccountLinks)
            EXPECT_EQ(db->column("select count(*) from penghubung1_template p join coa_template c "
                                 "on c.perkiraan = p.nomor and c.kodecoa = p.kodecoa and c.tingkat = 'D' "
                                 "where p.kodecoa = ? and p.kode = ?",
                                 {code[0], key}),
                      std::vector<std::string> {"1"})
                << key;
        // Every department hangs under a group of the same set.
        EXPECT_EQ(db->column("select count(*) from TBL_DEPT_template d where kodecoa = ? and not exists "
                             "(select 1 from TBL_GROUP_template g where g.KD_GROUP = d.CODE_GROUP "
                             "and g.kodecoa = d.kodecoa)",
                             {code[0]}),
                  std::vector<std::string> {"0"});
    }
}

TEST_P(SchemaOfBuiltDatabase, SampleAloneHoldsTheShop)
{
    int items = std::stoi(db->scalar("select count(*) from barang"));
    if (!GetParam().sample) {
        EXPECT_EQ(items, 0);
        EXPECT_EQ(db->scalar("select count(*) from coa"), "0");
        EXPECT_EQ(db->scalar("select count(*) from pelanggan"), "1");  // the walk-in customer
        return;
    }
    EXPECT_GE(items, 35);
    EXPECT_LE(items, 50);
    // The sales screen turns these into text for every item it sells.
    EXPECT_EQ(db->scalar("select count(*) from barang where discount is null or ppn is null or "
                         "konsinyasi is null or kd_pemasok is null or harga_jual is null or "
                         "harga_jual1 is null or harga_jual2 is null or harga_jualBig is null or "
                         "harga_jualBig2 is null or harga_jualBig3 is null or jumlah_etalase is null"),
              "0");
    EXPECT_EQ(db->scalar("select count(*) from barang where konversi < 1"), "0");
    EXPECT_EQ(db->scalar("select count(*) from (select kode from barang group by kode having count(*) > 1)"), "0");
    EXPECT_EQ(db->scalar("select count(*) from (select barcode from barang where barcode is not null "
                         "group by barcode having count(*) > 1)"),
              "0");
    // Items point at existing groups and departments; consignment items at a supplier.
    EXPECT_EQ(db->scalar("select count(*) from barang b where not exists (select 1 from TBL_DEPT d "
                         "where d.CODE_DEPT = b.KD_DEPT and d.CODE_GROUP = b.KD_GROUP)"),
              "0");
    EXPECT_GT(std::stoi(db->scalar("select count(*) from barang where konsinyasi = 'y'")), 0);
    EXPECT_EQ(db->scalar("select count(*) from barang b where konsinyasi = 'y' and not exists "
                         "(select 1 from pemasok p where p.kode = b.kd_pemasok)"),
              "0");
    EXPECT_GT(std::stoi(db->scalar("select count(*) from pelanggan where kode <> '0000' and batas_kredit > 0")), 0);
    EXPECT_EQ(db->scalar("select count(*) from debitcard where jenis = 'DC'"), "1");
    EXPECT_EQ(db->scalar("select count(*) from debitcard where jenis = 'CC'"), "1");
    EXPECT_EQ(db->scalar("select count(*) from coa"),
              db->scalar("select count(*) from coa_template where kodecoa = '01'"));
}

// Readers rely on these defaults for rows their writers add without the column.
TEST_P(SchemaOfBuiltDatabase, DefaultsOfColumnsWritersLeaveUnset)
{
    db.reset();
    {
        KeyedDb rw(copy.string(), false);
        rw.exec("insert into hitung (user_id) values ('zz')");
        EXPECT_EQ(rw.rows("select ST, RN, PN from hitung where user_id = 'zz'"),
                  (std::vector<std::vector<std::string>> {{"0", "0", "0"}}));
        rw.exec("insert into keluar_masuk2 (inv_code, keluar) values ('X', 2)");
        EXPECT_EQ(rw.scalar("select masuk from keluar_masuk2 where inv_code = 'X'"), "0.0");
        rw.exec("insert into pelanggan (kode, nama) values ('NEW', 'Baru')");
        EXPECT_EQ(rw.scalar("select voucher from pelanggan where kode = 'NEW'"), "0.0");
        rw.exec("insert into barang (kode, nama) values ('NEW', 'Baru')");
        EXPECT_EQ(rw.rows("select discount, ppn, konsinyasi, kd_pemasok, harga_jual, harga_jualBig3, "
                          "jumlah_etalase, konversi, KD_GROUP, KD_DEPT, Status from barang where kode = 'new'"),
                  (std::vector<std::vector<std::string>> {
                      {"0.0", "n", "n", "-", "0.0", "0.0", "0.0", "1.0", "999", "999", "Aktif"}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Schema, SchemaOfBuiltDatabase, ::testing::ValuesIn(kBuilt),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
