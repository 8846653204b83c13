// Every layout of the program filled with the widest values its fields and captions take
// (dates dd/MM/yyyy, 13-digit barcodes, amounts up to 999,999,999,999 and down to
// -999,999,999,999 (a return, a refund), unit prices up to 999,999,999, quantities from
// -99,999.999, the longest names and captions the entry boxes and fillers give): on paper no text is drawn below 75 %
// of its size, no two texts come closer than a blank, no figure is ever shortened, and a text of words is shortened
// (with "…") only where no room is left.
#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>
#include <iostream>

#include "ReportTestUtil.h"
#include "platform/Fonts.h"
#include "platform/NumberFormat.h"
#include "reports/ItemReports.h"
#include "reports/RankingReports.h"
#include "reports/SalesReports.h"

namespace {

const QString kCompany = QStringLiteral("PT SUMBER REJEKI MAKMUR SENTOSA ABADI JAYA");
const QDate kDate(2026, 12, 28);
const QString kCashier = QStringLiteral("ADMINISTRATOR GUDANG");  // 20, the longest user name
const QString kBarcode = QStringLiteral("8997121000151");
const double kAmount = 999999999999.0;  // the largest amount a report holds whole
const double kUnitPrice = 999999999.0;  // the largest unit price
const double kQuantity = -99999.999;  // the widest quantity

// The widest realistic value of a bound column; `sign` -1 for the round of negative amounts.
QVariant widest(const QString& column, double sign)
{
    const QString c = column.toLower();
    static const QHash<QString, QVariant> values = {
        {"barcode", kBarcode},
        {"kode", "BRG-00012345"},  // 12, the longest item code
        {"kd_transaksi", "1226019999"},
        {"nomor", "1226019999"},
        {"no_ref", "1226019999"},
        {"nama", QString("GULA PASIR KRISTAL PUTIH PREMIUM 1 KG ").repeated(3).left(100)},  // 100
        {"namap", "CV KARYA MANDIRI SENTOSA ABADI"},
        {"pelanggan", "CV KARYA MANDIRI SENTOSA ABADI"},
        {"kasir", kCashier},
        {"deskripsi_barang", "PERLENGKAPAN RUMAH TANGGA LAIN"},  // 30, the longest group name
        {"keterangan", "Kartu Kredit BCA 4556 7890 12"},
        {"keterangan1", "PT SUMBER MAKMUR"},
        {"ket", "Pemakaian Voucher Belanja"},
        {"satuan", "KARTON"},
        {"nunit", "KARTON"},
        {"simpan", "Hapus"},
        {"t1", "Sisa Piutang"},
        {"t2", "Pembayaran"},
        {"tanggal", kDate},
        {"tgl", kDate},
        {"jam", "23:59:59"},  // times are stored as text
        {"waktu", "23:59:59"},
        {"diskon", 100.0},
        {"jumlah", kQuantity},
        {"jual", kQuantity},
        {"beli", kQuantity},
        {"etalase", kQuantity},
        {"jumlah_akhir", kQuantity},
        {"jumlah_etalase", kQuantity},
        {"harga", kUnitPrice},
        {"harga_jual", kUnitPrice},
        {"harga_jual1", kUnitPrice},
        {"harga_jual2", kUnitPrice},
        {"jml_struk", 99999},
    };
    return values.value(c, sign * kAmount);
}

// A layout, the captions and visibility its filler gives, and what the paper must show.
struct Fill {
    QString layout;
    QString what;
    QHash<QString, QVariant> labels;
    QStringList shown;  // controls or sections made visible
    QHash<QString, QVariant> values;  // widest values of the layout's own, by column
};

std::vector<Fill> fills(double sign)
{
    std::vector<Fill> out;
    auto add = [&](const ReportRequest& r, const QString& what) {
        out.push_back({r.layout, what, r.labels, r.shown, {}});
        // The best-buy ranking's "total" counts rows (at most 32,767 in a run), not money.
        if (r.layout == QLatin1String("KMBarang4")) out.back().values.insert(QStringLiteral("total"), 32767.0);
        // The sales list's line discount is an amount (the receipt's a percentage).
        if (r.layout == QLatin1String("juallr")) out.back().values.insert(QStringLiteral("diskon"), sign * kAmount);
    };
    const SalesReportParams p {kDate, kDate, kCashier, true};
    for (const SalesReportSpec& s : SalesReportSpecs()) add(BuildSalesReportRequest(s, p, kCompany), s.button);
    for (RankingKind k : {RankingKind::Quantity, RankingKind::Value, RankingKind::BestBuy, RankingKind::CashierBestBuy})
        add(BuildRankingRequest(k, kDate, kDate, kCashier, kCompany), RankingLayout(k));
    const QDateTime now(kDate, QTime(23, 59, 59));
    for (const char* routine : {"itemList", "shelfStock", "receivablesTotal", "receivablesDetail",
                                "shelfLabelsThreePrices", "shelfLabelsOnePrice"})
        if (auto r = BuildListReportRequest(QLatin1String(routine), kCompany, now)) add(*r, QLatin1String(routine));
    const OptionChoice choice {QStringLiteral("k1"), QStringLiteral("Kode Pemasok"),
                               QStringLiteral("PT SUMBER MAKMUR SENTOSA ABADI")};
    for (OptionReport r : {OptionReport::Stock, OptionReport::StockCheck, OptionReport::ZeroStock,
                           OptionReport::TierLabels, OptionReport::SingleLabels})
        add(BuildOptionReportRequest(r, choice, true, kCompany, now), QStringLiteral("option report"));

    // The receipts, with the longest caption each row takes and every row shown.
    const QString amount = FormatStandard(sign * kAmount);
    const QString line = QStringLiteral("JL. JENDERAL SUDIRMAN NO. 123 BANDUNG");
    const QHash<QString, QVariant> receipt = {{"Label2", "1226019999"},
                                              {"Label4", kDate},
                                              {"Label39", QTime(23, 59, 59)},
                                              {"Label27", kCashier},
                                              {"Label47", "PLG-00012345"},
                                              {"Label6", "CV KARYA MANDIRI SENTOSA ABADI"},
                                              {"Label20", kCompany},
                                              {"Label21", line},
                                              {"Label14", "Telp. (022) 1234567 / 0812 3456 7890"},
                                              {"Label38", amount},
                                              {"Label12", "Terima Kasih Atas Kunjungan Anda"},
                                              {"Label13", "Barang yang sudah dibeli"},
                                              {"Label15", "tidak dapat ditukar / dikembalikan"},
                                              {"Label19", amount},
                                              {"Label50", "Sisa Limit"},
                                              {"Label52", amount},
                                              {"Label28", amount},
                                              {"Label53", amount},
                                              {"Label41", "|PPN|     DISC ITEM :"},
                                              {"Label45", amount},
                                              {"Label34", "TOTAL+PPN-DISC :"},
                                              {"Label37", amount},
                                              {"Label30", amount},
                                              {"Label31", "BAYAR HUTANG"},
                                              {"Label32", amount},
                                              {"Label49", "Kartu Kredit BCA 4556 7890 12"}};
    const QStringList receiptShown = {"Label53", "Label19", "Label9", "Label16", "Label25", "Label38", "Label18"};
    // (the debt-payment slip DataReport3 names its controls otherwise: its design captions below)
    for (const char* layout : {"DataReport2", "DataReportPrint80"})
        out.push_back({QLatin1String(layout), QStringLiteral("receipt"), receipt, receiptShown, {}});

    // The stock card counts quantities; the promo shelf label prints the normal price as typed.
    out.push_back({QStringLiteral("kmbarang"),
                   QStringLiteral("stock card"),
                   {},
                   {},
                   {{"masuk", kQuantity}, {"keluar", kQuantity}, {"sisa", kQuantity}}});
    out.push_back({QStringLiteral("dbrlabel1"),
                   QStringLiteral("promo label"),
                   {{"Label1", FormatStandard(kUnitPrice)}},
                   {QStringLiteral("Section2")},
                   {}});

    // Every other layout with its design captions.
    for (const QString& name : LayoutNames()) {
        const bool filled = std::any_of(
            out.begin(), out.end(), [&](const Fill& f) { return f.layout.compare(name, Qt::CaseInsensitive) == 0; });
        if (!filled) out.push_back({name, QStringLiteral("design"), {}, {}, {}});
    }
    return out;
}

// An amount, quantity, date, time, number or code: a text with a digit, but no words.
bool isFigure(const QString& text)
{
    static const QRegularExpression digit(QStringLiteral("\\d")), words(QStringLiteral("\\p{L}.*\\s|\\s.*\\p{L}"));
    return text.contains(digit) && !text.trimmed().contains(words);
}

QString withoutBlanks(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

// The PDF's text in the order it was drawn, every blank and line break taken out: each
// text drawn is then one unbroken run, however small its type (pdftotext may break a word
// of small type with a blank).
QString drawnText(const ReportDocument& doc)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fit.pdf"));
    doc.writePdf(path);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    if (!p.waitForFinished(kHangMs) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return {};
    }
    return withoutBlanks(QString::fromUtf8(p.readAllStandardOutput()));
}

}  // namespace

TEST(ReportFit, TooWideShrinksToThreeQuartersThenGrowsIntoFreeRoomThenIsShortenedVisibly)
{
    // A left-aligned name and a right-aligned amount on one line; each row one case.
    auto layout = InlineLayout(R"({"name": "Fit", "width": 3000, "paper": {"width_mm": 80, "height_mm": 100},
      "sections": [{"name": "Section1", "kind": "detail", "height": 300, "controls": [
        {"name": "txtNama", "kind": "field", "rect": [0, 0, 1200, 280], "column": "nama"},
        {"name": "txtJumlah", "kind": "field", "rect": [2400, 0, 600, 280], "align": "right", "column": "jumlah",
         "format": "#,##0.00"}]}]})");
    Report r(layout);
    const QString tooLong = QStringLiteral("GULA PASIR KRISTAL PUTIH PREMIUM KEMASAN EKONOMIS 1KG");
    r.SetData(Rows({"nama", "jumlah"},
                   {{"GULA PASIR 1KG", 1.0},  // a little too wide: smaller, in its box
                    {"GULA PASIR KRISTAL PUTIH 1KG", 1.0},  // grows up to the amount
                    {"GULA PASIR KRISTAL PUTIH 1KG", 12345.0},  // both grow
                    {tooLong, 123456789012.0}}));  // the name shortened, not the figure
    const auto doc = r.Snapshot();
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setResolution(600);
    const double k = 600.0 / 1440, left = 288 * k;
    const double blank = QFontMetricsF(DesignFont(QStringLiteral("Arial"), 8.25), &device).horizontalAdvance(' ');
    const QString paper = drawnText(*doc);
    ASSERT_EQ(doc->page(0).size(), 4u);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const auto t = doc->placeTexts(doc->page(0)[row], 0, 600, &device);
        ASSERT_EQ(t.size(), 2u);
        const auto& name = t[0].control == 0 ? t[0] : t[1];
        const auto& amount = t[0].control == 0 ? t[1] : t[0];
        EXPECT_TRUE(paper.contains(withoutBlanks(name.text)));
        EXPECT_TRUE(paper.contains(withoutBlanks(amount.text)));
        EXPECT_NEAR(name.rect.left(), left, 0.01);  // alignment kept
        EXPECT_NEAR(amount.rect.right(), left + 3000 * k, 0.01);
        EXPECT_GE(amount.rect.left() - name.rect.right(), blank - 0.01);  // a blank apart
        EXPECT_GE(name.font.pointSizeF(), 8.25 * 0.75);
        EXPECT_GE(amount.font.pointSizeF(), 8.25 * 0.75);
        EXPECT_EQ(amount.text, FormatNumber(doc->data().rows[row][1].toDouble(), QStringLiteral("#,##0.00")));
        if (row == 0) {
            EXPECT_LT(name.font.pointSizeF(), 8.25);
            EXPECT_LE(name.rect.right(), left + 1200 * k);
        } else {
            EXPECT_GT(name.rect.right(), left + 1200 * k);
        }
        if (row == 3) {
            EXPECT_EQ(name.font.pointSizeF(), 8.25 * 0.75);
            EXPECT_TRUE(name.text.endsWith(QChar(0x2026))) << name.text.toStdString();
            EXPECT_TRUE(tooLong.startsWith(name.text.chopped(1))) << name.text.toStdString();
        } else {
            EXPECT_EQ(name.text, doc->data().rows[row][0].toString());
        }
    }
}

// Figures (amounts, quantities, codes) take their room before the names beside them: a
// name that fits its box still gives room to a figure too wide for its own, and is
// shortened only when every figure on its line is whole, keeping its first characters; a
// figure at the page's edge grows away from its alignment when that is the only room.
TEST(ReportFit, FiguresTakeTheirRoomFromTheNamesBesideThem)
{
    auto layout = InlineLayout(R"({"name": "Fig", "width": 2712, "paper": {"width_mm": 58, "height_mm": 100},
      "sections": [{"name": "Section1", "kind": "detail", "height": 600, "controls": [
        {"name": "txtNama", "kind": "field", "rect": [0, 0, 1264, 240], "column": "nama"},
        {"name": "txtJumlah", "kind": "field", "rect": [1272, 0, 432, 240], "align": "right", "column": "jumlah"},
        {"name": "txtTotal", "kind": "field", "rect": [1734, 0, 978, 240], "align": "right", "column": "total",
         "format": "#,##0.00"},
        {"name": "txtPpn", "kind": "field", "rect": [0, 300, 700, 240], "align": "right", "column": "ppn",
         "format": "#,##0.00"},
        {"name": "lblTotal", "kind": "label", "rect": [720, 300, 640, 240], "align": "right", "caption": "TOTAL : "}]}]})");
    Report r(layout);
    const QString longName = QStringLiteral("GULA PASIR KRISTAL PUTIH PREMIUM KEMASAN EKONOMIS 1KG");
    r.SetData(Rows({"nama", "jumlah", "total", "ppn"},
                   {{"MINYAK GORENG", 123.456, 1000.0, 0.0},  // the name fits its box, the quantity not
                    {longName, -99999.999, 999999999999.0, 999999999999.0}}));  // no room for the name
    const auto doc = r.Snapshot();
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setResolution(600);
    const double k = 600.0 / 1440, left = 288 * k;
    const QString paper = drawnText(*doc);
    ASSERT_EQ(doc->page(0).size(), 2u);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const auto texts = doc->placeTexts(doc->page(0)[row], 0, 600, &device);
        QHash<QString, ReportDocument::PlacedText> byName;
        for (const auto& t : texts) byName.insert(doc->layout().sections[0].controls[t.control].name, t);
        for (const char* figure : {"txtJumlah", "txtTotal", "txtPpn"}) {
            const QString name = QLatin1String(figure);
            const auto& c = doc->layout().sections[0].controls[byName.value(name).control];
            EXPECT_EQ(byName.value(name).text, doc->controlText(c, doc->page(0)[row], 0)) << figure;
            // The tax's line steps down below 75 % where its caption would vanish beside it.
            const bool stepped = row == 1 && name == QLatin1String("txtPpn");
            EXPECT_GE(byName.value(name).font.pointSizeF(), 8.25 * (stepped ? 0.6 : 0.75)) << figure;
        }
        const auto name = byName.value(QStringLiteral("txtNama"));
        EXPECT_TRUE(paper.contains(withoutBlanks(name.text)));
        EXPECT_LE(name.rect.right(), byName.value(QStringLiteral("txtJumlah")).rect.left());
        if (row == 0) {
            EXPECT_EQ(name.text, QStringLiteral("MINYAK GORENG"));
            EXPECT_EQ(byName.value(QStringLiteral("lblTotal")).text, QStringLiteral("TOTAL : "));
        } else {
            // Shortened, at the floor, after its first four characters at least.
            EXPECT_TRUE(name.text.endsWith(QChar(0x2026))) << name.text.toStdString();
            EXPECT_GE(name.text.trimmed().size(), 5) << name.text.toStdString();
            EXPECT_TRUE(longName.startsWith(name.text.chopped(1)));
            // The tax at the page's left edge grew to the right, over its caption's room.
            const auto ppn = byName.value(QStringLiteral("txtPpn"));
            EXPECT_NEAR(ppn.rect.left(), left, 0.5);
            EXPECT_GT(ppn.rect.right(), left + 700 * k);
            // Its caption, whole, after it.
            EXPECT_EQ(byName.value(QStringLiteral("lblTotal")).text, QStringLiteral("TOTAL : "));
            EXPECT_GE(byName.value(QStringLiteral("lblTotal")).rect.left(), ppn.rect.right());
        }
    }
}

// A caption between two figures keeps enough room to be read: where the figures at three
// quarters of their size would leave it less than its first characters (the receipt's
// "TOTAL : " between the tax and the gross amount at their negative limit, on 58 mm paper),
// the line steps down together as far as the caption needs to be whole, to no less than
// 60 %, where a caption too long to be whole keeps its first characters; a line that fits
// stays at 75 % and above.
TEST(ReportFit, ACaptionBetweenFiguresStepsDownWithThemBeforeItVanishes)
{
    auto layout = InlineLayout(R"({"name": "Cap", "width": 2595, "paper": {"width_mm": 58, "height_mm": 297},
      "sections": [{"name": "Section1", "kind": "detail", "height": 300, "controls": [
        {"name": "txtPpn", "kind": "field", "rect": [0, 72, 720, 240], "align": "right", "column": "ppn",
         "format": "#,##0.00", "font": {"family": "Arial", "size": 8.25, "underline": true}},
        {"name": "txtCaption", "kind": "field", "rect": [720, 72, 645, 240], "align": "right", "column": "caption"},
        {"name": "txtTotal", "kind": "field", "rect": [1368, 72, 1152, 240], "align": "right", "column": "total",
         "format": "#,##0.00"}]}]})");
    struct Case {
        const char* what;
        const char* caption;
        double ppn, total;
        bool stepped;  // the line drawn below 75 %
        bool whole;  // the caption drawn whole
    };
    const Case cases[] = {
        {"everyday amounts", "TOTAL : ", 1800, 20000, false, true},
        {"the positive limit", "TOTAL : ", 999999999999.0, 999999999999.0, true, true},
        {"the negative limit", "TOTAL : ", -999999999999.0, -999999999999.0, true, true},
        {"a long caption", "TOTAL PEMBAYARAN SETELAH DISKON : ", -999999999999.0, -999999999999.0, true, false},
    };
    std::vector<QVariantList> rows;
    for (const Case& c : cases) rows.push_back({c.ppn, QString::fromLatin1(c.caption), c.total});
    Report r(layout);
    r.SetData(Rows({"ppn", "caption", "total"}, rows));
    const auto doc = r.Snapshot();
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setResolution(600);
    const QString paper = drawnText(*doc);
    ASSERT_EQ(doc->page(0).size(), std::size(cases));
    for (size_t row = 0; row < std::size(cases); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.what);
        const auto& band = doc->page(0)[row];
        QHash<QString, ReportDocument::PlacedText> byName;
        for (const auto& t : doc->placeTexts(band, 0, 600, &device))
            byName.insert(doc->layout().sections[0].controls[t.control].name, t);
        ASSERT_EQ(byName.size(), 3);
        const auto caption = byName.value(QStringLiteral("txtCaption"));
        const QString full = QString::fromLatin1(c.caption);
        for (const auto& t : byName) {
            const auto& control = doc->layout().sections[0].controls[t.control];
            const QString text = doc->controlText(control, band, 0);
            if (control.name != QLatin1String("txtCaption")) {
                EXPECT_EQ(t.text, text);  // figures whole
            }
            EXPECT_TRUE(paper.contains(withoutBlanks(t.text))) << t.text.toStdString();
            EXPECT_GE(t.font.pointSizeF(), 8.25 * 0.6 - 1e-9) << control.name.toStdString();
            if (!c.stepped) {
                EXPECT_GE(t.font.pointSizeF(), 8.25 * 0.75 - 1e-9) << control.name.toStdString();
            }
        }
        if (c.stepped) {
            EXPECT_LT(caption.font.pointSizeF(), 8.25 * 0.75);
        }
        // A blank apart, left to right: the tax, the caption, the amount.
        const double blank = QFontMetricsF(caption.font, &device).horizontalAdvance(' ');
        EXPECT_GE(caption.rect.left() - byName.value(QStringLiteral("txtPpn")).rect.right(), blank - 0.01);
        EXPECT_GE(byName.value(QStringLiteral("txtTotal")).rect.left() - caption.rect.right(), blank - 0.01);
        if (c.whole) {
            EXPECT_EQ(caption.text, full);
        } else {
            // Shortened, keeping its first characters.
            EXPECT_TRUE(caption.text.endsWith(QChar(0x2026))) << caption.text.toStdString();
            EXPECT_GE(caption.text.chopped(1).trimmed().size(), 4) << caption.text.toStdString();
        }
    }
}

// Every layout filled with its widest values, once with amounts at their positive and once
// at their negative limit: on paper no text is drawn below 75 % of its size (but on the one
// line stepped down so that its caption stays readable), no two texts come closer than a
// blank, and every text is whole or, where no room is left on the paper even at 75 %,
// shortened visibly: what is drawn is the text's first characters at least and "…". The
// shortened texts are listed in the test's output.
TEST(ReportFit, EveryLayoutShowsItsWidestValuesWholeReadableAndApart)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);  // measures as the PDF does
    device.setResolution(600);
    QStringList shortened, stepped;
    std::vector<std::pair<Fill, double>> rounds;
    for (const double sign : {1.0, -1.0})
        for (Fill& f : fills(sign)) rounds.emplace_back(std::move(f), sign);
    for (const auto& [f, sign] : rounds) {
        SCOPED_TRACE((f.layout + QStringLiteral(" (") + f.what + (sign < 0 ? QStringLiteral(", negative") : QString())
                      + QLatin1Char(')'))
                         .toStdString());
        Report r(LoadLayout(f.layout));
        auto control = [&r](const QString& name) -> ReportControl* {
            for (int i = 1; i <= int(r.state().sections.size()); ++i)
                if (ReportControl* c = r.Section(i).findControl(name)) return c;
            return nullptr;
        };
        for (auto it = f.labels.cbegin(); it != f.labels.cend(); ++it)
            if (ReportControl* c = control(it.key())) c->SetCaption(it.value());
        for (const QString& n : f.shown) {
            if (ReportControl* c = control(n))
                c->SetVisible(true);
            else
                r.Section(n).SetVisible(true);
        }
        // Two rows: every band, group header and footer, and sums.
        ReportData data;
        for (const auto& s : r.state().sections) {
            for (const QString& g : s.groupColumns)
                if (!data.columns.contains(g, Qt::CaseInsensitive)) data.columns << g;
            for (const auto& c : s.controls)
                if (!c.column.isEmpty() && !data.columns.contains(c.column, Qt::CaseInsensitive))
                    data.columns << c.column;
        }
        // The second row's figures are 0, so that a sum is the widest value too.
        QVariantList row, zeros;
        for (const QString& c : data.columns) {
            const QVariant v = f.values.value(c.toLower(), widest(c, sign));
            row << v;
            zeros << (v.typeId() == QMetaType::Double ? QVariant(0.0) : v);
        }
        data.rows = {row, zeros};
        r.SetData(std::move(data));
        const auto doc = r.Snapshot();
        const QString paper = drawnText(*doc);

        for (int page = 0; page < doc->pageCount(); ++page) {
            struct Drawn {
                QString what;
                QRectF rect;
                double blank;
            };
            std::vector<Drawn> drawn;
            for (const auto& band : doc->page(page)) {
                const auto& controls = doc->layout().sections[band.section].controls;
                for (const auto& t : doc->placeTexts(band, page, 600, &device)) {
                    const ReportControl& c = controls[t.control];
                    const QString name = c.name;
                    const QString full = doc->controlText(c, band, page);
                    EXPECT_EQ(QFontInfo(t.font).family(), t.font.family()) << name.toStdString();
                    const double designed = c.font ? c.font->points : doc->layout().font.points;
                    EXPECT_GE(t.font.pointSizeF(), designed * 0.6 - 1e-9)
                        << name.toStdString() << " \"" << t.text.toStdString() << "\" drawn at " << t.font.pointSizeF()
                        << " pt of " << designed;
                    if (t.font.pointSizeF() < designed * 0.75 - 1e-9)
                        stepped << QStringLiteral("%1%2.%3").arg(
                            f.layout, sign < 0 ? QStringLiteral(" (negative)") : QString(), name);
                    if (t.text.endsWith(QChar(0x2026)) && !full.endsWith(QChar(0x2026))) {
                        EXPECT_FALSE(isFigure(full)) << name.toStdString() << ": the figure \"" << full.toStdString()
                                                     << "\" is shortened to \"" << t.text.toStdString() << "\"";
                        shortened << QStringLiteral("%1.%2: \"%3\"").arg(f.layout, name, t.text);
                        // Never less than its first characters: a bare "…" cannot be read.
                        EXPECT_GE(t.text.chopped(1).trimmed().size(), full.trimmed().left(4).trimmed().size())
                            << name.toStdString() << ": \"" << full.toStdString() << "\" is shortened to \""
                            << t.text.toStdString() << "\"";
                        EXPECT_TRUE(full.trimmed().startsWith(t.text.chopped(1).trimmed())) << name.toStdString();
                        EXPECT_TRUE(paper.contains(withoutBlanks(t.text)));
                    } else {
                        // The value or caption, as formatted, is on the paper whole.
                        EXPECT_TRUE(paper.contains(withoutBlanks(full)))
                            << name.toStdString() << " lost characters of \"" << full.toStdString() << "\"";
                    }
                    QFont designedFont = t.font;
                    designedFont.setPointSizeF(designed);
                    const double blank = QFontMetricsF(designedFont, &device).horizontalAdvance(QLatin1Char(' '));
                    for (const Drawn& other : drawn) {
                        // Lines may share the top and bottom of their fonts' height
                        // (accents, descenders), not more.
                        const double slack = 0.15 * std::min(other.rect.height(), t.rect.height());
                        const double shared
                            = std::min(other.rect.bottom(), t.rect.bottom()) - std::max(other.rect.top(), t.rect.top());
                        if (shared <= 2 * slack) continue;
                        const double gap
                            = std::max(other.rect.left() - t.rect.right(), t.rect.left() - other.rect.right());
                        EXPECT_GE(gap, std::min(blank, other.blank) - 0.5)
                            << name.toStdString() << " \"" << t.text.toStdString() << "\" is closer than a blank to "
                            << other.what.toStdString();
                    }
                    drawn.push_back({name + QStringLiteral(" \"") + t.text + QLatin1Char('"'), t.rect, blank});
                }
            }
        }
        if (f.layout == QLatin1String("KMBarang4")) {
            EXPECT_TRUE(paper.contains(kBarcode));
        }
    }
    // Below three quarters only the line whose caption would otherwise vanish, stepped down
    // together.
    stepped.removeDuplicates();
    EXPECT_EQ(stepped.join(QStringLiteral(", ")).toStdString(),
              "DataReport2.Label28, DataReport2.Label53, DataReport2.Label33, DataReport2 (negative).Label28, "
              "DataReport2 (negative).Label53, DataReport2 (negative).Label33");
    shortened.removeDuplicates();
    std::cout << "Texts shortened with \"…\" (" << shortened.size() << "):\n";
    for (const QString& s : shortened) std::cout << "  " << s.toStdString() << "\n";
}

// The texts the rankings, the reprint, the debt-payment slip and the voucher sales print at
// their longest values where their page has room: each whole, at no less than three quarters of its
// size, and a caption at the size of the value beside it (the slip's "No.Trans." and
// "Pelanggan", the reprint's date beside "Tgl Trans."). A ranking's name, and a voucher
// sale's customer, has a line of its own; the reprint's rows of "=" signs both stand whole.
TEST(ReportFit, RankingReprintAndSlipTextsKeepTheirSizeWhereThePageHasRoom)
{
    const QString name = QStringLiteral("Beras Pandan Wangi Super Premium 5 kg");
    const QString equals = QStringLiteral("=================");
    struct Checked {
        const char* control;
        const char* beside;  // drawn no smaller than this one; empty: none
    };
    struct Case {
        const char* layout;
        QHash<QString, QVariant> labels;
        QStringList shown, hidden;
        ReportData data;
        std::vector<Checked> checked;
    };
    const Case cases[] = {
        {"DataReport3",
         {{"Label13", "1226019999"},
          {"Label6", "Warung Bu Sari"},
          {"Label4", FormatStandard(kAmount)},
          {"Label7", FormatStandard(kAmount)},
          {"Label8", FormatStandard(-kAmount)}},
         {},
         {},
         {},
         {{"Label1", "Label13"}, {"Label5", "Label13"}, {"Label13", ""}, {"Label6", ""}}},
        {"DataReport2",
         {{"Label2", "1226019999"},
          {"Label4", kDate},
          {"Label39", "23:59:59"},
          {"Label6", "Warung Bu Sari"},
          {"Label28", FormatStandard(kAmount)},
          {"Label34", equals},
          {"Label37", equals},
          {"Label30", FormatStandard(kAmount)},
          {"Label32", FormatStandard(-kAmount)}},
         {"Label18"},
         {"Label41", "Label45"},
         Rows({"nama", "jumlah", "harga", "diskon", "subtotal"}, {{name, 2.0, 3000.0, QVariant(), 6000.0}}),
         {{"Label4", "Label3"}, {"Label39", ""}, {"Label34", ""}, {"Label37", ""}, {"Text2", ""}}},
        {"KMBarang2",
         {},
         {},
         {},
         Rows({"nama", "beli", "jual", "satuan"}, {{name, kQuantity, kQuantity, "KARTON"}}),
         {{"Txt12", ""}, {"Txt13", ""}, {"Txt14", ""}, {"Txt15", ""}}},
        {"KMBarang3",
         {},
         {},
         {},
         Rows({"nama", "jual", "total"}, {{name, kQuantity, kAmount}}),
         {{"Txt11", ""}, {"Txt12", ""}, {"Txt13", ""}}},
        {"JualVoucher",
         {},
         {},
         {},
         Rows({"KD_TRANSAKSI", "nama", "voucher"}, {{"1226019999", "Warung Bu Sari", kAmount}}),
         {{"Text1", ""}, {"Text3", ""}, {"Text4", ""}}},
        {"JualVoucher2",
         {},
         {},
         {},
         Rows({"KD_TRANSAKSI", "nama", "voucher"}, {{"1226019999", "Warung Bu Sari", kAmount}}),
         {{"Text1", ""}, {"Text3", ""}, {"Text4", ""}}},
        {"KMBarang4",
         {},
         {},
         {},
         Rows({"nama", "barcode", "total", "jual", "etalase"},
              {{name, "8991234567890", 32767.0, kQuantity, kQuantity}}),
         {{"Txt12", ""}, {"Txt13", ""}, {"Txt14", ""}, {"Txt16", ""}, {"Txt17", ""}}},
    };
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setResolution(600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Report r(LoadLayout(QLatin1String(c.layout)));
        auto control = [&r](const QString& n) -> ReportControl* {
            for (int i = 1; i <= int(r.state().sections.size()); ++i)
                if (ReportControl* found = r.Section(i).findControl(n)) return found;
            return nullptr;
        };
        for (auto it = c.labels.cbegin(); it != c.labels.cend(); ++it) control(it.key())->SetCaption(it.value());
        for (const QString& n : c.shown) control(n)->SetVisible(true);
        for (const QString& n : c.hidden) control(n)->SetVisible(false);
        r.SetData(c.data);
        const auto doc = r.Snapshot();
        struct Drawn {
            QString full;
            ReportDocument::PlacedText placed;
            double designed;
        };
        QHash<QString, Drawn> drawn;
        for (const auto& band : doc->page(0)) {
            const auto& controls = doc->layout().sections[band.section].controls;
            for (const auto& t : doc->placeTexts(band, 0, 600, &device)) {
                const ReportControl& rc = controls[t.control];
                drawn.insert(rc.name,
                             {doc->controlText(rc, band, 0).trimmed(), t,
                              rc.font ? rc.font->points : doc->layout().font.points});
            }
        }
        for (const Checked& k : c.checked) {
            SCOPED_TRACE(k.control);
            ASSERT_TRUE(drawn.contains(QLatin1String(k.control)));
            const Drawn& d = drawn[QLatin1String(k.control)];
            EXPECT_EQ(d.placed.text.trimmed().toStdString(), d.full.toStdString());
            EXPECT_GE(d.placed.font.pointSizeF(), FitFloorPoints(d.designed) - 1e-9);
            if (*k.beside) {
                ASSERT_TRUE(drawn.contains(QLatin1String(k.beside)));
                EXPECT_GE(d.placed.font.pointSizeF(), drawn[QLatin1String(k.beside)].placed.font.pointSizeF() - 1e-9)
                    << "beside " << k.beside;
            }
        }
    }
}

// A customer's name where the amounts leave it no room beside them has a line of its own:
// on every row of the sales list without detail, whatever its total, and on the debt-payment
// slip, the name prints whole, at the size of the figures of its page, and ends within the
// amounts' right edge (and the slip's rule above its last amount).
TEST(ReportFit, ACustomersNameStandsWholeAtItsFiguresSizeWithinTheirEdge)
{
    const QString name = QStringLiteral("Koperasi Karyawan Sejahtera");  // the sample's longest
    struct Case {
        const char* layout;
        QHash<QString, QVariant> labels;
        ReportData data;
        const char* name;  // the control printing the name
        QStringList figures;  // the values it must match in size
        QStringList amounts;  // the right-aligned amounts whose right edge it must not pass
        const char* rule;  // a line the name must not pass, or empty
    };
    const Case cases[] = {
        {"JualT",
         {},
         Rows({"KD_TRANSAKSI", "tanggal", "total", "nama"},
              {{"019999", kDate, kAmount, name},
               {"010001", kDate, 10000.0, name},
               {"010002", kDate, -kAmount, QStringLiteral("Warung Bu Sari")}}),
         "Text3",
         {"Text4"},
         {"Text4"},
         ""},
        {"DataReport3",
         {{"Label13", "1226019999"},
          {"Label6", name},
          {"Label4", FormatStandard(kAmount)},
          {"Label7", FormatStandard(kAmount)},
          {"Label8", FormatStandard(-kAmount)}},
         {},
         "Label6",
         {"Label13", "Label4", "Label7"},
         {"Label4", "Label7"},
         "Line2"},
    };
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setResolution(600);
    const double k = 600.0 / 1440;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Report r(LoadLayout(QLatin1String(c.layout)));
        for (auto it = c.labels.cbegin(); it != c.labels.cend(); ++it)
            r.Section(QStringLiteral("Section2")).Control(it.key()).SetCaption(it.value());
        r.SetData(c.data);
        const auto doc = r.Snapshot();
        const QString paper = drawnText(*doc);
        int names = 0;
        for (const auto& band : doc->page(0)) {
            const ReportSection& section = doc->layout().sections[band.section];
            QHash<QString, ReportDocument::PlacedText> byName;
            for (const auto& t : doc->placeTexts(band, 0, 600, &device))
                byName.insert(section.controls[t.control].name, t);
            if (!byName.contains(QLatin1String(c.name))) continue;
            ++names;
            SCOPED_TRACE(band.row);
            const auto placed = byName.value(QLatin1String(c.name));
            const QString full = doc->controlText(section.Control(QLatin1String(c.name)), band, 0);
            EXPECT_EQ(placed.text.toStdString(), full.toStdString());
            EXPECT_TRUE(paper.contains(withoutBlanks(full)));
            for (const QString& figure : c.figures) {
                ASSERT_TRUE(byName.contains(figure)) << figure.toStdString();
                const auto& f = byName[figure];
                EXPECT_GE(placed.font.pointSizeF(), f.font.pointSizeF() - 1e-9) << "beside " << figure.toStdString();
            }
            for (const QString& amount : c.amounts) {
                ASSERT_TRUE(byName.contains(amount)) << amount.toStdString();
                EXPECT_LE(placed.rect.right(), byName[amount].rect.right() + 0.5) << "past " << amount.toStdString();
            }
            if (*c.rule) {
                const ReportControl& rule = section.Control(QLatin1String(c.rule));
                EXPECT_LE(placed.rect.right(), (doc->layout().marginLeft + rule.left + rule.width) * k + 0.5);
            }
        }
        EXPECT_EQ(names, std::max<int>(1, int(c.data.rows.size())));
    }
}
