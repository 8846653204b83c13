#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <semaphore>

#include "../core/CoreFixture.h"
#include "SalesFixture.h"
#include "core/SaleStore.h"
#include "data/SaveLock.h"
#include "platform/LooseThreads.h"
#include "platform/NumberFormat.h"
#include "platform/StationStore.h"
#include "support/FakeReceiptOutput.h"
#include "support/WorkerProcess.h"
#include "ui/PaymentPeers.h"

namespace {

const char* const kOtherTillDbEnv = "KV_SLIP_OTHER_TILL_DB";
const char* const kOtherTillModeEnv = "KV_SLIP_OTHER_TILL_MODE";
const char* const kOtherTillIdEnv = "KV_SLIP_OTHER_TILL_ID";

// Another till takes a payment of 40,000 off the customer's receivable, as its debt
// payment would.
TEST(OtherTillPaysReceivablesWorker, Run)
{
    const QString path = qEnvironmentVariable(kOtherTillDbEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as the other till of the debt-slip test";
    const ConnectionPtr db = Connection::open(path, DatabaseKeys::mainKey());
    db->exec(QStringLiteral("UPDATE piutang SET kredit = kredit + 40000, sisa = sisa - 40000 WHERE nomor = 'RN0001'"));
}

class GatherSaleTest : public SalesTest {
protected:
    // Two whole lines as the line entry leaves them: a consignment line in a big unit
    // with a discount, and a taxable line.
    Tpenjualan* openWithLines()
    {
        // The sale starts on the clock's day; it is saved at the clock's moment, to the second.
        folder->clock().set(QDateTime(QDate(2026, 3, 5), QTime(13, 45, 7, 640)));
        Tpenjualan* w = open();
        const char* rows[2][14] = {
            {"1", "A1", "Gula Pasir", "2", "DUS", "150,000.00", "10", "270,000.00", "240,000.00", "n", "10,000.00",
             "0.00", "y", "SUP1"},
            {"2", "B2", "Teh", "-1", "PCS", "2,500.00", "", "-2,500.00", "-2,000.00", "Y", "2,000.00", "250", "n", ""}};
        placeRows(w, rows);
        chooseCustomer(w, QStringLiteral("C1"), QStringLiteral("Budi"));
        w->Text3->setText(QStringLiteral("05/04/26"));
        return w;
    }
};

TEST_F(GatherSaleTest, ReadsHeaderAndLinesAsTypedValues)
{
    Tpenjualan* w = openWithLines();
    w->saleForTesting().recalled = QStringLiteral("PJ0126030005");  // saved under its held number
    w->saleForTesting().number = QStringLiteral("PJ0126030005");
    w->txtnomor->setText(QStringLiteral("PJ0126030005"));
    // What the clock label and the sale's date box show is not read back: the time is the
    // clock's, the day the one the sale started on.
    w->Label24->setText(QStringLiteral("25:00:00"));
    w->Text2->setText(QStringLiteral("31/02/26"));
    folder->messages().clear();
    const std::optional<SaleDraft> d = w->GatherSaleDraft();
    ASSERT_TRUE(d);
    EXPECT_TRUE(folder->messages().texts().isEmpty());
    EXPECT_EQ(d->number, QStringLiteral("PJ0126030005"));
    EXPECT_FALSE(d->AllocateNumberOnSave);
    EXPECT_EQ(d->userId, QStringLiteral("01"));
    EXPECT_EQ(d->cashier, QStringLiteral("ADMIN"));
    EXPECT_EQ(d->customerCode, QStringLiteral("C1"));
    EXPECT_EQ(d->customerName, QStringLiteral("Budi"));
    EXPECT_EQ(d->date, QDate(2026, 3, 5));
    EXPECT_EQ(d->dueDate, QDate(2026, 4, 5));
    EXPECT_EQ(d->time, QTime(13, 45, 7));
    EXPECT_EQ(d->tier, 1);
    ASSERT_EQ(d->lines.size(), 2u);
    const SaleDraft::Line& a = d->lines[0];
    EXPECT_EQ(a.kode, QStringLiteral("A1"));
    EXPECT_EQ(a.satuan, QStringLiteral("DUS"));
    EXPECT_DOUBLE_EQ(a.qty, 2);
    EXPECT_DOUBLE_EQ(a.price, 150000);
    EXPECT_DOUBLE_EQ(a.discountPercent, 10);
    EXPECT_DOUBLE_EQ(a.total, 270000);
    EXPECT_DOUBLE_EQ(a.cost, 240000);
    EXPECT_DOUBLE_EQ(a.unitCost, 10000);
    EXPECT_FALSE(a.vatFlag);
    EXPECT_TRUE(a.consignment);
    EXPECT_EQ(a.supplier, QStringLiteral("SUP1"));
    const SaleDraft::Line& b = d->lines[1];
    EXPECT_DOUBLE_EQ(b.qty, -1);
    EXPECT_DOUBLE_EQ(b.discountPercent, 0);  // an empty discount cell
    // The line's VAT is what the sale worked out for it when it was placed (its flag "Y" is
    // no "y"), not what its cell said.
    EXPECT_DOUBLE_EQ(b.vat, w->sale().line(2).vat);
    EXPECT_DOUBLE_EQ(b.vat, 0);
    EXPECT_TRUE(b.vatFlag);
    EXPECT_FALSE(b.consignment);
    EXPECT_DOUBLE_EQ(d->totalCost(), 238000);
}

TEST_F(GatherSaleTest, RefusesADueDateThatIsNoDate)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"besok", "Maaf, Jatuh tempo \"besok\" bukan tanggal !!"},
        {"31/02/26", "Maaf, Jatuh tempo \"31/02/26\" bukan tanggal !!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Tpenjualan* w = openWithLines();
        const QString text = QString::fromLatin1(c.text);
        w->Text3->setText(text);
        folder->messages().clear();
        EXPECT_FALSE(w->GatherSaleDraft());
        EXPECT_EQ(folder->messages().texts(), QStringList {QString::fromLatin1(c.message)});
        QString why;
        EXPECT_FALSE(w->GatherSaleDraft(&why));
        EXPECT_EQ(why, QString::fromLatin1(c.message));
        EXPECT_EQ(folder->messages().texts().size(), 1);  // the second refusal was handed back, not shown
        closeScreen();
    }
}

// The lines gathered are the sale's as they were committed: whatever a row's cells come to
// hold afterwards is no part of it.
TEST_F(GatherSaleTest, ACellChangedAfterTheCommitIsNoPartOfTheSale)
{
    Tpenjualan* w = openWithLines();
    const std::optional<SaleDraft> before = w->GatherSaleDraft();
    ASSERT_TRUE(before);
    for (const auto& [column, text] :
         std::initializer_list<std::pair<int, const char*>> {{SaleGrid::ColQty, "1x"},
                                                             {SaleGrid::ColPrice, "15.000,00"},
                                                             {SaleGrid::ColUnit, ""},
                                                             {SaleGrid::ColName, ""}})
        setCell(w, 1, column, QString::fromLatin1(text));
    folder->messages().clear();
    const std::optional<SaleDraft> after = w->GatherSaleDraft();
    ASSERT_TRUE(after);
    EXPECT_TRUE(folder->messages().texts().isEmpty());
    ASSERT_EQ(after->lines.size(), 2u);
    EXPECT_EQ(after->lines[0].qty, before->lines[0].qty);
    EXPECT_EQ(after->lines[0].price, before->lines[0].price);
    EXPECT_EQ(after->lines[0].satuan, QStringLiteral("DUS"));
    EXPECT_EQ(after->lines[0].nama, QStringLiteral("Gula Pasir"));
}

// --- the three saves ---------------------------------------------------------------------

class SaveSaleTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        coretest::AddShop(folder->db());
        // Prices without VAT keep the amounts plain.
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'statusppn'"));
        PaymentPeers::SetPasswordWindow(
            [this](const QString& kode, std::function<void()> match, std::function<void()> giveUp) {
                passwordAsked << kode;
                onMatch = std::move(match);
                onGiveUp = std::move(giveUp);
            });
        // The slip goes to a recording receipt output.
        PaymentPeers::SetDebtSlipPrinter([this](const SaleReceiptRequest& r) {
            return output.PrintDebtPaymentSlip({r.saleNumber, r.TPiutang, r.tkembali, r.ctkSl, r.txtnama, r.text});
        });
    }

    // 3 SABUN at 2,000 and 1 KUE BASAH (consignment) at 6,000: 12,000 to pay. The payment
    // panel open for the customer, `paid` typed.
    Tpenjualan* sale(const QString& code, const QString& name, double paid, const QString& receivables = "0",
                     const QString& limit = "1,000,000.00")
    {
        Tpenjualan* w = open();
        w->show();
        QApplication::setActiveWindow(w);
        const char* rows[2][14] = {
            {"1", "A1", "SABUN", "3", "PCS", "2,000.00", "0", "", "4,500.00", "n", "1,500.00", "0.00", "n", "-"},
            {"2", "B2", "KUE BASAH", "1", "BJ", "6,000.00", "0", "", "5,000.00", "n", "5,000.00", "0.00", "y", "S1"}};
        placeRows(w, rows);
        w->txtkode->setText(code);
        w->txtnama->setText(name);
        w->TPiutang->setText(receivables);
        w->Bkredit->setText(limit);
        w->saleForTesting().customer = {code, name, NumberOr0(limit), NumberOr0(receivables), 0};
        w->OpenPayment();
        TypeOver(w->tbayar, QString::number(paid, 'f', 2));
        folder->messages().clear();
        return w;
    }
    int sales() { return folder->scalar(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSI")).toInt(); }
    QVariant header(const char* column)
    {
        return folder->scalar(QStringLiteral("SELECT %1 FROM TBL_TRANSAKSI").arg(QLatin1String(column)));
    }
    const MessageBox& lastBox() { return folder->messages().boxes.back(); }

    // The screen after a completed save.
    void expectSaved(Tpenjualan* w, QPushButton* button)
    {
        EXPECT_EQ(sales(), 1);
        EXPECT_EQ(w->txtnomor->text(), header("KD_TRANSAKSI").toString());
        EXPECT_EQ(w->Text8->text(), QStringLiteral("Y"));
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(w->tbayar->isEnabled());
        EXPECT_TRUE(w->cmdcetak->isEnabled());
        EXPECT_TRUE(w->cmdcetak->hasFocus());
        EXPECT_EQ(SaveLock::CurrentStatus(folder->db()), "y");
    }

    QStringList passwordAsked;
    std::function<void()> onMatch, onGiveUp;
    FakeReceiptOutput output;
    const std::vector<FakeReceiptOutput::Call>& slips = output.calls;
};

TEST_F(SaveSaleTest, CashSaleIsStoredOnceAndTheNextSaleAsksNothing)
{
    Tpenjualan* w = sale(QStringLiteral("CASH"), QStringLiteral("TUNAI"), 20000);
    const QString preview = w->txtnomor->text();
    w->CmdSimpan2->click();
    EXPECT_TRUE(folder->messages().texts().isEmpty()) << folder->messages().texts().join('|').toStdString();
    expectSaved(w, w->CmdSimpan2);
    EXPECT_EQ(w->txtnomor->text(), preview);  // the number shown is the one drawn
    EXPECT_DOUBLE_EQ(header("pembayaran").toDouble(), 12000);
    EXPECT_DOUBLE_EQ(header("kembali").toDouble(), 8000);
    EXPECT_EQ(header("cara_bayar").toString(), QStringLiteral("Kas"));
    EXPECT_DOUBLE_EQ(folder->scalar("SELECT jumlah_etalase FROM barang WHERE kode = 'A1'").toDouble(), 97);
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM hutang").toInt(), 1);
    EXPECT_TRUE(slips.empty());

    // Enter in the panel again does not store the sale a second time.
    QTest::keyClick(w->Optbayarkas, Qt::Key_Return);
    w->CmdSimpan2->click();
    EXPECT_EQ(sales(), 1);

    // The print button hands the stored number to the receipt.
    std::vector<SaleReceiptRequest> printed;
    PaymentPeers::SetReceiptPrinter([&](const SaleReceiptRequest& r) { printed.push_back(r); });
    w->cmdcetak->click();
    PaymentPeers::SetReceiptPrinter({});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].saleNumber, header("KD_TRANSAKSI").toString());

    w->cmdbaru->click();
    EXPECT_TRUE(folder->messages().texts().isEmpty());
    EXPECT_EQ(w->Text8->text(), QStringLiteral("N"));
    EXPECT_TRUE(w->CmdSimpan2->isEnabled());
    EXPECT_TRUE(w->tbayar->isEnabled());
    EXPECT_NE(w->txtnomor->text(), preview);
}

// How many handles of this process have the file open (each connection holds one).
int openHandles(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int n = 0;
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        n += QFileInfo(fds.filePath(fd)).symLinkTarget() == file;
    return n;
}

// The stores' connection is opened as the screen opens, not by the first save while the
// window waits for its key's derivation; that save and the next use it, and it goes with
// the screen.
TEST_F(SaveSaleTest, TheStoresConnectionIsOpenedWithTheScreen)
{
    const QString db = folder->databasePath();
    const int before = openHandles(db);
    Tpenjualan* w = sale(QStringLiteral("CASH"), QStringLiteral("TUNAI"), 20000);
    QTRY_COMPARE(openHandles(db), before + 1);
    QTest::keyClick(w->Optbayarkas, Qt::Key_Return);
    EXPECT_EQ(sales(), 1) << folder->messages().texts().join('|').toStdString();
    EXPECT_EQ(openHandles(db), before + 1);
}

// A save that sets out while the connection is still being opened (held here by the test)
// waits for it on the store's thread and stores the sale once, with no second connection.
TEST_F(SaveSaleTest, ASaveBeforeTheStoresConnectionIsOpenWaitsForIt)
{
    const QString db = folder->databasePath();
    const int before = openHandles(db);
    auto gate = std::make_shared<std::binary_semaphore>(0);
    Tpenjualan::setStoreOpeningHook([gate] { gate->acquire(); });
    Tpenjualan* w = sale(QStringLiteral("CASH"), QStringLiteral("TUNAI"), 20000);
    EXPECT_EQ(openHandles(db), before);
    // Let go once the window runs its events again, the save on its way by then.
    bool storingWhenLetGo = false;
    QTimer::singleShot(0, w, [&, gate] {
        storingWhenLetGo = w->sale().state() == SaleState::Storing;
        gate->release();
    });
    QTest::keyClick(w->Optbayarkas, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(w->sale().state(), SaleState::Saved, kHangMs);
    EXPECT_TRUE(storingWhenLetGo);
    EXPECT_EQ(sales(), 1) << folder->messages().texts().join('|').toStdString();
    EXPECT_EQ(openHandles(db), before + 1);
}

// A screen closed while its connection is still being opened waits a moment for it, so no
// thread of its own is left touching the database; one that does not come in that moment
// (held here) is left to end by itself, counted as work the program's end does not wait on
// (the end then leaves without tearing the database engine down under it).
TEST_F(SaveSaleTest, AScreenClosedWhileItsStoresConnectionOpensLeavesNoThreadUncounted)
{
    const int left = LooseWorkLeft();
    open();
    closeScreen();
    EXPECT_EQ(LooseWorkLeft(), left);

    auto gate = std::make_shared<std::binary_semaphore>(0);
    Tpenjualan::setStoreOpeningHook([gate] { gate->acquire(); });
    open();
    closeScreen();
    EXPECT_EQ(LooseWorkLeft(), left + 1);
    gate->release();
    QTRY_COMPARE_WITH_TIMEOUT(LooseWorkLeft(), left, kHangMs);
}

TEST_F(SaveSaleTest, RefusalsStoreNothingAndKeepTheScreen)
{
    const struct {
        const char* name;
        const char* code;
        const char* customer;
        double paid;
        bool cash;
        std::vector<MsgAnswer> answers;
        const char* limit;
        const char* text;
        const char* title;
    } cases[] = {
        {"cash short", "CASH", "TUNAI", 11999, true, {}, "0", " Maaf, Pembayaran harus lunas ", ""},
        {"cash without a name", "CASH", "", 12000, true, {}, "0", "Maaf, masih ada data yang belum diisi!", "Pesan"},
        {"short, not booked",
         "C1",
         "BUDI",
         2000,
         false,
         {MsgAnswer::No},
         "1,000,000.00",
         "jumlah pembayaran kurang,Apakah Anda ingin mencatatnya sebagai piutang pelanggan ini?",
         "KONFIRMASI"},
        {"short without a name",
         "C1",
         "",
         2000,
         false,
         {MsgAnswer::Yes},
         "1,000,000.00",
         "Maaf, data nama pelanggan belum diisi!",
         "Pesan"},
        {"beyond the credit limit",
         "C1",
         "BUDI",
         2000,
         false,
         {MsgAnswer::Yes},
         "5,000.00",
         "Maaf, jumlah piutang melebihi batas kredit ! ",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tpenjualan* w = sale(QString::fromLatin1(c.code), QString::fromLatin1(c.customer), c.paid, "0",
                             QString::fromLatin1(c.limit));
        const QString before = coretest::DumpAll(folder->db());
        folder->messages().script = c.answers;
        (c.cash ? w->CmdSimpan2 : w->cmdsimpan)->click();
        ASSERT_FALSE(folder->messages().boxes.empty());
        EXPECT_EQ(lastBox().text, QString::fromLatin1(c.text));
        EXPECT_EQ(lastBox().title, *c.title ? QString::fromLatin1(c.title) : kAppTitle);
        EXPECT_EQ(coretest::DumpAll(folder->db()), before);
        EXPECT_EQ(w->Text8->text(), QStringLiteral("N"));
        EXPECT_TRUE(w->tbayar->isEnabled());
        EXPECT_TRUE((c.cash ? w->CmdSimpan2 : w->cmdsimpan)->isEnabled());
        EXPECT_TRUE(w->Frame6->isVisibleTo(w));
        closeScreen();
    }
}

TEST_F(SaveSaleTest, ShortfallBookedAsReceivableAfterItsQuestion)
{
    Tpenjualan* w = sale(QStringLiteral("C1"), QStringLiteral("BUDI"), 2000);
    w->cmdsimpan->click();
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].defaultAnswer, MsgAnswer::Yes);
    expectSaved(w, w->cmdsimpan);
    EXPECT_DOUBLE_EQ(header("pembayaran").toDouble(), 2000);
    EXPECT_DOUBLE_EQ(folder->scalar("SELECT debet FROM piutang WHERE kode_pelanggan = 'C1'").toDouble(), 10000);
    EXPECT_TRUE(passwordAsked.isEmpty());
}

TEST_F(SaveSaleTest, ChangePaysReceivablesOnlyUpToThem)
{
    folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, sisa, Status) VALUES ('RN0001', 'C1', 5000, 'b')");
    // Paid 20,000 against 12,000 due and 5,000 owed: the change of 8,000 is more than owed.
    Tpenjualan* w = sale(QStringLiteral("C1"), QStringLiteral("BUDI"), 20000, "5,000.00");
    ASSERT_TRUE(w->Text4->isVisibleTo(w));
    folder->messages().script = {MsgAnswer::Yes};
    w->cmdsimpan->click();
    ASSERT_EQ(folder->messages().boxes.size(), 2u);
    EXPECT_EQ(folder->messages().boxes[0].defaultAnswer, MsgAnswer::No);
    EXPECT_EQ(folder->messages().boxes[1].text,
              QStringLiteral("Maaf, Jumlah kembalian tidak boleh melebihi jumlah piutang . Kembaliannya harap "
                             "dihitung secara manual ! "));
    EXPECT_EQ(w->ctkSl->text(), QStringLiteral("n"));
    EXPECT_EQ(sales(), 0);

    // 15,000 pays the 3,000 change towards the receivables; the slip follows the commit.
    TypeOver(w->tbayar, QStringLiteral("15000"));
    folder->messages().clear();
    folder->messages().script = {MsgAnswer::Yes};
    w->cmdsimpan->click();
    expectSaved(w, w->cmdsimpan);
    EXPECT_EQ(w->ctkSl->text(), QStringLiteral("y"));
    EXPECT_DOUBLE_EQ(header("pembayaran").toDouble(), 15000);
    EXPECT_DOUBLE_EQ(folder->scalar("SELECT debet FROM piutang WHERE no_ref <> ''").toDouble(), -3000);
    ASSERT_EQ(slips.size(), 1u);
    EXPECT_EQ(slips[0].kind, FakeReceiptOutput::Call::DebtPaymentSlip);
    EXPECT_EQ(slips[0].request.saleNumber, w->txtnomor->text());
    EXPECT_EQ(slips[0].request.TPiutang, QStringLiteral("5,000.00"));
    EXPECT_EQ(NumberOr0(slips[0].request.tkembali), 3000);
    EXPECT_EQ(slips[0].request.txtnama, QStringLiteral("BUDI"));
    EXPECT_EQ(w->piutbaru->text(), QStringLiteral("2,000.00"));
}

// Another till takes 40,000 of the customer's 100,000 between the customer's choice and the
// save: the slip says what the store did, from the receivables it read under its lock.
TEST_F(SaveSaleTest, DebtSlipShowsTheReceivablesTheStoreRead)
{
    folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, debet, kredit, sisa, Status) "
                 "VALUES ('RN0001', 'C1', 100000, 0, 100000, 'b')");
    // Paid 62,000 against 12,000 due: 50,000 of change towards the receivables shown.
    Tpenjualan* w = sale(QStringLiteral("C1"), QStringLiteral("BUDI"), 62000, "100,000.00");
    const auto other = StartWorker({kOtherTillDbEnv, kOtherTillModeEnv, kOtherTillIdEnv},
                                   QStringLiteral("OtherTillPaysReceivablesWorker.*"), folder->databasePath(),
                                   QStringLiteral("pay"), 1);
    ASSERT_TRUE(other->waitForFinished(kHangMs));
    ASSERT_EQ(other->exitCode(), 0) << other->readAll().toStdString();
    folder->messages().script = {MsgAnswer::Yes};
    w->cmdsimpan->click();
    expectSaved(w, w->cmdsimpan);
    EXPECT_DOUBLE_EQ(
        folder->scalar("SELECT SUM(sisa) FROM piutang WHERE kode_pelanggan = 'C1' AND Status = 'b'").toDouble(), 10000);
    ASSERT_EQ(slips.size(), 1u);
    EXPECT_EQ(slips[0].request.TPiutang, QStringLiteral("60,000.00"));
    EXPECT_EQ(NumberOr0(slips[0].request.tkembali), 50000);
    EXPECT_EQ(w->piutbaru->text(), QStringLiteral("10,000.00"));

    // The receipt printed afterwards says the same.
    std::vector<SaleReceiptRequest> receipts;
    PaymentPeers::SetReceiptPrinter([&](const SaleReceiptRequest& r) { receipts.push_back(r); });
    w->cmdcetak->click();
    PaymentPeers::SetReceiptPrinter({});
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].TPiutang, QStringLiteral("60,000.00"));
}

TEST_F(SaveSaleTest, ChangeReturnedWhenTheCashierSaysNo)
{
    folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, sisa, Status) VALUES ('RN0001', 'C1', 5000, 'b')");
    Tpenjualan* w = sale(QStringLiteral("C1"), QStringLiteral("BUDI"), 15000, "5,000.00");
    w->ctkSl->setText(QStringLiteral("y"));  // left by an earlier Yes that was refused
    folder->messages().script = {MsgAnswer::No};
    w->cmdsimpan->click();
    expectSaved(w, w->cmdsimpan);
    EXPECT_DOUBLE_EQ(header("pembayaran").toDouble(), 12000);
    EXPECT_TRUE(slips.empty());
    EXPECT_EQ(w->ctkSl->text(), QStringLiteral("n"));
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM piutang").toInt(), 1);
}

// The screen shows 5,000 owed; another station changes the open receivables before the
// save. The change of 3,000 may pay them only while it is not larger than they are now.
TEST_F(SaveSaleTest, ChangeForReceivablesIsWeighedAgainstThemAsTheyAreAtTheSave)
{
    const struct {
        const char* name;
        const char* meanwhile;
        bool saved;
    } cases[] = {
        {"lowered below the change", "UPDATE piutang SET sisa = 2000", false},
        {"settled", "UPDATE piutang SET Status = 'l'", false},
        {"lowered to the change", "UPDATE piutang SET sisa = 3000", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        folder->exec("INSERT INTO piutang (nomor, kode_pelanggan, sisa, Status) VALUES ('RN0001', 'C1', 5000, 'b')");
        Tpenjualan* w = sale(QStringLiteral("C1"), QStringLiteral("BUDI"), 15000, "5,000.00");
        {
            const ConnectionPtr other = Connection::open(folder->databasePath(), DatabaseKeys::mainKey());
            other->exec(QString::fromLatin1(c.meanwhile));
        }
        const QString before = coretest::DumpAll(folder->db());
        const QString tkembali = w->tkembali->text();
        folder->messages().script = {MsgAnswer::Yes};
        // Enter in the panel, which disables the button before it saves.
        QTest::keyClick(w->Optbayarkas, Qt::Key_Return);
        if (c.saved) {
            expectSaved(w, w->cmdsimpan);
            EXPECT_EQ(w->ctkSl->text(), QStringLiteral("y"));
            EXPECT_DOUBLE_EQ(folder->scalar("SELECT sum(sisa) FROM piutang WHERE Status = 'b'").toDouble(), 0);
            continue;
        }
        ASSERT_EQ(folder->messages().boxes.size(), 2u);
        EXPECT_EQ(lastBox().text, SaleStore::ChangeOverReceivablesMessage());
        EXPECT_EQ(lastBox().title, kAppTitle);
        EXPECT_EQ(coretest::DumpAll(folder->db()), before);
        EXPECT_EQ(SaveLock::CurrentStatus(folder->db()), "y");
        EXPECT_EQ(w->Text8->text(), QStringLiteral("N"));
        EXPECT_EQ(w->ctkSl->text(), QStringLiteral("n"));
        EXPECT_EQ(w->tkembali->text(), tkembali);
        EXPECT_TRUE(w->tbayar->isEnabled());
        EXPECT_TRUE(w->tbayar->hasFocus());
        EXPECT_TRUE(w->cmdsimpan->isEnabled());
        EXPECT_TRUE(slips.empty());
    }
}

// An instalment box emptied by the cashier is no count: a shortfall is refused before
// the lock is taken, and nothing is written.
TEST_F(SaveSaleTest, AnEmptiedInstalmentBoxRefusesAShortfall)
{
    Tpenjualan* w = sale(QStringLiteral("C1"), QStringLiteral("BUDI"), 2000);
    w->tbayar->setFocus();
    QTest::keyClick(w->tbayar, 'x');
    ASSERT_TRUE(w->txtAngs->hasFocus());
    w->txtAngs->selectAll();
    QTest::keyClick(w->txtAngs, Qt::Key_Backspace);
    EXPECT_EQ(w->txtAngs->text(), QString());
    const QString before = coretest::DumpAll(folder->db());
    folder->messages().script = {MsgAnswer::Yes};
    w->cmdsimpan->click();
    ASSERT_EQ(folder->messages().boxes.size(), 2u);
    EXPECT_EQ(lastBox().text, QStringLiteral("Lama angsuran harus bilangan bulat, minimal 1!"));
    EXPECT_EQ(lastBox().title, QStringLiteral("Pesan"));
    EXPECT_EQ(coretest::DumpAll(folder->db()), before);
    EXPECT_EQ(w->Text8->text(), QStringLiteral("N"));
    EXPECT_TRUE(w->cmdsimpan->isEnabled());

    // The count typed again: the shortfall is booked in it.
    QTest::keyClick(w->txtAngs, '3');
    folder->messages().clear();
    folder->messages().script = {MsgAnswer::Yes};
    w->cmdsimpan->click();
    expectSaved(w, w->cmdsimpan);
    EXPECT_EQ(folder->scalar("SELECT angs FROM piutang").toInt(), 3);
}

// A sale that is no return never reaches the store with a negative due, whichever save
// button is used; the lines here (one of them negative) make the due -2,000.
TEST_F(SaveSaleTest, ANegativeDueIsRefusedUnlessTheSaleIsAReturn)
{
    for (const bool cash : {true, false}) {
        SCOPED_TRACE(cash ? "cash" : "registered");
        Tpenjualan* w = sale(cash ? QStringLiteral("CASH") : QStringLiteral("C1"),
                             cash ? QStringLiteral("TUNAI") : QStringLiteral("BUDI"), 0);
        QTest::keyClick(w->tbayar, Qt::Key_Escape);  // a line is changed only while the sale is entered
        recommit(w, 2, SaleGrid::ColQty, QStringLiteral("-2"));
        recommit(w, 2, SaleGrid::ColCost, QStringLiteral("-10,000.00"));  // the cost of the 2 taken back
        w->OpenPayment();
        ASSERT_DOUBLE_EQ(w->payment().Due(), -6000);
        folder->messages().clear();
        const QString before = coretest::DumpAll(folder->db());
        QPushButton* button = cash ? w->CmdSimpan2 : w->cmdsimpan;
        button->click();
        EXPECT_EQ(folder->messages().texts(), QStringList {SaleStore::NegativeDueMessage()});
        EXPECT_EQ(coretest::DumpAll(folder->db()), before);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(w->tbayar->isEnabled());

        // A sale stored and loaded back as a return is a refund, and is stored.
        closeScreen();
        w = sale(cash ? QStringLiteral("CASH") : QStringLiteral("C1"),
                 cash ? QStringLiteral("TUNAI") : QStringLiteral("BUDI"), 12000);
        button = cash ? w->CmdSimpan2 : w->cmdsimpan;
        button->click();
        ASSERT_EQ(sales(), 1);
        const QString sold = header("KD_TRANSAKSI").toString();
        closeScreen();
        w = open();
        w->show();
        ASSERT_TRUE(w->LoadSaleForReturn(sold));
        w->OpenPayment();
        ASSERT_DOUBLE_EQ(w->payment().Due(), -12000);
        folder->messages().clear();
        button = cash ? w->CmdSimpan2 : w->cmdsimpan;
        button->click();
        EXPECT_TRUE(folder->messages().texts().isEmpty()) << folder->messages().texts().join('|').toStdString();
        EXPECT_EQ(sales(), 2);
        EXPECT_DOUBLE_EQ(folder->scalar("SELECT total FROM TBL_TRANSAKSI WHERE retur_dari = ?", {sold}).toDouble(),
                         -12000);
        closeScreen();
        folder->exec("DELETE FROM TBL_TRANSAKSI");
    }
}

TEST_F(SaveSaleTest, PasswordHandOverThenItsSave)
{
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'pascas'"));
    closeScreen();  // the setting is read when the screen opens
    Tpenjualan* w = sale(QStringLiteral("C1"), QStringLiteral("BUDI"), 2000);
    w->cmdsimpan->click();
    EXPECT_EQ(passwordAsked, QStringList {QStringLiteral("C1")});
    EXPECT_EQ(sales(), 0);
    EXPECT_FALSE(w->cmdSimpanPass->isVisibleTo(w));

    onMatch();
    ASSERT_TRUE(w->cmdSimpanPass->isVisibleTo(w));
    EXPECT_TRUE(w->cmdSimpanPass->hasFocus());

    // Another station holds the lock: nothing stored, the button stays for a retry.
    folder->exec(QStringLiteral("UPDATE status SET Status = 'n'"));
    folder->messages().clear();
    w->cmdSimpanPass->click();
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(lastBox().icon, MsgIcon::Warning);
    EXPECT_EQ(sales(), 0);
    EXPECT_TRUE(w->cmdSimpanPass->isVisibleTo(w));
    EXPECT_TRUE(w->cmdSimpanPass->isEnabled());

    folder->exec(QStringLiteral("UPDATE status SET Status = 'y'"));
    folder->messages().clear();
    w->cmdSimpanPass->click();
    EXPECT_TRUE(folder->messages().texts().isEmpty()) << folder->messages().texts().join('|').toStdString();
    expectSaved(w, w->cmdSimpanPass);
    EXPECT_FALSE(w->cmdSimpanPass->isVisibleTo(w));
    EXPECT_DOUBLE_EQ(folder->scalar("SELECT debet FROM piutang WHERE kode_pelanggan = 'C1'").toDouble(), 10000);
}

// Fault: the password approved a shortfall of 10,000, the amount paid was then lowered to 0
// and the save booked 12,000 the customer never approved. A larger debt asks for the
// password again; a smaller one is saved as it stands.
TEST_F(SaveSaleTest, ThePasswordApprovesOnlyTheDebtItWasShown)
{
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'pascas'"));
    const struct {
        const char* paidAfter;  // typed after the password approved a debt of 10,000
        bool askedAgain;
        double debt;
    } cases[] = {{"0", true, 12000}, {"5000", false, 7000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paidAfter);
        closeScreen();  // the setting is read when the screen opens
        folder->exec(QStringLiteral("DELETE FROM TBL_TRANSAKSI"));
        folder->exec(QStringLiteral("DELETE FROM piutang"));
        passwordAsked.clear();
        Tpenjualan* w = sale(QStringLiteral("C1"), QStringLiteral("BUDI"), 2000);
        w->cmdsimpan->click();
        onMatch();
        ASSERT_TRUE(w->cmdSimpanPass->isVisibleTo(w));
        w->tbayar->setFocus();
        w->tbayar->selectAll();
        QTest::keyClicks(w->tbayar, QString::fromLatin1(c.paidAfter));
        folder->messages().clear();
        QTest::mouseClick(w->cmdSimpanPass, Qt::LeftButton);
        if (c.askedAgain) {
            EXPECT_EQ(sales(), 0);
            EXPECT_EQ(passwordAsked.size(), 2);
            EXPECT_FALSE(w->cmdSimpanPass->isVisibleTo(w));
            onMatch();  // the customer approves the larger debt
            ASSERT_TRUE(w->cmdSimpanPass->isVisibleTo(w));
            QTest::mouseClick(w->cmdSimpanPass, Qt::LeftButton);
        }
        EXPECT_EQ(passwordAsked.size(), c.askedAgain ? 2 : 1);
        EXPECT_TRUE(folder->messages().texts().isEmpty()) << folder->messages().texts().join('|').toStdString();
        expectSaved(w, w->cmdSimpanPass);
        EXPECT_DOUBLE_EQ(header("pembayaran").toDouble(), 12000 - c.debt);
        EXPECT_DOUBLE_EQ(folder->scalar("SELECT SUM(debet) FROM piutang WHERE kode_pelanggan = 'C1'").toDouble(),
                         c.debt);
    }
}

// The password save refused by the store on the customer's fresh figures: the
// registered save button is usable again, as after the screen's own credit refusal.
TEST_F(SaveSaleTest, PasswordSaveRefusedOnFreshCreditFiguresEnablesTheRegisteredSave)
{
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'pascas'"));
    closeScreen();
    Tpenjualan* w = sale(QStringLiteral("C1"), QStringLiteral("BUDI"), 2000, "0", "20,000.00");
    folder->exec(QStringLiteral("UPDATE pelanggan SET batas_kredit = 20000 WHERE kode = 'C1'"));
    QTest::keyClick(w->Optbayarkas, Qt::Key_Return);  // disables cmdsimpan, hands over to the password
    ASSERT_EQ(passwordAsked.size(), 1);
    EXPECT_FALSE(w->cmdsimpan->isEnabled());
    onMatch();
    // Meanwhile another station books 15,000 more for the customer.
    {
        const ConnectionPtr other = Connection::open(folder->databasePath(), DatabaseKeys::mainKey());
        other->exec(QStringLiteral(
            "INSERT INTO piutang (nomor, kode_pelanggan, sisa, Status) VALUES ('RN0009', 'C1', 15000, 'b')"));
    }
    const QString before = coretest::DumpAll(folder->db());
    folder->messages().clear();
    w->cmdSimpanPass->click();
    EXPECT_EQ(folder->messages().texts(),
              QStringList {QStringLiteral("Maaf, jumlah piutang melebihi batas kredit ! ")});
    EXPECT_EQ(coretest::DumpAll(folder->db()), before);
    EXPECT_TRUE(w->cmdsimpan->isEnabled());
    EXPECT_TRUE(w->cmdSimpanPass->isVisibleTo(w));
    EXPECT_TRUE(w->cmdSimpanPass->isEnabled());
    EXPECT_TRUE(w->tbayar->hasFocus());
    EXPECT_EQ(w->Text8->text(), QStringLiteral("N"));
}

TEST_F(SaveSaleTest, AStaleApprovalSavesNothing)
{
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'pascas'"));
    closeScreen();
    Tpenjualan* w = sale(QStringLiteral("C1"), QStringLiteral("BUDI"), 2000);
    w->cmdsimpan->click();
    onMatch();
    // Another sale started meanwhile: the approval was for the one before.
    markSaved(w);
    w->NewSale();
    w->cmdSimpanPass->click();
    EXPECT_EQ(sales(), 0);
    EXPECT_FALSE(w->cmdSimpanPass->isVisibleTo(w));
    // A password matching after its sale was left reveals nothing.
    onMatch();
    EXPECT_FALSE(w->cmdSimpanPass->isVisibleTo(w));
}

TEST_F(SaveSaleTest, AFailedStoreLeavesTheScreenAndTheTablesAsTheyWere)
{
    const struct {
        const char* name;
        const char* arrange;
        const char* title;
        bool warning;
    } cases[] = {
        {"lock taken", "UPDATE status SET Status = 'n'", "Pesan", true},
        {"a write fails",
         "CREATE TRIGGER fail_line BEFORE INSERT ON TDL_DETAILTRANSAKSI BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "Penyimpanan tidak berhasil ... ,Tulis pesan dibawah ini !!", true},
        {"item deleted meanwhile", "DELETE FROM barang WHERE kode = 'B2'",
         "Penyimpanan tidak berhasil ... ,Tulis pesan dibawah ini !!", true},
    };
    for (const bool cash : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (cash ? " (cash)" : " (registered)"));
            TearDown();
            SetUp();
            Tpenjualan* w = cash ? sale(QStringLiteral("CASH"), QStringLiteral("TUNAI"), 12000)
                                 : sale(QStringLiteral("C1"), QStringLiteral("BUDI"), 12000);
            folder->db()->execScript(QString::fromLatin1(c.arrange));
            const QString before = coretest::DumpAll(folder->db());
            const QString number = w->txtnomor->text();
            // Enter in the panel, which disables the button before it saves.
            QTest::keyClick(w->Optbayarkas, Qt::Key_Return);
            ASSERT_EQ(folder->messages().boxes.size(), 1u);
            EXPECT_EQ(lastBox().title, QString::fromLatin1(c.title));
            EXPECT_EQ(lastBox().icon, MsgIcon::Warning);
            EXPECT_EQ(coretest::DumpAll(folder->db()), before);
            EXPECT_EQ(w->Text8->text(), QStringLiteral("N"));
            EXPECT_EQ(w->txtnomor->text(), number);
            EXPECT_TRUE(w->tbayar->isEnabled());
            EXPECT_TRUE((cash ? w->CmdSimpan2 : w->cmdsimpan)->isEnabled());
            EXPECT_FALSE(w->cmdcetak->isEnabled());
        }
    }
}

}  // namespace
