// Each sales report rendered to PDF from the stored sales: titles, dates, pages, short
// numbers, "m/d", "HH:mm" and totals as pdftotext reads them.
#include "reports/ReportTestUtil.h"
#include "reports/SalesReports.h"
#include "reports/SalesReportsFixture.h"

namespace {
QString render(const QString& button, const QString& cashier, bool closingMode, ConnectionPtr conn)
{
    const SalesReportSpec spec = *FindSalesReport(button);
    SalesReportParams p;
    p.from = spec.history ? QDate(2026, 11, 1) : QDate(2026, 12, 10);
    p.to = spec.history ? QDate(2026, 11, 30) : QDate(2026, 12, 13);
    p.cashier = cashier;
    p.closingMode = closingMode;
    auto doc = BuildReportDocument(BuildSalesReportRequest(spec, p, QStringLiteral("TOKO MAJU")), *conn);
    if (!doc) {
        ADD_FAILURE() << "no document for " << button.toStdString();
        return {};
    }
    return PdfText(*doc);
}
}  // namespace

TEST_F(SalesReportsTest, GoldenPages)
{
    struct G {
        const char* golden;
        const char* button;
        const char* cashier;
        bool closing;
    };
    const G cases[] = {
        {"JualKas_debit_current", "tjualdebit", "", false},  // title, "Debit" found by its spelling
        {"JualKas_cash_history", "tjualKashis", "", false},  // design title
        {"JualKas2_cash_current", "tJualKas2", "ADMIN", false},  // HH:mm, cashier, total with a fraction
        {"JualKas2_debit_history", "tjualdebitkasirhis", "BUDI", false},
        {"JualT_current", "tJualT", "", false},  // six-character numbers, m/d
        {"JualVoucher_current", "TJualVoucher", "", false},
        {"JualVoucher2_history", "TJualVoucherHis", "", false},
        {"HapusBr", "itemhapus", "", false},
    };
    for (const G& g : cases)
        ExpectGolden(QStringLiteral("reports"), QString::fromLatin1(g.golden),
                     render(QString::fromLatin1(g.button), QString::fromLatin1(g.cashier), g.closing, folder->db()));
}

TEST_F(SalesReportsTest, PlainEmptyResultShowsHeadersAndZeroCaughtOneGivesNothing)
{
    folder->exec(QStringLiteral("DELETE FROM TBL_TRANSAKSI"));
    ExpectGolden(QStringLiteral("reports"), QStringLiteral("JualKas_empty"),
                 render(QStringLiteral("tjualKas"), {}, true, folder->db()));
    bool empty = false;
    SalesReportParams p {QDate(2026, 12, 10), QDate(2026, 12, 13), QStringLiteral("ADMIN"), true};
    auto doc = BuildReportDocument(BuildSalesReportRequest(*FindSalesReport(QStringLiteral("tJualKas2")), p, {}),
                                   *folder->db(), &empty);
    EXPECT_FALSE(doc);
    EXPECT_TRUE(empty);
}
