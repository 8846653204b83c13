// reports_catalogue [DB] [--rounds N] [--filter TEXT]: every report of the catalogue run
// as a click runs it (a report job on its worker over the window's report connection:
// query, rows copied, grouping, page count, the finished document back on the window's
// thread), beside its raw work stepped with the SQLCipher API in the same round:
//   - the sales reports of the parameter window: the same query and values, every column
//     of every row read; history reports over the whole history, current ones over the
//     current days, the per-cashier ones for the busiest cashier;
//   - the four rankings over the whole stock ledger and over the current days: the ledger
//     query stepped, the same scratch rows written by prepared inserts in one
//     transaction, the ranked select stepped;
//   - the item, receivables and shelf-label reports over every item, and the item-option
//     reports for the commonest value of the first option: their query stepped.
// While each job runs, a 10 ms timer on the window's thread records its worst gap: the
// longest stall a user would feel. Prints the medians, the ratios (target 2x) and the
// stalls (target 100 ms); exit status 1 when one is not met. DB defaults to $KV_BENCH_DB
// (a shop from kv_bench_gen). A shop whose ledger lacks its history lines gets them once
// (kept in the file), so the rankings fold a ledger as big as the history.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchCommon.h"
#include "core/SalesRanking.h"
#include "data/AppDatabase.h"
#include "platform/Messages.h"
#include "reports/ItemReports.h"
#include "reports/RankingReports.h"
#include "reports/ReportJob.h"
#include "reports/SalesReports.h"
#include "reports/engine/ReportDocument.h"
#include "ui/HouseStyle.h"

namespace {

using namespace bench;

// The raw side of a ranking: the ledger stepped, the same scratch rows written by prepared
// inserts in one transaction, the ranked select stepped. A best-buy ranking's rows carry
// each item's shelf stock and barcode as the item table holds them: the raw side reads
// them too, one prepared lookup per ranked item.
void rawRanking(sqlite3* db, RankingKind kind, const QVariantList& ledgerParams, std::vector<QVariantList> scratch)
{
    rawRows(db, SalesRanking::LedgerSql(kind), ledgerParams);
    if (SalesRanking::IsBestBuy(kind)) {
        sqlite3_stmt* item = nullptr;
        sqlite3_prepare_v2(db, SalesRanking::ItemShelfSql().toUtf8().constData(), -1, &item, nullptr);
        for (QVariantList& r : scratch) {
            sqlite3_reset(item);
            Connection::bindAll(item, {r[0]}, db);
            if (sqlite3_step(item) == SQLITE_ROW) {
                r[7] = rawValue(item, 0);
                r[8] = rawValue(item, 1);
            }
        }
        sqlite3_finalize(item);
    }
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
    rawRows(db, SalesRanking::ScratchSql(kind), {});
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

struct Run {
    double ms = 0;
    double worstGapMs = 0;
    qint64 rows = 0;
    int pages = 0;
    bool ok = false;
    QString cause;
    // Kept until the run is measured: freeing a big document is the next report's (or
    // the closed preview's) cost, not this click's.
    std::shared_ptr<const ReportDocument> doc;
};

// One click: the job started on the window's thread, which keeps turning its events
// (and the 10 ms timer) until the document is back.
Run runJob(const ReportRequest& request, const ConnectionPtr& conn)
{
    Run r;
    QEventLoop loop;
    QElapsedTimer gapClock, clock;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        r.worstGapMs = std::max(r.worstGapMs, ms(gapClock));
        gapClock.start();
    });
    ReportJob job(request, nullptr, conn);
    QObject::connect(&job, &ReportJob::progress, [&](qint64 rows) { r.rows = std::max(r.rows, rows); });
    QObject::connect(&job, &ReportJob::ready, [&](std::shared_ptr<const ReportDocument> doc) {
        r.ms = ms(clock);
        r.ok = true;
        r.pages = doc->pageCount();
        r.rows = qint64(doc->data().rows.size());
        r.doc = doc;
    });
    QObject::connect(&job, &ReportJob::failed, [&](const QString& cause, bool empty) {
        r.ms = ms(clock);
        r.cause = empty ? QStringLiteral("empty") : cause;
    });
    QObject::connect(&job, &ReportJob::finished, &loop, &QEventLoop::quit);
    tick.start();
    gapClock.start();
    clock.start();
    job.start();
    if (job.running()) loop.exec();
    tick.stop();
    r.worstGapMs = std::max(r.worstGapMs, ms(gapClock));
    return r;
}

struct Row {
    Row(QString n, ReportRequest r, std::function<void()> rw)
        : name(std::move(n)), request(std::move(r)), raw(std::move(rw))
    { }
    QString name;  // the button or routine
    ReportRequest request;
    std::function<void()> raw;
    std::vector<double> job, rawMs, gap;
    qint64 rows = 0;
    int pages = 0;
    QString failure;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QString source = qEnvironmentVariable("KV_BENCH_DB");
    QString filter;
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--rounds") && i + 1 < argc)
            rounds = std::max(1, atoi(argv[++i]));
        else if (a == QLatin1String("--filter") && i + 1 < argc)
            filter = QString::fromLocal8Bit(argv[++i]);
        else
            source = a;
    }
    if (source.isEmpty() || !QFile::exists(source)) {
        std::fprintf(stderr, "usage: reports_catalogue DB [--rounds N] [--filter TEXT] (or KV_BENCH_DB)\n");
        return 2;
    }
    // The program folder names the shop where it lies.
    BenchHome home(QFileInfo(source).absoluteFilePath());

    QApplication app(argc, argv);
    InstallHouseStyle();
    Messages::setSink(std::make_shared<MessageRecorder>());
    OpenDatabase();
    const ConnectionPtr conn = AppConnection();
    if (!conn) {
        std::fprintf(stderr, "the database did not open\n");
        return 1;
    }
    auto count = [&](const char* sql) { return conn->scalar(QString::fromLatin1(sql)).toLongLong(); };

    const qint64 historyLines = count("SELECT count(*) FROM TDL_DETAILTRANSAKSIHIS");
    if (count("SELECT count(*) FROM keluar_masuk2") < historyLines) {
        std::printf("adding the history lines to keluar_masuk2...\n");
        conn->exec(QStringLiteral(
            "INSERT INTO keluar_masuk2 (inv_code, tanggal, no_ref, nama, satuan, keluar, harga)"
            " SELECT d.kode, h.TGL_TRANSAKSI, d.KD_TRANSAKSI, d.nama, d.satuan, d.JUMLAH_BARANG, d.HARGA_BARANG"
            " FROM TDL_DETAILTRANSAKSIHIS d JOIN TBL_TRANSAKSIHIS h ON h.KD_TRANSAKSI = d.KD_TRANSAKSI"
            " ORDER BY h.TGL_TRANSAKSI, d.ID"));
    }
    // The window's report connection, opened at its load as the windows do.
    const ConnectionPtr shape = conn->openSibling();
    // The raw side on a report connection of its own, with the page cache a report's
    // worker has (the program's connection keeps a small one).
    const ConnectionPtr rawConn = conn->openSibling();
    sqlite3* h = rawConn->handle();

    auto range = [&](const char* sql) {
        Statement st(*conn, QString::fromLatin1(sql));
        st.step();
        return std::make_pair(QDate::fromString(Connection::columnValue(st.get(), 0).toString(), Qt::ISODate),
                              QDate::fromString(Connection::columnValue(st.get(), 1).toString(), Qt::ISODate));
    };
    const auto history = range("SELECT min(TGL_TRANSAKSI), max(TGL_TRANSAKSI) FROM TBL_TRANSAKSIHIS");
    const auto current = range("SELECT min(TGL_TRANSAKSI), max(TGL_TRANSAKSI) FROM TBL_TRANSAKSI");
    const auto deleted = range("SELECT min(tanggal), max(tanggal) FROM dpenjualan_hapus");
    const auto ledger = range("SELECT min(tanggal), max(tanggal) FROM keluar_masuk2");
    const QString cashier
        = conn->scalar(QStringLiteral("SELECT KD_KASIR FROM TBL_TRANSAKSIHIS GROUP BY KD_KASIR ORDER BY count(*) DESC "
                                      "LIMIT 1"))
              .toString();
    const QString cashierId
        = conn->scalar(QStringLiteral("SELECT user_id FROM user1 WHERE \"user\" = ? ORDER BY rowid LIMIT 1"), {cashier})
              .toString();
    const QString company = conn->scalar(QStringLiteral("SELECT nama FROM perusahaan LIMIT 1")).toString();
    const QString option = conn->scalar(QStringLiteral("SELECT keterangan1 FROM barang WHERE keterangan1 IS NOT NULL"
                                                       " GROUP BY keterangan1 ORDER BY count(*) DESC LIMIT 1"))
                               .toString();
    const QDateTime now = QDateTime::currentDateTime();
    std::printf("history %s..%s (%lld lines), current %s..%s, ledger %lld rows, %lld items, cashier %s, %d rounds\n",
                qPrintable(history.first.toString(Qt::ISODate)), qPrintable(history.second.toString(Qt::ISODate)),
                historyLines, qPrintable(current.first.toString(Qt::ISODate)),
                qPrintable(current.second.toString(Qt::ISODate)), count("SELECT count(*) FROM keluar_masuk2"),
                count("SELECT count(*) FROM barang"), qPrintable(cashier), rounds);

    std::vector<Row> rows;
    auto wanted = [&](const QString& name, const ReportRequest& request) {
        return filter.isEmpty() || name.contains(filter, Qt::CaseInsensitive)
            || request.layout.contains(filter, Qt::CaseInsensitive);
    };
    auto queryRow = [&](const QString& name, const ReportRequest& request) {
        if (wanted(name, request))
            rows.emplace_back(name, request, [h, request] { rawRows(h, request.sql, request.params); });
    };
    for (const SalesReportSpec& spec : SalesReportSpecs()) {
        SalesReportParams p;
        const auto& span = spec.layout == QLatin1String("HapusBr") ? deleted : spec.history ? history : current;
        p.from = span.first;
        p.to = span.second;
        p.cashier = cashier;
        p.closingMode = true;
        queryRow(spec.button, BuildSalesReportRequest(spec, p, company));
    }
    // The rankings over the whole ledger, then over the current days only (a short range
    // on a big item table).
    for (const auto& [span, suffix] : {std::make_pair(ledger, ""), std::make_pair(current, " current")}) {
        for (const char* button : {"jBanyak", "jBanyak2", "Jbest", "Command1"}) {
            const RankingKind kind = *RankingForButton(QString::fromLatin1(button));
            const QString name = QString::fromLatin1(button) + QString::fromLatin1(suffix);
            const ReportRequest request = BuildRankingRequest(kind, span.first, span.second, cashier, company);
            if (!wanted(name, request)) continue;
            QVariantList params {span.first.toString(Qt::ISODate), span.second.toString(Qt::ISODate)};
            if (kind == RankingKind::CashierBestBuy) params << cashierId;
            // The scratch rows the raw side writes: the ranking's own, computed once.
            std::vector<QVariantList> scratch = RunSalesRanking(conn, kind, span.first, span.second, cashier).rows;
            rows.emplace_back(name, request, [h, kind, params, scratch] { rawRanking(h, kind, params, scratch); });
        }
    }
    for (const char* routine : {"itemList", "shelfStock", "receivablesTotal", "receivablesDetail",
                                "shelfLabelsThreePrices", "shelfLabelsOnePrice"})
        queryRow(QString::fromLatin1(routine), *BuildListReportRequest(QString::fromLatin1(routine), company, now));
    const OptionChoice choice {QStringLiteral("k1"), QStringLiteral("Option"), option};
    const std::pair<const char*, OptionReport> options[] = {{"optionStock", OptionReport::Stock},
                                                            {"optionStockCheck", OptionReport::StockCheck},
                                                            {"optionZeroStock", OptionReport::ZeroStock},
                                                            {"optionTierLabels", OptionReport::TierLabels},
                                                            {"optionSingleLabels", OptionReport::SingleLabels}};
    for (const auto& [name, report] : options)
        queryRow(QString::fromLatin1(name), BuildOptionReportRequest(report, choice, true, company, now));
    for (int round = 0; round < rounds; ++round) {
        for (Row& r : rows) {
            // The previous report's document, dropped at the end of its step, is freed on a
            // worker; a cashier's next click comes after that, so the bench's does too.
            settle();
            QElapsedTimer t;
            t.start();
            r.raw();
            r.rawMs.push_back(ms(t));
            settle();
            const Run run = runJob(r.request, shape);
            r.job.push_back(run.ms);
            r.gap.push_back(run.worstGapMs);
            r.rows = run.rows;
            r.pages = run.pages;
            r.failure = run.ok ? QString() : run.cause;
        }
    }

    std::printf("\n%-22s %-17s %9s %6s %10s %10s %7s %9s %10s\n", "button", "layout", "rows", "pages", "job ms",
                "raw ms", "ratio", "extra ms", "stall ms");
    bool allMet = true;
    for (const Row& r : rows) {
        const double a = median(r.job), b = median(r.rawMs);
        const double ratio = b > 0 ? a / b : 0;
        const double stall = *std::max_element(r.gap.begin(), r.gap.end());
        const bool met = ratio <= 2.0 && stall <= 100.0;
        allMet = allMet && met;
        std::printf("%-22s %-17s %9lld %6d %10.2f %10.2f %6.2fx %9.2f %10.1f%s%s\n", qPrintable(r.name),
                    qPrintable(r.request.layout), r.rows, r.pages, a, b, ratio, a - b, stall, met ? "" : "  NOT MET",
                    r.failure.isEmpty() ? "" : qPrintable(QStringLiteral("  (") + r.failure + QLatin1Char(')')));
    }
    std::printf("targets: ratio <= 2x, stall <= 100 ms\n");
    return allMet ? 0 : 1;
}
