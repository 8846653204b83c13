#include "settings/Dperkiraan_sok.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/DbErrorBox.h"
#include "data/Recordset.h"
#include "platform/GridCells.h"
#include "platform/WindowChrome.h"
#include "ui/Windows.h"

namespace {
const QString kSelect = QStringLiteral("SELECT perkiraan, deskripsi, grup FROM coa ");
}

Dperkiraan_sok::Dperkiraan_sok()
{
    SetUpToolWindow(this, QStringLiteral("Dperkiraan_sok"), QStringLiteral("Pilih Perkiraan"), QColor(222, 222, 222));
    auto* title = new QLabel(QStringLiteral("                                Daftar No. Perkiraan"), this);
    title->setObjectName(QStringLiteral("Label1"));
    ListView1 = new QTableWidget(0, 3, this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHorizontalHeaderLabels(
        {QStringLiteral("No. Perkiraan"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Group")});
    SetUpPickerGrid(ListView1);
    ListView1->setColumnWidth(1, 260);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->hide();
    Command20 = new QPushButton(QStringLiteral("Pilih"), this);
    Command20->setObjectName(QStringLiteral("Command20"));
    Command20->hide();
    cmdkeluar = new QPushButton(QStringLiteral("Keluar"), this);
    cmdkeluar->setObjectName(QStringLiteral("cmdkeluar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command20);
    buttons->addWidget(cmdkeluar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    // The choice follows the current row however it moves.
    connect(ListView1, &QTableWidget::currentCellChanged, this, [this](int row) { choose(row); });
    connect(ListView1, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        choose(row);
        confirm();
    });
    connect(Command20, &QPushButton::clicked, this, &Dperkiraan_sok::confirm);
    connect(cmdkeluar, &QPushButton::clicked, this, &QWidget::close);
    ListView1->installEventFilter(this);
    isi_data();
}

void Dperkiraan_sok::fill(const QString& sql)
{
    Recordset rs;
    try {
        rs.Open(sql, AppConnection());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca daftar perkiraan"), this);
        return;
    }
    const QSignalBlocker block(ListView1);
    ListView1->clearContents();
    ListView1->setRowCount(rs.RecordCount());
    int row = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
        SetCellText(ListView1, row, 0, rs.Text(QStringLiteral("perkiraan")));
        SetCellText(ListView1, row, 1, rs.Text(QStringLiteral("deskripsi")));
        SetCellText(ListView1, row, 2, rs.Text(QStringLiteral("grup")));
    }
    if (row > 0) {
        ListView1->setCurrentCell(0, 0);
        choose(0);
    }
}

void Dperkiraan_sok::isi_data()
{
    fill(kSelect + QStringLiteral("WHERE tingkat = 'D' AND kode2 <> 'd' ORDER BY perkiraan"));
}
void Dperkiraan_sok::isi_data1()
{
    fill(kSelect + QStringLiteral("WHERE grup = 'AKTIVA' AND tingkat = 'D' ORDER BY perkiraan"));
}
void Dperkiraan_sok::isi_data4()
{
    fill(kSelect + QStringLiteral("WHERE grup = 'PENDAPATAN' AND tingkat = 'D' ORDER BY perkiraan"));
}
void Dperkiraan_sok::isi_data5()
{
    fill(kSelect + QStringLiteral("WHERE grup = 'HPP' AND tingkat = 'D' ORDER BY perkiraan"));
}

void Dperkiraan_sok::choose(int row)
{
    if (row < 0 || row >= ListView1->rowCount()) return;
    Text1->setText(CellText(ListView1, row, 0));
    Text2->setText(CellText(ListView1, row, 1));
}

Dperkiraan_sok* Dperkiraan_sok::Request(AccountPicker::Accounts accounts, QWidget* caller, AccountPicker::Chosen chosen)
{
    Dperkiraan_sok* w = Windows::get<Dperkiraan_sok>();
    w->show();
    w->raise();
    w->activateWindow();
    switch (accounts) {
    case AccountPicker::Accounts::Detail:
        w->isi_data();
        break;
    case AccountPicker::Accounts::Assets:
        w->isi_data1();
        break;
    case AccountPicker::Accounts::Income:
        w->isi_data4();
        break;
    case AccountPicker::Accounts::CostOfGoods:
        w->isi_data5();
        break;
    }
    w->caller_ = caller;
    w->chosen_ = std::move(chosen);
    w->Command20->show();
    w->ListView1->setFocus();
    return w;
}

void Dperkiraan_sok::confirm()
{
    if (!chosen_ || ListView1->rowCount() == 0) return;
    // A caller closed meanwhile gets nothing.
    if (caller_) chosen_(Text1->text(), Text2->text());
    chosen_ = nullptr;
    close();
}

bool Dperkiraan_sok::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirm();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InstallAccountPicker()
{
    AccountPicker::Install([](AccountPicker::Accounts accounts, QWidget* caller, AccountPicker::Chosen chosen) {
        Dperkiraan_sok::Request(accounts, caller, std::move(chosen));
    });
}
