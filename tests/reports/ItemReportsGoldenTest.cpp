// The rankings, sales-detail, cashier-total, closing-history, item, receivables and label
// reports rendered to PDF over the fixture, as pdftotext reads them.
#include "core/SalesRanking.h"
#include "reports/ItemReports.h"
#include "reports/ItemReportsFixture.h"
#include "reports/RankingReports.h"
#include "reports/ReportTestUtil.h"
#include "reports/SalesReports.h"

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(9, 30));

QString text(const ReportRequest& r, ConnectionPtr conn, bool* empty = nullptr)
{
    auto doc = BuildReportDocument(r, *conn, empty);
    return doc ? PdfText(*doc) : QString();
}

ReportRequest sales(const char* button, QDate from, QDate to, const char* cashier = "", bool closing = true)
{
    SalesReportParams p {from, to, QString::fromLatin1(cashier), closing};
    return BuildSalesReportRequest(*FindSalesReport(QString::fromLatin1(button)), p, QStringLiteral("TOKO MAJU"));
}

}  // namespace

TEST_F(ItemReportsTest, RankingPages)
{
    const QDate from(2026, 12, 10), to(2026, 12, 12);
    const struct {
        const char* golden;
        RankingKind kind;
        const char* cashier;
    } cases[] = {
        {"KMBarang2", RankingKind::Quantity, ""},
        {"KMBarang3", RankingKind::Value, ""},
        {"KMBarang4_all", RankingKind::BestBuy, ""},
        {"KMBarang4_cashier", RankingKind::CashierBestBuy, "ADMIN"},
    };
    for (const auto& c : cases)
        ExpectGolden(
            QStringLiteral("reports"), QString::fromLatin1(c.golden),
            text(BuildRankingRequest(c.kind, from, to, QString::fromLatin1(c.cashier), QStringLiteral("TOKO MAJU")),
                 folder->db()));
}

TEST_F(ItemReportsTest, SalesDetailCashierTotalAndClosingPages)
{
    const QDate from(2026, 12, 10), to(2026, 12, 14);
    const struct {
        const char* golden;
        ReportRequest request;
    } cases[] = {
        {"juallr_current", sales("juall", from, to)},  // closing on: 's' and 'y' sales only
        {"juallr_history", sales("juallhis", QDate(2026, 11, 1), QDate(2026, 11, 30))},
        {"juallr_empty", sales("juall", QDate(2027, 1, 1), QDate(2027, 1, 31))},
        {"JualTotal", sales("cmdTotalPenjualan", from, to, "ADMIN")},
        {"ctkclosinghis", sales("cmdCloseShift", from, to)},
    };
    for (const auto& c : cases)
        ExpectGolden(QStringLiteral("reports"), QString::fromLatin1(c.golden), text(c.request, folder->db()));

    // A cashier without cash sales and a range without closings give no report.
    for (const ReportRequest& r :
         {sales("cmdTotalPenjualan", from, to, "BUDI"), sales("cmdCloseShift", QDate(2026, 1, 1), QDate(2026, 1, 2))}) {
        bool empty = false;
        EXPECT_TRUE(text(r, folder->db(), &empty).isEmpty()) << r.layout.toStdString();
        EXPECT_TRUE(empty) << r.layout.toStdString();
    }
}

TEST_F(ItemReportsTest, ListReportPages)
{
    for (const char* routine : {"itemList", "shelfStock", "receivablesTotal", "receivablesDetail"}) {
        const auto r = BuildListReportRequest(QString::fromLatin1(routine), QStringLiteral("TOKO MAJU"), kNow);
        ASSERT_TRUE(r) << routine;
        ExpectGolden(QStringLiteral("reports"), r->layout, text(*r, folder->db()));
    }
    // No open receivable: headers and a zero total, no failure.
    folder->exec(QStringLiteral("UPDATE piutang SET status = 'l'"));
    bool empty = true;
    const auto r = BuildListReportRequest(QStringLiteral("receivablesTotal"), QStringLiteral("TOKO MAJU"), kNow);
    ExpectGolden(QStringLiteral("reports"), QStringLiteral("tpiutangr2_empty"), text(*r, folder->db(), &empty));
    EXPECT_FALSE(empty);
}

TEST_F(ItemReportsTest, OptionReportPagesBothAnswers)
{
    const OptionChoice supplier {QStringLiteral("k1"), QStringLiteral("Kode Pemasok"), QStringLiteral("PT MAJU")};
    const struct {
        const char* golden;
        OptionReport report;
        bool answer;
    } cases[] = {
        {"pbarangr3", OptionReport::Stock, false},
        {"pbarangr4_yes", OptionReport::StockCheck, true},  // zero stock too
        {"pbarangr4_no", OptionReport::StockCheck, false},
        {"pbarangr5_no", OptionReport::ZeroStock, false},  // exactly zero
        {"pbarangr5_yes", OptionReport::ZeroStock, true},  // and below
    };
    for (const auto& c : cases)
        ExpectGolden(QStringLiteral("reports"), QString::fromLatin1(c.golden),
                     text(BuildOptionReportRequest(c.report, supplier, c.answer, QStringLiteral("TOKO MAJU"), kNow),
                          folder->db()));

    // A value with a quote is bound, and reaches the inactive item that has stock.
    const OptionChoice quoted {QStringLiteral("k1"), QStringLiteral("Kode Pemasok"), QStringLiteral(" CV O'NEIL ")};
    auto doc = BuildReportDocument(
        BuildOptionReportRequest(OptionReport::Stock, quoted, false, QStringLiteral("TOKO MAJU"), kNow), *folder->db());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->data().rows.size(), 1u);
    // A value no item carries is an empty result.
    bool empty = false;
    const OptionChoice none {QStringLiteral("k2"), QStringLiteral("Kode Letak Rak"), QStringLiteral("RAK Z")};
    EXPECT_FALSE(BuildReportDocument(BuildOptionReportRequest(OptionReport::Stock, none, false, {}, kNow),
                                     *folder->db(), &empty));
    EXPECT_TRUE(empty);
}

TEST_F(ItemReportsTest, ShelfLabelPages)
{
    const OptionChoice rak {QStringLiteral("k2"), QStringLiteral("Kode Letak Rak"), QStringLiteral("RAK A")};
    ExpectGolden(QStringLiteral("reports"), QStringLiteral("ctkgondola"),
                 text(*BuildListReportRequest(QStringLiteral("shelfLabelsThreePrices"), {}, kNow), folder->db()));
    ExpectGolden(QStringLiteral("reports"), QStringLiteral("ctkgondolanormal"),
                 text(*BuildListReportRequest(QStringLiteral("shelfLabelsOnePrice"), {}, kNow), folder->db()));
    ExpectGolden(QStringLiteral("reports"), QStringLiteral("ctkgondola1"),
                 text(BuildOptionReportRequest(OptionReport::TierLabels, rak, false, QStringLiteral("TOKO MAJU"), kNow),
                      folder->db()));
    ExpectGolden(
        QStringLiteral("reports"), QStringLiteral("ctkgondolanormal1"),
        text(BuildOptionReportRequest(OptionReport::SingleLabels, rak, false, QStringLiteral("TOKO MAJU"), kNow),
             folder->db()));
}
