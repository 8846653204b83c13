// kv_bench_customers DB [DB ...] [--rounds N]: the customer list and the customer picker
// driven through their widgets on the offscreen platform, each path beside a raw prepared
// statement stepping the same columns into rows of QVariant, in the same run, on a copy of
// each database (generate them with kv_bench_gen --customers 5000 and 50000):
//  - the list's fill (isi_data): query, model reset, paint;
//  - the list's search (cari) hitting one customer, about a hundred, and about half;
//  - the customer picker's fill (Dpelanggan2::isi_data), and its opening as a new window
//    beside a bare window plus the raw query.
// Prints the medians of the rounds and the ratios beside their target (at most 1.5x).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BareWindow.h"
#include "BenchCommon.h"
#include "customers/Dpelanggan.h"
#include "customers/Dpelanggan2.h"
#include "data/Database.h"
#include "data/LikePattern.h"
#include "platform/Messages.h"
#include "ui/HouseStyle.h"
#include "ui/Windows.h"

namespace {

using namespace bench;

const QString kListColumns = QStringLiteral("SELECT kontak, kode, nama, tgl_registrasi, batas_kredit, kode_sales, "
                                            "nama_sales, alamat, kota, telepon, fax, email, kodepos FROM pelanggan ");
const QString kListSql = kListColumns + QStringLiteral("WHERE status2 = 'a' ORDER BY kode");
const QString kSearchSql
    = kListColumns + QStringLiteral("WHERE status2 = 'a' AND (kode LIKE ? ESCAPE '\\' OR nama LIKE ? ESCAPE '\\')");
const QString kPickerSql
    = QStringLiteral("SELECT batas_kredit, kode, nama, voucher FROM pelanggan WHERE status2 = 'a' ORDER BY kode");

struct Pair {
    QString name;
    std::vector<double> layer, raw, layerCpu, rawCpu;
    void addLayer(const Stopwatch& t)
    {
        layer.push_back(t.wallMs());
        layerCpu.push_back(t.cpuMs());
    }
    void addRaw(const Stopwatch& t)
    {
        raw.push_back(t.wallMs());
        rawCpu.push_back(t.cpuMs());
    }
};

// The list's search as a click on Enter runs it, painted; kept out of line so that callgrind
// can count it alone (--toggle-collect=*searchList*).
Q_NEVER_INLINE void searchList(Dpelanggan* list)
{
    list->cari();
    list->flexgrid->viewport()->repaint();
}

// The list's search query stepped raw (--toggle-collect=*searchRaw*).
Q_NEVER_INLINE void searchRaw(sqlite3* h, const QString& pattern) { rawRows(h, kSearchSql, {pattern, pattern}); }

// The picker opened, flushed and painted (--toggle-collect=*openPicker*; its bare window
// beside it: --toggle-collect=*showBareWindow*).
Q_NEVER_INLINE Dpelanggan2* openPicker()
{
    Dpelanggan2* picker = Dpelanggan2::PickCustomer();
    flush();
    return picker;
}

// Runs the paths on one database; false when a target was missed.
bool RunOn(const QString& source, int rounds)
{
    QTemporaryDir copyDir;
    const QString db = CopyShop(copyDir, source);
    if (db.isEmpty()) return false;
    BenchHome home(db);
    OpenDatabase();
    const ConnectionPtr conn = AppConnection();
    if (!conn) {
        std::fprintf(stderr, "the database did not open\n");
        return false;
    }
    sqlite3* h = conn->handle();

    // Search words: one customer's code, a code prefix shared by about a hundred, and the
    // word of the generated names closest to half of the active customers.
    const int active = conn->scalar(QStringLiteral("SELECT count(*) FROM pelanggan WHERE status2 = 'a'")).toInt();
    const QString one
        = conn->scalar(
                  QStringLiteral("SELECT kode FROM pelanggan WHERE status2 = 'a' ORDER BY kode LIMIT 1 OFFSET 123"))
              .toString();
    const QString hundred = one.left(one.size() - 2);
    QString half;
    int halfCount = -1;
    for (const char* word : {"a", "an", "ar", "ra", "ya", "i", "u", "wa", "sa", "ti", "di", "ni", "ri"}) {
        const QString p = LikeContains(QString::fromLatin1(word));
        const int n = conn->scalar(QStringLiteral("SELECT count(*) FROM pelanggan WHERE status2 = 'a' AND "
                                                  "(kode LIKE ? ESCAPE '\\' OR nama LIKE ? ESCAPE '\\')"),
                                   {p, p})
                          .toInt();
        if (halfCount < 0 || std::abs(n - active / 2) < std::abs(halfCount - active / 2)) {
            half = QString::fromLatin1(word);
            halfCount = n;
        }
    }
    std::printf("\n%s: %d active customers; searches \"%s\", \"%s\", \"%s\" (%d rows); %d rounds\n",
                qPrintable(QFileInfo(source).fileName()), active, qPrintable(one), qPrintable(hundred),
                qPrintable(half), halfCount, rounds);

    std::vector<Pair> pairs;
    for (const char* name : {"isi_data", "cari_one", "cari_hundred", "cari_half", "picker_fill", "picker_open"})
        pairs.push_back(Pair {QString::fromLatin1(name), {}, {}, {}, {}});
    Stopwatch t;
    Dpelanggan* list = Windows::show<Dpelanggan>();
    Dpelanggan2* picker = Dpelanggan2::PickCustomer();
    flush();
    for (int round = 0; round < rounds; ++round) {
        settle();
        t.start();
        rawRows(h, kListSql);
        pairs[0].addRaw(t);
        settle();
        t.start();
        list->isi_data();
        list->flexgrid->viewport()->repaint();
        pairs[0].addLayer(t);

        const QString words[] = {one, hundred, half};
        for (int i = 0; i < 3; ++i) {
            const QString p = LikeContains(words[i]);
            settle();
            t.start();
            searchRaw(h, p);
            pairs[size_t(1 + i)].addRaw(t);
            settle();
            list->Text1->setText(words[i]);
            flush();  // the typed word is painted as it is typed, before the search
            t.start();
            searchList(list);
            pairs[size_t(1 + i)].addLayer(t);
            if (round == 0) std::printf("  \"%s\": %d rows listed\n", qPrintable(words[i]), list->model->rowCount());
        }

        settle();
        t.start();
        rawRows(h, kPickerSql);
        pairs[4].addRaw(t);
        settle();
        t.start();
        picker->isi_data();
        picker->flexgrid->viewport()->repaint();
        pairs[4].addLayer(t);
        flush();

        picker->close();
        flush();
        t.start();
        {
            size_t bareRows = 0;
            QWidget* bare = showBareWindow(h, kPickerSql, QSize(520, 440), bareRows);
            pairs[5].addRaw(t);
            settle();
            bare->close();
            flush();
        }
        t.start();
        picker = openPicker();
        pairs[5].addLayer(t);
    }
    Windows::closeAll();
    flush();

    std::printf("%-16s %10s %10s %8s %10s %10s %8s  %s\n", "path (median ms)", "window", "raw", "wall", "window",
                "raw", "CPU", "target");
    bool met = true;
    for (const Pair& p : pairs) {
        const double a = median(p.layer), b = median(p.raw), ac = median(p.layerCpu), bc = median(p.rawCpu);
        const double ratio = b > 0 ? a / b : 0, ratioCpu = bc > 0 ? ac / bc : 0;
        const bool ok = ratio <= 1.5 && ratioCpu <= 1.5;
        met = met && ok;
        std::printf("%-16s %10.3f %10.3f %7.2fx %10.3f %10.3f %7.2fx  <= 1.5x%s\n", qPrintable(p.name), a, b, ratio,
                    ac, bc, ratioCpu, ok ? "" : "  NOT MET");
    }
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList sources;
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--rounds") && i + 1 < argc)
            rounds = std::max(1, atoi(argv[++i]));
        else
            sources << a;
    }
    if (sources.isEmpty() && qEnvironmentVariableIsSet("KV_BENCH_DB")) sources << qEnvironmentVariable("KV_BENCH_DB");
    for (const QString& s : sources)
        if (!QFile::exists(s)) sources.clear();
    if (sources.isEmpty()) {
        std::fprintf(stderr, "usage: kv_bench_customers DB [DB ...] [--rounds N] (or KV_BENCH_DB)\n");
        return 2;
    }
    // A program opens one database for its life: each further database is run by this
    // program started again.
    if (sources.size() > 1) {
        int rc = 0;
        for (const QString& s : sources) {
            const QByteArray cmd
                = QByteArray("\"") + argv[0] + "\" \"" + s.toLocal8Bit() + "\" --rounds " + QByteArray::number(rounds);
            std::fflush(stdout);
            rc = std::system(cmd.constData()) != 0 ? 1 : rc;
        }
        return rc;
    }
    QTemporaryDir logs;
    qputenv("KELVORANT_LOG", QDir(logs.path()).filePath(QStringLiteral("kelvorant.log")).toLocal8Bit());
    QApplication app(argc, argv);
    InstallHouseStyle();
    auto sink = std::make_shared<CountingSink>();
    Messages::setSink(sink);
    bool met = true;
    for (const QString& s : sources) met = RunOn(s, rounds) && met;
    if (sink->boxes) std::printf("message boxes during the run: %d (see standard error)\n", sink->boxes);
    return met ? 0 : 1;
}
