#include "app/frmtambah2.h"

#include "core/AccessRights.h"
#include "core/GlobalSettings.h"
#include "core/Password.h"
#include "core/UserStore.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/EnterAsTab.h"
#include "platform/Messages.h"
#include "ui/CleanText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kPesan = QStringLiteral("Pesan");
const QString kCekSemua = QStringLiteral("Cek Semua");
const QString kUnCekSemua = QStringLiteral("Un-Cek Semua");

QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength, bool password)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    if (password) e->setEchoMode(QLineEdit::Password);
    return e;
}

bool blank(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }
}  // namespace

frmtambah2::frmtambah2()
{
    setObjectName(QStringLiteral("frmtambah2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tambah User (kasir)"));
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    auto* heading = new QLabel(QStringLiteral("Tambah User Kasir"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    heading->setFont(f);

    txtuser = makeBox(this, "txtuser", 20, false);
    txtid = makeBox(this, "txtid", 2, false);
    baru1 = makeBox(this, "baru1", 12, true);
    baru2 = makeBox(this, "baru2", 12, true);
    Frame1 = MakeRightsFrame(this, "Frame1", Check1);
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("Simpan"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command3 = new QPushButton(QStringLiteral("Keluar"), this);
    Command3->setObjectName(QStringLiteral("Command3"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nama User"), txtuser);
    form->addRow(QStringLiteral("User ID"), txtid);
    form->addRow(QStringLiteral("Password "), baru1);
    form->addRow(QStringLiteral("Ulangi Password"), baru2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(form);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    setTabOrder(txtuser, txtid);
    setTabOrder(txtid, baru1);
    setTabOrder(baru1, baru2);

    // Enter moves on from the boxes; in the second password box it first compares.
    auto* enter = new EnterAsTab(this);
    CleanTextBoxes(this);
    enter->exclude(baru2);
    for (QPushButton* b : {Command1, Command2, Command3}) {
        b->setAutoDefault(true);
        enter->exclude(b);
    }
    connect(baru2, &QLineEdit::returnPressed, this, &frmtambah2::baru2Enter);
    connect(Command2, &QPushButton::clicked, this, &frmtambah2::cekSemua);
    connect(Command1, &QPushButton::clicked, this, &frmtambah2::simpan);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);

    try {
        OpenDatabase();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membuka data user"), this);
    }
    Command2->setText(kCekSemua);
}

QString frmtambah2::rightsFlags() const { return UserStore::RightsFlagsFrom(RightsChecked(Check1)); }

void frmtambah2::baru2Enter()
{
    if (baru2->text() != baru1->text()) {
        Messages::plain(QStringLiteral("Harus sama dengan password sebelumnya !"), kPesan, this);
        baru2->clear();
        baru2->setFocus();
        return;
    }
    focusNextPrevChild(true);
}

void frmtambah2::cekSemua()
{
    const bool check = Command2->text() == kCekSemua;
    for (QCheckBox* box : Check1) box->setChecked(check);
    Command2->setText(check ? kUnCekSemua : kCekSemua);
}

void frmtambah2::simpan()
{
    // A box of blanks counts as empty: names, ids and passwords are stored without them.
    if (blank(txtuser) || blank(baru1) || blank(baru2) || blank(txtid)) {
        QApplication::beep();
        Messages::information(QStringLiteral("Data harus dilengkapi !"), kPesan, this);
        txtuser->setFocus();
        return;
    }
    if (baru1->text() != baru2->text()) {
        Messages::plain(QStringLiteral("Ulangi pengisian password !"), kPesan, this);
        baru1->clear();
        baru2->clear();
        baru1->setFocus();
        return;
    }
    if (!PasswordCharsAllowed(baru1->text())) {
        Messages::plain(PasswordCharsMessage(), kPesan, this);
        baru1->clear();
        baru2->clear();
        baru1->setFocus();
        return;
    }
    UserStore::AddResult result;
    int refused = 0;
    try {
        result = UserStore::AddUser(AppConnection(), GlobalSettings::instance().Text2, txtuser->text(), txtid->text(),
                                    baru1->text(), rightsFlags(), &refused);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Menyimpan user baru"), this);
        return;
    } catch (const std::exception& e) {
        Messages::critical(QString::fromUtf8(e.what()), QString(), this);
        return;
    }
    switch (result) {
    case UserStore::AddResult::NameTaken:
        Messages::plain(QStringLiteral("User tersebut sudah terdaftar. Cari yang lain ! "), kPesan, this);
        txtuser->setFocus();
        return;
    case UserStore::AddResult::IdTaken:
        Messages::plain(QStringLiteral("User ID sudah dipakai. Cari yang lain ! "), kPesan, this);
        txtid->setFocus();
        return;
    case UserStore::AddResult::RightNotGivable:
        Messages::plain(AccessRights::refusalMessage(refused), kPesan, this);
        if (refused >= 1 && refused <= AccessRights::kCount) Check1[refused - 1]->setFocus();
        return;
    case UserStore::AddResult::BlankPassword:
        Messages::information(QStringLiteral("Data harus dilengkapi !"), kPesan, this);
        baru1->setFocus();
        return;
    case UserStore::AddResult::Added:
        break;
    }
    close();
}
