// A return decided from the stored sale it returns: its lines as the sale charged them, its
// share of the sale's discount and voucher over all the sale's returns, the money it pays
// back and the receivable it settles; and the store refusing every return that is not its
// sale's document, writing nothing.
#include <gtest/gtest.h>

#include <functional>

#include "SalesToReturn.h"
#include "core/ReturnLoader.h"
#include "core/ReturnOfSale.h"
#include "core/SaleLineCheck.h"
#include "core/SaleStore.h"
#include "core/SaleTotals.h"
#include "core/ShiftClosing.h"
#include "platform/NumberFormat.h"

using namespace coretest;

namespace {

using ReturnOfSaleTest = TaxableShopReturnsTest;

// The share of a return over the returns of a sale: the whole sale's share of all the lines
// returned so far, less what the earlier returns took.
TEST(ReturnShareTest, EachReturnTakesTheSalesShareOfAllReturnedSoFarLessWhatWasTaken)
{
    struct Case {
        const char* name;
        struct {
            double discount, voucher, amount, valueTaken = 0, discountTaken = 0;
        } sale;
        double value;
        double discount;
    };
    const Case cases[] = {
        {"a first third", {100, 0, 3000}, 1000, 33.33},
        {"the second third makes up the rounding", {100, 0, 3000, 1000, 33.33}, 1000, 33.34},
        {"the last third takes what is left", {100, 0, 3000, 2000, 66.67}, 1000, 33.33},
        {"the rest whole, whatever was rounded before", {100, 0, 3000, 1000, 33.34}, 2000, 66.66},
        {"nothing left after the whole", {100, 0, 3000, 3000, 100}, 1000, 0},
        {"none after an earlier return that took more than its part", {100, 0, 3000, 1000, 90}, 1000, 0},
        {"nothing for nothing", {100, 0, 3000}, 0, 0},
        {"no discount", {0, 0, 3000}, 1000, 0},
    };
    for (const Case& c : cases) {
        ReturnShare share;
        share.discount = Money::FromDouble(c.sale.discount);
        share.voucher = Money::FromDouble(c.sale.voucher);
        share.amount = Money::FromDouble(c.sale.amount);
        share.valueTaken = Money::FromDouble(c.sale.valueTaken);
        share.discountTaken = Money::FromDouble(c.sale.discountTaken);
        EXPECT_EQ(share.discountFor(Money::FromDouble(c.value)), Money::FromDouble(c.discount)) << c.name;
    }
}

// Fault 6: a sale of 3 x 1,000 less 100 returned one unit at a time over three returns gives
// back exactly 2,900.00.
TEST_F(ReturnOfSaleTest, ThreeOneUnitReturnsAddUpToTheSale)
{
    const QString number = store(sale("C1", {{"A1", 3, 1000}}, 100, 0, 2900));
    double refunded = 0, discount = 0;
    for (int i = 0; i < 3; ++i) {
        const SaleDraft back = returnOf(number, {{0, 1}});
        const QString r = store(back);
        refunded += q("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {r}).toDouble();
        discount += q("SELECT kembalidisc FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {r}).toDouble();
    }
    EXPECT_NEAR(refunded, -2900, 1e-6);
    EXPECT_NEAR(discount, -100, 1e-6);
    EXPECT_EQ(ReturnLoader::Load(folder->db(), number).failure, ReturnFailure::WhollyReturned);
}

// A partial return keeps each line as the sale charged it, whatever the item master and the
// VAT settings say now.
TEST_F(ReturnOfSaleTest, ALineKeepsWhatTheSaleChargedForTheQuantityKept)
{
    setVat("y", "n");  // on top, 11 %
    const QString number = store(sale("C1", {{"A1", 2, 50000, 1}, {"C3", 4, 12000}}, 0, 0, 200000));
    folder->exec("UPDATE barang SET harga_jual = 2000, hpp = 900, ppn = 'n'");
    setVat("n", "y");
    const ReturnOfSale t = terms(number);
    EXPECT_TRUE(t.vatOnTop());
    const ReturnOfSale::Line& a1 = t.lines[0];
    EXPECT_DOUBLE_EQ(a1.price, 50000);
    EXPECT_EQ(a1.partFor(1).discount, Money::Rupiah(500));
    EXPECT_EQ(a1.partFor(1).vat, Money::Share(a1.charged.vat, 1, 2));
    EXPECT_EQ(a1.partFor(1).cost, Money::Rupiah(1500));

    // The loader offers it so, and the store takes one unit back at the sold price and VAT.
    const ReturnLoadResult loaded = ReturnLoader::Load(folder->db(), number);
    ASSERT_TRUE(loaded.ok());
    EXPECT_DOUBLE_EQ(loaded.sale.lines[0].returned().price.value_or(0), 50000);
    EXPECT_DOUBLE_EQ(loaded.sale.lines[0].returned().cost, -3000);
    const SaleDraft back = returnOf(number, {{0, 1}});
    EXPECT_EQ(Money::FromDouble(back.payment.due), -(Money::Rupiah(49500) + a1.partFor(1).vat));
    store(back);
    // The rest comes back for what is left of the sale, to the rupiah.
    store(returnOf(number, {{0, 1}, {1, 4}}));
    EXPECT_NEAR(q("SELECT sum(total) FROM TBL_TRANSAKSI WHERE retur_dari = ?", {number}).toDouble(),
                -q("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {number}).toDouble(), 1e-6);
}

// The refund first settles what the sale still owes; only the rest is paid out, never more
// than the sale took. The closing shows the settled part in its credit column.
TEST_F(ReturnOfSaleTest, ARefundSettlesTheSalesReceivableFirst)
{
    struct Case {
        const char* name;
        double paid;  // of the sale of 225,000
        double settles, paysOut;
    };
    const Case cases[] = {
        {"on account", 0, 225000, 0},
        {"partly on account", 100000, 125000, 100000},
        {"paid in full", 225000, 0, 225000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const QString number = store(sale("C1", {{"A1", 1, 200000}, {"C3", 1, 25000}}, 0, 0, c.paid));
        const ReturnOfSale t = terms(number);
        EXPECT_DOUBLE_EQ(t.refundOf(Money::Rupiah(225000)).settles.toDouble(), c.settles);
        EXPECT_DOUBLE_EQ(t.refundOf(Money::Rupiah(225000)).paysOut.toDouble(), c.paysOut);

        const SaleDraft back = returnOf(number, {{0, 1}, {1, 1}});
        const QString r = store(back);
        EXPECT_DOUBLE_EQ(q("SELECT pembayaran FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {r}).toDouble(), -c.paysOut);
        EXPECT_DOUBLE_EQ(q("SELECT sum(sisa) FROM piutang WHERE kode_pelanggan = 'C1'").toDouble(), 0);
        const ShiftTotals day = ShiftClosing::Totals(folder->db(), kCashier, QDate(2026, 12, 14));
        EXPECT_DOUBLE_EQ(day.totPenj + day.ppn, 0);
        EXPECT_DOUBLE_EQ(day.jualKas + day.debit + day.credit + day.lain + day.jualKredit, 0);
        EXPECT_DOUBLE_EQ(day.jualKredit, 0);
        EXPECT_DOUBLE_EQ(day.jualKas, c.paid - c.paysOut);

        // Nothing more comes out of the drawer for it.
        EXPECT_DOUBLE_EQ(terms(number).moneyLeft().toDouble(), c.paid - c.paysOut);
    }
}

// Every return that is not its sale's document is refused, naming why, and nothing is
// written.
TEST_F(ReturnOfSaleTest, TheStoreRefusesAReturnThatIsNotItsSales)
{
    // A1 10 x 2,000 and C3 2 x 12,000 less 1,600 and 10,000 by voucher: 32,400 paid.
    const QString number = store(sale("C1", {{"A1", 10, 2000}, {"C3", 2, 12000}}, 1600, 10000, 32400));
    const QString walkIn = store(sale("CASH", {{"A1", 1, 2000}}, 0, 0, 2000), SaleSaveKind::Cash);
    const QString sorry = QStringLiteral("Maaf, transaksi tidak dapat disimpan: ");
    const QString line1 = QStringLiteral("Maaf, baris 1 (A1 - A1) tidak dapat disimpan: ");
    struct Case {
        const char* name;
        std::function<void(SaleDraft&)> spoil;
        SaleSaveFailure failure;
        QString message;
        SaleSaveKind kind = SaleSaveKind::Registered;
    };
    const auto rework = [](SaleDraft& d) {
        WorkOutPayment(d);
        d.payment.paid = d.payment.due;
        WorkOutPayment(d);
    };
    const Case cases[] = {
        {"the discount share lowered",
         [&](SaleDraft& d) {
             d.payment.globalDiscount = 0;
             rework(d);
         },
         SaleSaveFailure::ReturnNotTheSale, sorry + "diskon retur 0.00 bukan bagian baris yang dikembalikan 363.64"},
        {"the voucher share lowered",
         [&](SaleDraft& d) {
             d.payment.voucher = 0;
             rework(d);
         },
         SaleSaveFailure::ReturnNotTheSale, sorry + "voucher retur 0.00 bukan bagian baris yang dikembalikan 2,272.73"},
        {"the share two cents above",
         [&](SaleDraft& d) {
             d.payment.globalDiscount -= 0.02;
             rework(d);
         },
         SaleSaveFailure::ReturnNotTheSale, sorry + "diskon retur 363.66 bukan bagian baris yang dikembalikan 363.64"},
        {"another customer", [&](SaleDraft& d) { d.customerCode = "C2"; }, SaleSaveFailure::ReturnNotTheSale,
         sorry + "pelanggan C2 bukan pelanggan transaksi " + number + " yang diretur (C1)"},
        {"no stored sale", [&](SaleDraft& d) { d.returnOf = "1226019999"; }, SaleSaveFailure::ReturnOverSale,
         sorry + "transaksi 1226019999 yang diretur tidak ditemukan"},
        {"naming no sale", [&](SaleDraft& d) { d.returnOf.clear(); }, SaleSaveFailure::ReturnNotTheSale,
         sorry + "retur tidak menyebut transaksi yang diretur"},
        {"a price the sale never charged",
         [&](SaleDraft& d) {
             d.lines[0].price = 1000;
             d.lines[0].total = -5000;
             d.payment.saleTotal = -5000;
             rework(d);
         },
         SaleSaveFailure::ReturnNotTheSale, line1 + "harga 1,000.00 bukan harga barang ini di transaksi " + number},
        {"a price above the sale's",
         [&](SaleDraft& d) {
             d.lines[0].price = 500000;
             d.lines[0].total = -2500000;
             d.payment.saleTotal = -2500000;
             rework(d);
         },
         SaleSaveFailure::ReturnOverSale,
         line1 + "nilai retur 2,500,000.00 melebihi nilai 10,000.00 yang dibayar untuk barang ini di transaksi "
             + number},
        {"a discount the sale never gave",
         [&](SaleDraft& d) {
             d.lines[0].discountPercent = 10;
             d.lines[0].total = -9000;
             d.payment.saleTotal = -9000;
             rework(d);
         },
         SaleSaveFailure::ReturnNotTheSale,
         line1 + "diskon 1,000.00 bukan diskon barang ini di transaksi " + number + " (0.00)"},
        {"VAT of today's settings",
         [&](SaleDraft& d) {
             d.lines[0].vat = -1100;
             d.payment.vat = -1100;
             rework(d);
         },
         SaleSaveFailure::ReturnNotTheSale,
         line1 + "PPN -1,100.00 bukan PPN barang ini di transaksi " + number + " (0.00)"},
        {"the voucher share by the cash save", [&](SaleDraft&) {}, SaleSaveFailure::Invalid,
         SaleStore::VoucherWithoutCustomerMessage(), SaleSaveKind::Cash},
        {"the refund paid out before the receivable", [&](SaleDraft& d) { rework(d); }, SaleSaveFailure::RefundOverSale,
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleDraft d = returnOf(number, {{0, 5}});
        c.spoil(d);
        if (c.failure == SaleSaveFailure::RefundOverSale) {
            // The sale's own receivable of 5,000, opened meanwhile.
            folder->exec("UPDATE TBL_TRANSAKSI SET pembayaran = 27400 WHERE KD_TRANSAKSI = ?", {number});
            folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, no_ref, debet, sisa, Status) "
                         "VALUES ('RN1', 'C1', ?, 5000, 5000, 'b')",
                         {number});
        }
        const QString before = DumpAll(folder->db());
        const SaleSaveResult r = SaleStore::Save(folder->db(), d, c.kind);
        EXPECT_EQ(r.failure, c.failure);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(r.message.text, c.message);
        }
        EXPECT_EQ(DumpAll(folder->db()), before);
    }

    // A walk-in sale paid in part by voucher books no voucher row: refused.
    SaleDraft byVoucher = sale("CASH", {{"A1", 5, 2000}}, 0, 5000, 5000);
    EXPECT_EQ(SaleStore::Save(folder->db(), byVoucher, SaleSaveKind::Cash).failure, SaleSaveFailure::Invalid);

    // Returns adding up to more than the sale: the whole sale back, then once more.
    const SaleDraft whole = returnOf(walkIn, {{0, 1}});
    EXPECT_TRUE(SaleStore::Save(folder->db(), whole, SaleSaveKind::Cash).ok());
    EXPECT_FALSE(SaleStore::Save(folder->db(), whole, SaleSaveKind::Cash).ok());
}

}  // namespace
