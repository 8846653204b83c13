#include <QPointer>
#include <QTest>

#include "customers/CardTypes.h"
#include "support/ProgramFolder.h"
#include "ui/CardTypePickers.h"
#include "ui/Windows.h"

namespace {

class CardTypesTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        Windows::closeAll();
        ProgramFolderTest::TearDown();
    }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder->exec("INSERT INTO debitcard (jenis, kode, nama) VALUES ('CC', 'V', 'VISA'), ('DC', 'B1', ' BCA '), "
                     "('CC', 'M', 'MASTER'), ('DC', 'B1', 'BCA Dua'), ('CC', 'A', 'AMEX')");
    }
    QStringList names(CardTypePicker* p)
    {
        QStringList out;
        for (int r = 0; r < p->flexgrid->rowCount(); ++r) out << p->flexgrid->item(r, 2)->text();
        return out;
    }
    // The opener's way in: what it is handed lands in its box.
    CardTypePickers::Chosen fill()
    {
        return [this](const QString& chosen) { name.setText(chosen); };
    }
    QLineEdit name;
};

TEST_F(CardTypesTest, EachPickerListsItsKindAndHandsTheNameOver)
{
    CardTypePickers::Pick(CardTypePickers::Kind::Credit, fill());
    QPointer<credit> cc = Windows::find<credit>();
    ASSERT_TRUE(cc);
    EXPECT_EQ(names(cc), (QStringList {"VISA", "MASTER", "AMEX"}));
    EXPECT_EQ(cc->windowTitle(), "Credit Card");
    EXPECT_EQ(cc->flexgrid->horizontalHeaderItem(2)->text(), "Nama ");
    cc->flexgrid->setCurrentCell(2, 1);  // moved by any means: the hidden fields follow
    EXPECT_EQ(cc->Text1->text(), "A");
    QTest::keyClick(cc->flexgrid, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(cc);
    EXPECT_EQ(name.text(), "AMEX");

    CardTypePickers::Pick(CardTypePickers::Kind::Debit, fill());
    QPointer<Debit> dc = Windows::find<Debit>();
    ASSERT_TRUE(dc);
    EXPECT_EQ(names(dc), (QStringList {" BCA ", "BCA Dua"}));  // blanks and repeated codes kept
    QTest::mouseClick(dc->cmdpilih, Qt::LeftButton);
    EXPECT_EQ(name.text(), " BCA ");
}

TEST_F(CardTypesTest, AnEmptyListChoosesNothing)
{
    folder->exec("DELETE FROM debitcard");
    name.setText("kept");
    QPointer<Debit> dc = Debit::Open(fill());
    QTest::mouseClick(dc->cmdpilih, Qt::LeftButton);
    EXPECT_EQ(name.text(), "kept");
    EXPECT_TRUE(dc);
}

TEST_F(CardTypesTest, NewTypeKindFollowsTheOpener)
{
    QPointer<credit> cc = credit::Open(fill());
    QTest::mouseClick(cc->cmdbaru, Qt::LeftButton);
    QPointer<isidebit> w = Windows::find<isidebit>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_TRUE(w->Command1->isVisible());
    QTest::mouseClick(w->Command1, Qt::LeftButton);  // "-" and "-" are a type
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM debitcard WHERE jenis = 'CC' AND kode = '-' AND nama = '-'").toInt(),
              1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);

    QPointer<Debit> dc = Debit::Open(fill());
    QTest::mouseClick(dc->cmdbaru, Qt::LeftButton);
    w = Windows::find<isidebit>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Option1->isChecked());
    w->Text2->clear();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data harus dilengkapi ! "});
    w->Text1->setText("B1");
    w->Text2->setText("BCA Tiga");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM debitcard WHERE jenis = 'DC' AND kode = 'B1'").toInt(), 3);
}

}  // namespace
