#pragma once
// The program's windows over the sample shop, opened as user 01 (ADMIN): each test starts
// with the settings fresh and the sale grid empty, and ends with every window it left
// closed and gone, the registry's and any other (a preview, a dialog), so the next test
// finds no window of this one.
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "core/GlobalSettings.h"
#include "core/SaleGrid.h"
#include "support/ProgramFolder.h"
#include "ui/Windows.h"

// Lets every layout, queued placement and deferred delete settle.
inline void SettleWindows()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

class SampleShopWindowsTest : public ProgramFolderTest {
protected:
    DbContent content() const override { return DbContent::Sample; }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::reset();
        GlobalSettings& gs = GlobalSettings::instance();
        gs.Text1 = QStringLiteral("01");
        gs.Text2 = QStringLiteral("ADMIN");
    }
    void TearDown() override
    {
        Windows::closeAll();
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) left << w;
        for (const QPointer<QWidget>& w : left) delete w.data();
        SettleWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GlobalSettings::reset();
        ProgramFolderTest::TearDown();
    }
};
