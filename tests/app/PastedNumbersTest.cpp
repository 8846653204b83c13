// Every number box of the back office, pasted into as a user pastes: a text that is no
// number as it stands, or does not fit the box whole, is refused with one message and the
// box keeps what it held; a text the box takes, it takes whole. No box ever holds a paste
// cut to its length ("5000" as "50", "1e308" as "1", "0x1F" as "0").
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "app/MDIForm1.h"
#include "customers/CardTypes.h"
#include "customers/Isipelanggan.h"
#include "customers/KartuV.h"
#include "items/Dbarang.h"
#include "items/Isibarang.h"
#include "reports/Flaporan2.h"
#include "reports/engine/ReportPreview.h"
#include "settings/HubungR.h"
#include "settings/SetupL.h"
#include "stock/Isibarang2.h"
#include "stock/Kbarang.h"
#include "stock/UpdateBarang.h"
#include "stock/konfirmasi.h"
#include "stock/konfirmasi2.h"
#include "support/BoxInput.h"
#include "support/SampleShopWindows.h"
#include "ui/NumberBox.h"
#include "ui/Windows.h"

namespace {

class PastedNumbersTest : public SampleShopWindowsTest { };

template <class W> std::function<QWidget*()> create()
{
    return [] { return static_cast<QWidget*>(Windows::get<W>()); };
}

TEST_F(PastedNumbersTest, EveryBackOfficeNumberBoxTakesAPasteWholeOrNotAtAll)
{
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"Menu",
         [] {
             auto* frame = Windows::get<MDIForm1>();
             frame->startUp();  // the main menu and its hidden settings panel
             return static_cast<QWidget*>(frame);
         }},
        {"Isipelanggan", create<Isipelanggan>()},
        {"credit", create<credit>()},
        {"Debit", create<Debit>()},
        {"isidebit", create<isidebit>()},
        {"KartuV", create<KartuV>()},
        {"Isibarang", create<Isibarang>()},
        {"HubungR", create<HubungR>()},
        {"SetupL", create<SetupL>()},
        {"Flaporan2", create<Flaporan2>()},
        {"Isibarang2", create<Isibarang2>()},
        {"Kbarang", create<Kbarang>()},
        {"UpdateBarang", create<UpdateBarang>()},
        {"konfirmasi", create<konfirmasi>()},
        {"konfirmasi2", create<konfirmasi2>()},
        {"ReportPreview",  // a report's preview, here the barcode label's
         [] {
             auto* list = Windows::show<Dbarang>();
             QTest::mouseClick(list->cmdBarcode, Qt::LeftButton);
             return static_cast<QWidget*>(ReportPreview::find(QStringLiteral("ctkbarcode")));
         }},
    };
    // Never a number as they stand: refused in every box.
    const QStringList junk = {"1e308", "1,2", "1..2", "0x1F", "1e3", "12abc", "--5", "inf", "NaN", "5 5", "1,5,0"};
    // Numbers: taken whole where the box holds them, refused where it does not (its length,
    // its limit, its sign), never cut.
    const QStringList numbers = {"5000", "50", "12345678901234567890", "-5", "1,000", "2.5", " 5 "};
    const QString start = QStringLiteral("7");
    int boxes = 0;
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        QWidget* window = open();
        ASSERT_TRUE(window);
        SettleWindows();
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            // A number box (a pattern validator or a text box's length is no number box, and
            // a date box's editor holds what the date box formats).
            if (!IsNumberBox(box) || qobject_cast<QAbstractSpinBox*>(box->parent()) || box->isReadOnly()) continue;
            ++boxes;
            SCOPED_TRACE(box->objectName().toStdString());
            for (const QString& input : junk + numbers) {
                SCOPED_TRACE(input.toStdString());
                box->setText(start);
                box->selectAll();
                folder->messages().clear();
                EnterIntoBox(box, input, true);
                const bool junkInput = junk.contains(input);
                if (box->text() == start) {
                    ASSERT_EQ(folder->messages().boxes.size(), 1u) << "refused without a word";
                } else {
                    EXPECT_FALSE(junkInput) << "no number, yet taken: " << box->text().toStdString();
                    EXPECT_EQ(box->text(), input) << "taken, but not whole";
                    EXPECT_TRUE(folder->messages().boxes.empty());
                }
            }
        }
        if (auto* preview = ReportPreview::find(QStringLiteral("ctkbarcode"))) preview->close();
        Windows::closeAll();
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        SettleWindows();
    }
    EXPECT_GE(boxes, 40) << "the windows' number boxes were not found";
}

}  // namespace
