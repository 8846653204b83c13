// The direct receipt's bytes: item figures, totals, credit block, footer and feed lines
// per width, and whole receipts of stored sales against golden files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "SalesToReturn.h"
#include "core/DirectReceipt.h"
#include "core/SaleStore.h"
#include "platform/ControlCharacters.h"
#include "platform/NumberFormat.h"
#include "support/OddPaths.h"
#include "support/ProgramFolder.h"
#include "support/ReceiptRows.h"

namespace {

QString sp(int n) { return QString(n, u' '); }

struct FiguresCase {
    const char* name;
    ReceiptWidth width;
    ReceiptLine line;
    QStringList expected;
};

TEST(DirectReceiptLayout, ItemFiguresPerWidth)
{
    const ReceiptLine disc {"", 2, 15000, 3000, 27000};
    const ReceiptLine plain {"", 2, 15000, 0, 30000};
    const FiguresCase cases[] = {
        {"48 with discount",
         ReceiptWidth::Columns48,
         disc,
         {sp(6) + "2" + sp(9) + "15,000" + sp(6) + "10%" + sp(11) + "27,000"}},
        {"48 without discount", ReceiptWidth::Columns48, plain, {sp(6) + "2" + sp(9) + "15,000" + sp(20) + "30,000"}},
        {"40 with discount",
         ReceiptWidth::Columns40,
         disc,
         {sp(6) + "2" + sp(9) + "15,000" + sp(1) + "10%" + sp(8) + "27,000"}},
        {"40 without discount", ReceiptWidth::Columns40, plain, {sp(6) + "2" + sp(9) + "15,000" + sp(12) + "30,000"}},
        {"32 with discount",
         ReceiptWidth::Columns32,
         disc,
         {sp(3) + "2" + sp(6) + "15,000" + sp(1) + "10%" + sp(6) + "27,000"}},
        {"32 without discount",
         ReceiptWidth::Columns32,
         {"", 1, 5500, 0, 5500},
         {sp(3) + "1" + sp(7) + "5,500" + sp(11) + "5,500"}},
        {"percent below a half still takes the discount form",
         ReceiptWidth::Columns32,
         {"", 1, 1000, 4, 996},
         {sp(3) + "1" + sp(7) + "1,000" + sp(2) + "0%" + sp(9) + "996"}},
        {"negative discount takes the plain form",
         ReceiptWidth::Columns32,
         {"", 1, 1000, -100, 1100},
         {sp(3) + "1" + sp(7) + "1,000" + sp(11) + "1,100"}},
        {"zero price gives no percent",
         ReceiptWidth::Columns32,
         {"", 2, 0, 500, -500},
         {sp(3) + "2" + sp(11) + "0" + sp(12) + "-500"}},
        {"zero quantity gives no percent",
         ReceiptWidth::Columns40,
         {"", 0, 100, 5, -5},
         {sp(6) + "0" + sp(12) + "100" + sp(16) + "-5"}},
        {"fractional quantity",
         ReceiptWidth::Columns32,
         {"", 1.25, 8000, 0, 10000},
         {"1.25" + sp(7) + "8,000" + sp(10) + "10,000"}},
        {"over-wide values move right, a blank apart",
         ReceiptWidth::Columns32,
         {"", 12345, 123456789012, 0, 1},
         {"12345 123,456,789,012" + sp(10) + "1"}},
        {"a whole discount keeps a blank from the price",
         ReceiptWidth::Columns40,
         {"", 1, 75000, 75000, 0},
         {sp(6) + "1" + sp(9) + "75,000 100%" + sp(12) + "0"}},
        {"a whole discount on 32 columns",
         ReceiptWidth::Columns32,
         {"", 1, 75000, 75000, 0},
         {sp(3) + "1" + sp(6) + "75,000 100%" + sp(10) + "0"}},
        {"figures too wide for their columns close up towards the right",
         ReceiptWidth::Columns32,
         {"", 12345, 75000, 92587500, 833287500},
         {"12345     75,000 10% 833,287,500"}},
        {"figures too wide for the paper: the subtotal on a line of its own",
         ReceiptWidth::Columns32,
         {"", -99999.5, 9999999, -99999.5 * 9999999 * 0.1, -99999.5 * 9999999 * 0.9},
         {"-99999.5 9,999,999 10%", sp(16) + "-899,995,410,000"}},
    };
    for (const FiguresCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReceiptItemFigures(c.width, c.line), c.expected);
    }
}

TEST(DirectReceiptLayout, CentringAndFeedCounts)
{
    EXPECT_EQ(Centred(QString(29, u'x'), 48), sp(10) + QString(29, u'x'));  // 9.5 to 10
    EXPECT_EQ(Centred(QString(27, u'x'), 48), sp(10) + QString(27, u'x'));  // 10.5 to 10
    EXPECT_EQ(Centred(QString(12, u'x'), 32), sp(10) + QString(12, u'x'));
    EXPECT_EQ(Centred(QString(33, u'x'), 32), QString(33, u'x'));
    EXPECT_EQ(Centred(QString(60, u'x'), 32), QString(60, u'x'));  // clamped, printed whole
    EXPECT_EQ(Centred(QString(), 32), sp(16));

    const std::pair<const char*, int> feeds[]
        = {{"2.5", 2}, {"3.5", 4}, {"0", 0}, {"", 0}, {"-3", 0}, {"abc", 0}, {"1", 1}, {"2x", 2}};
    for (const auto& [text, n] : feeds) EXPECT_EQ(FeedLineCount(text), n) << text;

    EXPECT_EQ(DeviceBytes(QStringLiteral("Kopi \u00e9 \u20ac \U0001F600.")), QByteArray("Kopi \xe9 ? ?."));
    // Control characters of data (C0, DEL, C1) never reach the printer; a no-break space
    // is a plain blank.
    EXPECT_EQ(DeviceBytes(QString::fromUtf16(u"a\x1b\0\t\r\n\x7f\x1f \x80\x9f\xa0"
                                             u"b",
                                             13)),
              QByteArray("a??????? ?? b"));
}

// A sale with the given header values and one plain line of 10,000.
ReceiptSale plainSale()
{
    ReceiptSale s;
    s.KD_TRANSAKSI = "1226010001";
    s.TGL_TRANSAKSI = QDate(2026, 12, 14);
    s.waktu = "09:30:00";
    s.KD_KASIR = "ANI";
    s.kd_pelanggan = "UMUM";
    s.namap = "Umum";
    s.keterangan = "Kas";
    s.total1 = 10000;
    s.dibayar = 20000;
    s.kembali = 10000;
    s.lines.push_back({"Gula", 1, 10000, 0, 10000});
    return s;
}

QStringList linesOf(const QByteArray& bytes)
{
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.last(), QString()) << "the file ends with CR LF";
    l.removeLast();
    return l;
}

// The lines from the separator after the items up to the footer.
QStringList totalsOf(const QStringList& lines)
{
    const int first = lines.indexOf(QRegularExpression("^-+$"), 2);
    const int start = lines.indexOf(QRegularExpression("^-+$"), first + 1);
    return lines.mid(start + 1);
}

struct TotalsCase {
    const char* name;
    ReceiptWidth width;
    std::function<void(ReceiptSale&, ReceiptScreen&)> setup;
    QStringList expected;  // totals, payment line, the line after it and the credit block
};

TEST(DirectReceiptLayout, TotalsAndCreditBlocks)
{
    const TotalsCase cases[] = {
        {"no discount nor VAT: DPP, DIBAYAR, KEMBALI",
         ReceiptWidth::Columns48,
         [](ReceiptSale&, ReceiptScreen&) {},
         {sp(20) + "DPP          :        10,000", sp(20) + "DIBAYAR      :        20,000",
          sp(20) + "KEMBALI      :        10,000", "Cara Bayar: Kas", QString(48, u'-')}},
        {"VAT adds PPN and GRAND TOTAL",
         ReceiptWidth::Columns40,
         [](ReceiptSale& s, ReceiptScreen&) {
             s.ppn = 1100;
             s.dibayar = 11100;
             s.kembali = 0;
         },
         {sp(12) + "DPP          :        10,000", sp(12) + "PPN          :         1,100",
          sp(12) + "GRAND TOTAL  :        11,100", sp(12) + "DIBAYAR      :        11,100",
          sp(12) + "KEMBALI      :             0", "Cara Bayar: Kas", QString(40, u'-')}},
        {"line discount alone adds DISKON /VC and GRAND TOTAL",
         ReceiptWidth::Columns32,
         [](ReceiptSale& s, ReceiptScreen&) {
             s.lines = {{"A", 2, 15000, 3000, 27000}, {"B", 1, 5500, 0, 5500}};
             s.total1 = 32500;
             s.dibayar = 32500;
             s.kembali = 0;
         },
         {sp(4) + "DPP       :        35,500", sp(4) + "DISKON /VC  :         3,000",
          sp(4) + "GRAND TOTAL :        32,500", sp(4) + "DIBAYAR     :        32,500",
          sp(4) + "KEMBALI     :             0", "Cara Bayar: Kas", ""}},
        {"negative line discount lowers the sum",
         ReceiptWidth::Columns32,
         [](ReceiptSale& s, ReceiptScreen&) {
             s.lines = {{"A", 1, 10000, -500, 10500}};
             s.gdiskon = 1000;
             s.total1 = 10500;
         },
         {sp(4) + "DPP       :        10,000", sp(4) + "DISKON /VC  :           500",
          sp(4) + "GRAND TOTAL :        10,000", sp(4) + "DIBAYAR     :        20,000",
          sp(4) + "KEMBALI     :        10,000", "Cara Bayar: Kas", ""}},
        {"32: open receivables with a shortfall",
         ReceiptWidth::Columns32,
         [](ReceiptSale& s, ReceiptScreen& sc) {
             s.bataskr = 500000;
             s.dibayar = 0;
             s.kembali = -10000;
             sc.TPiutang = "50,000.00";
             sc.piutang = 50000;
             sc.tkembali = -10000;
         },
         {sp(4) + "DPP       :        10,000", sp(4) + "DIBAYAR     :             0",
          sp(4) + "KEMBALI     :       -10,000", "Cara Bayar: Kas", "", sp(4) + "TOTAL KREDIT :        60,000",
          sp(4) + "SISA PLAFON  :       440,000"}},
        {"32: change pays the debt, no credit limit",
         ReceiptWidth::Columns32,
         [](ReceiptSale& s, ReceiptScreen& sc) {
             sc.ctkSl = "y";
             sc.TPiutang = "50,000.00";
             sc.piutang = 50000;
             sc.tkembali = 20000;
         },
         {sp(4) + "DPP       :        10,000", sp(4) + "DIBAYAR     :        20,000",
          sp(4) + "BAYAR HUTANG:        20,000", "Cara Bayar: Kas", "", sp(4) + "TOTAL KREDIT :        30,000",
          sp(4) + "SISA PLAFON  :             0"}},
        {"ctkSl in capitals is no debt payment",
         ReceiptWidth::Columns32,
         [](ReceiptSale&, ReceiptScreen& sc) { sc.ctkSl = "Y"; },
         {sp(4) + "DPP       :        10,000", sp(4) + "DIBAYAR     :        20,000",
          sp(4) + "KEMBALI     :        10,000", "Cara Bayar: Kas", ""}},
        {"48: credit limit 0 gets no credit block though receivables are open",
         ReceiptWidth::Columns48,
         [](ReceiptSale&, ReceiptScreen& sc) {
             sc.TPiutang = "5,000.00";
             sc.piutang = 5000;
         },
         {sp(20) + "DPP          :        10,000", sp(20) + "DIBAYAR      :        20,000",
          sp(20) + "KEMBALI      :        10,000", "Cara Bayar: Kas", QString(48, u'-')}},
        {"40: negative credit limit gives SISA PLAFON 0",
         ReceiptWidth::Columns40,
         [](ReceiptSale& s, ReceiptScreen&) { s.bataskr = -1; },
         {sp(12) + "DPP          :        10,000", sp(12) + "DIBAYAR      :        20,000",
          sp(12) + "KEMBALI      :        10,000", "Cara Bayar: Kas", QString(40, u'-'),
          sp(12) + "TOTAL KREDIT :             0", sp(12) + "SISA PLAFON  :             0"}},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptSale sale = plainSale();
        ReceiptScreen screen {"0", 0, 10000, "n"};
        c.setup(sale, screen);
        const QStringList lines = linesOf(ComposeDirectReceipt(c.width, sale, screen, {}, {false, "0", {}, {}}));
        EXPECT_EQ(totalsOf(lines), c.expected);
    }
}

// However wide its figures, an item's lines fit the paper, and its figures are read back
// whole, in their order, each a blank from the next: the printer never wraps a line inside
// a figure, nor runs two together. Totals of twelve figures and a sign do the same.
TEST(DirectReceiptLayout, FiguresFitThePaperWholeAndApart)
{
    const ReceiptLine lines[] = {
        {"", 1, 75000, 75000, 0},  // a whole discount
        {"", 12345, 75000, 92587500, 833287500},  // 12,345 at 75,000 less 10 %
        {"", 99999, 9999999, 0, 999989990001},
        {"", -99999.999, 9999999, 0, -99999.999 * 9999999},  // a return at the limits
        {"", -1000, 999999999, -999999999000, 0},  // a whole discount on a return
        {"", 1.25, 999999999, 999999999, 249999999.75},  // 80 %
        {"", -99999.5, 9999999, -99999.5 * 9999999 * 0.1, -99999.5 * 9999999 * 0.9},
        {"", 2, 15000, 3000, 27000},
    };
    for (const ReceiptWidth width : {ReceiptWidth::Columns32, ReceiptWidth::Columns40, ReceiptWidth::Columns48}) {
        for (const ReceiptLine& line : lines) {
            SCOPED_TRACE(
                QStringLiteral("%1 columns, %2 x %3").arg(int(width)).arg(line.jumlah).arg(line.harga).toStdString());
            const QStringList printed = ReceiptItemFigures(width, line);
            QStringList figures = {ReceiptQuantity(line.jumlah), ReceiptAmount(line.harga)};
            const double percent = line.diskon / line.harga * 100 / line.jumlah;
            if (percent > 0) figures << ReceiptAmount(percent) + "%";
            figures << ReceiptAmount(line.subtotal);
            EXPECT_EQ(printed.join(' ').split(' ', Qt::SkipEmptyParts), figures) << printed.join('|').toStdString();
            for (const QString& l : printed) EXPECT_LE(l.size(), int(width)) << l.toStdString();
            // The subtotal ends at the paper's right edge.
            EXPECT_TRUE(printed.last().endsWith(figures.last()));
            EXPECT_EQ(printed.last().size(), int(width));
        }
    }

    ReceiptSale sale = plainSale();
    sale.lines = {{"RETUR", -99999.999, 9999999, 0, -99999.999 * 9999999}};
    sale.total1 = sale.dibayar = -999999999999.0;
    sale.kembali = 0;
    sale.ppn = 999999999999.0;
    sale.bataskr = 999999999999.0;  // the credit block at every width
    for (const ReceiptWidth width : {ReceiptWidth::Columns32, ReceiptWidth::Columns40, ReceiptWidth::Columns48}) {
        SCOPED_TRACE(int(width));
        const QStringList printed
            = linesOf(ComposeDirectReceipt(width, sale, {"999,999,999,999.00", 999999999999.0, 0, "n"}, {}, {}));
        for (const QString& l : printed.mid(printed.indexOf(QRegularExpression("^-+$"), 2)))
            EXPECT_LE(l.size(), int(width)) << l.toStdString();
        EXPECT_TRUE(printed.contains(QRegularExpression("^ *DPP +: +-999,999,999,999$")));
        EXPECT_TRUE(printed.contains(QRegularExpression("^ *TOTAL KREDIT : +999,999,999,999$")));
    }
}

TEST(DirectReceiptLayout, FooterFeedCutAndNextHeader)
{
    ReceiptTextRow text {"Toko Maju", " ", QString(), QString(29, u'f'), "", QString()};
    const DirectReceiptOptions options {true, "2", QByteArray("\x1b\x70\x30\x19\xfa\r\n"),
                                        QByteArray("\x1b\x64\x30\r\n")};
    const QByteArray bytes
        = ComposeDirectReceipt(ReceiptWidth::Columns48, plainSale(), {"0", 0, 10000, "n"}, text, options);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x1b\x70\x30\x19\xfa\r\n") + QByteArray(48, '-') + "\r\n"));
    const QByteArray tail = sp(10).toLatin1() + QByteArray(29, 'f') + "\r\n" + sp(24).toLatin1() + "\r\n" + " \r\n \r\n"
        + "\x1b\x64\x30\r\n" + sp(20).toLatin1() + "Toko Maju\r\n";
    EXPECT_TRUE(bytes.endsWith(tail)) << bytes.right(tail.size() + 10).toHex(' ').toStdString();

    // Drawer off: no control bytes at all; the header follows the feed lines.
    const QByteArray off = ComposeDirectReceipt(ReceiptWidth::Columns48, plainSale(), {"0", 0, 10000, "n"}, text,
                                                {false, "1", options.drawerLine, options.cutLine});
    EXPECT_FALSE(off.contains('\x1b'));
    EXPECT_TRUE(off.endsWith(" \r\n" + sp(20).toLatin1() + "Toko Maju\r\n"));
}

TEST(DirectReceiptLayout, HeaderBlockPerWidth)
{
    ReceiptSale s = plainSale();
    s.nama_sales = QString();
    s.lines = {{QString(45, u'n'), 1, 10000, 0, 10000}};
    const ReceiptScreen screen {"0", 0, 10000, "n"};
    const QStringList l48 = linesOf(ComposeDirectReceipt(ReceiptWidth::Columns48, s, screen, {}, {}));
    EXPECT_EQ(l48.mid(1, 5),
              QStringList({"No. Trans.  : 1226010001", "Tgl.Trans.  : 14/12/2026" + sp(7) + "Jam : 09:30:00",
                           "Kasir       : ANI", "Kode Plgn   : UMUM", "Nama        : Umum"}));
    EXPECT_EQ(l48[7], QString(40, u'n'));
    const QStringList l40 = linesOf(ComposeDirectReceipt(ReceiptWidth::Columns40, s, screen, {}, {}));
    EXPECT_EQ(l40[2], "Tgl.Trans. : 14/12/2026  Jam : 09:30:00");
    EXPECT_EQ(l40[7], QString(35, u'n'));
    const QStringList l32
        = linesOf(ComposeDirectReceipt(ReceiptWidth::Columns32, s, {"1,000.00", 1000, 10000, "n"}, {}, {}));
    EXPECT_EQ(
        l32.mid(1, 8),
        QStringList({"No. Trans. : 1226010001", "Tgl.Trans. : 14/12/2026", "Jam        : 09:30:00", "Kasir      : ANI",
                     "Kode Plgn  : UMUM", "Nama       : Umum", "Kredit Lalu: 1,000.00", QString(32, u'-')}));
    EXPECT_EQ(l32[9], QString(32, u'n'));
}

// Header and payment lines longer than the paper go on under their value, broken at a
// blank; a salesman of nothing (empty, or the walk-in customer's "-") leaves no dash.
TEST(DirectReceiptLayout, HeaderAndPaymentLinesWrapWithinThePaper)
{
    ReceiptSale s = plainSale();
    s.kd_pelanggan = "P0001";
    s.namap = "CV KARYA MANDIRI SENTOSA ABADI";
    s.nama_sales = "Bambang Hadi Kusumo Wijayakarta Putra";
    s.keterangan = "Kartu Kredit BCA 4111-XXXX-XXXX-1111 catatan: bayar sebagian tunai, sisanya kartu";
    const ReceiptScreen screen {"0", 0, 10000, "n"};
    struct Case {
        ReceiptWidth width;
        int W;
        QStringList code, name, payment;
    };
    const Case cases[] = {
        {ReceiptWidth::Columns48,
         48,
         {"Kode Plgn   : P0001 - Bambang Hadi Kusumo", sp(14) + "Wijayakarta Putra"},
         {"Nama        : CV KARYA MANDIRI SENTOSA ABADI"},
         {"Cara Bayar: Kartu Kredit BCA 4111-XXXX-XXXX-1111", sp(12) + "catatan: bayar sebagian tunai,",
          sp(12) + "sisanya kartu"}},
        {ReceiptWidth::Columns40,
         40,
         {"Kode Plgn  : P0001 - Bambang Hadi Kusumo", sp(13) + "Wijayakarta Putra"},
         {"Nama       : CV KARYA MANDIRI SENTOSA", sp(13) + "ABADI"},
         {"Cara Bayar: Kartu Kredit BCA", sp(12) + "4111-XXXX-XXXX-1111 catatan:", sp(12) + "bayar sebagian tunai,",
          sp(12) + "sisanya kartu"}},
        {ReceiptWidth::Columns32,
         32,
         {"Kode Plgn  : P0001"},
         {"Nama       : CV KARYA MANDIRI", sp(13) + "SENTOSA ABADI"},
         {"Cara Bayar: Kartu Kredit BCA", sp(12) + "4111-XXXX-XXXX-1111", sp(12) + "catatan: bayar",
          sp(12) + "sebagian tunai,", sp(12) + "sisanya kartu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.W);
        const QStringList lines = linesOf(ComposeDirectReceipt(c.width, s, screen, {}, {}));
        for (const QString& l : lines) EXPECT_LE(l.size(), c.W) << l.toStdString();
        const qsizetype code = lines.indexOf(QRegularExpression("Kode Plgn.*"));
        ASSERT_GE(code, 0);
        EXPECT_EQ(lines.mid(code, c.code.size()), c.code);
        EXPECT_EQ(lines.mid(code + c.code.size(), c.name.size()), c.name);
        const qsizetype payment = lines.indexOf(QRegularExpression("Cara Bayar.*"));
        ASSERT_GE(payment, 0);
        EXPECT_EQ(lines.mid(payment, c.payment.size()), c.payment);
    }

    // A word longer than the room is cut at the paper's end.
    EXPECT_EQ(LabelledLines("Nama       : ", QString(25, u'x'), 32),
              QStringList({"Nama       : " + QString(19, u'x'), sp(13) + QString(6, u'x')}));
    EXPECT_EQ(LabelledLines("Nama       : ", QString(), 32), QStringList({"Nama       : "}));

    for (const QString& none : {QString(), QStringLiteral("-"), QStringLiteral(" - ")}) {
        s.kd_pelanggan = "0000";
        s.nama_sales = none;
        const QStringList l40 = linesOf(ComposeDirectReceipt(ReceiptWidth::Columns40, s, screen, {}, {}));
        EXPECT_TRUE(l40.contains("Kode Plgn  : 0000")) << none.toStdString();
    }
}

// Header and footer lines longer than the paper go on to the next line, broken at a blank
// (a word longer than the paper where the paper ends), each piece centred; a text that
// fits stays one line.
TEST(DirectReceiptLayout, LongHeaderAndFooterLinesWrapWithinThePaper)
{
    const QString f1 = "Barang yang sudah dibeli tidak dapat ditukar atau dikembalikan kecuali perjanjian";
    const QString f2 = "www." + QString(56, u'k') + ".id";
    const QString h1 = "TOKO KELVORANT JAYA ABADI - Pusat Grosir dan Eceran Sembako.";
    const QString h2 = "Jl. Merdeka 10";
    for (const QString& t : {f1, f2, h1}) ASSERT_TRUE(t.size() >= 60 && t.size() <= 84) << t.toStdString();
    const ReceiptTextRow text {h1, h2, QString(), f1, f2, " "};
    for (const ReceiptWidth width : {ReceiptWidth::Columns48, ReceiptWidth::Columns40, ReceiptWidth::Columns32}) {
        const int W = int(width);
        SCOPED_TRACE(W);
        const QStringList lines
            = linesOf(ComposeDirectReceipt(width, plainSale(), {"0", 0, 10000, "n"}, text, {false, "0", {}, {}}));
        const qsizetype payment = lines.indexOf(QRegularExpression("^Cara Bayar: .*"));
        ASSERT_GE(payment, 0);
        const QStringList tail = lines.mid(payment + 2);  // after the payment line's separator
        QStringList pieces;
        for (const QString& l : tail) {
            EXPECT_LE(l.size(), W) << l.toStdString();
            pieces << l.trimmed();
            EXPECT_EQ(l, Centred(pieces.last(), W)) << l.toStdString();
        }
        qsizetype at = 0;
        // The pieces that make up `whole`, joined by `glue`; each but the last full enough
        // that the next word would not have fitted beside it.
        const auto take = [&](const QString& whole, const QString& glue) {
            QStringList got;
            while (at < pieces.size() && got.join(glue).size() < whole.size()) got << pieces[at++];
            EXPECT_EQ(got.join(glue), whole);
            for (qsizetype i = 0; i + 1 < got.size(); ++i)
                EXPECT_GT(got[i].size() + glue.size() + got[i + 1].section(u' ', 0, 0).size(), W)
                    << got[i].toStdString();
            return got.size();
        };
        EXPECT_GE(take(f1, " "), 2);
        EXPECT_EQ(take(f2, ""), 2);
        EXPECT_EQ(take(h1, " "), 2);
        EXPECT_EQ(take(h2, " "), 1);
        EXPECT_EQ(at, pieces.size());
    }
}

// Names with a soft hyphen and a no-break space: the printer gets "?" and a plain blank,
// never the 0xAD and 0xA0 its code page reads as other letters.
TEST(DirectReceiptLayout, NamesReachThePaperWithoutSoftHyphensOrNoBreakSpaces)
{
    ReceiptSale s = plainSale();
    s.namap = QString::fromUtf16(u"Budi\u00a0Santoso\u00ad");
    s.lines[0].nama = QString::fromUtf16(u"Gula\u00adPasir\u00a01kg");
    const ReceiptTextRow text {QString::fromUtf16(u"TOKO\u00a0MAJU"), " ", " ", " ", " ", " "};
    const QByteArray bytes = ComposeDirectReceipt(ReceiptWidth::Columns40, s, {"0", 0, 10000, "n"}, text, {});
    EXPECT_FALSE(bytes.contains('\xad'));
    EXPECT_FALSE(bytes.contains('\xa0'));
    EXPECT_TRUE(bytes.contains("Nama       : Budi Santoso?\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nGula?Pasir 1kg\r\n"));
    EXPECT_TRUE(bytes.endsWith("TOKO MAJU\r\n"));
}

// The rupiahs a sum's figures miss, given to the largest fractions first.
TEST(DirectReceiptFigures, WholePartsAddUpLargestRemainderFirst)
{
    const struct {
        std::vector<double> parts;
        double target;
        std::vector<double> expected;
    } cases[] = {
        {{0.333 * 12500, 0.333 * 12500, 0.333 * 12500}, 12488, {4163, 4163, 4162}},
        {{10.2, 20.7, 30.5, 5}, 66, {10, 21, 30, 5}},
        {{10.2, 20.7, 30.5, 5}, 67, {10, 21, 31, 5}},
        {{2000.5, -999.25}, 1001, {2000, -999}},  // -999.25 rounds down to -1000, .75 over
        {{1.5, 2.5}, 3, {1, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(WholeParts(c.parts, c.target), c.expected) << c.target;
}

// Sales whose figures have fractions, and returns (every figure negative, as the store
// writes a return): every printed figure is within a rupiah of what was charged or paid
// back, DISKON /VC, PPN and GRAND TOTAL stand whenever they are not nought, and the paper
// adds up as printed: the lines and their discounts (with the VAT the prices hold) to DPP,
// DPP - DISKON /VC + PPN to GRAND TOTAL, DIBAYAR - KEMBALI to it.
TEST(DirectReceiptFigures, PrintedFiguresAddUpEachWithinARupiah)
{
    struct Case {
        const char* name;
        std::vector<ReceiptLine> lines;
        double ppn, gdiskon, dibayar;
        bool vatInPrices;
    };
    const double kg = 0.333 * 12500;
    const Case cases[] = {
        {"three 0.333 kg at 12,500, no VAT, paid 13,000",
         {{"ITEM A", 0.333, 12500, 0, kg}, {"ITEM B", 0.333, 12500, 0, kg}, {"ITEM C", 0.333, 12500, 0, kg}},
         0,
         0,
         13000,
         false},
        {"VAT of 11 % in the prices, two of 1,000.50",
         {{"ITEM A", 1, 1000.5, 0, 1000.5}, {"ITEM B", 1, 1000.5, 0, 1000.5}},
         198,
         0,
         5000,
         true},
        {"VAT of 11 % on top, 3 x 2,000 less 12.5 % and 1.5 kg x 12,345, paid 30,000",
         {{"ITEM A", 3, 2000, 750, 5250}, {"ITEM B", 1.5, 12345, 0, 1.5 * 12345}},
         578 + 2037,
         0,
         30000,
         false},
        {"a global discount with a fraction and VAT on top",
         {{"ITEM A", 0.5, 3333, 0, 1666.5}, {"ITEM B", 1, 2500.25, 0, 2500.25}, {"ITEM C", 2, 999, 150, 1848}},
         600,
         120.75,
         10000,
         false},
        {"a return of a sale with a global discount, no VAT",
         {{"ITEM A", -2, 100000, 0, -200000}, {"ITEM C", -1, 66600, 0, -66600}},
         0,
         -6600,
         -260000,
         false},
        {"a return with a line discount, its share of discount and voucher, VAT in the prices",
         {{"ITEM A", -5, 2000, -1250, -8750}},
         -591,
         -384.62 - 2403.85,
         -8750 + 384.62 + 2403.85,
         true},
        {"a return with line and global discounts, a voucher and VAT on top",
         {{"ITEM A", -3, 2000, -750, -5250}, {"ITEM B", -1.5, 12345, 0, -1.5 * 12345}},
         -2449.4,
         -1000 - 500.25,
         -5250 - 1.5 * 12345 + 1500.25 - 2449.4,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptSale s = plainSale();
        s.lines = c.lines;
        double lineSum = 0, lineDiscounts = 0;
        for (const ReceiptLine& l : c.lines) {
            lineSum += l.subtotal;
            lineDiscounts += l.diskon;
        }
        s.ppn = c.ppn;
        s.gdiskon = c.gdiskon;
        s.total1 = c.vatInPrices ? lineSum - c.ppn : lineSum;
        const double total = s.total1 - s.gdiskon + s.ppn;
        s.dibayar = c.dibayar;
        s.kembali = c.dibayar - total;
        for (const ReceiptWidth width : {ReceiptWidth::Columns48, ReceiptWidth::Columns40, ReceiptWidth::Columns32}) {
            SCOPED_TRACE(int(width));
            const QStringList lines = linesOf(ComposeDirectReceipt(width, s, {"0", 0, s.kembali, "n"}, {}, {}));
            // Each item's subtotal is the last figure of the lines under its name.
            std::vector<double> printedLines;
            std::map<QString, double> totals;
            const qsizetype items = lines.indexOf(QRegularExpression("^-+$"), 1);
            const qsizetype end = lines.indexOf(QRegularExpression("^-+$"), items + 1);
            ASSERT_GT(end, items);
            for (qsizetype i = items + 1; i < end; ++i) {
                if (lines[i].startsWith("ITEM "))
                    printedLines.push_back(0);
                else
                    printedLines.back() = NumberOr0(lines[i].split(u' ', Qt::SkipEmptyParts).last());
            }
            for (qsizetype i = end + 1; i < lines.size() && !lines[i].startsWith("Cara Bayar"); ++i)
                totals[lines[i].section(u':', 0, 0).trimmed()] = NumberOr0(lines[i].section(u':', 1).trimmed());
            ASSERT_EQ(printedLines.size(), c.lines.size());
            const bool discounted = s.gdiskon != 0 || lineDiscounts != 0;
            EXPECT_EQ(totals.count("DISKON /VC"), discounted ? 1u : 0u);
            EXPECT_EQ(totals.count("PPN"), s.ppn != 0 ? 1u : 0u);
            EXPECT_EQ(totals.count("GRAND TOTAL"), discounted || s.ppn != 0 ? 1u : 0u);
            double printedSum = 0;
            for (size_t i = 0; i < c.lines.size(); ++i) {
                EXPECT_LT(std::abs(printedLines[i] - c.lines[i].subtotal), 1) << i;
                printedSum += printedLines[i];
            }
            const double dpp = totals["DPP"], diskon = totals["DISKON /VC"], ppn = totals["PPN"];
            const double grand = totals.count("GRAND TOTAL") ? totals["GRAND TOTAL"] : dpp - diskon + ppn;
            EXPECT_EQ(printedSum + lineDiscounts, dpp + (c.vatInPrices ? ppn : 0));
            EXPECT_EQ(dpp - diskon + ppn, grand);
            EXPECT_EQ(totals["DIBAYAR"] - totals["KEMBALI"], grand);
            EXPECT_LT(std::abs(dpp - (s.total1 + lineDiscounts)), 1);
            EXPECT_LT(std::abs(diskon - (s.gdiskon + lineDiscounts)), 1);
            EXPECT_LT(std::abs(ppn - s.ppn), 1);
            EXPECT_LT(std::abs(grand - total), 1);
            EXPECT_LT(std::abs(totals["DIBAYAR"] - s.dibayar), 1);
            EXPECT_LT(std::abs(totals["KEMBALI"] - s.kembali), 1);
        }
    }
}

// Whole receipts of sales stored as rows, against golden files.
class StoredReceiptTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddReceiptSale(*folder);
    }
};

// Through the source folder, not __FILE__: a compiler cache may make that path relative.
QString goldenPath(const QString& name) { return QStringLiteral(KV_TESTS_SOURCE_DIR "/core/golden/") + name; }

void expectGolden(const QString& name, const QByteArray& bytes)
{
    QFile f(goldenPath(name));
    if (qEnvironmentVariableIsSet("KV_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(f).absolutePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << name.toStdString();
    const QByteArray golden = f.readAll();
    EXPECT_EQ(bytes, golden) << name.toStdString() << "\n" << bytes.toStdString();
}

TEST_F(StoredReceiptTest, WholeReceiptsMatchTheirGoldenFiles)
{
    const std::optional<ReceiptSale> sale = LoadReceiptSale("1226010001");
    ASSERT_TRUE(sale);
    ASSERT_EQ(sale->lines.size(), 3u);
    const ReceiptTextRow text {"TOKO KELVORANT", "Jl. Merdeka 10", " ", "Terima kasih", " ", QString()};
    const DirectReceiptOptions on {true, "3", QByteArray("\x1b\x70\x30\x19\xfa\r\n"), QByteArray("\x1b\x64\x30\r\n")};
    const ReceiptScreen owing {"150,000.00", 150000, -12150, "n"};
    expectGolden("credit48.bin", ComposeDirectReceipt(ReceiptWidth::Columns48, *sale, owing, text, on));
    expectGolden("credit40.bin", ComposeDirectReceipt(ReceiptWidth::Columns40, *sale, owing, text, on));
    expectGolden("credit32.bin", ComposeDirectReceipt(ReceiptWidth::Columns32, *sale, owing, text, on));
    const ReceiptScreen noDebt {"0", 0, -12150, "n"};
    expectGolden(
        "nodrawer32.bin",
        ComposeDirectReceipt(ReceiptWidth::Columns32, *sale, noDebt, text, {false, "1", on.drawerLine, on.cutLine}));
}

TEST_F(StoredReceiptTest, ControlCharactersOfStoredNamesArePrintedAsQuestionMarks)
{
    // A name holding the drawer pulse (ESC p 0 25 250), a NUL, a TAB and a line break.
    const QString kick = QString::fromUtf16(u"Budi\x1bp0\x19\xfa", 9);
    folder->exec("UPDATE pelanggan SET nama = ? WHERE kode = 'P001'", {kick});
    folder->exec("UPDATE TDL_DETAILTRANSAKSI SET nama = ? WHERE nama = 'Telur'",
                 {QString::fromUtf16(u"Telur\0\tAyam\r\nKampung\x1b"
                                     u"d0",
                                     23)});
    const std::optional<ReceiptSale> sale = LoadReceiptSale("1226010001");
    ASSERT_TRUE(sale);
    ASSERT_EQ(sale->namap, kick);
    const QByteArray drawer("\x1b\x70\x30\x19\xfa\r\n"), cut("\x1b\x64\x30\r\n");
    const ReceiptTextRow text {"TOKO", " ", " ", "Terima kasih", " ", QString()};
    const QByteArray bytes
        = ComposeDirectReceipt(ReceiptWidth::Columns48, *sale, {"0", 0, -12150, "n"}, text, {true, "1", drawer, cut});
    expectGolden("controls48.bin", bytes);
    // The layout's own codes stand where they belong, once each; between them only text
    // and CR LF line ends.
    ASSERT_TRUE(bytes.startsWith(drawer));
    const qsizetype cutAt = bytes.indexOf(cut);
    ASSERT_GT(cutAt, 0);
    EXPECT_EQ(bytes.count(drawer), 1);
    EXPECT_EQ(bytes.count(cut), 1);
    QByteArray text8 = bytes.mid(drawer.size(), cutAt - drawer.size()) + bytes.mid(cutAt + cut.size());
    text8.replace("\r\n", "");
    for (const char c : text8) EXPECT_TRUE(uchar(c) >= 0x20 && uchar(c) != 0x7f) << int(uchar(c));
    EXPECT_TRUE(bytes.contains("Nama        : Budi?p0?\xfa\r\n"));
    EXPECT_TRUE(bytes.contains("Telur??Ayam??Kampung?d0\r\n"));
}

// A line's discount is taken off as the charge takes it, to whole rupiah with halves to
// the even neighbour: the printed lines of a sale the store wrote add up to its GRAND TOTAL.
class StoredReceiptRoundingTest : public ProgramFolderTest { };

TEST_F(StoredReceiptRoundingTest, PrintedLinesAddUpToTheGrandTotal)
{
    struct Case {
        double qty, price, percent;
        double charged;  // the line total the sale was charged
    };
    const Case cases[] = {
        {11, 12500, 12.5, 120312},  // 17,187.50 off: 17,188, not 120,313 printed
        {1, 35, 10, 31},  // 3.50 off: 4
        {3, 2500, 7, 6975},  // 525 off, whole
        {1, 25, 10, 23},  // 2.50 off: 2
        {2, 8250, 0, 16500},
    };
    coretest::AddShop(folder->db());
    std::vector<SaleDraft::Line> lines;
    double charged = 0, discounts = 0;
    for (const Case& c : cases) {
        SaleDraft::Line l = coretest::Line("A1", "SABUN", "PCS", c.qty, c.price, 1500);
        l.discountPercent = c.percent;
        l.total = c.charged;
        lines.push_back(l);
        charged += c.charged;
        discounts += c.qty * c.price - c.charged;
    }
    SaleDraft d = coretest::Draft("C1", "BUDI", lines, 0);
    d.payment.saleTotal = d.payment.due = d.payment.paid = charged;
    d.payment.change = 0;
    d.payment.totalDiscount = discounts;
    const SaleSaveResult saved = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
    ASSERT_TRUE(saved.ok()) << saved.message.text.toStdString();

    const std::optional<ReceiptSale> sale = LoadReceiptSale(saved.number);
    ASSERT_TRUE(sale);
    ASSERT_EQ(sale->lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(sale->lines[i].subtotal, cases[i].charged);
    }
    for (const ReceiptWidth width : {ReceiptWidth::Columns48, ReceiptWidth::Columns40, ReceiptWidth::Columns32}) {
        SCOPED_TRACE(int(width));
        const QStringList printed = QString::fromLatin1(ComposeDirectReceipt(width, *sale, {"0", 0, 0, "n"}, {}, {}))
                                        .split(QStringLiteral("\r\n"));
        QString grand;
        for (const QString& line : printed)
            if (line.contains(QStringLiteral("GRAND TOTAL"))) grand = line.section(u':', 1).trimmed();
        // Each line's last figure is its total.
        double sum = 0;
        for (const ReceiptLine& l : sale->lines) {
            const QStringList figures = ReceiptItemFigures(width, l);
            for (const QString& f : figures) EXPECT_TRUE(printed.contains(f));
            sum += NumberOr0(figures.last().split(u' ', Qt::SkipEmptyParts).last());
        }
        EXPECT_EQ(ReceiptAmount(sum), grand);
        EXPECT_EQ(grand, QStringLiteral("143,841"));
    }
    // The sale of the issue: 11 at 12,500 less 12.5 %, shown as 13 %.
    const QStringList issue = ReceiptItemFigures(ReceiptWidth::Columns48, sale->lines[0]);
    EXPECT_TRUE(issue.join(u' ').contains(QStringLiteral("13%"))) << issue.join(u'|').toStdString();
    EXPECT_TRUE(issue.last().endsWith(QStringLiteral(" 120,312"))) << issue.join(u'|').toStdString();
}

// Returns stored as the store stores them, of sales stored before, without VAT.
class StoredReturnReceiptTest : public coretest::SalesToReturnTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        coretest::AddShop(folder->db());
        folder->exec("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'statusppn'");
    }
    // The sale of `paid` against its lines, then all of it returned; the receipt as the
    // sales screen prints it once the return is saved: its receivables before, its change,
    // and whether the store booked the change as settling receivables.
    std::pair<ReceiptSale, ReceiptScreen> returned(std::vector<coretest::Sold> lines, double paid)
    {
        const QString number = store(sale("C1", lines, 0, 0, paid));
        std::vector<std::pair<int, double>> all;
        for (size_t i = 0; i < lines.size(); ++i) all.emplace_back(int(i), lines[i].qty);
        const SaleDraft back = returnOf(number, all);
        const SaleSaveResult r = SaleStore::Save(folder->db(), back, SaleSaveKind::Registered);
        EXPECT_TRUE(r.ok()) << r.message.text.toStdString();
        const std::optional<ReceiptSale> receipt = LoadReceiptSale(r.number);
        EXPECT_TRUE(receipt);
        const ReceiptScreen screen {FormatStandard(r.openReceivablesBefore), r.openReceivablesBefore,
                                    back.payment.change, r.changePaidReceivables ? "y" : "n"};
        return {receipt.value_or(ReceiptSale {}), screen};
    }
};

// A return without VAT or discount prints its GRAND TOTAL, the refund, at every width; the
// part of it that settles its sale's receivable stands as BAYAR HUTANG, the rest as paid
// out, and the paper adds up as printed.
TEST_F(StoredReturnReceiptTest, AReturnPrintsItsGrandTotalAndWhatItSettles)
{
    struct Case {
        const char* name;
        double paid;  // of the sale of 100,000
        const char *dibayar, *change;
        bool settles;
    };
    const Case cases[] = {
        {"paid in cash", 100000, "-100,000", "0", false},
        {"partly on account", 56000, "-56,000", "44,000", true},
        {"on account", 0, "0", "100,000", true},
    };
    const ReceiptTextRow text {"TOKO KELVORANT", " ", " ", "Terima kasih", " ", QString()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const auto [sale, screen] = returned({{"A1", 2, 25000}, {"C3", 1, 50000}}, c.paid);
        EXPECT_TRUE(sale.isReturn);
        EXPECT_EQ(screen.ctkSl, c.settles ? "y" : "n");
        EXPECT_DOUBLE_EQ(ReceivablesSettledBy(sale.KD_TRANSAKSI), c.settles ? 100000 - c.paid : 0);
        for (const ReceiptWidth width : {ReceiptWidth::Columns48, ReceiptWidth::Columns40, ReceiptWidth::Columns32}) {
            SCOPED_TRACE(int(width));
            const QByteArray bytes = ComposeDirectReceipt(width, sale, screen, text, {false, "0", {}, {}});
            if (c.paid == 56000) expectGolden(QStringLiteral("return%1.bin").arg(int(width)), bytes);
            std::map<QString, QString> totals;
            for (const QString& l : totalsOf(linesOf(bytes))) {
                if (l.startsWith("Cara Bayar")) break;
                totals[l.section(u':', 0, 0).trimmed()] = l.section(u':', 1).trimmed();
            }
            EXPECT_EQ(totals["DPP"], "-100,000");
            EXPECT_EQ(totals["GRAND TOTAL"], "-100,000");
            EXPECT_EQ(totals["DIBAYAR"], c.dibayar);
            EXPECT_EQ(totals.count("BAYAR HUTANG"), c.settles ? 1u : 0u);
            EXPECT_EQ(totals.count("KEMBALI"), c.settles ? 0u : 1u);
            EXPECT_EQ(totals[c.settles ? "BAYAR HUTANG" : "KEMBALI"], c.change);
            EXPECT_EQ(totals.size(), 4u);  // no discount, no VAT
        }
    }
    // A sale's paper keeps its layout: without VAT or discount, no GRAND TOTAL.
    const std::optional<ReceiptSale> sold = LoadReceiptSale(store(sale("C1", {{"A1", 1, 2000}}, 0, 0, 2000)));
    ASSERT_TRUE(sold);
    EXPECT_FALSE(sold->isReturn);
    EXPECT_FALSE(ComposeDirectReceipt(ReceiptWidth::Columns40, *sold, {"0", 0, 0, "n"}, text, {}).contains("GRAND"));
}

TEST_F(StoredReceiptTest, UnknownSaleAndMissingCustomerFindNothing)
{
    EXPECT_FALSE(LoadReceiptSale("9999999999"));
    EXPECT_FALSE(LoadReceiptSale("1226010001' OR '1'='1"));
    folder->exec("UPDATE TBL_TRANSAKSI SET kd_pelanggan = 'GONE'");
    EXPECT_FALSE(LoadReceiptSale("1226010001"));
}

TEST(ReceiptFile, WrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/cetak.txt");
    QString error;
    ASSERT_TRUE(WriteReceiptFile(path, QByteArray("first\r\n\xfa"), &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("first\r\n\xfa"));
    f.close();

    // A folder that cannot be made (a file stands in its place) refuses the write and says why.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(WriteReceiptFile(dir.filePath("blocker/cetak.txt"), "second", &error));
    EXPECT_FALSE(error.isEmpty());
}

// The receipt file is never written through a link (to a file, a folder or a device), and a
// FIFO, a device, a socket or a folder put under its name is never replaced: refused, saying
// why.
TEST(ReceiptFile, NeverThroughALinkNorOverWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    const oddpaths::NamedFilePlaces places(dir.path(), QStringLiteral(".txt"));
    for (const QString& s : places.skipped) std::printf("not made on this machine: %s\n", qPrintable(s));
    for (const auto& place : places.places) {
        SCOPED_TRACE(place.what.toStdString());
        const QByteArray before = places.state();
        QString error;
        EXPECT_FALSE(WriteReceiptFile(place.path, "receipt\r\n", &error));
        EXPECT_FALSE(error.isEmpty());
        if (place.node) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("Bukan berkas biasa"))) << error.toStdString();
        }
        EXPECT_EQ(places.state(), before);
    }
}

}  // namespace
