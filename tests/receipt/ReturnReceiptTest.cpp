// The receipt report of a stored return (its preview on both layouts, and its reprint):
// every figure with its sign, adding up as printed, and what its refund settled of its
// sale's receivable printed as a debt payment.
#include <QRegularExpression>
#include <functional>

#include "../core/SalesToReturn.h"
#include "../reports/ReportTestUtil.h"
#include "platform/NumberFormat.h"
#include "receipt/ReceiptPreview.h"
#include "receipt/Reprint.h"

using namespace coretest;

namespace {

using PaymentPeers::ReprintFrom;

const ReceiptTextLines kText {"TOKO SUMBER MAKMUR", "Jl. Merdeka No. 45", "Bandung", "Terima Kasih", " ", " "};

class ReturnReceiptTest : public SalesToReturnTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddShop(folder->db());
        folder->exec("UPDATE barang SET ppn = 'y'");
        setVat("n", "n");
    }
    void TearDown() override
    {
        CloseReportPreviews();
        ProgramFolderTest::TearDown();
    }
    void setVat(const char* on, const char* included)
    {
        folder->exec("UPDATE tambahan SET Status = ? WHERE aplikasi = 'statusppn'", {QLatin1String(on)});
        folder->exec("UPDATE tambahan SET Status = ? WHERE aplikasi = 'includeppn'", {QLatin1String(included)});
        folder->exec("UPDATE tambahan SET Status = '11' WHERE aplikasi = 'ppncashier'");
    }
    // The return stored as the store stores it, and what the screen shows once it is saved.
    struct Stored {
        QString number;
        QString receivablesBefore, change, changePaysDebt;
    };
    Stored storeReturn(const QString& sold, std::vector<std::pair<int, double>> picks)
    {
        const SaleDraft back = returnOf(sold, std::move(picks));
        const SaleSaveResult r = SaleStore::Save(folder->db(), back, SaleSaveKind::Registered);
        EXPECT_TRUE(r.ok()) << r.message.text.toStdString();
        return {r.number, FormatStandard(r.openReceivablesBefore), FormatStandard(back.payment.change),
                r.changePaidReceivables ? "y" : "n"};
    }
    Report& preview(const QString& layout, const Stored& s)
    {
        Report& r = Report::Take(layout);
        EXPECT_TRUE(FillReceiptReport(r, s.number, s.receivablesBefore, s.change, s.changePaysDebt, kText));
        return r;
    }
    Report& reprint(const Stored& s, ReprintFrom from = ReprintFrom::ReprintWindow)
    {
        Report& r = Report::Take(kReceiptLayoutStandard);
        EXPECT_TRUE(FillReprint(r, s.number, {from, kText, 0}));
        return r;
    }
    static QString caption(Report& r, const char* name) { return r.Control(QString::fromLatin1(name)).caption; }
    static bool shown(Report& r, const char* name) { return r.Control(QString::fromLatin1(name)).visible; }
};

// The amount after a caption in the report's text ("DIBAYAR :  -20,160.00"), however the
// text's blanks fell.
double amountAfter(const QString& text, const QString& caption)
{
    QStringList words;
    for (const QString& w : caption.split(u' ', Qt::SkipEmptyParts)) words << QRegularExpression::escape(w);
    const QRegularExpression re(words.join(QStringLiteral("\\s*")) + QStringLiteral("\\s*(-?[0-9][0-9,]*\\.[0-9]{2})"));
    const QRegularExpressionMatch m = re.match(text);
    EXPECT_TRUE(m.hasMatch()) << caption.toStdString() << " in\n" << text.toStdString();
    return NumberOr0(m.captured(1));
}

// A return of half a sale that had a line discount, a global discount, a voucher and VAT on
// top: each printed with its sign, the gross beside "TOTAL : ", and the paper adding up as
// printed, on the preview of both layouts and on the reprint.
TEST_F(ReturnReceiptTest, EveryFigureOfADiscountedVoucherPaidReturnStandsWithItsSign)
{
    setVat("y", "n");
    // 10 x 2,000 less 10 % and 2 x 12,000 (42,000), VAT 4,620, discount 2,100, voucher 4,200.
    const QString sold = store(sale("C1", {{"A1", 10, 2000, 10}, {"C3", 2, 12000}}, 2100, 4200, 40320));
    // Half of each: gross 22,000, line discount 1,000, VAT 2,310, share 1,050 and 2,100.
    const Stored back = storeReturn(sold, {{0, 5}, {1, 1}});
    ASSERT_DOUBLE_EQ(folder->scalar("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {back.number}).toDouble(),
                     -20160);

    struct Paper {
        QString golden;
        std::function<Report&()> fill;
    };
    const Paper papers[] = {
        {"ReturnDataReportPrint80", [&]() -> Report& { return preview(kReceiptLayout80, back); }},
        {"ReturnDataReport2", [&]() -> Report& { return preview(kReceiptLayoutStandard, back); }},
        {"ReturnReprint", [&]() -> Report& { return reprint(back); }},
    };
    for (const Paper& p : papers) {
        SCOPED_TRACE(p.golden.toStdString());
        Report& r = p.fill();
        EXPECT_EQ(caption(r, "Label28"), "-22,000.00");  // the gross, before VAT and discounts
        EXPECT_TRUE(shown(r, "Label53"));
        EXPECT_EQ(caption(r, "Label53"), "-2,310.00");  // PPN
        EXPECT_EQ(caption(r, "Label41"), "DISC PAY+ITEM :");
        EXPECT_EQ(caption(r, "Label45"), "-4,150.00");  // line discount, discount and voucher
        EXPECT_EQ(caption(r, "Label34"), "TOTAL+PPN-DISC :");
        EXPECT_EQ(caption(r, "Label37"), "-20,160.00");
        EXPECT_EQ(caption(r, "Label30"), "-20,160.00");  // paid out in cash
        EXPECT_EQ(caption(r, "Label31"), "KEMBALI  : ");
        EXPECT_EQ(caption(r, "Label32"), "0.00");
        const QString text = PdfText(*r.Snapshot());
        ExpectGolden(QStringLiteral("receipt"), p.golden, text);
        // As printed: TOTAL + PPN - DISC is the grand total, and so is DIBAYAR - KEMBALI.
        const double total = amountAfter(text, "TOTAL :"), disc = amountAfter(text, "DISC PAY+ITEM :");
        const double grand = amountAfter(text, "TOTAL+PPN-DISC :");
        const double ppn = NumberOr0(caption(r, "Label53"));
        EXPECT_DOUBLE_EQ(total + ppn - disc, grand);
        EXPECT_DOUBLE_EQ(amountAfter(text, "DIBAYAR :") - amountAfter(text, "KEMBALI :"), grand);
    }

    // One figure at a time: each row of the block for a return as for a sale, with its sign.
    struct Case {
        const char* name;
        double discount, voucher, lineDiscount;
        bool vat;
        const char *l41, *l45, *l34, *l37;
        bool label53;
    };
    const Case cases[] = {
        {"VAT alone", 0, 0, 0, true, "PPN :", "-1,320.00", "GRAND TOTAL :", "-13,320.00", false},
        {"a voucher alone", 0, 1200, 0, false, "DISC PAYMT :", "-600.00", "GRAND TOTAL :", "-11,400.00", false},
        {"a line discount alone", 0, 0, 10, false, "DISC ITEM :", "-1,200.00", "GRAND TOTAL :", "-10,800.00", false},
        {"VAT and a line discount", 0, 0, 10, true, "|PPN|     DISC ITEM :", "-1,200.00",
         "TOTAL+PPN-DISC :", "-11,988.00", true},
        {"VAT and a discount", 2400, 0, 0, true, "|PPN| Disc/Vcr :", "-1,200.00", "TOTAL+PPN-DISC :", "-12,120.00",
         true},
        {"neither", 0, 0, 0, false, "GRAND TOTAL :", "Label45", "GRAND TOTAL :", "-12,000.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setVat(c.vat ? "y" : "n", "n");
        const double vat = c.vat ? 2640 * (1 - c.lineDiscount / 100) : 0;
        const double due = 24000 * (1 - c.lineDiscount / 100) + vat - c.discount - c.voucher;
        const Stored back
            = storeReturn(store(sale("C1", {{"C3", 2, 12000, c.lineDiscount}}, c.discount, c.voucher, due)), {{0, 1}});
        for (bool onReprint : {false, true}) {
            Report& r = onReprint ? reprint(back) : preview(kReceiptLayoutStandard, back);
            EXPECT_EQ(caption(r, "Label41"), QString::fromLatin1(c.l41)) << onReprint;
            EXPECT_EQ(caption(r, "Label45"), QString::fromLatin1(c.l45)) << onReprint;
            EXPECT_EQ(caption(r, "Label34"), QString::fromLatin1(c.l34)) << onReprint;
            EXPECT_EQ(caption(r, "Label37"), QString::fromLatin1(c.l37)) << onReprint;
            EXPECT_EQ(shown(r, "Label41"), std::string(c.name) != "neither") << onReprint;
            EXPECT_EQ(shown(r, "Label53"), c.label53) << onReprint;
            EXPECT_EQ(caption(r, "Label28"), "-12,000.00") << onReprint;
        }
    }
}

// The part of a refund that settles its sale's receivable is a debt payment on the reprint
// as on the receipt and its preview; only what was paid out in cash is no settlement.
TEST_F(ReturnReceiptTest, WhatARefundSettlesIsADebtPaymentOnEveryPaper)
{
    struct Case {
        const char* name;
        double paid;  // of the sale of 74,500
        const char *label31, *dibayar, *change;
    };
    const Case cases[] = {
        {"on account", 0, "BAYAR HUTANG", "0.00", "74,500.00"},
        {"partly on account", 30000, "BAYAR HUTANG", "-30,000.00", "44,500.00"},
        {"paid in cash", 74500, "KEMBALI  : ", "-74,500.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Stored back = storeReturn(store(sale("C1", {{"A1", 2, 37250}}, 0, 0, c.paid)), {{0, 2}});
        EXPECT_EQ(back.changePaysDebt, c.paid < 74500 ? "y" : "n");
        // One layout instance each: every paper is checked before the next is filled.
        const std::function<Report&()> papers[] = {
            [&]() -> Report& { return preview(kReceiptLayout80, back); },
            [&]() -> Report& { return preview(kReceiptLayoutStandard, back); },
            [&]() -> Report& { return reprint(back); },
            [&]() -> Report& { return reprint(back, ReprintFrom::Receivables); },
        };
        int n = 0;
        for (const auto& fill : papers) {
            SCOPED_TRACE(++n);
            Report& r = fill();
            EXPECT_EQ(caption(r, "Label31"), QString::fromLatin1(c.label31));
            EXPECT_EQ(caption(r, "Label30"), QString::fromLatin1(c.dibayar));
            EXPECT_EQ(caption(r, "Label32"), QString::fromLatin1(c.change));
            EXPECT_EQ(caption(r, "Label34"), "GRAND TOTAL :");
            EXPECT_EQ(caption(r, "Label37"), "-74,500.00");
        }
    }
}

}  // namespace
