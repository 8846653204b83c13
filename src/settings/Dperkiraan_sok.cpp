#include "settings/Dperkiraan_sok.h"

#include <QBoxLayout>
#include <QKeyEvent>

#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/GridCells.h"
#include "ui/Windows.h"

namespace {

constexpr int kTwipsPerPixel = 15;

const QString kDetail = QStringLiteral(
    "select perkiraan,deskripsi,grup from coa where tingkat = 'D' and kode2 <> 'd' order by perkiraan");
const QString kAssets = QStringLiteral(
    "select perkiraan,deskripsi,grup from coa where grup = 'AKTIVA' and tingkat = 'D'  order by perkiraan");
const QString kIncome = QStringLiteral(
    "select perkiraan,deskripsi,grup from coa where grup = 'PENDAPATAN' and tingkat = 'D' order by perkiraan");
const QString kCost = QStringLiteral(
    "select perkiraan,deskripsi,grup from coa where grup = 'HPP' and tingkat = 'D' order by perkiraan");

// The box layout that holds w, searched from top.
QBoxLayout* buttonRow(QLayout* top, QWidget* w)
{
    if (!top) return nullptr;
    if (top->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(top);
    for (int i = 0; i < top->count(); ++i)
        if (QBoxLayout* found = buttonRow(top->itemAt(i)->layout(), w)) return found;
    return nullptr;
}

}  // namespace

const std::vector<QString>& Dperkiraan_sok::SlotNames()
{
    static const std::vector<QString> names {
        QStringLiteral("Command20"), QStringLiteral("Command27"), QStringLiteral("Command28"),
        QStringLiteral("Command29"), QStringLiteral("Command30"), QStringLiteral("Command31"),
        QStringLiteral("Command32"), QStringLiteral("Command33"), QStringLiteral("Command34"),
        QStringLiteral("Command81"), QStringLiteral("Command91"), QStringLiteral("Command101")};
    return names;
}

Dperkiraan_sok::Dperkiraan_sok()
    : PickerBase({QStringLiteral("Dperkiraan_sok"), QStringLiteral("Pilih Perkiraan"),
                  QStringLiteral("                                Daftar No. Perkiraan"), 7800, 6600, 3, 0,
                  QStringLiteral("txtcari"), SlotNames().front()})
{
    ListView1 = flexgrid;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHorizontalHeaderLabels(
        {QStringLiteral("No. Perkiraan"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Group")});
    ListView1->setColumnWidth(0, 1800 / kTwipsPerPixel);
    ListView1->setColumnWidth(1, 3800 / kTwipsPerPixel);
    ListView1->setColumnWidth(2, 1600 / kTwipsPerPixel);
    ListView1->installEventFilter(this);
    // The list has no search.
    Label2->hide();
    searchBox()->hide();
    cmdkeluar->setText(QStringLiteral("Keluar"));
    setFixedSize(size());

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->hide();

    // The base's choose button is the first slot; the others sit beside it.
    slots_.push_back(chooseButton());
    QBoxLayout* row = buttonRow(layout(), chooseButton());
    for (size_t i = 1; i < SlotNames().size(); ++i) {
        SkinButton* b = SkinButton::blue(SlotNames()[i], QStringLiteral("PILIH"), this, 10, 32);
        b->setMinimumWidth(100);
        b->hide();
        if (row) row->insertWidget(row->indexOf(chooseButton()) + 1, b);
        connect(b, &QPushButton::clicked, this, [this] { Confirm(); });
        slots_.push_back(b);
    }
    for (SkinButton* b : slots_) b->setText(QStringLiteral("Pilih"));

    onRowSelected = [this](int r) { choose(r); };
    onRowChosen = [this](int) { Confirm(); };

    try {
        isi_data();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca daftar perkiraan"), this);
    }
}

SkinButton* Dperkiraan_sok::slotButton(const QString& name) const
{
    for (SkinButton* b : slots_)
        if (b->objectName() == name) return b;
    return nullptr;
}

Dperkiraan_sok* Dperkiraan_sok::Ask(const AccountPicker::Request& request)
{
    Dperkiraan_sok* picker = Windows::get<Dperkiraan_sok>();
    // One pending request: the earlier slot goes.
    for (SkinButton* b : picker->slots_) b->hide();
    picker->pending_ = request;
    try {
        picker->Fill(request.fill);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca daftar perkiraan"), picker);
    }
    if (SkinButton* b = picker->slotButton(request.slot)) b->show();
    picker->show();
    picker->raise();
    picker->activateWindow();
    picker->ListView1->setFocus();
    return picker;
}

void Dperkiraan_sok::Fill(AccountPicker::Fill fill)
{
    switch (fill) {
    case AccountPicker::Fill::DetailAccounts:
        isi_data();
        break;
    case AccountPicker::Fill::Assets:
        isi_data1();
        break;
    case AccountPicker::Fill::Income:
        isi_data4();
        break;
    case AccountPicker::Fill::CostOfGoods:
        isi_data5();
        break;
    }
}

void Dperkiraan_sok::isi_data() { fillWith(kDetail); }
void Dperkiraan_sok::isi_data1() { fillWith(kAssets); }
void Dperkiraan_sok::isi_data4() { fillWith(kIncome); }
void Dperkiraan_sok::isi_data5() { fillWith(kCost); }

void Dperkiraan_sok::fillWith(const QString& sql)
{
    CloseRecordsetIfOpen(rsList_);
    rsList_.Open(sql, AppConnection());
    // The choice is the listed row's own, so an empty list leaves nothing to confirm.
    Text1->clear();
    Text2->clear();
    auto cell = [](const char* column) {
        return [c = QString::fromLatin1(column)](const Recordset& rs) {
            const QVariant v = rs.Field(c);
            return v.isNull() ? QString() : v.toString();
        };
    };
    fill(rsList_, {cell("perkiraan"), cell("deskripsi"), cell("grup")});
    if (ListView1->rowCount() > 0) choose(0);
}

void Dperkiraan_sok::choose(int row)
{
    if (row < 0 || row >= ListView1->rowCount()) return;
    Text1->setText(CellText(ListView1, row, 0));
    Text2->setText(CellText(ListView1, row, 1));
}

void Dperkiraan_sok::Confirm()
{
    if (ListView1->rowCount() == 0) return;  // an empty list confirms nothing
    // A caller closed meanwhile gets nothing.
    if (pending_.number && pending_.description) {
        pending_.number->setText(Text1->text());
        pending_.description->setText(Text2->text());
        if (pending_.nextFocus) pending_.nextFocus->setFocus();
    }
    close();
}

bool Dperkiraan_sok::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Confirm();
            return true;
        }
    }
    return PickerBase::eventFilter(watched, event);
}

void InstallAccountPicker()
{
    AccountPicker::SetPicker([](const AccountPicker::Request& r) { Dperkiraan_sok::Ask(r); });
}
