// The data layer's main paths on a generated large shop database, each beside a
// hand-written loop over the raw SQLCipher API doing the same work. A summary after the
// runs gives each pair's ratio (data layer / raw) against its target.
//
//   kv_bench [DB] [--rollback] [--benchmark_filter=REGEX] [--benchmark_min_time=SECONDS] ...
//
// DB defaults to $KV_BENCH_DB; the key is the station's main database key. The save
// benchmarks add sales numbered "BENCH..." to the current sales and remove them again.
// --rollback runs everything in rollback-journal mode, as a station whose file lies on a
// share: the file is taken out of WAL mode for the run and given back in WAL mode after.
#include "RawValue.h"
#include "core/LineMasterFacts.h"
#include "core/SaleStore.h"
#include "core/SaleTotals.h"
#include "data/Connection.h"
#include "data/FileSharing.h"
#include "data/Recordset.h"
#include "data/Transaction.h"
#include "platform/StationStore.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct SaleLine {
    QString kode, nama, satuan, konsinyasi, pemasok;
    double qty = 1, price = 0, discount = 0, hpp = 0, ppn = 0;
};

// What every benchmark shares: one connection (as the program has one), and values
// drawn once from the database.
struct Shared {
    ConnectionPtr conn;
    std::vector<QString> kodes;  // existing item codes, in random order
    std::vector<QString> barcodes;  // existing item barcodes, in random order
    std::vector<SaleLine> lines;  // a 20-line sale of existing items
    int saleSerial = 0;
};

Shared& shared()
{
    static Shared s;
    return s;
}

sqlite3* rawDb() { return shared().conn->handle(); }

// ---------------------------------------------------------------------------------------
// The raw side: the engine's API and nothing else.

[[noreturn]] void rawFail(const char* what)
{
    throw DbError(QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(rawDb()))));
}

sqlite3_stmt* rawPrepare(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(rawDb(), sql, -1, &st, nullptr) != SQLITE_OK) rawFail(sql);
    return st;
}

void rawExec(const char* sql)
{
    if (sqlite3_exec(rawDb(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) rawFail(sql);
}

void rawBindText(sqlite3_stmt* st, int i, const QString& s)
{
    const QByteArray b = s.toUtf8();
    if (sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT) != SQLITE_OK) rawFail("bind");
}

void rawBindNumber(sqlite3_stmt* st, int i, double v)
{
    if (sqlite3_bind_double(st, i, v) != SQLITE_OK) rawFail("bind");
}

void rawStep(sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE) rawFail("step");
    sqlite3_reset(st);
}

// ---------------------------------------------------------------------------------------
// (1) Opening a result set on every item: the sales screen's item snapshot.

void OpenItemsRecordset(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM barang"), shared().conn);
        rows = rs.RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void OpenItemsRaw(benchmark::State& state)
{
    size_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = rawPrepare("SELECT * FROM barang");
        const int n = sqlite3_column_count(st);
        std::vector<std::vector<QVariant>> table;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::vector<QVariant> row;
            row.reserve(size_t(n));
            for (int c = 0; c < n; ++c) row.push_back(rawValue(st, c));
            table.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) rawFail("step");
        rows = table.size();
        benchmark::DoNotOptimize(table.data());
    }
    state.counters["rows"] = double(rows);
}

// ---------------------------------------------------------------------------------------
// (2) Looking up an item by code or barcode: MoveFirst, then Find, then read the fields
// the sale line needs.

const std::vector<QString>& valuesOf(const QString& column)
{
    return column == QLatin1String("kode") ? shared().kodes : shared().barcodes;
}

void FindRecordset(benchmark::State& state, const QString& column)
{
    const auto& values = valuesOf(column);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM barang"), shared().conn);
    // The first Find on a column builds its index; the loop measures the finds after it.
    const auto t0 = std::chrono::steady_clock::now();
    rs.MoveFirst();
    const bool first = rs.Find(column, values.front());
    state.counters["index_build_ms"]
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!first) {
        state.SkipWithError("a value drawn from the table was not found");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        rs.MoveFirst();
        if (!rs.Find(column, values[i])) {
            state.SkipWithError("a value drawn from the table was not found");
            break;
        }
        benchmark::DoNotOptimize(rs.Field(QStringLiteral("nama")));
        benchmark::DoNotOptimize(rs.Field(QStringLiteral("harga_jual")));
        if (++i == values.size()) i = 0;
    }
}

void FindRaw(benchmark::State& state, const QString& column)
{
    const auto& values = valuesOf(column);
    const QByteArray sql = "SELECT * FROM barang WHERE " + column.toLatin1() + " = ?";
    sqlite3_stmt* st = rawPrepare(sql.constData());
    int nama = -1, harga = -1;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const char* name = sqlite3_column_name(st, c);
        if (qstricmp(name, "nama") == 0)
            nama = c;
        else if (qstricmp(name, "harga_jual") == 0)
            harga = c;
    }
    size_t i = 0;
    for (auto _ : state) {
        rawBindText(st, 1, values[i]);
        if (sqlite3_step(st) != SQLITE_ROW) {
            state.SkipWithError("a value drawn from the table was not found");
            break;
        }
        benchmark::DoNotOptimize(rawValue(st, nama));
        benchmark::DoNotOptimize(rawValue(st, harga));
        sqlite3_reset(st);
        if (++i == values.size()) i = 0;
    }
    sqlite3_finalize(st);
}

// ---------------------------------------------------------------------------------------
// (3) Saving a sale: 20 lines and their header in one transaction.

void removeBenchSales()
{
    const char* sql = "DELETE FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI LIKE 'BENCH%';"
                      "DELETE FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI LIKE 'BENCH%';";
    shared().conn->execScript(QString::fromLatin1(sql));
}

QString nextSaleNumber() { return QStringLiteral("BENCH%1").arg(++shared().saleSerial, 7, 10, QLatin1Char('0')); }

struct Totals {
    double total = 0, ppn = 0, hpp = 0;
};

Totals totalsOf(const std::vector<SaleLine>& lines)
{
    Totals t;
    for (const SaleLine& l : lines) {
        t.total += l.qty * l.price - l.discount;
        t.ppn += l.ppn;
        t.hpp += l.qty * l.hpp;
    }
    return t;
}

void saveWithRecordsets(const QString& number, const QDate& date, const QTime& time)
{
    const ConnectionPtr& conn = shared().conn;
    const auto& lines = shared().lines;
    Transaction tx(conn);

    // Opened only to add rows: empty, so the cost does not grow with the sales.
    Recordset d;
    d.Open(QStringLiteral("SELECT * FROM TDL_DETAILTRANSAKSI WHERE 0"), conn);
    for (const SaleLine& l : lines) {
        d.AddNew();
        d.SetField(QStringLiteral("KD_TRANSAKSI"), number);
        d.SetField(QStringLiteral("kode"), l.kode);
        d.SetField(QStringLiteral("nama"), l.nama);
        d.SetField(QStringLiteral("jumlah_barang"), l.qty);
        d.SetField(QStringLiteral("satuan"), l.satuan);
        d.SetField(QStringLiteral("HARGA_BARANG"), l.price);
        d.SetField(QStringLiteral("discount"), l.discount);
        d.SetField(QStringLiteral("hpp"), l.hpp);
        d.SetField(QStringLiteral("ppn"), l.ppn);
        d.SetField(QStringLiteral("konsinyasi"), l.konsinyasi);
        d.SetField(QStringLiteral("kd_pemasok"), l.pemasok);
        d.SetField(QStringLiteral("waktu"), time);
        d.SetField(QStringLiteral("sisa"), 0.0);
        d.SetField(QStringLiteral("Status"), QStringLiteral("b"));
        d.Update();
    }

    const Totals t = totalsOf(lines);
    Recordset h;
    h.Open(QStringLiteral("SELECT * FROM TBL_TRANSAKSI WHERE 0"), conn);
    h.AddNew();
    h.SetField(QStringLiteral("KD_TRANSAKSI"), number);
    h.SetField(QStringLiteral("TGL_TRANSAKSI"), date);
    h.SetField(QStringLiteral("waktu"), time);
    h.SetField(QStringLiteral("KD_KASIR"), QStringLiteral("ADMIN"));
    h.SetField(QStringLiteral("kd_pelanggan"), QStringLiteral("0000"));
    h.SetField(QStringLiteral("pelanggan"), QStringLiteral("UMUM"));
    h.SetField(QStringLiteral("KD_SALES"), QStringLiteral("-"));
    h.SetField(QStringLiteral("total"), t.total);
    h.SetField(QStringLiteral("ppn"), t.ppn);
    h.SetField(QStringLiteral("hpp"), t.hpp);
    h.SetField(QStringLiteral("dibayar"), t.total);
    h.SetField(QStringLiteral("kembali"), 0.0);
    h.SetField(QStringLiteral("pembayaran"), t.total);
    h.SetField(QStringLiteral("nilaidiscglobal"), 0.0);
    h.SetField(QStringLiteral("kembalidisc"), 0.0);
    h.SetField(QStringLiteral("voucher"), 0.0);
    h.SetField(QStringLiteral("cara_bayar"), QStringLiteral("Kas"));
    h.SetField(QStringLiteral("keterangan"), QStringLiteral("-"));
    h.SetField(QStringLiteral("keterangan2"), QStringLiteral("-"));
    h.SetField(QStringLiteral("Status"), QStringLiteral("b"));
    h.SetField(QStringLiteral("Closing"), QStringLiteral("b"));
    h.Update();
    tx.commit();
}

// As a save routine would be written straight on the engine: its two statements
// prepared for the save, bound and stepped, one transaction.
void saveRaw(const QString& number, const QDate& date, const QTime& time)
{
    const auto& lines = shared().lines;
    const QString tgl = date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString waktu = time.toString(QStringLiteral("HH:mm:ss"));
    rawExec("BEGIN IMMEDIATE");
    sqlite3_stmt* d = nullptr;
    sqlite3_stmt* h = nullptr;
    try {
        d = rawPrepare("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, HARGA_BARANG,"
                       " discount, hpp, ppn, konsinyasi, kd_pemasok, waktu, sisa, Status)"
                       " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (const SaleLine& l : lines) {
            rawBindText(d, 1, number);
            rawBindText(d, 2, l.kode);
            rawBindText(d, 3, l.nama);
            rawBindNumber(d, 4, l.qty);
            rawBindText(d, 5, l.satuan);
            rawBindNumber(d, 6, l.price);
            rawBindNumber(d, 7, l.discount);
            rawBindNumber(d, 8, l.hpp);
            rawBindNumber(d, 9, l.ppn);
            rawBindText(d, 10, l.konsinyasi);
            rawBindText(d, 11, l.pemasok);
            rawBindText(d, 12, waktu);
            rawBindNumber(d, 13, 0);
            rawBindText(d, 14, QStringLiteral("b"));
            rawStep(d);
        }
        const Totals t = totalsOf(lines);
        h = rawPrepare(
            "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, waktu, KD_KASIR, kd_pelanggan, pelanggan,"
            " KD_SALES, total, ppn, hpp, dibayar, kembali, pembayaran, nilaidiscglobal, kembalidisc, voucher,"
            " cara_bayar, keterangan, keterangan2, Status, Closing)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        int i = 0;
        for (const QString& s : {number, tgl, waktu, QStringLiteral("ADMIN"), QStringLiteral("0000"),
                                 QStringLiteral("UMUM"), QStringLiteral("-")})
            rawBindText(h, ++i, s);
        for (double v : {t.total, t.ppn, t.hpp, t.total, 0.0, t.total, 0.0, 0.0, 0.0}) rawBindNumber(h, ++i, v);
        for (const QString& s : {QStringLiteral("Kas"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("b"),
                                 QStringLiteral("b")})
            rawBindText(h, ++i, s);
        rawStep(h);
        sqlite3_finalize(d);
        sqlite3_finalize(h);
        rawExec("COMMIT");
    } catch (...) {
        sqlite3_finalize(d);
        sqlite3_finalize(h);
        sqlite3_exec(rawDb(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The program opens with synchronous=FULL: each commit waits for the disk. With OFF the
// pair shows what the layer itself costs.
template <void (*Save)(const QString&, const QDate&, const QTime&)>
void SaveSale(benchmark::State& state, bool fullSync)
{
    removeBenchSales();
    shared().conn->exec(fullSync ? QStringLiteral("PRAGMA synchronous=FULL")
                                 : QStringLiteral("PRAGMA synchronous=OFF"));
    const QDate date(2026, 12, 14);
    const QTime time(10, 15, 30);
    for (auto _ : state) Save(nextSaleNumber(), date, time);
    shared().conn->exec(QStringLiteral("PRAGMA synchronous=FULL"));
    state.counters["rows_per_save"] = double(shared().lines.size() + 1);
    removeBenchSales();
}

// ---------------------------------------------------------------------------------------
// (4) The sale store: a 20-line registered save with two consignment lines, a shortfall
// and a voucher, through SaleStore (lock, customer re-read, numbers, decrements, payables,
// receivable, voucher, journal marks), beside the same reads and writes as prepared
// statements on the engine. Its sales belong to a bench cashier and customer and are
// removed again, with the shelf stock of their items put back.

const QString kBenchUser = QStringLiteral("BQ");
const QString kBenchCashier = QStringLiteral("BENCHKASIR");
const QString kBenchCustomer = QStringLiteral("BENCHCUST");

SaleDraft benchDraft()
{
    SaleDraft d;
    d.userId = kBenchUser;
    d.cashier = kBenchCashier;
    d.date = QDate(2026, 12, 14);
    d.dueDate = d.date;
    d.time = QTime(10, 15, 30);
    d.customerCode = kBenchCustomer;
    d.customerName = QStringLiteral("BENCH");
    // Every figure as the store works it out: the item's cost, VAT flag, consignment and
    // supplier, the totals' line total and VAT, the due less the voucher.
    const VatSettings vat = VatSettings::Load(shared().conn);
    std::vector<LineAmounts> amounts;
    for (size_t i = 0; i < shared().lines.size(); ++i) {
        const SaleLine& l = shared().lines[i];
        SaleDraft::Line x;
        x.kode = l.kode;
        x.nama = l.nama;
        x.satuan = l.satuan;
        x.qty = l.qty;
        x.price = l.price;
        const std::optional<ItemMasterRow> item = ItemMasterRow::Read(shared().conn, l.kode);
        const std::optional<LineAmounts> a = item ? LineMasterFacts::Refresh(x, *item, vat) : std::nullopt;
        if (!a) throw std::runtime_error("bench line without its item: " + l.kode.toStdString());
        amounts.push_back(*a);
        d.lines.push_back(x);
    }
    const SaleTotalsResult t = SaleTotals::Sum(amounts, 0, 0);
    d.payment.saleTotal = t.txttotal;
    d.payment.vat = t.txtppn;
    d.payment.voucher = 100;
    d.payment.due = t.txttotal + t.txtppn - 100;
    d.payment.paid = d.payment.due - 1000;
    d.payment.change = -1000;
    d.payment.totalDiscount = t.TotDis;
    return d;
}

struct StoreBenchSetUp {
    std::vector<std::pair<QString, double>> shelves;
    StoreBenchSetUp()
    {
        const ConnectionPtr& c = shared().conn;
        if (!c->scalar(QStringLiteral("SELECT 1 FROM hitung WHERE user_id = ?"), {kBenchUser}).isValid())
            c->exec(QStringLiteral("INSERT INTO hitung (user_id, ST, RN, PN) VALUES (?, 0, 0, 0)"), {kBenchUser});
        c->exec(QStringLiteral("DELETE FROM pelanggan WHERE kode = ?"), {kBenchCustomer});
        c->exec(
            QStringLiteral("INSERT INTO pelanggan (kode, nama, batas_kredit, voucher) VALUES (?, 'BENCH', 1e15, 1e12)"),
            {kBenchCustomer});
        for (const SaleLine& l : shared().lines)
            shelves.emplace_back(
                l.kode,
                c->scalar(QStringLiteral("SELECT jumlah_etalase FROM barang WHERE kode = ?"), {l.kode}).toDouble());
    }
    ~StoreBenchSetUp()
    {
        const ConnectionPtr& c = shared().conn;
        Transaction tx(c);
        const QString sales = QStringLiteral("(SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI WHERE KD_KASIR = ?)");
        for (const char* t : {"TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI", "hutang WHERE no_ref", "dtrhutang WHERE no_ref",
                              "piutang WHERE no_ref", "dtrpiutang WHERE no_ref", "voucher WHERE nomor"})
            c->exec(QStringLiteral("DELETE FROM %1 IN %2").arg(QLatin1String(t), sales), {kBenchCashier});
        c->exec(QStringLiteral("DELETE FROM TBL_TRANSAKSI WHERE KD_KASIR = ?"), {kBenchCashier});
        c->exec(QStringLiteral("DELETE FROM pelanggan WHERE kode = ?"), {kBenchCustomer});
        for (const auto& [kode, qty] : shelves)
            c->exec(QStringLiteral("UPDATE barang SET jumlah_etalase = ? WHERE kode = ?"), {qty, kode});
        tx.commit();
    }
};

void StoreSaveLayer(benchmark::State& state, bool fullSync)
{
    StoreBenchSetUp setUp;
    shared().conn->exec(fullSync ? QStringLiteral("PRAGMA synchronous=FULL")
                                 : QStringLiteral("PRAGMA synchronous=OFF"));
    const SaleDraft d = benchDraft();
    for (auto _ : state) {
        const SaleSaveResult r = SaleStore::Save(shared().conn, d, SaleSaveKind::Registered);
        if (!r.ok()) {
            const std::string why = r.message.text.toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    shared().conn->exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

// One prepared statement, kept for the run.
struct RawStmt {
    sqlite3_stmt* st;
    explicit RawStmt(const char* sql) : st(rawPrepare(sql)) { }
    ~RawStmt() { sqlite3_finalize(st); }
    // Binds, steps to the end; the first column of the first row (invalid when none).
    QVariant run(const QVariantList& params = {})
    {
        sqlite3_reset(st);
        Connection::bindAll(st, params, rawDb());
        QVariant first;
        for (;;) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) rawFail(sqlite3_errmsg(rawDb()));
            if (!first.isValid()) first = Connection::columnValue(st, 0);
        }
        return first;
    }
    QVariant column(int i) const { return Connection::columnValue(st, i); }
};

void StoreSaveRaw(benchmark::State& state, bool fullSync)
{
    StoreBenchSetUp setUp;
    rawExec(fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
    const SaleDraft d = benchDraft();
    RawStmt take("UPDATE status SET Status = 'n' WHERE rowid = (SELECT rowid FROM status WHERE transaksi = 'simpan' "
                 "ORDER BY rowid LIMIT 1) AND Status = 'y' COLLATE BINARY");
    RawStmt give("UPDATE status SET Status = 'y' WHERE transaksi = 'simpan'");
    RawStmt customer("SELECT kode_sales, batas_kredit, voucher FROM pelanggan WHERE kode = ?");
    RawStmt open("SELECT COALESCE(SUM(sisa), 0) FROM piutang WHERE kode_pelanggan = ? AND Status = 'b'");
    RawStmt advST("UPDATE hitung SET ST = COALESCE(ST, 0) % 9999 + 1 WHERE user_id = ?");
    RawStmt advRN("UPDATE hitung SET RN = COALESCE(RN, 0) % 9999 + 1 WHERE user_id = ?");
    RawStmt advPN("UPDATE hitung SET PN = COALESCE(PN, 0) % 9999 + 1 WHERE user_id = ?");
    RawStmt counters("SELECT ST, RN, PN FROM hitung WHERE user_id = ?");
    RawStmt mark("UPDATE pelanggan SET Status = 'p' WHERE kode = ?");
    RawStmt header(
        "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, dibayar, kembali, pembayaran, nilaidiscglobal, "
        "kembalidisc, voucher, total, ppn, kd_pelanggan, pelanggan, waktu, KD_KASIR, KD_SALES, Status, Closing, "
        "hpp, cara_bayar, keterangan, keterangan2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'b','b',?,?,?,?)");
    RawStmt item("SELECT rowid, nunit, bunit, konversi FROM barang WHERE kode = ?");
    RawStmt lower("UPDATE barang SET jumlah_etalase = jumlah_etalase - ? WHERE rowid = ?");
    RawStmt left("SELECT jumlah_etalase, jumlah_akhir + jumlah_etalase FROM barang WHERE rowid = ?");
    RawStmt line(
        "INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, HARGA_BARANG, discount, jumlah_barang, "
        "satuan, hpp, waktu, sisa, ppn, konsinyasi, kd_pemasok, Status) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,'b')");
    RawStmt supplier("SELECT nama FROM pemasok WHERE kode = ?");
    RawStmt payable("INSERT INTO hutang (nomor, tanggal, no_ref, kode_pemasok, nama_pemasok, keterangan, kredit, sisa, "
                    "jatuh_tempo, Status) VALUES (?,?,?,?,?,?,?,?,?,'b')");
    RawStmt payableMove(
        "INSERT INTO dtrhutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit) "
        "VALUES (?,?,?,?,?,?,?)");
    RawStmt receivable(
        "INSERT INTO piutang (nomor, kode_pelanggan, no_ref, nama_pelanggan, jatuh_tempo, debet, kredit, "
        "sisa, tanggal, angs, angs_ke, nilai_pot, keterangan, Status) VALUES (?,?,?,?,?,?,0,?,?,1,1,?,?,'b')");
    RawStmt receivableMove("INSERT INTO dtrpiutang (nomor, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, "
                           "tanggal) VALUES (?,?,?,?,?,?,?)");
    RawStmt balance("UPDATE pelanggan SET voucher = ? WHERE kode = ?");
    RawStmt voucherRow("INSERT INTO voucher (nomor, tanggal, kode_pelanggan, nama_pelanggan, ket, Mutasi, sisa) "
                       "VALUES (?,?,?,?,'Penjualan',?,?)");
    RawStmt journal("UPDATE dpenjualan_temp SET simpan = 's' WHERE kasir = ?");
    const QString mmyy = d.date.toString(QStringLiteral("MMyy"));
    const auto digits = [](const QVariant& v) { return QStringLiteral("%1").arg(v.toInt(), 4, 10, QLatin1Char('0')); };
    for (auto _ : state) {
        rawExec("BEGIN IMMEDIATE");
        take.run();
        customer.run({d.customerCode});
        const QVariant kodeSales = customer.column(0);
        const double voucherLeft = customer.column(2).toDouble() - d.payment.voucher;
        open.run({d.customerCode});
        advST.run({d.userId});
        counters.run({d.userId});
        const QString number = mmyy + d.userId + digits(counters.column(0));
        mark.run({d.customerCode});
        header.run({number, d.date, d.payment.paid, d.payment.change, d.payment.paid, 0.0, 0.0, d.payment.voucher,
                    d.payment.due, 0.0, d.customerCode, d.customerName, d.time, d.cashier, kodeSales, d.totalCost(),
                    QStringLiteral("Kas"), QStringLiteral("Kas"), QString()});
        for (const SaleDraft::Line& l : d.lines) {
            const QVariant rowid = item.run({l.kode});
            lower.run({l.qty, rowid});
            left.run({rowid});
            const double shelf = left.column(0).toDouble();
            line.run({number, l.kode, l.nama, l.price, 0.0, l.qty, l.satuan, l.cost, d.time, left.column(1), l.vat,
                      l.consignment ? QStringLiteral("y") : QStringLiteral("n"), l.supplier});
            if (!l.consignment) continue;
            advPN.run({d.userId});
            counters.run({d.userId});
            const QString nomor = QStringLiteral("PN") + mmyy + d.userId + digits(counters.column(2));
            const QVariant name = supplier.run({l.supplier});
            const QString text = l.nama + QStringLiteral(" x") + QString::number(l.qty) + QStringLiteral(" & Sisa ")
                + QString::number(shelf);
            payable.run({nomor, d.date, number, l.supplier, name, text, l.cost, l.cost, d.dueDate});
            payableMove.run({nomor, d.date, l.supplier, name, number, text, l.cost});
        }
        advRN.run({d.userId});
        counters.run({d.userId});
        const QString rn = QStringLiteral("RN") + mmyy + d.userId + digits(counters.column(1));
        const QString text = QStringLiteral("Penjualan ") + number + QLatin1Char(' ') + d.customerName;
        receivable.run({rn, d.customerCode, number, d.customerName, d.dueDate, 1000.0, 1000.0, d.date, 1000.0, text});
        receivableMove.run({rn, d.customerCode, d.customerName, number, text, 1000.0, d.date});
        balance.run({voucherLeft, d.customerCode});
        voucherRow.run({number, d.date, d.customerCode, d.customerName, -d.payment.voucher, voucherLeft});
        journal.run({d.cashier});
        give.run();
        rawExec("COMMIT");
    }
    rawExec("PRAGMA synchronous=FULL");
}

// ---------------------------------------------------------------------------------------
// Setup and the summary.

void loadShared(const QString& path)
{
    Shared& s = shared();
    s.conn = Connection::open(path, DatabaseKeys::mainKey());
    std::mt19937_64 rng(42);

    Statement all(*s.conn, QStringLiteral("SELECT kode, barcode FROM barang"));
    while (all.step()) {
        s.kodes.push_back(Connection::columnValue(all.get(), 0).toString());
        s.barcodes.push_back(Connection::columnValue(all.get(), 1).toString());
    }
    if (s.kodes.size() < 20)
        throw DbError(QStringLiteral("%1 holds too few items: generate it with kv_bench_gen").arg(path));
    std::shuffle(s.kodes.begin(), s.kodes.end(), rng);
    std::shuffle(s.barcodes.begin(), s.barcodes.end(), rng);
    s.kodes.resize(std::min<size_t>(s.kodes.size(), 8192));
    s.barcodes.resize(std::min<size_t>(s.barcodes.size(), 8192));

    Statement item(*s.conn,
                   QStringLiteral("SELECT kode, nama, nunit, harga_jual, hpp, ppn, konsinyasi, kd_pemasok"
                                  " FROM barang WHERE kode = ?"));
    for (int i = 0; i < 20; ++i) {
        item.bind({s.kodes[size_t(i)]});
        if (!item.step()) throw DbError(QStringLiteral("item vanished"));
        SaleLine l;
        l.kode = Connection::columnValue(item.get(), 0).toString();
        l.nama = Connection::columnValue(item.get(), 1).toString();
        l.satuan = Connection::columnValue(item.get(), 2).toString();
        l.price = Connection::columnValue(item.get(), 3).toDouble();
        l.hpp = Connection::columnValue(item.get(), 4).toDouble();
        l.qty = double(1 + i % 3);
        l.ppn = Connection::columnValue(item.get(), 5).toString() == QLatin1String("y")
            ? std::round(l.qty * l.price * 10 / 110)
            : 0;
        l.konsinyasi = Connection::columnValue(item.get(), 6).toString();
        l.pemasok = Connection::columnValue(item.get(), 7).toString();
        s.lines.push_back(l);
        item.reset();
    }
}

// Keeps each benchmark's time per iteration (seconds) for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so a saved run reads cleanly.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) { }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            double seconds = -1;
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds = r.real_accumulated_time / double(r.iterations);
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean")
                seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (seconds >= 0) {
                auto& [sum, n] = times_[r.run_name.function_name];
                sum += seconds;
                ++n;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Mean seconds per iteration, or -1 when the benchmark did not run.
    double seconds(const std::string& name) const
    {
        const auto it = times_.find(name);
        return it == times_.end() || it->second.second == 0 ? -1 : it->second.first / it->second.second;
    }

private:
    std::map<std::string, std::pair<double, int>> times_;
};

std::string shown(double seconds)
{
    char buf[32];
    if (seconds >= 1e-3)
        std::snprintf(buf, sizeof buf, "%9.3f ms", seconds * 1e3);
    else
        std::snprintf(buf, sizeof buf, "%9.3f us", seconds * 1e6);
    return buf;
}

struct Pair {
    const char* name;
    double maxRatio;  // target on layer / raw, 0 for none
    double maxLayerTime;  // target on the layer's own time in seconds, 0 for none
    const char* target;
};

const Pair kPairs[] = {
    {"open_items", 1.5, 0, "<= 1.5x raw"},
    {"find_kode", 0, 10e-6, "<= 10 us per find"},
    {"find_barcode", 0, 10e-6, "<= 10 us per find"},
    {"save_sale_sync_full", 2.0, 0, "<= 2x raw"},
    {"save_sale_sync_off", 2.0, 0, "<= 2x raw"},
    {"sale_store_save_sync_full", 2.0, 0, "<= 2x raw"},
    {"sale_store_save_sync_off", 2.0, 0, "<= 2x raw"},
};

int printSummary(const SummaryReporter& rep)
{
    int missed = 0;
    std::printf("\nSummary: data layer vs raw SQLCipher (time per iteration)\n");
    std::printf("  %-22s %13s %13s %8s   %-20s %s\n", "pair", "layer", "raw", "ratio", "target", "");
    for (const Pair& p : kPairs) {
        const double layer = rep.seconds(std::string(p.name) + "/layer");
        const double raw = rep.seconds(std::string(p.name) + "/raw");
        if (layer < 0 || raw < 0) continue;
        const double ratio = layer / raw;
        const bool met = (p.maxRatio == 0 || ratio <= p.maxRatio) && (p.maxLayerTime == 0 || layer <= p.maxLayerTime);
        missed += met ? 0 : 1;
        std::printf("  %-22s %s %s %7.2fx   %-20s %s\n", p.name, shown(layer).c_str(), shown(raw).c_str(), ratio,
                    p.target, met ? "met" : "MISSED");
    }
    return missed;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QString path = qEnvironmentVariable("KV_BENCH_DB");
    bool rollback = false;
    int rest = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--rollback")
            rollback = true;
        else
            argv[rest++] = argv[i];
    }
    argc = rest;
    if (argc > 1) path = QString::fromLocal8Bit(argv[1]);
    if (argc > 2 || path.isEmpty()) {
        std::fprintf(stderr,
                     "usage: kv_bench [DB] [--rollback] [--benchmark_* flags]   (DB defaults to $KV_BENCH_DB)\n");
        return 2;
    }
    // Every file as if on NFS: the program's own decision then opens the shop in rollback mode.
    if (rollback) SetFileSystemProbe([](const QString&) -> std::optional<qint64> { return 0x6969; });
    try {
        loadShared(path);
    } catch (const DbError& e) {
        std::fprintf(stderr, "kv_bench: %s: %s\n", qPrintable(path), qPrintable(e.message()));
        return 1;
    }
    const QString mode = shared().conn->scalar(QStringLiteral("PRAGMA journal_mode")).toString();
    if (mode != (rollback ? QLatin1String("delete") : QLatin1String("wal"))) {
        std::fprintf(stderr, "kv_bench: %s: journal mode %s\n", qPrintable(path), qPrintable(mode));
        return 1;
    }
    benchmark::AddCustomContext("database", path.toStdString());
    benchmark::AddCustomContext("journal_mode", mode.toStdString());
    benchmark::AddCustomContext(
        "history_lines",
        std::to_string(
            shared().conn->scalar(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSIHIS")).toLongLong()));
    benchmark::AddCustomContext(
        "items", std::to_string(shared().conn->scalar(QStringLiteral("SELECT count(*) FROM barang")).toLongLong()));

    using namespace benchmark;
    // Each open takes about a second: a few rounds give a steadier mean.
    RegisterBenchmark("open_items/layer", OpenItemsRecordset)->Unit(kMillisecond)->MinTime(4.0);
    RegisterBenchmark("open_items/raw", OpenItemsRaw)->Unit(kMillisecond)->MinTime(4.0);
    for (const char* column : {"kode", "barcode"}) {
        const std::string name = std::string("find_") + column;
        const QString col = QString::fromLatin1(column);
        RegisterBenchmark((name + "/layer").c_str(), [col](State& s) { FindRecordset(s, col); })->Unit(kMicrosecond);
        RegisterBenchmark((name + "/raw").c_str(), [col](State& s) { FindRaw(s, col); })->Unit(kMicrosecond);
    }
    for (bool full : {true, false}) {
        const std::string name = full ? "save_sale_sync_full" : "save_sale_sync_off";
        RegisterBenchmark((name + "/layer").c_str(), [full](State& s) {
            SaveSale<saveWithRecordsets>(s, full);
        })->Unit(kMicrosecond);
        RegisterBenchmark((name + "/raw").c_str(), [full](State& s) {
            SaveSale<saveRaw>(s, full);
        })->Unit(kMicrosecond);
    }

    for (bool full : {true, false}) {
        const std::string name = full ? "sale_store_save_sync_full" : "sale_store_save_sync_off";
        RegisterBenchmark((name + "/layer").c_str(), [full](State& s) { StoreSaveLayer(s, full); })->Unit(kMicrosecond);
        RegisterBenchmark((name + "/raw").c_str(), [full](State& s) { StoreSaveRaw(s, full); })->Unit(kMicrosecond);
    }

    SummaryReporter reporter;
    try {
        RunSpecifiedBenchmarks(&reporter);
    } catch (const DbError& e) {
        std::fprintf(stderr, "kv_bench: %s\n", qPrintable(e.message()));
        removeBenchSales();
        return 1;
    }
    printSummary(reporter);
    Shutdown();
    // The shop goes back to the mode it was generated in, for the other benches.
    if (rollback && shared().conn->scalar(QStringLiteral("PRAGMA journal_mode=WAL")).toString() != "wal")
        std::fprintf(stderr, "kv_bench: %s stays in rollback mode\n", qPrintable(path));
    return 0;
}
