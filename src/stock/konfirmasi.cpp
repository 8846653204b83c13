#include "stock/konfirmasi.h"
#include "data/DbErrorBox.h"
#include "platform/Fonts.h"
#include "platform/GridCells.h"
#include "platform/Log.h"
#include "platform/WindowChrome.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/GlobalSettings.h"
#include "core/LineJournal.h"
#include "core/SaleGrid.h"
#include "core/UnitPrices.h"
#include "data/AppDatabase.h"
#include "data/Recordset.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "stock/konfirmasi2.h"
#include "ui/SaleGridCells.h"
#include "ui/SaleScreenOps.h"
#include "ui/SalesScreenPeers.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

konfirmasi::konfirmasi()
{
    // No border, no task-bar entry, above every other window; not modal.
    SetUpToolWindow(this, QStringLiteral("konfirmasi"), QStringLiteral("Pesan"), Qt::white, Qt::WindowStaysOnTopHint);
    setMinimumSize(420, 190);

    Label2 = new QLabel(QStringLiteral("Konfrimasi Harga "), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(SansFont(14, true));
    Label2->setAlignment(Qt::AlignCenter);
    Label1
        = new QLabel(QStringLiteral("Harga tersebut dibawah harga rata-rata. Konfirmasikan terlebih dahulu !! "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(SansFont(11));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    Command3 = new SkinButton(QStringLiteral("Konfirmasi"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setBackColor(QColor(0, 128, 0));
    Command2 = new SkinButton(QStringLiteral("Batal"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setBackColor(QColor(192, 0, 0));
    for (SkinButton* b : {Command3, Command2}) {
        b->setFont(SansFont(11, true));
        b->setForeColor(Qt::white);
        b->setHighlightColor(QColor(255, 255, 0));
        b->setMinimumSize(140, 40);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(Command2);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(20, 16, 20, 16);
    lay->addWidget(Label2);
    lay->addWidget(Label1, 1);
    lay->addLayout(buttons);

    connect(Command3, &QPushButton::clicked, this, &konfirmasi::AwaitPriceConfirmation);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

konfirmasi::~konfirmasi()
{
    // Deleted without being closed (the program's end): the request goes all the same,
    // quietly, and no other window is touched.
    if (requestId_ == 0) return;
    try {
        PriceApproval::DeleteRequest(AppConnection(), requestId_);
    } catch (const std::exception& e) {
        LogIgnored(lcStock, "withdrawing the price request at the program's end", e);
    }
}

konfirmasi* konfirmasi::ShowFor(qint64 requestId, bool hideMessage)
{
    konfirmasi* w = Windows::get<konfirmasi>();
    w->requestId_ = requestId;
    w->Label1->setVisible(!hideMessage);
    w->show();
    w->raise();
    w->activateWindow();
    w->Command2->setFocus();
    return w;
}

void konfirmasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    if (SaleScreenOps* sales = SaleScreenOps::instance()) sales->PriceConfirmationShown(this, true);
}

void konfirmasi::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (SaleScreenOps* sales = SaleScreenOps::instance()) sales->PriceConfirmationShown(this, false);
}

int konfirmasi::SelectedTier(const SaleScreenOps* screen) { return screen->SelectedTier(); }

PriceRequestKey konfirmasi::EditorsKey(const SaleScreenOps* screen)
{
    const SaleScreenLine line = screen->EditedLine();
    return {line.kode, line.satuan, line.hargaJual, line.jumlah};
}

void konfirmasi::PutListPriceBack(SaleScreenOps* screen, int tier)
{
    if (screen) screen->PutListPriceBack(tier);
}

void konfirmasi::AwaitPriceConfirmation()
{
    SaleScreenOps* screen = SaleScreenOps::instance();
    try {
        OpenDatabase();
        const ConnectionPtr conn = AppConnection();
        const PriceRequestKey editors = screen ? EditorsKey(screen) : PriceRequestKey {};
        switch (PriceApproval::ReadAnswer(conn, requestId_, editors)) {
        case PriceApproval::Answer::Waiting:
            show();
            raise();
            activateWindow();
            return;
        case PriceApproval::Answer::Approved: {
            PriceApproval::DeleteRequest(conn, requestId_);
            requestId_ = 0;
            close();
            // The screen commits the line at the approved price and journals it.
            if (screen) screen->PriceApproved();
            return;
        }
        case PriceApproval::Answer::Refused:
            PriceApproval::DeleteRequest(conn, requestId_);
            requestId_ = 0;
            close();
            if (screen) PutListPriceBack(screen, SelectedTier(screen));
            return;
        case PriceApproval::Answer::Withdrawn:
            requestId_ = 0;
            close();
            if (screen) PutListPriceBack(screen, 1);
            return;
        case PriceApproval::Answer::Unknown:
            return;
        }
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membaca jawaban konfirmasi harga"), this);
    }
}

void konfirmasi::WithdrawRequest()
{
    if (requestId_ == 0) return;
    const qint64 id = requestId_;
    requestId_ = 0;
    try {
        const ConnectionPtr conn = AppConnection();
        const std::optional<QString> status = PriceApproval::StoredStatus(conn, id);
        if (!status) return;
        if (status->trimmed().compare(QLatin1String("k"), Qt::CaseInsensitive) == 0)
            PutListPriceBack(SaleScreenOps::instance(), 1);
        PriceApproval::DeleteRequest(conn, id);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membatalkan permintaan konfirmasi harga"), this);
    }
}

void konfirmasi::closeEvent(QCloseEvent* event)
{
    WithdrawRequest();
    QWidget::closeEvent(event);
}

PriceApproval::Claim RaiseBelowCostRequest(SaleScreenOps* screen)
{
    PriceRequest request;
    request.shape = PriceRequest::Shape::Full;
    const SaleScreenLine line = screen->EditedLine();
    request.kode = line.kode;
    request.satuan = line.satuan;
    request.hargaJual = line.hargaJual;
    request.jumlah = line.jumlah;
    request.kodePelanggan = screen->CustomerCode();
    request.pelanggan = screen->CustomerName();
    PriceApproval::ClaimResult result;
    try {
        result = PriceApproval::RequestPriceConfirmation(AppConnection(), request);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membatalkan permintaan konfirmasi harga"), screen->widget());
        return PriceApproval::Claim::Occupied;
    }
    switch (result.claim) {
    case PriceApproval::Claim::Claimed:
        konfirmasi::ShowFor(result.requestId);
        break;
    case PriceApproval::Claim::Occupied:
        konfirmasi2::ShowBlocked(screen);
        break;
    case PriceApproval::Claim::NoItem:
        break;
    }
    return result.claim;
}

void InstallPriceConfirmation() { SalesScreenPeers::SetBelowCostRequester(RaiseBelowCostRequest); }
