#include <gtest/gtest.h>

#include "core/CustomerLookup.h"
#include "support/ProgramFolder.h"

namespace {

class CustomerLookupTest : public ProgramFolderTest {
protected:
    DbContent content() const override { return DbContent::Sample; }

    void addReceivable(const QString& kode, const QVariant& sisa, const QString& status = QStringLiteral("b"))
    {
        folder->exec(QStringLiteral("INSERT INTO piutang (kode_pelanggan, sisa, status) VALUES (?, ?, ?)"),
                     {kode, sisa, status});
    }
    void addCustomer(const QString& kode, const QVariant& barcode, const QString& nama, double limit,
                     const QString& status2 = QStringLiteral("a"))
    {
        folder->exec(QStringLiteral("INSERT INTO pelanggan (kode, barcode, nama, batas_kredit, voucher, status2) "
                                    "VALUES (?, ?, ?, ?, 0, ?)"),
                     {kode, barcode, nama, limit, status2});
    }
    std::optional<CustomerBoxes> lookUp(const QString& typed) { return CustomerLookup::LookUp(folder->db(), typed); }
};

TEST_F(CustomerLookupTest, FindsAnActiveCustomerByCodeThenByMemberCard)
{
    struct Case {
        const char* typed;
        const char* kode;
        const char* nama;
    } cases[] = {
        {"P0002", "P0002", "Budi Santoso"},
        {"  p0002 ", "P0002", "Budi Santoso"},  // trimmed, any letter case; the stored code is shown
        {"9990000000028", "P0002", "Budi Santoso"},  // member card replaced by the code
        {"0000", "0000", "UMUM"},  // the walk-in customer is an ordinary customer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto boxes = lookUp(QString::fromLatin1(c.typed));
        ASSERT_TRUE(boxes);
        EXPECT_EQ(boxes->txtkode, QString::fromLatin1(c.kode));
        EXPECT_EQ(boxes->txtnama, QString::fromLatin1(c.nama));
    }
}

TEST_F(CustomerLookupTest, ACodeWinsOverAnotherCustomersMemberCard)
{
    addCustomer(QStringLiteral("Q0001"), QStringLiteral("P0001"), QStringLiteral("Kartu Bernomor Kode"), 0);
    const auto boxes = lookUp(QStringLiteral("P0001"));
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->txtnama, QStringLiteral("Warung Bu Sari"));
}

TEST_F(CustomerLookupTest, InactiveUnknownAndBlankCodesFindNoCustomer)
{
    addCustomer(QStringLiteral("P0009"), QStringLiteral("777"), QStringLiteral("Kartu Tidak Aktif"), 0,
                QStringLiteral("ta"));
    for (const char* typed : {"P0005", "P9999", "777", "", "   ", "' OR '1'='1"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(lookUp(QString::fromLatin1(typed)));
    }
}

TEST_F(CustomerLookupTest, CodesAndNamesWithQuotesWork)
{
    addCustomer(QStringLiteral("O'BR"), QStringLiteral("12'34"), QStringLiteral("Toko O'Brien"), 150000);
    for (const char* typed : {"O'BR", "12'34"}) {
        SCOPED_TRACE(typed);
        const auto boxes = lookUp(QString::fromLatin1(typed));
        ASSERT_TRUE(boxes);
        EXPECT_EQ(boxes->txtkode, QStringLiteral("O'BR"));
        EXPECT_EQ(boxes->txtnama, QStringLiteral("Toko O'Brien"));
        EXPECT_EQ(boxes->Text16(), QStringLiteral("150,000.00"));
    }
}

TEST_F(CustomerLookupTest, ACustomerWithoutOpenReceivablesHasTheWholeLimitLeft)
{
    addReceivable(QStringLiteral("P0002"), 400000, QStringLiteral("s"));  // settled: not counted
    addReceivable(QStringLiteral("P0001"), 123456);  // another customer's
    const auto boxes = lookUp(QStringLiteral("P0002"));
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->Bkredit(), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(boxes->TPiutang(), QStringLiteral("0.00"));
    EXPECT_EQ(boxes->piutbaru(), QStringLiteral("0.00"));
    EXPECT_EQ(boxes->Text16(), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(boxes->Text17(), QStringLiteral("25,000.00"));
}

TEST_F(CustomerLookupTest, TheRemainingLimitIsTheLimitLessTheOpenReceivables)
{
    struct Case {
        const char* name;
        std::vector<QVariant> sisa;
        const char* receivables;
        const char* remaining;
    } cases[] = {
        {"within the limit", {300000.0, 200000.5}, "500,000.50", "499,999.50"},
        {"over the limit", {700000.0, 500000.0}, "1,200,000.00", "-200,000.00"},
        {"an empty amount counts 0", {QVariant(), 250000.0}, "250,000.00", "750,000.00"},
        {"above 16,777,216 exactly", {16777216.0, 1.0}, "16,777,217.00", "-15,777,217.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder->exec(QStringLiteral("DELETE FROM piutang"));
        for (const QVariant& s : c.sisa) addReceivable(QStringLiteral("P0002"), s);
        const auto boxes = lookUp(QStringLiteral("9990000000028"));
        ASSERT_TRUE(boxes);
        EXPECT_EQ(boxes->TPiutang(), QString::fromLatin1(c.receivables));
        EXPECT_EQ(boxes->piutbaru(), QString::fromLatin1(c.receivables));
        EXPECT_EQ(boxes->Text16(), QString::fromLatin1(c.remaining));
        EXPECT_EQ(boxes->Bkredit(), QStringLiteral("1,000,000.00"));
    }
}

}  // namespace
