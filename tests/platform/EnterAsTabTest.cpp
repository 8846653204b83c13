#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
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

TEST(SelectAllText, SelectsTheWholeTextOfABox)
{
    QLineEdit edit("Rp 12,500");
    edit.setCursorPosition(3);
    SelectAllText(&edit);
    EXPECT_EQ(edit.selectedText(), "Rp 12,500");
    EXPECT_EQ(edit.cursorPosition(), 9);
}

}  // namespace
