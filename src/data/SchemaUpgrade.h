#pragma once
// Brings a database written by an older build up to the current schema when it is opened.
// Today: the save lock's Status, the customer password pass and the user password
// Password compare exactly (binary collation) instead of without regard to case; the
// held sales' columns naming the cashier and the screen (station and start token) that
// recalled one (diambil, diambil_stasiun, diambil_token) and keeping a held return's kind
// and its carried discount and voucher and the sale it returns (retur, retur_diskon,
// retur_voucher, retur_dari) are added; a stored return names the sale it returns
// (retur_dari of the current and history sale headers, indexed; NULL on the rows already
// there); the line journal's screen (dpenjualan_temp.layar), the table of running sales screens
// (layar_kasir) and each computer's notes of their heartbeats (layar_kasir_dilihat) are
// added; the line journal's index by screen also orders its rows by sale and line, and the
// settings (tambahan) are indexed by name.
#include <QStringList>

#include "data/Connection.h"

// Runs the upgrades a file still needs, each as one transaction; a file already up to
// date costs a few reads of the schema. Throws DbError, changing nothing, on failure.
void UpgradeSchema(const ConnectionPtr& conn);

// The tables an upgrade adds to an older file (the built databases hold them from the
// start): not required of a file that is opened, restored or put in place.
QStringList UpgradeAddedTables();
