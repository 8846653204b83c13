// Every layout of the program filled with the widest values its fields and captions take
// (dates dd/MM/yyyy, 13-digit barcodes, amounts of 15 significant digits, the longest names
// and captions the entry boxes and fillers give): on paper no text loses a character and
// no two texts overlap.
#include <QBuffer>
#include <QFontInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>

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
const double kAmount = -1234567890123.45;  // 15 significant digits, and the sign

// The widest realistic value of a bound column.
QVariant widest(const QString& column)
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
        {"jam", QTime(23, 59, 59)},
        {"waktu", QTime(23, 59, 59)},
        {"diskon", 100.0},
        {"jumlah", -99999.999},
        {"jual", -99999.999},
        {"beli", -99999.999},
        {"etalase", -99999.999},
        {"jumlah_akhir", -99999.999},
        {"jumlah_etalase", -99999.999},
        {"jml_struk", 99999},
    };
    return values.value(c, kAmount);
}

// A layout, the captions and visibility its filler gives, and what the paper must show.
struct Fill {
    QString layout;
    QString what;
    QHash<QString, QVariant> labels;
    QStringList shown;
};

std::vector<Fill> fills()
{
    std::vector<Fill> out;
    auto add = [&](const ReportRequest& r, const QString& what) {
        out.push_back({r.layout, what, r.labels, r.shown});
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
    const QString amount = FormatStandard(kAmount);
    const QString line = QStringLiteral("JL. JENDERAL SUDIRMAN NO. 123 BANDUNG");
    const QHash<QString, QVariant> receipt = {
        {"Label2", "1226019999"}, {"Label4", kDate}, {"Label39", QTime(23, 59, 59)}, {"Label27", kCashier},
        {"Label47", "PLG-00012345"}, {"Label6", "CV KARYA MANDIRI SENTOSA ABADI"}, {"Label20", kCompany},
        {"Label21", line}, {"Label14", "Telp. (022) 1234567 / 0812 3456 7890"}, {"Label38", amount},
        {"Label12", "Terima Kasih Atas Kunjungan Anda"}, {"Label13", "Barang yang sudah dibeli"},
        {"Label15", "tidak dapat ditukar / dikembalikan"}, {"Label19", amount}, {"Label50", "Sisa Limit"},
        {"Label52", amount}, {"Label28", amount}, {"Label53", amount}, {"Label41", "|PPN|     DISC ITEM :"},
        {"Label45", amount}, {"Label34", "TOTAL+PPN-DISC :"}, {"Label37", amount}, {"Label30", amount},
        {"Label31", "BAYAR HUTANG"}, {"Label32", amount}, {"Label49", "Kartu Kredit BCA 4556 7890 12"}};
    const QStringList receiptShown = {"Label53", "Label19", "Label9", "Label16", "Label25", "Label38", "Label18"};
    for (const char* layout : {"DataReport2", "DataReportPrint80", "DataReport3"})
        out.push_back({QLatin1String(layout), QStringLiteral("receipt"), receipt, receiptShown});

    // Every other layout with its design captions.
    for (const QString& name : LayoutNames()) {
        const bool filled = std::any_of(out.begin(), out.end(),
                                        [&](const Fill& f) { return f.layout.compare(name, Qt::CaseInsensitive) == 0; });
        if (!filled) out.push_back({name, QStringLiteral("design"), {}, {}});
    }
    return out;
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
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return {};
    }
    return withoutBlanks(QString::fromUtf8(p.readAllStandardOutput()));
}

}  // namespace

TEST(ReportFit, TooWideShrinksInItsBoxThenGrowsIntoFreeRoomKeepingItsAlignment)
{
    // A left-aligned name and a right-aligned amount on one line; each row one case.
    auto layout = InlineLayout(R"({"name": "Fit", "width": 3000, "paper": {"width_mm": 80, "height_mm": 100},
      "sections": [{"name": "Section1", "kind": "detail", "height": 300, "controls": [
        {"name": "txtNama", "kind": "field", "rect": [0, 0, 1200, 280], "column": "nama"},
        {"name": "txtJumlah", "kind": "field", "rect": [2400, 0, 600, 280], "align": "right", "column": "jumlah",
         "format": "#,##0.00"}]}]})");
    Report r(layout);
    r.SetData(Rows({"nama", "jumlah"}, {{"GULA PASIR 1KG", 1.0},  // a little too wide: smaller, in its box
                                        {"GULA PASIR KRISTAL PUTIH 1KG", 1.0},  // grows up to the amount
                                        {"GULA PASIR KRISTAL PUTIH 1KG", 123456789012.0}}));  // both grow
    const auto doc = r.Snapshot();
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setResolution(600);
    const double k = 600.0 / 1440, left = 288 * k;
    const QString paper = drawnText(*doc);
    ASSERT_EQ(doc->page(0).size(), 3u);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const auto t = doc->placeTexts(doc->page(0)[row], 0, 600, &device);
        ASSERT_EQ(t.size(), 2u);
        const auto& name = t[0].control == 0 ? t[0] : t[1];
        const auto& amount = t[0].control == 0 ? t[1] : t[0];
        EXPECT_TRUE(paper.contains(withoutBlanks(name.text)));
        EXPECT_TRUE(paper.contains(withoutBlanks(amount.text)));
        EXPECT_NEAR(name.rect.left(), left, 0.01);  // alignment kept
        EXPECT_NEAR(amount.rect.right(), left + 3000 * k, 0.01);
        EXPECT_LE(name.rect.right(), amount.rect.left());
        if (row == 0) {
            EXPECT_LT(name.font.pointSizeF(), 8.25);
            EXPECT_GE(name.font.pointSizeF(), FitFloorPoints(8.25));
            EXPECT_LE(name.rect.right(), left + 1200 * k);
        } else {
            EXPECT_GT(name.rect.right(), left + 1200 * k);
        }
        if (row == 2) {  // the gap between the two boxes is shared
            EXPECT_LE(name.rect.right(), left + 1800 * k + 0.01);
            EXPECT_GE(amount.rect.left(), left + 1800 * k - 0.01);
        }
    }
}

TEST(ReportFit, EveryLayoutShowsItsWidestValuesWholeAndApart)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);  // measures as the PDF does
    device.setResolution(600);
    for (const Fill& f : fills()) {
        SCOPED_TRACE((f.layout + QStringLiteral(" (") + f.what + QLatin1Char(')')).toStdString());
        Report r(LoadLayout(f.layout));
        auto control = [&r](const QString& name) -> ReportControl* {
            for (int i = 1; i <= int(r.state().sections.size()); ++i)
                if (ReportControl* c = r.Section(i).findControl(name)) return c;
            return nullptr;
        };
        for (auto it = f.labels.cbegin(); it != f.labels.cend(); ++it)
            if (ReportControl* c = control(it.key())) c->SetCaption(it.value());
        for (const QString& n : f.shown)
            if (ReportControl* c = control(n)) c->SetVisible(true);
        // Two rows: every band, group header and footer, and the sums of two widest values.
        ReportData data;
        for (const auto& s : r.state().sections) {
            for (const QString& g : s.groupColumns)
                if (!data.columns.contains(g, Qt::CaseInsensitive)) data.columns << g;
            for (const auto& c : s.controls)
                if (!c.column.isEmpty() && !data.columns.contains(c.column, Qt::CaseInsensitive))
                    data.columns << c.column;
        }
        QVariantList row;
        for (const QString& c : data.columns) row << widest(c);
        data.rows = {row, row};
        r.SetData(std::move(data));
        const auto doc = r.Snapshot();
        const QString paper = drawnText(*doc);

        for (int page = 0; page < doc->pageCount(); ++page) {
            std::vector<std::pair<QString, QRectF>> drawn;
            for (const auto& band : doc->page(page)) {
                const auto& controls = doc->layout().sections[band.section].controls;
                // Every value and caption of the band, as formatted, is on the paper whole.
                for (const auto& c : controls) {
                    if (!c.visible || c.kind == ControlKind::Line || c.kind == ControlKind::Shape
                        || c.kind == ControlKind::Picture || c.kind == ControlKind::Barcode)
                        continue;
                    const QString text = doc->controlText(c, band, page);
                    EXPECT_TRUE(paper.contains(withoutBlanks(text)))
                        << c.name.toStdString() << " lost characters of \"" << text.toStdString() << "\"";
                }
                for (const auto& t : doc->placeTexts(band, page, 600, &device)) {
                    const QString name = controls[t.control].name;
                    EXPECT_EQ(QFontInfo(t.font).family(), t.font.family()) << name.toStdString();
                    for (const auto& [other, rect] : drawn) {
                        const QRectF both = rect.intersected(t.rect);
                        // Lines may share the top and bottom of their fonts' height
                        // (accents, descenders), not more.
                        const double slack = 0.15 * std::min(rect.height(), t.rect.height());
                        EXPECT_FALSE(both.width() > 1 && both.height() > 2 * slack)
                            << name.toStdString() << " \"" << t.text.toStdString() << "\" overlaps "
                            << other.toStdString();
                    }
                    drawn.emplace_back(name + QStringLiteral(" \"") + t.text + QLatin1Char('"'), t.rect);
                }
            }
        }
        // What the filler wrote reaches the paper whole: titles, dates, names.
        for (auto it = f.labels.cbegin(); it != f.labels.cend(); ++it)
            if (const ReportControl* c = control(it.key()); c && c->visible && !c->caption.trimmed().isEmpty())
                EXPECT_TRUE(paper.contains(withoutBlanks(c->caption)))
                    << it.key().toStdString() << " \"" << c->caption.toStdString() << "\"";
        if (f.layout == QLatin1String("KMBarang4")) EXPECT_TRUE(paper.contains(kBarcode));
    }
}
