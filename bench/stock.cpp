// kv_bench_stock [DB] [--rounds N]: the stock card's read of 20,000 ledger rows beside a raw
// select stepping the same rows, and an item editor's save of both quantities on a ledger
// of a million rows beside the same save on the ledger without them. Adds its own rows
// (codes beginning "BENCH-") and removes them at the end.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

#include "core/ItemEdits.h"
#include "core/StockCardQuery.h"
#include "data/Connection.h"
#include "data/Transaction.h"
#include "platform/StationStore.h"

namespace {

const QString kCard = QStringLiteral("BENCH-CARD");
const QString kEdit = QStringLiteral("BENCH-EDIT");
const QString kFill = QStringLiteral("BENCH-FILL");
const QDate kFrom(2026, 1, 1), kTo(2026, 12, 31);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F> double timeOf(int rounds, F f)
{
    std::vector<double> t;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer c;
        c.start();
        f(i);
        t.push_back(double(c.nsecsElapsed()) / 1e9);
    }
    return median(t);
}

void addLedgerRows(const ConnectionPtr& db, const QString& kode, int n)
{
    Transaction tx(db);
    Statement st(
        *db,
        QStringLiteral("INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, "
                       "keluar, masuk, harga, sisa) VALUES (?, ?, ?, 'R', 'BENCH', 'BUDI', 'PCS', 1, 0, 100, ?)"));
    for (int i = 0; i < n; ++i) {
        st.bind({kode, kFrom.addDays(i % 365), QTime(0, 0).addSecs(i % 86400), double(n - i)});
        while (st.step()) { }
        st.reset();
    }
    tx.commit();
}

// The raw side of the card: the same select, every column stepped.
void rawCard(const ConnectionPtr& db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db->handle(),
                       "SELECT id, tanggal, no_ref, keluar, masuk, harga, namaP, sisa, waktu FROM keluar_masuk2 "
                       "WHERE inv_code = ? AND tanggal BETWEEN ? AND ? ORDER BY tanggal, waktu, id",
                       -1, &st, nullptr);
    const QByteArray code = kCard.toUtf8(), from = kFrom.toString(Qt::ISODate).toUtf8(),
                     to = kTo.toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, from.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, to.constData(), -1, SQLITE_STATIC);
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c : {1, 2, 6, 8}) (void)sqlite3_column_text(st, c);
        sum += sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4) + sqlite3_column_double(st, 5)
            + sqlite3_column_double(st, 7) + double(sqlite3_column_int64(st, 0));
    }
    sqlite3_finalize(st);
    if (sum < 0) std::printf("?");
}

double editSave(const ConnectionPtr& db, int rounds)
{
    return timeOf(rounds, [&](int i) {
        ItemSave s;
        s.kode = kEdit;
        s.loaded = *ItemEdits::Load(db, kEdit);
        s.columns = {{QStringLiteral("nama"), QStringLiteral("BENCH %1").arg(i)}};
        s.shelf = s.loaded.number(QStringLiteral("jumlah_etalase")) + 1;
        s.warehouse = s.loaded.number(QStringLiteral("jumlah_akhir")) + 1;
        s.nama = QStringLiteral("BENCH");
        s.unit = QStringLiteral("PCS");
        s.timeText = QStringLiteral("10:00:00");
        s.userName = QStringLiteral("BENCH");
        s.today = kTo;
        s.price = 100;
        if (!ItemEdits::Save(db, s).saved()) throw DbError(QStringLiteral("the bench save was refused"));
    });
}

void cleanUp(const ConnectionPtr& db)
{
    db->exec(QStringLiteral("DELETE FROM keluar_masuk2 WHERE inv_code IN (?, ?, ?)"), {kCard, kEdit, kFill});
    db->exec(QStringLiteral("DELETE FROM barang WHERE kode IN (?, ?)"), {kCard, kEdit});
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString path = qEnvironmentVariable("KV_BENCH_DB");
    int rounds = 9;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--rounds") && i + 1 < argc)
            rounds = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else
            path = a;
    }
    if (path.isEmpty()) {
        std::fprintf(stderr, "usage: kv_bench_stock [DB] [--rounds N]   (DB defaults to $KV_BENCH_DB)\n");
        return 2;
    }
    try {
        const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
        cleanUp(db);
        db->exec(QStringLiteral("INSERT INTO barang (kode, nama, nunit, jumlah_etalase, jumlah_akhir) VALUES "
                                "(?, 'BENCH', 'PCS', 0, 0), (?, 'BENCH', 'PCS', 10, 10)"),
                 {kCard, kEdit});
        int missed = 0;
        auto report = [&](const char* name, double layer, double raw, double target) {
            const double ratio = layer / raw;
            missed += ratio <= target ? 0 : 1;
            std::printf("  %-34s %10.3f ms %10.3f ms %7.2fx   <= %.1fx %s\n", name, layer * 1e3, raw * 1e3, ratio,
                        target, ratio <= target ? "met" : "MISSED");
        };
        std::printf("kv_bench_stock on %s, %d rounds (median)\n", qPrintable(path), rounds);

        addLedgerRows(db, kCard, 20000);
        const double card = timeOf(rounds, [&](int) {
            if (StockCardQuery::Read(db, kCard, kFrom, kTo).count() != 20000)
                throw DbError(QStringLiteral("the card lost rows"));
        });
        const double raw = timeOf(rounds, [&](int) { rawCard(db); });
        report("stock card of 20,000 rows / raw", card, raw, 1.5);

        const double empty = editSave(db, rounds);
        addLedgerRows(db, kFill, 1000000);
        const double full = editSave(db, rounds);
        report("editor save, 1M ledger / without", full, empty, 1.2);
        cleanUp(db);
        return missed == 0 ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "kv_bench_stock: %s\n", qPrintable(e.message()));
        return 1;
    }
}
