#include "app/frmuser.h"
#include "data/DbErrorBox.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/Artwork.h"
#include "app/MDIForm1.h"
#include "app/Menu.h"
#include "app/frmSplash.h"
#include "core/GlobalSettings.h"
#include "core/Password.h"
#include "core/SettingRows.h"
#include "core/UserStore.h"
#include "data/AppDatabase.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "ui/CleanText.h"
#include "ui/Windows.h"

namespace {
const QString kTitle = QStringLiteral("Pesan");

}  // namespace

frmuser::frmuser()
{
    setObjectName(QStringLiteral("frmuser"));
    setWindowTitle(QStringLiteral("Login"));
    // No title bar or border, not in the task bar.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setFixedSize(737, 385);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Left: the decorative picture with the logo and the product name over it.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setFixedWidth(330);
    picture->setPixmap(Artwork::loginPicture(QSize(330, 385)));
    auto* logo = new QLabel(picture);
    logo->setObjectName(QStringLiteral("Image2"));
    logo->setPixmap(Artwork::logo(64));
    logo->setGeometry(24, 22, 64, 64);
    auto* product = new QLabel(QStringLiteral("Kelvorant Cashier (POS)"), picture);
    product->setObjectName(QStringLiteral("Label2"));
    product->setFont(SansFont(14, true));
    product->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    product->setGeometry(24, 300, 290, 40);

    // Right: the sign-in form.
    auto* heading = new QLabel(QStringLiteral("User Login"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setFont(SansFont(20, true));
    heading->setStyleSheet(QStringLiteral("color: rgb(30,72,144);"));
    heading->setAlignment(Qt::AlignCenter);

    auto* userLabel = new QLabel(QStringLiteral("Username"), this);
    userLabel->setObjectName(QStringLiteral("Label3"));
    auto* passLabel = new QLabel(QStringLiteral("Password"), this);
    passLabel->setObjectName(QStringLiteral("Label4"));
    for (QLabel* l : {userLabel, passLabel}) {
        l->setFont(SansFont(11, true));
        l->setStyleSheet(QStringLiteral("color: rgb(64,64,64);"));
    }

    const QString boxStyle = QStringLiteral("QLineEdit { border: 1px solid rgb(150,170,210); border-radius: 3px; "
                                            "padding: 4px; background: rgb(245,248,255); }"
                                            "QLineEdit:focus { border: 2px solid rgb(46,109,216); }");
    txtuser = new QLineEdit(this);
    txtuser->setObjectName(QStringLiteral("txtuser"));
    txtuser->setMaxLength(20);
    txtpassword = new QLineEdit(this);
    txtpassword->setObjectName(QStringLiteral("txtpassword"));
    txtpassword->setMaxLength(12);
    txtpassword->setEchoMode(QLineEdit::Password);
    HoldTextLength(txtuser);
    HoldTextLength(txtpassword);
    for (QLineEdit* e : {txtuser, txtpassword}) {
        e->setAlignment(Qt::AlignCenter);
        e->setFont(SansFont(13, false));
        e->setStyleSheet(boxStyle);
        e->setMinimumHeight(34);
        e->installEventFilter(this);
    }

    Command1 = new QPushButton(QStringLiteral("LOGIN"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(SansFont(12, true));
    Command1->setMinimumHeight(40);
    Command1->setAutoDefault(false);
    Command1->setStyleSheet(
        QStringLiteral("QPushButton { background: rgb(46,109,216); color: white; border: none; border-radius: 3px; }"
                       "QPushButton:hover { background: rgb(30,72,144); }"
                       "QPushButton:focus { border: 2px solid rgb(255,200,0); }"));

    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    Command2->setFixedSize(26, 26);
    Command2->setFlat(true);
    Command2->setFocusPolicy(Qt::NoFocus);
    Command2->setAutoDefault(false);

    auto* form = new QVBoxLayout;
    form->setContentsMargins(40, 20, 40, 30);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(Command2);
    form->addLayout(closeRow);
    form->addWidget(heading);
    form->addSpacing(18);
    form->addWidget(userLabel);
    form->addWidget(txtuser);
    form->addSpacing(10);
    form->addWidget(passLabel);
    form->addWidget(txtpassword);
    form->addSpacing(22);
    form->addWidget(Command1);
    form->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addLayout(form, 1);

    setTabOrder(txtuser, txtpassword);
    setTabOrder(txtpassword, Command1);

    connect(txtuser, &QLineEdit::returnPressed, this, [this] { txtpassword->setFocus(Qt::TabFocusReason); });
    connect(txtpassword, &QLineEdit::returnPressed, this, &frmuser::CheckLogin);
    connect(Command1, &QPushButton::clicked, this, &frmuser::CheckLogin);
    connect(Command2, &QPushButton::clicked, this, [] { EndProgram(0); });

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtuser->setFocus();
}

void frmuser::load()
{
    OpenDatabase();
    CloseRecordsetIfOpen(rsSetting_);
    SettingRows::Open(rsSetting_, AppConnection());
    // Over the login, without taking the keyboard from it.
    frmSplash* splash = Windows::get<frmSplash>();
    splash->show();
    splash->raise();
}

bool frmuser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == txtuser || watched == txtpassword)) {
        // After the mouse press that gave the focus has placed the cursor.
        auto* edit = static_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

void frmuser::refuse(const QString& text, QLineEdit* focus, bool select)
{
    Messages::plain(text, kTitle, this);
    focus->setFocus();
    if (select) focus->selectAll();
}

void frmuser::CheckLogin()
{
    if (txtuser->text().isEmpty() || txtpassword->text().isEmpty()) {
        QApplication::beep();
        Messages::information(QStringLiteral("User dan Password harus diisi !"), kTitle, this);
        txtuser->setFocus();
        return;
    }
    const QString name = txtuser->text().trimmed();
    const QString password = txtpassword->text().trimmed();

    QString storedName, storedPassword, userId, flags;
    try {
        // The row as stored now, not as it stood when the window opened: a till's login
        // stays open all day while passwords and rights change at other stations.
        const std::optional<UserStore::SignInRow> user = UserStore::CashierForSignIn(AppConnection(), name);
        if (!user) {
            refuse(QStringLiteral("User tidak terdaftar ! "), txtuser, true);
            return;
        }
        if (!VerifyUserPassword(user->password, password)) {
            refuse(QStringLiteral("Password salah ! "), txtpassword, true);
            return;
        }
        storedPassword = user->password;
        storedName = user->name;
        userId = user->userId;
        flags = user->flags;
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Memeriksa login"), this);
        return;
    }
    // A password still in the older reversible form is stored as an Argon2id string now
    // that the typed one is known to match; a failure leaves the row as it was.
    if (IsLegacyPassword(storedPassword)) {
        try {
            UserStore::UpgradeLegacyPassword(AppConnection(), storedName, storedPassword, password);
        } catch (const DbError& e) {
            LogIgnored(lcApp, "re-storing an older password as Argon2id", e);
        } catch (const std::exception& e) {
            qCWarning(lcApp).noquote() << "an older password could not be re-stored:" << e.what();
        }
    }

    // Writing the name into the frame's name box starts the frame and the main menu.
    MDIForm1* frame = nullptr;
    try {
        frame = Windows::get<MDIForm1>();
        frame->startUp();
    } catch (const DbError& e) {
        // Not even the sample database could be opened.
        ShowDbError(e, QStringLiteral("Membuka database"), this);
        EndProgram(1);
        return;
    }
    // One cashier is always one name: the name as stored, not as typed.
    frame->Text2->setText(storedName);

    GlobalSettings& gs = GlobalSettings::instance();
    gs.Text1 = userId.left(3);
    gs.Text2 = storedName;
    // Each setting is looked up from the first row, so the table's row order does not matter.
    SettingRows settings;
    try {
        settings = SettingRows::Loaded(rsSetting_);
    } catch (const DbError& e) {
        // Unreadable rows leave every setting off.
        LogIgnored(lcApp, "reading the login settings", e);
    }
    auto settingIsY = [&settings](const QString& key) { return settings.FlagIs(key, QStringLiteral("y")); };
    gs.IntegratedMode = settingIsY(QStringLiteral("retail"));
    gs.ChangePaysReceivable = settingIsY(QStringLiteral("kembalian"));
    gs.RightsFlags = flags;
    if (Menu* menu = Windows::find<Menu>()) {
        menu->applyRights(flags);
        if (QWidget* first = menu->firstAllowedButton()) first->setFocus(Qt::OtherFocusReason);
    }

    signedIn_ = true;
    close();
}

void frmuser::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closed any other way than by signing in: nothing else is open, so the program ends.
    if (!signedIn_) EndProgram(0);
}
