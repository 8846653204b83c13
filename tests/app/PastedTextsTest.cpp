// Every text box with a length, pasted into as a user pastes: a text that does not fit is
// refused with one message and the box keeps what it held, so nothing cut is ever stored
// ("8991234567890" in a code box of 12 is never kept as "899123456789"); a text that fits
// is taken whole; keys typed past the length are dropped without a word.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "app/MDIForm1.h"
#include "app/Menu.h"
#include "app/UbahPassword.h"
#include "app/frmtambah2.h"
#include "app/frmuser.h"
#include "customers/Isipelanggan.h"
#include "items/DGrup.h"
#include "items/Ddep.h"
#include "items/Isibarang.h"
#include "settings/HubungR.h"
#include "settings/SetupL.h"
#include "stock/Isibarang2.h"
#include "stock/Kbarang.h"
#include "support/BoxInput.h"
#include "support/SampleShopWindows.h"
#include "ui/CleanText.h"
#include "ui/NumberBox.h"
#include "ui/Windows.h"

namespace {

class PastedTextsTest : public SampleShopWindowsTest { };

template <class W> std::function<QWidget*()> create()
{
    return [] { return static_cast<QWidget*>(Windows::get<W>()); };
}

struct Window {
    const char* name;
    std::function<QWidget*()> open;
    std::vector<std::pair<const char*, int>> boxes;  // every text box with a length, and its length
};

// `n` characters of a code-like text.
QString text(int n) { return QStringLiteral("8991234567890").repeated(n / 13 + 1).left(n); }

TEST_F(PastedTextsTest, EveryTextBoxWithALengthTakesAPasteWholeOrNotAtAll)
{
    const Window windows[] = {
        {"Isibarang", create<Isibarang>(), {{"txtkode", 12}, {"txtnama", 100}}},
        // The shelf editor's and the correction's code boxes are locked.
        {"Isibarang2", create<Isibarang2>(), {{"txtnama", 100}, {"txtbarcode", 50}}},
        {"Kbarang", create<Kbarang>(), {{"txtnama", 100}}},
        {"Isipelanggan", create<Isipelanggan>(), {{"txtkode", 12}, {"kodes", 12}}},
        {"DGrupT", create<DGrupT>(), {{"Text1", 3}, {"Text2", 30}}},
        {"DdepT", create<DdepT>(), {{"Text1", 3}, {"Text2", 30}}},
        {"frmtambah2", create<frmtambah2>(), {{"txtuser", 20}, {"txtid", 2}, {"baru1", 12}, {"baru2", 12}}},
        {"UbahPassword", create<UbahPassword>(), {{"txtuser", 20}, {"txtPassword", 12}, {"baru1", 12}, {"baru2", 12}}},
        {"frmuser",
         [] {
             auto* w = Windows::get<frmuser>();
             w->load();
             return static_cast<QWidget*>(w);
         },
         {{"txtuser", 20}, {"txtpassword", 12}}},
        {"SetupL",
         create<SetupL>(),
         {{"Text1", 30}, {"Text2", 30}, {"Text3", 30}, {"Text4", 30}, {"Text5", 30}, {"Text6", 30}}},
        {"HubungR", create<HubungR>(), {{"Text6", 40}}},
        {"Menu",
         [] {
             auto* frame = Windows::get<MDIForm1>();
             frame->startUp();  // the main menu and its hidden settings panel
             return static_cast<QWidget*>(Windows::find<Menu>());
         },
         {{"PosiScroll", 40}}},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        QWidget* w = window.open();
        ASSERT_TRUE(w);
        SettleWindows();
        // No box of the window cuts what reaches it to a length of Qt's: each judges its
        // edits whole (a number box by its number, a text box by its length).
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            if (qobject_cast<QAbstractSpinBox*>(box->parent())) continue;
            EXPECT_EQ(box->maxLength(), 32767) << box->objectName().toStdString() << " cuts a paste to its length";
        }
        for (const auto& [name, length] : window.boxes) {
            SCOPED_TRACE(name);
            auto* box = w->findChild<QLineEdit*>(QLatin1String(name));
            ASSERT_TRUE(box);
            ASSERT_FALSE(IsNumberBox(box));
            EXPECT_EQ(TextLength(box), length);
            const QString tooLong = TooLongMessage(length);
            struct Case {
                const char* what;
                QString start;
                bool selectAll;
                QString input;
                bool paste;
                QString after;
                QString message;
            };
            const Case cases[] = {
                {"a paste one too long", "", false, text(length + 1), true, "", tooLong},
                {"a paste that would make the text one too long", "A", false, text(length), true, "A", tooLong},
                {"a paste over the whole text, one too long", "AB", true, text(length + 1), true, "AB", tooLong},
                {"a paste of the whole length", "", false, text(length), true, text(length), ""},
                {"a paste over the whole text", "AB", true, text(length), true, text(length), ""},
                {"keys typed past the length", "", false, text(length + 2), false, text(length), ""},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                box->setText(c.start);
                if (c.selectAll)
                    box->selectAll();
                else
                    box->end(false);
                folder->messages().clear();
                EnterIntoBox(box, c.input, c.paste);
                EXPECT_EQ(box->text(), c.after);
                EXPECT_EQ(folder->messages().texts(), c.message.isEmpty() ? QStringList {} : QStringList {c.message});
            }
            box->clear();
        }
        Windows::closeAll();
        for (QWidget* top : QApplication::topLevelWidgets()) top->hide();
        SettleWindows();
    }
}

}  // namespace
