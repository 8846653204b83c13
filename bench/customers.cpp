// kv_bench_customers DB [DB ...] [--rounds N]: the customer list and the customer picker
// driven through their widgets on the offscreen platform, each path beside a raw prepared
// statement stepping the same columns into rows of QVariant, in the same run, on a copy of
// each database (generate them with kv_bench_gen --customers 5000 and 50000):
//  - the list's fill (isi_data): query, model reset, paint;
//  - the list's search (cari) hitting one customer, about a hundred, and about half;
//  - the customer picker's fill (Dpelanggan2::isi_data), and its opening as a new window
//    beside a bare window plus the raw query.
// Every step checks that the window shows the rows its raw query read. The side that runs
// first alternates from round to round; prints min/median/max of the rounds and the ratios
// beside their target (at most 1.5x; the picker's opening in CPU time).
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
#include <functional>
#include <vector>

#include "BareWindow.h"
#include "BenchCommon.h"
#include "customers/Dpelanggan.h"
#include "customers/Dpelanggan2.h"
#include "data/AppDatabase.h"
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

// A window that shows other rows than its raw query read timed something else: stops the run.
void expectRows(const char* what, int shown, size_t raw)
{
    if (shown != int(raw)) {
        std::fprintf(stderr, "%s: the window shows %d rows, the raw query read %zu\n", what, shown, raw);
        std::exit(1);
    }
}

// The list's search as a click on Enter runs it, painted; kept out of line so that callgrind
// can count it alone (--toggle-collect=*searchList*).
Q_NEVER_INLINE void searchList(Dpelanggan* list)
{
    list->cari();
    list->flexgrid->viewport()->repaint();
}

// The list's search query stepped raw (--toggle-collect=*searchRaw*).
Q_NEVER_INLINE size_t searchRaw(sqlite3* h, const QString& pattern)
{
    return rawRows(h, kSearchSql, {pattern, pattern});
}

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

    std::vector<TimedPair> pairs;
    for (const char* name : {"isi_data", "cari_one", "cari_hundred", "cari_half", "picker_fill", "picker_open"})
        pairs.push_back(TimedPair {name, 1.5, 1.5});
    pairs[5].wallLimit = 0;  // a window's opening: its wall time under load is mostly the wait for a CPU
    Stopwatch t;
    Dpelanggan* list = Windows::show<Dpelanggan>();
    Dpelanggan2* picker = Dpelanggan2::PickCustomer();
    flush();
    for (int round = 0; round < rounds; ++round) {
        const bool rawFirst = round % 2 == 0;
        // Each step: the raw side (timed here, then what it leaves tidied untimed) and the
        // window's (timing itself), in the round's order; both must have the same rows.
        const auto pair = [&](TimedPair& p, const char* what, const auto& raw, const auto& window,
                              const std::function<void()>& afterRaw = {}) {
            size_t rawRead = 0;
            int shown = 0;
            const auto runRaw = [&] {
                settle();
                t.start();
                rawRead = raw();
                p.addRaw(t);
                if (afterRaw) afterRaw();
            };
            if (rawFirst) runRaw();
            settle();
            shown = window();
            if (!rawFirst) runRaw();
            expectRows(what, shown, rawRead);
        };

        pair(
            pairs[0], "isi_data", [&] { return rawRows(h, kListSql); },
            [&] {
                t.start();
                list->isi_data();
                list->flexgrid->viewport()->repaint();
                pairs[0].addLayer(t);
                return list->model->rowCount();
            });

        const QString words[] = {one, hundred, half};
        for (int i = 0; i < 3; ++i) {
            const QString p = LikeContains(words[i]);
            TimedPair& tp = pairs[size_t(1 + i)];
            pair(
                tp, tp.name, [&] { return searchRaw(h, p); },
                [&] {
                    list->Text1->setText(words[i]);
                    flush();  // the typed word is painted as it is typed, before the search
                    t.start();
                    searchList(list);
                    tp.addLayer(t);
                    return list->model->rowCount();
                });
            if (round == 0) std::printf("  \"%s\": %d rows listed\n", qPrintable(words[i]), list->model->rowCount());
        }

        pair(
            pairs[4], "picker_fill", [&] { return rawRows(h, kPickerSql); },
            [&] {
                t.start();
                picker->isi_data();
                picker->flexgrid->viewport()->repaint();
                pairs[4].addLayer(t);
                flush();
                return picker->flexgrid->rowCount();
            });

        picker->close();
        flush();
        QWidget* bare = nullptr;
        pair(
            pairs[5], "picker_open",
            [&] {
                size_t bareRows = 0;
                bare = showBareWindow(h, kPickerSql, QSize(520, 440), bareRows);
                return bareRows;
            },
            [&] {
                t.start();
                picker = openPicker();
                pairs[5].addLayer(t);
                return picker->flexgrid->rowCount();
            },
            [&] {
                settle();
                bare->close();
                flush();
            });
    }
    Windows::closeAll();
    flush();

    printTimedHeader();
    bool met = true;
    for (const TimedPair& p : pairs) met = printTimedPair(p) && met;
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
