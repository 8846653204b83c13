#include "stock/UpdateBarang.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QScreen>
#include <QVBoxLayout>

#include "core/StockLedger.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/WindowChrome.h"
#include "ui/PostingProgress.h"
#include "ui/SkinButton.h"

#include "platform/Log.h"

UpdateBarang::UpdateBarang()
{
    SetUpToolWindow(this, QStringLiteral("UpdateBarang"), QStringLiteral("Update Jumlah Barang"), Qt::white);
    setFixedSize(460, 210);

    Label14 = MakeTitleBar(this, QStringLiteral("Label14"), QStringLiteral("Update Data Barang"), SansFont(12, true),
                           QColor(0, 0, 192));
    Label1 = new QLabel(
        QStringLiteral("Proses adalah untuk membuat kartu keluar masuk untuk semua barang yang belum tercatat"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(SansFont(10));
    Label1->setWordWrap(true);
    P1 = new QProgressBar(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setVisible(false);

    Command1 = new SkinButton(QStringLiteral("Update Data"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setBackColor(QColor(255, 128, 0));
    ComKeluar = new SkinButton(QStringLiteral("Keluar"), this);
    ComKeluar->setObjectName(QStringLiteral("ComKeluar"));
    ComKeluar->setBackColor(QColor(192, 0, 0));
    for (SkinButton* b : {Command1, ComKeluar}) {
        b->setFont(SansFont(10, true));
        b->setForeColor(Qt::white);
        b->setMinimumSize(120, 36);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(ComKeluar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 12);
    body->addWidget(Label1, 1);
    body->addWidget(P1);
    body->addLayout(buttons);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Label14);
    lay->addLayout(body, 1);

    connect(Command1, &QPushButton::clicked, this, &UpdateBarang::PostSoldLinesToStock);
    connect(ComKeluar, &QPushButton::clicked, this, &QWidget::close);

    // The window works on the database as it stands now.
    try {
        OpenDatabase();
    } catch (const DbError& e) {
        qCWarning(lcStock) << "cannot open the database:" << e.message();
    }
}

void UpdateBarang::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void UpdateBarang::PostSoldLinesToStock()
{
    if (PostSoldLinesAndTell(this, P1, QStringLiteral("Update tidak berhasil")) == PostingOutcome::NothingToPost)
        close();
}
