#pragma once
// Pictures for looking at a run by eye: with KV_SCREENSHOT_DIR set (under xvfb-run), the
// whole screen is kept there as <name>.png once every window shown is on the screen and the
// pending paints are done.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

inline void KeepScreenshot(const char* name)
{
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty() || !QGuiApplication::primaryScreen()) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w)) << w->objectName().toStdString();
        }
    }
    QApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(screen.save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
}
