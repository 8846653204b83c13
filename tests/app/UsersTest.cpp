#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "app/EditHakAkses.h"
#include "app/UbahPassword.h"
#include "app/frmtambah2.h"
#include "core/AccessRights.h"
#include "core/GlobalSettings.h"
#include "core/Password.h"
#include "core/UserStore.h"
#include "support/ProgramFolder.h"
#include "ui/CleanText.h"
#include "ui/Windows.h"

namespace {

const QString kPesan = QStringLiteral("Pesan");

class UsersTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::reset();
        signIn(QStringLiteral("ADMIN"));  // the first user: every right, no restriction
    }
    // The user the windows give rights as, named as the login stores him.
    static void signIn(const QString& name) { GlobalSettings::instance().Text2 = name; }
    void TearDown() override
    {
        Windows::closeAll();
        GlobalSettings::reset();
        ProgramFolderTest::TearDown();
    }
    MessageRecorder& msgs() { return folder->messages(); }
    // The one box shown since the last check; clears the record.
    void expectBox(const QString& text, MsgIcon icon = MsgIcon::None, const QString& title = kPesan)
    {
        ASSERT_EQ(msgs().boxes.size(), 1u) << msgs().texts().join(" | ").toStdString();
        EXPECT_EQ(msgs().boxes.front().text, text);
        EXPECT_EQ(msgs().boxes.front().title, title);
        EXPECT_EQ(msgs().boxes.front().icon, icon);
        msgs().clear();
    }
    int count(const QString& sql, const QVariantList& params = {}) { return folder->scalar(sql, params).toInt(); }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    template <class W> static W* open()
    {
        W* w = Windows::show<W>();
        QApplication::setActiveWindow(w);
        return w;
    }
    static void fill(frmtambah2* w, const QString& name, const QString& id, const QString& p1, const QString& p2)
    {
        w->txtuser->setText(name);
        w->txtid->setText(id);
        w->baru1->setText(p1);
        w->baru2->setText(p2);
    }
};

TEST(AccessRightsMap, EveryRightHasACaptionAndTheMenuRightsATarget)
{
    const QStringList captions = AccessRights::captions();
    ASSERT_EQ(captions.size(), AccessRights::kCount);
    EXPECT_EQ(captions.at(11), QStringLiteral("Transaksi Penjualan "));
    EXPECT_EQ(captions.at(21), QStringLiteral("Tidak boleh Merubah Harga (Page Up)"));
    QStringList all;
    for (int pos = 1; pos <= 19; ++pos) {
        EXPECT_FALSE(AccessRights::menuTargets(pos).isEmpty()) << pos;
        all += AccessRights::menuTargets(pos);
    }
    EXPECT_EQ(all.removeDuplicates(), 0);
    EXPECT_EQ(AccessRights::menuTargets(10),
              QStringList({QStringLiteral("cmdLaporanHarian"), QStringLiteral("cmdLaporanManajemen")}));
    for (int pos : {0, 20, 21, 22, 23}) EXPECT_TRUE(AccessRights::menuTargets(pos).isEmpty()) << pos;
}

TEST(RightsFlagsFormat, BoxesAndFlagsConvertBothWays)
{
    QList<bool> boxes(22, false);
    boxes[0] = boxes[11] = boxes[21] = true;
    EXPECT_EQ(UserStore::RightsFlagsFrom(boxes), QStringLiteral("1000000000010000000001"));
    EXPECT_EQ(UserStore::RightsFromFlags(QStringLiteral("0101")),
              QList<bool>({false, true, false, true}) + QList<bool>(18, true));  // beyond the end grants
    EXPECT_EQ(UserStore::MergeRightsFlags(QStringLiteral("11111111111111111111110"), QList<bool>(22, false)),
              QStringLiteral("00000000000000000000000"));
}

TEST(RightsGiving, OnlyWhatTheGiverHoldsMayBeGivenOrTakenAway)
{
    // Positions 1 to 19 are held when granted ("1" or beyond the end), 20 to 23 when the
    // restriction is lifted ("0" only).
    const QString none = QStringLiteral("0000000000000000000111");
    struct Case {
        const char* giver;
        const char* current;
        const char* proposed;
        int refused;
    };
    const Case cases[] = {
        {"0000000000010000100111", "0000000000000000000111", "0000000000010000000111", 0},  // a held right
        {"0000000000010000100111", "0000000000000000000111", "0000100000010000000111", 5},  // an unheld one
        {"0000000000010000100111", "1111111111111111111111", "0000000000000000000111", 1},  // taking an unheld one
        {"0000000000010000100111", "0000000000010000000111", "0000000000000000000111", 0},  // taking a held one
        {"0000000000010000100111", "0000000000000000000011", "0000000000000000000111", 20},  // restricting
        {"0000000000010000100111", "1111111111111111111000", "1111111111111111111000", 0},  // kept as it was
        {"0000000000010000100111", "0000000000000000000111", "0000000000000000000011", 20},  // lifting
        {"0000000000010000100111", "0000000000000000000111", "00000000000000000001110", 23},
        {"0000000000010000100111", "0000000000000000000111", "00000000000", 13},  // beyond the end grants
        {"1111111111111111111000", "0000000000000000000111", "1111111111111111111000", 0},
        {"1111", "0000000000000000000111", "1111111111111111111000", 20},  // short: restrictions kept
        {"1111", "1", "1111111111111111111111", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.giver) + " " + c.current + " " + c.proposed);
        EXPECT_EQ(
            AccessRights::firstNotGivable(QLatin1String(c.giver), QLatin1String(c.current), QLatin1String(c.proposed)),
            c.refused);
    }
    // One's own rights: nothing may be added, whatever he holds taken away.
    const QString own = QStringLiteral("0000000000010000100111");
    EXPECT_EQ(AccessRights::firstNotGivable(own, own, QStringLiteral("0000000000010000100011")), 20);
    EXPECT_EQ(AccessRights::firstNotGivable(own, own, none), 0);

    EXPECT_EQ(AccessRights::refusalMessage(5),
              QStringLiteral("Anda tidak berhak memberikan hak akses \"Melihat Daftar Barang\" !"));
    EXPECT_EQ(AccessRights::refusalMessage(17),
              QStringLiteral("Anda tidak berhak memberikan hak akses \"Edit Password\" !"));
    EXPECT_EQ(AccessRights::refusalMessage(22),
              QStringLiteral("Anda tidak berhak melepas batasan \"Tidak boleh Merubah Harga (Page Up)\" !"));
    EXPECT_EQ(AccessRights::refusalMessage(23),
              QStringLiteral("Anda tidak berhak melepas batasan \"Tidak Boleh NonAktif Fastkey\" !"));
    EXPECT_EQ(AccessRights::refusalMessage(5, false),
              QStringLiteral("Anda tidak berhak mencabut hak akses \"Melihat Daftar Barang\" !"));
    EXPECT_EQ(AccessRights::refusalMessage(20, false),
              QStringLiteral("Anda tidak berhak memasang batasan \"Tidak boleh Merubah Harga Jual\" !"));
}

TEST_F(UsersTest, AddUserRefusesIncompleteOrConflictingEntriesInOrder)
{
    auto* w = open<frmtambah2>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tambah User (kasir)"));
    EXPECT_EQ(w->findChild<QCheckBox*>(QStringLiteral("Check1(21)")), w->Check1[21]);

    w->Command1->click();
    expectBox(QStringLiteral("Data harus dilengkapi !"), MsgIcon::Information);
    EXPECT_EQ(w->focusWidget(), w->txtuser);

    fill(w, QStringLiteral("Budi"), QStringLiteral("02"), QStringLiteral("   "), QStringLiteral("   "));
    w->Command1->click();
    expectBox(QStringLiteral("Data harus dilengkapi !"), MsgIcon::Information);

    fill(w, QStringLiteral("Budi"), QStringLiteral("02"), QStringLiteral("abc"), QStringLiteral("ABC"));
    w->Command1->click();
    expectBox(QStringLiteral("Ulangi pengisian password !"));
    EXPECT_TRUE(w->baru1->text().isEmpty());
    EXPECT_TRUE(w->baru2->text().isEmpty());
    EXPECT_EQ(w->focusWidget(), w->baru1);

    fill(w, QStringLiteral("Budi"), QStringLiteral("02"), QStringLiteral("p\u00E4ss"), QStringLiteral("p\u00E4ss"));
    w->Command1->click();
    expectBox(PasswordCharsMessage());
    EXPECT_TRUE(w->baru1->text().isEmpty());

    // The first user of the database is ADMIN with id 01.
    fill(w, QStringLiteral("  admin "), QStringLiteral("02"), QStringLiteral("abc"), QStringLiteral("abc"));
    w->Command1->click();
    expectBox(QStringLiteral("User tersebut sudah terdaftar. Cari yang lain ! "));
    EXPECT_EQ(w->focusWidget(), w->txtuser);

    fill(w, QStringLiteral("Budi"), QStringLiteral("01"), QStringLiteral("abc"), QStringLiteral("abc"));
    w->Command1->click();
    expectBox(QStringLiteral("User ID sudah dipakai. Cari yang lain ! "));
    EXPECT_EQ(w->focusWidget(), w->txtid);

    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM user1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hitung")), 1);
}

TEST_F(UsersTest, SavedUserHasItsRightsAHashedPasswordAndOneCounterRow)
{
    QPointer<frmtambah2> w = open<frmtambah2>();
    EXPECT_EQ(TextLength(w->txtuser), 20);
    EXPECT_EQ(TextLength(w->txtid), 2);
    EXPECT_EQ(TextLength(w->baru1), 12);
    EXPECT_EQ(w->baru2->echoMode(), QLineEdit::Password);
    fill(w, QStringLiteral(" Budi "), QStringLiteral("02"), QStringLiteral("rahasia12345"),
         QStringLiteral("rahasia12345"));
    w->Check1[0]->setChecked(true);
    w->Check1[11]->setChecked(true);
    w->Check1[21]->setChecked(true);
    w->Command1->click();
    EXPECT_TRUE(msgs().boxes.empty()) << msgs().texts().join(" | ").toStdString();
    flushDeletes();
    EXPECT_TRUE(w.isNull());

    ConnectionPtr db = folder->db();
    Statement st(*db,
                 QStringLiteral("SELECT \"User\", user_id, Password, Flag, kelompok FROM user1 WHERE user_id = '02'"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(Connection::columnValue(st.get(), 0).toString(), QStringLiteral("Budi"));
    EXPECT_EQ(Connection::columnValue(st.get(), 1).toString(), QStringLiteral("02"));
    const QString stored = Connection::columnValue(st.get(), 2).toString();
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$")));
    EXPECT_TRUE(VerifyUserPassword(stored, QStringLiteral("rahasia12345")));
    EXPECT_FALSE(VerifyUserPassword(stored, QStringLiteral("rahasia1234")));
    EXPECT_EQ(Connection::columnValue(st.get(), 3).toString(), QStringLiteral("1000000000010000000001"));
    EXPECT_EQ(Connection::columnValue(st.get(), 4).toString(), QStringLiteral("r"));
    EXPECT_FALSE(st.step());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hitung WHERE user_id = '02'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ST + RN + PN FROM hitung WHERE user_id = '02'")), 0);

    // The same name in another case, or the same id, is refused on the next window too.
    auto* again = open<frmtambah2>();
    fill(again, QStringLiteral("BUDI"), QStringLiteral("03"), QStringLiteral("x"), QStringLiteral("x"));
    again->Command1->click();
    expectBox(QStringLiteral("User tersebut sudah terdaftar. Cari yang lain ! "));
}

TEST_F(UsersTest, ALeftOverCounterRowIsReusedAndIdsCompareTrimmed)
{
    EXPECT_EQ(UserStore::AddUser(folder->db(), QStringLiteral("ADMIN"), QStringLiteral("Siti"), QStringLiteral(" 01 "),
                                 QStringLiteral("pw"), QString(22, QLatin1Char('1'))),
              UserStore::AddResult::IdTaken);
    folder->exec(QStringLiteral("INSERT INTO hitung (user_id, ST, RN, PN) VALUES ('03', 7, 2, 1)"));
    EXPECT_EQ(UserStore::AddUser(folder->db(), QStringLiteral("ADMIN"), QStringLiteral("Siti"), QStringLiteral("03 "),
                                 QStringLiteral("pw"), QString(22, QLatin1Char('1'))),
              UserStore::AddResult::Added);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hitung WHERE user_id = '03'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ST FROM hitung WHERE user_id = '03'")), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM user1 WHERE user_id = '03'")), 1);
}

TEST_F(UsersTest, CekSemuaDecidesByItsCaption)
{
    auto* w = open<frmtambah2>();
    EXPECT_EQ(w->Command2->text(), QStringLiteral("Cek Semua"));
    for (QCheckBox* b : w->Check1) EXPECT_FALSE(b->isChecked());
    w->Command2->click();
    EXPECT_EQ(w->Command2->text(), QStringLiteral("Un-Cek Semua"));
    EXPECT_EQ(w->rightsFlags(), QString(22, QLatin1Char('1')));
    w->Command2->click();
    EXPECT_EQ(w->Command2->text(), QStringLiteral("Cek Semua"));
    EXPECT_EQ(w->rightsFlags(), QString(22, QLatin1Char('0')));
}

TEST_F(UsersTest, EnterMovesOnAndTheRepeatedPasswordIsCompared)
{
    auto* w = open<frmtambah2>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, kHangMs));
    w->txtuser->setFocus();
    QTest::keyClick(w->txtuser, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->txtid);
    w->baru1->setText(QStringLiteral("abc"));
    w->baru2->setText(QStringLiteral("abC"));
    w->baru2->setFocus();
    QTest::keyClick(w->baru2, Qt::Key_Return);
    expectBox(QStringLiteral("Harus sama dengan password sebelumnya !"));
    EXPECT_TRUE(w->baru2->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->baru2);
    w->baru2->setText(QStringLiteral("abc"));
    QTest::keyClick(w->baru2, Qt::Key_Return);
    EXPECT_TRUE(msgs().boxes.empty());
    EXPECT_NE(QApplication::focusWidget(), w->baru2);
}

TEST_F(UsersTest, UserButtonsShowOnlyWithoutIntegratedMode)
{
    GlobalSettings::instance().IntegratedMode = true;
    auto* w = open<UbahPassword>();
    EXPECT_TRUE(w->Command3->isHidden());
    EXPECT_TRUE(w->Command4->isHidden());
    EXPECT_FALSE(w->Command1->isHidden());
    Windows::closeAll();

    GlobalSettings::instance().IntegratedMode = false;
    w = open<UbahPassword>();
    EXPECT_FALSE(w->Command3->isHidden());
    EXPECT_FALSE(w->Command4->isHidden());
    w->Command3->click();
    ASSERT_NE(Windows::find<frmtambah2>(), nullptr);
    EXPECT_TRUE(Windows::find<frmtambah2>()->isVisible());
    w->Command4->click();
    ASSERT_NE(Windows::find<EditHakAkses>(), nullptr);
}

TEST_F(UsersTest, ChangePasswordChecksThePresentOneAndStoresAHash)
{
    QPointer<UbahPassword> w = open<UbahPassword>();
    auto fillAll = [&](const QString& user, const QString& old, const QString& n1, const QString& n2) {
        w->txtuser->setText(user);
        w->txtPassword->setText(old);
        w->baru1->setText(n1);
        w->baru2->setText(n2);
    };
    fillAll(QStringLiteral("ADMIN"), QString(), QStringLiteral("baru123"), QStringLiteral("baru123"));
    w->Command1->click();
    expectBox(QStringLiteral("User dan Password harus diisi !"), MsgIcon::Information);
    EXPECT_EQ(w->focusWidget(), w->txtuser);

    fillAll(QStringLiteral("ADMIN"), QStringLiteral("admin"), QStringLiteral("baru123"), QStringLiteral("baru124"));
    w->Command1->click();
    expectBox(QStringLiteral("Ulangi pengisian password baru !"));
    EXPECT_TRUE(w->baru1->text().isEmpty() && w->baru2->text().isEmpty());

    fillAll(QStringLiteral("NOBODY"), QStringLiteral("admin"), QStringLiteral("baru123"), QStringLiteral("baru123"));
    w->Command1->click();
    expectBox(QStringLiteral("User tidak terdaftar ! "));

    fillAll(QStringLiteral("ADMIN"), QStringLiteral("Admin"), QStringLiteral("baru123"), QStringLiteral("baru123"));
    w->Command1->click();
    expectBox(QStringLiteral("Password salah ! "));
    EXPECT_EQ(w->focusWidget(), w->txtPassword);

    fillAll(QStringLiteral(" admin "), QStringLiteral(" admin"), QStringLiteral("baru123"), QStringLiteral("baru123"));
    w->Command1->click();
    EXPECT_TRUE(msgs().boxes.empty()) << msgs().texts().join(" | ").toStdString();
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    const QString stored
        = folder->scalar(QStringLiteral("SELECT Password FROM user1 WHERE \"User\" = 'ADMIN'")).toString();
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$")));
    EXPECT_TRUE(VerifyUserPassword(stored, QStringLiteral("baru123")));
    EXPECT_FALSE(VerifyUserPassword(stored, QStringLiteral("admin")));
}

TEST_F(UsersTest, AnOlderPasswordRowIsReplacedByAHashWhenChanged)
{
    folder->exec(
        QStringLiteral("INSERT INTO user1 (\"User\", user_id, Password, Flag, kelompok) VALUES (?, ?, ?, ?, 'r')"),
        {QStringLiteral("LAMA"), QStringLiteral("05"), MixChars(QStringLiteral("lama")),
         QString(22, QLatin1Char('1'))});
    const ConnectionPtr db = folder->db();
    EXPECT_EQ(UserStore::ChangePassword(db, QStringLiteral("lama"), QStringLiteral("LAMA"), QStringLiteral("x")),
              UserStore::ChangeResult::WrongPassword);
    EXPECT_EQ(UserStore::ChangePassword(db, QStringLiteral("lama"), QStringLiteral("lama"), QStringLiteral("baru")),
              UserStore::ChangeResult::Changed);
    const QString stored = folder->scalar(QStringLiteral("SELECT Password FROM user1 WHERE user_id = '05'")).toString();
    EXPECT_TRUE(VerifyUserPassword(stored, QStringLiteral("baru")));
    EXPECT_FALSE(VerifyUserPassword(stored, QStringLiteral("lama")));
}

TEST_F(UsersTest, ABlankPasswordIsNeverStored)
{
    const ConnectionPtr db = folder->db();
    const QString before
        = folder->scalar(QStringLiteral("SELECT Password FROM user1 WHERE \"User\" = 'ADMIN'")).toString();
    for (const QString& blank : {QString(), QStringLiteral(" "), QStringLiteral("    ")}) {
        SCOPED_TRACE(blank.toStdString());
        EXPECT_EQ(UserStore::ChangePassword(db, QStringLiteral("ADMIN"), QStringLiteral("admin"), blank),
                  UserStore::ChangeResult::BlankPassword);
        EXPECT_EQ(UserStore::AddUser(db, QStringLiteral("ADMIN"), QStringLiteral("Kosong"), QStringLiteral("09"), blank,
                                     QString(22, QLatin1Char('1'))),
                  UserStore::AddResult::BlankPassword);
    }
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT Password FROM user1 WHERE \"User\" = 'ADMIN'")).toString(), before);
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT count(*) FROM user1 WHERE user_id = '09'")).toInt(), 0);

    // The window refuses blanks as an empty box, new and old alike.
    QPointer<UbahPassword> w = open<UbahPassword>();
    w->txtuser->setText(QStringLiteral("ADMIN"));
    w->txtPassword->setText(QStringLiteral("admin"));
    w->baru1->setText(QStringLiteral("   "));
    w->baru2->setText(QStringLiteral("   "));
    w->Command1->click();
    expectBox(QStringLiteral("User dan Password harus diisi !"), MsgIcon::Information);
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT Password FROM user1 WHERE \"User\" = 'ADMIN'")).toString(), before);
}

TEST_F(UsersTest, RightsEditorSavesTheTwentyTwoRightsOfTheChosenCashier)
{
    const QString rina = QStringLiteral("11110111111111111111110");  // 23 characters
    folder->exec(QStringLiteral("INSERT INTO user1 (\"User\", user_id, Password, Flag, kelompok) VALUES "
                                "('SITI', '06', 'x', '1111', 'r'), ('RINA', '07', 'x', ?, 'r'), "
                                "('BOSS', '08', 'x', '1', 'a')"),
                 {rina});
    QPointer<EditHakAkses> w = open<EditHakAkses>();
    ASSERT_EQ(w->cboUser->count(), 3);  // cashiers only
    EXPECT_EQ(w->cboUser->currentIndex(), -1);
    w->Command1->click();
    expectBox(QStringLiteral("Pilih user dahulu !"));

    w->cboUser->setCurrentIndex(w->cboUser->findText(QStringLiteral("SITI")));
    for (QCheckBox* b : w->Check1) EXPECT_TRUE(b->isChecked());  // beyond the end grants
    w->Check1[11]->setChecked(false);
    w->Command1->click();
    EXPECT_TRUE(msgs().boxes.empty());
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT Flag FROM user1 WHERE \"User\" = 'SITI'")).toString(),
              QStringLiteral("1111111111101111111111"));

    w = open<EditHakAkses>();
    w->cboUser->setCurrentIndex(w->cboUser->findText(QStringLiteral("RINA")));
    EXPECT_FALSE(w->Check1[4]->isChecked());
    EXPECT_TRUE(w->Check1[21]->isChecked());
    w->Command1->click();
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT Flag FROM user1 WHERE \"User\" = 'RINA'")).toString(), rina);
}

// A cashier holding only two rights, "Transaksi Penjualan " (12) and "Edit Password " (17),
// with the sales screen's restrictions kept. Through "Ubah Password" he reaches both user
// windows; what he may not give is refused naming the right, and nothing is written.
class TwoRightsCashier : public UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        folder->exec(QStringLiteral("INSERT INTO user1 (\"User\", user_id, Password, Flag, kelompok) VALUES "
                                    "('KASIR', '02', 'x', ?, 'r'), ('SITI', '03', 'x', ?, 'r'), "
                                    "('RINA', '04', 'x', ?, 'r')"),
                     {kKasir, kAll, kNone});
        signIn(QStringLiteral("kasir "));
    }
    QString flagsOf(const char* name)
    {
        return folder->scalar(QStringLiteral("SELECT Flag FROM user1 WHERE \"User\" = ?"), {QLatin1String(name)})
            .toString();
    }
    EditHakAkses* editorFor(const char* name)
    {
        auto* w = open<EditHakAkses>();
        w->cboUser->setCurrentIndex(w->cboUser->findText(QLatin1String(name)));
        return w;
    }
    static void check(const RightsBoxArray& boxes, const QString& flags)
    {
        SetRightsChecked(boxes, UserStore::RightsFromFlags(flags));
    }

    const QString kKasir = QStringLiteral("0000000000010000100111");
    const QString kAll = QStringLiteral("1111111111111111111111");
    const QString kNone = QStringLiteral("0000000000000000000111");
};

TEST_F(TwoRightsCashier, AddsAUserWithTheRightsHeHoldsOnly)
{
    auto* w = open<frmtambah2>();
    fill(w, QStringLiteral("Budi"), QStringLiteral("05"), QStringLiteral("abc"), QStringLiteral("abc"));
    struct Case {
        QString flags;
        QString refusal;
        int box;
    };
    const Case refused[] = {
        {QStringLiteral("0000100000010000000111"),
         QStringLiteral("Anda tidak berhak memberikan hak akses \"Melihat Daftar Barang\" !"), 4},
        {QString(22, QLatin1Char('1')), QStringLiteral("Anda tidak berhak memberikan hak akses \"Menu File\" !"), 0},
        {QStringLiteral("0000000000010000100101"),
         QStringLiteral("Anda tidak berhak melepas batasan \"Tidak boleh Merubah Diskon\" !"), 20},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.flags.toStdString());
        check(w->Check1, c.flags);
        w->Command1->click();
        expectBox(c.refusal);
        EXPECT_EQ(w->focusWidget(), w->Check1[c.box]);
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM user1 WHERE user_id = '05'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hitung WHERE user_id = '05'")), 0);

    check(w->Check1, QStringLiteral("0000000000010000000111"));
    w->Command1->click();
    EXPECT_TRUE(msgs().boxes.empty()) << msgs().texts().join(" | ").toStdString();
    EXPECT_EQ(flagsOf("Budi"), QStringLiteral("0000000000010000000111"));
}

TEST_F(TwoRightsCashier, ChangesOthersOnlyInTheRightsHeHolds)
{
    QPointer<EditHakAkses> w = editorFor("RINA");
    w->Check1[4]->setChecked(true);
    w->Command1->click();
    expectBox(QStringLiteral("Anda tidak berhak memberikan hak akses \"Melihat Daftar Barang\" !"));
    EXPECT_EQ(w->focusWidget(), w->Check1[4]);
    w->Check1[4]->setChecked(false);
    w->Check1[19]->setChecked(false);
    w->Command1->click();
    expectBox(QStringLiteral("Anda tidak berhak melepas batasan \"Tidak boleh Merubah Harga Jual\" !"));
    EXPECT_EQ(flagsOf("RINA"), kNone);

    w->Check1[19]->setChecked(true);
    w->Check1[16]->setChecked(true);
    w->Command1->click();
    EXPECT_TRUE(msgs().boxes.empty()) << msgs().texts().join(" | ").toStdString();
    EXPECT_EQ(flagsOf("RINA"), QStringLiteral("0000000000000000100111"));
    flushDeletes();
    EXPECT_TRUE(w.isNull());

    // SITI keeps the rights KASIR lacks: taking one away is refused as giving it would be;
    // and as she holds rights he lacks, not even one he holds may he take from her.
    w = editorFor("SITI");
    w->Check1[0]->setChecked(false);
    w->Check1[16]->setChecked(false);
    w->Command1->click();
    expectBox(QStringLiteral("Anda tidak berhak mencabut hak akses \"Menu File\" !"));
    EXPECT_EQ(w->focusWidget(), w->Check1[0]);
    EXPECT_EQ(flagsOf("SITI"), kAll);
    w->Check1[0]->setChecked(true);
    w->Command1->click();
    expectBox(QStringLiteral("User ini mempunyai hak akses \"Menu File\" yang tidak Anda miliki. Anda tidak berhak "
                             "mengubah hak aksesnya !"));
    EXPECT_EQ(flagsOf("SITI"), kAll);
}

// A delegated user manager (only "Lain-lain " and "Edit Password ") changes only users
// whose rights lie within his own: he cannot take user management from the owner nor
// from anyone who holds more than he does; and the last holder of a right keeps it.
TEST_F(TwoRightsCashier, AUserManagerChangesOnlyUsersWithinHisRightsAndTheLastHolderKeepsARight)
{
    const QString manager = QStringLiteral("0000000000000001100111");
    folder->exec(QStringLiteral("INSERT INTO user1 (\"User\", user_id, Password, Flag, kelompok) VALUES "
                                "('PASS', '05', 'x', ?, 'r')"),
                 {manager});
    signIn(QStringLiteral("PASS"));
    const ConnectionPtr db = folder->db();
    const auto row = [&](const char* name) {
        return folder->scalar(QStringLiteral("SELECT rowid FROM user1 WHERE \"User\" = ?"), {QLatin1String(name)})
            .toLongLong();
    };
    const QString admin = flagsOf("ADMIN");
    struct Case {
        const char* user;
        QString proposed;
        UserStore::RightsResult result;
        int refused;
    } cases[] = {
        // Taking 16 and 17, both his own, from the owner and from SITI.
        {"ADMIN", QStringLiteral("1111111111111110011000"), UserStore::RightsResult::HeldBeyondGiver, 1},
        {"SITI", QStringLiteral("1111111111111110011111"), UserStore::RightsResult::HeldBeyondGiver, 1},
        // KASIR holds "Transaksi Penjualan ", which PASS lacks.
        {"KASIR", QStringLiteral("0000000000010000000111"), UserStore::RightsResult::HeldBeyondGiver, 12},
        // RINA holds nothing beyond him: he may give her what he holds.
        {"RINA", QStringLiteral("0000000000000001000111"), UserStore::RightsResult::Stored, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        const QString before = flagsOf(c.user);
        int refused = 0;
        EXPECT_EQ(UserStore::SetRightsFlags(db, QStringLiteral("PASS"), row(c.user), c.proposed, &refused), c.result);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(flagsOf(c.user), c.result == UserStore::RightsResult::Stored ? c.proposed : before);
    }
    EXPECT_EQ(flagsOf("ADMIN"), admin);

    // The window tells it.
    QPointer<EditHakAkses> w = editorFor("ADMIN");
    w->Check1[15]->setChecked(false);
    w->Check1[16]->setChecked(false);
    w->Command1->click();
    expectBox(QStringLiteral("User ini mempunyai hak akses \"Menu File\" yang tidak Anda miliki. Anda tidak berhak "
                             "mengubah hak aksesnya !"));
    EXPECT_EQ(flagsOf("ADMIN"), admin);
    Windows::closeAll();
    flushDeletes();

    // "Reset " is held by ADMIN and SITI: SITI may lose it, ADMIN then keeps it, even
    // against himself.
    signIn(QStringLiteral("ADMIN"));
    int refused = 0;
    EXPECT_EQ(
        UserStore::SetRightsFlags(db, QStringLiteral("ADMIN"), row("SITI"), QStringLiteral("1111111111111111110111")),
        UserStore::RightsResult::Stored);
    EXPECT_EQ(UserStore::SetRightsFlags(db, QStringLiteral("ADMIN"), row("ADMIN"),
                                        QStringLiteral("1111111111111111110000"), &refused),
              UserStore::RightsResult::LastHolder);
    EXPECT_EQ(refused, 19);
    w = editorFor("ADMIN");
    w->Check1[18]->setChecked(false);
    w->Command1->click();
    expectBox(QStringLiteral("Harus tetap ada user yang mempunyai hak akses \"Reset\" !"));
    EXPECT_EQ(w->focusWidget(), w->Check1[18]);
    EXPECT_EQ(flagsOf("ADMIN"), admin);
}

// The user who may only change passwords cannot strip ADMIN, nor give or take anyone a
// right beyond his own; the last cashier who reaches user management keeps it.
TEST_F(TwoRightsCashier, NoChangeLocksTheShopOutOfUserManagement)
{
    folder->exec(QStringLiteral("INSERT INTO user1 (\"User\", user_id, Password, Flag, kelompok) VALUES "
                                "('PASS', '05', 'x', '0000000000000000100111', 'r')"));
    signIn(QStringLiteral("PASS"));
    const ConnectionPtr db = folder->db();
    const qint64 adminRow = folder->scalar(QStringLiteral("SELECT rowid FROM user1 WHERE user_id = '01'")).toLongLong();
    const qint64 rinaRow = folder->scalar(QStringLiteral("SELECT rowid FROM user1 WHERE user_id = '04'")).toLongLong();
    int refused = 0;
    EXPECT_EQ(UserStore::SetRightsFlags(db, QStringLiteral("PASS"), adminRow, QStringLiteral("00000000000000000000001"),
                                        &refused),
              UserStore::RightsResult::RightNotGivable);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(UserStore::SetRightsFlags(db, QStringLiteral("PASS"), rinaRow, QStringLiteral("0000100000000000100111"),
                                        &refused),
              UserStore::RightsResult::RightNotGivable);
    EXPECT_EQ(refused, 5);
    EXPECT_EQ(flagsOf("ADMIN"), QStringLiteral("1111111111111111111000"));
    EXPECT_EQ(flagsOf("RINA"), kNone);

    QPointer<EditHakAkses> w = editorFor("ADMIN");
    check(w->Check1, kNone);
    w->Command1->click();
    expectBox(QStringLiteral("Anda tidak berhak mencabut hak akses \"Menu File\" !"));
    EXPECT_EQ(flagsOf("ADMIN"), QStringLiteral("1111111111111111111000"));
    Windows::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // ADMIN and SITI, who holds all he does, reach user management: one may lose it (by
    // the other's hand: nobody takes it from himself), the last may not.
    const QString siti = QStringLiteral("1111111111111111111000");
    folder->exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE \"User\" = 'SITI'"), {siti});
    EXPECT_EQ(UserStore::SetRightsFlags(db, QStringLiteral("SITI"), adminRow, QStringLiteral("1111111111111111011000")),
              UserStore::RightsResult::Stored);
    signIn(QStringLiteral("ADMIN"));
    w = editorFor("SITI");
    w->Check1[15]->setChecked(false);  // "Lain-lain": the tab of "Ubah Password"
    w->Command1->click();
    expectBox(QStringLiteral("Harus tetap ada user yang berhak membuka \"Lain-lain\" dan \"Edit Password\" !"));
    EXPECT_EQ(flagsOf("SITI"), siti);
    EXPECT_TRUE(w);
}

// The owner never takes "Lain-lain " or "Edit Password " from himself, even while SITI
// holds them too: a manager holding less than he does could not give them back to him.
TEST_F(TwoRightsCashier, NobodyTakesHisOwnUserManagementAway)
{
    signIn(QStringLiteral("ADMIN"));
    const QString admin = flagsOf("ADMIN");
    const qint64 adminRow = folder->scalar(QStringLiteral("SELECT rowid FROM user1 WHERE user_id = '01'")).toLongLong();
    const struct {
        std::vector<int> unticked;  // boxes, 0-based
        int refused;  // position named
        const char* caption;
    } cases[] = {
        {{15}, 16, "Lain-lain"},
        {{16}, 17, "Edit Password"},
        {{15, 16}, 16, "Lain-lain"},
        {{0, 16}, 17, "Edit Password"},  // beside a right he may take from himself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        QPointer<EditHakAkses> w = editorFor("ADMIN");
        for (int box : c.unticked) w->Check1[box]->setChecked(false);
        w->Command1->click();
        expectBox(QStringLiteral("Anda tidak boleh mencabut hak akses \"%1\" dari diri Anda sendiri !")
                      .arg(QLatin1String(c.caption)));
        EXPECT_EQ(w->focusWidget(), w->Check1[c.refused - 1]);
        EXPECT_EQ(flagsOf("ADMIN"), admin);
        Windows::closeAll();
        flushDeletes();

        QString proposed = admin;
        for (int box : c.unticked) proposed[box] = QLatin1Char('0');
        int refused = 0;
        EXPECT_EQ(UserStore::SetRightsFlags(folder->db(), QStringLiteral(" admin"), adminRow, proposed, &refused),
                  UserStore::RightsResult::OwnUserManagement);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(flagsOf("ADMIN"), admin);
    }
    // Another right of his own he may still take from himself.
    EXPECT_EQ(UserStore::SetRightsFlags(folder->db(), QStringLiteral("ADMIN"), adminRow,
                                        QStringLiteral("0111111111111111111000")),
              UserStore::RightsResult::Stored);
}

TEST_F(TwoRightsCashier, MayNarrowButNeverWidenHisOwnRights)
{
    auto* pw = open<UbahPassword>();
    pw->Command4->click();
    QPointer<EditHakAkses> w = Windows::find<EditHakAkses>();
    ASSERT_NE(w, nullptr);
    w->cboUser->setCurrentIndex(w->cboUser->findText(QStringLiteral("KASIR")));
    for (int box : {0, 4, 17, 18}) w->Check1[box]->setChecked(true);
    w->Command1->click();
    expectBox(QStringLiteral("Anda tidak berhak memberikan hak akses \"Menu File\" !"));
    check(w->Check1, kKasir);
    w->Check1[21]->setChecked(false);
    w->Command1->click();
    expectBox(QStringLiteral("Anda tidak berhak melepas batasan \"Tidak boleh Merubah Harga (Page Up)\" !"));
    EXPECT_EQ(flagsOf("KASIR"), kKasir);

    check(w->Check1, kKasir);
    w->Check1[11]->setChecked(false);
    w->Command1->click();
    EXPECT_TRUE(msgs().boxes.empty()) << msgs().texts().join(" | ").toStdString();
    EXPECT_EQ(flagsOf("KASIR"), QStringLiteral("0000000000000000100111"));
}

TEST_F(TwoRightsCashier, TheStoreRefusesWhatTheWindowsWouldRefuse)
{
    const ConnectionPtr db = folder->db();
    const qint64 kasirRow = folder->scalar(QStringLiteral("SELECT rowid FROM user1 WHERE user_id = '02'")).toLongLong();
    const qint64 rinaRow = folder->scalar(QStringLiteral("SELECT rowid FROM user1 WHERE user_id = '04'")).toLongLong();
    int refused = 0;
    EXPECT_EQ(UserStore::SetRightsFlags(db, QStringLiteral("KASIR"), kasirRow, kAll, &refused),
              UserStore::RightsResult::RightNotGivable);
    EXPECT_EQ(refused, 1);
    // A longer text cannot slip in the restriction that has no box.
    EXPECT_EQ(UserStore::SetRightsFlags(db, QStringLiteral("KASIR"), rinaRow, kNone + QLatin1Char('0'), &refused),
              UserStore::RightsResult::RightNotGivable);
    EXPECT_EQ(refused, 23);
    EXPECT_EQ(UserStore::AddUser(db, QStringLiteral("KASIR"), QStringLiteral("Budi"), QStringLiteral("05"),
                                 QStringLiteral("pw"), QStringLiteral("0"), &refused),
              UserStore::AddResult::RightNotGivable);  // a short text grants the positions it lacks
    EXPECT_EQ(refused, 2);
    // Somebody who is no cashier holds nothing.
    EXPECT_EQ(UserStore::SetRightsFlags(db, QStringLiteral("Text2"), rinaRow, kKasir, &refused),
              UserStore::RightsResult::RightNotGivable);
    EXPECT_EQ(refused, 12);
    EXPECT_EQ(UserStore::SetRightsFlags(db, QStringLiteral("ADMIN"), rinaRow, kKasir), UserStore::RightsResult::Stored);
    EXPECT_EQ(UserStore::SetRightsFlags(db, QStringLiteral("ADMIN"), 9999, kKasir),
              UserStore::RightsResult::NoSuchUser);
    EXPECT_EQ(flagsOf("KASIR"), kKasir);
    EXPECT_EQ(flagsOf("RINA"), kKasir);
}

}  // namespace
