#pragma once
// Pictures for looking at a run by eye: with KV_SCREENSHOT_DIR set (under xvfb-run), the
// whole screen is kept there as <name>.png once the pending paints are done and the window
// manager has had a moment.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

inline void KeepScreenshot(const char* name, int settleMs = 200)
{
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty() || !QGuiApplication::primaryScreen()) return;
    QTest::qWait(settleMs);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(screen.save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
}
