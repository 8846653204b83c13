#include "customers/Dpelanggan.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "core/CustomerStore.h"
#include "core/GlobalSettings.h"
#include "customers/Isipelanggan.h"
#include "customers/KartuV.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "data/LikePattern.h"
#include "data/Recordset.h"
#include "platform/Clock.h"
#include "platform/EnterAsTab.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/WindowChrome.h"
#include "platform/WindowTextFit.h"
#include "ui/GridTableView.h"
#include "ui/ReleaseAfterPaint.h"
#include "ui/ScrollBars.h"
#include "ui/TextCellDelegate.h"
#include "ui/Windows.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kColumns = 13;
constexpr int kRowsMeasured = 100;  // more than a screen shows
// Columns 1 to 6 as laid out, in twips.
constexpr int kWidthsTwips[] = {0, 2000, 4500, 1500, 2000, 2100, 2400};

// The columns' widths as laid out; the addresses and contacts keep the grid's default.
QList<int> DesignedColumnWidths(const QTableView* grid)
{
    QList<int> widths;
    for (int c = 0; c < kColumns; ++c)
        widths << (c < 7 ? kWidthsTwips[c] / kTwipsPerPixel : grid->horizontalHeader()->defaultSectionSize());
    return widths;
}

constexpr int kFormattedLimits = 500;  // the reformatting of credit limits stops here
enum Column { ColKontak = 0, ColKode = 1, ColNama = 2, ColTanggal = 3, ColLimit = 4 };

const QString kColumnsSql = QStringLiteral("SELECT kontak, kode, nama, tgl_registrasi, batas_kredit, kode_sales, "
                                           "nama_sales, alamat, kota, telepon, fax, email, kodepos FROM pelanggan ");
const QString kListSql = kColumnsSql + QStringLiteral("WHERE status2 = 'a' ORDER BY kode");
// Search text matched literally ("%" and "_" escaped); the database's order.
const QString kSearchSql
    = kColumnsSql + QStringLiteral("WHERE status2 = 'a' AND (kode LIKE ? ESCAPE '\\' OR nama LIKE ? ESCAPE '\\')");

const QString kRefuseNew = QStringLiteral(" Mohon Maaf, Fungsi ini Hanya bisa di Kelvorant Accounting ");
const QString kRefuseEdit = QStringLiteral("  Mohon Maaf, Fungsi ini Hanya bisa di Kelvorant Accounting  ");
const QString kRefuseDelete = QStringLiteral("  Mohon Maaf, Fungsi ini Hanya bisa di Kelvorant Accounting ");
const QString kNotFound = QStringLiteral("Data Tidak Ditemukan!");

const QColor kBlue(46, 109, 216);

SkinButton* Button(const QString& name, const QString& caption, QWidget* parent)
{
    SkinButton* b = SkinButton::blue(name, caption, parent, 10, 36);
    b->setMinimumWidth(130);
    return b;
}

}  // namespace

CellBlock CustomerListModel::reset(CellBlock rows, int formattedLimits)
{
    beginResetModel();
    CellBlock old = std::exchange(rows_, std::move(rows));
    formatted_ = formattedLimits;
    endResetModel();
    return old;
}

int CustomerListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.rows(); }
int CustomerListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QString CustomerListModel::text(int row, int column) const
{
    if (row < 0 || row >= rows_.rows() || column < 0 || column >= kColumns) return QString();
    const QVariant v = rows_.value(row, column);
    if (v.isNull()) return QString();
    if (column == ColTanggal) {
        const auto d = ParseDateText(v.toString());
        return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
    }
    if (column == ColLimit && row < formatted_) return FormatStandard(v.toDouble());
    // Past the formatted rows, and after a search, a stored number shows its own digits.
    return rows_.text(row, column);
}

QVariant CustomerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() == ColLimit) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CustomerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return {};
    return section < headings_.size() ? headings_[section] : QVariant();
}

void CustomerListModel::setHeading(int column, const QString& text)
{
    while (headings_.size() <= column) headings_ << QString();
    // Every fill sets the headings again: an unchanged one must not make the header
    // measure itself again.
    if (headings_[column] == text) return;
    headings_[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

Dpelanggan::Dpelanggan()
{
    setObjectName(QStringLiteral("Dpelanggan"));
    setWindowTitle(QStringLiteral("Daftar Pelanggan"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* heading = new QLabel(QStringLiteral("DAFTAR PELANGGAN"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setFont(SansFont(16, true));
    heading->setAlignment(Qt::AlignCenter);
    heading->setAutoFillBackground(true);
    QPalette hp = heading->palette();
    hp.setColor(QPalette::Window, kBlue);
    hp.setColor(QPalette::WindowText, Qt::white);
    heading->setPalette(hp);
    heading->setMinimumHeight(40);

    auto* searchLabel = new QLabel(QStringLiteral("Pencarian data :"), this);
    searchLabel->setObjectName(QStringLiteral("Label2"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));

    model = new CustomerListModel(this);
    flexgrid = new GridTableView(this);
    flexgrid->setItemDelegate(new TextCellDelegate(flexgrid));  // each search paints the same texts again
    flexgrid->setObjectName(QStringLiteral("flexgrid"));
    flexgrid->setModel(model);
    flexgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    flexgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexgrid->verticalHeader()->hide();
    flexgrid->setTabKeyNavigation(false);

    Command3 = Button(QStringLiteral("Command3"), QStringLiteral("REFRESH"), this);
    Command4 = Button(QStringLiteral("Command4"), QStringLiteral("ISI BARU"), this);
    Command1 = Button(QStringLiteral("Command1"), QStringLiteral("ISI BARU"), this);
    Command6 = Button(QStringLiteral("Command6"), QStringLiteral("EDIT"), this);
    cmdkoreksi = Button(QStringLiteral("cmdkoreksi"), QStringLiteral("EDIT"), this);
    cmdhapus = Button(QStringLiteral("cmdhapus"), QStringLiteral("HAPUS"), this);
    cmdkartuv = Button(QStringLiteral("cmdkartuv"), QStringLiteral("KARTU VOUCHER"), this);

    auto* search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(Text1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command3);
    // Each refusal button lies under its working twin: one of the two is shown.
    buttons->addWidget(Command4);
    buttons->addWidget(Command1);
    buttons->addWidget(Command6);
    buttons->addWidget(cmdkoreksi);
    buttons->addWidget(cmdhapus);
    buttons->addWidget(cmdkartuv);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(search);
    layout->addWidget(flexgrid, 1);
    layout->addLayout(buttons);

    connect(Command3, &QPushButton::clicked, this, [this] {
        isi_data();
        Text1->clear();
    });
    connect(Command4, &QPushButton::clicked, this, &Dpelanggan::newCustomer);
    connect(Command6, &QPushButton::clicked, this, &Dpelanggan::editCustomer);
    connect(Command1, &QPushButton::clicked, this, [this] { Messages::critical(kRefuseNew, QString(), this); });
    connect(cmdkoreksi, &QPushButton::clicked, this, [this] { Messages::critical(kRefuseEdit, QString(), this); });
    connect(cmdhapus, &QPushButton::clicked, this, [this] { Messages::critical(kRefuseDelete, QString(), this); });
    connect(cmdkartuv, &QPushButton::clicked, this, &Dpelanggan::voucherCard);
    // Borderless and maximized, the list has no close button: Esc, wherever it is pressed
    // in the window and not taken by a control, is the way out.
    installEventFilter(this);

    Text1->installEventFilter(this);
    flexgrid->installEventFilter(this);

    // Load: the connection is the application's, already open.
    tampil();
    // Every value in view whole: a column grows to its widest text, the grid scrolls. A
    // screenful of rows from the top one is measured, not the whole list.
    KeepColumnsWhole(
        flexgrid, [this] { return DesignedColumnWidths(flexgrid); }, kRowsMeasured);
    isi_data();
    const bool integrated = GlobalSettings::instance().IntegratedMode;
    Command4->setVisible(!integrated);
    Command1->setVisible(integrated);
    Command6->setVisible(!integrated);
    cmdkoreksi->setVisible(integrated);
    MaximizeOnScreen(this);
}

void Dpelanggan::fill(const QString& sql, const QVariantList& params, int formatted)
{
    showRows(ReadCellBlock(AppConnection(), sql, params), formatted);
}

void Dpelanggan::showRows(CellBlock rows, int formatted)
{
    // The rows read straight from the query in the list's column order; the previous rows
    // are freed once the new ones are on the screen.
    ReleaseAfterPaint(flexgrid->viewport(), model->reset(std::move(rows), formatted));
    headings();
    if (model->rowCount() > 0) flexgrid->selectRow(0);
    HideUnneededScrollBar(flexgrid);
}

void Dpelanggan::isi_data()
{
    try {
        fill(kListSql, {}, kFormattedLimits);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca daftar pelanggan"), this);
    }
}

void Dpelanggan::isi_data2()
{
    try {
        fill(kListSql, {}, 0);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca daftar pelanggan"), this);
    }
}

void Dpelanggan::headings()
{
    const QStringList names = {QStringLiteral("kontak"),
                               QStringLiteral("Kode Pelanggan"),
                               QStringLiteral("Nama Pelanggan"),
                               QStringLiteral("Tgl. Registrasi"),
                               QStringLiteral("Batas Kredit"),
                               QStringLiteral("Kode Sales"),
                               QStringLiteral("Nama Sales"),
                               QStringLiteral("alamat"),
                               QStringLiteral("kota"),
                               QStringLiteral("telepon"),
                               QStringLiteral("fax"),
                               QStringLiteral("email"),
                               QStringLiteral("kodepos")};
    for (int c = 0; c < kColumns; ++c) model->setHeading(c, names[c]);
}

void Dpelanggan::tampil()
{
    headings();
    flexgrid->setColumnHidden(ColKontak, true);
    for (int c = 1; c < 7; ++c) flexgrid->setColumnWidth(c, kWidthsTwips[c] / kTwipsPerPixel);
}

void Dpelanggan::cari()
{
    const QString text = Text1->text().trimmed();
    CellBlock found;
    try {
        const QString pattern = LikeContains(text);
        found = ReadCellBlock(AppConnection(), kSearchSql, {pattern, pattern});
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("mencari pelanggan"), this);
        return;
    }
    if (found.rows() == 0) {
        Messages::plain(kNotFound, QString(), this);
        Text1->setFocus();
        SelectAllText(Text1);
        return;
    }
    // The limits keep the list's format: a search is no reason to show them otherwise.
    showRows(std::move(found), kFormattedLimits);
    flexgrid->setFocus();
}

void Dpelanggan::newCustomer()
{
    Isipelanggan* entry = Windows::get<Isipelanggan>();
    entry->showNew();
}

std::optional<LoadedCustomer> Dpelanggan::highlightedCustomer()
{
    const QModelIndex i = flexgrid->currentIndex();
    if (!i.isValid()) return std::nullopt;  // nothing highlighted on an empty list
    std::optional<LoadedCustomer> loaded;
    try {
        loaded = CustomerStore::Load(AppConnection(), model->text(i.row(), ColKode));
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca data pelanggan"), this);
        return std::nullopt;
    }
    if (!loaded) {
        Messages::plain(kNotFound, QString(), this);
        isi_data();
    }
    return loaded;
}

void Dpelanggan::editCustomer()
{
    if (const auto loaded = highlightedCustomer()) Windows::get<Isipelanggan>()->showEdit(*loaded);
}

void Dpelanggan::voucherCard()
{
    const auto loaded = highlightedCustomer();
    if (!loaded) return;
    KartuV* card = Windows::get<KartuV>();
    card->DTPicker1->setDate(Clock::instance().today());
    card->DTPicker2->setDate(Clock::instance().today());
    card->Text1->setText(loaded->record.kode);
    card->Text2->setText(loaded->record.nama);
    card->show();
    card->raise();
    card->activateWindow();
}

bool Dpelanggan::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == this && key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == Text1 && enter) {
            cari();
            return true;
        }
        if (watched == flexgrid) {
            if (key->key() == Qt::Key_Space) {
                focusNextChild();
                return true;
            }
            if (enter) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
