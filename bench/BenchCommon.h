#pragma once
// What the window benches share: a message sink that answers every box with its default
// and counts them (a box in a run means the path measured is not the one intended), timing
// and medians, the window thread's longest stall, the event flush after a step, the raw
// side stepping a query into rows of QVariant, and a program folder of the bench's own
// pointing at the shop.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "RawValue.h"
#include "data/Connection.h"
#include "platform/Messages.h"

namespace bench {

class CountingSink : public MessageSink {
public:
    MsgAnswer show(const MessageBox& box, QWidget*) override
    {
        if (boxes++ < 5) std::fprintf(stderr, "box: [%s] %s\n", qPrintable(box.title), qPrintable(box.text));
        return box.defaultAnswer;
    }
    int boxes = 0;
};

inline double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The calling thread's CPU time in ms: on a shared machine the wall time also counts the
// waits for other programs, the CPU time only the work done. The window's thread is the one
// a cashier waits for; what a list hands to a worker (freeing the rows it let go) is not.
inline double cpuNowMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Wall and CPU time of one step.
class Stopwatch {
public:
    void start()
    {
        cpu0_ = cpuNowMs();
        wall_.start();
    }
    double wallMs() const { return ms(wall_); }
    double cpuMs() const { return cpuNowMs() - cpu0_; }

private:
    QElapsedTimer wall_;
    double cpu0_ = 0;
};

inline double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The window thread's own CPU time, in µs.
inline qint64 threadCpuUs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// The longest gap between two ticks of a timer on the window's thread (beyond its
// interval), while a step is driven and the event loop spun; the longest stretch of the
// thread's own CPU time between two ticks (what a stall costs the thread itself, whatever
// else the machine runs meanwhile); and the CPU the thread spent in all.
struct StallMeter {
    static constexpr int kTickMs = 5;
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0, worst = 0, cpuAtStart = 0, cpuLast = 0, cpuStretch = 0, cpu = 0;
    StallMeter()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(kTickMs);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            worst = std::max(worst, now - last - kTickMs);
            last = now;
            noteCpu();
        });
    }
    void noteCpu()
    {
        const qint64 cpuNow = threadCpuUs();
        cpuStretch = std::max(cpuStretch, cpuNow - cpuLast);
        cpuLast = cpuNow;
    }
    void start()
    {
        worst = cpuStretch = 0;
        cpuAtStart = cpuLast = threadCpuUs();
        clock.start();
        last = 0;
        timer.start();
    }
    qint64 stop()
    {
        timer.stop();
        noteCpu();
        cpu = (cpuLast - cpuAtStart) / 1000;
        const qint64 now = clock.elapsed();
        return std::max(worst, now - last - kTickMs);
    }
};

// Runs the window thread's events until done (two minutes at most): between events the
// thread sleeps, as the program's own loop does, so its CPU time is what the step cost it
// (a meter's timer wakes it every few ms).
inline void spinUntil(const std::function<bool()>& done)
{
    for (QDeadlineTimer hang(120000); !done() && !hang.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// One path beside its raw work: wall and CPU time of each round, both sides. The summary
// gives each side's min/median/max over the rounds (the benches alternate which side runs
// first from round to round), the ratio of the medians, and "met" or "not met" against the
// limits (0: that ratio is shown, not judged).
struct TimedPair {
    const char* name;
    double wallLimit;
    double cpuLimit;
    const char* wallLabel = "wall";  // what the two figures are (a memory pair: resident size, heap)
    const char* cpuLabel = "CPU";
    std::vector<double> layer {}, raw {}, layerCpu {}, rawCpu {};
    void addLayer(const Stopwatch& sw)
    {
        layer.push_back(sw.wallMs());
        layerCpu.push_back(sw.cpuMs());
    }
    void addRaw(const Stopwatch& sw)
    {
        raw.push_back(sw.wallMs());
        rawCpu.push_back(sw.cpuMs());
    }
};

inline void printTimedHeader()
{
    std::printf("\n%-22s %-5s %26s %26s %8s  %s\n", "path", "", "program min/median/max ms", "raw min/median/max ms",
                "ratio", "target");
}

// Prints a pair's two lines (wall, CPU); false when a judged ratio is above its limit.
inline bool printTimedPair(const TimedPair& p, const char* note = "")
{
    const auto side = [](const std::vector<double>& v) {
        static char buf[4][64];
        static int n = 0;
        char* b = buf[n++ % 4];
        if (v.empty())
            std::snprintf(b, 64, "-");
        else
            std::snprintf(b, 64, "%.3f/%.3f/%.3f", *std::min_element(v.begin(), v.end()), median(v),
                          *std::max_element(v.begin(), v.end()));
        return b;
    };
    bool met = true;
    const auto line = [&](const char* kind, const std::vector<double>& a, const std::vector<double>& b, double limit) {
        const double rb = median(b);
        const double ratio = rb > 0 ? median(a) / rb : 0;
        const bool ok = limit <= 0 || ratio <= limit;
        met = met && ok;
        char target[32] = "shown";
        if (limit > 0) std::snprintf(target, sizeof target, "<= %.1fx", limit);
        const bool first = kind == p.wallLabel;
        std::printf("%-22s %-5s %26s %26s %7.2fx  %s %s%s\n", first ? p.name : "", kind, side(a), side(b), ratio,
                    target,
                    limit <= 0 ? ""
                        : ok   ? "met"
                               : "NOT MET",
                    first ? note : "");
    };
    line(p.wallLabel, p.layer, p.raw, p.wallLimit);
    line(p.cpuLabel, p.layerCpu, p.rawCpu, p.cpuLimit);
    return met;
}

inline void flush()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The raw side of a query: prepared, bound, every column of every row read into memory,
// as a window that keeps its rows must.
struct RawTable {
    QStringList columns;  // the result's column names, in lower case
    std::vector<std::vector<QVariant>> rows;
};
inline RawTable rawTable(sqlite3* db, const QByteArray& sql, const QVariantList& params = {})
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    Connection::bindAll(st, params, db);
    RawTable table;
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) table.columns << QString::fromUtf8(sqlite3_column_name(st, i)).toLower();
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i) row.push_back(rawValue(st, i));
        table.rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return table;
}
inline size_t rawRows(sqlite3* db, const QByteArray& sql, const QVariantList& params = {})
{
    return rawTable(db, sql, params).rows.size();
}
// Lets the last step's dropped rows go before the next timed step, as they would at a
// cashier's pace: the workers that free them finish, and what freeing many small blocks
// left the allocator to tidy is tidied (glibc merges them all at the thread's next larger
// allocation, which would bill one side's frees to whatever is timed next; one larger
// allocation does it here, and the memory stays with the process).
inline void settle()
{
    QThreadPool::globalInstance()->waitForDone();
    void* volatile block = std::malloc(64 * 1024 - 64);
    std::free(block);
}

inline size_t rawRows(sqlite3* db, const QString& sql, const QVariantList& params = {})
{
    return rawRows(db, sql.toUtf8(), params);
}
inline size_t rawRows(sqlite3* db, const char* sql, const QVariantList& params = {})
{
    return rawRows(db, QByteArray(sql), params);
}

// A program folder of the bench's own whose Lokasi.txt names `database`, with the program
// (and, with withLog, its log) pointed at it. Kept while the object lives.
class BenchHome {
public:
    explicit BenchHome(const QString& database, bool withLog = true)
    {
        QFile lokasi(dir_.filePath(QStringLiteral("Lokasi.txt")));
        if (lokasi.open(QIODevice::WriteOnly)) lokasi.write("\"" + database.toLocal8Bit() + "\"\r\n");
        lokasi.close();
        qputenv("KELVORANT_HOME", dir_.path().toLocal8Bit());
        if (withLog) qputenv("KELVORANT_LOG", dir_.filePath(QStringLiteral("kelvorant.log")).toLocal8Bit());
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// The shop a bench runs on: its argument, else $KV_BENCH_DB; empty when there is no such
// file. Each option named ("--rounds") takes the whole number after it, at least 1.
inline QString ShopArgument(int argc, char** argv, std::initializer_list<std::pair<const char*, int*>> options)
{
    QString source = qEnvironmentVariable("KV_BENCH_DB");
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const auto option
            = std::find_if(options.begin(), options.end(), [&](const auto& o) { return a == QLatin1String(o.first); });
        if (option != options.end() && i + 1 < argc)
            *option->second = std::max(1, atoi(argv[++i]));
        else
            source = a;
    }
    return QFile::exists(source) ? source : QString();
}

// A copy of the shop in a folder of its own (the run writes to it); empty when the copy failed.
inline QString CopyShop(const QTemporaryDir& dir, const QString& source)
{
    const QString db = QDir(dir.path()).filePath(QStringLiteral("data.mdb"));
    if (!QFile::copy(source, db)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return {};
    }
    QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return db;
}

}  // namespace bench
