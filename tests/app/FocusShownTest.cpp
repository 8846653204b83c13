// A keyboard user sees where Enter goes: the command button that has the focus is marked
// inside its face, where neither the pointer's highlight nor a press draws, on the windows a
// cashier works in by keys.
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "reports/Laporan.h"
#include "sales/InstallSalesScreen.h"
#include "sales/Tpenjualan.h"
#include "support/SampleShopWindows.h"
#include "ui/SalesScreenLauncher.h"

namespace {

class FocusShown : public SampleShopWindowsTest {
protected:
    void SetUp() override
    {
        SampleShopWindowsTest::SetUp();
        InstallSalesScreen();
    }
    void TearDown() override
    {
        SetSalesScreenOpener([] {});
        SetSalesScreenShownQuery([] { return false; });
        SampleShopWindowsTest::TearDown();
    }

    // The button's face inside its edge: the edge is drawn by the pointer's highlight and a
    // press as well, so a focus shown only there reads as either of them.
    static QImage face(QWidget* w)
    {
        const QImage all = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return all.copy(all.rect().adjusted(4, 4, -4, -4));
    }
};

TEST_F(FocusShown, AFocusedButtonIsMarkedOnItsFace)
{
    const struct {
        const char* place;
        std::function<QPushButton*()> open;  // shows the window, returns the button
        std::function<QWidget*()> elsewhere;  // a control of the same window to hold the focus instead
    } places[] = {
        {"sales screen",
         [] {
             OpenSalesScreen();
             return Windows::find<Tpenjualan>()->cmdBayar;
         },
         [] { return static_cast<QWidget*>(Windows::find<Tpenjualan>()->txtkode); }},
        {"payment panel",
         [] {
             OpenSalesScreen();
             Tpenjualan* screen = Windows::find<Tpenjualan>();
             QApplication::setActiveWindow(screen);
             screen->txtkode->setFocus();
             QTest::keyClicks(screen->txtkode, QStringLiteral("P0002"));
             QTest::keyClick(screen->txtkode, Qt::Key_Return);
             screen->tkode->setFocus();
             QTest::keyClicks(screen->tkode, QStringLiteral("100002"));
             QTest::keyClick(screen->tkode, Qt::Key_Return);
             screen->cmdBayar->click();
             return screen->cmdsimpan;
         },
         [] { return static_cast<QWidget*>(Windows::find<Tpenjualan>()->tbayar); }},
        {"report list",
         [] {
             Laporan* list = Windows::show<Laporan>();
             return list->Command1;
         },
         [] { return static_cast<QWidget*>(Windows::find<Laporan>()->flexgrid1); }},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.place);
        QPushButton* button = p.open();
        ASSERT_TRUE(button);
        QWidget* other = p.elsewhere();
        ASSERT_TRUE(button->isVisible() && other->isVisible());
        QApplication::setActiveWindow(button->window());
        other->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), other);
        const QImage unfocused = face(button);
        button->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));
        EXPECT_TRUE(face(button) != unfocused) << button->objectName().toStdString();
        Windows::closeAll();
        SettleWindows();
    }
}

}  // namespace
