#include "customers/bpiutang1.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "data/Recordset.h"
#include "platform/GridCells.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/WindowTextFit.h"
#include "reports/engine/Report.h"
#include "ui/SaleScreenOps.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {
constexpr int kTwipsPerPixel = 15;
const QString kTotalTip = QStringLiteral("Total piutang pelanggan diatas ");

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
    // Closing unloads the window; the next fill builds it afresh.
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
    P1 = new QProgressBar(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setMaximumHeight(8);
    P1->setTextVisible(false);
    lay->addWidget(P1, 4, 0, 1, 4);
    flexgrid = new QTableWidget(1, 7, this);
    flexgrid->setObjectName(QStringLiteral("flexgrid"));
    flexgrid->horizontalHeader()->hide();
    flexgrid->verticalHeader()->hide();
    flexgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int widths[] = {1300, 1800, 4500, 2000, 2000, 2000};  // "Nomor" keeps the default
    for (int c = 0; c < 6; ++c) flexgrid->setColumnWidth(c, widths[c] / kTwipsPerPixel);
    // Every text whole and in view, a receivable's number ("RN1226020002") as much as the
    // rest: the description gives up what the designed widths lack of the list's view, and
    // a column too narrow for its texts grows into the room the others leave.
    KeepColumnsWhole(flexgrid, [this, widths] {
        QList<int> designed;
        for (int w : widths) designed << w / kTwipsPerPixel;
        designed << flexgrid->horizontalHeader()->defaultSectionSize();
        int total = 0;
        for (int w : designed) total += w;
        const int over = total - flexgrid->viewport()->width();
        const int heading = flexgrid->fontMetrics().horizontalAdvance(Headings()[2]) + 12;
        if (over > 0) designed[2] = std::max(heading, designed[2] - over);
        return designed;
    });
    lay->addWidget(flexgrid, 5, 0, 1, 4);
    tpiutang = box(this, "tpiutang");
    tbayar = box(this, "tbayar");
    spiutang = box(this, "spiutang");
    for (QLineEdit* b : {tpiutang, tbayar, spiutang}) b->setAlignment(Qt::AlignRight);
    for (QLineEdit* b : {Text1, Text2, Text3, tpiutang}) b->setToolTip(kTotalTip);
    lay->addWidget(tpiutang, 6, 1);
    lay->addWidget(tbayar, 6, 2);
    lay->addWidget(spiutang, 6, 3);
    txtNomor = box(this, "txtNomor");
    txtNomor->hide();
    cmdcetak = new SkinButton(QStringLiteral("CETAK"), this);
    cmdcetak->setObjectName(QStringLiteral("cmdcetak"));
    lay->addWidget(cmdcetak, 7, 2);
    Command4p = new SkinButton(QStringLiteral("KELUAR"), this);
    Command4p->setObjectName(QStringLiteral("Command4p"));
    lay->addWidget(Command4p, 7, 3);
    connect(flexgrid, &QTableWidget::currentCellChanged, this, [this](int row) { pickRow(row); });
    connect(cmdcetak, &QPushButton::clicked, this, &bpiutang1::PrintReceivablesList);
    connect(Command4p, &QPushButton::clicked, this, [this] {
        close();
        // The sales screen may have been closed while this window stayed open.
        if (SaleScreenOps* screen = SaleScreenOps::instance()) screen->FocusPriceTiers();
    });
    connect(flexgrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row > 0 && flexgrid->item(row, 1))
            PaymentPeers::ReprintSale(flexgrid->item(row, 1)->text(), PaymentPeers::ReprintFrom::Receivables);
    });
    resize(1000, 460);
}

void bpiutang1::Fill(const ReceivablesView& view)
{
    list_ = view.list;
    const QSignalBlocker block(flexgrid);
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
    for (int c = 0; c < Headings().size(); ++c) {
        set(flexgrid, 0, c, Headings()[c]);
        QTableWidgetItem* heading = flexgrid->item(0, c);
        // The heading row is never picked: a click on it leaves the current row as it was.
        heading->setFlags(Qt::NoItemFlags);
        // Drawn as a heading, in the list's text colour, not greyed as a disabled text.
        heading->setForeground(flexgrid->palette().brush(QPalette::Active, QPalette::Text));
        QFont bold = flexgrid->font();
        bold.setBold(true);
        heading->setFont(bold);
    }
    if (flexgrid->rowCount() > 1) {
        flexgrid->setCurrentCell(1, 0);
        pickRow(1);
    }
    tpiutang->setText(FormatStandard(view.list.debet));
    tbayar->setText(FormatStandard(view.list.kredit));
    spiutang->setText(FormatStandard(view.list.sisa));
    show();
    raise();
}

void bpiutang1::pickRow(int row)
{
    if (row >= 1 && row < flexgrid->rowCount()) txtNomor->setText(CellText(flexgrid, row, 1));
}

void bpiutang1::PrintReceivablesList()
{
    // The rows as the list shows them: the sale number and the date as texts.
    std::vector<ReceivablesReportRow> rows;
    for (int r = 1; r < flexgrid->rowCount(); ++r)
        rows.push_back({CellText(flexgrid, r, 1), CellText(flexgrid, r, 0),
                        r - 1 < int(list_.rows.size()) ? list_.rows[size_t(r - 1)].sisa : 0.0});
    P1->setValue(0);
    P1->show();
    try {
        const ConnectionPtr conn = AppConnection();
        if (!conn) throw DbError(QStringLiteral("Database belum dibuka"));
        const QString company = conn->scalar(QStringLiteral("SELECT nama FROM perusahaan LIMIT 1")).toString();
        Recordset printed;
        ReceivablesReport::Write(conn, rows, printed, [this](int done, int total) {
            P1->setMaximum(total);
            P1->setValue(done);
        });
        P1->hide();
        Report& r = Report::Take(QStringLiteral("piutang"));
        r.SetDataSource(printed);
        r.Section(2).Control(QStringLiteral("Label2")).SetCaption(company);
        r.Section(2).Control(QStringLiteral("Label8")).SetCaption(txtnama->text());
        r.Show();
    } catch (const DbError& e) {
        P1->hide();
        ShowDbError(e, QStringLiteral("Mencetak daftar piutang"), this);
    } catch (const ReportError& e) {
        P1->hide();
        Messages::critical(e.message(), QString(), this);
    }
}

void InstallReceivablesWindow()
{
    PaymentPeers::SetReceivablesWindow([](const ReceivablesView& v) { Windows::get<bpiutang1>()->Fill(v); });
}
