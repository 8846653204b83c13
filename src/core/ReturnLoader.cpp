#include "core/ReturnLoader.h"

#include <algorithm>
#include <cmath>

#include "core/ReturnOfSale.h"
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
    l.soldLine = place;
    // Its cost and VAT are the sale's; the flag says whether the sale charged VAT on it.
    l.cost = -cost;
    l.vatFlag = vat != 0 ? QStringLiteral("y") : QStringLiteral("n");
    if (item) {
        l.unitCost = item->unitCost;
        l.consignment = item->consignment ? QStringLiteral("y") : QStringLiteral("n");
        l.supplier = item->supplier;
    }
    return l;
}

ReturnLoadResult ReturnLoader::Load(const ConnectionPtr& conn, const QString& number)
{
    try {
        // The sale as it stands after its stored returns decides what is offered.
        std::optional<ReturnOfSale> terms = ReturnOfSale::Read(conn, number);
        if (!terms) return refuse(ReturnFailure::NotFound, QStringLiteral(" Data tidak ditemukan ..."));
        // A return gives back a sale: a return itself is not returned again.
        if (!terms->returnOf.isEmpty())
            return refuse(ReturnFailure::IsAReturn, SaleReturns::ReturnOfReturnMessage(terms->number),
                          QStringLiteral("Pesan"));

        ReturnLoadResult r;
        ReturnSale& s = r.sale;
        s.number = terms->number;
        s.caraBayar = terms->caraBayar;
        s.customerCode = terms->customerCode;
        s.customerName = terms->customerName;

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

        // A line wholly returned is left out, a line partly returned comes with what is left
        // of it, each at the price, discount, VAT and cost the sale charged for that much.
        if (terms->lines.size() > size_t(SaleGrid::kLastLine))
            return refuse(ReturnFailure::TooManyLines,
                          QStringLiteral("Maaf, satu transaksi maksimal 199 baris barang !!"), QStringLiteral("Pesan"));
        bool soldAny = false;
        Money loaded;
        for (const ReturnOfSale::Line& sold : terms->lines) {
            ReturnLine l;
            l.kode = sold.kode;
            l.nama = sold.nama;
            l.satuan = sold.satuan;
            l.price = sold.price;
            if (sold.sold > 0) {
                soldAny = true;
                if (sold.left <= 0) continue;
                l.place = sold.place;
                l.qty = sold.left;
                const ReturnOfSale::Figures part = sold.partFor(sold.left);
                l.discount = part.discount.toDouble();
                l.cost = part.cost.toDouble();
                l.vat = part.vat.toDouble();
                loaded += part.value();
            } else {
                l.qty = sold.sold;
                l.discount = sold.charged.discount.toDouble();
                l.cost = sold.charged.cost.toDouble();
                l.vat = sold.charged.vat.toDouble();
            }
            if (l.qty * l.price != 0) l.discountPercent = sold.discountPercent();
            s.lines.push_back(std::move(l));
        }
        if (soldAny && std::none_of(s.lines.begin(), s.lines.end(), [](const ReturnLine& l) { return l.qty > 0; }))
            return refuse(ReturnFailure::WhollyReturned, SaleReturns::WhollyReturnedMessage(s.number),
                          QStringLiteral("Pesan"));
        for (ReturnLine& l : s.lines) l.item = SaleLineCheck::ItemFacts(conn, l.kode, l.satuan, l.qty);

        s.share = terms->share;
        s.globalDiscount = s.share.discountFor(loaded);
        s.voucher = s.share.voucherFor(loaded);
        s.terms = std::move(*terms);
        return r;
    } catch (const DbError& e) {
        return refuse(ReturnFailure::Database, QStringLiteral("Data retur gagal dibaca:\n") + e.message(), QString(),
                      true);
    }
}
