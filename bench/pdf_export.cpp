// kv_bench_pdf [DB] [--days N] [--rounds N]: the history detail report (the biggest report
// of the catalogue) to PDF three ways: through the engine on the calling thread (its query,
// fill and layout pass, then its paint), raw (the same select stepped, the same texts and
// rules painted by hand on the same writer) and through the preview's "Simpan PDF" (the
// snapshot painted on a worker), with a 10 ms timer on the window's thread recording its
// worst gap while the preview's export runs. Targets: the engine within 2x raw, the export
// at most 1.3x the engine's paint, no gap over 100 ms (exit status 1 otherwise). Each file
// is checked whole (a PDF that starts and ends as one, not empty) before its time counts.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>

#include "BenchCommon.h"
#include "data/AppDatabase.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "reports/ReportJob.h"
#include "reports/SalesReports.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportPreview.h"
#include "ui/HouseStyle.h"

namespace {

// A whole PDF: its header, its end-of-file mark, and more than a header's worth of bytes.
bool wholePdf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 1024) return false;
    const QByteArray head = f.read(5);
    f.seek(f.size() - 16);
    return head == "%PDF-" && f.read(16).contains("%%EOF");
}

// The report's own select stepped raw, its rows grouped by hand (a sale's lines come
// together: the query orders them by date and sale), and the layout's texts and rules drawn
// with QPainter on a QPdfWriter at the same resolution, each text at its designed font,
// size and place, with the same page breaks: the least a report to PDF costs. No text is
// fitted, so the raw side measures no text it does not draw.
struct RawOutcome {
    size_t rows = 0;
    int pages = 0;
};

RawOutcome rawPdf(sqlite3* db, const ReportRequest& req, const ReportLayout& layout, const QString& path)
{
    RawOutcome out;
    bench::RawTable table = bench::rawTable(db, req.sql.toUtf8(), req.params);
    QHash<QString, int> columnOf;
    for (int i = 0; i < table.columns.size(); ++i) columnOf.insert(table.columns[i], i);
    const std::vector<std::vector<QVariant>>& rows = table.rows;
    out.rows = rows.size();

    // A sale's lines in a row: one group each.
    const int saleColumn = columnOf.value(QStringLiteral("nomor"), 0);
    std::vector<std::pair<size_t, size_t>> groups;  // first row, one past the last
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r == 0 || rows[r][saleColumn] != rows[r - 1][saleColumn]) groups.push_back({r, r});
        groups.back().second = r + 1;
    }

    const ReportSection *pageHeader = nullptr, *groupHeader = nullptr, *detail = nullptr, *groupFooter = nullptr,
                        *reportFooter = nullptr;
    for (const ReportSection& s : layout.sections) {
        if (!s.visible || s.height <= 0) continue;
        if (s.kind == SectionKind::PageHeader) pageHeader = &s;
        if (s.kind == SectionKind::GroupHeader) groupHeader = &s;
        if (s.kind == SectionKind::Detail) detail = &s;
        if (s.kind == SectionKind::GroupFooter) groupFooter = &s;
        if (s.kind == SectionKind::ReportFooter) reportFooter = &s;
    }
    const int printable
        = int(std::lround(layout.paperMm.height() * 1440.0 / 25.4)) - layout.marginTop - layout.marginBottom;

    // A sum of a sale's figure is the figure on its first line; a report's sum adds the sales'.
    const auto column = [&](const QString& name) { return columnOf.value(name.toLower(), -1); };
    const auto groupSum = [&](const QString& name, size_t g) {
        const int c = column(name);
        return c < 0 ? 0.0 : rows[groups[g].first][c].toDouble();
    };
    const auto reportSum = [&](const QString& name) {
        double total = 0;
        for (size_t g = 0; g < groups.size(); ++g) total += groupSum(name, g);
        return total;
    };

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Kelvorant Cashier"));
    writer.setTitle(layout.caption);
    writer.setPageLayout(
        QPageLayout(QPageSize(layout.paperMm, QPageSize::Millimeter, layout.name, QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    const double k = 600.0 / 1440.0;
    const double penWidth = 600.0 / 96.0;

    // The layout's fonts and their metrics, made once; each control's found by its address.
    struct Pen {
        QFont font;
        double ascent;
        std::unique_ptr<QFontMetricsF> metrics;
    };
    std::vector<std::unique_ptr<Pen>> fonts;
    QHash<const ReportControl*, const Pen*> pens;
    for (const ReportSection& s : layout.sections)
        for (const ReportControl& c : s.controls) {
            const ReportFont& f = c.font ? *c.font : layout.font;
            QFont font = DesignFont(f.family, f.points, f.bold, f.italic);
            font.setUnderline(f.underline);
            font.setStrikeOut(f.strikeOut);
            font.setKerning(false);
            auto same = std::find_if(fonts.begin(), fonts.end(), [&](const auto& pen) { return pen->font == font; });
            if (same == fonts.end()) {
                auto pen = std::make_unique<Pen>();
                pen->font = font;
                pen->metrics = std::make_unique<QFontMetricsF>(font, &writer);
                pen->ascent = pen->metrics->ascent();
                same = fonts.insert(fonts.end(), std::move(pen));
            }
            pens.insert(&c, same->get());
        }

    QPainter p(&writer);
    int pageCount = 0, page = 0;
    const QFont* current = nullptr;
    const auto paint = [&](const ReportSection& s, int top, size_t row, size_t group, bool reportScope) {
        const double oy = layout.marginTop + top;
        for (const ReportControl& c : s.controls) {
            if (!c.visible) continue;
            const QRectF box((layout.marginLeft + c.left) * k, (oy + c.top) * k, c.width * k, c.height * k);
            QString text;
            switch (c.kind) {
            case ControlKind::Line:
                p.setPen(QPen(c.foreColor, penWidth));
                p.drawLine(box.topLeft(), box.bottomRight());
                continue;
            case ControlKind::Label:
                text = c.caption;
                if (text.contains(QLatin1Char('%'))) {
                    text.replace(QLatin1String("%p"), QString::number(page + 1));
                    text.replace(QLatin1String("%P"), QString::number(pageCount));
                }
                break;
            case ControlKind::Field: {
                const int col = column(c.column);
                if (col >= 0 && row < rows.size()) text = FormatReportValue(rows[row][col], c.format);
                break;
            }
            case ControlKind::Function:
                text = FormatReportValue(reportScope ? reportSum(c.column) : groupSum(c.column, group), c.format);
                break;
            default:
                continue;
            }
            if (text.isEmpty()) continue;
            const Pen& pen = **pens.constFind(&c);
            if (current != &pen.font) {
                p.setFont(pen.font);
                current = &pen.font;
            }
            p.setPen(c.foreColor);
            double x = box.left();
            if (c.alignment == Qt::AlignRight)
                x = box.right() - pen.metrics->horizontalAdvance(text);
            else if (c.alignment == Qt::AlignHCenter)
                x = box.center().x() - pen.metrics->horizontalAdvance(text) / 2;
            p.drawText(QPointF(x, box.top() + pen.ascent), text);
        }
    };

    // Pages as the layout breaks them: a band that does not fit starts a new page; the first
    // pass counts them for the page header's "%P".
    const auto run = [&](bool draw) {
        int y = 0, onPage = 0;
        page = 0;
        const auto startPage = [&] {
            y = 0;
            onPage = 0;
            if (pageHeader) {
                if (draw) paint(*pageHeader, 0, groups.empty() ? 0 : rows.size(), 0, true);
                y = pageHeader->height;
            }
        };
        const auto band = [&](const ReportSection* s, size_t row, size_t group, bool reportScope) {
            if (!s) return;
            if (y + s->height > printable && onPage > 0) {
                if (draw) writer.newPage();
                ++page;
                startPage();
            }
            if (draw) paint(*s, y, row, group, reportScope);
            y += s->height;
            ++onPage;
        };
        startPage();
        for (size_t g = 0; g < groups.size(); ++g) {
            band(groupHeader, groups[g].first, g, false);
            for (size_t r = groups[g].first; r < groups[g].second; ++r) band(detail, r, g, false);
            band(groupFooter, groups[g].second - 1, g, false);
        }
        band(reportFooter, rows.empty() ? 0 : rows.size() - 1, 0, true);
        return page + 1;
    };
    pageCount = run(false);
    run(true);
    p.end();
    if (!file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    out.pages = pageCount;
    return out;
}

// Each side runs through a function of its own, so callgrind can count one alone
// (--dump-before='*engineSide*' --dump-after='*engineSide*', the same for '*rawSide*').
[[gnu::noinline, gnu::no_icf]] void engineSide(const std::function<void()>& run) { run(); }
[[gnu::noinline, gnu::no_icf]] void rawSide(const std::function<void()>& run) { run(); }

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int days = 0, rounds = 1;
    const QString source = bench::ShopArgument(argc, argv, {{"--days", &days}, {"--rounds", &rounds}});
    if (source.isEmpty()) {
        std::fprintf(stderr, "usage: kv_bench_pdf DB [--days N] [--rounds N] (or KV_BENCH_DB)\n");
        return 2;
    }
    bench::BenchHome home(QFileInfo(source).absoluteFilePath());
    QApplication app(argc, argv);
    InstallHouseStyle();
    auto sink = std::make_shared<bench::CountingSink>();
    Messages::setSink(sink);
    InstallReportPreview();
    OpenDatabase();
    const ConnectionPtr conn = AppConnection();
    if (!conn) {
        std::fprintf(stderr, "the database did not open\n");
        return 1;
    }

    // The history detail report over the whole history, or its last days.
    const auto spec = FindSalesReport(QStringLiteral("juallhis"));
    SalesReportParams p;
    p.to = QDate::fromString(conn->scalar(QStringLiteral("SELECT max(TGL_TRANSAKSI) FROM TBL_TRANSAKSIHIS")).toString(),
                             Qt::ISODate);
    p.from = days > 0
        ? p.to.addDays(1 - days)
        : QDate::fromString(conn->scalar(QStringLiteral("SELECT min(TGL_TRANSAKSI) FROM TBL_TRANSAKSIHIS")).toString(),
                            Qt::ISODate);
    const QString company = conn->scalar(QStringLiteral("SELECT nama FROM perusahaan LIMIT 1")).toString();
    const ReportRequest request = BuildSalesReportRequest(*spec, p, company);
    QElapsedTimer t;
    t.start();
    const std::shared_ptr<const ReportDocument> doc = BuildReportDocument(request, *conn);
    if (!doc || doc->pageCount() == 0) {
        std::fprintf(stderr, "the report has no pages\n");
        return 1;
    }
    std::printf("history detail %s..%s: %zu rows, %d pages (built in %.0f ms), %d rounds\n",
                qPrintable(p.from.toString(Qt::ISODate)), qPrintable(p.to.toString(Qt::ISODate)),
                doc->data().rows.size(), doc->pageCount(), bench::ms(t), rounds);
    ReportPreview* preview = ReportPreview::present(doc);
    bench::flush();
    // Each side on a connection of its own, as a report's worker has.
    const ConnectionPtr engineConn = conn->openSibling(), rawConn = conn->openSibling();

    QTemporaryDir dir(QFileInfo(source).absolutePath() + QStringLiteral("/kv-pdf-XXXXXX"));
    const QString enginePath = dir.filePath(QStringLiteral("engine.pdf"));
    const QString rawPath = dir.filePath(QStringLiteral("raw.pdf"));
    const QString exportPath = dir.filePath(QStringLiteral("export.pdf"));
    bench::TimedPair whole {"report_to_pdf", 2.0, 2.0};
    std::vector<double> paint, exported;
    qint64 worstGap = 0;
    const auto engine = [&] {
        QFile::remove(enginePath);
        bench::Stopwatch sw;
        sw.start();
        const auto built = BuildReportDocument(request, *engineConn);
        QElapsedTimer painting;
        painting.start();
        built->writePdf(enginePath);
        paint.push_back(bench::ms(painting));
        whole.addLayer(sw);
        if (!wholePdf(enginePath) || built->pageCount() != doc->pageCount()) {
            std::fprintf(stderr, "the engine's PDF is not whole\n");
            std::exit(1);
        }
    };
    const auto raw = [&] {
        QFile::remove(rawPath);
        bench::Stopwatch sw;
        sw.start();
        const RawOutcome outcome = rawPdf(rawConn->handle(), request, doc->layout(), rawPath);
        whole.addRaw(sw);
        // The same rows on as many pages, or the pair compares unlike work.
        if (!wholePdf(rawPath) || outcome.rows != doc->data().rows.size() || outcome.pages != doc->pageCount()) {
            std::fprintf(stderr, "the raw PDF is not whole or not the report's (%zu rows, %d pages)\n", outcome.rows,
                         outcome.pages);
            std::exit(1);
        }
    };
    for (int round = 0; round < rounds; ++round) {
        // Odd rounds run the raw side first, so neither side always finds the caches warm.
        if (round % 2 == 0) {
            engineSide(engine);
            bench::settle();
            rawSide(raw);
        } else {
            rawSide(raw);
            bench::settle();
            engineSide(engine);
        }
        bench::settle();

        QFile::remove(exportPath);
        bool done = false, written = false;
        QObject::connect(preview, &ReportPreview::pdfExportFinished, preview, [&](bool whole) {
            done = true;
            written = whole;
        });
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] { worstGap = std::max(worstGap, sinceTick.restart()); });
        t.restart();
        sinceTick.start();
        ticker.start();
        if (!preview->exportPdf(exportPath)) {
            std::fprintf(stderr, "the export did not start\n");
            return 1;
        }
        while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        exported.push_back(bench::ms(t));
        ticker.stop();
        QObject::disconnect(preview, &ReportPreview::pdfExportFinished, preview, nullptr);
        if (!written || !wholePdf(exportPath) || sink->boxes > 0) {
            std::fprintf(stderr, "the preview's PDF is not whole\n");
            return 1;
        }
        std::printf("round %d: engine %.0f ms (paint %.0f ms), raw %.0f ms, preview export %.0f ms (%.0f KiB)\n",
                    round + 1, whole.layer.back(), paint.back(), whole.raw.back(), exported.back(),
                    QFileInfo(exportPath).size() / 1024.0);
    }
    // KV_BENCH_KEEP names a folder the engine's PDF is copied to, to compare a change's pages.
    if (const QString keep = qEnvironmentVariable("KV_BENCH_KEEP"); !keep.isEmpty()) {
        QFile::remove(keep + QStringLiteral("/engine.pdf"));
        QFile::copy(enginePath, keep + QStringLiteral("/engine.pdf"));
    }
    bench::printTimedHeader();
    const bool wholeMet = bench::printTimedPair(whole);
    const double e = bench::median(paint), x = bench::median(exported);
    const bool ok = wholeMet && x <= 1.3 * e && worstGap <= 100;
    std::printf("\nengine paint %.0f ms, preview export %.0f ms, ratio %.2f (target <= 1.3), worst window-thread gap "
                "%lld ms (target <= 100)%s\n",
                e, x, x / e, worstGap, ok ? "" : "  MISSED");
    preview->close();
    return ok ? 0 : 1;
}
