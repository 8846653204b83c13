// A skin button copies the picture of a look it painted before: every look must stay what
// its style sheet paints, also when the button comes back to it after another state or
// colour.
#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "ui/SkinButton.h"

namespace {
// What a widget shows, in one format: an opaque widget is grabbed without an alpha channel.
QImage pixels(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }
}  // namespace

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
        EXPECT_TRUE(pixels(button) == pixels(reference))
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
            EXPECT_TRUE(pixels(button) == pixels(reference)) << points << " points, " << caption.toStdString();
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

// A button of an opaque colour covers the window behind it: a change of its state (the pay
// button goes off and on at every sale line) or of its colours repaints the button alone,
// however its style sheet was polished. A see-through colour repaints the window too.
TEST(SkinButton, AnOpaqueButtonRepaintsWithoutTheWindowBehindIt)
{
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    };
    QWidget window;
    window.resize(200, 120);
    SkinButton* button = SkinButton::blue(QStringLiteral("cmdBayar"), QStringLiteral("[/] Bayar "), &window, 11, 34);
    button->setGeometry(10, 10, 110, 68);
    window.show();
    QCoreApplication::processEvents();
    PaintCount behind, own;
    window.installEventFilter(&behind);
    button->installEventFilter(&own);
    const auto repaint = [&](const std::function<void()>& change) {
        behind.paints = own.paints = 0;
        change();
        button->repaint();
        QCoreApplication::processEvents();
    };
    for (const QColor& back : {QColor(0, 140, 70), QColor(190, 40, 40)}) {
        repaint([&] { button->setBackColor(back); });
        for (const bool enabled : {false, true}) {
            repaint([&] { button->setEnabled(enabled); });
            EXPECT_GT(own.paints, 0);
            EXPECT_EQ(behind.paints, 0) << back.name().toStdString() << " enabled " << enabled;
        }
    }
    repaint([&] { button->setBackColor(QColor(0, 0, 255, 128)); });
    repaint([&] { button->setEnabled(false); });
    EXPECT_GT(behind.paints, 0);
}

// A button of a window opened again takes a look another button of the program painted,
// but only where nothing it is painted from differs: each window's button shows what a plain
// button under the same style sheets and palette paints, whichever of them painted first.
TEST(SkinButton, AWindowOpenedAgainCopiesOnlyTheLooksItWouldPaint)
{
    struct Window {
        const char* what;
        QString sheet;  // the window's own
        QColor text;  // the window's palette's button text, invalid for the default
    };
    const Window windows[] = {
        {"plain", QString(), QColor()},
        {"plain again", QString(), QColor()},
        {"captions at the left", QStringLiteral("QPushButton { text-align: left; }"), QColor()},
        {"another palette", QString(), QColor(200, 0, 0)},
        {"plain once more", QString(), QColor()},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        QWidget window;
        window.setStyleSheet(w.sheet);
        if (w.text.isValid()) {
            QPalette p = window.palette();
            p.setColor(QPalette::ButtonText, w.text);
            p.setColor(QPalette::WindowText, w.text);
            window.setPalette(p);
        }
        SkinButton* button
            = SkinButton::blue(QStringLiteral("cmdBayar"), QStringLiteral("[/] Bayar "), &window, 11, 34);
        auto* reference = new QPushButton(button->text(), &window);
        reference->setFlat(true);
        reference->setAutoDefault(false);
        reference->setFont(button->font());
        reference->setStyleSheet(button->styleSheet());
        for (QPushButton* b : {static_cast<QPushButton*>(button), reference}) b->resize(110, 68);
        for (const bool enabled : {true, false}) {
            button->setEnabled(enabled);
            reference->setEnabled(enabled);
            EXPECT_TRUE(pixels(button) == pixels(reference)) << "enabled " << enabled;
        }
    }
}
