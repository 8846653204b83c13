#include "receipt/ReceiptPreview.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QPdfWriter>
#include <cmath>

#include "core/SaleTotals.h"
#include "data/Recordset.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "receipt/InstallSaleReceipts.h"
#include "receipt/ReceiptOutput.h"
#include "receipt/ReceiptPrintQueue.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportPreview.h"

#include "platform/Log.h"

namespace {

// One row per line of the sale, in the order the lines were stored. The company profile
// is not joined: it is never shown, and a second company row would double every line.
// A line of quantity or price 0 has no discount percentage.
const QString kReceiptQuery = QStringLiteral(
    "SELECT t.KD_TRANSAKSI AS KD_TRANSAKSI, t.KD_KASIR AS KD_KASIR, t.TGL_TRANSAKSI AS TGL_TRANSAKSI, "
    "t.waktu AS waktu, t.dibayar AS Dibayar, t.kembali AS KEMBALI, "
    "IFNULL(t.kembalidisc, 0) + IFNULL(t.voucher, 0) AS gdiskon, t.total AS total, t.ppn AS ppn, "
    "t.pembayaran AS pembayaran, t.retur_dari AS retur_dari, "
    "IFNULL(t.total, 0) + IFNULL(t.kembalidisc, 0) + IFNULL(t.voucher, 0) - IFNULL(t.ppn, 0) AS total1, "
    "t.kd_pelanggan AS kd_pelanggan, t.keterangan AS keterangan, t.keterangan2 AS keterangan2, "
    "p.nama AS namap, p.alamat AS alamat, p.batas_kredit AS bataskr, p.telepon AS telepon, p.kota AS kota, "
    "p.fax AS fax, d.kode AS kode, d.discount AS disco, "
    "CASE WHEN IFNULL(d.jumlah_barang, 0) = 0 OR IFNULL(d.HARGA_BARANG, 0) = 0 THEN NULL "
    "ELSE ((d.discount / d.jumlah_barang) / d.HARGA_BARANG) * 100 END AS diskon, "
    "d.nama AS nama, d.jumlah_barang AS jumlah, d.satuan AS satuan, d.HARGA_BARANG AS harga, "
    "d.jumlah_barang * d.HARGA_BARANG AS subtotal "
    "FROM TDL_DETAILTRANSAKSI d INNER JOIN TBL_TRANSAKSI t ON d.KD_TRANSAKSI = t.KD_TRANSAKSI "
    "INNER JOIN pelanggan p ON t.kd_pelanggan = p.kode "
    "WHERE t.KD_TRANSAKSI = ? ORDER BY d.ID");

const QString kEquals17 = QStringLiteral("=================");

}  // namespace

bool FillReceiptReport(Report& report, const QString& saleNumber, const QString& previousDebt, const QString& change,
                       const QString& changePaysDebt, const ReceiptTextLines& text)
{
    Recordset rs;
    rs.Open(kReceiptQuery, {saleNumber});
    if (rs.RecordCount() == 0) return false;

    double itemDiscount = 0;
    rs.MoveFirst();
    while (!rs.Eof()) {
        itemDiscount += SaleTotals::ChargedDiscount(rs.Number(QStringLiteral("disco")));
        rs.MoveNext();
    }
    rs.MoveFirst();
    report.SetDataSource(rs);

    ReportSection& head = report.Section(2);
    ReportSection& foot = report.Section(5);
    auto set = [](ReportSection& s, const char* name, const QVariant& v) {
        s.Control(QString::fromLatin1(name)).SetCaption(v);
    };
    auto show = [](ReportSection& s, const char* name, bool visible) {
        s.Control(QString::fromLatin1(name)).SetVisible(visible);
    };
    auto number = [&rs](const char* c) { return rs.Number(QString::fromLatin1(c)); };

    FillReceiptHeadingAndFooter(report, rs, "kd_pelanggan", text);

    // Total debt: what the customer owes after this sale.
    const double piutang = NumberOr0(previousDebt);
    const double kembali = NumberOr0(change);
    double totalDebt = piutang;
    if (kembali < 0) {
        totalDebt = piutang - kembali;
    } else if (changePaysDebt == QLatin1String("y")) {
        totalDebt = piutang - kembali;
        set(foot, "Label31", QStringLiteral("BAYAR HUTANG"));
    }
    set(foot, "Label19", FormatStandard(totalDebt));
    if (totalDebt > 0) {
        show(foot, "Label19", true);
        show(foot, "Label9", true);
    }
    if (piutang != 0) {
        show(head, "Label16", true);
        show(head, "Label25", true);
        show(head, "Label38", true);
        set(head, "Label38", previousDebt);
        set(foot, "Label50", QStringLiteral("Sisa Limit"));
        set(foot, "Label52", FormatStandard(number("bataskr") - totalDebt));
    }

    const double total = number("total"), ppn = number("ppn"), gdiskon = number("gdiskon");
    const double dibayar = number("Dibayar"), kembaliStored = number("KEMBALI"), pembayaran = number("pembayaran");
    set(foot, "Label49",
        (rs.Text(QStringLiteral("keterangan")) + QLatin1Char(' ') + rs.Text(QStringLiteral("keterangan2"))).left(30));
    if (IsReturnDocument(rs)) {
        FillReturnTotals(foot, {total, ppn, gdiskon, itemDiscount, dibayar});
        return true;
    }
    set(foot, "Label17", FormatStandard(total));
    set(foot, "Label28", FormatStandard(total - ppn + gdiskon + itemDiscount));

    const bool vat = ppn > 0, global = gdiskon > 0, item = itemDiscount > 0;
    auto rows = [&](const QString& caption41, double amount45, const QString& caption34, const QString& amount37) {
        set(foot, "Label41", caption41);
        set(foot, "Label45", FormatStandard(amount45));
        set(foot, "Label34", caption34);
        set(foot, "Label37", amount37);
    };
    const QString paidLessChange = FormatStandard(dibayar - kembaliStored);
    if (vat) {
        if (global || item) {
            show(foot, "Label53", true);
            set(foot, "Label53", FormatStandard(ppn));
        } else {
            show(foot, "Label53", false);
        }
        if (global && !item)
            rows(QStringLiteral("|PPN| Disc/Vcr :"), gdiskon, QStringLiteral("TOTAL+PPN-DISC :"), paidLessChange);
        else if (global && item)
            rows(QStringLiteral("DISC PAY+ITEM :"), gdiskon + itemDiscount, QStringLiteral("TOTAL+PPN-DISC :"),
                 paidLessChange);
        else if (!item)
            rows(QStringLiteral("PPN :"), ppn, QStringLiteral("GRAND TOTAL :"), FormatStandard(total));
        else
            rows(QStringLiteral("|PPN|     DISC ITEM :"), itemDiscount, QStringLiteral("TOTAL+PPN-DISC :"),
                 FormatStandard(pembayaran));
    } else if (global) {
        show(foot, "Label41", true);
        show(foot, "Label45", true);
        if (!item)
            rows(QStringLiteral("DISC PAYMT :"), gdiskon, QStringLiteral("GRAND TOTAL :"), FormatStandard(total));
        else
            rows(QStringLiteral("DISC PAY+ITEM :"), gdiskon + itemDiscount, QStringLiteral("GRAND TOTAL :"),
                 FormatStandard(total));
    } else if (!item) {
        show(foot, "Label41", false);
        show(foot, "Label45", false);
        set(foot, "Label34", kEquals17);
        set(foot, "Label37", kEquals17);
    } else {
        rows(QStringLiteral("DISC ITEM :"), itemDiscount, QStringLiteral("GRAND TOTAL :"),
             FormatStandard(total - ppn + gdiskon));
    }

    set(foot, "Label30", FormatStandard(dibayar));
    set(foot, "Label32", FormatStandard(dibayar - total));
    return true;
}

bool IsReturnDocument(const Recordset& sale)
{
    return !sale.Text(QStringLiteral("retur_dari")).isEmpty() || sale.Number(QStringLiteral("total")) < 0;
}

void FillReturnTotals(ReportSection& foot, const ReturnReceiptTotals& f)
{
    auto set = [&foot](const char* name, const QString& v) { foot.Control(QString::fromLatin1(name)).SetCaption(v); };
    auto show
        = [&foot](const char* name, bool visible) { foot.Control(QString::fromLatin1(name)).SetVisible(visible); };
    // To the cent: a residue of the arithmetic is no figure.
    auto any = [](double v) { return std::llround(v * 100) != 0; };
    const QString total = FormatStandard(f.total);
    set("Label17", total);
    // The gross before VAT and every discount: less the discounts and with the VAT it is
    // the total, whether the prices held the VAT or it came on top.
    set("Label28", FormatStandard(f.total - f.ppn + f.discount + f.itemDiscount));
    const bool vat = any(f.ppn), global = any(f.discount), item = any(f.itemDiscount);
    show("Label53", vat && (global || item));
    if (vat && (global || item)) set("Label53", FormatStandard(f.ppn));
    auto rows = [&](const char* caption41, double amount45, const char* caption34) {
        show("Label41", true);
        show("Label45", true);
        set("Label41", QString::fromLatin1(caption41));
        set("Label45", FormatStandard(amount45));
        set("Label34", QString::fromLatin1(caption34));
        set("Label37", total);
    };
    if (vat && global && item)
        rows("DISC PAY+ITEM :", f.discount + f.itemDiscount, "TOTAL+PPN-DISC :");
    else if (vat && global)
        rows("|PPN| Disc/Vcr :", f.discount, "TOTAL+PPN-DISC :");
    else if (vat && item)
        rows("|PPN|     DISC ITEM :", f.itemDiscount, "TOTAL+PPN-DISC :");
    else if (vat)
        rows("PPN :", f.ppn, "GRAND TOTAL :");
    else if (global && item)
        rows("DISC PAY+ITEM :", f.discount + f.itemDiscount, "GRAND TOTAL :");
    else if (global)
        rows("DISC PAYMT :", f.discount, "GRAND TOTAL :");
    else if (item)
        rows("DISC ITEM :", f.itemDiscount, "GRAND TOTAL :");
    else {
        // Neither VAT nor discount: the refund itself is the grand total.
        show("Label41", false);
        show("Label45", false);
        const bool refund = any(f.total);
        set("Label34", refund ? QStringLiteral("GRAND TOTAL :") : kEquals17);
        set("Label37", refund ? total : kEquals17);
    }
    set("Label30", FormatStandard(f.dibayar));
    set("Label32", FormatStandard(f.dibayar - f.total));
}

namespace {

// The sale each receipt layout's preview shows, for the outcome of its print.
QHash<QString, QString>& previewedSales()
{
    static QHash<QString, QString> sales;
    return sales;
}

// Every preview's pages go through the till's one print thread, as a direct receipt's
// bytes do: rendered there as PDF, sent to the queue chosen as a job watched with the
// same deadline, cancelled when the printer makes no progress, and its outcome shown
// naming the sale (a receipt's preview) or the report.
QByteArray renderPdf(const ReportDocument& doc, int from, int to, QString* error, bool* ok)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Kelvorant Cashier"));
    *ok = doc.print(writer, error, from, to);
    return bytes;
}

// The layouts whose prints name a sale (or a debt payment) rather than a report.
const QStringList& receiptLayouts()
{
    static const QStringList layouts {kReceiptLayout80, kReceiptLayoutStandard, kDebtPaymentSlipLayout};
    return layouts;
}

ReceiptPrintQueue::Document pagesDocument(std::shared_ptr<const ReportDocument> doc, const PrintChoice& choice)
{
    ReceiptPrintQueue::Document d;
    d.render = [doc, from = choice.fromPage, to = choice.toPage](QByteArray* bytes, QString* error) {
        bool ok = false;
        *bytes = renderPdf(*doc, from, to, error, &ok);
        return ok;
    };
    d.format = QStringLiteral("application/pdf");
    d.device = choice.printer;
    d.name = choice.title;
    d.copies = choice.copies;
    return d;
}

}  // namespace

void InstallPagePrinting()
{
    ReportPreview::setPrinterLister(
        [](QObject* context, const QString& layout, std::function<void(const PrintTargets&)> done) {
            ReceiptPrintQueue::instance().listPrinters(
                context,
                [layout, done = std::move(done)](const QStringList& names, const QString& defaultName,
                                                 const QString& error) {
                    PrintTargets targets {names, defaultName, error};
                    // A receipt's print says it was not printed, naming the sale, whichever
                    // step met the server's silence: the list before the dialog, or the
                    // print after it.
                    if (!error.isEmpty() && receiptLayouts().contains(layout)) {
                        ReceiptPrintQueue::show(
                            {PrintOutcome::Failed, error, previewedSales().value(layout), QString(), false});
                        targets.errorShown = true;
                    }
                    done(targets);
                });
        });
    ReportPreview::setPrintRoute(QString(), [](std::shared_ptr<const ReportDocument> doc, const PrintChoice& choice) {
        ReceiptPrintQueue::Document d = pagesDocument(std::move(doc), choice);
        d.report = choice.title;
        ReceiptPrintQueue::instance().submitDocument(std::move(d));
    });
    for (const QString& layout : receiptLayouts())
        ReportPreview::setPrintRoute(layout,
                                     [layout](std::shared_ptr<const ReportDocument> doc, const PrintChoice& choice) {
                                         ReceiptPrintQueue::Document d = pagesDocument(std::move(doc), choice);
                                         d.saleNumber = previewedSales().value(layout);
                                         ReceiptPrintQueue::instance().submitDocument(std::move(d));
                                     });
}

bool FillReceiptPreview(const QString& layoutName, const QString& saleNumber, const QString& previousDebt,
                        const QString& change, const QString& changePaysDebt, const ReceiptTextLines& text)
{
    return ShowSaleReport(layoutName, saleNumber, QStringLiteral(" Data tidak ditemukan ..."), "receipt preview",
                          [&](Report& report) {
                              return FillReceiptReport(report, saleNumber, previousDebt, change, changePaysDebt, text);
                          });
}

bool ShowSaleReport(const QString& layoutName, const QString& saleNumber, const QString& notFound, const char* what,
                    const std::function<bool(Report&)>& fill)
{
    try {
        Report& report = Report::Take(layoutName);
        if (!fill(report)) {
            qCInfo(lcReceipt) << what << ": no sale" << saleNumber;
            Messages::information(notFound);
            return false;
        }
        report.Show();
        previewedSales().insert(layoutName, saleNumber);
        return true;
    } catch (const ReportError& e) {
        qCWarning(lcReceipt) << what << "of" << saleNumber << "failed:" << e.message();
        Messages::warning(QStringLiteral("Nota tidak bisa ditampilkan: %1").arg(e.message()));
    } catch (const DbError& e) {
        qCWarning(lcReceipt) << what << "of" << saleNumber << "failed:" << e.message();
        Messages::warning(QStringLiteral("Nota tidak bisa ditampilkan: %1").arg(e.message()));
    }
    return false;
}

void FillDebtPaymentSlipReport(Report& report, const DebtPaymentSlip& slip)
{
    // The slip needs no rows: everything stands in the page header.
    report.SetData(ReportData {});
    auto set = [&report](const char* name, const QString& value) {
        RunTolerant(lcReceipt, "setting a label of the debt-payment slip",
                    [&] { report.Section(2).Control(QString::fromLatin1(name)).SetCaption(value); });
    };
    set("Label13", slip.Label13);
    set("Label6", slip.Label6);
    if (slip.hasCompany) {
        set("Label20", slip.Label20);
        set("Label21", slip.Label21);
    }
    set("Label4", slip.Label4);
    set("Label7", slip.Label7);
    set("Label8", slip.Label8);
}

void ShowDebtPaymentSlipPreview(const DebtPaymentSlip& slip)
{
    RunTolerant(lcReceipt, "showing the debt-payment slip", [&] {
        Report& report = Report::Take(kDebtPaymentSlipLayout);
        FillDebtPaymentSlipReport(report, slip);
        report.Show();
        previewedSales().insert(kDebtPaymentSlipLayout, slip.Label13);
    });
}

void FillReceiptHeadingAndFooter(Report& report, const Recordset& sale, const char* customerCodeColumn,
                                 const ReceiptTextLines& text)
{
    ReportSection& head = report.Section(2);
    ReportSection& foot = report.Section(5);
    auto set = [](ReportSection& s, const char* name, const QVariant& v) {
        s.Control(QString::fromLatin1(name)).SetCaption(v);
    };
    auto field = [&sale](const char* c) { return sale.Field(QString::fromLatin1(c)); };
    set(head, "Label2", field("KD_TRANSAKSI"));
    set(head, "Label4", field("TGL_TRANSAKSI"));
    set(head, "Label39", field("waktu"));
    set(head, "Label27", field("KD_KASIR"));
    set(head, "Label47", field(customerCodeColumn));
    set(head, "Label6", field("namap"));
    set(head, "Label20", text.h1);
    set(head, "Label21", text.h2);
    set(head, "Label14", text.h3);
    set(head, "Label10", field("telepon"));
    set(head, "Label23", field("alamat"));
    set(head, "Label36", field("kota"));
    set(foot, "Label12", text.f1);
    set(foot, "Label13", text.f2);
    set(foot, "Label15", text.f3);
}
