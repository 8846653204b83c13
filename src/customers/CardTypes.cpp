#include "customers/CardTypes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "core/CardTypeStore.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/GridCells.h"
#include "platform/Messages.h"
#include "platform/WindowChrome.h"
#include "ui/CardTypePickers.h"
#include "ui/CleanText.h"
#include "ui/Windows.h"

namespace {
constexpr int kTwipsPerPixel = 15;
}

CardTypePicker::CardTypePicker(const PickerLayout& layout, const QString& jenis, int codeWidth, int nameWidth,
                               const QString& newCaption)
    : PickerBase(layout), jenis_(jenis)
{
    cmdpilih = chooseButton();
    cmdpilih->show();
    searchBox()->hide();
    Label2->hide();
    cmdbaru = SkinButton::blue(QStringLiteral("cmdbaru"), newCaption, this, 10, 32);
    cmdbaru->setMinimumWidth(100);
    // The new button sits between the choose and the exit button.
    for (QHBoxLayout* row : findChildren<QHBoxLayout*>()) {
        const int at = row->indexOf(cmdkeluar);
        if (at >= 0) row->insertWidget(at, cmdbaru);
    }
    Text1 = new QLineEdit(QStringLiteral("Text1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    Text2 = new QLineEdit(QStringLiteral("Text2"), this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->hide();

    onRowSelected = [this](int row) { selectRow(row); };
    onRowChosen = [this](int) { Pilih(); };

    // Load: the types of this kind, read once.
    QVector<CardType> types;
    try {
        types = CardTypeStore::List(AppConnection(), jenis_);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca jenis kartu"), this);
    }
    flexgrid->setHorizontalHeaderLabels({QString(), QStringLiteral("Kode"), QStringLiteral("Nama ")});
    flexgrid->setColumnHidden(0, true);
    flexgrid->setColumnWidth(1, codeWidth / kTwipsPerPixel);
    flexgrid->setColumnWidth(2, nameWidth / kTwipsPerPixel);
    {
        const QSignalBlocker block(flexgrid);
        flexgrid->setRowCount(types.size());
        for (int r = 0; r < types.size(); ++r) {
            SetCellText(flexgrid, r, 1, types[r].kode);
            SetCellText(flexgrid, r, 2, types[r].nama);
        }
    }
    if (!types.isEmpty()) {
        flexgrid->setCurrentCell(0, 1);
        selectRow(0);
    }
}

void CardTypePicker::selectRow(int row)
{
    if (row < 0 || row >= flexgrid->rowCount()) return;
    Text1->setText(CellText(flexgrid, row, 1));
    Text2->setText(CellText(flexgrid, row, 2));
}

void CardTypePicker::openWith(CardTypePickers::Chosen chosen)
{
    chosen_ = std::move(chosen);
    show();
    raise();
    activateWindow();
    flexgrid->setFocus();
}

void CardTypePicker::Pilih()
{
    // On an empty list there is nothing to choose.
    if (flexgrid->rowCount() == 0) return;
    const CardTypePickers::Chosen chosen = std::exchange(chosen_, {});
    if (chosen) chosen(Text2->text());
    close();
}

bool CardTypePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flexgrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Pilih();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

credit::credit()
    : CardTypePicker({QStringLiteral("credit"), QStringLiteral("Credit Card"), QStringLiteral("Credit Card"), 7000,
                      5400, 3, 0, QStringLiteral("Text3"), QStringLiteral("cmdpilih")},
                     QStringLiteral("CC"), 1500, 4840, QStringLiteral("Isi Baru"))
{
    cmdpilih->setText(QStringLiteral("Pilih"));
    cmdkeluar->setText(QStringLiteral("Keluar"));
    connect(cmdbaru, &QPushButton::clicked, this, [] {
        isidebit* w = Windows::get<isidebit>();
        w->Option2->setChecked(true);
        w->show();
        w->Command1->show();
    });
}

credit* credit::Open(CardTypePickers::Chosen chosen)
{
    credit* w = Windows::get<credit>();
    w->openWith(std::move(chosen));
    return w;
}

Debit::Debit()
    : CardTypePicker({QStringLiteral("Debit"), QStringLiteral("Debit Card"), QStringLiteral("Debit Card"), 7000, 5400,
                      3, 0, QStringLiteral("Text3"), QStringLiteral("cmdpilih")},
                     QStringLiteral("DC"), 1300, 4950, QStringLiteral("ISI BARU"))
{
    connect(cmdbaru, &QPushButton::clicked, this, [] {
        isidebit* w = Windows::get<isidebit>();
        w->Command1->show();
        w->show();
    });
}

Debit* Debit::Open(CardTypePickers::Chosen chosen)
{
    Debit* w = Windows::get<Debit>();
    w->openWith(std::move(chosen));
    return w;
}

isidebit::isidebit()
{
    SetUpToolWindow(this, QStringLiteral("isidebit"), QStringLiteral("Isi Baru"), QColor(222, 222, 222));
    Option1 = new QRadioButton(QStringLiteral("Debit Card"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Credit Card"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Text1 = new QLineEdit(QStringLiteral("-"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(QStringLiteral("-"), this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Command1 = new QPushButton(QStringLiteral("Simpan"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    command2 = new QPushButton(QStringLiteral("Keluar"), this);
    command2->setObjectName(QStringLiteral("command2"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(Option1, 0, 0);
    grid->addWidget(Option2, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kode"), this), 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nama"), this), 2, 0);
    grid->addWidget(Text2, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(command2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    CleanTextBoxes(this);
    connect(Command1, &QPushButton::clicked, this, &isidebit::Simpan);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
}

void isidebit::Simpan()
{
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        Messages::warning(QStringLiteral("Data harus dilengkapi ! "), QStringLiteral("Pesan"), this);
        return;
    }
    try {
        CardTypeStore::Add(AppConnection(), Option1->isChecked() ? QStringLiteral("DC") : QStringLiteral("CC"),
                           Text1->text(), Text2->text());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("menyimpan jenis kartu"), this);
        return;
    }
    close();
}

void InstallCardTypePickers()
{
    CardTypePickers::Install([](CardTypePickers::Kind kind, CardTypePickers::Chosen chosen) {
        if (kind == CardTypePickers::Kind::Credit)
            credit::Open(std::move(chosen));
        else
            Debit::Open(std::move(chosen));
    });
}
