// kv_bench_pdf [DB] [--days N] [--rounds N]: the preview's "Simpan PDF" of the history
// detail report (the biggest report of the catalogue) beside the engine's own paint of the
// same document to PDF on the calling thread, with a 10 ms timer on the window's thread
// recording its worst gap while the preview's export runs. Targets: the export at most 1.3x
// the engine's paint, no gap over 100 ms (exit status 1 otherwise). Each side's file is
// checked whole (a PDF that starts and ends as one, not empty) before its time counts.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "BenchCommon.h"
#include "data/AppDatabase.h"
#include "platform/Messages.h"
#include "reports/ReportJob.h"
#include "reports/SalesReports.h"
#include "reports/engine/ReportDocument.h"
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
    QElapsedTimer t;
    t.start();
    const std::shared_ptr<const ReportDocument> doc
        = BuildReportDocument(BuildSalesReportRequest(*spec, p, company), *conn);
    if (!doc || doc->pageCount() == 0) {
        std::fprintf(stderr, "the report has no pages\n");
        return 1;
    }
    std::printf("history detail %s..%s: %zu rows, %d pages (built in %.0f ms), %d rounds\n",
                qPrintable(p.from.toString(Qt::ISODate)), qPrintable(p.to.toString(Qt::ISODate)),
                doc->data().rows.size(), doc->pageCount(), bench::ms(t), rounds);
    ReportPreview* preview = ReportPreview::present(doc);
    bench::flush();

    QTemporaryDir dir(QFileInfo(source).absolutePath() + QStringLiteral("/kv-pdf-XXXXXX"));
    std::vector<double> engine, exported;
    qint64 worstGap = 0;
    for (int round = 0; round < rounds; ++round) {
        const QString enginePath = dir.filePath(QStringLiteral("engine.pdf"));
        const QString exportPath = dir.filePath(QStringLiteral("export.pdf"));
        QFile::remove(enginePath);
        QFile::remove(exportPath);

        t.restart();
        doc->writePdf(enginePath);
        engine.push_back(bench::ms(t));
        if (!wholePdf(enginePath)) {
            std::fprintf(stderr, "the engine's PDF is not whole\n");
            return 1;
        }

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
        std::printf("round %d: engine %.0f ms, preview export %.0f ms (%.0f KiB)\n", round + 1, engine.back(),
                    exported.back(), QFileInfo(exportPath).size() / 1024.0);
    }
    const double e = bench::median(engine), x = bench::median(exported);
    const bool ok = x <= 1.3 * e && worstGap <= 100;
    std::printf("engine %.0f ms, preview export %.0f ms, ratio %.2f (target <= 1.3), worst window-thread gap %lld ms "
                "(target <= 100)%s\n",
                e, x, x / e, worstGap, ok ? "" : "  MISSED");
    preview->close();
    return ok ? 0 : 1;
}
