#include "items/DGrup.h"

#include "core/ItemMaster.h"
#include "data/AppDatabase.h"
#include "items/ListGrid.h"
#include "platform/EnterAsTab.h"
#include "ui/CleanText.h"
#include "ui/Windows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QList<QStringList> cells(const std::vector<GroupRow>& rows)
{
    QList<QStringList> out;
    for (const GroupRow& g : rows) out.push_back({g.kode, g.kode, g.nama});
    return out;
}
}  // namespace

DGrup::DGrup(QWidget* parent)
    : CodeListWindow({QStringLiteral("DGrup"),
                      QStringLiteral("Daftar Grup"),
                      QStringLiteral("lblDaftarGrup"),
                      {QString(), QStringLiteral("Kode Grup"), QStringLiteral("Nama Grup")},
                      {0, 2000, 6780},
                      QStringLiteral("grup"),
                      "opening the database for the group list"},
                     parent)
{
    lblDaftarGrup = heading;
    Label2 = searchLabel;
    setTabOrder(flexgrid, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, cmdkeluar);
    setTabOrder(cmdkeluar, cmdEdit);
    setTabOrder(cmdEdit, cmdhapus);
    connect(Command1, &QPushButton::clicked, this, [] { Windows::show<DGrupT>()->setAddMode(); });
    load();
}

QList<QStringList> DGrup::allRows(const ConnectionPtr& conn) { return cells(GroupStore::All(conn)); }

QList<QStringList> DGrup::foundRows(const ConnectionPtr& conn, const QString& text)
{
    return cells(GroupStore::Search(conn, text));
}

QString DGrup::codeAt(int r) const { return r < 0 ? QString() : CellText(flexgrid, r, 1); }

std::function<void()> DGrup::editorFor(const ConnectionPtr& conn, int r)
{
    GroupRow g;
    if (!GroupStore::Find(conn, codeAt(r), &g)) return {};
    return [g] { Windows::show<DGrupT>()->setUpdateMode(g.kode, g.nama); };
}

SaveOutcome DGrup::remove(const ConnectionPtr& conn, int r) { return GroupStore::Delete(conn, codeAt(r)); }

bool DGrup::nothingLeft(const ConnectionPtr& conn) { return GroupStore::Count(conn) == 0; }

DGrupT::DGrupT(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DGrupT"));
    setWindowTitle(QStringLiteral("Tambah Grup"));
    setAttribute(Qt::WA_DeleteOnClose);
    Label8 = new QLabel(QStringLiteral("Tambah Group"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setStyleSheet(QStringLiteral("background: rgb(46,109,216); color: white; font-weight: bold;"));
    Label1 = new QLabel(QStringLiteral("Kode Group"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(3);
    Label4 = new QLabel(QStringLiteral("Nama Group"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(30);
    Command1 = new QPushButton(QStringLiteral("SIMPAN"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdUpdate = new QPushButton(QStringLiteral("UPDATE"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    Command2 = new QPushButton(QStringLiteral("KELUAR"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->hide();
    cmdUpdate->hide();
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Label8);
    lay->addWidget(Label1);
    lay->addWidget(Text1);
    lay->addWidget(Label4);
    lay->addWidget(Text2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(Command2);
    lay->addLayout(buttons);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, cmdUpdate);
    setTabOrder(cmdUpdate, Command2);
    setTabOrder(Command2, Command1);
    new EnterAsTab(this);
    CleanTextBoxes(this);
    connect(Command1, &QPushButton::clicked, this, &DGrupT::add);
    connect(cmdUpdate, &QPushButton::clicked, this, &DGrupT::update);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void DGrupT::setAddMode()
{
    Command1->show();
    cmdUpdate->hide();
    Text1->setReadOnly(false);
    Label8->setText(QStringLiteral("Tambah Group"));
    Text1->clear();
    Text2->clear();
    Text1->setFocus();
}

void DGrupT::setUpdateMode(const QString& kode, const QString& nama)
{
    Text1->setText(kode);
    Text2->setText(nama);
    Text1->setReadOnly(true);
    Label8->setText(QStringLiteral("Update Group"));
    cmdUpdate->show();
    Command1->hide();
    Text2->setFocus();
}

void DGrupT::add()
{
    const auto save = [this] { return GroupStore::Add(AppConnection(), Text1->text(), Text2->text()); };
    if (!SaveCodeEntry(this, QStringLiteral("grup"), save,
                       {{SaveOutcome::CodeTaken, QStringLiteral("Kode tersebut sudah dipakai !")}}))
        return;
    Text1->clear();
    Text2->clear();
    Text1->setFocus();
    Windows::get<DGrup>()->isi_data();
}

void DGrupT::update()
{
    const auto save = [this] { return GroupStore::Rename(AppConnection(), Text1->text(), Text2->text()); };
    if (!SaveCodeEntry(this, QStringLiteral("grup"), save, {})) return;
    close();
    DGrup* list = Windows::get<DGrup>();
    list->isi_data();
    list->tampil();
}
