#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "data/DatabaseFile.h"
#include "settings/AccountTemplates.h"

namespace {

const QStringList kTables = {"coa", "penghubung", "penghubung1", "TBL_DEPT", "TBL_GROUP"};

class AccountTemplatesTest : public SettingsTest {
protected:
    ConnectionPtr db() { return folder->db(); }
    QStringList dumpAll()
    {
        QStringList all;
        for (const QString& t : kTables) all << t << dump(db(), t);
        return all;
    }
};

TEST_F(AccountTemplatesTest, ReplacesEachTableBySetInKeyOrderWithAmountsAtZeroButSaldo)
{
    // Set 02, stored out of key order and with amounts that must not be carried over.
    folder->exec(
        "INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, saldo, debet, kredit, saldo1, b1, b12, "
        "debet3, kredit3, tahun, Link, kodecoa) VALUES "
        "('2-100', 'Hutang', 'D', 'HUTANG', 250000.5, 9, 9, 9, 9, 9, 9, 9, 2026, '2-000', '02'),"
        "('1-100', 'Kas', 'D', 'AKTIVA', 1500, 7, 7, 7, 7, 7, 7, 7, 2026, '1-000', '02')");
    folder->exec("INSERT INTO penghubung_template VALUES ('z', '2-100', 'Z', '02'), ('a', '1-100', 'A', '02')");
    folder->exec("INSERT INTO penghubung1_template VALUES ('kas', '1-100', 'Kas', '02'), ('bgr', '-', '-', '02')");
    folder->exec("INSERT INTO TBL_DEPT_template VALUES ('D2', 'G1', 'Minuman', 3, '02'), ('D1', 'G1', 'Makanan', 4, "
                 "'02')");
    folder->exec("INSERT INTO TBL_GROUP_template VALUES ('G2', 'Non', 1, 2, '02'), ('G1', 'Sembako', 2, 7, '02')");
    folder->exec("INSERT INTO coa (perkiraan, deskripsi) VALUES ('9-999', 'lama')");
    folder->exec("INSERT INTO TBL_DEPT (CODE_DEPT) VALUES ('LAMA')");

    LoadAccountTemplates(db(), QStringLiteral("02"));
    const QStringList once = dumpAll();
    LoadAccountTemplates(db(), QStringLiteral("02"));
    EXPECT_EQ(dumpAll(), once);  // replaced, not added to

    EXPECT_EQ(dump(db(), "penghubung"), QStringList({"a|1-100|A", "z|2-100|Z"}));
    EXPECT_EQ(dump(db(), "penghubung1"), QStringList({"bgr|-|-", "kas|1-100|Kas"}));
    EXPECT_EQ(dump(db(), "TBL_DEPT"), QStringList({"D1|G1|Makanan|4", "D2|G1|Minuman|3"}));
    EXPECT_EQ(dump(db(), "TBL_GROUP"), QStringList({"G1|Sembako|2|7", "G2|Non|1|2"}));
    EXPECT_EQ(folder->scalar("SELECT group_concat(perkiraan) FROM (SELECT perkiraan FROM coa ORDER BY rowid)"),
              "1-100,2-100");
    EXPECT_EQ(folder->scalar("SELECT saldo FROM coa WHERE perkiraan = '2-100'").toDouble(), 250000.5);
    EXPECT_EQ(folder->scalar("SELECT tahun || Link FROM coa WHERE perkiraan = '1-100'"), "20261-000");
    EXPECT_EQ(folder
                  ->scalar("SELECT sum(debet + kredit + saldo1 + saldo2 + saldo3 + debet1 + kredit1 + debet2 + "
                           "kredit2 + debet3 + kredit3 + b1 + b2 + b3 + b4 + b5 + b6 + b7 + b8 + b9 + b10 + b11 + b12) "
                           "FROM coa")
                  .toDouble(),
              0.0);
}

TEST_F(AccountTemplatesTest, ASetWithoutRowsForATableLeavesThatTable)
{
    folder->exec("INSERT INTO coa_template (perkiraan, deskripsi, kodecoa) VALUES ('1-100', 'Kas', 'X1')");
    folder->exec("INSERT INTO TBL_DEPT (CODE_DEPT, NAMA_DEPT) VALUES ('D9', 'Punya toko')");
    const QStringList others = dumpAll().mid(dumpAll().indexOf("penghubung"));
    LoadAccountTemplates(db(), QStringLiteral("X1"));
    EXPECT_EQ(folder->scalar("SELECT group_concat(perkiraan || ' ' || deskripsi) FROM coa"), "1-100 Kas");
    EXPECT_EQ(dumpAll().mid(dumpAll().indexOf("penghubung")), others);

    // A code that no set has changes nothing; the code is a value, never SQL.
    const QStringList before = dumpAll();
    LoadAccountTemplates(db(), QStringLiteral("' OR '1'='1"));
    LoadAccountTemplates(db(), QString());
    EXPECT_EQ(dumpAll(), before);
}

TEST_F(AccountTemplatesTest, AFailureChangesNothing)
{
    LoadAccountTemplates(db(), QStringLiteral("01"));
    folder->exec("UPDATE coa SET saldo = 5");  // a loaded database in use
    folder->exec("CREATE TRIGGER tolak BEFORE INSERT ON TBL_GROUP BEGIN SELECT RAISE(ABORT, 'ditolak'); END");
    const QStringList before = dumpAll();
    EXPECT_THROW(LoadAccountTemplates(db(), QStringLiteral("01")), DbError);
    EXPECT_EQ(dumpAll(), before);
    EXPECT_FALSE(db()->inTransaction());
}

TEST_F(AccountTemplatesTest, TheShippedTemplateFillsEveryTable)
{
    EXPECT_EQ(FirstTemplateCode(db()), "01");
    LoadAccountTemplates(db(), FirstTemplateCode(db()));
    for (const QString& t : kTables) {
        EXPECT_EQ(
            folder->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt(),
            folder->scalar(QStringLiteral("SELECT count(*) FROM %1_template WHERE kodecoa = '01'").arg(t)).toInt())
            << t.toStdString();
    }
}

}  // namespace
