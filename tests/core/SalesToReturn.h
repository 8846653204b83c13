#pragma once
// Sales stored to be returned, and returns of them built as the screen builds them: the
// lines as the sale charged them, the share of its discount and voucher, the refund.
#include <utility>
#include <vector>

#include "CoreFixture.h"
#include "core/ReturnOfSale.h"
#include "core/SaleLineCheck.h"
#include "core/SaleStore.h"
#include "core/SaleTotals.h"
#include "platform/NumberFormat.h"

namespace coretest {

// A return of `qty` units of each of the sale's lines (by position) as the sale `t` (read
// from `db`) charged them: the share of the discount and voucher its lines carry, and the
// refund settling the sale's receivable first, the rest paid out.
inline SaleDraft ReturnDraftOf(const ConnectionPtr& db, const ReturnOfSale& t,
                               const std::vector<std::pair<int, double>>& picks)
{
    ReturnOfSale::Walk walk(t);
    std::vector<SaleDraft::Line> lines;
    double total = 0, vat = 0, discounts = 0;
    Money value;
    for (const auto& [i, qty] : picks) {
        const ReturnOfSale::Line& s = t.lines[size_t(i)];
        const auto item = SaleLineCheck::ItemFacts(db, s.kode, s.satuan, qty);
        SaleDraft::Line l = Line(s.kode, s.nama, s.satuan, -qty, s.price, item->unitCost);
        l.konversi.reset();
        l.discountPercent = s.discountPercent();
        l.soldLine = s.place;
        const ReturnOfSale::Figures part = walk.take(s.place, s.kode, s.satuan, qty).value();
        double shown = 0;
        const LineAmounts a = t.amountsOf(part, !s.charged.vat.isZero(), &shown);
        l.total = shown;
        l.vat = a.vat;
        l.cost = a.cost;
        l.vatFlag = !s.charged.vat.isZero();
        total += a.total;
        vat += a.vat;
        discounts += a.discount;
        value += part.value();
        lines.push_back(l);
    }
    SaleDraft d = Draft(t.customerCode, t.customerName, std::move(lines), 0);
    d.isReturn = true;
    d.returnOf = t.number;
    d.payment.saleTotal = RoundAsStandard(total);
    d.payment.vat = RoundAsStandard(vat);
    d.payment.globalDiscount = (-t.share.discountFor(value)).toDouble();
    d.payment.voucher = (-t.share.voucherFor(value)).toDouble();
    // The line discounts as the totals add them: each line's share of its sold line's.
    const auto workOut = [&] {
        WorkOutPayment(d);
        d.payment.totalDiscount = RoundAsStandard(discounts + d.payment.globalDiscount);
    };
    workOut();
    d.payment.paid = -t.refundOf(-Money::FromDouble(d.payment.due)).paysOut.toDouble();
    workOut();
    return d;
}

struct Sold {
    const char* kode;
    double qty;
    double price;
    double discountPercent = 0;
};

class SalesToReturnTest : public ProgramFolderTest {
protected:
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }
    // VAT on ("y") or off, in the prices ("y") or on top, at 11 %.
    void setVat(const char* on, const char* included)
    {
        folder->exec("UPDATE tambahan SET Status = ? WHERE aplikasi = 'statusppn'", {QLatin1String(on)});
        folder->exec("DELETE FROM tambahan WHERE aplikasi = 'includeppn'");
        folder->exec("INSERT INTO tambahan (aplikasi, Status) VALUES ('includeppn', ?)", {QLatin1String(included)});
        folder->exec("UPDATE tambahan SET Status = '11' WHERE aplikasi = 'ppncashier'");
    }
    // A line sold, priced and taxed as the totals do under the settings of now, with the
    // amounts the totals add up.
    SaleDraft::Line soldLine(const Sold& s, LineAmounts* amounts = nullptr)
    {
        const VatSettings vat = VatSettings::Load(folder->db());
        const QString kode = QLatin1String(s.kode);
        const QString unit = kode == "C3" ? "KG" : "PCS";
        const auto item = SaleLineCheck::ItemFacts(folder->db(), kode, unit, s.qty);
        SaleDraft::Line l = Line(kode, kode, unit, s.qty, s.price, item->unitCost);
        l.discountPercent = s.discountPercent;
        l.vatFlag = item->vatFlag;
        SaleGrid::Line g;
        g.qty = s.qty;
        g.price = s.price;
        g.discountPercent = s.discountPercent;
        g.vatFlag = item->vatFlag ? "y" : "n";
        const LineAmounts a = SaleTotals::ComputeLine(g, vat);
        if (amounts) *amounts = a;
        l.total = g.total;
        l.vat = g.vat;
        return l;
    }
    // A sale of the lines, priced and taxed as the totals do under the settings of now.
    SaleDraft sale(const QString& customer, std::vector<Sold> lines, double discount, double voucher, double paid)
    {
        std::vector<SaleDraft::Line> out;
        std::vector<LineAmounts> amounts;
        for (const Sold& s : lines) {
            LineAmounts a;
            out.push_back(soldLine(s, &a));
            amounts.push_back(a);
        }
        SaleDraft d = Draft(customer, customer, std::move(out), paid);
        const SaleTotalsResult t = SaleTotals::Sum(amounts, 0, 0);
        d.payment.saleTotal = t.txttotal;
        d.payment.vat = t.txtppn;
        d.payment.globalDiscount = discount;
        d.payment.voucher = voucher;
        WorkOutPayment(d);
        return d;
    }
    QString store(const SaleDraft& d, SaleSaveKind kind = SaleSaveKind::Registered)
    {
        const SaleSaveResult r = SaleStore::Save(folder->db(), d, kind);
        EXPECT_TRUE(r.ok()) << r.message.text.toStdString();
        return r.number;
    }
    ReturnOfSale terms(const QString& number)
    {
        const auto t = ReturnOfSale::Read(folder->db(), number);
        EXPECT_TRUE(t.has_value());
        return t.value_or(ReturnOfSale {});
    }
    // A return of `qty` units of each of the sale's lines (by position), as the sale charged
    // them (ReturnDraftOf).
    SaleDraft returnOf(const QString& number, std::vector<std::pair<int, double>> picks)
    {
        const auto t = ReturnOfSale::Read(folder->db(), number);
        EXPECT_TRUE(t.has_value());
        return ReturnDraftOf(folder->db(), t.value_or(ReturnOfSale {}), picks);
    }
};

// The shop with its items taxable and VAT off (the prices would include it): each test sets
// the VAT its sales are charged under.
class TaxableShopReturnsTest : public SalesToReturnTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddShop(folder->db());
        folder->exec("UPDATE barang SET ppn = 'y'");
        setVat("n", "y");
    }
};

}  // namespace coretest
