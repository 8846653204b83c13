#include "app/EditHakAkses.h"

#include "core/AccessRights.h"
#include "core/GlobalSettings.h"
#include "core/UserStore.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kPesan = QStringLiteral("Pesan");
}

EditHakAkses::EditHakAkses()
{
    setObjectName(QStringLiteral("EditHakAkses"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Edit Hak Akses"));

    cboUser = new QComboBox(this);
    cboUser->setObjectName(QStringLiteral("cboUser"));
    Frame1 = MakeRightsFrame(this, "Frame1", Check1);
    Command1 = new QPushButton(QStringLiteral("Simpan"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command3 = new QPushButton(QStringLiteral("Keluar"), this);
    Command3->setObjectName(QStringLiteral("Command3"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nama User"), cboUser);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &EditHakAkses::simpan);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);

    try {
        OpenDatabase();
        for (const auto& c : UserStore::Cashiers(AppConnection())) {
            cboUser->addItem(c.name, c.rowId);
            flags_ << c.flags;
        }
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membuka hak akses"), this);
    }
    connect(cboUser, &QComboBox::currentIndexChanged, this, &EditHakAkses::showRights);
    cboUser->setCurrentIndex(-1);
    showRights(-1);
}

void EditHakAkses::showRights(int index)
{
    const bool chosen = index >= 0 && index < flags_.size();
    SetRightsChecked(Check1, chosen ? UserStore::RightsFromFlags(flags_.at(index)) : QList<bool> {});
}

void EditHakAkses::simpan()
{
    const int index = cboUser->currentIndex();
    if (index < 0 || index >= flags_.size()) {
        Messages::plain(QStringLiteral("Pilih user dahulu !"), kPesan, this);
        cboUser->setFocus();
        return;
    }
    const QString flags = UserStore::MergeRightsFlags(flags_.at(index), RightsChecked(Check1));
    int refused = 0;
    try {
        switch (UserStore::SetRightsFlags(AppConnection(), GlobalSettings::instance().Text2,
                                          cboUser->itemData(index).toLongLong(), flags, &refused)) {
        case UserStore::RightsResult::NoSuchUser:
            Messages::plain(QStringLiteral("User tidak terdaftar ! "), kPesan, this);
            return;
        case UserStore::RightsResult::RightNotGivable:
            Messages::plain(AccessRights::refusalMessage(refused, AccessRights::holds(flags, refused)), kPesan, this);
            if (refused >= 1 && refused <= AccessRights::kCount) Check1[refused - 1]->setFocus();
            return;
        case UserStore::RightsResult::OwnUserManagement:
            Messages::plain(AccessRights::ownUserManagementMessage(refused), kPesan, this);
            if (refused >= 1 && refused <= AccessRights::kCount) Check1[refused - 1]->setFocus();
            return;
        case UserStore::RightsResult::LastUserManager:
            Messages::plain(AccessRights::lastUserManagerMessage(), kPesan, this);
            return;
        case UserStore::RightsResult::LastHolder:
            Messages::plain(AccessRights::lastHolderMessage(refused), kPesan, this);
            if (refused >= 1 && refused <= AccessRights::kCount) Check1[refused - 1]->setFocus();
            return;
        case UserStore::RightsResult::HeldBeyondGiver:
            Messages::plain(AccessRights::heldBeyondMessage(refused), kPesan, this);
            return;
        case UserStore::RightsResult::Stored:
            break;
        }
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Menyimpan hak akses"), this);
        return;
    }
    close();
}
