// The window thread's share of a direct receipt (the receipt query, the composition and
// the receipt file's write) for a 199-line sale, beside a raw SQLCipher read of the same
// rows and a plain write of the same bytes. The summary gives the ratio against 2x.
//
//   kv_bench_receipt [DB] [--benchmark_* flags]    (DB defaults to $KV_BENCH_DB)
//
// The sale "BENCHNOTA01" and the customer "BENCHPLG" are added for the run and removed after.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>

#include "core/DirectReceipt.h"
#include "data/AppDatabase.h"
#include "data/Connection.h"
#include "platform/StationStore.h"

namespace {

const QString kSale = QStringLiteral("BENCHNOTA01");
constexpr int kLines = 199;

struct Shared {
    ConnectionPtr conn;
    QTemporaryDir dir;
    QByteArray bytes;  // the receipt of the layer side, for the raw write
};

Shared& shared()
{
    static Shared s;
    return s;
}

void addSale()
{
    Connection& c = *shared().conn;
    c.exec("INSERT INTO pelanggan (kode, nama, batas_kredit, nama_sales) VALUES ('BENCHPLG', 'Pelanggan Bench', "
           "5000000, 'Rina')");
    c.exec(
        "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, waktu, KD_KASIR, kd_pelanggan, total, ppn, dibayar,"
        " kembali, kembalidisc, voucher, keterangan) VALUES (?, '2026-12-14', '10:00:00', 'BENCH', 'BENCHPLG', 5000000,"
        " 0, 5000000, 0, 0, 0, 'Kas')",
        {kSale});
    c.exec("BEGIN");
    for (int i = 0; i < kLines; ++i)
        c.exec("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, nama, jumlah_barang, HARGA_BARANG, discount) VALUES (?, "
               "?, ?, ?, ?)",
               {kSale, QStringLiteral("Barang bench nomor %1 dengan nama panjang").arg(i), 1 + i % 7,
                1000.0 * (1 + i % 50), i % 3 == 0 ? 500.0 : 0.0});
    c.exec("COMMIT");
}

void removeSale()
{
    Connection& c = *shared().conn;
    c.exec("DELETE FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ?", {kSale});
    c.exec("DELETE FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {kSale});
    c.exec("DELETE FROM pelanggan WHERE kode = 'BENCHPLG'");
}

void ReceiptLayer(benchmark::State& state)
{
    const QString path = shared().dir.filePath("cetak.txt");
    const ReceiptScreen screen {"0", 0, 0, "n"};
    const ReceiptTextRow text {"TOKO", "Alamat", " ", "Terima kasih", " ", " "};
    const DirectReceiptOptions options {true, "3", QByteArray("\x1b\x70\x30\x19\xfa\r\n"),
                                        QByteArray("\x1b\x64\x30\r\n")};
    for (auto _ : state) {
        const std::optional<ReceiptSale> sale = LoadReceiptSale(kSale);
        if (!sale || sale->lines.size() != kLines) {
            state.SkipWithError("the bench sale was not read back");
            return;
        }
        shared().bytes = ComposeDirectReceipt(ReceiptWidth::Columns48, *sale, screen, text, options);
        QString error;
        if (!WriteReceiptFile(path, shared().bytes, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

void ReceiptRaw(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(shared().dir.filePath("raw.txt"));
    const QByteArray sale = kSale.toUtf8();
    sqlite3* db = shared().conn->handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT t.KD_TRANSAKSI, t.KD_KASIR, t.TGL_TRANSAKSI, t.waktu, t.dibayar, t.kembali,"
                           " t.kembalidisc + t.voucher, t.ppn, t.total, t.kd_pelanggan, t.keterangan, p.nama,"
                           " p.batas_kredit, p.nama_sales, d.nama, d.JUMLAH_BARANG, d.HARGA_BARANG, d.DISCOUNT"
                           " FROM (TDL_DETAILTRANSAKSI d INNER JOIN TBL_TRANSAKSI t ON d.KD_TRANSAKSI = t.KD_TRANSAKSI)"
                           " INNER JOIN pelanggan p ON t.kd_pelanggan = p.kode WHERE t.KD_TRANSAKSI = ? ORDER BY d.ID",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, sale.constData(), static_cast<int>(sale.size()), SQLITE_STATIC);
        double sum = 0;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < 18; ++i) benchmark::DoNotOptimize(sqlite3_column_text(st, i));
            sum += sqlite3_column_double(st, 15) * sqlite3_column_double(st, 16);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        if (rows != kLines) {
            state.SkipWithError("the bench sale was not read back");
            return;
        }
        FILE* f = std::fopen(path.constData(), "wb");
        std::fwrite(shared().bytes.constData(), 1, static_cast<size_t>(shared().bytes.size()), f);
        std::fclose(f);
    }
}

class Times : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds[r.run_name.function_name] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QString path = qEnvironmentVariable("KV_BENCH_DB");
    if (argc > 1) path = QString::fromLocal8Bit(argv[1]);
    if (argc > 2 || path.isEmpty()) {
        std::fprintf(stderr, "usage: kv_bench_receipt [DB] [--benchmark_* flags]   (DB defaults to $KV_BENCH_DB)\n");
        return 2;
    }
    try {
        shared().conn = Connection::open(path, DatabaseKeys::mainKey());
        SetAppConnection(shared().conn);
        removeSale();
        addSale();
    } catch (const DbError& e) {
        std::fprintf(stderr, "kv_bench_receipt: %s: %s\n", qPrintable(path), qPrintable(e.message()));
        return 1;
    }
    // The layer runs first: the raw side writes the bytes the layer composed.
    benchmark::RegisterBenchmark("receipt_199_lines/layer", ReceiptLayer)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("receipt_199_lines/raw", ReceiptRaw)->Unit(benchmark::kMicrosecond);
    Times times;
    benchmark::RunSpecifiedBenchmarks(&times);
    removeSale();
    const double layer = times.seconds["receipt_199_lines/layer"], raw = times.seconds["receipt_199_lines/raw"];
    if (layer <= 0 || raw <= 0) return 1;
    const double ratio = layer / raw;
    std::printf("\nSummary: direct receipt on the window's thread vs raw read and write\n");
    std::printf("  receipt_199_lines  layer %9.1f us  raw %9.1f us  %6.2fx   target <= 2x   %s\n", layer * 1e6,
                raw * 1e6, ratio, ratio <= 2.0 ? "met" : "MISSED");
    return ratio <= 2.0 ? 0 : 1;
}
