#pragma once
// The item master data without widgets: the item list and its search, the new-item save,
// item groups, departments and the items that vanished before their sold lines were
// posted. Every value is bound; codes and names are stored trimmed, and each save
// re-checks its codes inside its own transaction, so two stations adding one code at
// once leave one row.
#include "data/Connection.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <vector>

// One row of the item list: the ten columns it shows (ID not shown).
struct ItemListRow {
    qint64 id = 0;
    QString kode;
    QVariant barcode;  // null when the item has none
    QString nama;
    QVariant jumlahAkhir;
    QVariant jumlahEtalase;
    QString nunit;
    double hargaJual = 0;
    double hargaJual1 = 0;
    double hargaJual2 = 0;
};

class ItemListQuery {
public:
    // Every active item, ordered by code.
    static std::vector<ItemListRow> All(const ConnectionPtr& conn);
    // Active items whose code, name or barcode contains the text ("%" and "_" literal,
    // letter case ignored), in ID order. Blank text lists every active item.
    static std::vector<ItemListRow> Search(const ConnectionPtr& conn, const QString& text);
    // A quantity as the list shows it: its plain number, nothing for null.
    static QString PlainNumber(const QVariant& v);
};

// The item picker's search: its list's five columns (status, code, name, shelf quantity as
// stored, the first-tier price in "standard"), row after row, in the search's order.
struct ItemPickerRows {
    int count = 0;
    QVector<QString> cells;  // count x 5 texts
};

class ItemPickerQuery {
public:
    static constexpr int kColumns = 5;
    // Active items whose name or code contains the text ("%" and "_" literal, letter case
    // ignored), by name; with shelfStockOnly only those with shelf stock above 0. Reads on
    // conn alone, so it may run on a thread of its own with a connection of its own.
    static ItemPickerRows Search(const ConnectionPtr& conn, const QString& text, bool shelfStockOnly);
};

struct NewItem {
    QString kode;
    QString nama;
    double hargaBeli = 0;
    double hargaJual = 0;
    double jumlah = 0;
    double stokMin = 0;
    QString nunit;
    QString bunit;
    double konversi = 1;
};

enum class SaveOutcome { Saved, Incomplete, CodeTaken, NameTaken, NoGroup, NotFound };

class ItemStore {
public:
    static bool CodeExists(const ConnectionPtr& conn, const QString& kode);
    // The code saved last ("br" row of tambahan), creating the row with "-" when missing.
    static QString LastCode(const ConnectionPtr& conn);
    // One transaction: code re-check, the item row (group and department "999", the
    // default accounts, "Aktif"), the last-code row, the items' setup step. Throws DbError
    // on any failure (a missing setup step row too), nothing stored then.
    static SaveOutcome SaveNewItem(const ConnectionPtr& conn, const NewItem& item);
};

struct GroupRow {
    QString kode;
    QString nama;
};

class GroupStore {
public:
    static std::vector<GroupRow> All(const ConnectionPtr& conn);
    static std::vector<GroupRow> Search(const ConnectionPtr& conn, const QString& text);
    static bool Find(const ConnectionPtr& conn, const QString& kode, GroupRow* out);
    static SaveOutcome Add(const ConnectionPtr& conn, const QString& kode, const QString& nama);
    static SaveOutcome Rename(const ConnectionPtr& conn, const QString& kode, const QString& nama);
    static SaveOutcome Delete(const ConnectionPtr& conn, const QString& kode);
    static int Count(const ConnectionPtr& conn);
};

struct DeptRow {
    QString kode;
    QString grup;
    QString nama;
};

class DeptStore {
public:
    static std::vector<DeptRow> All(const ConnectionPtr& conn);
    // Departments whose code or name contains the text (the group code is not searched).
    static std::vector<DeptRow> Search(const ConnectionPtr& conn, const QString& text);
    static bool Find(const ConnectionPtr& conn, const QString& kode, const QString& grup, DeptRow* out);
    static SaveOutcome Add(const ConnectionPtr& conn, const DeptRow& d);
    static SaveOutcome Rename(const ConnectionPtr& conn, const DeptRow& d);
    static SaveOutcome Delete(const ConnectionPtr& conn, const QString& kode, const QString& grup);
};

struct DeletedItemRow {
    QString kode;
    QString nama;
};

// Sold items that no longer existed when their lines were posted, once per (code, name).
std::vector<DeletedItemRow> DeletedItems(const ConnectionPtr& conn);
