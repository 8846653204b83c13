#pragma once
// The small read-only grids of the group, department and deleted-items windows.
#include "platform/GridCells.h"

#include <QHeaderView>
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
