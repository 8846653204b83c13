#include "closing/Reset.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "core/GlobalSettings.h"
#include "core/LockReset.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/WindowChrome.h"
#include "ui/SkinButton.h"

namespace {
QLabel* text(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(SansFont(10));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
}  // namespace

Reset::Reset()
{
    SetUpToolWindow(this, QStringLiteral("Reset"), QStringLiteral("Reset"), QColor(222, 222, 222));
    setFixedSize(480, 300);

    Label8 = MakeTitleBar(this, QStringLiteral("Label8"), QStringLiteral("Reset (Unlock Saving)"), SansFont(12, true),
                          QColor(46, 109, 216));
    Label2
        = text(this, "Label2",
               QStringLiteral("Jika Anda harus melakukan proses RESET ini, maka ada kemungkinan terjadi kesalahan pada "
                              "transaksi yang terjadi sebelumnya, sebaiknya nanti Anda periksa lagi hasil dari "
                              "transaksi yang terjadi sebelumnya"));
    Label3 = text(this, "Label3",
                  QStringLiteral("Silahkan pilih tombol ini untuk melakukan RESET, sebaiknya pastikan tidak ada user "
                                 "(lainnya) yang sedang melakukan proses penyimpanan"));
    Command1 = SkinButton::blue(QStringLiteral("Command1"), QStringLiteral("Unlock"), this, 10, 32);
    Command4 = SkinButton::blue(QStringLiteral("Command4"), QStringLiteral("Keluar"), this, 10, 32);
    Label1 = text(this, "Label1", QStringLiteral("Catatan Reset"));
    Text1 = new QLineEdit(QStringLiteral("-"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Command3 = SkinButton::blue(QStringLiteral("Command3"), QStringLiteral("CATATAN RESET"), this, 10, 32);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Command3)})
        w->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command4);
    buttons->addStretch();
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 12);
    body->addWidget(Label2);
    body->addWidget(Label3);
    body->addLayout(buttons);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Label8);
    lay->addLayout(body, 1);

    connect(Command1, &QPushButton::clicked, this, &Reset::ReleaseSaveLock);
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, [this] { Text1->setReadOnly(false); });

    // Load: any value but "y" counts as taken; a missing lock row is said here, and
    // "Unlock" adds it free.
    try {
        OpenDatabase();
        const LockResetState state = LockReset::Read(AppConnection());
        if (!state.hasSaveRow) {
            Messages::information(
                QStringLiteral("Data kunci penyimpanan tidak ditemukan, tekan Unlock untuk membuatnya."),
                QStringLiteral("Pesan"), this);
        } else if (state.free) {
            Command1->setEnabled(false);
            Command3->setEnabled(false);
        }
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membaca kunci penyimpanan"), this);
    }
}

void Reset::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void Reset::ReleaseSaveLock()
{
    const GlobalSettings& g = GlobalSettings::instance();
    try {
        LockReset::Release(AppConnection(), Clock::instance().now(), g.Text1, g.Text2, Text1->text());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membuka kunci penyimpanan"), this);
        return;
    }
    qCInfo(lcClosing) << "save lock released by hand";
    close();
}
