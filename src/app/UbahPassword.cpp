#include "app/UbahPassword.h"

#include "app/EditHakAkses.h"
#include "app/frmtambah2.h"
#include "core/GlobalSettings.h"
#include "core/Password.h"
#include "core/UserStore.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/EnterAsTab.h"
#include "platform/Messages.h"
#include "ui/CleanText.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kPesan = QStringLiteral("Pesan");

QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength, bool password)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    if (password) e->setEchoMode(QLineEdit::Password);
    HoldTextLength(e);
    return e;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true);
    return b;
}

bool blank(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }
}  // namespace

UbahPassword::UbahPassword()
{
    setObjectName(QStringLiteral("UbahPassword"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ubah Password"));
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    txtuser = makeBox(this, "txtuser", 20, false);
    txtPassword = makeBox(this, "txtPassword", 12, true);
    baru1 = makeBox(this, "baru1", 12, true);
    baru2 = makeBox(this, "baru2", 12, true);
    Command1 = makeButton(this, "Command1", QStringLiteral("Simpan"));
    Command3 = makeButton(this, "Command3", QStringLiteral("Tambah User"));
    Command4 = makeButton(this, "Command4", QStringLiteral("Edit Hak Akses"));
    Command2 = makeButton(this, "Command2", QStringLiteral("Keluar"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nama User"), txtuser);
    form->addRow(QStringLiteral("Password Lama"), txtPassword);
    form->addRow(QStringLiteral("Password Baru"), baru1);
    form->addRow(QStringLiteral("Ulangi Password Baru"), baru2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    setTabOrder(txtuser, txtPassword);
    setTabOrder(txtPassword, baru1);
    setTabOrder(baru1, baru2);

    auto* enter = new EnterAsTab(this);
    enter->exclude(baru2);
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) enter->exclude(b);
    connect(baru2, &QLineEdit::returnPressed, this, &UbahPassword::baru2Enter);
    connect(Command1, &QPushButton::clicked, this, &UbahPassword::simpan);
    connect(Command3, &QPushButton::clicked, this, [] { Windows::show<frmtambah2>(); });
    connect(Command4, &QPushButton::clicked, this, [] { Windows::show<EditHakAkses>(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    try {
        OpenDatabase();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membuka data user"), this);
    }
    // Users are managed here only when no back-office program manages them.
    const bool manageUsers = !GlobalSettings::instance().IntegratedMode;
    Command3->setVisible(manageUsers);
    Command4->setVisible(manageUsers);
}

void UbahPassword::baru2Enter()
{
    if (baru2->text() != baru1->text()) {
        Messages::plain(QStringLiteral("Harus sama dengan password sebelumnya !"), kPesan, this);
        baru2->clear();
        baru2->setFocus();
        return;
    }
    focusNextPrevChild(true);
}

void UbahPassword::simpan()
{
    if (blank(txtuser) || blank(txtPassword) || blank(baru1) || blank(baru2)) {
        QApplication::beep();
        Messages::information(QStringLiteral("User dan Password harus diisi !"), kPesan, this);
        txtuser->setFocus();
        return;
    }
    auto retypeNew = [this](const QString& text) {
        Messages::plain(text, kPesan, this);
        baru1->clear();
        baru2->clear();
        baru1->setFocus();
    };
    if (baru1->text() != baru2->text()) {
        retypeNew(QStringLiteral("Ulangi pengisian password baru !"));
        return;
    }
    if (!PasswordCharsAllowed(baru1->text())) {
        retypeNew(PasswordCharsMessage());
        return;
    }
    UserStore::ChangeResult result;
    try {
        result = UserStore::ChangePassword(AppConnection(), txtuser->text(), txtPassword->text(), baru1->text());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Menyimpan password"), this);
        return;
    } catch (const std::exception& e) {
        Messages::critical(QString::fromUtf8(e.what()), QString(), this);
        return;
    }
    switch (result) {
    case UserStore::ChangeResult::NoSuchUser:
        Messages::plain(QStringLiteral("User tidak terdaftar ! "), kPesan, this);
        txtuser->setFocus();
        return;
    case UserStore::ChangeResult::WrongPassword:
        Messages::plain(QStringLiteral("Password salah ! "), kPesan, this);
        txtPassword->setFocus();
        return;
    case UserStore::ChangeResult::BlankPassword:
        Messages::information(QStringLiteral("User dan Password harus diisi !"), kPesan, this);
        baru1->setFocus();
        return;
    case UserStore::ChangeResult::Changed:
        break;
    }
    close();
}
