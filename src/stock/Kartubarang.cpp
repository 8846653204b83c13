#include "stock/Kartubarang.h"

#include "stock/EditorBoxes.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>

#include "core/GlobalSettings.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/WindowChrome.h"
#include "platform/WindowTextFit.h"
#include "reports/engine/Report.h"
#include "ui/PostingProgress.h"
#include "ui/SkinButton.h"

namespace {

constexpr int kStripedRows = 500;  // striping stops here
const int kWidthsTwips[] = {0, 1000, 1300, 1000, 1000, 1300, 2000, 1000, 1200};
const QString kDateShown = QStringLiteral("dd/MM/yyyy");
const QColor kBlue(46, 109, 216);

int twips(int t) { return t / 15; }

const QStringList& headings()
{
    static const QStringList h = {QString(),
                                  QStringLiteral("Tanggal"),
                                  QStringLiteral("No. Ref"),
                                  QStringLiteral("Keluar"),
                                  QStringLiteral("Masuk"),
                                  QStringLiteral("Harga"),
                                  QStringLiteral("Keterangan"),
                                  QStringLiteral("Sisa"),
                                  QStringLiteral("Waktu")};
    return h;
}

QString standardOrEmpty(const QVariant& v) { return v.isNull() ? QString() : FormatStandard(v.toDouble()); }

// The card only shows: every box is read-only.
QLineEdit* ShownBox(QWidget* parent, const QString& name, const QString& text = QString())
{
    QLineEdit* e = Box(parent, name, text);
    e->setReadOnly(true);
    KeepTextWhole(e);
    return e;
}

QFrame* Frame(QWidget* parent, const QString& name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

}  // namespace

void StockCardModel::setRows(std::vector<StockCardRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int StockCardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int StockCardModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 9; }

QString StockCardModel::cellText(int row, int column) const
{
    const StockCardRow& r = rows_[row];
    switch (column) {
    case 0:
        return QString::number(r.id);
    case 1:
        return r.tanggal.toString(kDateShown);
    case 2:
        return r.noRef;
    case 3:
        return standardOrEmpty(r.keluar);
    case 4:
        return standardOrEmpty(r.masuk);
    case 5:
        return standardOrEmpty(r.harga);
    case 6:
        return r.namaP;
    case 7:
        return standardOrEmpty(r.sisa);
    case 8:
        return r.waktu;
    }
    return {};
}

bool StockCardModel::striped(int row) const
{
    // Data rows 2, 4, 6, ... (counted from 1) among the first 500, never the last of them.
    const int n = std::min<int>(int(rows_.size()), kStripedRows);
    const int i = row + 1;
    return n > 1 && i <= n - 1 && i % 2 == 0;
}

QVariant StockCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        if (c == 3 || c == 4 || c == 5 || c == 7) return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role == Qt::BackgroundRole && index.column() >= 1 && striped(index.row()))
        return QApplication::palette().toolTipBase();
    return {};
}

QVariant StockCardModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 9) return headings()[section];
    return {};
}

Kartubarang::Kartubarang()
{
    setObjectName(QStringLiteral("Kartubarang"));
    setWindowTitle(QStringLiteral("Kartu Barang"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);

    lblKartuBarang = Caption(this, QStringLiteral("lblKartuBarang"), QStringLiteral("Kartu Barang"));
    lblKartuBarang->setFont(SansFont(14, true));
    lblKartuBarang->setAutoFillBackground(true);
    QPalette tp = lblKartuBarang->palette();
    tp.setColor(QPalette::Window, kBlue);
    tp.setColor(QPalette::WindowText, Qt::white);
    lblKartuBarang->setPalette(tp);
    lblKartuBarang->setMinimumHeight(36);
    ComKeluar = new SkinButton(QString(), this);
    ComKeluar->setObjectName(QStringLiteral("ComKeluar"));
    ComKeluar->setBackColor(QColor(192, 0, 0));
    ComKeluar->setFixedSize(28, 28);
    MarkCloseButton(ComKeluar);  // no caption: Esc presses it all the same

    Label1 = Caption(this, QStringLiteral("Label1"), QStringLiteral("Kode "));
    Text2 = ShownBox(this, QStringLiteral("Text2"));
    Label2 = Caption(this, QStringLiteral("Label2"), QStringLiteral("Nama "));
    Text4 = ShownBox(this, QStringLiteral("Text4"));
    Label13 = Caption(this, QStringLiteral("Label13"), QStringLiteral("Jumlah saat ini"));
    Text8 = ShownBox(this, QStringLiteral("Text8"));
    Label15 = Caption(this, QStringLiteral("Label15"), QString());
    Label14 = Caption(this, QStringLiteral("Label14"), QString());
    Label14->setVisible(false);

    Frame2 = Frame(this, QStringLiteral("Frame2"));
    Label4 = Caption(Frame2, QStringLiteral("Label4"), QStringLiteral("Mulai     :"));
    Label5 = Caption(Frame2, QStringLiteral("Label5"), QStringLiteral("Sampai  :"));
    DTPicker1 = new QDateEdit(Frame2);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new QDateEdit(Frame2);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    DTPicker2->setToolTip(QStringLiteral(" Pilih tanggal sampai "));
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setDisplayFormat(kDateShown);
        d->setCalendarPopup(true);
        d->setDate(Clock::instance().today());
    }
    Command1 = SkinButton::blue(QStringLiteral("Command1"), QStringLiteral("Tampilkan"), this, 10, 32);
    Command2 = SkinButton::blue(QStringLiteral("Command2"), QStringLiteral("Cetak"), this, 10, 32);
    Command3
        = SkinButton::blue(QStringLiteral("Command3"), QStringLiteral("Update Kartu Penjualan Cashier"), this, 9, 40);

    Frame5 = Frame(this, QStringLiteral("Frame5"));
    Label7 = Caption(Frame5, QStringLiteral("Label7"), QStringLiteral("Mutasi"));
    Label7->setFont(SansFont(10, true));
    Label19 = Caption(Frame5, QStringLiteral("Label19"), QStringLiteral("Jml awal"));
    Text12 = ShownBox(Frame5, QStringLiteral("Text12"), QStringLiteral("-"));
    Label18 = Caption(Frame5, QStringLiteral("Label18"), QStringLiteral("Keluar"));
    txtkeluar = ShownBox(Frame5, QStringLiteral("txtkeluar"));
    Label17 = Caption(Frame5, QStringLiteral("Label17"), QStringLiteral("Masuk"));
    txtmasuk = ShownBox(Frame5, QStringLiteral("txtmasuk"));
    Label16 = Caption(Frame5, QStringLiteral("Label16"), QStringLiteral("Mutasi"));
    Txtmutasi = ShownBox(Frame5, QStringLiteral("Txtmutasi"), QStringLiteral("0"));
    Label20 = Caption(Frame5, QStringLiteral("Label20"), QStringLiteral("Jml akhir"));
    Text13 = ShownBox(Frame5, QStringLiteral("Text13"), QStringLiteral("-"));
    for (QLineEdit* e : {Text12, txtkeluar, txtmasuk, Txtmutasi, Text13}) {
        e->setToolTip(QStringLiteral(" Mutasi yang terjadi selama kisaran tanggal yang dipilih "));
        e->setAlignment(Qt::AlignRight);
    }

    Frame4 = Frame(this, QStringLiteral("Frame4"));
    Label21 = Caption(Frame4, QStringLiteral("Label21"), QStringLiteral("Stock Opname"));
    Label21->setFont(SansFont(10, true));
    Label11 = Caption(Frame4, QStringLiteral("Label11"), QStringLiteral("Tanggal"));
    Text6 = ShownBox(Frame4, QStringLiteral("Text6"));
    Label12 = Caption(Frame4, QStringLiteral("Label12"), QStringLiteral("Jumlah"));
    Text7 = ShownBox(Frame4, QStringLiteral("Text7"));

    Label3 = Caption(this, QStringLiteral("Label3"), QStringLiteral("Informasi Keluar Masuk Barang"));
    Label3->setFont(SansFont(10, true));
    model = new StockCardModel(this);
    flexgrid = new QTableView(this);
    flexgrid->setObjectName(QStringLiteral("flexgrid"));
    flexgrid->setModel(model);
    flexgrid->verticalHeader()->hide();
    flexgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Label24 = Caption(this, QStringLiteral("Label24"), QStringLiteral("Total :"));
    txtkeluar1 = ShownBox(this, QStringLiteral("txtkeluar1"));
    txtmasuk1 = ShownBox(this, QStringLiteral("txtmasuk1"));
    for (QLineEdit* e : {txtkeluar1, txtmasuk1}) e->setAlignment(Qt::AlignRight);
    Label22 = Caption(this, QStringLiteral("Label22"), QStringLiteral("0"));
    Label23 = Caption(this, QStringLiteral("Label23"), QStringLiteral("Transaksi"));
    P1 = new QProgressBar(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setVisible(false);

    // Layout.
    auto* head = new QHBoxLayout;
    head->addWidget(lblKartuBarang, 1);
    head->addWidget(ComKeluar);
    auto* item = new QGridLayout;
    item->addWidget(Label1, 0, 0);
    item->addWidget(Text2, 0, 1);
    item->addWidget(Label2, 1, 0);
    item->addWidget(Text4, 1, 1, 1, 3);
    item->addWidget(Label13, 2, 0);
    item->addWidget(Text8, 2, 1);
    item->addWidget(Label15, 2, 2);
    auto* dates = new QGridLayout(Frame2);
    dates->addWidget(Label4, 0, 0);
    dates->addWidget(DTPicker1, 0, 1);
    dates->addWidget(Label5, 1, 0);
    dates->addWidget(DTPicker2, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* mutasi = new QGridLayout(Frame5);
    mutasi->addWidget(Label7, 0, 0, 1, 2);
    int r = 1;
    for (auto [l, e] : {std::pair {Label19, Text12}, std::pair {Label18, txtkeluar}, std::pair {Label17, txtmasuk},
                        std::pair {Label16, Txtmutasi}, std::pair {Label20, Text13}}) {
        mutasi->addWidget(l, r, 0);
        mutasi->addWidget(e, r++, 1);
    }
    auto* opname = new QGridLayout(Frame4);
    opname->addWidget(Label21, 0, 0, 1, 2);
    opname->addWidget(Label11, 1, 0);
    opname->addWidget(Text6, 1, 1);
    opname->addWidget(Label12, 2, 0);
    opname->addWidget(Text7, 2, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Frame5);
    side->addWidget(Frame4);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(item, 2);
    top->addWidget(Frame2);
    top->addLayout(buttons);
    auto* totals = new QHBoxLayout;
    totals->addWidget(Label22);
    totals->addWidget(Label23);
    totals->addStretch(1);
    totals->addWidget(Label24);
    totals->addWidget(txtkeluar1);
    totals->addWidget(txtmasuk1);
    auto* gridSide = new QVBoxLayout;
    gridSide->addWidget(Label3);
    gridSide->addWidget(flexgrid, 1);
    gridSide->addLayout(totals);
    gridSide->addWidget(P1);
    auto* body = new QHBoxLayout;
    body->addLayout(gridSide, 3);
    body->addLayout(side, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(head);
    lay->addLayout(top);
    lay->addLayout(body, 1);

    connect(ComKeluar, &QPushButton::clicked, this, &QWidget::close);
    connect(Command1, &QPushButton::clicked, this, &Kartubarang::ShowStockCard);
    connect(Command2, &QPushButton::clicked, this, &Kartubarang::PrintStockCard);
    connect(Command3, &QPushButton::clicked, this, &Kartubarang::PostSoldLinesToStock);
    Label7->installEventFilter(this);

    try {
        OpenDatabase();
    } catch (const DbError& e) {
        LogIgnored(lcStock, "opening the database for the stock card", e);
    }
    tampil();
    KeepColumnsWhole(flexgrid, [] {
        QList<int> widths;
        for (int t : kWidthsTwips) widths << twips(t);
        return widths;
    });
    MaximizeOnScreen(this);
}

void Kartubarang::tampil()
{
    for (int c = 0; c < 9; ++c) flexgrid->setColumnWidth(c, twips(kWidthsTwips[c]));
    flexgrid->setColumnHidden(0, true);
}

void Kartubarang::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The posting button is no part of the card: it lies below the window's lower edge, so
    // making it visible does not bring it into view.
    Command3->move(twips(120), height() + twips(120));
}

bool Kartubarang::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label7 && event->type() == QEvent::MouseButtonDblClick) Command3->setVisible(true);
    return QWidget::eventFilter(watched, event);
}

void Kartubarang::OpenStockCard(const QString& kode)
{
    const ConnectionPtr conn = AppConnection();
    const QDate today = Clock::instance().today();
    // Each part stands alone: a failing one leaves its boxes as they were.
    try {
        if (const auto d = StockCardQuery::OpnameDate(conn)) Text6->setText(OpnameDateText(*d));
    } catch (const DbError& e) {
        LogIgnored(lcStock, "reading the stock-count date", e);
    }
    DTPicker1->setDate(today);
    DTPicker2->setDate(today);
    Text2->setText(kode);
    std::optional<StockCardItem> found;
    try {
        found = StockCardQuery::Item(conn, kode);
    } catch (const DbError& e) {
        LogIgnored(lcStock, "reading the item of the stock card", e);
    }
    Text4->setText(found ? found->nama : QString());
    Text8->setText(PlainNumber(found ? found->quantity : 0));
    if (found) {
        Text7->setText(found->jumlahAwal.isNull() ? QString() : PlainNumber(found->jumlahAwal.toDouble()));
        Label14->setText(found->nunit);
        Label15->setText(found->nunit);
    }
    try {
        showCard(StockCardQuery::Read(conn, kode, today, today), false);
        shownFrom_ = shownTo_ = today;
    } catch (const DbError& e) {
        LogIgnored(lcStock, "reading the stock card", e);
    }
    tampil();
    if (!GlobalSettings::instance().IntegratedMode) Command3->setVisible(false);
    show();
    raise();
    activateWindow();
}

void Kartubarang::ShowStockCard()
{
    const QDate from = DTPicker1->date(), to = DTPicker2->date();
    try {
        showCard(StockCardQuery::Read(AppConnection(), Text2->text(), from, to), true);
        shownFrom_ = from;
        shownTo_ = to;
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca kartu barang"), this);
    }
}

void Kartubarang::showCard(const StockCard& card, bool rounded)
{
    auto total = [&](double v) { return PlainNumber(rounded ? RoundHalfEven2(v) : v); };
    Text12->setText(card.opening ? PlainNumber(*card.opening) : QStringLiteral("-"));
    Text13->setText(card.closing ? PlainNumber(*card.closing) : QStringLiteral("-"));
    txtkeluar->setText(total(card.totalOut));
    txtkeluar1->setText(txtkeluar->text());
    txtmasuk->setText(total(card.totalIn));
    txtmasuk1->setText(txtmasuk->text());
    Txtmutasi->setText(total(card.movement()));
    Label22->setText(QString::number(card.count()));
    model->setRows(card.rows);
}

void Kartubarang::PrintStockCard()
{
    if (Text2->text().isEmpty()) {
        Messages::information(QStringLiteral("Pilih nama barang dulu !"), QStringLiteral("Pesan"), this);
        return;
    }
    try {
        const ConnectionPtr conn = AppConnection();
        const QDate from = shownFrom_.isValid() ? shownFrom_ : DTPicker1->date();
        const QDate to = shownTo_.isValid() ? shownTo_ : DTPicker2->date();
        ReportData data;
        data.columns
            = {QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("masuk"), QStringLiteral("keluar"),
               QStringLiteral("nunit"),   QStringLiteral("namaP"),  QStringLiteral("sisa"),  QStringLiteral("waktu")};
        for (const StockCardPrintRow& p : StockCardQuery::PrintRows(conn, Text2->text(), from, to))
            data.rows.push_back(
                {p.tanggal.toString(kDateShown), p.noRef, p.masuk, p.keluar, p.nunit, p.namaP, p.sisa, p.waktu});
        data.index();
        const QString company = StockCardQuery::CompanyName(conn);
        Report& r = Report::Take(QStringLiteral("kmbarang"));
        r.SetData(std::move(data));
        ReportSection& header = r.Section(2);
        header.Control(QStringLiteral("Label2")).SetCaption(company);
        header.Control(QStringLiteral("Label16")).SetCaption(Text2->text());
        header.Control(QStringLiteral("Label19")).SetCaption(Text4->text());
        header.Control(QStringLiteral("Label6")).SetCaption(from.toString(kDateShown));
        header.Control(QStringLiteral("Label8")).SetCaption(to.toString(kDateShown));
        header.Control(QStringLiteral("Label28")).SetCaption(Text12->text());
        r.Section(5).Control(QStringLiteral("Label29")).SetCaption(Text13->text());
        r.Show();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("mencetak kartu barang"), this);
    } catch (const ReportError& e) {
        Messages::critical(e.message(), QString(), this);
    }
}

void Kartubarang::PostSoldLinesToStock()
{
    if (PostSoldLinesAndTell(this, P1, QStringLiteral("memindahkan penjualan ke stok")) == PostingOutcome::Posted)
        ShowStockCard();
}
