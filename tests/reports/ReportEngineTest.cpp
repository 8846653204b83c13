// The report engine without a window: layouts, fill, grouping, formats, paging and the
// text of the rendered PDF.
#include <QFileInfo>
#include <QRegularExpression>
#include <QThreadPool>
#include <thread>

#include "ReportTestUtil.h"
#include "reports/engine/ReportFormat.h"
#include "support/ProgramFolder.h"

namespace {

// Sales by cashier: a group per cashier, pages of 70 mm so that the rows run over pages.
const char* kGrouped = R"({
 "name": "SalesByCashier", "caption": "Penjualan per Kasir", "width": 5000,
 "paper": {"width_mm": 100, "height_mm": 70}, "margins": {"left": 288, "top": 288, "right": 288, "bottom": 288},
 "font": {"family": "Arial", "size": 9},
 "sections": [
  {"name": "Section4", "kind": "reportHeader", "height": 300, "controls": [
    {"name": "lblTitle", "kind": "label", "rect": [0, 0, 5000, 300], "align": "center", "caption": "LAPORAN PENJUALAN",
     "font": {"family": "Arial", "size": 10, "bold": true}}]},
  {"name": "Section2", "kind": "pageHeader", "height": 300, "controls": [
    {"name": "Label2", "kind": "label", "rect": [0, 0, 3000, 280], "caption": "Label2"},
    {"name": "lblPage", "kind": "label", "rect": [3000, 0, 2000, 280], "align": "right", "caption": "Halaman %p dari %P"}]},
  {"name": "Section6", "kind": "groupHeader", "height": 300, "group_by": ["KD_KASIR", "target"], "controls": [
    {"name": "lblKasir", "kind": "label", "rect": [0, 0, 700, 280], "caption": "Kasir:"},
    {"name": "txtKasir", "kind": "field", "rect": [700, 0, 2000, 280], "column": "KD_KASIR"}]},
  {"name": "Section1", "kind": "detail", "height": 280, "controls": [
    {"name": "txtNo", "kind": "field", "rect": [200, 0, 1500, 260], "column": "KD_TRANSAKSI"},
    {"name": "txtTgl", "kind": "field", "rect": [1700, 0, 1300, 260], "column": "TGL_TRANSAKSI"},
    {"name": "txtTotal", "kind": "field", "rect": [3000, 0, 2000, 260], "align": "right", "column": "total",
     "format": "#,##0"}]},
  {"name": "Section7", "kind": "groupFooter", "height": 300, "controls": [
    {"name": "lblSub", "kind": "label", "rect": [1700, 0, 1300, 280], "caption": "Subtotal"},
    {"name": "fnSub", "kind": "function", "rect": [3000, 0, 2000, 280], "align": "right", "column": "total",
     "format": "#,##0"}]},
  {"name": "Section3", "kind": "pageFooter", "height": 280, "controls": [
    {"name": "lblFoot", "kind": "label", "rect": [0, 0, 5000, 280], "align": "center", "caption": "- %p -"}]},
  {"name": "Section5", "kind": "reportFooter", "height": 600, "controls": [
    {"name": "Line1", "kind": "line", "rect": [0, 0, 5000, 0]},
    {"name": "lblGrand", "kind": "label", "rect": [1700, 40, 1300, 280], "caption": "TOTAL"},
    {"name": "fnGrand", "kind": "function", "rect": [3000, 40, 2000, 280], "align": "right", "column": "total",
     "format": "#,##0"},
    {"name": "fnTarget", "kind": "function", "rect": [3000, 320, 2000, 280], "align": "right", "column": "target",
     "format": "#,##0"},
    {"name": "lblTarget", "kind": "label", "rect": [1700, 320, 1300, 280], "caption": "Target"}]}
 ]})";

ReportData salesRows()
{
    // Cashier names differ in case only between rows of one cashier; groups follow first
    // appearance, rows keep their order. "target" is one per cashier (a grouping value).
    const QStringList cols = {"KD_TRANSAKSI", "KD_KASIR", "TGL_TRANSAKSI", "total", "target"};
    return Rows(cols,
                {
                    {"12260001", "BUDI", "2026-12-01", 15000.0, 100000.0},
                    {"12260002", "ANI", "2026-12-01", 1250000.0, 50000.0},
                    {"12260003", "budi", "2026-12-02", 7500.5, 100000.0},
                    {"12260004", "CICI", "2026-12-03", 3000.0, 20000.0},
                    {"12260005", "Ani", "2026-12-03", 20000.0, 50000.0},
                    {"12260006", "BUDI", "2026-12-04", 1000.0, 100000.0},
                    {"12260007", "CICI", "2026-12-05", 42000.0, 20000.0},
                });
}

TEST(ReportEngine, GroupedReportPagesWithHeadersFootersPageCountAndSums)
{
    Report r(InlineLayout(kGrouped));
    r.SetData(salesRows());
    r.Section(2).Control("Label2").SetCaption("TOKO SUMBER MAKMUR");
    auto doc = r.Snapshot();
    ASSERT_GT(doc->pageCount(), 1);
    const QString text = PdfText(*doc);
    // "%P" is known on page 1; each page carries its header and footer.
    EXPECT_TRUE(text.contains(QStringLiteral("Halaman 1 dari %1").arg(doc->pageCount())));
    EXPECT_EQ(text.count(QStringLiteral("TOKO SUMBER MAKMUR")), doc->pageCount());
    EXPECT_EQ(text.count(QStringLiteral("LAPORAN PENJUALAN")), 1);
    // Group subtotals: BUDI 15,000 + 7,500.5 + 1,000; report total once per row; the
    // grouping column "target" once per group.
    EXPECT_TRUE(text.contains(QStringLiteral("23,501")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,338,501")));
    EXPECT_TRUE(text.contains(QStringLiteral("170,000")));
    ExpectGolden(QStringLiteral("reports"), QStringLiteral("grouped"), text);
}

TEST(ReportEngine, GroupsFollowFirstAppearanceIgnoringCase)
{
    Report r(InlineLayout(kGrouped));
    r.SetData(salesRows());
    auto doc = r.Snapshot();
    QStringList order;
    for (int p = 0; p < doc->pageCount(); ++p)
        for (const auto& b : doc->page(p))
            if (doc->layout().sections[b.section].kind == SectionKind::Detail)
                order << doc->data().rows[b.row][0].toString().right(1);
    EXPECT_EQ(order.join(QString()), QStringLiteral("1362547"));
}

TEST(ReportEngine, BandsNeverSplitAndReportFooterComesOnceAfterTheLastRow)
{
    Report r(InlineLayout(kGrouped));
    r.SetData(salesRows());
    auto doc = r.Snapshot();
    const auto& l = doc->layout();
    const int printable = int(70 * 1440 / 25.4) - 576;
    int footers = 0;
    for (int p = 0; p < doc->pageCount(); ++p) {
        for (const auto& b : doc->page(p)) {
            const auto& s = l.sections[b.section];
            if (s.kind != SectionKind::PageFooter) {
                EXPECT_LE(b.top + s.height, printable - 280) << "page " << p;
            }
            if (s.kind == SectionKind::ReportFooter) {
                ++footers;
                EXPECT_EQ(p, doc->pageCount() - 1);
            }
        }
    }
    EXPECT_EQ(footers, 1);
}

TEST(ReportEngine, HiddenControlsAndSectionsTakeNoRoomAndDoNotPrint)
{
    Report r(InlineLayout(kGrouped));
    r.SetData(salesRows());
    const int pagesShown = r.Snapshot()->pageCount();
    r.Section("section7").SetVisible(false);  // group footers
    r.Control("LBLTARGET").SetVisible(false);
    r.Control("fnTarget").SetVisible(false);
    auto doc = r.Snapshot();
    const QString text = PdfText(*doc);
    EXPECT_FALSE(text.contains(QStringLiteral("Subtotal")));
    EXPECT_FALSE(text.contains(QStringLiteral("Target")));
    EXPECT_FALSE(text.contains(QStringLiteral("170,000")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,338,501")));
    EXPECT_LE(doc->pageCount(), pagesShown);
}

TEST(ReportEngine, EmptyDataPrintsHeadersAndFootersOnly)
{
    Report r(InlineLayout(kGrouped));
    r.SetData(Rows({"KD_TRANSAKSI", "KD_KASIR", "TGL_TRANSAKSI", "total", "target"}, {}));
    auto doc = r.Snapshot();
    EXPECT_EQ(doc->pageCount(), 1);
    const QString text = PdfText(*doc);
    EXPECT_TRUE(text.contains(QStringLiteral("Halaman 1 dari 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL")));
    EXPECT_FALSE(text.contains(QStringLiteral("Kasir:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Subtotal")));
}

TEST(ReportEngine, NamesAreFoundWithoutCaseAndUnknownNamesAreErrors)
{
    Report r(InlineLayout(kGrouped));
    EXPECT_EQ(&r.Section(2), &r.Section("SECTION2"));
    EXPECT_EQ(&r.Section(2).Control("label2"), &r.Control("LABEL2"));
    EXPECT_THROW(r.Section(0), ReportError);
    EXPECT_THROW(r.Section(8), ReportError);
    EXPECT_THROW(r.Section("Section9"), ReportError);
    EXPECT_THROW(r.Section(2).Control("Label99"), ReportError);
    EXPECT_THROW(r.Section(2).Control("txtNo"), ReportError);  // in another section
    EXPECT_THROW(r.Control("Label99"), ReportError);
    try {
        r.Section(2).Control("Label99");
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Label99")));
    }
}

TEST(ReportEngine, FieldBoundToAColumnTheDataLackIsAnError)
{
    Report r(InlineLayout(kGrouped));
    r.SetData(Rows({"KD_TRANSAKSI", "KD_KASIR", "TGL_TRANSAKSI"}, {{"1", "A", "2026-12-01"}}));
    EXPECT_THROW(r.Refresh(), ReportError);
}

TEST(ReportEngine, EveryFillStartsFromTheDesignState)
{
    ProgramFolder folder;
    Report& a = Report::Take(QStringLiteral("DataReport2"));
    a.Section(2).Control("Label2").SetCaption("12260001");
    a.Section(5).Control("Label19").SetVisible(true);
    a.Section(2).SetVisible(false);
    a.SetData(Rows({"nama", "jumlah", "harga", "diskon", "subtotal"}, {{"X", 1, 2.0, 0.0, 2.0}}));
    Report& b = Report::Take(QStringLiteral("datareport2"));
    EXPECT_EQ(&a, &b);  // one instance per layout
    EXPECT_EQ(b.Section(2).Control("Label2").caption, QStringLiteral("Label2"));
    EXPECT_FALSE(b.Section(5).Control("Label19").visible);
    EXPECT_TRUE(b.Section(2).visible);
    EXPECT_TRUE(b.data().rows.empty());
}

TEST(ReportEngine, CaptionsTakeAnyValueAsText)
{
    Report r(InlineLayout(kGrouped));
    ReportControl& c = r.Control("Label2");
    const std::vector<std::pair<QVariant, QString>> cases = {
        {QVariant(12.0), "12"},
        {QVariant(1.5), "1.5"},
        {QVariant(qlonglong(-7)), "-7"},
        {QVariant("2026-12-14"), "14/12/2026"},
        {QVariant("09:05:30"), "09:05:30"},
        {QVariant(), ""},
        {QVariant(QDate(2026, 1, 2)), "02/01/2026"},
        {QVariant("teks "), "teks "},
    };
    for (const auto& [value, expected] : cases) {
        c.SetCaption(value);
        EXPECT_EQ(c.caption, expected) << value.toString().toStdString();
    }
}

TEST(ReportFormats, FieldFormats)
{
    struct Case {
        QVariant value;
        const char* format;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {1234567.5, "", "1234567.5"},
        {3.0, "general", "3"},
        {QVariant(), "#,##0", ""},
        {1234567.5, "#,##0", "1,234,568"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0.0, "#,##0.00", "0.00"},
        {"17500", "#,##0.00", "17,500.00"},
        {12.5, "0", "13"},
        {"abc", "0", "abc"},
        {"2026-12-14", "dd-MM-yy", "14-12-26"},
        {"2026-02-04", "d/MM/yy", "4/02/26"},
        {"2026-02-04", "dd/MM/yy", "04/02/26"},
        {"2026-02-04", "m/d", "2/4"},
        {"2026-12-14 08:07:00", "HH:mm", "08:07"},
        {"13:45:10", "HH:mm", "13:45"},
        {"2026-12-14", "", "14/12/2026"},
        {"13:45:10", "", "13:45:10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatReportValue(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.expected))
            << c.value.toString().toStdString() << " as " << c.format;
}

TEST(ReportEngine, LinesShapesAndAMissingPicturePaintWithoutText)
{
    auto layout = InlineLayout(R"({"name": "Marks", "width": 3000, "paper": {"width_mm": 80, "height_mm": 60},
      "sections": [{"name": "Section1", "kind": "reportHeader", "height": 900, "controls": [
        {"name": "Line1", "kind": "line", "rect": [0, 0, 3000, 600]},
        {"name": "Shape1", "kind": "shape", "rect": [0, 0, 3000, 45], "filled": true, "background": "#0000ff"},
        {"name": "Shape2", "kind": "shape", "rect": [0, 100, 200, 200]},
        {"name": "Image1", "kind": "picture", "rect": [300, 100, 600, 600], "picture": "/no/such/logo.png"},
        {"name": "lblNote", "kind": "label", "rect": [1000, 300, 2000, 280], "caption": "Centang"}]}]})");
    Report r(layout);
    auto doc = r.Snapshot();
    EXPECT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(PdfText(*doc).trimmed(), QStringLiteral("Centang"));
}

TEST(ReportEngine, LayoutPassRunsOffTheWindowThread)
{
    Report r(InlineLayout(kGrouped));
    r.SetData(salesRows());
    int pages = 0;
    std::thread worker([&] { pages = r.Snapshot()->pageCount(); });
    worker.join();
    EXPECT_EQ(pages, r.Snapshot()->pageCount());
}

TEST(ReportEngine, DroppedDocumentsAreFreedSmallAtOnceLargeOnAWorker)
{
    for (const int rows : {7, 7000}) {
        ReportData data = salesRows();
        while (int(data.rows.size()) < rows) data.rows.push_back(data.rows[data.rows.size() % 7]);
        Report r(InlineLayout(kGrouped));
        r.SetData(std::move(data));
        std::weak_ptr<const ReportDocument> watch;
        {
            auto doc = r.TakeSnapshot();
            ASSERT_GT(doc->pageCount(), 0);
            watch = doc;
        }
        if (rows > 7) QThreadPool::globalInstance()->waitForDone();
        EXPECT_TRUE(watch.expired()) << rows << " rows";
    }
}

TEST(ReportEngine, UnwritablePdfTargetNamesPathAndReasonAndLeavesNoFile)
{
    Report r(InlineLayout(kGrouped));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/folder/report.pdf"));
    try {
        r.Snapshot()->writePdf(path);
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST(ReportLayouts, BadLayoutsAreRefusedNamingFileAndReason)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"name": "X", "sections": [{"name": "S", "kind": "detail", "controls": [
            {"name": "A", "kind": "gauge", "rect": [0, 0, 1, 1]}]}]})",
         "unknown kind"},
        {R"({"name": "X", "sections": [{"name": "S", "kind": "detail", "controls": [
            {"name": "A", "kind": "barcode", "rect": [0, 0, 1, 1]}]}]})",
         "no column"},
        {R"({"name": "X", "sections": [{"name": "S", "kind": "detail", "controls": [
            {"name": "A", "kind": "label", "rect": [0, 0, 1, 1]}, {"name": "a", "kind": "line", "rect": [0, 0, 1, 0]}]}]})",
         "used twice"},
        {R"({"name": "X", "sections": [{"name": "S", "kind": "detail", "controls": [
            {"name": "A", "kind": "field", "rect": [0, 0, 1, 1]}]}]})",
         "no column"},
        {R"({"name": "X", "sections": [{"name": "S", "kind": "middle"}]})", "unknown kind"},
        {R"({"name": "X", "sections": [)", "X"},
    };
    for (const auto& [json, reason] : cases) {
        try {
            ParseLayout(QByteArray(json), QStringLiteral("bad.json"));
            ADD_FAILURE() << "accepted: " << json;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("bad.json"))) << e.message().toStdString();
            if (QString::fromLatin1(reason) != QLatin1String("X")) {
                EXPECT_TRUE(e.message().contains(QString::fromLatin1(reason))) << e.message().toStdString();
            }
        }
    }
}

TEST(ReportLayouts, EveryCompiledInLayoutLoads)
{
    const QStringList names = LayoutNames();
    EXPECT_TRUE(names.contains(QStringLiteral("DataReport2")));
    EXPECT_TRUE(names.contains(QStringLiteral("DataReportPrint80")));
    for (const QString& n : names) EXPECT_NO_THROW(LoadLayout(n)) << n.toStdString();
    EXPECT_THROW(LoadLayout(QStringLiteral("NoSuchReport")), ReportError);
}

}  // namespace
