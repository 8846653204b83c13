// A skin button copies the picture of a look it painted before: every look must stay what
// its style sheet paints, also when the button comes back to it after another state or
// colour.
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ui/SkinButton.h"

TEST(SkinButton, EachLookIsWhatItsStyleSheetPaints)
{
    QWidget window;
    SkinButton* button = SkinButton::blue(QStringLiteral("cmdBayar"), QStringLiteral("[/] Bayar "), &window, 11, 34);
    auto* reference = new QPushButton(button->text(), &window);
    reference->setFlat(true);
    reference->setAutoDefault(false);
    reference->setFont(button->font());
    for (QPushButton* b : {static_cast<QPushButton*>(button), reference}) b->resize(110, 68);
    struct Step {
        bool enabled;
        QColor back;
    };
    const QColor blue(46, 109, 216), green(0, 140, 70);
    const Step steps[] = {{true, blue}, {false, blue}, {true, blue}, {true, green}, {false, green}, {true, blue}};
    for (const Step& s : steps) {
        button->setBackColor(s.back);
        button->setEnabled(s.enabled);
        reference->setStyleSheet(button->styleSheet());
        reference->setEnabled(s.enabled);
        EXPECT_TRUE(button->grab().toImage() == reference->grab().toImage())
            << "enabled " << s.enabled << " back " << s.back.name().toStdString();
    }
}
