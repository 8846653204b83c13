// kv_bench_ui [DB] [--rounds N]: what a cashier waits for on the sales screen, driven
// through its widgets on the offscreen platform, each path beside its raw work in the
// same run, on a copy of the database (DB defaults to $KV_BENCH_DB):
//  - opening the sales screen vs one raw read of every item row;
//  - committing 199 lines (item code + Enter, quantity + Enter) vs an indexed select of
//    the item and one journal insert each, and line 195-199 against line 3-7;
//  - the item picker's search by name vs a raw scan with the same conditions;
//  - opening the item and the customer pickers vs a bare window plus their query.
// Prints the medians of the rounds and the ratios beside their targets.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

#include "BenchCommon.h"
#include "core/GlobalSettings.h"
#include "core/SaleGrid.h"
#include "customers/Dpelanggan2.h"
#include "data/Database.h"
#include "platform/Messages.h"
#include "sales/Dbarang3.h"
#include "sales/Tpenjualan.h"
#include "stock/konfirmasi.h"
#include "ui/HouseStyle.h"
#include "ui/Windows.h"

namespace {

using namespace bench;

// Heap in use (not the resident size: freed memory is reused without showing there).
double heapMiB()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double timeBareWindow(sqlite3* db, const char* sql)
{
    QElapsedTimer t;
    t.start();
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(618, 522);
    w->show();
    rawRows(db, sql);
    flush();
    const double took = ms(t);
    w->close();
    flush();
    return took;
}

struct Pair {
    const char* name;
    const char* target;
    double limit;
    std::vector<double> layer, raw;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QString source = qEnvironmentVariable("KV_BENCH_DB");
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--rounds") && i + 1 < argc)
            rounds = std::max(1, atoi(argv[++i]));
        else
            source = a;
    }
    if (source.isEmpty() || !QFile::exists(source)) {
        std::fprintf(stderr, "usage: kv_bench_ui DB [--rounds N] (or KV_BENCH_DB)\n");
        return 2;
    }

    // A program folder of its own with a copy of the shop: the run writes journal rows.
    QTemporaryDir copyDir;
    const QString db = CopyShop(copyDir, source);
    if (db.isEmpty()) return 1;
    BenchHome home(db);

    QApplication app(argc, argv);
    InstallHouseStyle();
    auto sink = std::make_shared<CountingSink>();
    Messages::setSink(sink);
    InstallCustomerPicker();
    InstallPriceConfirmation();
    OpenDatabase();
    const ConnectionPtr conn = AppConnection();
    if (!conn) {
        std::fprintf(stderr, "the database did not open\n");
        return 1;
    }
    sqlite3* h = conn->handle();

    // A cashier signed in, prices locked (the quantity's Enter commits the line), no pole
    // display, selling beyond the shelf stock.
    GlobalSettings::reset();
    GlobalSettings& gs = GlobalSettings::instance();
    gs.Text1 = QStringLiteral("01");
    gs.Text2 = QStringLiteral("BENCHKSR");
    gs.CheckPosi = false;
    gs.Check4 = false;
    gs.editharga = true;
    gs.editdiskon = gs.editpageup = gs.chkFastkey = false;
    conn->exec(QStringLiteral("UPDATE jumlahakhir SET Status = 'y'"));

    // 199 items spread over the table, a customer, a search word from an item's name.
    QStringList codes;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT kode FROM barang WHERE status = 'Aktif' AND rowid % 400 = 0 LIMIT 199", -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            codes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    const QString customer = conn->scalar(QStringLiteral("SELECT kode FROM pelanggan WHERE status2 = 'a' "
                                                         "ORDER BY rowid LIMIT 1 OFFSET 100"))
                                 .toString();
    const QString word = conn->scalar(QStringLiteral("SELECT nama FROM barang ORDER BY rowid LIMIT 1 OFFSET 5000"))
                             .toString()
                             .section(' ', 0, 0);
    std::printf("%lld items, %d codes, customer %s, search \"%s\", %d rounds\n",
                conn->scalar(QStringLiteral("SELECT count(*) FROM barang")).toLongLong(), int(codes.size()),
                qPrintable(customer), qPrintable(word), rounds);

    Pair open {"screen_open", "<= 1.5x", 1.5, {}, {}};
    Pair line {"line_commit", "<= 2x", 2.0, {}, {}};
    Pair growth {"line_199_vs_5", "<= 1.2x", 1.2, {}, {}};
    Pair search {"item_search", "<= 1.5x", 1.5, {}, {}};
    Pair itemPicker {"item_picker_open", "<= 1.5x", 1.5, {}, {}};
    Pair custPicker {"customer_picker_open", "<= 1.5x", 1.5, {}, {}};
    std::vector<double> addedMiB;

    const QByteArray journalInsert
        = "INSERT INTO dpenjualan_temp (nomor, kode, nama, jumlah, harga, satuan, total, "
          "brs, kasir, simpan, \"Update\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'RAWKSR', 'b', 'b')";
    for (int round = 0; round < rounds; ++round) {
        conn->exec(QStringLiteral("DELETE FROM dpenjualan_temp WHERE kasir IN ('BENCHKSR', 'RAWKSR')"));
        SaleGrid::CurrentRow = 1;
        SaleGrid::LineCount = 0;

        // Opening the screen.
        QElapsedTimer t;
        t.start();
        rawRows(h, "SELECT * FROM barang");
        open.raw.push_back(ms(t));
        const double before = heapMiB();
        t.start();
        Tpenjualan* w = Windows::get<Tpenjualan>();
        flush();
        open.layer.push_back(ms(t));
        addedMiB.push_back(heapMiB() - before);

        w->txtkode->setText(customer);
        QTest::keyClick(w->txtkode, Qt::Key_Return);
        flush();

        // 199 lines, and beside each its raw work.
        std::vector<double> lines, raws;
        sqlite3_stmt* sel = nullptr;
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM barang WHERE kode = ?", -1, &sel, nullptr);
        sqlite3_prepare_v2(h, journalInsert.constData(), -1, &ins, nullptr);
        for (int i = 0; i < codes.size(); ++i) {
            t.start();
            w->tkode->setText(codes[i]);
            QTest::keyClick(w->tkode, Qt::Key_Return);
            w->txtjumlah->setText(QStringLiteral("1"));
            QTest::keyClick(w->txtjumlah, Qt::Key_Return);
            lines.push_back(ms(t));

            t.start();
            const QByteArray code = codes[i].toUtf8();
            sqlite3_bind_text(sel, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            QVariantList row;
            if (sqlite3_step(sel) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(sel); ++c) row << rawValue(sel, c);
            sqlite3_reset(sel);
            Connection::bindAll(
                ins,
                {QStringLiteral("RAW"), codes[i], row.value(3), 1.0, row.value(9), row.value(4), row.value(9), i + 1},
                h);
            sqlite3_step(ins);
            sqlite3_reset(ins);
            raws.push_back(ms(t));
        }
        sqlite3_finalize(sel);
        sqlite3_finalize(ins);
        line.layer.push_back(median(lines));
        line.raw.push_back(median(raws));
        if (lines.size() >= 199) {
            growth.layer.push_back(median({lines.begin() + 194, lines.begin() + 199}));
            growth.raw.push_back(median({lines.begin() + 2, lines.begin() + 7}));
        }
        if (round == 0)
            std::printf("lines on the grid after the run: %d (of %d typed)\n", SaleGrid::LineCount, int(codes.size()));

        // The item picker: opening, then a search by name.
        itemPicker.raw.push_back(timeBareWindow(h, "SELECT * FROM jumlahakhir"));
        t.start();
        Dbarang3* picker = Dbarang3::ShowPicker();
        flush();
        itemPicker.layer.push_back(ms(t));
        t.start();
        rawRows(h,
                "SELECT status, kode, nama, harga_beli, harga_jual, jumlah_etalase FROM barang "
                "WHERE status = 'Aktif' AND kode LIKE ? ESCAPE '\\' OR status = 'Aktif' AND nama LIKE ? ESCAPE '\\'",
                {QStringLiteral("%") + word + QStringLiteral("%"), QStringLiteral("%") + word + QStringLiteral("%")});
        search.raw.push_back(ms(t));
        t.start();
        picker->Text2->setText(word);
        QTest::keyClick(picker->Text2, Qt::Key_Return);
        flush();
        search.layer.push_back(ms(t));
        if (round == 0) std::printf("items found: %d\n", picker->flexgrid->rowCount());
        picker->close();
        flush();

        // The customer picker.
        custPicker.raw.push_back(timeBareWindow(
            h, "SELECT batas_kredit, kode, nama, voucher FROM pelanggan WHERE status2 = 'a' ORDER BY kode"));
        t.start();
        Dpelanggan2* customers = Dpelanggan2::PickCustomer();
        flush();
        custPicker.layer.push_back(ms(t));
        customers->close();
        flush();

        // Leaves the sale: the next round opens an empty screen.
        SaleGrid::LineCount = 0;
        SaleGrid::CurrentRow = 1;
        Windows::closeAll();
        flush();
    }
    conn->exec(QStringLiteral("DELETE FROM dpenjualan_temp WHERE kasir IN ('BENCHKSR', 'RAWKSR')"));

    std::printf("\n%-22s %12s %12s %8s  %s\n", "path (median ms)", "screen", "raw", "ratio", "target");
    bool allMet = true;
    for (Pair* p : {&open, &line, &growth, &search, &itemPicker, &custPicker}) {
        const double a = median(p->layer);
        const double b = median(p->raw);
        const double ratio = b > 0 ? a / b : 0;
        const bool met = ratio <= p->limit;
        allMet = allMet && met;
        if (p == &growth)
            std::printf("%-22s %12.3f %12.3f %7.2fx  %s (lines 195-199 vs 3-7)%s\n", p->name, a, b, ratio, p->target,
                        met ? "" : "  NOT MET");
        else
            std::printf("%-22s %12.3f %12.3f %7.2fx  %s%s\n", p->name, a, b, ratio, p->target, met ? "" : "  NOT MET");
    }
    std::printf("screen's added memory: %.1f MiB (median)\n", median(addedMiB));
    if (sink->boxes) std::printf("message boxes during the run: %d (see standard error)\n", sink->boxes);
    return allMet ? 0 : 1;
}
