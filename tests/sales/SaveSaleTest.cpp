#include <QTest>

#include "SalesFixture.h"
#include "platform/NumberFormat.h"

namespace {

class GatherSaleTest : public SalesTest {
protected:
    // Two whole lines as the line entry leaves them: a consignment line in a big unit
    // with a discount, and a taxable line.
    Tpenjualan* openWithLines()
    {
        Tpenjualan* w = open();
        const char* rows[2][14] = {
            {"1", "A1", "Gula Pasir", "2", "DUS", "150,000.00", "10", "270,000.00", "240,000.00", "n", "10,000.00",
             "0.00", "y", "SUP1"},
            {"2", "B2", "Teh", "-1", "PCS", "2,500.00", "", "-2,500.00", "-2,000.00", "Y", "2,000.00", "250", "n", ""}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < SaleGrid::kColumns; ++c) setCell(w, r + 1, c, QString::fromLatin1(rows[r][c]));
        SaleGrid::LineCount = 2;
        SaleGrid::CurrentRow = 3;
        w->txtkode->setText(QStringLiteral(" C1 "));
        w->txtnama->setText(QStringLiteral("Budi"));
        w->Text2->setText(QStringLiteral("05/03/26"));
        w->Text3->setText(QStringLiteral("05/04/26"));
        w->Label24->setText(QStringLiteral("13:45:07"));
        return w;
    }
};

TEST_F(GatherSaleTest, ReadsHeaderAndLinesAsTypedValues)
{
    Tpenjualan* w = openWithLines();
    w->Check4->setChecked(false);
    w->txtnomor->setText(QStringLiteral("PJ0126030005"));
    folder->messages().clear();
    const std::optional<SaleDraft> d = w->GatherSaleDraft();
    ASSERT_TRUE(d);
    EXPECT_TRUE(folder->messages().texts().isEmpty());
    EXPECT_EQ(d->number, QStringLiteral("PJ0126030005"));
    EXPECT_FALSE(d->AllocateNumberOnSave);
    EXPECT_EQ(d->userId, QStringLiteral("01"));
    EXPECT_EQ(d->cashier, QStringLiteral("ADMIN"));
    EXPECT_EQ(d->customerCode, QStringLiteral("C1"));
    EXPECT_EQ(d->customerName, QStringLiteral("Budi"));
    EXPECT_EQ(d->date, QDate(2026, 3, 5));
    EXPECT_EQ(d->dueDate, QDate(2026, 4, 5));
    EXPECT_EQ(d->time, QTime(13, 45, 7));
    EXPECT_EQ(d->tier, 1);
    ASSERT_EQ(d->lines.size(), 2u);
    const SaleDraft::Line& a = d->lines[0];
    EXPECT_EQ(a.kode, QStringLiteral("A1"));
    EXPECT_EQ(a.satuan, QStringLiteral("DUS"));
    EXPECT_DOUBLE_EQ(a.qty, 2);
    EXPECT_DOUBLE_EQ(a.price, 150000);
    EXPECT_DOUBLE_EQ(a.discountPercent, 10);
    EXPECT_DOUBLE_EQ(a.total, 270000);
    EXPECT_DOUBLE_EQ(a.cost, 240000);
    EXPECT_DOUBLE_EQ(a.unitCost, 10000);
    EXPECT_FALSE(a.vatFlag);
    EXPECT_TRUE(a.consignment);
    EXPECT_EQ(a.supplier, QStringLiteral("SUP1"));
    const SaleDraft::Line& b = d->lines[1];
    EXPECT_DOUBLE_EQ(b.qty, -1);
    EXPECT_DOUBLE_EQ(b.discountPercent, 0);  // an empty discount cell
    EXPECT_DOUBLE_EQ(b.vat, 250);
    EXPECT_TRUE(b.vatFlag);
    EXPECT_FALSE(b.consignment);
    EXPECT_DOUBLE_EQ(d->totalCost(), 238000);
}

TEST_F(GatherSaleTest, RefusesACellOrBoxThatIsNoNumberOrDate)
{
    const struct {
        int row, column;  // a grid cell, or row 0 for a box below
        const char* text;
        const char* message;
    } cases[] = {
        {2, SaleGrid::ColQty, "1x", "Maaf, baris 2 kolom Jumlah bukan angka : \"1x\""},
        {1, SaleGrid::ColPrice, "15.000,00", "Maaf, baris 1 kolom Harga bukan angka : \"15.000,00\""},
        {2, SaleGrid::ColDiscount, "5%", "Maaf, baris 2 kolom Disc(%) bukan angka : \"5%\""},
        {1, SaleGrid::ColCost, "abc", "Maaf, baris 1 kolom HPP baris bukan angka : \"abc\""},
        {2, SaleGrid::ColVatValue, "1e999", "Maaf, baris 2 kolom Nilai PPN bukan angka : \"1e999\""},
        {0, 2, "31/02/26", "Maaf, Tanggal \"31/02/26\" bukan tanggal !!"},
        {0, 3, "besok", "Maaf, Jatuh tempo \"besok\" bukan tanggal !!"},
        {0, 24, "25:00:00", "Maaf, jam \"25:00:00\" bukan jam !!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Tpenjualan* w = openWithLines();
        const QString text = QString::fromLatin1(c.text);
        if (c.row > 0)
            setCell(w, c.row, c.column, text);
        else if (c.column == 2)
            w->Text2->setText(text);
        else if (c.column == 3)
            w->Text3->setText(text);
        else
            w->Label24->setText(text);
        folder->messages().clear();
        EXPECT_FALSE(w->GatherSaleDraft());
        EXPECT_EQ(folder->messages().texts(), QStringList {QString::fromLatin1(c.message)});
        QString why;
        EXPECT_FALSE(w->GatherSaleDraft(&why));
        EXPECT_EQ(why, QString::fromLatin1(c.message));
        EXPECT_EQ(folder->messages().texts().size(), 1);  // the second refusal was handed back, not shown
        closeScreen();
    }
}

}  // namespace
