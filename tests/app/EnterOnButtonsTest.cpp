// Enter on a focused push button presses it in every family of windows: the main menu and
// its question, the item master's editors, the customer windows, the report list and the
// store settings. A box's Enter still moves on where it did.
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <functional>

#include "ShellFixture.h"
#include "app/konfrimTanya.h"
#include "customers/Dpelanggan.h"
#include "customers/Isipelanggan.h"
#include "items/Ddep.h"
#include "reports/Laporan.h"
#include "settings/HubungR.h"

namespace {

class EnterOnButtonsTest : public ShellTest {
protected:
    template <typename W> static QPushButton* button(W* window, const char* name)
    {
        return window ? window->template findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    }
    static bool shown(QWidget* w) { return w && w->isVisible(); }
};

TEST_F(EnterOnButtonsTest, EnterPressesTheFocusedButtonInEveryWindowFamily)
{
    startFrame();
    const struct {
        const char* window;
        const char* button;
        std::function<QPushButton*()> open;
        std::function<bool()> pressed;  // the press's effect is seen
    } cases[] = {
        {"Menu", "cmdTransPenj", [] { return button(Windows::find<Menu>(), "cmdTransPenj"); },
         [this] { return salesOpened == 1; }},
        {"konfrimTanya", "cmdExit",
         [] {
             button(Windows::find<Menu>(), "cmdKeluar")->click();
             return button(Windows::find<konfrimTanya>(), "cmdExit");
         },
         [] { return !shown(Windows::find<konfrimTanya>()); }},
        {"konfrimTanya", "cmdYa",
         [] {
             button(Windows::find<Menu>(), "cmdKeluar")->click();
             return button(Windows::find<konfrimTanya>(), "cmdYa");
         },
         [this] { return ended == std::vector<int> {0}; }},
        {"DdepT", "Command2 (KELUAR)",
         [] {
             Windows::show<Ddep>()->Command1->click();
             return button(Windows::find<DdepT>(), "Command2");
         },
         [] { return !shown(Windows::find<DdepT>()); }},
        {"Dpelanggan", "Command4 (ISI BARU)", [] { return button(Windows::show<Dpelanggan>(), "Command4"); },
         [] { return shown(Windows::find<Isipelanggan>()); }},
        {"Isipelanggan", "cmdsimpan", [] { return button(Windows::find<Isipelanggan>(), "cmdsimpan"); },
         [this] { return folder->messages().texts() == QStringList {"Data harus dilengkapi ! "}; }},
        {"Laporan", "command2 (Keluar)", [] { return button(Windows::show<Laporan>(), "command2"); },
         [] { return !shown(Windows::find<Laporan>()); }},
        {"HubungR", "Command4 (Keluar)", [] { return button(Windows::show<HubungR>(), "Command4"); },
         [] { return !shown(Windows::find<HubungR>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.button);
        folder->messages().clear();
        QPushButton* b = c.open();
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isVisible());
        QApplication::setActiveWindow(b->window());
        b->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), b);
        EXPECT_FALSE(c.pressed());
        QTest::keyClick(b, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.pressed());
    }
}

// The department editor: Enter walks the boxes to KELUAR as before, and on KELUAR it
// closes the window instead of moving on to SIMPAN.
TEST_F(EnterOnButtonsTest, EntryBoxesStillMoveOnAndTheButtonAtTheEndPresses)
{
    Windows::show<Ddep>()->Command1->click();
    QPointer<DdepT> t = Windows::find<DdepT>();
    ASSERT_TRUE(t);
    QApplication::setActiveWindow(t);
    t->Combo2->setFocus();
    const QStringList walk = {"Combo1", "Text2", "Text1", "Command2"};
    for (const QString& next : walk) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(shown(t));
}

}  // namespace
