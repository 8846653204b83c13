// The window thread's longest stall while printing, with the print server answering,
// answering slowly (each answer 800 ms late) and stopped (its scheduler frozen, deadline
// 1.5 s: before the print is asked, or once its dialog is open): the receipt's preview printed from its dialog, a
// report of 300 rows printed the same way, and beside them a direct receipt handed to the till's print thread. A
// private cupsd plays the server, listeners on 127.0.0.1 the printers. The summary gives each stall against 100 ms,
// beside the longest stretch of the window thread's own CPU time and the time from the print asked to its outcome.
//
//   kv_bench_print [--rounds N]
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

#include "BenchCommon.h"
#include "platform/Messages.h"
#include "platform/PrintServer.h"
#include "receipt/InstallSaleReceipts.h"
#include "receipt/ReceiptPreview.h"
#include "receipt/ReceiptPrintQueue.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportPrintDialog.h"
#include "support/PrivateCups.h"

namespace {

using bench::spinUntil;
using bench::StallMeter;

const char* kReportJson = R"({
 "name": "BenchCetak", "caption": "Laporan Bench", "width": 9000, "paper": {"width_mm": 210, "height_mm": 297},
 "sections": [
  {"name": "Section2", "kind": "pageHeader", "height": 400, "controls": [
    {"name": "lblJudul", "kind": "label", "rect": [0, 0, 9000, 380], "caption": "LAPORAN BENCH %p/%P"}]},
  {"name": "Section1", "kind": "detail", "height": 300, "controls": [
    {"name": "txtNama", "kind": "field", "rect": [0, 0, 6000, 280], "column": "nama"},
    {"name": "txtHarga", "kind": "field", "rect": [6000, 0, 3000, 280], "align": "right", "column": "harga",
     "format": "#,##0"}]}
 ]})";

class Quiet : public MessageSink {
public:
    MsgAnswer show(const MessageBox& box, QWidget*) override
    {
        texts << box.text;
        return box.defaultAnswer;
    }
    QStringList texts;
};

// One print as the window's thread saw it: its longest stall, its own CPU time, and the
// time from the print asked to its outcome.
struct Seen {
    qint64 stall = 0, cpuStretch = 0, cpu = 0, wall = 0;
    void keepWorst(const Seen& other)
    {
        stall = std::max(stall, other.stall);
        cpuStretch = std::max(cpuStretch, other.cpuStretch);
        cpu = std::max(cpu, other.cpu);
        wall = std::max(wall, other.wall);
    }
};

// One print of a preview from its dialog: the print button, the dialog (once the printers
// are listed), the queue chosen, its print button, then the outcome.
Seen printPreview(ReportPreview* preview, const QString& queue, ReceiptPrintQueue& till, Quiet& boxes,
                  const std::function<void()>& beforeOk)
{
    StallMeter meter;
    int outcomes = 0;
    const QMetaObject::Connection c
        = QObject::connect(&till, &ReceiptPrintQueue::finished, [&outcomes](const PrintOutcome&) { ++outcomes; });
    const qsizetype before = boxes.texts.size();
    meter.start();
    preview->cmdPrint->click();
    ReportPrintDialog* dialog = nullptr;
    spinUntil([&] {
        dialog = preview->findChild<ReportPrintDialog*>(QStringLiteral("dlgPrint"));
        if (dialog && !dialog->isVisible()) dialog = nullptr;
        return dialog || boxes.texts.size() > before;
    });
    if (dialog) {
        dialog->cboPrinter->setCurrentIndex(dialog->cboPrinter->findText(queue));
        beforeOk();
        dialog->cmdOK->click();
        spinUntil([&] { return outcomes > 0; });
    }
    Seen seen;
    seen.wall = meter.clock.elapsed();
    seen.stall = meter.stop();
    seen.cpu = meter.cpu;
    seen.cpuStretch = meter.cpuStretch / 1000;
    QObject::disconnect(c);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seen;
}

Seen printDirect(const QByteArray& receipt, ReceiptPrintQueue& till, const std::function<void()>& before)
{
    StallMeter meter;
    int outcomes = 0;
    const QMetaObject::Connection c
        = QObject::connect(&till, &ReceiptPrintQueue::finished, [&outcomes](const PrintOutcome&) { ++outcomes; });
    meter.start();
    before();
    till.submit(receipt, QStringLiteral("BENCHNOTA01"));
    spinUntil([&] { return outcomes > 0; });
    Seen seen;
    seen.wall = meter.clock.elapsed();
    seen.stall = meter.stop();
    seen.cpu = meter.cpu;
    seen.cpuStretch = meter.cpuStretch / 1000;
    QObject::disconnect(c);
    return seen;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--rounds") == 0) rounds = std::max(1, atoi(argv[i + 1]));

    PrivateCups cups;
    if (!cups.ok()) {
        std::fprintf(stderr, "kv_bench_print: cupsd cannot start here: %s\n", qPrintable(cups.whyNot()));
        return 1;
    }
    RawListener laser, receiptPrinter;
    QString error;
    if (!cups.addPdfQueue(QStringLiteral("benchlaser"), laser.port(), &error)
        || !cups.addRawQueue(QStringLiteral("benchstruk"), receiptPrinter.port(), &error)
        || !cups.setDefault(QStringLiteral("benchstruk"))) {
        std::fprintf(stderr, "kv_bench_print: the queues: %s\n", qPrintable(error));
        return 1;
    }
    auto boxes = std::make_shared<Quiet>();
    Messages::setSink(boxes);
    InstallReportPreview();
    InstallPagePrinting();
    ReceiptPrintQueue& till = ReceiptPrintQueue::instance();

    // The receipt's preview: its 80 mm layout with 40 lines.
    Report& receipt = Report::Take(kReceiptLayout80);
    ReportData lines;
    lines.columns = QStringList {"nama", "jumlah", "harga", "diskon", "subtotal"};
    for (int i = 0; i < 40; ++i)
        lines.rows.push_back({QStringLiteral("Barang nota %1").arg(i), 2, 15000.0, 0, 30000.0});
    receipt.SetData(lines);
    receipt.Show();
    ReportPreview* receiptPreview = ReportPreview::find(kReceiptLayout80);
    // A report of 300 rows.
    Report report(
        std::make_shared<const ReportLayout>(ParseLayout(QByteArray(kReportJson), QStringLiteral("bench.json"))));
    ReportData rows;
    rows.columns = QStringList {"nama", "harga"};
    for (int i = 0; i < 300; ++i) rows.rows.push_back({QStringLiteral("Barang laporan %1").arg(i), 1000.0 * i});
    report.SetData(rows);
    report.Show();
    ReportPreview* reportPreview = ReportPreview::find(QStringLiteral("BenchCetak"));
    if (!receiptPreview || !reportPreview) {
        std::fprintf(stderr, "kv_bench_print: no preview\n");
        return 1;
    }
    // The previews' first paint and the PDF export's set-up ahead (a worker the first
    // preview starts) belong to opening the previews, not to a print: done before any
    // print is measured.
    spinUntil([deadline = QDeadlineTimer(2000)] { return deadline.hasExpired(); });
    QByteArray direct("\x1b\x70\x30\x19\xfa\r\n");
    for (int i = 0; direct.size() < 4000; ++i) direct += QByteArray::number(i).rightJustified(46, '.') + "\r\n";

    enum class Freeze { Never, BeforePrint, AtOk };
    struct Mode {
        const char* name;
        int deadlineMs;
        int delayMs;  // the slow server's delay per answer; 0 for none
        Freeze freeze;
    };
    constexpr int kModes = 4;
    const Mode modes[kModes] = {{"answering", ReceiptPrintQueue::DefaultDeadlineMs, 0, Freeze::Never},
                                {"slow", ReceiptPrintQueue::DefaultDeadlineMs, 800, Freeze::Never},
                                {"stopped", 1500, 0, Freeze::BeforePrint},
                                {"stopped at OK", 1500, 0, Freeze::AtOk}};
    const char* const paths[] = {"direct receipt", "receipt preview", "report print"};
    Seen worst[kModes][3] = {};
    for (int m = 0; m < kModes; ++m) {
        const Mode& mode = modes[m];
        till.setDeadline(mode.deadlineMs);
        std::unique_ptr<SlowScheduler> slow;
        if (mode.delayMs > 0) slow = std::make_unique<SlowScheduler>(cups.socketPath(), mode.delayMs);
        const auto freezeIf = [&cups](bool now) {
            return [&cups, now] {
                if (now) cups.freeze();
            };
        };
        for (int r = 0; r < rounds; ++r) {
            const auto before = freezeIf(mode.freeze == Freeze::BeforePrint);
            const auto atOk = freezeIf(mode.freeze == Freeze::AtOk);
            Seen seen[3];
            seen[0] = printDirect(direct, till, freezeIf(mode.freeze != Freeze::Never));
            cups.thaw();
            till.waitForIdle(120000);
            before();
            seen[1] = printPreview(receiptPreview, QStringLiteral("benchlaser"), till, *boxes, atOk);
            cups.thaw();
            till.waitForIdle(120000);
            before();
            seen[2] = printPreview(reportPreview, QStringLiteral("benchlaser"), till, *boxes, atOk);
            cups.thaw();
            till.waitForIdle(120000);
            for (int p = 0; p < 3; ++p) worst[m][p].keepWorst(seen[p]);
            std::fprintf(stderr,
                         "  %-13s round %d: stall %lld / %lld / %lld ms, CPU stretch %lld / %lld / %lld ms, outcome "
                         "after %lld / %lld / %lld ms\n",
                         mode.name, r + 1, seen[0].stall, seen[1].stall, seen[2].stall, seen[0].cpuStretch,
                         seen[1].cpuStretch, seen[2].cpuStretch, seen[0].wall, seen[1].wall, seen[2].wall);
        }
    }

    std::printf("\nSummary: the window thread's longest stall while printing (target <= 100 ms), worst of %d rounds;\n"
                "in brackets its longest stretch of its own CPU time and the time to the outcome (deadline 1.5 s\n"
                "when stopped)\n",
                rounds);
    std::printf("  %-16s", "");
    for (const Mode& mode : modes) std::printf(" %26s", mode.name);
    std::printf("\n");
    bool met = true;
    for (int p = 0; p < 3; ++p) {
        std::printf("  %-16s", paths[p]);
        for (int m = 0; m < kModes; ++m) {
            const Seen& w = worst[m][p];
            std::printf(" %6lld ms (%4lld, %6lld ms)", w.stall, w.cpuStretch, w.wall);
            met = met && w.stall <= 100;
        }
        std::printf("\n");
    }
    std::printf("  %s\n", met ? "met" : "MISSED");
    receiptPreview->close();
    reportPreview->close();
    return met ? 0 : 1;
}
