#include "core/SalesRanking.h"

#include <algorithm>

#include "data/Transaction.h"

namespace {
QString key(const QString& code) { return code.toCaseFolded(); }
}  // namespace

int SalesRanking::indexOf(const QString& code) const
{
    // Codes mostly come back spelt as first met: the exact spelling first, then the
    // case-folded one.
    const auto exact = byExact_.constFind(code);
    if (exact != byExact_.constEnd()) return *exact;
    const int index = byCode_.value(key(code), -1);
    if (index >= 0) byExact_.insert(code, index);
    return index;
}

void SalesRanking::add(const RankingLedgerRow& row)
{
    ++rows_;
    const double value = row.out * row.price;
    const int found = indexOf(row.code);
    if (found < 0) {
        RankedItem item;
        item.kode = row.code;
        item.nama = row.name;
        item.satuan = row.unit;
        item.beli = row.in;
        item.jual = row.out;
        switch (kind_) {
        case RankingKind::Quantity:
            break;
        case RankingKind::Value:
            item.total = value;
            break;
        case RankingKind::BestBuy:
        case RankingKind::CashierBestBuy:
            item.total = 1;  // the first row counts whatever its quantity
            item.nilai = value;
            break;
        }
        byCode_.insert(key(row.code), int(items_.size()));
        byExact_.insert(row.code, int(items_.size()));
        items_.push_back(std::move(item));
        running_.push_back(value);
        return;
    }
    RankedItem& item = items_[found];
    double& running = running_[found];
    item.beli += row.in;
    item.jual += row.out;
    switch (kind_) {
    case RankingKind::Quantity:
        break;
    case RankingKind::Value:
        // Sales less their returns, as the quantity ranking counts them: a return's row
        // takes its value back out.
        item.total += value;
        break;
    case RankingKind::BestBuy:
    case RankingKind::CashierBestBuy: {
        const bool counts = kind_ == RankingKind::BestBuy ? row.out > 0 : row.out != 0;
        if (counts) {
            item.total += 1;
            item.nilai = running + value;
        }
        break;
    }
    }
    running += value;
}

std::vector<int> SalesRanking::rankOrder() const
{
    std::vector<int> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    const bool byQty = kind_ == RankingKind::Quantity;
    std::stable_sort(order.begin(), order.end(), [this, byQty](int ia, int ib) {
        const RankedItem &a = items_[ia], &b = items_[ib];
        const double ka = byQty ? a.jual : a.total, kb = byQty ? b.jual : b.total;
        if (ka != kb) return ka > kb;
        return a.kode.compare(b.kode, Qt::CaseInsensitive) < 0;
    });
    return order;
}

QString SalesRanking::LedgerSql(RankingKind kind)
{
    // Only what was sold or taken back ranks: a sale's or return's row carries its sale
    // number (MMYY, the cashier's id, four digits); a quantity corrected by hand ("000000")
    // or any other document moved stock without selling it.
    QString sql = QStringLiteral(
        "SELECT inv_code, nama, masuk, keluar, satuan, harga FROM keluar_masuk2 WHERE tanggal BETWEEN ? AND ?"
        " AND (substr(no_ref, 1, 3) = 'ST ' OR no_ref GLOB '[0-9][0-9][0-9][0-9]?*[0-9][0-9][0-9][0-9]')");
    if (kind == RankingKind::CashierBestBuy)
        sql += QStringLiteral(" AND (substr(no_ref, 1, 3) = 'ST ' OR length(no_ref) = 10)"
                              " AND substr(no_ref, -6, 2) = ? COLLATE BINARY");
    return sql + QStringLiteral(" ORDER BY tanggal, id");
}

QString SalesRanking::ScratchSql(RankingKind kind)
{
    const QString key = kind == RankingKind::Quantity ? QStringLiteral("jual") : QStringLiteral("total");
    return QStringLiteral("SELECT kode, nama, beli, jual, satuan, total, Nilai, etalase, barcode FROM penjualan"
                          " ORDER BY %1 DESC, kode")
        .arg(key);
}

QString SalesRanking::ItemShelfSql()
{
    return QStringLiteral("SELECT jumlah_etalase, barcode FROM barang WHERE kode = ? ORDER BY ID LIMIT 1");
}

RankingResult RunSalesRanking(const ConnectionPtr& conn, RankingKind kind, const QDate& from, const QDate& to,
                              const QString& cashier, const std::function<void(qint64)>& onRow)
{
    RankingResult result;
    QVariantList params {from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    if (kind == RankingKind::CashierBestBuy) {
        Statement user(*conn, QStringLiteral("SELECT user_id FROM user1 WHERE \"user\" = ? ORDER BY rowid LIMIT 1"));
        user.bind({cashier});
        if (!user.step()) return result;  // the name is no longer a user: no data
        params << user.value(0).toString();
    }

    SalesRanking ranking(kind);
    {
        Statement st(*conn, SalesRanking::LedgerSql(kind));
        st.bind(params);
        auto text = [&st](int i) { return st.text(i); };
        while (st.step()) {
            RankingLedgerRow r;
            r.code = text(0);
            if (ranking.indexOf(r.code) < 0) {  // only an item's first row gives these
                r.name = text(1);
                r.unit = text(4);
            }
            // NULL reads 0.
            r.in = st.real(2);
            r.out = st.real(3);
            r.price = st.real(5);
            ranking.add(r);
            if (onRow) onRow(ranking.ledgerRows());
        }
    }
    result.ledgerRows = ranking.ledgerRows();
    if (ranking.empty()) return result;

    const bool bestBuy = SalesRanking::IsBestBuy(kind);
    if (bestBuy) {
        // Shelf stock and barcode as the item table holds them now: items one by one
        // through the code's index, or in one pass over the table when the ranking met a
        // good part of it (a pass reads every page of the wide item rows).
        auto& items = ranking.items();
        const qint64 itemRows = conn->scalar(QStringLiteral("SELECT max(ID) FROM barang")).toLongLong();
        if (qint64(items.size()) * 4 <= itemRows || items.size() <= 500) {
            Statement item(*conn, SalesRanking::ItemShelfSql());
            for (RankedItem& i : items) {
                item.bind({i.kode});
                if (item.step()) {
                    i.etalase = item.value(0);
                    i.barcode = item.value(1);
                }
            }
        } else {
            std::vector<bool> found(items.size(), false);  // the first item row of a code wins
            Statement all(*conn, QStringLiteral("SELECT kode, jumlah_etalase, barcode FROM barang ORDER BY ID"));
            while (all.step()) {
                if (all.isNull(0)) continue;
                const int index = ranking.indexOf(all.text(0));
                if (index < 0 || found[index]) continue;
                found[index] = true;
                items[index].etalase = all.value(1);
                items[index].barcode = all.value(2);
            }
        }
    }

    Transaction tx(conn);
    conn->exec(QStringLiteral("DELETE FROM penjualan"));
    {
        Statement ins(
            *conn,
            bestBuy ? QStringLiteral("INSERT INTO penjualan (kode, nama, beli, jual, satuan, total, Nilai,"
                                     " etalase, barcode) VALUES (?,?,?,?,?,?,?,?,?)")
                : kind == RankingKind::Value
                ? QStringLiteral("INSERT INTO penjualan (kode, nama, beli, jual, satuan, total)"
                                 " VALUES (?,?,?,?,?,?)")
                : QStringLiteral("INSERT INTO penjualan (kode, nama, beli, jual, satuan) VALUES (?,?,?,?,?)"));
        for (int index : ranking.rankOrder()) {
            const RankedItem& i = ranking.items()[index];
            QVariantList v {i.kode, i.nama, i.beli, i.jual, i.satuan};
            if (kind != RankingKind::Quantity) v << i.total;
            if (bestBuy) v << i.nilai << i.etalase << i.barcode;
            ins.reset();
            ins.bind(v);
            ins.step();
        }
    }
    {
        Statement back(*conn, SalesRanking::ScratchSql(kind));
        const int n = back.columnCount();
        for (int i = 0; i < n; ++i) result.columns << back.columnName(i);
        while (back.step()) {
            QVariantList row;
            for (int i = 0; i < n; ++i) row << back.value(i);
            result.rows.push_back(std::move(row));
        }
    }
    tx.commit();
    return result;
}
