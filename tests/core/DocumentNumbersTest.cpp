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

// Receivable and payable numbers skip what their documents (or the documents' movements)
// already carry, as sale numbers do, whether the counter wrapped or was set back.
TEST_F(DocumentNumbersTest, AReceivableOrPayableNumberAlreadyUsedIsSkipped)
{
    struct Case {
        const char* counter;
        const char* table;
        QString (*make)(const ConnectionPtr&, const QString&, const QDate&);
        QString (*take)(const ConnectionPtr&, const QString&, const QDate&);
        const char* prefix;
    };
    const Case cases[] = {
        {"RN", "piutang", DocumentNumbers::MakeReceivableNumber, DocumentNumbers::TakeReceivableNumber, "RN"},
        {"RN", "dtrpiutang", DocumentNumbers::MakeReceivableNumber, DocumentNumbers::TakeReceivableNumber, "RN"},
        {"PN", "hutang", DocumentNumbers::MakePayableNumber, DocumentNumbers::TakePayableNumber, "PN"},
        {"PN", "dtrhutang", DocumentNumbers::MakePayableNumber, DocumentNumbers::TakePayableNumber, "PN"},
    };
    const ConnectionPtr db = folder->db();
    const QDate day(2026, 12, 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString pre = QLatin1String(c.prefix);
        for (const char* table : {"piutang", "dtrpiutang", "hutang", "dtrhutang"})
            folder->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        for (const char* used : {"1226019999", "1226010001", "1226010003"})
            folder->exec(QStringLiteral("INSERT INTO %1 (nomor) VALUES (?)").arg(QLatin1String(c.table)),
                         {pre + QLatin1String(used)});
        // Wrapped: 9998 -> 9999 (used) -> 0001 (used) -> 0002.
        setCounters(0, 9998, 9998);
        EXPECT_EQ(c.make(db, "01", day), pre + "1226010002");
        EXPECT_EQ(counter(c.counter), 9998);
        EXPECT_EQ(c.take(db, "01", day), pre + "1226010002");
        EXPECT_EQ(counter(c.counter), 2);
        // The next one skips 0003 on its own.
        EXPECT_EQ(c.take(db, "01", day), pre + "1226010004");
        EXPECT_EQ(counter(c.counter), 4);
        // Set back by hand to 0 with 0002 stored since: the first free number, 0004.
        setCounters(0, 0, 0);
        folder->exec(QStringLiteral("INSERT INTO %1 (nomor) VALUES (?)").arg(QLatin1String(c.table)),
                     {pre + "1226010002"});
        EXPECT_EQ(c.take(db, "01", day), pre + "1226010004");
        // Another month's numbers are no obstacle.
        EXPECT_EQ(c.make(db, "01", QDate(2027, 1, 2)), pre + "0127010005");
    }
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
