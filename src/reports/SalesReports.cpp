#include "reports/SalesReports.h"

namespace {

constexpr auto kClosed = " AND %1.Closing IN ('s','y')";

SalesReportSpec kindReport(const char* button, const char* code, bool history, const char* kind, const char* title)
{
    SalesReportSpec s;
    s.button = QString::fromLatin1(button);
    s.code = QString::fromLatin1(code);
    s.layout = QStringLiteral("JualKas");
    s.history = history;
    s.closingFilter = !history;
    s.kind = QString::fromLatin1(kind);
    s.title = QString::fromLatin1(title);
    return s;
}

SalesReportSpec cashierReport(const char* button, const char* code, bool history, const char* kind, const char* title,
                              QStringList groupBy = {QStringLiteral("KD_KASIR")})
{
    SalesReportSpec s = kindReport(button, code, history, kind, title);
    s.layout = QStringLiteral("JualKas2");
    s.perCashier = true;
    s.groupBy = std::move(groupBy);
    s.style = ReportStyle::Caught;
    return s;
}

SalesReportSpec listReport(const char* button, const char* code, const char* layout, bool history, bool closing)
{
    SalesReportSpec s;
    s.button = QString::fromLatin1(button);
    s.code = QString::fromLatin1(code);
    s.layout = QString::fromLatin1(layout);
    s.history = history;
    s.closingFilter = closing;
    return s;
}

std::vector<SalesReportSpec> makeSpecs()
{
    std::vector<SalesReportSpec> v;
    v.push_back(kindReport("tjualKas", "a1", false, "Kas", ""));
    v.push_back(kindReport("tjualdebit", "a10", false, "Debit", "Transaksi Penjualan Debit"));
    v.push_back(kindReport("tjualkredit", "a11", false, "Kredit", "Transaksi Penjualan Kredit"));
    v.push_back(kindReport("tjuallain", "a12", false, "Lain-lain", "Transaksi Penjualan Lain-lain"));
    v.push_back(kindReport("tjualKashis", "a6", true, "Kas", ""));
    v.push_back(kindReport("tjualdebithis", "a16", true, "Debit", "Trans Penjualan Debit Histori"));
    v.push_back(kindReport("tjualkredithis", "a17", true, "Kredit", "Trans Penjualan Kredit Histori"));
    v.push_back(kindReport("tjuallainhis", "a18", true, "Lain-lain", "Trans Penjualan Lain Histori"));

    v.push_back(cashierReport("tJualKas2", "a4", false, "Kas", "",
                              {QStringLiteral("KD_TRANSAKSI"), QStringLiteral("KD_KASIR")}));
    v.push_back(cashierReport("tjualdebitkasir", "a13", false, "Debit", "Penjualan Debit"));
    v.push_back(cashierReport("tjualkreditkasir", "a14", false, "Kredit", "Penjualan Kredit"));
    v.push_back(cashierReport("tjuallainkasir", "a15", false, "Lain-lain", "Penjualan Lain"));
    v.push_back(cashierReport("tJualKas21", "a9", true, "Kas", ""));
    v.push_back(cashierReport("tjualdebitkasirhis", "a19", true, "Debit", "Penjualan Debit"));
    v.push_back(cashierReport("tjualkreditkasirhis", "a20", true, "Kredit", "Penjualan Kredit"));
    v.push_back(cashierReport("tjuallainkasirhis", "a21", true, "Lain-lain", "Penjualan Lain"));

    v.push_back(listReport("tJualT", "a3", "JualT", false, true));
    v.push_back(listReport("tjualThis", "a8", "JualT", true, false));
    v.push_back(listReport("TJualVoucher", "a22", "JualVoucher", false, false));
    v.push_back(listReport("TJualVoucherHis", "a23", "JualVoucher2", true, false));

    v.push_back(listReport("juall", "a2", "juallr", false, true));
    v.push_back(listReport("juallhis", "a7", "juallr", true, false));
    for (SalesReportSpec* s : {&v[v.size() - 2], &v.back()})
        s->groupBy = {QStringLiteral("tanggal"),   QStringLiteral("nomor"),   QStringLiteral("kasir"),
                      QStringLiteral("pelanggan"), QStringLiteral("dibayar"), QStringLiteral("kembali"),
                      QStringLiteral("gdiskon"),   QStringLiteral("total"),   QStringLiteral("total1")};

    SalesReportSpec cash = cashierReport("cmdTotalPenjualan", "a24", false, "Kas", "",
                                         {QStringLiteral("KD_TRANSAKSI"), QStringLiteral("KD_KASIR")});
    cash.layout = QStringLiteral("JualTotal");
    v.push_back(cash);

    SalesReportSpec closings = listReport("cmdCloseShift", "b19", "ctkclosinghis", false, false);
    closings.groupBy = {QStringLiteral("tgl")};
    closings.style = ReportStyle::Caught;
    closings.dateFromLabel.clear();  // the report prints no range
    closings.dateToLabel.clear();
    v.push_back(closings);

    SalesReportSpec hapus = listReport("itemhapus", "b7", "HapusBr", false, false);
    hapus.dateFromLabel = QStringLiteral("Label12");
    hapus.dateToLabel = QStringLiteral("Label13");
    v.push_back(hapus);
    return v;
}

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

}  // namespace

const std::vector<SalesReportSpec>& SalesReportSpecs()
{
    static const std::vector<SalesReportSpec> specs = makeSpecs();
    return specs;
}

std::optional<SalesReportSpec> FindSalesReport(const QString& button)
{
    for (const auto& s : SalesReportSpecs())
        if (s.button == button) return s;
    return std::nullopt;
}

SalesReportQuery BuildSalesReportQuery(const SalesReportSpec& spec, const SalesReportParams& p)
{
    SalesReportQuery q;
    const QString t = spec.history ? QStringLiteral("TBL_TRANSAKSIHIS") : QStringLiteral("TBL_TRANSAKSI");
    const QString closing = (spec.closingFilter && p.closingMode) ? QString::fromLatin1(kClosed).arg(t) : QString();
    // Sales without an order of their own come by date, then sale number.
    const QString byDate = QStringLiteral(" ORDER BY %1.TGL_TRANSAKSI, %1.KD_TRANSAKSI").arg(t);

    if (spec.layout == QLatin1String("HapusBr")) {
        q.sql = QStringLiteral("SELECT * FROM dpenjualan_hapus WHERE tanggal BETWEEN ? AND ? ORDER BY id");
        q.params = {iso(p.from), iso(p.to)};
        return q;
    }
    if (spec.layout == QLatin1String("JualKas")) {
        q.sql = QStringLiteral(
                    "SELECT %1.KD_TRANSAKSI, %1.KD_KASIR, %1.TGL_TRANSAKSI AS tanggal, %1.Pembayaran, pelanggan.nama"
                    " FROM pelanggan INNER JOIN %1 ON pelanggan.kode = %1.kd_pelanggan"
                    " WHERE %1.cara_bayar = ? COLLATE NOCASE AND %1.TGL_TRANSAKSI BETWEEN ? AND ?")
                    .arg(t);
        q.sql += closing;
        q.sql += (!spec.history && spec.kind == QLatin1String("Kas"))
            ? QStringLiteral(" ORDER BY %1.KD_TRANSAKSI").arg(t)
            : byDate;
        q.params = {spec.kind, iso(p.from), iso(p.to)};
        return q;
    }
    if (spec.layout == QLatin1String("juallr")) {
        const QString d
            = spec.history ? QStringLiteral("TDL_DETAILTRANSAKSIHIS") : QStringLiteral("TDL_DETAILTRANSAKSI");
        // A sale's figures stand on each of its lines; the layout sums them once per sale.
        q.sql = QStringLiteral(
                    "SELECT %1.KD_TRANSAKSI AS nomor, %1.KD_KASIR AS kasir, %1.TGL_TRANSAKSI AS tanggal,"
                    " ifnull(%1.Dibayar, 0) AS dibayar, ifnull(%1.KEMBALI, 0) AS kembali,"
                    " ifnull(%1.kembalidisc, 0) AS gdiskon, ifnull(%1.total, 0) AS total,"
                    " ifnull(%1.total, 0) + ifnull(%1.kembalidisc, 0) AS total1, %1.kd_pelanggan,"
                    " pelanggan.nama AS pelanggan, %2.kode, ifnull(%2.DISCOUNT, 0) AS diskon, %2.nama,"
                    " ifnull(%2.JUMLAH_BARANG, 0) AS jumlah, %2.satuan, ifnull(%2.HARGA_BARANG, 0) AS harga,"
                    " ifnull(%2.JUMLAH_BARANG, 0) * ifnull(%2.HARGA_BARANG, 0) - ifnull(%2.DISCOUNT, 0) AS subtotal"
                    " FROM %2 INNER JOIN %1 ON %2.KD_TRANSAKSI = %1.KD_TRANSAKSI"
                    " INNER JOIN pelanggan ON %1.kd_pelanggan = pelanggan.kode"
                    " WHERE %1.TGL_TRANSAKSI BETWEEN ? AND ?")
                    .arg(t, d);
        q.sql += closing + QStringLiteral(" ORDER BY %1.TGL_TRANSAKSI, %1.KD_TRANSAKSI, %2.ID").arg(t, d);
        q.params = {iso(p.from), iso(p.to)};
        return q;
    }
    if (spec.layout == QLatin1String("ctkclosinghis")) {
        q.sql = QStringLiteral("SELECT tgl, kasir, saldo_awal, jml_struk, jual, ppn, tot_jual, fisik, tunai, disc,"
                               " hutang, debit, credit, voucher, lain, variance FROM shift"
                               " WHERE tgl BETWEEN ? AND ? ORDER BY tgl, kasir, rowid");
        q.params = {iso(p.from), iso(p.to)};
        return q;
    }
    if (spec.layout == QLatin1String("JualTotal")) {
        q.sql = QStringLiteral("SELECT KD_TRANSAKSI, KD_KASIR, Waktu, TGL_TRANSAKSI AS tanggal, Pembayaran"
                               " FROM TBL_TRANSAKSI WHERE KD_KASIR = ? AND cara_bayar = ? COLLATE NOCASE"
                               " AND TGL_TRANSAKSI BETWEEN ? AND ?");
        if (spec.closingFilter && p.closingMode) q.sql += QStringLiteral(" AND Closing IN ('s','y')");
        q.sql += QStringLiteral(" ORDER BY TGL_TRANSAKSI, Waktu, KD_TRANSAKSI");
        q.params = {p.cashier, spec.kind, iso(p.from), iso(p.to)};
        return q;
    }
    if (spec.layout == QLatin1String("JualKas2")) {
        q.sql
            = QStringLiteral("SELECT %1.KD_TRANSAKSI, %1.KD_KASIR, %1.Waktu, %1.TGL_TRANSAKSI AS tanggal, %1.Pembayaran"
                             " FROM %1 WHERE %1.KD_KASIR = ? COLLATE NOCASE AND %1.cara_bayar = ? COLLATE NOCASE"
                             " AND %1.TGL_TRANSAKSI BETWEEN ? AND ?")
                  .arg(t);
        q.sql += closing + byDate;
        q.params = {p.cashier, spec.kind, iso(p.from), iso(p.to)};
        return q;
    }
    if (spec.layout == QLatin1String("JualT")) {
        q.sql = QStringLiteral(
                    "SELECT substr(%1.KD_TRANSAKSI, -6) AS KD_TRANSAKSI, %1.KD_KASIR, %1.TGL_TRANSAKSI AS tanggal,"
                    " %1.total, pelanggan.nama"
                    " FROM pelanggan INNER JOIN %1 ON pelanggan.kode = %1.kd_pelanggan"
                    " WHERE %1.TGL_TRANSAKSI BETWEEN ? AND ?")
                    .arg(t);
        q.sql += closing + byDate;
        q.params = {iso(p.from), iso(p.to)};
        return q;
    }
    // The voucher lists: every sale that used a voucher amount, whatever its payment kind.
    q.sql
        = QStringLiteral("SELECT %1.KD_TRANSAKSI, %1.KD_KASIR, %1.TGL_TRANSAKSI AS tanggal, %1.voucher, pelanggan.nama"
                         " FROM pelanggan INNER JOIN %1 ON pelanggan.kode = %1.kd_pelanggan"
                         " WHERE %1.voucher <> 0 AND %1.TGL_TRANSAKSI BETWEEN ? AND ?")
              .arg(t);
    q.sql += closing + QStringLiteral(" ORDER BY %1.KD_TRANSAKSI").arg(t);
    q.params = {iso(p.from), iso(p.to)};
    return q;
}

ReportRequest BuildSalesReportRequest(const SalesReportSpec& spec, const SalesReportParams& p,
                                      const QString& companyName)
{
    const SalesReportQuery q = BuildSalesReportQuery(spec, p);
    ReportRequest r;
    r.layout = spec.layout;
    r.sql = q.sql;
    r.params = q.params;
    r.groupBy = spec.groupBy;
    r.emptyIsFailure = spec.style == ReportStyle::Caught;
    r.labels.insert(QStringLiteral("Label2"), companyName);
    if (!spec.dateFromLabel.isEmpty()) r.labels.insert(spec.dateFromLabel, iso(p.from));
    if (!spec.dateToLabel.isEmpty()) r.labels.insert(spec.dateToLabel, iso(p.to));
    if (spec.perCashier) r.labels.insert(QStringLiteral("Label7"), p.cashier);
    if (!spec.title.isEmpty()) r.labels.insert(QStringLiteral("Label11"), spec.title);
    return r;
}
