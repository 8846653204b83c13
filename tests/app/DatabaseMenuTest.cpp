#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "settings/BackupDatabase.h"
#include "settings/database.h"
#include "ui/SkinButton.h"

namespace {

using DatabaseMenuTest = ShellTest;

TEST_F(DatabaseMenuTest, DatabaseButtonsOpenTheLocationWindowAndTheBackup)
{
    Menu m;
    m.load();
    QTest::mouseClick(m.cmdUbahLokasi, Qt::LeftButton);
    database* w = Windows::find<database>();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_TRUE(w->Command1->isVisible());
    EXPECT_EQ(w->Text1->text(), folder->databasePath());

    QTest::mouseClick(m.cmdBackupDatabase, Qt::LeftButton);
    BackupDatabase* b = Windows::find<BackupDatabase>();
    ASSERT_TRUE(b && b->isVisible());
    EXPECT_TRUE(folder->messages().boxes.empty());
}

}  // namespace
