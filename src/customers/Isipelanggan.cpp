#include "customers/Isipelanggan.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "customers/Dpelanggan.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Clock.h"
#include "platform/EnterAsTab.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "ui/AccountPicker.h"
#include "ui/CleanText.h"
#include "ui/NumberBox.h"
#include "ui/Windows.h"

namespace {

const QString kIncomplete = QStringLiteral("Data harus dilengkapi ! ");
const QString kSaveFailed = QStringLiteral("Proses penyimpanan gagal!");
const QString kUpdateFailed = QStringLiteral("Proses update data tidak berhasil!");
const QString kChangedElsewhere = QStringLiteral("Data pelanggan sudah diubah di komputer lain.");
const QString kDuplicate = QStringLiteral("Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! ");
const QString kPesan = QStringLiteral("Pesan");
const QString kDash = QStringLiteral("-");

QLineEdit* Box(QWidget* parent, const QString& name, const QString& text, const QString& tip = QString())
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    if (!tip.isEmpty()) e->setToolTip(tip);
    return e;
}

QLabel* Caption(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

Isipelanggan::Isipelanggan()
{
    setObjectName(QStringLiteral("Isipelanggan"));
    setWindowTitle(QStringLiteral("Isi Data Pelanggan"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);

    lblDataPelanggan = Caption(this, QStringLiteral("lblDataPelanggan"), QStringLiteral("Data Pelanggan"));
    lblDataPelanggan->setFont(SansFont(14, true));

    const QString dashTip = QStringLiteral(" Ketik \"-\" jika tidak ada yang diisi");
    txtperkiraan = Box(this, QStringLiteral("txtperkiraan"), QString(),
                       QStringLiteral("No. perkiraan piutang, pilih dengan tombol panah"));
    txtperkiraan->setReadOnly(true);
    deskripsi = Box(this, QStringLiteral("deskripsi"), QString());
    deskripsi->setReadOnly(true);
    Command1 = new QPushButton(QStringLiteral("..."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Pilih no. perkiraan piutang"));
    txtkode = Box(this, QStringLiteral("txtkode"), QString(), QStringLiteral("Isi kode pelanggan"));
    txtkode->setMaxLength(12);
    Text1 = Box(this, QStringLiteral("Text1"), QString());
    Text1->setReadOnly(true);
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setCalendarPopup(true);
    txtnama = Box(this, QStringLiteral("txtnama"), QString(), QStringLiteral("Isi nama perusahaan pelanggan"));
    txtbataskredit = Box(this, QStringLiteral("txtbataskredit"), QStringLiteral("0.00"),
                         QStringLiteral("Isi batas kredit, ketik 0 jika tidak ada batas kredit"));
    txtbataskredit->setAlignment(Qt::AlignRight);
    // Typed keys are filtered below; a paste must be a limit as it stands, 0 or more.
    MakeNumberBox(txtbataskredit, NumberBoxRules {NumberKind::Amount, NumberSign::NonNegative, false});
    txtketerangan = Box(this, QStringLiteral("txtketerangan"), kDash, QStringLiteral("Isi keterangan.") + dashTip);
    txtalamat = new QPlainTextEdit(kDash, this);
    txtalamat->setObjectName(QStringLiteral("txtalamat"));
    txtalamat->setToolTip(QStringLiteral("Isi alamat pelanggan.") + dashTip);
    txtalamat->setTabChangesFocus(true);
    txtalamat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtkota = Box(this, QStringLiteral("txtkota"), kDash, QStringLiteral("Isi kota.") + dashTip);
    txtpropinsi = Box(this, QStringLiteral("txtpropinsi"), kDash, QStringLiteral("Isi propinsi.") + dashTip);
    txtkodepos = Box(this, QStringLiteral("txtkodepos"), kDash, QStringLiteral("Isi kode pos.") + dashTip);
    txtkontak = Box(this, QStringLiteral("txtkontak"), kDash, QStringLiteral("Isi nama kontak.") + dashTip);
    txttelepon = Box(this, QStringLiteral("txttelepon"), kDash, QStringLiteral("Isi nomor telepon.") + dashTip);
    txtfax = Box(this, QStringLiteral("txtfax"), kDash, QStringLiteral("Isi nomor fax.") + dashTip);
    txtemail = Box(this, QStringLiteral("txtemail"), kDash, QStringLiteral("Isi alamat email.") + dashTip);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Box);
    kodes = Box(Frame2, QStringLiteral("kodes"), kDash, QStringLiteral("Isi kode salesman"));
    kodes->setMaxLength(12);
    namas = Box(Frame2, QStringLiteral("namas"), kDash, QStringLiteral("Isi nama salesman"));
    Command2 = new QPushButton(QStringLiteral("..."), Frame2);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setEnabled(false);
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(Caption(Frame2, QStringLiteral("Label6"), QStringLiteral("Salesman")), 0, 0, 1, 3);
    f2->addWidget(Caption(Frame2, QStringLiteral("Label3"), QStringLiteral("Kode")), 1, 0);
    f2->addWidget(kodes, 1, 1);
    f2->addWidget(Command2, 1, 2);
    f2->addWidget(Caption(Frame2, QStringLiteral("Label4"), QStringLiteral("Nama")), 2, 0);
    f2->addWidget(namas, 2, 1, 1, 2);

    Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFrameShape(QFrame::Box);
    Option1 = new QRadioButton(QStringLiteral("Aktif"), Frame3);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Tidak Aktif"), Frame3);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* f3 = new QHBoxLayout(Frame3);
    f3->addWidget(Caption(Frame3, QStringLiteral("Label7"), QStringLiteral("Status   :")));
    f3->addWidget(Option1);
    f3->addWidget(Option2);
    Frame3->hide();

    cmdsimpan = new QPushButton(QStringLiteral("Simpan"), this);
    cmdsimpan->setObjectName(QStringLiteral("cmdsimpan"));
    cmdupdate = new QPushButton(QStringLiteral("Update"), this);
    cmdupdate->setObjectName(QStringLiteral("cmdupdate"));
    cmdupdate->hide();
    cmdkeluar = new QPushButton(QStringLiteral("Keluar"), this);
    cmdkeluar->setObjectName(QStringLiteral("cmdkeluar"));

    auto* grid = new QGridLayout;
    int r = 0;
    grid->addWidget(Caption(this, QStringLiteral("Label1_15"), QStringLiteral("No. Perk.")), r, 0);
    grid->addWidget(txtperkiraan, r, 1);
    grid->addWidget(deskripsi, r, 2, 1, 2);
    grid->addWidget(Command1, r, 4);
    ++r;
    grid->addWidget(Caption(this, QStringLiteral("Label1_1"), QStringLiteral("Kode")), r, 0);
    grid->addWidget(txtkode, r, 1);
    grid->addWidget(Caption(this, QStringLiteral("Label1_0"), QStringLiteral("Kode terakhir")), r, 2);
    grid->addWidget(Text1, r, 3);
    ++r;
    grid->addWidget(Caption(this, QStringLiteral("Label1_3"), QStringLiteral("Tanggal Registrasi")), r, 2);
    grid->addWidget(DTPicker1, r, 3);
    ++r;
    grid->addWidget(Caption(this, QStringLiteral("Label1_2"), QStringLiteral("Nama")), r, 0);
    grid->addWidget(txtnama, r, 1);
    grid->addWidget(Frame2, r, 2, 3, 3);
    ++r;
    grid->addWidget(Caption(this, QStringLiteral("Label1_4"), QStringLiteral("Batas Kredit")), r, 0);
    grid->addWidget(txtbataskredit, r, 1);
    ++r;
    grid->addWidget(Caption(this, QStringLiteral("Label1_16"), QStringLiteral("Keterangan")), r, 0);
    grid->addWidget(txtketerangan, r, 1);
    ++r;
    grid->addWidget(Caption(this, QStringLiteral("Label2"), QStringLiteral("Alamat")), r, 0, 1, 2);
    grid->addWidget(Caption(this, QStringLiteral("Label5"), QStringLiteral("Kontak")), r, 2, 1, 3);
    ++r;
    const QList<std::tuple<QString, QString, QWidget*, QString, QString, QWidget*>> pairs = {
        {"Label1_12", "Alamat", txtalamat, "Label1_13", "Kontak", txtkontak},
        {"Label1_11", "Kota", txtkota, "Label1_8", "Telepon", txttelepon},
        {"Label1_10", "Propinsi", txtpropinsi, "Label1_7", "Fax", txtfax},
        {"Label1_9", "Kode Pos", txtkodepos, "Label1_6", "Email", txtemail},
    };
    for (const auto& [ln, lt, lw, rn, rt, rw] : pairs) {
        grid->addWidget(Caption(this, ln, lt), r, 0);
        grid->addWidget(lw, r, 1);
        grid->addWidget(Caption(this, rn, rt), r, 2);
        grid->addWidget(rw, r, 3, 1, 2);
        ++r;
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame3);
    bottom->addStretch(1);
    bottom->addWidget(cmdsimpan);
    bottom->addWidget(cmdupdate);
    bottom->addWidget(cmdkeluar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDataPelanggan);
    layout->addLayout(grid);
    layout->addLayout(bottom);

    const QList<QWidget*> order = {
        Command1,     txtkode,    txtnama,    txtbataskredit, txtketerangan, txtkontak, Command2, txtalamat, txtkota,
        txtpropinsi,  txtkodepos, txttelepon, txtfax,         txtemail,      kodes,     namas,    deskripsi, DTPicker1,
        txtperkiraan, Option2,    Option1,    Text1,          cmdkeluar,     cmdsimpan, cmdupdate};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    auto* enterAsTab = new EnterAsTab(this);
    // The address is the one multi-line box: Enter starts a new line there, Tab leaves it.
    for (QWidget* w :
         {static_cast<QWidget*>(deskripsi), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Option1),
          static_cast<QWidget*>(Option2), static_cast<QWidget*>(Command1), static_cast<QWidget*>(txtalamat)})
        enterAsTab->exclude(w);
    CleanTextBoxes(this);

    for (QWidget* w :
         {static_cast<QWidget*>(txtalamat), static_cast<QWidget*>(txtkota), static_cast<QWidget*>(txtpropinsi),
          static_cast<QWidget*>(txtkodepos), static_cast<QWidget*>(txtkontak), static_cast<QWidget*>(txttelepon),
          static_cast<QWidget*>(txtfax), static_cast<QWidget*>(txtemail), static_cast<QWidget*>(txtketerangan),
          static_cast<QWidget*>(txtbataskredit), static_cast<QWidget*>(txtkode), static_cast<QWidget*>(Command1)})
        w->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &Isipelanggan::openAccountPicker);
    connect(cmdsimpan, &QPushButton::clicked, this, &Isipelanggan::SaveNewCustomer);
    connect(cmdupdate, &QPushButton::clicked, this, &Isipelanggan::UpdateCustomer);
    connect(cmdkeluar, &QPushButton::clicked, this, [this] {
        if (Dpelanggan* list = Windows::find<Dpelanggan>()) list->show();
        close();
    });

    // Load: the application's connection is already open.
    DTPicker1->setDate(Clock::instance().today());
    try {
        Text1->setText(CustomerStore::LastCode(AppConnection()));
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca kode pelanggan terakhir"), this);
    }
    resize(760, 520);
}

void Isipelanggan::showNew()
{
    // A window still open from an edit keeps the customer it shows, its locked code and its
    // status panel: ISI BARU only takes the Update button away, so neither save shows and
    // Keluar is the way on. A closed window comes back in its new-customer state.
    cmdupdate->hide();
    show();
    raise();
    activateWindow();
}

void Isipelanggan::showEdit(const LoadedCustomer& customer)
{
    loaded_ = customer;
    const CustomerRecord& c = customer.record;
    txtalamat->setPlainText(c.alamat);
    txtnama->setText(c.nama);
    DTPicker1->setDate(c.tgl_registrasi);
    txtbataskredit->setText(FormatStandard(c.batas_kredit.value_or(0)));
    txtemail->setText(c.email);
    txtfax->setText(c.fax);
    txtketerangan->setText(c.keterangan);
    txtperkiraan->setText(c.perkiraan);
    deskripsi->setText(c.deskripsi);
    txtkode->setText(c.kode);
    kodes->setText(c.kode_sales);
    namas->setText(c.nama_sales);
    txtkodepos->setText(c.kodepos);
    txtkontak->setText(c.kontak);
    txtkota->setText(c.kota);
    txtpropinsi->setText(c.propinsi);
    txttelepon->setText(c.telepon);
    (c.aktif ? Option1 : Option2)->setChecked(true);
    show();
    raise();
    activateWindow();
    cmdupdate->show();
    cmdsimpan->hide();
    Frame3->show();
    txtkode->setReadOnly(true);
    txtnama->setFocus();
}

CustomerRecord Isipelanggan::gather() const
{
    CustomerRecord c;
    c.tgl_registrasi = DTPicker1->date();
    c.kode = txtkode->text();
    c.perkiraan = txtperkiraan->text();
    c.deskripsi = deskripsi->text();
    c.nama = txtnama->text();
    c.alamat = txtalamat->toPlainText();
    c.kota = txtkota->text();
    c.kode_sales = kodes->text();
    c.nama_sales = namas->text();
    c.propinsi = txtpropinsi->text();
    c.kodepos = txtkodepos->text();
    c.kontak = txtkontak->text();
    c.telepon = txttelepon->text();
    c.fax = txtfax->text();
    c.email = txtemail->text();
    c.keterangan = txtketerangan->text();
    if (!txtbataskredit->text().trimmed().isEmpty()) c.batas_kredit = ReadBoxNumber(txtbataskredit).value;
    c.aktif = Option1->isChecked();
    return c;
}

bool Isipelanggan::limitReads()
{
    if (txtbataskredit->text().trimmed().isEmpty()) return true;  // "Data harus dilengkapi" covers it
    const NumberEntry e = ReadBoxNumber(txtbataskredit);
    if (e.value) return true;
    Messages::warning(e.refusal, kPesan, this);
    txtbataskredit->setFocus();
    return false;
}

void Isipelanggan::SaveNewCustomer()
{
    if (!limitReads()) return;
    const CustomerRecord c = gather();
    if (CustomerStore::Incomplete(c)) {
        Messages::warning(kIncomplete, kPesan, this);
        return;
    }
    CustomerStore::Result result;
    try {
        result = CustomerStore::SaveNew(AppConnection(), c);
    } catch (const DbError& e) {
        qCWarning(lcCustomers) << "saving a new customer failed:" << e.message();
        Messages::warning(kSaveFailed, kPesan, this);
        return;
    }
    if (result == CustomerStore::Result::Duplicate) {
        Messages::warning(kDuplicate, QStringLiteral("PESAN"), this);
        txtkode->setFocus();
        return;
    }
    resetAfterSave(c.kode.trimmed());
    Messages::information(QStringLiteral("Data sudah di simpan"), QString(), this);
    Command1->setFocus();
    if (Dpelanggan* list = Windows::find<Dpelanggan>()) list->isi_data();
}

void Isipelanggan::resetAfterSave(const QString& lastCode)
{
    txtkode->clear();
    txtnama->clear();
    txtperkiraan->clear();
    deskripsi->clear();
    txtalamat->setPlainText(kDash);
    for (QLineEdit* e : {txtkota, txtpropinsi, txtkodepos, txtkontak, txttelepon, txtfax, txtemail, txtketerangan})
        e->setText(kDash);
    txtbataskredit->setText(QStringLiteral("0.00"));
    Text1->setText(lastCode);
}

void Isipelanggan::UpdateCustomer()
{
    if (!loaded_ || !limitReads()) return;
    const CustomerRecord c = gather();
    CustomerStore::Result result;
    try {
        result = CustomerStore::Update(AppConnection(), *loaded_, c);
    } catch (const DbError& e) {
        qCWarning(lcCustomers) << "updating a customer failed:" << e.message();
        Messages::warning(kUpdateFailed, kPesan, this);
        return;
    }
    if (result == CustomerStore::Result::Incomplete) {
        Messages::warning(kIncomplete, kPesan, this);
        return;
    }
    if (result == CustomerStore::Result::Changed) {
        Messages::warning(kUpdateFailed, kPesan, this);
        Messages::warning(kChangedElsewhere, kPesan, this);
        return;
    }
    close();
    if (Dpelanggan* list = Windows::find<Dpelanggan>()) list->isi_data2();
}

void Isipelanggan::openAccountPicker()
{
    AccountPicker::Ask({QStringLiteral("Command20"), AccountPicker::Fill::Assets, txtperkiraan, deskripsi, txtkode});
}

void Isipelanggan::checkDuplicate()
{
    // Only a new customer's code is checked; the save checks again.
    if (!cmdsimpan->isVisible() || txtkode->text().isEmpty()) return;
    bool exists = false;
    try {
        exists = CustomerStore::CodeExists(AppConnection(), txtkode->text());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("memeriksa kode pelanggan"), this);
        return;
    }
    if (exists) {
        Messages::warning(kDuplicate, QStringLiteral("PESAN"), this);
        txtkode->setFocus();
    }
}

bool Isipelanggan::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched != txtkode && watched != Command1) {
        if (watched == txtalamat)
            txtalamat->selectAll();
        else if (auto* e = qobject_cast<QLineEdit*>(watched))
            SelectAllOnceFocused(e);
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == txtbataskredit) {
            // Only a limit that reads is rewritten; anything else stays for the save to refuse.
            if (const auto v = ReadBoxNumber(txtbataskredit).value) txtbataskredit->setText(FormatStandard(*v));
        }
        // The save button checks the code itself as it saves: leaving the box for it asks
        // nothing, or one Simpan would tell of the used code twice.
        if (watched == txtkode && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
            && QApplication::focusWidget() != cmdsimpan)
            QMetaObject::invokeMethod(this, &Isipelanggan::checkDuplicate, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress && watched == txtbataskredit) {
        // Only digits are typed (Enter moves on, Backspace and editing keys work).
        const QString t = static_cast<QKeyEvent*>(event)->text();
        if (t.size() == 1 && t[0].isPrint() && !t[0].isDigit()) return true;
    }
    if (event->type() == QEvent::KeyPress && watched == Command1) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openAccountPicker();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
