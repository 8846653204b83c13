#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "SalesToReturn.h"
#include "core/SaleStore.h"
#include "data/SaveLock.h"
#include "platform/StationStore.h"

using namespace coretest;

namespace {

class SaleStoreTest : public SalesToReturnTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddShop(folder->db());
    }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }
    double shelf(const char* kode)
    {
        return q(QStringLiteral("SELECT jumlah_etalase FROM barang WHERE kode = ?"), {QLatin1String(kode)}).toDouble();
    }
    int count(const char* table)
    {
        return q(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
};

// Each save kind and payment kind, with what the header, the receivable, the payables
// and the voucher ledger must show afterwards.
TEST_F(SaleStoreTest, EachSaveStoresTheWholeSale)
{
    struct Case {
        const char* name;
        SaleSaveKind kind;
        QString customer;
        double paid;
        PaymentKind pay = PaymentKind::Cash;
        double voucher = 0;
        bool changePays = false;
        double instalments = 1;
        QString cara_bayar, keterangan, keterangan2;
        double pembayaran;
        double receivable;  // 0: none
        double voucherAfter = -1;  // -1: voucher untouched
    };
    // The sale: 3 SABUN at 2,000 = 6,000 and 1 KUE BASAH (consignment) at 6,000 = 12,000.
    const Case cases[] = {
        {"cash exact", SaleSaveKind::Cash, "CASH", 12000, PaymentKind::Cash, 0, false, 1, "Kas", "Kas", "", 12000, 0},
        {"cash with change", SaleSaveKind::Cash, "CASH", 20000, PaymentKind::Cash, 0, false, 1, "Kas", "Kas", "", 12000,
         0},
        {"cash debit card", SaleSaveKind::Cash, "CASH", 12000, PaymentKind::Debit, 0, false, 1, "Debit", "BCA", "4411",
         12000, 0},
        {"registered exact", SaleSaveKind::Registered, "C1", 12000, PaymentKind::Cash, 0, false, 1, "Kas", "Kas", "",
         12000, 0},
        {"registered change returned", SaleSaveKind::Registered, "C1", 15000, PaymentKind::Cash, 0, false, 1, "Kas",
         "Kas", "", 12000, 0},
        {"registered short", SaleSaveKind::Registered, "C1", 9000, PaymentKind::Cash, 0, false, 3, "Kas", "Kas", "",
         9000, 3000},
        {"registered nothing paid is Hutang", SaleSaveKind::Registered, "C1", 0, PaymentKind::Cash, 0, false, 1,
         "Hutang", "Hutang", "", 0, 12000},
        {"registered credit card", SaleSaveKind::Registered, "C1", 12000, PaymentKind::Credit, 0, false, 1, "Kredit",
         "BCA", "4411", 12000, 0},
        {"registered other means", SaleSaveKind::Registered, "C1", 12000, PaymentKind::Other, 0, false, 1, "Lain-lain",
         "transfer", "", 12000, 0},
        {"registered with voucher", SaleSaveKind::Registered, "C1", 10000, PaymentKind::Cash, 2000, false, 1, "Kas",
         "Kas", "", 10000, 0, 48000},
        {"after password short", SaleSaveKind::AfterPassword, "C1", 2000, PaymentKind::Cash, 0, false, 1, "Kas", "Kas",
         "", 2000, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SaleDraft d = Draft(
            c.customer, c.customer == "CASH" ? "TUNAI" : "BUDI",
            {Line("A1", "SABUN", "PCS", 3, 2000, 1500), Line("B2", "KUE BASAH", "BJ", 1, 6000, 5000, 1, true, "S1")},
            c.paid);
        d.payment.kind = c.pay;
        d.payment.cardName = "BCA";
        d.payment.cardNumber = "4411";
        d.payment.note = "transfer";
        d.payment.voucher = c.voucher;
        WorkOutPayment(d);
        d.payment.changePaysReceivables = c.changePays;
        d.payment.instalments = c.instalments;
        const SaleSaveResult r = SaleStore::Save(folder->db(), d, c.kind);
        ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
        EXPECT_EQ(r.number, QStringLiteral("1226010001"));
        EXPECT_EQ(q("SELECT ST FROM hitung WHERE user_id = '01'").toInt(), 1);

        EXPECT_EQ(q("SELECT cara_bayar || '/' || keterangan || '/' || COALESCE(keterangan2, '') FROM TBL_TRANSAKSI")
                      .toString(),
                  c.cara_bayar + "/" + c.keterangan + "/" + c.keterangan2);
        EXPECT_DOUBLE_EQ(q("SELECT pembayaran FROM TBL_TRANSAKSI").toDouble(), c.pembayaran);
        EXPECT_EQ(
            q("SELECT KD_TRANSAKSI || TGL_TRANSAKSI || waktu || KD_KASIR || kd_pelanggan || KD_SALES || Status || "
              "Closing FROM TBL_TRANSAKSI")
                .toString(),
            QStringLiteral("12260100012026-12-1409:30:15ADMIN") + c.customer + (c.customer == "CASH" ? "-" : "SL1")
                + "bb");
        EXPECT_DOUBLE_EQ(q("SELECT hpp FROM TBL_TRANSAKSI").toDouble(), 4500 + 5000);
        EXPECT_EQ(q("SELECT group_concat(Status) FROM TDL_DETAILTRANSAKSI").toString(), "b,b");
        EXPECT_EQ(q("SELECT Status FROM pelanggan WHERE kode = ?", {c.customer}).toString(), "p");

        // Payable: the line cost in every save; the payable text differs by save.
        EXPECT_EQ(q("SELECT nomor || '/' || no_ref || '/' || nama_pemasok || '/' || kredit || '/' || sisa || '/' || "
                    "keterangan FROM hutang")
                      .toString(),
                  QStringLiteral("PN1226010001/1226010001/PEMASOK KUE/5000.0/5000.0/KUE BASAH x1")
                      + (c.kind == SaleSaveKind::Registered ? " & Sisa 39" : "- Sisa 39"));
        EXPECT_EQ(q("SELECT nomor || '/' || kredit || '/' || keterangan FROM dtrhutang").toString(),
                  QStringLiteral("PN1226010001/5000.0/KUE BASAH x1- Sisa 39"));

        EXPECT_EQ(count("piutang"), c.receivable != 0 ? 1 : 0);
        EXPECT_EQ(count("dtrpiutang"), c.receivable != 0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(r.receivable, c.receivable);
        if (c.receivable != 0) {
            EXPECT_EQ(q("SELECT nomor || '/' || no_ref || '/' || keterangan || '/' || Status || '/' || angs || '/' || "
                        "angs_ke FROM piutang")
                          .toString(),
                      QStringLiteral("RN1226010001/1226010001/Penjualan 1226010001 BUDI/b/%1/1").arg(c.instalments));
            EXPECT_DOUBLE_EQ(q("SELECT debet FROM piutang").toDouble(), c.receivable);
            EXPECT_DOUBLE_EQ(q("SELECT sisa FROM piutang").toDouble(), c.receivable);
            EXPECT_DOUBLE_EQ(q("SELECT nilai_pot FROM piutang").toDouble(), c.receivable / c.instalments);
            EXPECT_DOUBLE_EQ(q("SELECT debet FROM dtrpiutang WHERE nomor = 'RN1226010001'").toDouble(), c.receivable);
        }
        if (c.voucherAfter >= 0) {
            EXPECT_EQ(q("SELECT nomor || '/' || ket || '/' || Mutasi || '/' || sisa FROM voucher").toString(),
                      QStringLiteral("1226010001/Penjualan/-2000.0/48000.0"));
            EXPECT_DOUBLE_EQ(q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble(), c.voucherAfter);
        } else {
            EXPECT_EQ(count("voucher"), 0);
            EXPECT_DOUBLE_EQ(q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble(), 50000);
        }
        EXPECT_EQ(SaveLock::CurrentStatus(folder->db()), "y");
    }
}

TEST_F(SaleStoreTest, LinesCarryTheDiscountAmountAndTheStockLeftAfterThemselves)
{
    // Two lines of one item: each line's sisa is the stock after its own decrement. (A
    // unit of neither name never reaches the shelf: the store refuses the sale.)
    // SABUN carries VAT of 10 % on top of its price.
    folder->exec("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'includeppn'");
    folder->exec("UPDATE tambahan SET Status = '10' WHERE aplikasi = 'ppncashier'");
    folder->exec("UPDATE barang SET ppn = 'y' WHERE kode = 'A1'");
    SaleDraft::Line discounted = Line("A1", "SABUN", "PCS", 3, 2000, 1500);
    discounted.discountPercent = 10;
    discounted.total = 5400;
    discounted.vat = 540;
    discounted.vatFlag = true;
    SaleDraft::Line pak = Line("A1", "SABUN", "PAK", 2, 22000, 1500, 12);
    pak.vat = 4400;
    pak.vatFlag = true;
    SaleDraft d = Draft("C1", "BUDI", {discounted, pak, Line("C3", "BERAS", "KG", 1, 12000, 10000)}, 0);
    d.payment.vat = 540 + 4400;
    WorkOutPayment(d);
    d.payment.paid = d.payment.due;
    d.payment.change = 0;
    const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
    ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
    EXPECT_EQ(
        q("SELECT group_concat(discount || ':' || jumlah_barang || ':' || HARGA_BARANG || ':' || sisa || ':' || ppn "
          "|| ':' || konsinyasi, ' ') FROM (SELECT * FROM TDL_DETAILTRANSAKSI ORDER BY ID)")
            .toString(),
        QStringLiteral("600.0:3.0:2000.0:147.0:540.0:n 0.0:2.0:22000.0:123.0:4400.0:n 0.0:1.0:12000.0:1499.0:0.0:n"));
    // 3 small + 2 x 12 big.
    EXPECT_DOUBLE_EQ(shelf("A1"), 100 - 3 - 24);
    EXPECT_DOUBLE_EQ(shelf("C3"), 499);
    // No consignment line: no payable and no payable number.
    EXPECT_EQ(count("hutang"), 0);
    EXPECT_EQ(q("SELECT PN FROM hitung WHERE user_id = '01'").toInt(), 0);
}

TEST_F(SaleStoreTest, ConsignmentLinesGetConsecutivePayableNumbers)
{
    folder->exec("INSERT INTO barang (kode, nama, nunit, konversi, hpp, jumlah_etalase, konsinyasi, kd_pemasok) "
                 "VALUES ('D4', 'ROTI', 'BJ', 1, 2000, 10, 'y', 'S9')");
    SaleDraft d = Draft("CASH", "TUNAI",
                        {Line("B2", "KUE BASAH", "BJ", 2, 6000, 5000.005, 1, true, "S1"),
                         Line("D4", "ROTI", "BJ", 1.5, 3000, 2000, 1, true, "S9")},
                        16500);
    const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Cash);
    ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
    EXPECT_EQ(r.payableNumbers, (std::vector<QString> {"PN1226010001", "PN1226010002"}));
    EXPECT_EQ(q("SELECT PN FROM hitung WHERE user_id = '01'").toInt(), 2);
    // The cost rounded to two decimals; a supplier missing from pemasok leaves the name empty.
    EXPECT_EQ(
        q("SELECT group_concat(kredit || '/' || nama_pemasok || '/' || keterangan, ' | ') FROM hutang").toString(),
        QStringLiteral("10000.01/PEMASOK KUE/KUE BASAH x2- Sisa 38 | 3000.0//ROTI x1.5- Sisa 8.5"));
}

// Counters wrapped within the month and set back by hand: every sale, shortfall and
// consignment line still gets a number no stored document carries.
TEST_F(SaleStoreTest, WrappedOrSetBackCountersNeverRepeatADocumentNumber)
{
    const int setTo[] = {9998, 9998, 0, 9998, 0};
    for (int counters : setTo) {
        SCOPED_TRACE(counters);
        folder->exec("UPDATE hitung SET ST = ?, RN = ?, PN = ?", {counters, counters, counters});
        // 2 KUE BASAH (consignment) and 1 SABUN, 14,000 of which 4,000 is paid: a shortfall.
        SaleDraft d = Draft("C1", "BUDI",
                            {Line("B2", "KUE BASAH", "BJ", 1, 6000, 5000, 1, true, "S1"),
                             Line("A1", "SABUN", "PCS", 1, 2000, 1500),
                             Line("B2", "KUE BASAH", "BJ", 1, 6000, 5000, 1, true, "S1")},
                            4000);
        const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
        ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
        EXPECT_EQ(r.payableNumbers.size(), 2u);
        EXPECT_FALSE(r.receivableNumber.isEmpty());
    }
    EXPECT_EQ(count("TBL_TRANSAKSI"), 5);
    EXPECT_EQ(count("piutang"), 5);
    EXPECT_EQ(count("hutang"), 10);
    const std::pair<const char*, const char*> numbers[] = {{"KD_TRANSAKSI", "TBL_TRANSAKSI"},
                                                           {"nomor", "piutang"},
                                                           {"nomor", "dtrpiutang"},
                                                           {"nomor", "hutang"},
                                                           {"nomor", "dtrhutang"}};
    for (const auto& [column, table] : numbers) {
        SCOPED_TRACE(table);
        EXPECT_EQ(q(QStringLiteral("SELECT count(*) - count(DISTINCT %1) FROM %2")
                        .arg(QLatin1String(column), QLatin1String(table)))
                      .toInt(),
                  0);
    }
    // The first save at 9998 took 9999 and wrapped on to 0001 for its second payable.
    EXPECT_EQ(q("SELECT group_concat(nomor, ' ') FROM (SELECT nomor FROM hutang ORDER BY rowid LIMIT 4)").toString(),
              QStringLiteral("PN1226019999 PN1226010001 PN1226010002 PN1226010003"));
}

TEST_F(SaleStoreTest, VoucherLimitSwitchedOffLetsTheBalanceGoBelowZero)
{
    folder->exec("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'lockvoucher'");
    folder->exec("UPDATE pelanggan SET voucher = 10000 WHERE kode = 'C1'");
    SaleDraft d = Draft("C1", "BUDI", {Line("A1", "SABUN", "PCS", 15, 2000, 1500)}, 30000);
    d.payment.voucher = 20000;
    WorkOutPayment(d);
    const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
    ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
    EXPECT_DOUBLE_EQ(q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble(), -10000);
    EXPECT_DOUBLE_EQ(q("SELECT Mutasi FROM voucher").toDouble(), -20000);
}

// A registered customer's sale is stored under the customer's own name, whatever name the
// draft carried: one of invisible characters, or another customer's.
TEST_F(SaleStoreTest, TheSaleCarriesTheCustomersOwnName)
{
    for (const QString& name : {QString::fromUtf16(u"\u200B\u200B\u200B"), QStringLiteral("SITI")}) {
        SCOPED_TRACE(name.toStdString());
        TearDown();
        SetUp();
        // A shortfall and a voucher: the receivable and the voucher ledger carry the name too.
        SaleDraft d = Draft("C1", name, {Line("A1", "SABUN", "PCS", 5, 2000, 1500)}, 4000);
        d.payment.voucher = 1000;
        WorkOutPayment(d);
        const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
        ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
        EXPECT_EQ(q("SELECT pelanggan FROM TBL_TRANSAKSI").toString(), QStringLiteral("BUDI"));
        EXPECT_EQ(q("SELECT nama_pelanggan FROM piutang").toString(), QStringLiteral("BUDI"));
        EXPECT_EQ(q("SELECT nama_pelanggan FROM dtrpiutang").toString(), QStringLiteral("BUDI"));
        EXPECT_TRUE(q("SELECT keterangan FROM dtrpiutang").toString().endsWith(QStringLiteral(" BUDI")));
        EXPECT_EQ(q("SELECT nama_pelanggan FROM voucher").toString(), QStringLiteral("BUDI"));
    }
}

TEST_F(SaleStoreTest, ChangePaysTheCustomersReceivables)
{
    folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, sisa, Status) VALUES ('RN0001', 'C1', 100000, 'b')");
    folder->exec("UPDATE hitung SET RN = 1");
    SaleDraft d = Draft("C1", "BUDI", {Line("A1", "SABUN", "PCS", 5, 2000, 1500)}, 30000);
    d.payment.changePaysReceivables = true;
    const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::AfterPassword);
    ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
    EXPECT_TRUE(r.changePaidReceivables);
    EXPECT_DOUBLE_EQ(r.openReceivablesBefore, 100000);
    EXPECT_DOUBLE_EQ(q("SELECT pembayaran FROM TBL_TRANSAKSI").toDouble(), 30000);
    EXPECT_EQ(r.receivableNumber, QStringLiteral("RN1226010002"));
    EXPECT_DOUBLE_EQ(q("SELECT sum(sisa) FROM piutang WHERE kode_pelanggan = 'C1' AND Status = 'b'").toDouble(), 80000);
    EXPECT_DOUBLE_EQ(q("SELECT debet FROM dtrpiutang").toDouble(), -20000);
}

TEST_F(SaleStoreTest, AReturnIsStoredWithItsRefund)
{
    // A walk-in sale of 2 SABUN returned whole: the refund stored, the units back on the shelf.
    const QString walkIn = store(sale("CASH", {{"A1", 2, 2000}}, 0, 0, 4000), SaleSaveKind::Cash);
    const double onShelf = shelf("A1");
    const SaleSaveResult r = SaleStore::Save(folder->db(), returnOf(walkIn, {{0, 2}}), SaleSaveKind::Cash);
    ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
    EXPECT_DOUBLE_EQ(q("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {r.number}).toDouble(), -4000);
    EXPECT_DOUBLE_EQ(shelf("A1"), onShelf + 2);

    // A registered customer's sale of 266,600 paid 6,600 by voucher, returned whole: the
    // cash refund is what was paid in cash, the voucher part goes back to the balance.
    const QString number = store(sale("C1", {{"A1", 2, 100000}, {"C3", 1, 66600}}, 0, 6600, 260000));
    const double balance = q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble();
    const SaleSaveResult back
        = SaleStore::Save(folder->db(), returnOf(number, {{0, 2}, {1, 1}}), SaleSaveKind::Registered);
    ASSERT_TRUE(back.ok()) << back.message.text.toStdString();
    EXPECT_EQ(
        q("SELECT total || '/' || dibayar || '/' || voucher FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {back.number})
            .toString(),
        "-260000.0/-260000.0/-6600.0");
    EXPECT_DOUBLE_EQ(q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble(), balance + 6600);
    EXPECT_EQ(q("SELECT nomor || '/' || kode_pelanggan || '/' || ket || '/' || Mutasi || '/' || sisa FROM voucher "
                "WHERE nomor = ?",
                {back.number})
                  .toString(),
              back.number + "/C1/Penjualan/6600.0/" + QString::number(balance + 6600, 'f', 1));
}

// A return of A1 2 x 100,000 from a sale of 266,600 with 6,600 off and 6,600 paid by
// voucher: its lines' part of each is 4,951.24, and the store takes exactly that, not a cent
// either way, whatever built the return.
TEST_F(SaleStoreTest, AReturnGivesBackNoMoreThanItsLinesPartOfTheDiscountAndVoucher)
{
    struct Case {
        const char* name;
        double saleDiscount, saleVoucher;
        double discount, voucher;
        QString refusal;  // empty: stored
    };
    const QString sale = QStringLiteral("Maaf, transaksi tidak dapat disimpan: ");
    const Case cases[] = {
        {"the part of each", 6600, 6600, -4951.24, -4951.24, {}},
        {"a cent over", 6600, 6600, -4951.25, -4951.24,
         sale + "diskon retur 4,951.25 bukan bagian baris yang dikembalikan 4,951.24"},
        {"the whole discount for part of the lines", 6600, 6600, -6600, -4951.24,
         sale + "diskon retur 6,600.00 bukan bagian baris yang dikembalikan 4,951.24"},
        {"two cents over", 6600, 0, -4951.26, 0,
         sale + "diskon retur 4,951.26 bukan bagian baris yang dikembalikan 4,951.24"},
        {"the whole voucher for part of the lines", 0, 6600, 0, -6600,
         sale + "voucher retur 6,600.00 bukan bagian baris yang dikembalikan 4,951.24"},
        {"a discount its sale never gave", 0, 0, -100, 0,
         sale + "diskon retur 100.00 bukan bagian baris yang dikembalikan 0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const QString number
            = store(SalesToReturnTest::sale("C1", {{"A1", 2, 100000}, {"C3", 1, 66600}}, c.saleDiscount, c.saleVoucher,
                                            266600 - c.saleDiscount - c.saleVoucher));
        const double balance = q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble();
        SaleDraft d = returnOf(number, {{0, 2}});
        d.payment.globalDiscount = c.discount;
        d.payment.voucher = c.voucher;
        WorkOutPayment(d);
        d.payment.paid = d.payment.due;
        d.payment.change = 0;
        const QString before = DumpAll(folder->db());
        const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
            EXPECT_DOUBLE_EQ(q("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {r.number}).toDouble(),
                             -200000 - c.discount - c.voucher);
            EXPECT_DOUBLE_EQ(q("SELECT kembalidisc FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {r.number}).toDouble(),
                             c.discount);
            EXPECT_DOUBLE_EQ(q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble(), balance - c.voucher);
        } else {
            EXPECT_EQ(r.failure, SaleSaveFailure::ReturnNotTheSale);
            EXPECT_EQ(r.message.text, c.refusal);
            EXPECT_EQ(DumpAll(folder->db()), before);
        }
    }
}

// The journal rows marked saved are the screen's own: the same cashier's rows on another
// till, of the very same number, belong to the sale on that till.
TEST_F(SaleStoreTest, AHeldSaleKeepsItsNumberAndTheJournalIsMarkedByScreen)
{
    folder->exec("INSERT INTO dpenjualan_temp (nomor, kode, kasir, simpan, layar) VALUES "
                 "('1226019999', 'A1', 'ADMIN', 'b', ?1), ('1226010005', 'A1', 'ADMIN', 'b', ?1), "
                 "('1226010005', 'A1', 'ADMIN', 'b', 'LAYAR-2'), ('1226010005', 'A1', 'RINA', 'b', 'LAYAR-3')",
                 {kScreen.token});
    SaleDraft d = Draft("CASH", "TUNAI", {Line("A1", "SABUN", "PCS", 1, 2000, 1500)}, 2000);
    d.AllocateNumberOnSave = false;
    d.number = "1226010005";
    SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Cash);
    ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
    EXPECT_EQ(r.number, "1226010005");
    EXPECT_EQ(q("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI").toString(), "1226010005");
    EXPECT_EQ(q("SELECT ST FROM hitung WHERE user_id = '01'").toInt(), 0);
    EXPECT_EQ(q("SELECT group_concat(kasir || simpan) FROM dpenjualan_temp").toString(), "ADMINs,ADMINs,ADMINb,RINAb");

    // The same kept number cannot be stored twice.
    const QString before = DumpAll(folder->db());
    r = SaleStore::Save(folder->db(), d, SaleSaveKind::Cash);
    EXPECT_EQ(r.failure, SaleSaveFailure::NumberInUse);
    EXPECT_EQ(DumpAll(folder->db()), before);
}

// Every refusal, before or under the lock, leaves the whole database as it was.
TEST_F(SaleStoreTest, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(SaleDraft&, ProgramFolder&)> arrange;
        SaleSaveKind kind;
        SaleSaveFailure failure;
        QString text, title;
    };
    const QString busy = SaveLockTransaction::BusyWarning();
    const QString failTitle = SaleStore::FailureTitle();
    const Case cases[] = {
        {"cash short", [](SaleDraft& d, ProgramFolder&) { d.payment.change = -1; }, SaleSaveKind::Cash,
         SaleSaveFailure::NotPaidInFull, " Maaf, Pembayaran harus lunas ", ""},
        {"cash without a name", [](SaleDraft& d, ProgramFolder&) { d.customerName.clear(); }, SaleSaveKind::Cash,
         SaleSaveFailure::Invalid, "Maaf, masih ada data yang belum diisi!", "Pesan"},
        {"registered short without a name",
         [](SaleDraft& d, ProgramFolder&) {
             d.customerName.clear();
             d.payment.change = -5;
         },
         SaleSaveKind::Registered, SaleSaveFailure::Invalid, "Maaf, data nama pelanggan belum diisi!", "Pesan"},
        {"shortfall with no whole instalment count",
         [](SaleDraft& d, ProgramFolder&) {
             d.payment.change = -5;
             d.payment.instalments = 1.5;
         },
         SaleSaveKind::AfterPassword, SaleSaveFailure::Invalid, "Lama angsuran harus bilangan bulat, minimal 1!",
         "Pesan"},
        {"shortfall with zero instalments",
         [](SaleDraft& d, ProgramFolder&) {
             d.payment.change = -5;
             d.payment.instalments = 0;
         },
         SaleSaveKind::Registered, SaleSaveFailure::Invalid, "Lama angsuran harus bilangan bulat, minimal 1!", "Pesan"},
        {"a quantity that is no number", [](SaleDraft& d, ProgramFolder&) { d.lines[1].qty = std::nan(""); },
         SaleSaveKind::Cash, SaleSaveFailure::Invalid,
         "Data penjualan tidak dapat disimpan: baris 2 berisi angka yang "
         "tidak valid",
         "Pesan"},
        {"lock taken by another station",
         [](SaleDraft&, ProgramFolder& f) { f.exec("UPDATE status SET Status = 'n'"); }, SaleSaveKind::Cash,
         SaleSaveFailure::LockTaken, busy, "Pesan"},
        {"lock reading Y is not free", [](SaleDraft&, ProgramFolder& f) { f.exec("UPDATE status SET Status = 'Y'"); },
         SaleSaveKind::Registered, SaleSaveFailure::LockTaken, busy, "Pesan"},
        {"lock empty is not free", [](SaleDraft&, ProgramFolder& f) { f.exec("UPDATE status SET Status = ''"); },
         SaleSaveKind::Registered, SaleSaveFailure::LockTaken, busy, "Pesan"},
        {"credit limit on fresh receivables",
         [](SaleDraft& d, ProgramFolder& f) {
             f.exec("INSERT INTO piutang (kode_pelanggan, sisa, Status) VALUES ('C1', 999000, 'b')");
             d.payment.paid = d.payment.due - 1001;
             d.payment.change = -1001;
         },
         SaleSaveKind::AfterPassword, SaleSaveFailure::CreditLimit, "Maaf, jumlah piutang melebihi batas kredit ! ",
         ""},
        {"customer without credit paying in full but owing",
         [](SaleDraft& d, ProgramFolder& f) {
             f.exec("INSERT INTO piutang (kode_pelanggan, sisa, Status) VALUES ('C2', 10, 'b')");
             d.customerCode = "C2";
         },
         SaleSaveKind::Registered, SaleSaveFailure::CreditLimit, "Maaf, jumlah piutang melebihi batas kredit ! ", ""},
        {"voucher spent elsewhere",
         [](SaleDraft& d, ProgramFolder& f) {
             f.exec("UPDATE pelanggan SET voucher = 10000 WHERE kode = 'C1'");
             d.payment.voucher = 11000;
             d.payment.paid = 1000;
             WorkOutPayment(d);
         },
         SaleSaveKind::Registered, SaleSaveFailure::VoucherOverLimit, " Over Limit ! ", ""},
        // The limit holds unless the store switched it off: no row, or no value, is on.
        {"voucher over balance without a lock row",
         [](SaleDraft& d, ProgramFolder& f) {
             f.exec("DELETE FROM tambahan WHERE aplikasi = 'lockvoucher'");
             f.exec("UPDATE pelanggan SET voucher = 10000 WHERE kode = 'C1'");
             d.payment.voucher = 11000;
             d.payment.paid = 1000;
             WorkOutPayment(d);
         },
         SaleSaveKind::Registered, SaleSaveFailure::VoucherOverLimit, " Over Limit ! ", ""},
        {"voucher over balance with an empty lock row",
         [](SaleDraft& d, ProgramFolder& f) {
             f.exec("UPDATE tambahan SET Status = NULL WHERE aplikasi = 'lockvoucher'");
             f.exec("UPDATE pelanggan SET voucher = 10000 WHERE kode = 'C1'");
             d.payment.voucher = 11000;
             d.payment.paid = 1000;
             WorkOutPayment(d);
         },
         SaleSaveKind::AfterPassword, SaleSaveFailure::VoucherOverLimit, " Over Limit ! ", ""},
        // The change that pays receivables is weighed against them as they are now.
        {"change above the receivables left open",
         [](SaleDraft& d, ProgramFolder& f) {
             f.exec("INSERT INTO piutang (kode_pelanggan, sisa, Status) VALUES ('C1', 2999.99, 'b')");
             d.payment.paid = 15000;
             d.payment.change = 3000;
             d.payment.changePaysReceivables = true;
         },
         SaleSaveKind::Registered, SaleSaveFailure::ChangeOverReceivables, SaleStore::ChangeOverReceivablesMessage(),
         ""},
        {"change to pay receivables none are open",
         [](SaleDraft& d, ProgramFolder&) {
             d.payment.paid = 15000;
             d.payment.change = 3000;
             d.payment.changePaysReceivables = true;
         },
         SaleSaveKind::AfterPassword, SaleSaveFailure::ChangeOverReceivables, SaleStore::ChangeOverReceivablesMessage(),
         ""},
        // Only a return may be stored with a due below zero.
        {"a sale that is no return with a negative due",
         [](SaleDraft& d, ProgramFolder&) {
             d.payment.globalDiscount = 99999999;
             d.payment.due = 12000 - 99999999;
             d.payment.paid = 0;
             d.payment.change = -d.payment.due;
         },
         SaleSaveKind::Cash, SaleSaveFailure::NegativeDue, SaleStore::NegativeDueMessage(), ""},
        // Nor with an amount paid below zero (typed "-1", the shortfall booked).
        {"a sale that is no return with a negative amount paid",
         [](SaleDraft& d, ProgramFolder&) {
             d.payment.paid = -1;
             d.payment.change = -1 - d.payment.due;
         },
         SaleSaveKind::Registered, SaleSaveFailure::NegativePaid, SaleStore::NegativePaidMessage(), ""},
        {"a sale that is no return with a negative amount paid after the password",
         [](SaleDraft& d, ProgramFolder&) {
             d.payment.paid = -0.01;
             d.payment.change = -0.01 - d.payment.due;
         },
         SaleSaveKind::AfterPassword, SaleSaveFailure::NegativePaid, SaleStore::NegativePaidMessage(), ""},
        // A return whose added lines turned its due above zero pays like a sale, and a
        // refund pays out no more than the due.
        {"a return whose due is above zero with a negative amount paid",
         [](SaleDraft& d, ProgramFolder&) {
             d.isReturn = true;
             d.payment.due = 3500;
             d.payment.paid = -1;
             d.payment.change = -3501;
         },
         SaleSaveKind::Registered, SaleSaveFailure::NegativePaid, SaleStore::NegativePaidMessage(), ""},
        {"a refund above the return's due",
         [](SaleDraft& d, ProgramFolder&) {
             d.isReturn = true;
             d.payment.due = -14000;
             d.payment.paid = -14000.01;
             d.payment.change = -0.01;
         },
         SaleSaveKind::Cash, SaleSaveFailure::NegativePaid, SaleStore::RefundOverDueMessage(), ""},
        {"item deleted meanwhile", [](SaleDraft&, ProgramFolder& f) { f.exec("DELETE FROM barang WHERE kode = 'B2'"); },
         SaleSaveKind::Registered, SaleSaveFailure::MissingItem, "Data barang dengan kode : B2 tidak ditemukan!",
         failTitle},
        {"customer deleted meanwhile",
         [](SaleDraft&, ProgramFolder& f) { f.exec("DELETE FROM pelanggan WHERE kode = 'C1'"); },
         SaleSaveKind::Registered, SaleSaveFailure::MissingCustomer, "Data pelanggan dengan kode : C1 tidak ditemukan!",
         failTitle},
        {"user without counters", [](SaleDraft&, ProgramFolder& f) { f.exec("DELETE FROM hitung"); },
         SaleSaveKind::Registered, SaleSaveFailure::Database, "Data penghitung untuk user '01' tidak ditemukan",
         failTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        folder->exec("UPDATE hitung SET ST = 7, RN = 3, PN = 5");
        SaleDraft d = Draft(
            "C1", "BUDI",
            {Line("A1", "SABUN", "PCS", 3, 2000, 1500), Line("B2", "KUE BASAH", "BJ", 1, 6000, 5000, 1, true, "S1")},
            12000);
        c.arrange(d, *folder);
        const QString before = DumpAll(folder->db());
        const SaleSaveResult r = SaleStore::Save(folder->db(), d, c.kind);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_EQ(r.message.text.toStdString(), c.text.toStdString());
        EXPECT_EQ(r.message.title, c.title);
        EXPECT_EQ(DumpAll(folder->db()), before);
    }
}

// A write that fails at any step (here a trigger aborting the Nth insert or update of
// the save) rolls the whole sale back: every table, every counter and the lock.
TEST_F(SaleStoreTest, AFailureAtAnyWriteLeavesEveryTableAsItWas)
{
    folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, sisa, Status) VALUES ('RN0001', 'C1', 100, 'b')");
    folder->exec("INSERT INTO dpenjualan_temp (nomor, kode, kasir) VALUES ('x', 'A1', 'ADMIN')");
    const ConnectionPtr db = folder->db();
    db->execScript("CREATE TEMP TABLE inject (n INTEGER, target INTEGER); INSERT INTO inject VALUES (0, 0);");
    const char* tables[]
        = {"TBL_TRANSAKSI", "TDL_DETAILTRANSAKSI", "barang", "hutang",         "dtrhutang", "piutang", "dtrpiutang",
           "voucher",       "pelanggan",           "hitung", "dpenjualan_temp"};
    for (const char* t : tables) {
        for (const char* op : {"INSERT", "UPDATE"}) {
            db->execScript(
                QStringLiteral("CREATE TEMP TRIGGER inj_%1_%2 BEFORE %2 ON main.%1 BEGIN "
                               "UPDATE inject SET n = n + 1; "
                               "SELECT RAISE(ABORT, 'injected failure') WHERE (SELECT n = target FROM inject); "
                               "END;")
                    .arg(QLatin1String(t), QLatin1String(op)));
        }
    }
    // A shortfall with a voucher and a consignment line touches every table above.
    SaleDraft d = Draft(
        "C1", "BUDI",
        {Line("A1", "SABUN", "PAK", 1, 22000, 1500, 12), Line("B2", "KUE BASAH", "BJ", 1, 6000, 5000, 1, true, "S1")},
        20000);
    d.payment.voucher = 5000;
    WorkOutPayment(d);
    const QString before = DumpAll(db);
    int failures = 0;
    for (int target = 1; target < 100; ++target) {
        SCOPED_TRACE(target);
        db->exec("UPDATE inject SET n = 0, target = ?", {target});
        const SaleSaveResult r = SaleStore::Save(db, d, SaleSaveKind::Registered);
        if (r.ok()) break;
        ++failures;
        EXPECT_EQ(r.failure, SaleSaveFailure::Database);
        EXPECT_EQ(r.message.text, "injected failure");
        EXPECT_EQ(r.message.title, SaleStore::FailureTitle());
        EXPECT_TRUE(r.message.warning);
        ASSERT_EQ(DumpAll(db), before);
    }
    // Counter updates, the customer, 2 items, the header, 2 lines, payable, its movement,
    // receivable, its movement, the voucher balance and row, the journal.
    EXPECT_GE(failures, 15);
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI").toInt(), 1);
    EXPECT_EQ(q("SELECT ST || RN || PN FROM hitung").toString(), "111");
    EXPECT_EQ(SaveLock::CurrentStatus(db), "y");
}

// A station whose save is under way holds the file: another station's save waits for it
// and then finds the lock free; it never sees "n".
TEST_F(SaleStoreTest, AnotherStationWaitsAndThenSaves)
{
    const ConnectionPtr other = Connection::open(folder->databasePath(), DatabaseKeys::mainKey());
    sqlite3_busy_timeout(folder->db()->handle(), 300);  // a short wait keeps the test quick
    {
        SaveLockTransaction held(other);
        ASSERT_TRUE(held.taken());
        // The lock reads "y" to everyone else: "n" is never committed.
        EXPECT_EQ(SaveLock::CurrentStatus(folder->db()), "y");
        // Held past the busy timeout, the waiting save gives the lock warning.
        const SaleSaveResult r
            = SaleStore::Save(folder->db(), Draft("CASH", "TUNAI", {Line("A1", "SABUN", "PCS", 1, 2000, 1500)}, 2000),
                              SaleSaveKind::Cash);
        EXPECT_EQ(r.failure, SaleSaveFailure::LockTaken);
        EXPECT_EQ(r.message.text, SaveLockTransaction::BusyWarning());
    }
    const SaleSaveResult r = SaleStore::Save(
        folder->db(), Draft("CASH", "TUNAI", {Line("A1", "SABUN", "PCS", 1, 2000, 1500)}, 2000), SaleSaveKind::Cash);
    EXPECT_TRUE(r.ok()) << r.message.text.toStdString();
}

}  // namespace
