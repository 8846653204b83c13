#include "reports/Flaporan2.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "platform/Clock.h"
#include "platform/EnterAsTab.h"
#include "platform/Messages.h"
#include "platform/WindowChrome.h"
#include "platform/WindowTextFit.h"
#include "ui/SkinButton.h"

const QString Flaporan2::kFailure = QStringLiteral("Tidak bisa ditampilkan atau Tidak ada data penjualan !");

namespace {
constexpr int kTwips = 15;  // twips to pixels
QRect tw(int left, int top, int width, int height)
{
    return QRect(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}
constexpr int kTitle = 600;  // the title band above the frame, in twips
QFont calibri() { return CalibriFont(14.25); }
}  // namespace

const QStringList& Flaporan2::ReportButtonNames()
{
    static const QStringList names = {QStringLiteral("tjualKas"),
                                      QStringLiteral("tjualKashis"),
                                      QStringLiteral("tJualKas2"),
                                      QStringLiteral("tJualKas21"),
                                      QStringLiteral("tJualT"),
                                      QStringLiteral("tjualThis"),
                                      QStringLiteral("tjualdebit"),
                                      QStringLiteral("tjualkredit"),
                                      QStringLiteral("tjuallain"),
                                      QStringLiteral("tjualdebitkasir"),
                                      QStringLiteral("tjualkreditkasir"),
                                      QStringLiteral("tjuallainkasir"),
                                      QStringLiteral("jBanyak"),
                                      QStringLiteral("jBanyak2"),
                                      QStringLiteral("Jbest"),
                                      QStringLiteral("tjualdebithis"),
                                      QStringLiteral("tjualkredithis"),
                                      QStringLiteral("tjuallainhis"),
                                      QStringLiteral("tjualdebitkasirhis"),
                                      QStringLiteral("tjualkreditkasirhis"),
                                      QStringLiteral("tjuallainkasirhis"),
                                      QStringLiteral("TJualVoucher"),
                                      QStringLiteral("TJualVoucherHis"),
                                      QStringLiteral("juall"),
                                      QStringLiteral("juallhis"),
                                      QStringLiteral("cmdTotalPenjualan"),
                                      QStringLiteral("cmdCloseShift"),
                                      QStringLiteral("Command1"),
                                      QStringLiteral("itemhapus")};
    return names;
}

Flaporan2::Flaporan2(QWidget* parent) : ReportWindowBase(parent)
{
    SetUpToolWindow(this, QStringLiteral("Flaporan2"), QStringLiteral("Laporan"), QColor(0xEE, 0xEE, 0xEE));
    setFixedSize(7185 / kTwips, 3570 / kTwips);

    lblKisaranTanggal
        = MakeTitleBar(this, QStringLiteral("lblKisaranTanggal"), QStringLiteral("Kisaran Tanggal Laporan"),
                       SansFont(20.25, true), QColor(0x2E, 0x6D, 0xD8));
    lblKisaranTanggal->setAlignment(Qt::AlignCenter);
    lblKisaranTanggal->setGeometry(0, 0, width(), kTitle / kTwips);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFlat(true);
    Frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { border: 0; }"));
    Frame1->setGeometry(0, kTitle / kTwips, width(), height() - kTitle / kTwips);
    auto at = [](int left, int top, int w, int h) { return tw(left, top - kTitle, w, h); };

    Label4 = new QLabel(QStringLiteral("Nama Kasir"), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(calibri());
    Label4->setGeometry(at(360, 960, 1080, 375));
    Label4->hide();
    XPCombo1 = new QComboBox(Frame1);
    XPCombo1->setObjectName(QStringLiteral("XPCombo1"));
    XPCombo1->setEditable(false);  // a drop-down list: only its own entries
    XPCombo1->setFont(calibri());
    XPCombo1->setGeometry(at(1440, 960, 3975, 405));
    XPCombo1->hide();

    label1 = new QLabel(QStringLiteral("Dari"), Frame1);
    label1->setObjectName(QStringLiteral("label1"));
    label1->setFont(calibri());
    label1->setGeometry(at(360, 1560, 1000, 375));
    DTPicker1 = new QDateEdit(Frame1);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setGeometry(at(1440, 1560, 1815, 405));
    Label2 = new QLabel(QStringLiteral("Sampai"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(calibri());
    Label2->setGeometry(at(3840, 1560, 1000, 375));
    for (QLabel* l : {Label4, label1, Label2}) KeepCaptionWhole(l);
    DTPicker2 = new QDateEdit(Frame1);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    DTPicker2->setCalendarPopup(true);
    DTPicker2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker2->setGeometry(at(4920, 1560, 1815, 405));

    P1 = new QProgressBar(Frame1);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setTextVisible(false);
    P1->setGeometry(at(360, 2280, 6495, 135));
    P1->hide();
    setProgressBar(P1);

    for (const QString& name : ReportButtonNames()) {
        auto* b = new SkinButton(QStringLiteral("Tampilkan"), Frame1);
        b->setObjectName(name);
        b->setFont(SansFont(12, true));
        b->setGeometry(at(360, 2520, 2295, 735));
        b->hide();
        buttons_.insert(name, b);
        if (auto spec = FindSalesReport(name)) {
            const SalesReportSpec s = *spec;
            connect(b, &QPushButton::clicked, this, [this, s] { RunSalesReport(s); });
        } else if (auto kind = RankingForButton(name)) {
            const RankingKind k = *kind;
            connect(b, &QPushButton::clicked, this, [this, k] { RunRanking(k); });
        }
    }

    auto* keluar = new SkinButton(QStringLiteral("Keluar"), Frame1);
    keluar->setObjectName(QStringLiteral("Command2"));
    keluar->setFont(SansFont(12, true));
    keluar->setBackColor(QColor(255, 0, 0));
    keluar->setForeColor(Qt::white);
    keluar->setGeometry(at(4440, 2520, 2415, 735));
    keluar->setProperty("kvCancels", true);
    Command2 = keluar;
    connect(Command2, &QPushButton::clicked, this, [this] {
        CancelReport();
        close();
    });

    // Enter in a date box moves on, to the next date and then to the report's button.
    auto* enter = new EnterAsTab(this);
    enter->exclude(XPCombo1);

    // The database the program has open; no re-read of Lokasi.txt.
    LoadReportWindow();
    DTPicker1->setDate(Clock::instance().today());
    DTPicker2->setDate(Clock::instance().today());
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void Flaporan2::ShowOnlyButton(const QString& name)
{
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) it.value()->setVisible(it.key() == name);
}

void Flaporan2::ShowChooser(const QStringList& users)
{
    XPCombo1->show();
    Label4->show();
    Frame1->setTitle(QStringLiteral("Pilih Kasir dan Kisaran Tanggal"));
    XPCombo1->clear();
    XPCombo1->addItems(users);
    if (!users.isEmpty()) XPCombo1->setCurrentIndex(0);
}

void Flaporan2::HideChooser()
{
    XPCombo1->hide();
    Label4->hide();
    XPCombo1->clear();
    Frame1->setTitle(QString());
}

SalesReportParams Flaporan2::params() const
{
    SalesReportParams p;
    p.from = DTPicker1->date();
    p.to = DTPicker2->date();
    p.cashier = XPCombo1->currentText();
    p.closingMode = closingMode();
    return p;
}

void Flaporan2::RunSalesReport(const SalesReportSpec& spec)
{
    RunReport(BuildSalesReportRequest(spec, params(), companyName()), kFailure);
}

void Flaporan2::RunRanking(RankingKind kind)
{
    if (jobRunning()) return;
    if (SalesRanking::IsBestBuy(kind)) Messages::plain(kPostFirst, QString(), this);
    RunReport(BuildRankingRequest(kind, DTPicker1->date(), DTPicker2->date(), XPCombo1->currentText(), companyName()),
              kFailure, kNoRankingData);
}
