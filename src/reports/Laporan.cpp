#include "reports/Laporan.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/DbErrorBox.h"
#include "data/Recordset.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/WindowChrome.h"
#include "reports/ItemReports.h"
#include "reports/ReportDispatcher.h"
#include "ui/EventHook.h"
#include "ui/NamedWindows.h"
#include "ui/SkinButton.h"

const QString Laporan::kHeader = QString(48, QLatin1Char(' ')) + QStringLiteral("JENIS LAPORAN");
const QString Laporan::kFailure = QStringLiteral("Tidak bisa ditampilkan atau tidak ada data");

namespace {
constexpr int kTwips = 15;

QTableWidget* makeGrid(const QString& name, QWidget* parent)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    SetUpPickerGrid(g);
    g->horizontalHeader()->hide();  // row 0 is the header row, as the list shows it
    return g;
}

SkinButton* button(const QString& name, const QString& caption, const QColor& back, QWidget* parent)
{
    auto* b = new SkinButton(caption, parent);
    b->setObjectName(name);
    b->setFont(SansFont(12, true));
    b->setBackColor(back);
    b->setMinimumHeight(44);
    return b;
}
}  // namespace

Laporan::Laporan(QWidget* parent) : ReportWindowBase(parent)
{
    SetUpToolWindow(this, QStringLiteral("Laporan"), QStringLiteral("Daftar Laporan"), QColor(0xEE, 0xEE, 0xEE));
    setFixedSize(8580 / kTwips, 8250 / kTwips);

    lblDaftarLaporan = MakeTitleBar(this, QStringLiteral("lblDaftarLaporan"), QStringLiteral("Daftar Laporan"),
                                    SansFont(20.25, true), QColor(0x2E, 0x6D, 0xD8));
    lblDaftarLaporan->setAlignment(Qt::AlignCenter);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    flexgrid1 = makeGrid(QStringLiteral("flexgrid1"), SSTab1);
    flexgrid2 = makeGrid(QStringLiteral("flexgrid2"), SSTab1);
    SSTab1->addTab(flexgrid1, QStringLiteral("Laporan Harian"));
    SSTab1->addTab(flexgrid2, QStringLiteral("Laporan Managemen"));

    P1 = new QProgressBar(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setTextVisible(false);
    P1->setMaximumHeight(9);
    P1->hide();
    setProgressBar(P1);

    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Tampilkan"), QColor(0, 192, 0), this);
    cmdClosing = button(QStringLiteral("cmdClosing"), QStringLiteral("Closing Shift"), QColor(0xE0, 0xE0, 0xE0), this);
    command2 = button(QStringLiteral("command2"), QStringLiteral("Keluar"), QColor(255, 0, 0), this);
    command2->setProperty("kvCancels", true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(cmdClosing);
    buttons->addWidget(command2);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(lblDaftarLaporan);
    column->addWidget(SSTab1, 1);
    column->addWidget(P1);
    column->addLayout(buttons);

    // The selected report is the row the user points at, however the highlight got there:
    // a click, the arrow keys, Home or End, Page Up or Down.
    auto pointedAt = [this](QTableWidget* g) {
        const auto take = [this, g](int row) {
            if (QTableWidgetItem* it = g->item(row, 0)) selected_ = it->text();
        };
        connect(g, &QTableWidget::cellClicked, this, [take](int row, int) { take(row); });
        connect(g, &QTableWidget::currentCellChanged, this, [this, take](int row, int, int, int) {
            if (!filling_) take(row);
        });
    };
    pointedAt(flexgrid1);
    pointedAt(flexgrid2);
    // A tab chosen by any means (a click, Ctrl+Tab, the arrows on the tab bar) fills its
    // list and points at its first report; a click on the tab already shown does so again.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0) ChooseTab(index);
    });
    connect(SSTab1, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index == SSTab1->currentIndex()) ChooseTab(index);
    });
    connect(Command1, &QPushButton::clicked, this, [this] { ShowReportForCode(selected_); });
    // Enter on a report of the list shows it, as "Tampilkan" does; the header row is no report.
    auto* enterShows = new EventHook(this, [this](QObject* watched, QEvent* event) {
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event))) return false;
        if (static_cast<QKeyEvent*>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        auto* grid = static_cast<QTableWidget*>(watched);
        if (grid->currentRow() < 1) return true;
        Command1->click();
        return true;
    });
    for (QTableWidget* g : {flexgrid1, flexgrid2}) g->installEventFilter(enterShows);
    // The shift closing belongs to another subsystem: opened by its registered name.
    connect(cmdClosing, &QPushButton::clicked, this, [] { OpenNamedWindow(QStringLiteral("Closing")); });
    connect(command2, &QPushButton::clicked, this, [this] {
        CancelReport();
        close();
    });

    LoadReportWindow();
    cmdClosing->setVisible(closingMode());
    // The first filling lists every row of the first group, whatever the closing switch.
    fillGrid(flexgrid1, QStringLiteral("select kode,laporan from laporanr where grup = 'a' order by rowid"));
    selected_ = QStringLiteral("a1");
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // The window opens on its list, where the arrows choose a report, not on the tab strip.
    flexgrid1->setFocus();
}

void Laporan::ChooseTab(int index)
{
    if (SSTab1->currentIndex() != index) {
        SSTab1->setCurrentIndex(index);  // its currentChanged comes back here
        return;
    }
    ReadClosingMode();
    if (index == 0) {
        cmdClosing->setVisible(closingMode());
        fillGrid(flexgrid1,
                 closingMode() ? QStringLiteral(
                     "select kode,laporan from laporanr where grup = 'a' and jenis ='y' order by rowid")
                               : QStringLiteral("select kode,laporan from laporanr where grup = 'a' order by rowid"));
        selected_ = QStringLiteral("a1");
    } else {
        fillGrid(flexgrid2, QStringLiteral("select kode,laporan from laporanR where grup = 'b' order by kode"));
        selected_ = QStringLiteral("b1");
    }
}

void Laporan::fillGrid(QTableWidget* grid, const QString& sql)
{
    // A refill points at no report: the highlight goes, and the caller sets the code.
    const QScopedValueRollback<bool> filling(filling_, true);
    grid->setCurrentCell(-1, -1);
    grid->clear();
    grid->setColumnCount(2);
    grid->setRowCount(1);
    grid->setItem(0, 1, new QTableWidgetItem(kHeader));
    try {
        Recordset rs;
        rs.Open(sql);
        int row = 1;
        while (!rs.Eof()) {
            grid->setRowCount(row + 1);
            grid->setItem(row, 0, new QTableWidgetItem(rs.Field(QStringLiteral("kode")).toString()));
            grid->setItem(row, 1, new QTableWidgetItem(rs.Field(QStringLiteral("laporan")).toString()));
            ++row;
            rs.MoveNext();
        }
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca daftar laporan"), this);
    }
    grid->setColumnHidden(0, true);  // the code: kept, never shown
    grid->setColumnWidth(1, 7700 / kTwips);
}

void Laporan::RunListReport(const QString& routine)
{
    if (auto request = BuildListReportRequest(routine, companyName(), Clock::instance().now()))
        RunReport(*request, kFailure);
}
