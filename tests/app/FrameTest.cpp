#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>

#include "ShellFixture.h"
#include "app/konfrimTanya.h"
#include "core/StationSettings.h"
#include "support/BoxInput.h"
#include "support/SampleShopWindows.h"
#include "support/TextWalk.h"
#include "support/WorkerProcess.h"

namespace {

class FrameTest : public ShellTest { };

TEST_F(FrameTest, CaptionIsTheFirstCompanyName)
{
    struct Case {
        QStringList names;  // rows of perusahaan; "<null>" for a row without a name
        QString caption;
    };
    const Case cases[] = {
        {{QStringLiteral("TOKO SATU"), QStringLiteral("TOKO DUA")}, QStringLiteral("TOKO SATU")},
        {{}, QStringLiteral("Kelvorant Retail")},
        {{QStringLiteral("<null>")}, QStringLiteral("Kelvorant Retail")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.join(',').toStdString());
        Windows::closeAll();
        folder->exec(QStringLiteral("delete from perusahaan"));
        for (const QString& n : c.names)
            folder->exec(QStringLiteral("insert into perusahaan (nama, alamat) values (?, 'Jl. Satu')"),
                         {n == QLatin1String("<null>") ? QVariant() : QVariant(n)});
        startFrame();
        MDIForm1* frame = Windows::find<MDIForm1>();
        EXPECT_EQ(frame->windowTitle(), c.caption);
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_EQ(qobject_cast<QMenuBar*>(frame->menuWidget()), nullptr);
        EXPECT_EQ(frame->centralWidget(), Windows::find<Menu>());
    }
    EXPECT_TRUE(folder->messages().boxes.empty());
}

TEST_F(FrameTest, StartUpLoadsTheStationSettingsAndHidesTheHighlightLines)
{
    startFrame();
    MDIForm1* frame = Windows::find<MDIForm1>();
    EXPECT_EQ(GlobalSettings::instance().kodedraw, QStringLiteral("5"));  // written on a new station
    for (const char* name : {"grs1a", "grs2c", "grs3d"})
        EXPECT_TRUE(frame->findChild<QFrame*>(QLatin1String(name))->isHidden()) << name;
    EXPECT_FALSE(frame->findChild<QLabel*>(QStringLiteral("ikon1"))->isEnabled());
}

void press(QWidget* w, Qt::Key key, const QString& text)
{
    QKeyEvent e(QEvent::KeyPress, key,
                key == Qt::Key_O && text == QLatin1String("O") ? Qt::ShiftModifier : Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

TEST_F(FrameTest, SpaceAndEnterInTheNameBoxOpenTheSalesScreenWhenTheRightIsGranted)
{
    startFrame();
    QLineEdit* name = Windows::find<MDIForm1>()->Text2;
    GlobalSettings::instance().RightsFlags = QStringLiteral("1111111111111111111111");
    press(name, Qt::Key_Space, QStringLiteral(" "));
    press(name, Qt::Key_Return, QStringLiteral("\r"));
    press(name, Qt::Key_Enter, QStringLiteral("\r"));
    press(name, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(salesOpened, 3);
    EXPECT_EQ(name->text(), QStringLiteral("Kasir"));  // the box is locked

    // The guard's button may be disabled; the name box does not ask the guard, only the right.
    Windows::find<Menu>()->cmdTransPenj->setEnabled(false);
    press(name, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(salesOpened, 4);
    GlobalSettings::instance().RightsFlags = QStringLiteral("1111111111101111111111");
    press(name, Qt::Key_Space, QStringLiteral(" "));
    press(name, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(salesOpened, 4);
}

TEST_F(FrameTest, CapitalOTogglesTheHiddenSettings)
{
    Menu* menu = startFrame();
    QLineEdit* name = Windows::find<MDIForm1>()->Text2;
    const char* fields[]
        = {"editharga", "editdiskon", "editpageup", "chkFastkey", "D4",    "chkPrinter80", "spasi",       "kodedraw",
           "kodecut",   "Check4",     "tkd1",       "tkd2",       "thrg1", "thrg2",        "Checktharga", "Check3",
           "CheckPosi", "PosiScroll", "ComPosi",    "CD1",        "CD5",   "CP1",          "CP5"};
    auto hidden = [&](const char* n) { return menu->findChild<QWidget*>(QLatin1String(n))->isHidden(); };
    for (const char* f : fields) EXPECT_TRUE(hidden(f)) << f;

    press(name, Qt::Key_O, QStringLiteral("o"));
    for (const char* f : fields) EXPECT_TRUE(hidden(f)) << f;

    press(name, Qt::Key_O, QStringLiteral("O"));
    for (const char* f : fields) EXPECT_FALSE(hidden(f)) << f;
    // The fields show the settings; the cashier's restrictions cannot be changed here.
    EXPECT_EQ(menu->findChild<QLineEdit*>(QStringLiteral("kodedraw"))->text(), QStringLiteral("5"));
    for (const char* r : {"editharga", "editdiskon", "editpageup", "chkFastkey"})
        EXPECT_FALSE(menu->findChild<QCheckBox*>(QLatin1String(r))->isEnabled()) << r;
    // What is changed there holds for the run.
    menu->findChild<QLineEdit*>(QStringLiteral("ComPosi"))->setText(QStringLiteral("COM5"));
    menu->findChild<QCheckBox*>(QStringLiteral("D4"))->setChecked(true);
    EXPECT_EQ(GlobalSettings::instance().ComPosi, QStringLiteral("COM5"));
    EXPECT_TRUE(GlobalSettings::instance().D4);

    press(name, Qt::Key_O, QStringLiteral("O"));
    for (const char* f : fields) EXPECT_TRUE(hidden(f)) << f;
    EXPECT_EQ(salesOpened, 0);
}

// The shown settings that hold a count, a byte code or a digit position take only a number:
// never a minus sign, a paste only when it is a number, and a typed text that is no number
// ("x3": no letter dropped to make one) never reaches the setting and is refused at Enter.
TEST_F(FrameTest, ShownNumberSettingsTakeOnlyNumbers)
{
    Menu* menu = startFrame();
    Windows::find<MDIForm1>()->ToggleStationSettingsView();
    struct Case {
        const char* name;
        const char* field;
        bool paste;
        QString input;
        const char* after;
        QString message;
    };
    const QString junk = QStringLiteral("Maaf, yang Anda masukkan bukan angka !!");
    const Case cases[] = {
        {"letters typed in a count", "kodedraw", false, "x3", "x3", ""},
        {"minus typed in a code", "CD2", false, "-", "", QStringLiteral("Maaf, angka tidak boleh kurang dari 0 !!")},
        {"wrong group pasted in a digit position", "tkd1", true, "1,23", "", junk},
        {"exponent pasted in the feed lines", "spasi", true, "1e9", "", junk},
        {"a code pasted", "CP5", true, "250", "250", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = menu->findChild<QLineEdit*>(QLatin1String(c.field));
        ASSERT_TRUE(box && box->isVisible());
        ExpectBoxKeeps(box, folder->messages(), QString(), c.input, c.paste, QString::fromLatin1(c.after), c.message);
    }
    EXPECT_EQ(GlobalSettings::instance().kodedraw, QString());
    auto* kodedraw = menu->findChild<QLineEdit*>(QStringLiteral("kodedraw"));
    folder->messages().clear();
    QTest::keyClick(kodedraw, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(folder->messages().texts(), QStringList {junk});
    EXPECT_EQ(kodedraw->text(), QStringLiteral("x3"));
    EXPECT_EQ(GlobalSettings::instance().CP5, QStringLiteral("250"));
}

TEST_F(FrameTest, DrawerAndCutterCodesToggleAsGroups)
{
    Menu* menu = startFrame();
    auto* cd3 = menu->findChild<QWidget*>(QStringLiteral("CD3"));
    cd3->setHidden(false);  // one code shown, the others hidden
    Windows::find<MDIForm1>()->ToggleStationSettingsView();
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(menu->findChild<QWidget*>(QStringLiteral("CD%1").arg(i))->isHidden()) << i;
        EXPECT_FALSE(menu->findChild<QWidget*>(QStringLiteral("CP%1").arg(i))->isHidden()) << i;
    }
}

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST_F(FrameTest, SupportButtonOpensTheSupportPage)
{
    startFrame();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QTest::mouseClick(Windows::find<MDIForm1>()->findChild<QToolButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], MDIForm1::supportUrl());
}

TEST_F(FrameTest, ClosingTheFrameAsksTheExitQuestionFirst)
{
    startFrame();
    MDIForm1* frame = Windows::find<MDIForm1>();
    frame->close();
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(frame->isVisible());
    konfrimTanya* question = Windows::find<konfrimTanya>();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->lblTanya->text(), QStringLiteral("Apakah yakin mau tutup aplikasi ?"));
    QTest::mouseClick(question->cmdYa, Qt::LeftButton);
    EXPECT_EQ(ended, std::vector<int> {0});
    EXPECT_TRUE(folder->messages().boxes.empty());
}

// The settings fields shown on a 1024 x 768 screen find room inside the frame as it is:
// the frame grows past neither edge of the screen, every caption of the fields stays whole,
// and hiding them again leaves the frame as it was. Run on an offscreen screen of that size
// in the test binary started once more.
constexpr char kFrameScreen[] = "KV_TEST_FRAME_SCREEN";

TEST_F(FrameTest, ShownSettingsKeepTheFrameOnA1024x768Screen)
{
    if (!qEnvironmentVariableIsSet(kFrameScreen)) {
        RunOnOffscreenScreen({1024, 768}, kFrameScreen, QStringLiteral("1"),
                             QStringLiteral("FrameTest.ShownSettingsKeepTheFrameOnA1024x768Screen"), kHangMs * 4);
        return;
    }
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    Menu* menu = startFrame();
    MDIForm1* frame = Windows::find<MDIForm1>();
    SettleWindows();
    const QRect before = frame->frameGeometry();
    QLineEdit* name = frame->Text2;
    name->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(QApplication::focusWidget(), 'O');
    SettleWindows();
    ASSERT_TRUE(menu->findChild<QWidget*>(QStringLiteral("chkFastkey"))->isVisible());
    EXPECT_LE(frame->frameGeometry().width(), 1024);
    EXPECT_LE(frame->frameGeometry().height(), 768);
    const auto cuts = FindCutTexts(frame);
    EXPECT_TRUE(cuts.empty()) << DescribeCutTexts(cuts).toStdString();

    QTest::keyClick(QApplication::focusWidget(), 'O');
    SettleWindows();
    EXPECT_TRUE(menu->findChild<QWidget*>(QStringLiteral("chkFastkey"))->isHidden());
    EXPECT_EQ(frame->frameGeometry(), before);
}

}  // namespace

#include "FrameTest.moc"
