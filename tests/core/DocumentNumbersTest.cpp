#include <gtest/gtest.h>

#include "core/DocumentNumbers.h"
#include "support/ProgramFolder.h"

namespace {

class DocumentNumbersTest : public ProgramFolderTest {
protected:
    void setCounters(int st, int rn, int pn, const QString& user = QStringLiteral("01"))
    {
        folder->exec(QStringLiteral("UPDATE hitung SET ST = ?, RN = ?, PN = ? WHERE user_id = ?"), {st, rn, pn, user});
    }
    int counter(const char* column)
    {
        return folder->scalar(QStringLiteral("SELECT %1 FROM hitung WHERE user_id = '01'").arg(QLatin1String(column)))
            .toInt();
    }
};

TEST_F(DocumentNumbersTest, NumbersCarryMonthYearUserAndTheNextCounterDigits)
{
    struct Case {
        QDate date;
        int counter;  // the stored value of all three counters
        QString sale, receivable, payable;
    };
    const Case cases[] = {
        {QDate(2026, 3, 5), 41, "0326010042", "RN0326010042", "PN0326010042"},
        {QDate(2026, 12, 14), 0, "1226010001", "RN1226010001", "PN1226010001"},
        {QDate(2026, 12, 14), 9998, "1226019999", "RN1226019999", "PN1226019999"},
        {QDate(2026, 12, 14), 9999, "1226010001", "RN1226010001", "PN1226010001"},
        {QDate(2031, 1, 31), 1, "0131010002", "RN0131010002", "PN0131010002"},
    };
    const ConnectionPtr db = folder->db();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sale.toStdString());
        setCounters(c.counter, c.counter, c.counter);
        EXPECT_EQ(DocumentNumbers::MakeSaleNumber(db, "01", c.date), c.sale);
        EXPECT_EQ(DocumentNumbers::MakeReceivableNumber(db, "01", c.date), c.receivable);
        EXPECT_EQ(DocumentNumbers::MakePayableNumber(db, "01", c.date), c.payable);
        EXPECT_EQ(counter("ST"), c.counter);  // drawing writes nothing
        EXPECT_EQ(counter("RN"), c.counter);
    }
    // The id is taken as it is: three characters give an 11-character sale number.
    folder->exec(QStringLiteral("INSERT INTO hitung (user_id, ST, RN, PN) VALUES ('A07', 6, 0, 0)"));
    EXPECT_EQ(DocumentNumbers::MakeSaleNumber(db, "A07", QDate(2026, 7, 1)), QStringLiteral("0726A070007"));
}

TEST_F(DocumentNumbersTest, ASaleNumberAlreadyUsedIsSkipped)
{
    const ConnectionPtr db = folder->db();
    const QDate day(2026, 12, 14);
    setCounters(41, 0, 0);
    folder->exec(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI) VALUES ('1226010042')"));
    folder->exec(QStringLiteral("INSERT INTO TBL_TRANSAKSIPEND (KD_TRANSAKSI) VALUES ('1226010043')"));
    folder->exec(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI) VALUES ('1126010044')"));  // another month
    EXPECT_EQ(DocumentNumbers::MakeSaleNumber(db, "01", day), QStringLiteral("1226010044"));
    EXPECT_EQ(counter("ST"), 41);

    // Keeping it moves the counter onto the number kept; the next one follows on.
    EXPECT_EQ(DocumentNumbers::TakeSaleNumber(db, "01", day), QStringLiteral("1226010044"));
    EXPECT_EQ(counter("ST"), 44);
    EXPECT_EQ(DocumentNumbers::MakeSaleNumber(db, "01", day), QStringLiteral("1226010045"));

    // Skipping runs past the wrap from 9999 to 0001.
    setCounters(9998, 0, 0);
    folder->exec(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI) VALUES ('1226019999')"));
    folder->exec(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI) VALUES ('1226010001')"));
    EXPECT_EQ(DocumentNumbers::TakeSaleNumber(db, "01", day), QStringLiteral("1226010002"));
    EXPECT_EQ(counter("ST"), 2);
}

TEST_F(DocumentNumbersTest, AUserWithoutCountersGetsNoNumber)
{
    const ConnectionPtr db = folder->db();
    const QDate day(2026, 12, 14);
    EXPECT_THROW(DocumentNumbers::MakeSaleNumber(db, "77", day), DbError);
    EXPECT_THROW(DocumentNumbers::MakeReceivableNumber(db, "77", day), DbError);
    EXPECT_THROW(DocumentNumbers::TakeSaleNumber(db, "77", day), DbError);
}

}  // namespace
