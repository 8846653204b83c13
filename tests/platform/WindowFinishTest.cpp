// Every window is finished by the keyboard on the screen it opens on: Esc that no control
// took presses its close or "Keluar" button (a window with its own Esc rules keeps them),
// and a window whose layout asks for more than the screen stays whole on it, its close
// button in view.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "platform/FocusReturn.h"
#include "platform/WindowChrome.h"

namespace {

struct Built {
    std::unique_ptr<QWidget> window;
    QLineEdit* box = nullptr;
    QPushButton* close = nullptr;  // the button that closes it, or nullptr
};

// A window with a box and the given buttons (captions); the one named by `closes` closes it.
Built window(const QStringList& captions, int closes, bool ownEscape = false, bool marked = false)
{
    Built b;
    b.window = std::make_unique<QWidget>();
    b.window->setWindowTitle(QStringLiteral("probe"));
    auto* lay = new QVBoxLayout(b.window.get());
    b.box = new QLineEdit(b.window.get());
    lay->addWidget(b.box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], b.window.get());
        lay->addWidget(button);
        if (i == closes) {
            b.close = button;
            QObject::connect(button, &QPushButton::clicked, b.window.get(), &QWidget::close);
            if (marked) MarkCloseButton(button);
        }
    }
    if (ownEscape) KeepOwnEscape(b.window.get());
    return b;
}

TEST(WindowFinish, EscPressesTheCloseButtonOfAWindowThatHasOne)
{
    const struct {
        const char* name;
        QStringList captions;
        int closes;  // the button the window's close is connected to
        bool ownEscape;
        bool marked;
        bool closed;  // Esc closes it
    } cases[] = {
        {"Keluar", {QStringLiteral("Simpan"), QStringLiteral("Keluar")}, 1, false, false, true},
        {"KELUAR with an accelerator", {QStringLiteral("&KELUAR")}, 0, false, false, true},
        {"Keluar (X)", {QStringLiteral("Keluar (X)")}, 0, false, false, true},
        {"Tutup", {QStringLiteral("Cetak"), QStringLiteral("Tutup")}, 1, false, false, true},
        {"a marked button without caption", {QString()}, 0, false, true, true},
        {"no close button", {QStringLiteral("Simpan"), QStringLiteral("Batal")}, 1, false, false, false},
        {"its own Esc rules", {QStringLiteral("Keluar")}, 0, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Built b = window(c.captions, c.closes, c.ownEscape, c.marked);
        b.window->show();
        b.window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), b.window.get());
        b.box->setFocus();
        QTest::keyClick(b.box, Qt::Key_Escape);
        EXPECT_EQ(!b.window->isVisible(), c.closed);
    }
    // A disabled or hidden close button is not pressed.
    Built b = window({QStringLiteral("Keluar")}, 0);
    b.window->show();
    b.close->setEnabled(false);
    QTest::keyClick(b.box, Qt::Key_Escape);
    EXPECT_TRUE(b.window->isVisible());
}

// A window whose layout asks for more than the screen's area stays whole on it: its frame
// within the area, its close button inside the window.
TEST(WindowFinish, AWindowWiderAndTallerThanTheScreenStaysWholeOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (screen.width() < 1024 || screen.height() < 768) GTEST_SKIP() << "a screen below 1024 x 768";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* wide = new QLabel(QStringLiteral("lebar"), &w);
    wide->setMinimumSize(area.width() + 200, area.height() + 100);
    auto* row = new QHBoxLayout;
    row->addWidget(wide, 1);
    auto* keluar = new QPushButton(QStringLiteral("Keluar"), &w);
    row->addWidget(keluar);
    lay->addLayout(row);
    w.move(area.topLeft() + QPoint(40, 40));
    w.show();
    QTRY_VERIFY(area.contains(w.frameGeometry()));
    const QRect closeInWindow(keluar->mapTo(&w, QPoint(0, 0)), keluar->size());
    EXPECT_TRUE(w.rect().contains(closeInWindow));
    EXPECT_EQ(CloseButtonOf(&w), keluar);
}

}  // namespace
