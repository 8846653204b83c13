// Which sales each report of the parameter window lists, with the shift closing on and off.
#include <QStringList>

#include "data/Recordset.h"
#include "reports/SalesReports.h"
#include "reports/SalesReportsFixture.h"

namespace {

QStringList firstColumn(const SalesReportQuery& q)
{
    Recordset rs;
    rs.Open(q.sql, q.params);
    QStringList out;
    const QString first = rs.ColumnNames().value(0);
    while (!rs.Eof()) {
        out << rs.Field(first).toString();
        rs.MoveNext();
    }
    return out;
}

struct Case {
    const char* button;
    const char* cashier;
    QStringList closingOn;
    QStringList closingOff;
};

}  // namespace

TEST_F(SalesReportsTest, EveryButtonListsItsSalesWithClosingOnAndOff)
{
    const std::vector<Case> cases = {
        {"tjualKas", "", {"1226010001"}, {"1226010001", "1226020001"}},
        {"tjualdebit", "", {"1226010002"}, {"1226010002", "1226020004"}},
        {"tjualkredit", "", {"1226020002"}, {"1226020002"}},
        {"tjuallain", "", {"1226010003"}, {"1226010003"}},
        {"tjualKashis", "", {"1126010001", "1126030001"}, {"1126010001", "1126030001"}},
        {"tjualdebithis", "", {"1126020001"}, {"1126020001"}},
        {"tjualkredithis", "", {"1126010002"}, {"1126010002"}},
        {"tjuallainhis", "", {}, {}},  // its only sale's customer is gone
        {"tJualKas2", "ADMIN", {"1226010001"}, {"1226010001", "1226010004"}},
        {"tjualdebitkasir", "ADMIN", {"1226010002"}, {"1226010002"}},
        {"tjualkreditkasir", "ADMIN", {}, {}},
        {"tjuallainkasir", "ADMIN", {"1226010003"}, {"1226010003"}},
        {"tJualKas21", "ADMIN", {"1126010001"}, {"1126010001"}},
        {"tjualdebitkasirhis", "BUDI", {"1126020001"}, {"1126020001"}},
        {"tjualkreditkasirhis", "ADMIN", {"1126010002"}, {"1126010002"}},
        {"tjuallainkasirhis", "BUDI", {"1126020002"}, {"1126020002"}},
        {"tJualT",
         "",
         {"010001", "010002", "020002", "010003"},
         {"010001", "020001", "010002", "020002", "010003", "020004"}},
        {"tjualThis", "", {"010001", "020001", "010002", "030001"}, {"010001", "020001", "010002", "030001"}},
        {"TJualVoucher", "", {"1226010003"}, {"1226010003"}},
        {"TJualVoucherHis", "", {"1126020001"}, {"1126020001"}},
        {"itemhapus", "", {"1", "2", "3"}, {"1", "2", "3"}},
        {"juall", "", {}, {}},  // no sale has lines here (see the golden pages)
        {"juallhis", "", {}, {}},
        {"cmdTotalPenjualan", "ADMIN", {"1226010001"}, {"1226010001", "1226010004"}},
        {"cmdCloseShift", "", {}, {}},  // no closing stored
    };
    ASSERT_EQ(cases.size(), SalesReportSpecs().size());
    for (const Case& c : cases) {
        auto spec = FindSalesReport(QString::fromLatin1(c.button));
        ASSERT_TRUE(spec) << c.button;
        SalesReportParams p;
        p.from = spec->history ? QDate(2026, 11, 1) : QDate(2026, 12, 10);
        p.to = spec->history ? QDate(2026, 11, 30) : QDate(2026, 12, 13);
        p.cashier = QString::fromLatin1(c.cashier);
        p.closingMode = true;
        EXPECT_EQ(firstColumn(BuildSalesReportQuery(*spec, p)), c.closingOn) << c.button << " closing on";
        p.closingMode = false;
        EXPECT_EQ(firstColumn(BuildSalesReportQuery(*spec, p)), c.closingOff) << c.button << " closing off";
    }
}

TEST_F(SalesReportsTest, CashierAndDateEdges)
{
    auto spec = *FindSalesReport(QStringLiteral("tJualKas21"));
    SalesReportParams p {QDate(2026, 11, 1), QDate(2026, 11, 30), QStringLiteral("O'NEIL"), false};
    EXPECT_EQ(firstColumn(BuildSalesReportQuery(spec, p)), QStringList {"1126030001"});  // a quote is a value
    p.cashier = QStringLiteral("admin");  // without regard to case
    EXPECT_EQ(firstColumn(BuildSalesReportQuery(spec, p)), QStringList {"1126010001"});
    p.cashier = QStringLiteral("ADMIN ");  // untrimmed: a trailing blank matches nobody
    EXPECT_TRUE(firstColumn(BuildSalesReportQuery(spec, p)).isEmpty());
    p.cashier.clear();  // an empty chooser
    EXPECT_TRUE(firstColumn(BuildSalesReportQuery(spec, p)).isEmpty());

    // One day is that day; a start after the end lists nothing.
    auto kas = *FindSalesReport(QStringLiteral("tjualKas"));
    SalesReportParams day {QDate(2026, 12, 10), QDate(2026, 12, 10), {}, false};
    EXPECT_EQ(firstColumn(BuildSalesReportQuery(kas, day)), (QStringList {"1226010001", "1226020001"}));
    SalesReportParams reversed {QDate(2026, 12, 13), QDate(2026, 12, 10), {}, false};
    EXPECT_TRUE(firstColumn(BuildSalesReportQuery(kas, reversed)).isEmpty());
}

TEST_F(SalesReportsTest, HistoryAndVoucherReportsIgnoreTheClosingSwitch)
{
    for (const auto& s : SalesReportSpecs()) {
        SalesReportParams p {QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("ADMIN"), true};
        const QString on = BuildSalesReportQuery(s, p).sql;
        p.closingMode = false;
        const QString off = BuildSalesReportQuery(s, p).sql;
        EXPECT_EQ(on != off, s.closingFilter) << s.button.toStdString();
        EXPECT_EQ(on.contains(QLatin1String("Closing IN ('s','y')")), s.closingFilter) << s.button.toStdString();
    }
}
