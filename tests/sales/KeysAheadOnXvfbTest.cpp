// Keys typed ahead at a scanner's pace on a real X server without a window manager: every
// key of a burst is sent through the X server (xdotool, 5 ms apart) while the program runs
// no event, so they all wait in its queue, addressed to whichever window had the keyboard
// when they were sent. Each must still reach the window the earlier keys open, in order.
// Run by the CTest entry sales_keys_ahead_on_xvfb; skipped offscreen.
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "SalesFixture.h"
#include "platform/Messages.h"
#include "sales/InstallSalesScreen.h"
#include "sales/Pending.h"
#include "support/XdoTool.h"

namespace {

WId KeyboardWindow() { return Xdotool({QStringLiteral("getwindowfocus")}).toULongLong(); }

// The texts of the real message boxes shown, in order.
class BoxTexts : public QObject {
public:
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) texts << box->text();
        return false;
    }
};

class KeysAheadOnXvfb : public SampleShopSalesTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X display";
        SampleShopSalesTest::SetUp();
        InstallSalesScreen();  // the return picker's choice loads onto this screen
        recorder_ = Messages::setSink(nullptr);  // real boxes, answered by keys alone
        qApp->installEventFilter(&boxes);
        showScreen();
    }
    // The screen in front with the keyboard, in its customer box.
    void showScreen()
    {
        w->showFullScreen();
        w->activateWindow();
        QTRY_VERIFY(KeyboardWindow() == w->internalWinId() && QApplication::activeWindow() == w);
        w->txtkode->setFocus();
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&boxes);
        if (recorder_) Messages::setSink(recorder_);
        for (int i = 0; i < 10; ++i)
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        SampleShopSalesTest::TearDown();
    }

    // Every key sent before any of them is processed: a scanner on a busy till; `delayMs`
    // apart, then a click on `clicked` when one is named.
    void burst(const QString& keys, int delayMs = 5, const QWidget* clicked = nullptr)
    {
        QStringList args = QStringList {QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)}
            + XKeyNames(keys);
        if (clicked) {
            const QPoint at = clicked->mapToGlobal(clicked->rect().center());
            args << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
                 << QStringLiteral("click") << QStringLiteral("1");
        }
        Xdotool(args);
        // A box a lost key leaves open would wait for ever inside the test's own wait: it is
        // closed once the test has waited long enough, and the test fails on what it finds.
        QTimer::singleShot(kHangMs / 4, w, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a box was left waiting: " << modal->windowTitle().toStdString();
                modal->close();
            }
        });
    }

    int stored() const { return folder->scalar(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSI")).toInt(); }
    // The lines of the last sale stored: code x quantity, in order, and its customer.
    QString lastSale() const
    {
        return folder
            ->scalar(
                QStringLiteral("SELECT t.kd_pelanggan || ':' || group_concat(d.kode || 'x' || d.jumlah_barang, ' ') "
                               "|| ' less ' || t.nilaidiscglobal "
                               "FROM TBL_TRANSAKSI t JOIN TDL_DETAILTRANSAKSI d ON d.KD_TRANSAKSI = t.KD_TRANSAKSI "
                               "WHERE t.NUM = (SELECT max(NUM) FROM TBL_TRANSAKSI) GROUP BY t.NUM ORDER BY d.ID"))
            .toString();
    }
    int heldOpen() const
    {
        return folder->scalar(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSIPEND WHERE diambil IS NULL")).toInt();
    }
    // The screen is back on an empty new sale with the keyboard in its customer box.
    void newSaleWaits()
    {
        QTRY_VERIFY(w->LineCount == 0 && QApplication::focusWidget() == w->txtkode
                    && !QApplication::activeModalWidget());
    }

    BoxTexts boxes;
    std::shared_ptr<MessageSink> recorder_;
};

// A hold and its recall in the burst, the recalled sale then paid: the sale stored is the
// one typed, and nothing stays held.
TEST_F(KeysAheadOnXvfb, AHoldAndItsRecallTypedAsOneBurstStoreTheSaleTyped)
{
    const int before = stored();
    const int heldBefore = heldOpen();
    burst(QStringLiteral("P0002\r100002\r100008\r+\r-\r100001\r/95100\r\r"));
    QTRY_COMPARE(stored(), before + 1);
    EXPECT_EQ(lastSale(), QStringLiteral("P0002:100002x1.0 100008x1.0 100001x1.0 less 0.0"));
    EXPECT_EQ(heldOpen(), heldBefore);
}

// Enter typed right after the key that asks "Hapus Baris ini?" answers it, and the keys
// after it reach the payment: the line is gone, the discount and the amount are the sale's.
TEST_F(KeysAheadOnXvfb, EnterTypedBeforeAQuestionShowsAnswersIt)
{
    const int before = stored();
    burst(QStringLiteral("P0002\r100002\r100008\r^.\r/d2000\r15500\r\r"));
    QTRY_COMPARE(stored(), before + 1);
    EXPECT_EQ(lastSale(), QStringLiteral("P0002:100002x1.0 less 2000.0"));
    EXPECT_EQ(w->tkode->text(), QString());
}

// A recalled line whose unit the item lost is named at the recall; paid anyway, the save
// is refused with a message. Enter answers it, the keyboard is back on the cash option, and
// Esc (to the amount) and Esc again take the cashier back from the payment to the lines,
// all typed ahead.
TEST_F(KeysAheadOnXvfb, EscAfterARefusedSaveLeavesThePayment)
{
    const int heldBefore = heldOpen();
    burst(QStringLiteral("P0002\r100002\r+\r"));
    QTRY_COMPARE(heldOpen(), heldBefore + 1);
    newSaleWaits();
    folder->exec(QStringLiteral("UPDATE barang SET nunit = 'KG' WHERE kode = '100002'"));
    const int before = stored();
    burst(QStringLiteral("-\r\r/17500\r\r\r\x1b\x1b"));
    const QString refused = QStringLiteral("Maaf, baris 1 (100002 - Gula Pasir 1 Kg) tidak dapat disimpan: satuan "
                                           "\"PCS\" bukan satuan barang ini (KG / BAL)");
    QTRY_COMPARE(boxes.texts.mid(1), QStringList({refused, refused}));  // at the recall, at the save
    QTRY_VERIFY(w->sale().state() == SaleState::Entering && w->LineCount == 1 && !w->tbayar->isVisible()
                && !QApplication::activeModalWidget());
    QTRY_COMPARE(QApplication::focusWidget(), w->tkode);
    EXPECT_EQ(stored(), before);
}

// A click on "[/] Bayar" made right after keys the screen has not yet handled waits for them:
// the payment it opens holds every line typed before it, the quantity typed by Space and the
// scanned barcode too, at a scanner's pace and with no pause at all between the keys.
TEST_F(KeysAheadOnXvfb, AClickAfterKeysStillWaitingIsHandledAfterThem)
{
    // As the sample's cashier works: prices locked, so a quantity's Enter commits its line,
    // and the fast key, so a code's Enter commits its line.
    GlobalSettings::instance().editharga = true;
    for (const int delayMs : {5, 0}) {
        SCOPED_TRACE(delayMs);
        closeScreen();
        w = open();
        ASSERT_NO_FATAL_FAILURE(showScreen());
        w->Check1->setChecked(true);
        w->txtkode->setFocus();
        burst(QStringLiteral("P0002\r100001\r 2\r8997121000021\r"), delayMs, w->cmdBayar);
        QTRY_VERIFY(w->sale().state() != SaleState::Entering || !boxes.texts.isEmpty());
        EXPECT_EQ(boxes.texts, QStringList());
        EXPECT_EQ(w->sale().state(), SaleState::Paying);
        ASSERT_EQ(w->sale().lineCount(), 2);
        EXPECT_EQ(w->sale().line(1).kode + u'x' + QString::number(w->sale().line(1).qty.value_or(0)),
                  QStringLiteral("100001x2"));
        EXPECT_EQ(w->sale().line(2).kode + u'x' + QString::number(w->sale().line(2).qty.value_or(0)),
                  QStringLiteral("100002x1"));
        EXPECT_EQ(w->tbayar->text(), QStringLiteral("0"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->tbayar));
    }
}

// Keys typed while the save is on its way, after the window stopped waiting for it: they reach
// the screen once the save has ended, in order. Right and Enter start the next sale from the
// saved one, and Esc in its customer box closes the screen, as typed after the save.
TEST_F(KeysAheadOnXvfb, EscTypedAsTheSaveEndsClosesTheScreen)
{
    // The window stops waiting for the save long before the database answers it.
    Connection::setBusyTimeoutMs(200);
    auto saving = std::make_shared<std::atomic<bool>>(false);
    Tpenjualan::setStoreHook([saving] {
        *saving = true;
        QThread::msleep(2500);
    });
    const auto unhook = qScopeGuard([] { Tpenjualan::setStoreHook({}); });
    const int before = stored();
    const QPointer<Tpenjualan> screen(w);
    burst(QStringLiteral("P0002\r100002\r/17500\r\r>\r\x1b"));
    QTRY_VERIFY(!screen);
    w = nullptr;
    EXPECT_TRUE(*saving);
    EXPECT_EQ(stored(), before + 1);
    EXPECT_EQ(lastSale(), QStringLiteral("P0002:100002x1.0 less 0.0"));
    EXPECT_EQ(boxes.texts, QStringList());
}

// "/" typed right after the sale to return is chosen in the transaction picker, while the
// return loads: it opens the payment of the return, and the refund typed is stored for it.
TEST_F(KeysAheadOnXvfb, PayTypedWhileAReturnLoadsOpensItsPayment)
{
    // The cash sale of the most lines, the slowest to load.
    const QString sold
        = folder
              ->scalar(QStringLiteral(
                  "SELECT t.KD_TRANSAKSI FROM TBL_TRANSAKSI t JOIN TDL_DETAILTRANSAKSI d "
                  "ON d.KD_TRANSAKSI = t.KD_TRANSAKSI WHERE t.retur_dari IS NULL AND t.cara_bayar = 'Kas' "
                  "AND t.dibayar >= t.total GROUP BY t.KD_TRANSAKSI ORDER BY count(*) DESC, t.NUM LIMIT 1"))
              .toString();
    const double total
        = folder->scalar(QStringLiteral("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"), {sold}).toDouble();
    ASSERT_GT(total, 0);
    const int before = stored();
    w->cmdRetur->setFocus();
    burst(QStringLiteral("\r") + sold + QStringLiteral("\r\r/-") + QString::number(total, 'f', 0)
          + QStringLiteral("\r\r"));
    QTRY_COMPARE(stored(), before + 1);
    EXPECT_EQ(folder
                  ->scalar(QStringLiteral("SELECT retur_dari || ' ' || total FROM TBL_TRANSAKSI "
                                          "WHERE NUM = (SELECT max(NUM) FROM TBL_TRANSAKSI)"))
                  .toString(),
              sold + QStringLiteral(" ") + QString::number(-total, 'f', 1));
    EXPECT_FALSE(w->tkode->isVisible() && !w->tkode->text().isEmpty());
}

}  // namespace
