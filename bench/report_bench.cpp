// A 10,000-row grouped report rendered to PDF by the report engine, beside the same texts
// painted raw with QPainter on a QPdfWriter (same fonts, positions and page breaks, laid
// out by hand), the two in turn first over the rounds. Prints the medians and their ratio;
// the engine should stay within 2x.
//   kv_bench_report [ROWS] [--rounds N]
#include <QBuffer>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/NumberFormat.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportDocument.h"

namespace {

const char* kLayout = R"({
 "name": "BenchSales", "caption": "Bench", "width": 9400, "paper": {"width_mm": 210, "height_mm": 297},
 "margins": {"left": 720, "top": 720, "right": 720, "bottom": 720}, "font": {"family": "Arial", "size": 9},
 "sections": [
  {"name": "Section2", "kind": "pageHeader", "height": 400, "controls": [
    {"name": "lblTitle", "kind": "label", "rect": [0, 0, 6000, 300], "caption": "LAPORAN PENJUALAN"},
    {"name": "lblPage", "kind": "label", "rect": [6000, 0, 3400, 300], "align": "right", "caption": "Halaman %p dari %P"}]},
  {"name": "Section6", "kind": "groupHeader", "height": 300, "group_by": ["kasir"], "controls": [
    {"name": "txtKasir", "kind": "field", "rect": [0, 0, 4000, 280], "column": "kasir"}]},
  {"name": "Section1", "kind": "detail", "height": 260, "controls": [
    {"name": "txtNo", "kind": "field", "rect": [300, 0, 2000, 250], "column": "nomor"},
    {"name": "txtNama", "kind": "field", "rect": [2300, 0, 4000, 250], "column": "nama"},
    {"name": "txtTotal", "kind": "field", "rect": [6300, 0, 3100, 250], "align": "right", "column": "total", "format": "#,##0.00"}]},
  {"name": "Section7", "kind": "groupFooter", "height": 300, "controls": [
    {"name": "fnSub", "kind": "function", "rect": [6300, 0, 3100, 280], "align": "right", "column": "total", "format": "#,##0.00"}]}
 ]})";

constexpr int kCashiers = 12;

QString kasir(int i) { return QStringLiteral("KASIR %1").arg(i % kCashiers); }
QString nomor(int i) { return QStringLiteral("1226%1").arg(i, 6, 10, QLatin1Char('0')); }
QString nama(int i) { return QStringLiteral("Barang nomor %1 ukuran sedang").arg(i); }
double total(int i) { return 1000.0 + (i * 37 % 1000) * 125.5; }

// The same report laid out and painted by hand.
void rawPdf(const QString& path, int rows)
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QPdfWriter w(path);
    w.setResolution(600);
    w.setPageLayout(QPageLayout(QPageSize(QSizeF(210, 297), QPageSize::Millimeter), QPageLayout::Portrait, {}));
    const double k = 600.0 / 1440.0;
    QPainter p(&w);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    p.setFont(font);
    const QFontMetricsF fm(font, &w);
    // Groups by hand.
    std::vector<std::vector<int>> groups(kCashiers);
    for (int i = 0; i < rows; ++i) groups[i % kCashiers].push_back(i);
    const int printable = int(297 * 1440 / 25.4) - 1440;
    // Pass 1: count pages.
    auto paginate = [&](auto&& place) {
        int page = 0, y = 400, onPage = 0;
        auto band = [&](int h, auto&& paint) {
            if (y + h > printable && onPage > 0) {
                ++page;
                y = 400;
                onPage = 0;
            }
            paint(page, y);
            y += h;
            ++onPage;
        };
        for (const auto& g : groups) {
            band(300, [&](int pg, int yy) { place(pg, yy, 0, g.front()); });
            for (int r : g) band(260, [&](int pg, int yy) { place(pg, yy, 1, r); });
            band(300, [&](int pg, int yy) { place(pg, yy, 2, g.front()); });
        }
        return page + 1;
    };
    const int pages = paginate([](int, int, int, int) {});
    int current = -1;
    auto text = [&](double left, double top, double width, const QString& s, bool right) {
        const double x = right ? (720 + left + width) * k - fm.horizontalAdvance(s) : (720 + left) * k;
        p.drawText(QPointF(x, (720 + top) * k + fm.ascent()), s);
    };
    paginate([&](int page, int y, int kind, int row) {
        if (page != current) {
            if (current >= 0) w.newPage();
            current = page;
            text(0, 0, 6000, QStringLiteral("LAPORAN PENJUALAN"), false);
            text(6000, 0, 3400, QStringLiteral("Halaman %1 dari %2").arg(page + 1).arg(pages), true);
        }
        if (kind == 0) {
            text(0, y, 4000, kasir(row), false);
        } else if (kind == 1) {
            text(300, y, 2000, nomor(row), false);
            text(2300, y, 4000, nama(row), false);
            text(6300, y, 3100, FormatNumber(total(row), QStringLiteral("#,##0.00")), true);
        } else {
            double sum = 0;
            for (int r : groups[row % kCashiers]) sum += total(r);
            text(6300, y, 3100, FormatNumber(sum, QStringLiteral("#,##0.00")), true);
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int rows = 10000, rounds = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            rows = std::max(1, std::atoi(argv[i]));
    }
    QTemporaryDir dir;

    int pages = 0;
    const auto engine = [&] {
        QElapsedTimer t;
        t.start();
        Report report(std::make_shared<const ReportLayout>(ParseLayout(kLayout, QStringLiteral("bench"))));
        ReportData data;
        data.columns = {"kasir", "nomor", "nama", "total"};
        for (int i = 0; i < rows; ++i) data.rows.push_back({kasir(i), nomor(i), nama(i), total(i)});
        report.SetData(std::move(data));
        auto doc = report.Snapshot();
        doc->writePdf(dir.filePath(QStringLiteral("engine.pdf")));
        pages = doc->pageCount();
        return t.nsecsElapsed() / 1e6;
    };
    const auto raw = [&] {
        QElapsedTimer t;
        t.start();
        rawPdf(dir.filePath(QStringLiteral("raw.pdf")), rows);
        return t.nsecsElapsed() / 1e6;
    };
    // Odd rounds paint the raw side first, so neither side always finds fonts and caches warm.
    std::vector<double> engineMs, rawMs;
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            engineMs.push_back(engine());
            rawMs.push_back(raw());
        } else {
            rawMs.push_back(raw());
            engineMs.push_back(engine());
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    const double e = median(engineMs), w = median(rawMs);
    std::printf(
        "rows %d, pages %d, %d rounds (medians)\nengine %.1f ms\nraw QPainter %.1f ms\nratio %.2f (target <= 2)\n",
        rows, pages, rounds, e, w, e / w);
    return e / w <= 2.0 ? 0 : 1;
}
