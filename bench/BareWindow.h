#pragma once
// The raw side of a window's opening: a bare top-level window shown and painted.

#include <QSize>
#include <QString>
#include <QWidget>

#include <sqlite3.h>

#include "BenchCommon.h"

namespace bench {

// A bare top-level window of the picker's size shown and painted, plus the picker's query
// stepped; `rows` gets the rows it read. Kept out of line so that callgrind can count it
// alone (--toggle-collect=*showBareWindow*).
Q_NEVER_INLINE inline QWidget* showBareWindow(sqlite3* db, const QString& sql, QSize size, size_t& rows)
{
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(size);
    w->show();
    rows = rawRows(db, sql);
    flush();
    return w;
}

}  // namespace bench
