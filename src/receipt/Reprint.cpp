#include "receipt/Reprint.h"

#include <optional>

#include "core/CustomerReceivables.h"
#include "core/DirectReceipt.h"
#include "core/SaleTotals.h"
#include "core/StatementHelpers.h"
#include "data/AppDatabase.h"
#include "data/Recordset.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "receipt/ReceiptPreview.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportPreview.h"

namespace {

using PaymentPeers::ReprintFrom;

// One row per line of the sale, in the order the lines were stored, with the header and
// customer on every row. The company profile is not joined: it is never shown, and a
// second company row would repeat every line. A line of quantity or price 0 has no
// discount percentage.
QString reprintQuery(bool history)
{
    const QString head = history ? QStringLiteral("TBL_TRANSAKSIHIS") : QStringLiteral("TBL_TRANSAKSI");
    const QString lines = history ? QStringLiteral("TDL_DETAILTRANSAKSIHIS") : QStringLiteral("TDL_DETAILTRANSAKSI");
    return QStringLiteral(
               "SELECT t.KD_TRANSAKSI AS KD_TRANSAKSI, t.KD_KASIR AS KD_KASIR, t.TGL_TRANSAKSI AS TGL_TRANSAKSI, "
               "t.waktu AS waktu, t.dibayar AS Dibayar, t.kembali AS KEMBALI, t.kembalidisc AS gdiskon, "
               "t.total AS total, t.ppn AS ppn, t.pembayaran AS pembayaran, t.voucher AS voucher, "
               "t.retur_dari AS retur_dari, "
               "t.total + t.kembalidisc - t.ppn AS total1, t.kd_pelanggan AS kodepel, t.keterangan AS keterangan, "
               "t.keterangan2 AS keterangan2, p.nama AS namap, p.alamat AS alamat, p.batas_kredit AS bataskr, "
               "p.telepon AS telepon, p.kota AS kota, p.fax AS fax, d.kode AS kode, d.discount AS disco, "
               "CASE WHEN IFNULL(d.jumlah_barang, 0) = 0 OR IFNULL(d.HARGA_BARANG, 0) = 0 THEN NULL "
               "ELSE ((d.discount * 1.0 / d.jumlah_barang) / d.HARGA_BARANG) * 100 END AS diskon, "
               "d.nama AS nama, d.jumlah_barang AS jumlah, d.satuan AS satuan, d.HARGA_BARANG AS harga, "
               "d.jumlah_barang * d.HARGA_BARANG AS subtotal "
               "FROM %2 d INNER JOIN %1 t ON d.KD_TRANSAKSI = t.KD_TRANSAKSI "
               "INNER JOIN pelanggan p ON t.kd_pelanggan = p.kode "
               "WHERE t.KD_TRANSAKSI = ? ORDER BY d.ID")
        .arg(head, lines);
}

const QString kEquals17 = QStringLiteral("=================");

QString notFoundText(ReprintFrom from)
{
    return from == ReprintFrom::Receivables ? QStringLiteral(" Data tidak ditemukan ... ")
                                            : QStringLiteral(" Data tidak ditemukan ...");
}

std::optional<double> numberOf(const Recordset& rs, const char* column)
{
    const QString c = QString::fromLatin1(column);
    if (rs.IsNull(c)) return std::nullopt;
    return rs.Number(c);
}

// An amount as the receipt shows it; a missing one prints empty.
QString shown(std::optional<double> v) { return v ? FormatStandard(*v) : QString(); }

std::optional<double> minus(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b) return std::nullopt;
    return *a - *b;
}

}  // namespace

bool FillReprint(Report& report, const QString& number, const ReprintOptions& options)
{
    Recordset rs;
    rs.Open(reprintQuery(false), {number});
    if (rs.RecordCount() == 0) rs.Open(reprintQuery(true), {number});
    if (rs.RecordCount() == 0) return false;

    double itemDiscount = 0;  // a line without a discount counts as 0
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        itemDiscount += SaleTotals::ChargedDiscount(rs.Number(QStringLiteral("disco")));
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

    FillReceiptHeadingAndFooter(report, rs, "kodepel", options.text);
    show(head, "Label18", true);

    const auto total = numberOf(rs, "total"), dibayar = numberOf(rs, "Dibayar"), kembali = numberOf(rs, "KEMBALI");
    const auto ppnValue = numberOf(rs, "ppn"), gdiskonValue = numberOf(rs, "gdiskon");
    const double ppn = ppnValue.value_or(0), gdiskon = gdiskonValue.value_or(0);
    const QString keterangan = rs.Text(QStringLiteral("keterangan"));
    const QString payment = options.from == ReprintFrom::Receivables
        ? keterangan + QLatin1Char(' ') + rs.Text(QStringLiteral("keterangan2"))
        : keterangan;
    if (options.from == ReprintFrom::Receivables) {
        set(foot, "Label19", FormatStandard(options.totalDebt));
        if (options.totalDebt > 0) {
            show(foot, "Label19", true);
            show(foot, "Label9", true);
        }
    }
    set(foot, "Label49", payment.left(30));

    if (IsReturnDocument(rs)) {
        // A return's paper adds up as its receipt did: its voucher share counts with its
        // discount, and what its refund settled of its sale's receivable is a debt payment,
        // not change handed out.
        FillReturnTotals(foot,
                         {total.value_or(0), ppn, gdiskon + rs.Number(QStringLiteral("voucher")), itemDiscount,
                          dibayar.value_or(0)});
        if (ReceivablesSettledBy(number) > 0) set(foot, "Label31", QStringLiteral("BAYAR HUTANG"));
        return true;
    }
    set(foot, "Label17", shown(total));
    set(foot, "Label28", shown(numberOf(rs, "total1")));

    // The totals block: VAT, payment discount and item discounts decide the captions; a
    // value of 0 or below counts as absent.
    const bool vat = ppn > 0, pay = gdiskon > 0, item = itemDiscount > 0;
    auto rows = [&](const QString& caption41, double amount45, const QString& caption34, const QString& amount37) {
        set(foot, "Label41", caption41);
        set(foot, "Label45", FormatStandard(amount45));
        set(foot, "Label34", caption34);
        set(foot, "Label37", amount37);
    };
    const QString totalPpn = QStringLiteral("TOTAL+PPN-DISC :"), grand = QStringLiteral("GRAND TOTAL :");
    if (vat && (pay || item)) {
        show(foot, "Label53", true);
        set(foot, "Label53", FormatStandard(ppn));
    }
    if (vat && pay && item) {
        rows(QStringLiteral("DISC PAY+ITEM :"), itemDiscount + gdiskon, totalPpn, shown(minus(dibayar, kembali)));
    } else if (vat && pay) {
        rows(QStringLiteral("|PPN| DISC PAYMT :"), gdiskon, totalPpn, shown(minus(dibayar, kembali)));
    } else if (vat && item) {
        rows(QStringLiteral("|PPN|     DISC ITEM :"), itemDiscount, totalPpn, shown(numberOf(rs, "pembayaran")));
    } else if (vat) {
        show(foot, "Label53", false);
        rows(QStringLiteral("PPN :"), ppn, grand, shown(total));
    } else if (pay) {
        show(foot, "Label41", true);
        show(foot, "Label45", true);
        rows(item ? QStringLiteral("DISC PAY+ITEM :") : QStringLiteral("DISC PAYMT :"),
             item ? itemDiscount + gdiskon : gdiskon, grand, shown(total));
    } else if (item) {
        rows(QStringLiteral("DISC ITEM :"), itemDiscount, grand,
             shown(total ? std::optional(*total - ppn + gdiskon) : total));
    } else {
        show(foot, "Label41", false);
        show(foot, "Label45", false);
        set(foot, "Label34", kEquals17);
        set(foot, "Label37", kEquals17);
    }

    set(foot, "Label30", shown(dibayar));
    if (options.from == ReprintFrom::Receivables) {
        const auto change = minus(dibayar, total);
        set(foot, "Label32", change ? FormatStandard(*change) : shown(kembali));
    } else {
        // The change shown is always paid minus due, whatever KEMBALI holds.
        set(foot, "Label32", shown(minus(dibayar, total)));
    }
    return true;
}

bool ShowReprint(const QString& number, ReprintFrom from)
{
    return ShowSaleReport(kReceiptLayoutStandard, number, notFoundText(from), "reprint", [&](Report& report) {
        const ConnectionPtr conn = AppConnection();
        ReprintOptions options;
        options.from = from;
        if (const auto row = FirstRow(conn, QStringLiteral("SELECT h1, h2, h3, f1, f2, f3 FROM setupr LIMIT 1"))) {
            const QVariantList& r = *row;
            options.text = {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                            r.value(3).toString(), r.value(4).toString(), r.value(5).toString()};
        }
        if (from == ReprintFrom::Receivables) {
            // The customer's total debt: what the receivables window totals as "Jumlah Piutang".
            QVariant kode = Scalar(
                conn, QStringLiteral("SELECT kd_pelanggan FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"), {number});
            if (!kode.isValid())
                kode = Scalar(conn, QStringLiteral("SELECT kd_pelanggan FROM TBL_TRANSAKSIHIS WHERE KD_TRANSAKSI = ?"),
                              {number});
            if (kode.isValid() && !kode.isNull())
                options.totalDebt = CustomerReceivables::Load(conn, kode.toString()).debet;
        }
        return FillReprint(report, number, options);
    });
}

void InstallReprint()
{
    PaymentPeers::SetReprinter([](const QString& number, ReprintFrom from) { ShowReprint(number, from); });
}
