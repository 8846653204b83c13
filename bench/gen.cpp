// Builds a large shop database for the benchmarks: a copy of the template database
// filled with items, customers, two years of sales history and the last few days of
// current sales, with distributions close to a busy minimarket's (a few items sell far
// more than the rest, more sales at weekends, most sales to the walk-in customer).
//
//   kv_bench_gen OUT.mdb [--template FILE] [--items 100000] [--customers 5000]
//                [--history-lines 1000000] [--current-sales 2000] [--seed 1]
//                [--today YYYY-MM-DD] [--key KEY]
//
// Rows are written with raw prepared statements in a few big transactions, without a
// journal: a failed run deletes its half-written file.
#include "platform/Clock.h"
#include "platform/StationStore.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------------------
// A thin layer over the engine: statements bind their parameters in order.

class Db {
public:
    Db(const QString& path, const QString& key)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail("open");
        QString escaped = key;
        escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
        exec(QStringLiteral("PRAGMA key = '%1'").arg(escaped).toUtf8().constData());
        if (text("PRAGMA cipher_version").empty()) throw Failure("SQLCipher is required");
        text("SELECT count(*) FROM sqlite_master");  // a wrong key fails here
    }
    ~Db() { sqlite3_close_v2(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    sqlite3* handle() const { return db_; }

    void exec(const char* sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = std::string(sql) + ": " + (err ? err : sqlite3_errmsg(db_));
            sqlite3_free(err);
            throw Failure(msg);
        }
    }
    // First column of the first row as text.
    std::string text(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) fail(sql);
        std::string out;
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
    [[noreturn]] void fail(const char* what) const
    {
        throw Failure(std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    }

private:
    sqlite3* db_ = nullptr;
};

class Stmt {
public:
    Stmt(Db& db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &st_, nullptr) != SQLITE_OK) db.fail(sql);
    }
    ~Stmt() { sqlite3_finalize(st_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& text(const QByteArray& s)
    {
        return check(sqlite3_bind_text(st_, next_++, s.constData(), int(s.size()), SQLITE_TRANSIENT));
    }
    // Literals and other text that outlives the step.
    Stmt& text(const char* s) { return check(sqlite3_bind_text(st_, next_++, s, -1, SQLITE_STATIC)); }
    Stmt& text(const QString& s) { return text(s.toUtf8()); }
    Stmt& num(double v) { return check(sqlite3_bind_double(st_, next_++, v)); }
    Stmt& integer(qint64 v) { return check(sqlite3_bind_int64(st_, next_++, v)); }
    Stmt& null() { return check(sqlite3_bind_null(st_, next_++)); }
    void run()
    {
        if (sqlite3_step(st_) != SQLITE_DONE) db_.fail("step");
        sqlite3_reset(st_);
        next_ = 1;
    }

private:
    Stmt& check(int rc)
    {
        if (rc != SQLITE_OK) db_.fail("bind");
        return *this;
    }
    Db& db_;
    sqlite3_stmt* st_ = nullptr;
    int next_ = 1;
};

// ---------------------------------------------------------------------------------------
// Random helpers.

using Rng = std::mt19937_64;

double uniform(Rng& rng) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); }
int between(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool chance(Rng& rng, double p) { return uniform(rng) < p; }
template <class T> const T& pick(Rng& rng, const std::vector<T>& v)
{
    return v[size_t(between(rng, 0, int(v.size()) - 1))];
}

double roundTo(double x, double step) { return std::round(x / step) * step; }
double ceilTo(double x, double step) { return std::ceil(x / step) * step; }

// Index drawn with probability proportional to 1 / (rank + q)^s: a few ranks take much
// of the draws, a long tail takes the rest.
class ZipfLike {
public:
    ZipfLike(size_t n, double s, double q)
    {
        cdf_.resize(n);
        double sum = 0;
        for (size_t r = 0; r < n; ++r) {
            sum += 1.0 / std::pow(double(r) + 1.0 + q, s);
            cdf_[r] = sum;
        }
        for (double& c : cdf_) c /= sum;
    }
    size_t operator()(Rng& rng) const
    {
        const auto it = std::upper_bound(cdf_.begin(), cdf_.end(), uniform(rng));
        return std::min(size_t(it - cdf_.begin()), cdf_.size() - 1);
    }

private:
    std::vector<double> cdf_;
};

// An EAN-13 barcode: 12 digits and their check digit.
QByteArray ean13(const QByteArray& twelve)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += (twelve.at(i) - '0') * (i % 2 ? 3 : 1);
    return twelve + char('0' + (10 - sum % 10) % 10);
}

// Distinct 13-digit barcodes for distinct n: the body is n mapped through a bijection of
// [0, 10^digits), so the numbers look scattered but never repeat.
QByteArray barcodeFor(const char* prefix, qint64 n, quint64 offset)
{
    const int bodyDigits = 12 - int(std::strlen(prefix));
    quint64 modulus = 1;
    for (int i = 0; i < bodyDigits; ++i) modulus *= 10;
    // 3^k is coprime with 10^d, so multiplying by it permutes the residues.
    const quint64 body = (quint64(n) * 1162261467ULL + offset) % modulus;
    return ean13(QByteArray(prefix) + QByteArray::number(body).rightJustified(bodyDigits, '0'));
}

// ---------------------------------------------------------------------------------------
// The shop's catalogue: the template's item groups and departments (variant "01"), with
// the kinds of goods each department sells.

struct Dept {
    const char* code;
    const char* group;
    double weight;  // share of the catalogue
    double medianPrice;  // median purchase price of a small unit
    std::vector<const char*> units;  // small units
    const char* bigUnit;
    std::vector<const char*> bases;
    std::vector<const char*> variants;
    std::vector<const char*> sizes;
};

const std::vector<Dept>& departments()
{
    static const std::vector<Dept> d = {
        {"101",
         "001",
         7,
         14000,
         {"PCS", "BKS", "KG"},
         "BAL",
         {"Beras Pulen", "Beras Wangi", "Gula Pasir", "Gula Merah", "Minyak Goreng", "Tepung Terigu", "Tepung Beras",
          "Telur Ayam", "Kacang Hijau", "Kacang Tanah", "Garam Dapur", "Jagung Pipil"},
         {"Premium", "Super", "Medium", "Curah", "Kemasan", "Ekonomis", "Pilihan"},
         {"250 g", "500 g", "1 Kg", "2 Kg", "5 Kg", "1 L", "2 L"}},
        {"102",
         "001",
         12,
         5500,
         {"PCS", "BKS"},
         "DUS",
         {"Keripik Singkong", "Keripik Kentang", "Biskuit Kelapa", "Biskuit Susu", "Wafer", "Kacang Atom",
          "Permen Susu", "Cokelat Batang", "Kerupuk Udang", "Makaroni Pedas", "Kue Kering", "Stik Keju"},
         {"Original", "Pedas", "Balado", "Keju", "Cokelat", "Stroberi", "Vanila", "Jagung Bakar", "Rumput Laut"},
         {"20 g", "40 g", "60 g", "90 g", "120 g", "200 g", "300 g"}},
        {"103",
         "001",
         6,
         2800,
         {"PCS", "BKS"},
         "DUS",
         {"Mie Goreng", "Mie Kuah", "Mie Telur", "Bihun Jagung", "Soun", "Mie Cup", "Kwetiau Instan"},
         {"Rasa Ayam Bawang", "Rasa Soto", "Rasa Kari", "Rasa Rendang", "Pedas", "Original", "Rasa Baso"},
         {"55 g", "70 g", "75 g", "85 g", "120 g", "200 g"}},
        {"104",
         "001",
         8,
         4500,
         {"PCS", "BTL", "SACHET"},
         "DUS",
         {"Kecap Manis", "Kecap Asin", "Saus Sambal", "Saus Tomat", "Merica Bubuk", "Kaldu Ayam", "Kaldu Sapi",
          "Bumbu Nasi Goreng", "Bumbu Rendang", "Terasi", "Santan Instan", "Penyedap Rasa"},
         {"Original", "Pedas", "Ekstra Pedas", "Manis", "Premium", "Ekonomis"},
         {"8 g", "20 g", "65 ml", "135 ml", "275 ml", "520 ml", "1 Kg"}},
        {"105",
         "001",
         5,
         9000,
         {"PCS", "BKS"},
         "PAK",
         {"Roti Tawar", "Roti Manis", "Roti Sobek", "Bolu Gulung", "Donat", "Kue Lapis", "Roti Gandum"},
         {"Cokelat", "Keju", "Srikaya", "Pandan", "Kismis", "Original", "Kacang"},
         {"1 pcs", "2 pcs", "4 pcs", "6 pcs", "10 pcs"}},
        {"201",
         "002",
         5,
         3500,
         {"BTL", "PCS", "GLN"},
         "DUS",
         {"Air Mineral", "Air Minum Alkali", "Air Soda Tawar"},
         {"Botol", "Gelas", "Isi Ulang", "Sport Cap"},
         {"220 ml", "330 ml", "600 ml", "1,5 L", "19 L"}},
        {"202",
         "002",
         9,
         5000,
         {"BTL", "KLG", "PCS"},
         "DUS",
         {"Minuman Soda", "Teh Botol", "Teh Kotak", "Jus Jeruk", "Jus Jambu", "Minuman Isotonik", "Minuman Energi",
          "Sirup", "Minuman Sari Buah", "Minuman Jeli"},
         {"Original", "Lemon", "Apel", "Leci", "Jeruk", "Melon", "Anggur", "Tanpa Gula"},
         {"200 ml", "250 ml", "330 ml", "350 ml", "500 ml", "1 L", "1,5 L"}},
        {"203",
         "002",
         7,
         10000,
         {"PCS", "BKS", "SACHET"},
         "DUS",
         {"Kopi Bubuk", "Kopi Instan", "Kopi Susu", "Teh Celup", "Teh Tubruk", "Cokelat Bubuk", "Jahe Instan"},
         {"Original", "Melati", "Gula Aren", "Moka", "Tanpa Ampas", "Hitam", "Krimer"},
         {"10 sachet", "20 g", "25 celup", "100 g", "165 g", "200 g", "500 g"}},
        {"204",
         "002",
         7,
         12000,
         {"PCS", "KLG", "KTK"},
         "DUS",
         {"Susu UHT", "Susu Kental Manis", "Susu Bubuk", "Yogurt", "Susu Kedelai", "Susu Pertumbuhan"},
         {"Full Cream", "Cokelat", "Stroberi", "Vanila", "Rendah Lemak", "Madu"},
         {"125 ml", "200 ml", "370 g", "400 g", "800 g", "1 L"}},
        {"301",
         "003",
         6,
         13000,
         {"PCS", "BKS", "PCH"},
         "DUS",
         {"Deterjen Bubuk", "Deterjen Cair", "Sabun Cuci Piring", "Pelembut Pakaian", "Pemutih Pakaian", "Sabun Colek",
          "Pewangi Pakaian"},
         {"Lemon", "Jeruk Nipis", "Lavender", "Bunga Segar", "Anti Noda", "Konsentrat"},
         {"200 g", "400 g", "800 g", "1,8 Kg", "450 ml", "800 ml"}},
        {"302",
         "003",
         5,
         16000,
         {"PCS", "BTL", "KLG"},
         "DUS",
         {"Pembersih Lantai", "Pengharum Ruangan", "Pembersih Kaca", "Obat Nyamuk Bakar", "Obat Nyamuk Semprot",
          "Pembersih Kloset", "Kamper", "Tisu Basah"},
         {"Lemon", "Apel", "Pinus", "Lavender", "Cemara", "Mawar"},
         {"100 ml", "250 ml", "450 ml", "600 ml", "800 ml", "10 pcs"}},
        {"401",
         "004",
         8,
         14000,
         {"PCS", "BTL", "SACHET"},
         "DUS",
         {"Sabun Mandi Batang", "Sabun Mandi Cair", "Sampo", "Kondisioner", "Sabun Wajah", "Bedak Bayi", "Minyak Telon",
          "Losion Tubuh", "Deodoran"},
         {"Anti Ketombe", "Lidah Buaya", "Zaitun", "Mentol", "Susu", "Bengkoang", "Sensitif"},
         {"10 ml", "70 ml", "85 g", "170 ml", "250 ml", "450 ml"}},
        {"402",
         "004",
         4,
         9000,
         {"PCS"},
         "DUS",
         {"Pasta Gigi", "Sikat Gigi", "Obat Kumur", "Benang Gigi", "Pasta Gigi Anak"},
         {"Mint", "Herbal", "Siwak", "Pemutih", "Lembut", "Sedang"},
         {"75 g", "120 g", "190 g", "250 ml", "1 pcs", "3 pcs"}},
        {"501",
         "005",
         5,
         3500,
         {"PCS", "BUAH", "PAK"},
         "LSN",
         {"Buku Tulis", "Pulpen", "Pensil", "Penghapus", "Spidol", "Penggaris", "Lem Kertas", "Map Plastik",
          "Kertas HVS"},
         {"Hitam", "Biru", "Merah", "2B", "Permanen", "Isi 38", "Isi 58", "A4"},
         {"1 pcs", "3 pcs", "12 pcs", "1 rim"}},
        {"999",
         "999",
         6,
         9000,
         {"PCS", "BKS"},
         "DUS",
         {"Baterai", "Korek Api", "Kantong Plastik", "Lampu LED", "Lilin", "Tali Rafia", "Karet Gelang",
          "Sendok Plastik", "Gelas Plastik"},
         {"AA", "AAA", "Besar", "Kecil", "Sedang", "Putih", "Warna"},
         {"1 pcs", "2 pcs", "4 pcs", "10 pcs", "50 pcs", "1 pak"}},
    };
    return d;
}

struct Item {
    QByteArray kode, barcode, nama, nunit, bunit, group, dept, pemasok;
    double konversi = 1, beli = 0, jual = 0, jual1 = 0, jual2 = 0, big1 = 0, big2 = 0, big3 = 0, discount = 0;
    double etalase = 0, gudang = 0, stokMin = 0;
    bool ppn = false, konsinyasi = false, loose = false, aktif = true;
    double keluar = 0;  // small units sold, filled while the sales are written
};

struct Customer {
    QByteArray kode, barcode, nama, kota, propinsi;
    double batasKredit = 0;
    bool used = false;
};

struct Options {
    QString out;
    QString templ;
    QString key;
    int items = 100000;
    int customers = 5000;
    qint64 historyLines = 1000000;
    int currentSales = 2000;
    quint64 seed = 1;
    QDate today;
};

const int kSuppliers = 60;

QByteArray supplierCode(int i) { return "S" + QByteArray::number(i + 1).rightJustified(3, '0'); }

std::vector<Item> makeItems(const Options& o, Rng& rng)
{
    const auto& depts = departments();
    std::vector<double> cumulative;
    double total = 0;
    for (const Dept& d : depts) cumulative.push_back(total += d.weight);
    const int serialDigits = std::max(5, int(QString::number(o.items).size()));
    std::map<std::string, int> serial;
    std::lognormal_distribution<double> spread(0.0, 0.75);
    const std::vector<int> packs = {6, 10, 12, 20, 24, 40, 48};
    const quint64 offset = o.seed * 7919ULL;

    std::vector<Item> items(size_t(o.items));
    for (int i = 0; i < o.items; ++i) {
        Item& it = items[size_t(i)];
        const double w = uniform(rng) * total;
        const Dept& d = depts[size_t(std::upper_bound(cumulative.begin(), cumulative.end(), w) - cumulative.begin())];
        it.dept = d.code;
        it.group = d.group;
        it.kode = QByteArray(d.code) + QByteArray::number(++serial[d.code]).rightJustified(serialDigits, '0');
        it.nunit = pick(rng, d.units);
        // Rice, sugar, eggs sold loose by weight carry the shop's own in-store barcode.
        it.loose = it.nunit == "KG";
        it.barcode = it.loose ? barcodeFor("20", i, offset) : barcodeFor("899", i, offset);
        it.nama = QByteArray(pick(rng, d.bases)) + ' ' + pick(rng, d.variants);
        if (!it.loose) it.nama += QByteArray(" ") + pick(rng, d.sizes);
        it.bunit = d.bigUnit;
        it.konversi = it.loose ? 25 : packs[size_t(between(rng, 0, int(packs.size()) - 1))];

        it.beli = std::max(200.0, roundTo(d.medianPrice * spread(rng), 50));
        it.jual = std::max(it.beli + 100, ceilTo(it.beli * (1.08 + 0.22 * uniform(rng)), 100));
        it.jual1 = std::max(it.beli, ceilTo(it.jual * 0.98, 100));
        it.jual2 = std::max(it.beli, ceilTo(it.jual * 0.96, 100));
        const double pack = it.jual * it.konversi;
        it.big1 = ceilTo(pack * 0.97, 500);
        it.big2 = ceilTo(pack * 0.95, 500);
        it.big3 = ceilTo(pack * 0.93, 500);
        it.discount = chance(rng, 0.05) ? (chance(rng, 0.5) ? 5 : 10) : 0;
        it.ppn = chance(rng, 0.3);
        it.konsinyasi = chance(rng, 0.04);
        it.pemasok = supplierCode(between(rng, 0, kSuppliers - 1));
        it.aktif = !chance(rng, 0.03);
        it.etalase = between(rng, 0, 120);
        it.gudang = between(rng, 0, 60) * it.konversi;
        it.stokMin = between(rng, 1, 4) * 5;
    }
    return items;
}

std::vector<Customer> makeCustomers(const Options& o, Rng& rng)
{
    static const std::vector<const char*> first
        = {"Agus", "Budi", "Dedi", "Eko", "Fajar", "Hendra", "Joko",  "Rudi",    "Wahyu", "Yusuf", "Arif", "Bayu",
           "Sari", "Dewi", "Rina", "Sri", "Wulan", "Yuni",   "Fitri", "Lestari", "Indah", "Ratna", "Nur",  "Maya"};
    static const std::vector<const char*> last
        = {"Santoso", "Wijaya",  "Pratama", "Saputra",   "Hidayat", "Kurniawan", "Setiawan", "Gunawan", "Nugroho",
           "Susanti", "Lestari", "Rahayu",  "Wulandari", "Permata", "Handayani", "Maharani", "Siregar", "Nasution"};
    static const std::vector<const char*> shops = {"Warung", "Toko", "Kios", "Kantin", "Koperasi"};
    static const std::vector<const char*> streets
        = {"Melati",   "Mawar",   "Kenanga", "Cempaka", "Anggrek",       "Merdeka",    "Sudirman", "Diponegoro",
           "Pahlawan", "Veteran", "Pemuda",  "Kartini", "Gatot Subroto", "Ahmad Yani", "Siliwangi"};
    static const std::vector<std::pair<const char*, const char*>> cities
        = {{"Bandung", "Jawa Barat"},       {"Cimahi", "Jawa Barat"},         {"Bekasi", "Jawa Barat"},
           {"Bogor", "Jawa Barat"},         {"Jakarta Timur", "DKI Jakarta"}, {"Semarang", "Jawa Tengah"},
           {"Surabaya", "Jawa Timur"},      {"Yogyakarta", "DI Yogyakarta"},  {"Medan", "Sumatera Utara"},
           {"Makassar", "Sulawesi Selatan"}};
    static const std::vector<double> limits = {500000, 1000000, 2000000, 5000000};

    const int digits = std::max(4, int(QString::number(o.customers).size()));
    const quint64 offset = o.seed * 104729ULL;
    std::vector<Customer> out(size_t(o.customers));
    for (int i = 0; i < o.customers; ++i) {
        Customer& c = out[size_t(i)];
        c.kode = "P" + QByteArray::number(i + 1).rightJustified(digits, '0');
        c.barcode = chance(rng, 0.85) ? barcodeFor("999", i, offset) : QByteArray();
        const QByteArray person = QByteArray(pick(rng, first)) + ' ' + pick(rng, last);
        c.nama = chance(rng, 0.15) ? QByteArray(pick(rng, shops)) + ' ' + pick(rng, first) : person;
        const auto& city = pick(rng, cities);
        c.kota = city.first;
        c.propinsi = city.second;
        c.batasKredit = chance(rng, 0.3) ? pick(rng, limits) : 0;
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Sales.

struct Cashier {
    const char* name;
    const char* id;
    double share;
};
const std::vector<Cashier> kCashiers
    = {{"ADMIN", "01", 0.4}, {"SITI", "02", 0.25}, {"RUDI", "03", 0.2}, {"DEWI", "04", 0.15}};

// Writes sales: headers into one table, lines into the other.
class SaleWriter {
public:
    // Counters are shared between writers, so current sales carry on from the history.
    struct Counters {
        std::map<std::string, int> last;  // user id -> last counter value
        std::map<QByteArray, int> perMonth;  // MMYY + user id -> sales
    };

    SaleWriter(Db& db, std::vector<Item>& items, std::vector<Customer>& customers, Rng& rng, Counters& counters,
               const char* headerTable, const char* lineTable)
        : items_(items), customers_(customers), rng_(rng), counters_(counters), itemRank_(items.size(), 1.05, 10),
          customerRank_(customers.size(), 1.0, 5), header_(db, headerSql(headerTable).c_str()),
          line_(db, lineSql(lineTable).c_str()),
          deleted_(db,
                   "INSERT INTO dpenjualan_hapus (nomor, brs, kode, nama, jumlah, satuan, harga, total, kasir,"
                   " simpan, jam, tanggal) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
    {
        // Popularity does not follow the item codes.
        order_.resize(items.size());
        for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
        std::shuffle(order_.begin(), order_.end(), rng_);
    }

    // One sale of `lines` lines at the date and time; `status` for header and lines,
    // `closing` for the header.
    void write(const QDate& date, const QTime& time, int lines, const char* status, const char* closing)
    {
        const Cashier& cashier = pickCashier();
        const QByteArray number = saleNumber(date, cashier);
        const QByteArray tgl = date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        const QByteArray waktu = time.toString(QStringLiteral("HH:mm:ss")).toUtf8();

        double total = 0, ppn = 0, hpp = 0;
        for (int l = 0; l < lines; ++l) {
            Item& it = items_[order_[itemRank_(rng_)]];
            const bool big = !it.loose && chance(rng_, 0.03);
            double qty;
            if (it.loose)
                qty = roundTo(0.25 + 2.75 * uniform(rng_), 0.05);
            else {
                const double u = uniform(rng_);
                qty = u < 0.72 ? 1 : u < 0.89 ? 2 : u < 0.95 ? 3 : between(rng_, 4, 12);
            }
            const double price = big ? it.big1 : it.jual;
            const double unitCost = big ? it.beli * it.konversi : it.beli;
            double amount = std::round(qty * price);
            const double disc = it.discount > 0 ? roundTo(amount * it.discount / 100, 100)
                : chance(rng_, 0.02)            ? roundTo(amount * 0.05, 100)
                                                : 0;
            amount -= disc;
            const double linePpn = it.ppn ? std::round(amount * 10 / 110) : 0;
            total += amount;
            ppn += linePpn;
            hpp += unitCost * qty;
            it.keluar += big ? qty * it.konversi : qty;

            // Now and then the cashier took a line off the sale before saving it.
            if (chance(extras_, 0.004)) {
                static const char* reasons[] = {"Hapus", "Minus", "Cancel"};
                deleted_.text(number)
                    .integer(l + 1)
                    .text(it.kode)
                    .text(it.nama)
                    .num(qty)
                    .text(big ? it.bunit : it.nunit)
                    .num(price)
                    .num(std::round(qty * price))
                    .text(cashier.name)
                    .text(reasons[between(extras_, 0, 2)])
                    .text(waktu)
                    .text(tgl)
                    .run();
            }

            line_.text(number)
                .text(it.kode)
                .text(it.nama)
                .num(qty)
                .text(big ? it.bunit : it.nunit)
                .num(price)
                .num(disc)
                .num(unitCost)
                .num(linePpn)
                .text(it.konsinyasi ? "y" : "n")
                .text(it.pemasok)
                .text(waktu)
                .num(0)
                .text(status)
                .run();
        }

        // Most sales go to the walk-in customer.
        Customer* member = chance(rng_, 0.22) ? &customers_[customerRank_(rng_)] : nullptr;
        double globalDisc = 0;
        if (member && chance(rng_, 0.1)) globalDisc = roundTo(total * 0.02, 100);
        total -= globalDisc;
        const char* how = "Kas";
        const double u = uniform(rng_);
        if (member && member->batasKredit > 0 && u < 0.12)
            how = "Hutang";
        else if (u < 0.2)
            how = "Debit";
        else if (u < 0.26)
            how = "Kredit";
        double dibayar = total, kembali = 0, pembayaran = total;
        if (std::strcmp(how, "Kas") == 0) {
            static const double notes[] = {1000, 2000, 5000, 10000, 20000, 50000, 100000};
            if (!chance(rng_, 0.3)) dibayar = ceilTo(total, notes[between(rng_, 0, 6)]);
            kembali = dibayar - total;
        } else if (std::strcmp(how, "Hutang") == 0) {
            dibayar = pembayaran = 0;
        }
        // The other means of payment, vouchers, and members deleted since their sale. They
        // draw from a generator of their own, so the rest of the file stays as it was.
        if (std::strcmp(how, "Kas") == 0 && chance(extras_, 0.04)) {
            how = "Lain-lain";
            dibayar = total;
            kembali = 0;
        }
        double voucher = 0;
        if (member && chance(extras_, 0.08)) {
            voucher = std::min(total, ceilTo(5000 + 15000 * uniform(extras_), 1000));
            pembayaran = total - voucher;
        }
        QByteArray customerCode = member ? member->kode : QByteArray("0000");
        if (member && chance(extras_, 0.02)) customerCode = "GONE" + QByteArray::number(between(extras_, 1, 999));
        if (member) member->used = true;

        header_.text(number)
            .text(tgl)
            .text(waktu)
            .text(cashier.name)
            .text(customerCode)
            .text(member ? member->nama : QByteArray("UMUM"))
            .text("-")
            .num(total)
            .num(ppn)
            .num(hpp)
            .num(dibayar)
            .num(kembali)
            .num(pembayaran)
            .num(globalDisc)
            .num(0)
            .num(voucher)
            .text(how)
            .text("-")
            .text("-")
            .text(status)
            .text(closing)
            .run();
    }

private:
    static std::string headerSql(const char* table)
    {
        return std::string("INSERT INTO ") + table
            + " (KD_TRANSAKSI, TGL_TRANSAKSI, waktu, KD_KASIR, kd_pelanggan, pelanggan, KD_SALES, total, ppn, hpp,"
              " dibayar, kembali, pembayaran, nilaidiscglobal, kembalidisc, voucher, cara_bayar, keterangan,"
              " keterangan2, Status, Closing) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    }
    static std::string lineSql(const char* table)
    {
        return std::string("INSERT INTO ") + table
            + " (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, HARGA_BARANG, discount, hpp, ppn, konsinyasi,"
              " kd_pemasok, waktu, sisa, Status) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    }

    const Cashier& pickCashier()
    {
        double u = uniform(rng_);
        for (const Cashier& c : kCashiers)
            if ((u -= c.share) < 0) return c;
        return kCashiers.back();
    }

    // MMYY, the cashier's user id, then the four digits of the cashier's running counter
    // (1..9999, then 1 again), as the sales screen numbers its sales.
    QByteArray saleNumber(const QDate& date, const Cashier& c)
    {
        int& counter = counters_.last[c.id];
        counter = counter >= 9999 ? 1 : counter + 1;
        const QByteArray month = date.toString(QStringLiteral("MMyy")).toUtf8();
        if (++counters_.perMonth[month + c.id] > 9999)
            throw Failure("more than 9999 sales for one cashier in one month: ask for fewer history lines");
        return month + c.id + QByteArray::number(counter).rightJustified(4, '0');
    }

    std::vector<Item>& items_;
    std::vector<Customer>& customers_;
    Rng& rng_;
    Counters& counters_;
    ZipfLike itemRank_;
    ZipfLike customerRank_;
    std::vector<size_t> order_;
    Stmt header_;
    Stmt line_;
    Stmt deleted_;
    Rng extras_ {0x6b76};
};

// Line counts of `sales` sales (or of as many as it takes to reach `lines` lines):
// mostly a handful of lines, now and then a big basket.
std::vector<int> basketSizes(Rng& rng, qint64 lines, qint64 sales)
{
    std::geometric_distribution<int> extra(0.15);  // mean 1 + 5.67 lines
    std::vector<int> out;
    qint64 sum = 0;
    while (lines > 0 ? sum < lines : qint64(out.size()) < sales) {
        int n = std::min(1 + extra(rng), 60);
        if (lines > 0) n = int(std::min<qint64>(n, lines - sum));
        out.push_back(n);
        sum += n;
    }
    return out;
}

// Writes the sales spread over the days from `first` to `last`: more at weekends and
// a slowly growing shop, each day's sales in time order between 07:00 and 21:30.
void writeSales(SaleWriter& w, Rng& rng, const std::vector<int>& baskets, const QDate& first, const QDate& last,
                const QDate& closedBefore, bool history)
{
    static const double weekday[] = {0, 0.9, 0.9, 0.95, 0.95, 1.05, 1.3, 1.25};  // Monday = 1
    const int days = int(first.daysTo(last)) + 1;
    std::vector<double> cumulative(static_cast<size_t>(days));
    double total = 0;
    for (int d = 0; d < days; ++d) {
        const QDate date = first.addDays(d);
        total += weekday[date.dayOfWeek()] * (0.85 + 0.3 * d / std::max(1, days - 1));
        cumulative[size_t(d)] = total;
    }
    std::vector<int> dayOf(baskets.size());
    std::vector<int> perDay(static_cast<size_t>(days), 0);
    int d = 0;
    for (size_t k = 0; k < baskets.size(); ++k) {
        const double target = (double(k) + 0.5) / double(baskets.size()) * total;
        while (d < days - 1 && cumulative[size_t(d)] < target) ++d;
        dayOf[k] = d;
        ++perDay[size_t(d)];
    }
    const int open = 7 * 3600, span = 14 * 3600 + 1800;
    int j = 0;
    for (size_t k = 0; k < baskets.size(); ++k) {
        if (k > 0 && dayOf[k] != dayOf[k - 1]) j = 0;
        const QDate date = first.addDays(dayOf[k]);
        const int secs = open + int((j + 0.8 * uniform(rng)) / perDay[size_t(dayOf[k])] * span);
        ++j;
        const bool closed = history || date < closedBefore;
        // Closed current days: by a shift closing ('s') or, at a few stations, by a peer ('y').
        const char* closing = !closed ? "b" : (!history && dayOf[k] % 3 == 1) ? "y" : "s";
        w.write(date, QTime(0, 0).addSecs(secs), baskets[k], closed ? "s" : "b", closing);
    }
}

// ---------------------------------------------------------------------------------------

void insertItems(Db& db, const std::vector<Item>& items)
{
    Stmt s(db,
           "INSERT INTO barang (kode, barcode, nama, nunit, bunit, konversi, harga_beli, hpp, harga_jual, harga_jual1,"
           " harga_jual2, harga_jualBig, harga_jualBig2, harga_jualBig3, discount, ppn, konsinyasi, kd_pemasok,"
           " jumlah_etalase, jumlah_akhir, jumlah_awal, jumlah_beli, total_beli, keluar, stok_min, Status, KD_GROUP,"
           " KD_DEPT, keterangan1, keterangan2, keterangan3, perkiraan_barang, deskripsi_barang, perkiraan_pendapatan,"
           " deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, manual)"
           " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    int n = 0;
    for (const Item& it : items) {
        const double bought = it.etalase + it.gudang + it.keluar;
        s.text(it.kode)
            .text(it.barcode)
            .text(it.nama)
            .text(it.nunit)
            .text(it.bunit)
            .num(it.konversi)
            .num(it.beli)
            .num(it.beli)
            .num(it.jual)
            .num(it.jual1)
            .num(it.jual2)
            .num(it.big1)
            .num(it.big2)
            .num(it.big3)
            .num(it.discount)
            .text(it.ppn ? "y" : "n")
            .text(it.konsinyasi ? "y" : "n")
            .text(it.pemasok)
            .num(it.etalase)
            .num(it.gudang)
            .num(bought)
            .num(bought)
            .num(bought * it.beli)
            .num(it.keluar)
            .num(it.stokMin)
            .text(it.aktif ? "Aktif" : "Tidak Aktif")
            .text(it.group)
            .text(it.dept)
            .text(it.pemasok)
            .text("R" + QByteArray::number(++n % 40 + 1).rightJustified(2, '0'))
            .null()
            .text("1-1400")
            .text("Persediaan Barang Dagang")
            .text("4-1000")
            .text("Penjualan Barang Dagang")
            .text("5-1000")
            .text("Harga Pokok Penjualan")
            .num(0)
            .run();
    }
}

void insertCustomers(Db& db, const std::vector<Customer>& customers, Rng& rng, const QDate& from, int days)
{
    Stmt s(db,
           "INSERT INTO pelanggan (kode, barcode, nama, kontak, alamat, kota, propinsi, kodepos, telepon, fax, email,"
           " tgl_registrasi, batas_kredit, kode_sales, nama_sales, perkiraan, deskripsi, keterangan, voucher, pass,"
           " Status, status2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    static const std::vector<const char*> streets
        = {"Melati",   "Mawar",      "Kenanga",  "Cempaka", "Anggrek", "Merdeka",
           "Sudirman", "Diponegoro", "Pahlawan", "Veteran", "Pemuda"};
    for (const Customer& c : customers) {
        const QByteArray alamat
            = QByteArray("Jl. ") + pick(rng, streets) + " No. " + QByteArray::number(between(rng, 1, 150));
        const QByteArray phone = "08" + QByteArray::number(between(rng, 11, 99)) + '-'
            + QByteArray::number(between(rng, 1000, 9999)) + '-' + QByteArray::number(between(rng, 1000, 9999));
        QByteArray email = c.nama.toLower();
        email.replace(' ', '.');
        email += '.' + c.kode.toLower() + "@example.com";
        s.text(c.kode);
        if (c.barcode.isEmpty())
            s.null();
        else
            s.text(c.barcode);
        s.text(c.nama)
            .text(c.nama)
            .text(alamat)
            .text(c.kota)
            .text(c.propinsi)
            .text(QByteArray::number(between(rng, 10110, 99999)))
            .text(phone)
            .text("-")
            .text(email)
            .text(from.addDays(between(rng, 0, days - 1)).toString(QStringLiteral("yyyy-MM-dd")))
            .num(c.batasKredit)
            .text("-")
            .text("-")
            .text("1-1300")
            .text("Piutang Usaha")
            .text(c.batasKredit > 0 ? "Tempo 30 hari" : "Member")
            .num(chance(rng, 0.1) ? between(rng, 1, 20) * 5000 : 0)
            .null()
            .text(c.used ? "p" : "b")
            .text(chance(rng, 0.96) ? "a" : "ta")
            .run();
    }
}

void insertSuppliers(Db& db)
{
    static const char* kinds[] = {"CV", "UD", "PT"};
    static const char* words[] = {"Sumber", "Makmur",    "Jaya",   "Abadi",  "Sentosa", "Rejeki",
                                  "Mulia",  "Sejahtera", "Berkah", "Lancar", "Mandiri", "Utama"};
    Stmt s(db, "INSERT INTO pemasok (kode, nama) VALUES (?, ?)");
    for (int i = 0; i < kSuppliers; ++i) {
        const QByteArray name = QByteArray(kinds[i % 3]) + ' ' + words[i % 12] + ' ' + words[(i / 12 + i + 5) % 12]
            + " " + QByteArray::number(i / 36 + 1);
        s.text(supplierCode(i)).text(name).run();
    }
}

void say(const QElapsedTimer& t, const char* what)
{
    std::fprintf(stderr, "[%6.1f s] %s\n", double(t.elapsed()) / 1000.0, what);
}

void generate(const Options& o)
{
    QElapsedTimer timer;
    timer.start();
    Rng rng(o.seed);

    // Items and customers draw from their own generators, so asking for more or fewer
    // sales leaves them as they were.
    Rng itemRng(o.seed * 3 + 1), customerRng(o.seed * 3 + 2);
    std::vector<Item> items = makeItems(o, itemRng);
    std::vector<Customer> customers = makeCustomers(o, customerRng);

    const int currentDays = 3;
    const QDate historyLast = o.today.addDays(-currentDays);
    const QDate historyFirst = historyLast.addDays(-729);
    const std::vector<int> history = basketSizes(rng, o.historyLines, 0);
    const std::vector<int> current = basketSizes(rng, 0, o.currentSales);

    Db db(o.out, o.key);
    // A generated file needs no crash safety while it is being written.
    db.exec("PRAGMA journal_mode=OFF");
    db.exec("PRAGMA synchronous=OFF");
    db.exec("PRAGMA locking_mode=EXCLUSIVE");
    db.exec("PRAGMA cache_size=-524288");
    db.exec("PRAGMA temp_store=MEMORY");
    say(timer, "template copied and opened");

    db.exec("BEGIN");
    db.exec(
        "DELETE FROM TBL_GROUP; DELETE FROM TBL_DEPT;"
        "INSERT INTO TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang)"
        " SELECT CODE_DEPT, CODE_GROUP, NAMA_DEPT, 0 FROM TBL_DEPT_template WHERE kodecoa = '01' ORDER BY CODE_DEPT;"
        "INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP, JUMLAH_DEPT, jumlah_barang)"
        " SELECT KD_GROUP, NM_GROUP, JUMLAH_DEPT, 0 FROM TBL_GROUP_template WHERE kodecoa = '01' ORDER BY KD_GROUP;");
    insertSuppliers(db);
    SaleWriter::Counters counters;
    {
        SaleWriter w(db, items, customers, rng, counters, "TBL_TRANSAKSIHIS", "TDL_DETAILTRANSAKSIHIS");
        writeSales(w, rng, history, historyFirst, historyLast, QDate(), true);
    }
    db.exec("COMMIT");
    say(timer,
        QStringLiteral("%1 history sales, %2 lines").arg(history.size()).arg(o.historyLines).toUtf8().constData());

    // The last few days are still in the current tables; today is not closed yet.
    db.exec("BEGIN");
    {
        SaleWriter w(db, items, customers, rng, counters, "TBL_TRANSAKSI", "TDL_DETAILTRANSAKSI");
        writeSales(w, rng, current, historyLast.addDays(1), o.today, o.today, false);
    }
    // The next sale a cashier makes continues the counter (only users present have a row).
    Stmt st(db, "UPDATE hitung SET ST = ? WHERE user_id = ?");
    for (const auto& [id, last] : counters.last) st.integer(last).text(id.c_str()).run();
    db.exec("COMMIT");
    say(timer, QStringLiteral("%1 current sales").arg(current.size()).toUtf8().constData());

    db.exec("BEGIN");
    insertItems(db, items);
    insertCustomers(db, customers, customerRng, historyFirst, 730);
    {
        // The sales screen reads a typed text shorter than this setting as an item code and
        // a longer one as a barcode: the shop's codes must fall below it, its barcodes not.
        size_t longestCode = 0;
        for (const Item& it : items) longestCode = std::max(longestCode, size_t(it.kode.size()));
        Stmt setting(db, "UPDATE tambahan SET Status = ? WHERE aplikasi = 'barcode'");
        setting.text(QByteArray::number(qulonglong(longestCode + 1))).run();
    }
    // The sales screen's three promotion pictures are set up (as none: "-"), as in a shop
    // at work; a missing row is reported each time the screen opens.
    db.exec("INSERT INTO penghubung1 (kode, nomor, deskripsi) SELECT 'im1', '-', '-'"
            " WHERE NOT EXISTS (SELECT 1 FROM penghubung1 WHERE kode = 'im1');"
            "INSERT INTO penghubung1 (kode, nomor, deskripsi) SELECT 'im2', '-', '-'"
            " WHERE NOT EXISTS (SELECT 1 FROM penghubung1 WHERE kode = 'im2');"
            "INSERT INTO penghubung1 (kode, nomor, deskripsi) SELECT 'im3', '-', '-'"
            " WHERE NOT EXISTS (SELECT 1 FROM penghubung1 WHERE kode = 'im3');");
    db.exec(
        "UPDATE TBL_DEPT SET jumlah_barang = (SELECT count(*) FROM barang WHERE barang.KD_DEPT = TBL_DEPT.CODE_DEPT);"
        "UPDATE TBL_GROUP SET jumlah_barang = (SELECT count(*) FROM barang WHERE barang.KD_GROUP = "
        "TBL_GROUP.KD_GROUP);");
    db.exec("COMMIT");
    say(timer, QStringLiteral("%1 items, %2 customers").arg(items.size()).arg(customers.size()).toUtf8().constData());

    // What the closings and postings left behind, derived from the sales: a shift closing
    // per cashier and closed day, a receivable per sale on account (those older than two
    // months paid off), and the ledger rows of the posted current lines.
    db.exec("BEGIN");
    for (const char* t : {"TBL_TRANSAKSIHIS", "TBL_TRANSAKSI"}) {
        const std::string from = std::string(" FROM ") + t;
        db.exec(
            ("INSERT INTO shift (tgl, kasir, saldo_awal, jml_struk, jual, ppn, tot_jual, fisik, tunai, disc, hutang,"
             " Debit, credit, voucher, lain)"
             " SELECT TGL_TRANSAKSI, KD_KASIR, 200000, count(*), sum(total - ppn), sum(ppn), sum(total),"
             " 200000 + sum(CASE WHEN cara_bayar = 'Kas' THEN total ELSE 0 END),"
             " sum(CASE WHEN cara_bayar = 'Kas' THEN total ELSE 0 END), sum(nilaidiscglobal),"
             " sum(CASE WHEN cara_bayar = 'Hutang' THEN total ELSE 0 END),"
             " sum(CASE WHEN cara_bayar = 'Debit' THEN total ELSE 0 END),"
             " sum(CASE WHEN cara_bayar = 'Kredit' THEN total ELSE 0 END), sum(voucher),"
             " sum(CASE WHEN cara_bayar = 'Lain-lain' THEN total ELSE 0 END)"
             + from + " WHERE Closing = 's' GROUP BY TGL_TRANSAKSI, KD_KASIR")
                .c_str());
        const std::string today = o.today.toString(Qt::ISODate).toStdString();
        db.exec(("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, jatuh_tempo,"
                 " debet, kredit, sisa, Status)"
                 " SELECT 'RN' || KD_TRANSAKSI, TGL_TRANSAKSI, kd_pelanggan, pelanggan, KD_TRANSAKSI, 'Penjualan',"
                 " date(TGL_TRANSAKSI, '+30 day'), total,"
                 " CASE WHEN TGL_TRANSAKSI < date('"
                 + today + "', '-60 day') THEN total ELSE 0 END, CASE WHEN TGL_TRANSAKSI < date('" + today
                 + "', '-60 day') THEN 0 ELSE total END, CASE WHEN TGL_TRANSAKSI < date('" + today
                 + "', '-60 day') THEN 'l' ELSE 'b' END" + from + " WHERE cara_bayar = 'Hutang'")
                    .c_str());
    }
    db.exec(
        "INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, keluar, masuk, harga, sisa)"
        " SELECT d.kode, h.TGL_TRANSAKSI, d.waktu, d.KD_TRANSAKSI, d.nama, 'Penjualan', d.satuan,"
        " d.jumlah_barang, 0, d.HARGA_BARANG, b.jumlah_etalase"
        " FROM TDL_DETAILTRANSAKSI d JOIN TBL_TRANSAKSI h ON h.KD_TRANSAKSI = d.KD_TRANSAKSI"
        " JOIN barang b ON b.kode = d.kode WHERE d.Status = 's' ORDER BY h.TGL_TRANSAKSI, d.waktu");
    db.exec("COMMIT");
    say(timer, "shift closings, receivables and ledger rows");

    db.exec("PRAGMA locking_mode=NORMAL");
    db.exec("PRAGMA journal_mode=WAL");
    say(timer, "done");
}

[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr,
                 "%s\nusage: kv_bench_gen OUT.mdb [--template FILE] [--items N] [--customers N] [--history-lines N]\n"
                 "                    [--current-sales N] [--seed N] [--today YYYY-MM-DD] [--key KEY]\n",
                 why);
    std::exit(2);
}

Options parse(const QStringList& args)
{
    Options o;
    auto number = [&](int& i) -> qint64 {
        if (i + 1 >= args.size()) usage("missing value");
        bool ok = false;
        const qint64 v = args.at(++i).toLongLong(&ok);
        if (!ok || v < 0) usage("not a number");
        return v;
    };
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--items"))
            o.items = int(std::max<qint64>(1, number(i)));
        else if (a == QLatin1String("--customers"))
            o.customers = int(std::max<qint64>(1, number(i)));
        else if (a == QLatin1String("--history-lines"))
            o.historyLines = number(i);
        else if (a == QLatin1String("--current-sales"))
            o.currentSales = int(number(i));
        else if (a == QLatin1String("--seed"))
            o.seed = quint64(number(i));
        else if (a == QLatin1String("--template") && i + 1 < args.size())
            o.templ = args.at(++i);
        else if (a == QLatin1String("--key") && i + 1 < args.size())
            o.key = args.at(++i);
        else if (a == QLatin1String("--today") && i + 1 < args.size())
            o.today = QDate::fromString(args.at(++i), QStringLiteral("yyyy-MM-dd"));
        else if (a.startsWith(QLatin1String("--")))
            usage("unknown option");
        else if (o.out.isEmpty())
            o.out = a;
        else
            usage("one output file only");
    }
    if (o.out.isEmpty()) usage("no output file");
    if (o.templ.isEmpty()) {
        // bench/kv_bench_gen in the build folder, the template in New/ beside the program.
        const QString besideBuild
            = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../New/data.mdb"));
        o.templ = QFileInfo::exists(besideBuild) ? QDir::cleanPath(besideBuild) : QStringLiteral(KV_TEMPLATE_DB);
    }
    if (o.key.isEmpty()) o.key = DatabaseKeys::mainKey();
    if (!o.today.isValid()) o.today = Clock::instance().today();
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options o = parse(app.arguments());
    if (!QFileInfo::exists(o.templ)) {
        std::fprintf(stderr, "template database not found: %s\n", qPrintable(o.templ));
        return 1;
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(o.out + QLatin1String(suffix));
    QDir().mkpath(QFileInfo(o.out).absolutePath());
    if (!QFile::copy(o.templ, o.out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(o.out));
        return 1;
    }
    QFile::setPermissions(o.out, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    try {
        generate(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_bench_gen: %s\n", e.what());
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(o.out + QLatin1String(suffix));
        return 1;
    }
    return 0;
}
