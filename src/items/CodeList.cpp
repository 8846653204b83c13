#include "items/CodeList.h"

#include "core/ItemMaster.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "items/ListGrid.h"
#include "platform/Log.h"
#include "platform/Messages.h"

namespace {
const QString kNotFound = QStringLiteral("Data Tidak Ditemukan!");
}  // namespace

CodeListWindow::CodeListWindow(const Kind& kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    const ListWindowParts parts
        = BuildListWindow(this, kind.headingName, kind.caption, static_cast<int>(kind.columns.size()));
    heading = parts.heading;
    flexgrid = parts.grid;
    searchLabel = parts.searchLabel;
    Text2 = parts.search;
    Command1 = parts.add;
    cmdEdit = parts.edit;
    cmdhapus = parts.remove;
    cmdkeluar = parts.close;
    resize(640, 480);

    connect(Text2, &QLineEdit::returnPressed, this, &CodeListWindow::cari1);
    connect(cmdEdit, &QPushButton::clicked, this, &CodeListWindow::edit);
    connect(cmdhapus, &QPushButton::clicked, this, &CodeListWindow::hapus);
    connect(cmdkeluar, &QPushButton::clicked, this, &QWidget::close);
}

void CodeListWindow::load()
{
    try {
        OpenDatabase();
    } catch (const DbError& e) {
        LogIgnored(lcItems, kind_.openingWhere, e);
    }
    isi_data();
    tampil();
}

void CodeListWindow::isi_data()
{
    try {
        FillListGrid(flexgrid, allRows(AppConnection()));
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca daftar ") + kind_.noun, this);
    }
}

void CodeListWindow::tampil() { SetListColumns(flexgrid, kind_.columns, kind_.widths); }

void CodeListWindow::cari1()
{
    QList<QStringList> rows;
    try {
        rows = foundRows(AppConnection(), Text2->text());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("mencari ") + kind_.noun, this);
        return;
    }
    if (rows.empty()) {
        Messages::plain(kNotFound, QString(), this);
        Text2->setFocus();
        Text2->selectAll();
        return;
    }
    FillListGrid(flexgrid, rows);
    tampil();
    flexgrid->setFocus();
}

void CodeListWindow::edit()
{
    std::function<void()> openEditor;
    try {
        openEditor = editorFor(AppConnection(), flexgrid->currentRow());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membuka ") + kind_.noun, this);
        return;
    }
    if (!openEditor) {
        Messages::plain(kNotFound, QString(), this);
        isi_data();
        return;
    }
    openEditor();
}

void CodeListWindow::hapus()
{
    const int r = flexgrid->currentRow();
    if (!Messages::question(QStringLiteral("HAPUS DATA?"), QStringLiteral("KONFIRMASI"), true, this)) return;
    try {
        const ConnectionPtr conn = AppConnection();
        if (remove(conn, r) == SaveOutcome::NotFound) {
            Messages::plain(kNotFound, QString(), this);
        } else if (nothingLeft(conn)) {
            Messages::plain(QStringLiteral("Tidak ada data ! "), QStringLiteral("Pesan"), this);
        }
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("menghapus ") + kind_.noun, this);
    }
    isi_data();
    tampil();
}

bool SaveCodeEntry(QWidget* window, const QString& noun, const std::function<SaveOutcome()>& save,
                   const QList<std::pair<SaveOutcome, QString>>& refusals)
{
    SaveOutcome out;
    try {
        out = save();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("menyimpan ") + noun, window);
        return false;
    }
    if (out == SaveOutcome::Incomplete) {
        Messages::plain(QStringLiteral("Data harus dilengkapi ! "), QStringLiteral("Pesan"), window);
        return false;
    }
    for (const auto& [outcome, text] : refusals) {
        if (out != outcome) continue;
        Messages::plain(text, QString(), window);
        return false;
    }
    if (out == SaveOutcome::NotFound) Messages::plain(kNotFound, QString(), window);
    return true;
}
