#include <gtest/gtest.h>

#include "core/Password.h"

namespace {

TEST(MixChars, ShiftsOddPositionsDownAndEvenPositionsUp)
{
    EXPECT_EQ(MixChars(QString()), QString());
    EXPECT_EQ(UnmixChars(QString()), QString());
    const QString one = MixChars(QStringLiteral("a"));
    ASSERT_EQ(one.size(), 1);
    EXPECT_LT(one.at(0).unicode(), u'a');
    EXPECT_GT(UnmixChars(QStringLiteral("a")).at(0).unicode(), u'a');
    const QString two = MixChars(QStringLiteral("aa"));
    EXPECT_LT(two.at(0).unicode(), u'a');
    EXPECT_GT(two.at(1).unicode(), u'a');
}

TEST(MixChars, EveryPrintablePasswordComesBackUnchanged)
{
    // All of printable ASCII, cut into passwords of up to 12 characters at both parities.
    QString printable;
    for (char16_t c = 0x20; c <= 0x7E; ++c) printable += QChar(c);
    for (int start = 0; start < 2; ++start)
        for (int i = start; i < printable.size(); i += 12) {
            const QString pw = printable.mid(i, 12);
            const QString mixed = MixChars(pw);
            EXPECT_EQ(mixed.size(), pw.size());
            EXPECT_NE(mixed, pw);
            EXPECT_EQ(UnmixChars(mixed), pw) << pw.toStdString();
        }
    // The ends of the single-byte range wrap round instead of being lost.
    const QString edges = QString::fromLatin1("\x01\xFF\xFE\x02");
    EXPECT_EQ(UnmixChars(MixChars(edges)), edges);
}

TEST(MixChars, CaseMattersAndCharactersWithoutASingleByteCodeAreLost)
{
    EXPECT_NE(MixChars(QStringLiteral("Kasir")), MixChars(QStringLiteral("kasir")));
    const QString euro = QStringLiteral("ab\u20AC");
    EXPECT_NE(UnmixChars(MixChars(euro)), euro);
    EXPECT_EQ(UnmixChars(MixChars(euro)), QStringLiteral("ab?"));
}

TEST(PasswordCharsAllowed, OnlyPrintableAscii)
{
    struct Case {
        QString text;
        bool allowed;
    };
    const Case cases[] = {
        {QStringLiteral("rahasia"), true},    {QStringLiteral(" A~z0!"), true}, {QString(), true},
        {QStringLiteral("p\u00E4ss"), false},  // a-umlaut
        {QStringLiteral("ab\u20AC"), false},  // euro sign
        {QStringLiteral("tab\there"), false}, {QString(QChar(0x7F)), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PasswordCharsAllowed(c.text), c.allowed) << c.text.toStdString();
}

TEST(VerifyUserPassword, AcceptsHashedAndOlderRowsAndRefusesWrongOnes)
{
    const QString hash = HashUserPassword(QStringLiteral("rahasia"));
    EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$")));
    EXPECT_NE(HashUserPassword(QStringLiteral("rahasia")), hash);  // salted
    EXPECT_TRUE(VerifyUserPassword(hash, QStringLiteral("rahasia")));
    EXPECT_TRUE(VerifyUserPassword(hash, QStringLiteral("  rahasia ")));
    EXPECT_FALSE(VerifyUserPassword(hash, QStringLiteral("Rahasia")));
    EXPECT_FALSE(VerifyUserPassword(hash, QString()));
    // Blanks never match, not even a row that holds no password at all.
    for (const QString& stored : {QString(), QString(QStringLiteral("")), MixChars(QStringLiteral("   "))})
        for (const QString& typed : {QString(), QStringLiteral(" "), QStringLiteral("    ")})
            EXPECT_FALSE(VerifyUserPassword(stored, typed)) << stored.toStdString() << "/" << typed.toStdString();
    EXPECT_THROW(HashUserPassword(QStringLiteral("  ")), std::invalid_argument);

    const QString older = MixChars(QStringLiteral("kasir1"));
    EXPECT_TRUE(VerifyUserPassword(older, QStringLiteral("kasir1")));
    EXPECT_TRUE(VerifyUserPassword(older, QStringLiteral(" kasir1  ")));
    EXPECT_FALSE(VerifyUserPassword(older, QStringLiteral("KASIR1")));
    EXPECT_FALSE(VerifyUserPassword(older, QStringLiteral("kasir")));
    // An older row whose password itself begins with a blank never matches a trimmed entry.
    EXPECT_FALSE(VerifyUserPassword(MixChars(QStringLiteral(" x")), QStringLiteral(" x")));
    // A hash made elsewhere with the same library (the first user of a new database).
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$t4MopOYyYCXImHGQkVNyfQ$"
                                                  "ve6CBeefdHBPVvaCLOt6qidyIATHIGdhfphRk30qnbg"),
                                   QStringLiteral("admin")));
}

}  // namespace
