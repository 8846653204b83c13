#include "items/BarangH.h"

#include "core/ItemMaster.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "items/ListGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

BarangH::BarangH(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BarangH"));
    setWindowTitle(QStringLiteral("Daftar Barang yang Dihapus"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    Label1 = new QLabel(QStringLiteral("Daftar Barang yang Dihapus"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    flexgrid = MakeListGrid(this, 2);
    ComTidak = new QPushButton(QStringLiteral("Keluar"), this);
    ComTidak->setObjectName(QStringLiteral("ComTidak"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addWidget(flexgrid, 1);
    lay->addWidget(ComTidak);
    resize(300, 400);
    connect(ComTidak, &QPushButton::clicked, this, &QWidget::close);

    QList<QStringList> rows;
    try {
        OpenDatabase();
        for (const DeletedItemRow& r : DeletedItems(AppConnection())) rows.push_back({r.kode, r.nama});
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca daftar barang dihapus"), this);
    }
    rows.push_back({QString(), QString()});  // the grid ends in one empty row
    FillListGrid(flexgrid, rows);
    flexgrid->setCurrentCell(0, 0);
    flexgrid->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Nama Barang")});
    flexgrid->setColumnWidth(0, 1200 / 15);
    flexgrid->setColumnWidth(1, 2500 / 15);
}

void BarangH::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Frameless and parentless: nothing else would place it.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}
