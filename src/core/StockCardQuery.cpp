#include "core/StockCardQuery.h"

#include <QLocale>
#include <cmath>

#include "core/SettingRows.h"
#include "core/StatementHelpers.h"
#include "platform/NumberFormat.h"

namespace {

QDate dateOf(const QVariant& v) { return ParseDateText(v.toString()).value_or(QDate()); }

// A stored "YYYY-MM-DD" date read without building a string; other texts as ParseDateText reads them.
QDate isoDate(const char* s, int n)
{
    if (!s) return {};
    auto digits = [s](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (s[i] < '0' || s[i] > '9') return -1;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    if (n == 10 && s[4] == '-' && s[7] == '-') {
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0) return QDate(y, m, d);
    }
    return ParseDateText(QString::fromUtf8(s, n)).value_or(QDate());
}

}  // namespace

StockCard StockCardQuery::Read(const ConnectionPtr& conn, const QString& kode, const QDate& from, const QDate& to)
{
    StockCard card;
    Statement st(
        *conn,
        QStringLiteral("SELECT id, tanggal, no_ref, keluar, masuk, harga, namaP, sisa, waktu FROM keluar_masuk2 "
                       "WHERE inv_code = ? AND tanggal BETWEEN ? AND ? ORDER BY tanggal, waktu, id"),
        Statement::Reuse);
    st.bind({kode, from, to});
    // Columns read straight from the statement: a card may hold many thousand rows.
    auto text = [&st](int i) { return st.text(i); };
    auto number = [&st](int i) { return st.isNull(i) ? QVariant() : QVariant(st.real(i)); };
    while (st.step()) {
        StockCardRow r;
        r.id = st.int64(0);
        const QByteArrayView date = st.utf8(1);
        r.tanggal = isoDate(date.data(), int(date.size()));
        r.noRef = text(2);
        r.keluar = number(3);
        r.masuk = number(4);
        r.harga = number(5);
        r.namaP = text(6);
        r.sisa = number(7);
        r.waktu = text(8);
        card.totalOut += ColumnNumber(r.keluar);
        card.totalIn += ColumnNumber(r.masuk);
        card.rows.push_back(std::move(r));
    }
    if (!card.rows.empty()) {
        const StockCardRow& first = card.rows.front();
        card.opening = ColumnNumber(first.sisa) + ColumnNumber(first.keluar) - ColumnNumber(first.masuk);
        card.closing = ColumnNumber(card.rows.back().sisa);
    }
    return card;
}

std::optional<StockCardItem> StockCardQuery::Item(const ConnectionPtr& conn, const QString& kode)
{
    const auto row
        = FirstRow(conn,
                   QStringLiteral("SELECT nama, nunit, COALESCE(jumlah_etalase, 0) + COALESCE(jumlah_akhir, 0), "
                                  "jumlah_awal FROM barang WHERE kode = ? ORDER BY rowid LIMIT 1"),
                   {kode});
    if (!row) return std::nullopt;
    return StockCardItem {row->at(0).toString(), row->at(1).toString(), ColumnNumber(row->at(2)), row->at(3)};
}

std::optional<QString> StockCardQuery::OpnameDate(const ConnectionPtr& conn)
{
    return SettingRows::Fresh(conn).Text(QStringLiteral("op"), SettingRows::Null::AsMissing);
}

std::vector<StockCardPrintRow> StockCardQuery::PrintRows(const ConnectionPtr& conn, const QString& kode,
                                                         const QDate& from, const QDate& to)
{
    std::vector<StockCardPrintRow> out;
    // The item's first row only, so a doubled code does not print every movement twice.
    Statement st(*conn,
                 QStringLiteral("SELECT k.tanggal, k.no_ref, k.masuk, k.keluar, b.nunit, k.namaP, k.sisa, k.waktu "
                                "FROM keluar_masuk2 k JOIN barang b ON b.rowid = "
                                "(SELECT rowid FROM barang WHERE kode = k.inv_code ORDER BY rowid LIMIT 1) "
                                "WHERE k.inv_code = ? AND k.tanggal BETWEEN ? AND ? ORDER BY k.tanggal, k.waktu, k.id"),
                 Statement::Reuse);
    st.bind({kode, from, to});
    while (st.step()) {
        auto col = [&](int i) { return Connection::columnValue(st.get(), i); };
        out.push_back({dateOf(col(0)), col(1).toString(), ColumnNumber(col(2)), ColumnNumber(col(3)), col(4).toString(),
                       col(5).toString(), ColumnNumber(col(6)), col(7).toString()});
    }
    return out;
}

QString StockCardQuery::CompanyName(const ConnectionPtr& conn)
{
    const auto row = FirstRow(conn, QStringLiteral("SELECT nama FROM perusahaan LIMIT 1"));
    return row ? row->at(0).toString() : QString();
}

double RoundHalfEven2(double v)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const double r = std::nearbyint(v * 100.0) / 100.0;
    return r == 0 ? 0.0 : r;
}

QString OpnameDateText(const QString& stored)
{
    const auto d = ParseDateText(stored.trimmed());
    if (!d) return stored;
    return QLocale(QLocale::English).toString(*d, QStringLiteral("dd-MMM-yyyy"));
}
