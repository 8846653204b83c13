#include "items/Dbarang.h"

#include "core/GlobalSettings.h"
#include "core/StockLedger.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "data/Recordset.h"
#include "items/Isibarang.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/WindowChrome.h"
#include "platform/WindowTextFit.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportBarcode.h"
#include <QFontMetricsF>
#include <cmath>

#include "ui/ItemEditorPeers.h"
#include "ui/PostingProgress.h"
#include "ui/ReleaseAfterPaint.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QColor kBlue(46, 109, 216);
const QColor kRed(194, 0, 0);
const QColor kGrey(198, 198, 198);
const QStringList kCaptions = {QString(),
                               QStringLiteral("Kode Barang"),
                               QStringLiteral("Barcode"),
                               QStringLiteral("Nama Barang"),
                               QStringLiteral("Gudang"),
                               QStringLiteral("Etalase"),
                               QStringLiteral("Satuan"),
                               QStringLiteral("Harga Jual 1"),
                               QStringLiteral("Harga Jual 2"),
                               QStringLiteral("Harga Jual 3")};
const int kWidthsTwips[] = {0, 1400, 1750, 4000, 900, 850, 700, 1600, 1600, 1600};
int twips(int t) { return t / 15; }

SkinButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new SkinButton(caption, parent);
    b->setObjectName(name);
    b->setFont(SansFont(12, true));
    b->setBackColor(kBlue);
    b->setForeColor(QApplication::palette().color(QPalette::HighlightedText));
    b->setMinimumHeight(40);
    return b;
}
}  // namespace

std::vector<ItemListRow> ItemListModel::setRows(std::vector<ItemListRow> rows)
{
    beginResetModel();
    std::vector<ItemListRow> old = std::exchange(rows_, std::move(rows));
    endResetModel();
    return old;
}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ItemListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 10; }

QString ItemListModel::cellText(int row, int column) const
{
    const ItemListRow& r = rows_[static_cast<size_t>(row)];
    switch (column) {
    case 0:
        return numbered && row < 199 ? QString::number(row + 1) : QString();
    case 1:
        return r.kode;
    case 2:
        return r.barcode.isNull() ? QStringLiteral(" ") : r.barcode.toString();
    case 3:
        return r.nama;
    case 4:
        return ItemListQuery::PlainNumber(r.jumlahAkhir);
    case 5:
        return ItemListQuery::PlainNumber(r.jumlahEtalase);
    case 6:
        return r.nunit;
    case 7:
        return FormatStandard(r.hargaJual);
    case 8:
        return FormatStandard(r.hargaJual1);
    case 9:
        return FormatStandard(r.hargaJual2);
    }
    return QString();
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return cellText(index.row(), index.column());
    return {};
}

QVariant ItemListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kCaptions.size())
        return kCaptions[section];
    if (o == Qt::Horizontal && role == Qt::FontRole && section >= 0 && section < headerFonts.size())
        return headerFonts[section];
    return {};
}

Dbarang::Dbarang(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Dbarang"));
    setWindowTitle(QStringLiteral("Daftar Barang"));
    setWindowFlag(Qt::FramelessWindowHint);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAutoFillBackground(true);
    QPalette pal = Frame1->palette();
    pal.setColor(QPalette::Window, QColor(222, 222, 222));
    Frame1->setPalette(pal);

    Label2 = new QLabel(QStringLiteral("DAFTAR BARANG"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(SansFont(20.25, true));
    Label2->setStyleSheet(QStringLiteral("background: rgb(46,109,216); color: white;"));
    Label3 = new QLabel(QStringLiteral("Pencarian data :"), Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFrame(false);
    Text1->setFont(CalibriFont(14.25));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("REFRESH"), Frame1);
    Label4 = new QLabel(QStringLiteral("Harga Normal "), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->hide();
    Text2 = new QLineEdit(Frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAlignment(Qt::AlignRight);
    Text2->setFrame(false);
    Text2->hide();

    P1 = new QProgressBar(Frame1);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setMaximumHeight(8);
    P1->setTextVisible(false);
    P1->hide();

    model = new ItemListModel(this);
    flexgrid = new QTableView(Frame1);
    flexgrid->setObjectName(QStringLiteral("flexgrid"));
    flexgrid->setModel(model);
    flexgrid->setFont(CalibriFont(12));
    flexgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    flexgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexgrid->verticalHeader()->hide();
    flexgrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    flexgrid->verticalHeader()->setDefaultSectionSize(22);
    flexgrid->horizontalHeader()->setFont(CalibriFont(14.25, true));
    flexgrid->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(46,109,216); color: white; }"
                       "QTableView { selection-background-color: rgb(97,190,234); selection-color: white; }"));

    cmdisi = button(QStringLiteral("cmdisi"), QStringLiteral("ISI BARU"), Frame1);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("EDIT"), Frame1);
    cmdkoreksi = button(QStringLiteral("cmdkoreksi"), QStringLiteral("KOREKSI"), Frame1);
    cmdkartu = button(QStringLiteral("cmdkartu"), QStringLiteral("KARTU BARANG"), Frame1);
    Com_update = button(QStringLiteral("Com_update"), QStringLiteral("UPDATE JML"), Frame1);
    cmd_label = button(QStringLiteral("cmd_label"), QStringLiteral("GONDOLA"), Frame1);
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("CEK HPP"), Frame1);
    cmdBarcode = button(QStringLiteral("cmdBarcode"), QStringLiteral("BARCODE"), Frame1);

    auto* search = new QHBoxLayout;
    search->addWidget(Label3);
    search->addWidget(Text1, 1);
    search->addWidget(Label4);
    search->addWidget(Text2);
    search->addWidget(Command3);
    auto* buttons = new QHBoxLayout;
    // KOREKSI stands beside EDIT in the row, so both can be seen and reached.
    for (SkinButton* b : {cmdisi, Command2, cmdkoreksi, cmdkartu, Com_update, cmd_label, Command4, cmdBarcode})
        buttons->addWidget(b);
    auto* inner = new QVBoxLayout(Frame1);
    inner->addWidget(Label2);
    inner->addLayout(search);
    inner->addWidget(P1);
    inner->addWidget(flexgrid, 1);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Frame1);

    connect(Command3, &QPushButton::clicked, this, [this] {
        isi_data();
        Text1->clear();
    });
    connect(Command4, &QPushButton::clicked, this,
            [this] { Messages::plain(QStringLiteral(" Maaf, hanya ada di Kelvorant Accounting."), QString(), this); });
    connect(cmdisi, &QPushButton::clicked, this, [] { Windows::show<Isibarang>(); });
    connect(Command2, &QPushButton::clicked, this, [this] { openForSelected(ItemEditorPeers::Edit); });
    connect(flexgrid, &QTableView::doubleClicked, this, [this] { openForSelected(ItemEditorPeers::Edit); });
    connect(cmdkoreksi, &QPushButton::clicked, this, [this] { openForSelected(ItemEditorPeers::Koreksi); });
    connect(cmdkartu, &QPushButton::clicked, this, [this] { openForSelected(ItemEditorPeers::KartuBarang); });
    connect(Com_update, &QPushButton::clicked, this, &Dbarang::updateStock);
    connect(cmd_label, &QPushButton::clicked, this, &Dbarang::shelfLabel);
    connect(cmdBarcode, &QPushButton::clicked, this, &Dbarang::barcodeLabel);
    connect(Text1, &QLineEdit::returnPressed, this, &Dbarang::cari);
    Text2->installEventFilter(this);
    // Borderless and maximized, the list has no close button: Esc, wherever it is pressed
    // in the window and not taken by a control, is the way out.
    installEventFilter(this);

    flexgrid->installEventFilter(this);
    Frame1->setMouseTracking(true);
    Frame1->installEventFilter(this);
    for (SkinButton* b : pointerButtons()) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }

    // Load: the database, the list, its captions and widths, the integrated-mode greying.
    try {
        OpenDatabase();
    } catch (const DbError& e) {
        LogIgnored(lcItems, "opening the database for the item list", e);
    }
    isi_data();
    tampil();
    if (GlobalSettings::instance().IntegratedMode) {
        for (SkinButton* b : {cmdisi, Command4}) {
            b->setEnabled(false);
            b->setBackColor(kGrey);
        }
    }
    MaximizeOnScreen(this);
}

Dbarang::~Dbarang() = default;

QList<SkinButton*> Dbarang::pointerButtons() const
{
    return {Command2, Command3, cmdkartu, Com_update, cmd_label, Command4, cmdisi};
}

bool Dbarang::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == Text2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            normalPrice();
            return true;
        }
    }
    if (watched == flexgrid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        focusNextChild();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        const bool integrated = GlobalSettings::instance().IntegratedMode;
        auto colourOf = [&](SkinButton* b, const QColor& c) {
            if (integrated && (b == cmdisi || b == Command4)) return;
            b->setBackColor(c);
        };
        if (watched == Frame1) {
            for (SkinButton* b : pointerButtons()) colourOf(b, kBlue);
        } else if (auto* b = qobject_cast<SkinButton*>(watched); b && pointerButtons().contains(b)) {
            const bool held = static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton;
            colourOf(b, held ? kBlue : kRed);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Dbarang::show_rows(std::vector<ItemListRow> rows)
{
    ReleaseAfterPaint(flexgrid->viewport(), model->setRows(std::move(rows)));
    if (model->rowCount() > 0) flexgrid->setCurrentIndex(model->index(0, 1));
}

void Dbarang::isi_data()
{
    try {
        show_rows(ItemListQuery::All(AppConnection()));
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca daftar barang"), this);
    }
}

void Dbarang::tampil()
{
    model->numbered = true;
    for (int c = 0; c < 10; ++c) flexgrid->setColumnWidth(c, twips(kWidthsTwips[c]));
    // A heading wider than its column is drawn smaller, never cut, and never below the
    // floor of readable type: where even that is too wide, its column widens.
    QHeaderView* header = flexgrid->horizontalHeader();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    model->headerFonts.clear();
    for (int c = 0; c < 10; ++c) {
        QFont f = header->font();
        const double design = f.pointSizeF();
        f.setPointSizeF(
            FitPointSize(f, kCaptions[c], twips(kWidthsTwips[c]) - margins, design * kWindowFitFloor, header));
        const int needed = int(std::ceil(QFontMetricsF(f, header).horizontalAdvance(kCaptions[c]))) + margins;
        if (needed > flexgrid->columnWidth(c)) flexgrid->setColumnWidth(c, needed);
        model->headerFonts << f;
    }
    flexgrid->setColumnHidden(0, true);
}

void Dbarang::cari()
{
    std::vector<ItemListRow> rows;
    try {
        rows = ItemListQuery::Search(AppConnection(), Text1->text());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("mencari barang"), this);
        return;
    }
    if (rows.empty()) {
        Messages::plain(QStringLiteral("Data Tidak Ditemukan!"), QString(), this);
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    show_rows(std::move(rows));
    flexgrid->setFocus();
}

QString Dbarang::selectedCode() const
{
    const QModelIndex i = flexgrid->currentIndex();
    if (!i.isValid() || i.row() >= model->rowCount()) return QString();
    return model->cellText(i.row(), 1);
}

void Dbarang::openForSelected(void (*open)(const QString& kode))
{
    const QString kode = selectedCode();
    if (kode.isEmpty()) {
        Messages::plain(QStringLiteral("Pilih nama barang dulu !"), QString(), this);
        return;
    }
    open(kode);
}

void InstallItemList()
{
    // The editors reach the list that is open, if any: it is the registered one.
    ItemEditorPeers::SetListReloader([] {
        if (Dbarang* list = Windows::find<Dbarang>()) list->isi_data();
    });
    ItemEditorPeers::SetListShower([] {
        Dbarang* list = Windows::find<Dbarang>();
        if (!list) return;
        list->show();
        list->raise();
        list->activateWindow();
    });
}

void Dbarang::updateStock()
{
    if (PostSoldLinesAndTell(this, P1, QStringLiteral("memindahkan penjualan ke stok"))
        != PostingOutcome::NothingToPost)
        isi_data();
}

bool Dbarang::openLabelRows()
{
    const QString kode = selectedCode();
    if (kode.isEmpty()) {
        Messages::plain(QStringLiteral("Pilih nama barang dulu !"), QString(), this);
        return false;
    }
    CloseRecordsetIfOpen(labelRs_);
    // tgl is the moment the label was asked for, from the program's clock.
    labelRs_->Open(QStringLiteral("SELECT *, ? AS tgl FROM barang WHERE kode = ?"), AppConnection(),
                   {Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), kode});
    if (labelRs_->RecordCount() == 0) {
        Messages::plain(QStringLiteral("Data Tidak Ditemukan!"), QString(), this);
        return false;
    }
    return true;
}

void Dbarang::shelfLabel()
{
    try {
        if (!openLabelRows()) return;
        const QString title = QStringLiteral("KONFIRMASI");
        if (!Messages::question(QStringLiteral("Cetak harga normal saja?"), title, true, this)) {
            Report& r = Report::Take(QStringLiteral("dbrlabel"));
            r.SetDataSource(*labelRs_);
            r.Show();
            return;
        }
        Report& r = Report::Take(QStringLiteral("dbrlabel1"));
        r.SetDataSource(*labelRs_);
        if (!Messages::question(QStringLiteral("Promo?"), title, true, this)) {
            r.Show();
            return;
        }
        Label4->setVisible(true);
        Text2->setVisible(true);
        if (!Messages::question(QStringLiteral("Apakah harga Normal nya sudah ditentukan?"), title, true, this)) {
            Messages::information(QStringLiteral(" isi dahulu harga normalnya..."), QString(), this);
            Text2->setFocus();
            return;
        }
        r.Section(QStringLiteral("Section2")).SetVisible(true);
        r.Control(QStringLiteral("Label1")).SetCaption(Text2->text());
        r.Show();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("mencetak label barang"), this);
    } catch (const ReportError& e) {
        qCWarning(lcItems) << "shelf label:" << e.message();
        Messages::warning(e.message(), QStringLiteral("Pesan"), this);
    }
}

void Dbarang::normalPrice()
{
    const NumberEntry e = ReadNumberEntry(Text2->text(), NumberKind::Amount, NumberSign::NonNegative);
    if (!e.value) {
        Messages::plain(e.refusal, QString(), this);
        return;
    }
    Text2->setText(FormatStandard(*e.value));
}

void Dbarang::barcodeLabel()
{
    try {
        if (!openLabelRows()) return;
        Report& r = Report::Take(QStringLiteral("ctkbarcode"));
        r.SetDataSource(*labelRs_);
        // A value the bars cannot carry prints as text only; the user is told why.
        const QString value = labelRs_->Field(QStringLiteral("barcode")).toString();
        const ReportControl& bars = r.Control(QStringLiteral("barcode"));
        const BarcodeBars encoded = EncodeBarcode(value, bars.width, bars.height);
        if (!encoded.error.isEmpty())
            Messages::warning(
                QStringLiteral("Barcode %1 tidak dapat dicetak sebagai kode batang: %2").arg(value, encoded.error),
                QStringLiteral("Pesan"), this);
        r.Show();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("mencetak label barcode"), this);
    } catch (const ReportError& e) {
        qCWarning(lcItems) << "barcode label:" << e.message();
        Messages::warning(e.message(), QStringLiteral("Pesan"), this);
    }
}
