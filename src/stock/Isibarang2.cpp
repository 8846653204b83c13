#include "stock/Isibarang2.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/GlobalSettings.h"
#include "core/ItemMaster.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Clock.h"
#include "platform/EnterAsTab.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "stock/EditorBoxes.h"
#include "ui/CleanText.h"
#include "ui/ItemEditorPeers.h"
#include "ui/SkinButton.h"

namespace {

const QString kNoDepartments = QStringLiteral("Grup tersebut belum mempunyai departemen !");

QString textOr(const QVariant& v, const QString& whenNull) { return v.isNull() ? whenNull : v.toString(); }

}  // namespace

Isibarang2::Isibarang2()
{
    setObjectName(QStringLiteral("Isibarang2"));
    setWindowTitle(QStringLiteral("Isi Barang untuk Etalase"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);

    lblLabel3 = HeadingBand(this, QStringLiteral("lblLabel3"), QStringLiteral("Edit Data Barang"));
    Frame1 = new QGroupBox(QStringLiteral("Isi Data Barang"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    txtkode = Box(Frame1, QStringLiteral("txtkode"));
    txtkode->setReadOnly(true);
    txtkode->setMaxLength(12);
    txtkode->setFocusPolicy(Qt::NoFocus);
    txtnama = Box(Frame1, QStringLiteral("txtnama"));
    txtnama->setMaxLength(100);
    txtbarcode = Box(Frame1, QStringLiteral("txtbarcode"));
    txtbarcode->setMaxLength(50);
    namagrup = new QComboBox(Frame1);
    namagrup->setObjectName(QStringLiteral("namagrup"));
    namadept = new QComboBox(Frame1);
    namadept->setObjectName(QStringLiteral("namadept"));
    txtdiskon = Box(Frame1, QStringLiteral("txtdiskon"), QStringLiteral("0"));
    txtjumlah = Box(Frame1, QStringLiteral("txtjumlah"));
    txtjumlahg = Box(Frame1, QStringLiteral("txtjumlahg"));
    for (QLineEdit* q : {txtjumlah, txtjumlahg}) {
        q->setReadOnly(true);
        SetUpNumberBox(q, BoxKeys::Quantity, false);
    }
    Label9 = Caption(Frame1, QStringLiteral("Label9"), QString());
    Label10 = Caption(Frame1, QStringLiteral("Label10"), QString());
    txtjual = Box(Frame1, QStringLiteral("txtjual"));
    txtjual1 = Box(Frame1, QStringLiteral("txtjual1"));
    txtjual2 = Box(Frame1, QStringLiteral("txtjual2"));
    txtjualb = Box(Frame1, QStringLiteral("txtjualb"));
    txtjualb1 = Box(Frame1, QStringLiteral("txtjualb1"));
    txtjualb2 = Box(Frame1, QStringLiteral("txtjualb2"));
    for (QLineEdit* p : {txtjual, txtjual1, txtjual2, txtjualb, txtjualb1, txtjualb2})
        SetUpNumberBox(p, BoxKeys::Amount, true);
    Label11 = Caption(Frame1, QStringLiteral("Label11"), QString());
    Label4 = Caption(Frame1, QStringLiteral("Label4"), QString());
    Label5 = Caption(Frame1, QStringLiteral("Label5"), QString());
    Label12 = Caption(Frame1, QStringLiteral("Label12"), QString());
    Label13 = Caption(Frame1, QStringLiteral("Label13"), QString());
    Label14 = Caption(Frame1, QStringLiteral("Label14"), QString());
    ket1 = Box(Frame1, QStringLiteral("ket1"), QStringLiteral("-"));
    ket2 = Box(Frame1, QStringLiteral("ket2"), QStringLiteral("-"));
    ket3 = Box(Frame1, QStringLiteral("ket3"), QStringLiteral("-"));
    keter1 = Caption(Frame1, QStringLiteral("keter1"), QString());
    keter2 = Caption(Frame1, QStringLiteral("keter2"), QString());
    keter3 = Caption(Frame1, QStringLiteral("keter3"), QString());
    SetUpNumberBox(txtdiskon, BoxKeys::Percent, true);
    for (QLineEdit* e : {txtbarcode, ket1, ket2, ket3}) SelectOnEntry(e);

    Command1 = new SkinButton(QStringLiteral("Update"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setBackColor(QColor(0, 160, 0));
    Command2 = new SkinButton(QStringLiteral("Keluar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setBackColor(QColor(192, 0, 0));
    cmdsimpan = new SkinButton(QStringLiteral("Simpan"), this);
    cmdsimpan->setObjectName(QStringLiteral("cmdsimpan"));
    cmdsimpan->setVisible(false);
    for (SkinButton* b : {Command1, Command2, cmdsimpan}) {
        b->setForeColor(Qt::white);
        b->setFont(SansFont(10, true));
        b->setMinimumSize(100, 34);
    }

    // Hidden: the codes of the choices, the quantities as filled, the unit, the clock.
    txtgrup = Box(this, QStringLiteral("txtgrup"));
    txtdept = Box(this, QStringLiteral("txtdept"));
    Text1 = Box(this, QStringLiteral("Text1"));
    Text2 = Box(this, QStringLiteral("Text2"));
    Text3 = Box(this, QStringLiteral("Text3"));
    Text4 = Box(this, QStringLiteral("Text4"));
    Label1 = Caption(this, QStringLiteral("Label1"), ClockText());
    for (QWidget* w : std::initializer_list<QWidget*> {txtgrup, txtdept, Text1, Text2, Text3, Text4, Label1}) {
        w->setVisible(false);
        w->setFocusPolicy(Qt::NoFocus);
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Isibarang2::tick);
    Timer1->start();

    auto* g = new QGridLayout(Frame1);
    int r = 0;
    auto row = [&](const QString& name, const QString& caption, QWidget* w, QWidget* after = nullptr) {
        g->addWidget(Caption(Frame1, name, caption), r, 0);
        g->addWidget(w, r, 1, 1, after ? 1 : 3);
        if (after) g->addWidget(after, r, 2);
        ++r;
    };
    row(QStringLiteral("lblKode"), QStringLiteral("Kode"), txtkode);
    row(QStringLiteral("lblNama"), QStringLiteral("Nama "), txtnama);
    row(QStringLiteral("lblBarcode"), QStringLiteral("Barcode"), txtbarcode);
    row(QStringLiteral("lblGroup"), QStringLiteral("Group"), namagrup);
    row(QStringLiteral("lblDept"), QStringLiteral("Departemen"), namadept);
    row(QStringLiteral("lblDiskon"), QStringLiteral("Diskon"), txtdiskon,
        Caption(Frame1, QStringLiteral("lblPersen"), QStringLiteral("%")));
    row(QStringLiteral("lblEtalase"), QStringLiteral("Stok Di Etalase"), txtjumlah, Label9);
    row(QStringLiteral("lblGudang"), QStringLiteral("Stok Di Gudang"), txtjumlahg, Label10);
    auto* prices = new QGridLayout;
    prices->addWidget(Caption(Frame1, QStringLiteral("lblNormal"), QStringLiteral("Harga Jual Normal Unit")), 0, 0, 1,
                      3);
    prices->addWidget(Caption(Frame1, QStringLiteral("lblBig"), QStringLiteral("Harga Jual Big Unit")), 0, 3, 1, 3);
    const std::pair<QLabel*, QLineEdit*> normal[] = {{Label11, txtjual}, {Label4, txtjual1}, {Label5, txtjual2}};
    const std::pair<QLabel*, QLineEdit*> big[] = {{Label12, txtjualb}, {Label13, txtjualb1}, {Label14, txtjualb2}};
    for (int i = 0; i < 3; ++i) {
        prices->addWidget(normal[i].first, i + 1, 0);
        prices->addWidget(new QLabel(QStringLiteral("Rp."), Frame1), i + 1, 1);
        prices->addWidget(normal[i].second, i + 1, 2);
        prices->addWidget(big[i].first, i + 1, 3);
        prices->addWidget(new QLabel(QStringLiteral("Rp."), Frame1), i + 1, 4);
        prices->addWidget(big[i].second, i + 1, 5);
    }
    g->addLayout(prices, r++, 0, 1, 4);
    g->addWidget(Caption(Frame1, QStringLiteral("lblLain"), QStringLiteral("Keterangan Lainnya")), r++, 0, 1, 4);
    for (auto [l, e] : {std::pair {keter1, ket1}, std::pair {keter2, ket2}, std::pair {keter3, ket3}}) {
        g->addWidget(l, r, 0);
        g->addWidget(e, r++, 1, 1, 3);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdsimpan);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 8);
    lay->addWidget(lblLabel3);
    lay->addWidget(Frame1, 1);
    lay->addLayout(buttons);

    // Enter and Tab follow the screen, the buttons last.
    QWidget* order[]
        = {txtnama,  txtbarcode, namagrup,  namadept,  txtdiskon, txtjumlah, txtjumlahg, txtjual,  txtjual1,
           txtjual2, txtjualb,   txtjualb1, txtjualb2, ket1,      ket2,      ket3,       Command1, Command2};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    auto* enter = new EnterAsTab(this);
    CleanTextBoxes(this);
    enter->exclude(Command1);
    enter->exclude(Command2);
    // The big-unit prices take Enter as typed: it moves nowhere.
    for (QLineEdit* b : {txtjualb, txtjualb1, txtjualb2}) enter->exclude(b);

    connect(namagrup, &QComboBox::activated, this, [this](int i) { chooseGroup(i, true); });
    connect(namadept, &QComboBox::activated, this, &Isibarang2::chooseDept);
    connect(Command1, &QPushButton::clicked, this, &Isibarang2::UpdateItemShelfData);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // Load: the groups, the quantities' lock, the captions.
    try {
        OpenDatabase();
    } catch (const DbError& e) {
        LogIgnored(lcStock, "opening the database for the shelf editor", e);
    }
    fillGroups(true);
    if (!GlobalSettings::instance().IntegratedMode)
        for (QLineEdit* q : {txtjumlah, txtjumlahg}) q->setReadOnly(false);
    try {
        const QStringList c = ItemEdits::ShelfEditorCaptions(AppConnection());
        for (QLabel* l : {Label11, Label12}) l->setText(c[0]);
        for (QLabel* l : {Label4, Label13}) l->setText(c[1]);
        for (QLabel* l : {Label5, Label14}) l->setText(c[2]);
        keter1->setText(c[3]);
        keter2->setText(c[4]);
        keter3->setText(c[5]);
    } catch (const DbError& e) {
        LogIgnored(lcStock, "reading the shelf editor's captions", e);
    }
    resize(640, 620);
}

void Isibarang2::tick() { Label1->setText(ClockText()); }

void Isibarang2::fillGroups(bool tell)
{
    std::vector<GroupRow> groups;
    try {
        groups = GroupStore::All(AppConnection());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca grup barang"), this);
        return;
    }
    namagrup->clear();
    for (const GroupRow& g : groups) namagrup->addItem(g.nama, g.kode);
    if (namagrup->count() > 0) {
        namagrup->setCurrentIndex(0);
        chooseGroup(0, tell);
    }
}

void Isibarang2::chooseGroup(int index, bool tell)
{
    if (index < 0) return;
    // Each entry carries its own code: equal names stay apart.
    txtgrup->setText(namagrup->itemData(index).toString());
    std::vector<DeptRow> depts;
    try {
        depts = DeptStore::All(AppConnection());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca departemen"), this);
        return;
    }
    namadept->clear();
    for (const DeptRow& d : depts)
        if (d.grup.compare(txtgrup->text(), Qt::CaseInsensitive) == 0) namadept->addItem(d.nama, d.kode);
    if (namadept->count() == 0) {
        // The group is taken, the department code of the earlier choice stays: an update
        // stores the two together (with none chosen yet, the update waits for one).
        if (tell) Messages::warning(kNoDepartments, QStringLiteral("Pesan"), this);
        return;
    }
    namadept->setCurrentIndex(0);
    chooseDept(0);
}

void Isibarang2::chooseDept(int index)
{
    if (index >= 0) txtdept->setText(namadept->itemData(index).toString());
}

void Isibarang2::OpenShelfEditor(const QString& kode)
{
    const ConnectionPtr conn = AppConnection();
    std::optional<ItemRecord> item;
    try {
        item = ItemEdits::Load(conn, kode);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca data barang"), this);
        return;
    }
    auto refuse = [this](const QString& text) {
        Messages::warning(text, QStringLiteral("Pesan"), this);
        hide();
    };
    if (!item) return refuse(QStringLiteral("Barang dengan kode %1 tidak ditemukan !").arg(kode));
    const ItemRecord& it = *item;
    // Groups may have been added since the editor loaded.
    fillGroups(false);
    const QVariant group = it.value(QStringLiteral("KD_GROUP"));
    const QVariant dept = it.value(QStringLiteral("KD_DEPT"));
    auto findCode = [](QComboBox* box, const QString& code) {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).toString().compare(code, Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    // The item's own codes first; its group and department are then chosen in the lists.
    // A code whose row is missing is told and stays as stored, and the item can still be
    // edited: an update keeps that code unless the user chooses another.
    txtgrup->setText(group.toString());
    txtdept->setText(dept.toString());
    const int gi = group.isNull() ? -1 : findCode(namagrup, group.toString());
    if (gi < 0) {
        namagrup->setCurrentIndex(-1);
        namadept->clear();
        Messages::warning(QStringLiteral("Grup barang %1 tidak ditemukan !").arg(group.toString()),
                          QStringLiteral("Pesan"), this);
    } else {
        namagrup->setCurrentIndex(gi);
        chooseGroup(gi, true);
        const int di = dept.isNull() ? -1 : findCode(namadept, dept.toString());
        if (di >= 0) {
            namadept->setCurrentIndex(di);
            chooseDept(di);
        } else if (namadept->count() > 0) {
            namadept->setCurrentIndex(-1);
            txtdept->setText(dept.toString());
            Messages::warning(
                QStringLiteral("Departemen %1 dari grup %2 tidak ditemukan !").arg(dept.toString(), group.toString()),
                QStringLiteral("Pesan"), this);
        }
    }

    // A column without a value leaves its box as it was.
    auto put = [&](QLineEdit* box, const char* column) {
        const QVariant v = it.value(QString::fromLatin1(column));
        if (!v.isNull()) box->setText(v.toString());
    };
    auto putStandard = [&](QLineEdit* box, const char* column) {
        const QVariant v = it.value(QString::fromLatin1(column));
        if (!v.isNull()) box->setText(FormatStandard(v.toDouble()));
    };
    auto putPlain = [&](QLineEdit* box, const char* column) {
        const QVariant v = it.value(QString::fromLatin1(column));
        if (!v.isNull()) box->setText(PlainNumber(v.toDouble()));
    };
    put(txtkode, "kode");
    put(txtnama, "nama");
    put(Text4, "nunit");
    txtbarcode->setText(textOr(it.value(QStringLiteral("barcode")), QStringLiteral("-")));
    putStandard(txtjual, "harga_jual");
    putStandard(txtjual1, "harga_jual1");
    putStandard(txtjual2, "harga_jual2");
    putStandard(txtjualb, "harga_jualBig");
    putStandard(txtjualb1, "harga_jualBig2");
    putStandard(txtjualb2, "harga_jualBig3");
    putPlain(txtjumlah, "jumlah_etalase");
    putPlain(txtjumlahg, "jumlah_akhir");
    // The quantities as filled: what a save compares with.
    Text1->setText(PlainNumber(it.number(QStringLiteral("jumlah_etalase"))));
    Text2->setText(PlainNumber(it.number(QStringLiteral("jumlah_akhir"))));
    Text3->setText(
        PlainNumber(it.number(QStringLiteral("jumlah_etalase")) + it.number(QStringLiteral("jumlah_akhir"))));
    putPlain(txtdiskon, "discount");
    if (!it.value(QStringLiteral("nunit")).isNull()) {
        Label9->setText(it.value(QStringLiteral("nunit")).toString());
        Label10->setText(Label9->text());
    }
    ket1->setText(textOr(it.value(QStringLiteral("keterangan1")), QStringLiteral("-")));
    ket2->setText(textOr(it.value(QStringLiteral("keterangan2")), QStringLiteral("-")));
    ket3->setText(textOr(it.value(QStringLiteral("keterangan3")), QStringLiteral("-")));
    loaded_ = item;

    Command1->setVisible(true);
    cmdsimpan->setVisible(false);
    setWindowTitle(QStringLiteral("Edit Barang untuk Etalase"));
    Frame1->setTitle(QStringLiteral("Edit Data Barang"));
    show();
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
    txtnama->setFocus();
}

void Isibarang2::UpdateItemShelfData()
{
    if (!loaded_) return;
    if (txtnama->text().trimmed().isEmpty()) {
        Messages::plain(ItemEdits::NameMissingText(), QStringLiteral("Pesan"), this);
        txtnama->setFocus();
        return;
    }
    // Every box first: nothing is written for a box that does not read.
    const std::pair<QLineEdit*, QString> numbers[] = {{txtdiskon, QStringLiteral("Diskon")},
                                                      {txtjumlah, QStringLiteral("Stok Di Etalase")},
                                                      {txtjumlahg, QStringLiteral("Stok Di Gudang")},
                                                      {txtjual, Label11->text()},
                                                      {txtjual1, Label4->text()},
                                                      {txtjual2, Label5->text()},
                                                      {txtjualb, Label12->text() + QStringLiteral(" Big Unit")},
                                                      {txtjualb1, Label13->text() + QStringLiteral(" Big Unit")},
                                                      {txtjualb2, Label14->text() + QStringLiteral(" Big Unit")}};
    std::vector<double> v;
    for (const auto& [box, caption] : numbers) {
        const auto n = ReadNumberBox(box, caption, this);
        if (!n) return;
        v.push_back(*n);
    }
    if (txtdept->text().isEmpty()) {
        Messages::warning(kNoDepartments, QStringLiteral("Pesan"), this);
        namagrup->setFocus();
        return;
    }
    // The ledger's price is the normal price as "standard" shows it: two decimals.
    const double price = RoundAsStandard(v[3]);

    ItemSave s;
    s.kode = txtkode->text().trimmed();
    s.loaded = *loaded_;
    s.columns = {{QStringLiteral("nama"), txtnama->text()},
                 {QStringLiteral("barcode"), txtbarcode->text()},
                 {QStringLiteral("KD_GROUP"), txtgrup->text()},
                 {QStringLiteral("KD_DEPT"), txtdept->text()},
                 {QStringLiteral("harga_jual"), v[3]},
                 {QStringLiteral("harga_jual1"), v[4]},
                 {QStringLiteral("harga_jual2"), v[5]},
                 {QStringLiteral("harga_jualBig"), v[6]},
                 {QStringLiteral("harga_jualBig2"), v[7]},
                 {QStringLiteral("harga_jualBig3"), v[8]},
                 {QStringLiteral("discount"), v[0]},
                 {QStringLiteral("keterangan1"), ket1->text()},
                 {QStringLiteral("keterangan2"), ket2->text()},
                 {QStringLiteral("keterangan3"), ket3->text()}};
    const bool quantitiesOpen = !GlobalSettings::instance().IntegratedMode;
    if (quantitiesOpen && v[1] != loaded_->number(QStringLiteral("jumlah_etalase"))) s.shelf = v[1];
    if (quantitiesOpen && v[2] != loaded_->number(QStringLiteral("jumlah_akhir"))) s.warehouse = v[2];
    s.nama = txtnama->text();
    s.unit = Text4->text();
    s.timeText = Label1->text();
    s.userName = GlobalSettings::instance().Text2;
    s.today = Clock::instance().today();
    s.price = price;

    ItemEdits::Outcome o;
    try {
        o = ItemEdits::Save(AppConnection(), s);
    } catch (const DbError& e) {
        qCWarning(lcStock) << "shelf editor save failed:" << e.message();
        Messages::warning(ItemEdits::FailureText() + QStringLiteral("\r\n") + e.message(), QStringLiteral("Pesan"),
                          this);
        return;
    }
    switch (o.result) {
    case ItemEdits::Result::Saved:
        ItemEditorPeers::ReloadList();
        close();
        return;
    case ItemEdits::Result::LockTaken:
        Messages::warning(ItemEdits::BusyWarning(), QStringLiteral("Pesan"), this);
        return;
    case ItemEdits::Result::ItemMissing:
        Messages::warning(ItemEdits::FailureText() + QStringLiteral("\r\n") + o.message(), QStringLiteral("Pesan"),
                          this);
        return;
    default:
        Messages::warning(o.message(), QStringLiteral("Pesan"), this);
        return;
    }
}
