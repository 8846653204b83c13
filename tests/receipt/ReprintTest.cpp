// The reprint of a stored sale on DataReport2: its lookup (current tables, else history),
// the totals block's eight cases, the two callers' footers, and that it only ever opens
// the preview.
#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include "../reports/ReportTestUtil.h"
#include "core/GlobalSettings.h"
#include "core/StationSettings.h"
#include "platform/NumberFormat.h"
#include "platform/StationStore.h"
#include "receipt/Reprint.h"
#include "reports/engine/ReportPreview.h"
#include "support/PreviewPrint.h"
#include "support/PrivateCups.h"
#include "support/ProgramFolder.h"

namespace {

using PaymentPeers::ReprintFrom;

struct Line {
    QString nama;
    double qty, price, discount;
};

struct Sale {
    QString no = QStringLiteral("12260001");
    QString customer = QStringLiteral("C001");
    double ppn = 0, payDiscount = 0, paid = 0, kembali = 0;
    QString kind = QStringLiteral("Kas"), note, note2;
    std::vector<Line> lines;
    bool history = false;
    double total() const
    {
        double t = ppn - payDiscount;
        for (const auto& l : lines) t += l.qty * l.price - l.discount;
        return t;
    }
};

const ReceiptTextLines kText {"TOKO SUMBER MAKMUR", "Jl. Merdeka No. 45",  "Bandung",
                              "Terima Kasih",       "Atas Kunjungan Anda", "Barang tidak bisa ditukar"};

class ReprintTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedSettings = GlobalSettings::instance();
        folder->exec("INSERT INTO pelanggan (kode, nama, alamat, kota, telepon, batas_kredit) VALUES "
                     "('C001', 'Warung Bu Sri', 'Jl. Pasar 3', 'Bandung', '022-555', 1000000)");
        folder->exec("UPDATE setupr SET h1 = ?, h2 = ?, h3 = ?, f1 = ?, f2 = ?, f3 = ?",
                     {kText.h1, kText.h2, kText.h3, kText.f1, kText.f2, kText.f3});
    }
    void TearDown() override
    {
        CloseReportPreviews();
        GlobalSettings::instance() = savedSettings;
        ProgramFolderTest::TearDown();
    }

    GlobalSettings savedSettings;

    void store(const Sale& s, const QString& cashier = QStringLiteral("ADMIN"))
    {
        const QString head = s.history ? "TBL_TRANSAKSIHIS" : "TBL_TRANSAKSI";
        const QString lines = s.history ? "TDL_DETAILTRANSAKSIHIS" : "TDL_DETAILTRANSAKSI";
        const double paid = s.paid > 0 ? s.paid : s.total();
        folder->exec(
            "INSERT INTO " + head
                + " (KD_TRANSAKSI, TGL_TRANSAKSI, waktu, KD_KASIR, kd_pelanggan, total, ppn, dibayar, kembali, "
                  "pembayaran, kembalidisc, voucher, cara_bayar, keterangan, keterangan2) "
                  "VALUES (?, '2026-12-13', '17:05:00', ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
            {s.no, cashier, s.customer, s.total(), s.ppn, paid, s.kembali, s.total(), s.payDiscount, s.kind,
             s.note.isEmpty() ? s.kind : s.note, s.note2});
        for (const auto& l : s.lines)
            folder->exec("INSERT INTO " + lines
                             + " (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, HARGA_BARANG, discount) "
                               "VALUES (?, 'K1', ?, ?, 'PCS', ?, ?)",
                         {s.no, l.nama, l.qty, l.price, l.discount});
    }

    Report& fill(const QString& no, ReprintFrom from = ReprintFrom::ReprintWindow, double debt = 0)
    {
        Report& r = Report::Take(kReceiptLayoutStandard);
        EXPECT_TRUE(FillReprint(r, no, {from, kText, debt}));
        return r;
    }
    static QString caption(Report& r, const char* name) { return r.Control(QString::fromLatin1(name)).caption; }
    static bool shown(Report& r, const char* name) { return r.Control(QString::fromLatin1(name)).visible; }
    static QStringList names(Report& r)
    {
        QStringList out;
        const int c = r.data().column(QStringLiteral("nama"));
        for (const auto& row : r.data().rows) out << row[c].toString();
        return out;
    }
};

TEST_F(ReprintTest, TheEightCasesOfTheTotalsBlock)
{
    struct Case {
        bool vat, pay, item;
        bool label53;
        const char *l41, *l45, *l34, *l37;
        bool rowShown;
    };
    // Gross 20,000; VAT 1,800; payment discount 2,000; item discount 1,000; paid 50,000, change stored 500.
    const std::vector<Case> cases = {
        {true, true, true, true, "DISC PAY+ITEM :", "3,000.00", "TOTAL+PPN-DISC :", "49,500.00", true},
        {true, true, false, true, "|PPN| DISC PAYMT :", "2,000.00", "TOTAL+PPN-DISC :", "49,500.00", true},
        {true, false, true, true, "|PPN|     DISC ITEM :", "1,000.00", "TOTAL+PPN-DISC :", "20,800.00", true},
        {true, false, false, false, "PPN :", "1,800.00", "GRAND TOTAL :", "21,800.00", true},
        {false, true, true, false, "DISC PAY+ITEM :", "3,000.00", "GRAND TOTAL :", "17,000.00", true},
        {false, true, false, false, "DISC PAYMT :", "2,000.00", "GRAND TOTAL :", "18,000.00", true},
        {false, false, true, false, "DISC ITEM :", "1,000.00", "GRAND TOTAL :", "19,000.00", true},
        {false, false, false, false, "GRAND TOTAL :", "Label45", "=================", "=================", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        Sale s;
        s.no = QStringLiteral("1226000%1").arg(++n);
        s.ppn = c.vat ? 1800 : 0;
        s.payDiscount = c.pay ? 2000 : 0;
        s.paid = 50000;
        s.kembali = 500;
        s.lines = {{"Sabun", 2, 10000, c.item ? 1000.0 : 0.0}};
        store(s);
        for (ReprintFrom from : {ReprintFrom::ReprintWindow, ReprintFrom::Receivables}) {
            SCOPED_TRACE(QStringLiteral("case %1").arg(n).toStdString());
            Report& r = fill(s.no, from);
            EXPECT_EQ(shown(r, "Label53"), c.label53);
            if (c.label53) {
                EXPECT_EQ(caption(r, "Label53"), QStringLiteral("1,800.00"));
            }
            EXPECT_EQ(caption(r, "Label41"), QString::fromUtf8(c.l41));
            EXPECT_EQ(caption(r, "Label45"), QString::fromUtf8(c.l45));
            EXPECT_EQ(caption(r, "Label34"), QString::fromUtf8(c.l34));
            EXPECT_EQ(caption(r, "Label37"), QString::fromUtf8(c.l37));
            EXPECT_EQ(shown(r, "Label41"), c.rowShown);
            EXPECT_EQ(shown(r, "Label45"), c.rowShown);
            // total + payment discount - VAT: the gross less the item discounts.
            EXPECT_EQ(caption(r, "Label28"), FormatStandard(s.total() + s.payDiscount - s.ppn));
            EXPECT_EQ(caption(r, "Label30"), QStringLiteral("50,000.00"));
            EXPECT_EQ(caption(r, "Label32"), FormatStandard(50000 - s.total()));  // not the stored 500
            EXPECT_TRUE(shown(r, "Label18"));
        }
    }
}

TEST_F(ReprintTest, CurrentTablesFirstThenHistoryAndLinesInStoredOrder)
{
    Sale both;
    both.lines = {{"Dari Kini B", 1, 1000, 0}, {"Dari Kini A", 1, 1000, 0}};
    store(both);
    Sale old = both;
    old.history = true;
    old.lines = {{"Dari Arsip", 1, 1000, 0}};
    store(old);
    Sale onlyOld;
    onlyOld.no = QStringLiteral("11260099");
    onlyOld.history = true;
    onlyOld.lines = {{"Arsip 1", 2, 500, 100}, {"Arsip 2", 0, 500, 0}};
    store(onlyOld);
    Sale noCustomer;
    noCustomer.no = QStringLiteral("12260077");
    noCustomer.customer = QStringLiteral("HILANG");
    noCustomer.lines = {{"X", 1, 1, 0}};
    store(noCustomer);

    EXPECT_EQ(names(fill(both.no)), (QStringList {"Dari Kini B", "Dari Kini A"}));
    Report& r = fill(onlyOld.no);
    EXPECT_EQ(names(r), (QStringList {"Arsip 1", "Arsip 2"}));
    const int diskon = r.data().column(QStringLiteral("diskon"));
    EXPECT_DOUBLE_EQ(r.data().rows[0][diskon].toDouble(), 10.0);
    EXPECT_TRUE(r.data().rows[1][diskon].isNull());  // quantity 0: no percentage
    EXPECT_EQ(caption(r, "Label2"), QStringLiteral("11260099"));
    EXPECT_EQ(caption(r, "Label4"), QStringLiteral("13/12/2026"));
    EXPECT_EQ(caption(r, "Label39"), QStringLiteral("17:05:00"));
    EXPECT_EQ(caption(r, "Label6"), QStringLiteral("Warung Bu Sri"));
    EXPECT_EQ(caption(r, "Label20"), kText.h1);
    EXPECT_EQ(caption(r, "Label15"), kText.f3);

    Report& none = Report::Take(kReceiptLayoutStandard);
    for (const QString& no : {noCustomer.no, QStringLiteral(" 12260001"), QStringLiteral("x' OR '1'='1")})
        EXPECT_FALSE(FillReprint(none, no, {ReprintFrom::ReprintWindow, kText, 0})) << no.toStdString();
}

TEST_F(ReprintTest, TheReceivablesWindowShowsTheTotalDebtAndBothPaymentTexts)
{
    Sale s;
    s.kind = QStringLiteral("Kredit");
    s.note = QStringLiteral("BCA 1234-5678-9012-3456 a.n. Sri Rahayu");
    s.note2 = QStringLiteral("cicilan");
    s.lines = {{"Minyak 2 L", 2, 25000, 0}};
    store(s);
    Report& window = fill(s.no);
    EXPECT_EQ(caption(window, "Label49"), s.note.left(30));
    EXPECT_FALSE(shown(window, "Label19"));

    Report& r = fill(s.no, ReprintFrom::Receivables, 125000);
    EXPECT_EQ(caption(r, "Label49"), (s.note + " cicilan").left(30));
    EXPECT_EQ(caption(r, "Label19"), QStringLiteral("125,000.00"));
    EXPECT_TRUE(shown(r, "Label19"));
    EXPECT_TRUE(shown(r, "Label9"));
    Report& zero = fill(s.no, ReprintFrom::Receivables, 0);
    EXPECT_FALSE(shown(zero, "Label19"));
    EXPECT_FALSE(shown(zero, "Label9"));

    // A missing amount paid: the receivables window falls back to the stored change, the
    // reprint window prints it empty.
    folder->exec("UPDATE TBL_TRANSAKSI SET dibayar = NULL, kembali = 700");
    EXPECT_EQ(caption(fill(s.no, ReprintFrom::Receivables, 0), "Label32"), QStringLiteral("700.00"));
    Report& empty = fill(s.no);
    EXPECT_EQ(caption(empty, "Label32"), QString());
    EXPECT_EQ(caption(empty, "Label30"), QString());
}

TEST_F(ReprintTest, AlwaysThePreviewWhateverTheStationsReceiptSettings)
{
    Sale s;
    s.ppn = 2000;
    s.paid = 100000;
    s.lines = {{"Indomie Goreng", 10, 3000, 3000}, {"Aqua 600 ml", 2, 3500, 0}};
    store(s);
    folder->exec("INSERT INTO piutang (kode_pelanggan, no_ref, debet, kredit, sisa, Status) "
                 "VALUES ('C001', '12260001', 40000, 10000, 30000, 'b'), ('C001', 'X', 5000, 0, 5000, 'b')");
    GlobalSettings& g = GlobalSettings::instance();
    g.SPreview = false;
    g.chkPrinter80 = true;
    g.D3 = true;
    g.D4 = true;
    for (ReprintFrom from : {ReprintFrom::ReprintWindow, ReprintFrom::Receivables}) {
        PaymentPeers::ReprintSale(s.no, from);
        ReportPreview* p = ReportPreview::find(kReceiptLayoutStandard);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Cetak Nota"));
        EXPECT_EQ(ReportPreview::find(kReceiptLayout80), nullptr);
        const QString text = PdfText(*p->document());
        EXPECT_TRUE(text.contains(QStringLiteral("Cetak Ulang Nota")));
        EXPECT_EQ(text.contains(QStringLiteral("45,000.00")), from == ReprintFrom::Receivables);  // total debt
        if (from == ReprintFrom::ReprintWindow)
            ExpectGolden(QStringLiteral("receipt"), QStringLiteral("Reprint"), text);
    }
    EXPECT_TRUE(folder->messages().texts().isEmpty());
}

TEST_F(ReprintTest, ASaleFoundNowhereSaysSoWithoutAPreview)
{
    PaymentPeers::ReprintSale(QStringLiteral("99999999"), ReprintFrom::ReprintWindow);
    PaymentPeers::ReprintSale(QStringLiteral("99999999"), ReprintFrom::Receivables);
    EXPECT_EQ(folder->messages().texts(), (QStringList {" Data tidak ditemukan ...", " Data tidak ditemukan ... "}));
    EXPECT_EQ(ReportPreview::find(kReceiptLayoutStandard), nullptr);
}

TEST_F(ReprintTest, NoReceiptSetupRowLeavesHeaderAndFooterEmpty)
{
    Sale s;
    s.lines = {{"Sabun", 1, 5000, 0}};
    store(s);
    folder->exec("DELETE FROM setupr");
    ASSERT_TRUE(ShowReprint(s.no, ReprintFrom::ReprintWindow));
    const auto& state = ReportPreview::find(kReceiptLayoutStandard)->document()->layout();
    EXPECT_EQ(state.sections[1].Control(QStringLiteral("Label20")).caption, QString());
    EXPECT_EQ(state.sections[4].Control(QStringLiteral("Label12")).caption, QString());
}

TEST_F(ReprintTest, NothingReachesTheReceiptPrinterUntilPrintedFromThePreview)
{
    PrivateCups cups;
    if (!cups.ok()) GTEST_SKIP() << cups.whyNot().toStdString();
    RawListener printer;
    ASSERT_TRUE(printer.listening());
    QString error;
    ASSERT_TRUE(cups.addPdfQueue(QStringLiteral("kvreceipt"), printer.port(), &error)) << error.toStdString();
    ASSERT_TRUE(cups.setDefault(QStringLiteral("kvreceipt")));
    StationStore().createKey(StationSettingsKey());
    StationStore().write(StationSettingsKey(), "ReceiptQueue", QStringLiteral("kvreceipt"));
    GlobalSettings& g = GlobalSettings::instance();
    g.SPreview = false;  // direct printing, 80 mm, drawer and cutter on
    g.chkPrinter80 = true;
    g.D3 = true;
    Sale s;
    s.lines = {{"Sabun", 1, 5000, 0}};
    store(s);

    PaymentPeers::ReprintSale(s.no, ReprintFrom::ReprintWindow);
    ReportPreview* w = ReportPreview::find(kReceiptLayoutStandard);
    ASSERT_NE(w, nullptr);
    QDeadlineTimer quiet(1500);
    while (!quiet.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(printer.connections(), 0);
    EXPECT_TRUE(printer.received().isEmpty());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    ASSERT_TRUE(PrintPreviewTo(w, QStringLiteral("kvreceipt"), printer, pdf));
    EXPECT_TRUE(PdfFileText(pdf).contains(QStringLiteral("Cetak Ulang Nota")));
}

}  // namespace
