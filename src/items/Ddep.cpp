#include "items/Ddep.h"

#include "core/ItemMaster.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "items/ListGrid.h"
#include "platform/EnterAsTab.h"
#include "platform/Log.h"
#include "ui/CleanText.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNameTaken = QStringLiteral("Departemen dengan grup dan nama tersebut sudah ada !");

QList<QStringList> cells(const std::vector<DeptRow>& rows)
{
    QList<QStringList> out;
    for (const DeptRow& d : rows) out.push_back({d.kode, d.kode, d.grup, d.nama});
    return out;
}
}  // namespace

Ddep::Ddep(QWidget* parent)
    : CodeListWindow(
        {QStringLiteral("Ddep"),
         QStringLiteral("Daftar Departemen"),
         QStringLiteral("Label3"),
         {QString(), QStringLiteral("Kode Dept."), QStringLiteral("Kode Grup"), QStringLiteral("Nama Departemen")},
         {0, 1500, 1700, 5500},
         QStringLiteral("departemen"),
         "opening the database for the department list"},
        parent)
{
    Label3 = heading;
    Label1 = searchLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    connect(Command1, &QPushButton::clicked, this, [] { Windows::show<DdepT>()->setAddMode(); });
    load();
}

QList<QStringList> Ddep::allRows(const ConnectionPtr& conn) { return cells(DeptStore::All(conn)); }

QList<QStringList> Ddep::foundRows(const ConnectionPtr& conn, const QString& text)
{
    return cells(DeptStore::Search(conn, text));
}

std::function<void()> Ddep::editorFor(const ConnectionPtr& conn, int r)
{
    DeptRow d;
    if (r < 0 || !DeptStore::Find(conn, CellText(flexgrid, r, 1), CellText(flexgrid, r, 2), &d)) return {};
    return [d] { Windows::show<DdepT>()->setUpdateMode(d.kode, d.grup, d.nama); };
}

SaveOutcome Ddep::remove(const ConnectionPtr& conn, int r)
{
    if (r < 0) return SaveOutcome::NotFound;
    return DeptStore::Delete(conn, CellText(flexgrid, r, 1), CellText(flexgrid, r, 2));
}

DdepT::DdepT(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DdepT"));
    setWindowTitle(QStringLiteral("Tambah Departemen"));
    setAttribute(Qt::WA_DeleteOnClose);
    Label5 = new QLabel(QStringLiteral("Tambah Departemen"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setStyleSheet(QStringLiteral("background: rgb(46,109,216); color: white; font-weight: bold;"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(3);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(30);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Command1 = new QPushButton(QStringLiteral("SIMPAN"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdUpdate = new QPushButton(QStringLiteral("UPDATE"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    Command2 = new QPushButton(QStringLiteral("KELUAR"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->hide();
    cmdUpdate->hide();
    auto caption = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label2 = caption("Label2", QStringLiteral("Kode Dept."));
    Label1 = caption("Label1", QStringLiteral("Kode Grup"));
    Label4 = caption("Label4", QStringLiteral("Nama Grup"));
    Label3 = caption("Label3", QStringLiteral("Nama Dept."));
    // Code with the group code beside it, then the group name, then the name.
    auto* form = new QGridLayout;
    form->addWidget(Label2, 0, 0);
    form->addWidget(Text1, 0, 1);
    form->addWidget(Label1, 0, 2);
    form->addWidget(Combo1, 0, 3);
    form->addWidget(Label4, 1, 0);
    form->addWidget(Combo2, 1, 1, 1, 3);
    form->addWidget(Label3, 2, 0);
    form->addWidget(Text2, 2, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(Command2);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Label5);
    lay->addLayout(form);
    lay->addLayout(buttons);
    // Enter walks from the group down to the department and on to KELUAR; the save button
    // waits behind it, one Tab further.
    setTabOrder(Combo2, Combo1);
    setTabOrder(Combo1, Text2);
    setTabOrder(Text2, Text1);
    setTabOrder(Text1, Command2);
    setTabOrder(Command2, cmdUpdate);
    setTabOrder(cmdUpdate, Command1);
    new EnterAsTab(this);
    CleanTextBoxes(this);

    // Pairing by position, so groups sharing a name stay apart.
    connect(Combo1, &QComboBox::activated, Combo2, &QComboBox::setCurrentIndex);
    connect(Combo2, &QComboBox::activated, Combo1, &QComboBox::setCurrentIndex);
    connect(Command1, &QPushButton::clicked, this, &DdepT::add);
    connect(cmdUpdate, &QPushButton::clicked, this, &DdepT::update);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    try {
        OpenDatabase();
    } catch (const DbError& e) {
        LogIgnored(lcItems, "opening the database for the department entry", e);
    }
    fillGroups();
}

void DdepT::fillGroups()
{
    Combo1->clear();
    Combo2->clear();
    try {
        for (const GroupRow& g : GroupStore::All(AppConnection())) {
            Combo1->addItem(g.kode);
            Combo2->addItem(g.nama);
        }
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca daftar grup"), this);
    }
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    Combo2->setCurrentIndex(Combo2->count() > 0 ? 0 : -1);
}

void DdepT::setAddMode()
{
    Command1->show();
    cmdUpdate->hide();
    for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2)}) w->setEnabled(true);
    Text1->setReadOnly(false);
    Label5->setText(QStringLiteral("Tambah Departemen"));
    Text1->clear();
    Text2->clear();
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    Combo2->setCurrentIndex(Combo2->count() > 0 ? 0 : -1);
    Combo2->setFocus();
}

void DdepT::setUpdateMode(const QString& kode, const QString& grup, const QString& nama)
{
    Text1->setText(kode);
    Text2->setText(nama);
    const int i = Combo1->findText(grup, Qt::MatchFixedString);
    if (i >= 0) {
        Combo1->setCurrentIndex(i);
        Combo2->setCurrentIndex(i);
    } else {
        Combo1->setEditText(grup);
        Combo2->setEditText(QString());
    }
    // The code stays in the Enter walk, read-only; the group is fixed.
    for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2)}) w->setEnabled(false);
    Text1->setReadOnly(true);
    Label5->setText(QStringLiteral("Update Departemen"));
    cmdUpdate->show();
    Command1->hide();
    Text2->setFocus();
}

void DdepT::add()
{
    const auto save = [this] {
        if (Combo2->currentText().trimmed().isEmpty()) return SaveOutcome::Incomplete;
        return DeptStore::Add(AppConnection(), {Text1->text(), Combo1->currentText(), Text2->text()});
    };
    if (!SaveCodeEntry(
            this, QStringLiteral("departemen"), save,
            {{SaveOutcome::NoGroup, QStringLiteral("Kode grup tersebut tidak ada !")},
             {SaveOutcome::CodeTaken, QStringLiteral("Kode departemen dengan kode grup tersebut sudah ada !")},
             {SaveOutcome::NameTaken, kNameTaken}}))
        return;
    Text1->clear();
    Text2->clear();
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    Combo2->setCurrentIndex(Combo2->count() > 0 ? 0 : -1);
    Text1->setFocus();
    Windows::get<Ddep>()->isi_data();
}

void DdepT::update()
{
    const auto save = [this] {
        return DeptStore::Rename(AppConnection(), {Text1->text(), Combo1->currentText(), Text2->text()});
    };
    if (!SaveCodeEntry(this, QStringLiteral("departemen"), save, {{SaveOutcome::NameTaken, kNameTaken}})) return;
    close();
    Ddep* list = Windows::get<Ddep>();
    list->isi_data();
    list->tampil();
}
