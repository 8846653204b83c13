// The shift closing window by objectName: its load, the keys of its two amount boxes, the
// refusals of "Proses", the zero-cash question, the stored closing and its report.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "CashierFolder.h"
#include "closing/Closing.h"
#include "core/GlobalSettings.h"
#include "core/StatementHelpers.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "reports/engine/ReportPreview.h"
#include "support/ProgramFolder.h"
#include "ui/NamedWindows.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

const QDate kToday(2026, 12, 14);

class ClosingTest : public CashierFolderTest {
protected:
    void sale(const char* cara, double total, double ppn, double voucher, double disc, double paid,
              const char* kasir = "ADMIN", QDate date = kToday)
    {
        static int n = 0;
        folder->exec(
            "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, KD_KASIR, cara_bayar, total, ppn, voucher, "
            "nilaidiscglobal, pembayaran, Closing) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'b')",
            {QStringLiteral("12260%1").arg(++n, 3, 10, QLatin1Char('0')), date, kasir, cara, total, ppn, voucher, disc,
             paid});
    }
    Closing* open()
    {
        EXPECT_TRUE(OpenNamedWindow(QStringLiteral("Closing")));
        return Windows::find<Closing>();
    }
    int shiftRows() { return folder->scalar("SELECT count(*) FROM shift").toInt(); }
    static void type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
};

TEST_F(ClosingTest, NoOpenSalesSaysSoAndDisablesProses)
{
    sale("Kas", 1000, 0, 0, 0, 1000, "SITI");
    sale("Kas", 1000, 0, 0, 0, 1000, "ADMIN", kToday.addDays(-1));
    Closing* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Tidak ada transaksi"});
    EXPECT_FALSE(w->cmdProses->isEnabled());
    EXPECT_EQ(w->txtTgl->text(), QStringLiteral("14/Des/26"));
    EXPECT_EQ(w->txtkasir->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(w->txtSaldoAwal->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtTgl->isReadOnly());
    EXPECT_FALSE(w->P1->isVisibleTo(w));
}

TEST_F(ClosingTest, MonthsAreIndonesianWhateverTheLocale)
{
    const QStringList expected = {"05/Jan/26", "05/Mei/26", "05/Agt/26", "05/Okt/26", "05/Des/26"};
    const int months[] = {1, 5, 8, 10, 12};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ClosingDateText(QDate(2026, months[i], 5)), expected[i]);
}

// What is typed stays as typed: a text that is no amount ("1e5", "--5") is refused at
// Enter with the reason, never made an amount by dropping what does not fit ("15"), and
// "Proses" refuses it too, writing nothing. A paste is discarded; Enter reformats an amount.
TEST_F(ClosingTest, AmountBoxesKeepWhatIsTypedRefuseANonNumberAndEnterReformats)
{
    sale("Kas", 1000, 0, 0, 0, 1000);
    Closing* w = open();
    w->show();
    const struct {
        const char* typed;
        QString reason;
    } refused[] = {
        {"1e5", kNotANumberMessage},
        {"--5", kNotANumberMessage},
        {"1a2b5 0,0-0.5x", kNotANumberMessage},
        {"-5", kNegativeMessage},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        folder->messages().clear();
        w->txtSaldoAwal->clear();
        w->txtSaldoAwal->setFocus();
        type(w->txtSaldoAwal, QString::fromLatin1(c.typed));
        EXPECT_EQ(w->txtSaldoAwal->text(), QString::fromLatin1(c.typed));
        enter(w->txtSaldoAwal);
        EXPECT_EQ(folder->messages().texts(), QStringList {c.reason});
        EXPECT_EQ(w->txtSaldoAwal->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(w->focusWidget(), w->txtSaldoAwal);
        folder->messages().clear();
        w->txtTunai->setText(QStringLiteral("100"));
        w->cmdProses->click();
        EXPECT_EQ(folder->messages().texts(),
                  QStringList {QStringLiteral("Nilai yang Anda masukkan salah, silahkan dicek kembali")});
        EXPECT_EQ(shiftRows(), 0);
    }
    folder->messages().clear();
    w->txtSaldoAwal->setText(QStringLiteral("125"));
    QApplication::clipboard()->setText(QStringLiteral("999"));
    w->txtSaldoAwal->setCursorPosition(3);
    QTest::keySequence(w->txtSaldoAwal, QKeySequence::Paste);
    EXPECT_EQ(w->txtSaldoAwal->text(), QStringLiteral("125"));  // a paste is discarded

    w->txtSaldoAwal->setText(QStringLiteral("1250000"));
    w->txtSaldoAwal->setFocus();
    enter(w->txtSaldoAwal);
    EXPECT_EQ(w->txtSaldoAwal->text(), QStringLiteral("1,250,000.00"));
    EXPECT_EQ(w->focusWidget(), w->txtTunai);
    w->txtTunai->setText(QStringLiteral("0.5"));
    enter(w->txtTunai);
    EXPECT_EQ(w->txtTunai->text(), QStringLiteral("0.50"));
    EXPECT_EQ(w->focusWidget(), w->cmdProses);

    // Enter in an empty box asks for it and stays.
    for (QLineEdit* box : {w->txtSaldoAwal, w->txtTunai}) {
        box->clear();
        box->setFocus();
        enter(box);
        EXPECT_EQ(w->focusWidget(), box);
    }
    ASSERT_EQ(folder->messages().boxes.size(), 2u);
    EXPECT_EQ(folder->messages().boxes[0].text, QStringLiteral("Saldo awal harus diisi !"));
    EXPECT_EQ(folder->messages().boxes[1].text, QStringLiteral("Kas tunai harus diisi !"));
    EXPECT_EQ(folder->messages().boxes[1].title, QStringLiteral("Pesan"));
}

// Digits typed into an amount box replace what it holds, however the focus came there:
// the window opening on the first box, Enter moving on to the second.
TEST_F(ClosingTest, TypedDigitsReplaceTheBoxesZero)
{
    sale("Kas", 1000, 0, 0, 0, 1000);
    Closing* w = open();
    ASSERT_TRUE(w);
    w->show();
    w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtSaldoAwal));
    type(QApplication::focusWidget(), "01");
    EXPECT_EQ(w->txtSaldoAwal->text(), QStringLiteral("01"));
    enter(w->txtSaldoAwal);
    EXPECT_EQ(w->txtSaldoAwal->text(), QStringLiteral("1.00"));
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTunai));
    type(QApplication::focusWidget(), "02");
    EXPECT_EQ(w->txtTunai->text(), QStringLiteral("02"));
}

TEST_F(ClosingTest, ProsesRefusesEmptyNonNumbersNegativesAndHugeFiguresWritingNothing)
{
    sale("Kas", 1000, 0, 0, 0, 1000);
    struct Case {
        const char *saldo, *tunai, *message, *focus;
    };
    const Case cases[] = {
        {"0", "", "Kas tunai harus diisi !", "txtTunai"},
        {"", "100", "Saldo awal harus diisi !", "txtSaldoAwal"},
        {"0", "1-2", "Nilai yang Anda masukkan salah, silahkan dicek kembali", "txtTunai"},
        {"1.2.3", "100", "Nilai yang Anda masukkan salah, silahkan dicek kembali", "txtSaldoAwal"},
        {"-", "100", "Nilai yang Anda masukkan salah, silahkan dicek kembali", "txtSaldoAwal"},
        {"-5", "100", "Nilai yang Anda masukkan salah, silahkan dicek kembali", "txtSaldoAwal"},
        {"0", "-0.5", "Nilai yang Anda masukkan salah, silahkan dicek kembali", "txtTunai"},
        {"1000000000001", "100", "Nilai yang Anda masukkan salah, silahkan dicek kembali", "txtSaldoAwal"},
        {"0", "99999999999999999999999", "Nilai yang Anda masukkan salah, silahkan dicek kembali", "txtTunai"},
    };
    Closing* w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        folder->messages().clear();
        w->txtSaldoAwal->setText(QString::fromLatin1(c.saldo));
        w->txtTunai->setText(QString::fromLatin1(c.tunai));
        w->cmdProses->click();
        EXPECT_EQ(folder->messages().texts(), QStringList {QString::fromLatin1(c.message)});
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_TRUE(w->cmdProses->isEnabled());
    }
    EXPECT_EQ(shiftRows(), 0);
}

TEST_F(ClosingTest, ZeroCashAsksAndNoLeavesEverythingWhileYesCloses)
{
    sale("Kas", 480000, 0, 0, 0, 480000);
    Closing* w = open();
    w->txtTunai->setText(QStringLiteral("0.00"));
    folder->messages().script = {MsgAnswer::No};
    w->cmdProses->click();
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, QStringLiteral("Apakah benar Kas Tunai Anda Kosong ?"));
    EXPECT_EQ(folder->messages().boxes[0].title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(folder->messages().boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(w->focusWidget(), w->txtTunai);
    EXPECT_EQ(shiftRows(), 0);

    folder->messages().clear();
    folder->messages().script = {MsgAnswer::Yes};
    w->cmdProses->click();
    EXPECT_EQ(folder->messages().texts().last(), QStringLiteral("Proses Closing Selesai !"));
    EXPECT_EQ(folder->scalar("SELECT fisik FROM shift").toDouble(), 0);
    EXPECT_EQ(folder->scalar("SELECT variance FROM shift").toDouble(), -480000);
}

TEST_F(ClosingTest, ProsesStoresShowsTheReportAndReopeningFindsNothing)
{
    sale("Kas", 483000, 3000, 0, 0, 483000);
    sale("Hutang", 150000, 0, 0, 0, 0);
    sale("Debit", 95000, 0, 2500, 2500, 95000);
    sale("Kredit", 60000, 0, 0, 0, 60000);
    sale("Lain-lain", 12500, 0, 0, 0, 12500);
    sale("Kas", 999, 0, 0, 0, 999, "SITI");
    Closing* w = open();
    EXPECT_TRUE(folder->messages().texts().isEmpty());
    EXPECT_EQ(w->txtJmlStruk->text(), QStringLiteral("5"));
    EXPECT_FALSE(w->txtJmlStruk->isVisibleTo(w));
    // A sale saved after the load is counted too: the closing counts at "Proses".
    sale("Kas", 20000, 0, 0, 0, 20000);
    w->txtSaldoAwal->setText(QStringLiteral("200,000.00"));
    w->txtTunai->setText(QStringLiteral("500,000.00"));
    w->cmdProses->click();

    EXPECT_EQ(folder->messages().texts(), QStringList {"Proses Closing Selesai !"});
    EXPECT_FALSE(w->cmdProses->isEnabled());
    EXPECT_TRUE(w->P1->isVisibleTo(w));
    EXPECT_EQ(w->P1->value(), 0);
    EXPECT_EQ(w->txtJmlStruk->text(), QStringLiteral("6"));
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM TBL_TRANSAKSI WHERE Closing = 's'").toInt(), 6);
    const auto row
        = FirstRow(folder->db(), "SELECT tgl, kasir, saldo_awal, jml_struk, fisik, tunai, variance FROM shift");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toString(), QStringLiteral("2026-12-14"));
    EXPECT_EQ(row->value(1).toString(), QStringLiteral("ADMIN"));
    EXPECT_DOUBLE_EQ(row->value(2).toDouble(), 200000);
    EXPECT_EQ(row->value(3).toInt(), 6);
    EXPECT_DOUBLE_EQ(row->value(4).toDouble(), 500000);
    EXPECT_DOUBLE_EQ(row->value(5).toDouble(), 503000);
    EXPECT_DOUBLE_EQ(row->value(6).toDouble(), -3000);

    ReportPreview* preview = ReportPreview::find(QStringLiteral("ctkclosing"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Laporan Closing Penjualan"));
    EXPECT_EQ(preview->document()->pageCount(), 1);
    ExpectGolden(QStringLiteral("closing"), QStringLiteral("ctkclosing"), PdfText(*preview->document()));

    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    folder->messages().clear();
    Closing* again = open();
    EXPECT_EQ(folder->messages().texts(), QStringList {"Tidak ada transaksi"});
    EXPECT_FALSE(again->cmdProses->isEnabled());
}

// The report is what the cashier reads after the closing: once the done message is
// answered, it is the window in front and the one the keys go to, not the closing window
// that opened it (nor the report list behind that).
TEST_F(ClosingTest, ProsesLeavesItsReportInFrontOnceTheDoneMessageIsAnswered)
{
    sale("Kas", 483000, 3000, 0, 0, 483000);
    Closing* w = open();
    ASSERT_TRUE(w);
    w->show();
    w->raise();
    w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w);
    w->txtSaldoAwal->setText(QStringLiteral("0"));
    w->txtTunai->setText(QStringLiteral("483,000.00"));
    w->cmdProses->setFocus();

    // The real box, answered with Enter on the control focused in it.
    struct RealBoxes {
        std::shared_ptr<MessageSink> recorder = Messages::setSink(nullptr);
        ~RealBoxes() { Messages::setSink(recorder); }
    } realBoxes;
    QStringList answered;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        answered << box->text();
        QWidget* focus = box->focusWidget();
        QTest::keyClick(focus ? focus : box, Qt::Key_Return);
    });
    poll.start();
    QTest::keyClick(w->cmdProses, Qt::Key_Return);
    QTRY_COMPARE(answered, QStringList {"Proses Closing Selesai !"});
    poll.stop();

    ReportPreview* preview = ReportPreview::find(QStringLiteral("ctkclosing"));
    ASSERT_TRUE(preview);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(preview));
    // Still so once every activation on its way is over.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), static_cast<QWidget*>(preview));
    EXPECT_TRUE(w->isVisible());
    // On a real display the server's stacking says which window is seen where they overlap.
    const QRect both = w->frameGeometry() & preview->frameGeometry();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !both.isEmpty())
        QTRY_COMPARE(QApplication::topLevelAt(both.center()), static_cast<QWidget*>(preview));
}

TEST_F(ClosingTest, AnotherStationClosedMeanwhileLeavesNoRowAndNoDoneMessage)
{
    sale("Kas", 1000, 0, 0, 0, 1000);
    Closing* w = open();
    folder->exec("UPDATE TBL_TRANSAKSI SET Closing = 's'");
    w->txtTunai->setText(QStringLiteral("1000"));
    w->cmdProses->click();
    EXPECT_EQ(folder->messages().texts(), QStringList {"Tidak ada transaksi"});
    EXPECT_EQ(shiftRows(), 0);
    EXPECT_FALSE(w->cmdProses->isEnabled());
    EXPECT_EQ(ReportPreview::find(QStringLiteral("ctkclosing")), nullptr);
}

}  // namespace
