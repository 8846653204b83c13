// The catalogue's heavier reports on a large shop: the rankings over the whole stock
// ledger and the item and label reports over every item, each beside its raw work in the
// same round, and the window thread's longest stall while a ranking runs as a job.
//
//   kv_bench_reports [DB] [--rounds N]      (DB defaults to $KV_BENCH_DB)
//
// A shop without ledger rows gets them once from its history lines (kept in the file).
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "RawValue.h"
#include "core/SalesRanking.h"
#include "data/Connection.h"
#include "platform/StationStore.h"
#include "reports/ItemReports.h"
#include "reports/RankingReports.h"
#include "reports/ReportJob.h"
#include "reports/engine/ReportDocument.h"

namespace {

double seconds(const std::function<void()>& fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed() / 1e9;
}

// Steps a statement and reads every column of every row into a vector of QVariant rows
// (kept: false only reads them), as the raw side of each pair.
qint64 stepAll(sqlite3* db, const QString& sql, const QVariantList& params, bool kept = true)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    Connection::bindAll(st, params, db);
    std::vector<QVariantList> rows;
    qint64 count = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row << rawValue(st, i);
        ++count;
        if (kept) rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return count;
}

// The ledger stepped, the same scratch rows written by prepared inserts in one
// transaction, the ranked select stepped.
void rawRanking(sqlite3* db, RankingKind kind, const QVariantList& range, const std::vector<QVariantList>& scratch)
{
    stepAll(db, SalesRanking::LedgerSql(kind), range, false);  // folded as read, not kept
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "DELETE FROM penjualan", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO penjualan (kode, nama, beli, jual, satuan, total, Nilai, etalase, barcode)"
                       " VALUES (?,?,?,?,?,?,?,?,?)",
                       -1, &ins, nullptr);
    for (const QVariantList& r : scratch) {
        sqlite3_reset(ins);
        Connection::bindAll(ins, r, db);
        sqlite3_step(ins);
    }
    sqlite3_finalize(ins);
    stepAll(db, SalesRanking::ScratchSql(kind), {});
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString path = qEnvironmentVariable("KV_BENCH_DB");
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--rounds") && i + 1 < argc)
            rounds = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else
            path = a;
    }
    if (path.isEmpty()) {
        std::fprintf(stderr, "usage: kv_bench_reports DB [--rounds N] (or $KV_BENCH_DB)\n");
        return 2;
    }
    ConnectionPtr conn = Connection::open(path, DatabaseKeys::mainKey());
    if (conn->scalar(QStringLiteral("SELECT count(*) FROM keluar_masuk2")).toLongLong() < 1000) {
        std::printf("filling keluar_masuk2 from the history lines...\n");
        conn->exec(QStringLiteral(
            "INSERT INTO keluar_masuk2 (inv_code, tanggal, no_ref, nama, satuan, keluar, harga)"
            " SELECT d.kode, h.TGL_TRANSAKSI, d.KD_TRANSAKSI, d.nama, d.satuan, d.JUMLAH_BARANG, d.HARGA_BARANG"
            " FROM TDL_DETAILTRANSAKSIHIS d JOIN TBL_TRANSAKSIHIS h ON h.KD_TRANSAKSI = d.KD_TRANSAKSI"
            " ORDER BY h.TGL_TRANSAKSI, d.ID"));
    }
    const QDate from = QDate::fromString(
        conn->scalar(QStringLiteral("SELECT min(tanggal) FROM keluar_masuk2")).toString(), Qt::ISODate);
    const QDate to = QDate::fromString(
        conn->scalar(QStringLiteral("SELECT max(tanggal) FROM keluar_masuk2")).toString(), Qt::ISODate);
    const QVariantList range {from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    const qint64 ledger = conn->scalar(QStringLiteral("SELECT count(*) FROM keluar_masuk2")).toLongLong();
    const qint64 items = conn->scalar(QStringLiteral("SELECT count(*) FROM barang")).toLongLong();
    std::printf("ledger rows %lld, items %lld, range %s..%s\n", ledger, items, qPrintable(range[0].toString()),
                qPrintable(range[1].toString()));
    const QDateTime now = QDateTime::currentDateTime();

    struct Pair {
        const char* name;
        std::vector<double> layer, raw;
    };
    std::vector<Pair> pairs = {
        {"ranking_value", {}, {}}, {"ranking_best_buy", {}, {}}, {"item_price_list", {}, {}}, {"shelf_labels", {}, {}}};
    std::vector<double> stalls;
    for (int round = 0; round < rounds; ++round) {
        int p = 0;
        for (RankingKind kind : {RankingKind::Value, RankingKind::BestBuy}) {
            RankingResult result;
            pairs[p].layer.push_back(seconds([&] { result = RunSalesRanking(conn, kind, from, to); }));
            std::vector<QVariantList> scratch;
            for (QVariantList r : result.rows) scratch.push_back(r);  // the columns the insert names
            pairs[p].raw.push_back(seconds([&] { rawRanking(conn->handle(), kind, range, scratch); }));
            ++p;
        }
        for (const char* routine : {"itemList", "shelfLabelsOnePrice"}) {
            const ReportRequest r = *BuildListReportRequest(QString::fromLatin1(routine), QStringLiteral("BENCH"), now);
            pairs[p].layer.push_back(seconds([&] { BuildReportDocument(r, *conn); }));
            pairs[p].raw.push_back(seconds([&] { stepAll(conn->handle(), r.sql, r.params); }));
            ++p;
        }
        // The window's thread while a best-buy ranking runs as a job.
        {
            ReportJob job(BuildRankingRequest(RankingKind::BestBuy, from, to, {}, QStringLiteral("BENCH")), nullptr,
                          conn->openSibling());
            QElapsedTimer beat;
            double worst = 0;
            QTimer timer;
            QObject::connect(&timer, &QTimer::timeout, [&] {
                worst = std::max(worst, beat.nsecsElapsed() / 1e6 - 10);
                beat.restart();
            });
            QObject::connect(&job, &ReportJob::finished, &app, &QCoreApplication::quit);
            timer.start(10);
            beat.start();
            job.start();
            app.exec();
            stalls.push_back(worst);
        }
    }
    bool ok = true;
    std::printf("\n%-20s %10s %10s %7s %7s\n", "pair", "layer s", "raw s", "ratio", "target");
    for (const Pair& pr : pairs) {
        const double l = median(pr.layer), r = median(pr.raw), ratio = r > 0 ? l / r : 0;
        const bool met = ratio <= 2.0;
        ok = ok && met;
        std::printf("%-20s %10.3f %10.3f %6.2fx %6s%s\n", pr.name, l, r, ratio, "2x", met ? "" : "  NOT MET");
    }
    const double stall = median(stalls);
    std::printf("%-20s %10.1f ms (target 100 ms)%s\n", "ui_stall_ranking", stall, stall <= 100 ? "" : "  NOT MET");
    return ok && stall <= 100 ? 0 : 1;
}
