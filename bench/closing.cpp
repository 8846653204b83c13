// The shift closing on a large shop: the totals of one cashier's 2,000 open sales of today
// among the current sales beside one raw aggregate statement, and the closing itself
// (committed, as a cashier's is) beside a raw select, insert and UPDATE committed in one
// transaction, each round on the sales added afresh, the two sides in turn first. The
// summary gives each median ratio against 2x.
//
//   kv_bench_closing [DB] [--rounds N]    (DB defaults to $KV_BENCH_DB)
//
// The sales of cashier "BENCHKASIR" are added for the run and removed after.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/ShiftClosing.h"
#include "data/Connection.h"
#include "platform/Clock.h"
#include "platform/StationStore.h"

namespace {

const QString kKasir = QStringLiteral("BENCHKASIR");
constexpr int kSales = 2000;

void addSales(Connection& c, const QDate& today)
{
    c.exec("BEGIN IMMEDIATE");
    const char* const kinds[] = {"Kas", "Hutang", "Debit", "Kredit", "Lain-lain"};
    for (int i = 0; i < kSales; ++i)
        c.exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, KD_KASIR, cara_bayar, total, ppn, voucher, "
               "nilaidiscglobal, pembayaran, Closing) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, 'b')",
               {QStringLiteral("BENCHCL%1").arg(i, 5, 10, QLatin1Char('0')), today, kKasir,
                QString::fromLatin1(kinds[i % 5]), 1000.0 + i, i % 3 * 100.0, i % 5 == 1 ? 0.0 : 1000.0 + i});
    c.exec("COMMIT");
}

void removeSales(Connection& c)
{
    c.exec("DELETE FROM TBL_TRANSAKSI WHERE KD_KASIR = ?", {kKasir});
    c.exec("DELETE FROM shift WHERE kasir = ?", {kKasir});
}

// Steps a prepared statement with bound cashier and day, reading every column.
void stepRaw(sqlite3* db, const char* sql, const QByteArray& kasir, const QByteArray& day)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, kasir.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, day.constData(), -1, SQLITE_TRANSIENT);
    volatile double sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i) sink = sink + sqlite3_column_double(st, i);
    sqlite3_finalize(st);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString path = qEnvironmentVariable("KV_BENCH_DB");
    int rounds = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = args[++i].toInt();
        else
            path = args[i];
    }
    if (path.isEmpty() || rounds < 1) {
        std::fprintf(stderr, "usage: kv_bench_closing [DB] [--rounds N]   (DB defaults to $KV_BENCH_DB)\n");
        return 2;
    }
    const QDate today = Clock::instance().today();
    const QByteArray kasir = kKasir.toUtf8(), day = today.toString(Qt::ISODate).toUtf8();
    ConnectionPtr conn;
    try {
        conn = Connection::open(path, DatabaseKeys::mainKey());
        removeSales(*conn);
        addSales(*conn, today);
    } catch (const DbError& e) {
        std::fprintf(stderr, "kv_bench_closing: %s: %s\n", qPrintable(path), qPrintable(e.message()));
        return 1;
    }
    sqlite3* db = conn->handle();

    const auto rawTotals = [&] {
        stepRaw(db,
                "SELECT count(*), sum(total), sum(ppn), sum(voucher), sum(nilaidiscglobal), "
                "sum(CASE WHEN cara_bayar = 'Kas' THEN pembayaran ELSE 0 END), sum(total - pembayaran), "
                "sum(CASE WHEN cara_bayar = 'Debit' THEN pembayaran ELSE 0 END), "
                "sum(CASE WHEN cara_bayar = 'Kredit' THEN pembayaran ELSE 0 END), "
                "sum(CASE WHEN cara_bayar = 'Lain-lain' THEN pembayaran ELSE 0 END) FROM TBL_TRANSAKSI "
                "WHERE KD_KASIR = ?1 AND TGL_TRANSAKSI = ?2 AND Closing = 'b'",
                kasir, day);
    };
    const auto rawClose = [&] {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        stepRaw(db,
                "SELECT NUM, total, ppn, pembayaran FROM TBL_TRANSAKSI WHERE KD_KASIR = ?1 AND TGL_TRANSAKSI = ?2 "
                "AND Closing = 'b'",
                kasir, day);
        stepRaw(db, "INSERT INTO shift (tgl, kasir) VALUES (?2, ?1)", kasir, day);
        stepRaw(db,
                "UPDATE TBL_TRANSAKSI SET Closing = 's' WHERE KD_KASIR = ?1 AND TGL_TRANSAKSI = ?2 AND Closing = 'b'",
                kasir, day);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    };
    std::vector<double> totals, totalsRaw, close, closeRaw;
    int closedSales = -1;
    for (int r = 0; r < rounds; ++r) {
        for (int side = 0; side < 2; ++side) {
            // Odd rounds run the raw side first: neither side always finds the cache warm.
            const bool layer = (side == 0) == (r % 2 == 0);
            if (layer) {
                totals.push_back(timed([&] { ShiftClosing::Totals(conn, kKasir, today); }));
                ShiftClosingResult result;
                close.push_back(timed([&] { result = ShiftClosing::Close(conn, kKasir, today, 0, 0); }));
                if (!result.closed || int(result.marked.size()) != kSales) {
                    std::fprintf(stderr, "the closing closed %d sales, not %d\n", int(result.marked.size()), kSales);
                    return 1;
                }
            } else {
                totalsRaw.push_back(timed(rawTotals));
                closeRaw.push_back(timed(rawClose));
            }
            closedSales = conn->scalar(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSI WHERE KD_KASIR = ? AND "
                                                      "Closing = 's'"),
                                       {kKasir})
                              .toInt();
            if (closedSales != kSales) {
                std::fprintf(stderr, "%s side closed %d sales, not %d\n", layer ? "the closing's" : "the raw",
                             closedSales, kSales);
                return 1;
            }
            // The next side closes the same sales afresh.
            removeSales(*conn);
            addSales(*conn, today);
        }
    }
    removeSales(*conn);

    std::printf("Summary: shift closing of %d open sales, committed, medians of %d rounds\n", kSales, rounds);
    bool met = true;
    for (const auto& [name, layer, raw] : {std::tuple {"shift_closing_totals", median(totals), median(totalsRaw)},
                                           std::tuple {"shift_closing_close", median(close), median(closeRaw)}}) {
        const double ratio = layer / raw;
        met = met && ratio <= 2.0;
        std::printf("  %-22s layer %9.2f ms  raw %9.2f ms  %6.2fx   target <= 2x   %s\n", name, layer, raw, ratio,
                    ratio <= 2.0 ? "met" : "MISSED");
    }
    return met ? 0 : 1;
}
