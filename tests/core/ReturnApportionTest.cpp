// A returned line is its sold line shared out: whatever quantities come back over however many
// returns, each figure of the line (gross, discount, VAT, cost) comes back exactly, the
// returns of a sale add up to its discount, voucher and due, and the store takes nothing
// else, not a cent either way.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "SalesToReturn.h"
#include "core/HeldSaleStore.h"
#include "core/ReturnLoader.h"
#include "core/ShiftClosing.h"
#include "core/StatementHelpers.h"
#include "data/Recordset.h"
#include "platform/StationStore.h"
#include "support/WorkerProcess.h"

using namespace coretest;

namespace {

using Picks = std::vector<std::pair<int, double>>;

class ReturnApportionTest : public TaxableShopReturnsTest {
protected:
    Money money(const QString& sql, const QVariantList& params) { return Money::FromDouble(q(sql, params).toDouble()); }

    // Every sold line came back whole over the sale's returns, each figure to the cent, and
    // the returns' headers add up to the sale's.
    void expectWhollyReturned(const QString& number)
    {
        Recordset sold;
        sold.Open(QStringLiteral("SELECT jumlah_barang, HARGA_BARANG, discount, ppn, hpp FROM TDL_DETAILTRANSAKSI "
                                 "WHERE KD_TRANSAKSI = ? ORDER BY ID"),
                  folder->db(), {number});
        for (int place = 1; !sold.Eof(); sold.MoveNext(), ++place) {
            SCOPED_TRACE(place);
            const auto back
                = FirstRow(folder->db(),
                           QStringLiteral("SELECT total(jumlah_barang), total(jumlah_barang * HARGA_BARANG), "
                                          "total(discount), total(ppn), total(hpp) FROM TDL_DETAILTRANSAKSI "
                                          "WHERE retur_baris = ? AND KD_TRANSAKSI IN "
                                          "(SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI WHERE retur_dari = ?)"),
                           {place, number});
            ASSERT_TRUE(back.has_value());
            const double qty = sold.Number(QStringLiteral("jumlah_barang"));
            // The line as its sale charged it: quantity x price less the discount in rupiah.
            const double gross = qty * sold.Number(QStringLiteral("HARGA_BARANG"));
            const Money value
                = Money::FromDouble(gross - SaleTotals::ChargedDiscount(sold.Number(QStringLiteral("discount"))));
            EXPECT_DOUBLE_EQ(-back->at(0).toDouble(), qty);
            EXPECT_EQ(-Money::FromDouble(back->at(1).toDouble()), Money::FromDouble(gross));
            EXPECT_EQ(-Money::FromDouble(back->at(2).toDouble()), Money::FromDouble(gross) - value);
            EXPECT_EQ(-Money::FromDouble(back->at(3).toDouble()),
                      Money::FromDouble(sold.Number(QStringLiteral("ppn"))));
            EXPECT_EQ(-Money::FromDouble(back->at(4).toDouble()),
                      Money::FromDouble(sold.Number(QStringLiteral("hpp"))));
        }
        for (const char* column : {"total", "kembalidisc", "voucher", "ppn"}) {
            SCOPED_TRACE(column);
            const QString sum = QStringLiteral("SELECT total(%1) FROM TBL_TRANSAKSI WHERE retur_dari = ?").arg(column);
            const QString own = QStringLiteral("SELECT %1 FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?").arg(column);
            EXPECT_EQ(-money(sum, {number}), money(own, {number}));
        }
        EXPECT_EQ(ReturnLoader::Load(folder->db(), number).failure, ReturnFailure::WhollyReturned);
    }
};

// However a sale's lines come back (a unit at a time, in parts, each line on its own), every
// figure of each line comes back exactly, with the VAT as the sale charged it.
TEST_F(ReturnApportionTest, TheReturnsOfEachLineAddUpToItInEveryFigure)
{
    struct Case {
        const char* name;
        const char* vatOn;
        const char* vatIncluded;
        std::vector<Sold> lines;
        double discount, voucher;
        std::vector<Picks> returns;
        std::vector<double> dues;  // each return's due, where the case names it
        bool storedBeforeTheRuleWasKept = false;
    };
    const Case cases[] = {
        {"VAT on top, a line discount in cents",
         "y",
         "n",
         {{"A1", 2, 12345, 5}},
         0,
         0,
         {{{0, 1}}, {{0, 1}}},
         {-13018, -13018}},
        {"VAT on top, stored before its rule was kept",
         "y",
         "n",
         {{"A1", 2, 12345, 5}},
         0,
         0,
         {{{0, 1}}, {{0, 1}}},
         {-13018, -13018},
         true},
        {"a discounted line a unit at a time",
         "n",
         "y",
         {{"A1", 3, 1005, 10}},
         0,
         0,
         {{{0, 1}}, {{0, 1}}, {{0, 1}}},
         {-904.33, -904.34, -904.33}},
        {"two units then the last", "n", "y", {{"A1", 3, 1005, 10}}, 0, 0, {{{0, 2}}, {{0, 1}}}, {-1808.67, -904.33}},
        {"VAT included, a discount and a voucher, in two",
         "y",
         "y",
         {{"A1", 3, 36500, 7.5}, {"C3", 1, 35500}},
         1000,
         5000,
         {{{0, 2}}, {{0, 1}, {1, 1}}},
         {}},
        {"one item on two lines at one price",
         "n",
         "y",
         {{"A1", 2, 2000}, {"A1", 2, 2000, 10}},
         0,
         0,
         {{{1, 2}}, {{0, 2}}},
         {-3600, -4000}},
        {"grams at a price in cents",
         "y",
         "n",
         {{"C3", 1.5, 12345.67, 3}},
         250,
         0,
         {{{0, 0.5}}, {{0, 0.5}}, {{0, 0.5}}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        setVat(c.vatOn, c.vatIncluded);
        SaleDraft s = sale("C1", c.lines, c.discount, c.voucher, 0);
        s.payment.paid = s.payment.due;
        WorkOutPayment(s);
        const QString number = store(s);
        if (c.storedBeforeTheRuleWasKept) {
            folder->exec("UPDATE TBL_TRANSAKSI SET cara_ppn = NULL WHERE KD_TRANSAKSI = ?", {number});
        }
        // The shop's settings since are not the sale's.
        setVat("y", c.vatIncluded[0] == 'y' ? "n" : "y");
        for (size_t i = 0; i < c.returns.size(); ++i) {
            SCOPED_TRACE(i);
            const SaleDraft back = returnOf(number, c.returns[i]);
            if (i < c.dues.size()) {
                EXPECT_EQ(Money::FromDouble(back.payment.due), Money::FromDouble(c.dues[i]));
            }
            store(back);
        }
        expectWhollyReturned(number);
    }
}

// The store takes a return's share of its sale's discount and voucher only as it is, to the
// cent, and writes nothing otherwise.
TEST_F(ReturnApportionTest, TheStoreTakesOnlyTheExactShare)
{
    const QString number = store(sale("C1", {{"A1", 3, 1000}}, 100, 50, 2850));
    const struct {
        const char* name;
        double discount, voucher;  // added to the share
    } spoilt[] = {
        {"a cent less discount", 0.01, 0}, {"a cent more discount", -0.01, 0}, {"two cents more discount", -0.02, 0},
        {"a cent less voucher", 0, 0.01},  {"a cent more voucher", 0, -0.01},
    };
    const QString before = DumpAll(folder->db());
    for (const auto& c : spoilt) {
        SCOPED_TRACE(c.name);
        SaleDraft d = returnOf(number, {{0, 1}});
        d.payment.globalDiscount += c.discount;
        d.payment.voucher += c.voucher;
        WorkOutPayment(d);
        d.payment.paid = d.payment.due;
        WorkOutPayment(d);
        const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
        EXPECT_EQ(r.failure, SaleSaveFailure::ReturnNotTheSale) << r.message.text.toStdString();
        EXPECT_EQ(DumpAll(folder->db()), before);
    }
    for (int i = 0; i < 3; ++i) store(returnOf(number, {{0, 1}}));
    expectWhollyReturned(number);
}

// A return returns a sale: not a return, not a line sold again under its sold line's name,
// and not nothing but new items.
TEST_F(ReturnApportionTest, AReturnReturnsASaleAndTakesSomethingBack)
{
    const QString number = store(sale("C1", {{"A1", 2, 2000}, {"C3", 1, 12000}}, 0, 0, 16000));
    const SaleDraft first = returnOf(number, {{0, 1}});
    const QString returned = store(first);

    // The transaction picker's loader refuses the return's own number.
    const ReturnLoadResult again = ReturnLoader::Load(folder->db(), returned);
    EXPECT_EQ(again.failure, ReturnFailure::IsAReturn);
    EXPECT_EQ(again.message.text,
              QStringLiteral("Maaf, transaksi %1 adalah retur dan tidak dapat diretur lagi.").arg(returned));

    const auto sellsAgain = [&](SaleDraft& d) {
        d.lines[0].qty = 1;
        d.lines[0].vatFlag = true;
        d.lines[0].total = 2000;
        d.lines[0].cost = 1500;
        d.payment.saleTotal = 2000;
    };
    const auto onlyNewItems = [&](SaleDraft& d) {
        d.lines = {soldLine({"C3", 1, 12000})};
        d.payment.saleTotal = 12000;
    };
    const auto ofTheReturn = [&](SaleDraft& d) { d.returnOf = returned; };
    const struct {
        const char* name;
        std::function<void(SaleDraft&)> spoil;
        QString message;
    } refused[] = {
        {"a return of the return", ofTheReturn,
         QStringLiteral("Maaf, transaksi tidak dapat disimpan: transaksi %1 adalah retur dan tidak dapat diretur lagi")
             .arg(returned)},
        {"a line taken back sold again", sellsAgain,
         QStringLiteral("Maaf, baris 1 (A1 - A1) tidak dapat disimpan: jumlah barang yang diretur harus kurang dari 0 "
                        "(1)")},
        {"nothing taken back", onlyNewItems,
         QStringLiteral("Maaf, transaksi tidak dapat disimpan: retur tanpa barang yang dikembalikan dari transaksi %1")
             .arg(number)},
    };
    const QString before = DumpAll(folder->db());
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        SaleDraft d = returnOf(number, {{0, 1}});
        c.spoil(d);
        d.payment.vat = 0;
        d.payment.paid = 0;
        WorkOutPayment(d);
        d.payment.paid = std::max(0.0, d.payment.due);
        WorkOutPayment(d);
        const SaleSaveResult r = SaleStore::Save(folder->db(), d, SaleSaveKind::Registered);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.message.text, c.message);
        EXPECT_EQ(DumpAll(folder->db()), before);
    }
}

// A return is held only as its save would take it: the held-sales list never holds a return
// that could not be saved.
TEST_F(ReturnApportionTest, AHeldReturnIsCheckedAsItsSaveWillBe)
{
    const QString number = store(sale("C1", {{"A1", 2, 2000}, {"C3", 1, 12000}}, 600, 0, 15400));
    const struct {
        const char* name;
        std::function<void(SaleDraft&)> spoil;
        QString message;
    } refused[] = {
        {"another customer's", [](SaleDraft& d) { d.customerCode = "C2"; },
         "pelanggan C2 bukan pelanggan transaksi " + number + " yang diretur (C1)"},
        {"naming no sale", [](SaleDraft& d) { d.returnOf.clear(); }, "retur tidak menyebut transaksi yang diretur"},
        {"a share of nothing", [](SaleDraft& d) { d.payment.globalDiscount = 0; },
         "diskon retur 0.00 bukan bagian baris yang dikembalikan 75.00"},
        {"a price the sale never charged",
         [](SaleDraft& d) {
             d.lines[0].price = 1000;
             d.lines[0].total = -1000;
             d.payment.saleTotal = -1000;
         },
         "harga 1,000.00 bukan harga barang ini di transaksi " + number},
    };
    const QString before = DumpAll(folder->db());
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        SaleDraft d = returnOf(number, {{0, 1}});
        c.spoil(d);
        HeldFigures shown = Shown(d);
        shown.returnTerms = {QStringLiteral("Kas"), d.payment.globalDiscount, d.payment.voucher};
        const HoldResult r = HeldSaleStore::Hold(folder->db(), d, shown);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.message.text.contains(c.message)) << r.message.text.toStdString();
        EXPECT_EQ(DumpAll(folder->db()), before);
    }
    // As it is, it is held.
    const SaleDraft d = returnOf(number, {{0, 1}});
    HeldFigures shown = Shown(d);
    shown.returnTerms = {QStringLiteral("Kas"), d.payment.globalDiscount, d.payment.voucher};
    EXPECT_TRUE(HeldSaleStore::Hold(folder->db(), d, shown).ok());
}

// An exchange: a return that sells new items too. Its share of the sale's voucher is the
// lines taken back's alone, and its new lines are sold only while the shop charges VAT as
// the sale did.
TEST_F(ReturnApportionTest, AnExchangeSharesOnlyWhatIsTakenBack)
{
    const QString number = store(sale("C1", {{"A1", 2, 10000}, {"C3", 1, 21000}}, 0, 10000, 31000));
    const double balance = q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble();
    const auto exchange = [&](double price) {
        SaleDraft d = returnOf(number, {{0, 2}});
        LineAmounts a;
        d.lines.push_back(soldLine({"C3", 1, price}, &a));
        d.payment.saleTotal += a.total;
        d.payment.vat += a.vat;
        d.payment.paid = 0;
        WorkOutPayment(d);
        d.payment.paid = -terms(number).refundOf(-Money::FromDouble(d.payment.due)).paysOut.toDouble();
        WorkOutPayment(d);
        return d;
    };
    const SaleDraft d = exchange(10080);
    // 10,000 x 20,000 / 41,000: the 20,000 taken back, not the 9,920 the return comes to.
    EXPECT_DOUBLE_EQ(d.payment.voucher, -4878.05);
    const QString r = store(d);
    EXPECT_DOUBLE_EQ(q("SELECT voucher FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {r}).toDouble(), -4878.05);
    EXPECT_DOUBLE_EQ(q("SELECT voucher FROM pelanggan WHERE kode = 'C1'").toDouble(), balance + 4878.05);

    // The shop now charges VAT on top: a new line would hold a second VAT rule.
    const QString other = store(sale("C1", {{"A1", 2, 10000}}, 0, 0, 20000));
    setVat("y", "n");
    SaleDraft mixed = returnOf(other, {{0, 1}});
    LineAmounts a;
    mixed.lines.push_back(soldLine({"C3", 1, 12000}, &a));
    mixed.payment.saleTotal += a.total;
    mixed.payment.vat += a.vat;
    mixed.payment.paid = 0;
    WorkOutPayment(mixed);
    mixed.payment.paid = std::max(0.0, mixed.payment.due);
    WorkOutPayment(mixed);
    const QString before = DumpAll(folder->db());
    const SaleSaveResult refused = SaleStore::Save(folder->db(), mixed, SaleSaveKind::Registered);
    EXPECT_EQ(refused.failure, SaleSaveFailure::ReturnNotTheSale);
    EXPECT_TRUE(refused.message.text.contains(QStringLiteral("jual barang ini sebagai transaksi berikutnya")))
        << refused.message.text.toStdString();
    EXPECT_EQ(DumpAll(folder->db()), before);
}

// A return pays back the way its sale was paid: a card's or another means' refund is booked
// in that kind, so the shift closing nets it in that column and the drawer in none.
TEST_F(ReturnApportionTest, AReturnPaysBackTheWayItsSaleWasPaid)
{
    const struct {
        PaymentKind kind;
        const char* caraBayar;
        double ShiftTotals::*column;
    } kinds[] = {
        {PaymentKind::Cash, "Kas", &ShiftTotals::jualKas},
        {PaymentKind::Debit, "Debit", &ShiftTotals::debit},
        {PaymentKind::Credit, "Kredit", &ShiftTotals::credit},
        {PaymentKind::Other, "Lain-lain", &ShiftTotals::lain},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.caraBayar);
        TearDown();
        SetUp();
        SaleDraft s = sale("C1", {{"A1", 2, 11500}}, 0, 0, 23000);
        s.payment.kind = k.kind;
        s.payment.cardName = QStringLiteral("BCA");
        s.payment.note = QStringLiteral("TRANSFER");
        const QString number = store(s);
        const ShiftTotals sold = ShiftClosing::Totals(folder->db(), kCashier, s.date);
        EXPECT_DOUBLE_EQ(sold.*k.column, 23000);

        const QString back = store(returnOf(number, {{0, 2}}));
        EXPECT_EQ(q("SELECT cara_bayar FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {back}).toString(), k.caraBayar);
        const ShiftTotals day = ShiftClosing::Totals(folder->db(), kCashier, s.date);
        EXPECT_DOUBLE_EQ(day.totPenj + day.ppn, 0);
        for (double ShiftTotals::*column : {&ShiftTotals::jualKas, &ShiftTotals::debit, &ShiftTotals::credit,
                                            &ShiftTotals::lain, &ShiftTotals::jualKredit})
            EXPECT_DOUBLE_EQ(day.*column, 0);
    }
}

// --- tills returning one sale at once ---------------------------------------------------------

const char* const kShareDbEnv = "KV_RETURN_SHARE_WORKER_DB";
const char* const kShareModeEnv = "KV_RETURN_SHARE_WORKER_MODE";  // "sale number/tills"
const char* const kShareIdEnv = "KV_RETURN_SHARE_WORKER_ID";

// A till returning one unit of the sale's first line: once every till is ready it stores the
// return as the sale stands when it reads it, and reads it again when the store says another
// till's return came first, until it is stored or nothing is left to take back.
TEST(ReturnShareWorker, Run)
{
    const QString path = qEnvironmentVariable(kShareDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the test of tills returning one sale at once";
    const QStringList mode = qEnvironmentVariable(kShareModeEnv).split('/');
    ASSERT_EQ(mode.size(), 2);
    const QString number = mode[0];
    const int tills = mode[1].toInt();
    const WaitForTheFile commitsWait;
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    db->exec("INSERT INTO ready VALUES (?)", {qlonglong(QCoreApplication::applicationPid())});
    QDeadlineTimer hang(kHangMs);
    while (db->scalar("SELECT count(*) FROM ready").toInt() < tills) {
        ASSERT_FALSE(hang.hasExpired()) << "the other tills never got ready";
        QThread::msleep(1);
    }
    for (hang.setRemainingTime(kHangMs);; QThread::msleep(2)) {
        ASSERT_FALSE(hang.hasExpired()) << "the return was never stored nor refused for good";
        const std::optional<ReturnOfSale> terms = ReturnOfSale::Read(db, number);
        ASSERT_TRUE(terms.has_value());
        if (terms->lines[0].left <= 0) {
            std::printf("RETURN NOTHING LEFT\n");
            return;
        }
        SaleDraft back = ReturnDraftOf(db, *terms, {{0, 1}});
        back.screen.token = QStringLiteral("LAYAR-%1").arg(qEnvironmentVariableIntValue(kShareIdEnv));
        const SaleSaveResult r = SaleStore::Save(db, back, SaleSaveKind::Registered);
        if (r.ok()) {
            std::printf("RETURN STORED\n");
            return;
        }
        // Another till's return came first: its share is no longer this one's, or its unit is gone.
        ASSERT_TRUE(r.failure == SaleSaveFailure::LockTaken || r.failure == SaleSaveFailure::ReturnNotTheSale
                    || r.failure == SaleSaveFailure::ReturnOverSale || r.failure == SaleSaveFailure::RefundOverSale)
            << r.message.text.toStdString();
    }
}

// Tills (processes) each returning one unit of one sale at the same moment: every unit comes
// back once, and the returns add up exactly to the sale's discount, voucher and due.
TEST_F(ReturnApportionTest, TillsReturningOneSaleAtOnceAddUpExactly)
{
    setVat("y", "y");
    SaleDraft s = sale("C1", {{"A1", 6, 2000, 3.3}}, 1000, 2501, 0);
    s.payment.paid = s.payment.due;
    WorkOutPayment(s);
    const QString number = store(s);
    folder->exec("CREATE TABLE ready (x INTEGER)");
    const int tills = 7;  // one more than the units sold
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int id = 1; id <= tills; ++id)
        workers.push_back(StartWorker({kShareDbEnv, kShareModeEnv, kShareIdEnv}, QStringLiteral("ReturnShareWorker.*"),
                                      folder->databasePath(), QStringLiteral("%1/%2").arg(number).arg(tills), id));
    QStringList answers;
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(kHangMs));
        const QString out = QString::fromLocal8Bit(p->readAll());
        ASSERT_EQ(p->exitCode(), 0) << out.toStdString();
        for (const QString& line : out.split('\n'))
            if (line.startsWith("RETURN ")) answers << line.mid(7).trimmed();
    }
    EXPECT_EQ(answers.count("STORED"), 6) << answers.join('|').toStdString();
    EXPECT_EQ(answers.count("NOTHING LEFT"), 1) << answers.join('|').toStdString();
    EXPECT_EQ(q("SELECT count(*) FROM TBL_TRANSAKSI WHERE retur_dari = ?", {number}).toInt(), 6);
    EXPECT_EQ(q("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE jumlah_barang <> -1 AND KD_TRANSAKSI IN "
                "(SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI WHERE retur_dari = ?)",
                {number})
                  .toInt(),
              0);
    expectWhollyReturned(number);
}

}  // namespace
