// The keys a cashier or a scanner sends right after the customer's Enter, while the
// customer is looked up and its picker opens, chooses and closes: every key is queued
// before any runs (a scanner on a busy till), and they must reach the picker and then the
// code box whole and in order.
#include <QApplication>
#include <QTest>

#include "SalesFixture.h"
#include "customers/Dpelanggan2.h"
#include "sales/Dbarang3.h"
#include "support/KeyPace.h"

namespace {

using namespace SaleGrid;

// A key queued before the events run, as the window system sends it: addressed to the
// window that has the keyboard when the key is sent, and delivered when its turn comes to
// the control focused in that window then (or the window itself when none is). Delivered
// either straight to that control, or through the window system's own entry, which runs
// the events each key leaves behind at once (window activations then come between keys).
class PostedKey : public QObject {
public:
    PostedKey(QChar c, bool throughWindowSystem)
        : c_(c), window_(QApplication::activeWindow()), throughWindowSystem_(throughWindowSystem)
    { }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User) return QObject::event(e);
        deleteLater();
        if (!window_) {
            ADD_FAILURE() << "no window had the keyboard for the key " << c_.toLatin1();
            return true;
        }
        const auto click = [this](auto* to) {
            if (c_ == u'\r')
                QTest::keyClick(to, Qt::Key_Return);
            else
                QTest::keyClick(to, c_.toLatin1());
        };
        if (throughWindowSystem_)
            click(window_->windowHandle());
        else
            click(window_->focusWidget() ? window_->focusWidget() : window_.data());
        return true;
    }

private:
    QChar c_;
    QPointer<QWidget> window_;
    bool throughWindowSystem_;
};

class CustomerTypeAheadTest : public SampleShopSalesTest {
protected:
    // A new screen, shown and active, the cursor in the empty customer box.
    void reopen()
    {
        if (Dpelanggan2* p = Windows::find<Dpelanggan2>()) p->close();
        if (Dbarang3* p = Windows::find<Dbarang3>()) p->close();
        closeScreen();
        w = open();
        folder->messages().clear();
        w->show();
        QApplication::setActiveWindow(w);
        w->txtkode->setFocus();
        settle();
        ASSERT_EQ(QApplication::focusWidget(), w->txtkode);
    }

    // Lets every event the keys left behind run: the picker's closing, focus changes,
    // window activations.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    static bool shown(QWidget* window) { return window && window->isVisible(); }

    QStringList lines()
    {
        QStringList out;
        for (int r = 1; r <= w->LineCount; ++r)
            out << cell(w, r, ColCode) + u'|' + cell(w, r, ColQty) + u'|' + cell(w, r, ColTotal);
        return out;
    }
};

// "\r" is Enter. The keys before the bar are typed at a person's pace, the screen settling
// after each; the rest is queued whole before the first of them runs (a scanner, or a
// cashier's Enter followed at once by a scan, on a busy till). Whether the customer is found
// at once or chosen in the picker, and whether the picker had the keyboard before the rest
// was sent, every key reaches the picker and then the code box, whole and in order: both
// items on the sale, the picker closed, the code box waiting for the next.
TEST_F(CustomerTypeAheadTest, KeysAfterTheCustomerReachTheCodeBoxWholeAndInOrder)
{
    const struct {
        const char* what;
        const char* keys;
        const char* customer;
        QStringList lines;
        const char* total;
    } cases[] = {
        {"typed code, two barcodes",
         "|0000\r8997121000014\r8997121000083\r",
         "0000",
         {"100001|1|74,500.00", "100008|1|3,100.00"},
         "77,600"},
        {"member code, a barcode", "|P0002\r8997121000083\r", "P0002", {"100008|1|3,100.00"}, "3,100"},
        {"member card, a code", "|9990000000028\r100002\r", "P0002", {"100002|1|17,500.00"}, "17,500"},
        // The empty box opens the picker: Enter searches (every customer), Enter chooses
        // the first, 0000.
        {"picker, a barcode", "|\r\r\r8997121000083\r", "0000", {"100008|1|3,100.00"}, "3,100"},
        {"picker shown, two barcodes",
         "\r|\r\r8997121000014\r8997121000083\r",
         "0000",
         {"100001|1|74,500.00", "100008|1|3,100.00"},
         "77,600"},
        {"picker searched, a barcode", "\r\r|\r8997121000083\r", "0000", {"100008|1|3,100.00"}, "3,100"},
        // A code no customer has opens the picker too; its search finds Budi.
        {"unknown code, picker search", "|XYZ\rbudi\r\r8997121000038\r", "P0002", {"100003|1|36,500.00"}, "36,500"},
    };
    for (const bool throughWindowSystem : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (throughWindowSystem ? ", through the window system" : ""));
            reopen();
            ASSERT_TRUE(w->Check1->isChecked());  // each code is committed at its Enter
            const QStringList parts = QString::fromLatin1(c.keys).split(u'|');
            for (const QChar k : parts[0]) {
                keypace::ClickAtFocus(k);
                settle();
            }
            for (const QChar k : parts[1])
                QCoreApplication::postEvent(new PostedKey(k, throughWindowSystem), new QEvent(QEvent::User));
            settle();
            EXPECT_EQ(w->txtkode->text().toStdString(), c.customer);
            EXPECT_EQ(lines().join(u' ').toStdString(), c.lines.join(u' ').toStdString());
            EXPECT_EQ(w->lblInfoHarga->text().toStdString(), c.total);
            EXPECT_FALSE(shown(Windows::find<Dpelanggan2>()));
            EXPECT_FALSE(shown(Windows::find<Dbarang3>()));
            EXPECT_TRUE(folder->messages().boxes.empty());
            // On an X display the keyboard comes back to the screen with the window system's
            // answer once the picker is gone, which may come after the queued keys ran.
            QTRY_COMPARE(QApplication::focusWidget(), w->tkode);
            EXPECT_EQ(w->tkode->text().toStdString(), "");
        }
}

// The keys are the picker's only while it is on its way: a click on the screen before the
// picker has the keyboard gives the keys back to the screen's box, and once the picker has
// it, keys sent to the screen are the screen's (a cashier who went back to it).
TEST_F(CustomerTypeAheadTest, TheScreenKeepsKeysTypedThereAfterAClickOrOnceThePickerHasTheKeyboard)
{
    reopen();
    QTest::keyClick(w->txtkode, Qt::Key_Return);
    Dpelanggan2* picker = Windows::find<Dpelanggan2>();
    ASSERT_TRUE(shown(picker));
    ASSERT_FALSE(picker->isActiveWindow());
    QTest::keyClick(w->txtkode, 'a');  // on its way: the picker's
    EXPECT_EQ(picker->Text3->text().toStdString(), "a");
    QTest::mouseClick(w->txtkode, Qt::LeftButton);
    QTest::keyClick(w->txtkode, 'b');
    EXPECT_EQ(w->txtkode->text().toStdString(), "b");
    EXPECT_EQ(picker->Text3->text().toStdString(), "a");

    reopen();
    QTest::keyClick(w->txtkode, Qt::Key_Return);
    picker = Windows::find<Dpelanggan2>();
    QTRY_VERIFY(picker->isActiveWindow());
    QTest::keyClick(w->txtkode, 'c');
    EXPECT_EQ(w->txtkode->text().toStdString(), "c");
    EXPECT_EQ(picker->Text3->text().toStdString(), "");
}

}  // namespace
