#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include "ShellFixture.h"
#include "app/frmSplash.h"
#include "core/UserStore.h"
#include "data/AppDatabase.h"
#include "platform/StationStore.h"
#include "ui/CleanText.h"

namespace {

class LoginTest : public ShellTest { };

struct Refusal {
    const char* name;
    const char* password;
    const char* text;
    MsgIcon icon;
    const char* focus;
};

TEST_F(LoginTest, RefusalsShowTheirMessageAndKeepTheLoginOpen)
{
    const Refusal cases[] = {
        {"", "admin", "User dan Password harus diisi !", MsgIcon::Information, "txtuser"},
        {"ADMIN", "", "User dan Password harus diisi !", MsgIcon::Information, "txtuser"},
        {"   ", "admin", "User tidak terdaftar ! ", MsgIcon::None, "txtuser"},
        {"KASIR9", "admin", "User tidak terdaftar ! ", MsgIcon::None, "txtuser"},
        {"ADMIN", "ADMIN", "Password salah ! ", MsgIcon::None, "txtpassword"},
        {"ADMIN", "admin1", "Password salah ! ", MsgIcon::None, "txtpassword"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        folder->messages().clear();
        frmuser* login = submitLogin(QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        ASSERT_EQ(folder->messages().boxes.size(), 1u);
        const MessageBox& box = folder->messages().boxes[0];
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(box.title, QStringLiteral("Pesan"));
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        ASSERT_NE(login->focusWidget(), nullptr);
        EXPECT_EQ(login->focusWidget()->objectName(), QLatin1String(c.focus));
        EXPECT_EQ(Windows::find<MDIForm1>(), nullptr);
        EXPECT_TRUE(ended.empty());
    }
}

TEST_F(LoginTest, WrongPasswordSelectsThePasswordBox)
{
    frmuser* login = submitLogin(QStringLiteral("ADMIN"), QStringLiteral("salah"));
    EXPECT_TRUE(login->findChild<QLineEdit*>(QStringLiteral("txtpassword"))->hasSelectedText());
}

TEST_F(LoginTest, UserOutsideTheCashierGroupIsUnknown)
{
    addUser(QStringLiteral("GUDANG"), QStringLiteral("02"), QStringLiteral("rahasia"), QStringLiteral("1111"),
            QStringLiteral("a"));
    submitLogin(QStringLiteral("GUDANG"), QStringLiteral("rahasia"));
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("User tidak terdaftar ! ")});
    EXPECT_EQ(Windows::find<MDIForm1>(), nullptr);
}

TEST_F(LoginTest, NameWithBlanksAndOtherCaseSignsInUnderTheStoredName)
{
    frmuser* login = submitLogin(QStringLiteral("  admin "), QStringLiteral(" admin  "));
    EXPECT_TRUE(folder->messages().boxes.empty()) << folder->messages().texts().join('|').toStdString();
    MDIForm1* frame = Windows::find<MDIForm1>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->Text2->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(GlobalSettings::instance().Text2, QStringLiteral("ADMIN"));
    EXPECT_EQ(GlobalSettings::instance().Text1, QStringLiteral("01"));
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(ended.empty());
}

TEST_F(LoginTest, LegacyScrambledPasswordSignsIn)
{
    folder->exec(QStringLiteral("insert into user1 (\"User\", user_id, Password, Flag, kelompok) values (?,?,?,?,?)"),
                 {QStringLiteral("Budi"), QStringLiteral("07"), MixChars(QStringLiteral("Kas1r")),
                  QStringLiteral("1111111111111111111111"), QStringLiteral("r")});
    submitLogin(QStringLiteral("budi"), QStringLiteral("kas1r"));
    EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Password salah ! ")});
    folder->messages().clear();
    EXPECT_EQ(folder->scalar(QStringLiteral("select Password from user1 where user_id = '07'")).toString(),
              MixChars(QStringLiteral("Kas1r")));
    submitLogin(QStringLiteral("budi"), QStringLiteral("Kas1r"));
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_EQ(GlobalSettings::instance().Text2, QStringLiteral("Budi"));
    EXPECT_EQ(GlobalSettings::instance().Text1, QStringLiteral("07"));
    // Its first sign-in re-stores the row as an Argon2id string of the same password.
    const QString stored = folder->scalar(QStringLiteral("select Password from user1 where user_id = '07'")).toString();
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$"))) << stored.toStdString();
    EXPECT_TRUE(VerifyUserPassword(stored, QStringLiteral("Kas1r")));
    EXPECT_FALSE(VerifyUserPassword(stored, QStringLiteral("kas1r")));
}

TEST_F(LoginTest, ABlankPasswordNeverSignsInEvenWhereTheRowHoldsNone)
{
    for (const QVariant& stored :
         {QVariant(QString()), QVariant(QStringLiteral("")), QVariant(QStringLiteral("   "))}) {
        folder->exec(QStringLiteral("delete from user1 where user_id = '08'"));
        folder->exec(
            QStringLiteral("insert into user1 (\"User\", user_id, Password, Flag, kelompok) values (?,?,?,?,?)"),
            {QStringLiteral("KOSONG"), QStringLiteral("08"), stored, QStringLiteral("1111111111111111111111"),
             QStringLiteral("r")});
        for (const char* typed : {" ", "   "}) {
            SCOPED_TRACE(stored.toString().toStdString() + "/" + typed);
            folder->messages().clear();
            submitLogin(QStringLiteral("KOSONG"), QString::fromLatin1(typed));
            EXPECT_EQ(folder->messages().texts(), QStringList {QStringLiteral("Password salah ! ")});
            EXPECT_EQ(Windows::find<MDIForm1>(), nullptr);
        }
    }
}

TEST_F(LoginTest, LongUserIdIsHeldAsItsFirstThreeCharacters)
{
    addUser(QStringLiteral("LAMA"), QStringLiteral("A123"), QStringLiteral("x"), QString());
    submitLogin(QStringLiteral("LAMA"), QStringLiteral("x"));
    EXPECT_EQ(GlobalSettings::instance().Text1, QStringLiteral("A12"));
}

TEST_F(LoginTest, PasswordBoxTakesTwelveCharacters)
{
    frmuser* login = typeLogin(QString(), QStringLiteral("abcdefghijklmn"));
    EXPECT_EQ(login->findChild<QLineEdit*>(QStringLiteral("txtpassword"))->text(), QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(login->findChild<QLineEdit*>(QStringLiteral("txtpassword"))->echoMode(), QLineEdit::Password);
    EXPECT_EQ(TextLength(login->findChild<QLineEdit*>(QStringLiteral("txtuser"))), 20);
}

TEST_F(LoginTest, EnterMovesFromNameToPasswordAndSignsIn)
{
    frmuser* login = typeLogin(QStringLiteral("ADMIN"), QStringLiteral("admin"));
    login->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login, kHangMs));
    auto* user = login->findChild<QLineEdit*>(QStringLiteral("txtuser"));
    auto* pass = login->findChild<QLineEdit*>(QStringLiteral("txtpassword"));
    QTest::keyClick(user, Qt::Key_Return);
    EXPECT_EQ(login->focusWidget(), pass);
    EXPECT_EQ(Windows::find<MDIForm1>(), nullptr);
    QTest::keyClick(pass, Qt::Key_Return);
    EXPECT_NE(Windows::find<MDIForm1>(), nullptr);
}

// A till's login stays open all day. A user changed at another station meanwhile (its own
// connection to the file) is judged by his row as stored when he signs in: the old
// password refused and the new one taken, a removed user unknown, the rights as lowered.
TEST_F(LoginTest, AUserChangedElsewhereWhileTheLoginIsOpenIsJudgedByHisStoredRow)
{
    addUser(QStringLiteral("KASIR"), QStringLiteral("02"), QStringLiteral("lama"), QString(22, QLatin1Char('1')));
    addUser(QStringLiteral("SITI"), QStringLiteral("03"), QStringLiteral("siti"), QString(22, QLatin1Char('1')));
    frmuser* login = typeLogin(QString(), QString());
    login->show();
    QApplication::setActiveWindow(login);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login, kHangMs));

    const QString lowered = QStringLiteral("1111111111101111111111");  // "Transaksi Penjualan " taken
    {
        const ConnectionPtr other = Connection::open(folder->databasePath(), DatabaseKeys::mainKey());
        ASSERT_EQ(
            UserStore::ChangePassword(other, QStringLiteral("KASIR"), QStringLiteral("lama"), QStringLiteral("baru")),
            UserStore::ChangeResult::Changed);
        other->exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE \"User\" = 'KASIR'"), {lowered});
        other->exec(QStringLiteral("DELETE FROM user1 WHERE \"User\" = 'SITI'"));
    }

    // Name, Enter, password, Enter: each typed into the box that has the keyboard.
    const auto signInByKeys = [&](const QString& name, const QString& password) {
        folder->messages().clear();
        login->txtuser->setFocus();
        QCoreApplication::processEvents();  // the box selects its text as it takes the focus
        ASSERT_EQ(QApplication::focusWidget(), login->txtuser);
        QTest::keyClicks(QApplication::focusWidget(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), login->txtpassword);
        QTest::keyClicks(QApplication::focusWidget(), password);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    const struct {
        const char* name;
        const char* password;
        const char* refusal;
    } refused[] = {
        {"KASIR", "lama", "Password salah ! "},
        {"SITI", "siti", "User tidak terdaftar ! "},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(signInByKeys(QString::fromLatin1(c.name), QString::fromLatin1(c.password)));
        EXPECT_EQ(folder->messages().texts(), QStringList {QString::fromLatin1(c.refusal)});
        EXPECT_EQ(Windows::find<MDIForm1>(), nullptr);
    }

    ASSERT_NO_FATAL_FAILURE(signInByKeys(QStringLiteral("KASIR"), QStringLiteral("baru")));
    EXPECT_TRUE(folder->messages().boxes.empty()) << folder->messages().texts().join('|').toStdString();
    EXPECT_EQ(GlobalSettings::instance().Text2, QStringLiteral("KASIR"));
    EXPECT_EQ(GlobalSettings::instance().RightsFlags, lowered);
    Menu* menu = Windows::find<Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->findChild<QPushButton*>(QStringLiteral("cmdTransPenj"))->isEnabled());
    EXPECT_TRUE(menu->findChild<QPushButton*>(QStringLiteral("cmdCetakUlang"))->isEnabled());
}

struct FlagCase {
    const char* retail;
    const char* kembalian;
    bool integrated;
    bool changePays;
};

TEST_F(LoginTest, IntegratedModeAndChangePaysReceivableNeedExactlyLowerCaseY)
{
    const FlagCase cases[] = {{"y", "y", true, true}, {"Y", "n", false, false}, {"n", "Y", false, false}};
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(std::string(c.retail) + c.kembalian);
        Windows::closeAll();
        GlobalSettings::reset();
        setSetting(QStringLiteral("retail"), QLatin1String(c.retail));
        setSetting(QStringLiteral("kembalian"), QLatin1String(c.kembalian));
        frmuser* login = Windows::get<frmuser>();
        login->load();
        login->findChild<QLineEdit*>(QStringLiteral("txtuser"))->setText(QStringLiteral("ADMIN"));
        login->findChild<QLineEdit*>(QStringLiteral("txtpassword"))->setText(QStringLiteral("admin"));
        login->CheckLogin();
        EXPECT_EQ(GlobalSettings::instance().IntegratedMode, c.integrated);
        EXPECT_EQ(GlobalSettings::instance().ChangePaysReceivable, c.changePays);
    }
}

TEST_F(LoginTest, RightsOfTheSignedInUserReachTheMenuAndTheSalesRestrictions)
{
    // Positions 12 and 13 withheld, 20 to 22 lifted; 22 characters, so 23 stays.
    addUser(QStringLiteral("SITI"), QStringLiteral("03"), QStringLiteral("siti"),
            QStringLiteral("1111111111100111111000"));
    submitLogin(QStringLiteral("SITI"), QStringLiteral("siti"));
    Menu* menu = Windows::find<Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->findChild<QPushButton*>(QStringLiteral("cmdTransPenj"))->isEnabled());
    EXPECT_FALSE(menu->findChild<QPushButton*>(QStringLiteral("cmdCetakUlang"))->isEnabled());
    EXPECT_TRUE(menu->findChild<QPushButton*>(QStringLiteral("cmdUpdateKartu"))->isEnabled());
    const GlobalSettings& g = GlobalSettings::instance();
    EXPECT_FALSE(g.editharga);
    EXPECT_FALSE(g.editdiskon);
    EXPECT_FALSE(g.editpageup);
    EXPECT_TRUE(g.chkFastkey);
    EXPECT_EQ(g.RightsFlags, QStringLiteral("1111111111100111111000"));
    // The hidden panel shows the restrictions as the login left them.
    EXPECT_FALSE(menu->findChild<QCheckBox*>(QStringLiteral("editharga"))->isChecked());
    EXPECT_TRUE(menu->findChild<QCheckBox*>(QStringLiteral("chkFastkey"))->isChecked());
}

TEST_F(LoginTest, CloseButtonEndsTheProgram)
{
    frmuser* login = typeLogin(QString(), QString());
    QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(ended, std::vector<int> {0});
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(LoginTest, SplashClosesOnItsSixteenthTick)
{
    typeLogin(QString(), QString());
    QPointer<frmSplash> splash = Windows::find<frmSplash>();
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash->Timer1->interval(), 150);
    EXPECT_TRUE(splash->Timer1->isActive());
    for (int i = 0; i < 15; ++i) splash->Timer1_Timer();
    EXPECT_TRUE(splash->isVisible());
    splash->Timer1_Timer();
    EXPECT_TRUE(splash.isNull() || !splash->isVisible());
}

TEST_F(LoginTest, SplashClosesOnAClick)
{
    typeLogin(QString(), QString());
    QPointer<frmSplash> splash = Windows::find<frmSplash>();
    ASSERT_FALSE(splash.isNull());
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("Image1")), Qt::LeftButton);
    EXPECT_TRUE(splash.isNull() || !splash->isVisible());
}

TEST_F(LoginTest, StartWithoutLokasiSaysOnceThatItRunsOnTheSample)
{
    // Started without the run script: no Lokasi.txt, the sample beside the program.
    const QDir dir(folder->dir());
    ASSERT_TRUE(QFile::copy(folder->databasePath(), dir.filePath(QStringLiteral("kelvorant.mdb"))));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Lokasi.txt"))));
    SetAppConnection(nullptr);
    submitLogin(QStringLiteral("ADMIN"), QStringLiteral("admin"));
    ASSERT_NE(Windows::find<MDIForm1>(), nullptr);
    EXPECT_TRUE(Windows::find<MDIForm1>()->isVisible());
    EXPECT_EQ(folder->messages().texts(),
              QStringList {QStringLiteral("Database / file Lokasi.txt tidak di temukan, Anda memakai data contoh")});
    EXPECT_EQ(QFileInfo(AppConnection()->path()).fileName(), QStringLiteral("kelvorant.mdb"));
}

TEST_F(LoginTest, FailedDatabaseFallbackEndsTheStartWithItsReason)
{
    // Lokasi.txt names a missing file and there is no sample database beside the program.
    QFile lokasi(QDir(folder->dir()).filePath(QStringLiteral("Lokasi.txt")));
    ASSERT_TRUE(lokasi.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lokasi.write("\"" + QDir(folder->dir()).filePath(QStringLiteral("hilang.mdb")).toLocal8Bit() + "\"\r\n");
    lokasi.close();
    const int rc = RunApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    EXPECT_NE(rc, 0);
    const auto& boxes = folder->messages().boxes;
    ASSERT_EQ(boxes.size(), 2u);
    // No sample is there: the message says nothing of one.
    EXPECT_EQ(boxes[0].text, QStringLiteral("Database / file Lokasi.txt tidak di temukan"));
    EXPECT_EQ(boxes[1].icon, MsgIcon::Critical);
    EXPECT_FALSE(boxes[1].text.isEmpty());
    EXPECT_EQ(Windows::find<frmuser>(), nullptr);
    qobject_cast<QApplication*>(QCoreApplication::instance())->setQuitOnLastWindowClosed(true);
}

}  // namespace
