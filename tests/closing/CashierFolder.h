#pragma once
// A program folder with cashier 01 (ADMIN) signed in; each test ends with every window and
// report preview it opened closed and gone.
#include "../reports/ReportTestUtil.h"
#include "core/GlobalSettings.h"
#include "support/ProgramFolder.h"
#include "ui/Windows.h"

class CashierFolderTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::instance().Text1 = QStringLiteral("01");
        GlobalSettings::instance().Text2 = QStringLiteral("ADMIN");
    }
    void TearDown() override
    {
        Windows::closeAll();
        CloseReportPreviews();
        ProgramFolderTest::TearDown();
    }
};
