#include "stock/konfirmasi2.h"
#include "data/DbErrorBox.h"
#include "platform/Fonts.h"
#include "platform/WindowChrome.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/PriceApproval.h"
#include "data/AppDatabase.h"
#include "platform/Messages.h"
#include "stock/konfirmasi.h"
#include "ui/SaleScreenOps.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

konfirmasi2::konfirmasi2()
{
    // No border, no task-bar entry, above every other window; not modal.
    SetUpToolWindow(this, QStringLiteral("konfirmasi2"), QStringLiteral("Pesan"), Qt::white, Qt::WindowStaysOnTopHint);
    setMinimumSize(520, 220);

    lblKonfirmasi = new QLabel(QStringLiteral("Konfirmasi"), this);
    lblKonfirmasi->setObjectName(QStringLiteral("lblKonfirmasi"));
    lblKonfirmasi->setFont(SansFont(14, true));
    lblKonfirmasi->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("Harga tersebut dibawah harga rata-rata.  User lain sedang melakukan konfirmasi "
                                       "harga. Tunggu beberapa saat lagi untuk melakukan konfirmasi ....."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(SansFont(11));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    Command1 = new SkinButton(QStringLiteral("Mencoba Konfirmasi"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setBackColor(QColor(0, 0, 192));
    Command2 = new SkinButton(QStringLiteral("Hapus Data yang Tersisa"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setBackColor(QColor(0, 128, 0));
    Command3 = new SkinButton(QStringLiteral("Batal"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setBackColor(QColor(192, 0, 0));
    for (SkinButton* b : {Command1, Command2, Command3}) {
        b->setFont(SansFont(10, true));
        b->setForeColor(Qt::white);
        b->setHighlightColor(QColor(255, 255, 0));
        b->setMinimumSize(150, 40);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command3);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(20, 16, 20, 16);
    lay->addWidget(lblKonfirmasi);
    lay->addWidget(Label1, 1);
    lay->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &konfirmasi2::RequestPriceConfirmation);
    connect(Command2, &QPushButton::clicked, this, &konfirmasi2::PurgeSlot);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    Command1->installEventFilter(this);
}

konfirmasi2* konfirmasi2::ShowBlocked(SaleScreenOps* screen)
{
    if (screen) screen->SetPriceRequestWaiting(true);
    konfirmasi2* w = Windows::show<konfirmasi2>();
    w->Command1->setFocus();
    return w;
}

void konfirmasi2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    if (SaleScreenOps* sales = SaleScreenOps::instance()) sales->PriceConfirmationShown(this, true);
}

void konfirmasi2::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (SaleScreenOps* sales = SaleScreenOps::instance()) sales->PriceConfirmationShown(this, false);
}

void konfirmasi2::RequestPriceConfirmation()
{
    SaleScreenOps* screen = SaleScreenOps::instance();
    if (!screen) return;
    PriceRequest request;
    request.shape = PriceRequest::Shape::Short;
    const SaleScreenLine line = screen->EditedLine();
    request.kode = line.kode;
    request.satuan = line.satuan;
    request.hargaJual = line.hargaJual;
    PriceApproval::ClaimResult result;
    try {
        OpenDatabase();
        result = PriceApproval::RequestPriceConfirmation(AppConnection(), request);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Mengirim permintaan konfirmasi harga"), this);
        return;
    }
    if (result.claim != PriceApproval::Claim::Claimed) {
        // Still taken (or nothing to ask for): the cashier tries again later.
        show();
        raise();
        activateWindow();
        return;
    }
    konfirmasi::ShowFor(result.requestId, true);
    screen->SetPriceRequestWaiting(false);
    close();
}

void konfirmasi2::PurgeSlot()
{
    try {
        PriceApproval::PurgeRequests(AppConnection());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Mengosongkan permintaan konfirmasi harga"), this);
        return;
    }
    Command2->hide();
}

void konfirmasi2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        Command2->show();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool konfirmasi2::eventFilter(QObject* watched, QEvent* event)
{
    // Space on "Mencoba Konfirmasi" only reveals the purge button; it does not press it.
    if (watched == Command1 && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        if (event->type() == QEvent::KeyPress) Command2->show();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void konfirmasi2::closeEvent(QCloseEvent* event)
{
    SaleScreenOps* screen = SaleScreenOps::instance();
    if (screen && screen->PriceRequestWaiting()) {
        try {
            konfirmasi::PutListPriceBack(screen, 1);
        } catch (const DbError& e) {
            ShowDbError(e, QStringLiteral("Mengembalikan harga jual"), this);
        }
    }
    QWidget::closeEvent(event);
}
