#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "platform/EnterAsTab.h"

namespace {

class EnterAsTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*> {first, notes, second}) layout->addWidget(w);
        filter = new EnterAsTab(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kHangMs));
    }
    void focusOn(QWidget* w)
    {
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QPlainTextEdit* notes = new QPlainTextEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    EnterAsTab* filter = nullptr;
};

TEST_F(EnterAsTabTest, ReturnAndEnterMoveToTheNextControl)
{
    focusOn(first);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), notes);

    focusOn(second);
    QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), first);  // wraps round the tab order
}

TEST_F(EnterAsTabTest, ExcludedWidgetKeepsItsEnter)
{
    filter->exclude(notes);
    focusOn(notes);
    QTest::keyClicks(notes, "a");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "b");
    EXPECT_EQ(QApplication::focusWidget(), notes);
    EXPECT_EQ(notes->toPlainText(), "a\nb");
}

TEST_F(EnterAsTabTest, WidgetsAddedLaterAreWatched)
{
    auto* late = new QLineEdit(&window);
    window.layout()->addWidget(late);
    late->show();
    focusOn(late);
    QTest::keyClick(late, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), late);
}

// Enter moves on from entry boxes (line, date and number boxes, drop-down lists) and from a
// list only where the window says so; option and check boxes and lists keep the focus.
TEST_F(EnterAsTabTest, EnterMovesOnOnlyFromEntryBoxesAndNamedLists)
{
    auto* date = new QDateEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->addItems({"A", "B"});
    auto* editable = new QComboBox(&window);
    editable->setEditable(true);
    auto* locked = new QLineEdit(&window);
    locked->setReadOnly(true);
    auto* check = new QCheckBox(QStringLiteral("cek"), &window);
    auto* option = new QRadioButton(QStringLiteral("opsi"), &window);
    auto* list = new QTableWidget(3, 1, &window);
    auto* namedList = new QTableWidget(3, 1, &window);
    filter->moveOnFrom(namedList);
    const struct {
        QWidget* widget;
        bool movesOn;
    } cases[] = {{first, true},  {date, true},    {combo, true}, {editable, true}, {locked, true},
                 {check, false}, {option, false}, {list, false}, {namedList, true}};
    for (const auto& c : cases) {
        window.layout()->addWidget(c.widget);
        c.widget->show();
    }
    for (const auto& c : cases) {
        focusOn(c.widget);
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget() != target, c.movesOn) << c.widget->metaObject()->className();
    }
}

// A window whose controls' Enter moves on, with two buttons beside its box.
class EnterOnButtonsTest : public EnterAsTabTest {
protected:
    void SetUp() override
    {
        EnterAsTabTest::SetUp();
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*> {save, tool, other}) {
            window.layout()->addWidget(b);
            b->show();
        }
        QObject::connect(save, &QPushButton::clicked, [this] {
            ++saves;
            if (duringSave) duringSave();
        });
        QObject::connect(tool, &QToolButton::clicked, [this] { ++tools; });
    }
    QPushButton* save = new QPushButton(QStringLiteral("Simpan"), &window);
    QToolButton* tool = new QToolButton(&window);
    QPushButton* other = new QPushButton(QStringLiteral("Keluar"), &window);
    int saves = 0;
    int tools = 0;
    std::function<void()> duringSave;
};

TEST_F(EnterOnButtonsTest, EnterPressesTheFocusedButtonOncePerKey)
{
    focusOn(save);
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(QApplication::focusWidget(), save);  // pressed, not passed over
    QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(saves, 2);

    // Held down: the repeats press nothing more.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(save, &repeat);
    QApplication::sendEvent(save, &repeat);
    EXPECT_EQ(saves, 2);

    // A key that arrives while the save it started still runs (its box open) is refused.
    duringSave = [this] { QTest::keyClick(save, Qt::Key_Return); };
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(saves, 3);
    duringSave = nullptr;

    focusOn(tool);
    QTest::keyClick(tool, Qt::Key_Return);
    EXPECT_EQ(tools, 1);

    // A disabled button presses nothing; a box still moves on.
    save->setEnabled(false);
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(saves, 3);
    focusOn(first);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), notes);
}

// A button whose Enter means something else keeps that meaning, and a dialog's button that
// presses itself is pressed once.
TEST_F(EnterOnButtonsTest, AButtonsOwnEnterHandlingHolds)
{
    int own = 0;
    struct OwnEnter : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Return) return false;
            ++*count;
            return true;
        }
    } handler;
    handler.count = &own;
    save->installEventFilter(&handler);
    focusOn(save);
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(saves, 0);
    save->removeEventFilter(&handler);

    QDialog dialog;
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    int oks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
    dialog.show();
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(oks, 1);
}

TEST(SelectAllText, SelectsTheWholeTextOfABox)
{
    QLineEdit edit("Rp 12,500");
    edit.setCursorPosition(3);
    SelectAllText(&edit);
    EXPECT_EQ(edit.selectedText(), "Rp 12,500");
    EXPECT_EQ(edit.cursorPosition(), 9);
}

// The text is selected as the focus comes, so keys already on their way replace it, and
// again once the focus change is over (a click places the caret after the focus came),
// unless something was typed meanwhile.
TEST(SelectAllOnceFocused, SelectsAtOnceAndAgainUnlessSomethingWasTyped)
{
    QLineEdit box(QStringLiteral("100001"));
    SelectAllOnceFocused(&box);
    EXPECT_EQ(box.selectedText(), QStringLiteral("100001"));
    box.deselect();  // the caret a click places
    QCoreApplication::processEvents();
    EXPECT_EQ(box.selectedText(), QStringLiteral("100001"));

    SelectAllOnceFocused(&box);
    QTest::keyClick(&box, '1');
    QCoreApplication::processEvents();
    QTest::keyClick(&box, '0');
    EXPECT_EQ(box.text(), QStringLiteral("10"));
}

}  // namespace
