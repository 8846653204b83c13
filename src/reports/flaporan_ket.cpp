#include "reports/flaporan_ket.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/SettingRows.h"
#include "data/AppDatabase.h"
#include "data/Recordset.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/WindowChrome.h"
#include "ui/SkinButton.h"

const QString flaporan_ket::kFailure = QStringLiteral("Tidak bisa ditampilkan atau tidak ada data");
const QString flaporan_ket::kAskZero = QStringLiteral("Apakah barang yang stok 0 ditampilkan ?");
const QString flaporan_ket::kAskMinus = QStringLiteral("Apakah barang yang stok minus juga ditampilkan ?");

namespace {
constexpr int kTwips = 15;
QRect tw(int left, int top, int width, int height)
{
    return QRect(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}
QFont calibri() { return CalibriFont(14.25); }
}  // namespace

const QStringList& flaporan_ket::ReportButtonNames()
{
    static const QStringList names
        = {QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("ComStok0"),
           QStringLiteral("Command3"), QStringLiteral("Command4")};
    return names;
}

flaporan_ket::flaporan_ket(QWidget* parent) : ReportWindowBase(parent)
{
    SetUpToolWindow(this, QStringLiteral("flaporan_ket"), QStringLiteral("Laporan Persedian per Option"),
                    QColor(0xEE, 0xEE, 0xEE));
    setFixedSize(7140 / kTwips, 3720 / kTwips);

    lblLaporanPersedian
        = MakeTitleBar(this, QStringLiteral("lblLaporanPersedian"), QStringLiteral("Laporan Persedian per Option"),
                       SansFont(20.25, true), QColor(0x2E, 0x6D, 0xD8));
    lblLaporanPersedian->setAlignment(Qt::AlignCenter);
    lblLaporanPersedian->setGeometry(0, 0, width(), 600 / kTwips);

    auto label = [this](const char* name, const char* text, QRect r) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(calibri());
        l->setGeometry(r);
        return l;
    };
    auto combo = [this](const char* name, QRect r) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(false);  // a list: only its own entries, no typing
        c->setFont(calibri());
        c->setGeometry(r);
        return c;
    };
    Label2 = label("Label2", "Option", tw(360, 840, 1080, 375));
    Combo1 = combo("Combo1", tw(1560, 840, 5220, 435));
    Label3 = label("Label3", "Pilihan", tw(360, 1440, 1080, 375));
    Combo2 = combo("Combo2", tw(1560, 1440, 5220, 435));
    Combo3 = combo("Combo3", tw(1560, 1440, 5220, 435));
    Combo4 = combo("Combo4", tw(1560, 1440, 5220, 435));
    auto hidden = [this](const char* name) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(name));
        t->hide();
        return t;
    };
    Text1 = hidden("Text1");
    Text2 = hidden("Text2");
    Text3 = hidden("Text3");
    label1 = new QLabel(this);
    label1->setObjectName(QStringLiteral("label1"));
    label1->hide();

    for (const QString& name : ReportButtonNames()) {
        auto* b = new SkinButton(QStringLiteral("Tampilkan"), this);
        b->setObjectName(name);
        b->setFont(SansFont(12, true));
        b->setBackColor(QColor(0, 192, 0));
        b->setGeometry(tw(360, 2640, 2295, 735));
        b->hide();
        buttons_.insert(name, b);
    }
    Command1 = buttons_.value(QStringLiteral("Command1"));
    Command2 = buttons_.value(QStringLiteral("Command2"));
    ComStok0 = buttons_.value(QStringLiteral("ComStok0"));
    Command3 = buttons_.value(QStringLiteral("Command3"));
    Command4 = buttons_.value(QStringLiteral("Command4"));
    auto* keluar = new SkinButton(QStringLiteral("Keluar"), this);
    keluar->setObjectName(QStringLiteral("cmd_keluar"));
    keluar->setFont(SansFont(12, true));
    keluar->setBackColor(QColor(255, 0, 0));
    keluar->setForeColor(Qt::white);
    keluar->setGeometry(tw(4440, 2640, 2415, 735));
    keluar->setProperty("kvCancels", true);
    cmd_keluar = keluar;

    connect(Command1, &QPushButton::clicked, this, [this] { RunOptionReport(OptionReport::Stock); });
    connect(Command2, &QPushButton::clicked, this, [this] { RunOptionReport(OptionReport::StockCheck); });
    connect(ComStok0, &QPushButton::clicked, this, [this] { RunOptionReport(OptionReport::ZeroStock); });
    connect(Command3, &QPushButton::clicked, this, [this] { RunOptionReport(OptionReport::TierLabels); });
    connect(Command4, &QPushButton::clicked, this, [this] { RunOptionReport(OptionReport::SingleLabels); });
    connect(cmd_keluar, &QPushButton::clicked, this, [this] {
        CancelReport();
        close();
    });

    LoadReportWindow();
    // Loading passes over a failing step: no option rows leave the list empty.
    try {
        const SettingRows settings = SettingRows::Fresh(AppConnection());
        for (const SettingRows::TextRow& row :
             settings.TextRows({QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3")}))
            Combo1->addItem(row.value.toString(), row.key);
    } catch (const DbError& e) {
        LogIgnored(lcReports, "option rows", e);
    }
    fillValues(Combo2, QStringLiteral("keterangan1"));
    fillValues(Combo3, QStringLiteral("keterangan2"));
    fillValues(Combo4, QStringLiteral("keterangan3"));
    for (QComboBox* list : {Combo2, Combo3, Combo4}) {
        connect(list, &QComboBox::currentTextChanged, this, [this, list](const QString& text) {
            if (list == valueList()) Text3->setText(text);
        });
    }
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) { chooseOption(index); });
    Combo2->show();
    Combo3->hide();
    Combo4->hide();
    if (Combo1->count() > 0) {
        Combo1->setCurrentIndex(-1);
        Combo1->setCurrentIndex(0);
    }
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void flaporan_ket::fillValues(QComboBox* list, const QString& column)
{
    try {
        Recordset rs;
        // The column comes from the fixed list of the three fields.
        rs.Open(QStringLiteral("select distinct %1 from barang where %1 is not null order by %1").arg(column));
        while (!rs.Eof()) {
            list->addItem(rs.Field(column).toString());
            rs.MoveNext();
        }
    } catch (const DbError& e) {
        LogIgnored(lcReports, "option values", e);
    }
    if (list->count() > 0) list->setCurrentIndex(0);
}

QComboBox* flaporan_ket::valueList() const
{
    if (Text1->text() == QLatin1String("k1")) return Combo2;
    if (Text1->text() == QLatin1String("k2")) return Combo3;
    if (Text1->text().isEmpty()) return nullptr;  // no option chosen yet
    return Combo4;
}

void flaporan_ket::chooseOption(int index)
{
    if (index < 0) return;
    Text1->setText(Combo1->itemData(index).toString());
    Text2->setText(OptionColumn(Text1->text()));
    QComboBox* list = valueList();
    Text3->setText(list ? list->currentText() : QString());
    for (QComboBox* c : {Combo2, Combo3, Combo4}) c->setVisible(c == list);
}

void flaporan_ket::ShowOnlyButton(const QString& name)
{
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) it.value()->setVisible(it.key() == name);
}

OptionChoice flaporan_ket::choice() const
{
    return OptionChoice {Text1->text(), Combo1->currentText(), Text3->text().trimmed()};
}

void flaporan_ket::RunOptionReport(OptionReport report)
{
    if (jobRunning()) return;
    if (Combo1->currentIndex() < 0 || Text1->text().isEmpty()) {
        Messages::plain(kFailure, QString(), this);
        return;
    }
    bool answer = false;
    if (report == OptionReport::StockCheck)
        answer = Messages::question(kAskZero, QStringLiteral("KONFIRMASI"), true, this);
    else if (report == OptionReport::ZeroStock)
        answer = Messages::question(kAskMinus, QStringLiteral("KONFIRMASI"), true, this);
    RunReport(BuildOptionReportRequest(report, choice(), answer, companyName(), Clock::instance().now()), kFailure);
}
