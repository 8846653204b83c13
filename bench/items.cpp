// kv_bench_items [DB] [--rounds N]: the item list as a user runs it on a large shop, on
// the offscreen platform, on a copy of the database (DB defaults to $KV_BENCH_DB):
//  - the full list (isi_data: query, model reset, one paint of the shown window);
//  - searches (cari: the search box + Enter, the same three steps) for a text that hits
//    one item, one that hits about a thousand and one that hits about half the items;
// each beside a raw prepared SELECT of the same ten columns (LIKE ? ESCAPE for the
// searches) stepped into memory, in the same round, the side that runs first alternating
// from round to round. A list that shows other rows than the raw query read stops the run
// (exit status 1). Prints min/median/max of the rounds, wall and CPU time, and the ratios
// against the target (1.5x); exit status 1 when one is not met. Then the sales screen's
// item picker searched for the same texts, and for a one-letter word typed key by key: the
// window thread's longest stall from its first key to its result shown, against 100 ms.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "BenchCommon.h"
#include "core/GlobalSettings.h"
#include "data/AppDatabase.h"
#include "data/LikePattern.h"
#include "items/Dbarang.h"
#include "platform/Messages.h"
#include "sales/Dbarang3.h"
#include "ui/HouseStyle.h"
#include "ui/Windows.h"

namespace {

using namespace bench;

const char* const kColumns
    = "SELECT ID,kode,barcode,nama,jumlah_akhir,jumlah_etalase,nunit,harga_jual,harga_jual1,harga_jual2 FROM barang ";

const QByteArray kSearchSql = QByteArray(kColumns)
    + "WHERE status = 'Aktif' AND (kode LIKE ?1 ESCAPE '\\' OR nama LIKE ?1 ESCAPE '\\' OR "
      "barcode LIKE ?1 ESCAPE '\\') ORDER BY ID";

size_t hits(sqlite3* db, const QString& text) { return rawRows(db, kSearchSql, {LikeContains(text)}); }

struct Pair {
    QString name;
    QString text;  // the search text; null for the full list
    size_t rows = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int rounds = 5;
    const QString source = bench::ShopArgument(argc, argv, {{"--rounds", &rounds}});
    if (source.isEmpty()) {
        std::fprintf(stderr, "usage: kv_bench_items DB [--rounds N] (or KV_BENCH_DB)\n");
        return 2;
    }

    QTemporaryDir copyDir;
    const QString db = CopyShop(copyDir, source);
    if (db.isEmpty()) return 1;
    BenchHome home(db);

    QApplication app(argc, argv);
    InstallHouseStyle();
    auto sink = std::make_shared<CountingSink>();
    Messages::setSink(sink);
    OpenDatabase();
    const ConnectionPtr conn = AppConnection();
    if (!conn) {
        std::fprintf(stderr, "the database did not open\n");
        return 1;
    }
    sqlite3* h = conn->handle();
    GlobalSettings::instance().IntegratedMode = false;

    // The search texts: one item's code; of the first words of the names, the one whose
    // hits come nearest a thousand; of a few short texts, the one nearest half the items.
    const qint64 active
        = conn->scalar(QStringLiteral("SELECT count(*) FROM barang WHERE status = 'Aktif'")).toLongLong();
    const QString one = conn->scalar(QStringLiteral("SELECT kode FROM barang WHERE status = 'Aktif' "
                                                    "ORDER BY rowid LIMIT 1 OFFSET ?"),
                                     {active / 2})
                            .toString();
    auto nearest = [&](const std::set<QString>& candidates, double goal) {
        QString best;
        double bestDistance = 1e18;
        for (const QString& c : candidates) {
            const double d = std::fabs(std::log(double(std::max<size_t>(1, hits(h, c))) / goal));
            if (d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
        return best;
    };
    std::set<QString> words;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT nama FROM barang WHERE rowid % 997 = 0 LIMIT 60", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (const QString& w : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                                        .split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (w.size() >= 3) words.insert(w);
        sqlite3_finalize(st);
    }
    const QString thousand = nearest(words, 1000);
    const QString half = nearest({"A", "E", "I", "O", "U", "AN", "RA", "ER", "IN", "1", "2", "0"}, active / 2.0);

    std::vector<Pair> pairs(4);
    const char* names[] = {"full_list", "search_one", "search_thousand", "search_half"};
    const QString texts[] = {QString(), one, thousand, half};
    for (size_t i = 0; i < pairs.size(); ++i) {
        pairs[i].name = QString::fromLatin1(names[i]);
        pairs[i].text = texts[i];
    }
    for (Pair& p : pairs)
        p.rows = p.text.isNull() ? rawRows(h, QByteArray(kColumns) + "WHERE status = 'Aktif' ORDER BY +kode")
                                 : hits(h, p.text);
    std::printf("%lld active items, %d rounds\n", active, rounds);
    for (const Pair& p : pairs)
        std::printf("  %-16s %-14s %zu rows\n", qPrintable(p.name),
                    p.text.isNull() ? "" : qPrintable(QLatin1Char('"') + p.text + QLatin1Char('"')), p.rows);

    bool allStallsMet = true;
    Dbarang* w = Windows::show<Dbarang>();
    w->resize(1366, 768);
    flush();
    std::vector<TimedPair> timed;
    for (const Pair& p : pairs) timed.push_back(TimedPair {names[&p - pairs.data()], 1.5, 1.5});
    Stopwatch t;
    for (int round = 0; round < rounds; ++round) {
        const bool rawFirst = round % 2 == 0;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const Pair& p = pairs[i];
            const auto raw = [&] {
                settle();
                t.start();
                if (p.text.isNull())
                    rawRows(h, QByteArray(kColumns) + "WHERE status = 'Aktif' ORDER BY +kode");
                else
                    rawRows(h, kSearchSql, {LikeContains(p.text)});
                timed[i].addRaw(t);
            };
            if (rawFirst) raw();

            // Between searches the list goes back to the full one, as REFRESH does; not timed.
            w->isi_data();
            flush();
            settle();
            t.start();
            if (p.text.isNull()) {
                w->isi_data();
            } else {
                w->Text1->setText(p.text);
                QTest::keyClick(w->Text1, Qt::Key_Return);
            }
            w->flexgrid->viewport()->repaint();
            timed[i].addLayer(t);
            if (size_t(w->model->rowCount()) != p.rows) {
                std::fprintf(stderr, "%s: the list shows %d rows, the raw query %zu\n", qPrintable(p.name),
                             w->model->rowCount(), p.rows);
                return 1;
            }
            if (!rawFirst) raw();
        }
    }
    Windows::closeAll();
    flush();

    // The item picker of the sales screen: Enter in its search box, as the cashier types
    // it, until its result is shown and painted; the window thread's longest stall
    // meanwhile (the largest gap between ticks of a 5 ms timer on it) against 100 ms, for
    // the same texts, then for a one-letter word typed key by key (its keys and Enter each
    // given to the focused box and its events run before the next, as a keyboard gives
    // them), which finds nearly every item. Its list must show the rows its own query finds,
    // in its order (the first and the last row's code).
    const bool shelfOnly
        = conn->scalar(QStringLiteral("SELECT Status FROM jumlahakhir")).toString() == QLatin1String("n");
    const QByteArray pickerSql = shelfOnly
        ? "SELECT kode FROM barang WHERE status = 'Aktif' AND jumlah_etalase > 0 AND nama LIKE ?1 ESCAPE '\\' "
          "OR status = 'Aktif' AND jumlah_etalase > 0 AND kode LIKE ?1 ESCAPE '\\' ORDER BY +nama, rowid"
        : "SELECT kode FROM barang WHERE status = 'Aktif' AND kode LIKE ?1 ESCAPE '\\' "
          "OR status = 'Aktif' AND nama LIKE ?1 ESCAPE '\\' ORDER BY +nama, rowid";
    auto pickerCodes = [&](const QString& text) {
        std::vector<QString> codes;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, pickerSql.constData(), -1, &st, nullptr);
        const QByteArray pattern = LikeContains(text).toUtf8();
        sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            codes.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
        return codes;
    };
    constexpr qint64 kStallTargetMs = 100;
    std::printf("\nitem picker search: the window thread's longest stall (own CPU in it), worst of %d rounds; "
                "target %lld ms\n",
                rounds, kStallTargetMs);
    struct PickerSearch {
        QString name, text;
        bool byKeys;
    };
    std::vector<PickerSearch> searches;
    for (const Pair& p : pairs)
        if (!p.text.isNull()) searches.push_back({p.name, p.text, false});
    searches.push_back({QStringLiteral("one_letter_keys"), QStringLiteral("a"), true});
    for (const PickerSearch& p : searches) {
        const std::vector<QString> expected = pickerCodes(p.text);
        qint64 worstStall = 0, worstCpu = 0, worstWall = 0;
        for (int round = 0; round < rounds; ++round) {
            Dbarang3* picker = Dbarang3::ShowPicker();
            picker->Text2->setFocus();
            picker->Text2->setText(p.byKeys ? QString() : p.text);
            flush();
            settle();
            StallMeter meter;
            meter.start();
            if (p.byKeys) {
                for (const QChar c : p.text) {
                    QTest::keyClick(QApplication::focusWidget(), char(c.toLatin1()));
                    QCoreApplication::processEvents();
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else {
                QTest::keyClick(picker->Text2, Qt::Key_Return);
            }
            spinUntil([&] { return QApplication::focusWidget() == picker->flexgrid || sink->boxes > 0; });
            const bool shown = QApplication::focusWidget() == picker->flexgrid;
            picker->flexgrid->viewport()->repaint();
            const qint64 wall = meter.clock.elapsed();
            worstStall = std::max(worstStall, meter.stop());
            worstCpu = std::max(worstCpu, meter.cpuStretch / 1000);
            worstWall = std::max(worstWall, wall);
            const int listed = picker->flexgrid->rowCount();
            if (!shown || picker->Text2->text() != p.text || size_t(listed) != expected.size() || expected.empty()
                || picker->flexgrid->text(0, 1) != expected.front()
                || picker->flexgrid->text(listed - 1, 1) != expected.back()) {
                std::fprintf(stderr, "picker %s: the list shows %d rows (%s ... %s) for \"%s\", its query finds %zu\n",
                             qPrintable(p.name), listed, qPrintable(picker->flexgrid->text(0, 1)),
                             qPrintable(picker->flexgrid->text(listed - 1, 1)), qPrintable(picker->Text2->text()),
                             expected.size());
                return 1;
            }
            picker->close();
            flush();
        }
        const bool met = worstStall < kStallTargetMs;
        std::printf("  picker_%-16s %7zu rows  stall %4lld ms (%3lld)  result after %5lld ms  %s\n", qPrintable(p.name),
                    expected.size(), worstStall, worstCpu, worstWall, met ? "met" : "NOT MET");
        allStallsMet = allStallsMet && met;
    }

    printTimedHeader();
    bool allMet = allStallsMet;
    for (const TimedPair& p : timed) allMet = printTimedPair(p) && allMet;
    if (sink->boxes) std::printf("message boxes during the run: %d (see standard error)\n", sink->boxes);
    return allMet ? 0 : 1;
}
