#include "core/ReturnLoader.h"

#include <algorithm>
#include <cmath>

#include "core/SaleGrid.h"
#include "core/SaleReturns.h"
#include "core/StatementHelpers.h"
#include "platform/Log.h"

namespace {

ReturnLoadResult refuse(ReturnFailure failure, const QString& text, const QString& title = QString(),
                        bool warning = false)
{
    ReturnLoadResult r;
    r.failure = failure;
    r.message = {text, title, warning};
    qCInfo(lcCore) << "return not loaded:" << text;
    return r;
}

// The stored sale's tables: the current pair, else the history pair.
struct Tables {
    const char* header;
    const char* lines;
};
constexpr Tables kCurrent {"TBL_TRANSAKSI", "TDL_DETAILTRANSAKSI"};
constexpr Tables kHistory {"TBL_TRANSAKSIHIS", "TDL_DETAILTRANSAKSIHIS"};

}  // namespace

SaleGrid::Line ReturnLine::returned() const
{
    SaleGrid::Line l;
    l.kode = kode;
    l.nama = nama;
    l.qty = -qty;
    l.satuan = satuan;
    l.price = price;
    l.discountPercent = discountPercent.value_or(0);
    if (item) {
        l.cost = -item->cost;
        l.vatFlag = item->vatFlag ? QStringLiteral("y") : QStringLiteral("n");
        l.unitCost = item->unitCost;
        l.consignment = item->consignment ? QStringLiteral("y") : QStringLiteral("n");
        l.supplier = item->supplier;
    }
    return l;
}

ReturnLoadResult ReturnLoader::Load(const ConnectionPtr& conn, const QString& number)
{
    try {
        Tables tables = kCurrent;
        auto header = [&](const Tables& t) {
            return FirstRow(conn,
                            QStringLiteral("SELECT KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan FROM %1 "
                                           "WHERE KD_TRANSAKSI = ? ORDER BY rowid LIMIT 1")
                                .arg(QLatin1String(t.header)),
                            {number});
        };
        auto head = header(kCurrent);
        if (!head) {
            tables = kHistory;
            head = header(kHistory);
        }
        if (!head) return refuse(ReturnFailure::NotFound, QStringLiteral(" Data tidak ditemukan ..."));

        ReturnLoadResult r;
        ReturnSale& s = r.sale;
        s.number = head->at(0).toString();
        s.caraBayar = head->at(1).toString();
        s.customerCode = head->at(2).toString();
        s.customerName = head->at(3).toString();

        const auto customer = FirstRow(
            conn, QStringLiteral("SELECT batas_kredit, voucher FROM pelanggan WHERE kode = ? ORDER BY rowid LIMIT 1"),
            {s.customerCode});
        if (!customer)
            return refuse(ReturnFailure::MissingCustomer,
                          QStringLiteral("Data pelanggan dengan kode : %1 tidak ditemukan!").arg(s.customerCode),
                          QStringLiteral("Pesan"));
        s.customer.creditLimit = ColumnNumber(customer->at(0));
        s.customer.voucher = ColumnNumber(customer->at(1));
        s.customer.openReceivables = ColumnNumber(
            Scalar(conn, QStringLiteral("SELECT SUM(sisa) FROM piutang WHERE kode_pelanggan = ?"), {s.customerCode}));

        Statement st(*conn,
                     QStringLiteral("SELECT kode, nama, HARGA_BARANG, discount, jumlah_barang, satuan, hpp, ppn "
                                    "FROM %1 WHERE KD_TRANSAKSI = ? ORDER BY ID")
                         .arg(QLatin1String(tables.lines)));
        st.bind({s.number});
        while (st.step()) {
            if (s.lines.size() == size_t(SaleGrid::kLastLine))
                return refuse(ReturnFailure::TooManyLines,
                              QStringLiteral("Maaf, satu transaksi maksimal 199 baris barang !!"),
                              QStringLiteral("Pesan"));
            auto col = [&](int i) { return Connection::columnValue(st.get(), i); };
            ReturnLine l;
            l.kode = col(0).toString();
            l.nama = col(1).toString();
            l.price = ColumnNumber(col(2));
            l.discount = ColumnNumber(col(3));
            l.qty = ColumnNumber(col(4));
            l.satuan = col(5).toString();
            l.cost = ColumnNumber(col(6));
            l.vat = ColumnNumber(col(7));
            const double gross = l.qty * l.price;
            if (gross != 0) l.discountPercent = l.discount / gross * 100;
            s.lines.push_back(std::move(l));
        }
        // What the sale's stored returns took back is not offered again: a line wholly
        // returned is left out, a line partly returned comes with what is left of it.
        std::vector<ReturnPiece> sold;
        sold.reserve(s.lines.size());
        for (const ReturnLine& l : s.lines)
            sold.push_back(SaleReturns::Piece(l.kode, l.satuan, l.qty, l.price, l.discount));
        const std::vector<double> left = SaleReturns::Left(sold, SaleReturns::TakenBack(conn, s.number));
        bool soldAny = false;
        std::vector<ReturnLine> offered;
        offered.reserve(s.lines.size());
        for (size_t i = 0; i < s.lines.size(); ++i) {
            ReturnLine& l = s.lines[i];
            if (l.qty > 0) {
                soldAny = true;
                if (left[i] <= 0) continue;
                if (left[i] < l.qty) {
                    const double part = left[i] / l.qty;
                    l.qty = left[i];
                    l.discount *= part;
                    l.cost *= part;
                    l.vat *= part;
                }
            }
            offered.push_back(std::move(l));
        }
        if (soldAny && std::none_of(offered.begin(), offered.end(), [](const ReturnLine& l) { return l.qty > 0; }))
            return refuse(ReturnFailure::WhollyReturned, SaleReturns::WhollyReturnedMessage(s.number),
                          QStringLiteral("Pesan"));
        s.lines = std::move(offered);
        for (ReturnLine& l : s.lines) l.item = SaleLineCheck::ItemFacts(conn, l.kode, l.satuan, l.qty);

        s.share = SaleReturns::Share(conn, s.number).value_or(ReturnShare {});
        if (s.share.discount != 0 || s.share.voucher != 0) {
            double loaded = 0;
            for (const ReturnLine& l : s.lines) loaded += l.qty * l.price - l.discount;
            s.globalDiscount = s.share.discountFor(loaded);
            s.voucher = s.share.voucherFor(loaded);
        }
        return r;
    } catch (const DbError& e) {
        return refuse(ReturnFailure::Database, QStringLiteral("Data retur gagal dibaca:\n") + e.message(), QString(),
                      true);
    }
}
