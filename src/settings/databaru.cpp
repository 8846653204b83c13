#include "settings/databaru.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Fonts.h"
#include "platform/WindowChrome.h"
#include "settings/databasebaru.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

databaru::databaru()
{
    SetUpToolWindow(this, QStringLiteral("databaru"), QStringLiteral("Pesan"), Qt::white);
    setMinimumSize(460, 220);
    Label8 = MakeTitleBar(this, QStringLiteral("Label8"), QStringLiteral("Informasi Databaru"), SansFont(13, true),
                          QColor(0, 0, 128));
    Label2 = new QLabel(QStringLiteral("Jika Anda ingin membuat data perusahaan baru, maka data aktif saat ini tidak "
                                       "akan digunakan lagi.  Anda harus memulai pengisian data dari awal. Apakah "
                                       "Anda ingin melanjutkan ?"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(SansFont(10));
    Label2->setWordWrap(true);

    Command1 = new SkinButton(QStringLiteral("YA"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setBackColor(QColor(0, 128, 0));
    Command2 = new SkinButton(QStringLiteral("TIDAK"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setBackColor(QColor(192, 0, 0));
    for (SkinButton* b : {Command1, Command2}) {
        b->setFont(SansFont(10, true));
        b->setForeColor(Qt::white);
        b->setHighlightColor(QColor(255, 255, 0));
        b->setMinimumSize(110, 34);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 12);
    lay->addWidget(Label8);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 0);
    body->addWidget(Label2, 1);
    body->addLayout(buttons);
    lay->addLayout(body, 1);

    connect(Command1, &QPushButton::clicked, this, [this] {
        Windows::show<databasebaru>();
        close();
    });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void databaru::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}
