#include "customers/bpiutang1.h"

#include <QGridLayout>
#include <QHeaderView>

#include "platform/NumberFormat.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {
QLineEdit* box(QWidget* parent, const char* name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    return b;
}
void set(QTableWidget* g, int row, int col, const QString& text) { g->setItem(row, col, new QTableWidgetItem(text)); }
}  // namespace

const QStringList& bpiutang1::Headings()
{
    static const QStringList h
        = {QStringLiteral("Tanggal"),        QStringLiteral("No. Referensi"), QStringLiteral("Keterangan"),
           QStringLiteral("Jumlah Piutang"), QStringLiteral("Sudah dibayar"), QStringLiteral("Sisa Piutang"),
           QStringLiteral("Nomor")};
    return h;
}

bpiutang1::bpiutang1()
{
    setObjectName(QStringLiteral("bpiutang1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Piutang Pelanggan"));
    setWindowFlags(Qt::Window);
    auto* lay = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Daftar Piutang"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lay->addWidget(Label1, 0, 0, 1, 4);
    txtkode = box(this, "txtkode");
    txtnama = box(this, "txtnama");
    Text1 = box(this, "Text1");
    Text2 = box(this, "Text2");
    Text3 = box(this, "Text3");
    lay->addWidget(new QLabel(QStringLiteral("Pelanggan"), this), 1, 0);
    lay->addWidget(txtkode, 1, 1);
    lay->addWidget(txtnama, 1, 2, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Batas Kredit"), this), 2, 0);
    lay->addWidget(Text1, 2, 1);
    lay->addWidget(new QLabel(QStringLiteral("Terpakai"), this), 2, 2);
    lay->addWidget(Text2, 2, 3);
    lay->addWidget(new QLabel(QStringLiteral("Sisa Limit"), this), 3, 0);
    lay->addWidget(Text3, 3, 1);
    flexgrid = new QTableWidget(1, 7, this);
    flexgrid->setObjectName(QStringLiteral("flexgrid"));
    flexgrid->horizontalHeader()->hide();
    flexgrid->verticalHeader()->hide();
    flexgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(flexgrid, 4, 0, 1, 4);
    tpiutang = box(this, "tpiutang");
    tbayar = box(this, "tbayar");
    spiutang = box(this, "spiutang");
    for (QLineEdit* b : {tpiutang, tbayar, spiutang}) b->setAlignment(Qt::AlignRight);
    lay->addWidget(tpiutang, 5, 1);
    lay->addWidget(tbayar, 5, 2);
    lay->addWidget(spiutang, 5, 3);
    cmdkeluar = new SkinButton(QStringLiteral("KELUAR"), this);
    cmdkeluar->setObjectName(QStringLiteral("cmdkeluar"));
    lay->addWidget(cmdkeluar, 6, 3);
    connect(cmdkeluar, &QPushButton::clicked, this, &QWidget::close);
    connect(flexgrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row > 0 && flexgrid->item(row, 1))
            PaymentPeers::ReprintSale(flexgrid->item(row, 1)->text(), PaymentPeers::ReprintFrom::Receivables);
    });
    resize(760, 460);
}

void bpiutang1::Fill(const ReceivablesView& view)
{
    flexgrid->clearContents();
    flexgrid->setRowCount(int(view.list.rows.size()) + 1);
    txtkode->setText(view.txtkode);
    txtnama->setText(view.txtnama);
    Text1->setText(view.Bkredit);
    Text2->setText(view.TPiutang);
    Text3->setText(view.Text16);
    int row = 1;
    for (const ReceivableRow& r : view.list.rows) {
        set(flexgrid, row, 0, r.tanggal.isValid() ? r.tanggal.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        set(flexgrid, row, 1, r.no_ref);
        set(flexgrid, row, 2, r.keterangan);
        set(flexgrid, row, 3, FormatStandard(r.debet));
        set(flexgrid, row, 4, FormatStandard(r.kredit));
        set(flexgrid, row, 5, FormatStandard(r.sisa));
        set(flexgrid, row, 6, r.nomor);
        ++row;
    }
    for (int c = 0; c < Headings().size(); ++c) set(flexgrid, 0, c, Headings()[c]);
    tpiutang->setText(FormatStandard(view.list.debet));
    tbayar->setText(FormatStandard(view.list.kredit));
    spiutang->setText(FormatStandard(view.list.sisa));
    show();
    raise();
}

void InstallReceivablesWindow()
{
    PaymentPeers::SetReceivablesWindow([](const ReceivablesView& v) { Windows::get<bpiutang1>()->Fill(v); });
}
