// A stored sale returned over one or several returns: each return names its sale, the
// loader offers what is left of it, and the store refuses a return of more, in quantity or
// in money, also when two tills store a return of the same sale at once.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/HeldSaleStore.h"
#include "core/ReturnLoader.h"
#include "core/SaleStore.h"
#include "core/SaleTotals.h"
#include "platform/StationStore.h"
#include "support/WorkerProcess.h"

using namespace coretest;

namespace {

// A sale of 20 A1 at 2,000 and 2 kg of C3 at 12,000 less 10 %, paid in cash.
SaleDraft soldSale()
{
    SaleDraft::Line rice = Line("C3", "BERAS", "KG", 2, 12000, 10000);
    rice.discountPercent = 10;
    rice.total = 21600;
    SaleDraft d = Draft("CASH", "TUNAI", {Line("A1", "SABUN", "PCS", 20, 2000, 1500), rice}, 0);
    d.payment.paid = d.payment.saleTotal;
    WorkOutPayment(d);
    return d;
}

// A return line of `qty` (negative) of what the loader offered, priced as offered.
SaleDraft::Line returned(const ReturnLine& l, double qty)
{
    SaleDraft::Line d
        = Line(l.kode, l.nama, l.satuan, qty, l.price, l.item->unitCost, 1, l.item->consignment, l.item->supplier);
    d.konversi.reset();
    d.soldLine = l.place;
    d.cost = qty * l.item->unitCost;
    d.discountPercent = l.discountPercent.value_or(0);
    d.total = qty * l.price * (1 - d.discountPercent / 100);
    return d;
}

// A return of the sale `number` with the given lines, refunded in cash.
SaleDraft returnOf(const QString& number, std::vector<SaleDraft::Line> lines)
{
    SaleDraft d = Draft("CASH", "TUNAI", std::move(lines), 0);
    d.isReturn = true;
    d.returnOf = number;
    d.payment.paid = d.payment.saleTotal;
    WorkOutPayment(d);
    return d;
}

// Everything the loader offers, taken back whole.
SaleDraft wholeReturn(const ReturnSale& s)
{
    std::vector<SaleDraft::Line> lines;
    for (const ReturnLine& l : s.lines) lines.push_back(returned(l, -l.qty));
    return returnOf(s.number, lines);
}

class ReturnLimitTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddShop(folder->db());
        const SaleSaveResult r = SaleStore::Save(folder->db(), soldSale(), SaleSaveKind::Cash);
        ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
        sale = r.number;
    }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params); }
    double shelf(const char* kode)
    {
        return q(QStringLiteral("SELECT jumlah_etalase FROM barang WHERE kode = ?"), {QLatin1String(kode)}).toDouble();
    }
    ReturnLoadResult load() { return ReturnLoader::Load(folder->db(), sale); }
    // What the loader offers, as "kode qty".
    QStringList offered()
    {
        const ReturnLoadResult r = load();
        QStringList out;
        for (const ReturnLine& l : r.sale.lines) out << l.kode + ' ' + SaleTotals::GeneralNumber(l.qty);
        return out;
    }
    SaleSaveResult save(const SaleDraft& d) { return SaleStore::Save(folder->db(), d, SaleSaveKind::Cash); }
    QString sale;
};

TEST_F(ReturnLimitTest, AWhollyReturnedSaleIsNeitherOfferedNorRefundedAgain)
{
    const ReturnLoadResult first = load();
    ASSERT_TRUE(first.ok()) << first.message.text.toStdString();
    const SaleDraft back = wholeReturn(first.sale);
    EXPECT_DOUBLE_EQ(back.payment.due, -61600);
    const SaleSaveResult r = save(back);
    ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
    EXPECT_EQ(q("SELECT retur_dari FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {r.number}).toString(), sale);
    EXPECT_TRUE(q("SELECT retur_dari FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?", {sale}).isNull());
    EXPECT_EQ(shelf("A1"), 100);

    // Loaded again: nothing is offered, and the cashier is told why.
    const ReturnLoadResult again = load();
    EXPECT_EQ(again.failure, ReturnFailure::WhollyReturned);
    EXPECT_TRUE(again.sale.lines.empty());
    EXPECT_EQ(again.message.text, QStringLiteral("Maaf, semua barang transaksi %1 sudah diretur.").arg(sale));

    // The same return stored again (a second till, a screen that kept it) is refused,
    // naming its first line, and nothing is written.
    const QString before = DumpAll(folder->db());
    const SaleSaveResult twice = save(back);
    EXPECT_EQ(twice.failure, SaleSaveFailure::ReturnOverSale);
    EXPECT_EQ(twice.message.text,
              QStringLiteral("Maaf, baris 1 (A1 - SABUN) tidak dapat disimpan: jumlah retur 20 melebihi sisa 0 yang "
                             "belum diretur dari transaksi %1")
                  .arg(sale));
    EXPECT_EQ(DumpAll(folder->db()), before);
    EXPECT_EQ(shelf("A1"), 100);
}

TEST_F(ReturnLimitTest, APartialReturnThenTheRestNeverMore)
{
    const ReturnLoadResult whole = load();
    ASSERT_TRUE(whole.ok());
    const ReturnLine& soap = whole.sale.lines[0];
    const ReturnLine& rice = whole.sale.lines[1];
    ASSERT_TRUE(save(returnOf(sale, {returned(soap, -5), returned(rice, -0.5)})).ok());
    EXPECT_EQ(offered(), QStringList({"A1 15", "C3 1.5"}));
    // What is left carries its share of the line's discount, cost and VAT.
    EXPECT_DOUBLE_EQ(load().sale.lines[1].discount, 1800);

    // Each refused, naming the line and what is wrong, writing nothing.
    SaleDraft::Line dearer = returned(soap, -15);
    dearer.price = 2500;
    dearer.total = -37500;
    const struct {
        const char* what;
        std::vector<SaleDraft::Line> lines;
        QString message;
    } refused[] = {
        {"one more than is left",
         {returned(rice, -1.5), returned(soap, -16)},
         "baris 2 (A1 - SABUN) tidak dapat disimpan: jumlah retur 16 melebihi sisa 15"},
        {"what is left over two lines",
         {returned(soap, -10), returned(soap, -6)},
         "baris 2 (A1 - SABUN) tidak dapat disimpan: jumlah retur 6 melebihi sisa 5"},
        {"at a price above the sale's",
         {dearer},
         "baris 1 (A1 - SABUN) tidak dapat disimpan: nilai retur 37,500.00 melebihi nilai 30,000.00"},
        {"an item the sale did not sell",
         {Line("B2", "KUE BASAH", "BJ", -1, 6000, 5000, 1, true, "S1")},
         "baris 1 (B2 - KUE BASAH) tidak dapat disimpan: barang ini tidak ada di transaksi"},
    };
    const QString before = DumpAll(folder->db());
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const SaleSaveResult r = save(returnOf(sale, c.lines));
        EXPECT_EQ(r.failure, SaleSaveFailure::ReturnOverSale);
        EXPECT_TRUE(r.message.text.contains(c.message)) << r.message.text.toStdString();
    }
    EXPECT_EQ(DumpAll(folder->db()), before);

    // The rest comes back, with an item sold on the same return; then nothing is left.
    const ReturnLoadResult rest = load();
    ASSERT_TRUE(rest.ok());
    SaleDraft last = wholeReturn(rest.sale);
    last.lines.push_back(Line("C3", "BERAS", "KG", 1, 12000, 10000));
    last.payment.saleTotal += 12000;
    last.payment.paid = last.payment.saleTotal;
    WorkOutPayment(last);
    const SaleSaveResult r = save(last);
    ASSERT_TRUE(r.ok()) << r.message.text.toStdString();
    EXPECT_EQ(load().failure, ReturnFailure::WhollyReturned);
    EXPECT_EQ(q("SELECT sum(total) FROM TBL_TRANSAKSI WHERE retur_dari = ?", {sale}).toDouble(), -61600 + 12000);
    EXPECT_EQ(shelf("A1"), 100);
    EXPECT_EQ(shelf("C3"), 499);
    EXPECT_EQ(save(returnOf(sale, {returned(rice, -0.5)})).failure, SaleSaveFailure::ReturnOverSale);
}

// One item on two lines at two prices: a return of the dearer line leaves the cheaper one
// to be offered and returned, and no more.
TEST_F(ReturnLimitTest, EachLineOfAnItemComesBackAtItsOwnPrice)
{
    SaleDraft::Line cheaper = Line("A1", "SABUN", "PCS", 1, 1800, 1500);
    SaleDraft two = Draft("CASH", "TUNAI", {Line("A1", "SABUN", "PCS", 1, 2000, 1500), cheaper}, 3800);
    const SaleSaveResult sold = save(two);
    ASSERT_TRUE(sold.ok());
    sale = sold.number;
    const ReturnLoadResult whole = load();
    ASSERT_EQ(whole.sale.lines.size(), 2u);
    ASSERT_TRUE(save(returnOf(sale, {returned(whole.sale.lines[0], -1)})).ok());
    const ReturnLoadResult rest = load();
    ASSERT_EQ(rest.sale.lines.size(), 1u);
    EXPECT_EQ(rest.sale.lines[0].price, 1800);
    EXPECT_EQ(save(returnOf(sale, {returned(whole.sale.lines[0], -1)})).failure, SaleSaveFailure::ReturnOverSale);
    ASSERT_TRUE(save(wholeReturn(rest.sale)).ok());
    EXPECT_EQ(load().failure, ReturnFailure::WhollyReturned);
}

// Held and recalled, a return still names its sale, and its save is limited by it.
TEST_F(ReturnLimitTest, AHeldReturnKeepsItsSale)
{
    const SaleDraft back = wholeReturn(load().sale);
    HeldFigures shown = Shown(back);
    shown.returnTerms.kind = QStringLiteral("Kas");
    const HoldResult held = HeldSaleStore::Hold(folder->db(), back, shown);
    ASSERT_TRUE(held.ok()) << held.message.text.toStdString();
    const ClaimResult claimed = HeldSaleStore::Claim(folder->db(), held.number, kCashier, kScreen);
    ASSERT_TRUE(claimed.ok());
    EXPECT_EQ(claimed.returnOf, sale);
    // Meanwhile another till returned the sale whole.
    SaleDraft elsewhere = back;
    elsewhere.screen = {QStringLiteral("STASIUN-2"), QStringLiteral("LAYAR-2")};
    ASSERT_TRUE(save(elsewhere).ok());
    SaleDraft recalled = back;
    recalled.returnOf = claimed.returnOf;
    recalled.recalled = held.number;
    EXPECT_EQ(save(recalled).failure, SaleSaveFailure::ReturnOverSale);
}

// --- two tills ------------------------------------------------------------------------------

const char* const kDbEnv = "KV_RETURN_WORKER_DB";
const char* const kModeEnv = "KV_RETURN_WORKER_MODE";  // the sale number
const char* const kIdEnv = "KV_RETURN_WORKER_ID";

// A till: loads the sale as a return, says so, and once both tills have it on their screens
// stores it whole, telling how the store answered.
TEST(ReturnWorker, Run)
{
    const QString path = qEnvironmentVariable(kDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as a worker of the two-till return test";
    const QString number = qEnvironmentVariable(kModeEnv);
    const WaitForTheFile commitsWait;
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    const ReturnLoadResult loaded = ReturnLoader::Load(db, number);
    ASSERT_TRUE(loaded.ok()) << loaded.message.text.toStdString();
    SaleDraft back = wholeReturn(loaded.sale);
    back.screen.token = QStringLiteral("LAYAR-%1").arg(qEnvironmentVariableIntValue(kIdEnv));
    db->exec("INSERT INTO ready VALUES (?)", {qlonglong(QCoreApplication::applicationPid())});
    QDeadlineTimer hang(kHangMs);
    while (db->scalar("SELECT count(*) FROM ready").toInt() < 2) {
        ASSERT_FALSE(hang.hasExpired()) << "the other till never had the return on its screen";
        QThread::msleep(1);
    }
    // The other till's save may keep the file past the busy timeout; a lock still taken at the
    // deadline is a fault of its own.
    for (hang.setRemainingTime(kHangMs);; QThread::msleep(10)) {
        const SaleSaveResult r = SaleStore::Save(db, back, SaleSaveKind::Cash);
        if (r.failure == SaleSaveFailure::LockTaken && !hang.hasExpired()) continue;
        ASSERT_TRUE(r.ok() || r.failure == SaleSaveFailure::ReturnOverSale) << r.message.text.toStdString();
        std::printf("RETURN %s\n", r.ok() ? "STORED" : "REFUSED");
        return;
    }
}

TEST_F(ReturnLimitTest, TwoTillsReturningTheSameSaleRefundItOnce)
{
    folder->exec("CREATE TABLE ready (x INTEGER)");
    std::vector<std::unique_ptr<QProcess>> tills;
    for (int id = 1; id <= 2; ++id)
        tills.push_back(StartWorker({kDbEnv, kModeEnv, kIdEnv}, QStringLiteral("ReturnWorker.*"),
                                    folder->databasePath(), sale, id));
    QStringList answers;
    for (auto& p : tills) {
        ASSERT_TRUE(p->waitForFinished(kHangMs));
        const QString out = QString::fromLocal8Bit(p->readAll());
        ASSERT_EQ(p->exitCode(), 0) << out.toStdString();
        for (const QString& line : out.split('\n'))
            if (line.startsWith("RETURN ")) answers << line.mid(7).trimmed();
    }
    answers.sort();
    EXPECT_EQ(answers, QStringList({"REFUSED", "STORED"}));
    EXPECT_EQ(q("SELECT count(*) || '/' || sum(total) FROM TBL_TRANSAKSI WHERE retur_dari = ?", {sale}).toString(),
              "1/-61600.0");
    EXPECT_EQ(shelf("A1"), 100);
}

}  // namespace
