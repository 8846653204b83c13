#include "customers/bpiutang1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/DbErrorBox.h"
#include "data/Recordset.h"
#include "data/Transaction.h"
#include "platform/GridCells.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/WindowChrome.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Windows.h"

namespace {

constexpr int kTwipsPerPixel = 15;
const QString kTotalTip = QStringLiteral("Total piutang pelanggan diatas ");

QLineEdit* Box(QWidget* parent, const QString& name, Qt::Alignment align)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(align);
    return e;
}

}  // namespace

bpiutang1::bpiutang1()
{
    SetUpToolWindow(this, QStringLiteral("bpiutang1"), QStringLiteral("Piutang Pelanggan"), QColor(222, 222, 222));
    auto* title = new QLabel(QStringLiteral("Daftar Piutang"), this);
    title->setObjectName(QStringLiteral("Label1"));
    txtkode = Box(this, QStringLiteral("txtkode"), Qt::AlignCenter);
    txtnama = Box(this, QStringLiteral("txtnama"), Qt::AlignCenter);
    Text1 = Box(this, QStringLiteral("Text1"), Qt::AlignRight);
    Text2 = Box(this, QStringLiteral("Text2"), Qt::AlignRight);
    Text3 = Box(this, QStringLiteral("Text3"), Qt::AlignRight);
    tpiutang = Box(this, QStringLiteral("tpiutang"), Qt::AlignRight);
    tbayar = Box(this, QStringLiteral("tbayar"), Qt::AlignRight);
    spiutang = Box(this, QStringLiteral("spiutang"), Qt::AlignRight);
    for (QLineEdit* e : {Text1, Text2, Text3, tpiutang}) e->setToolTip(kTotalTip);
    txtNomor = Box(this, QStringLiteral("txtNomor"), Qt::AlignLeft);
    txtNomor->hide();
    P1 = new QProgressBar(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setMaximumHeight(8);
    P1->setTextVisible(false);
    flexgrid = new QTableWidget(0, 7, this);
    flexgrid->setObjectName(QStringLiteral("flexgrid"));
    flexgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexgrid->verticalHeader()->hide();
    const int widths[] = {1300, 1800, 4500, 2000, 2000, 2000};
    for (int c = 0; c < 6; ++c) flexgrid->setColumnWidth(c, widths[c] / kTwipsPerPixel);
    cmdcetak = new QPushButton(QStringLiteral("CETAK"), this);
    cmdcetak->setObjectName(QStringLiteral("cmdcetak"));
    Command4p = new QPushButton(QStringLiteral("KELUAR"), this);
    Command4p->setObjectName(QStringLiteral("Command4p"));

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Pelanggan"), this), 0, 0);
    top->addWidget(txtkode, 0, 1);
    top->addWidget(txtnama, 0, 2, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Batas Kredit"), this), 1, 0);
    top->addWidget(Text1, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Terpakai"), this), 1, 2);
    top->addWidget(Text2, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Sisa Limit"), this), 2, 2);
    top->addWidget(Text3, 2, 3);
    auto* sums = new QHBoxLayout;
    sums->addStretch(1);
    sums->addWidget(tpiutang);
    sums->addWidget(tbayar);
    sums->addWidget(spiutang);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdcetak);
    buttons->addWidget(Command4p);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addWidget(P1);
    layout->addWidget(flexgrid, 1);
    layout->addLayout(sums);
    layout->addLayout(buttons);
    resize(1000, 520);

    connect(flexgrid, &QTableWidget::currentCellChanged, this, [this](int row) { pickRow(row); });
    connect(cmdcetak, &QPushButton::clicked, this, &bpiutang1::PrintReceivablesList);
    connect(Command4p, &QPushButton::clicked, this, [this] {
        QPointer<QWidget> target = focusOnClose_;
        close();
        // The opener may have closed meanwhile.
        if (target) target->setFocus();
    });
}

bpiutang1* bpiutang1::Fill(const ReceivablesBoxes& boxes, const CustomerReceivables& receivables, QWidget* focusOnClose)
{
    bpiutang1* w = Windows::get<bpiutang1>();
    w->focusOnClose_ = focusOnClose;
    w->rows_ = receivables.rows;
    w->txtkode->setText(boxes.txtkode);
    w->txtnama->setText(boxes.txtnama);
    w->Text1->setText(boxes.Text1);
    w->Text2->setText(boxes.Text2);
    w->Text3->setText(boxes.Text3);
    QTableWidget* g = w->flexgrid;
    {
        const QSignalBlocker block(g);
        g->clearContents();
        g->setRowCount(receivables.rows.size());
        g->setHorizontalHeaderLabels({QStringLiteral("Tanggal"), QStringLiteral("No. Referensi"),
                                      QStringLiteral("Keterangan"), QStringLiteral("Jumlah Piutang"),
                                      QStringLiteral("Sudah dibayar"), QStringLiteral("Sisa Piutang"),
                                      QStringLiteral("Nomor")});
        for (int r = 0; r < receivables.rows.size(); ++r) {
            const Receivable& rv = receivables.rows[r];
            SetCellText(g, r, 0, rv.tanggal);
            SetCellText(g, r, 1, rv.no_ref);
            SetCellText(g, r, 2, rv.keterangan);
            SetCellText(g, r, 3, FormatStandard(rv.debet));
            SetCellText(g, r, 4, FormatStandard(rv.kredit));
            SetCellText(g, r, 5, FormatStandard(rv.sisa));
            SetCellText(g, r, 6, rv.nomor);
            for (int c = 3; c < 6; ++c) g->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    w->tpiutang->setText(FormatStandard(receivables.debet));
    w->tbayar->setText(FormatStandard(receivables.kredit));
    w->spiutang->setText(FormatStandard(receivables.sisa));
    if (g->rowCount() > 0) {
        g->setCurrentCell(0, 0);
        w->pickRow(0);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void bpiutang1::pickRow(int row)
{
    if (row < 0 || row >= flexgrid->rowCount()) return;
    txtNomor->setText(CellText(flexgrid, row, 1));
}

void bpiutang1::PrintReceivablesList()
{
    P1->setValue(0);
    P1->setMaximum(rows_.size());
    P1->show();
    try {
        // The shared scratch table is emptied, filled and read back in one transaction,
        // so another station's print cannot mix its rows into this one.
        const ConnectionPtr conn = AppConnection();
        Transaction tx(conn);
        const QString company = conn->scalar(QStringLiteral("SELECT nama FROM perusahaan LIMIT 1")).toString();
        WriteReceivablesReport(conn, rows_);
        P1->setValue(rows_.size());
        Recordset rs;
        rs.Open(QStringLiteral("SELECT t1, t2, n1 FROM temp_report ORDER BY rowid"), conn);
        tx.commit();
        P1->hide();
        InstallReportPreview();
        Report& r = Report::Take(QStringLiteral("piutang"));
        r.SetDataSource(rs);
        r.Section(2).Control(QStringLiteral("Label2")).SetCaption(company);
        r.Section(2).Control(QStringLiteral("Label8")).SetCaption(txtnama->text());
        r.Show();
    } catch (const DbError& e) {
        P1->hide();
        ShowDbError(e, QStringLiteral("mencetak daftar piutang"), this);
    } catch (const ReportError& e) {
        P1->hide();
        Messages::critical(e.message(), QString(), this);
    }
}

void InstallReceivablesWindow()
{
    ReceivablesWindow::Install([](const ReceivablesBoxes& boxes, const CustomerReceivables& receivables,
                                  QWidget* focusOnClose) { bpiutang1::Fill(boxes, receivables, focusOnClose); });
}
