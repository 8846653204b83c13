#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "CoreFixture.h"
#include "core/HeldSaleStore.h"
#include "core/SaleStore.h"
#include "data/SaveLock.h"

using namespace coretest;

namespace {

class SaleLineCheckTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddShop(folder->db());
        folder->exec("UPDATE hitung SET ST = 7, RN = 3, PN = 5");
    }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }
    // The sale a return of wholeSale gives back: the same lines sold to the same customer.
    QString storeTheSale();
};

// The three ways a sale reaches a store.
enum class Kind { Sale, Return, Held };

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::Sale:
        return "sale";
    case Kind::Return:
        return "return";
    case Kind::Held:
        break;
    }
    return "held sale";
}

// 3 SABUN at 2,000 and 1 BERAS at 12,000 (negated for a return): 18,000 on either side.
SaleDraft wholeSale(Kind kind)
{
    const double sign = kind == Kind::Return ? -1 : 1;
    SaleDraft d = Draft(
        "C1", "BUDI",
        {Line("A1", "SABUN", "PCS", 3 * sign, 2000, 1500), Line("C3", "BERAS", "KG", 1 * sign, 12000, 10000)}, 0);
    d.isReturn = kind == Kind::Return;
    // A return's lines name the sold lines they take back.
    if (d.isReturn) {
        d.lines[0].soldLine = 1;
        d.lines[1].soldLine = 2;
    }
    d.payment.paid = d.payment.due;
    d.payment.change = 0;
    return d;
}

QString SaleLineCheckTest::storeTheSale()
{
    const SaleSaveResult r = SaleStore::Save(folder->db(), wholeSale(Kind::Sale), SaleSaveKind::Registered);
    EXPECT_TRUE(r.ok()) << r.message.text.toStdString();
    return r.number;
}

// The second line priced anew and the sale paid exactly what it then comes to.
void RepriceSecondLine(SaleDraft& d, double price)
{
    d.lines[1].price = price;
    d.lines[1].total = d.lines[1].qty * price;
    d.payment.saleTotal = d.lines[0].total + d.lines[1].total;
    d.payment.due = d.payment.paid = d.payment.saleTotal;
}

// Whatever built it, a sale with one line that is not whole is refused by the store in its
// transaction: nothing is written (header, lines, stock, counters, lock, held rows) and the
// one message names the line and what is wrong with it.
TEST_F(SaleLineCheckTest, TheStoreRefusesALineThatIsNotWhole)
{
    struct Case {
        const char* name;
        std::function<void(SaleDraft&, ProgramFolder&)> spoil;
        // The message; "~" stands for the sign of the amounts, "-" in a return.
        QString text;
        SaleSaveFailure saleFailure = SaleSaveFailure::LineNotWhole;
        HeldSaleFailure heldFailure = HeldSaleFailure::LineNotWhole;
        QString saleText = {};  // the sale's own message where it differs
        bool payment = false;  // a figure of the payment: a held sale carries none
        bool saleOnly = false;  // a return's refund is paid out whatever its size
    };
    const QString line2 = QStringLiteral("Maaf, baris 2 (C3 - BERAS) tidak dapat disimpan: ");
    const QString sale = QStringLiteral("Maaf, transaksi tidak dapat disimpan: ");
    const QString notANumber
        = QStringLiteral("Data penjualan tidak dapat disimpan: baris 2 berisi angka yang tidak valid");
    const Case cases[] = {
        {"a code naming no item", [](SaleDraft& d, ProgramFolder&) { d.lines[1].kode = "Z9"; },
         "Maaf, baris 2 (Z9 - BERAS) tidak dapat disimpan: kode barang tidak ditemukan", SaleSaveFailure::MissingItem,
         HeldSaleFailure::LineNotWhole, "Data barang dengan kode : Z9 tidak ditemukan!"},
        {"an item deleted since the line was typed",
         [](SaleDraft&, ProgramFolder& f) { f.exec("DELETE FROM barang WHERE kode = 'C3'"); },
         line2 + "kode barang tidak ditemukan", SaleSaveFailure::MissingItem, HeldSaleFailure::LineNotWhole,
         "Data barang dengan kode : C3 tidak ditemukan!"},
        {"a unit of neither name", [](SaleDraft& d, ProgramFolder&) { d.lines[1].satuan = "SAK"; },
         line2 + "satuan \"SAK\" bukan satuan barang ini (KG / KARUNG)"},
        {"a unit in other letter case", [](SaleDraft& d, ProgramFolder&) { d.lines[1].satuan = "kg"; },
         line2 + "satuan \"kg\" bukan satuan barang ini (KG / KARUNG)"},
        {"a unit typed on", [](SaleDraft& d, ProgramFolder&) { d.lines[1].satuan = "KGX"; },
         line2 + "satuan \"KGX\" bukan satuan barang ini (KG / KARUNG)"},
        {"an emptied unit", [](SaleDraft& d, ProgramFolder&) { d.lines[1].satuan.clear(); },
         line2 + "satuan \"\" bukan satuan barang ini (KG / KARUNG)"},
        {"the item's unit renamed since",
         [](SaleDraft&, ProgramFolder& f) { f.exec("UPDATE barang SET nunit = 'KILO' WHERE kode = 'C3'"); },
         line2 + "satuan \"KG\" bukan satuan barang ini (KILO / KARUNG)"},
        {"an emptied name", [](SaleDraft& d, ProgramFolder&) { d.lines[1].nama.clear(); },
         "Maaf, baris 2 (C3) tidak dapat disimpan: nama barang kosong"},
        {"a name of blanks", [](SaleDraft& d, ProgramFolder&) { d.lines[1].nama = "   "; },
         "Maaf, baris 2 (C3) tidak dapat disimpan: nama barang kosong"},
        {"a quantity of zero",
         [](SaleDraft& d, ProgramFolder&) {
             d.payment.saleTotal -= d.lines[1].total;
             d.lines[1].qty = 0;
             d.lines[1].total = 0;
         },
         line2 + "jumlah tidak boleh nol"},
        {"a quantity that is no number", [](SaleDraft& d, ProgramFolder&) { d.lines[1].qty = std::nan(""); },
         notANumber, SaleSaveFailure::Invalid, HeldSaleFailure::Invalid},
        {"an infinite quantity", [](SaleDraft& d, ProgramFolder&) { d.lines[1].qty = -INFINITY; }, notANumber,
         SaleSaveFailure::Invalid, HeldSaleFailure::Invalid},
        {"a price that is no number", [](SaleDraft& d, ProgramFolder&) { d.lines[1].price = std::nan(""); }, notANumber,
         SaleSaveFailure::Invalid, HeldSaleFailure::Invalid},
        {"a discount above quantity x price", [](SaleDraft& d, ProgramFolder&) { d.lines[1].discountPercent = 150; },
         line2 + "diskon 150% di luar 0 - 100% dari jumlah x harga"},
        {"a discount just above it", [](SaleDraft& d, ProgramFolder&) { d.lines[1].discountPercent = 100.01; },
         line2 + "diskon 100.01% di luar 0 - 100% dari jumlah x harga"},
        {"a negative discount that raises the line",
         [](SaleDraft& d, ProgramFolder&) {
             d.lines[1].discountPercent = -50;
             d.lines[1].total *= 1.5;
             d.payment.saleTotal += d.lines[1].total / 3;
             d.payment.due = d.payment.paid = d.payment.saleTotal;
         },
         line2 + "diskon -50% di luar 0 - 100% dari jumlah x harga"},
        {"a line total its numbers do not give",
         [](SaleDraft& d, ProgramFolder&) {
             d.lines[1].total += d.isReturn ? -1000 : 1000;
             d.payment.saleTotal += d.isReturn ? -1000 : 1000;
         },
         line2 + "total baris ~13,000.00 tidak sama dengan jumlah x harga - diskon ~12,000.00"},
        {"a line VAT its total does not carry",
         [](SaleDraft& d, ProgramFolder&) { d.lines[1].vat = d.isReturn ? 500 : -500; },
         line2 + "PPN baris ~-500.00 tidak sama dengan PPN dari totalnya 0.00"},
        {"a cost that is not the item's",
         [](SaleDraft& d, ProgramFolder&) { d.lines[1].cost = d.isReturn ? 999995500 : -999995500; },
         line2 + "HPP ~-999,995,500.00 tidak sama dengan jumlah x HPP ~10,000.00"},
        {"a unit cost that is not the item's", [](SaleDraft& d, ProgramFolder&) { d.lines[1].unitCost = 9000; },
         line2 + "HPP satuan 9,000.00 bukan HPP barang ini (10,000.00)"},
        {"a cost of the item as it was before the master changed",
         [](SaleDraft&, ProgramFolder& f) { f.exec("UPDATE barang SET hpp = 10500 WHERE kode = 'C3'"); },
         line2 + "HPP satuan 10,000.00 bukan HPP barang ini (10,500.00)"},
        {"a VAT flag that is not the item's",
         [](SaleDraft& d, ProgramFolder&) {
             // Its VAT as the flag would give it: 11/111 of 12,000 with prices including VAT.
             d.lines[1].vatFlag = true;
             d.lines[1].vat = d.isReturn ? -1189 : 1189;
         },
         line2 + "status PPN y bukan status PPN barang ini (n)"},
        {"a consignment flag that is not the item's",
         [](SaleDraft& d, ProgramFolder&) { d.lines[1].consignment = true; },
         line2 + "status konsinyasi y bukan status konsinyasi barang ini (n)"},
        {"a supplier that is not the item's", [](SaleDraft& d, ProgramFolder&) { d.lines[1].supplier = "S1"; },
         line2 + "pemasok \"S1\" bukan pemasok barang ini (\"-\")"},
        {"a name of zero-width spaces",
         [](SaleDraft& d, ProgramFolder&) { d.lines[1].nama = QString::fromUtf16(u"\u200B\u200B"); },
         "Maaf, baris 2 (C3) tidak dapat disimpan: nama barang kosong"},
        {"a name of invisible and blank characters",
         [](SaleDraft& d, ProgramFolder&) {
             d.lines[1].nama = QString::fromUtf16(u"\u2060 \u00A0\u200D\u2028\u3000\uFEFF");
         },
         "Maaf, baris 2 (C3) tidak dapat disimpan: nama barang kosong"},
        {"a big unit counted in other small units",
         [](SaleDraft& d, ProgramFolder&) {
             d.lines[1] = Line("C3", "BERAS", "KARUNG", d.lines[1].qty, 12000, 10000, 20);
         },
         line2 + "konversi 20 tidak sama dengan konversi satuan KARUNG barang ini (25)"},
        {"a small unit counted as a big one", [](SaleDraft& d, ProgramFolder&) { d.lines[1].konversi = 25; },
         line2 + "konversi 25 tidak sama dengan konversi satuan KG barang ini (1)"},
        {"an item whose big unit converts to nothing",
         [](SaleDraft& d, ProgramFolder& f) {
             f.exec("UPDATE barang SET konversi = 0 WHERE kode = 'C3'");
             d.lines[1].satuan = "KARUNG";
             d.lines[1].konversi.reset();
         },
         line2 + "konversi satuan KARUNG barang ini tidak valid (0)"},
        {"a total that is not what the lines give",
         [](SaleDraft& d, ProgramFolder&) { d.payment.saleTotal += d.isReturn ? -1 : 1; },
         "Maaf, transaksi tidak dapat disimpan: total ~18,001.00 tidak sama dengan total baris-barisnya ~18,000.00"},
        {"a line of the other sign the total does not count",
         [](SaleDraft& d, ProgramFolder&) {
             d.lines[1].qty = -d.lines[1].qty;
             d.lines[1].total = -d.lines[1].total;
             d.lines[1].cost = -d.lines[1].cost;
         },
         "Maaf, transaksi tidak dapat disimpan: total ~18,000.00 tidak sama dengan total baris-barisnya ~-6,000.00"},
        {"a line discount the total does not take off",
         [](SaleDraft& d, ProgramFolder&) {
             d.lines[0].discountPercent = 10;
             d.lines[0].total *= 0.9;
         },
         "Maaf, transaksi tidak dapat disimpan: total ~18,000.00 tidak sama dengan total baris-barisnya ~17,400.00"},
        {"VAT the lines do not carry", [](SaleDraft& d, ProgramFolder&) { d.payment.vat = d.isReturn ? -1000 : 1000; },
         "Maaf, transaksi tidak dapat disimpan: PPN ~1,000.00 tidak sama dengan PPN baris-barisnya 0.00"},
        // The payment, which only a sale being stored carries.
        {"a due and amount paid of 1 over lines of 18,000",
         [](SaleDraft& d, ProgramFolder&) { d.payment.due = d.payment.paid = d.isReturn ? -1 : 1; },
         sale + "total transaksi ~1.00 tidak sama dengan total + PPN - diskon - voucher ~18,000.00",
         SaleSaveFailure::LineNotWhole,
         HeldSaleFailure::LineNotWhole,
         {},
         true},
        {"a due of 5,000,000 over lines of 18,000",
         [](SaleDraft& d, ProgramFolder&) { d.payment.due = d.payment.paid = d.isReturn ? -5000000 : 5000000; },
         sale + "total transaksi ~5,000,000.00 tidak sama dengan total + PPN - diskon - voucher ~18,000.00",
         SaleSaveFailure::LineNotWhole,
         HeldSaleFailure::LineNotWhole,
         {},
         true},
        {"a change that is not paid less due",
         [](SaleDraft& d, ProgramFolder&) { d.payment.change = d.isReturn ? -1000 : 1000; },
         sale + "kembali ~1,000.00 tidak sama dengan dibayar - total transaksi 0.00",
         SaleSaveFailure::LineNotWhole,
         HeldSaleFailure::LineNotWhole,
         {},
         true},
        {"a total discount that is not the line discounts and the discount",
         [](SaleDraft& d, ProgramFolder&) { d.payment.totalDiscount = d.isReturn ? -500 : 500; },
         sale + "total diskon ~500.00 tidak sama dengan diskon baris + diskon 0.00",
         SaleSaveFailure::LineNotWhole,
         HeldSaleFailure::LineNotWhole,
         {},
         true},
        {"a discount that raises the due",
         [](SaleDraft& d, ProgramFolder&) {
             d.payment.globalDiscount = d.payment.totalDiscount = d.isReturn ? 1000 : -1000;
             d.payment.due = d.payment.paid = d.payment.due - d.payment.globalDiscount;
         },
         sale + "diskon ~-1,000.00 di luar 0 sampai ~18,000.00",
         SaleSaveFailure::LineNotWhole,
         HeldSaleFailure::LineNotWhole,
         {},
         true},
        {"a voucher that raises the due",
         [](SaleDraft& d, ProgramFolder&) {
             d.payment.voucher = d.isReturn ? 1000 : -1000;
             d.payment.due = d.payment.paid = d.payment.due - d.payment.voucher;
         },
         sale + "voucher ~-1,000.00 di luar 0 sampai ~18,000.00",
         SaleSaveFailure::LineNotWhole,
         HeldSaleFailure::LineNotWhole,
         {},
         true},
        // Figures past what the boxes and a double hold to the cent.
        {"a line total past the limit", [](SaleDraft& d, ProgramFolder&) { RepriceSecondLine(d, 1500000000000); },
         line2 + "total baris ~1,500,000,000,000.00 melebihi batas 999,999,999,999.99"},
        {"a due past the limit of lines within it",
         [](SaleDraft& d, ProgramFolder&) { RepriceSecondLine(d, 999999999999); },
         sale + "total transaksi ~1,000,000,005,999.00 melebihi batas 999,999,999,999.99"},
        {"a change above 10,000,000",
         [](SaleDraft& d, ProgramFolder&) {
             d.payment.paid = d.payment.due + 20000000;
             d.payment.change = 20000000;
         },
         sale + "kembali 20,000,000.00 melebihi 10,000,000.00",
         SaleSaveFailure::LineNotWhole,
         HeldSaleFailure::LineNotWhole,
         {},
         true,
         true},
    };
    // A return gives back the lines of its sale: a line that is not as the sale charged it
    // is refused for that first, naming the sale ("#").
    const std::map<std::string, QString> returnTexts = {
        {"a line VAT its total does not carry", line2 + "PPN 500.00 bukan PPN barang ini di transaksi # (0.00)"},
        {"a cost that is not the item's",
         line2 + "HPP 999,995,500.00 bukan HPP barang ini di transaksi # (-10,000.00)"},
        {"a VAT flag that is not the item's", line2 + "PPN -1,189.00 bukan PPN barang ini di transaksi # (0.00)"},
        {"a line discount the total does not take off",
         "Maaf, baris 1 (A1 - SABUN) tidak dapat disimpan: diskon 600.00 bukan diskon barang ini di transaksi # "
         "(0.00)"},
    };
    for (const Kind kind : {Kind::Sale, Kind::Return, Kind::Held}) {
        for (const Case& c : cases) {
            if (c.payment && kind == Kind::Held) continue;
            if (c.saleOnly && kind != Kind::Sale) continue;
            SCOPED_TRACE(std::string(kindName(kind)) + ": " + c.name);
            TearDown();
            SetUp();
            SaleDraft d = wholeSale(kind);
            if (kind == Kind::Return) d.returnOf = storeTheSale();
            c.spoil(d, *folder);
            // The amounts named are negated in a return.
            QString want = kind != Kind::Held && !c.saleText.isEmpty() ? c.saleText : c.text;
            want.replace("~-", kind == Kind::Return ? "" : "-").replace("~", kind == Kind::Return ? "-" : "");
            SaleSaveFailure saleFailure = c.saleFailure;
            if (const auto back = returnTexts.find(c.name); kind == Kind::Return && back != returnTexts.end()) {
                want = QString(back->second).replace("#", d.returnOf);
                saleFailure = SaleSaveFailure::ReturnNotTheSale;
            }
            const QString before = DumpAll(folder->db());
            if (kind == Kind::Held) {
                const HoldResult r = HoldAsShown(folder->db(), d);
                EXPECT_EQ(r.failure, c.heldFailure);
                EXPECT_EQ(r.message.text.toStdString(), want.toStdString());
            } else {
                const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
                EXPECT_EQ(r.failure, saleFailure);
                EXPECT_EQ(r.message.text.toStdString(), want.toStdString());
            }
            EXPECT_EQ(DumpAll(folder->db()), before);
        }
    }
}

// What the line entry lets a cashier do is whole: a line taken back in a sale, a line sold
// in a return, a name changed, a whole line given away, a big unit without its conversion
// said, a taxed item, the VAT as the VAT key works it out, a discount and a voucher.
TEST_F(SaleLineCheckTest, WhatTheLineEntryAllowsIsStored)
{
    for (const Kind kind : {Kind::Sale, Kind::Return, Kind::Held}) {
        SCOPED_TRACE(kindName(kind));
        TearDown();
        SetUp();
        folder->exec("INSERT INTO barang (kode, nama, nunit, bunit, konversi, hpp, harga_jual, jumlah_etalase, ppn, "
                     "konsinyasi, kd_pemasok) VALUES ('D4', 'SABUN PPN', 'PCS', 'PAK', 12, 1500, 2000, 100, 'y', 'n', "
                     "'-')");
        const auto build = [](Kind of) {
            const double sign = of == Kind::Return ? -1 : 1;
            SaleDraft::Line back = Line("A1", "SABUN WANGI", "PCS", -1 * sign, 2000, 1500);
            SaleDraft::Line free = Line("C3", "BERAS", "KARUNG", 1 * sign, 3.5, 10000, 25);
            free.konversi.reset();
            free.discountPercent = 100;
            free.total = -0.5 * sign;  // 100 % of 3.50 is 4 to the rupiah
            SaleDraft::Line taxed = Line("D4", "SABUN PPN", "PCS", 2 * sign, 2000, 1500);
            taxed.vatFlag = true;
            taxed.vat = 396 * sign;
            // A return's lines taken back name the sold lines they take back.
            if (of == Kind::Return) {
                free.soldLine = 2;
                taxed.soldLine = 3;
            }
            SaleDraft d = Draft("C1", "BUDI", {back, free, taxed}, 0);
            // Prices include 11 % VAT: the lines carry 396 of the taxed 4,000, the rest 3,604;
            // the VAT key adds 11 % of the taxable total on top of it instead, 396.44.
            d.payment.saleTotal = (-2000 - 0.5 + 3604) * sign;
            d.payment.vat = 396.44 * sign;
            d.isReturn = of == Kind::Return;
            d.payment.globalDiscount = 100 * sign;
            d.payment.voucher = 50 * sign;
            d.payment.totalDiscount = (4 + 100) * sign;  // the line given away, and the discount
            d.payment.due = d.payment.paid = d.payment.saleTotal + d.payment.vat - 150 * sign;
            d.payment.change = 0;
            return d;
        };
        const double sign = kind == Kind::Return ? -1 : 1;
        SaleDraft d = build(kind);
        // A return gives back the sale of the same lines.
        if (kind == Kind::Return) {
            const SaleSaveResult sold = SaleStore::Save(folder->db(), build(Kind::Sale), SaleSaveKind::Registered);
            ASSERT_TRUE(sold.ok()) << sold.message.text.toStdString();
            d.returnOf = sold.number;
        }
        if (kind == Kind::Held) {
            const HoldResult r = HoldAsShown(folder->db(), d);
            ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
            d.payment.vat = 396 * sign;  // and the lines' own sum
            ASSERT_TRUE(HoldAsShown(folder->db(), d).ok());
            continue;
        }
        const auto shelf = [&](const char* kode) {
            return q("SELECT jumlah_etalase FROM barang WHERE kode = ?", {QLatin1String(kode)}).toDouble();
        };
        const double c3 = shelf("C3"), a1 = shelf("A1"), d4 = shelf("D4");
        const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
        ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
        EXPECT_EQ(q("SELECT group_concat(nama || ':' || satuan || ':' || jumlah_barang, ' ') FROM "
                    "(SELECT * FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ? ORDER BY ID)",
                    {r.number})
                      .toString(),
                  kind == Kind::Sale ? "SABUN WANGI:PCS:-1.0 BERAS:KARUNG:1.0 SABUN PPN:PCS:2.0"
                                     : "SABUN WANGI:PCS:1.0 BERAS:KARUNG:-1.0 SABUN PPN:PCS:-2.0");
        // The shelf moved in the item's units: 25 of BERAS, one SABUN back, 2 SABUN PPN.
        EXPECT_DOUBLE_EQ(shelf("C3"), c3 - 25 * sign);
        EXPECT_DOUBLE_EQ(shelf("A1"), a1 + 1 * sign);
        EXPECT_DOUBLE_EQ(shelf("D4"), d4 - 2 * sign);
    }
}

}  // namespace
