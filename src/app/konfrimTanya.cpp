#include "app/konfrimTanya.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/Artwork.h"
#include "app/Menu.h"
#include "platform/Fonts.h"
#include "ui/Windows.h"

konfrimTanya::konfrimTanya()
{
    setObjectName(QStringLiteral("konfrimTanya"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(473, 296);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(Artwork::questionPicture(72));
    Image1->setAlignment(Qt::AlignCenter);

    lblTanya = new QLabel(this);
    lblTanya->setObjectName(QStringLiteral("lblTanya"));
    lblTanya->setFont(CalibriFont(15.75));
    lblTanya->setStyleSheet(QStringLiteral("color: black;"));
    lblTanya->setAlignment(Qt::AlignCenter);
    lblTanya->setWordWrap(true);

    lblAngka = new QLabel(QStringLiteral("0"), this);
    lblAngka->setObjectName(QStringLiteral("lblAngka"));
    lblAngka->hide();

    const QFont buttonFont = SansFont(14.25, true);
    cmdYa = new SkinButton(QStringLiteral("Ya"), this);
    cmdYa->setObjectName(QStringLiteral("cmdYa"));
    cmdYa->setBackColor(QColor(0, 128, 0));
    cmdExit = new SkinButton(QStringLiteral("Tidak"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setBackColor(QColor(192, 0, 0));
    for (SkinButton* b : {cmdYa, cmdExit}) {
        b->setFont(buttonFont);
        b->setForeColor(Qt::white);
        b->setHighlightColor(QColor(255, 255, 0));
        b->setFixedSize(150, 48);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdYa);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 22);
    layout->addWidget(Image1);
    layout->addWidget(lblTanya, 1);
    layout->addLayout(buttons);

    connect(cmdYa, &QPushButton::clicked, this, [this] {
        if (lblAngka->text() != QLatin1String("1")) return;
        if (Menu* menu = Windows::find<Menu>()) menu->unload();
    });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void konfrimTanya::ask(QWidget* owner, const QString& question, const QString& code)
{
    if (owner && parentWidget() != owner) {
        // Kept above its owner; a top-level window of its own.
        setParent(owner, windowFlags());
    }
    lblTanya->setText(question);
    lblAngka->setText(code);
    if (owner) move(owner->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    // Every showing answers Enter alike, whichever button the last one ended on.
    cmdYa->setFocus();
}

void konfrimTanya::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}
