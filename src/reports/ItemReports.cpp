#include "reports/ItemReports.h"

namespace {

const QString kItemColumns = QStringLiteral(
    "kode, barcode, nama, jumlah_akhir, JUMLAH_ETALASE, nunit, harga_jual, harga_jual1, harga_jual2, hpp,"
    " perkiraan_barang, deskripsi_barang, keterangan1, keterangan2, keterangan3");
const QString kStock = QStringLiteral("(ifnull(jumlah_etalase, 0) + ifnull(jumlah_akhir, 0))");
const QStringList kByAccount = {QStringLiteral("perkiraan_barang"), QStringLiteral("deskripsi_barang")};

QString stamp(const QDateTime& now) { return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace

std::optional<ReportRequest> BuildListReportRequest(const QString& routine, const QString& companyName,
                                                    const QDateTime& now)
{
    ReportRequest r;
    r.labels.insert(QStringLiteral("Label2"), companyName);
    if (routine == QLatin1String("itemList")) {
        r.layout = QStringLiteral("dbarangr");
        r.sql = QStringLiteral("SELECT kode, nama, harga_jual FROM barang ORDER BY nama, kode");
    } else if (routine == QLatin1String("shelfStock")) {
        r.layout = QStringLiteral("pbarangr2");
        r.sql = QStringLiteral("SELECT kode, nama, JUMLAH_ETALASE, nunit, hpp, perkiraan_barang, deskripsi_barang,"
                               " ifnull(JUMLAH_ETALASE, 0) * ifnull(hpp, 0) AS total FROM barang"
                               " WHERE jumlah_etalase <> 0 ORDER BY perkiraan_barang, deskripsi_barang, nama");
        r.groupBy = kByAccount;
    } else if (routine == QLatin1String("receivablesTotal") || routine == QLatin1String("receivablesDetail")) {
        const bool detail = routine == QLatin1String("receivablesDetail");
        r.layout = detail ? QStringLiteral("tpiutangr") : QStringLiteral("tpiutangr2");
        r.sql = QStringLiteral("SELECT %1 AS nomor, tanggal, nama_pelanggan AS nama, kode_pelanggan AS kode,"
                               " keterangan, ifnull(sisa, 0) AS sisa, jatuh_tempo, status FROM piutang"
                               " WHERE status = 'b' ORDER BY kode_pelanggan, nama_pelanggan, tanggal, rowid")
                    .arg(detail ? QStringLiteral("substr(nomor, -6)") : QStringLiteral("nomor"));
        r.groupBy = {QStringLiteral("kode"), QStringLiteral("nama")};
        r.labels.insert(QStringLiteral("Label6"), now.date().toString(QStringLiteral("dd/MM/yy")));
    } else if (routine == QLatin1String("shelfLabelsThreePrices") || routine == QLatin1String("shelfLabelsOnePrice")) {
        const bool three = routine == QLatin1String("shelfLabelsThreePrices");
        r.layout = three ? QStringLiteral("ctkgondola") : QStringLiteral("ctkgondolanormal");
        r.labels.clear();  // these layouts have no page header
        r.sql = QStringLiteral("SELECT %1, ? AS tgl FROM barang WHERE status = 'Aktif' ORDER BY nama, kode")
                    .arg(kItemColumns);
        r.params = {stamp(now)};
    } else {
        return std::nullopt;
    }
    return r;
}

QString OptionColumn(const QString& key)
{
    if (key == QLatin1String("k1")) return QStringLiteral("keterangan1");
    if (key == QLatin1String("k2")) return QStringLiteral("keterangan2");
    return QStringLiteral("keterangan3");
}

ReportRequest BuildOptionReportRequest(OptionReport report, const OptionChoice& choice, bool answer,
                                       const QString& companyName, const QDateTime& now)
{
    ReportRequest r;
    r.emptyIsFailure = true;
    r.labels.insert(QStringLiteral("Label2"), companyName);
    r.labels.insert(QStringLiteral("Label16"), choice.caption);
    r.labels.insert(QStringLiteral("Label18"), choice.value);
    QString where;
    bool labels = false;
    switch (report) {
    case OptionReport::Stock:
        r.layout = QStringLiteral("pbarangr3");
        break;
    case OptionReport::StockCheck:
        r.layout = QStringLiteral("pbarangr4");
        if (!answer) where = kStock + QStringLiteral(" <> 0 AND ");
        break;
    case OptionReport::ZeroStock:
        r.layout = QStringLiteral("pbarangr5");
        where = kStock + (answer ? QStringLiteral(" <= 0 AND ") : QStringLiteral(" = 0 AND "));
        break;
    case OptionReport::TierLabels:
    case OptionReport::SingleLabels:
        r.layout
            = report == OptionReport::TierLabels ? QStringLiteral("ctkgondola1") : QStringLiteral("ctkgondolanormal1");
        where = kStock + QStringLiteral(" <> 0 AND ");
        labels = true;
        break;
    }
    r.sql = QStringLiteral("SELECT %1, %2 * ifnull(hpp, 0) AS total, ? AS tgl FROM barang WHERE %3%4 = ?")
                .arg(kItemColumns, kStock, where, OptionColumn(choice.key));
    r.sql += labels ? QStringLiteral(" ORDER BY nama, kode")
                    : QStringLiteral(" ORDER BY perkiraan_barang, deskripsi_barang, nama, kode");
    r.params = {stamp(now), choice.value.trimmed()};
    if (!labels) r.groupBy = kByAccount;
    return r;
}
