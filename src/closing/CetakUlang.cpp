#include "closing/CetakUlang.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "closing/CetakUlangList.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/WindowChrome.h"
#include "ui/PaymentPeers.h"
#include "ui/SkinButton.h"

namespace {
constexpr int kTwipsPerPixel = 15;
}  // namespace

CetakUlang::CetakUlang()
{
    SetUpToolWindow(this, QStringLiteral("CetakUlang"), QStringLiteral("Cetak Ulang"), QColor(222, 222, 222));
    setFixedSize(8880 / kTwipsPerPixel, 4935 / kTwipsPerPixel);

    lblCetakUlang = MakeTitleBar(this, QStringLiteral("lblCetakUlang"), QStringLiteral("Cetak Ulang Nota Penjualan"),
                                 SansFont(12, true), QColor(46, 109, 216));
    Label2 = new QLabel(QStringLiteral("Jika bon penjualan yang di sudah di cetak tidak berhasil di cetak karena tinta "
                                       "habis , robek atau ada kerusakan pada printer, maka Anda dapat memperbaiki "
                                       "masalahnya terlebih dahulu , kemudian menggunakan fasilitas ini untuk mencetak "
                                       "ulang"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setFont(SansFont(10));
    Label1 = new QLabel(QStringLiteral("Masukan Nomor Transaksi yang akan di cetak ulang "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(SansFont(10, true));
    txtnomor = new QLineEdit(this);
    txtnomor->setObjectName(QStringLiteral("txtnomor"));
    txtnomor->setAlignment(Qt::AlignCenter);
    txtnomor->setFont(SansFont(12, true));
    ComPilih = SkinButton::blue(QStringLiteral("ComPilih"), QStringLiteral("Pilih Nota"), this, 10, 32);
    Command1 = SkinButton::blue(QStringLiteral("Command1"), QStringLiteral("CETAK ULANG"), this, 10, 32);
    Command2 = SkinButton::blue(QStringLiteral("Command2"), QStringLiteral("KELUAR"), this, 10, 32);

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(txtnomor, 1);
    numberRow->addWidget(ComPilih);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 12);
    body->addWidget(Label2);
    body->addStretch();
    body->addWidget(Label1);
    body->addLayout(numberRow);
    body->addStretch();
    body->addLayout(buttons);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(lblCetakUlang);
    lay->addLayout(body, 1);

    txtnomor->installEventFilter(this);
    connect(ComPilih, &QPushButton::clicked, this, [] { CetakUlangList::Open(false); });
    connect(Command1, &QPushButton::clicked, this, &CetakUlang::ReprintReceipt);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void CetakUlang::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void CetakUlang::ReprintReceipt()
{
    // The number is looked up as typed, blanks included.
    const QString number = txtnomor->text();
    if (number.isEmpty()) {
        Messages::information(QStringLiteral(" Isi dulu nomor transaksinya... "), QString(), this);
        return;
    }
    PaymentPeers::ReprintSale(number, PaymentPeers::ReprintFrom::ReprintWindow);
}

bool CetakUlang::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtnomor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ReprintReceipt();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
