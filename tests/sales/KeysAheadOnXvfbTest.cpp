// Keys typed ahead at a scanner's pace on a real X server without a window manager: every
// key of a burst is sent through the X server (xdotool, 5 ms apart) while the program runs
// no event, so they all wait in its queue, addressed to whichever window had the keyboard
// when they were sent. Each must still reach the window the earlier keys open, in order.
// Run by the CTest entry sales_keys_ahead_on_xvfb; skipped offscreen.
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "SalesFixture.h"
#include "platform/Messages.h"
#include "sales/Pending.h"

namespace {

QString Xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(kHangMs)) return {};
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

WId KeyboardWindow() { return Xdotool({QStringLiteral("getwindowfocus")}).toULongLong(); }

// "\r" is Enter, "\x1b" Esc, "^" Up; anything else is typed as it reads.
QStringList KeyNames(const QString& keys)
{
    QStringList out;
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case '\r':
            out << QStringLiteral("Return");
            break;
        case 0x1b:
            out << QStringLiteral("Escape");
            break;
        case '^':
            out << QStringLiteral("Up");
            break;
        case '+':
            out << QStringLiteral("plus");
            break;
        case '-':
            out << QStringLiteral("minus");
            break;
        case '/':
            out << QStringLiteral("slash");
            break;
        case '.':
            out << QStringLiteral("period");
            break;
        case ' ':
            out << QStringLiteral("space");
            break;
        default:
            out << QString(c);
            break;
        }
    }
    return out;
}

class KeysAheadOnXvfb : public SampleShopSalesTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X display";
        SampleShopSalesTest::SetUp();
        recorder_ = Messages::setSink(nullptr);  // real boxes, answered by keys alone
        w->showFullScreen();
        w->activateWindow();
        QTRY_VERIFY(KeyboardWindow() == w->internalWinId() && QApplication::activeWindow() == w);
        w->txtkode->setFocus();
    }
    void TearDown() override
    {
        if (recorder_) Messages::setSink(recorder_);
        for (int i = 0; i < 10; ++i)
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        SampleShopSalesTest::TearDown();
    }

    // Every key sent before any of them is processed: a scanner on a busy till.
    void burst(const QString& keys)
    {
        Xdotool(QStringList {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5")} + KeyNames(keys));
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

}  // namespace
