#include "items/Isibarang.h"

#include <QApplication>

#include "core/GlobalSettings.h"
#include "core/ItemMaster.h"
#include "core/SettingRows.h"
#include "data/AppDatabase.h"
#include "items/Dbarang.h"
#include "platform/EnterAsTab.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/WindowTextFit.h"
#include "ui/CleanText.h"
#include "ui/NumberBox.h"
#include "ui/Windows.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QLineEdit* box(QWidget* parent, const QString& name, const QString& tip = QString(), bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setToolTip(tip);
    e->setReadOnly(readOnly);
    return e;
}
const QString kPesan = QStringLiteral("Pesan");
}  // namespace

Isibarang::Isibarang(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Isibarang"));
    setWindowTitle(QStringLiteral("Isi Data Barang"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* frame = new QGroupBox(QStringLiteral("Isi Data Barang"), this);
    txtkode = box(frame, QStringLiteral("txtkode"),
                  QStringLiteral(" Masukkan kode barang disini, bisa huruf atau angka (Max 12 Digit) "));
    txtkode->setMaxLength(12);
    Text1 = box(frame, QStringLiteral("Text1"), QString(), true);
    txtnama = box(frame, QStringLiteral("txtnama"), QStringLiteral(" Masukkan nama barang disini "));
    txtnama->setMaxLength(100);
    pbarang = box(frame, QStringLiteral("pbarang"), QString(), true);
    pb = box(frame, QStringLiteral("pb"), QString(), true);
    ppendapatan = box(frame, QStringLiteral("ppendapatan"), QString(), true);
    pp = box(frame, QStringLiteral("pp"), QString(), true);
    phpp = box(frame, QStringLiteral("phpp"), QString(), true);
    ph = box(frame, QStringLiteral("ph"), QString(), true);
    pbarang->setText(QStringLiteral("01.1301"));
    pb->setText(QStringLiteral("PERSEDIAAN BARANG"));
    ppendapatan->setText(QStringLiteral("04.1101"));
    pp->setText(QStringLiteral("PENDAPATAN"));
    phpp->setText(QStringLiteral("05.1101"));
    ph->setText(QStringLiteral("HPP"));
    for (QLineEdit* e : {pb, pp, ph}) KeepCaptionWhole(e);
    txtbeli
        = box(frame, QStringLiteral("txtbeli"), QStringLiteral(" Masukkan Harga beli disini (per satuan normal unit)"));
    txtjual = box(frame, QStringLiteral("txtjual"),
                  QStringLiteral(" Masukkan harga jual disini (per satuan normal unit) "));
    txtjumlah = box(frame, QStringLiteral("txtjumlah"),
                    QStringLiteral(" Masukkan jumlah yang tersedia di gudang (normal Unit) "));
    txtstok = box(frame, QStringLiteral("txtstok"),
                  QStringLiteral(" Masukkan Stock minimum sebagai penanda bahwa barang tersebut sudah waktunya beli "
                                 "lagi "));
    normal1 = box(frame, QStringLiteral("normal1"), QStringLiteral(" Masukkan satuan Normal unit (misal : PCS)"));
    big1 = box(frame, QStringLiteral("big1"),
               QStringLiteral(" Masukkan satuan Big Unit (misal : PAK). jika tidak ada, isi sama dengan Normal unit "
                              "dan konversi = 1 "));
    konversi = box(frame, QStringLiteral("konversi"),
                   QStringLiteral(" Masukkan Angka pengali dari Normal unit ke Big Unit ( misal 1 PAK = 12 PCS )"));
    big2 = box(frame, QStringLiteral("big2"), QString(), true);
    normal2 = box(frame, QStringLiteral("normal2"), QString(), true);
    for (QLineEdit* e : {Text1, pbarang, pb, ppendapatan, pp, phpp, ph, big2, normal2}) e->setFocusPolicy(Qt::NoFocus);

    // Prices, quantities, the reorder level and the factor are all 0 or more.
    for (QLineEdit* e : {txtbeli, txtjual})
        MakeNumberBox(e, NumberBoxRules {NumberKind::Amount, NumberSign::NonNegative, true});
    for (QLineEdit* e : {txtjumlah, txtstok, konversi})
        MakeNumberBox(e, NumberBoxRules {NumberKind::Quantity, NumberSign::NonNegative, true});

    cmdsimpan = new QPushButton(QStringLiteral("Simpan"), this);
    cmdsimpan->setObjectName(QStringLiteral("cmdsimpan"));
    cmdsimpan->setToolTip(QStringLiteral(" Simpan nama barang diatas "));
    cmdkeluar = new QPushButton(QStringLiteral("Keluar"), this);
    cmdkeluar->setObjectName(QStringLiteral("cmdkeluar"));
    auto picker = [frame](const QString& name) {
        auto* b = new QPushButton(QStringLiteral("..."), frame);
        b->setObjectName(name);
        b->setEnabled(false);  // a new item always carries the default accounts
        return b;
    };
    cmdpbarang = picker(QStringLiteral("cmdpbarang"));
    cmdppendapatan = picker(QStringLiteral("cmdppendapatan"));
    cmdphpp = picker(QStringLiteral("cmdphpp"));

    auto* form = new QFormLayout;
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(txtkode);
    codeRow->addWidget(new QLabel(QStringLiteral("KodeTerakhir"), frame));
    codeRow->addWidget(Text1);
    form->addRow(new QLabel(QStringLiteral("Data Barang"), frame));
    form->addRow(QStringLiteral("Kode Barang"), codeRow);
    form->addRow(QStringLiteral("Nama Barang"), txtnama);
    form->addRow(new QLabel(QStringLiteral("Nomor Perkiraan Penghubung :"), frame));
    auto account = [&](const QString& caption, QLineEdit* no, QLineEdit* name, QPushButton* b) {
        auto* row = new QHBoxLayout;
        row->addWidget(no);
        row->addWidget(b);
        row->addWidget(name, 1);
        form->addRow(caption, row);
    };
    account(QStringLiteral("Persediaan"), pbarang, pb, cmdpbarang);
    account(QStringLiteral("Pendapatan"), ppendapatan, pp, cmdppendapatan);
    account(QStringLiteral("HPP"), phpp, ph, cmdphpp);
    form->addRow(QStringLiteral("Harga Beli"), txtbeli);
    form->addRow(QStringLiteral("Harga Jual"), txtjual);
    form->addRow(QStringLiteral("Jumlah "), txtjumlah);
    form->addRow(QStringLiteral("Minimum Level"), txtstok);
    auto* units = new QGroupBox(QStringLiteral("Unit (Satuan)"), frame);
    auto* unitForm = new QFormLayout(units);
    unitForm->addRow(QStringLiteral("Normal Unit"), normal1);
    unitForm->addRow(QStringLiteral("Big Unit"), big1);
    auto* conv = new QGroupBox(QStringLiteral("Konversi"), frame);
    auto* convRow = new QHBoxLayout(conv);
    convRow->addWidget(new QLabel(QStringLiteral("1"), conv));
    convRow->addWidget(big2);
    convRow->addWidget(new QLabel(QStringLiteral("="), conv));
    convRow->addWidget(konversi);
    convRow->addWidget(normal2);
    auto* inner = new QVBoxLayout(frame);
    inner->addLayout(form);
    inner->addWidget(units);
    inner->addWidget(conv);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdsimpan);
    buttons->addWidget(cmdkeluar);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addLayout(buttons);

    setTabOrder(txtkode, txtnama);
    setTabOrder(txtnama, txtbeli);
    setTabOrder(txtbeli, txtjual);
    setTabOrder(txtjual, txtjumlah);
    setTabOrder(txtjumlah, txtstok);
    setTabOrder(txtstok, normal1);
    setTabOrder(normal1, big1);
    setTabOrder(big1, konversi);
    setTabOrder(konversi, cmdsimpan);
    setTabOrder(cmdsimpan, cmdkeluar);
    new EnterAsTab(this);
    CleanTextBoxes(this);

    connect(normal1, &QLineEdit::textChanged, normal2, &QLineEdit::setText);
    connect(big1, &QLineEdit::textChanged, big2, &QLineEdit::setText);
    connect(cmdsimpan, &QPushButton::clicked, this, &Isibarang::SaveNewItem);
    connect(cmdkeluar, &QPushButton::clicked, this, &Isibarang::leave);
    for (QLineEdit* e : {txtkode, txtbeli, txtjual, txtjumlah, txtstok, normal1, big1, konversi})
        e->installEventFilter(this);

    QString last = QStringLiteral("-");
    try {
        OpenDatabase();
        const ConnectionPtr conn = AppConnection();
        if (SettingRows::Fresh(conn).FlagIs(QStringLiteral("ubahharga"), QStringLiteral("y")))
            txtjumlah->setEnabled(false);
        last = ItemStore::LastCode(conn);
    } catch (const DbError& e) {
        LogIgnored(lcItems, "loading the new-item window", e);
    }
    clear();
    Text1->setText(last);
}

bool Isibarang::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::FocusIn && e != txtkode) QTimer::singleShot(0, e, [e] { e->selectAll(); });
    if (e && event->type() == QEvent::FocusOut) {
        if (e == txtbeli || e == txtjual) {
            // Only a number is rewritten: text that does not read stays for the save to refuse.
            if (const auto v = ReadBoxNumber(e).value) e->setText(FormatStandard(*v));
        }
        // The save button checks the code itself as it saves: leaving the box for it asks
        // nothing, or one Simpan would tell of the used code twice.
        if (e == txtkode && QApplication::focusWidget() != cmdsimpan) checkCode();
    }
    if (e == txtkode && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        leave();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Isibarang::checkCode()
{
    if (checking_ || txtkode->text().trimmed().isEmpty()) return;
    checking_ = true;
    try {
        if (ItemStore::CodeExists(AppConnection(), txtkode->text())) {
            Messages::plain(QStringLiteral("Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! "),
                            QStringLiteral("PESAN"), this);
            txtkode->setFocus();
        }
    } catch (const DbError& e) {
        LogIgnored(lcItems, "checking a new item code", e);
    }
    checking_ = false;
}

void Isibarang::leave()
{
    Windows::show<Dbarang>();
    close();
}

void Isibarang::clear()
{
    txtkode->clear();
    txtnama->clear();
    txtbeli->setText(QStringLiteral("0.00"));
    txtjual->setText(QStringLiteral("0.00"));
    txtstok->setText(QStringLiteral("0"));
    txtjumlah->setText(QStringLiteral("0"));
    normal1->setText(QStringLiteral("PCS"));
    big1->setText(QStringLiteral("PCS"));
    normal2->clear();
    big2->clear();
    konversi->setText(QStringLiteral("1"));
    try {
        Text1->setText(ItemStore::LastCode(AppConnection()));
    } catch (const DbError& e) {
        LogIgnored(lcItems, "reading the last item code", e);
    }
    txtkode->setFocus();
}

void Isibarang::SaveNewItem()
{
    if (GlobalSettings::instance().IntegratedMode) return;  // items come from the back office then
    const NumberEntry factor = ReadBoxNumber(konversi);
    if (factor.refusal == TooLargeMessage(NumberKind::Quantity)) {
        Messages::plain(QStringLiteral("Konversi : %1").arg(factor.refusal), kPesan, this);
        konversi->setFocus();
        return;
    }
    if (!factor.value || *factor.value < 1) {
        Messages::plain(QStringLiteral("Konversi Minimal 1 "), kPesan, this);
        konversi->setFocus();
        return;
    }
    NewItem item;
    item.kode = txtkode->text();
    item.nama = txtnama->text();
    item.nunit = normal1->text();
    item.bunit = big1->text();
    item.konversi = *factor.value;
    const struct {
        QLineEdit* box;
        const char* caption;
        double* into;
    } numbers[] = {{txtbeli, "Harga Beli", &item.hargaBeli},
                   {txtjual, "Harga Jual", &item.hargaJual},
                   {txtjumlah, "Jumlah", &item.jumlah},
                   {txtstok, "Minimum Level", &item.stokMin}};
    for (const auto& n : numbers) {
        if (n.box == txtjumlah && !txtjumlah->isEnabled()) continue;  // locked: the item starts at 0
        const NumberEntry v = ReadBoxNumber(n.box);
        if (!v.value) {
            const QString caption = QLatin1String(n.caption);
            Messages::plain(v.refusal == kNotANumberMessage ? QStringLiteral("%1 harus berisi angka !").arg(caption)
                                                            : QStringLiteral("%1 : %2").arg(caption, v.refusal),
                            kPesan, this);
            n.box->setFocus();
            return;
        }
        *n.into = *v.value;
    }
    if (item.kode.trimmed().isEmpty() || item.nama.trimmed().isEmpty()) {
        Messages::plain(QStringLiteral("Data harus dilengkapi ! "), kPesan, this);
        (item.kode.trimmed().isEmpty() ? txtkode : txtnama)->setFocus();
        return;
    }
    SaveOutcome outcome;
    try {
        outcome = ItemStore::SaveNewItem(AppConnection(), item);
    } catch (const DbError& e) {
        qCWarning(lcItems) << "new item not saved:" << e.message();
        Messages::plain(QStringLiteral("Proses penyimpanan gagal!"), kPesan, this);
        return;
    }
    if (outcome == SaveOutcome::CodeTaken) {
        Messages::plain(QStringLiteral("Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! "),
                        QStringLiteral("PESAN"), this);
        txtkode->setFocus();
        return;
    }
    clear();
    Windows::get<Dbarang>()->isi_data();
}
