#include "customers/KartuV.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/VoucherCard.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Fonts.h"
#include "platform/GridCells.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/WindowChrome.h"
#include "reports/engine/Report.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kShadedRows = 500;  // shading stops here
const QColor kBlue(46, 109, 216);
const QColor kDarkRed(194, 0, 0);
const QString kDateShown = QStringLiteral("dd/MM/yyyy");

QLineEdit* Box(QWidget* parent, const QString& name, const QString& text, bool right)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    if (right) {
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(true);
    }
    return e;
}

QLabel* Caption(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The printed "#,###": nothing for zero.
QString Hashes(double v) { return v == 0 ? QString() : FormatNumber(v, QStringLiteral("#,###")); }

}  // namespace

KartuV::KartuV()
{
    setObjectName(QStringLiteral("KartuV"));
    setWindowTitle(QStringLiteral("Kartu Voucher"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);

    auto* title = Caption(this, QStringLiteral("Label1"), QStringLiteral("Kartu Voucher Pelanggan"));
    title->setFont(SansFont(14, true));
    title->setAutoFillBackground(true);
    QPalette tp = title->palette();
    tp.setColor(QPalette::Window, kBlue);
    tp.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(tp);
    title->setMinimumHeight(36);

    // Code and name are what the list wrote; the card only reads, so they are not edited here.
    Text1 = Box(this, QStringLiteral("Text1"), QString(), false);
    Text1->setReadOnly(true);
    Text2 = Box(this, QStringLiteral("Text2"), QString(), false);
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new QDateEdit(this);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setDisplayFormat(kDateShown);
        d->setCalendarPopup(true);
    }
    Text3 = Box(this, QStringLiteral("Text3"), QStringLiteral("0.00"), true);
    Text4 = Box(this, QStringLiteral("Text4"), QStringLiteral("0.00"), true);
    Text5 = Box(this, QStringLiteral("Text5"), QStringLiteral("0.00"), true);
    flexgrid = new QTableWidget(0, 5, this);
    flexgrid->setObjectName(QStringLiteral("flexgrid"));
    flexgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexgrid->verticalHeader()->hide();
    Tampilkan = SkinButton::blue(QStringLiteral("Tampilkan"), QStringLiteral("Tampilkan"), this, 10, 32);
    cmd_cetak = SkinButton::blue(QStringLiteral("cmd_cetak"), QStringLiteral("Cetak"), this, 10, 32);
    cmdExit = new SkinButton(QString(), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setBackColor(kDarkRed);
    cmdExit->setFixedSize(28, 28);

    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    head->addWidget(cmdExit);
    auto* top = new QGridLayout;
    top->addWidget(Caption(this, QStringLiteral("Label2"), QStringLiteral("Kode Pelanggan")), 0, 0);
    top->addWidget(Text1, 0, 1);
    top->addWidget(Caption(this, QStringLiteral("Label4"), QStringLiteral("Dari")), 0, 2);
    top->addWidget(DTPicker1, 0, 3);
    top->addWidget(Tampilkan, 0, 5);
    top->addWidget(Caption(this, QStringLiteral("Label3"), QStringLiteral("Nama Pelanggan")), 1, 0);
    top->addWidget(Text2, 1, 1);
    top->addWidget(Caption(this, QStringLiteral("Label5"), QStringLiteral("Sampai")), 1, 2);
    top->addWidget(DTPicker2, 1, 3);
    top->addWidget(Caption(this, QStringLiteral("Label6"), QStringLiteral("Saldo Awal")), 1, 4);
    top->addWidget(Text3, 1, 5);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmd_cetak);
    bottom->addStretch(1);
    bottom->addWidget(Caption(this, QStringLiteral("Label7"), QStringLiteral("Mutasi")));
    bottom->addWidget(Text4);
    bottom->addWidget(Caption(this, QStringLiteral("Label8"), QStringLiteral("Saldo Akhir")));
    bottom->addWidget(Text5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(top);
    layout->addWidget(flexgrid, 1);
    layout->addLayout(bottom);

    connect(Tampilkan, &QPushButton::clicked, this, &KartuV::ShowVoucherCard);
    connect(cmd_cetak, &QPushButton::clicked, this, &KartuV::PrintVoucherCard);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    for (SkinButton* b : {Tampilkan, cmd_cetak}) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    installEventFilter(this);
    tampil();
    MaximizeOnScreen(this);
}

void KartuV::tampil()
{
    flexgrid->setHorizontalHeaderLabels({QStringLiteral("Tanggal"), QStringLiteral("Nomor"),
                                         QStringLiteral("Keterangan"), QStringLiteral("Mutasi"),
                                         QStringLiteral("Sisa")});
    const int widths[] = {1050, 1600, 5460, 2400, 2400};
    for (int c = 0; c < 5; ++c) flexgrid->setColumnWidth(c, widths[c] / kTwipsPerPixel);
}

void KartuV::ShowVoucherCard()
{
    QVector<VoucherMovement> rows;
    try {
        rows = VoucherCard::Rows(AppConnection(), Text1->text(), DTPicker1->date(), DTPicker2->date(),
                                 VoucherCard::Order::ByDate);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca kartu voucher"), this);
        return;
    }
    if (rows.isEmpty()) {
        Messages::information(QStringLiteral("Tidak ada kartu voucher pada pelanggan ini!"), QStringLiteral("PESAN"),
                              this);
        return;
    }
    flexgrid->clearContents();
    flexgrid->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const VoucherMovement& m = rows[r];
        SetCellText(flexgrid, r, 0, m.tanggal.toString(kDateShown));
        SetCellText(flexgrid, r, 1, m.nomor);
        SetCellText(flexgrid, r, 2, m.ket);
        SetCellText(flexgrid, r, 3, FormatStandard(m.mutasi));
        SetCellText(flexgrid, r, 4, FormatStandard(m.sisa));
        for (int c = 3; c < 5; ++c) flexgrid->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    const double opening = VoucherCard::Opening(rows);
    const double movement = VoucherCard::Movement(rows);
    Text3->setText(FormatStandard(opening));
    Text4->setText(FormatStandard(movement));
    Text5->setText(FormatStandard(opening + movement));
    // Every second data row is shaded (columns 1 to 4), never the last one, and only among
    // the first rows.
    const int n = std::min<int>(rows.size(), kShadedRows);
    const QBrush shade = QApplication::palette().toolTipBase();
    for (int i = 1; i < n - 1; i += 2)
        for (int c = 1; c < 5; ++c) flexgrid->item(i, c)->setBackground(shade);
    tampil();
}

void KartuV::PrintVoucherCard()
{
    try {
        const ConnectionPtr conn = AppConnection();
        const QVector<VoucherMovement> rows
            = VoucherCard::Rows(conn, Text1->text(), DTPicker1->date(), DTPicker2->date(), VoucherCard::Order::ById);
        const QString company = conn->scalar(QStringLiteral("SELECT nama FROM perusahaan LIMIT 1")).toString();
        ReportData data;
        data.columns = {QStringLiteral("tanggal"), QStringLiteral("nomor"), QStringLiteral("ket"),
                        QStringLiteral("mutasiK"), QStringLiteral("sisa")};
        for (const VoucherMovement& m : rows)
            data.rows.push_back({m.tanggal.toString(kDateShown), m.nomor, m.ket, m.mutasi, m.sisa});
        data.index();
        Report& r = Report::Take(QStringLiteral("kartuvoucher"));
        r.SetData(std::move(data));
        ReportSection& header = r.Section(2);
        // An empty range prints "-" for both balances.
        header.Control(QStringLiteral("Label28"))
            .SetCaption(rows.isEmpty() ? QStringLiteral("-") : Hashes(rows.first().sisa - rows.first().mutasi));
        r.Section(5)
            .Control(QStringLiteral("Label29"))
            .SetCaption(rows.isEmpty() ? QStringLiteral("-") : Hashes(rows.last().sisa));
        header.Control(QStringLiteral("Label2")).SetCaption(company);
        header.Control(QStringLiteral("Label16")).SetCaption(Text1->text());
        header.Control(QStringLiteral("Label19")).SetCaption(Text2->text());
        header.Control(QStringLiteral("Label6")).SetCaption(DTPicker1->date().toString(kDateShown));
        header.Control(QStringLiteral("Label8")).SetCaption(DTPicker2->date().toString(kDateShown));
        r.Show();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("mencetak kartu voucher"), this);
    } catch (const ReportError& e) {
        Messages::critical(e.message(), QString(), this);
    }
}

bool KartuV::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched == this)
        for (SkinButton* b : {Tampilkan, cmd_cetak}) b->setBackColor(kBlue);
    if (event->type() == QEvent::MouseMove) {
        auto* b = qobject_cast<SkinButton*>(watched);
        // While only the left button is held the button stays blue.
        if (b && static_cast<QMouseEvent*>(event)->buttons() != Qt::LeftButton) {
            b->setBackColor(kDarkRed);
            for (SkinButton* other : {Tampilkan, cmd_cetak})
                if (other != b) other->setBackColor(kBlue);
        }
    }
    return QWidget::eventFilter(watched, event);
}
