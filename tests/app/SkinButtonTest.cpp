// A skin button copies the picture of a look it painted before: every look must stay what
// its style sheet paints, also when the button comes back to it after another state or
// colour.
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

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
    // Another type or caption is another look, never the copy of one painted before.
    for (const double points : {13.0, 11.0})
        for (const QString& caption : {QStringLiteral("Simpan"), QStringLiteral("[/] Bayar ")}) {
            QFont font = button->font();
            font.setPointSizeF(points);
            for (QPushButton* b : {static_cast<QPushButton*>(button), reference}) {
                b->setFont(font);
                b->setText(caption);
            }
            EXPECT_TRUE(button->grab().toImage() == reference->grab().toImage())
                << points << " points, " << caption.toStdString();
        }
}

// A see-through back colour lets the window show through the button, painted afresh.
TEST(SkinButton, ASeeThroughLookShowsTheWindowBehindIt)
{
    const auto windowWith = [](QPushButton* button) {
        auto* window = new QWidget;
        window->setAutoFillBackground(true);
        QPalette red = window->palette();
        red.setColor(QPalette::Window, Qt::red);
        window->setPalette(red);
        window->resize(140, 90);
        button->setParent(window);
        button->setGeometry(10, 10, 110, 68);
        return std::unique_ptr<QWidget>(window);
    };
    auto* skin = SkinButton::blue(QStringLiteral("cmdBayar"), QStringLiteral("Bayar"), nullptr, 11, 34);
    const auto skinWindow = windowWith(skin);
    skin->setBackColor(QColor(0, 0, 255, 128));
    auto* plain = new QPushButton(skin->text());
    plain->setFlat(true);
    plain->setAutoDefault(false);
    plain->setFont(skin->font());
    plain->setStyleSheet(skin->styleSheet());
    const auto plainWindow = windowWith(plain);
    for (bool enabled : {true, false, true}) {
        skin->setEnabled(enabled);
        plain->setEnabled(enabled);
        EXPECT_TRUE(skinWindow->grab().toImage() == plainWindow->grab().toImage()) << "enabled " << enabled;
    }
}
