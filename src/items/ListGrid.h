#pragma once
// The small read-only grids of the group, department and deleted-items windows.
#include "platform/GridCells.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

inline QTableWidget* MakeListGrid(QWidget* parent, int columns)
{
    auto* g = new QTableWidget(0, columns, parent);
    g->setObjectName(QStringLiteral("flexgrid"));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(46,109,216); color: white; }"));
    return g;
}

// Rows of cells; the first data row becomes current.
inline void FillListGrid(QTableWidget* g, const QList<QStringList>& rows)
{
    g->clearContents();
    g->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) SetCellText(g, r, c, rows[r][c]);
    if (!rows.isEmpty()) g->setCurrentCell(0, 1);
}

inline void SetListColumns(QTableWidget* g, const QStringList& captions, const QList<int>& twips)
{
    g->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < twips.size(); ++c) {
        g->setColumnWidth(c, twips[c] / 15);
        g->setColumnHidden(c, twips[c] == 0);
    }
}

inline QPushButton* MakeColouredButton(QWidget* parent, const QString& name, const QString& caption, const QColor& c)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setStyleSheet(QStringLiteral("background: %1; color: white; font-weight: bold;").arg(c.name()));
    return b;
}

// The body the group and department lists share: the heading band, the grid, the search
// row ("Pencarian Data :" and Text2) and the four buttons TAMBAH, EDIT, HAPUS, KELUAR.
struct ListWindowParts {
    QLabel* heading;
    QTableWidget* grid;
    QLabel* searchLabel;
    QLineEdit* search;
    QPushButton *add, *edit, *remove, *close;
};

inline ListWindowParts BuildListWindow(QWidget* w, const QString& headingName, const QString& heading, int columns)
{
    ListWindowParts p;
    p.heading = new QLabel(heading, w);
    p.heading->setObjectName(headingName);
    p.heading->setAlignment(Qt::AlignCenter);
    p.heading->setStyleSheet(QStringLiteral("background: rgb(46,109,216); color: white; font-weight: bold;"));
    p.grid = MakeListGrid(w, columns);
    p.searchLabel = new QLabel(QStringLiteral("Pencarian Data :"), w);
    p.searchLabel->setObjectName(QStringLiteral("Label2"));
    p.search = new QLineEdit(w);
    p.search->setObjectName(QStringLiteral("Text2"));
    p.add = MakeColouredButton(w, QStringLiteral("Command1"), QStringLiteral("TAMBAH"), QColor(46, 109, 216));
    p.edit = MakeColouredButton(w, QStringLiteral("cmdEdit"), QStringLiteral("EDIT"), QColor(192, 96, 0));
    p.remove = MakeColouredButton(w, QStringLiteral("cmdhapus"), QStringLiteral("HAPUS"), QColor(0, 128, 0));
    p.close = MakeColouredButton(w, QStringLiteral("cmdkeluar"), QStringLiteral("KELUAR"), QColor(192, 0, 0));
    auto* search = new QHBoxLayout;
    search->addWidget(p.searchLabel);
    search->addWidget(p.search, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {p.add, p.edit, p.remove, p.close}) buttons->addWidget(b);
    auto* lay = new QVBoxLayout(w);
    lay->addWidget(p.heading);
    lay->addWidget(p.grid, 1);
    lay->addLayout(search);
    lay->addLayout(buttons);
    return p;
}
