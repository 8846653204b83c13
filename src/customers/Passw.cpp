#include "customers/Passw.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/CustomerPassword.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Messages.h"
#include "ui/PaymentPeers.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

Passw::Passw()
{
    setObjectName(QStringLiteral("Passw"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Otorisasi Password"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Masukkan Password"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    txtkode = new QLineEdit(this);
    txtkode->setObjectName(QStringLiteral("txtkode"));
    txtkode->hide();
    CmdSimpan = new SkinButton(QStringLiteral("Simpan"), this);
    CmdSimpan->setObjectName(QStringLiteral("CmdSimpan"));
    cmdbatal = new SkinButton(QStringLiteral("Keluar"), this);
    cmdbatal->setObjectName(QStringLiteral("cmdbatal"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdSimpan);
    buttons->addWidget(cmdbatal);
    lay->addWidget(Label1);
    lay->addWidget(Text1);
    lay->addWidget(txtkode);
    lay->addLayout(buttons);

    Text1->installEventFilter(this);
    connect(CmdSimpan, &QPushButton::clicked, this, &Passw::Check);
    connect(cmdbatal, &QPushButton::clicked, this, [this] {
        if (onGiveUp_) onGiveUp_();
        close();
    });
}

Passw* Passw::Ask(const QString& kode, std::function<void()> onMatch, std::function<void()> onGiveUp)
{
    Passw* w = Windows::get<Passw>();
    w->txtkode->setText(kode);
    // A password accepted for an earlier sale never waits in the box for the next one.
    w->Text1->clear();
    w->onMatch_ = std::move(onMatch);
    w->onGiveUp_ = std::move(onGiveUp);
    w->show();
    w->raise();
    w->activateWindow();
    w->Text1->setFocus();
    return w;
}

void Passw::Check()
{
    bool match = false;
    try {
        match = CustomerPassword::Matches(AppConnection(), txtkode->text(), Text1->text());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("memeriksa password pelanggan"), this);
        return;
    }
    if (!match) {
        Messages::plain(QStringLiteral(" Password salah... "), QString(), this);
        return;
    }
    hide();
    if (onMatch_) onMatch_();
}

bool Passw::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Check();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InstallCustomerPassword()
{
    PaymentPeers::SetPasswordWindow(
        [](const QString& kode, std::function<void()> onMatch, std::function<void()> onGiveUp) {
            Passw::Ask(kode, std::move(onMatch), std::move(onGiveUp));
        });
}
