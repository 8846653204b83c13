#include "settings/SetupL.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "core/GlobalSettings.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/EnterAsTab.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/StationStore.h"
#include "platform/WindowChrome.h"
#include "ui/CleanText.h"
#include "ui/NumberBox.h"
#include "ui/ReceiptQueues.h"
#include "ui/SkinButton.h"

namespace {

QLineEdit* box(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

}  // namespace

SetupL::SetupL()
{
    SetUpToolWindow(this, QStringLiteral("SetupL"), QStringLiteral("Setup Nota Penjualan"), QColor(222, 222, 222));
    auto* banner = new QLabel(QStringLiteral("Setup Nota Penjualan"), this);
    banner->setObjectName(QStringLiteral("Label1"));
    banner->setFont(SansFont(14, true));

    QLineEdit** lineBoxes[6] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6};
    const QString rowNames[3]
        = {QStringLiteral("Baris Pertama"), QStringLiteral("Baris Kedua"), QStringLiteral("Baris Ketiga")};
    auto* header = new QGroupBox(QStringLiteral("Tulisan di bagian ATAS sebelum nota penjualan ( Header)"), this);
    auto* footer = new QGroupBox(QStringLiteral("Tulisan di bagian BAWAH setelah nota penjualan (Footer)"), this);
    for (int i = 0; i < 6; ++i) {
        QGroupBox* g = i < 3 ? header : footer;
        auto* grid = qobject_cast<QGridLayout*>(g->layout());
        if (!grid) grid = new QGridLayout(g);
        *lineBoxes[i] = box(g, QStringLiteral("Text%1").arg(i + 1), 30);
        grid->addWidget(new QLabel(rowNames[i % 3], g), i % 3, 0);
        grid->addWidget(*lineBoxes[i], i % 3, 1);
        (*lineBoxes[i])->installEventFilter(this);
    }

    Option1 = new QRadioButton(
        QStringLiteral("Saya ingin mencetak nota, LANGSUNG KE PRINTER tanpa ditampilkan dilayar"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Saya ingin nota di TAMPILKAN DILAYAR terlebih dahulu, sebelum dicetak"),
                               this);
    Option2->setObjectName(QStringLiteral("Option2"));
    for (QRadioButton* o : {Option1, Option2}) o->installEventFilter(this);

    Frame2 = new QGroupBox(QStringLiteral("Setup Cetak Langsung"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Check1 = new QCheckBox(QStringLiteral("Aktifkan Fasilitas Cash Drawer dan Cutting Paper"), Frame2);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Saya Mencetak Struk Menggunakan  Mini Printer"), Frame2);
    Check2->setObjectName(QStringLiteral("Check2"));
    chkCtk80 = new QCheckBox(QStringLiteral("Saya Mencetak Struk Menggunakan Ukuran 80mm"), this);
    chkCtk80->setObjectName(QStringLiteral("chkCtk80"));

    // Counts and byte codes: a minus sign (none of them is ever below 0) and a paste that is
    // no number are refused at once, a typed text that is no number on Enter or leaving;
    // the save checks each range.
    auto digits = [](QLineEdit* e) {
        MakeNumberBox(e, NumberBoxRules {NumberKind::Quantity, NumberSign::NonNegative, true});
    };
    Text7 = box(Frame2, QStringLiteral("Text7"), 2);
    digits(Text7);
    Frame3 = new QGroupBox(QStringLiteral("Command Code"), Frame2);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setEnabled(false);
    auto* codes = new QGridLayout(Frame3);
    codes->addWidget(new QLabel(QStringLiteral("Jumlah"), Frame3), 0, 1);
    for (int i = 1; i <= 5; ++i) codes->addWidget(new QLabel(QStringLiteral("Kode %1").arg(i), Frame3), 0, i + 1);
    codes->addWidget(new QLabel(QStringLiteral("Cash Drawer  :"), Frame3), 1, 0);
    codes->addWidget(new QLabel(QStringLiteral("Cutting Paper :"), Frame3), 2, 0);
    Text8 = box(Frame3, QStringLiteral("Text8"), 1);
    Text9 = box(Frame3, QStringLiteral("Text9"), 1);
    codes->addWidget(Text8, 1, 1);
    codes->addWidget(Text9, 2, 1);
    QLineEdit** cd[5] = {&tCD1, &tCD2, &tCD3, &tCD4, &tCD5};
    QLineEdit** cp[5] = {&tCP1, &tCP2, &tCP3, &tCP4, &tCP5};
    for (int i = 0; i < 5; ++i) {
        *cd[i] = box(Frame3, QStringLiteral("tCD%1").arg(i + 1), 3);
        *cp[i] = box(Frame3, QStringLiteral("tCP%1").arg(i + 1), 3);
        codes->addWidget(*cd[i], 1, i + 2);
        codes->addWidget(*cp[i], 2, i + 2);
    }
    for (QLineEdit* e : {Text8, Text9, tCD1, tCD2, tCD3, tCD4, tCD5, tCP1, tCP2, tCP3, tCP4, tCP5}) digits(e);
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(Check1, 0, 0, 1, 3);
    f2->addWidget(Check2, 1, 0, 1, 3);
    f2->addWidget(new QLabel(QStringLiteral("Jarak Spasi Antar Nota"), Frame2), 2, 0);
    f2->addWidget(Text7, 2, 1);
    f2->addWidget(new QLabel(QStringLiteral("baris"), Frame2), 2, 2);
    f2->addWidget(Frame3, 3, 0, 1, 3);
    lblPrinter = new QLabel(QStringLiteral("Printer Struk :"), Frame2);
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    cboPrinter = new QComboBox(Frame2);
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    cboPrinter->installEventFilter(this);
    connect(cboPrinter, &QComboBox::currentIndexChanged, this,
            [this] { chosenQueue_ = cboPrinter->currentData().toString(); });
    f2->addWidget(lblPrinter, 4, 0);
    f2->addWidget(cboPrinter, 4, 1, 1, 2);

    auto* note = new QGroupBox(QStringLiteral("Catatan"), this);
    auto* noteLay = new QVBoxLayout(note);
    auto* noteText = new QLabel(QStringLiteral("Harap Checklist dulu pilihan mencetak nota LANGSUNG KE PRINTER, "
                                               "sebelum mengubah setup cetak langsung"),
                                note);
    noteText->setWordWrap(true);
    noteLay->addWidget(noteText);

    Command1 = new SkinButton(QStringLiteral("Simpan"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new SkinButton(QStringLiteral("Keluar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(banner);
    lay->addWidget(header);
    lay->addWidget(footer);
    lay->addWidget(Option1);
    lay->addWidget(Option2);
    lay->addWidget(Frame2);
    lay->addWidget(chkCtk80);
    lay->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    lay->addLayout(buttons);

    // The rules between the controls.
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        Frame2->setEnabled(false);
        chkCtk80->setChecked(false);
    });
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Frame2->setEnabled(true);
    });
    connect(Check1, &QCheckBox::toggled, Frame3, &QWidget::setEnabled);
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chkCtk80->setChecked(false);
    });
    connect(chkCtk80, &QCheckBox::toggled, this, [this](bool on) {
        if (on) Check2->setChecked(false);
    });
    connect(Command1, &QPushButton::clicked, this, &SetupL::SaveReceiptSettings);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    Option2->setChecked(true);
    Frame2->setEnabled(false);
    try {
        show(ReceiptSetup::Load(AppConnection(), GlobalSettings::instance()));
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca setup nota"), this);
    }
    CleanTextBoxes(this);
    // The spooler answers later: the window never waits for it.
    ReceiptQueues::List(this, [this](const QStringList& names) {
        queues_ = names;
        queuesListed_ = true;
        fillQueueList();
    });
}

void SetupL::fillQueueList()
{
    const QSignalBlocker block(cboPrinter);
    cboPrinter->clear();
    cboPrinter->addItem(QStringLiteral("(Printer default)"), QString());
    for (const QString& name : queues_) cboPrinter->addItem(name, name);
    int chosen = cboPrinter->findData(chosenQueue_);
    if (chosen < 0) {
        cboPrinter->addItem(queuesListed_ ? chosenQueue_ + QStringLiteral(" (tidak ditemukan)") : chosenQueue_,
                            chosenQueue_);
        chosen = cboPrinter->count() - 1;
    }
    cboPrinter->setCurrentIndex(chosen);
}

void SetupL::show(const ReceiptSetupValues& v)
{
    QLineEdit* lines[6] = {Text1, Text2, Text3, Text4, Text5, Text6};
    for (int i = 0; i < 6; ++i) lines[i]->setText(v.lines[i]);
    Text7->setText(v.spasi);
    Text8->setText(v.kodedraw);
    Text9->setText(v.kodecut);
    QLineEdit* cd[5] = {tCD1, tCD2, tCD3, tCD4, tCD5};
    QLineEdit* cp[5] = {tCP1, tCP2, tCP3, tCP4, tCP5};
    for (int i = 0; i < 5; ++i) {
        cd[i]->setText(v.cd[i]);
        cp[i]->setText(v.cp[i]);
    }
    chosenQueue_ = v.receiptQueue;
    fillQueueList();
    if (!v.direct) {
        Option2->setChecked(true);
        return;
    }
    Option1->setChecked(true);
    Check1->setChecked(v.drawer);
    Check2->setChecked(v.miniprint);
    chkCtk80->setChecked(v.print80);
    Frame3->setEnabled(v.drawer);
}

ReceiptSetupValues SetupL::values() const
{
    ReceiptSetupValues v;
    const QLineEdit* lines[6] = {Text1, Text2, Text3, Text4, Text5, Text6};
    for (int i = 0; i < 6; ++i) v.lines[i] = lines[i]->text();
    v.direct = Option1->isChecked();
    v.spasi = Text7->text();
    v.kodedraw = Text8->text();
    v.kodecut = Text9->text();
    const QLineEdit* cd[5] = {tCD1, tCD2, tCD3, tCD4, tCD5};
    const QLineEdit* cp[5] = {tCP1, tCP2, tCP3, tCP4, tCP5};
    for (int i = 0; i < 5; ++i) {
        v.cd[i] = cd[i]->text();
        v.cp[i] = cp[i]->text();
    }
    v.drawer = Check1->isChecked();
    v.miniprint = Check2->isChecked();
    v.print80 = chkCtk80->isChecked();
    v.receiptQueue = cboPrinter->currentData().toString();
    return v;
}

void SetupL::SaveReceiptSettings()
{
    StationStore station;
    const ReceiptSetupSaveResult r = ReceiptSetup::Save(AppConnection(), station, values(), GlobalSettings::instance());
    if (!r.saved) {
        if (!r.cause.isEmpty())
            Messages::warning(r.message + QLatin1Char('\n') + r.cause, r.title, this);
        else
            Messages::plain(r.message, r.title, this);
        if (QWidget* w = findChild<QWidget*>(r.focus)) w->setFocus();
        return;
    }
    if (!r.stationError.isEmpty()) {
        qCWarning(lcSettings) << r.stationError;
        Messages::warning(r.stationError, QString(), this);
        return;
    }
    Messages::information(QStringLiteral("Data sudah disimpan !"), QString(), this);
    close();
}

void SetupL::showEvent(QShowEvent* event)
{
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}

bool SetupL::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (watched == Option1 || watched == Option2)) {
            Text1->setFocus();
            return true;
        }
        if (enter && qobject_cast<QLineEdit*>(watched)) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(watched)) SelectAllText(e);
    }
    return QWidget::eventFilter(watched, event);
}
