// The receipt preview of stored sales on both receipt layouts.
#include <QApplication>
#include <QPushButton>

#include "../core/CoreFixture.h"
#include "../reports/ReportTestUtil.h"
#include "core/SaleStore.h"
#include "receipt/ReceiptOutput.h"
#include "receipt/ReceiptPreview.h"
#include "reports/engine/ReportPreview.h"
#include "support/ProgramFolder.h"

namespace {

struct Line {
    QString nama;
    double qty, price, discount;
};

struct Sale {
    QString no = QStringLiteral("12260001");
    QString customer = QStringLiteral("0000");
    double ppn = 0, globalDiscount = 0, voucher = 0, paid = 0;
    QString kind = QStringLiteral("Kas"), note;
    std::vector<Line> lines;
    double total() const
    {
        double t = ppn - globalDiscount - voucher;
        for (const auto& l : lines) t += l.qty * l.price - l.discount;
        return t;
    }
};

const ReceiptTextLines kText {"TOKO SUMBER MAKMUR", "Jl. Merdeka No. 45",  "Bandung",
                              "Terima Kasih",       "Atas Kunjungan Anda", "Barang tidak bisa ditukar"};

class ReceiptPreviewTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder->exec("INSERT INTO pelanggan (kode, nama, alamat, kota, telepon, batas_kredit) VALUES "
                     "('C001', 'Warung Bu Sri', 'Jl. Pasar 3', 'Bandung', '022-555', 1000000)");
    }
    void TearDown() override
    {
        CloseReportPreviews();
        ProgramFolderTest::TearDown();
    }

    void store(const Sale& s)
    {
        const double total = s.total();
        const double paid = s.paid > 0 ? s.paid : total;
        folder->exec(
            "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, waktu, KD_KASIR, kd_pelanggan, total, ppn, "
            "dibayar, kembali, pembayaran, kembalidisc, voucher, cara_bayar, keterangan, keterangan2) "
            "VALUES (?, '2026-12-14', '09:31:05', 'ADMIN', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {s.no, s.customer, total, s.ppn, paid, paid - total, total, s.globalDiscount, s.voucher, s.kind, s.kind,
             s.note});
        for (const auto& l : s.lines)
            folder->exec(
                "INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, HARGA_BARANG, "
                "discount) VALUES (?, 'K1', ?, ?, 'PCS', ?, ?)",
                {s.no, l.nama, l.qty, l.price, l.discount});
    }

    Report& fill(const QString& layout, const QString& no, const QString& piutang = "0", const QString& kembali = "0",
                 const QString& ctkSl = "n")
    {
        Report& r = Report::Take(layout);
        EXPECT_TRUE(FillReceiptReport(r, no, piutang, kembali, ctkSl, kText));
        return r;
    }
    static QString caption(Report& r, const char* name) { return r.Control(QString::fromLatin1(name)).caption; }
    static bool shown(Report& r, const char* name) { return r.Control(QString::fromLatin1(name)).visible; }
};

TEST_F(ReceiptPreviewTest, VatAndDiscountRowsForTheEightCases)
{
    struct Case {
        bool vat, global, item;
        bool label53;
        const char *l41, *l45, *l34, *l37;
        bool rowShown;
    };
    // Gross 20,000; VAT 1,800; global discount 2,000; item discount 1,000.
    const std::vector<Case> cases = {
        {true, true, false, true, "|PPN| Disc/Vcr :", "2,000.00", "TOTAL+PPN-DISC :", "19,800.00", true},
        {true, true, true, true, "DISC PAY+ITEM :", "3,000.00", "TOTAL+PPN-DISC :", "18,800.00", true},
        {true, false, false, false, "PPN :", "1,800.00", "GRAND TOTAL :", "21,800.00", true},
        {true, false, true, true, "|PPN|     DISC ITEM :", "1,000.00", "TOTAL+PPN-DISC :", "20,800.00", true},
        {false, true, false, false, "DISC PAYMT :", "2,000.00", "GRAND TOTAL :", "18,000.00", true},
        {false, true, true, false, "DISC PAY+ITEM :", "3,000.00", "GRAND TOTAL :", "17,000.00", true},
        {false, false, false, false, "GRAND TOTAL :", "Label45", "=================", "=================", false},
        {false, false, true, false, "DISC ITEM :", "1,000.00", "GRAND TOTAL :", "19,000.00", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        Sale s;
        s.no = QStringLiteral("1226000%1").arg(++n);
        s.ppn = c.vat ? 1800 : 0;
        s.globalDiscount = c.global ? 1500 : 0;  // with a voucher of 500: gdiskon 2,000
        s.voucher = c.global ? 500 : 0;
        s.paid = 50000;
        s.lines = {{"Sabun", 2, 10000, c.item ? 1000.0 : 0.0}};
        store(s);
        for (const QString& layout : {kReceiptLayout80, kReceiptLayoutStandard}) {
            SCOPED_TRACE(QStringLiteral("case %1 on %2").arg(n).arg(layout).toStdString());
            Report& r = fill(layout, s.no);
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
            EXPECT_EQ(caption(r, "Label28"), QStringLiteral("20,000.00"));  // gross before VAT and discounts
            EXPECT_EQ(caption(r, "Label30"), QStringLiteral("50,000.00"));
        }
    }
}

TEST_F(ReceiptPreviewTest, UnderpaidSaleShowsTheDebtButNoPreviousDebtRow)
{
    Sale s;
    s.customer = QStringLiteral("C001");
    s.paid = 100000;
    s.lines = {{"Beras 5 kg", 2, 75000, 0}};
    store(s);
    Report& r = fill(kReceiptLayout80, s.no, "0", "-50,000.00", "n");
    EXPECT_EQ(caption(r, "Label19"), QStringLiteral("50,000.00"));
    EXPECT_TRUE(shown(r, "Label19"));
    EXPECT_TRUE(shown(r, "Label9"));
    EXPECT_EQ(caption(r, "Label32"), QStringLiteral("-50,000.00"));
    EXPECT_EQ(caption(r, "Label31"), QStringLiteral("KEMBALI  : "));
    EXPECT_FALSE(shown(r, "Label16"));
    EXPECT_FALSE(shown(r, "Label38"));
    EXPECT_EQ(caption(r, "Label50"), QStringLiteral("========================================="));
    EXPECT_EQ(caption(r, "Label6"), QStringLiteral("Warung Bu Sri"));
    EXPECT_EQ(caption(r, "Label4"), QStringLiteral("14/12/2026"));
    EXPECT_EQ(caption(r, "Label39"), QStringLiteral("09:31:05"));
}

TEST_F(ReceiptPreviewTest, ChangeThatPaysOlderDebtAndOpenReceivables)
{
    Sale s;
    s.customer = QStringLiteral("C001");
    s.paid = 70000;
    s.kind = QStringLiteral("Kredit");
    s.note = QStringLiteral("BCA 1234-5678-9012-3456 a.n. Sri Rahayu");
    s.lines = {{"Minyak 2 L", 2, 25000, 0}};
    store(s);
    struct Case {
        const char *piutang, *kembali, *ctkSl;
        const char *debt, *label31, *limit;
        bool debtShown, previousShown;
    };
    const std::vector<Case> cases = {
        {"100,000.00", "20,000.00", "y", "80,000.00", "BAYAR HUTANG", "920,000.00", true, true},
        {"100,000.00", "20,000.00", "n", "100,000.00", "KEMBALI  : ", "900,000.00", true, true},
        {"abc", "x", "y", "0.00", "BAYAR HUTANG", nullptr, false, false},  // no numbers count as 0
        // Beyond single precision the debt stays exact to the rupiah.
        {"16,777,217.00", "0.00", "n", "16,777,217.00", "KEMBALI  : ", "-15,777,217.00", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piutang);
        Report& r = fill(kReceiptLayoutStandard, s.no, c.piutang, c.kembali, c.ctkSl);
        EXPECT_EQ(caption(r, "Label19"), QString::fromLatin1(c.debt));
        EXPECT_EQ(shown(r, "Label19"), c.debtShown);
        EXPECT_EQ(shown(r, "Label9"), c.debtShown);
        EXPECT_EQ(caption(r, "Label31"), QString::fromLatin1(c.label31));
        EXPECT_EQ(caption(r, "Label32"), QStringLiteral("20,000.00"));
        EXPECT_EQ(shown(r, "Label16"), c.previousShown);
        EXPECT_EQ(shown(r, "Label25"), c.previousShown);
        EXPECT_EQ(shown(r, "Label38"), c.previousShown);
        if (c.limit) {
            EXPECT_EQ(caption(r, "Label38"), QString::fromLatin1(c.piutang));
            EXPECT_EQ(caption(r, "Label50"), QStringLiteral("Sisa Limit"));
            EXPECT_EQ(caption(r, "Label52"), QString::fromLatin1(c.limit));
        } else {
            EXPECT_EQ(caption(r, "Label50"), QStringLiteral("=============="));
        }
        EXPECT_EQ(caption(r, "Label49"), QStringLiteral("Kredit BCA 1234-5678-9012-3456"));  // cut to 30
    }
}

// A card's number is kept and printed with its last four digits only, whichever card and
// however it was typed.
TEST_F(ReceiptPreviewTest, ACardSaleStoresAndPrintsItsNumberMasked)
{
    coretest::AddShop(folder->db());
    struct Case {
        PaymentKind kind;
        const char *typed, *stored;
    };
    const Case cases[] = {
        {PaymentKind::Credit, "4111222233334444", "************4444"},
        {PaymentKind::Debit, "4111 2222 3333 4444", "**** **** **** 4444"},
        {PaymentKind::Credit, "4444", "4444"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        folder->exec("DELETE FROM TBL_TRANSAKSI");
        SaleDraft d = coretest::Draft("C1", "BUDI", {coretest::Line("A1", "SABUN", "PCS", 3, 2000, 1500)}, 6000);
        d.payment.kind = c.kind;
        d.payment.cardName = QStringLiteral("BCA");
        d.payment.cardNumber = QLatin1String(c.typed);
        const SaleSaveResult saved = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
        ASSERT_TRUE(saved.ok()) << saved.message.text.toStdString();
        EXPECT_EQ(
            folder->scalar("SELECT keterangan2 FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {saved.number}).toString(),
            QLatin1String(c.stored));
        Report& r = fill(kReceiptLayoutStandard, saved.number);
        EXPECT_EQ(caption(r, "Label49"), QStringLiteral("BCA %1").arg(QLatin1String(c.stored)));
    }
}

TEST_F(ReceiptPreviewTest, LinesAreNotRepeatedPerCompanyRowAndZeroLinesHaveNoPercentage)
{
    folder->exec("INSERT INTO perusahaan (nama) VALUES ('KEDUA')");
    Sale s;
    s.lines = {{"Gratis", 1, 0, 0}, {"Sabun", 4, 2500, 1000}};
    store(s);
    Report& r = fill(kReceiptLayoutStandard, s.no);
    ASSERT_EQ(r.data().rows.size(), 2u);
    const int diskon = r.data().column(QStringLiteral("diskon"));
    EXPECT_TRUE(r.data().rows[0][diskon].isNull());
    EXPECT_DOUBLE_EQ(r.data().rows[1][diskon].toDouble(), 10.0);
}

TEST_F(ReceiptPreviewTest, UnknownSaleShowsNotFoundAndNoPreview)
{
    store(Sale {});
    for (const QString& no : {QStringLiteral("99999999"), QStringLiteral("x' OR '1'='1")}) {
        EXPECT_FALSE(FillReceiptPreview(kReceiptLayout80, no, "0", "0", "n", kText));
    }
    EXPECT_EQ(folder->messages().texts(),
              QStringList({QStringLiteral(" Data tidak ditemukan ..."), QStringLiteral(" Data tidak ditemukan ...")}));
    EXPECT_EQ(ReportPreview::find(kReceiptLayout80), nullptr);
}

TEST_F(ReceiptPreviewTest, PreviewOpensWithTheLayoutsCaption)
{
    Sale s;
    s.lines = {{"Sabun", 1, 5000, 0}};
    store(s);
    ASSERT_TRUE(FillReceiptPreview(kReceiptLayout80, s.no, "0", "0", "n", kText));
    ReportPreview* w = ReportPreview::find(kReceiptLayout80);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cetak Nota 80"));
    EXPECT_TRUE(folder->messages().texts().isEmpty());
}

// The window as the cashier sees it: toolbar and the receipt page painted. With
// KV_SCREENSHOT_DIR set (e.g. under xvfb-run) the window's picture is kept there.
TEST_F(ReceiptPreviewTest, PreviewWindowShowsTheReceiptPageAndItsToolbar)
{
    Sale s;
    s.customer = QStringLiteral("C001");
    s.ppn = 2000;
    s.paid = 100000;
    s.lines = {{"Indomie Goreng", 10, 3000, 3000}, {"Aqua 600 ml", 2, 3500, 0}};
    store(s);
    ASSERT_TRUE(FillReceiptPreview(kReceiptLayout80, s.no, "0", "0", "n", kText));
    ReportPreview* w = ReportPreview::find(kReceiptLayout80);
    ASSERT_NE(w, nullptr);
    w->resize(520, 900);
    const QImage shot = w->grab().toImage();
    EXPECT_TRUE(w->cmdPrint->isVisible());
    EXPECT_TRUE(w->cmdClose->isVisible());
    EXPECT_GT(w->pageView->paintedPages(), 0);
    // The page is white paper with dark text on it.
    const QPoint centre = w->pageView->mapTo(w, w->pageView->rect().center());
    int dark = 0;
    for (int y = centre.y() - 300; y < centre.y() + 300; ++y)
        for (int x = centre.x() - 100; x < centre.x() + 100; ++x)
            if (qGray(shot.pixel(x, y)) < 80) ++dark;
    EXPECT_GT(dark, 50);
    if (qEnvironmentVariableIsSet("KV_SCREENSHOT_DIR"))
        shot.save(qEnvironmentVariable("KV_SCREENSHOT_DIR") + QStringLiteral("/DataReportPrint80.png"));
}

TEST_F(ReceiptPreviewTest, ReceiptsReadAsGoldenText)
{
    Sale s;
    s.customer = QStringLiteral("C001");
    s.ppn = 2000;
    s.paid = 100000;
    s.kind = QStringLiteral("Kas");
    s.lines = {{"Indomie Goreng", 10, 3000, 3000}, {"Aqua 600 ml", 2, 3500, 0}, {"Gula Pasir 1 kg", 1, 16500, 0}};
    store(s);
    for (const QString& layout : {kReceiptLayout80, kReceiptLayoutStandard}) {
        Report& r = fill(layout, s.no);
        ExpectGolden(QStringLiteral("receipt"), layout, PdfText(*r.Snapshot()));
    }
}

TEST_F(ReceiptPreviewTest, LongSaleRepeatsThePageHeaderAndEndsWithOneFooter)
{
    Sale s;
    for (int i = 1; i <= 60; ++i) s.lines.push_back({QStringLiteral("Barang %1").arg(i), 1, 1000, 0});
    store(s);
    Report& r = fill(kReceiptLayoutStandard, s.no);
    auto doc = r.Snapshot();
    ASSERT_GT(doc->pageCount(), 1);
    const QString text = PdfText(*doc);
    EXPECT_EQ(text.count(QStringLiteral("No.Trans.")), doc->pageCount());
    EXPECT_EQ(text.count(QStringLiteral("DIBAYAR")), 1);
    EXPECT_GT(text.lastIndexOf(QStringLiteral("DIBAYAR")), text.lastIndexOf(QStringLiteral("Barang 60")));
}

TEST_F(ReceiptPreviewTest, UnfilledLayoutsShowTheirDesignTexts)
{
    for (const QString& layout : {kReceiptLayout80, kReceiptLayoutStandard}) {
        const QString text = PdfText(*Report::Take(layout).Snapshot());
        for (const char* t : {"Label2", "Label20", "Label21", "Label14", "No.Trans.", "Kasir", "Kode Plgn", "DIBAYAR",
                              "KEMBALI", "Cara Byr", "================"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << layout.toStdString() << ": " << t;
        for (const char* t : {"Cetak Ulang Nota", "Htg Sblmnya", "Total Hutang", "Label53", "Label23", "Telp."})
            EXPECT_FALSE(text.contains(QString::fromLatin1(t))) << layout.toStdString() << ": " << t;
    }
}

TEST_F(ReceiptPreviewTest, DebtPaymentSlipReadsAsGoldenText)
{
    folder->exec("DELETE FROM perusahaan");
    folder->exec("INSERT INTO perusahaan (nama, alamat) VALUES ('TOKO SUMBER MAKMUR', 'Jl. Merdeka No. 45')");
    const ReceiptRequest request {"12260001", "150,000", "50000", "y", "Warung Bu Sri", {}};
    Report& r = Report::Take(kDebtPaymentSlipLayout);
    FillDebtPaymentSlipReport(r, MakeDebtPaymentSlip(request));
    EXPECT_EQ(r.caption(), QStringLiteral("Kembalian Untuk Bayar Piutang"));
    ExpectGolden(QStringLiteral("receipt"), kDebtPaymentSlipLayout, PdfText(*r.Snapshot()));

    // Without a company row the company labels keep their (empty) design texts.
    folder->exec("DELETE FROM perusahaan");
    Report& bare = Report::Take(kDebtPaymentSlipLayout);
    FillDebtPaymentSlipReport(bare, MakeDebtPaymentSlip(request));
    const QString text = PdfText(*bare.Snapshot());
    EXPECT_FALSE(text.contains(QStringLiteral("TOKO"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Label2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("100,000.00"))) << text.toStdString();
}

TEST_F(ReceiptPreviewTest, DebtPaymentSlipOpensItsPreviewWithoutWaiting)
{
    DebtPaymentSlip slip;
    slip.Label13 = QStringLiteral("12260001");
    slip.Label8 = QStringLiteral("100,000.00");
    ShowDebtPaymentSlipPreview(slip);
    QCoreApplication::processEvents();
    ReportPreview* shown = ReportPreview::find(kDebtPaymentSlipLayout);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Kembalian Untuk Bayar Piutang"));
}

}  // namespace
