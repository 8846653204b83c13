#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CoreFixture.h"
#include "core/HeldSaleStore.h"
#include "core/ReturnLoader.h"
#include "core/SaleScreens.h"
#include "core/SaleStore.h"
#include "data/SaveLock.h"

using namespace coretest;

namespace {

class HeldSaleStoreTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddShop(folder->db());
        folder->exec("UPDATE jumlahakhir SET Status = 'y'");
    }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }
    ConnectionPtr db() { return folder->db(); }

    // The tables a hold must leave alone, dumped row by row.
    QString untouched()
    {
        QString out;
        for (const char* t : {"barang", "keluar_masuk2", "piutang", "dtrpiutang", "hutang", "dtrhutang", "voucher",
                              "dpenjualan_temp", "dpenjualan_hapus", "TBL_TRANSAKSI", "TDL_DETAILTRANSAKSI"}) {
            Statement st(*db(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t)));
            out += QLatin1String(t) + QLatin1Char('\n');
            while (st.step()) {
                for (int i = 0; i < sqlite3_column_count(st.get()); ++i)
                    out += Connection::columnValue(st.get(), i).toString() + QLatin1Char('|');
                out += QLatin1Char('\n');
            }
        }
        return out;
    }
};

SaleDraft::Line vatLine(SaleDraft::Line l, double vat, double discountPercent = 0)
{
    l.vatFlag = true;
    l.vat = vat;
    l.discountPercent = discountPercent;
    l.total = l.qty * l.price * (1 - discountPercent / 100);
    return l;
}

void expectSameLine(const SaleDraft::Line& got, const SaleDraft::Line& want)
{
    EXPECT_EQ(got.kode, want.kode);
    EXPECT_EQ(got.nama, want.nama);
    EXPECT_EQ(got.satuan, want.satuan);
    EXPECT_DOUBLE_EQ(got.qty, want.qty);
    EXPECT_DOUBLE_EQ(got.price, want.price);
    EXPECT_DOUBLE_EQ(got.discountPercent, want.discountPercent);
    EXPECT_DOUBLE_EQ(got.total, want.total);
    EXPECT_DOUBLE_EQ(got.cost, want.cost);
    EXPECT_DOUBLE_EQ(got.unitCost, want.unitCost);
    EXPECT_DOUBLE_EQ(got.vat, want.vat);
    EXPECT_EQ(got.vatFlag, want.vatFlag);
    EXPECT_EQ(got.consignment, want.consignment);
    EXPECT_EQ(got.supplier, want.supplier);
}

// Each sale is held and claimed back field for field, in grid order, under a new number
// of its own; the hold leaves stock, money owed, vouchers and the journals alone.
TEST_F(HeldSaleStoreTest, HeldSalesComeBackFieldForField)
{
    std::vector<SaleDraft::Line> many;
    for (int i = 0; i < 199; ++i)
        many.push_back(Line(i % 2 ? "A1" : "C3", i % 2 ? "SABUN" : "BERAS", i % 2 ? "PCS" : "KG", 1 + i % 3, 1000.5 + i,
                            i % 2 ? 1500 : 10000));
    struct Case {
        const char* name;
        std::vector<SaleDraft::Line> lines;
        double total = NAN, vat = 0;  // the total shown: the lines' own unless given
    };
    const Case cases[] = {
        // VAT included at 11 %: 396 of 4,000 and 3,211 of 32,400.
        {"VAT on one line, 10 percent off another",
         {vatLine(Line("V1", "SABUN", "PCS", 2, 2000, 1500), 396),
          vatLine(Line("V3", "BERAS 'PULEN'", "KG", 3, 12000, 10000), 3211, 10)},
         32793,
         3607},
        {"big unit", {Line("A1", "SABUN", "PAK", 3, 22000, 1500, 12)}},
        {"consignment", {Line("B2", "KUE BASAH", "BJ", 1, 6000, 5000, 1, true, "S1")}},
        {"a return: negative quantities", {Line("A1", "SABUN", "PCS", -2, 2000, 1500)}},
        {"199 lines", many},
    };
    // Two items that carry VAT.
    folder->exec(
        "INSERT INTO barang (kode, nama, nunit, bunit, konversi, hpp, ppn) "
        "VALUES ('V1', 'SABUN', 'PCS', 'PAK', 12, 1500, 'y'), ('V3', 'BERAS', 'KG', 'KARUNG', 25, 10000, 'y')");
    // The sale the return gives back: 2 SABUN at 2,000, 1,500.50 off and 250 by voucher.
    folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan, total, kembalidisc, "
                 "voucher, pembayaran) VALUES ('S1', 'Kredit', 'C1', 'BUDI', 2249.5, 1500.5, 250, 2249.5)");
    folder->exec("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, HARGA_BARANG, discount, jumlah_barang, "
                 "satuan, hpp, ppn) VALUES ('S1', 'A1', 'SABUN', 2000, 0, 2, 'PCS', 3000, 0)");
    QStringList numbers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleDraft d = Draft("C1", "BUDI", c.lines, 0);
        HeldFigures f {
            125000.5, 1000000, std::isnan(c.total) ? d.payment.saleTotal : c.total, c.vat, int(c.lines.size()) + 1, {}};
        // A return keeps its kind, its sale, the sold line each line takes back and what it
        // carries of its sale: here all of it, the sale's whole discount and voucher.
        d.isReturn = c.lines[0].qty < 0;
        if (d.isReturn) {
            f.returnTerms = {QStringLiteral("Kredit"), -1500.5, -250};
            d.returnOf = QStringLiteral("S1");
            d.lines[0].soldLine = 1;
        }
        const QString before = untouched();
        const HoldResult held = HeldSaleStore::Hold(db(), d, f);
        ASSERT_TRUE(held.ok()) << held.message.text.toStdString();
        EXPECT_EQ(untouched(), before);
        EXPECT_FALSE(numbers.contains(held.number));
        numbers << held.number;
        EXPECT_EQ(q("SELECT Status FROM pelanggan WHERE kode = 'C1'").toString(), "p");
        EXPECT_EQ(SaveLock::CurrentStatus(db()), "y");
        EXPECT_EQ(q("SELECT TGL_TRANSAKSI || ' ' || waktu || ' ' || KD_KASIR || ' ' || KD_SALES || ' ' || baris || "
                    "' ' || jumlah || ' ' || kembali || ' ' || Status || ' ' || piutang FROM "
                    "TBL_TRANSAKSIPEND WHERE KD_TRANSAKSI = ?",
                    {held.number})
                      .toString(),
                  QStringLiteral("2026-12-14 09:30:15 ADMIN SL1 %1 %2 0 b 125000.5")
                      .arg(c.lines.size() + 1)
                      .arg(c.lines.size()));
        EXPECT_DOUBLE_EQ(q("SELECT ppn FROM TBL_TRANSAKSIPEND WHERE KD_TRANSAKSI = ?", {held.number}).toDouble(),
                         f.vat);

        const std::vector<HeldSaleSummary> list = HeldSaleStore::List(db(), "admin");
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].number, held.number);
        EXPECT_EQ(list[0].date, QDate(2026, 12, 14));
        EXPECT_DOUBLE_EQ(list[0].total, f.total);
        EXPECT_EQ(list[0].customerName, "BUDI");

        const ClaimResult back = HeldSaleStore::Claim(db(), held.number, kCashier, kScreen);
        ASSERT_TRUE(back.claimed()) << back.message.text.toStdString();
        EXPECT_EQ(back.number, held.number);
        EXPECT_EQ(back.customerCode, "C1");
        EXPECT_DOUBLE_EQ(back.heldReceivables, 125000.5);
        EXPECT_DOUBLE_EQ(back.heldCreditLimit, 1000000);
        EXPECT_EQ(back.returnTerms.kind, f.returnTerms.kind);
        EXPECT_DOUBLE_EQ(back.returnTerms.discount, f.returnTerms.discount);
        EXPECT_DOUBLE_EQ(back.returnTerms.voucher, f.returnTerms.voucher);
        ASSERT_EQ(back.lines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            SCOPED_TRACE(i);
            expectSameLine(back.lines[i], c.lines[i]);
        }
        // It left the list; its rows stay, taken by the cashier, until it is finished.
        EXPECT_TRUE(HeldSaleStore::List(db(), kCashier).empty());
        EXPECT_EQ(q("SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND").toInt(), int(c.lines.size()));
        // The claimed lines are the cashier's journal: brs their row, the held number.
        EXPECT_EQ(q("SELECT count(*) || '/' || min(brs) || '/' || max(brs) || '/' || min(nomor) || '/' || "
                    "max(simpan) FROM dpenjualan_temp WHERE kasir = 'ADMIN'")
                      .toString(),
                  QStringLiteral("%1/1/%1/%2/b").arg(c.lines.size()).arg(held.number));
        folder->exec("DELETE FROM dpenjualan_temp");
    }
    // Held again after a recall, a sale takes the next number, never its first one.
    const HoldResult again = HoldAsShown(db(), Draft("C1", "BUDI", cases[1].lines, 0));
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(numbers.contains(again.number));
    EXPECT_EQ(again.number, QStringLiteral("122601000%1").arg(numbers.size() + 1));
    EXPECT_EQ(q("SELECT ST FROM hitung WHERE user_id = '01'").toInt(), numbers.size() + 1);
}

TEST_F(HeldSaleStoreTest, TheListHoldsTheCashiersOwnSalesByNumber)
{
    auto hold = [&](const char* cashier, const char* number) {
        folder->exec("INSERT INTO TBL_TRANSAKSIPEND (KD_TRANSAKSI, KD_KASIR, TGL_TRANSAKSI, total, pelanggan) "
                     "VALUES (?, ?, '2026-12-01', 10, 'X')",
                     {QLatin1String(number), QLatin1String(cashier)});
    };
    hold("ANI", "1226010002");
    hold("DANI", "1226020001");
    hold("ANITA", "1226030001");
    hold("ani", "0127010001");
    hold("ANI", "1226010001");
    QStringList got;
    for (const HeldSaleSummary& s : HeldSaleStore::List(db(), "Ani")) got << s.number;
    EXPECT_EQ(got, QStringList({"0127010001", "1226010001", "1226010002"}));
}

// Refusals and failures at any write leave every table, the counter and the lock as
// they were, and say why.
TEST_F(HeldSaleStoreTest, RefusedOrFailedHoldsWriteNothing)
{
    const SaleDraft good = Draft(
        "C1", "BUDI", {Line("A1", "SABUN", "PCS", 2, 2000, 1500), Line("C3", "BERAS", "KG", 1, 12000, 10000)}, 0);
    struct Case {
        const char* name;
        std::function<void(SaleDraft&, HeldFigures&)> change;
        const char* setup;
        HeldSaleFailure failure;
        QString text;
    };
    const Case cases[] = {
        {"no customer", [](SaleDraft& d, HeldFigures&) { d.customerCode.clear(); }, nullptr,
         HeldSaleFailure::NoCustomer, HeldSaleStore::NoCustomerMessage()},
        {"customer deleted elsewhere", [](SaleDraft&, HeldFigures&) {}, "DELETE FROM pelanggan WHERE kode = 'C1'",
         HeldSaleFailure::MissingCustomer, "Data pelanggan dengan kode : C1 tidak ditemukan!"},
        {"a quantity that is no number", [](SaleDraft& d, HeldFigures&) { d.lines[1].qty = std::nan(""); }, nullptr,
         HeldSaleFailure::Invalid, "Data penjualan tidak dapat disimpan: baris 2 berisi angka yang tidak valid"},
        {"an infinite total", [](SaleDraft&, HeldFigures& f) { f.total = INFINITY; }, nullptr, HeldSaleFailure::Invalid,
         "Data penjualan tidak dapat disimpan: jumlah bukan angka"},
        {"a committed n", [](SaleDraft&, HeldFigures&) {}, "UPDATE status SET Status = 'n'", HeldSaleFailure::LockTaken,
         SaveLockTransaction::BusyWarning()},
        {"an upper-case Y is taken too", [](SaleDraft&, HeldFigures&) {}, "UPDATE status SET Status = 'Y'",
         HeldSaleFailure::LockTaken, SaveLockTransaction::BusyWarning()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.setup) folder->exec(QString::fromLatin1(c.setup));
        SaleDraft d = good;
        HeldFigures f {0, 0, 16000, 0, 3, {}};
        c.change(d, f);
        const QString before = DumpAll(db());
        const HoldResult r = HeldSaleStore::Hold(db(), d, f);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_EQ(r.message.text, c.text);
        EXPECT_EQ(DumpAll(db()), before);
    }

    // A trigger aborting the Nth write of the hold.
    TearDown();
    SetUp();
    const ConnectionPtr conn = db();
    conn->execScript("CREATE TEMP TABLE inject (n INTEGER, target INTEGER); INSERT INTO inject VALUES (0, 0);");
    for (const char* t : {"status", "pelanggan", "hitung", "TBL_TRANSAKSIPEND", "TDL_DETAILTRANSAKSIPEND"})
        for (const char* op : {"INSERT", "UPDATE"})
            conn->execScript(QStringLiteral("CREATE TEMP TRIGGER inj_%1_%2 BEFORE %2 ON main.%1 BEGIN "
                                            "UPDATE inject SET n = n + 1; "
                                            "SELECT RAISE(ABORT, 'injected failure') "
                                            "WHERE (SELECT n = target FROM inject); END;")
                                 .arg(QLatin1String(t), QLatin1String(op)));
    const QString before = DumpAll(conn);
    int failures = 0;
    for (int target = 1; target < 50; ++target) {
        SCOPED_TRACE(target);
        conn->exec("UPDATE inject SET n = 0, target = ?", {target});
        const HoldResult r = HoldAsShown(conn, good);
        if (r.ok()) break;
        ++failures;
        EXPECT_EQ(r.failure, HeldSaleFailure::Database);
        EXPECT_EQ(r.message.text, "injected failure");
        EXPECT_EQ(r.message.title, SaleStore::FailureTitle());
        ASSERT_EQ(DumpAll(conn), before);
    }
    // The lock, the customer, the counter, the header, two lines, the lock given back.
    EXPECT_GE(failures, 7);
    EXPECT_EQ(q("SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND").toInt(), 2);
}

// The stock re-check of a claim, by SellBeyondStock and the shelf: which lines come
// back, which items are named, and what stays held.
TEST_F(HeldSaleStoreTest, TheClaimRechecksShelfStock)
{
    struct Case {
        const char* name;
        const char* sellBeyondStock;
        double shelfA1;
        std::vector<SaleDraft::Line> lines;
        QStringList back;  // codes of the lines claimed, in order
        QStringList dropped;
    };
    const auto pak = [](double q) { return Line("A1", "SABUN", "PAK", q, 22000, 1500, 12); };
    const auto pcs = [](double q) { return Line("A1", "SABUN", "PCS", q, 2000, 1500); };
    const auto beras = Line("C3", "BERAS", "KG", 1, 12000, 10000);
    const Case cases[] = {
        {"3 big units of 12 against 36 pass", "n", 36, {pak(3), beras}, {"A1", "C3"}, {}},
        {"against 35 they fail", "n", 35, {pak(3), beras}, {"C3"}, {"A1"}},
        {"y: nothing is checked", "y", 0, {pak(3), beras}, {"A1", "C3"}, {}},
        {"Y is no y", "Y", 35, {pak(3), beras}, {"C3"}, {"A1"}},
        {"empty is no y", "", 35, {pak(3), beras}, {"C3"}, {"A1"}},
        {"two lines of one item within the shelf", "n", 5, {pcs(2), beras, pcs(3)}, {"A1", "C3", "A1"}, {}},
        {"two lines over it both leave, named once", "n", 4, {pcs(2), beras, pcs(3)}, {"C3"}, {"A1"}},
        {"a big and a small line count together", "n", 14, {pak(1), pcs(3)}, {}, {"A1"}},
        {"an item gone comes back unchecked",
         "n",
         0,
         {Line("Z9", "HILANG", "PCS", 5, 100, 50), pcs(1)},
         {"Z9"},
         {"A1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        folder->exec("UPDATE jumlahakhir SET Status = ?", {QLatin1String(c.sellBeyondStock)});
        folder->exec("UPDATE barang SET jumlah_etalase = ? WHERE kode = 'A1'", {c.shelfA1});
        // Z9 is sold, then deleted while the sale is held.
        folder->exec(
            "INSERT INTO barang (kode, nama, nunit, bunit, konversi, hpp) VALUES ('Z9', 'HILANG', 'PCS', '', 1, 50)");
        const HoldResult held = HoldAsShown(db(), Draft("C1", "BUDI", c.lines, 0));
        ASSERT_TRUE(held.ok()) << held.message.text.toStdString();
        folder->exec("DELETE FROM barang WHERE kode = 'Z9'");
        const QString stock = untouched();
        const ClaimResult r = HeldSaleStore::Claim(db(), held.number, kCashier, kScreen);
        ASSERT_TRUE(r.ok());
        QStringList back, dropped;
        for (const auto& l : r.lines) back << l.kode;
        for (const auto& x : r.dropped) dropped << x.kode + "/" + x.nama;
        EXPECT_EQ(back, c.back);
        QStringList wantDropped;
        for (const QString& k : c.dropped) wantDropped << k + "/SABUN";
        EXPECT_EQ(dropped, wantDropped);
        // Nothing of the dropped item stays held; the claimed lines stay, taken, until the
        // sale is finished; with no line left the header stays listed.
        EXPECT_EQ(q("SELECT count(*) FROM TDL_DETAILTRANSAKSIPEND").toInt(), c.back.size());
        EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSIPEND").toInt(), 1);
        EXPECT_EQ(r.claimed(), !c.back.isEmpty());
        EXPECT_EQ(HeldSaleStore::List(db(), kCashier).size(), c.back.isEmpty() ? 1u : 0u);
    }
}

// A claimed sale leaves the list at once but its held rows only when it is finished:
// stored, held again or cleared. A screen that ended otherwise gives it back whole.
TEST_F(HeldSaleStoreTest, AClaimedSaleStaysHeldUntilItIsFinished)
{
    const std::vector<SaleDraft::Line> lines
        = {Line("A1", "SABUN", "PCS", 2, 2000, 1500), Line("C3", "BERAS", "KG", 1, 12000, 10000)};
    const auto heldRows = [&] {
        return q("SELECT group_concat(r, ';') FROM (SELECT h.KD_TRANSAKSI || ':' || IFNULL(h.diambil, '-') || ':' || "
                 "IFNULL(h.diambil_stasiun, '-') || ':' || IFNULL(h.diambil_token, '-') || ':' || "
                 "(SELECT group_concat(kode) FROM TDL_DETAILTRANSAKSIPEND d WHERE d.KD_TRANSAKSI = h.KD_TRANSAKSI) "
                 "AS r FROM TBL_TRANSAKSIPEND h ORDER BY h.KD_TRANSAKSI)")
            .toString();
    };
    struct Case {
        const char* name;
        std::function<void(const ClaimResult&)> finish;
        int stored;  // sales stored
        QString held;  // held rows afterwards ("claimed" the claimed number, "next" the next one)
    };
    const Case cases[] = {
        {"stored",
         [&](const ClaimResult& r) {
             SaleDraft d = Draft("C1", "BUDI", r.lines, 16000);
             d.number = r.number;
             d.AllocateNumberOnSave = false;
             ASSERT_TRUE(SaleStore::Save(db(), d, SaleSaveKind::Cash).ok());
         },
         1, ""},
        {"held again",
         [&](const ClaimResult& r) { ASSERT_TRUE(HoldAsShown(db(), Draft("C1", "BUDI", r.lines, 0)).ok()); }, 0,
         "next:-:-:-:A1,C3"},
        {"cleared", [&](const ClaimResult&) { EXPECT_EQ(HeldSaleStore::ReleaseClaims(db(), kScreen), 1); }, 0, ""},
        {"the screen ended: back in the list whole at the next start of any screen",
         [&](const ClaimResult&) {
             SaleScreens::End(db(), kScreen);
             EXPECT_EQ(SaleScreens::RecoverStopped(db()).claims, 1);
         },
         0, "claimed:-:-:-:A1,C3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const HoldResult held = HoldAsShown(db(), Draft("C1", "BUDI", lines, 0));
        ASSERT_TRUE(held.ok());
        const ClaimResult r = HeldSaleStore::Claim(db(), held.number, kCashier, kScreen);
        ASSERT_TRUE(r.claimed());
        EXPECT_TRUE(HeldSaleStore::List(db(), kCashier).empty());
        EXPECT_EQ(heldRows(), held.number + ":ADMIN:STASIUN-1:LAYAR-1:A1,C3");
        // Another screen, of this station's earlier start, of another station under the
        // same name or with no identity, neither finishes nor returns it; nor does the
        // start of any other screen while this one runs.
        const SaleScreenId others[] = {{kScreen.station, "LAYAR-0"}, {"STASIUN-2", kScreen.token}, {}};
        for (const SaleScreenId& other : others)
            EXPECT_EQ(HeldSaleStore::ReleaseClaims(db(), other) + HeldSaleStore::ReturnClaims(db(), other), 0);
        EXPECT_EQ(SaleScreens::RecoverStopped(db()).claims, 0);
        EXPECT_EQ(heldRows(), held.number + ":ADMIN:STASIUN-1:LAYAR-1:A1,C3");
        c.finish(r);
        if (HasFatalFailure()) return;
        EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI").toInt(), c.stored);
        const QString next = q("SELECT max(KD_TRANSAKSI) FROM TBL_TRANSAKSIPEND").toString();
        EXPECT_EQ(heldRows(), QString(c.held).replace("claimed", held.number).replace("next", next));
    }

    // A second claim on one screen puts the first sale back in the list.
    const HoldResult a = HoldAsShown(db(), Draft("C1", "BUDI", lines, 0));
    const HoldResult b = HoldAsShown(db(), Draft("C2", "SITI", {lines[0]}, 0));
    ASSERT_TRUE(HeldSaleStore::Claim(db(), a.number, kCashier, kScreen).claimed());
    ASSERT_TRUE(HeldSaleStore::Claim(db(), b.number, kCashier, kScreen).claimed());
    const std::vector<HeldSaleSummary> listed = HeldSaleStore::List(db(), kCashier);
    ASSERT_EQ(listed.size(), 2u);  // the one returned by the last case and a
    EXPECT_EQ(listed[1].number, a.number);
}

// One cashier signed in on two stations: a sale recalled on one belongs to that screen.
// The other neither lists, recovers, releases nor deletes it, whatever it holds, saves
// or clears; only once that screen is no longer running does it go back in the list.
TEST_F(HeldSaleStoreTest, AClaimBelongsToTheScreenThatTookIt)
{
    const std::vector<SaleDraft::Line> lines
        = {Line("A1", "SABUN", "PCS", 2, 2000, 1500), Line("C3", "BERAS", "KG", 1, 12000, 10000)};
    const SaleScreenId tillB {QStringLiteral("STASIUN-2"), QStringLiteral("LAYAR-2")};
    const HoldResult x = HoldAsShown(db(), Draft("C1", "BUDI", lines, 0));
    ASSERT_TRUE(HeldSaleStore::Claim(db(), x.number, kCashier, kScreen).claimed());
    const auto xRows = [&] {
        return q("SELECT IFNULL(h.diambil_stasiun, '-') || '/' || IFNULL(h.diambil_token, '-') || '/' || "
                 "(SELECT count(*) FROM "
                 "TDL_DETAILTRANSAKSIPEND d WHERE d.KD_TRANSAKSI = h.KD_TRANSAKSI) FROM TBL_TRANSAKSIPEND h "
                 "WHERE h.KD_TRANSAKSI = ?",
                 {x.number})
            .toString();
    };
    ASSERT_EQ(xRows(), "STASIUN-1/LAYAR-1/2");

    // Till B starts, holds another sale, recalls it and stores it, holds and clears.
    SaleScreens::Renew(db(), tillB, kCashier);
    EXPECT_EQ(SaleScreens::RecoverStopped(db()).claims, 0);
    EXPECT_TRUE(HeldSaleStore::List(db(), kCashier).empty());
    SaleDraft onB = Draft("C2", "SITI", {lines[0]}, 0);
    onB.screen = tillB;
    const HoldResult y = HoldAsShown(db(), onB);
    ASSERT_TRUE(y.ok());
    EXPECT_EQ(xRows(), "STASIUN-1/LAYAR-1/2");
    const ClaimResult claimedOnB = HeldSaleStore::Claim(db(), y.number, kCashier, tillB);
    ASSERT_TRUE(claimedOnB.claimed());
    onB = Draft("C2", "SITI", claimedOnB.lines, 4000);
    onB.screen = tillB;
    onB.number = y.number;
    onB.AllocateNumberOnSave = false;
    ASSERT_TRUE(SaleStore::Save(db(), onB, SaleSaveKind::Registered).ok());
    ASSERT_TRUE(HoldAsShown(db(), onB).ok());
    EXPECT_EQ(HeldSaleStore::ReleaseClaims(db(), tillB), 0);
    EXPECT_EQ(xRows(), "STASIUN-1/LAYAR-1/2");
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {x.number}).toInt(), 0);

    // A claim without a screen would be nobody's to finish: refused, nothing written.
    const QString before = DumpAll(db());
    const QString listed = HeldSaleStore::List(db(), kCashier).at(0).number;
    EXPECT_EQ(HeldSaleStore::Claim(db(), listed, kCashier, {}).failure, HeldSaleFailure::Database);
    EXPECT_EQ(DumpAll(db()), before);

    // Till A's screen ends: at till B's next look X is back in the list, whole.
    SaleScreens::End(db(), kScreen);
    EXPECT_EQ(SaleScreens::RecoverStopped(db()).claims, 1);
    EXPECT_EQ(xRows(), "-/-/2");
    EXPECT_EQ(HeldSaleStore::List(db(), kCashier).size(), 2u);

    // A sale taken before claims named their screen has no screen running it: back in the
    // list at the next start of any station, whoever took it.
    folder->exec("UPDATE TBL_TRANSAKSIPEND SET diambil = 'ADMIN' WHERE KD_TRANSAKSI = ?", {x.number});
    folder->exec("UPDATE TBL_TRANSAKSIPEND SET diambil = 'RINA' WHERE KD_TRANSAKSI = ?", {listed});
    EXPECT_EQ(SaleScreens::RecoverStopped(db()).claims, 2);
    EXPECT_EQ(q("SELECT group_concat(IFNULL(diambil, '-')) FROM TBL_TRANSAKSIPEND ORDER BY KD_TRANSAKSI").toString(),
              "-,-");
}

// A sale held before the item master changed comes back with the master of now: what was
// agreed with the customer (name, unit, quantity, price, discount) stays, what the store
// holds a line to (cost, unit cost, VAT flag, consignment, supplier, and the line's VAT
// that follows) is the master's at the claim; so stored, it is accepted with those facts.
TEST_F(HeldSaleStoreTest, ARecalledSaleTakesTheItemMasterAsItIsNow)
{
    struct Want {
        double cost, unitCost, total, vat;
        bool vatFlag, consignment;
        const char* supplier;
    };
    struct Case {
        const char* name;
        const char* change;  // the master changed while the sale was held
        Want lines[4];  // A1 2 PCS at 10 % off, A1 1 PAK, B2 1 BJ, C3 1 KG
    };
    const Want a1 {3000, 1500, 3600, 0, false, false, "-"}, pak {18000, 1500, 22000, 0, false, false, "-"},
        b2 {5000, 5000, 6000, 0, false, true, "S1"}, c3 {10000, 10000, 12000, 0, false, false, "-"};
    const Case cases[] = {
        {"nothing changed", "SELECT 1", {a1, pak, b2, c3}},
        {"the cost of a piece",
         "UPDATE barang SET hpp = 1600.5 WHERE kode = 'A1'",
         {{3201, 1600.5, 3600, 0, false, false, "-"}, {19206, 1600.5, 22000, 0, false, false, "-"}, b2, c3}},
        {"the pieces in a pack",
         "UPDATE barang SET konversi = 10 WHERE kode = 'A1'",
         {a1, {15000, 1500, 22000, 0, false, false, "-"}, b2, c3}},
        // Prices include 11 % VAT: 1,189 of the 12,000 (1,189.19), 357 of the 3,600 (356.76).
        {"VAT on",
         "UPDATE barang SET ppn = 'Y' WHERE kode IN ('A1', 'C3')",
         {{3000, 1500, 3600, 357, true, false, "-"},
          {18000, 1500, 22000, 2180, true, false, "-"},
          b2,
          {10000, 10000, 12000, 1189, true, false, "-"}}},
        {"consignment and supplier",
         "UPDATE barang SET konsinyasi = CASE kode WHEN 'B2' THEN 'n' ELSE ' y' END, "
         "kd_pemasok = CASE kode WHEN 'B2' THEN '-' ELSE ' S1 ' END WHERE kode IN ('B2', 'C3')",
         {a1, pak, {5000, 5000, 6000, 0, false, false, "-"}, {10000, 10000, 12000, 0, false, true, "S1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SaleDraft::Line discounted = Line("A1", "SABUN WANGI", "PCS", 2, 2000, 1500);
        discounted.discountPercent = 10;
        discounted.total = 3600;
        const std::vector<SaleDraft::Line> lines {discounted, Line("A1", "SABUN", "PAK", 1, 22000, 1500, 12),
                                                  Line("B2", "KUE BASAH", "BJ", 1, 6000, 5000, 1, true, "S1"),
                                                  Line("C3", "BERAS", "KG", 1, 12000, 10000)};
        const HoldResult held = HoldAsShown(db(), Draft("C1", "BUDI", lines, 0));
        ASSERT_TRUE(held.ok()) << held.message.text.toStdString();
        folder->exec(QString::fromLatin1(c.change));

        const ClaimResult r = HeldSaleStore::Claim(db(), held.number, kCashier, kScreen);
        ASSERT_TRUE(r.claimed()) << r.message.text.toStdString();
        ASSERT_EQ(r.lines.size(), lines.size());
        SaleDraft sale = Draft("C1", "BUDI", r.lines, 0);
        sale.number = r.number;
        sale.AllocateNumberOnSave = false;
        sale.payment.saleTotal = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            const SaleDraft::Line& got = r.lines[i];
            const Want& want = c.lines[i];
            EXPECT_EQ(got.nama, lines[i].nama);
            EXPECT_EQ(got.satuan, lines[i].satuan);
            EXPECT_DOUBLE_EQ(got.qty, lines[i].qty);
            EXPECT_DOUBLE_EQ(got.price, lines[i].price);
            EXPECT_DOUBLE_EQ(got.discountPercent, lines[i].discountPercent);
            EXPECT_DOUBLE_EQ(got.total, want.total);
            EXPECT_DOUBLE_EQ(got.vat, want.vat);
            EXPECT_DOUBLE_EQ(got.cost, want.cost);
            EXPECT_DOUBLE_EQ(got.unitCost, want.unitCost);
            EXPECT_EQ(got.vatFlag, want.vatFlag);
            EXPECT_EQ(got.consignment, want.consignment);
            EXPECT_EQ(got.supplier, QString::fromLatin1(want.supplier));
            sale.payment.saleTotal += got.total - got.vat;
            sale.payment.vat += got.vat;
        }
        sale.payment.paid = sale.payment.saleTotal + sale.payment.vat;
        WorkOutPayment(sale);
        const SaleSaveResult saved = SaleStore::Save(db(), sale, SaleSaveKind::Registered);
        ASSERT_TRUE(saved.ok()) << saved.message.text.toStdString();
        EXPECT_EQ(q("SELECT group_concat(hpp || '/' || ppn || '/' || konsinyasi || '/' || kd_pemasok, ';') FROM "
                    "(SELECT * FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ? ORDER BY ID)",
                    {r.number})
                      .toString()
                      .toStdString(),
                  [&] {
                      QStringList rows;
                      for (const Want& w : c.lines)
                          rows << QStringLiteral("%1/%2/%3/%4")
                                      .arg(QString::number(w.cost, 'f', 1), QString::number(w.vat, 'f', 1),
                                           w.consignment ? "y" : "n", QLatin1String(w.supplier));
                      return rows.join(';').toStdString();
                  }());
    }

    // An item gone while the sale was held comes back as held; the store names its line.
    TearDown();
    SetUp();
    const HoldResult held = HoldAsShown(
        db(),
        Draft("C1", "BUDI", {Line("A1", "SABUN", "PCS", 1, 2000, 1500), Line("C3", "BERAS", "KG", 1, 12000, 10000)},
              0));
    ASSERT_TRUE(held.ok());
    folder->exec("DELETE FROM barang WHERE kode = 'C3'");
    const ClaimResult r = HeldSaleStore::Claim(db(), held.number, kCashier, kScreen);
    ASSERT_TRUE(r.claimed());
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(r.lines[1].cost, 10000);
    SaleDraft sale = Draft("C1", "BUDI", r.lines, 14000);
    sale.number = r.number;
    sale.AllocateNumberOnSave = false;
    const SaleSaveResult saved = SaleStore::Save(db(), sale, SaleSaveKind::Registered);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI").toInt(), 0);
}

TEST_F(HeldSaleStoreTest, AClaimOfASaleGoneChangesNothing)
{
    const HoldResult held = HoldAsShown(db(), Draft("C1", "BUDI", {Line("A1", "SABUN", "PCS", 1, 2000, 1500)}, 0));
    ASSERT_TRUE(HeldSaleStore::Claim(db(), held.number, kCashier, kScreen).claimed());
    const QString before = DumpAll(db());
    for (const QString& number : {held.number, QStringLiteral("Text1"), QStringLiteral("' OR 1=1 --")}) {
        const ClaimResult r = HeldSaleStore::Claim(db(), number, kCashier, kScreen);
        EXPECT_EQ(r.failure, HeldSaleFailure::Gone);
        EXPECT_EQ(r.message.text, " Maaf, transaksi Pending tersebut sudah tidak ada ...");
        EXPECT_EQ(DumpAll(db()), before);
    }
}

// The customer's figures come from its current row; a customer gone gives none.
TEST_F(HeldSaleStoreTest, TheClaimReadsTheCustomersCurrentFigures)
{
    const HoldResult held = HeldSaleStore::Hold(
        db(), Draft("C1", "BUDI", {Line("A1", "SABUN", "PCS", 1, 2000, 1500)}, 0), {1, 2, 2000, 0, 2, {}});
    folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, sisa, Status) VALUES ('R1', 'C1', 700, 'b'), "
                 "('R2', 'C1', 300, 's')");
    folder->exec("UPDATE pelanggan SET batas_kredit = 5000, voucher = 250 WHERE kode = 'C1'");
    const ClaimResult r = HeldSaleStore::Claim(db(), held.number, kCashier, kScreen);
    ASSERT_TRUE(r.customer.has_value());
    EXPECT_DOUBLE_EQ(r.customer->creditLimit, 5000);
    EXPECT_DOUBLE_EQ(r.customer->voucher, 250);
    EXPECT_DOUBLE_EQ(r.customer->openReceivables, 700);

    const HoldResult again = HoldAsShown(db(), Draft("C1", "BUDI", r.lines, 0));
    folder->exec("DELETE FROM pelanggan WHERE kode = 'C1'");
    EXPECT_FALSE(HeldSaleStore::Claim(db(), again.number, kCashier, kScreen).customer.has_value());
}

// A stored sale read for a return: current tables before history, lines by ID, the
// discount as a percent.
TEST_F(HeldSaleStoreTest, AReturnReadsTheStoredSale)
{
    folder->exec("INSERT INTO TBL_TRANSAKSIHIS (KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan) "
                 "VALUES ('H1', 'Kredit', 'C2', 'SITI'), ('S1', 'Hutang', 'C2', 'SITI')");
    folder->exec("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, cara_bayar, kd_pelanggan, pelanggan) "
                 "VALUES ('S1', 'Kas', 'C1', 'BUDI'), ('S2', 'Kas', 'NONE', 'X')");
    folder->exec("INSERT INTO TDL_DETAILTRANSAKSIHIS (KD_TRANSAKSI, kode, nama, HARGA_BARANG, discount, "
                 "jumlah_barang, satuan, hpp, ppn) VALUES ('S1', 'C3', 'HIS', 1, 0, 1, 'KG', 1, 0), "
                 "('H1', 'C3', 'BERAS', 12000, 0, 2, 'KG', 20000, 0)");
    folder->exec("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, HARGA_BARANG, discount, jumlah_barang, "
                 "satuan, hpp, ppn) VALUES ('S1', 'A1', 'SABUN', 10000, 1000, 2, 'PCS', 15000, 1818.18), "
                 "('S1', 'A1', 'SABUN', 22000, 0, 1, 'PAK', 18000, 0), "
                 "('S1', 'A1', 'SABUN', 2000, 0, 0, 'PCS', 0, 0), "
                 "('S1', 'A1', 'SABUN', 10000, 1000, 2, 'PCS', 15000, 1818.18)");
    folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, sisa, Status) VALUES ('R1', 'C1', 700, 'b'), "
                 "('R2', 'C1', 300, 's')");

    folder->exec("UPDATE TBL_TRANSAKSI SET kembalidisc = 700, voucher = 6600 WHERE KD_TRANSAKSI = 'S1'");
    const ReturnLoadResult r = ReturnLoader::Load(db(), "S1");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.sale.caraBayar, "Kas");
    // Every line loaded: the sale's discount and voucher whole.
    EXPECT_EQ(r.sale.globalDiscount, Money::Rupiah(700));
    EXPECT_EQ(r.sale.voucher, Money::Rupiah(6600));
    EXPECT_EQ(r.sale.customerCode, "C1");
    EXPECT_DOUBLE_EQ(r.sale.customer.creditLimit, 1000000);
    EXPECT_DOUBLE_EQ(r.sale.customer.voucher, 50000);
    EXPECT_DOUBLE_EQ(r.sale.customer.openReceivables, 1000);  // every receivable, whatever its status
    ASSERT_EQ(r.sale.lines.size(), 4u);  // equal lines both come back
    EXPECT_DOUBLE_EQ(*r.sale.lines[0].discountPercent, 5);
    EXPECT_FALSE(r.sale.lines[2].discountPercent.has_value());

    const ReturnLoadResult h = ReturnLoader::Load(db(), "H1");
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(h.sale.caraBayar, "Kredit");
    ASSERT_EQ(h.sale.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(h.sale.customer.openReceivables, 0);

    EXPECT_EQ(ReturnLoader::Load(db(), "NOPE").failure, ReturnFailure::NotFound);
    EXPECT_EQ(ReturnLoader::Load(db(), "NOPE").message.text, " Data tidak ditemukan ...");
    const ReturnLoadResult missing = ReturnLoader::Load(db(), "S2");
    EXPECT_EQ(missing.failure, ReturnFailure::MissingCustomer);
    EXPECT_EQ(missing.message.text, "Data pelanggan dengan kode : NONE tidak ditemukan!");

    for (int i = 0; i < 200; ++i)
        folder->exec("INSERT INTO TDL_DETAILTRANSAKSIHIS (KD_TRANSAKSI, kode, jumlah_barang, HARGA_BARANG) "
                     "VALUES ('H1', 'C3', 1, 1)");
    EXPECT_EQ(ReturnLoader::Load(db(), "H1").failure, ReturnFailure::TooManyLines);
}

}  // namespace
